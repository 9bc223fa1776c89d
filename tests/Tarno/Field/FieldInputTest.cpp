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

  // A touch lifted on the icon decides it: the object it points at is asked for.
  icon.setDecided(false);
  EXPECT_FALSE(input.IsSearchInputFromFieldObject(false, a));
  icon.show();
  icon.press();
  icon.decide();
  EXPECT_TRUE(input.IsSearchInputFromFieldObject(false, a));
  EXPECT_FALSE(input.IsSearchInputFromFieldObject(false, b));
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

// Each gesture of the wheel starts its own action and motion; a stick tap of jump starts the run jump.
TEST_F(FieldInputTest, EachGestureStartsItsActionAndMotion) {
  struct Case {
    Gesture::eGesture gesture;
    int state;
    int motion;
    int subAction;
  };
  const Case cases[] = {{Gesture::eGESTURE_DANCE, 10, 44, 1},
                        {Gesture::eGESTURE_SIT, 13, 48, 1},
                        {Gesture::eGESTURE_SHOCK, 11, 46, 0},
                        {Gesture::eGESTURE_WHISTLE, 12, 47, 0}};
  top.getControllerStick()->setStick(false, tovix2d::Vec2(0.0f, 0.0f));
  for (const Case& c : cases) {
    player.mState = 0;
    player.mMotion = -1;
    player.SetSubAction(1);  // shock and whistle end it: they are no looping actions
    for (const Case& other : cases) top.getGesture()->setDidGesture(other.gesture, other.gesture == c.gesture);
    input.Update();
    EXPECT_EQ(player.mState, c.state) << c.state;
    EXPECT_EQ(player.mMotion, c.motion) << c.state;
    EXPECT_EQ(player.mSubAction, c.subAction) << c.state;
  }
  for (const Case& c : cases) top.getGesture()->setDidGesture(c.gesture, false);
  player.mState = 0;
  top.getControllerStick()->setJumpRequested(true);
  input.Update();
  EXPECT_EQ(player.mState, 14);
  EXPECT_EQ(player.mMotion, 31);
}

// A move ends a sit in progress; the stick's side push turns the camera 2.8333 degrees a frame.
TEST_F(FieldInputTest, AMoveEndsASitAndTheStickTurnsTheCamera) {
  player.mState = 13;
  player.SetSubAction(1);
  camera.SetDir(0.0f);
  stick(1.0f, 0.0f);
  input.Update();
  EXPECT_EQ(player.mSubAction, 0);
  EXPECT_EQ(player.mState, 4);
  EXPECT_NEAR(Vop::Rad2Deg(camera.GetDir()), -2.8333333f, 1e-3f);
}

// On a ladder the stick pushed up climbs and pushed down descends, only in the climbing step.
TEST_F(FieldInputTest, TheLadderClimbsTheWayTheStickPoints) {
  struct Case {
    float stickY;
    int subStep;
    int motion;
    int rise;  // sign of the height change
  };
  const Case cases[] = {{1.0f, 2, 4, 1}, {-1.0f, 2, 7, -1}, {1.0f, 1, -1, 0}};
  for (const Case& c : cases) {
    player.setPos(Vector3(0.0f, 10.0f, 0.0f));
    player.mState = 5;
    player.mSubStep = c.subStep;
    player.mMotion = -1;
    stick(0.0f, c.stickY);
    input.Update();
    const float dy = player.getPos().y - 10.0f;
    EXPECT_EQ(player.mMotion, c.motion) << c.stickY << " " << c.subStep;
    EXPECT_EQ((dy > 0.0f) - (dy < 0.0f), c.rise) << c.stickY << " " << c.subStep;
  }
}

// A stick tap asks for a search only in normal control of a running field, outside a screenshot,
// a message, an area change, a gesture and a jump.
TEST_F(FieldInputTest, ASearchNeedsAFreePlayer) {
  int32_t screenshot = -1;
  bool message = false;
  input.GetLinks().screenshotMode = [&screenshot] { return screenshot; };
  input.GetLinks().messageOpen = [&message] { return message; };
  input.GetLinks().areaChangeMove = [this] { return player.mAreaChangeMove != 0; };
  top.getControllerStick()->setTapped(true);
  struct Case {
    const char* name;
    int32_t screenshot;
    bool message;
    uint8_t areaChange;
    int state;
    bool search;
  };
  const Case cases[] = {{"free", -1, false, 0, 0, true},     {"screenshot", 0, false, 0, 0, false},
                        {"message", -1, true, 0, 0, false},  {"area change", -1, false, 1, 0, false},
                        {"sitting", -1, false, 0, 13, false}, {"jumping", -1, false, 0, 14, false},
                        {"landing", -1, false, 0, 15, false}, {"walking", -1, false, 0, 4, true}};
  for (const Case& c : cases) {
    screenshot = c.screenshot;
    message = c.message;
    player.mAreaChangeMove = c.areaChange;
    player.mState = c.state;
    EXPECT_EQ(input.IsSearchInput(false, false), c.search) << c.name;
  }
}

// The menus wait for the warp effect; flag 1701 turns the vertical drag the other way.
TEST_F(FieldInputTest, TheMenuWaitsForTheWarpAndFlag1701InvertsTheHeight) {
  bool warpEnded = false;
  input.GetLinks().warpEffectEnded = [&warpEnded] { return warpEnded; };
  input.Update();
  EXPECT_FALSE(input.IsMenuReady());
  warpEnded = true;
  input.Update();
  EXPECT_TRUE(input.IsMenuReady());
  SynGame_SetEvtBitFlg(1701, 1);
  drag(0.0f, 0.5f);
  input.Update();
  EXPECT_EQ(camera.GetCameraType(), FieldCamera::TYPE_HIGH) << "an upward drag lowers the view";
  SynGame_SetEvtBitFlg(1701, 0);
}

// Auto-run in a hole or on a ladder runs along it, not the way the player faces.
TEST_F(FieldInputTest, AutoRunInAHoleOrOnALadderRunsAlongIt) {
  struct Case {
    int state;
    bool reversed;
    float z;
  };
  const Case cases[] = {{16, false, -1.0f}, {5, false, 1.0f}, {5, true, -1.0f}};
  player.setDir(Vop::Deg2Rad(90.0f));
  camera.SetDir(Vop::Deg2Rad(90.0f));
  stick(1.0f, 0.0f);
  for (const Case& c : cases) {
    top.setAutoRun(true, false);
    player.mState = c.state;
    player.mLadderReversed = c.reversed;
    const Vector3 run = input.GetMoveInput();
    EXPECT_EQ(run, Vector3(0.0f, 0.0f, c.z)) << c.state << " " << c.reversed;
  }
}

}  // namespace
