/*
 * Checks the stock of equipment pieces in the save data: adding, deleting, sorting, wearing and
 * grading. A piece is named by a uid drawn from a counter in the system data, and uid 0 marks a
 * free record, so 0 also serves as the answer for "none". Used records stay together at the front
 * in uid order. When a monster wears a piece, it gets a copy while the stock record stays, and the
 * wearer is found by searching the monsters for that uid.
 */
#include "GameData/SynGameEquip.h"

#include <gtest/gtest.h>

#include "AccessFixture.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Math/Random.h"

namespace {

// SetUp turns these two item ids into weapons. Ids without that step, such as 5, are not
// equipment.
constexpr int kSword = 700;
constexpr int kSpear = 701;

class SynGameEquipTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    makeWeapon(kSword);
    makeWeapon(kSpear);
  }
};

// The uid counter starts at 0 and is raised before use, so the first piece gets 1. A second piece
// of the same item gets a record and uid of its own instead of raising an amount.
TEST_F(SynGameEquipTest, FirstPieceOfANewGameGetsUidOneAndTurnsOnGuideNine) {
  EXPECT_EQ(SynGame_AddEquip(kSword, 2, false), 1u);
  EXPECT_EQ(SynGame_GetGuideBitFlg(9), 1);
  EXPECT_EQ(SynGame_GetGuideBitFlg_new(9), 1);
  EXPECT_EQ(SynGame_GetEquipGrade(1), 2);
  EXPECT_EQ(SynGame_GetEquipItemId(1), kSword);
  EXPECT_EQ(SynGame_GetNewItemRecord(kSword), 1);
  EXPECT_EQ(SynGame_AddEquip(kSword, 0, true), 2u);
  EXPECT_EQ(SynGame_GetEquipNum(kSword), 2);
  EXPECT_EQ(SynGame_GetItemNum(kSword), 2);
  EXPECT_EQ(SynGame_GetEquipNum(5), 0) << "not equipment";
}

TEST_F(SynGameEquipTest, DeletingKeepsUsedPiecesFirstInUidOrder) {
  const unsigned a = SynGame_AddEquip(kSword, 0, false);
  const unsigned b = SynGame_AddEquip(kSpear, 0, false);
  const unsigned c = SynGame_AddEquip(kSword, 1, false);
  // Deleting the middle piece moves the later one down, so records 0 and 1 then hold a and c.
  EXPECT_TRUE(SynGame_DelEquip(b));
  EXPECT_FALSE(SynGame_DelEquip(b));
  EXPECT_FALSE(SynGame_DelEquip(0));
  EXPECT_EQ(SynGame_GetEquipNum(), 2);
  EXPECT_EQ(SynGame_GetEquipInfoIndex(0)->uid, a);
  EXPECT_EQ(SynGame_GetEquipInfoIndex(1)->uid, c);
  // Index 2 is inside the stock but free, while 100 is past its last record; both answer null.
  EXPECT_EQ(SynGame_GetEquipInfoIndex(2), nullptr);
  EXPECT_EQ(SynGame_GetEquipInfoIndex(-1), nullptr);
  EXPECT_EQ(SynGame_GetEquipInfoIndex(100), nullptr);
  // The uid of a deleted piece is not handed out again: three were drawn, so the next is 4.
  EXPECT_EQ(SynGame_AddEquip(kSpear, 0, false), 4u);
  EXPECT_EQ(SynGame_GetAllEquipInfo()[2].uid, 4u);
  EXPECT_EQ(SynGame_GetEquipInfo(0), &SynGame_GetAllEquipInfo()[3]) << "uid 0 finds the first free record";
  EXPECT_EQ(SynGame_GetEquipItemId(0), 0);
}

// A stock read from a save may hold a free record before a used one: the new piece takes that
// record and the stock is put back in uid order.
TEST_F(SynGameEquipTest, NewPieceInAGapIsSortedBehindSmallerUids) {
  // Record 0 stays free and record 1 is used, with the counter at 10. The new piece gets uid 11
  // and fills record 0, so without sorting it would stand before uid 7.
  game().equip[1].uid = 7;
  game().equip[1].item_id = kSpear;
  game().system.equip_uid_cnt = 10;
  EXPECT_EQ(SynGame_AddEquip(kSword, 0, false), 11u);
  EXPECT_EQ(SynGame_GetEquipInfoIndex(0)->uid, 7u);
  EXPECT_EQ(SynGame_GetEquipInfoIndex(1)->uid, 11u);
  EXPECT_EQ(SynGame_GetEquipInfoIndex(1)->item_id, kSword);
}

