#include "Corvane/Coupling/Coupling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "CouplingFixture.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/EquipEffect.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/LibParam.h"
#include "GameData/Skill.h"
#include "romgen/EquipEffectDataTblWriter.h"
#include "romgen/ItemTblWriter.h"
#include "romgen/LevelUpTblWriter.h"
#include "romgen/MonsLibFlagsWriter.h"
#include "romgen/SkillEvoTblWriter.h"
#include "romgen/SkillSpEvoTblWriter.h"
#include "romgen/SkillTblWriter.h"

using namespace kinds;

namespace {

struct Child {
  int kind;
  int rule;
  int step;
  bool operator==(const Child& o) const { return kind == o.kind && rule == o.rule && step == o.step; }
};
std::ostream& operator<<(std::ostream& os, const Child& c) {
  return os << "{" << c.kind << ", rule " << c.rule << ", step " << c.step << "}";
}

std::vector<Child> variants(const Coupling& c, const MONSTER_INFO& a, const MONSTER_INFO& b) {
  std::vector<Child> out;
  for (int e = 0; e < Coupling::GetChildlenMax(); ++e) {
    unsigned char rule = 0;
    int step = -1;
    const unsigned short k = c.haigou_get_one_omiai(a, b, static_cast<unsigned char>(e), &rule, &step, false);
    out.push_back(k == Coupling::kNone ? Child{-1, 0, 0} : Child{k, rule, step});
  }
  return out;
}

const Child kNo{-1, 0, 0};

class CouplingRulesTest : public CouplingTest {};

TEST_F(CouplingRulesTest, TwoCustomMonstersHaveNoChildInAnyVariant) {
  Coupling c;
  const std::vector<Child> v = variants(c, monster(Custom), monster(Custom2));
  EXPECT_EQ(v, std::vector<Child>(10, kNo));
}

TEST_F(CouplingRulesTest, AKindPairChildEndsTheListAndTheFirstRowOfAKeyWins) {
  Coupling c;
  const std::vector<Child> v = variants(c, monster(A1), monster(B1));
  const std::vector<Child> want = {{A1, 1, 0}, {B1, 1, 0}, {B2, 5, 0}, kNo, kNo, kNo, kNo, kNo, kNo, kNo};
  EXPECT_EQ(v, want);
}

TEST_F(CouplingRulesTest, FamilyRuleGivesBothFamiliesThenTheKindAndFamilyChild) {
  Coupling c;
  // Family 1 and 5: the next kind above the stronger parent in each family; the pair's
  // family 6 has no top kind, so the third family slot stays empty.
  EXPECT_EQ(variants(c, monster(A1), monster(E1)),
            (std::vector<Child>{{A1, 1, 0}, {E1, 1, 0}, {A2, 7, 0}, {E2, 7, 0}, kNo, kNo, kNo, kNo, kNo, kNo}));
  // A2 with any family-5 monster has a kind-and-family child for every later variant.
  const std::vector<Child> v = variants(c, monster(A2), monster(E1));
  EXPECT_EQ(v[2], (Child{A3, 7, 0}));
  EXPECT_EQ(v[3], (Child{E2, 7, 0}));
  EXPECT_EQ(v[4], kNo);  // the pair's family slot (family 6, no top) is still the family rule's
  EXPECT_EQ(v[5], (Child{E2, 8, 0}));

  // Both parents with a kind-and-family child: the variant plus the family children in slots 0 to 2
  // (here one, at slot 2) picks the first parent's when odd, else the second's.
  romgen::CombinationKindTypeTblWriter kf;
  kf.add(E2, A2, 5);
  kf.add(B3, E1, 1);
  kf.add(E2, Giant, 1);
  m_files.write("CombinationKindTypeTbl.bin", kf.bytes());
  Coupling both;
  EXPECT_EQ(both.syuzoku_keitou(Giant, 1), Coupling::kNone);
  EXPECT_EQ(both.syuzoku_keitou(E1, 1), B3);
  const std::vector<Child> w = variants(both, monster(A2), monster(E1));
  EXPECT_EQ(w[5], (Child{B3, 8, 0}));
  EXPECT_EQ(w[6], (Child{E2, 8, 0}));
}

TEST_F(CouplingRulesTest, SameFamilyGivesOnlyTheFirstFamilySlotAndAStrongParentGivesTheTop) {
  Coupling c;
  const std::vector<Child> same = variants(c, monster(A1), monster(A2));
  EXPECT_EQ(same[2], (Child{A3, 7, 0}));
  EXPECT_EQ(same[3], kNo);
  EXPECT_EQ(same[4], kNo);
  EXPECT_EQ(c.keitou_haigou_get(A3, B1, 30, 11, 0, 0), A3);
  // A threshold equal to the top's strong number gives the top even with no kind above it, and
  // the walk upwards passes over a kind that is not ranked (B2).
  EXPECT_EQ(c.keitou_haigou_get(E2, A1, 22, 10, 0, 0), E2);
  EXPECT_EQ(c.keitou_haigou_get(B1, A1, 11, 10, 0, 0), B3);
  // A top kind the search skips (family 2's B2 is not ranked): a stronger kind found past it gives the top.
  romgen::CombinationRankTopMonsTblWriter tops;
  tops.set(1, A3);
  tops.set(2, B2);
  m_files.write("CombinationRankTopMonsTbl.bin", tops.bytes());
  Coupling skipped;
  EXPECT_EQ(skipped.keitou_haigou_get(B1, A1, 15, 10, 0, 0), B2);
  // A kind sharing the top's strong number is not below it: the top is given, not that kind.
  std::map<int, romgen::EnmyKindRow> rows = kindRows();
  rows[E2 + 1] = row(5, 3, 22);
  writeKindRows(rows);
  writeTables();
  Coupling shared;
  ASSERT_EQ(shared.GetStrongNo(22), E2 + 1);
  EXPECT_EQ(shared.keitou_haigou_get(E1, A1, 12, 10, 0, 0), E2);
  // Family 8 passes its own kind, and its pair slot stays empty.
  EXPECT_EQ(c.keitou_haigou_get(Metal, A1, 13, 10, 0, 0), Metal);
  EXPECT_EQ(c.keitou_haigou_get(Metal, A1, 13, 10, 1, 0), A2);
  EXPECT_EQ(c.keitou_haigou_get(Metal, A1, 13, 10, 2, 0), Coupling::kNone);
}

TEST_F(CouplingRulesTest, CustomParentGivesItsKindAndTheNeoFormOnceUnlocked) {
  Coupling c;
  EXPECT_EQ(variants(c, monster(Custom), monster(A1))[0], (Child{Custom, 0, 0}));
  EXPECT_EQ(variants(c, monster(A1), monster(Custom))[1], (Child{Custom, 0, 0}));
  EXPECT_EQ(variants(c, monster(A1), monster(Custom))[0], kNo);
  unlockNeo(true);
  EXPECT_EQ(variants(c, monster(Custom, 40, 0, 50), monster(A1, 40, 0, 50))[0], (Child{Custom, 2, 1}));
  unsigned char rule = 9;
  int step = -1;
  EXPECT_EQ(c.haigou_get_one_omiai(monster(Custom, 40, 0, 50), monster(A1, 40, 0, 50), 0, &rule, &step, true), Custom);
  EXPECT_EQ(rule, 0);
  EXPECT_EQ(step, 0);
}

TEST_F(CouplingRulesTest, NeoChildrenComeFirstWhenThePlusReachesOneHundred) {
  Coupling c;
  unlockNeo(true);
  const std::vector<Child> v = variants(c, monster(A1, 40, 0, 50), monster(B1, 40, 0, 50));
  EXPECT_EQ(std::vector<Child>(v.begin(), v.begin() + 4),
            (std::vector<Child>{{A1, 2, 1}, {B1, 2, 1}, {B2, 5, 0}, kNo}));
  // The same pair one plus short of 100 (88 + 11) is reborn instead.
  EXPECT_EQ(variants(c, monster(A1, 40, 0, 50), monster(B1, 40, 0, 38))[0], (Child{A1, 1, 0}));
  // A first parent of step 1 is reborn in variant 0, which its neo child would take: no slot is lost.
  const std::vector<Child> s1 = variants(c, monster(A1, 40, 1, 50), monster(B1, 40, 0, 50));
  EXPECT_EQ(std::vector<Child>(s1.begin(), s1.begin() + 4),
            (std::vector<Child>{{A1, 1, 1}, {B1, 2, 1}, {B2, 5, 0}, kNo}));
}

TEST_F(CouplingRulesTest, RebirthOfOnlyTheSecondParentKeepsVariantOneForIt) {
  Coupling c;
  unlockNeo(true);
  // A at step 0 does not qualify (the neo breeding is possible); B at step 1 does.
  const std::vector<Child> v = variants(c, monster(A1, 40, 0, 50), monster(B1, 40, 1, 50));
  EXPECT_EQ(v[0], (Child{A1, 2, 1}));
  EXPECT_EQ(v[1], (Child{B1, 1, 1}));
  // B at step 1 takes no neo slot of its own: the kind-pair child follows at once.
  EXPECT_EQ(v[2], (Child{B2, 5, 0}));
  // Same kind and step as the first parent: B is not reborn again, the same-kind child follows.
  const std::vector<Child> twin = variants(c, monster(A1, 10, 1), monster(A1, 10, 1));
  EXPECT_EQ(twin[0], (Child{A1, 1, 1}));
  EXPECT_EQ(twin[1], (Child{A1, 3, 0}));
  // Without the unlock a reborn child starts at step 0, whatever its parent's step.
  unlockNeo(false);
  const std::vector<Child> locked = variants(c, monster(A1, 10, 1), monster(B1, 10, 1));
  EXPECT_EQ(locked[0], (Child{A1, 1, 0}));
  EXPECT_EQ(locked[1], (Child{B1, 1, 0}));
  // The marriage-meeting form has no rebirth: variant 0 is the kind-pair child.
  unsigned char rule = 0;
  int step = -1;
  EXPECT_EQ(c.haigou_get_one_omiai(monster(A1, 10, 1), monster(B1, 10, 1), 0, &rule, &step, true), B2);
  EXPECT_EQ(rule, 5);
}

TEST_F(CouplingRulesTest, HolyBeastChildFollowsTheOtherParentsFamilyAndRank) {
  Coupling c;
  EXPECT_EQ(variants(c, monster(Holy), monster(D7))[2], (Child{343, 6, 0}));
  EXPECT_EQ(variants(c, monster(Holy), monster(D6))[2], (Child{339, 6, 0}));
  EXPECT_EQ(c.holybeast_haigou(Holy, A1, 0, 0), Holy);
  // One holy parent has one slot only.
  EXPECT_EQ(variants(c, monster(Holy), monster(D7))[3], kNo);
  EXPECT_EQ(variants(c, monster(Holy), monster(E1))[2], (Child{338, 6, 0}));
  EXPECT_EQ(variants(c, monster(Holy), monster(Faraway))[2], (Child{336, 6, 0}));

  // Two holy beasts: an even variant takes the first as the holy parent, an odd one the
  // second; two of one kind read the other parent's rank from the second one's step.
  constexpr int Holy2 = 301;  // family 4, rank 5
  std::map<int, romgen::EnmyKindRow> rows = kindRows();
  rows[Holy2] = row(4, 5, 0);
  rows[Holy2].holyBeast = true;
  writeKindRows(rows);
  Coupling two;
  const std::vector<Child> pair = variants(two, monster(Holy), monster(Holy2));
  EXPECT_EQ(pair[2], (Child{339, 6, 0}));
  EXPECT_EQ(pair[3], (Child{Holy2, 6, 0}));
  const std::vector<Child> same = variants(two, monster(Holy2), monster(Holy2, 10, 1));
  EXPECT_EQ(same[2], (Child{Holy2, 3, 0}));
  EXPECT_EQ(same[3], (Child{343, 6, 0}));
}

TEST_F(CouplingRulesTest, GiantsPassOnTheirOwnKinds) {
  Coupling c;
  const std::vector<Child> one = variants(c, monster(Giant), monster(A1));
  EXPECT_EQ(one[2], (Child{Giant, 7, 0}));
  EXPECT_EQ(one[3], kNo);
  // A holy beast with a giant: the giant's rule, not the holy beast's.
  EXPECT_EQ(variants(c, monster(Holy), monster(Giant))[2], (Child{Giant, 7, 0}));
  const std::vector<Child> two = variants(c, monster(Giant), monster(Giant2));
  EXPECT_EQ(two[2], (Child{Giant, 7, 0}));
  EXPECT_EQ(two[3], (Child{Giant2, 7, 0}));
  const std::vector<Child> same = variants(c, monster(Giant), monster(Giant));
  EXPECT_EQ(same[1], (Child{Giant, 3, 0}));
  EXPECT_EQ(same[2], kNo);
}

TEST_F(CouplingRulesTest, FourGrandparentsInAnyOrderFindTheirRecipe) {
  Coupling c;
  MONSTER_INFO a = monster(A3);
  MONSTER_INFO b = monster(B3);
  a.family.kind_papa = B2;
  a.family.kind_mama = A1;
  b.family.kind_papa = A2;
  b.family.kind_mama = B1;
  EXPECT_EQ(c.haigou_grand(a, b), E2);
  EXPECT_EQ(variants(c, a, b)[2], (Child{E2, 4, 0}));
  EXPECT_TRUE(c.Is4G(E2));
}

TEST_F(CouplingRulesTest, DistinctChildrenCountEachKindAndStepOnce) {
  Coupling c;
  const MONSTER_INFO a = monster(A2);
  const MONSTER_INFO b = monster(E1);
  const int want[] = {A2, E1, A3, E2, -1};
  for (int n = 0; n < 5; ++n) {
    unsigned char rule = 0;
    unsigned char bonus = 1;
    int step = -1;
    EXPECT_EQ(c.haigou_get(a, b, static_cast<unsigned char>(n), &rule, &bonus, &step), want[n]) << n;
    EXPECT_EQ(bonus, 0);
  }
  // One kind at two steps is two children, each with the rule that gave it.
  unlockNeo(true);
  const MONSTER_INFO twin = monster(A1, 10, 1);
  const struct {
    int n, kind, step, rule;
  } cases[] = {{0, A1, 1, 1}, {1, A1, 0, 3}, {2, -1, 0, 9}};
  for (const auto& w : cases) {
    unsigned char rule = 0;
    int step = -1;
    EXPECT_EQ(c.haigou_get(twin, twin, static_cast<unsigned char>(w.n), &rule, nullptr, &step), w.kind) << w.n;
    EXPECT_EQ(step, w.step) << w.n;
    EXPECT_EQ(rule, w.rule) << w.n;
  }
}

TEST_F(CouplingRulesTest, StrongNumbersPastTheIndexAreSkippedAndTheIndexIsBounded) {
  Coupling c;
  EXPECT_EQ(c.GetStrongNo(10), A1);
  EXPECT_EQ(c.GetStrongNo(3000 % 2048), -1);
  EXPECT_THROW(c.GetStrongNo(2048), std::out_of_range);
  EXPECT_THROW(c.GetStrongNo(-1), std::out_of_range);
  // Rank 2 holds only the far kind; rank 8 has none, and rank 9 takes rank 8's value.
  EXPECT_EQ(c.GetRankStrongNo(2), 3000);
  EXPECT_EQ(c.GetRankStrongNo(8), 2048);
  EXPECT_EQ(c.GetRankStrongNo(9), 2048);
  EXPECT_EQ(c.ReviseStrong(A1, 0, 0), 10);
  EXPECT_EQ(c.ReviseStrong(A1, 0, 25), 39);
  EXPECT_EQ(c.ReviseStrong(A1, 1, 0), 2047);
  EXPECT_EQ(c.CheckStrongMax(A2), -1);
  EXPECT_EQ(c.CheckStrongMax(A3), -1);  // the top itself is not above the top
  EXPECT_EQ(c.CheckStrongMax(Holy), 0);
  EXPECT_TRUE(c.CheckStrongPossible(B2));
  // With a kind of rank 8, rank 9 takes its strong number.
  std::map<int, romgen::EnmyKindRow> rows = kindRows();
  rows[Rank8].libraryNo = 60;
  writeKindRows(rows);
  Coupling ranked;
  EXPECT_EQ(ranked.GetRankStrongNo(8), 60);
  EXPECT_EQ(ranked.GetRankStrongNo(9), 60);
}

TEST_F(CouplingRulesTest, TablesEndOnlyAtTheirMarkersAndKeepTheFirstChildOfAKey) {
  CplTbl t;
  // Kind pairs end at a first parent of 0xFFFF; a second parent of 0xFFFF is a row like any.
  romgen::CombinationKindTblWriter pairs;
  pairs.add(A3, A1, 0xFFFF);
  pairs.add(B3, E1, E2);
  const std::vector<unsigned char> pairBytes = pairs.bytes();
  t.SetKindTbl(pairBytes.data(), pairBytes.size());
  EXPECT_EQ(t.FindKind(CouplingTbl::pairKey(E1, E2)), B3);
  EXPECT_EQ(t.GetKindTblNum(), 2);
  // Four grandparents end at a first grandparent of 0xFFFF.
  romgen::Combination4GTblWriter four;
  four.add(A3, {A1, A2, B1, 0xFFFF});
  four.add(E2, {A1, A2, B1, B2});
  four.add(B3, {A1, A2, B1, B2});
  const std::vector<unsigned char> fourBytes = four.bytes();
  t.Set4GTbl(fourBytes.data(), fourBytes.size());
  const uint16_t key[4] = {A1, A2, B1, B2};
  EXPECT_EQ(t.FindFourGrand(CouplingTbl::fourKey(key)), E2);
  // Kind and family: the first child of a key stays.
  romgen::CombinationKindTypeTblWriter kf;
  kf.add(E2, A2, 5);
  kf.add(B3, A2, 5);
  const std::vector<unsigned char> kfBytes = kf.bytes();
  t.SetKindTypeTbl(kfBytes.data(), kfBytes.size());
  EXPECT_EQ(t.FindKindType(CouplingTbl::pairKey(A2, 5)), E2);
  // The not-rank list ends at its -1: a kind written after it is not in the list.
  romgen::CombinationNotRankTblWriter notRank;
  notRank.add(B2);
  std::vector<unsigned char> notRankBytes = notRank.bytes();
  notRankBytes.push_back(A1);
  notRankBytes.push_back(0);
  t.SetNotRankTbl(notRankBytes.data(), notRankBytes.size());
  EXPECT_TRUE(t.CheckNotRank(B2));
  EXPECT_FALSE(t.CheckNotRank(A1));
}

TEST_F(CouplingRulesTest, FamilyPairRowsKeepTheirStoredOrder) {
  // First families 1, 2, 3, 5, 6, 7, 4, each with its partners in that order.
  const struct {
    int row, a, b, child;
  } cases[] = {{0, 1, 2, 5}, {3, 1, 6, 7}, {5, 1, 4, 7}, {6, 2, 1, 5}, {17, 3, 4, 2},
               {18, 5, 1, 6}, {30, 7, 1, 4}, {36, 4, 1, 7}, {39, 4, 5, 3}, {41, 4, 7, 5}};
  for (const auto& w : cases) {
    EXPECT_EQ(CplTbl::GetKeitouTbl(w.row, 0), w.a) << w.row;
    EXPECT_EQ(CplTbl::GetKeitouTbl(w.row, 1), w.b) << w.row;
    EXPECT_EQ(CplTbl::GetKeitouTbl(w.row, 2), w.child) << w.row;
  }
}

TEST_F(CouplingRulesTest, EqualFamiliesAndUnlistedFamiliesGiveFamilyOne) {
  const struct {
    int a, b, child;
  } cases[] = {{4, 4, 1}, {1, 2, 5}, {2, 1, 5}, {3, 6, 1}, {6, 7, 3}, {4, 7, 5}, {8, 1, 1}, {0, 3, 1}};
  for (const auto& c : cases) EXPECT_EQ(Coupling::keitou_gousei(c.a, c.b), c.child) << c.a << "+" << c.b;
  // Every listed pair of the family table, each way round.
  const struct {
    int a, b, child;
  } table[] = {{1, 2, 5}, {1, 3, 2}, {1, 4, 7}, {1, 5, 6}, {1, 6, 7}, {1, 7, 4}, {2, 3, 4},
               {2, 4, 5}, {2, 5, 6}, {2, 6, 7}, {2, 7, 1}, {3, 4, 2}, {3, 5, 4}, {3, 6, 1},
               {3, 7, 6}, {4, 5, 3}, {4, 6, 2}, {4, 7, 5}, {5, 6, 3}, {5, 7, 1}, {6, 7, 3}};
  for (const auto& c : table) {
    EXPECT_EQ(Coupling::keitou_gousei(c.a, c.b), c.child) << c.a << "+" << c.b;
    EXPECT_EQ(Coupling::keitou_gousei(c.b, c.a), c.child) << c.b << "+" << c.a;
  }
}

class CouplingChildTest : public CouplingTest {};

TEST_F(CouplingChildTest, PlusValueFollowsTheLevelBands) {
  unlockNeo(true);
  const struct {
    int levelA, levelB, plusA, plusB;
    int plus;
  } cases[] = {
      {20, 10, 0, 0, 1},   {20, 11, 0, 0, 6},  {40, 35, 0, 0, 6},   {40, 36, 0, 0, 11},
      {20, 10, 92, 0, 93}, {20, 11, 92, 0, 98}, {40, 36, 92, 0, 100}, {40, 36, 80, 0, 91},
  };
  for (const auto& c : cases) {
    const MONSTER_INFO a = monster(A1, c.levelA, 0, c.plusA);
    const MONSTER_INFO b = monster(B1, c.levelB, 0, c.plusB);
    EXPECT_EQ(Coupling::calculation_coupling_plus(a, b, true), c.plus) << c.levelA + c.levelB << " " << c.plusA;
  }
}

TEST_F(CouplingChildTest, PlusOfOneHundredNeedsTheUnlockFlagAndTheNeoStep) {
  const MONSTER_INFO a = monster(A1, 40, 0, 50);
  const MONSTER_INFO b = monster(B1, 40, 0, 50);
  EXPECT_EQ(Coupling::calculation_coupling_plus(a, b, true), 99);
  unlockNeo(true);
  EXPECT_EQ(Coupling::calculation_coupling_plus(a, b, true), 100);
  EXPECT_EQ(Coupling::calculation_coupling_plus(a, b, false), 99);
  Coupling c;
  EXPECT_EQ(c.create_baby_monster_info(a, b, A1, 1, 0)->couple_plus, 100);
  EXPECT_EQ(c.create_baby_monster_info(a, b, A1, 0, 0)->couple_plus, 99);
}

TEST_F(CouplingChildTest, ChildRecordCarriesFamilyTreeCountsAndHalfTheSkillPoints) {
  MONSTER_INFO a = monster(A1, 12);
  MONSTER_INFO b = monster(B1, 14);
  a.prm.skill_point = 7;
  b.prm.skill_point = 8;
  a.couple_count = 3;
  b.couple_count = 7;
  a.guest_flg = 0x07;
  b.guest_flg = 0x01;
  a.family.kind_papa = A2;
  b.family.kind_mama = B2;
  a.family.kind_grandpapa[0] = A3;
  std::memcpy(a.name, "papa", 5);
  a.prm.hpmax = 400;
  b.prm.hpmax = 0;
  Coupling c;
  const MONSTER_INFO* child = c.create_baby_monster_info(a, b, E1, 0, 5);
  EXPECT_EQ(child->kind, E1);
  EXPECT_EQ(child->prm.skill_point, 7 + 5);
  EXPECT_EQ(child->couple_count, 8);
  EXPECT_EQ(child->guest_flg, 0x02 | 0x04 | 0x18);
  EXPECT_EQ(child->family.kind_papa, A1);
  EXPECT_EQ(child->family.kind_mama, B1);
  EXPECT_EQ(child->family.kind_grandpapa[0], A2);
  EXPECT_EQ(child->family.kind_grandmama[1], B2);
  EXPECT_EQ(child->family.kind_great_grandparents[0], A3);
  EXPECT_EQ(child->family.level_papa, 12);
  EXPECT_EQ(child->family.level_mama, 14);
  EXPECT_STREQ(reinterpret_cast<const char*>(child->family.name_papa), "papa");
  EXPECT_EQ(child->prm.level, 1);
  EXPECT_EQ(child->sex, 3);
  // (400 + 0) / 4 is above the kind's base 40, then held to the kind's maximum.
  EXPECT_EQ(child->prm.hpmax, std::min<int>(100, static_cast<int16_t>(EnmyKind_GetHpMaxByMonsterInfo(child))));
  EXPECT_GT(child->prm.hpmax, 40);
  EXPECT_EQ(child->prm.hp, child->prm.hpmax);
  EXPECT_EQ(child->prm.mpmax, 10);   // raised to the base
  EXPECT_EQ(child->prm.mp, 10);

  // Each side of the tree from its own parent, in the stated order, and the individual values
  // alternately from the first and the second parent.
  for (int i = 0; i < 2; ++i) {
    a.family.kind_grandpapa[i] = static_cast<int16_t>(100 + i);
    a.family.kind_grandmama[i] = static_cast<int16_t>(110 + i);
    b.family.kind_grandpapa[i] = static_cast<int16_t>(200 + i);
    b.family.kind_grandmama[i] = static_cast<int16_t>(210 + i);
  }
  a.family.step_papa = 1;
  b.family.step_papa = 0;
  a.family.step_mama = 0;
  b.family.step_mama = 1;
  std::memcpy(b.name, "mama", 5);
  a.guest_flg = 0x00;
  b.guest_flg = 0x05;
  const int8_t ivA[6] = {10, 99, 20, 99, -30, 99};
  const int8_t ivB[6] = {-99, 5, -99, -5, -99, 0};
  std::copy(std::begin(ivA), std::end(ivA), a.individual_param.param);
  std::copy(std::begin(ivB), std::end(ivB), b.individual_param.param);
  a.prm.attack = 60;
  b.prm.attack = 42;
  child = c.create_baby_monster_info(a, b, E1, 0, 0);
  EXPECT_EQ((std::vector<int>(child->family.kind_great_grandparents, child->family.kind_great_grandparents + 8)),
            (std::vector<int>{100, 110, 101, 111, 200, 210, 201, 211}));
  EXPECT_EQ(child->family.step_grandpapa[0], 1);
  EXPECT_EQ(child->family.step_grandpapa[1], 0);
  EXPECT_EQ(child->family.step_grandmama[0], 0);
  EXPECT_EQ(child->family.step_grandmama[1], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(child->family.name_mama), "mama");
  EXPECT_EQ(child->guest_flg, 0x04 | 0x40);  // B's bit 0 to bit 2, its bit 2 to bit 6
  EXPECT_EQ((std::vector<int>(child->individual_param.param, child->individual_param.param + 6)),
            (std::vector<int>{10, 5, 20, -5, -30, 0}));
  EXPECT_EQ(child->prm.attack, 25);  // (60 + 42) / 4, above the base 20

  // A child starts with the experience its kind needs for level 2.
  romgen::LevelUpTblWriter levels;
  romgen::LevelUpTblWriter::Row exp{};
  exp[0] = 0;
  exp[1] = 15;
  exp[2] = 40;
  levels.add(exp);
  m_files.write("LevelUpTbl.bin", levels.bytes());
  EXPECT_EQ(c.create_baby_monster_info(a, b, E1, 0, 0)->prm.next_exp, 15);

  a.couple_count = 255;
  a.prm.skill_point = 2000;
  b.prm.skill_point = 2000;
  child = c.create_baby_monster_info(a, b, E1, 0, 11);
  EXPECT_EQ(child->couple_count, 255);
  EXPECT_EQ(child->prm.skill_point, 999);

  // No HP from the parents nor from the kind: the child still has 1.
  std::map<int, romgen::EnmyKindRow> rows = kindRows();
  rows[E1].baseMax = {0, 0, 0, 0, 0, 0};
  writeKindRows(rows);
  a.prm.hpmax = 0;
  b.prm.hpmax = 0;
  child = c.create_baby_monster_info(a, b, E1, 0, 0);
  EXPECT_EQ(child->prm.hpmax, 1);
  EXPECT_EQ(child->prm.hp, 1);
}

TEST_F(CouplingChildTest, SkillListHalvesPointsAndOrdersByWhoHoldsTheSkill) {
  romgen::SkillSpEvoTblWriter sp;
  romgen::SkillSpEvoTblWriter::Row r;
  r.skill = {5, 6};
  r.points = {20, 10};
  r.result = 9;
  sp.add(r);
  romgen::SkillSpEvoTblWriter::Row twice;  // skill 5 twice: both parents need 26 points of it, B has 25
  twice.skill = {5, 5};
  twice.points = {26, 1};
  twice.result = 8;
  sp.add(twice);
  m_files.write("SkillSpEvoTbl.bin", sp.bytes());
  MONSTER_INFO a = monster(A1);
  MONSTER_INFO b = monster(B1);
  a.skill[0] = {5, 30};
  a.skill[1] = {6, 10};
  b.skill[0] = {5, 25};
  b.skill[1] = {7, 4};
  Coupling c;
  MONSTER_SKILL* list[48] = {};
  ASSERT_EQ(c.create_baby_skill(a, b, E1, 0, list), 5);
  const std::vector<std::pair<int, int>> want = {{1, 0}, {9, 0}, {5, 27}, {6, 5}, {7, 2}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(list[i]->id, want[i].first) << i;
    EXPECT_EQ(list[i]->value, want[i].second) << i;
  }
  EXPECT_EQ(list[5]->id, 0);
  EXPECT_NE(list[47], nullptr);
}

TEST_F(CouplingChildTest, ReplacingTheParentsWritesTheWholeChildRecordToTheSave) {
  const unsigned uidA = SynGame_AddMonster(A1, 0);
  const unsigned uidB = SynGame_AddMonster(B1, 0);
  ASSERT_NE(uidA, 0u);
  ASSERT_NE(uidB, 0u);
  MONSTER_INFO a = *SynGame_GetMonsterInfo(uidA);
  MONSTER_INFO b = *SynGame_GetMonsterInfo(uidB);
  a.prm.level = 40;
  b.prm.level = 40;
  a.couple_plus = 30;
  b.couple_plus = 20;
  a.couple_count = 4;
  b.guest_flg = 0x01;
  unlockNeo(true);
  Coupling c;
  MONSTER_INFO* child = c.create_baby_monster_info(a, b, A2, 1, 0);
  child->optional_feat.newFeat = 28;
  child->optional_feat.demeritFeat[0] = 150;
  const unsigned uid = c.create_baby_monster(&a, &b, 2);
  ASSERT_NE(uid, 0u);
  EXPECT_EQ(SynGame_GetMonsterInfo(uidA), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfo(uidB), nullptr);
  const MONSTER_INFO* kept = SynGame_GetMonsterInfo(uid);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->kind, A2);
  EXPECT_EQ(kept->step, 1);
  EXPECT_EQ(kept->sex, 1);
  EXPECT_EQ(kept->couple_plus, 50 + 11);
  EXPECT_EQ(kept->couple_count, 5);
  EXPECT_EQ(kept->guest_flg, 0x04);
  EXPECT_EQ(kept->family.kind_papa, A1);
  EXPECT_EQ(kept->family.kind_mama, B1);
  EXPECT_EQ(kept->optional_feat.newFeat, 28);
  EXPECT_EQ(kept->optional_feat.demeritFeat[0], 150);
  EXPECT_EQ(std::memcmp(&kept->individual_param, &child->individual_param, sizeof(child->individual_param)), 0);
  // Its traits are entered in the library.
  FEAT traits = {};
  MONSTER_INFO copy = *kept;
  Feat_SetMasterFeature(copy.kind, copy.step, copy.couple_plus, &copy.optional_feat, &copy.prm.equip_info, &copy, &traits);
  int found = 0;
  for (unsigned short id : traits.id) {
    if (id == 0) continue;
    EXPECT_NE(SynGame_GetFeatFoundRecord(id), 0) << id;
    ++found;
  }
  EXPECT_GT(found, 0);
}

