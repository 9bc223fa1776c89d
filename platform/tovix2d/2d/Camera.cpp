/*
 * Supplies the view and projection through which nodes are seen, and maps points between world and
 * screen. The init methods fill m_projection, while the view is the inverse of the camera's own
 * node transform, so moving or turning the node moves the view. Rotation comes either from a
 * quaternion or from the angles kept by Node, with m_useQuat telling which was set last.
 * Visibility tests, project and unproject all work from the combined view-projection matrix. The
 * camera registers with its scene on entering and leaves it on exit.
 */
#include "tovix2d/2d/Camera.h"

#include <algorithm>
#include <cstring>

#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/math/Transform3D.h"
#include "tovix2d/platform/GLView.h"
#include "tovix2d/renderer/FrameBuffer.h"

namespace tovix2d {

const Camera* Camera::s_visitingCamera = nullptr;
std::uint64_t Camera::s_renderPass = 0;

Camera* Camera::create() { return createAutoreleased<Camera>(); }

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
  return createAutoreleasedBy<Camera>(
      [&](Camera& c) { return c.initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane); });
}

Camera* Camera::createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane) {
  return createAutoreleasedBy<Camera>([&](Camera& c) { return c.initOrthographic(zoomX, zoomY, nearPlane, farPlane); });
}

bool Camera::init() {
  // The window seen flat from in front, as the engine's default camera sees a 2D scene.
  const Size size = Director::getInstance()->getWinSize();
  // A window without a size yet counts as 1 by 1, which keeps the aspect ratio below from dividing
  // by zero.
  const float w = size.width > 0.0f ? size.width : 1.0f;
  const float h = size.height > 0.0f ? size.height : 1.0f;
  // For a window 640 high the eye sits about 553 in front of the plane z = 0, and the far plane
  // lies at about 873, 320 behind that plane.
  const float eye = h / 1.1566f;
  initPerspective(60.0f, w / h, 10.0f, eye + h / 2.0f);
  setPosition3D(Vec3(w / 2.0f, h / 2.0f, eye));
  // This must follow setPosition3D, because lookAt works out the direction from the current
  // position.
  lookAt(Vec3(w / 2.0f, h / 2.0f, 0.0f));
  return true;
}

// Only the projection changes here; position and rotation stay as they are.
bool Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
  m_type = Type::PERSPECTIVE;
  m_fieldOfView = fieldOfView;
  m_aspectRatio = aspectRatio;
  m_nearPlane = nearPlane;
  m_farPlane = farPlane;
  m_projection = Transform3D::perspective(fieldOfView, aspectRatio, nearPlane, farPlane);
  return true;
}

bool Camera::initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane) {
  m_type = Type::ORTHOGRAPHIC;
  m_zoomX = zoomX;
  m_zoomY = zoomY;
  m_nearPlane = nearPlane;
  m_farPlane = farPlane;
  // The visible area runs from 0 to zoomX and 0 to zoomY, so the camera's position marks a corner
  // of the picture and not its centre, and larger zoom values show more.
  m_projection = Transform3D::orthographic(0.0f, zoomX, 0.0f, zoomY, nearPlane, farPlane);
  return true;
}

// The position used is the one relative to the parent, so target has to be given in the parent's
// space too.
void Camera::lookAt(const Vec3& target, const Vec3& up) {
  // The rotation is the inverse of the view's: the camera looks down its own -z.
  const Mat4 view = Transform3D::lookAt(getPosition3D(), target, up);
  Mat4 rotation = view;
  rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
  Mat4 inverse;
  // The inverse of a pure rotation is its transpose. Matrices are stored by column, so row r of
  // column c is m[c * 4 + r].
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) inverse.m[c * 4 + r] = rotation.m[r * 4 + c];
  }
  setRotationQuat(Quaternion::fromRotationMatrix(inverse));
}

void Camera::setRotationQuat(const Quaternion& q) {
  // Normalizing keeps a quaternion of another length from bringing a scale into the transform.
  m_rotationQuat = q.normalized();
  m_useQuat = true;
  markTransformDirty();
}

void Camera::setRotation3D(const Vec3& degrees) {
  // Angles take over again, and getNodeToParentTransform goes back to the version in Node.
  m_useQuat = false;
  Node::setRotation3D(degrees);
}

const Mat4& Camera::getNodeToParentTransform() const {
  if (!m_useQuat) return Node::getNodeToParentTransform();
  // The composed matrix is kept until something marks the transform dirty, so setters that affect
  // it must do so.
  if (!m_transformDirty) return m_transform;
  m_transform = Transform3D::compose(getPosition3D(), m_rotationQuat, Vec3(m_scaleX, m_scaleY, m_scaleZ));
  m_transformDirty = false;
  return m_transform;
}

