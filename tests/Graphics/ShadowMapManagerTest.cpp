/*
 * Covers the life of the shared shadow map, the models that receive shadows, and the camera that
 * aims the light. Initialize creates one global ShadowMapping under the scene and counts its users
 * plus one extra hold, which keeps the map alive between two views. Finalize counts down, and what
 * happens to the hold depends on the forced flag and on the low-spec mode. Receivers are attached
 * as a model's user object. ShadowCamera works in two stages: Update computes eye and target, then
 * UpdateCameraMatrix passes them to the light camera.
 */
#include "Graphics/ShadowMapManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Graphics/ShadowCamera.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/SpecConfig.h"
#include "TestPaths.h"
#include "Tovix2dEx/ShadowMapping.h"

namespace {

using Tovix2dEx::ShadowMapping;

class ShadowMapManagerTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::ifstream in(std::filesystem::path(testpaths::sourceDir()) / "data/sample/files/Shaders/ShadowCaster.glsl");
    // Copies the real shader from the source tree into the fixture's files, so the map is built
    // with the shader of the sample data and not with a stub.
    writeFile("Shaders/ShadowCaster.glsl", std::string(std::istreambuf_iterator<char>(in), {}));
  }
  void TearDown() override {
    // The manager goes first, while the map it counts may still exist. The mode flag and the map
    // pointer are static and would otherwise carry over into the next test.
    manager.reset();
    Vop::SpecConfig::SetLowSpecMode(false);
    ShadowMapping::s_shadow_mapping = nullptr;
    EngineTest::TearDown();
  }
  std::unique_ptr<ShadowMapManager> manager = std::make_unique<ShadowMapManager>();
};

TEST_F(ShadowMapManagerTest, OneInitializeAndFinalizeKeepTheMapForTheNextView) {
  manager->Initialize(false);
  ShadowMapping* map = ShadowMapping::s_shadow_mapping.get();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getParent(), scene);
  // One Initialize gives 2: the view itself and the hold for the next view.
  EXPECT_EQ(manager->GetUseCount(), 2);
  EXPECT_EQ(map->lightCamera().getCameraFlagBits(), 4);
  EXPECT_EQ(map->lightCamera().getDepth(), -40);
  // Drops the view, 2 to 1, and the same map object stays. The second call drops the hold, 1 to 0,
  // and destroys it.
  manager->Finalize();
  EXPECT_EQ(manager->GetUseCount(), 1);
  EXPECT_EQ(ShadowMapping::s_shadow_mapping.get(), map);
  manager->Finalize();
  EXPECT_EQ(manager->GetUseCount(), 0);
  EXPECT_EQ(ShadowMapping::s_shadow_mapping, nullptr);

  manager->Initialize(true);
  manager->Initialize(true);
  // Two views and a single hold make 3: the hold is added once, not with each Initialize.
  EXPECT_EQ(manager->GetUseCount(), 3);
  manager->Finalize(true);
  EXPECT_EQ(ShadowMapping::s_shadow_mapping, nullptr) << "a forced finalize destroys at once";

  // Unforced, it keeps the hold as the plain one does.
  manager->Initialize(false);
  manager->Finalize(false);
  EXPECT_EQ(manager->GetUseCount(), 1);
  EXPECT_NE(ShadowMapping::s_shadow_mapping, nullptr);
  manager->Finalize(false);
  EXPECT_EQ(ShadowMapping::s_shadow_mapping, nullptr);
  // Switched to the low-end mode while held by one view: nothing is kept for the next.
  manager->Initialize(false);
  Vop::SpecConfig::SetLowSpecMode(true);
  // The count is 2 here; in the low-spec mode one call removes the view and the hold together, so
  // it goes straight to 0.
  manager->Finalize(false);
  EXPECT_EQ(manager->GetUseCount(), 0);
  EXPECT_EQ(ShadowMapping::s_shadow_mapping, nullptr);
}

// The plain finalize in the low-end mode lets a map held by one view go at once; with more
// users it only counts down.
TEST_F(ShadowMapManagerTest, TheLowSpecModeDropsTheHoldAtFinalize) {
  manager->Initialize(false);
  manager->Initialize(false);
  Vop::SpecConfig::SetLowSpecMode(true);
  // Starts from 3, two views and the hold. The first call only counts down to 2; the second finds
  // one view left and takes 2 to 0.
  manager->Finalize();
  EXPECT_EQ(manager->GetUseCount(), 2);
  EXPECT_NE(ShadowMapping::s_shadow_mapping, nullptr);
  manager->Finalize();
  EXPECT_EQ(manager->GetUseCount(), 0);
  EXPECT_EQ(ShadowMapping::s_shadow_mapping, nullptr);
}

// A model without a file: receivers only need the node and its user object.
class BareModel : public Vop::Mobile::ModelBasic {
public:
  static tovix2d::RefPtr<BareModel> make() {
    // The returned pointer owns the model, so it lives as long as the test's local variable does.
    tovix2d::RefPtr<BareModel> m = tovix2d::adoptRef(new BareModel());
    m->init();
    return m;
  }
};

