/*
 * Makes render targets and frame buffers through the autoreleasing factory, whose callback answers
 * false to refuse the object. Each frame buffer enters a process-wide list in its constructor and
 * leaves it in its destructor; the list holds bare pointers, so it keeps no buffer alive. Attached
 * targets are checked against the size that init stored, so init comes before any attach.
 */
#include "tovix2d/renderer/FrameBuffer.h"

#include <algorithm>

namespace tovix2d {

RenderTarget* RenderTarget::create(int width, int height, Texture2D::PixelFormat format) {
  return createAutoreleasedBy<RenderTarget>([&](RenderTarget& t) {
    RefPtr<Texture2D> texture = adoptRef(new Texture2D());
    if (!texture->initWithSize(width, height, format)) return false;
    t.m_texture = texture;
    t.m_width = width;
    t.m_height = height;
    return true;
  });
}

RenderTargetDepthStencil* RenderTargetDepthStencil::create(int width, int height) {
  return createAutoreleasedBy<RenderTargetDepthStencil>([&](RenderTargetDepthStencil& t) {
    if (width < 1 || height < 1) return false;
    t.m_width = width;
    t.m_height = height;
    return true;
  });
}

namespace {

// Never destroyed: frame buffers held by other statics go after it at exit.
std::vector<FrameBuffer*>& liveFrameBuffers() {
  static auto* live = new std::vector<FrameBuffer*>();
  return *live;
}

}  // namespace

FrameBuffer::FrameBuffer() { liveFrameBuffers().push_back(this); }

FrameBuffer::~FrameBuffer() {
  std::vector<FrameBuffer*>& live = liveFrameBuffers();
  // Closes the gap without reordering, so the rest stay in creation order.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<FrameBuffer*>& FrameBuffer::all() { return liveFrameBuffers(); }

FrameBuffer* FrameBuffer::create(unsigned int fid, int width, int height) {
  return createAutoreleasedBy<FrameBuffer>([&](FrameBuffer& f) { return f.init(fid, width, height); });
}

bool FrameBuffer::init(unsigned int fid, int width, int height) {
  if (width < 1 || height < 1) return false;
  m_fid = fid;
  m_width = width;
  m_height = height;
  return true;
}

bool FrameBuffer::attachRenderTarget(RenderTarget* target) {
  // Null skips the size check and clears the attachment; a refused target leaves the previous one
  // in place.
  if (target && (target->getWidth() != m_width || target->getHeight() != m_height)) return false;
  m_renderTarget = target;
  return true;
}

bool FrameBuffer::attachDepthStencilTarget(RenderTargetDepthStencil* target) {
  if (target && (target->getWidth() != m_width || target->getHeight() != m_height)) return false;
  m_depthStencil = target;
  return true;
}

void FrameBuffer::clearForFrame() {
  // Only the counter moves here; no pixel or depth value is written.
  if (!m_neverClear) ++m_clears;
}

}  // namespace tovix2d
