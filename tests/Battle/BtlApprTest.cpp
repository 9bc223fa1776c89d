/*
 * Runs the battle opening sequence against a real view with generated camera files and checks it
 * frame by frame. Each test sets up a fight, calls BtlAppr_Init, then steps the sequence and the
 * view's cameras together until the state moves on or one frame has been seen. The sequence passes
 * through state 1 for the allies, 2 for the enemies and 3 for the end, and BtlAppr_Main returns 1
 * only once it has finished. BtlAppr_Term then releases the cameras.
 */
#include "Battle/BtlAppr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BattleViewFixture.h"
#include "Battle/BtlCam.h"
#include "BattleView/BattleAnimCamera.h"
#include "BattleView/BattleCameraResManager.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMain.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// A camera move of 10 frames named after its file.
std::string cameraFile(const std::string& name) {
  // The name inside the JSON equals the file's name, which lets a test tell from cameraName which
  // file was picked.
  return R"({"Name": ")" + name + R"(", "Translate": [{"X": 0, "Y": 6, "Z": 18}],
  "AimTargetPosition": [{"X": 0, "Y": 1, "Z": 0}],
  "CameraAnimations": [{"Transform": [{"CamName": "c", "FloatCurve": "X", "StartFrame": 0, "EndFrame": 10,
      "Frames": [{"Frame": 0, "Value": 0, "Type": "Linear"}, {"Frame": 10, "Value": 1, "Type": "Linear"}]}]}]})";
}

class BtlApprTest : public BattleViewTest {
protected:
  static constexpr int kForced = 6;  // a large kind whose forced camera is its own, 151

  void SetUp() override {
    BattleTest::SetUp();
    romgen::EnmyKindRow forced = kind(1, 6);
    // Every camera entry is 151, so the forced camera is the same whichever entry is read.
    forced.camera.fill(151);
    forced.forceCamera = 1;
    loadKinds({{kSmall, smallKind()}, {kMedium, kind(1, 3)}, {kForced, forced}});
    SetUpView({"bc_a", "bc_b"}, 12, cameraFile);
  }
  void TearDown() override {
    for (int side = 0; side < 2; ++side) {
      // The chr pointers refer to members of this fixture, which die with the test, so they are
      // cleared before the fixture goes away.
      for (int slot = 0; slot < 4; ++slot) BtlMns_GetBtlMns(side, slot)->chr = nullptr;
    }
    TearDownView();
    BattleTest::TearDown();
  }

  // The view set up over one ally and these enemies, each with a character to show or hide.
  void fight(int ally, std::initializer_list<int> enemies) {
    startFight(ally, enemies);
    // A fatal assertion in startFight only leaves startFight, so this check keeps the setup from
    // going on with a broken fight.
    if (HasFatalFailure()) return;
    BtlMns_GetBtlMns(0, 0)->chr = &m_ally;
    BtlMns_GetBtlMns(1, 0)->chr = &m_enemy;
    // Drops the calls made during setup, so calls[0] is the first one made by the sequence.
    m_main.calls.clear();
  }

  // One frame: the sequence, then the view's cameras step.
  int frame() {
    const int r = BtlAppr_Main();
    BtlCam_Update();
    m_view->GetAnimCameraMan()->Update(1.0f / 30.0f);
    return r;
  }

  BattleCharacter m_ally{0, 0, 0};
  BattleCharacter m_enemy{1, 0, 0};
};

TEST_F(BtlApprTest, TheFirstFightShowsTheAlliesThenTheEnemies) {
  fight(kSmall, {kSmall});
  BtlAppr_Init();
  EXPECT_TRUE(BtlAppr_IsAllyShown());
  EXPECT_TRUE(BtlAppr_IsEnemyShown());
  EXPECT_EQ(frame(), 0);
  ASSERT_EQ(m_main.calls.size(), 1u);
  EXPECT_EQ(m_main.calls[0], "start 255 0 15 0") << "the fade-in starts in the first frame";
  EXPECT_EQ(BtlCam_GetCurCam(), 0);
  EXPECT_TRUE(m_ally.IsDisp());
  EXPECT_FALSE(m_enemy.IsDisp()) << "the enemies wait hidden";
  // Starts at 1 for the frame already run above. The limit of 100 ends the loop if the state never
  // changes.
  int frames = 1;
  while (BtlAppr_GetState() == 1 && frames < 100) {
    EXPECT_EQ(frame(), 0);
    ++frames;
  }
  EXPECT_GT(frames, 5) << "the allies' path ran";
  EXPECT_EQ(BtlAppr_GetState(), 2);
  EXPECT_EQ(BtlCam_GetCurCam(), 0) << "the enemies start in the next frame";
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(BtlCam_GetCurCam(), 1);
  EXPECT_FALSE(m_ally.IsDisp());
  EXPECT_TRUE(m_enemy.IsDisp());
  // The count carries on from the allies' part, so 200 limits both parts together.
  while (BtlAppr_GetState() == 2 && frames < 200) {
    EXPECT_EQ(frame(), 0);
    ++frames;
  }
  EXPECT_EQ(BtlAppr_GetState(), 3);
  EXPECT_EQ(frame(), 1) << "finished in the frame after the enemies' path";
  BtlAppr_Term();
  EXPECT_EQ(BtlCam_GetCanAnim(0)->camera, nullptr);
  EXPECT_EQ(BtlCam_GetCanAnim(1)->camera, nullptr);
  EXPECT_EQ(BtlCam_GetWork().move[1].use, 1) << "the slots stay declared";
}

TEST_F(BtlApprTest, TheCameraSetsFollowTheSidesSizesAndCount) {
  struct Case {
    int ally;
    std::initializer_list<int> enemies;
    const char* allies;
    const char* foes;
  };
  // The second case differs from the first only in the number of enemies, which changes the
  // enemies' camera from 10 to 02.
  const Case cases[] = {
      {kSmall, {kSmall}, "bc_a_01", "bc_a_10"},
      {kSmall, {kSmall, kSmall}, "bc_a_01", "bc_a_02"},
      {kMedium, {kMedium}, "bc_b_01", "bc_b_02"},
  };
  for (const Case& c : cases) {
    fight(c.ally, c.enemies);
    BtlAppr_Init();
    frame();
    EXPECT_EQ(cameraName(0), c.allies) << c.enemies.size();
    EXPECT_EQ(cameraName(1), c.foes) << c.enemies.size();
    BtlAppr_Term();
    m_view->ExitScene();
  }
}

// Forced camera 151 of the ally's own kind: twice the size, and the path is neither turned
// nor placed at the monster.
TEST_F(BtlApprTest, ForcedCamera151DoublesTheScale) {
  fight(kForced, {kSmall});
  BTLMNS* ally = BtlMns_GetBtlMns(0, 0);
  ASSERT_EQ(BtlMns_GetPrtyForceCameraID(0), 151);
  ASSERT_TRUE(BtlCam_DoForceCamera(0));
  // Away from the origin, an offset of 0 proves the path was not placed at the monster; at x = 0
  // the check would pass either way.
  ally->pos[0] = 30.0f;
  BtlAppr_Init();
  frame();
  EXPECT_EQ(BtlCam_GetCurCam(), 0);
  EXPECT_FLOAT_EQ(BtlCam_GetAnimScale(), 2.0f);
  const CAMANM* a = BtlCam_GetCanAnim(0);
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->rotY, 0.0f);
  EXPECT_FLOAT_EQ(a->offset.x, 0.0f);
}

}  // namespace