TEST_F(ShadowMapManagerTest, TheLowSpecModeMakesNothingAndTakesNoReceivers) {
  // Set before Initialize, which then creates nothing; a receiver added without a map must leave
  // the model's user object null.
  Vop::SpecConfig::SetLowSpecMode(true);
  manager->Initialize(false);
  EXPECT_EQ(manager->GetUseCount(), 0);
  EXPECT_EQ(ShadowMapping::s_shadow_mapping, nullptr);
  tovix2d::RefPtr<BareModel> model = BareModel::make();
  manager->AddShadowReceiver(*model);
  EXPECT_EQ(model->getUserObject(), nullptr);
}

TEST_F(ShadowMapManagerTest, ReceiversAreTheModelsUserObjects) {
  manager->Initialize(false);
  tovix2d::RefPtr<BareModel> model = BareModel::make();
  manager->AddShadowReceiver(*model);
  // The cast confirms the type of the attached object; RemoveShadowReceiver relies on the same
  // distinction to leave foreign user objects in place.
  EXPECT_NE(dynamic_cast<ShadowMapping::Receiver*>(model->getUserObject()), nullptr);
  manager->RemoveShadowReceiver(*model);
  EXPECT_EQ(model->getUserObject(), nullptr);

  tovix2d::RefPtr<BareModel> owned = BareModel::make();
  tovix2d::RefPtr<tovix2d::Node> other = tovix2d::Node::create();
  owned->setUserObject(other.get());
  manager->AddShadowReceiver(*owned);
  EXPECT_EQ(owned->getUserObject(), other.get()) << "a model with a user object is left alone";
  manager->RemoveShadowReceiver(*owned);
  EXPECT_EQ(owned->getUserObject(), other.get()) << "only a receiver is cleared";
}

TEST_F(ShadowMapManagerTest, TheDefaultUpdaterLooksAlongTheDirection) {
  manager->Initialize(false);
  // Eye and target coincide at first, which gives no viewing direction; Update replaces both. The
  // last three numbers are near plane, far plane and map size.
  ShadowCamera camera({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 1.0f, 1000.0f, 510.0f);
  manager->SetShadowCamera(&camera);
  camera.m_default_updater.m_focus = {10, 0, 5};
  camera.m_default_updater.m_direction = {0, -1, 0};
  camera.m_default_updater.m_distance = 900.0f;
  // The eye is the focus moved back against the direction by the distance: y = 0 - (-1 * 900) =
  // 900, with x and z those of the focus.
  camera.Update();
  EXPECT_FLOAT_EQ(camera.m_position.x, 10.0f);
  EXPECT_FLOAT_EQ(camera.m_position.y, 900.0f);
  EXPECT_FLOAT_EQ(camera.m_position.z, 5.0f);
  EXPECT_FLOAT_EQ(camera.m_target.y, 0.0f);
  // The size scale moves the focus by the map's size in X and Z only.
  camera.m_default_updater.m_size_scale = {1, 3, 2};
  camera.Update();
  EXPECT_EQ(camera.m_target, Vop::Mobile::Vector3(520, 0, 1025));
  EXPECT_FLOAT_EQ(camera.m_position.y, 900.0f);
  // The offset moves the focus in every axis, and the eye with it.
  camera.m_default_updater.m_size_scale = {0, 0, 0};
  // With the scale back at zero, the target is (10 + 1, 0 + 2, 5 + 3), and the eye stands 900
  // above it at 902.
  camera.m_default_updater.m_offset = {1, 2, 3};
  camera.Update();
  EXPECT_EQ(camera.m_target, Vop::Mobile::Vector3(11, 2, 8));
  EXPECT_EQ(camera.m_position, Vop::Mobile::Vector3(11, 902, 8));
  camera.m_default_updater.m_offset = {0, 0, 0};
  camera.Update();
  // Needs the Update before it: this step hands the computed eye and target to the light camera,
  // whose values are read next.
  camera.UpdateCameraMatrix();
  const tovix2d::Camera& light = ShadowMapping::s_shadow_mapping->lightCamera();
  EXPECT_FLOAT_EQ(light.getPosition3D().y, 900.0f);
  // Projecting the focus and comparing it with the viewport's centre checks the whole chain of
  // view, projection and viewport at once.
  const tovix2d::Vec3 seen = light.project(tovix2d::Vec3(10, 0, 5));
  const tovix2d::Vec4 vp = light.getViewportInPixels();
  EXPECT_NEAR(seen.x, vp.x + vp.z / 2, 0.01f) << "the focus is in the middle of the map";
  EXPECT_NEAR(seen.y, vp.y + vp.w / 2, 0.01f);

  EXPECT_FLOAT_EQ(light.getNearPlane(), 1.0f);
  // Passes only a size; near and far are then taken from the light camera, so the earlier 1 and
  // 1000 survive.
  camera.UpdateProjection(300.0f);
  EXPECT_FLOAT_EQ(light.getNearPlane(), 1.0f) << "planes not given stay the light camera's";
  EXPECT_FLOAT_EQ(light.getFarPlane(), 1000.0f);
  EXPECT_FLOAT_EQ(camera.m_size, 300.0f);
}

}  // namespace
