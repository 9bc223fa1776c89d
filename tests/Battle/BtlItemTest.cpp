/*
 * Checks battle items on two levels, over an item table built in memory. BtlItemTest calls the
 * single rules directly: whether an item would help, how much it recovers, which statuses it
 * touches and whom it revives. BtlItemSeqTest plays the whole action through BtlItem_SetItem,
 * BtlItem_Init and repeated BtlItem_Main calls, then reads the results from the monsters, the last
 * window message, the camera and the recorded callbacks. The rule, the item table, the boss flag
 * and the chosen item are state shared between tests, so the fixtures set and clear them.
 */
#include "Battle/BtlItem.h"
#include "Battle/BtlEventLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "RecordingCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlSeq.h"
#include "Battle/ItemTbl.h"
#include "GameData/Item.h"
#include "romgen/ItemTblWriter.h"

namespace {

enum : int { kHerb = 1, kElixir = 2, kEther = 3, kOdd = 4, kCure = 5, kCureAll = 6, kRevive = 7, kReviveAll = 8,
             kRaise = 9, kPair = 10, kSeqHerb = 11, kOddCat = 12, kOddScout = 13, kCut = 14, kMeat = 15, kMeatSmall = 16,
             kSeqReviveAll = 17, kCureSleep = 18, kCureFour = 19, kCureThree = 20, kTreat = 21, kItemNum = 24 };

class BtlItemTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    romgen::ItemTblWriter items(kItemNum);
    auto row = [&items](int id, unsigned kind, unsigned lo, unsigned hi, unsigned range = 0, int sub = 0) {
      romgen::ItemRow r;
      r.effectKind = kind;
      r.valueMin = lo;
      r.valueMax = hi;
      r.range = range;
      r.effectSub = sub;
      items.set(id, r);
    };
    row(kHerb, 1, 30, 30);
    // With valueMin 255 and valueMax 0 the item fills the gauge instead of rolling an amount: 1 of
    // 500 HP gains 499, and the doubling rule doesn't change that.
    row(kElixir, 1, 255, 0);
    row(kEther, 2, 5, 5);
    row(kOdd, 3, 10, 10);
    row(kCure, 4, 1, 1);
    row(kCureAll, 6, 0, 0);
    // For a revival valueMax decides the result: 50 brings a monster of 100 HP back with 51.
    // kSeqReviveAll has a valueMin of 100 instead of 0 and still ends at 51.
    row(kRevive, 1, 0, 50);
    row(kReviveAll, 1, 0, 50, 1);
    row(kRaise, 1, 0, 50, 0, 1);
    row(kPair, 31, 1, 1);
    row(kCureSleep, 5, 0, 0);
    row(kCureFour, 32, 0, 0);
    row(kCureThree, 33, 0, 0);
    row(kTreat, 30, 0, 0);
    // Rows for the whole action: category and the effect's fields.
    auto seq = [&items](int id, unsigned category, unsigned kind, unsigned lo, unsigned hi, int sub = 0, unsigned range = 0) {
      romgen::ItemRow r;
      r.category = category;
      r.effectKind = kind;
      r.valueMin = lo;
      r.valueMax = hi;
      r.effectSub = sub;
      r.range = range;
      items.set(id, r);
    };
    seq(kSeqHerb, 1, 1, 30, 30);
    seq(kOddCat, 5, 3, 30, 30);  // neither HP nor MP: a recovery of 0
    seq(kOddScout, 5, 1, 30, 30, 47);
    seq(kCut, 12, 0, 0, 0);
    seq(kMeat, 11, 0, 10, 10);
    seq(kMeatSmall, 11, 0, 10, 200);
    seq(kSeqReviveAll, 8, 1, 100, 50, 0, 1);
    m_items = items.bytes();
    // The rows are handed over from byte 8 of the writer's output. The bytes sit in a member so
    // that they outlive SetUp and are still there when TearDown releases the table.
    Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(m_items.data() + 8), kItemNum);
    Btl_SetRule(0);
  }
  void TearDown() override {
    Btl_SetRule(0);
    Item_ReleaseItemTbl();
    BattleTest::TearDown();
  }
  // Fills the four ally slots and enemy slot 0 with equal monsters and returns the first ally.
  // Calling it again starts afresh: a status set by one case is gone in the next, which the cases
  // that expect false rely on.
  BTLMNS* line(int hp, int hpmax) {
    for (int slot = 0; slot < 4; ++slot) put(0, slot, kSmall, hp, hpmax);
    put(1, 0, kSmall, hp, hpmax);
    BtlMns_CopyDlvrToMns();
    return BtlMns_GetBtlMns(0, 0);
  }
  std::vector<unsigned char> m_items;
};

