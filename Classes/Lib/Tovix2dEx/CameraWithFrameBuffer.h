#pragma once

#include <cstdint>

#include "Tovix2dEx/FrameBuffer.h"
#include "tovix2d/2d/Camera.h"

namespace Tovix2dEx {

enum class Projection { Perspective = 0, Orthographic = 1 };

// A camera drawing into a frame buffer of its own, set up with its projection from plain
// values (post effects, shadow maps). Made through the node factory.
class CameraWithFrameBuffer : public tovix2d::Camera {
public:
  struct CreationParameter {
    FrameBuffer::CreationParameter frame_buffer;
    unsigned short camera_flag = 1;
    float ortho_width = 0.0f;
    float ortho_height = 0.0f;
    float near_plane = 0.0f;
    float far_plane = 0.0f;
    float field_of_view = 0.0f;
    float aspect_ratio = 0.0f;
    int depth = 0;

    CreationParameter() = default;
    // a and b are the field of view and aspect ratio of a perspective camera, the volume's
    // width and height of an orthographic one.
    CreationParameter(Projection projection, unsigned short cameraFlag, float a, float b, float nearPlane,
                      float farPlane, int depth_, const FrameBuffer::CreationParameter& frameBuffer);
  };

  explicit CameraWithFrameBuffer(const CreationParameter& param) : m_param(param) {}
  CameraWithFrameBuffer(Projection projection, unsigned short cameraFlag, float a, float b, float nearPlane,
                        float farPlane, int depth, const FrameBuffer::CreationParameter& frameBuffer)
      : m_param(projection, cameraFlag, a, b, nearPlane, farPlane, depth, frameBuffer) {}

  bool init() override;

  const CreationParameter& param() const { return m_param; }

  // Swaps the frame buffer for a new one; projection, flag and depth stay.
  void recreateFrameBuffer(const FrameBuffer::CreationParameter& frameBuffer);
  void perspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
  // Centred on the camera's axis: -width/2 .. +width/2, -height/2 .. +height/2.
  void orthographic(float width, float height, float nearPlane, float farPlane);

  FrameBuffer& frameBuffer() const;
  tovix2d::Texture2D& texture() const;

private:
  void attachNewFrameBuffer();

  CreationParameter m_param;
  // The camera holds the counted reference once attached.
  FrameBuffer* m_frame_buffer = nullptr;
};

}  // namespace Tovix2dEx
