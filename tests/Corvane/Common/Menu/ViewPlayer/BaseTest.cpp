// The interactive player figure over the sample hero models, checked on its nodes.
#include "Corvane/Common/Menu/ViewPlayer/Base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/Common/Menu/ViewPlayer/OnMenuBase.h"
#include "Corvane/Common/Menu/ViewPlayer/TouchController.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Graphics/EffectHandle.h"
#include "Graphics/EffectManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "Resource/ModelSettingAnalysis.h"
#include "Tovix2dEx/Animate3D.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/3d/Light.h"

namespace {

namespace ViewPlayer = Corvane::Common::Menu::ViewPlayer;

// The class adds no behaviour, so what the tests see through it is that of Base.
class Probe final : public ViewPlayer::Base {
public:
  Probe() = default;
};

// The viewer sits in a frame node of 300 by 400, and the sizes, the aspect and the touch points in
// the tests follow from that. No figure is requested in SetUp, so each test starts with an empty,
// idle viewer.
class PlayerViewerTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-player-viewer-", {"files", "models"}, &s_models));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_models); }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_models.string());
    // The manager is made before the viewer is set up and is dropped in TearDown after the viewer,
    // so it is there for as long as the viewer may load.
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    frameNode = tovix2d::Node::create();
    frameNode->setContentSize(tovix2d::Size(300, 400));
    frameNode->setPosition(tovix2d::Vec2(200, 300));
    scene->addChild(frameNode.get());
    viewer = Tovix2dEx::createNode<Probe>();
    // The camera's eye and target are given before setup, and the camera that setup makes stands
    // at these values.
    viewer->m_cameraPosition = Vop::Mobile::Vector3(0.0f, 9.0f, 23.0f);
    viewer->m_cameraTarget = Vop::Mobile::Vector3(0.0f, 7.5f, 0.0f);
    frameNode->addChild(viewer.get());
    viewer->setup(*frameNode, "3D/map/menu/profile/ProfileEnv_L.json");
  }
  // The order is the reverse of SetUp: viewer, frame node, manager, then the animation cache, so
  // that no clip of one test is found by the next.
  void TearDown() override {
    viewer->removeFromParent();
    viewer = nullptr;
    frameNode->removeFromParent();
    frameNode = nullptr;
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    MenuWidgetTest::TearDown();
  }
  // An empty string stands for both no model and a model without settings, so a failed comparison
  // does not tell which it was.
  std::string modelId() const {
    Vop::Mobile::ModelBasic* m = viewer->getModel();
    return m != nullptr && m->settings() ? m->settings()->modelID : std::string();
  }
  // Whether the figure plays the motion of its list entry.
  bool plays(int motion) const {
    Vop::Mobile::ModelBasic* m = viewer->getModel();
    if (m == nullptr || m->getInterpolator() == nullptr) return false;
    // The index is checked by at, so asking for a motion that a short list lacks throws instead of
    // returning false.
    const std::string name = m->settings()->animList.lists.at(static_cast<std::size_t>(motion)).skeletalAnimName;
    const auto it = m->skeletalAnims().find(name);
    return it != m->skeletalAnims().end() && m->getInterpolator()->current() == it->second.action.get();
  }

  static inline std::filesystem::path s_models;
  tovix2d::RefPtr<tovix2d::Node> frameNode;
  tovix2d::RefPtr<Probe> viewer;
};

TEST(PlayerFigureTest, HeroAndOutfitNameTheModel) {
  struct Case {
    ViewPlayer::AVATARID hero;
    unsigned char outfit;
    int id;
    const char* folder;
  };
  // An id cannot be worked out from the other hero's: outfit 4 is 79 for hero 0 and 59 for hero 1.
  const Case cases[] = {{0, 0, 3, "eyo"}, {1, 0, 2, "vuse"}, {0, 4, 79, "eyo"}, {1, 4, 59, "vuse"}, {1, 20, 75, "vuse"}};
  for (const Case& c : cases) {
    // The outfit is an unsigned char, which a stream would print as a character, so it is widened
    // to int for the message.
    EXPECT_EQ(ViewPlayer::figureModelId(c.hero, c.outfit), c.id) << c.hero << "/" << int{c.outfit};
    EXPECT_STREQ(ViewPlayer::heroName(c.hero), c.folder);
  }
  // The hero is a plain signed number, so a value below zero has to be refused as well as one past
  // the last hero.
  for (ViewPlayer::AVATARID hero : {-1, 2, 255}) {
    EXPECT_THROW(ViewPlayer::heroName(hero), std::out_of_range) << hero;
    EXPECT_THROW(ViewPlayer::figureModelId(hero, 0), std::out_of_range) << hero;
  }
  // The position in this array is the kind and the value is the index in the model's motion list.
  // The order is not rising: kind 4 is motion 48 and kind 5 is 47. Kind 6 is the first without a
  // motion.
  const int motions[] = {0, 45, 62, 46, 48, 47};
  for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(ViewPlayer::Base::motionOf(kind), motions[kind]);
  EXPECT_THROW(ViewPlayer::Base::motionOf(6), std::out_of_range);
}

