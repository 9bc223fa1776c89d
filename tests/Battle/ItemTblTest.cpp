/*
 * Checks what items do to a monster outside battle, and the accessors of the item table, on tables
 * written by romgen. SetUp loads one row per effect under test plus a single monster kind that
 * supplies the growth limits. The tests then pair Item_CheckUseEfficacy, which tells whether an
 * item would work, with Item_SetUseEfficacy, which applies it to the monster and returns a result
 * whose meaning depends on the effect. Both tables are global to the program, so TearDown releases
 * them.
 */
#include "Battle/ItemTbl.h"

#include <gtest/gtest.h>

#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynRnd.h"
#include "Script/MsgHooks.h"
#include "../GameData/TableFiles.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/ItemTblWriter.h"

namespace {

// Numbering starts at 1, which leaves row 0 unset. The numbers also feed the expected prices and
// sort ids, so inserting an item in the middle shifts those of the items after it.
enum : int {
  kHerb = 1,
  kFullHerb,
  kDew,
  kRevive,
  kReviveSure,
  kLivingRevive,
  kCure,
  kSeed,
  kHpSeed,
  kPip,
  kMagazine,
  kBattleOnly,
  kNever,
  kLevel,
  kUnknown,
  kCureSleep,  // kinds 5, 6, 31, 32 and 33, the other cures
  kCureAll,
  kCureBoth,
  kCureFour,
  kCureThree,
};

// The one item name of these tests, in message code; the message engine loads none here.
const unsigned char kDewName[] = {0x31, 0x32, 0xE3, 0x1B};

class ItemTblTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Rows 0 to 63 exist; the tests use 900 and 2000 as numbers past the end.
    romgen::ItemTblWriter w(64);
    auto item = [&](int id, unsigned kind, unsigned lo, unsigned hi, int sub = 0, unsigned category = 2) {
      romgen::ItemRow r;
      r.effectKind = kind;
      r.valueMin = lo;
      r.valueMax = hi;
      r.effectSub = sub;
      r.category = category;
      // A full break rate makes the Item_JudgeBreak check independent of the random draw.
      r.breakRate = 100;
      r.iconKind = 12;
      // Only the herb gets the flag, so the raw byte read in RowAccessors has both a 1 and a 0 to
      // find.
      r.presentable = id == kHerb ? 1 : 0;
      r.buyPrice = 10u * id;
      r.nameSort = 100 + id;
      w.set(id, r);
    };
    item(kHerb, 1, 30, 30);
    // The lower value is above the upper one here, and the recovery test still expects exactly
    // 255.
    item(kFullHerb, 1, 255, 7);
    item(kDew, 2, 5, 5);
    // For revivals the first value is the chance in percent, and the second is added to the
    // result.
    item(kRevive, 3, 0, 50, 0, 8);
    item(kReviveSure, 3, 100, 0, 0, 8);
    item(kLivingRevive, 3, 100, 50, 1, 8);
    item(kCure, 4, 0, 0);
    item(kSeed, 15, 5, 5, 0, 5);
    item(kHpSeed, 13, 5, 5, 0, 5);
    item(kPip, 12, 3, 3, 0, 5);
    item(kMagazine, 24, 1, 0, 0, 0);
    item(kBattleOnly, 9, 0, 0);
    item(kNever, 20, 0, 0);
    item(kLevel, 48, 0, 0, 0, 5);
    item(kUnknown, 60, 0, 0, 0, 16);
    item(kCureSleep, 5, 0, 0);
    item(kCureAll, 6, 0, 0);
    item(kCureBoth, 31, 0, 0);
    item(kCureFour, 32, 0, 0);
    item(kCureThree, 33, 0, 0);
    m_bytes = w.bytes();
    m_files.write("ItemTbl.bin", m_bytes);
    ASSERT_TRUE(Item_ReadItemTbl(0));

    romgen::EnmyKindTblWriter kinds;
    romgen::EnmyKindRow r;
    r.rank = 2;
    // The third limit, 53, is the one for attack: a seed worth 5 can lift the monster's 50 by only
    // 3.
    r.baseMax = {100, 100, 53, 100, 100, 100};
    kinds.set(1, r);
    m_files.write("EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  void TearDown() override {
    Item_ReleaseTbl();
    EnmyKind_ReleaseEnmyKindTbl();
  }
  // Starts from all zeros, so the monster is not dead, has no field status and holds no skill
  // points. Its kind must be the row set in SetUp, or the seeds would find other limits. MP starts
  // full, which is why the dew is refused at first.
  MONSTER_INFO monster(int hp, int hpmax) {
    MONSTER_INFO m = {};
    m.kind = 1;
    m.prm.hp = static_cast<int16_t>(hp);
    m.prm.hpmax = static_cast<int16_t>(hpmax);
    m.prm.mpmax = 40;
    m.prm.mp = 40;
    m.prm.attack = 50;
    m.prm.level = 1;
    return m;
  }
  TableFiles m_files;
  std::vector<unsigned char> m_bytes;
  FEAT m_feat = makeFeat({263});
};

