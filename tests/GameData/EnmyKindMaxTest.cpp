/*
 * Checks the highest value that each of the six stats can reach for a monster kind. The fixture
 * writes rows with round base values, so an expected number can be worked out by hand from the
 * size, trait, individual and family adjustments. Tests call the per-stat getters with the inputs
 * they don't need left null or zero; the family tests also call getUpperLimitValueMax, which takes
 * the value to raise as an argument. The kind table is shared state, read in SetUp and released in
 * TearDown.
 */
#include "GameData/EnmyKindMax.h"

#include <gtest/gtest.h>

#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PersonalityDef.h"
#include "GameData/PlayerRecords.h"
#include "TableFiles.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/PersonalityDefWriter.h"

namespace {

constexpr int kPlain = 10;      // HP 500, size class 0
constexpr int kParent = 20;     // family 1: weighs 1 for HP
constexpr int kSmall = 30;      // base 100 everywhere, size class 1
constexpr int kReduced = 40;    // traits 2 and 200, size class 1, base 1000
constexpr int kHalved = 50;     // traits 121 and 2

// Each strength-reducing trait with its multiplier in 1/10000, as itself and on a reduced
// monster (trait 122); their kinds follow from 60 on, two per trait.
struct StrengthTrait {
  unsigned trait;
  unsigned m;
  unsigned reduced;
};
// A reduced monster loses 1.4 times as much: 6000 cuts 4000, so reduced it cuts 5600 and leaves
// 4400. The other rows follow the same rule.
constexpr StrengthTrait kStrengthTraits[] = {{200, 6000, 4400}, {199, 6200, 4680}, {282, 6500, 5100},
                                             {119, 7000, 5800}, {120, 8000, 7200}, {77, 8000, 7200},
                                             {4, 8000, 7200},   {76, 9000, 8600}};
// Eight traits at two kinds each take 60 to 75; up to fifteen would fit before the kinds that
// start at 90.
constexpr int kStrengthKinds = 60;
// 101 divides evenly by neither 4 nor 5, so the rounding up shows: cutting off would give 25 and
// 20 instead of 26 and 21.
constexpr int kDivided122 = 90;  // trait 122 alone, base 101
constexpr int kDivided283 = 91;  // trait 283 alone, base 101
constexpr int kReduced283 = 92;  // traits 283 and 200, base 1000
constexpr int kFamilyKinds = 100;  // kinds 100-108 of families 0-8

romgen::EnmyKindRow row(unsigned sizeClass, std::array<unsigned, 6> base, std::array<unsigned, 8> feat = {}) {
  romgen::EnmyKindRow r;
  r.rank = 2;
  r.sizeClass = sizeClass;
  r.baseMax = base;
  r.feat = feat;
  return r;
}

class EnmyKindMaxTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::EnmyKindTblWriter w;
    w.set(kPlain, row(0, {500, 500, 500, 500, 500, 500}));
    romgen::EnmyKindRow parent = row(1, {100, 100, 100, 100, 100, 100});
    parent.family = 1;
    w.set(kParent, parent);
    w.set(kSmall, row(1, {100, 100, 100, 100, 100, 100}));
    w.set(kReduced, row(1, {1000, 1000, 1000, 1000, 1000, 1000}, {2, 200}));
    w.set(kHalved, row(1, {1000, 1000, 1000, 1000, 1000, 1000}, {121, 2}));
    w.set(705, row(1, {100, 100, 100, 100, 100, 100}));
    for (std::size_t i = 0; i < std::size(kStrengthTraits); ++i) {
      const unsigned t = kStrengthTraits[i].trait;
      w.set(kStrengthKinds + static_cast<int>(2 * i), row(1, {1000, 1000, 1000, 1000, 1000, 1000}, {t}));
      // The odd kind carries 122 as well, so trait 200 gives an attack of 600 on kind 60 and 440
      // on kind 61.
      w.set(kStrengthKinds + static_cast<int>(2 * i + 1), row(1, {1000, 1000, 1000, 1000, 1000, 1000}, {122, t}));
    }
    w.set(kDivided122, row(1, {101, 101, 101, 101, 101, 101}, {122}));
    w.set(kDivided283, row(1, {101, 101, 101, 101, 101, 101}, {283}));
    w.set(kReduced283, row(1, {1000, 1000, 1000, 1000, 1000, 1000}, {283, 200}));
    for (unsigned f = 0; f <= 8; ++f) {
      romgen::EnmyKindRow member = row(1, {100, 100, 100, 100, 100, 100});
      member.family = f;
      w.set(kFamilyKinds + static_cast<int>(f), member);
    }
    m_files.write("EnmyKindTbl.bin", w.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  void TearDown() override { EnmyKind_ReleaseEnmyKindTbl(); }
  TableFiles m_files;
};

// Both parents get the same kind and level, and the great-grandparents stay at kind 0, so a bonus
// comes from two equal parents alone.
MONSTER_FAMILY parentsOf(int kind, int levels) {
  MONSTER_FAMILY f = {};
  f.kind_papa = static_cast<int16_t>(kind);
  f.kind_mama = static_cast<int16_t>(kind);
  f.level_papa = static_cast<int16_t>(levels);
  f.level_mama = static_cast<int16_t>(levels);
  return f;
}

TEST_F(EnmyKindMaxTest, WorkedExampleGives360) {
  const MONSTER_FAMILY family = parentsOf(kParent, 40);
  // Base 500 at 70 percent is 350. Two such parents bring 4 percent at plus 50, so 0.8 at plus 10;
  // with 2 percent for the levels that makes 359.8, expected as 360.
  EXPECT_EQ(EnmyKind_GetHpMax(kPlain, 0, 10, nullptr, nullptr, &family, false), 360u);
  // Plus 10 does nothing by itself; without a family there are no weights for it to scale.
  EXPECT_EQ(EnmyKind_GetHpMax(kPlain, 0, 10, nullptr, nullptr, nullptr, false), 350u);
  // Attack of the same kind weighs 0 for family 1, leaving the level bonus alone: 400 x 1.02.
  EXPECT_EQ(EnmyKind_GetKougekiMax(kPlain, 0, 10, nullptr, nullptr, &family, false), 408u);
}

TEST_F(EnmyKindMaxTest, NoPlusAndNoLevelsLeaveTheValue) {
  const MONSTER_FAMILY family = parentsOf(kParent, 0);
  // These parents weigh for HP and still add nothing, because their weight is scaled by the plus
  // value, here 0.
  EXPECT_EQ(EnmyKind_GetHpMax(kPlain, 0, 0, nullptr, nullptr, &family, false), 350u);
  EXPECT_EQ(getUpperLimitValueMax(1234, 50, nullptr, 0, false), 1234u);
}

TEST_F(EnmyKindMaxTest, GreatGrandparentsWeighHalfRoundedUp) {
  MONSTER_FAMILY family = {};
  for (int i = 0; i < 3; ++i) family.kind_great_grandparents[i] = kParent;
  // ceil(1.5) = 2; 2 x 50 / 50 = 2 percent.
  EXPECT_EQ(getUpperLimitValueMax(350, 50, &family, 0, false), 357u);
}

TEST_F(EnmyKindMaxTest, StepOneRaisesByAFifth) {
  // The two numbers after the kind are step and plus, so this is step 1 at plus 0.
  EXPECT_EQ(EnmyKind_GetHpMax(kSmall, 1, 0, nullptr, nullptr, nullptr, false), 120u);
  EXPECT_EQ(EnmyKind_GetHpMax(kSmall, 0, 0, nullptr, nullptr, nullptr, false), 100u);
}

TEST_F(EnmyKindMaxTest, IndividualValuesCountTwiceForMpDefenceAndWisdom) {
  INDIVIDUAL_PARAM ind = {{-5, -5, -5, -5, -5, -5}, 0};
  EXPECT_EQ(EnmyKind_GetHpMax(kSmall, 0, 0, nullptr, &ind, nullptr, false), 95u);
  EXPECT_EQ(EnmyKind_GetMpMax(kSmall, 0, 0, nullptr, &ind, nullptr, false), 90u);
  EXPECT_EQ(EnmyKind_GetSyubiMax(kSmall, 0, 0, nullptr, &ind, nullptr, false), 90u);
  EXPECT_EQ(EnmyKind_GetSubayasaMax(kSmall, 0, 0, nullptr, &ind, nullptr, false), 95u);
  EXPECT_EQ(EnmyKind_GetKougekiMax(kSmall, 0, 0, nullptr, &ind, nullptr, false), 95u);
  EXPECT_EQ(EnmyKind_GetKashikosaMax(kSmall, 0, 0, nullptr, &ind, nullptr, false), 90u);
  // -120 against a maximum of 100 has to stop at 0; the result is unsigned and would otherwise
  // wrap to a huge number.
  INDIVIDUAL_PARAM below = {{-120, 0, 0, 0, 0, 0}, 0};
  EXPECT_EQ(EnmyKind_GetHpMax(kSmall, 0, 0, nullptr, &below, nullptr, false), 0u);
}

TEST_F(EnmyKindMaxTest, ReducedMonstersUseTheReducedStrengthAndSkipSizeForDefenceAndAgility) {
  // M = 4400 for trait 200 when reduced; HP then divided by three for trait 2.
  EXPECT_EQ(EnmyKind_GetKougekiMax(kReduced, 0, 0, nullptr, nullptr, nullptr, false), 440u);
  // 1000 at 4400 is 440, and a third of that is 146.7, rounded up to 147.
  EXPECT_EQ(EnmyKind_GetHpMax(kReduced, 0, 0, nullptr, nullptr, nullptr, false), 147u);
  EXPECT_EQ(EnmyKind_GetSyubiMax(kReduced, 0, 0, nullptr, nullptr, nullptr, false), 1000u);
  EXPECT_EQ(EnmyKind_GetSubayasaMax(kReduced, 0, 0, nullptr, nullptr, nullptr, false), 1000u);
}

// Base 1000 at size class 1: the attack maximum is the multiplier in tenths.
TEST_F(EnmyKindMaxTest, EachStrengthTraitTakesItsOwnMultiplier) {
  for (std::size_t i = 0; i < std::size(kStrengthTraits); ++i) {
    const StrengthTrait& s = kStrengthTraits[i];
    SCOPED_TRACE(s.trait);
    const int kind = kStrengthKinds + static_cast<int>(2 * i);
    EXPECT_EQ(EnmyKind_GetKougekiMax(kind, 0, 0, nullptr, nullptr, nullptr, false), s.m / 10);
    EXPECT_EQ(EnmyKind_GetKougekiMax(kind + 1, 0, 0, nullptr, nullptr, nullptr, false), s.reduced / 10);
  }
}

// Base 100 everywhere: each maximum is the size multiplier of its row and stat in hundredths.
TEST_F(EnmyKindMaxTest, SizeMultipliersByRowAndStat) {
  struct Case {
    uint16_t sizeFeat;  // size class 0, 1, 3, 6, 9
    uint32_t max[6];
  } cases[] = {
      {264, {70, 80, 80, 80, 80, 80}},       {263, {100, 100, 100, 100, 100, 100}},
      {28, {150, 150, 105, 105, 105, 105}},  {29, {200, 200, 110, 110, 110, 110}},
      {238, {250, 250, 115, 115, 115, 115}},
  };
  using MaxFn = uint32_t (*)(int, int, int, const OPTIONAL_FEAT*, const INDIVIDUAL_PARAM*, const MONSTER_FAMILY*, bool);
  // The getters share one signature, so the stat index can pick one; their order has to match the
  // columns of max.
  const MaxFn fns[6] = {EnmyKind_GetHpMax,     EnmyKind_GetMpMax,       EnmyKind_GetKougekiMax,
                        EnmyKind_GetSyubiMax,  EnmyKind_GetSubayasaMax, EnmyKind_GetKashikosaMax};
  for (const Case& c : cases) {
    OPTIONAL_FEAT o = {};
    // The size trait in newFeat overrides the kind's own size class 1 even at step 0, so one kind
    // serves for the five sizes.
    o.newFeat = c.sizeFeat;
    for (int stat = 0; stat < 6; ++stat) {
      EXPECT_EQ(fns[stat](kSmall, 0, 0, &o, nullptr, nullptr, false), c.max[stat])
          << "size trait " << c.sizeFeat << " stat " << stat;
    }
  }
}

TEST_F(EnmyKindMaxTest, HpDividersOfTheReducingTraits) {
  EXPECT_EQ(EnmyKind_GetHpMax(kDivided122, 0, 0, nullptr, nullptr, nullptr, false), 26u);  // (101 + 3) / 4
  EXPECT_EQ(EnmyKind_GetHpMax(kDivided283, 0, 0, nullptr, nullptr, nullptr, false), 21u);  // (101 + 4) / 5
  // Trait 283 makes the monster reduced: the reduced multiplier of trait 200.
  EXPECT_EQ(EnmyKind_GetKougekiMax(kReduced283, 0, 0, nullptr, nullptr, nullptr, false), 440u);
}

// Parents of one family at plus 50 add four percent to each stat the family weighs.
TEST_F(EnmyKindMaxTest, FamilyWeightsByFamilyAndStat) {
  // Columns run from HP to wisdom in the order of the stat index. Families 1 to 8 weigh three
  // stats each and family 0 none, so each row after the first sums to 3.
  const int weights[9][6] = {
      {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 1}, {1, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 1}, {0, 1, 0, 1, 1, 0},
      {0, 0, 1, 1, 0, 1}, {0, 1, 1, 1, 0, 0}, {1, 1, 0, 0, 1, 0}, {1, 0, 1, 0, 0, 1},
  };
  for (int f = 0; f <= 8; ++f) {
    const MONSTER_FAMILY family = parentsOf(kFamilyKinds + f, 0);
    for (int stat = 0; stat < 6; ++stat) {
      EXPECT_EQ(getUpperLimitValueMax(1000, 50, &family, stat, false), 1000u + 40u * weights[f][stat])
          << "family " << f << " stat " << stat;
    }
  }
}

TEST_F(EnmyKindMaxTest, TraitOneTwentyOneHalvesBeforeTraitTwoWouldDivide) {
  // Just the halving applies: 1000 / 2 = 500, where trait 2 alone would give 334 and both together
  // 167.
  EXPECT_EQ(EnmyKind_GetHpMax(kHalved, 0, 0, nullptr, nullptr, nullptr, false), 500u);
  EXPECT_EQ(EnmyKind_GetSyubiMax(kHalved, 0, 0, nullptr, nullptr, nullptr, false), 1000u);
}

TEST_F(EnmyKindMaxTest, CustomKindsAddTheirPersonalityBonus) {
  // Row 0 gives HP +40 and row 1 gives MP -30; the custom record's character picks the row, so 100
  // becomes 140 and then 70.
  m_files.write("PersonalityDef.bin", romgen::PersonalityDefWriter::bytes({{40, 0, 0, 0, 0, 0}, {0, -30, 0, 0, 0, 0}}));
  ASSERT_TRUE(BtlDat_ReadPersonalityDefTbl());
  ASSERT_TRUE(BtlDat_CheckReadEndPersonalityDefTbl());
  CUSTOMMONSTER_PARAM custom = {};
  custom.character = 0;
  EnmyKind_SetCustomMonsterData(&custom);
  EXPECT_EQ(EnmyKind_GetHpMax(705, 0, 0, nullptr, nullptr, nullptr, false), 140u);
  custom.character = 1;
  // Set again after the change, so the test holds whether the record is copied or referred to.
  EnmyKind_SetCustomMonsterData(&custom);
  EXPECT_EQ(EnmyKind_GetMpMax(705, 0, 0, nullptr, nullptr, nullptr, false), 70u);
  // TearDown does not drop the custom record, so it has to go here or it could stay in force for
  // later tests.
  EnmyKind_ResetCustomMonsterData();
}

TEST_F(EnmyKindMaxTest, MonsterInfoFormTakesEveryInput) {
  MONSTER_INFO m = {};
  // Kind, plus value and family match the worked example, so the record form has to reach the same
  // 360; the fields left at 0 add nothing.
  m.kind = kPlain;
  m.couple_plus = 10;
  m.family = parentsOf(kParent, 40);
  EXPECT_EQ(EnmyKind_GetHpMaxByMonsterInfo(&m), 360u);
}

}  // namespace