TEST_F(SynGameEquipTest, StockIsFullAtOneHundredPieces) {
  for (int i = 0; i < 99; ++i) SynGame_AddEquip(kSword, 0, false);
  EXPECT_FALSE(SynGame_IsEquipMax());
  EXPECT_EQ(SynGame_AddEquip(kSword, 0, false), 100u);
  EXPECT_TRUE(SynGame_IsEquipMax());
  // A full stock answers 0 and must not use up a uid, which is why the counter still reads 100 at
  // the end.
  EXPECT_EQ(SynGame_AddEquip(kSword, 0, false), 0u);
  EXPECT_EQ(SynGame_AddEquipRandGrade(kSword), 0u);
  EXPECT_EQ(game().system.equip_uid_cnt, 100u);
}

// 0xFFFFFFFD moves on to 0xFFFFFFFE. The step after that would give 0xFFFFFFFF and then 0, and
// both are passed over, so the next uid is 1.
TEST_F(SynGameEquipTest, UidCounterSkipsTheLargestValueAndZero) {
  game().system.equip_uid_cnt = 0xFFFFFFFDu;
  EXPECT_EQ(SynGame_AddEquip(kSword, 0, false), 0xFFFFFFFEu);
  EXPECT_EQ(SynGame_AddEquip(kSword, 0, false), 1u);
  EQUIP_INFO own = {};
  game().system.equip_uid_cnt = 0xFFFFFFFFu;
  const unsigned char effects[3] = {5, 0, 7};
  // Fills a record that belongs to the caller and not to the stock, yet draws its uid from the
  // same counter. That counter stands at the largest value here and so wraps to 1.
  SynGame_InitEquip(&own, kSpear, 3, effects, true);
  EXPECT_EQ(own.uid, 1u);
  EXPECT_EQ(own.item_id, kSpear);
  EXPECT_EQ(own.effect[2], 7);
  SynGame_InitEquip(nullptr, kSpear, 3, effects, true);
}

TEST_F(SynGameEquipTest, WornPieceStaysInTheStockAndNamesItsWearer) {
  const unsigned m = SynGame_AddMonster(1, 0);
  const unsigned piece = SynGame_AddEquip(kSword, 0, false);
  EQUIP_INFO* e = SynGame_GetEquipInfo(piece);
  // Slot 1 is left empty between two effects, so a count that ended at the first zero would give 1
  // instead of 2.
  e->effect[0] = 5;
  e->effect[2] = 7;
  EXPECT_EQ(SynGame_GetEquipEffectNum(piece), 2);
  EXPECT_EQ(SynGame_GetEquipUsed(piece), 0u);
  // The effects are set before this call because the monster receives a copy of the record as it
  // is now.
  SynGame_SetEquip(m, piece);
  EXPECT_EQ(SynGame_GetMonsterInfo(m)->prm.equip_info.effect[2], 7);
  EXPECT_EQ(SynGame_GetEquipInfo(piece), e);
  EXPECT_EQ(SynGame_GetEquipUsed(piece), m);
  EXPECT_EQ(SynGame_GetEquipWeapon(piece), 1);
  EXPECT_EQ(SynGame_GetEquipUsed(0), 0u) << "uid 0 names no piece, though monsters wear nothing";
  EXPECT_EQ(SynGame_GetEquipWeapon(0), 0);

  // Answers the uid of the monster that wore the piece, or 0 when nobody did, as the second call
  // shows. The piece itself stays in the stock.
  EXPECT_EQ(SynGame_RemoveEquip(piece), m);
  EXPECT_EQ(SynGame_GetEquipUsed(piece), 0u);
  EXPECT_EQ(SynGame_GetMonsterInfo(m)->prm.equip_info.item_id, 0) << "the worn copy is cleared whole";
  EXPECT_EQ(SynGame_GetMonsterInfo(m)->prm.equip_info.effect[2], 0);
  EXPECT_EQ(SynGame_RemoveEquip(piece), 0u);
  EXPECT_EQ(SynGame_GetEquipNum(), 1);

  // An unknown monster or an unknown piece must leave the monster wearing nothing.
  SynGame_SetEquip(0, piece);
  SynGame_SetEquip(m, 99);
  EXPECT_EQ(SynGame_GetMonsterInfo(m)->prm.equip_info.uid, 0u);
}

