/*
 * Plays the tension sequence frame by frame and checks the level it leaves in status 8, the events
 * it reports, the HP it costs and the message window after each frame. SetTensionNo names the
 * action, Init takes the actor, and Main is then called until it returns nonzero; play wraps this
 * order. SetUp writes its own action rows, and the table-driven tests call BtlMns_CopyDlvrToMns to
 * start each case from the same monsters. The last test leaves the sequence out and checks how the
 * level scales a hit rate.
 */
#include "Battle/BtlTension.h"
#include "Battle/BtlEventLog.h"

#include <gtest/gtest.h>

#include <functional>

#include "BtlSeqFixture.h"
#include "RecordingCallback.h"
#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "romgen/ActTblWriter.h"

namespace {

constexpr int kPsych = 4;       // two levels
constexpr int kBlockable = 5;   // one level, blocked by statuses 38 and 61 (attr bit 23)
constexpr int kHitRate = 6;     // a status action scaled by tension, pierces status 31
constexpr int kPlain = 7;       // a status action not scaled
constexpr int kStatus1 = 59;    // its status is the one 404 adds
constexpr int kGiveBack = 409;
constexpr int kPowerUp = 404;
constexpr int kSacrifice = 326;

class BtlTensionTest : public BtlSeqTest {
protected:
  void SetUp() override {
    BtlSeqTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow psych;
    // valMin is the number of levels a raise adds, set alike in the enemy's field, so kPsych
    // raises by 2.
    psych.valMin = psych.valMinEnmy = 2;
    acts.set(kPsych, psych);
    romgen::ActRow one;
    one.valMin = one.valMinEnmy = 1;
    acts.set(kPowerUp, one);
    acts.set(kSacrifice, one);
    acts.set(kGiveBack, one);
    romgen::ActRow blockable = one;
    blockable.attr = 0x800000;
    acts.set(kBlockable, blockable);
    romgen::ActRow rate;
    rate.attr = (1u << 26) | 0x40000;
    acts.set(kHitRate, rate);
    acts.set(kPlain, romgen::ActRow{});
    romgen::ActRow st;
    st.status = 1;
    acts.set(kStatus1, st);
    m_files.write("ActTbl.bin", acts.bytes());
    // The rows take effect only through this read, so the file must be written before it.
    ASSERT_EQ(Action_ReadActTbl(), 1);
    Btl_SetBtlType(1);
    BtlTension_InitStaticVariable();
    put(0, 0, kSmall, 500, 500);
    put(1, 0, kSmall, 500, 500);
    // The monsters put above take effect with this copy, so the pointers are fetched after it.
    // Repeating the copy undoes what a case changed, and a and t stay usable.
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
    // A window of group 0 stands for "nothing opened since".
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
  }
  void TearDown() override {
    // The battle type lives outside the fixture, and a test may have set it to 2.
    Btl_SetBtlType(1);
    BtlSeqTest::TearDown();
  }

  // The sequence from Init to its end; the number of frames. Each frame's last message is
  // kept in `shown` (group * 1000 + number).
  int play(int act, bool forced) {
    BtlTension_SetTensionNo(static_cast<uint16_t>(act));
    BtlTension_Init(forced ? 1 : 0, a);
    shown.clear();
    for (int frame = 1; frame <= 1000; ++frame) {
      // Main runs first, so shown holds what each frame left as the last message, the ending frame
      // included, and its size equals the returned count. Group 5 with number 4 is kept as 5004.
      const bool ended = BtlTension_Main() != 0;
      int group = 0, number = 0;
      lastMsg(&group, &number);
      shown.push_back(group * 1000 + number);
      if (ended) return frame;
    }
    ADD_FAILURE() << "the tension never ended";
    return 1000;
  }

  // Frames count from 1, so a message first found at index 33 gives 34, and 0 means it never
  // appeared.
  static int firstFrameOf(const std::vector<int>& v, int msg) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] == msg) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  std::vector<int> shown;
};