TEST_F(BtlItemTest, InBattleEachCureLooksAtItsOwnStatus) {
  struct Case {
    int item;
    int status;  // put on the monster; -1 none
    bool usable;
  };
  // An item that cures a pair is usable when either status is there, so kPair accepts 10 and 11,
  // while kCureFour takes just 10 and kCureThree just 11.
  const Case cases[] = {
      {kCure, 6, true},       {kCure, 9, false},       {kCureSleep, 9, true},  {kCureSleep, 6, false},
      {kPair, 10, true},      {kPair, 11, true},       {kPair, 6, false},      {kCureFour, 10, true},
      {kCureFour, 11, false}, {kCureThree, 11, true},  {kCureThree, 10, false},
  };
  for (const Case& c : cases) {
    // Joins both values in one number for the failure text: item 5 with status 6 shows as 506.
    SCOPED_TRACE(c.item * 100 + c.status);
    BTLMNS* m = line(20, 30);
    if (c.status >= 0) m->sts.level[c.status] = 1;
    EXPECT_EQ(BtlItem_CheckUseEfficacy(m, c.item), c.usable);
  }
  // The scout treat works only on a monster not yet won over by one.
  line(20, 30);
  BTLMNS* enemy = BtlMns_GetBtlMns(1, 0);
  enemy->info->sct_bonus = 0;
  EXPECT_TRUE(BtlItem_CheckUseEfficacy(enemy, kTreat));
  enemy->info->sct_bonus = 1;
  EXPECT_FALSE(BtlItem_CheckUseEfficacy(enemy, kTreat));
}

TEST_F(BtlItemTest, RecoveryFillsCutsAndDoublesOnlyRolledAmounts) {
  struct Case {
    int item;
    uint64_t rule;
    int hp, hpmax;
    int gain;
    int side = 0;
  };
  // From 10 of 100 HP the herb gives 30, or 60 under rule 0x400; from 90 the gain is cut to the 10
  // that still fit. Effect kind 3 recovers nothing and returns -1, which is why the HP check below
  // clamps the gain at 0.
  const Case cases[] = {
      {kHerb, 0, 10, 100, 30},    {kHerb, 0x400, 10, 100, 60}, {kHerb, 0, 90, 100, 10},
      {kElixir, 0, 1, 500, 499},  {kElixir, 0x400, 1, 500, 499}, {kOdd, 0, 10, 100, -1},
      {kHerb, 0x400, 10, 100, 30, 1},  // the rule doubles the allies' recoveries only
  };
  for (const Case& c : cases) {
    BTLMNS* m = line(c.hp, c.hpmax);
    if (c.side != 0) m = BtlMns_GetBtlMns(c.side, 0);
    Btl_SetRule(c.rule);
    EXPECT_EQ(BtlItem_UseRecoverItem(m, c.item), c.gain) << c.item << " rule " << c.rule;
    EXPECT_EQ(BtlMns_GetPrmHp(m), c.hp + std::max(c.gain, 0));
  }
  // The last case leaves rule 0x400 set, so it is cleared before the plain MP amount is checked.
  Btl_SetRule(0);
  BTLMNS* m = line(100, 100);
  BtlMns_SetPrmMp(m, 10);
  EXPECT_EQ(BtlItem_UseRecoverItem(m, kEther), 5);
  EXPECT_EQ(BtlMns_GetPrmMp(m), 15);
}