TEST_F(SynGameEquipTest, WornPieceIsFoundWhateverTheWearersUid) {
  // With the counter at 4999 the monster gets uid 5000, a high value that a search limited to
  // small uids would miss.
  game().system.monster_uid_cnt = 4999;
  const unsigned m = SynGame_AddMonster(1, 0);
  ASSERT_EQ(m, 5000u);
  const unsigned piece = SynGame_AddEquip(kSword, 0, false);
  SynGame_SetEquip(m, piece);
  EXPECT_EQ(SynGame_GetEquipWeapon(piece), 1) << "a worn piece must not read as free";
}

TEST_F(SynGameEquipTest, FreePiecesAreThoseNoListedMonsterWears) {
  const unsigned a = SynGame_AddMonster(1, 0);
  const unsigned b = SynGame_AddMonster(1, 0);
  // This monster joins neither the party nor the standby list, so the sword it wears still counts
  // as free: four swords less the two worn by listed monsters leave two.
  const unsigned kept = SynGame_AddMonster(1, 0);
  SynGame_AddParty(a);
  SynGame_AddStandby(b);
  for (int i = 0; i < 4; ++i) SynGame_AddEquip(kSword, 0, false);
  SynGame_SetEquip(a, 1);
  SynGame_SetEquip(b, 2);
  SynGame_SetEquip(kept, 3);
  EXPECT_EQ(SynGame_GetEquipedWeaponNum(kSword), 2);
  EXPECT_EQ(SynGame_GetFreeItemNum(kSword), 2);
  EXPECT_EQ(SynGame_GetEquipedWeaponNum(kSpear), 0);
}

TEST_F(SynGameEquipTest, GradesAndTheirRandomShares) {
  SynGame_AddEquip(kSword, 0, false);
  EXPECT_FALSE(SynGame_GetHaveGradeEquipExist());
  const unsigned low = SynGame_AddEquip(kSword, 1, false);
  EXPECT_TRUE(SynGame_GetHaveGradeEquipExist()) << "grade 1 is a grade too";
  SynGame_DelEquip(low);
  SynGame_AddEquip(kSpear, 2, false);
  EXPECT_TRUE(SynGame_GetHaveGradeEquipExist());
  EXPECT_TRUE(SynGame_GetGradeEquipExist(kSpear, 2));
  EXPECT_FALSE(SynGame_GetGradeEquipExist(kSpear, 1));
  EXPECT_FALSE(SynGame_GetGradeEquipExist(kSword, 2));
  EXPECT_TRUE(SynGame_IsEquip(kSword));
  EXPECT_FALSE(SynGame_IsEquip(5));

  Vop::Random::SetSeed(20240601);
  int counts[4] = {};
  for (int i = 0; i < 10000; ++i) ++counts[SynGame_GetEquipGradeRand()];
  // The expected shares are 20, 70, 9 and 1 percent of 10000 draws. The tolerances are about five
  // standard deviations, so chance alone hardly fails the check if the seed is changed.
  EXPECT_NEAR(counts[0], 2000, 200);
  EXPECT_NEAR(counts[1], 7000, 250);
  EXPECT_NEAR(counts[2], 900, 150);
  EXPECT_NEAR(counts[3], 100, 60);

  // The grade of each draw at the edges of the shares: a seed is found for each draw value.
  struct Edge {
    int draw;
    int grade;
  };
  // A draw runs from 0 to 99: up to 19 gives grade 0, up to 89 grade 1, up to 98 grade 2, and 99
  // alone grade 3. Both sides of each border are listed.
  const Edge edges[] = {{19, 0}, {20, 1}, {89, 1}, {90, 2}, {98, 2}, {99, 3}};
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.draw);
    unsigned seed = 1;
    for (; seed < 100000; ++seed) {
      Vop::Random::SetSeed(seed);
      if (Vop::Random::RandInt(100) == e.draw) break;
    }
    ASSERT_LT(seed, 100000u);
    // The search used up the draw it was looking for, so the seed is set again to make the grade
    // function receive it. The same is needed before the piece is added below.
    Vop::Random::SetSeed(seed);
    EXPECT_EQ(SynGame_GetEquipGradeRand(), e.grade);
    Vop::Random::SetSeed(seed);
    EXPECT_EQ(SynGame_GetEquipGrade(SynGame_AddEquipRandGrade(kSword)), e.grade) << "a new piece takes the drawn grade";
  }
}

}  // namespace
