/*
 * Checks the generator of endless-battle enemies and the win count that sets their strength.
 * SetEndlessBtlMonster takes a level and a mask of allowed kinds, draws monsters until the four
 * places are full or nothing fits, and writes them to the hand-over record; the tests then read
 * the picks, the places used and the finished monsters. Strength is the wins plus 10, or plus the
 * level when one is given. Random seed, win count and battle type live outside the fixture, so
 * each test sets those it depends on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEndless.h"
#include "BattleFixture.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynRnd.h"

namespace {

// The mask holds sizes in bits 0 to 3, families from bit 4 and ranks from bit 12. Rank 1 is bit
// 12, so ranks 7 and 8 are bits 18 and 19, the two cleared here.
constexpr uint32_t kLowRanks = 0xFFF3FFFFu;  // ranks 7 and 8 shut out
constexpr uint32_t kAll = 0xFFFFFFFFu;

// Kinds of every size class and of low and high ranks, the sample skills of the hand-over
// world (five usable skill sets).
class BtlEndlessTest : public BattleTest {
protected:
  enum { kTiny = 10, kPair = 11, kTrio = 12, kHuge = 13, kRare = 14, kHidden = 15 };

  void SetUp() override {
    BattleTest::SetUp();
    auto row = [](unsigned rank, unsigned family, unsigned sizeClass, unsigned library = 1) {
      romgen::EnmyKindRow r;
      r.rank = rank;
      r.family = family;
      r.sizeClass = sizeClass;
      r.libraryNo = library;
      r.skill = 1;
      r.baseMax = {1000, 500, 400, 300, 200, 100};
      return r;
    };
    // Size classes 0, 3, 6 and 9 are sizes 0 to 3, which take one to four places. kHidden equals
    // kTiny except for its library number 0, so only that number can keep it out.
    loadKinds({{kTiny, row(1, 1, 0)},
               {kPair, row(2, 2, 3)},
               {kTrio, row(3, 3, 6)},
               {kHuge, row(7, 4, 9)},
               {kRare, row(8, 5, 0)},
               {kHidden, row(1, 1, 0, 0)}});
    SetEndlBtlWinsNum(0);
  }

  static int filledSlots() {
    int n = 0;
    // An empty slot has kind -1, so only kinds above 0 count.
    for (int j = 0; j < 4; ++j) n += BtlDlvr_GetPartyEnmyInfo(j)->info.kind > 0 ? 1 : 0;
    return n;
  }
};

TEST_F(BtlEndlessTest, WinCountStaysWithinItsRange) {
  // SetUp left the count at 0, so reading 0 again shows that the refused value changed nothing.
  SetEndlBtlWinsNum(10000);
  EXPECT_EQ(GetEndlBtlWinsNum(), 0) << "10000 is refused";
  SetEndlBtlWinsNum(9999);
  // 9999 is the top of the range: adding a win stays there instead of wrapping.
  EXPECT_EQ(AddEndlBtlWinsNum(), 9999);
  SetEndlBtlWinsNum(41);
  EXPECT_EQ(AddEndlBtlWinsNum(), 42);
  SetEndlBtlMaxWinsNumFg(true);
  EXPECT_TRUE(GetEndlBtlMaxWinsNumFg());
}

TEST_F(BtlEndlessTest, PartiesAlwaysFillFourPlaces) {
  std::set<uint32_t> seen;
  SynRnd_SetRandSeed(1);
  for (int fight = 0; fight < 60; ++fight) {
    SCOPED_TRACE(fight);
    // 0xFFFF is -1 in 16 bits, which asks for the strength to come from the wins alone.
    SetEndlessBtlMonster(0xFFFF, kLowRanks);
    EXPECT_EQ(GetEndlessBtlUsedPlaces(), 4);
    int places = 0;
    for (int j = 0; j < 4; ++j) {
      const uint32_t k = GetEndlessBtlPickedKind(j);
      const BTLMNSINFO& slot = BtlDlvr_GetPartyEnmyInfo(j)->info;
      const BTLMNSINFO& standby = BtlDlvr_GetStnbyEnmyInfo(j)->info;
      EXPECT_EQ(standby.kind, -1);
      // A pick of 0 is an unused slot. Larger monsters take several places but one slot, so two of
      // kPair fill the party and leave two slots at -1.
      if (k == 0) {
        EXPECT_EQ(slot.kind, -1);
        continue;
      }
      seen.insert(k);
      EXPECT_EQ(slot.kind, static_cast<int>(k));
      EXPECT_EQ(slot.uid, k) << "the slot's uid holds the kind";
      // The last branch can only be kTrio, because the mask and the library number leave just
      // these three kinds.
      places += k == kTiny ? 1 : k == kPair ? 2 : 3;
    }
    EXPECT_EQ(places, 4);
  }
  EXPECT_EQ(seen, (std::set<uint32_t>{kTiny, kPair, kTrio})) << "no rank 7/8, no kind without a library number";
}

TEST_F(BtlEndlessTest, HighRanksComeInWithTheFullMask) {
  std::set<uint32_t> seen;
  SynRnd_SetRandSeed(1);
  for (int fight = 0; fight < 60; ++fight) {
    SetEndlessBtlMonster(0xFFFF, kAll);
    EXPECT_EQ(GetEndlessBtlUsedPlaces(), 4);
    // Unused slots put 0 into the set as well, so the kinds are counted one by one below instead
    // of comparing the whole set.
    for (int j = 0; j < 4; ++j) seen.insert(GetEndlessBtlPickedKind(j));
  }
  EXPECT_EQ(seen.count(kHuge), 1u);
  EXPECT_EQ(seen.count(kRare), 1u);
  EXPECT_EQ(seen.count(kHidden), 0u);
}

TEST_F(BtlEndlessTest, TheBattleLetsRanksSevenAndEightInFromFiftyOneWins) {
  Btl_SetBtlType(7);
  for (const uint16_t wins : {uint16_t{50}, uint16_t{51}}) {
    SCOPED_TRACE(wins);
    SetEndlBtlWinsNum(wins);
    // Both win counts start from the same seed, so only the count can let the high ranks in.
    SynRnd_SetRandSeed(1);
    std::set<uint32_t> seen;
    for (int fight = 0; fight < 60; ++fight) {
      Btl_SetBtlEnmyMember();
      for (int j = 0; j < 4; ++j) seen.insert(GetEndlessBtlPickedKind(j));
    }
    const bool high = seen.count(kHuge) != 0 || seen.count(kRare) != 0;
    EXPECT_EQ(high, wins > 50);
  }
  // The battle type outlasts the test and goes back to the ordinary 1.
  Btl_SetBtlType(1);
}

TEST_F(BtlEndlessTest, NoWinsGiveLevelTenAndATenthOfTheMaxima) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SynRnd_SetRandSeed(seed);
    SetEndlessBtlMonster(0xFFFF, kLowRanks);
    for (int j = 0; j < 4; ++j) {
      const MONSTER_INFO* m = GetEndlessBtlMonster(j);
      if (m->kind == 0) continue;
      EXPECT_EQ(m->prm.level, 10);
      EXPECT_EQ(m->couple_plus, 0);
      const double tenth = EnmyKind_GetHpMaxByMonsterInfo(m) / 10.0;
      // The draw gives a factor from 0.90 to 1.09 and the result is rounded up, which sets both
      // bounds.
      EXPECT_GE(m->prm.hpmax, std::ceil(0.9 * tenth));
      EXPECT_LE(m->prm.hpmax, std::ceil(1.09 * tenth));
      EXPECT_EQ(m->prm.hp, m->prm.hpmax) << "starts at full HP";
    }
  }
}

// The plus value is 0 below 50 wins, 25 from 50, 50 from 100 and 100 from 150. The level follows
// the strength up to 100 and stays there. The last case gives level 5 with 20 wins, so its
// strength is 25, not 30.
TEST_F(BtlEndlessTest, WinsSetThePlusValueTheStrengthAndTheSkillPoints) {
  struct Case {
    uint16_t wins;
    int16_t level;  // -1: from the wins alone
    int plus;
    int strength;
    int skillPoints;  // three skills over a table of 10 a level; -1 not looked at
  };
  const Case cases[] = {
      {49, -1, 0, 59, 1062},    {50, -1, 25, 60, 1080},   {99, -1, 25, 109, 1962},
      {100, -1, 50, 110, 1980}, {140, -1, 50, 150, 2700}, {149, -1, 50, 159, -1},
      {150, -1, 100, 160, 2880}, {20, 5, 0, 25, 455},
  };
  const uint32_t onlyTiny = 0x1u | 0x10u | 0x1000u;  // size 0, family 1, rank 1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wins);
    SetEndlBtlWinsNum(c.wins);
    DrawLog log;
    // Only kTiny passes this mask, so slot 0 is known beforehand and its values can be computed
    // exactly.
    SetEndlessBtlMonster(c.level, onlyTiny);
    const MONSTER_INFO* m = GetEndlessBtlMonster(0);
    ASSERT_EQ(m->kind, kTiny);
    EXPECT_EQ(m->couple_plus, c.plus);
    EXPECT_EQ(m->prm.level, std::min(c.strength, 100));
    if (c.skillPoints >= 0) {
      EXPECT_EQ(m->prm.skill_point, c.skillPoints);
    }
    // The first draw out of 20 is the one behind slot 0's HP, so the expected value uses the
    // generator's own roll.
    int r = -1;
    for (const SynRndDraw& d : log.draws()) {
      if (d.bound == 20) {
        r = d.result;
        break;
      }
    }
    ASSERT_GE(r, 0);
    const float f = static_cast<float>(r + 90) / 100.0f;
    const float value = static_cast<float>(EnmyKind_GetHpMaxByMonsterInfo(m));
    // For a roll of 10 the factor is 1.0, and strength 60 on a maximum of 1000 gives 600.
    float hp = std::ceil(f * (static_cast<float>(c.strength) * value / 100.0f));
    // Each point above 100 adds half a percent on the HP already rounded up, so 160 multiplies by
    // 1.3. Two separate roundings are part of the result.
    if (c.strength > 100) hp = std::ceil(hp * (static_cast<float>(c.strength - 100) * 0.005f + 1.0f));
    EXPECT_EQ(m->prm.hpmax, static_cast<int>(hp));
  }
}

TEST_F(BtlEndlessTest, StrengthAboveOneHundredKeepsTheLevelAtOneHundred) {
  SetEndlBtlWinsNum(150);
  SynRnd_SetRandSeed(7);
  SetEndlessBtlMonster(0xFFFF, kLowRanks);
  const MONSTER_INFO* m = GetEndlessBtlMonster(0);
  ASSERT_NE(m->kind, 0);
  EXPECT_EQ(m->prm.level, 100);
  EXPECT_EQ(m->couple_plus, 100);
  // Strength 160: 1.6 x the maxima, then 1.3 more.
  const double s = EnmyKind_GetHpMaxByMonsterInfo(m) * 1.6 * 1.3;
  EXPECT_GE(m->prm.hpmax, std::floor(0.9 * s));
  // The extra point leaves room for rounding up both before and after the factor of 1.3.
  EXPECT_LE(m->prm.hpmax, std::ceil(1.09 * s) + 1);
}

// The low four bits choose the sizes. With size 2 alone, kTrio takes three places and nothing fits
// the fourth, so the generator must stop at 3 instead of drawing on. The last mask clears the size
// bits along with the family bits.
TEST_F(BtlEndlessTest, GeneratorEndsWhenNothingFitsTheRemainingPlaces) {
  struct Case {
    uint32_t mask;
    int places;
    int monsters;
  };
  const Case cases[] = {
      {0xFFFFFFF0u | 0x4u, 3, 1},  // only size-2 kinds: three places, then nothing fits
      {0xFFFFFFF0u | 0x2u, 4, 2},  // only size-1 kinds: two of them
      {0x0u, 0, 0},                // no candidate at all
      {kAll & ~0xFFFu, 0, 0},      // no family allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    SynRnd_SetRandSeed(3);
    SetEndlessBtlMonster(0xFFFF, c.mask);
    EXPECT_EQ(GetEndlessBtlUsedPlaces(), c.places);
    EXPECT_EQ(filledSlots(), c.monsters);
  }
}

TEST_F(BtlEndlessTest, HugeMonsterTakesWhatSkillsTheTableHas) {
  // A size-3 monster wants six skills; the table has five usable ones.
  SynRnd_SetRandSeed(5);
  // Size 3 with all families and ranks, which leaves kHuge as the only candidate.
  SetEndlessBtlMonster(0xFFFF, 0x8u | 0xFF0u | 0xFF000u);
  ASSERT_EQ(GetEndlessBtlPickedKind(0), static_cast<uint32_t>(kHuge));
  const MONSTER_INFO* m = GetEndlessBtlMonster(0);
  std::set<int> skills;
  // Id 0 marks an empty skill place. The set would hide a repeated skill, but it still proves that
  // all five were given.
  for (const MONSTER_SKILL& s : m->skill) {
    if (s.id != 0) skills.insert(s.id);
  }
  EXPECT_EQ(skills, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_GT(m->prm.skill_point, 0);
}

TEST_F(BtlEndlessTest, SameSeedGivesTheSameParty) {
  SynRnd_SetRandSeed(11);
  SetEndlessBtlMonster(0xFFFF, kLowRanks);
  MONSTER_INFO first[4];
  // Copied by value, because the second call fills the same four places again.
  for (int j = 0; j < 4; ++j) first[j] = *GetEndlessBtlMonster(j);
  SynRnd_SetRandSeed(11);
  SetEndlessBtlMonster(0xFFFF, kLowRanks);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(std::memcmp(&first[j], GetEndlessBtlMonster(j), sizeof first[j]), 0);
}

}  // namespace
