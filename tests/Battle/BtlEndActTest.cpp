/*
 * Steps the sequence that follows a monster's action in battle and checks what it does to the
 * actor's HP, MP, statuses and messages. Each test places an actor with the statuses and traits it
 * needs, lets play() restart the sequence and call it frame by frame until it answers nonzero,
 * then compares the values before and after. The sequence finds its monster through the battle's
 * shared state. Action counts, field attribute and skip flags are shared too, so they must be put
 * back between cases and tests.
 */
#include "Battle/BtlEndAct.h"

#include <gtest/gtest.h>

#include <vector>

#include "FeatBtlFixture.h"
#include "RecordingCallback.h"
#include "Battle/BattleHooks.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"
#include "RecordingSounds.h"

namespace {

class BtlEndActTest : public TraitTest {
protected:
  void SetUp() override {
    TraitTest::SetUp();
    setRates({});
    turnstate::setFldAttr(0);
    turnstate::setActCnt(1);
    // With both counts at 1 this is the monster's last action; a monster count of 2 makes the
    // sequence skip its work.
    turnstate::setMnsActCnt(1);
    BtlEndAct_InitStaticVariable();
  }

  void TearDown() override {
    turnstate::setFldAttr(0);
    TraitTest::TearDown();
  }

  // The monster at side 0, slot 0 becomes the battle's actor, the one the sequence works on; the
  // enemy at side 1 only fills the other side.
  BTLMNS* actor(int hp, int hpmax, std::initializer_list<int> feats = {}) {
    put(1, 0, kSmall, 100, 100);
    BTLMNS* m = enter(0, 0, hp, hpmax, feats);
    BtlMainDetail::state().actor = m;
    return m;
  }

  // Frames until the sequence ends; the monsters' frame runs after each, so a fall ends.
  static int play() {
    BtlEndAct_Init();
    for (int frame = 1; frame <= kFrameCap; ++frame) {
      if (BtlEndAct_Main() != 0) return frame;
      BtlMns_Update();
    }
    ADD_FAILURE() << "the end of the action never ended";
    return kFrameCap;
  }

  // Returns the message number alone and hands the group back through the pointer; file and
  // palette are dropped.
  static int lastMsg(int* group) {
    int file = 0, number = 0, palette = 0;
    D2BtlGetLastWndMsg(group, &file, &number, &palette);
    return number;
  }
};

// Level 1 takes a sixteenth of the maximum, level 2 an eighth, level 3 a sixth, level 4 a quarter,
// and level 5 or more all of it, rounded up: 100 / 16 = 6.25 gives 7.
TEST_F(BtlEndActTest, PoisonTakesAShareOfTheMaximumByLevel) {
  struct Case {
    int level;
    int hpmax;
    int taken;
  };
  // The maxima of 17, 9, 7 and 5 show each level's rounding up.
  const Case cases[] = {{1, 100, 7}, {2, 100, 13}, {3, 100, 17}, {4, 100, 25}, {5, 100, 100}, {9, 100, 100},
                        {1, 1, 1},   {1, 17, 2},   {2, 9, 2},    {3, 7, 2},    {4, 5, 2},
                        // Whole multiples round to the share itself.
                        {1, 16, 1},  {2, 8, 1},    {3, 6, 1},    {4, 4, 1}};
  const RecordingSounds recorder;
  std::vector<uint32_t>& sounds = RecordingSounds::played();
  for (const Case& c : cases) {
    BTLMNS* m = actor(c.hpmax, c.hpmax);
    m->sts.level[6] = static_cast<int8_t>(c.level);
    RecordingCallback menus;
    // The recorded list is shared by the cases, so it is emptied for sounds[0] to be this case's
    // first sound.
    sounds.clear();
    play();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0], c.level == 1 ? 16778077u : 16778078u) << "the light sound of level 1 only";
    EXPECT_EQ(BtlMns_GetPrmHp(m), c.hpmax - c.taken) << "level " << c.level;
    ASSERT_GE(menus.count('d'), 1);
    EXPECT_EQ(menus.events[0].change, c.taken);
    // Besides levels 5 and 9 this holds for a maximum of 1 at level 1, whose sixteenth rounds up
    // to the whole HP.
    if (c.taken == c.hpmax) {
      EXPECT_FALSE(BtlMns_CheckExsit(m)) << "the fall has ended before the sequence";
    }
  }
}

TEST_F(BtlEndActTest, EachPoisonStepWaitsTheSameFramesBeforeTheDamage) {
  BTLMNS* m = actor(100, 100);
  // 0 means that no damage has been seen yet; frames count from 1, so it can't be mistaken for
  // one.
  int first[2] = {};
  for (int& at : first) {
    m->sts.level[6] = 1;
    BtlEndAct_Init();
    // Read anew in each round, because the second starts from the 93 HP the first left.
    const int hp = BtlMns_GetPrmHp(m);
    for (int frame = 1; frame <= kFrameCap; ++frame) {
      const int done = BtlEndAct_Main();
      if (at == 0 && BtlMns_GetPrmHp(m) != hp) at = frame;
      if (done != 0) break;
    }
  }
  EXPECT_GT(first[0], 10);
  EXPECT_EQ(first[0], first[1]);
}

