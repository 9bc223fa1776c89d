#pragma once

#include <optional>

#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/renderer/FrameBuffer.h"
#include "tovix2d/renderer/Texture2D.h"

namespace Tovix2dEx {

// An off-screen target described by plain values: an optional colour target, an optional
// depth-stencil target and the colour it is cleared to. Made through the node factory.
class FrameBuffer : public tovix2d::FrameBuffer {
public:
  struct CreationParameter {
    int fid = 0;
    int width = 0;
    int height = 0;
    std::optional<tovix2d::Texture2D::PixelFormat> pixel_format;
    bool depth_stencil = false;
    tovix2d::Color4F clear_color{0.0f, 0.0f, 0.0f, 1.0f};

    CreationParameter() = default;
    CreationParameter(int fid_, int width_, int height_, std::optional<tovix2d::Texture2D::PixelFormat> format,
                      bool depthStencil, const tovix2d::Color4F& clearColor)
        : fid(fid_), width(width_), height(height_), pixel_format(format), depth_stencil(depthStencil),
          clear_color(clearColor) {}

    // Depth kept in a colour texture: RGBA8888, depth-stencil, cleared to opaque white.
    CreationParameter& rewriteForDepthTexture();
  };

  explicit FrameBuffer(const CreationParameter& param) : m_param(param) {}
  FrameBuffer(int fid, int width, int height, tovix2d::Texture2D::PixelFormat format, bool depthStencil,
              const tovix2d::Color4F& clearColor)
      : m_param(fid, width, height, format, depthStencil, clearColor) {}
  ~FrameBuffer() override = default;

  bool init();
  const CreationParameter& param() const { return m_param; }

  tovix2d::Texture2D& texture() const;
  tovix2d::Sprite* createSprite() const;

private:
  CreationParameter m_param;
};

}  // namespace Tovix2dEx
