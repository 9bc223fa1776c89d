#include "Battle/BtlCam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "BattleViewFixture.h"
#include "Battle/BattleHooks.h"
#include "Battle/BtlMain.h"
#include "BattleView/BattleAnimCamera.h"
#include "BattleView/BattleCameraResID.h"
#include "BattleView/BattleCameraResManager.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMap.h"
#include "Graphics/ShadowCamera.h"
#include "romgen/BtlPosGTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Vop::Mobile::Vector3;

void expectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The camera without a battle view: the picture is the module's own.
class BtlCamTest : public ::testing::Test {
protected:
  void SetUp() override { BtlCam_Init(); }
  void TearDown() override { BtlCam_Term(); }

  // Slot 0 fixed at eye (0, 0, 30) looking at the origin, on show.
  static void fixedOnShow() {
    ASSERT_EQ(BtlCam_SetMove(0, BTLCAM_FIXED), 1);
    BtlCam_SetEye(0, 0.0f, 0.0f, 30.0f);
    BtlCam_SetTgt(0, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(BtlCam_SetCurCam(0), -1) << "nothing was on show before";
  }
};

TEST_F(BtlCamTest, AnEyeOffsetMovesThePictureForOneFrameOnly) {
  fixedOnShow();
  BtlCam_SetEyeOffset(2.0f, 0.0f, 0.0f);
  BtlCam_SetTgtOffset(0.0f, 1.0f, 0.0f);
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(2.0f, 0.0f, 30.0f), "eye, frame 1");
  expectNear(BtlCam_GetTgt(), Vector3(0.0f, 1.0f, 0.0f), "target, frame 1");
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(0.0f, 0.0f, 30.0f), "eye, frame 2");
  expectNear(BtlCam_GetTgt(), Vector3(0.0f, 0.0f, 0.0f), "target, frame 2");
}

// The approach closes a third of what is left each frame; the return halves the displacement
// and the clear snaps back.
TEST_F(BtlCamTest, AMoveTargetClosesAThirdThenFiveNinthsOfTheWay) {
  fixedOnShow();
  BtlCam_SetMoveTgt(Vector3(9.0f, 0.0f, 30.0f), Vector3(0.0f, 9.0f, 0.0f));
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(3.0f, 0.0f, 30.0f), "a third");
  expectNear(BtlCam_GetTgt(), Vector3(0.0f, 3.0f, 0.0f), "a third of the target's way");
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(5.0f, 0.0f, 30.0f), "five ninths");
  expectNear(BtlCam_GetCurCamBaseEye(), Vector3(0.0f, 0.0f, 30.0f), "the slot's own eye");
  BtlCam_ResetMoveTgt();
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(2.5f, 0.0f, 30.0f), "halved");
  BtlCam_ClearMoveTgt();
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(0.0f, 0.0f, 30.0f), "back at once");
}

TEST_F(BtlCamTest, ABreathLastsUntilItsCountPassesItsLength) {
  struct Case {
    uint8_t type;
    int length;
    int step;
    int frames;  // the call that answers 1
  };
  const Case cases[] = {{0, 1080, 100, 11}, {1, 1080, 100, 11}, {0, 0, 100, 1}, {0, 1170, 30, 40}, {1, 1440, 70, 21}};
  for (const Case& c : cases) {
    BtlCam_Init();
    fixedOnShow();
    BtlCam_StartBreCamera(c.type, c.length, c.step, 0.8f);
    int ended = 0;
    for (int call = 1; call <= 100 && ended == 0; ++call) {
      if (BtlCam_BreCamera() == 1) ended = call;
    }
    EXPECT_EQ(ended, c.frames) << "type " << int(c.type) << " length " << c.length << " step " << c.step;
    EXPECT_EQ(BtlCam_BreCamera(), 0) << "ended breaths stay ended";
  }
  // Length 0: the one frame is at full strength, cos(0) times the amplitude.
  BtlCam_Init();
  fixedOnShow();
  BtlCam_StartBreCamera(0, 0, 100, 0.8f);
  BtlCam_BreCamera();
  EXPECT_FLOAT_EQ(BtlCam_GetWork().eyeOffset.y, 0.8f);
  EXPECT_FLOAT_EQ(BtlCam_GetWork().tgtOffset.y, -0.4f);
}