Mat4 Camera::getViewMatrix() const {
  const Mat4 world = getNodeToWorldTransform();
  // Compared bit for bit: the kept view is exactly what inverting this transform gives.
  if (!m_viewKept || std::memcmp(world.m, m_viewOfWorld.m, sizeof world.m) != 0) {
    m_viewOfWorld = world;
    m_view = world.getInversed();
    m_viewKept = true;
  }
  return m_view;
}

// The answer is false only when all eight corners lie beyond the same plane. A box near a corner
// of the frustum can therefore count as visible though no part of it shows, but a box that does
// show is not dropped.
bool Camera::isVisibleInFrustum(const AABB& box, const Mat4& world) const {
  if (box.empty) return false;
  const Mat4 clip = getViewProjectionMatrix() * world;
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: 5 is binary 101, giving max x, min y and max z.
    const Vec3 p(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z);
    const float* m = clip.m;
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Comparing with w instead of dividing by it keeps the test right for corners behind the eye,
    // where w is negative.
    outside[0] += x < -w;
    outside[1] += x > w;
    outside[2] += y < -w;
    outside[3] += y > w;
    outside[4] += z < -w;
    outside[5] += z > w;
  }
  for (int n : outside) {
    if (n == 8) return false;
  }
  return true;
}

Vec3 Camera::project(const Vec3& world) const {
  const Mat4 vp = getViewProjectionMatrix();
  const float* m = vp.m;
  const float x = m[0] * world.x + m[4] * world.y + m[8] * world.z + m[12];
  const float y = m[1] * world.x + m[5] * world.y + m[9] * world.z + m[13];
  const float z = m[2] * world.x + m[6] * world.y + m[10] * world.z + m[14];
  float w = m[3] * world.x + m[7] * world.y + m[11] * world.z + m[15];
  if (w == 0.0f) w = 1e-6f;
  const Vec4 vpx = getViewportInPixels();
  // Normalized -1 to 1 becomes 0 to 1 and is then scaled to the viewport: x / w = 0 in a viewport
  // 800 wide starting at 0 gives 400. Depth ends up between 0 and 1 for points within the frustum.
  return {vpx.x + (x / w + 1.0f) * 0.5f * vpx.z, vpx.y + (y / w + 1.0f) * 0.5f * vpx.w, (z / w + 1.0f) * 0.5f};
}

// On failure dst is left untouched. src.x and src.y are measured in units of size, so x = 200 of
// 800 becomes -0.5, while src.z is used directly as normalized depth from -1 to 1.
bool Camera::unproject(const Size& size, const Vec3& src, Vec3* dst) const {
  if (size.width <= 0.0f || size.height <= 0.0f || dst == nullptr) return false;
  Mat4 inv;
  if (!getViewProjectionMatrix().inverse(&inv)) return false;
  const float x = src.x / size.width * 2.0f - 1.0f;
  const float y = src.y / size.height * 2.0f - 1.0f;
  const float z = src.z;
  const float* m = inv.m;
  const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
  if (w == 0.0f) return false;
  dst->x = (m[0] * x + m[4] * y + m[8] * z + m[12]) / w;
  dst->y = (m[1] * x + m[5] * y + m[9] * z + m[13]) / w;
  dst->z = (m[2] * x + m[6] * y + m[10] * z + m[14]) / w;
  return true;
}

// m_viewport holds fractions of the surface: a width of 0.5 on a frame 1280 wide gives 640 pixels.
// A frame buffer takes precedence over the window, and with neither the result is all zeros.
Vec4 Camera::getViewportInPixels() const {
  float w = 0.0f, h = 0.0f;
  if (m_frameBuffer) {
    w = static_cast<float>(m_frameBuffer->getWidth());
    h = static_cast<float>(m_frameBuffer->getHeight());
  } else if (const GLView* view = Director::getInstance()->getOpenGLView()) {
    w = view->getFrameSize().width;
    h = view->getFrameSize().height;
  }
  return {m_viewport.x * w, m_viewport.y * h, m_viewport.z * w, m_viewport.w * h};
}

void Camera::setFrameBufferObject(FrameBuffer* frameBuffer) { m_frameBuffer = frameBuffer; }

void Camera::onEnter() {
  Node::onEnter();
  if (Scene* scene = getScene()) scene->addCamera(this);
}

void Camera::onExit() {
  // The scene is looked up and told before Node::onExit runs, the reverse of the order in onEnter.
  if (Scene* scene = getScene()) scene->removeCamera(this);
  Node::onExit();
}

}  // namespace tovix2d