// A change moves the load state from 0 to 1 at once, and each frame then takes one step: 2 with no
// model, 3 with a model that is loaded but not in the scene, and 0 again when it is shown.
TEST_F(PlayerViewerTest, TheSecondChangeOfAFrameIsShownOnTheThirdFrame) {
  ASSERT_NE(viewer->getRenderTexture(), nullptr);
  EXPECT_EQ(viewer->getRenderRoot()->getParent() != nullptr, true);
  // This request is replaced by the next one before a frame has run, so hero 0 is not loaded and
  // vuse04 is what appears.
  viewer->changeCharacter(0, 0);
  viewer->changeCharacter(1, 4);
  EXPECT_EQ(viewer->getLoadState(), 1);
  frame();
  EXPECT_EQ(viewer->getLoadState(), 2);
  EXPECT_EQ(viewer->getModel(), nullptr);
  frame();
  EXPECT_EQ(viewer->getLoadState(), 3);
  EXPECT_EQ(modelId(), "vuse04");
  EXPECT_EQ(viewer->getModel()->getFolderName(), "3D/chara/player/vuse/");
  EXPECT_EQ(viewer->getModel()->getParent(), nullptr) << "not shown before the third frame";
  frame();
  EXPECT_EQ(viewer->getLoadState(), 0);
  ASSERT_NE(viewer->getModel(), nullptr);
  EXPECT_EQ(viewer->getModel()->getParent(), viewer->getRenderRoot());
  EXPECT_TRUE(viewer->getModel()->isVisible());
  EXPECT_EQ(viewer->getModel()->getCameraMask(), ViewPlayer::Base::kCameraMask);
  EXPECT_TRUE(plays(0));
  EXPECT_EQ(viewer->getAvatar(), 1);
  EXPECT_EQ(viewer->getOutfit(), 4);

  // A change made while a figure is shown goes through the same three frames and replaces both the
  // model and its folder.
  viewer->changeCharacter(0, 0);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(modelId(), "eyo00");
  EXPECT_EQ(viewer->getModel()->getFolderName(), "3D/chara/player/eyo/");
}

