#include "Tarno/Field/FieldInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Corvane/Field/Menu/Top/Main.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Math/Angle.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldObject.h"
#include "Script/ScriptFieldStandIns.h"
#include "Tarno/Field/FieldPlayer.h"

namespace {

using Vop::Mobile::Vector3;
using Corvane::Field::Menu::Top::Main;
namespace Gesture = Corvane::Field::Menu::Top::Gesture;

class Thing : public FieldObject {
public:
  Thing() : FieldObject(OBJECT_TYPE_NPC) {}
  void init(int) override {}
  void exit() override {}
};

class FieldInputTest : public ::testing::Test {
protected:
  FieldInputTest() {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_SetEvtBitFlg(1620, 1);
    FieldInput::Links& links = input.GetLinks();
    links.display = [this] { return &top; };
    links.player = &player;
    player.setScene(&scene);
    links.camera = [this] { return &camera; };
    links.running = [this] { return running; };
    links.actionIcon = [this](int i) { return i == 1 ? &icon : nullptr; };
    input.SetInputState(FieldInput::STATE_NORMAL);
    // A gesture offers itself to the NPCs around.
    player.GetLinks().offerNpcs = [this] {
      ++offers;
      return false;
    };
  }
  ~FieldInputTest() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  void stick(float x, float y) { top.getControllerStick()->setStick(true, tovix2d::Vec2(x, y)); }
  void drag(float x, float y) { top.getControllerCamera()->setDragVector(tovix2d::Vec2(x, y)); }