// The offsets a breath leaves for the next frame, over the slot 0 view looking down -z: the
// shake moves eye and target vertically in opposite senses under its cosine envelope with a
// small sideways jitter, the pulse moves the eye along the line of sight.
TEST_F(BtlCamTest, ABreathShapesItsOffsetsByKindAndEnvelope) {
  struct Case {
    uint8_t type;
    int frame;  // the update after which the offsets are read
    Vector3 eye;
    Vector3 tgt;
  };
  const Case cases[] = {
      {0, 4, Vector3(0.0f, 0.362523f, 0.0f), Vector3(0.0f, -0.181262f, 0.0f)},    // count 300, q 25
      {0, 11, Vector3(0.0f, 0.016930f, 0.0f), Vector3(0.0f, -0.008465f, 0.0f)},   // count 1000, q 83
      {1, 1, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)},               // sin 0
      {1, 2, Vector3(0.0f, 0.0f, -0.780179f), Vector3(0.0f, 0.0f, 0.0f)},         // count 100, q 8
      {1, 7, Vector3(0.0f, 0.0f, 0.445336f), Vector3(0.0f, 0.0f, 0.0f)},          // count 600, q 50
  };
  for (const Case& c : cases) {
    BtlCam_Init();
    fixedOnShow();
    BtlCam_StartBreCamera(c.type, 1080, 100, 0.8f);
    for (int frame = 0; frame < c.frame; ++frame) BtlCam_Update();
    Vector3 eye = BtlCam_GetWork().eyeOffset;
    Vector3 tgt = BtlCam_GetWork().tgtOffset;
    if (c.type == 0) {
      // The shake's sideways jitter stays within a quarter of five times half the amplitude.
      EXPECT_LE(std::fabs(eye.x), 0.8f * 0.5f * 5.0f * 0.25f * 0.5f) << "frame " << c.frame;
      EXPECT_LE(std::fabs(tgt.x), 0.8f * 0.5f * 5.0f * 0.25f * 0.5f) << "frame " << c.frame;
      eye.x = tgt.x = 0.0f;
    }
    EXPECT_NEAR(eye.x, c.eye.x, 1e-3f) << "type " << int(c.type) << " frame " << c.frame;
    EXPECT_NEAR(eye.y, c.eye.y, 1e-3f) << "type " << int(c.type) << " frame " << c.frame;
    EXPECT_NEAR(eye.z, c.eye.z, 1e-3f) << "type " << int(c.type) << " frame " << c.frame;
    expectNear(tgt, c.tgt, "target offset");
  }
  // Over a whole strong shake the jitter shows, and never leaves its bound.
  BtlCam_Init();
  fixedOnShow();
  BtlCam_StartBreCamera(0, 1080, 100, 8.0f);
  float widest = 0.0f;
  for (int frame = 0; frame < 11; ++frame) {
    BtlCam_Update();
    widest = std::max({widest, std::fabs(BtlCam_GetWork().eyeOffset.x), std::fabs(BtlCam_GetWork().tgtOffset.x)});
  }
  EXPECT_GT(widest, 0.0f);
  EXPECT_LE(widest, 8.0f * 0.5f * 5.0f * 0.25f * 0.5f);
}

TEST_F(BtlCamTest, APausedCameraNeitherMovesNorBreathes) {
  fixedOnShow();
  BtlCam_Update();
  ASSERT_EQ(BtlCam_SetPause(1), 0);
  BtlCam_SetEyeOffset(5.0f, 0.0f, 0.0f);
  BtlCam_StartBreCamera(0, 1080, 100, 0.8f);
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(0.0f, 0.0f, 30.0f), "paused");
  EXPECT_EQ(BtlCam_GetWork().breCount, 0) << "the breath waits too";
  BtlCam_SetPause(0);
  BtlCam_Update();
  EXPECT_NEAR(BtlCam_GetEye().x, 5.0f, 1e-4f) << "the offset set while paused applies once resumed";
  EXPECT_EQ(BtlCam_GetWork().breCount, 100);
}

TEST_F(BtlCamTest, SlotsAreDeclaredOnceAndOperationsRefuseTheWrongKind) {
  EXPECT_EQ(BtlCam_SetMove(85, BTLCAM_FIXED), 0);
  EXPECT_EQ(BtlCam_SetMove(-1, BTLCAM_FIXED), 0);
  ASSERT_EQ(BtlCam_SetMove(3, BTLCAM_ANIM), 1);
  EXPECT_EQ(BtlCam_SetMove(3, BTLCAM_FIXED), 0) << "the first declaration stays";
  EXPECT_EQ(BtlCam_GetWork().move[3].type, BTLCAM_ANIM);
  EXPECT_EQ(BtlCam_SetEye(3, 1.0f, 2.0f, 3.0f), 0) << "not a fixed slot";
  EXPECT_EQ(BtlCam_SetEye(4, 1.0f, 2.0f, 3.0f), 0) << "not declared";
  EXPECT_EQ(BtlCam_SetEye(-1, 1.0f, 2.0f, 3.0f), 0) << "nothing on show";
  EXPECT_EQ(BtlCam_GetCanAnim(4), nullptr);
  EXPECT_NE(BtlCam_GetCanAnim(3), nullptr);
  EXPECT_EQ(BtlCam_ReadAnimData(3, 0, 0), 0) << "no battle view to make a camera";
  ASSERT_EQ(BtlCam_SetMove(5, BTLCAM_FUNC), 1);
  EXPECT_EQ(BtlCam_SetFunc(5, [](CAMFUNC* f) {
              f->eye = Vector3(1.0f, 2.0f, 3.0f);
              return 0;
            }),
            1);
  EXPECT_EQ(BtlCam_SetFunc(5, [](CAMFUNC*) { return 0; }), 0) << "the first callback stays";
  EXPECT_EQ(BtlCam_SetFuncParam(5, 1, 7u), 0u);
  EXPECT_EQ(BtlCam_SetFuncParam(5, 1, 8u), 7u);
  EXPECT_EQ(BtlCam_SetFuncParam(3, 1, 8u), 0u) << "not a function slot";
  EXPECT_EQ(BtlCam_SetCurCam(84), -1) << "not declared";
  EXPECT_EQ(BtlCam_SetCurCam(5), -1);
  EXPECT_EQ(BtlCam_GetWork().move[5].func.param[1], 0u) << "choosing a function slot zeroes its words";
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(1.0f, 2.0f, 3.0f), "the callback's eye");
  BtlCam_SetCurCamLock(true);
  EXPECT_EQ(BtlCam_SetCurCam(3), -1) << "locked";
  EXPECT_EQ(BtlCam_GetCurCam(), 5);
  BtlCam_SetCurCamLock(false);
  EXPECT_EQ(BtlCam_SetCurCam(3), 5);
  EXPECT_EQ(BtlCam_SetPause(1), 0);
  EXPECT_EQ(BtlCam_SetPause(0), 1);
}

