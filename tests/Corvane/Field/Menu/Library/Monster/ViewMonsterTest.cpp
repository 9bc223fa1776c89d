/*
 * Checks the 3D monster viewer: the lens, place, light and back plane it takes from the script
 * tables, its loading over several frames, turning by drag, animation choice and the custom
 * monster. A viewer is created on a host node, whose size sets the size of its render texture, and
 * reaches its model step by step as frames run, so tests call open and then showModel before they
 * look at the model. Problems in loading are not thrown but kept as text in failure(). Two tests
 * replace the shared script table and put it back at their end.
 */
#include "Corvane/Field/Menu/Library/Monster/ViewMonster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "../LibraryPageFixture.h"
#include "Corvane/Common/Menu/CharacterMake/CustomModel.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/MultiModel.h"
#include "Math/Angle.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "Tovix2dEx/Sprite3DHelper.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/3d/Light.h"
#include "tovix2d/3d/Sprite3D.h"

namespace {

using Corvane::Field::Menu::Library::Monster::Base;
using Corvane::Field::Menu::Library::Monster::ViewMonster;

// The viewer over the sample table, environment, plane and monster model "m001".
class ViewMonsterTest : public LibraryPageTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-library-viewer-", {"files", "models", "scenes", "fonts"}, &s_root));
  }
  void SetUp() override {
    LibraryPageTest::SetUp();
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    host = tovix2d::Node::create();
    // The size and place are picked for later checks: the render texture must come out as 400 x
    // 300, and local point (200, 150) is the middle of the host, where the drag starts.
    host->setContentSize(tovix2d::Size(400, 300));
    host->setPosition(tovix2d::Vec2(300, 200));
    scene->addChild(host.get());
  }
  // The view goes before its host, and one frame runs after both are detached, while the resource
  // manager still exists. Only then are the manager and the cached animations released, and the
  // base fixture comes last.
  void TearDown() override {
    if (view != nullptr) view->removeFromParent();
    view = nullptr;
    if (host != nullptr) host->removeFromParent();
    host = nullptr;
    frame();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    LibraryPageTest::TearDown();
  }

  // The record is a member because the viewer is given its address. A second call removes the
  // earlier viewer, so a reference returned before must not be used after it.
  ViewMonster& open(unsigned short kind, const std::string& model = "/m001") {
    monster = MONSTER_INFO{};
    monster.kind = kind;
    if (view != nullptr) view->removeFromParent();
    view = ViewMonster::create(*host, model, &monster, false);
    host->addChild(view.get());
    return *view;
  }
  // Three frames are exactly what loading takes: the load state goes from 1 to 2, then 3, then 0,
  // and the model becomes visible with the last step.
  void showModel() {
    for (int i = 0; i < 3; ++i) frame();
  }

  MONSTER_INFO monster{};
  tovix2d::RefPtr<tovix2d::Node> host;
  tovix2d::RefPtr<ViewMonster> view;
};

// A viewer set up on an environment of the test's choice.
class PlainView final : public Base {};

void expectVec(const tovix2d::Vec3& got, float x, float y, float z, const std::string& what) {
  EXPECT_NEAR(got.x, x, 1e-3f) << what;
  EXPECT_NEAR(got.y, y, 1e-3f) << what;
  EXPECT_NEAR(got.z, z, 1e-3f) << what;
}