TEST_F(CouplingChildTest, SkillEvolvesAtItsMaximumPointsAndEachParentStopsAtItsFirstEmptySlot) {
  romgen::SkillTblWriter skills(16);
  romgen::SkillRow five;
  five.level[9].points = 40;
  skills.set(5, five);
  romgen::SkillRow seven;
  seven.level[9].points = 8;
  skills.set(7, seven);
  m_files.write("SkillTbl.bin", skills.bytes());
  ASSERT_TRUE(Skill_ReadSkillTblData());
  romgen::SkillEvoTblWriter evo;
  for (unsigned id = 0; id < 5; ++id) evo.add({id, 0, 0});
  evo.add({5, 1, 15});
  m_files.write("SkillEvoTbl.bin", evo.bytes());

  MONSTER_INFO a = monster(A1);
  MONSTER_INFO b = monster(B1);
  a.skill[0] = {5, 21};
  a.skill[2] = {6, 10};  // behind an empty slot: not inherited
  b.skill[0] = {5, 19};
  b.skill[1] = {7, 20};
  struct Case {
    int points5;  // the first parent's points of skill 5
    std::vector<std::pair<int, int>> list;
  };
  // 21 + 19 reaches skill 5's maximum of 40 and adds its next skill; each parent's half is
  // taken before the sum (10.5 + 9.5); skill 7's 10 points are held to its maximum of 8.
  const Case cases[] = {
      {21, {{1, 0}, {15, 0}, {5, 20}, {7, 8}}},
      {20, {{1, 0}, {5, 19}, {7, 8}}},
  };
  for (const Case& w : cases) {
    SCOPED_TRACE(w.points5);
    a.skill[0].value = static_cast<uint16_t>(w.points5);
    Coupling c;
    MONSTER_SKILL* list[48] = {};
    ASSERT_EQ(c.create_baby_skill(a, b, E1, 0, list), static_cast<int>(w.list.size()));
    std::vector<std::pair<int, int>> got;
    for (std::size_t i = 0; i < w.list.size(); ++i) got.emplace_back(list[i]->id, list[i]->value);
    EXPECT_EQ(got, w.list);
  }
  Skill_ReleaseSkillTblData();
}

