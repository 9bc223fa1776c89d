/*
 * Collects coloured line segments in a growing array and draws them as GL lines. drawLine appends
 * two vertices, and drawCube goes through it; draw queues a command whose callback, onDraw,
 * uploads the array when m_dirty is set and issues the draw call. init must run first, as create
 * sees to, because it makes the array, the buffers and the program state. Lines stay from frame to
 * frame until clear.
 */
#include "Debug/DrawNode3D.h"

#include <cstdlib>
#include <cstring>

#include "tovix2d/2d/Camera.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventListenerCustom.h"
#include "tovix2d/renderer/GLProgramCache.h"
#include "tovix2d/renderer/GLState.h"
#include "tovix2d/renderer/Renderer.h"

namespace Debug {

namespace {

constexpr const char* kComeToForeground = "event_come_to_foreground";
constexpr const char* kPositionColorProgram = "ShaderPositionColor";
constexpr int kAttribPosition = 0;
constexpr int kAttribColor = 1;
constexpr int kStride = static_cast<int>(sizeof(DrawNode3D::V3F_C4B));
static_assert(sizeof(DrawNode3D::V3F_C4B) == 16, "a vertex is 16 bytes");

// The program is looked up by name first, so nodes share the one made on the first call.
tovix2d::GLProgram* positionColorProgram() {
    tovix2d::GLProgramCache* cache = tovix2d::GLProgramCache::getInstance();
    if (tovix2d::GLProgram* program = cache->getGLProgram(kPositionColorProgram)) return program;
    tovix2d::GLProgram* program = tovix2d::GLProgram::create(kPositionColorProgram, {"CC_MVPMatrix"});
    cache->addGLProgram(program, kPositionColorProgram);
    return program;
}

// Scales by 255 and drops the fraction: 0.5 gives 127.5, stored as 127. Components must lie in 0
// to 1 for the result to fit a byte.
tovix2d::Color4B toBytes(const tovix2d::Color4F& c) {
    return tovix2d::Color4B(static_cast<uint8_t>(c.r * 255.0f), static_cast<uint8_t>(c.g * 255.0f),
                            static_cast<uint8_t>(c.b * 255.0f), static_cast<uint8_t>(c.a * 255.0f));
}

}  // namespace

DrawNode3D* DrawNode3D::create() {
    auto* node = new DrawNode3D();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

DrawNode3D::~DrawNode3D() {
    // The listener's callback holds a bare this, so it must be gone before the node is.
    if (m_foregroundListener != nullptr) getEventDispatcher()->removeEventListener(m_foregroundListener);
    std::free(m_buffer);
    m_buffer = nullptr;
    tovix2d::GL::deleteBuffer(m_vbo);
    if (tovix2d::GL::supportsShareableVAO()) tovix2d::GL::deleteVertexArray(m_vao);
}

bool DrawNode3D::init() {
    if (!Node::init()) return false;
    m_blendFunc = tovix2d::BlendFunc::ALPHA_PREMULTIPLIED;
    m_programState = tovix2d::GLProgramState::create(positionColorProgram());
    // The room must exist before setUpBuffers, which uploads m_bufferCapacity vertices from
    // m_buffer. Starting from 0, this gives exactly 512.
    ensureCapacity(kInitialRoom);
    setUpBuffers();
    m_dirty = true;
    // A repeated init keeps the first listener, so one event does not run setUpBuffers twice.
    if (m_foregroundListener == nullptr) {
        m_foregroundListener = getEventDispatcher()->addCustomEventListener(
            kComeToForeground, [this](tovix2d::EventCustom*) { setUpBuffers(); });
    }
    return true;
}

void DrawNode3D::setUpBuffers() {
    namespace GL = tovix2d::GL;
    const bool vao = GL::supportsShareableVAO();
    if (vao) {
        m_vao = GL::genVertexArray();
        GL::bindVertexArray(m_vao);
    }
    m_vbo = GL::genBuffer();
    GL::bindBuffer(GL::kArrayBuffer, m_vbo);
    GL::bufferData(GL::kArrayBuffer, static_cast<long long>(kStride) * m_bufferCapacity, m_buffer, GL::kStreamDraw);
    GL::enableVertexAttribArray(kAttribPosition);
    // This call ties the attribute to the buffer bound at that moment, so m_vbo has to be bound
    // before it.
    GL::vertexAttribPointer(kAttribPosition, 3, GL::kFloat, false, kStride, 0);
    GL::enableVertexAttribArray(kAttribColor);
    // The colour follows three 4-byte floats, hence offset 12. Normalising turns a byte of 255
    // into 1.0 for the shader.
    GL::vertexAttribPointer(kAttribColor, 4, GL::kUnsignedByte, true, kStride, 12);
    GL::bindBuffer(GL::kArrayBuffer, 0);
    if (vao) GL::bindVertexArray(0);
}

// Makes room for count vertices beyond m_bufferCount, growing by the larger of count and the
// current capacity. With 512 of 512 used, a line asks for 2 and the capacity becomes 1024.
void DrawNode3D::ensureCapacity(int32_t count) {
    if (count < 0 || m_bufferCount + count <= m_bufferCapacity) return;
    m_bufferCapacity += count < m_bufferCapacity ? m_bufferCapacity : count;
    void* grown = std::realloc(m_buffer, static_cast<size_t>(m_bufferCapacity) * sizeof(V3F_C4B));
    // Out of memory: the lines drawn so far stay, the new ones are not kept.
    if (grown == nullptr) {
        // With the capacity lowered to what is used, drawLine's check fails for this line, and the
        // next line tries to grow the array again.
        m_bufferCapacity = m_bufferCount;
        return;
    }
    m_buffer = static_cast<V3F_C4B*>(grown);
}

void DrawNode3D::drawLine(const tovix2d::Vec3& from, const tovix2d::Vec3& to, const tovix2d::Color4F& color) {
    ensureCapacity(2);
    // ensureCapacity returns nothing, so a failed growth shows only here; the line is then dropped
    // whole.
    if (m_bufferCount + 2 > m_bufferCapacity) return;
    const tovix2d::Color4B c = toBytes(color);
    m_buffer[m_bufferCount] = {from, c};
    m_buffer[m_bufferCount + 1] = {to, c};
    m_bufferCount += 2;
    m_dirty = true;
}

void DrawNode3D::drawCube(const tovix2d::Vec3 corners[8], const tovix2d::Color4F& color) {
    static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                          {6, 7}, {7, 4}, {0, 7}, {1, 6}, {2, 5}, {3, 4}};
    // A cube adds 24 vertices, so the first 512 hold 21 cubes (504 vertices) and the 22nd makes
    // the array grow.
    for (const auto& e : kEdges) drawLine(corners[e[0]], corners[e[1]], color);
}

void DrawNode3D::clear() {
    // The array and its capacity are kept for the next lines.
    m_bufferCount = 0;
    m_dirty = true;
}

void DrawNode3D::draw(tovix2d::Renderer* renderer, const tovix2d::Mat4& transform, uint32_t flags) {
    if (renderer == nullptr) return;
    m_customCommand.init(getGlobalZOrder());
    // The command can run after draw has returned, so transform is captured by value; the node
    // itself must still be alive then.
    m_customCommand.func = [this, transform, flags] { onDraw(transform, flags); };
    renderer->addCommand(&m_customCommand);
    // A drawing back end gets the lines as they would reach the screen.
    if (renderer->isRecording() && m_bufferCount >= 2) {
        tovix2d::RenderLines lines;
        lines.points.reserve(static_cast<size_t>(m_bufferCount));
        lines.colors.reserve(static_cast<size_t>(m_bufferCount));
        for (int32_t i = 0; i < m_bufferCount; ++i) {
            lines.points.push_back(m_buffer[i].vertices);
            lines.colors.push_back(m_buffer[i].colors);
        }
        const tovix2d::Camera* camera = tovix2d::Camera::getVisitingCamera();
        // A point goes through the node's transform first, then the camera's view. With no
        // visiting camera the transform stands alone and the projection is the identity.
        lines.modelView = camera != nullptr ? camera->getViewMatrix() * transform : transform;
        lines.projection = camera != nullptr ? camera->getProjectionMatrix() : tovix2d::Mat4::IDENTITY;
        lines.blend = m_blendFunc;
        renderer->addLines(std::move(lines));
        renderer->addDrawCall();
    }
}

void DrawNode3D::onDraw(const tovix2d::Mat4& transform, uint32_t) {
    namespace GL = tovix2d::GL;
    if (m_programState) m_programState->setUniformMat4("CC_MVPMatrix", transform);
    GL::useProgram(1);
    GL::enable(GL::kDepthTest);
    GL::blendFunc(m_blendFunc.src, m_blendFunc.dst);
    if (m_dirty) {
        GL::bindBuffer(GL::kArrayBuffer, m_vbo);
        // The whole capacity is sent, not only the used part: 512 vertices make 8192 bytes. The
        // draw call below stops at m_bufferCount.
        GL::bufferData(GL::kArrayBuffer, static_cast<long long>(kStride) * m_bufferCapacity, m_buffer, GL::kStreamDraw);
        m_dirty = false;
    }
    if (GL::supportsShareableVAO()) {
        GL::bindVertexArray(m_vao);
    } else {
        // Without a vertex array object nothing remembers the attribute layout, so it is set again
        // for each draw.
        GL::bindBuffer(GL::kArrayBuffer, m_vbo);
        GL::enableVertexAttribArray(kAttribPosition);
        GL::vertexAttribPointer(kAttribPosition, 3, GL::kFloat, false, kStride, 0);
        GL::enableVertexAttribArray(kAttribColor);
        GL::vertexAttribPointer(kAttribColor, 4, GL::kUnsignedByte, true, kStride, 12);
    }
    GL::drawArrays(GL::kLines, 0, m_bufferCount);
    GL::bindBuffer(GL::kArrayBuffer, 0);
    if (tovix2d::Renderer* renderer = tovix2d::Director::getInstance()->getRenderer()) renderer->addDrawCall();
}

}  // namespace Debug