TEST_F(ItemTblTest, RecoveryFillsUpToTheMaximum) {
  MONSTER_INFO m = monster(90, 100);
  EXPECT_TRUE(Item_CheckUseEfficacy(&m, &m_feat, kHerb, nullptr));
  // The result is the item's amount, not the gain: 30 is returned although HP rises only from 90
  // to 100.
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kHerb, nullptr, 1), 30);
  EXPECT_EQ(m.prm.hp, 100);
  EXPECT_FALSE(Item_CheckUseEfficacy(&m, &m_feat, kHerb, nullptr));
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kHerb, nullptr, 1), -1);
  m.prm.hp = 3;
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kFullHerb, nullptr, 1), 255);
  EXPECT_EQ(m.prm.hp, 100);
  EXPECT_FALSE(Item_CheckUseEfficacy(&m, &m_feat, kDew, nullptr));
  m.prm.hp = 0;
  // MP now has room, so only the 0 HP can be the reason for the refusal.
  m.prm.mp = 1;
  EXPECT_FALSE(Item_CheckUseEfficacy(&m, &m_feat, kDew, nullptr));  // a fallen monster drinks nothing
}

TEST_F(ItemTblTest, RevivalRollsItsChance) {
  MONSTER_INFO m = monster(0, 100);
  m.prm.death = 1;
  SynRnd_SetRandSeed(3);
  // The result is 1 for a success plus the row's second value: 0 + 50 here, 1 + 0 for the sure
  // revival and 1 + 50 for the one that also works on the living.
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kRevive, nullptr, 1), 50);  // chance 0 always fails
  EXPECT_EQ(m.prm.hp, 0);
  EXPECT_EQ(m.prm.death, 1);
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kReviveSure, nullptr, 1), 1);
  EXPECT_EQ(m.prm.death, 0);
  EXPECT_FALSE(Item_CheckUseEfficacy(&m, &m_feat, kReviveSure, nullptr));
  EXPECT_TRUE(Item_CheckUseEfficacy(&m, &m_feat, kLivingRevive, nullptr));
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kLivingRevive, nullptr, 1), 51);
  EXPECT_EQ(Item_GetReviveProb(kRevive), 0);
  EXPECT_EQ(Item_GetReviveProb(kHerb), -1);
}

TEST_F(ItemTblTest, SeedsStopAtTheLimitAndHpSeedsRaiseHpToo) {
  MONSTER_INFO m = monster(100, 100);
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kSeed, nullptr, 1), 3);
  EXPECT_EQ(m.prm.attack, 53);
  EXPECT_FALSE(Item_CheckUseEfficacy(&m, &m_feat, kSeed, nullptr));
  // The limit is 100, so 3 of the 5 points fit, and current HP rises by the same 3, from 50 to 53.
  m.prm.hpmax = 97;
  m.prm.hp = 50;
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kHpSeed, nullptr, 1), 3);
  EXPECT_EQ(m.prm.hpmax, 100);
  EXPECT_EQ(m.prm.hp, 53);
  // The pip is worth 3, but the total stops at 999, so one point is taken and the next pip is
  // refused.
  m.prm.skill_point = 998;
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kPip, nullptr, 1), 1);
  EXPECT_FALSE(Item_CheckUseEfficacy(&m, &m_feat, kPip, nullptr));
}

TEST_F(ItemTblTest, CuresClearTheFieldStatus) {
  MONSTER_INFO m = monster(10, 100);
  EXPECT_FALSE(Item_CheckUseEfficacy(&m, &m_feat, kCure, nullptr));
  m.prm.field_status = 1;
  EXPECT_TRUE(Item_CheckUseEfficacy(&m, &m_feat, kCure, nullptr));
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kCure, nullptr, 1), 1);
  EXPECT_EQ(m.prm.field_status, 0);
}

TEST_F(ItemTblTest, EachCureWorksOnItsOwnFieldStatus) {
  struct Case {
    int item;
    bool usable[5];  // field status 0 to 4
  };
  const Case cases[] = {
      {kCure, {false, true, false, false, false}},      {kCureSleep, {false, false, true, false, false}},
      {kCureAll, {false, true, true, true, true}},      {kCureBoth, {false, false, false, true, true}},
      {kCureFour, {false, false, false, false, true}}, {kCureThree, {false, false, false, true, false}},
  };
  for (const Case& c : cases) {
    for (int fs = 0; fs < 5; ++fs) {
      // A new monster for each pair keeps one status from carrying over into the next check.
      MONSTER_INFO m = monster(10, 100);
      m.prm.field_status = static_cast<uint8_t>(fs);
      EXPECT_EQ(Item_CheckUseEfficacy(&m, &m_feat, c.item, nullptr), c.usable[fs]) << c.item << " on " << fs;
    }
  }
}

