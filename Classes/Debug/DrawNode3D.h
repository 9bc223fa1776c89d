#pragma once
// A node that draws debug lines in 3D, depth-tested. Nothing in the running game makes one.

#include <cstdint>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec3.h"
#include "tovix2d/renderer/BlendFunc.h"
#include "tovix2d/renderer/CustomCommand.h"
#include "tovix2d/renderer/GLProgramState.h"

namespace tovix2d {
class EventListener;
}  // namespace tovix2d

namespace Debug {

class DrawNode3D : public tovix2d::Node {
public:
    // Position, then colour: 16 bytes, the buffer object's layout.
    struct V3F_C4B {
        tovix2d::Vec3 vertices;
        tovix2d::Color4B colors;
    };
    static constexpr int32_t kInitialRoom = 512;

    // None when init fails.
    static DrawNode3D* create();
    ~DrawNode3D() override;

    bool init() override;
    void drawLine(const tovix2d::Vec3& from, const tovix2d::Vec3& to, const tovix2d::Color4F& color);
    // Twelve edges between the corners: 0-1-2-3 and 4-5-6-7 round, then 0-7, 1-6, 2-5, 3-4.
    void drawCube(const tovix2d::Vec3 corners[8], const tovix2d::Color4F& color);
    void clear();
    void draw(tovix2d::Renderer* renderer, const tovix2d::Mat4& transform, uint32_t flags) override;
    void onDraw(const tovix2d::Mat4& transform, uint32_t flags);

    const tovix2d::BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const tovix2d::BlendFunc& blendFunc) { m_blendFunc = blendFunc; }

    int32_t vertexCount() const { return m_bufferCount; }
    int32_t capacity() const { return m_bufferCapacity; }
    const V3F_C4B* vertices() const { return m_buffer; }
    bool isDirty() const { return m_dirty; }
    tovix2d::GLProgramState* getGLProgramState() const { return m_programState.get(); }

protected:
    DrawNode3D() = default;
    void ensureCapacity(int32_t count);

private:
    // The buffer object (and array object) and their layout; run again when the GL context
    // comes back with the application.
    void setUpBuffers();

    unsigned m_vao = 0;
    unsigned m_vbo = 0;
    int32_t m_bufferCapacity = 0;
    int32_t m_bufferCount = 0;
    V3F_C4B* m_buffer = nullptr;
    tovix2d::BlendFunc m_blendFunc = tovix2d::BlendFunc::ALPHA_PREMULTIPLIED;
    tovix2d::CustomCommand m_customCommand;
    bool m_dirty = false;
    tovix2d::RefPtr<tovix2d::GLProgramState> m_programState;
    tovix2d::EventListener* m_foregroundListener = nullptr;
};

}  // namespace Debug