TEST_F(ViewMonsterTest, KindsWithoutRowsOfTheirOwnUseRowZeroAndTheCameraIsFixed) {
  struct Case {
    unsigned short kind;
    float fov, scale;
    float mx, my, mz;  // model position
    float spot;        // spotlight scale
    float px, py, pz;  // plane position
  };
  const Case cases[] = {
      {0, 30, 10, 0, 0, 0, 1.0f, 0, 0, -400},
      {2, 30, 8, 4, 0, 2, 1.0f, 0, 0, -400},      // a position row only
      {3, 40, 16, 0, -2, 6, 1.5f, 3, 1, -570},     // rows in every table: (z - 400) s behind
      {4, 30, 10, 0, 0, 0, 1.0f, 0, 0, -400},      // at the number of position rows
      {900, 30, 10, 0, 0, 0, 1.0f, 0, 0, -400},    // far past them
  };
  for (const Case& c : cases) {
    const std::string at = "kind " + std::to_string(c.kind);
    ViewMonster& v = open(c.kind);
    EXPECT_TRUE(v.failure().empty()) << at << ": " << v.failure();
    EXPECT_FLOAT_EQ(v.lens().fov, c.fov) << at;
    EXPECT_FLOAT_EQ(v.modelScale(), c.scale) << at;
    expectVec(v.modelPosition(), c.mx, c.my, c.mz, at + " model");
    ASSERT_NE(v.spotLight(), nullptr);
    EXPECT_FLOAT_EQ(v.spotLight()->scale, c.spot) << at;
    const Vop::Mobile::Base::CameraBase* camera = v.camera()->GetCamera();
    // Camera and target are the same for each case, although scale and model place differ: a
    // kind's own row moves the model and not the camera.
    expectVec(camera->GetPosition(), 0, 36, -150, at + " camera");
    expectVec(camera->GetTarget(), 0, 26, 0, at + " target");
    EXPECT_EQ(camera->GetEngineCamera()->getCameraFlagBits(), Base::kCameraMask) << at;
    showModel();
    ASSERT_NE(v.plane(), nullptr) << at;
    expectVec(v.plane()->getPosition3D(), c.px, c.py, c.pz, at + " plane");
    EXPECT_FLOAT_EQ(v.plane()->getScaleX(), 64.0f * c.spot) << at;
  }
}

// Follows loading one frame at a time. The model does not exist after the first frame, exists but
// is hidden after the second, and is visible after the third, so code that reads model() must
// allow for null and for a hidden model.
TEST_F(ViewMonsterTest, TheModelShowsOnTheThirdFrameInATextureOfTheHostSize) {
  ViewMonster& v = open(1);
  EXPECT_EQ(v.loadState(), 1);
  EXPECT_FLOAT_EQ(v.rotation().y, 3.14f);
  ASSERT_NE(v.renderTexture(), nullptr);
  EXPECT_EQ(v.renderTexture()->width(), 400);
  EXPECT_EQ(v.renderTexture()->height(), 300);
  EXPECT_EQ(v.renderTexture()->sprite(0)->getParent(), &v);
  EXPECT_EQ(v.modelName(), "m001");
  EXPECT_FALSE(v.lights().empty()) << "the environment's lights";
  frame();
  EXPECT_EQ(v.loadState(), 2);
  EXPECT_EQ(v.model(), nullptr);
  frame();
  EXPECT_EQ(v.loadState(), 3);
  ASSERT_NE(v.model(), nullptr);
  EXPECT_FALSE(v.model()->isVisible());
  frame();
  EXPECT_EQ(v.loadState(), 0);
  EXPECT_TRUE(v.model()->isVisible());
  EXPECT_EQ(v.model()->getParent(), v.renderRoot());
  EXPECT_EQ(v.model()->getCameraMask(), Base::kCameraMask);
  // The model's meshes take the light flag of the viewer's lights.
  int meshes = 0;
  Tovix2dEx::foreachChildAll<tovix2d::Sprite3D>(*v.model(), [&](tovix2d::Sprite3D& mesh) {
    ++meshes;
    for (const tovix2d::RefPtr<tovix2d::Node>& n : v.lights()) {
      const auto* light = dynamic_cast<const tovix2d::BaseLight*>(n.get());
      ASSERT_NE(light, nullptr);
      // One mask is compared with each light in turn, so this also requires the viewer's lights to
      // share a single flag.
      EXPECT_EQ(mesh.getLightMask(), light->getLightFlag());
    }
  });
  EXPECT_GT(meshes, 0);
  EXPECT_EQ(v.animType(), Base::eAnimType_00);
}

