// The custom monster preview over the sample part models, checked on its model.
#include "Corvane/Common/Menu/CharacterMake/CustomModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

#include "App/StaticInstance.h"
#include "Corvane/Common/Menu/ViewPlayer/TouchController.h"
#include "Corvane/System/RunningScreenFixture.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/PlayerRecords.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/MultiModel.h"
#include "Resource/Manager.h"
#include "Resource/ModelSettingAnalysis.h"
#include "SampleData.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Corvane::Common::Menu::CharacterMake::CustomModel;
using Corvane::Common::Menu::ViewPlayer::TouchController;

// Each test gets a fresh preview under a render root inside the running scene, while the sample
// data is built once for the suite. A test edits the record through getCustomData and then calls
// step, because the preview takes up a changed record in onUpdate and not at the moment of the
// write.
class CustomModelTest : public RunningScreenTest {
protected:
  static void SetUpTestSuite() {
    // A fatal assertion returns only from the function it stands in, so the macro is needed to
    // stop here when building the data fails.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-custom-preview-", {"files", "models", "small_tables"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    RunningScreenTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    ASSERT_TRUE(CustomMonsterData::LoadColorData());
    root = Tovix2dEx::createNode<GfxRenderRoot>();
    // Motions run on models in the running scene.
    scene->addChild(root.get());
    preview = CustomModel::create();
    ASSERT_TRUE(preview->onCreate(root.get(), nullptr, nullptr));
  }
  // The model leaves the root while both still exist, then the preview, the root and the resource
  // manager go in that order. The animation cache is static and would otherwise carry motions
  // loaded for this test into the next one.
  void TearDown() override {
    if (preview) preview->detachModel(root.get());
    preview.reset();
    root->removeFromParent();
    root = nullptr;
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    RunningScreenTest::TearDown();
  }
  // One engine frame, then one update of the preview. The touch controller is updated last, so
  // whatever its update changes reaches the preview one step later; a test that sends a touch may
  // therefore need two steps to see the reaction.
  void step(bool withInput = true, TouchController* touch = nullptr) {
    frame();
    preview->onUpdate(root.get(), touch, withInput);
    if (touch != nullptr) touch->update(1.0f / 30.0f);
  }
  // Touches in points of the view, y up.
  void touchAt(bool down, std::intptr_t id, const tovix2d::Vec2& p) {
    // The view takes y downwards from the top of a screen 1334 points high, so the point (350,
    // 650) goes in as (350, 684).
    float x = p.x, y = 1334.0f - p.y;
    if (down) {
      view->handleTouchesBegin(1, &id, &x, &y);
    } else {
      view->handleTouchesEnd(1, &id, &x, &y);
    }
  }
  void moveTo(std::intptr_t id, const tovix2d::Vec2& p) {
    float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesMove(1, &id, &x, &y);
  }
  // The body with the six-motion part in front.
  void useMovingBody() {
    // A new variant in slot 0 is a change of shape, which takes two updates: the first step drops
    // the old model and the second brings in ca01a.
    preview->getCustomData()->parts_id[0] = 1;
    step();
    step();
    ASSERT_NE(preview->getModel(), nullptr);
    ASSERT_EQ(preview->getModel()->settings()->modelID, "ca01a");
  }
  // Frames until the motion is back at idle; -1 when it never is within the limit.
  int framesToIdle(int limit = 90) {
    // The step comes before the check, so the smallest result is 1. Callers ask for more than 1,
    // which rejects both a motion that ended at once and the -1 of one that never ended.
    for (int i = 1; i <= limit; ++i) {
      step();
      if (preview->getCurrentMotion() == 0) return i;
    }
    return -1;
  }
  static float red(const Vop::Mobile::ModelBasic& m) { return m.constantColor1.x; }

  static inline std::filesystem::path s_root;
  tovix2d::RefPtr<GfxRenderRoot> root;
  std::unique_ptr<CustomModel> preview;
};