TEST_F(BtlTensionTest, CowardsAndEmptyGiveBacksEndInTheirFirstFrameWithoutAWindow) {
  struct Case {
    const char* name;
    std::function<void(BTLMNS*)> setup;
    int act;
    bool forced;
  };
  const Case cases[] = {
      {"forced coward", [](BTLMNS* m) { m->coward[0] = 1; }, kPsych, true},
      {"no kept tension", [](BTLMNS* m) { m->tension_saved = 0; }, kGiveBack, false},
      {"negative kept tension", [](BTLMNS* m) { m->tension_saved = -2; }, kGiveBack, false},
      {"kept tension cancelled by the level",
       [](BTLMNS* m) {
         // The kept 1 and the level of -1 add up to 0, so nothing is left to raise.
         m->tension_saved = 1;
         m->sts.level[8] = -1;
       },
       kGiveBack, false},
      {"give-back mark set",
       [](BTLMNS* m) {
         m->tension_saved = 2;
         m->btl_flg = 0x20;
       },
       kGiveBack, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BtlMns_CopyDlvrToMns();
    c.setup(a);
    // Read after the setup, because one case starts at -1 and the level has to stay as the setup
    // left it.
    const int level = a->sts.level[8];
    RecordingCallback heard;
    EXPECT_EQ(play(c.act, c.forced), 1);
    EXPECT_EQ(a->sts.level[8], level);
    EXPECT_EQ(shown.back(), 0) << "no window opened";
    EXPECT_EQ(heard.count('a'), 0);
  }
}

TEST_F(BtlTensionTest, ACommandCowardReportsItsActionAndHandsOverToTheCowardEffect) {
  a->coward[0] = 1;
  RecordingCallback heard;
  // The coward sequence takes three frames; the tension ends on the frame after.
  EXPECT_EQ(play(kPsych, false), 4);
  // Unlike the forced coward, which ends without a report, a command still reports its action once
  // although the level does not rise.
  EXPECT_EQ(heard.count('a'), 1);
  EXPECT_EQ(a->sts.level[8], 0);
  EXPECT_EQ(shown.front(), 8001) << "the coward trait's message, not the action's";
}

TEST_F(BtlTensionTest, TheRaiseAddsTheActionsLevelsAndReportsTheAction) {
  RecordingCallback heard;
  const int frames = play(kPsych, false);
  EXPECT_EQ(a->sts.level[8], 2);
  EXPECT_EQ(firstFrameOf(shown, 5000 + kPsych), 1) << "the opening message in the first frame";
  EXPECT_GT(frames, 60) << "two counts of 30";
  EXPECT_EQ(heard.count('a'), 1);

  // The second run starts from the level 2 the first one left, since the monster is not copied
  // again, and ends at 4.
  BtlTension_SetMsgNo(8, 0, 565, 2);
  BtlTension_Init(1, a);
  int group = 0, number = 0;
  for (int i = 0; i < 1000 && BtlTension_Main() == 0; ++i) {
    if (i == 0) lastMsg(&group, &number);
  }
  EXPECT_EQ(group * 1000 + number, 8565) << "a trait's message replaces the action's";
  EXPECT_EQ(a->sts.level[8], 4);
}

TEST_F(BtlTensionTest, AGiveBackRaisesByTheKeptTensionSetsTheMarkAndNeverTriggersTraits) {
  struct Case {
    bool markedBefore;
    bool markedAfter;
  };
  // Mark 361 has to come out as it went in, so one case starts without it and one with it.
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    BtlMns_CopyDlvrToMns();
    a->tension_saved = 3;
    if (c.markedBefore) BtlMns_SetActFeat(a, 361);
    play(kGiveBack, true);
    EXPECT_EQ(a->sts.level[8], 3);
    // This is the bit that makes a give-back end in its first frame when it is already set.
    EXPECT_NE(a->btl_flg & 0x20, 0) << "the give-back mark stays set";
    EXPECT_EQ(BtlMns_IsActFeat(a, 361), c.markedAfter);
    EXPECT_FALSE(BtlMns_IsActFeat(a, 861));
  }
}