TEST_F(BtlCamTest, SizesMapToCameraTypes) {
  const int types[] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
  for (int size = 0; size <= 10; ++size) EXPECT_EQ(BtlCam_SizeToType(size), types[size]) << size;
}

// A camera move of 20 frames (the eye at x 2 for its first frames, then on to x 20) whose name says where it came from.
std::string cameraFile(const std::string& name) {
  return R"({"Name": ")" + name + R"(", "Translate": [{"X": 0, "Y": 6, "Z": 18}],
  "AimTargetPosition": [{"X": 0, "Y": 1, "Z": 0}],
  "CameraAnimations": [{"Transform": [{"CamName": "c", "FloatCurve": "X", "StartFrame": 0, "EndFrame": 20,
      "Frames": [{"Frame": 0, "Value": 2, "Type": "Linear"}, {"Frame": 2, "Value": 2, "Type": "Linear"},
                 {"Frame": 20, "Value": 20, "Type": "Linear"}]}]}]})";
}

// The camera over a battle view, with camera files of the shared sets.
class BtlCamViewTest : public BattleViewTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    SetUpView({"bc_a", "bc_b", "bc_common"}, 40, cameraFile);
  }
  void TearDown() override {
    TearDownView();
    BattleTest::TearDown();
  }

  // The view set up over these enemies (and one small ally), the fight's slots loaded.
  void fight(std::initializer_list<int> enemies) {
    startFight(kSmall, enemies);
    if (HasFatalFailure()) return;
    BtlCam_LoadSlots();
  }
};

TEST_F(BtlCamViewTest, TheEnemyWaitViewFollowsTheEnemiesCountAndSize) {
  struct Case {
    std::initializer_list<int> enemies;
    const char* camera;
  };
  const Case cases[] = {
      {{kSmall}, "bc_a_16"},
      {{kSmall, kSmall}, "bc_a_03"},
      {{kSmall, kSmall, kSmall}, "bc_a_03"},
      {{kMedium}, "bc_b_03"},
      {{kSmall, kMedium}, "bc_b_03"},
  };
  for (const Case& c : cases) {
    fight(c.enemies);
    EXPECT_EQ(cameraName(2), c.camera) << c.enemies.size() << " enemies, first " << *c.enemies.begin();
    EXPECT_EQ(BtlCam_GetCommandWaitCamType(1), 2) << "offline the wait view is slot 2";
    m_view->ExitScene();
  }
}

TEST_F(BtlCamViewTest, SlotsOfTheFightLoadTheirSetsAndTheGapsAreRefused) {
  fight({kSmall, kMedium});
  struct Case {
    int slot;
    const char* camera;
  };
  const Case cases[] = {{11, "bc_b_04"}, {12, "bc_b_05"}, {13, "bc_a_06"}, {14, "bc_b_06"}, {17, "bc_a_13"},
                        {20, "bc_a_08"}, {21, "bc_b_08"}, {27, "bc_a_09"}, {28, "bc_b_09"}, {31, "bc_a_08"},
                        {32, "bc_b_08"}, {35, "bc_a_08"}, {36, ""}, {49, "bc_b_12"}, {50, "bc_a_00"},
                        {22, ""},        {25, ""},        {53, ""},        {18, "bc_b_13"}, {39, "bc_a_08"},
                        {40, "bc_b_08"}, {43, "bc_a_08"}, {44, ""}};
  for (const Case& c : cases) EXPECT_EQ(cameraName(c.slot), c.camera) << "slot " << c.slot;
  for (int slot : {15, 16, 23, 24, 34, 38, 42, 46}) {
    EXPECT_EQ(BtlCam_SetCurCam(slot), -1) << "slot " << slot;
    EXPECT_EQ(BtlCam_GetWork().move[slot].use, 0) << "slot " << slot;
  }
  EXPECT_EQ(BtlCam_SetCurCam(37), -1) << "no ally grown by awakening";
}

TEST_F(BtlCamViewTest, OnlySlot51KeepsTheShadow) {
  fight({kSmall});
  ShadowCamera* shadow = m_view->GetShadowCamera();
  ASSERT_NE(shadow, nullptr);
  BtlCam_SetMove(51, BTLCAM_FIXED);
  struct Case {
    int slot;
    bool lock;
    bool reset;
  };
  const Case cases[] = {{51, false, false}, {51, true, false}, {2, false, true}, {2, true, true}, {23, false, true}};
  for (const Case& c : cases) {
    shadow->UpdateProjection(999.0f);
    shadow->m_offset_scale_z = 0.7f;
    BtlCam_SetCurCamLock(c.lock);
    BtlCam_SetCurCam(c.slot);
    BtlCam_SetCurCamLock(false);
    EXPECT_FLOAT_EQ(shadow->m_size, c.reset ? 510.0f : 999.0f) << c.slot << (c.lock ? " locked" : "");
    EXPECT_FLOAT_EQ(shadow->m_offset_scale_z, c.reset ? 0.0f : 0.7f) << c.slot << (c.lock ? " locked" : "");
  }
}

