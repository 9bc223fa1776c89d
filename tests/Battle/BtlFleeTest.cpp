/*
 * Runs the flee action one frame at a time for an enemy monster and checks its timing and what it
 * leaves behind. SetUp places both monsters, copies them into battle, makes the enemy the actor
 * and sets the message number. A test then calls BtlFlee_Init once and BtlFlee_Main until it
 * returns nonzero.
 */
#include "Battle/BtlFlee.h"

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "RecordingCallback.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"

namespace {

constexpr int kFlee = 5;

class BtlFleeTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    put(0, 0, kSmall, 100, 100);
    put(1, 0, kSmall, 100, 100);
    BtlMns_CopyDlvrToMns();
    m = BtlMns_GetBtlMns(1, 0);
    turnstate::setActCnt(1);
    BtlMainDetail::state().actor = m;
    BtlD2d_Init();
    BtlFlee_InitStaticVariable();
    BtlFlee_SetNo(kFlee);
  }

  // Gives -1 for a message outside group 5, so a window with the same number from another group
  // can't pass for the flee message.
  static int lastMsgNo() {
    int group = 0, file = 0, number = 0, palette = 0;
    D2BtlGetLastWndMsg(&group, &file, &number, &palette);
    return group == 5 ? number : -1;
  }

  BTLMNS* m = nullptr;
};

TEST_F(BtlFleeTest, TheWindowOpensOnFrameOneAndTheActionEndsOnFrame43) {
  RecordingCallback menus;
  BtlFlee_Init();
  int opened = 0;
  int ended = 0;
  for (int frame = 1; frame <= 100 && ended == 0; ++frame) {
    if (BtlFlee_Main() != 0) ended = frame;
    // Read after BtlFlee_Main in the same pass, so a window opened by the first call counts as
    // frame 1.
    if (opened == 0 && lastMsgNo() == kFlee) opened = frame;
    BtlMns_Update();
  }
  BtlFlee_Term();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ended, 43);
  EXPECT_EQ(menus.count('x'), 1) << "the menus are told it left";
  EXPECT_NE(m->flee_state, 0) << "the monster is leaving";
}

TEST_F(BtlFleeTest, ACowardOnlyPlaysTheCowardSequence) {
  RecordingCallback menus;
  m->coward[0] = 1;
  BtlFlee_Init();
  int ended = 0;
  for (int frame = 1; frame <= 100 && ended == 0; ++frame) {
    if (BtlFlee_Main() != 0) ended = frame;
  }
  // The coward sequence (trait message, cowering effect, window closed) ends on frame 3; the
  // action on the frame after.
  EXPECT_EQ(ended, 4);
  EXPECT_EQ(menus.count('x'), 0);
  EXPECT_EQ(m->flee_state, 0);
  EXPECT_NE(lastMsgNo(), kFlee);
}

}  // namespace
