/*
 * Plays the defend sequence frame by frame for one monster and checks its message, MP cost, length
 * and menu events. SetUp gives action 3 a cost of 4 MP and makes monster 0/0 the actor. play()
 * then chooses the action, initialises the sequence and calls BtlDef_Main until it answers
 * non-zero.
 */
#include "Battle/BtlDef.h"

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "RecordingCallback.h"
#include "Battle/Action.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"
#include "GameData/MessageHooks.h"
#include "romgen/ActTblWriter.h"

namespace {

constexpr int kDefend = 3;
constexpr int kCost = 4;

class BtlDefTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow def;
    def.actClass = 2;
    def.mp = kCost;
    acts.set(kDefend, def);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    put(0, 0, kSmall, 100, 100);
    put(1, 0, kSmall, 100, 100);
    BtlMns_CopyDlvrToMns();
    m = BtlMns_GetBtlMns(0, 0);
    turnstate::setActCnt(1);
    BtlMainDetail::state().actor = m;
    BtlDef_InitStaticVariable();
  }

  // Frames until the sequence ends.
  int play() {
    BtlDef_SetDefNo(kDefend);
    BtlDef_Init();
    // The cap turns a sequence that never ends into a test failure instead of a hang.
    for (int frame = 1; frame <= kFrameCap; ++frame) {
      if (BtlDef_Main() != 0) return frame;
    }
    ADD_FAILURE() << "the defend never ended";
    return kFrameCap;
  }

  BTLMNS* m = nullptr;
};

TEST_F(BtlDefTest, ShowsTheCommandAndPaysItsMp) {
  RecordingCallback menus;
  const int frames = play();
  EXPECT_EQ(BtlMns_GetPrmMp(m), 20 - kCost);
  int group = 0, file = 0, number = 0, palette = 0;
  D2BtlGetLastWndMsg(&group, &file, &number, &palette);
  EXPECT_EQ(group, 5);
  // The message number within group 5 is the action number itself.
  EXPECT_EQ(number, kDefend);
  EXPECT_EQ(palette, D2BtlGetPalSide(0));
  // Frame 1 opens, the counter passes 30 on frame 31, the end follows on frame 32.
  EXPECT_EQ(frames, 32);
  ASSERT_EQ(menus.events.size(), 2u);
  EXPECT_EQ(menus.events[0].kind, 'd');
  EXPECT_EQ(menus.events[1].kind, 'a');
  // BtlDef_SetDefNo answers the number it replaces, so this reads the action and sets 0 in one
  // call.
  EXPECT_EQ(BtlDef_SetDefNo(0), kDefend);
}

// The message's macro text is the defender's own name.
TEST_F(BtlDefTest, TheMessageNamesTheDefender) {
  // Static, so the lambda can write them without a capture.
  static const unsigned char* named = nullptr;
  static int namedAt = -1;
  const MessageHooks saved = g_messageHooks;
  g_messageHooks.macroMessage = [](const unsigned char* message, int offset) {
    named = message;
    namedAt = offset;
  };
  BtlDef_SetDefNo(kDefend);
  BtlDef_Init();
  BtlDef_Main();
  // Put back before the ASSERT below, which would leave the test early with the hook still in
  // place.
  g_messageHooks = saved;
  ASSERT_NE(m->info, nullptr);
  EXPECT_EQ(named, m->info->name);
  EXPECT_EQ(namedAt, 0);
  for (int frame = 0; frame < kFrameCap && BtlDef_Main() == 0; ++frame) {
  }
}

TEST_F(BtlDefTest, TheWaitFollowsTheTempo) {
  struct Case {
    int quick;
    bool combo;
  };
  const Case cases[] = {{0, false}, {2, false}, {0, true}};
  for (const Case& c : cases) {
    Btl_SetQuickLevel(static_cast<int8_t>(c.quick));
    BtlMain_SetCombo(c.combo);
    const int wait = BtlMain_TempoUp(30);
    // One frame opens and one ends around the wait; at an unshortened 30 that makes 32.
    EXPECT_EQ(play(), wait + 2) << c.quick << " " << c.combo;
  }
  // These settings are not members of the fixture, so they are set back by hand.
  Btl_SetQuickLevel(static_cast<int8_t>(0));
  BtlMain_SetCombo(false);
}

TEST_F(BtlDefTest, ACowardPaysNothingShowsNothingAndLosesItsAiAction) {
  RecordingCallback menus;
  m->coward[0] = 1;
  ASSERT_NE(BtlMns_GetCoward(m), 0);
  int group = 0, file = 0, number = 0, palette = 0;
  play();
  EXPECT_EQ(BtlMns_GetPrmMp(m), 20);
  D2BtlGetLastWndMsg(&group, &file, &number, &palette);
  // The last message may be one from before, so only the defend message is ruled out.
  EXPECT_FALSE(group == 5 && number == kDefend) << "no defend message";
  EXPECT_EQ(menus.count('d'), 0);
  // Of the two events of a normal defend, 'a' still arrives.
  EXPECT_EQ(menus.count('a'), 1);
  if (const BTLAI_ACT* rec = BtlAI_GetActorAction(0, 0)) {
    EXPECT_EQ(rec->act_no, kBtlAINopAct);
  }
}

}  // namespace
