/*
 * Turns a model's world matrix into one oriented to the camera, in six numbered modes. Invoke
 * passes the matrices to invokeWith, which derives the view data, lets calcBillboardMatrix choose
 * the axes by mode, and then multiplies the scale back in. The bone variant differs only in taking
 * orientation and position from a bone while the scale still comes from the model's world matrix.
 */
#include "Mobile/ModelBasicBillboard.h"

#include "Mobile/ModelBasic.h"
#include "tovix2d/2d/Camera.h"

namespace Vop {
namespace Mobile {

namespace {

using tovix2d::Mat4;
using tovix2d::Vec3;

// Matrices are column-major, so column 3, the translation, starts at m[12].
Vec3 column(const Mat4& m, int c) { return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}; }

void setColumn(Mat4& m, int c, const Vec3& v) {
  m.m[c * 4] = v.x;
  m.m[c * 4 + 1] = v.y;
  m.m[c * 4 + 2] = v.z;
}

// The engine's normalise: a vector too short to have a direction stays as it is.
Vec3 normalize(const Vec3& v) {
  const float n = v.length();
  return n < 2e-37f ? v : v * (1.0f / n);
}

// Only a length of exactly zero selects the fallback, which is returned as given, not normalised.
Vec3 safeNormalize(const Vec3& v, const Vec3& fallback) {
  const float n = v.length();
  return n == 0.0f ? fallback : v * (1.0f / n);
}

// Columns 0 to 2 from the basis; the translation column and row 3 from world.
Mat4 basis(const Vec3& right, const Vec3& up, const Vec3& forward, const Mat4& world) {
  Mat4 out;
  setColumn(out, 0, right);
  setColumn(out, 1, up);
  setColumn(out, 2, forward);
  setColumn(out, 3, column(world, 3));
  for (int c = 0; c < 4; ++c) out.m[c * 4 + 3] = world.m[c * 4 + 3];
  return out;
}

Vec3 scaleOf(const Mat4& m) { return {column(m, 0).length(), column(m, 1).length(), column(m, 2).length()}; }

}  // namespace

ModelBasicBillboardUpadater::~ModelBasicBillboardUpadater() = default;
ModelBasicBillboardUpadater_BoneTrace::~ModelBasicBillboardUpadater_BoneTrace() = default;

// Facing keeps forward exact and tilts up; otherwise up stays exact and the model only turns about
// it. With up (0,1,0) and forward (0,0.6,0.8), right is (1,0,0); facing gives up (0,0.8,-0.6), not
// facing gives forward (0,0,1).
void ModelBasicBillboardUpadater::calcLocalMatrix(Mat4* out, const Mat4& world, Vec3 forward, bool facing) {
  forward = normalize(forward);
  Vec3 up = safeNormalize(column(world, 1), Vec3(1.0f, 0.0f, 0.0f));
  const Vec3 right = safeNormalize(up.cross(forward), column(world, 2));
  if (facing) {
    up = forward.cross(right);
  } else {
    forward = right.cross(up);
  }
  *out = basis(right, up, forward, world);
}

void ModelBasicBillboardUpadater::calcScreenLocalMatrix(Mat4* out, const Mat4& world, const Mat4& inverseView,
                                                        Vec3 up, const Vec3& forward) {
  const Vec3 position = column(world, 3);
  up = normalize(up);
  const Vec3 right = normalize(up.cross(forward));
  up = forward.cross(right);
  Mat4 m = basis(right, up, forward, world) * inverseView;
  // The product has mixed the camera's translation into column 3, so the world position is put
  // back.
  setColumn(m, 3, position);
  *out = m;
}

void ModelBasicBillboardUpadater::calcBillboardMatrix(int mode, Mat4* out, const Mat4& view, const Mat4& inverseView,
                                                      const Vec3& eye, const Mat4& world, const Mat4& local) {
  switch (mode) {
    case 1:
    case 5:
      calcLocalMatrix(out, world, column(inverseView, 2), mode == 1);
      break;
    case 2:
    case 6:
      // Uses the direction from the model to the eye, so it varies with position, unlike the
      // camera axis of modes 1 and 5.
      calcLocalMatrix(out, world, eye - column(world, 3), mode == 2);
      break;
    case 3:
      calcScreenLocalMatrix(out, world, inverseView, column(local, 1), Vec3(0.0f, 0.0f, 1.0f));
      break;
    case 4: {
      // In view space the camera is at the origin, so -p points from the model to it.
      const Vec3 p = view.transformPoint(column(world, 3));
      calcScreenLocalMatrix(out, world, inverseView, column(local, 1),
                            safeNormalize(Vec3(-p.x, -p.y, -p.z), Vec3(1.0f, 0.0f, 0.0f)));
      break;
    }
    default:
      break;
  }
}

// For a mode outside 1 to 6 or a null pointer, out keeps its old contents. scaleWorld is read
// after out is written, so the two must not be the same matrix.
void ModelBasicBillboardUpadater::invokeWith(Mat4* out, const tovix2d::Camera* camera, const Mat4& facingWorld,
                                             const Mat4& scaleWorld, const Mat4& local) const {
  if (m_mode < 1 || m_mode > 6 || out == nullptr || camera == nullptr) return;
  const Mat4 view = camera->getViewMatrix();
  calcBillboardMatrix(m_mode, out, view, view.getInversed(), camera->getPosition3D(), facingWorld, local);
  *out = *out * Mat4::scale(scaleOf(scaleWorld));
}

void ModelBasicBillboardUpadater::Invoke(Mat4* out, const tovix2d::Camera* camera, const Mat4& world,
                                         const Mat4& local) {
  invokeWith(out, camera, world, world, local);
}

void ModelBasicBillboardUpadater_BoneTrace::Invoke(Mat4* out, const tovix2d::Camera* camera, const Mat4& world,
                                                   const Mat4& local) {
  const Mat4 traced = m_model != nullptr ? world * m_model->getBoneWorldMtrixFromIndex(m_boneIndex) : world;
  invokeWith(out, camera, traced, world, local);
}

}  // namespace Mobile
}  // namespace Vop