TEST_F(BtlCamViewTest, AnAnimationSlotPlaysItsPathPlacedAndScaledAboutItsOffset) {
  fight({kSmall});
  ASSERT_EQ(BtlCam_SetCurCam(50), -1);
  EXPECT_TRUE(BtlCam_CheckPlayAnim(-1));
  EXPECT_FALSE(BtlCam_CheckPlayAnim(2)) << "not the slot on show";
  BtlCam_SetAnimOffset(-1, Vector3(10.0f, 0.0f, 0.0f));
  BtlCam_SetAnimScale(2.0f);
  BtlCam_Update();
  // The path's first picture: eye (2, 6, 18), target (0, 1, 0), moved by 10 and doubled about it.
  expectNear(BtlCam_GetEye(), Vector3(14.0f, 12.0f, 36.0f), "eye");
  expectNear(BtlCam_GetTgt(), Vector3(10.0f, 2.0f, 0.0f), "target");
  // Choosing it again starts over: no offset, scale 1.
  BtlCam_SetCurCam(50);
  EXPECT_FLOAT_EQ(BtlCam_GetAnimScale(), 1.0f);
  BtlCam_Update();
  expectNear(BtlCam_GetTgt(), Vector3(0.0f, 1.0f, 0.0f), "target after the restart");
  // A released slot keeps its declaration and shows the present picture.
  EXPECT_EQ(BtlCam_ReleaseAnimData(50), 1);
  EXPECT_EQ(BtlCam_ReleaseAnimData(50), 0);
  EXPECT_FALSE(BtlCam_CheckPlayAnim(-1));
  BtlCam_SetEyeOffset(0.0f, 0.0f, 0.0f);
  BtlCam_Update();
  expectNear(BtlCam_GetTgt(), Vector3(0.0f, 1.0f, 0.0f), "the picture stays");
  EXPECT_EQ(BtlCam_ReadAnimData(50, 0, 1), 1) << "loaded again";
  EXPECT_EQ(BtlCam_ReadAnimData(50, 0, 2), 0) << "a loaded slot refuses a second camera";
}

// The path turned about the vertical axis, held for one frame, kept while locked and started
// over when chosen again.
TEST_F(BtlCamViewTest, AnAnimationSlotTurnsHoldsAndStartsOver) {
  fight({kSmall});
  ASSERT_EQ(BtlCam_SetCurCam(50), -1);
  BtlCam_SetAnimRotY(-1, 1.5707963f);
  BtlCam_Update();
  // A quarter turn takes the eye (2, 6, 18) to (18, 6, -2); the target on the axis stays.
  expectNear(BtlCam_GetEye(), Vector3(18.0f, 6.0f, -2.0f), "turned eye");
  expectNear(BtlCam_GetTgt(), Vector3(0.0f, 1.0f, 0.0f), "turned target");
  CAMANM* a = BtlCam_GetCanAnim(50);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->camera, nullptr);
  BtlCam_SetCurCamLock(true);
  BtlCam_SetAnimRotY(-1, 0.0f);
  BtlCam_SetAnimOffset(-1, Vector3(5.0f, 5.0f, 5.0f));
  BtlCam_SetCurCamLock(false);
  EXPECT_FLOAT_EQ(a->rotY, 1.5707963f) << "locked";
  expectNear(a->offset, Vector3(), "locked");
  // Held: the present picture stays for one update, then the path shows again.
  BtlCam_SetAnimRotY(-1, 0.0f);
  a->hold = 1;
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(18.0f, 6.0f, -2.0f), "held");
  EXPECT_EQ(a->hold, 0);
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(2.0f, 6.0f, 18.0f), "after the hold");
  // Half way along the path, then chosen again: back at its start.
  a->camera->Update(10.0f);
  BtlCam_Update();
  EXPECT_GT(BtlCam_GetEye().x, 5.0f) << "the path moved";
  BtlCam_SetCurCam(50);
  BtlCam_Update();
  expectNear(BtlCam_GetEye(), Vector3(2.0f, 6.0f, 18.0f), "started over");
}

// Only a giant on the side a slot looks at (either side for slots 5-12) switches the map to
// the giant depth of field.
TEST_F(BtlCamViewTest, TheGiantDepthOfFieldFollowsTheSideTheSlotShows) {
  struct Case {
    int ally;
    int enemy;
    int slot;
    bool giant;
  };
  const Case cases[] = {
      {kGiant, kSmall, 0, true},   {kSmall, kGiant, 0, false},  {kGiant, kSmall, 80, true},
      {kGiant, kSmall, 1, false},  {kSmall, kGiant, 1, true},   {kSmall, kGiant, 49, true},
      {kSmall, kGiant, 84, true},  {kGiant, kSmall, 5, true},   {kSmall, kGiant, 12, true},
      {kGiant, kSmall, 13, false}, {kSmall, kGiant, 13, false}, {kSmall, kSmall, 1, false},
  };
  for (const Case& c : cases) {
    startFight(c.ally, {c.enemy});
    ASSERT_FALSE(HasFatalFailure());
    BtlCam_SetMove(c.slot, BTLCAM_FIXED);
    BtlCam_SetCurCam(c.slot);
    ASSERT_EQ(BtlCam_GetCurCam(), c.slot);
    EXPECT_EQ(m_view->GetMap()->DepthOfFieldMode(), c.giant ? 2 : 1)
        << "slot " << c.slot << " ally " << c.ally << " enemy " << c.enemy;
    m_view->ExitScene();
  }
}