TEST_F(ViewMonsterTest, AFiftyPointDragInOneFrameTurnsOneRadianAboutTheViewsAxis) {
  // Kind 2 is used because its model stands away from the axis, at (4, 0, 2). A model at the
  // origin would turn without moving, and its place would prove nothing.
  ViewMonster& v = open(2);
  showModel();
  ASSERT_NE(v.model(), nullptr);
  const tovix2d::Vec2 at = host->convertToWorldSpace(tovix2d::Vec2(200, 150));
  down(4, at);
  frame();
  move(4, at + tovix2d::Vec2(50, 0));
  frame();
  // Fifty points make one radian, so a point is 0.02. The start angle 3.14 becomes 4.14, which
  // AdjustAngle wraps by a full turn to about -2.143.
  EXPECT_NEAR(v.rotation().y, Vop::AdjustAngle(3.14f + 1.0f), 1e-4f);
  frame();
  EXPECT_NEAR(v.rotation().y, Vop::AdjustAngle(3.14f + 1.0f), 1e-4f) << "the drag is read once";
  up(4, at + tovix2d::Vec2(50, 0));
  frame();
  // The model turns about the view's vertical axis: its place turns with it, X mirrored.
  const float y = v.rotation().y;
  // With y at about -2.143, cosine is -0.542 and sine is -0.841. That gives x = 4 * -0.542 + 2 *
  // -0.841 = -3.85 and z = 4 * 0.841 - 2 * 0.542 = 2.28, so the model is expected near (3.85, 0,
  // 2.28) once X is mirrored.
  const float x = 4.0f * std::cos(y) + 2.0f * std::sin(y);
  const float z = -4.0f * std::sin(y) + 2.0f * std::cos(y);
  expectVec(v.model()->getPosition3D(), -x, 0, z, "turned place");
  // The viewer keeps radians but the node takes degrees, hence the factor: -2.143 radians are
  // about -122.8 degrees.
  EXPECT_NEAR(v.model()->getRotation3D().y, y * 57.29578f, 1e-2f);
  const float before = v.rotation().y;
  // Adding 6 to -2.143 gives 3.857, which lies past half a turn and wraps to about -2.426.
  v.addRotY(6.0f);
  EXPECT_NEAR(v.rotation().y, Vop::AdjustAngle(before + 6.0f), 1e-4f);
  EXPECT_LE(std::fabs(v.rotation().y), 3.1416f) << "a full turn wraps";
}

TEST_F(ViewMonsterTest, AnimationsFallBackToTheWaitOfTheModel) {
  ViewMonster& v = open(1);
  showModel();
  ASSERT_NE(v.model(), nullptr);
  struct Case {
    Base::eAnimType type;
    bool exact;
  };
  for (const Case& c : {Case{Base::eAnimType_01, true}, Case{Base::eAnimType_03, false}, Case{Base::eAnimType_10, false},
                        Case{Base::eAnimType_00, true}}) {
    // The result tells whether the model has that very animation. On false the wait is played
    // instead, yet animType() still reports the type that was asked for, so it cannot be used to
    // tell which motion is running.
    EXPECT_EQ(v.changeMonsterAnimaiton(c.type), c.exact) << c.type;
    EXPECT_EQ(v.animType(), c.type);
  }
  // Value 4 lies between accepted types but is not one itself, so it throws instead of falling
  // back to the wait.
  EXPECT_THROW(v.changeMonsterAnimaiton(static_cast<Base::eAnimType>(4)), std::out_of_range);
}

TEST_F(ViewMonsterTest, ACustomMonsterShowsTheCustomModelAndReadsNoModelFile) {
  // The model name leads to no file on purpose: an empty failure() at the end then shows that the
  // name was never tried for this kind.
  ViewMonster& v = open(705, "/nothing");
  showModel();
  EXPECT_EQ(v.model(), nullptr);
  ASSERT_NE(v.customModel(), nullptr);
  EXPECT_TRUE(v.customModel()->mKeepCustomData);
  EXPECT_TRUE(v.customModel()->isRotateEnabled());
  EXPECT_EQ(v.customModel()->getMotionViewIndex(), 1) << "the library cycle starts at entry 1";
  EXPECT_TRUE(v.customModel()->isVisible());
  ASSERT_NE(v.customModel()->getModel(), nullptr);
  EXPECT_EQ(v.customModel()->getModel()->getParent(), v.renderRoot());
  EXPECT_FLOAT_EQ(v.customModel()->getScale().x, v.modelScale());
  EXPECT_NE(v.plane(), nullptr) << "the plane stands behind a custom monster too";
  EXPECT_TRUE(v.failure().empty());
}