  tovix2d::RefPtr<Main> topNode = Main::createWithoutScene();
  Main& top = *topNode;
  FreeFieldScene scene;
  FieldPlayer player;
  FieldCamera camera;
  FieldInput input;
  Corvane::Field::ActionIcon icon;
  bool running = true;
  int offers = 0;  // gestures offered to the NPCs
};

TEST_F(FieldInputTest, WithFlag1620ClearNothingReacts) {
  SynGame_SetEvtBitFlg(1620, 0);
  input.SetInputState(FieldInput::STATE_SCREENSHOT);
  input.Update();
  EXPECT_EQ(input.GetInputState(), FieldInput::STATE_SCREENSHOT);
  input.SetInputState(FieldInput::STATE_NORMAL);
  stick(1.0f, 0.0f);
  input.Update();
  EXPECT_EQ(player.getPos().x, 0.0f);
  SynGame_SetEvtBitFlg(1620, 1);
  input.SetInputState(FieldInput::STATE_SCREENSHOT);
  input.Update();
  EXPECT_EQ(input.GetInputState(), FieldInput::STATE_NORMAL);
}

// The top menu may open in a running frame unless event flag 401 forbids it.
TEST_F(FieldInputTest, Flag401KeepsTheMenuClosed) {
  input.Update();
  EXPECT_TRUE(input.IsMenuReady());
  SynGame_SetEvtBitFlg(401, 1);
  input.Update();
  EXPECT_FALSE(input.IsMenuReady());
  SynGame_SetEvtBitFlg(401, 0);
}

TEST_F(FieldInputTest, AHalfStickWalksAsAFullOne) {
  for (float strength : {0.5f, 1.0f}) {
    player.setPos(Vector3());
    stick(0.0f, strength);
    input.Update();
    EXPECT_NEAR(std::hypot(player.getPos().x, player.getPos().z), 1.0f, 1e-5f) << strength;
    EXPECT_EQ(player.mState, 4);
  }
  // Not in normal control, or with the field held, there is no move.
  input.SetInputState(FieldInput::STATE_LOCK);
  EXPECT_EQ(input.GetMoveInput(), Vector3());
  input.SetInputState(FieldInput::STATE_NORMAL);
  running = false;
  EXPECT_EQ(input.GetMoveInput(), Vector3());
}

TEST_F(FieldInputTest, AutoRunEndsTowardTheViewerAndSteersByATwentieth) {
  top.setAutoRun(true, false);
  stick(1.0f, 0.0f);
  const Vector3 run = input.GetMoveInput();
  EXPECT_NEAR(Vop::Rad2Deg(std::atan2(run.x, run.z)), -4.5f, 1e-3f) << "90 degrees right turns 4.5 a frame";
  EXPECT_TRUE(top.isAutoRun());
  stick(0.3f, -1.0f);
  const Vector3 walk = input.GetMoveInput();
  EXPECT_FALSE(top.isAutoRun()) << "within 20 degrees of the viewer";
  EXPECT_NEAR(walk.length(), 1.0f, 1e-5f);
  EXPECT_GT(walk.z, 0.0f);
  // The stop zone is 20 degrees on either side of the viewer.
  struct Case {
    float degrees;
    bool stops;
  };
  for (const Case& c : {Case{19.5f, true}, Case{-19.5f, true}, Case{20.5f, false}, Case{-20.5f, false}}) {
    top.setAutoRun(true, false);
    const float r = Vop::Deg2Rad(c.degrees);
    stick(std::sin(r), -std::cos(r));
    input.GetMoveInput();
    EXPECT_EQ(top.isAutoRun(), !c.stops) << c.degrees;
  }
}

TEST_F(FieldInputTest, AHeldDragChangesTheCameraTypeOnce) {
  struct Step {
    float drag;
    int frames;
    int type;
  };
  const Step steps[] = {{0.5f, 10, FieldCamera::TYPE_LOW}, {0.0f, 1, FieldCamera::TYPE_LOW},
                        {-0.5f, 10, FieldCamera::TYPE_NORMAL}, {0.2f, 1, FieldCamera::TYPE_NORMAL},
                        {-0.9f, 5, FieldCamera::TYPE_HIGH}, {0.3f, 1, FieldCamera::TYPE_HIGH},
                        {0.8f, 5, FieldCamera::TYPE_NORMAL}};
  for (const Step& s : steps) {
    drag(0.0f, s.drag);
    for (int i = 0; i < s.frames; ++i) input.Update();
    EXPECT_EQ(camera.GetCameraType(), s.type) << s.drag;
  }
}

TEST_F(FieldInputTest, ADragTurnsPlayerAndCameraAndFlag1702TurnsTheOtherWay) {
  for (int invert : {0, 1}) {
    SynGame_SetEvtBitFlg(1702, invert);
    player.setDir(0.0f);
    camera.SetDir(0.0f);
    drag(1.0f, 0.0f);
    input.Update();
    const float expected = invert != 0 ? -4.25f : 4.25f;
    EXPECT_NEAR(Vop::Rad2Deg(player.GetDir()), expected, 1e-3f) << invert;
    EXPECT_NEAR(Vop::Rad2Deg(camera.GetDir()), expected, 1e-3f) << invert;
  }
}

TEST_F(FieldInputTest, NineHundredOneIdleFramesPlayTheIdleMotion) {
  for (int i = 0; i < 900; ++i) input.Update();
  EXPECT_NE(player.mMotion, 2);
  input.Update();
  EXPECT_EQ(player.mMotion, 2);
  top.setScreenTouched(true);
  input.Update();
  EXPECT_EQ(input.GetIdleCount(), 0);
}

TEST_F(FieldInputTest, AStickTapIsASearchForEveryAsker) {
  Thing first, second;
  const FieldObject* a = &first;
  const FieldObject* b = &second;
  EXPECT_FALSE(input.IsSearchInputFromFieldObject(false, a));
  icon.setDecided(true);
  icon.setTarget(a);
  EXPECT_TRUE(input.IsSearchInputFromFieldObject(false, a)) << "the icon aimed at it";
  EXPECT_FALSE(input.IsSearchInputFromFieldObject(false, b));
  top.getControllerStick()->setTapped(true);
  EXPECT_TRUE(input.IsSearchInputFromFieldObject(false, a));
  EXPECT_TRUE(input.IsSearchInputFromFieldObject(false, b));
  input.SetInputState(FieldInput::STATE_LOCK);
  EXPECT_FALSE(input.IsSearchInput(false, true)) << "locked";
  input.SetInputState(FieldInput::STATE_NORMAL);
  top.getControllerStick()->setTapped(false);
  top.setAutoRun(true, false);
  EXPECT_TRUE(input.IsSearchInput(true, false));
  EXPECT_FALSE(input.IsSearchInput(false, false));
}

TEST_F(FieldInputTest, AGestureDoesNotRestartItselfAndSuspendsAutoRun) {
  // The wheel suspends a running auto-run while a gesture is made.
  top.setAutoRun(false, false);
  top.setAutoRunSuspended(true);
  top.getGesture()->setDidGesture(Gesture::eGESTURE_DANCE, true);
  camera.SetDir(0.0f);
  stick(0.0f, 0.0f);
  top.getControllerStick()->setStick(false, tovix2d::Vec2(0.0f, 0.0f));
  input.Update();
  EXPECT_EQ(player.mState, 10);
  EXPECT_EQ(player.mMotion, 44);  // event flag 131 clear
  EXPECT_TRUE(top.isAutoRunSuspended());
  EXPECT_FALSE(top.isAutoRun());
  EXPECT_GT(offers, 0) << "the gesture is offered to the NPCs";
  const int before = offers;
  input.Update();
  EXPECT_EQ(offers, before) << "the same gesture is not started again";
  // The gesture ends: auto-run comes back.
  top.getGesture()->setDidGesture(Gesture::eGESTURE_DANCE, false);
  player.mState = 0;
  input.Update();
  EXPECT_TRUE(top.isAutoRun());
  EXPECT_FALSE(top.isAutoRunSuspended());
}

// Walking in a hole goes along its step, back or forth, and the end it walks toward is the way out.
TEST_F(FieldInputTest, AHoleWalkFollowsItsStepAndKeepsItsWayOut) {
  struct Case {
    float stickY;  // with the camera at 0, up walks along +z
    bool standable;
    float z;       // the player's z after one frame
    int motion;
    uint8_t forward;
  };
  const Case cases[] = {{1.0f, true, 0.5f, 20, 1}, {-1.0f, true, -0.5f, 50, 0}, {-1.0f, false, 0.0f, -1, 1}};
  for (const Case& c : cases) {
    bool standable = c.standable;
    input.GetLinks().standPos = [&standable](const Vector3&) { return standable; };
    camera.SetDir(0.0f);
    player.setPos(Vector3());
    player.mState = 16;
    player.mSubStep = 2;
    player.mMotion = -1;
    player.mHoleForward = 1;
    player.mHoleStep[0] = 0.0f;
    player.mHoleStep[1] = 0.0f;
    player.mHoleStep[2] = 0.5f;
    stick(0.0f, c.stickY);
    input.Update();
    EXPECT_NEAR(player.getPos().z, c.z, 1e-5f) << c.stickY << " " << c.standable;
    EXPECT_EQ(player.mMotion, c.motion) << c.stickY << " " << c.standable;
    EXPECT_EQ(player.mHoleForward, c.forward) << c.stickY << " " << c.standable;
  }
}

}  // namespace