TEST_F(BtlCamViewTest, ShadowSettingsFollowTheSideTheDistanceAndTheSize) {
  fight({kLarge});
  ShadowCamera* shadow = m_view->GetShadowCamera();
  ASSERT_NE(shadow, nullptr);
  struct Side {
    int side;
    bool far;
    float z;
  };
  const Side sides[] = {{0, true, 0.45f}, {0, false, 0.3f}, {1, true, -0.45f}, {1, false, -0.3f}, {2, true, 0.7f}};
  for (const Side& c : sides) {
    shadow->m_offset_scale_z = 0.7f;
    BtlCam_SetShadowOffsetZ_Side(c.side, c.far);
    EXPECT_FLOAT_EQ(shadow->m_offset_scale_z, c.z) << "side " << c.side << (c.far ? " far" : " near");
  }
  struct Size {
    int side;
    bool far;
    float size;
  };
  // The small ally leaves the projection; the large enemy widens it.
  const Size sizes[] = {{0, true, 999.0f}, {0, false, 999.0f}, {1, true, 1900.0f}, {1, false, 1200.0f}};
  for (const Size& c : sizes) {
    shadow->UpdateProjection(999.0f);
    BtlCam_SetShadowLargeSetting(BtlMns_GetBtlMns(c.side, 0), c.far);
    EXPECT_FLOAT_EQ(shadow->m_size, c.size) << "side " << c.side << (c.far ? " far" : " near");
    shadow->UpdateProjection(999.0f);
    BtlCam_SetShadowLargeSettingSide(c.side, c.far);
    EXPECT_FLOAT_EQ(shadow->m_size, c.size) << "whole side " << c.side << (c.far ? " far" : " near");
  }
}

TEST_F(BtlCamViewTest, FrontViewOfOneMonsterDrawsItsNeighboursOnly) {
  fight({kSmall, kSmall, kSmall, kSmall});
  put(0, 1, kSmall, 10, 10);
  BtlMns_CopyDlvrToMns();
  BattleCharacter chr[2][4] = {{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}}};
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) BtlMns_GetBtlMns(side, slot)->chr = &chr[side][slot];
  }
  // The view first puts the monsters back on their formation places.
  BTLMNS* target = BtlMns_GetBtlMns(1, 2);
  target->pos[0] = 5.0f;
  target->pos[2] = -40.0f;
  target->dir = 3.0f;
  chr[1][2].position = Vector3(50.0f, 0.0f, 0.0f);
  BtlCam_SetCamOneMonsterFront(target);
  EXPECT_EQ(BtlCam_GetCurCam(), 20);
  const bool shown[2][4] = {{false, false, false, false}, {false, true, true, true}};
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(chr[side][slot].IsDisp(), shown[side][slot]) << "side " << side << " place " << slot;
    }
  }
  // Each place with its neighbours, for a front view of every enemy place.
  const bool near[4][4] = {
      {true, true, false, false}, {true, true, true, false}, {false, true, true, true}, {false, false, true, true}};
  for (int place = 0; place < 4; ++place) {
    BtlCam_SetCamOneMonsterFront(BtlMns_GetBtlMns(1, place));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chr[1][i].IsDisp(), near[place][i]) << "front of " << place << ", place " << i;
  }
  // During a combo the whole side stays drawn.
  BtlMain_SetCombo(true);
  BtlCam_SetCamOneMonsterFront(BtlMns_GetBtlMns(1, 0));
  BtlMain_SetCombo(false);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(chr[1][i].IsDisp()) << "during a combo, place " << i;
  BtlCam_SetCamOneMonsterFront(target);
  const CAMANM* a = BtlCam_GetCanAnim(20);
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->rotY, 3.0f);
  expectNear(a->offset, Vector3(5.0f, 0.0f, -40.0f), "placed at the monster");
  EXPECT_FLOAT_EQ(m_view->GetShadowCamera()->m_offset_scale_z, -0.3f);
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) BtlMns_GetBtlMns(side, slot)->chr = nullptr;
  }
}

// Large kinds whose camera sets are the arrangements' own: kind 6 (size 6, large number 1),
// kind 7 (size 6, large number 2), kind 8 (size 1 with a forced camera of number 2) and kind 9
// (as kind 6, scouted as kind 7); kinds 6 and 7 grow by their own battle scales.
class BtlCamLargeTest : public BtlCamViewTest {
protected:
  static constexpr int kLarge1 = 6;
  static constexpr int kLarge2 = 7;
  static constexpr int kForced2 = 8;
  static constexpr int kScouted = 9;  // like kind 6, its scout kind 7
  static constexpr int kForcedLarge = 10;  // like kind 6, with a forced camera of its own number