// The first model is there straight after onCreate, without the empty frame of a later switch.
// Position, scale and rotation are set on the preview and reach the model with the next step.
TEST_F(CustomModelTest, AFreshPreviewShowsTheEmptyRecordsBody) {
  ASSERT_NE(preview->getModel(), nullptr);
  EXPECT_EQ(preview->getModel()->settings()->modelID, "ca00a");
  EXPECT_EQ(preview->getModel()->getParent(), root.get());
  EXPECT_TRUE(preview->isAttached());
  EXPECT_EQ(preview->getMotionViewIndex(), 2);
  EXPECT_NEAR(preview->getTrans().y, -13.0f, 1e-6f);
  step();
  EXPECT_NEAR(preview->getModel()->getPosition3D().y, -13.0f, 1e-6f);
  EXPECT_EQ(preview->getSwitchPhase(), 0);
  preview->setScale(Vop::Mobile::Vector3(2.0f, 2.0f, 2.0f));
  preview->setRotate(Vop::Mobile::Vector3(0.0f, 1.0f, 0.0f));
  step();
  EXPECT_NEAR(preview->getModel()->getScaleX(), 2.0f, 1e-6f);
  // The preview turns in radians and the model in degrees: 1 radian is 57.29578 degrees.
  EXPECT_NEAR(preview->getModel()->getRotation3D().y, 57.29578f, 1e-2f);
}

// The switch is spread over two updates. The first detaches the old model and sets the phase to 1,
// the second loads the new one, attaches it to the root and starts it at idle.
TEST_F(CustomModelTest, APartsChangeShowsNoModelForOneFrameAndTheNewOneTheNext) {
  // The reference keeps the old model alive after the preview lets go of it, so its parent can
  // still be read below.
  tovix2d::RefPtr<Corvane::MultiModel> before(preview->getModel());
  preview->getCustomData()->parts_id[0] = 1;
  EXPECT_TRUE(preview->mustChangeModel());
  step();
  EXPECT_EQ(preview->getModel(), nullptr);
  EXPECT_EQ(before->getParent(), nullptr);
  EXPECT_EQ(preview->getSwitchPhase(), 1);
  step();
  ASSERT_NE(preview->getModel(), nullptr);
  EXPECT_EQ(preview->getModel()->settings()->modelID, "ca01a");
  EXPECT_EQ(preview->getModel()->getParent(), root.get());
  EXPECT_EQ(preview->getMotionList().size(), 6u);
  EXPECT_EQ(preview->getCurrentMotion(), 0);
  EXPECT_EQ(preview->getMotionViewIndex(), 2);
  EXPECT_FALSE(preview->mustChangeModel());
  // An empty slot is a change of shape too.
  tovix2d::RefPtr<Corvane::MultiModel> moving(preview->getModel());
  preview->getCustomData()->no_parts[2] = 1;
  step();
  EXPECT_EQ(preview->getModel(), nullptr);
  step();
  EXPECT_NE(preview->getModel(), moving.get());

  // Every change of shape switches over one empty frame; the body type shown follows the model.
  struct Case {
    // The text names the case in failure messages, the function edits the record, and the last
    // field is the body type expected once the switch is complete.
    const char* what;
    void (*change)(CUSTOMMONSTER_PARAM&);
    int kind;
  };
  const Case cases[] = {
      {"body type", [](CUSTOMMONSTER_PARAM& p) { p.kind = 1; }, 1},
      {"variant of the last slot", [](CUSTOMMONSTER_PARAM& p) { p.parts_id[3] = 2; }, 0},
  };
  for (const Case& c : cases) {
    // Zeroing the record brings back the first body, and the two steps complete that switch, so
    // each case starts from the same model whatever the one before left.
    std::memset(static_cast<void*>(preview->getCustomData()), 0, sizeof(CUSTOMMONSTER_PARAM));
    step();
    step();
    // Holding the old model also keeps its address in use, so the later comparison of pointers
    // cannot be fooled by a new model placed at the same address.
    tovix2d::RefPtr<Corvane::MultiModel> old(preview->getModel());
    ASSERT_NE(old, nullptr) << c.what;
    c.change(*preview->getCustomData());
    EXPECT_TRUE(preview->mustChangeModel()) << c.what;
    step();
    EXPECT_EQ(preview->getModel(), nullptr) << c.what;
    EXPECT_EQ(preview->getKind(), 0) << c.what << ": the old body until the switch";
    const int index = preview->getMotionViewIndex();
    preview->setLibraryMotionView();
    EXPECT_EQ(preview->getMotionViewIndex(), index) << c.what << ": no motion asked for mid-switch";
    step();
    ASSERT_NE(preview->getModel(), nullptr) << c.what;
    EXPECT_NE(preview->getModel(), old.get()) << c.what;
    EXPECT_EQ(preview->getKind(), c.kind) << c.what;
    EXPECT_FALSE(preview->mustChangeModel()) << c.what;
  }
}