TEST_F(CouplingChildTest, ArousalNeedsACustomParentABreedingWeaponItem405TheUnlockAndAPlusAbove99) {
  romgen::EquipEffectDataTblWriter effects;
  romgen::EquipEffectRow breeding;
  breeding.kind = 4;
  breeding.target = 4;
  effects.set(6, breeding);
  breeding.target = 2;
  effects.set(7, breeding);
  m_files.write("EquipEffectDataTbl.bin", effects.bytes());
  ASSERT_TRUE(EquipEffect_ReadData());
  romgen::ItemTblWriter items(500);
  romgen::ItemRow weapon;
  weapon.effectNo = 6;
  items.set(100, weapon);
  weapon.effectNo = 7;
  items.set(101, weapon);
  romgen::ItemRow key;
  key.stackLimit = 99;
  items.set(405, key);
  const std::vector<unsigned char> itemBytes = items.bytes();
  Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(itemBytes.data() + 8), 500);

  struct Case {
    const char* what;
    int kindA, weapon, plusB;
    bool item405, unlocked;
    bool arousal;
    int stage;
  };
  const Case cases[] = {
      {"all met", Custom, 100, 50, true, true, true, 3},
      {"no custom parent", A2, 100, 50, true, true, false, 3},
      {"weapon of another breeding value", Custom, 101, 50, true, true, false, 0},
      {"no weapon", Custom, 0, 50, true, true, false, 0},
      {"no item 405", Custom, 100, 50, false, true, false, 1},
      {"plus 99", Custom, 100, 38, true, true, false, 2},
      {"locked", Custom, 100, 50, true, false, false, 2},
  };
  for (const Case& w : cases) {
    SCOPED_TRACE(w.what);
    clearImage();
    unlockNeo(w.unlocked);
    if (w.item405) SynGame_AddItem(405, 1);
    MONSTER_INFO a = monster(w.kindA, 40, 0, 50);
    const MONSTER_INFO b = monster(A1, 40, 0, w.plusB);
    if (w.weapon != 0) {
      a.prm.equip_info.uid = 1;
      a.prm.equip_info.item_id = static_cast<uint16_t>(w.weapon);
    }
    EXPECT_EQ(ArousalCheck::CheckArousalCoupling(a, b), w.arousal);
    EXPECT_EQ(ArousalCheck::CheckArousalCoupling(b, a), w.arousal);
    EXPECT_EQ(ArousalCheck::CheckArousalCouplingStage(a, b), w.stage);

    // An awakened step-1 child of a kind born at step 0 inherits the next skill of a parent's
    // evolving skill; a step-0 child does not.
    romgen::SkillEvoTblWriter evo;
    for (unsigned id = 0; id < 5; ++id) evo.add({id, 0, 0});
    evo.add({5, 1, 15});
    m_files.write("SkillEvoTbl.bin", evo.bytes());
    a.skill[0] = {5, 3};
    Coupling c;
    MONSTER_SKILL* list[48] = {};
    const auto holds15 = [&](int step) {
      const int n = c.create_baby_skill(a, b, A2, static_cast<unsigned char>(step), list);
      for (int i = 0; i < n; ++i) {
        if (list[i]->id == 15) return true;
      }
      return false;
    };
    EXPECT_EQ(holds15(1), w.arousal);
    EXPECT_FALSE(holds15(0));
  }
}