  void SetUp() override {
    BtlCamViewTest::SetUp();
    if (HasFatalFailure()) return;
    romgen::EnmyKindRow large1 = kind(1, 6);
    large1.camera = {1, 1, 1, 1};
    large1.battleScale = {100, 100, 100, 200, 400};
    romgen::EnmyKindRow large2 = kind(1, 6);
    large2.camera = {2, 2, 2, 2};
    large2.battleScale = {100, 100, 100, 300, 900};
    romgen::EnmyKindRow forced = kind(1, 1);
    forced.camera = {2, 2, 2, 2};
    forced.forceCamera = 1;
    romgen::EnmyKindRow scouted = kind(1, 6);
    scouted.camera = {1, 1, 1, 1};
    scouted.scoutKind = kLarge2;
    romgen::EnmyKindRow forcedLarge = large1;
    forcedLarge.forceCamera = 1;
    loadKinds({{kSmall, smallKind()}, {kGiant, kind(3, 9)}, {kLarge, kind(1, 6)}, {kMedium, kind(1, 3)},
               {kLarge1, large1}, {kLarge2, large2}, {kForced2, forced}, {kScouted, scouted},
               {kForcedLarge, forcedLarge}});
    romgen::BtlPosGTblWriter arrangements;
    for (const char* name : {"bc_l0", "bc_l1", "bc_l2"}) arrangements.add({name, 40, 90, 20, 60, 180});
    m_files.write("BtlPosGTbl.bin", arrangements.bytes());
    BattleCameraResID::ReloadNames();
    const std::string root = tovix2d::FileUtils::getInstance()->getRootFolder();
    for (const char* set : {"bc_l1", "bc_l2"}) {
      const std::filesystem::path dir = std::filesystem::path(root) / "Battle" / "Camera" / set;
      std::filesystem::create_directories(dir);
      for (int n = 0; n < 20; ++n) {
        char file[64];
        std::snprintf(file, sizeof file, "%s_%02d", set, n);
        std::ofstream(dir / (std::string(file) + ".json")) << cameraFile(file);
      }
    }
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void TearDown() override {
    BattleCameraResID::ReloadNames();
    BtlCamViewTest::TearDown();
  }

  // The fight with these monsters at these places, the large sets known, the slots loaded.
  void placed(std::initializer_list<std::pair<int, int>> allies, std::initializer_list<std::pair<int, int>> enemies) {
    for (int slot = 0; slot < 4; ++slot) {
      std::memset(static_cast<void*>(&BtlDlvr_GetPartyAllyInfo(slot)->info), 0, sizeof(BTLMNSINFO));
      std::memset(static_cast<void*>(&BtlDlvr_GetPartyEnmyInfo(slot)->info), 0, sizeof(BTLMNSINFO));
    }
    for (auto [slot, k] : allies) put(0, slot, k, 10, 10);
    for (auto [slot, k] : enemies) put(1, slot, k, 10, 10);
    ASSERT_EQ(m_view->InitScene(), 1);
    m_view->GetCameraResMan()->Init(3);
    BtlMns_CopyDlvrToMns();
    BtlCam_LoadSlots();
  }
};

TEST_F(BtlCamLargeTest, LargeAndForcedMonstersLoadTheirOwnSets) {
  struct Slot {
    int slot;
    const char* camera;
  };
  struct Case {
    std::initializer_list<std::pair<int, int>> allies;
    std::initializer_list<std::pair<int, int>> enemies;
    std::initializer_list<Slot> slots;
  };
  const Case cases[] = {
      // One large enemy: its set for the wait, approach, side and per-place views.
      {{{0, kSmall}},
       {{0, kLarge1}},
       {{2, "bc_l1_03"}, {3, ""}, {11, "bc_l1_04"}, {12, "bc_l1_05"}, {26, "bc_l1_17"}, {25, ""},
        {29, "bc_l1_09"}, {30, ""}, {49, "bc_l1_12"}, {57, "bc_l1_06"}, {65, "bc_l1_15"}, {73, "bc_l1_14"},
        {81, "bc_l1_08"}, {77, ""}}},
      // A large enemy with a small one: the mixed wait views.
      {{{0, kSmall}}, {{0, kLarge1}, {3, kSmall}}, {{2, "bc_l1_13"}, {3, "bc_l1_03"}, {4, "bc_a_03"}, {60, ""}}},
      // A large ally with a large enemy: the ally's set leads the ally approach, the enemy's the other.
      {{{0, kLarge2}},
       {{0, kLarge1}},
       {{11, "bc_l2_04"}, {12, "bc_l1_05"}, {25, "bc_l2_17"}, {30, "bc_l2_09"}, {53, "bc_l2_06"},
        {61, "bc_l2_15"}, {69, "bc_l2_14"}, {77, "bc_l2_08"}}},
      // A single small enemy with a forced camera: its set's wait view and its approach view.
      {{{0, kSmall}}, {{1, kForced2}}, {{2, "bc_l2_03"}, {58, "bc_l2_06"}, {66, "bc_l2_06"}, {74, "bc_l2_06"}, {82, ""}}},
  };
  for (const Case& c : cases) {
    placed(c.allies, c.enemies);
    ASSERT_FALSE(HasFatalFailure());
    for (const Slot& s : c.slots) {
      EXPECT_EQ(cameraName(s.slot), s.camera) << "slot " << s.slot << ", first enemy " << c.enemies.begin()->second;
    }
    m_view->ExitScene();
  }
}

TEST_F(BtlCamLargeTest, TheFrontViewOfALargeMonsterIsItsPlacesOwn) {
  struct Case {
    int side;
    int place;
    int slot;
  };
  const Case cases[] = {{0, 1, 78}, {1, 0, 81}, {1, 2, 83}};
  for (const Case& c : cases) {
    if (c.side == 0) {
      placed({{c.place, kLarge1}}, {{0, kSmall}});
    } else {
      placed({{0, kSmall}}, {{c.place, kLarge1}});
    }
    ASSERT_FALSE(HasFatalFailure());
    BtlCam_SetCamOneMonsterFront(BtlMns_GetBtlMns(c.side, c.place));
    EXPECT_EQ(BtlCam_GetCurCam(), c.slot) << "side " << c.side << " place " << c.place;
    m_view->ExitScene();
  }
}

// The scale of a large monster's views: its battle scale at its present size over the one at
// its kind's size, from the scout kind's record when it has one.
TEST_F(BtlCamLargeTest, ALargeMonstersViewsScaleWithItsSize) {
  struct Case {
    int kind;
    int trait;  // the size-changing trait it holds, 0 none
    float scale;
    float shadow;
  };
  // Grown to a giant it is no longer large: the shadow keeps its projection.
  const Case cases[] = {{kLarge1, 0, 1.0f, 1200.0f},
                        {kLarge1, 238, 2.0f, 999.0f},
                        {kLarge2, 238, 3.0f, 999.0f},
                        {kScouted, 238, 3.0f, 999.0f},
                        {kSmall, 0, 1.0f, 999.0f}};
  for (const Case& c : cases) {
    placed({{0, kSmall}}, {{0, c.kind}});
    ASSERT_FALSE(HasFatalFailure());
    BTLMNS* m = BtlMns_GetBtlMns(1, 0);
    m->info->optional_feat.newFeat = static_cast<uint16_t>(c.trait);
    m_view->GetShadowCamera()->UpdateProjection(999.0f);
    BtlCam_SetAnimScale(5.0f);
    BtlCam_MnsSetAnimScale(m);
    EXPECT_FLOAT_EQ(BtlCam_GetAnimScale(), c.scale) << "kind " << c.kind << " trait " << c.trait;
    EXPECT_FLOAT_EQ(m_view->GetShadowCamera()->m_size, c.shadow) << "kind " << c.kind << " trait " << c.trait;
    m_view->ExitScene();
  }
}

TEST_F(BtlCamLargeTest, TheFrontViewOfASideFollowsItsLargeMonstersAndSize) {
  struct Case {
    int ally;
    int enemy;
    int side;
    int slot;
  };
  const Case cases[] = {{kSmall, kLarge1, 1, 29}, {kLarge2, kSmall, 0, 30}, {kSmall, kSmall, 0, 27},
                        {kMedium, kSmall, 0, 28}, {kSmall, kMedium, 1, 28}, {kMedium, kSmall, 1, 27}};
  for (const Case& c : cases) {
    placed({{0, c.ally}}, {{0, c.enemy}});
    ASSERT_FALSE(HasFatalFailure());
    BtlCam_SetCamOneSideFront(c.side);
    EXPECT_EQ(BtlCam_GetCurCam(), c.slot) << "side " << c.side << ", ally " << c.ally << ", enemy " << c.enemy;
    const CAMANM* a = BtlCam_GetCanAnim(c.slot);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->rotY, BattleMap::GetMapDir(c.side)) << "turned toward side " << c.side;
    m_view->ExitScene();
  }
  // A side's view with a large monster is placed at it, not at a smaller one beside it.
  placed({{0, kSmall}}, {{0, kLarge1}, {3, kMedium}});
  ASSERT_FALSE(HasFatalFailure());
  BTLMNS* large = BtlMns_GetBtlMns(1, 0);
  BTLMNS* medium = BtlMns_GetBtlMns(1, 3);
  large->chr = medium->chr = nullptr;
  large->pos[0] = 7.0f;
  large->pos[2] = -30.0f;
  medium->pos[0] = -9.0f;
  medium->pos[2] = -20.0f;
  BtlCam_SetCamOneSideFront(1);
  ASSERT_EQ(BtlCam_GetCurCam(), 29);
  expectNear(BtlCam_GetCanAnim(29)->offset, Vector3(7.0f, large->pos[1], -30.0f), "at the large monster");
  EXPECT_FLOAT_EQ(BtlCam_GetCanAnim(29)->rotY, BattleMap::GetMapDir(1));
}