TEST_F(CustomModelTest, AColourChangeRecoloursInTheSameFrameAndCharacterOrSexNothing) {
  struct Case {
    const char* what;
    void (*change)(CUSTOMMONSTER_PARAM&);
    bool recolours;
  };
  const Case cases[] = {
      {"colour", [](CUSTOMMONSTER_PARAM& p) { p.parts_color[0] = 5; }, true},
      {"character", [](CUSTOMMONSTER_PARAM& p) { p.character = 3; }, false},
      {"sex", [](CUSTOMMONSTER_PARAM& p) { p.sex = 1; }, false},
  };
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(preview->getCustomData()), 0, sizeof(CUSTOMMONSTER_PARAM));
    step();
    step();
    tovix2d::RefPtr<Corvane::MultiModel> model(preview->getModel());
    ASSERT_NE(model, nullptr) << c.what;
    const float was = red(*model);
    // Saving first makes the record equal to its saved copy, so isChangedFromSaveParam answers for
    // the edit of this case alone. Character and sex do not count as a change.
    preview->setSaveCustomData();
    c.change(*preview->getCustomData());
    EXPECT_EQ(preview->isChangedFromSaveParam(), c.recolours) << c.what;
    step();
    EXPECT_EQ(preview->getModel(), model.get()) << c.what << ": no rebuild";
    // In the character and sex cases the colour is still entry 0, so the wanted value is the one
    // the model already had; in the colour case it is the red of entry 5.
    const float wanted = CustomMonsterData::GetColor(preview->getCustomData(), 0).r;
    EXPECT_NEAR(red(*model), wanted, 1e-6f) << c.what;
    EXPECT_EQ(red(*model) != was, c.recolours) << c.what;
  }
}

// The view index names the motion the next tap plays. It starts at 2, stands at 3 once motion 2
// has been started, and is back at 2 when the tap after motion 5 returns to idle. A tap that is
// ignored leaves it where it was.
TEST_F(CustomModelTest, TapsCycleIdleTwoThreeFiveAndAreIgnoredWhileTwoOrThreePlay) {
  ASSERT_NO_FATAL_FAILURE(useMovingBody());
  preview->setMotionView();
  EXPECT_EQ(preview->getCurrentMotion(), 2);
  EXPECT_FALSE(preview->getModel()->isLoop()) << "2 plays once";
  preview->setMotionView();
  EXPECT_EQ(preview->getCurrentMotion(), 2) << "ignored while 2 plays";
  EXPECT_EQ(preview->getMotionViewIndex(), 3);
  EXPECT_GT(framesToIdle(), 1) << "2 plays once to its end and returns to idle";
  preview->setMotionView();
  EXPECT_EQ(preview->getCurrentMotion(), 3);
  preview->setMotionView();
  EXPECT_EQ(preview->getCurrentMotion(), 3) << "ignored while 3 plays";
  EXPECT_GT(framesToIdle(), 1) << "3 plays to its end";
  preview->setMotionView();
  EXPECT_EQ(preview->getCurrentMotion(), 5);
  EXPECT_TRUE(preview->getModel()->isLoop());
  for (int i = 0; i < 40; ++i) step();
  EXPECT_EQ(preview->getCurrentMotion(), 5) << "5 loops";
  preview->setMotionView();
  EXPECT_EQ(preview->getCurrentMotion(), 0);
  EXPECT_EQ(preview->getMotionViewIndex(), 2);
  EXPECT_TRUE(preview->getModel()->isLoop()) << "idle loops";
}

TEST_F(CustomModelTest, ATapOnTheModelPosesItAndADragTurnsItWhileTouchTurningIsOn) {
  ASSERT_NO_FATAL_FAILURE(useMovingBody());
  tovix2d::RefPtr<tovix2d::Node> area(tovix2d::Node::create());
  area->setContentSize(tovix2d::Size(300, 300));
  area->setPosition(tovix2d::Vec2(200, 500));
  scene->addChild(area.get());
  // The middle of the area, which spans 200 to 500 across and 500 to 800 up.
  const tovix2d::Vec2 at(350, 650);
  struct Case {
    bool turning;
    int motion;   // after a tap
    float turn;   // radians after a drag of 50 points
  };
  // A drag of 50 points gives 1 radian, or 0.02 for each point. With turning off, neither the tap
  // nor the drag has an effect.
  const Case cases[] = {{true, 2, 1.0f}, {false, 0, 0.0f}};
  for (const Case& c : cases) {
    // A new controller for each case leaves no touch behind from the one before; motion and
    // rotation are reset next for the same reason.
    std::unique_ptr<TouchController> touch = TouchController::create(*area, TouchController::getDefaultShortTouchLimit());
    preview->resetMotionView();
    preview->setRotate(Vop::Mobile::Vector3());
    preview->setEnableRotate(c.turning);
    touchAt(true, 1, at);
    step(true, touch.get());
    step(true, touch.get());
    // The pose is checked while the finger is still down, so it does not wait for the release.
    EXPECT_EQ(preview->getCurrentMotion(), c.motion) << c.turning;
    touchAt(false, 1, at);
    step(true, touch.get());
    touchAt(true, 2, at);
    step(true, touch.get());
    moveTo(2, at + tovix2d::Vec2(50, 0));
    step(true, touch.get());
    EXPECT_NEAR(preview->getRotate().y, c.turn, 1e-5f) << c.turning;
    touchAt(false, 2, at + tovix2d::Vec2(50, 0));
    step(true, touch.get());
  }
  area->removeFromParent();
}

