#pragma once

#include <cstdint>
#include <vector>

#include "tovix2d/base/Color.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

// A colour target of a frame buffer: a texture of the frame buffer's size.
class RenderTarget : public Ref {
public:
  static RenderTarget* create(int width, int height,
                              Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888);
  Texture2D* getTexture() const { return m_texture.get(); }
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }

private:
  RefPtr<Texture2D> m_texture;
  int m_width = 0;
  int m_height = 0;
};

// Depth (24 bits) and stencil (8 bits) of a frame buffer; no texture.
class RenderTargetDepthStencil : public Ref {
public:
  static RenderTargetDepthStencil* create(int width, int height);
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }

private:
  int m_width = 0;
  int m_height = 0;
};

// An off-screen target a camera draws into. The engine clears each frame buffer at the start
// of a frame, except those marked as never cleared (a ring of past frames keeps its images).
class FrameBuffer : public Ref {
public:
  FrameBuffer();
  ~FrameBuffer() override;
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;
  // Every frame buffer alive, in the order they were made (main thread).
  static const std::vector<FrameBuffer*>& all();
  // None for a size below 1.
  static FrameBuffer* create(unsigned int fid, int width, int height);
  bool init(unsigned int fid, int width, int height);

  unsigned int getFID() const { return m_fid; }
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }

  // A target of another size is refused (false), as the GL refuses an incomplete buffer.
  bool attachRenderTarget(RenderTarget* target);
  void detachRenderTarget() { m_renderTarget = nullptr; }
  RenderTarget* getRenderTarget() const { return m_renderTarget.get(); }
  bool attachDepthStencilTarget(RenderTargetDepthStencil* target);
  void detachDepthStencilTarget() { m_depthStencil = nullptr; }
  RenderTargetDepthStencil* getDepthStencilTarget() const { return m_depthStencil.get(); }

  void setClearColor(const Color4F& color) { m_clearColor = color; }
  const Color4F& getClearColor() const { return m_clearColor; }
  void setClearDepth(float depth) { m_clearDepth = depth; }
  float getClearDepth() const { return m_clearDepth; }
  void setNeverClear(bool never) { m_neverClear = never; }
  bool isNeverClear() const { return m_neverClear; }

  // The frame's clear (skipped when marked); counts what was cleared.
  void clearForFrame();
  std::uint64_t getClearCount() const { return m_clears; }

private:
  unsigned int m_fid = 0;
  int m_width = 0;
  int m_height = 0;
  RefPtr<RenderTarget> m_renderTarget;
  RefPtr<RenderTargetDepthStencil> m_depthStencil;
  Color4F m_clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  float m_clearDepth = 1.0f;
  bool m_neverClear = false;
  std::uint64_t m_clears = 0;
};

}  // namespace tovix2d