// A monster of data size 1 whose awakening changes its scale has its own front view.
TEST_F(BtlCamLargeTest, AnAwakenedMiddleMonsterHasItsOwnFrontView) {
  placed({{0, kSmall}}, {{0, kMedium}});
  ASSERT_FALSE(HasFatalFailure());
  BTLMNS* m = BtlMns_GetBtlMns(1, 0);
  m->info->optional_feat.newFeat = 28;
  BtlCam_LoadSlots();
  EXPECT_EQ(cameraName(22), "bc_b_18");
  BtlCam_SetCamOneMonsterFront(m);
  EXPECT_EQ(BtlCam_GetCurCam(), 22);
  m->info->optional_feat.newFeat = 0;
  BtlCam_SetCamOneMonsterFront(m);
  EXPECT_EQ(BtlCam_GetCurCam(), 21);
}

// Offline the enemies' wait view stands at their large monster, unless its forced camera is
// its own, and takes its size scale unless small monsters share the side.
TEST_F(BtlCamLargeTest, TheOfflineWaitViewStandsAtTheLargeEnemyAndTakesItsScale) {
  struct Case {
    int kind;
    bool withSmall;
    bool placedAt;
    float scale;
  };
  const Case cases[] = {{kLarge1, false, true, 2.0f}, {kLarge1, true, true, 1.0f}, {kForcedLarge, false, false, 2.0f}};
  for (const Case& c : cases) {
    if (c.withSmall) {
      placed({{0, kSmall}}, {{0, c.kind}, {3, kSmall}});
    } else {
      placed({{0, kSmall}}, {{0, c.kind}});
    }
    ASSERT_FALSE(HasFatalFailure());
    BTLMNS* m = BtlMns_GetBtlMns(1, 0);
    m->info->optional_feat.newFeat = 238;  // grown to a giant: twice its kind's battle scale
    m->chr = nullptr;
    m->pos[0] = 12.0f;
    m->pos[2] = -60.0f;
    m_view->GetShadowCamera()->m_offset_scale_z = 0.7f;
    BtlCam_CommandWaitCamInit();
    ASSERT_EQ(BtlCam_GetCurCam(), 2);
    const CAMANM* a = BtlCam_GetCanAnim(2);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->offset.x, c.placedAt ? 12.0f : 0.0f) << "kind " << c.kind << (c.withSmall ? " with a small one" : "");
    EXPECT_FLOAT_EQ(a->offset.z, c.placedAt ? -60.0f : 0.0f) << "kind " << c.kind << (c.withSmall ? " with a small one" : "");
    EXPECT_FLOAT_EQ(BtlCam_GetAnimScale(), c.scale) << "kind " << c.kind << (c.withSmall ? " with a small one" : "");
    EXPECT_FLOAT_EQ(m_view->GetShadowCamera()->m_offset_scale_z, -0.3f);
    m_view->ExitScene();
  }
}