TEST_F(ItemTblTest, KindsOutsideTheFieldAndOtherResults) {
  MONSTER_INFO m = monster(10, 100);
  EXPECT_FALSE(Item_CheckUseEfficacy(&m, &m_feat, kBattleOnly, nullptr));
  EXPECT_FALSE(Item_CheckUseEfficacy(&m, &m_feat, kNever, nullptr));
  // Passing the check does not promise an effect: the level item is usable, yet applying it
  // returns 0 and leaves the work to the caller.
  EXPECT_TRUE(Item_CheckUseEfficacy(&m, &m_feat, kLevel, nullptr));
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kLevel, nullptr, 1), 0);
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kUnknown, nullptr, 1), -1);
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, kMagazine, nullptr, 1), 1);
  EXPECT_EQ(SynGame_GetGameData()->player.magazine_flg, 1);
  // The flag lives in the game data, which outlives this test, so it is put back.
  SynGame_GetGameData()->player.magazine_flg = 0;
  // An item number from a save past the rows is an empty row: effect kind 0.
  EXPECT_TRUE(Item_CheckUseEfficacy(&m, &m_feat, 900, nullptr));
  EXPECT_EQ(Item_SetUseEfficacy(&m, &m_feat, 900, nullptr, 1), -1);
}

TEST_F(ItemTblTest, RowAccessors) {
  // The kind is translated from the row's category: 2 gives 2, 5 gives 1, 16 gives 7 and 0 gives
  // 5.
  EXPECT_EQ(Item_GetKind(kHerb), 2);
  EXPECT_EQ(Item_GetKind(kSeed), 1);
  EXPECT_EQ(Item_GetKind(kUnknown), 7);
  EXPECT_EQ(Item_GetKind(kMagazine), 5);
  EXPECT_EQ(Item_GetBuyPrice(kDew), 30u);
  EXPECT_EQ(Item_GetNameSortId(kDew), 103);
  EXPECT_EQ(Item_GetNameSortId(2000), 0);
  EXPECT_EQ(ItemMsg_GetIconCode(12), 86);
  EXPECT_EQ(ItemMsg_GetIconCode(17), 0);
  EXPECT_TRUE(Item_JudgeBreak(kHerb));
  EXPECT_FALSE(Item_JudgeBreak(900));
  // The byte the present box reads before it takes an item as a present.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(Item_GetItemInfo(kHerb))[34], 1);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(Item_GetItemInfo(kDew))[34], 0);
}

// Uses no fixture, since names come from the messages and need no item rows.
TEST(ItemNameTest, NameIsTheMessageOfGroupThreeSectionZero) {
  ConnectMessageHooks();
  // Compares addresses, so the name must be handed through without a copy.
  EXPECT_EQ(Item_GetItemName(kDew), kDewName);
  EXPECT_EQ(Item_GetItemName(kHerb), nullptr);
  EXPECT_EQ(Item_GetItemName(-1), nullptr);
  // Cut to 16 bits this would be kDew again, so the range has to be checked before the number is
  // narrowed.
  EXPECT_EQ(Item_GetItemName(0x10000 + kDew), nullptr);
}

TEST_F(ItemTblTest, DamagedTableIsRefusedAndTheRowsStay) {
  std::vector<unsigned char> damaged = m_bytes;
  // This byte counts in steps of 65,536, on top of the 64 rows really written.
  damaged[6] = 1;  // 65,600 rows announced
  m_files.write("ItemTbl.bin", damaged);
  EXPECT_FALSE(Item_ReadItemTbl(0));
  EXPECT_EQ(Item_GetBuyPrice(kDew), 30u);
  m_files.remove("ItemTbl.bin");
  EXPECT_EQ(Item_ReadItemTblAsync(), -1);
  EXPECT_EQ(Item_ReadItemTblAsync(), 0);
  EXPECT_TRUE(Item_ReleaseTbl());
  EXPECT_FALSE(Item_ReleaseTbl());
  EXPECT_EQ(Item_GetBuyPrice(kDew), 0u);
}

}  // namespace

// Has external linkage like any other definition of this function, so two test files that each
// define it cannot be linked into one program.
const unsigned char* GetMessageStartPoint(unsigned char group, unsigned char section, unsigned short number) {
  return group == 3 && section == 0 && number == kDew ? kDewName : nullptr;
}