TEST_F(BtlTensionTest, Statuses38And61BlockACommandAfter31FramesOfItsMessage) {
  struct Case {
    const char* name;
    std::vector<int> statuses;
    bool forced;
    int blockMsg;  // 0: not blocked
  };
  // The blocking messages are in group 1, so 39 is looked for as 1039.
  const Case cases[] = {
      {"38", {38}, false, 39},
      {"61", {61}, false, 43},
      {"38 wins over 61", {38, 61}, false, 39},
      {"a forced tension is never blocked", {38}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BtlMns_CopyDlvrToMns();
    for (int s : c.statuses) a->sts.level[s] = 1;
    RecordingCallback heard;
    const int frames = play(kBlockable, c.forced);
    // The block message opens on frame 34 with its count at 2, so the count reaches 46 on frame 78
    // and the sequence ends on 79.
    if (c.blockMsg != 0) {
      // Counted 2 on its first frame, closed once past 45: shown 44 frames, the end on the next.
      EXPECT_EQ(frames, 34 + 44 + 1);
      EXPECT_EQ(a->sts.level[8], 0);
      EXPECT_EQ(heard.count('a'), 0);
      EXPECT_EQ(firstFrameOf(shown, 1000 + c.blockMsg), 34) << "opened on frame 1, gone on frame 32";
      for (int f = 1; f <= 31; ++f) EXPECT_EQ(shown[static_cast<std::size_t>(f - 1)], 5000 + kBlockable) << f;
    } else {
      EXPECT_EQ(a->sts.level[8], 1);
      EXPECT_EQ(firstFrameOf(shown, 1039), 0);
    }
  }
}

TEST_F(BtlTensionTest, PowerUpAndSacrificeCostATenthOfTheMaximumHp) {
  struct Case {
    int act;
    int status1;
  };
  // Both raise the level by 1 and cost 500 / 10 = 50 HP, leaving 450; kPowerUp also adds status 1.
  for (const Case& c : {Case{kPowerUp, 1}, Case{kSacrifice, 0}}) {
    BtlMns_CopyDlvrToMns();
    // The mark is set beforehand because the all-range effect would remove it, so its survival
    // shows that the effect did not run.
    BtlMns_SetActFeat(a, 565);
    RecordingCallback heard;
    play(c.act, false);
    EXPECT_EQ(a->sts.level[8], 1) << c.act;
    EXPECT_EQ(a->sts.level[1], c.status1) << c.act;
    EXPECT_EQ(a->prm.hp, 450) << c.act;
    ASSERT_FALSE(heard.events.empty());
    // Nothing may be reported after the HP cost.
    EXPECT_EQ(heard.events.back().kind, 'd');
    EXPECT_EQ(heard.events.back().change, 50);
    EXPECT_TRUE(BtlMns_IsActFeat(a, 565)) << "no all-range effect after " << c.act;
  }
}

TEST_F(BtlTensionTest, Trait565EndsWithItsAllRangeEffectAndLosesItsMark) {
  BtlMns_SetActFeat(a, 565);
  // The log is emptied first so that the one entry counted below comes from this play.
  BtlEventLog::Reset();
  play(kPsych, true);
  EXPECT_FALSE(BtlMns_IsActFeat(a, 565));
  int log[4] = {};
  ASSERT_EQ(BtlEventLog::get().featEfcLog(log, 4), 1);
  EXPECT_EQ(log[0], 565);
}

TEST_F(BtlTensionTest, HitRateByLevelSideBattleAndPiercedStatus) {
  struct Case {
    const char* name;
    int side;
    int level;
    int type;
    bool pierced;
    bool flag;
    int act;
    int rate;
  };
  // On a rate of 50, an ally at level 4 in a wild battle gets 180 percent, 50 * 180 / 100 = 90,
  // and status 31 on the target halves that to 45. An ally in a tamer battle and the enemy side
  // get 140 percent, giving 70.
  const Case cases[] = {
      {"wild ally at 4", 0, 4, 1, false, false, kHitRate, 90},
      {"pierced", 0, 4, 1, true, false, kHitRate, 45},
      {"the flag turns the piercing off", 0, 4, 1, true, true, kHitRate, 90},
      {"tamer battle", 0, 4, 2, false, false, kHitRate, 70},
      {"enemy side", 1, 4, 1, false, false, kHitRate, 70},
      {"wild ally at 1", 0, 1, 1, false, false, kHitRate, 60},
      {"lowest level", 0, -4, 1, false, false, kHitRate, 5},
      {"enemy at -1", 1, -1, 1, false, false, kHitRate, 40},
      {"level 0", 0, 0, 1, false, false, kHitRate, 50},
      {"not scaled", 0, 4, 1, false, false, kPlain, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BtlMns_CopyDlvrToMns();
    Btl_SetBtlType(static_cast<uint8_t>(c.type));
    BTLMNS* user = BtlMns_GetBtlMns(c.side, 0);
    BTLMNS* target = BtlMns_GetBtlMns(1 - c.side, 0);
    user->sts.level[8] = static_cast<int8_t>(c.level);
    if (c.pierced) target->sts.level[31] = 1;
    EXPECT_EQ(BtlTension_HitRate(user, target, c.act, 50, c.flag), c.rate);
  }
  EXPECT_EQ(BtlTension_HitRate(nullptr, t, kHitRate, 50, false), 50) << "no actor";
  // Every level of both tables, on a rate of 100.
  const int wild[9] = {10, 40, 60, 80, 100, 120, 140, 160, 180};
  const int other[9] = {10, 40, 60, 80, 100, 110, 120, 130, 140};
  Btl_SetBtlType(1);
  for (int side : {0, 1}) {
    for (int level = -4; level <= 4; ++level) {
      BtlMns_CopyDlvrToMns();
      BTLMNS* user = BtlMns_GetBtlMns(side, 0);
      user->sts.level[8] = static_cast<int8_t>(level);
      EXPECT_EQ(BtlTension_HitRate(user, BtlMns_GetBtlMns(1 - side, 0), kHitRate, 100, false),
                (side == 0 ? wild : other)[level + 4])
          << "side " << side << " level " << level;
    }
  }
}

}  // namespace