TEST_F(BtlEndActTest, NothingHappensWhenTheActionIsSkipped) {
  struct Case {
    const char* name;
    void (*arrange)(BTLMNS*);
  };
  const Case cases[] = {
      {"member change", [](BTLMNS*) { BtlMainDetail::state().changeParty = 1; }},
      {"retry", [](BTLMNS*) { BtlMainDetail::state().retry = 1; }},
      {"not the last action", [](BTLMNS*) { turnstate::setMnsActCnt(2); }},
      {"iron body", [](BTLMNS* m) { m->sts.level[30] = 1; }},
      {"imitating", [](BTLMNS* m) {
         m->sts.level[36] = 1;
         m->mane_cnt = 1;
       }},
  };
  for (const Case& c : cases) {
    // Poison and regeneration are both armed, so a sequence that did run would have work to do and
    // would not end in its first frame.
    BTLMNS* m = actor(50, 100, {14});
    m->sts.level[6] = 2;
    m->sts.level[28] = 1;
    c.arrange(m);
    EXPECT_EQ(play(), 1) << c.name;
    EXPECT_EQ(BtlMns_GetPrmHp(m), 50) << c.name;
    BtlMainDetail::state().changeParty = 0;
    BtlMainDetail::state().retry = 0;
    turnstate::setMnsActCnt(1);
  }
}

// A heal has a floor of 10 and a cap of 200, or 300 with trait 514. Field bit 0x10 turns it into a
// loss, which also strikes at full HP, where a heal is left out. At 5 HP the loss of 10 shows as
// -5, since HP stops at 0.
TEST_F(BtlEndActTest, RegenerationHealsTenToItsCapOrTakesAsMuchOnADrainingField) {
  struct Case {
    std::initializer_list<int> feats;
    bool flag;  // status 28
    int hp, hpmax;
    unsigned short fld;
    int change;  // HP after minus before
    int msg;     // group 8 message, 0 none
  };
  const Case cases[] = {
      {{}, true, 50, 100, 0, 10, 14},          // 4-5 raised to 10
      {{}, true, 1, 9999, 0, 200, 14},
      {{514}, true, 1, 9999, 0, 300, 514},
      {{14}, false, 1, 9999, 0, 200, 14},
      {{}, true, 100, 100, 0, 0, 0},            // full HP: no step, no message
      {{}, true, 100, 100, 0x10, -10, 14},
      {{}, true, 5, 100, 0x10, -5, 14},         // the loss kills
  };
  for (const Case& c : cases) {
    BTLMNS* m = actor(c.hp, c.hpmax, c.feats);
    if (c.flag) m->sts.level[28] = 1;
    turnstate::setFldAttr(c.fld);
    // Clears the message of the case before, so that number 0 afterwards means this run showed
    // none.
    D2BtlDeleteWndMsg();
    BtlD2d_Init();
    // Created after the setup, so bounds()[0] is the first draw of the sequence itself.
    DrawLog log;
    play();
    EXPECT_EQ(BtlMns_GetPrmHp(m) - c.hp, c.change) << c.hp << "/" << c.hpmax << " field " << c.fld;
    if (c.flag && c.change != 0) {
      ASSERT_FALSE(log.bounds().empty());
      EXPECT_EQ(log.bounds()[0], 11) << "the status regeneration rolls 90 to 100 percent";
    }
    int group = 0;
    const int number = lastMsg(&group);
    EXPECT_EQ(c.msg != 0 ? group == 8 && number == c.msg : number == 0, true) << c.hp << "/" << c.hpmax;
    if (c.hp + c.change <= 0) {
      EXPECT_FALSE(BtlMns_CheckExsit(m));
    }
  }
}

TEST_F(BtlEndActTest, TheEmptyMpTraitActsOncePerBattle) {
  BTLMNS* m = actor(100, 100, {558});
  BtlMns_SetPrmMp(m, 0);
  play();
  EXPECT_EQ(m->sts.level[87], 1);
  EXPECT_NE(m->btl_flg & 0x80, 0);
  // Takes away the status but not bit 0x80 of btl_flg, which is what keeps the second run from
  // raising it again.
  BtlMns_ClrStatus(m, 87, false);
  ASSERT_EQ(m->sts.level[87], 0);
  play();
  EXPECT_EQ(m->sts.level[87], 0) << "the flag bit stays set";
}

// The drain takes a fifth of the MP, rounded up by adding 4 before the division: 21 gives 25 / 5 =
// 5. Regeneration follows the HP pattern with a floor of 5 and, for trait 515, a cap of 150.
TEST_F(BtlEndActTest, MpDrainAndMpRegeneration) {
  struct Case {
    std::initializer_list<int> feats;
    int drain;  // status 69
    int mp;
    unsigned short fld;
    int change;
    int mpmax = 20;
  };
  const Case cases[] = {
      {{}, 1, 20, 0, -4},       // (20 + 4) / 5
      {{}, 1, 21, 0, -5, 21},   // (21 + 4) / 5
      {{15}, 0, 10, 0, 5},      // at least 5
      {{15}, 0, 20, 0, 0},      // full
      {{15}, 0, 10, 0x10, -5},  // lost on a draining field
      {{515}, 0, 1, 0, 150, 9999},  // the stronger trait's cap
  };
  for (const Case& c : cases) {
    BTLMNS* m = actor(100, 100, c.feats);
    m->prm.mpmax = static_cast<int16_t>(c.mpmax);
    BtlMns_SetPrmMp(m, c.mp);
    m->sts.level[69] = static_cast<int8_t>(c.drain);
    turnstate::setFldAttr(c.fld);
    play();
    EXPECT_EQ(BtlMns_GetPrmMp(m) - c.mp, c.change) << c.mp << " field " << c.fld;
  }
}

}  // namespace
