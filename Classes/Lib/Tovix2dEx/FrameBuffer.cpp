/*
 * Sets up an off-screen frame buffer from the plain values in m_param. init() runs the engine's
 * own init first, then attaches a colour target and a depth-stencil target where the parameters
 * ask for them. texture() and createSprite() work on the attached colour target, so they are for
 * buffers created with a pixel format.
 */
#include "Tovix2dEx/FrameBuffer.h"

#include "Base/Exception.h"

namespace Tovix2dEx {
namespace {
constexpr const char* kSource = "Classes/Lib/Tovix2dEx/FrameBuffer";
}

// Changes the object in place and leaves id and size alone; the returned reference lets a caller
// pass the result straight on, as ShadowMapping::changeResolution() does.
FrameBuffer::CreationParameter& FrameBuffer::CreationParameter::rewriteForDepthTexture() {
  pixel_format = tovix2d::Texture2D::PixelFormat::RGBA8888;
  depth_stencil = true;
  clear_color = tovix2d::Color4F(1.0f, 1.0f, 1.0f, 1.0f);
  return *this;
}

bool FrameBuffer::init() {
  if (!tovix2d::FrameBuffer::init(static_cast<unsigned int>(m_param.fid), m_param.width, m_param.height)) {
    return false;
  }
  // Without a format no colour target is attached, and texture() has nothing to hand out.
  if (m_param.pixel_format) {
    tovix2d::RenderTarget& target =
        ::refOfThrow(tovix2d::RenderTarget::create(m_param.width, m_param.height, *m_param.pixel_format),
                     "tovix2d::RenderTarget::create(width, height, *pixel_format)", kSource, __LINE__, "init");
    if (tovix2d::Texture2D* tex = target.getTexture()) {
      tovix2d::Texture2D::TexParams params;
      params.minFilter = 0x2601;
      params.magFilter = 0x2601;
      params.wrapS = 0x812F;
      params.wrapT = 0x812F;
      tex->setTexParameters(params);
    }
    attachRenderTarget(&target);
  }
  if (m_param.depth_stencil) {
    tovix2d::RenderTargetDepthStencil& depth =
        ::refOfThrow(tovix2d::RenderTargetDepthStencil::create(m_param.width, m_param.height),
                     "tovix2d::RenderTargetDepthStencil::create(width, height)", kSource, __LINE__, "init");
    attachDepthStencilTarget(&depth);
  }
  // The clear colour is set whether or not a target was attached.
  setClearColor(m_param.clear_color);
  return true;
}

tovix2d::Texture2D& FrameBuffer::texture() const {
  tovix2d::RenderTarget& target = ::refOfThrow(getRenderTarget(), "getRenderTarget()", kSource, __LINE__, "texture");
  return ::refOfThrow(target.getTexture(), "REF_OR_THROW(getRenderTarget()).getTexture()", kSource, __LINE__,
                      "texture");
}

tovix2d::Sprite* FrameBuffer::createSprite() const {
  return &::refOfThrow(tovix2d::Sprite::createWithTexture(&texture()),
                       "tovix2d::Sprite::createWithTexture(&texture())", kSource, __LINE__, "createSprite");
}

}  // namespace Tovix2dEx