TEST_F(BtlItemTest, StatusListsKeepToTheirRoom) {
  uint8_t list[kBtlItemInflStatusMax] = {};
  // Without a monster the list depends on the item alone. It names what the item can affect, not
  // what a monster currently has.
  ASSERT_EQ(BtlItem_GetInflStatus(nullptr, kCure, list, kBtlItemInflStatusMax), 1);
  EXPECT_EQ(list[0], 6);
  ASSERT_EQ(BtlItem_GetInflStatus(nullptr, kPair, list, kBtlItemInflStatusMax), 2);
  EXPECT_EQ(list[1], 11);
  EXPECT_EQ(BtlItem_GetInflStatus(nullptr, kHerb, list, kBtlItemInflStatusMax), 0);
  // The fixture's rows 6 and 9 carry bit 0; the whole cure lists both, and never past the room.
  const int all = BtlItem_GetInflStatus(nullptr, kCureAll, list, kBtlItemInflStatusMax);
  EXPECT_EQ(all, 2);
  // The second byte is a marker beyond the stated room of 1; if it changes, the function wrote
  // past the limit.
  uint8_t one[2] = {0, 0xEE};
  EXPECT_EQ(BtlItem_GetInflStatus(nullptr, kCureAll, one, 1), 1);
  EXPECT_EQ(one[1], 0xEE);
  // A status held for good (turn 254) is left out for a given monster.
  BTLMNS* m = line(100, 100);
  // The field is signed, so 254 is stored as -2. Status 9 is still listed below although the
  // monster doesn't have it.
  m->sts.turn[6] = static_cast<int8_t>(-2);
  ASSERT_EQ(BtlItem_GetInflStatus(m, kCureAll, list, kBtlItemInflStatusMax), 1);
  EXPECT_EQ(list[0], 9);
}

TEST_F(BtlItemTest, EachEffectKindListsItsStatuses) {
  struct Case {
    unsigned kind;
    std::vector<int> statuses;
  };
  // Several kinds share a status, such as 8 and 35 for status 1, and kinds without a status must
  // return an empty list.
  const std::vector<Case> cases = {
      {4, {6}},   {5, {9}},   {7, {16}},  {8, {1}},   {35, {1}},  {9, {22}},  {10, {5}},  {31, {10, 11}},
      {32, {10}}, {33, {11}}, {34, {8}},  {36, {2}},  {39, {2}},  {37, {3}},  {40, {3}},  {38, {4}},
      {41, {4}},  {1, {}},    {11, {}},   {42, {}},
  };
  romgen::ItemTblWriter items(kItemNum);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    romgen::ItemRow r;
    r.effectKind = cases[i].kind;
    items.set(static_cast<int>(i) + 1, r);
  }
  // This replaces the bytes SetUp registered, so the table has to be set again before the next
  // item call.
  m_items = items.bytes();
  Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(m_items.data() + 8), kItemNum);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    uint8_t list[kBtlItemInflStatusMax] = {};
    const int n = BtlItem_GetInflStatus(nullptr, static_cast<int>(i) + 1, list, kBtlItemInflStatusMax);
    // A negative count is clamped to 0, since an end before the start would make an invalid range.
    EXPECT_EQ(std::vector<int>(list, list + std::max(n, 0)), cases[i].statuses) << "effect kind " << cases[i].kind;
  }
}

TEST_F(BtlItemTest, NumberKindsByEffectKind) {
  EXPECT_EQ(BtlItem_GetInflParam(kHerb), 3);
  EXPECT_EQ(BtlItem_GetInflParam(kEther), 4);
  EXPECT_EQ(BtlItem_GetInflParam(kCure), 0);
  EXPECT_EQ(BtlItem_GetInflParam(0), 0);
  // The number kind is separate from whether an item recovers: kind 3 reports 3 here, yet
  // BtlItem_UseRecoverItem returns -1 for it. Kind 34 touches a status but has no number.
  const unsigned kinds[][2] = {{1, 3},  {2, 4},  {3, 3},  {13, 3}, {14, 4}, {15, 5}, {16, 6}, {17, 7},
                               {18, 8}, {35, 5}, {36, 6}, {37, 7}, {38, 8}, {39, 6}, {40, 7}, {41, 8},
                               {42, 3}, {4, 0},  {12, 0}, {19, 0}, {34, 0}, {43, 0}};
  romgen::ItemTblWriter items(kItemNum);
  int id = 1;
  for (const auto& k : kinds) {
    romgen::ItemRow r;
    r.effectKind = k[0];
    items.set(id++, r);
  }
  m_items = items.bytes();
  Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(m_items.data() + 8), kItemNum);
  // Ids were given out in list order from 1, so the second pass must restart there to meet the
  // same rows.
  id = 1;
  for (const auto& k : kinds) EXPECT_EQ(BtlItem_GetInflParam(id++), k[1]) << "effect kind " << k[0];
}