TEST_F(CouplingChildTest, SkillListHoldsAtMostFortyEightRecords) {
  // Forty special evolutions on skill 5, the species skill and twelve parent skills: 53 wanted.
  romgen::SkillSpEvoTblWriter sp;
  for (unsigned i = 0; i < 40; ++i) {
    romgen::SkillSpEvoTblWriter::Row r;
    r.skill = {5};
    r.points = {1};
    r.result = 100 + i;
    sp.add(r);
  }
  m_files.write("SkillSpEvoTbl.bin", sp.bytes());
  MONSTER_INFO a = monster(A1);
  MONSTER_INFO b = monster(B1);
  for (int i = 0; i < 6; ++i) {
    a.skill[i] = {static_cast<uint16_t>(5 + i), 10};
    b.skill[i] = {static_cast<uint16_t>(20 + i), 10};
  }
  Coupling c;
  MONSTER_SKILL* list[48] = {};
  ASSERT_EQ(c.create_baby_skill(a, b, E1, 0, list), 48);
  // The first parent's six skills, then the second's first; the rest are dropped.
  EXPECT_EQ(c.GetSkillRecord(46)->id, 10);
  EXPECT_EQ(c.GetSkillRecord(47)->id, 20);
}

TEST_F(CouplingChildTest, EvolutionTablesStayLoadedWhileAnyEngineLives) {
  romgen::SkillEvoTblWriter evo;
  evo.add({0, 0, 0});
  evo.add({1, 1, 2});
  m_files.write("SkillEvoTbl.bin", evo.bytes());
  auto first = std::make_unique<Coupling>();
  auto second = std::make_unique<Coupling>();
  first.reset();
  ASSERT_NE(Skill_GetSkillEvoTblData(1), nullptr);
  EXPECT_EQ(Coupling::GetSpecificSkillID(A1, 1), 2);
  second.reset();
  EXPECT_EQ(Skill_GetSkillEvoTblData(1), nullptr);

  // A kind born at step 1 (rank 9) evolves its species skill twice at step 1.
  evo.add({2, 1, 3});
  m_files.write("SkillEvoTbl.bin", evo.bytes());
  std::map<int, romgen::EnmyKindRow> rows = kindRows();
  rows[Rank8].rank = 9;
  writeKindRows(rows);
  Coupling third;
  EXPECT_EQ(Coupling::GetSpecificSkillID(Rank8, 1), 3);
  EXPECT_EQ(Coupling::GetSpecificSkillID(A1, 1), 2);
}

