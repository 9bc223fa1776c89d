/*
 * Tests sphere culling against a perspective frustum, first with bare planes and then through a
 * camera and a model. The frustum looks down the negative z axis, and a sphere is rejected once it
 * lies wholly outside one of the planes. The model tests write a box model to disk, load it, and
 * ask the culling functor about it from a fixed camera.
 */
#include "Mobile/Frustum.h"

#include <gtest/gtest.h>

#include <vector>

#include "BoxModel.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Math/Angle.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/SpecConfig.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

using Vop::Mobile::Frustum;
using Vop::Mobile::FrustumCullingFunctor;
using Vop::Mobile::ModelBasic;
using Vop::Mobile::Vector3;

TEST(FrustumTest, SpheresTouchingAPlaneCountAsInside) {
  Frustum f;
  f.Set(Vop::Deg2Rad(62.5f), 16.0f / 9.0f, 1.0f, 16000.0f);
  struct Case {
    Vector3 centre;
    bool visible;
  };
  // Every sphere has radius 1. At z = -0.5 it reaches to -1.5, past the near plane at -1, while at
  // z = 2 it ends at 1 and is out. Against the slanted top plane the radius adds 1 / cos(31.25
  // deg), about 1.17, to the height of 60.7, so 61.2 passes and 62.5 does not.
  const Case cases[] = {
      {{0, 0, -0.5f}, true},    {{0, 0, 2.0f}, false},     {{0, 0, -16000.5f}, true}, {{0, 0, -16002.0f}, false},
      {{0, 0, -100.0f}, true},  {{500, 0, -100.0f}, false}, {{0, 500, -100.0f}, false},
      // The top and bottom planes stand 31.25 degrees off the view axis: 60.7 high at 100 deep.
      {{0, 61.2f, -100.0f}, true}, {{0, 62.5f, -100.0f}, false}, {{0, -61.2f, -100.0f}, true},
      {{0, -62.5f, -100.0f}, false},
      // The sides open by the aspect: 107.9 wide each way at 100 deep.
      {{105.0f, 0, -100.0f}, true}, {{112.0f, 0, -100.0f}, false}, {{-105.0f, 0, -100.0f}, true},
      {{-112.0f, 0, -100.0f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.IntersectSphere(c.centre, 1.0f), c.visible) << c.centre.x << " " << c.centre.y << " " << c.centre.z;
  }
  // Just outside a side plane by less than the radius.
  const Vop::Mobile::Vector4& side = f.GetPlane(0);
  // Solves side.x * x + side.z * z = 0 for z = -100, which relies on the side plane passing
  // through the origin.
  const Vector3 onPlane(side.z * -100.0f / -side.x, 0.0f, -100.0f);
  // Plane normals point inwards, so stepping back along the normal by 0.5 puts the centre half a
  // unit outside: too far for radius 0.1, within reach for radius 1.
  const Vector3 justOut(onPlane.x - 0.5f * side.x, 0.0f, onPlane.z - 0.5f * side.z);
  EXPECT_FALSE(f.IntersectSphere(justOut, 0.1f));
  EXPECT_TRUE(f.IntersectSphere(justOut, 1.0f));
  Frustum empty;
  EXPECT_TRUE(empty.IntersectSphere(Vector3(1e6f, 0, 0), 0.0f)) << "planes of zero hold every point";
}

class FrustumModelTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Vop::SpecConfig::EnableCullingSprite3D(false);
  }
  void TearDown() override {
    // Models are cleaned up and released, and the animation cache emptied, before the base class
    // tears the engine down.
    for (const auto& m : m_models) m->cleanup();
    m_models.clear();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  ModelBasic* box() {
    // The files have to be on disk before create loads the model from them.
    boxmodel::write([this](const std::string& name, const std::string& bytes) { writeFile(name, bytes); });
    ModelBasic* m = ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, "m_box");
    // The reference keeps the model alive until TearDown. A failed load is passed on as null for
    // the test to assert on.
    if (m != nullptr) m_models.emplace_back(m);
    return m;
  }
  Resource::Manager manager;
  std::vector<tovix2d::RefPtr<ModelBasic>> m_models;
};

TEST_F(FrustumModelTest, AModelIsVisibleWhenShownAndABoxLiesInTheCameraView) {
  Vop::Mobile::CameraStereo stereo;
  Vop::Mobile::Base::CameraBase* camera = stereo.GetCamera();
  camera->SetPerspective(Vop::Deg2Rad(62.5f), 16.0f / 9.0f, 1.0f, 16000.0f);
  camera->SetPosition(Vector3(0, 1, 20));
  camera->SetTarget(Vector3(0, 1, 0));
  // Brings the camera up to date with the position and target set above before the functor is
  // used.
  camera->Update(0.0f);
  FrustumCullingFunctor culling(camera);

  ModelBasic* model = box();
  ASSERT_NE(model, nullptr);
  ASSERT_GT(model->getAABBNum(), 0);
  EXPECT_TRUE(culling.IsVisible(model));
  EXPECT_TRUE(culling.IsVisibleSphere(Vector3(0, 1, 0), 1.0f));
  EXPECT_FALSE(culling.IsVisibleSphere(Vector3(0, 1, 40), 1.0f)) << "behind the camera";

  model->setVisible(false);
  EXPECT_FALSE(culling.IsVisible(model)) << "a hidden model";
  // Shown again, so that the next rejection can come from the position alone. The camera sits at z
  // = 20 facing the origin, which leaves z = 200 behind it.
  model->setVisible(true);
  model->setPosition3D(tovix2d::Vec3(0, 0, 200));
  EXPECT_FALSE(culling.IsVisible(model)) << "behind the camera";
  EXPECT_FALSE(culling.IsVisible(nullptr));
}

}  // namespace
