// The room and hero figures behind the hero choice, checked on their nodes over the sample models.
#include "Corvane/Title/Menu/CharacterSelect/ViewCharacter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/System/RunningScreenFixture.h"
#include "Graphics/BlurManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/ModelBasic.h"
#include "Tovix2dEx/Animate3D.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "Resource/Manager.h"
#include "SampleData.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Corvane::Title::Menu::CharacterSelect::ViewCharacter;

// Runs the viewer over a real render tree and resource manager. In the states read by these tests
// 1 is idle, 2 a mode change taken up and 3 the frame held before idle; a new viewer passes
// through 3 to 1.
class HeroViewerTest : public RunningScreenTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-hero-viewer-", {"files", "models"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    RunningScreenTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    // The root folder is set first, so the viewer's resources are looked up in the sample data.
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  }
  // The viewer goes first, while the resource manager, the render tree and the engine it was built
  // on still exist. The animation cache is static and is emptied so that nothing loaded here
  // reaches the next test.
  void TearDown() override {
    viewer.reset();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    RunningScreenTest::TearDown();
  }
  // The engine frame comes before the viewer's update, so a request made between two steps is
  // taken up by the update at the end of the next one.
  void step() {
    frame();
    viewer->OnUpdate();
  }
  // Frames until the viewer is idle again.
  void settle() {
    // At least two steps run, so an idle state seen after the first one does not end the wait too
    // early. A mode change passes through 2, 3 and 1 and ends on the third step; the fourth is
    // spare.
    for (int i = 0; i < 4; ++i) {
      step();
      if (viewer->getState() == 1 && i > 0) return;
    }
    ADD_FAILURE() << "the viewer stays in state " << viewer->getState();
  }
  // Whether the hero plays the motion of its list entry.
  static bool plays(const ViewCharacter& v, int hero, int motion) {
    Vop::Mobile::ModelBasic* model = v.getHero(hero);
    if (model == nullptr || model->getInterpolator() == nullptr) return false;
    // Motion numbers are padded to two digits: hero 0 with motion 0 gives "vuse_00", hero 1 with
    // motion 51 gives "eyo_51".
    const std::string name = std::string(hero == 0 ? "vuse" : "eyo") + (motion < 10 ? "_0" : "_") + std::to_string(motion);
    const auto it = model->skeletalAnims().find(name);
    // Compares the running action with the entry's own action by address, so another motion of
    // equal length or content does not count.
    return it != model->skeletalAnims().end() && model->getInterpolator()->current() == it->second.action.get();
  }
  // Height, depth and scale are the same for both heroes in either mode; only the x position and
  // the turn differ. A null hero ends this helper alone, and the calling test goes on.
  static void expectPlaced(Vop::Mobile::ModelBasic* hero, float x, float turnDegrees) {
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->isVisible());
    EXPECT_NEAR(hero->getPosition3D().x, x, 1e-4f);
    EXPECT_NEAR(hero->getPosition3D().y, -10.0f, 1e-4f);
    EXPECT_NEAR(hero->getPosition3D().z, 0.0f, 1e-4f);
    EXPECT_NEAR(hero->getRotation3D().y, turnDegrees, 1e-3f);
    EXPECT_NEAR(hero->getScaleX(), 2.0f, 1e-6f);
  }

  static std::filesystem::path s_root;
  std::unique_ptr<ViewCharacter> viewer;
};

std::filesystem::path HeroViewerTest::s_root;

// An angle of 0.157 radians in degrees, about 9. The two heroes turn by it in opposite directions.
constexpr float kTurnDegrees = 0.157f * 57.29578f;