class CouplingReverseTest : public CouplingTest {};

TEST_F(CouplingReverseTest, SearchListsTableRecipesThenTheFamilyRule) {
  Coupling c;
  std::vector<Coupling::Parents> out;
  EXPECT_EQ(c.SearchCoupling(E2, out), 3);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].rule, Coupling::SEARCH_KINDTYPE);
  EXPECT_EQ(out[0].parent[0], A2);
  EXPECT_EQ(out[0].parent[1], 0x2005);
  EXPECT_EQ(out[1].rule, Coupling::SEARCH_QUAD);
  EXPECT_EQ((std::vector<int>{out[1].parent[0], out[1].parent[1], out[1].parent[2], out[1].parent[3]}),
            (std::vector<int>{A1, A2, B1, B2}));
  // The family part: the family-5 kind below, with the strongest other-family kind below it.
  EXPECT_EQ(out[2].rule, Coupling::SEARCH_NORMAL);
  EXPECT_EQ(out[2].parent[0], E1);
  EXPECT_EQ(out[2].parent[1], B1);
}

// Spoiler and delivery kinds are never offered as parents of the family rule.
TEST_F(CouplingReverseTest, FlaggedKindsAreLeftOutOfTheFamilyRule) {
  struct Case {
    const char* what;
    std::vector<unsigned> spoiler;
    std::vector<unsigned> delivery;
  };
  const Case cases[] = {{"spoiler", {E1}, {}}, {"delivery", {}, {E1}}};
  for (const Case& flagged : cases) {
    SCOPED_TRACE(flagged.what);
    m_files.write("MonsLibFlags.bin", romgen::MonsLibFlagsWriter::bytes(flagged.spoiler, flagged.delivery));
    ASSERT_TRUE(LibParam::ReadLibFlags());
    Coupling c;
    std::vector<Coupling::Parents> out;
    c.SearchCoupling(E2, out);
    for (const Coupling::Parents& p : out) {
      if (p.rule == Coupling::SEARCH_NORMAL) {
        EXPECT_NE(p.parent[0], E1);
      }
    }
    LibParam::ReleaseLibFlags();
  }
}