// The menu views' 3D scene: its camera, fog, lights, texture and effect, and where it hangs.
TEST_F(PlayerViewerTest, TheViewIsLitFoggedAndFramedAsTheMenuViewsAre) {
  GfxRenderRoot* root = viewer->getRenderRoot();
  // The 3D scene hangs in a layer of the shared render tree and not under the viewer. What the
  // viewer has as a child is the sprite that shows the texture.
  EXPECT_EQ(root->getParent(), StaticInstance::mSceneRenderTree->getLayer(Corvane::System::SceneRenderTree::eLAYER_FRONT_3D));
  ASSERT_NE(viewer->getCamera(), nullptr);
  const Vop::Mobile::Base::CameraBase* camera = root->GetCameraBase();
  ASSERT_EQ(camera, viewer->getCamera()->GetCamera());
  float fov = 0, aspect = 0, nearPlane = 0, farPlane = 0;
  camera->GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
  EXPECT_NEAR(fov, 45.0f * 3.14159265f / 180.0f, 1e-5f);
  // The aspect comes from the frame node given to setup: 300 / 400 = 0.75.
  EXPECT_NEAR(aspect, 300.0f / 400.0f, 1e-5f);
  EXPECT_FLOAT_EQ(nearPlane, 0.5f);
  EXPECT_FLOAT_EQ(farPlane, 500.0f);
  EXPECT_FLOAT_EQ(camera->GetPosition().z, 23.0f);
  EXPECT_FLOAT_EQ(camera->GetTarget().y, 7.5f);
  EXPECT_FLOAT_EQ(viewer->getCamera()->DepthLevel(), 20.0f);
  EXPECT_FLOAT_EQ(viewer->getCamera()->DepthRange(), 0.1f);
  int fogs = 0;
  int lights = 0;
  // Fog and lights are looked for among the direct children of the root, so one placed deeper
  // would not be counted.
  for (tovix2d::Node* n : root->getChildren()) {
    if (auto* fog = dynamic_cast<Vop::Mobile::Base::FogBase*>(n)) {
      ++fogs;
      EXPECT_FLOAT_EQ(fog->fieldOfView, 30.0f);
      EXPECT_FLOAT_EQ(fog->endOffset, 2.0f);
      EXPECT_EQ(fog->getCameraMask(), ViewPlayer::Base::kCameraMask);
    } else if (auto* light = dynamic_cast<tovix2d::BaseLight*>(n)) {
      ++lights;
      EXPECT_EQ(light->getLightFlag(), static_cast<unsigned int>(tovix2d::LightFlag::LIGHT1));
      EXPECT_EQ(light->getCameraMask(), ViewPlayer::Base::kCameraMask);
    }
  }
  EXPECT_EQ(fogs, 1);
  EXPECT_GT(lights, 0);
  Tovix2dEx::RenderTextureHistory* texture = viewer->getRenderTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->texture(0)->getPixelFormat(), tovix2d::Texture2D::PixelFormat::RGB888) << "opaque";
  EXPECT_EQ(texture->width(), 300);
  EXPECT_EQ(texture->height(), 400);
  EXPECT_EQ(texture->sprite(0)->getParent(), viewer.get());
  // The sprite is centred in the frame node: 300 / 2 = 150 and 400 / 2 = 200.
  EXPECT_FLOAT_EQ(texture->sprite(0)->getPosition().x, 150.0f);
  EXPECT_FLOAT_EQ(texture->sprite(0)->getPosition().y, 200.0f);

  // The effect shows exactly while the figure does.
  EffectManager* effects = viewer->getEffects();
  ASSERT_NE(effects, nullptr);
  EffectHandle* effect = effects->handle(viewer->getEffectHandle());
  ASSERT_NE(effect, nullptr) << "world effect " << ViewPlayer::Base::kEffect;
  ASSERT_NE(effect->getEffectNode(), nullptr);
  frame();
  EXPECT_FALSE(effect->getEffectNode()->isVisible()) << "no figure yet";
  // The position is set before the change so that the checks below can show it is cleared: without
  // the reset the model would stand at x = 1 and z = 3.
  viewer->m_figurePosition = Vop::Mobile::Vector3(1.0f, 2.0f, 3.0f);
  viewer->changeCharacter(1, 4);
  for (int i = 0; i < 3; ++i) frame();
  ASSERT_NE(viewer->getModel(), nullptr);
  EXPECT_FLOAT_EQ(viewer->getModel()->getPosition3D().x, 0.0f) << "a new figure stands at the origin";
  EXPECT_FLOAT_EQ(viewer->getModel()->getPosition3D().z, 0.0f);
  // Three frames bring the figure in. The effect takes its visibility from the figure during a
  // frame, so one more is run before it is checked, and another after the figure is hidden.
  frame();
  EXPECT_TRUE(effect->getEffectNode()->isVisible());
  viewer->setVisibleCharacter(false);
  frame();
  EXPECT_FALSE(effect->getEffectNode()->isVisible());

  // The derived viewer's effect scale, read at set-up.
  tovix2d::RefPtr<Probe> scaled = Tovix2dEx::createNode<Probe>();
  scaled->m_effectScale = 2.5f;
  frameNode->addChild(scaled.get());
  scaled->setup(*frameNode, "3D/map/menu/profile/ProfileEnv_L.json");
  ASSERT_NE(scaled->getEffects()->handle(scaled->getEffectHandle()), nullptr);
  EXPECT_FLOAT_EQ(scaled->getEffects()->handle(scaled->getEffectHandle())->getScale(), 2.5f);
  // TearDown knows the fixture's viewer alone, so the second one has to be taken out here.
  scaled->removeFromParent();
}

// A motion asked for too early is dropped and not queued. Once the figure is set up it plays kind
// 0, whatever was asked before.
TEST_F(PlayerViewerTest, MotionsBeforeTheFigureAreNeitherPlayedNorKept) {
  viewer->changeCharacterAnimaiton(1);
  EXPECT_TRUE(viewer->getAnimations().empty());
  viewer->changeCharacter(1, 4);
  frame();
  frame();
  // After two frames the load state is 3: the model exists, but it is not yet in the scene, and
  // the request is still ignored.
  viewer->changeCharacterAnimaiton(2);
  EXPECT_TRUE(viewer->getAnimations().empty()) << "loaded, not set up";
  frame();
  EXPECT_EQ(viewer->getAnimType(), 0);
  viewer->changeCharacterAnimaiton(1);
  EXPECT_TRUE(plays(45));
  viewer->changeCharacterAnimaiton(2);
  EXPECT_TRUE(plays(62));
  // The list keeps the kinds as they were asked for, 1 and 2, and not the motions 45 and 62. The
  // kind 0 that the set-up starts is not in it.
  EXPECT_EQ(viewer->getAnimations(), (std::vector<int32_t>{1, 2}));
  EXPECT_THROW(viewer->changeCharacterAnimaiton(6), std::out_of_range);
}

