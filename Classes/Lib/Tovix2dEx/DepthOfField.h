#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/3d/Mesh.h"
#include "tovix2d/3d/Sprite3D.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Vec2.h"
#include "tovix2d/renderer/FrameBuffer.h"

namespace Tovix2dEx {

// A depth-of-field post effect over a 3D view rendered into a frame buffer (the target):
// each frame the target's image is copied into a smaller buffer, depth masks of the recorded
// 3D sprites are drawn from the scene camera into a full-size mask buffer, and the reduced
// image is laid back over the target through the bokeh program, weighted by the mask. The
// shaders are one GLSL text compiled in three variants by defines.
class DepthOfField : public tovix2d::Node {
public:
  // The owner writes alpha and start_distance at any time; the effect reads them when it next
  // draws or updates. The last handle takes the mask camera away.
  class Mask {
  public:
    enum eRange { Near = 0, Far = 1 };

    Mask(tovix2d::Camera& camera_, eRange range_, float alpha_, float startDistance)
        : camera(&camera_), alpha(alpha_), start_distance(startDistance), range(range_) {}
    ~Mask();
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    tovix2d::RefPtr<tovix2d::Camera> camera;
    float alpha;
    float start_distance;
    eRange range;
  };
  using MeshFilter = std::function<bool(const tovix2d::Mesh&)>;

  static DepthOfField* create(tovix2d::Camera& camera, tovix2d::FrameBuffer* target, const tovix2d::Rect& rect,
                              const tovix2d::Vec2& scale, unsigned short blurCameraFlag,
                              unsigned short outputCameraFlag, int depth, const std::string& shaderFile);

  // True once the bokeh program exists.
  virtual bool isLoaded() const = 0;
  virtual const tovix2d::Vec2& scale() const = 0;
  virtual std::shared_ptr<Mask> addMask(unsigned short cameraFlag, Mask::eRange range, float alpha,
                                        float startDistance) = 0;
  // A rectangle is only taken when it equals the one the effect was made for; the owner
  // makes a new effect for a new rectangle.
  virtual void setFrameBuffer(tovix2d::FrameBuffer* target, const tovix2d::Rect* rect) = 0;
  // An empty filter takes every mesh of the sprite and its 3D children.
  virtual void addMaskTechnique(tovix2d::Sprite3D& sprite, MeshFilter filter) = 0;
  virtual void deleteMaskTechnique(tovix2d::Sprite3D& sprite) = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool isEnabled() const = 0;

  // What the drawing reads, for the owner's checks.
  virtual tovix2d::Camera& outputCamera() const = 0;
  virtual tovix2d::Camera& blurCamera() const = 0;
  virtual tovix2d::FrameBuffer& maskFrameBuffer() const = 0;
  virtual tovix2d::GLProgram* maskProgram(bool skinned) const = 0;
};

}  // namespace Tovix2dEx