TEST_F(CouplingReverseTest, NotRankKindsGetOnlyTableRecipesAndHolyBeastsTheirRow) {
  Coupling c;
  std::vector<Coupling::Parents> out;
  EXPECT_EQ(c.SearchCoupling(B2, out), 1);
  EXPECT_EQ(out[0].rule, Coupling::SEARCH_KIND);
  EXPECT_EQ(out[0].parent[0], A1);
  EXPECT_EQ(out[0].parent[1], B1);
  out.clear();
  c.SearchCoupling(343, out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].rule, Coupling::SEARCH_HOLYBEAST);
  EXPECT_EQ(out[0].parent[0], 0x6008);
  EXPECT_EQ(out[0].parent[1], 0xA004);
  out.clear();
  std::vector<unsigned short> none;
  EXPECT_TRUE(c.SearchCouplingNormal(793, none, out));
  EXPECT_EQ(out.back().parent[0], 54);
  EXPECT_EQ(out.back().parent[1], 542);
}

TEST_F(CouplingReverseTest, StepQueriesHandOutOneCombinationPerCall) {
  Coupling c;
  short p1 = 0, p2 = 0;
  EXPECT_EQ(c.CheckSyuzokuReverse(E1, &p1, &p2, 0), 0);
  EXPECT_EQ(c.CheckSyuzokuReverse(A3, &p1, &p2, 0), 1);
  EXPECT_EQ(p1, A1);
  short kind = 0;
  unsigned char family = 0;
  EXPECT_EQ(c.CheckSyuzokuKeitouReverse(E2, &kind, &family, 0), 0);
  EXPECT_EQ(kind, A2);
  EXPECT_EQ(family, 5);

  int out[2] = {};
  unsigned short pos1 = 0, pos2 = 0;
  ASSERT_EQ(c.CheckStrongReverse_EqualEqual(A3, out, &pos1, &pos2), 1);
  EXPECT_EQ(out[0], A2);
  EXPECT_EQ(out[1], A1);
  EXPECT_EQ(c.CheckStrongReverse_EqualEqual(A3, out, &pos1, &pos2), 0);

  std::vector<unsigned short> work;
  int row = 0, index = 0;
  unsigned short pos = 0;
  // Family 5 comes from families 1 and 2: a family-1 kind below E2 with a family-2 kind above.
  ASSERT_EQ(c.CheckStrongReverse_OtherOther(E2, 5, &row, out, work, &index, &pos, 0), 1);
  EXPECT_EQ(out[0], A2);
  EXPECT_EQ(out[1], B3);
}

}  // namespace