TEST_F(BtlItemTest, RevivalBringsBackTheDeadAndNeverLowersTheLiving) {
  BTLMNS* m = line(100, 100);
  m->prm.death = 1;
  BtlMns_SetPrmHp(m, 0);
  RecordingCallback menus;
  EXPECT_EQ(BtlItem_ReviveMonster(m, kRevive, 0), 1);
  EXPECT_EQ(BtlMns_GetPrmHp(m), 51);
  EXPECT_EQ(m->prm.death, 0);
  ASSERT_EQ(menus.count('d'), 1);
  // The reported change is old HP minus new HP, so gains are negative: 0 to 51 gives -51, and
  // further down 20 to 51 gives -31.
  EXPECT_EQ(menus.events.back().change, -51);
  // A living monster is handled only by an item of second kind 1, and only ever gains.
  BTLMNS* alive = BtlMns_GetBtlMns(0, 1);
  BtlMns_SetPrmHp(alive, 80);
  EXPECT_EQ(BtlItem_ReviveMonster(alive, kRevive, 0), 0);
  // The item counts as handled and still reports a change, of 0, because 51 would be less than the
  // 80 HP the monster has.
  EXPECT_EQ(BtlItem_ReviveMonster(alive, kRaise, 0), 1);
  EXPECT_EQ(BtlMns_GetPrmHp(alive), 80);
  EXPECT_EQ(menus.events.back().change, 0);
  BtlMns_SetPrmHp(alive, 20);
  EXPECT_EQ(BtlItem_ReviveMonster(alive, kRaise, 0), 1);
  EXPECT_EQ(BtlMns_GetPrmHp(alive), 51);
  EXPECT_EQ(menus.events.back().change, -31);
}

TEST_F(BtlItemTest, AWholeSideRevivalHandlesEveryDeadSlot) {
  line(100, 100);
  for (int slot : {1, 3}) {
    BTLMNS* m = BtlMns_GetBtlMns(0, slot);
    m->prm.death = 1;
    BtlMns_SetPrmHp(m, 0);
  }
  // The item's range of 1 makes it work on the whole side, so no monster is passed, and the result
  // counts the two revived.
  EXPECT_EQ(BtlItem_ReviveMonster(nullptr, kReviveAll, 0), 2);
  EXPECT_EQ(BtlMns_GetPrmHp(BtlMns_GetBtlMns(0, 3)), 51);
  EXPECT_EQ(BtlMns_GetPrmHp(BtlMns_GetBtlMns(0, 0)), 100);
}


class BtlItemSeqTest : public BtlItemTest {
protected:
  void SetUp() override {
    BtlItemTest::SetUp();
    BtlD2d_Init();
    BtlItem_InitStaticVariable();
    BtlSct_InitStaticVariable();
    BtlEventLog::Reset();
    BtlDlvr_SetBossFlg(0);
  }
  void TearDown() override {
    BtlDlvr_SetBossFlg(0);
    BtlItemTest::TearDown();
  }
  // The whole action; the number of frames.
  static int play(int item, int side, int slot) {
    BtlItem_SetItem(static_cast<uint16_t>(item), static_cast<uint8_t>(side), static_cast<uint8_t>(slot));
    BtlItem_Init();
    for (int frame = 1; frame <= kFrameCap; ++frame) {
      if (BtlItem_Main() != 0) return frame;
      BtlMns_Update();
    }
    ADD_FAILURE() << "the item action never ended";
    return kFrameCap;
  }
  static void lastMsg(int* group, int* file, int* number) {
    int palette = 0;
    D2BtlGetLastWndMsg(group, file, number, &palette);
  }
};

