#pragma once

#include <cstdint>
#include <functional>

#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/renderer/Texture2D.h"

namespace Tovix2dEx {

// A 3D camera rendering into a ring of frame buffers, one per frame: position 0 is the frame
// being rendered, 1 the one before. A sprite per position shows that frame; the previous
// frame can be laid over the current one with an alpha (an after-image).
class RenderTextureHistory : public tovix2d::Node {
public:
  // count must be at least 1.
  static RenderTextureHistory* create(int width, int height, tovix2d::Camera& camera, int count,
                                      tovix2d::Texture2D::PixelFormat format, const tovix2d::Color4F& clearColor);

  // Any age, negative ones too, is taken modulo the count.
  virtual tovix2d::Texture2D* texture(int age) const = 0;
  // Out of range raises.
  virtual tovix2d::Sprite* sprite(int position) const = 0;
  virtual tovix2d::Camera& camera() const = 0;
  // Called with the frame time once the ring has advanced.
  virtual void setUpdateCallback(std::function<void(float)> callback) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Needs a ring of at least 2.
  virtual void setBlur(bool enable, unsigned short cameraFlag, std::int8_t depth, float alpha) = 0;
  virtual bool isBlurEnabled() const = 0;
  virtual int currentPosition() const = 0;
};

}  // namespace Tovix2dEx