TEST_F(PlayerViewerTest, AMotionAShortListLacksKeepsThePose) {
  // An outfit whose model lists only the field's motions.
  viewer->changeCharacter(1, 1);
  for (int i = 0; i < 3; ++i) frame();
  ASSERT_EQ(modelId(), "vuse01");
  // This guards the premise of the test: kind 1 is motion 45, which needs a list of at least 46
  // entries. If the sample model gained them, the motion would play and the test would show
  // nothing.
  ASSERT_LT(viewer->getModel()->settings()->animList.lists.size(), 46u);
  Tovix2dEx::Animate3D* before = viewer->getModel()->getInterpolator()->current();
  EXPECT_NO_THROW(viewer->changeCharacterAnimaiton(1));
  EXPECT_EQ(viewer->getModel()->getInterpolator()->current(), before);
}

// A drag turns the figure by 1/50 radian for each point across. The viewer keeps the angle in
// radians and the model has it in degrees, so 50 points give 1 and 57.29578.
TEST_F(PlayerViewerTest, FiftyPointsOfDragTurnTheFigureOneRadian) {
  // The touch starts at the middle of the 300 by 400 frame, turned into world coordinates, because
  // the frame node itself stands away from the origin.
  const tovix2d::Vec2 at = frameNode->convertToWorldSpace(tovix2d::Vec2(150, 200));
  // Before the figure exists the turn does nothing.
  down(1, at);
  frame();
  move(1, at + tovix2d::Vec2(50, 0));
  frame();
  up(1, at + tovix2d::Vec2(50, 0));
  frame();
  EXPECT_EQ(viewer->m_figureRotation.y, 0.0f);
  viewer->changeCharacter(1, 4);
  for (int i = 0; i < 3; ++i) frame();
  down(2, at);
  frame();
  move(2, at + tovix2d::Vec2(50, 0));
  frame();
  EXPECT_NEAR(viewer->m_figureRotation.y, 1.0f, 1e-5f);
  EXPECT_NEAR(viewer->getModel()->getRotation3D().y, 57.29578f, 1e-2f);
  // The finger is still down but has not moved since, so another frame must not add the same 50
  // points again.
  frame();
  EXPECT_NEAR(viewer->m_figureRotation.y, 1.0f, 1e-5f) << "a move turns once";
  up(2, at + tovix2d::Vec2(50, 0));
  frame();
  // The angle is wrapped by a full turn: 1 + 3 = 4 is more than half a turn, so it is kept as 4 -
  // 6.2831853 = -2.2831853.
  viewer->addRotY(3.0f);
  EXPECT_NEAR(viewer->m_figureRotation.y, 4.0f - 6.2831853f, 1e-4f);
  viewer->changeCharacter(0, 0);
  // No frame has run since the change, so the angle is cleared by the request itself and not when
  // the new model appears.
  EXPECT_EQ(viewer->m_figureRotation.y, 0.0f) << "a new figure faces front";
}

// Hero 0 has no model for outfit 9. Unlike an unknown hero this does not throw: the load runs its
// three frames and goes back to state 0, and the calls that need a figure then do nothing.
TEST_F(PlayerViewerTest, AFigureWithoutAModelLeavesTheViewEmptyAndIdle) {
  viewer->changeCharacter(0, 9);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(viewer->getLoadState(), 0);
  EXPECT_EQ(viewer->getModel(), nullptr);
  viewer->changeCharacterAnimaiton(1);
  viewer->setVisibleCharacter(true);
  viewer->addRotY(1.0f);
  EXPECT_TRUE(viewer->getAnimations().empty());
  EXPECT_EQ(viewer->m_figureRotation.y, 0.0f);
}