TEST_F(BtlItemSeqTest, AnItemWithoutEffectGoesFromTheThrowToItsEffectState) {
  struct Case {
    int item;
    int gain;
    bool scouting;  // ended in the scouting state (message 43)
  };
  // The second and third items share category 5, and effectSub 47 is what sends the third to
  // scouting. The second recovers 0 but still reports a change, while scouting reports none.
  const Case cases[] = {{kSeqHerb, 30, false}, {kOddCat, 0, false}, {kOddScout, 0, true}};
  for (const Case& c : cases) {
    BTLMNS* m = line(10, 100);
    RecordingCallback menus;
    play(c.item, 0, 0);
    EXPECT_EQ(BtlMns_GetPrmHp(m) - 10, c.gain) << c.item;
    int group = 0, file = 0, number = 0;
    lastMsg(&group, &file, &number);
    EXPECT_EQ(group == 1 && number == 43, c.scouting) << c.item;
    EXPECT_EQ(BtlItem_CheckActItem(), false) << "the choice is used up";
    EXPECT_EQ(menus.count('d'), c.scouting ? 0 : 1) << c.item;
  }
}

// The category picks the effect state: each outcome below belongs to one state only.
TEST_F(BtlItemSeqTest, TheCategoryPicksTheEffect) {
  struct Case {
    const char* name;
    unsigned category;
    unsigned kind;
    unsigned lo;
    unsigned hi;
    int side;  // of the target
    int hp;    // expected afterwards, from 50 of 100
    int status6;
  };
  // The side is chosen to suit the effect, allies for recovery and status, the enemy for damage.
  // Kind 4 stands for status 6 in the cures too, but under category 2 the item puts it on, so
  // level 6 ends at 1.
  const Case cases[] = {
      {"recovery", 1, 1, 30, 30, 0, 80, 0},
      {"status", 2, 4, 1, 1, 0, 50, 1},
      {"damage", 10, 0, 20, 20, 1, 30, 0},
      {"HP to one", 12, 0, 0, 0, 1, 1, 0},
  };
  // The number equals kCureSleep, which does no harm because each case installs a table holding
  // just this row.
  constexpr int kProbe = 18;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    romgen::ItemTblWriter items(kItemNum);
    romgen::ItemRow r;
    r.category = c.category;
    r.effectKind = c.kind;
    r.valueMin = c.lo;
    r.valueMax = c.hi;
    items.set(kProbe, r);
    m_items = items.bytes();
    Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(m_items.data() + 8), kItemNum);
    line(50, 100);
    play(kProbe, c.side, 0);
    const BTLMNS* m = BtlMns_GetBtlMns(c.side, 0);
    EXPECT_EQ(BtlMns_GetPrmHp(m), c.hp);
    EXPECT_EQ(m->sts.level[6], c.status6);
  }
}

// The camera on one target follows its body size class: 21 for the middle class, else 20, and
// the large monster's own slot camera by side; a whole side takes 27, 28 with a middle-class
// monster, or the large-monster side camera 30 (allies) or 29 (enemies).
TEST_F(BtlItemSeqTest, TheTargetCameraFollowsTheBodySizeClass) {
  BtlCam_Init();
  for (int slot : {0, 20, 21, 27, 28, 29, 30, 50, 77, 81}) ASSERT_EQ(BtlCam_SetMove(slot, BTLCAM_FIXED), 1);
  struct Case {
    int kind;  // of the target side's monster in slot 0
    int side;
    int slot;  // 4: the whole side
    int camera;
  };
  const Case cases[] = {{kSmall, 0, 0, 20}, {kMedium, 0, 0, 21}, {kLarge, 0, 0, 77}, {kLarge, 1, 0, 81},
                        {kSmall, 0, 4, 27}, {kMedium, 1, 4, 28}, {kLarge, 0, 4, 30}, {kLarge, 1, 4, 29}};
  for (const Case& c : cases) {
    put(c.side, 0, c.kind, 10, 100);
    // The other side gets a small monster, so a medium or large class can come from the target
    // side alone.
    put(1 - c.side, 0, kSmall, 10, 100);
    BtlMns_CopyDlvrToMns();
    play(kSeqHerb, c.side, c.slot);
    EXPECT_EQ(BtlCam_GetCurCam(), c.camera) << "kind " << c.kind << " side " << c.side << " slot " << c.slot;
  }
  BtlCam_Term();
}

