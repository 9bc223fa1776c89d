/*
 * Sets a camera up from stored parameters and gives it a frame buffer to draw into. init picks the
 * projection, then applies flag and depth and attaches the buffer; recreateFrameBuffer repeats
 * only that last step. Until a buffer is attached, frameBuffer and texture raise.
 */
#include "Tovix2dEx/CameraWithFrameBuffer.h"

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/math/Transform3D.h"

namespace Tovix2dEx {
namespace {
constexpr const char* kSource = "Classes/Lib/Tovix2dEx/CameraWithFrameBuffer";
}

CameraWithFrameBuffer::CreationParameter::CreationParameter(Projection projection, unsigned short cameraFlag, float a,
                                                            float b, float nearPlane, float farPlane, int depth_,
                                                            const FrameBuffer::CreationParameter& frameBuffer)
    : frame_buffer(frameBuffer), camera_flag(cameraFlag), near_plane(nearPlane), far_plane(farPlane), depth(depth_) {
  // Only the pair for the chosen projection is filled. The other stays zero, which is how init
  // later tells the two apart.
  if (projection == Projection::Perspective) {
    field_of_view = a;
    aspect_ratio = b;
  } else if (projection == Projection::Orthographic) {
    ortho_width = a;
    ortho_height = b;
  }
}

bool CameraWithFrameBuffer::init() {
  // The projection kind is not stored, so a field of view above zero stands for it: 60 gives a
  // perspective camera, 0 an orthographic one.
  if (m_param.field_of_view > 0.0f) {
    perspective(m_param.field_of_view, m_param.aspect_ratio, m_param.near_plane, m_param.far_plane);
  } else {
    orthographic(m_param.ortho_width, m_param.ortho_height, m_param.near_plane, m_param.far_plane);
  }
  setCameraFlagBits(m_param.camera_flag);
  // Narrowed to eight bits, so depth has to lie between -128 and 127.
  setDepth(static_cast<std::int8_t>(m_param.depth));
  attachNewFrameBuffer();
  return true;
}

void CameraWithFrameBuffer::recreateFrameBuffer(const FrameBuffer::CreationParameter& frameBuffer) {
  // References taken earlier from frameBuffer() or texture() belong to the old buffer and must be
  // fetched again afterwards.
  m_param.frame_buffer = frameBuffer;
  attachNewFrameBuffer();
}

void CameraWithFrameBuffer::attachNewFrameBuffer() {
  // Detaching releases the old buffer; the pointer must not outlive it.
  m_frame_buffer = nullptr;
  setFrameBufferObject(nullptr);
  // If this raises, the pointer stays null and frameBuffer() raises too instead of returning a
  // dead buffer.
  FrameBuffer& fb = createNodeRef<FrameBuffer>(m_param.frame_buffer);
  m_frame_buffer = &fb;
  setFrameBufferObject(&fb);
}

void CameraWithFrameBuffer::perspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
  initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
}

void CameraWithFrameBuffer::orthographic(float width, float height, float nearPlane, float farPlane) {
  initOrthographic(width, height, nearPlane, farPlane);
  setAdditionalProjection(
      tovix2d::Transform3D::orthographic(-width / 2.0f, width / 2.0f, -height / 2.0f, height / 2.0f, nearPlane, farPlane));
}

FrameBuffer& CameraWithFrameBuffer::frameBuffer() const {
  return ::refOfThrow(m_frame_buffer, "m_frame_buffer", kSource, __LINE__, "frameBuffer");
}

tovix2d::Texture2D& CameraWithFrameBuffer::texture() const {
  FrameBuffer& fb = ::refOfThrow(m_frame_buffer, "m_frame_buffer", kSource, __LINE__, "texture");
  tovix2d::RenderTarget& target =
      ::refOfThrow(fb.getRenderTarget(), "REF_OR_THROW(m_frame_buffer).getRenderTarget()", kSource, __LINE__, "texture");
  return ::refOfThrow(target.getTexture(),
                      "REF_OR_THROW(REF_OR_THROW(m_frame_buffer).getRenderTarget()).getTexture()", kSource, __LINE__,
                      "texture");
}

}  // namespace Tovix2dEx