// Only monsters with a large number of their own kind scale the views and widen the shadow,
// and only a side with a large monster turns the boss views toward it.
TEST_F(BtlCamLargeTest, OnlyOwnLargeMonstersScaleAndTurnTheBossViews) {
  struct Case {
    int ally;
    float shadow;
    float rotY;
  };
  const Case cases[] = {{kLarge1, 1200.0f, BattleMap::GetMapDir(0)}, {kLarge, 999.0f, BattleMap::GetMapDir(0)},
                        {kSmall, 999.0f, 0.0f}};
  for (const Case& c : cases) {
    placed({{0, c.ally}}, {{0, kSmall}});
    ASSERT_FALSE(HasFatalFailure());
    m_view->GetShadowCamera()->UpdateProjection(999.0f);
    BtlCam_LargeMnsSetAnimScale(0);
    EXPECT_FLOAT_EQ(m_view->GetShadowCamera()->m_size, c.shadow) << "ally " << c.ally;
    ASSERT_EQ(BtlCam_SetCurCam(50), -1);
    BtlCam_SetAnimRotBoss(-1, 0);
    EXPECT_FLOAT_EQ(BtlCam_GetCanAnim(50)->rotY, c.rotY) << "ally " << c.ally;
    m_view->ExitScene();
  }
}

// Offline, a mixed enemy party that has lost members waits on the view of its last present
// monster: 3 for a large one, 4 for a small one.
TEST_F(BtlCamLargeTest, AMixedPartyThatLostMembersWaitsOnItsLastMonstersView) {
  struct Case {
    int largePlace;
    int dead;  // enemy place that fell
    int slot;
  };
  const Case cases[] = {{2, -1, 2}, {2, 0, 3}, {0, 2, 4}, {0, 1, 4}};
  for (const Case& c : cases) {
    if (c.largePlace == 0) {
      placed({{0, kSmall}}, {{0, kLarge1}, {1, kSmall}, {2, kSmall}});
    } else {
      placed({{0, kSmall}}, {{0, kSmall}, {1, kSmall}, {2, kLarge1}});
    }
    ASSERT_FALSE(HasFatalFailure());
    if (c.dead >= 0) BtlMns_GetBtlMns(1, c.dead)->prm.death = 1;
    EXPECT_EQ(BtlCam_GetCommandWaitCamType(1), c.slot) << "large at " << c.largePlace << ", place " << c.dead << " fell";
    m_view->ExitScene();
  }
}

// Online both sides' wait views alternate, each starting held, the allies' by their size.
TEST_F(BtlCamViewTest, OnlineTheWaitViewsAlternateBetweenTheSides) {
  const auto keptOnline = g_battleHooks.onlineConnected;
  g_battleHooks.onlineConnected = [] { return true; };
  Btl_SetBtlType(2);
  startFight(kMedium, {kSmall});
  ASSERT_FALSE(HasFatalFailure());
  BtlCam_LoadSlots();
  EXPECT_EQ(cameraName(9), "bc_common_25");
  EXPECT_EQ(cameraName(10), "bc_common_31");
  EXPECT_EQ(cameraName(2), "") << "the offline wait view is not loaded online";
  EXPECT_EQ(BtlCam_GetCommandWaitCamType(0), 9);
  EXPECT_EQ(BtlCam_GetCommandWaitCamType(1), 10);
  BtlCam_CommandWaitCamInit();
  EXPECT_EQ(BtlCam_GetCurCam(), 10);
  EXPECT_EQ(BtlCam_GetCanAnim(10)->hold, 1);
  BtlCam_Update();
  BtlCam_CommandWaitCamUpdate();
  EXPECT_EQ(BtlCam_GetCurCam(), 10) << "the enemy view still plays";
  BtlCam_GetCanAnim(10)->camera->Update(1000.0f);
  BtlCam_Update();
  BtlCam_CommandWaitCamUpdate();
  EXPECT_EQ(BtlCam_GetCurCam(), 9) << "the allies' turn";
  EXPECT_EQ(BtlCam_GetCanAnim(9)->hold, 1);
  Btl_SetBtlType(0);
  g_battleHooks.onlineConnected = keptOnline;
}

TEST_F(BtlCamViewTest, TheBlurZoomFadesOnCall32AndEndsOnCall46) {
  fight({kSmall});
  m_main.calls.clear();
  for (int round = 0; round < 2; ++round) {
    int ended = 0;
    for (int call = 1; call <= 60 && ended == 0; ++call) {
      const std::size_t before = m_main.calls.size();
      if (BtlCam_EfcBlurrZoom() == 1) ended = call;
      if (m_main.calls.size() != before) {
        EXPECT_EQ(call, 32) << "round " << round;
        EXPECT_EQ(m_main.calls.back(), "fromCurrent 255 15");
      }
    }
    EXPECT_EQ(ended, 46) << "round " << round;
  }
}

}  // namespace