TEST_F(BtlItemSeqTest, HpToOneSparesOneHpMonstersAndBosses) {
  struct Case {
    int hp;
    bool boss;
    int after;
    int toler12 = 0;
  };
  // A value of 2 at index 12 of the tolerances blocks the effect, while 0 and 1 let it through. A
  // monster at 1 HP has nothing to lose, so no change is reported for it.
  const Case cases[] = {{50, false, 1}, {1, false, 1}, {50, true, 50}, {50, false, 50, 2}, {50, false, 1, 1}};
  for (const Case& c : cases) {
    BTLMNS* m = line(c.hp, 100);
    // Written for every case, zero included, so that the previous case's tolerance can't linger.
    reinterpret_cast<uint8_t*>(&m->info->toler)[12] = static_cast<uint8_t>(c.toler12);
    BtlDlvr_SetBossFlg(c.boss ? 1 : 0);
    RecordingCallback menus;
    play(kCut, 0, 0);
    EXPECT_EQ(BtlMns_GetPrmHp(m), c.after) << c.hp << " boss " << c.boss;
    EXPECT_EQ(menus.count('d'), c.after != c.hp ? 1 : 0);
  }
}

// An enemy target that has left is replaced by the first enemy still there.
TEST_F(BtlItemSeqTest, AnItemOnAnEnemyThatLeftFallsOnTheFirstEnemyLeft) {
  line(50, 100);
  put(1, 1, kSmall, 50, 100);
  BtlMns_CopyDlvrToMns();
  BtlMns_GetBtlMns(1, 0)->info->absent = 1;
  ASSERT_FALSE(BtlMns_CheckExsit(BtlMns_GetBtlMns(1, 0)));
  BtlItem_SetItem(static_cast<uint16_t>(kCut), 1, 0);
  BtlItem_Init();
  // The new target is chosen in BtlItem_Init, so no frame has to be played to see it.
  EXPECT_EQ(BtlItem_GetInfo().slot, 1);
  BtlItem_SetItem(static_cast<uint16_t>(kCut), 1, 1);
  BtlItem_Init();
  EXPECT_EQ(BtlItem_GetInfo().slot, 1) << "a target still there keeps its slot";
  // Neither action was played to its end, so the chosen item is still pending and is cleared here.
  BtlItem_InitStaticVariable();
}

TEST_F(BtlItemSeqTest, MeatThatFillsTheGaugeShowsItsMessageFor61Frames) {
  line(100, 100);
  // Both rows have valueMin 10 and differ in valueMax, 200 against 10, so the extra frames are the
  // message's. The partial one goes first, since the last message could otherwise still be the one
  // it must not show.
  const int partial = play(kMeatSmall, 1, 0);
  int group = 0, file = 0, number = 0;
  lastMsg(&group, &file, &number);
  EXPECT_FALSE(group == 1 && file == 2 && number == 10);
  const int full = play(kMeat, 1, 0);
  lastMsg(&group, &file, &number);
  EXPECT_TRUE(group == 1 && file == 2 && number == 10);
  EXPECT_EQ(full - partial, 61);
}

TEST_F(BtlItemSeqTest, AWholeSideRevivalRunsTheAwakeHealOfEachPresentSlotInOrder) {
  line(100, 100);
  for (int slot : {1, 3}) {
    BTLMNS* m = BtlMns_GetBtlMns(0, slot);
    m->prm.death = 1;
    BtlMns_SetPrmHp(m, 0);
    m->info->feat.id[0] = 367;
  }
  // The gap lies between the two dead slots: the walk has to skip slot 2 and still reach slot 3.
  BtlMns_GetBtlMns(0, 2)->exist = 0;
  play(kSeqReviveAll, 0, 4);
  EXPECT_EQ(BtlMns_GetPrmHp(BtlMns_GetBtlMns(0, 1)), 51);
  EXPECT_EQ(BtlMns_GetPrmHp(BtlMns_GetBtlMns(0, 3)), 51);
  EXPECT_EQ(BtlEventLog::get().tkg, 2) << "one awake heal for each revived slot";
  EXPECT_EQ(BtlTkgView::skill(), 416);
  // The feature was set on this slot above and must no longer be active once its awake heal has
  // run.
  EXPECT_FALSE(BtlMns_IsActFeat(BtlMns_GetBtlMns(0, 3), 367));
}

}  // namespace