TEST_F(HeroViewerTest, BothHeroesStandSideBySideInTheRoomIdle) {
  viewer = std::make_unique<ViewCharacter>();
  ASSERT_NE(viewer->getBackground(), nullptr);
  EXPECT_TRUE(viewer->hasLights());
  EXPECT_EQ(viewer->getRenderRoot()->getParent(), StaticInstance::mSceneRenderTree.get());
  EXPECT_NEAR(viewer->getBackground()->getPosition3D().z, -40.0f, 1e-4f);
  EXPECT_NEAR(viewer->getBackground()->getScaleX(), 1.23f, 1e-6f);
  // The camera looks from 90 units in front at the middle, through 25 degrees.
  float fov = 0.0f, aspect = 0.0f, nearPlane = 0.0f, farPlane = 0.0f;
  const Vop::Mobile::Base::CameraBase& camera = *viewer->getCamera()->GetCamera();
  camera.GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
  // The camera reports its angle in radians: 25 degrees is about 0.436.
  EXPECT_NEAR(fov, 25.0f * 3.14159265f / 180.0f, 1e-5f);
  EXPECT_FLOAT_EQ(nearPlane, 1.0f);
  EXPECT_FLOAT_EQ(farPlane, 4000.0f);
  EXPECT_FLOAT_EQ(camera.GetPosition().z, 90.0f);
  EXPECT_FLOAT_EQ(camera.GetPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(viewer->getCamera()->DepthLevel(), 100.0f);
  EXPECT_FLOAT_EQ(viewer->getCamera()->DepthRange(), 0.4f);
  // The room's lights and fog reach only the menu's 3D camera.
  int lights = 0;
  int fogs = 0;
  // Lights and fog are told apart by type among the root's children, and the counts below make
  // sure the mask checks really ran on some.
  for (tovix2d::Node* child : viewer->getRenderRoot()->getChildren()) {
    if (auto* fog = dynamic_cast<Vop::Mobile::Base::FogBase*>(child)) {
      ++fogs;
      EXPECT_FLOAT_EQ(fog->fieldOfView, 30.0f);
      EXPECT_FLOAT_EQ(fog->endOffset, 2.0f);
      EXPECT_EQ(fog->cameraMask, 2u);
    } else if (dynamic_cast<Vop::Mobile::Base::AmbientLightBase*>(child) != nullptr ||
               dynamic_cast<Vop::Mobile::Base::DirectionLightBase*>(child) != nullptr) {
      ++lights;
      EXPECT_EQ(child->getCameraMask(), 2u);
    }
  }
  EXPECT_EQ(fogs, 1);
  EXPECT_GT(lights, 1);
  // The first update still holds the viewer in state 3, and the second brings it to idle.
  step();
  EXPECT_EQ(viewer->getState(), 3);
  step();
  EXPECT_EQ(viewer->getState(), 1);
  expectPlaced(viewer->getHero(0), -10.8f, kTurnDegrees);
  expectPlaced(viewer->getHero(1), 10.8f, -kTurnDegrees);
  for (int hero : {0, 1}) {
    EXPECT_TRUE(plays(*viewer, hero, 0)) << hero;
    EXPECT_EQ(viewer->getHeroBlend(hero), 10);
  }
}

TEST_F(HeroViewerTest, ChoosingAHeroSwitchesBothMotionsOnTheNextFrame) {
  viewer = std::make_unique<ViewCharacter>();
  step();
  viewer->SetSelectCursor(1, false);
  // With false as second argument the choice waits for the next update, so hero 1 still plays
  // motion 0 here.
  EXPECT_TRUE(plays(*viewer, 1, 0));
  step();
  EXPECT_TRUE(plays(*viewer, 1, 51));
  EXPECT_TRUE(plays(*viewer, 0, 0));
  EXPECT_EQ(viewer->getHeroMotion(1), 51);
  EXPECT_EQ(viewer->getHeroMotion(0), 0);
  EXPECT_EQ(viewer->getHeroBlend(0), 10);
  EXPECT_EQ(viewer->getHeroBlend(1), 10);
  viewer->SetSelectCursor(0, true);
  // With true the motions switch inside the call: no step lies between the choice and this check.
  EXPECT_TRUE(plays(*viewer, 0, 51));
  EXPECT_TRUE(plays(*viewer, 1, 0));
  // With nobody chosen, both heroes fall back to motion 0.
  viewer->SetSelectCursor(ViewCharacter::SelectNone, true);
  EXPECT_TRUE(plays(*viewer, 0, 0));
  EXPECT_TRUE(plays(*viewer, 1, 0));
}

TEST_F(HeroViewerTest, ModeOneShowsTheChosenHeroAloneAndModeZeroBothAgain) {
  viewer = std::make_unique<ViewCharacter>();
  settle();
  // A mode change is taken up on the frame after the request and held one frame in state 3.
  viewer->ChangeMode(ViewCharacter::ModeSelected);
  step();
  EXPECT_EQ(viewer->getState(), 2);
  // The request has been taken up, but the mode itself changes only with the next step.
  EXPECT_EQ(viewer->getMode(), ViewCharacter::ModeBoth);
  step();
  EXPECT_EQ(viewer->getState(), 3);
  EXPECT_EQ(viewer->getMode(), ViewCharacter::ModeSelected);
  // Without a chosen hero the mode moves neither figure.
  expectPlaced(viewer->getHero(0), -10.8f, kTurnDegrees);
  expectPlaced(viewer->getHero(1), 10.8f, -kTurnDegrees);
  step();
  EXPECT_EQ(viewer->getState(), 1);

  // The viewer returns to showing both before a hero is chosen, so the next change to ModeSelected
  // starts from the side-by-side placing.
  viewer->ChangeMode(ViewCharacter::ModeBoth);
  settle();
  viewer->SetSelectCursor(1, false);
  viewer->ChangeMode(ViewCharacter::ModeSelected);
  settle();
  // The chosen hero moves to the middle and faces straight ahead, while the other one is hidden
  // rather than removed.
  expectPlaced(viewer->getHero(1), 0.0f, 0.0f);
  EXPECT_FALSE(viewer->getHero(0)->isVisible());
  EXPECT_TRUE(plays(*viewer, 1, 51));

  viewer->ChangeMode(ViewCharacter::ModeBoth);
  settle();
  // This also proves that hero 0 is visible again, since expectPlaced checks visibility along with
  // the place.
  expectPlaced(viewer->getHero(0), -10.8f, kTurnDegrees);
  expectPlaced(viewer->getHero(1), 10.8f, -kTurnDegrees);
}

TEST_F(HeroViewerTest, TheRenderRootAndTheFiguresLeaveWithTheViewer) {
  viewer = std::make_unique<ViewCharacter>();
  step();  // the figures' motions run
  // These references keep the root and the figure alive past the viewer, so their state can be
  // read after it is gone.
  tovix2d::RefPtr<GfxRenderRoot> root(viewer->getRenderRoot());
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> hero(viewer->getHero(0));
  ASSERT_NE(hero.get(), nullptr);
  // Counted before the viewer goes, to show that the root had children to lose.
  const auto withLights = root->getChildrenCount();
  viewer.reset();
  EXPECT_GT(withLights, 3u);
  EXPECT_EQ(root->getParent(), nullptr);
  EXPECT_EQ(root->getChildrenCount(), 0u);
  EXPECT_EQ(hero->getParent(), nullptr);
  // A figure left to the root kept itself alive through its running motion.
  EXPECT_EQ(hero->getReferenceCount(), 1u);
}

TEST_F(HeroViewerTest, TheBlurPictureOfTheRoomLeavesWithTheViewer) {
  // The blur manager has to exist before the viewer, which registers its picture while it is
  // constructed.
  StaticInstance::mBlurManager = std::make_unique<BlurManager>();
  viewer = std::make_unique<ViewCharacter>();
  Tovix2dEx::RenderTextureHistory* history = StaticInstance::mBlurManager->GetRenderTextureHistory();
  ASSERT_NE(history, nullptr);
  // Compared by address: the picture must be bound to the viewer's own camera, not to an equal
  // one.
  EXPECT_EQ(&history->camera(), viewer->getCamera()->GetCamera()->GetEngineCamera());
  viewer.reset();
  EXPECT_EQ(StaticInstance::mBlurManager->GetRenderTextureHistory(), nullptr)
      << "no stale picture bound to a camera that is gone";
  StaticInstance::mBlurManager.reset();
}

TEST_F(HeroViewerTest, WithoutItsFilesTheViewerStaysEmptyAndIdle) {
  // The folder does not exist, so neither the room nor the figures can be loaded.
  tovix2d::FileUtils::getInstance()->setRootFolder((s_root / "nothing").string());
  viewer = std::make_unique<ViewCharacter>();
  EXPECT_EQ(viewer->getBackground(), nullptr);
  EXPECT_EQ(viewer->getHero(0), nullptr);
  EXPECT_EQ(viewer->getHero(1), nullptr);
  EXPECT_FALSE(viewer->hasLights());
  // Choosing a hero and changing the mode must work with null figures, and the viewer must still
  // come back to idle.
  viewer->SetSelectCursor(1, false);
  viewer->ChangeMode(ViewCharacter::ModeSelected);
  step();
  step();
  step();
  EXPECT_EQ(viewer->getState(), 1);
}

TEST_F(HeroViewerTest, AMotionTheListLacksPlaysNothing) {
  viewer = std::make_unique<ViewCharacter>();
  Vop::Mobile::ModelBasic* hero = viewer->getHero(0);
  ASSERT_NE(hero, nullptr);
  // The list accepts 62 and refuses 63 and -1. A refused number returns false and leaves the
  // running motion alone, so motion 0 is still playing afterwards.
  EXPECT_FALSE(ViewCharacter::playMotion(*hero, 63, 10));
  EXPECT_FALSE(ViewCharacter::playMotion(*hero, -1, 10));
  EXPECT_TRUE(plays(*viewer, 0, 0));
  EXPECT_TRUE(ViewCharacter::playMotion(*hero, 62, 0));
  EXPECT_TRUE(plays(*viewer, 0, 62));
}

}  // namespace