TEST_F(PlayerViewerTest, ReleasingTheModelTakesTheSceneAndTheTextureAway) {
  viewer->changeCharacter(1, 4);
  for (int i = 0; i < 3; ++i) frame();
  // The test holds the model itself, so it can still be looked at after the viewer has let it go.
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> model(viewer->getModel());
  const auto children = viewer->getChildrenCount();
  EXPECT_GT(children, 0u);
  viewer->setVisibleCharacter(false);
  EXPECT_FALSE(model->isVisible());
  viewer->releaseModel();
  EXPECT_EQ(viewer->getModel(), nullptr);
  EXPECT_EQ(model->getParent(), nullptr);
  EXPECT_EQ(viewer->getRenderTexture(), nullptr);
  // The one child that goes is the texture's sprite. The render root stays as an object, but it
  // loses its children, the fog and the lights included.
  EXPECT_EQ(viewer->getChildrenCount(), children - 1);
  EXPECT_EQ(viewer->getRenderRoot()->getChildrenCount(), 0u);
  // A frame after the release has to get by without a model, a texture or a scene.
  frame();
}

TEST_F(PlayerViewerTest, AFixedFigureStandsAsGivenAndHoldsAPoseFrame) {
  ViewPlayer::OnMenuBase::DispParam disp;
  disp.hero = 1;
  disp.outfit = 4;
  disp.position = Vop::Mobile::Vector3(1.0f, -2.0f, 3.0f);
  // Here the rotation is in degrees and reaches the model unchanged, whereas m_figureRotation of
  // the interactive viewer is in radians.
  disp.rotation = Vop::Mobile::Vector3(0.0f, 30.0f, 0.0f);
  ViewPlayer::OnMenuBase::CameraParam camera;
  camera.eye = Vop::Mobile::Vector3(0.0f, 8.0f, 30.0f);
  camera.target = Vop::Mobile::Vector3(0.0f, 6.0f, 0.0f);
  ViewPlayer::OnMenuBase::ViewParam view;
  view.fieldOfView = 0.785398f;
  view.size = tovix2d::Size(200, 300);
  // The model is loaded and put in the scene while the node is being made, so there is no setup
  // call and no wait of three frames.
  tovix2d::RefPtr<ViewPlayer::OnMenuBase> figure = Tovix2dEx::createNode<ViewPlayer::OnMenuBase>(disp, camera, view);
  frameNode->addChild(figure.get());
  Vop::Mobile::ModelBasic* model = figure->getModel();
  ASSERT_NE(model, nullptr) << "made at once";
  EXPECT_EQ(model->settings()->modelID, "vuse04");
  EXPECT_EQ(model->getParent(), figure->getRenderRoot());
  EXPECT_EQ(model->getCameraMask(), 128);
  EXPECT_NEAR(model->getPosition3D().z, 3.0f, 1e-6f);
  EXPECT_NEAR(model->getRotation3D().y, 30.0f, 1e-5f);
  ASSERT_NE(figure->getRenderTexture(), nullptr);
  EXPECT_EQ(figure->getRenderTexture()->sprite(0)->getParent(), figure.get());
  EXPECT_EQ(figure->getRenderTexture()->texture(0)->getPixelFormat(), tovix2d::Texture2D::PixelFormat::RGBA8888)
      << "see-through over the banner";
  EXPECT_EQ(figure->getRenderRoot()->getParent(),
            StaticInstance::mSceneRenderTree->getLayer(Corvane::System::SceneRenderTree::eLAYER_FRONT_3D));
  // The number is the index in the model's motion list, with no kind in between as in the
  // interactive viewer.
  figure->changeCharacterAnimation(37);
  frame();
  figure->setCharacterAnimationFrame(12.0f);
  EXPECT_FLOAT_EQ(figure->getCurrentAnimationFrame(), 12.0f);
  EXPECT_NO_THROW(figure->changeCharacterAnimation(99)) << "a motion the list lacks";
  // The root is held past the figure's end to show that the figure takes it out of the shared
  // layer. Otherwise the layer would keep a scene that no figure owns.
  tovix2d::RefPtr<GfxRenderRoot> root(figure->getRenderRoot());
  figure->removeFromParent();
  figure = nullptr;
  EXPECT_EQ(root->getParent(), nullptr);

  // An unknown hero throws while the node is made, but a known hero with an outfit that has no
  // model gives a node without a figure, on which the motion calls do nothing.
  disp.hero = 2;
  EXPECT_THROW(Tovix2dEx::createNode<ViewPlayer::OnMenuBase>(disp, camera, view), std::out_of_range);
  disp.hero = 0;
  disp.outfit = 9;
  tovix2d::RefPtr<ViewPlayer::OnMenuBase> empty = Tovix2dEx::createNode<ViewPlayer::OnMenuBase>(disp, camera, view);
  EXPECT_EQ(empty->getModel(), nullptr);
  EXPECT_NO_THROW(empty->changeCharacterAnimation(37));
  EXPECT_NO_THROW(empty->setCharacterAnimationFrame(3.0f));
}

}  // namespace