TEST_F(CustomModelTest, TheLibraryCycleFromAFreshModelPlaysEntryOneFirst) {
  ASSERT_NO_FATAL_FAILURE(useMovingBody());
  int shown[5];
  // No frame runs between these calls, so 3 follows 1 at once: unlike a tap, the library call is
  // not held back by a motion that is still playing. Here the index equals the motion shown.
  for (int& s : shown) {
    preview->setLibraryMotionView();
    s = preview->getCurrentMotion();
    EXPECT_EQ(preview->getMotionViewIndex(), s);
  }
  EXPECT_EQ(shown[0], 1);
  EXPECT_EQ(shown[1], 3);
  EXPECT_EQ(shown[2], 5);
  EXPECT_EQ(shown[3], 0);
  EXPECT_EQ(shown[4], 1) << "idle goes on with entry 1";
  // After a maker tap cycle the index is 2; the library cycle goes on from entry 1.
  preview->resetMotionView();
  // 2 is no member of the library cycle 1, 3, 5, 0, which is why the next call starts over at
  // entry 1.
  ASSERT_EQ(preview->getMotionViewIndex(), 2);
  preview->setLibraryMotionView();
  EXPECT_EQ(preview->getCurrentMotion(), 1);
}

TEST_F(CustomModelTest, AMotionTheListLacksPlaysNothing) {
  // The empty record's body has no motions.
  ASSERT_TRUE(preview->getMotionList().empty());
  EXPECT_NO_THROW(preview->setMotionView());
  EXPECT_NO_THROW(preview->setLibraryMotionView());
  EXPECT_NO_THROW(step());
}

TEST_F(CustomModelTest, ABodyThatDoesNotLoadLeavesThePreviewEmptyAndTriesAgain) {
  // Variant 7 of the last body type names the first motion id, no part model.
  preview->getCustomData()->kind = 5;
  // The ids fit four slots to a variant and seven variants to a body type: 2184 + 5 * 28 + 7 * 4 =
  // 2352, the motion id that CustomUtilTest expects for an all-zero record.
  preview->getCustomData()->parts_id[0] = 7;
  // Four steps cover two rounds of the switch, so a repeated failure to load is covered as well as
  // the first.
  for (int i = 0; i < 4; ++i) EXPECT_NO_THROW(step());
  EXPECT_EQ(preview->getModel(), nullptr);
  EXPECT_FALSE(preview->isAttached());
  // The same record is tried again: the switch goes on turning over.
  const int phase = preview->getSwitchPhase();
  step();
  EXPECT_NE(preview->getSwitchPhase(), phase);
  preview->getCustomData()->kind = 0;
  preview->getCustomData()->parts_id[0] = 0;
  step();
  step();
  EXPECT_NE(preview->getModel(), nullptr);
}

TEST_F(CustomModelTest, AKeptRecordIsShownAtCreation) {
  preview->detachModel(root.get());
  preview = CustomModel::create();
  // The flag and the record must both be set before onCreate, which then builds the kept body
  // directly. The old preview was detached first, as its model hung under the same root.
  preview->mKeepCustomData = true;
  CUSTOMMONSTER_PARAM kept{};
  kept.parts_id[0] = 1;
  preview->setCustomData(&kept);
  ASSERT_TRUE(preview->onCreate(root.get(), nullptr, nullptr));
  ASSERT_NE(preview->getModel(), nullptr);
  EXPECT_EQ(preview->getModel()->settings()->modelID, "ca01a");
  EXPECT_EQ(preview->getKind(), 0);
  EXPECT_FALSE(preview->mustChangeModel());
}

}  // namespace
