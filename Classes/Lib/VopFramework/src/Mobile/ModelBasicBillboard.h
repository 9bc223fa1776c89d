#pragma once

#include "tovix2d/2d/NodeSlots.h"
#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Vec3.h"

namespace Vop {
namespace Mobile {

class ModelBasic;

// Turns a model's 3D sprite towards the camera when the engine draws it (modes 1 to 6 of
// the settings' "BillboardMode"; 0 leaves the engine's identity).
class ModelBasicBillboardUpadater : public tovix2d::BillboardUpdater {
public:
  explicit ModelBasicBillboardUpadater(int mode) : m_mode(mode) {}
  ~ModelBasicBillboardUpadater() override;

  void Invoke(tovix2d::Mat4* out, const tovix2d::Camera* camera, const tovix2d::Mat4& world,
              const tovix2d::Mat4& local) override;
  int getMode() const { return m_mode; }

  static void calcBillboardMatrix(int mode, tovix2d::Mat4* out, const tovix2d::Mat4& view,
                                  const tovix2d::Mat4& inverseView, const tovix2d::Vec3& eye,
                                  const tovix2d::Mat4& world, const tovix2d::Mat4& local);
  static void calcLocalMatrix(tovix2d::Mat4* out, const tovix2d::Mat4& world, tovix2d::Vec3 forward, bool facing);
  static void calcScreenLocalMatrix(tovix2d::Mat4* out, const tovix2d::Mat4& world, const tovix2d::Mat4& inverseView,
                                    tovix2d::Vec3 up, const tovix2d::Vec3& forward);

protected:
  // Invoke with the world used for facing and the world whose scale is kept.
  void invokeWith(tovix2d::Mat4* out, const tovix2d::Camera* camera, const tovix2d::Mat4& facingWorld,
                  const tovix2d::Mat4& scaleWorld, const tovix2d::Mat4& local) const;

private:
  int m_mode;
};

// A billboard mesh that follows a bone of a skinned model: its origin moves with the bone, and
// it draws with the skin's neutral palette so the skeleton does not deform it again.
class ModelBasicBillboardUpadater_BoneTrace : public ModelBasicBillboardUpadater {
public:
  ModelBasicBillboardUpadater_BoneTrace(int mode, ModelBasic* model, int boneIndex)
      : ModelBasicBillboardUpadater(mode), m_model(model), m_boneIndex(boneIndex) {}
  ~ModelBasicBillboardUpadater_BoneTrace() override;

  void Invoke(tovix2d::Mat4* out, const tovix2d::Camera* camera, const tovix2d::Mat4& world,
              const tovix2d::Mat4& local) override;
  bool useDummyMatrix() const override { return true; }
  int getBoneIndex() const { return m_boneIndex; }

private:
  ModelBasic* m_model;  // the sprite's owner, not owned
  int m_boneIndex;
};

}  // namespace Mobile
}  // namespace Vop