TEST_F(ViewMonsterTest, WithoutEnvironmentOrTableRowsNoModelIsShownAndTheReasonKept) {
  monster = MONSTER_INFO{};
  monster.kind = 1;
  tovix2d::RefPtr<PlainView> plain = Tovix2dEx::createNode<PlainView>();
  // This does by hand what open leaves to create, so that an environment path without a file can
  // be passed. The monster record and model name are good, which leaves the environment as the one
  // reason for failure.
  plain->setup(*host, "3D/map/menu/profile/none.json", "/m001", &monster, false);
  plain->changeMonster();
  host->addChild(plain.get());
  showModel();
  EXPECT_EQ(plain->model(), nullptr);
  EXPECT_EQ(plain->fog(), nullptr);
  EXPECT_NE(plain->failure().find("environment"), std::string::npos) << plain->failure();
  plain->removeFromParent();

  const std::filesystem::path table = s_root / "Menu/library_monster.nut";
  std::string kept;
  {
    // The block closes the stream before put truncates the same file.
    std::ifstream in(table, std::ios::binary);
    kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto put = [&table](const std::string& text) {
    std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
    // File lookups are cached, so the cache is purged after each write; without that the next
    // viewer could still work from the earlier state.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  };
  // This table has too few values for one row and the other tables are absent, so no spotlight or
  // model may result, and the reason must name the script.
  put("camera_param_table <- [1, 2, 3]\n");
  ViewMonster& v = open(1);
  showModel();
  EXPECT_EQ(v.model(), nullptr);
  EXPECT_EQ(v.spotLight(), nullptr);
  EXPECT_NE(v.failure().find("library_monster"), std::string::npos) << v.failure();
  // The sample folder is built once for the suite, so the original table has to go back for the
  // tests that follow.
  put(kept);
}

TEST_F(ViewMonsterTest, TheFirstRowOfAKindWinsInTheLensAndSpotlightTables) {
  const std::filesystem::path table = s_root / "Menu/library_monster.nut";
  std::string kept;
  {
    std::ifstream in(table, std::ios::binary);
    kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto put = [&table](const std::string& text) {
    std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  };
  // Rows are flat runs of numbers that begin with the kind: six values in the lens table and five
  // in the spotlight table. Kind 1 appears twice in each, with 45 before 50 and 2.0 before 3.0,
  // and the first of each pair must win. The position table has only row 0, which kind 1 falls
  // back to.
  put("camera_param_table <- [0, 30.0, 1.0, 2000.0, 0.0, 0.0, 1, 45.0, 1.0, 2000.0, 0.0, 0.0,\n"
      "  1, 50.0, 1.0, 2000.0, 0.0, 0.0]\n"
      "camera_pos_table <- [0, 10.0, 0.0, 0.0, 0.0, 0.0, 26.0, 0.0, 0.0, 10.0, -150.0]\n"
      "special_spot_light_table <- [0, 1.0, 0.0, 0.0, 0.0, 1, 2.0, 0.0, 0.0, 0.0, 1, 3.0, 0.0, 0.0, 0.0]\n");
  ViewMonster& v = open(1);
  EXPECT_TRUE(v.failure().empty()) << v.failure();
  EXPECT_FLOAT_EQ(v.lens().fov, 45.0f);
  ASSERT_NE(v.spotLight(), nullptr);
  EXPECT_FLOAT_EQ(v.spotLight()->scale, 2.0f);
  put(kept);
}

}  // namespace
