/*
 * Tests eggs from their random creation through gathering experience and waiting to the monster
 * that hatches. Eggs are made either directly into an EGG_INFO or into one of the game's places,
 * and the results are read back from the shared game state. The fixture fixes the clock and the
 * random seed, so elapsed times are exact and the statistical checks repeat. Tests that need
 * candidates load their own kind table first, and the hatching tests load further tables written
 * to files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>

#include "AccessFixture.h"
#include "Battle/AbilityPoint.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlGameDataHooks.h"
#include "Battle/BtlPrm.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/EnmyKind.h"
#include "GameData/GameDataHooks.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "Math/Random.h"
#include "romgen/AbilityTblWriter.h"
#include "romgen/LevelUpTblWriter.h"
#include "romgen/SkillPointTblWriter.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/base/Date.h"

namespace {

// Items 264 to 267 make egg kinds 0 to 3, and item 600 makes kind 4, the lottery egg.
constexpr unsigned short kEggItem0 = 264;
constexpr unsigned short kEggItem1 = 265;
constexpr unsigned short kEggItem2 = 266;
constexpr unsigned short kLotteryEggItem = 600;

class EggHatchingUtilTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    tovix2d::Clock::setNowForTesting(kNow);
    // Kind 255 marks an empty place, so each test starts with nothing hatching.
    for (int place = 0; place < EggHatchingUtil::kPlaceNum; ++place) SynGame_GetEggInfo(place)->egg_kind = 255;
    Vop::Random::SetSeed(12345);
  }
  void TearDown() override {
    // The clock override is global; left set, it would freeze the time for later tests in the same
    // run.
    tovix2d::Clock::setNowForTesting(std::nullopt);
    AccessTest::TearDown();
  }

  // An egg kind of the given rank and family, with its base parameters.
  static romgen::EnmyKindRow eggKind(unsigned rank, unsigned family) {
    romgen::EnmyKindRow r;
    r.rank = rank;
    r.family = family;
    r.eggKind = true;
    r.sizeClass = 0;
    r.defParam = {100, 50, 40, 30, 20, 10};
    r.baseMax = {999, 999, 999, 999, 999, 999};
    r.skill = 7;
    return r;
  }

  // Moves the clock relative to the moment at which SetUp fixed it; a negative value puts it
  // before an egg's stamp.
  static void at(std::chrono::seconds later) { tovix2d::Clock::setNowForTesting(kNow + later); }

  static inline const tovix2d::Clock::TimePoint kNow = std::chrono::system_clock::from_time_t(1700000000);
};

TEST_F(EggHatchingUtilTest, EggItemsAndKindsMapBothWays) {
  struct Case {
    short item;
    unsigned char kind;
  };
  for (const Case& c : {Case{264, 0}, Case{265, 1}, Case{266, 2}, Case{267, 3}, Case{600, 4}}) {
    EXPECT_EQ(EggHatchingUtil::ItemIdToEggKind(c.item), c.kind);
    EXPECT_EQ(EggHatchingUtil::EggKindToItemId(c.kind), c.item);
  }
  // The two directions fail with different values: 255 for an item that is no egg, 0 for a kind
  // that has no item.
  EXPECT_EQ(EggHatchingUtil::ItemIdToEggKind(268), 255);
  EXPECT_EQ(EggHatchingUtil::ItemIdToEggKind(0), 255);
  EXPECT_EQ(EggHatchingUtil::EggKindToItemId(255), 0);
  EXPECT_EQ(EggHatchingUtil::EggKindToItemId(5), 0);
}

TEST_F(EggHatchingUtilTest, AnEggIsHeldOnlyWithOneOfTheFiveEggItems) {
  for (int item = 1; item < 700; ++item) setStackLimit(item, 99);
  EXPECT_FALSE(EggHatchingUtil::CheckHaveEgg());
  SynGame_AddItem(268, 1);
  EXPECT_FALSE(EggHatchingUtil::CheckHaveEgg());
  SynGame_AddItem(600, 1);
  EXPECT_TRUE(EggHatchingUtil::CheckHaveEgg());
}

TEST_F(EggHatchingUtilTest, SmallEggsNeverTakeTheMixedMiddleWordsAndKeepTheirOdds) {
  loadKinds({{1, eggKind(1, 1)}});
  std::map<int, int> middle;
  constexpr int kEggs = 4000;
  EGG_INFO egg = {};
  for (int i = 0; i < kEggs; ++i) {
    EggHatchingUtil::CreateNewEgg(egg, kEggItem0);
    ASSERT_EQ(egg.egg_kind, 0);
    ASSERT_LE(egg.adorn1, 5);
    ASSERT_LE(egg.adorn3, 5);
    ++middle[egg.adorn2];
  }
  for (int mixed : {7, 9, 10, 11, 12}) EXPECT_EQ(middle.count(mixed), 0u) << "middle word " << mixed;
  // The tolerances are about four standard deviations wide: of 4000 eggs about 1200 should have
  // word 8, and 1080 to 1320 pass.
  EXPECT_NEAR(middle[8] / double(kEggs), 0.30, 0.03);
  EXPECT_NEAR(middle[0] / double(kEggs), 0.10, 0.02);
}

TEST_F(EggHatchingUtilTest, AMixedMiddleWordLimitsTheFamiliesAndTheRankFitsTheEgg) {
  std::map<int, romgen::EnmyKindRow> kinds;
  int kind = 1;
  for (unsigned family = 0; family <= 8; ++family) {
    // Nine families with four ranks each fill kinds 1 to 36. Ranks 2 and 8 lie outside what this
    // egg may hold, so they must never appear.
    for (unsigned rank : {2u, 4u, 6u, 8u}) kinds[kind++] = eggKind(rank, family);
  }
  // Rank 5 and family 1 would both suit the egg, so only the missing egg flag can keep this kind
  // out.
  romgen::EnmyKindRow notEgg = eggKind(5, 1);
  notEgg.eggKind = false;
  kinds[kind] = notEgg;
  loadKinds(kinds);
  int seen = 0;
  EGG_INFO egg = {};
  // Word 9 comes up only now and then, so eggs are drawn until 60 have it or 5000 were made.
  for (int i = 0; i < 5000 && seen < 60; ++i) {
    EggHatchingUtil::CreateNewEgg(egg, kEggItem2);
    if (egg.adorn2 != 9) continue;
    ++seen;
    const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(egg.mons_kind);
    // Family sits in the high four bits and rank in the low four: 0x34 is family 3, rank 4.
    EXPECT_LE(row->rank_family >> 4, 4) << "kind " << egg.mons_kind;
    EXPECT_GE(row->rank_family & 15, 4);
    EXPECT_LE(row->rank_family & 15, 7);
    EXPECT_NE((row->size_flags & 0x40), 0);
  }
  // Without this check the test would pass even if word 9 never came up and nothing was compared.
  EXPECT_GT(seen, 20);
}

TEST_F(EggHatchingUtilTest, KindsThatNeverJoinedAreChosenFirst) {
  // The three kinds are identical, so only the record of having joined can decide between them.
  loadKinds({{1, eggKind(1, 0)}, {2, eggKind(1, 0)}, {3, eggKind(1, 0)}});
  // Kinds 1 and 3 get records with different second arguments; both must count as joined, which
  // leaves kind 2 as the only choice.
  SynGame_SetMonsterNakamaRecord(1, 0);
  SynGame_SetMonsterNakamaRecord(3, 1);
  EGG_INFO egg = {};
  for (int i = 0; i < 50; ++i) {
    EggHatchingUtil::CreateNewEgg(egg, kEggItem1);
    ASSERT_EQ(egg.mons_kind, 2);
  }
  SynGame_SetMonsterNakamaRecord(2, 0);
  std::set<int> chosen;
  for (int i = 0; i < 200; ++i) {
    EggHatchingUtil::CreateNewEgg(egg, kEggItem1);
    chosen.insert(egg.mons_kind);
  }
  EXPECT_EQ(chosen, (std::set<int>{1, 2, 3})) << "all joined: every candidate again";
}

TEST_F(EggHatchingUtilTest, AnEggWithoutAnyCandidateHoldsKindOne) {
  // Only kind 5 is loaded, which shows that the fallback is the number 1 itself and not the first
  // kind in the table.
  loadKinds({{5, kind()}});
  EGG_INFO egg = {};
  for (unsigned short item : {264, 265, 266, 267}) {
    EggHatchingUtil::CreateNewEgg(egg, item);
    EXPECT_EQ(egg.mons_kind, 1) << "item " << item;
  }
}

TEST_F(EggHatchingUtilTest, ALotteryEggHoldsTheKindOfItsLibraryNumber) {
  std::map<int, romgen::EnmyKindRow> kinds;
  // Every number of the second list (middle word 1) and one of each other list.
  const int secondList[] = {661, 662, 663, 664, 669, 670, 671, 672, 780, 781,
                            782, 783, 850, 851, 852, 853, 862, 863, 864, 900};
  // Numbering starts at 10 so that a match cannot be mistaken for the fallback kind 1. After the
  // loop `kind` is 30, the exclusive upper bound used below.
  int kind = 10;
  for (int number : secondList) {
    romgen::EnmyKindRow r = eggKind(3, 1);
    r.libraryNo = static_cast<unsigned>(number);
    kinds[kind++] = r;
  }
  loadKinds(kinds);
  std::map<int, int> middle;
  EGG_INFO egg = {};
  for (int i = 0; i < 3000; ++i) {
    EggHatchingUtil::CreateNewEgg(egg, kLotteryEggItem);
    ASSERT_EQ(egg.egg_kind, 4);
    ASSERT_EQ(egg.adorn1, 0);
    ASSERT_EQ(egg.adorn3, 0);
    ASSERT_EQ(egg.couple_plus, 0);
    ASSERT_EQ(egg.skill_id, 0);
    ASSERT_LE(egg.adorn2, 5);
    ++middle[egg.adorn2];
    if (egg.adorn2 == 1) {
      ASSERT_GE(egg.mons_kind, 10);
      ASSERT_LT(egg.mons_kind, kind);
    } else {
      ASSERT_EQ(egg.mons_kind, 1) << "no kind has the number";
    }
  }
  // Middle word 1 takes 20 draws of 1000 (60 to 79), about 60 of the 3000 eggs; word 5 takes 375
  // (625 to 999), about 1125.
  EXPECT_NEAR(middle[1] / 3000.0, 0.02, 0.01);
  EXPECT_NEAR(middle[5] / 3000.0, 0.375, 0.03);
}

// The draw out of 1000 at each edge of the six lists: a seed is found for each draw value.
TEST_F(EggHatchingUtilTest, ALotteryDrawAtEachEdgeTakesItsList) {
  struct Edge {
    int draw;
    int middle;
  };
  // The values on both sides of each border: 59 still belongs to list 0 and 60 is the first of
  // list 1.
  const Edge edges[] = {{59, 0}, {60, 1}, {79, 1}, {80, 2}, {99, 2}, {100, 3}, {249, 3}, {250, 4}, {624, 4}, {625, 5}};
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.draw);
    unsigned seed = 1;
    // Relies on the lottery making RandInt(1000) its first draw after seeding; an earlier draw in
    // CreateNewEgg would break the match between seed and list.
    for (; seed < 1000000; ++seed) {
      Vop::Random::SetSeed(seed);
      if (Vop::Random::RandInt(1000) == e.draw) break;
    }
    ASSERT_LT(seed, 1000000u);
    // The search has already used up the draw, so the same seed is set again for CreateNewEgg to
    // receive it.
    Vop::Random::SetSeed(seed);
    EGG_INFO egg = {};
    EggHatchingUtil::CreateNewEgg(egg, kLotteryEggItem);
    EXPECT_EQ(egg.adorn2, e.middle);
  }
}

TEST_F(EggHatchingUtilTest, ANewEggStartsEmptyOfExperienceAndStampsTheTime) {
  loadKinds({{1, eggKind(1, 1)}});
  EggHatchingUtil::SetupEggHatchingFromKind(2, 1);
  const EGG_INFO* egg = SynGame_GetEggInfo(2);
  EXPECT_TRUE(EggHatchingUtil::IsEggHatching(2));
  EXPECT_FALSE(EggHatchingUtil::IsEggHatching(1));
  EXPECT_EQ(egg->egg_kind, 1);
  EXPECT_EQ(egg->exp, 0);
  EXPECT_EQ(egg->level, 1);
  EXPECT_EQ(egg->mons_kind, 1);
  // The clock stands still, so this date equals the egg's stamp to the second.
  const tovix2d::Date now = tovix2d::Date::getCurrentLocal();
  EXPECT_EQ(egg->year, now.year);
  EXPECT_EQ(egg->month, now.month);
  EXPECT_EQ(egg->day, now.day);
  EXPECT_EQ(egg->hour, now.hour);
  EXPECT_EQ(egg->minute, now.minute);
  EXPECT_EQ(egg->second, now.second);
  // Item 268 has no egg kind, so the place must stay empty rather than hold an egg of kind 255's
  // making.
  EggHatchingUtil::SetupEggHatching(3, 268);
  EXPECT_FALSE(EggHatchingUtil::IsEggHatching(3)) << "not an egg item";
  EXPECT_FALSE(EggHatchingUtil::IsEggHatching(5));
  EXPECT_EQ(SynGame_GetEggInfo(5), nullptr);
  EXPECT_EQ(SynGame_GetEggInfo(-1), nullptr);
}

TEST_F(EggHatchingUtilTest, PlusValueAndSkillFollowTheLastAndFirstWords) {
  loadKinds({{1, eggKind(6, 1)}});
  // The lowest and highest plus value of each last word over many eggs of the four kinds.
  std::map<int, std::pair<int, int>> seen;
  EGG_INFO egg = {};
  for (unsigned short item : {264, 265, 266, 267}) {
    for (int i = 0; i < 2000; ++i) {
      EggHatchingUtil::CreateNewEgg(egg, item);
      // emplace keeps a pair that is already there, so the first egg of a word sets both ends and
      // later ones widen them: plus values 3 and then 8 give {3, 3} and then {3, 8}.
      auto found = seen.emplace(egg.adorn3, std::make_pair(egg.couple_plus, egg.couple_plus)).first;
      found->second.first = std::min<int>(found->second.first, egg.couple_plus);
      found->second.second = std::max<int>(found->second.second, egg.couple_plus);
      // First word 0 means no skill, while word 35 must give one of exactly four.
      if (egg.adorn1 == 0) {
        ASSERT_EQ(egg.skill_id, 0);
      }
      if (egg.adorn1 == 35) {
        const std::set<int> skills = {402, 409, 416, 417};
        ASSERT_EQ(skills.count(egg.skill_id), 1u);
      }
    }
  }
  struct Case {
    int adorn3, lowest, highest;
  };
  // From word 2 on, neighbouring words share a range, such as 5 to 15 for words 6 and 7. Both ends
  // must actually have been drawn, so a range that is too narrow fails as well as one that is too
  // wide.
  const Case cases[] = {{0, 0, 0},   {1, 0, 2},   {2, 0, 5},   {3, 0, 5},   {4, 0, 10},  {5, 0, 10},
                        {6, 5, 15},  {7, 5, 15},  {8, 10, 20}, {9, 10, 20}, {10, 15, 25}, {11, 15, 25},
                        {12, 20, 30}, {13, 20, 30}, {14, 25, 35}, {15, 25, 35}};
  for (const Case& c : cases) {
    // Asked before the lookup below, since operator[] would insert a {0, 0} pair for a missing
    // word.
    ASSERT_EQ(seen.count(c.adorn3), 1u) << "adorn3 " << c.adorn3;
    EXPECT_EQ(seen[c.adorn3], std::make_pair(c.lowest, c.highest)) << "adorn3 " << c.adorn3;
  }
}

TEST_F(EggHatchingUtilTest, EachEggKindHoldsMonstersOfItsRanks) {
  std::map<int, romgen::EnmyKindRow> kinds;
  // The kind number equals the rank, and every rank from 1 to 15 has exactly one candidate.
  for (unsigned rank = 1; rank <= 15; ++rank) kinds[static_cast<int>(rank)] = eggKind(rank, 0);
  loadKinds(kinds);
  struct Case {
    unsigned short item;
    int lowest, highest;
  };
  for (const Case& c : {Case{264, 1, 3}, Case{265, 1, 6}, Case{266, 4, 7}, Case{267, 6, 15}}) {
    std::set<int> ranks;
    EGG_INFO egg = {};
    for (int i = 0; i < 400; ++i) {
      EggHatchingUtil::CreateNewEgg(egg, c.item);
      ranks.insert(EnmyKind_GetEnmyKindInfo(egg.mons_kind)->rank_family & 15);
    }
    std::set<int> expected;
    for (int r = c.lowest; r <= c.highest; ++r) expected.insert(r);
    // Comparing whole sets checks both directions: no rank outside the range was drawn, and each
    // one inside it turned up within the 400 eggs.
    EXPECT_EQ(ranks, expected) << "item " << c.item;
  }
}

TEST_F(EggHatchingUtilTest, ExperienceStopsAtTheNeedOfTheKind) {
  loadKinds({{1, eggKind(1, 1)}});
  EggHatchingUtil::SetupEggHatchingFromKind(0, 0);
  EggHatchingUtil::AddHatchingEggExp(0, 600);
  EXPECT_EQ(EggHatchingUtil::GetHatchingEggExpRate(0), 60);
  // The sum would be 1200, but experience is held at the 1000 that kind 0 needs, so the rate stops
  // at 100.
  EggHatchingUtil::AddHatchingEggExp(0, 600);
  EXPECT_EQ(SynGame_GetEggInfo(0)->exp, 1000);
  EXPECT_EQ(EggHatchingUtil::GetHatchingEggExpRate(0), 100);
  EggHatchingUtil::AddHatchingEggExp(1, 600);
  EXPECT_EQ(SynGame_GetEggInfo(1)->exp, 0) << "an empty place gathers nothing";
  EXPECT_EQ(EggHatchingUtil::GetHatchingEggExpRate(1), 0);
  EggHatchingUtil::FinishHatchingEgg(0);
  EXPECT_FALSE(EggHatchingUtil::IsEggHatching(0));
}

TEST_F(EggHatchingUtilTest, EveryKindGathersUpToItsOwnNeed) {
  const int32_t need[] = {1000, 10000, 100000, 1000000, 2000000};
  for (int kind = 0; kind < 5; ++kind) {
    SCOPED_TRACE(kind);
    EggHatchingUtil::SetupEggHatchingFromKind(0, kind);
    // One point short must still read 99, because the rate is rounded down: 999 of 1000 is 99.9
    // percent.
    EggHatchingUtil::AddHatchingEggExp(0, need[kind] - 1);
    EXPECT_EQ(EggHatchingUtil::GetHatchingEggExpRate(0), 99);
    // More than the largest need, so this reaches the limit for each kind.
    EggHatchingUtil::AddHatchingEggExp(0, 3000000);
    EXPECT_EQ(SynGame_GetEggInfo(0)->exp, need[kind]);
    EXPECT_EQ(EggHatchingUtil::GetHatchingEggExpRate(0), 100);
    EggHatchingUtil::FinishHatchingEgg(0);
  }
}

TEST_F(EggHatchingUtilTest, AnEggIsReadyOnceItsWholeTimeHasPassed) {
  loadKinds({{1, eggKind(1, 1)}});
  EggHatchingUtil::SetupEggHatchingFromKind(0, 1);
  EXPECT_EQ(EggHatchingUtil::GetEggHatchedSecondFromKind(1), 21600u);
  // The wait is six hours. One second early the egg is not ready; at exactly 21600 seconds it is.
  at(std::chrono::seconds(21599));
  EXPECT_EQ(EggHatchingUtil::GetEggHatchedElapsedSecond(0), std::make_pair(true, 21599LL));
  EXPECT_FALSE(EggHatchingUtil::IsEggHatchedElapasedSecond(0));
  at(std::chrono::seconds(21600));
  EXPECT_TRUE(EggHatchingUtil::IsEggHatchedElapasedSecond(0));
  // The flag in the pair tells whether the elapsed time is usable; it is false when the clock
  // stands before the stamp and when the place is empty.
  at(std::chrono::seconds(-10));
  EXPECT_FALSE(EggHatchingUtil::GetEggHatchedElapsedSecond(0).first) << "a stamp in the future";
  EXPECT_FALSE(EggHatchingUtil::IsEggHatchedElapasedSecond(0));
  EXPECT_FALSE(EggHatchingUtil::GetEggHatchedElapsedSecond(1).first) << "an empty place";
}

TEST_F(EggHatchingUtilTest, HatchingTimesOfEveryKind) {
  // 2, 6, 12, 24 and 24 hours; kind 4 waits as long as kind 3.
  const unsigned expected[] = {7200, 21600, 43200, 86400, 86400};
  for (unsigned kind = 0; kind < 5; ++kind)
    EXPECT_EQ(EggHatchingUtil::GetEggHatchedSecondFromKind(kind), expected[kind]);
}

TEST_F(EggHatchingUtilTest, AHatchedMonsterStartsAtLevelOneNearItsBase) {
  romgen::EnmyKindRow r = eggKind(1, 1);
  r.skill = 7;
  loadKinds({{1, r}});
  romgen::LevelUpTblWriter levels;
  romgen::LevelUpTblWriter::Row exp{};
  // Entry l holds l * 100, so a level one monster must report 100 as its next need.
  for (int l = 0; l < 100; ++l) exp[static_cast<std::size_t>(l)] = l * 100;
  levels.add(exp);
  m_files.write("LevelUpTbl.bin", levels.bytes());
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  for (int round = 0; round < 40; ++round) {
    EggHatchingUtil::SetupEggHatchingFromKind(0, round % 2 == 0 ? 0 : 1);
    // Every third round gives the egg the kind's own skill 7, which must not be stored twice; in
    // the others skill 150 goes into the second slot.
    SynGame_GetEggInfo(0)->skill_id = round % 3 == 0 ? 7 : 150;
    const unsigned uid = SynGame_AddMonster(1, 0);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    // Leftover equipment, set so that the check below can see hatching clear it.
    m->prm.equip_info.uid = 99;
    EggHatchingUtil::SetHatchedMonsterStatus(0, uid);
    EXPECT_EQ(m->kind, 1);
    EXPECT_EQ(m->prm.level, 1);
    EXPECT_EQ(m->skill[0].id, 7);
    EXPECT_EQ(m->skill[1].id, round % 3 == 0 ? 0 : 150) << "the egg's skill only when it differs";
    for (int s = 2; s < 6; ++s) EXPECT_EQ(m->skill[s].id, 0);
    const int base[6] = {100, 50, 40, 30, 20, 10};
    const int16_t got[6] = {m->prm.hpmax, m->prm.mpmax, m->prm.attack, m->prm.defense, m->prm.quick, m->prm.wise};
    for (int i = 0; i < 6; ++i) {
      EXPECT_GE(got[i], base[i]);
      // Each value may be raised by up to a tenth, rounded down: a base of 50 may become 50 to 55.
      EXPECT_LE(got[i], base[i] * 110 / 100);
    }
    EXPECT_EQ(m->prm.hp, m->prm.hpmax);
    EXPECT_EQ(m->prm.mp, m->prm.mpmax);
    EXPECT_EQ(m->prm.equip_info.uid, 0u);
    EXPECT_EQ(m->couple_plus, SynGame_GetEggInfo(0)->couple_plus);
    EXPECT_EQ(m->prm.exp, 0);
    EXPECT_EQ(m->prm.next_exp, 100);
    SynGame_DelMonster(uid);
  }
  MnsPrm_ReleaseLevelUpTbl();
}

TEST_F(EggHatchingUtilTest, TheHatchedMenuStateStartsUnsetAndClears) {
  // 254 and -1 stand for no choice and no index.
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 254u);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuIndex(), -1);
  EggHatchingUtil::SetHatchedMenuChoice(3);
  EggHatchingUtil::SetHatchedMenuIndex(2);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 3u);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuIndex(), 2);
  EggHatchingUtil::ClearHatchedMenuIndex();
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuIndex(), -1);
}

// Above level one, the battle's growth and skill-point tables decide what the levels between add.
TEST_F(EggHatchingUtilTest, AnEggAboveLevelOneGainsTheBattlesLevelUpsAndSkillPoints) {
  // The hooks are global, so they are kept here and put back at the end; otherwise later tests
  // would run with the battle's.
  const GameDataHooks kept = g_gameDataHooks;
  Btl_FillGameDataHooks();
  loadKinds({{1, eggKind(1, 1)}});
  romgen::LevelUpTblWriter levels;
  romgen::LevelUpTblWriter::Row exp{};
  for (int l = 0; l < 100; ++l) exp[static_cast<std::size_t>(l)] = l * 100;
  levels.add(exp);
  m_files.write("LevelUpTbl.bin", levels.bytes());
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  std::vector<romgen::AbilityTblWriter::Row> growth(32);
  // Only the first growth row is filled; the others stay zero.
  growth[0].fill(10);
  m_files.write("AbilityTbl.bin", romgen::AbilityTblWriter::bytes(growth));
  ASSERT_TRUE(BtlPrm_ReadAbilityTbl() && BtlPrm_CheckReadEndAbilityTbl() && BtlPrm_IsLoadedAbilityTbl());
  std::array<unsigned, 100> points{};
  for (std::size_t l = 0; l < 100; ++l) points[l] = static_cast<unsigned>(l * 5 % 23);  // multiples of 5 show the rounding
  m_files.write("SkillPointTbl.bin", romgen::SkillPointTblWriter::bytes(points));
  ASSERT_TRUE(BtlDat_ReadSkillPointTbl() && BtlDat_CheckReadEndSkillPointTbl() && BtlDat_IsLoadedSkillPointTbl());

  EggHatchingUtil::SetupEggHatchingFromKind(0, 0);
  EGG_INFO* egg = SynGame_GetEggInfo(0);
  // Setup always starts an egg at level 1, so the higher level has to be written afterwards.
  egg->level = 4;
  egg->skill_id = 150;
  const unsigned uid = SynGame_AddMonster(1, 0);
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  EggHatchingUtil::SetHatchedMonsterStatus(0, uid);

  BTLPARAM gains = {};
  int skillPoints = 0;
  // Going from level 1 to 4 crosses levels 2, 3 and 4, and each call adds its growth to `gains`.
  for (int level = 2; level <= 4; ++level) {
    AddAbilityPoint(&gains, m, level, true);
    // Two fifths of the table value, rounded up. Levels 2 to 4 read 5, 10 and 15 and give 2, 4 and
    // 6, 12 in all; adding 5 instead of 4 would turn the first into 3.
    skillPoints += (2 * static_cast<int>(points[static_cast<std::size_t>(level - 1)]) + 4) / 5;
  }
  EXPECT_EQ(m->prm.level, 4);
  EXPECT_EQ(m->prm.skill_point, skillPoints);
  const int base[6] = {100, 50, 40, 30, 20, 10};
  const int16_t got[6] = {m->prm.hpmax, m->prm.mpmax, m->prm.attack, m->prm.defense, m->prm.quick, m->prm.wise};
  for (int i = 0; i < 6; ++i) {
    // With no growth at all, the range below would be the same as that of a level one monster and
    // prove nothing.
    ASSERT_GT(gains.prm[i], 0) << i;
    const int grown = base[i] + gains.prm[i];
    EXPECT_GE(got[i], grown) << i;
    // The spread of up to a tenth applies to base and growth together: 56 may become 56 to 61.
    EXPECT_LE(got[i], grown * 110 / 100) << i;
  }
  MnsPrm_ReleaseLevelUpTbl();
  g_gameDataHooks = kept;
}

}  // namespace
