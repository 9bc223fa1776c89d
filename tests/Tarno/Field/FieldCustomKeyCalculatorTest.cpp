/*
 * Checks how a key record is turned into a field world: its map and area, the kinds in the field,
 * bosses and escorts, skills, mission numbers and prizes. Tests on the fixture fill tables with
 * its setters, call load(), pass a KEY_INFO to Init and read the getters; others call the static
 * helpers directly. Two sources of chance matter: an std::mt19937 seeded from the key's rand_seed
 * orders the monster list, and the game-wide Vop::Random sequence serves helpers called outside
 * Init. Many tests therefore seed that sequence and read it back, to show which draws were made or
 * that it was left in place. The last tests cover the special key's party and the network key's
 * arena, which have calculators of their own.
 */
#include "Tarno/Field/FieldCustomKeyCalculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <random>
#include <set>
#include <vector>

#include "GameData/GameDataHooks.h"
#include "GameData/SynGameFlag.h"
#include "KeyWorldFixture.h"
#include "Tarno/Field/FieldGameDataHooks.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "Tarno/Field/FieldSpecialKeyCalculator.h"
#include "GameData/SynGameLibrary.h"
#include "../../TestPaths.h"
#include "Math/Random.h"
#include "Battle/ItemTbl.h"
#include "romgen/ItemTblWriter.h"

namespace {

constexpr int kCustom = 3;

// Gives each test three areas and a keyword for each of the missions 0 to 8. A test that needs
// other tables overwrites rows or starts a fresh writer, and calls load() before it decides a key.
class FieldCustomKeyCalculatorTest : public KeyWorldTest {
protected:
  void SetUp() override {
    KeyWorldTest::SetUp();
    // AreaNamesGiveTheirMaps asks GameData_CustomKeyArea for an area, and that call reaches the
    // field's decision through these hooks.
    ConnectFieldGameDataHooks();
    // The fourth argument is the area's post flags. Row 0 has all three low bits and the other
    // rows none, so the filters that apply to a key's monsters depend on the area its seed picks.
    setArea(0, "AWC", 0, 0x7, 3);
    setArea(1, "BWD", 1, 0x0, 4);
    setArea(2, "CDH", 2, 0x0, 5);
    for (int m = 0; m <= 8; ++m) setSecond(1 + m, static_cast<unsigned>(m));
  }
  // A second keyword per mission type: id mission + 1.
  static int missionKeyword(int mission) { return mission + 1; }

  // The field list as the decision builds it, before the mission takes from it.
  std::vector<int> filteredList(const KEY_INFO& key, unsigned post) {
    // The steps keep the decision's order. The shuffle has to come before DropOutGMonster, because
    // that keeps the first giant of the shuffled list and not the lowest kind number. Bit 1 of
    // post keeps one giant, bit 2 lets in the kinds reserved for it, and without bit 4
    // DropOutMMonster runs as well.
    std::vector<int> list;
    FieldCustomKeyCalculator::MakeMonsterList(&list, 0xFF, 0x01, false, false, (post & 2) != 0,
                                              FieldCustomKeyCalculator::kRankTable[key.material]);
    // Seeding from the key's own record is what makes this list comparable with the one inside
    // Init; a different seed would order the same kinds differently.
    std::mt19937 engine(key.custom.rand_seed);
    FieldCustomKeyCalculator::KeyShuffle(&list, engine);
    FieldCustomKeyCalculator::DropOutGMonster(&list, (post & 1) == 0);
    if ((post & 4) == 0) FieldCustomKeyCalculator::DropOutMMonster(&list);
    return list;
  }
};

// The rule written out again apart from the code: low bits of each output, redrawn above d.
void referenceShuffle(std::vector<int>& v, std::mt19937& engine) {
  // At place i the offset j runs from 0 to d, the distance to the last element, and mask is the
  // smallest power of two above d. With four elements d is 3, 2, 1 and mask 4, 4, 2, so only the
  // middle step can redraw, when the low two bits are 3. The last element needs no draw.
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    const uint64_t d = v.size() - 1 - i;
    uint64_t mask = 1;
    while (mask <= d) mask <<= 1;
    uint64_t j;
    do {
      j = engine() & (mask - 1);
    } while (j > d);
    if (j != 0) std::swap(v[i], v[i + j]);
  }
}

TEST(FieldKeyShuffleTest, MatchesTheRuleAndConsumesTheEngineAsItDoes) {
  for (unsigned seed : {0u, 1u, 5489u, 123456789u, 0xFFFFFFFFu}) {
    for (int n : {2, 3, 5, 17, 64, 300}) {
      std::vector<int> mine(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) mine[static_cast<std::size_t>(i)] = i;
      std::vector<int> ref = mine;
      std::vector<int> library = mine;
      std::mt19937 a(seed), b(seed), c(seed);
      FieldCustomKeyCalculator::KeyShuffle(&mine, a);
      referenceShuffle(ref, b);
      EXPECT_EQ(mine, ref) << seed << "/" << n;
      // Equal lists alone would not show an extra or a missing draw. Comparing the next output of
      // both engines does, and it matters because whatever is drawn later from the same engine
      // would shift.
      EXPECT_EQ(a(), b()) << "the same number of outputs used, " << seed << "/" << n;
      // Short lists have so few orders that two different shuffles can agree by chance, so the
      // difference is only demanded from 17 elements up.
      if (n >= 17) {
        std::shuffle(library.begin(), library.end(), c);
        EXPECT_NE(mine, library) << "a library shuffle gives another order";
      }
    }
  }
  // By hand from the first outputs of the default seed (3499211612, 581869302, 3890346734):
  // low two bits 0 (no swap at 0), low two bits 2 (swap 1 and 3), low bit 0 (no swap at 2).
  std::vector<int> four{0, 1, 2, 3};
  std::mt19937 engine(5489u);
  FieldCustomKeyCalculator::KeyShuffle(&four, engine);
  EXPECT_EQ(four, (std::vector<int>{0, 3, 2, 1}));
}

TEST(FieldKeyShuffleTest, UniformDrawRedrawsAboveTheBound) {
  // Outputs mod 4 of the default seed: 0, 2, 2, 1, 0, 3, 1; a draw in 0..2 sees the 3 and redraws.
  std::mt19937 engine(5489u);
  for (int i = 0; i < 5; ++i) engine();
  // The bound is inclusive: 2 asks for a value in 0..2. The sixth output ends in 3 and is thrown
  // away, the seventh ends in 1 and is returned.
  EXPECT_EQ(FieldCustomKeyCalculator::KeyUniform(engine, 2), 1u) << "3 was redrawn";
  std::mt19937 other(5489u);
  for (int i = 0; i < 7; ++i) other();
  EXPECT_EQ(engine(), other()) << "two outputs taken";
  EXPECT_EQ(FieldCustomKeyCalculator::KeyUniform(engine, 0), 0u);
}

// The same record gives the same world whatever the game drew before, and the game's own
// sequence goes on as if no decision had been made.
TEST_F(FieldCustomKeyCalculatorTest, GoldenOneRecordOneWorldAndTheGameSequenceUnchanged) {
  SynGame_SetEvtBitFlg(1270, 1);
  romgen::SecondKeywordRow s;
  s.sizeMask = 0x0F;
  s.prizeKind = {0, 2};
  s.prizeValue = {2, 1};
  s.specialPrize = 5;
  setSecond(20, s);
  load();
  // Missions 0, 1, 2, 3 and 6, and keyword 20 with a monster and a material prize.
  for (int second : {1, 2, 3, 4, 7, 20}) {
    for (uint32_t seed : {1u, 77u, 4000000000u}) {
      for (int material = 0; material < 4; ++material) {
        const KEY_INFO key = customKey(seed, second, material);
        Vop::Random::SetSeed(12345);
        // One draw is taken right after Init and compared with the first draw of a fresh sequence
        // with the same seed. They agree only if Init puts the game's sequence back to where it
        // found it.
        FieldCustomKeyCalculator a(kCustom);
        a.Init(&key, false);
        const int next = Vop::Random::Rand();
        Vop::Random::SetSeed(12345);
        const int expected = Vop::Random::Rand();
        EXPECT_EQ(next, expected) << "the decision left the game's sequence where it was";
        // These draws move the game's sequence on before the second decision, so b starts from
        // another state than a did. If the world depended on that state rather than on the key's
        // seed, the two worlds would part here.
        for (int i = 0; i < 37; ++i) Vop::Random::Rand();
        FieldCustomKeyCalculator b(kCustom);
        b.Init(&key, false);
        EXPECT_EQ(world(a), world(b)) << second << "/" << seed << "/" << material;
        EXPECT_GE(a.GetUseMapId(), 40);
        EXPECT_GE(a.GetUsePlayerPosIndex(), 0);
        EXPECT_LT(a.GetUsePlayerPosIndex(), 100);
      }
    }
  }
}

// The worlds of fixed keys, kept as the decision made them: an order of draws changed inside
// the decision changes them, where comparing two runs of the same code would not notice.
TEST_F(FieldCustomKeyCalculatorTest, WorldsOfFixedSeedsMatchTheKeptReference) {
  load();
  std::ifstream in(std::filesystem::path(testpaths::sourceDir()) / "tests/Tarno/Field/key_worlds.txt");
  ASSERT_TRUE(in) << "the kept reference tests/Tarno/Field/key_worlds.txt";
  std::vector<std::string> kept;
  for (std::string line; std::getline(in, line);) {
    // Blank lines and lines starting with # are skipped, so the reference can carry notes. The
    // remaining lines are matched by position, and their order has to follow the loops below:
    // keyword, then seed, then material, 4 * 3 * 2 = 24 lines.
    if (!line.empty() && line[0] != '#') kept.push_back(line);
  }
  std::vector<std::string> made;
  for (int second : {1, 2, 3, 7}) {
    for (uint32_t seed : {1u, 77u, 4000000000u}) {
      for (int material : {0, 3}) {
        const KEY_INFO key = customKey(seed, second, material);
        FieldCustomKeyCalculator c(kCustom);
        c.Init(&key, false);
        made.push_back(std::to_string(second) + "/" + std::to_string(seed) + "/" + std::to_string(material) + ": " +
                       world(c));
      }
    }
  }
  // A deliberate change of the decision writes the new reference with this set.
  if (std::getenv("CORVANE_PRINT_KEY_WORLDS") != nullptr) {
    // Printing does not switch the comparison off. A run with the variable set still fails on
    // changed worlds until the printed lines are in the reference.
    for (const std::string& line : made) std::printf("%s\n", line.c_str());
  }
  // This has to stop the test: the loop below indexes kept by made's size, and a shorter reference
  // would be read past its end.
  ASSERT_EQ(made.size(), kept.size());
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i], kept[i]);
}

TEST_F(FieldCustomKeyCalculatorTest, AreaNamesGiveTheirMaps) {
  struct Case {
    const char* name;
    const char* map;
  };
  for (const Case& c : {Case{"CDH", "CDH03"}, Case{"CDA", "CDA01"}, Case{"AWC", "AWC01"}}) {
    // One map is registered per round and cleared again afterwards, so id 90 can only be the
    // answer for the name under test and not a leftover of the previous case.
    FieldMap::RegisterMap(c.map, 90, 1);
    EXPECT_EQ(FieldCustomKeyCalculator::GetMapKey(c.name), 90) << c.name;
    FieldMap::ClearMaps();
  }
  // Through a decision: a single area named "CDH".
  m_areas = romgen::KeyAreaTblWriter{};
  // With a fresh writer this is the only area, so any seed must choose it. The area data id is the
  // row plus one, 7 giving 8, and the last argument is the section number.
  setArea(7, "CDH", 0, 0, 6);
  load();
  const KEY_INFO key = customKey(5, missionKeyword(3));
  FieldCustomKeyCalculator c(kCustom);
  c.Init(&key, false);
  EXPECT_EQ(c.GetUseMapId(), FieldMap::GetMapId("CDH03"));
  EXPECT_EQ(c.GetUseMapSectionNo(), 6);
  EXPECT_EQ(c.GetUseAreaDataId(), 8);
  // The key names ask the same decision through the game data's hook.
  EXPECT_EQ(GameData_CustomKeyArea(&key, false), 8);
  EXPECT_EQ(GameData_CustomKeyArea(&key, true), 8);
}

TEST_F(FieldCustomKeyCalculatorTest, PostFlagOneKeepsExactlyTheFirstGiant) {
  // 0x5 sets bit 4 beside bit 1 and must still leave one giant, so the two filters do not disturb
  // each other. None of the three values has bit 2, which is why the list rebuilt below passes
  // false for it.
  for (unsigned post : {0x1u, 0x0u, 0x5u}) {
    m_areas = romgen::KeyAreaTblWriter{};
    setArea(0, "AWC", 0, post);
    load();
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      const KEY_INFO key = customKey(seed, missionKeyword(3));
      FieldCustomKeyCalculator c(kCustom);
      c.Init(&key, false);
      std::vector<int> giants;
      for (int k : c.GetFieldMonsterList()) {
        if (FieldCustomKeyCalculator::GetSizeClass(k) == 2) giants.push_back(k);
      }
      if ((post & 1) == 0) {
        EXPECT_TRUE(giants.empty()) << post << "/" << seed;
        continue;
      }
      // The expected giant is found by repeating the decision only as far as the shuffle. The
      // first kind of size class 2 in that order is the one that has to survive the filter.
      std::vector<int> list;
      FieldCustomKeyCalculator::MakeMonsterList(&list, 0xFF, 1, false, false, false, FieldCustomKeyCalculator::kRankTable[0]);
      std::mt19937 engine(seed);
      FieldCustomKeyCalculator::KeyShuffle(&list, engine);
      const auto first = std::find_if(list.begin(), list.end(), [](int k) { return FieldCustomKeyCalculator::GetSizeClass(k) == 2; });
      ASSERT_NE(first, list.end());
      EXPECT_EQ(giants, std::vector<int>{*first}) << post << "/" << seed;
    }
  }
}

TEST_F(FieldCustomKeyCalculatorTest, MopUpAndScoutKeepFourKindsAndTargetTheLast) {
  load();
  for (int mission : {1, 6}) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      const KEY_INFO key = customKey(seed, missionKeyword(mission));
      FieldCustomKeyCalculator c(kCustom);
      c.Init(&key, false);
      const Key::AreaData* area = nullptr;
      // The area is chosen from the key's seed, so its post flags are not known beforehand. They
      // are looked up through the id of the chosen area, since filteredList needs them to build
      // the same list.
      for (int row : c.GetAreaList()) {
        if (Key::GetAreaData(row)->id == c.GetUseAreaDataId()) area = Key::GetAreaData(row);
      }
      ASSERT_NE(area, nullptr);
      const std::vector<int> list = filteredList(key, area->post_flag);
      ASSERT_FALSE(list.empty());
      EXPECT_EQ(c.GetTargetMonsterKind(), list.back()) << mission << "/" << seed;
      EXPECT_EQ(mission == 1 ? c.GetMopUpTargetMonsterKind() : c.GetScoutTargetMonsterKind(), list.back());
      // The target is the last kind of the list and is kept out of the four taken from the front.
      // A list of ten uses entries 0 to 3 and targets entry 9; a list of three uses entries 0 and
      // 1 and targets entry 2.
      EXPECT_EQ(c.GetUseMonsterNum(), std::min<int>(4, static_cast<int>(list.size()) - 1));
      for (int k = 0; k < c.GetUseMonsterNum(); ++k) EXPECT_EQ(c.GetUseMonsterKind(k), list[static_cast<std::size_t>(k)]);
    }
  }
  // No kind at all: no target to count.
  removeKinds();
  load();
  const KEY_INFO key = customKey(3, missionKeyword(1));
  FieldCustomKeyCalculator c(kCustom);
  c.Init(&key, false);
  EXPECT_EQ(c.GetUseMonsterNum(), 0);
  EXPECT_EQ(c.GetTargetMonsterKind(), -1);
  EXPECT_GE(c.GetUseMapId(), 40) << "the world itself stands";
}

TEST_F(FieldCustomKeyCalculatorTest, EscortsFillTheFourSlotsOrStopWhenNothingFits) {
  load();
  const std::vector<int> mixed{100, 101, 200, 201, 300};
  struct Case {
    int main;
    std::vector<int> candidates;
    int count;  // -1: any of 1-3 filling four slots
  };
  // A party has four slots and a kind takes its size class plus one: 100 and 101 take one slot,
  // 200 and 201 two, 300 three, 400 and 401 four. Behind a main kind of 100 three slots are free,
  // which one giant, a large and a small, or three small escorts fill exactly.
  const Case cases[] = {
      {400, mixed, 0},                // a huge boss fills the party alone
      {300, mixed, 1},                // a giant leaves one slot: one small escort
      {100, {400, 401}, 0},           // only huge candidates: nothing fits, no draw
      {100, {}, 0},                   // no candidates
      {100, mixed, -1},
  };
  for (const Case& c : cases) {
    Vop::Random::SetSeed(99);
    // Three entries are enough for any party: even the smallest main kind takes a slot, which
    // leaves at most three escorts of one slot each.
    int out[3] = {-1, -1, -1};
    const int n = FieldCustomKeyCalculator::SetupSuiteMonsterArray(c.candidates, c.main, out);
    int used = FieldCustomKeyCalculator::GetSizeClass(c.main) + 1;
    for (int e = 0; e < n; ++e) used += FieldCustomKeyCalculator::GetSizeClass(out[e]) + 1;
    if (c.count >= 0) {
      EXPECT_EQ(n, c.count) << c.main;
    } else {
      EXPECT_EQ(used, 4) << c.main;
    }
    if (c.main == 300 && n == 1) {
      EXPECT_EQ(FieldCustomKeyCalculator::GetSizeClass(out[0]), 0);
    }
    // The helper has to notice that nothing fits before it draws. Drawing until something fits
    // would never end for a full party, an empty candidate list or one with only huge kinds.
    if (n == 0) {
      EXPECT_EQ(Vop::Random::Seed(), 99u) << "nothing drawn for " << c.main;
    }
  }
  // While something fits, the draws are those of the plain fill: draw, keep when it fits.
  for (unsigned seed = 1; seed < 40; ++seed) {
    Vop::Random::SetSeed(seed);
    int out[3];
    const int n = FieldCustomKeyCalculator::SetupSuiteMonsterArray(mixed, 100, out);
    const unsigned after = Vop::Random::Seed();
    Vop::Random::SetSeed(seed);
    std::vector<int> ref;
    int used = 1;
    // The reference loop ends because mixed contains small kinds, so something fits as long as a
    // slot is free. Draws that do not fit still advance the sequence, and the seed comparison
    // below counts them too.
    while (used != 4) {
      const int k = mixed[static_cast<std::size_t>(Vop::Random::RandInt(static_cast<int>(mixed.size())))];
      if (used + FieldCustomKeyCalculator::GetSizeClass(k) + 1 <= 4) {
        ref.push_back(k);
        used += FieldCustomKeyCalculator::GetSizeClass(k) + 1;
      }
    }
    EXPECT_EQ(std::vector<int>(out, out + n), ref) << seed;
    EXPECT_EQ(after, Vop::Random::Seed()) << seed;
  }
}

TEST_F(FieldCustomKeyCalculatorTest, BossesAndTheirEscortsByMission) {
  // Only giants and small kinds: with post flag 1 the boss of mission 0 may be a giant.
  removeKinds();
  // The arguments after the kind are rank, family and size class, followed where given by key
  // flags and category. 300 is thus a giant that takes three slots and leaves room for a single
  // small escort.
  addKind(300, 2, 1, 2);
  for (int i = 0; i < 6; ++i) addKind(100 + i, 1, 1, 0);
  m_areas = romgen::KeyAreaTblWriter{};
  setArea(0, "AWC", 0, 0x1);
  load();
  int giantBosses = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    const KEY_INFO key = customKey(seed, missionKeyword(0));
    FieldCustomKeyCalculator c(kCustom);
    c.Init(&key, false);
    const int boss = c.GetSubdueTargetMonsterKind();
    ASSERT_GT(boss, 0);
    int used = FieldCustomKeyCalculator::GetSizeClass(boss) + 1;
    for (int e = 0; e < c.GetSuiteMonsterNum(); ++e) {
      EXPECT_NE(c.GetSuiteMonsterKind(e), boss) << "the boss is not its own escort";
      used += FieldCustomKeyCalculator::GetSizeClass(c.GetSuiteMonsterKind(e)) + 1;
    }
    EXPECT_EQ(used, 4) << seed;
    if (boss == 300) {
      ++giantBosses;
      EXPECT_EQ(c.GetSuiteMonsterNum(), 1);
    }
    for (int k = 0; k < c.GetUseMonsterNum(); ++k) EXPECT_NE(c.GetUseMonsterKind(k), boss) << "taken from the field";
  }
  // Makes sure the seeds reached the giant case at all; otherwise the check that a giant boss has
  // exactly one escort would pass without having run.
  EXPECT_GT(giantBosses, 0);

  // The duel: a huge main kind has no escorts, and the second master never repeats the first.
  removeKinds();
  addKind(400, 2, 1, 3);
  addKind(401, 2, 1, 3);
  addKind(100, 1, 1, 0);
  load();
  const KEY_INFO duel = customKey(8, missionKeyword(2));
  FieldCustomKeyCalculator c(kCustom);
  c.Init(&duel, false);
  // Comparing sets accepts the two masters in either order but fails if one kind is drawn twice.
  // Both are huge and fill their four slots, so neither side gets an escort although kind 100 is
  // available.
  EXPECT_EQ(std::set<int>({c.GetTargetMonsterKind(), c.GetSecondMainMonsterKind()}), (std::set<int>{400, 401}));
  EXPECT_EQ(c.GetSuiteMonsterNum(), 0);
  EXPECT_EQ(c.GetSecondSuiteMonsterNum(), 0);
  EXPECT_EQ(c.GetMasterNpcId(), 8);

  // No boss candidate at all gives kind 1 without a draw.
  Vop::Random::SetSeed(5);
  // Family n is bit n - 1 of the first mask, so 0x80 asks for family 8 while the kinds added above
  // are all of family 1. The result is a usable kind number rather than -1, and the unchanged seed
  // shows that no draw was spent on it.
  EXPECT_EQ(FieldCustomKeyCalculator::GetBossMonsterKind(0x80, 0x01, 0, false, true, true, true, 0), 1);
  EXPECT_EQ(Vop::Random::Seed(), 5u);
}

TEST_F(FieldCustomKeyCalculatorTest, EverySkillSetHoldsSixDistinctValidSkills) {
  load();
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    const KEY_INFO key = customKey(seed, missionKeyword(2));
    FieldCustomKeyCalculator c(kCustom);
    c.Init(&key, false);
    auto check = [&](auto get) {
      std::set<int> ids;
      for (int i = 0; i < 6; ++i) {
        const int id = get(i);
        EXPECT_TRUE(id >= 1 && id <= 511 && Skill_IsValid(id)) << id;
        ids.insert(id);
      }
      EXPECT_EQ(ids.size(), 6u);
    };
    // The sets are read for every slot, whatever GetUseMonsterNum or the escort counts say. An
    // unused slot therefore also has to hold six distinct valid skills and not zeros.
    for (int k = 0; k < 5; ++k) check([&](int i) { return c.GetUseMonsterSkill(k, i); });
    check([&](int i) { return c.GetBossMonsterSkill(i); });
    for (int e = 0; e < 3; ++e) {
      check([&](int i) { return c.GetDuelSubMonsterSkill(true, e, i); });
      check([&](int i) { return c.GetDuelSubMonsterSkill(false, e, i); });
    }
  }
  // Three valid skills only: the set holds those, and the decision ends.
  setSkills(3);
  load();
  uint16_t set[6];
  // Only skills 5, 12 and 19 are valid now, so six distinct ones cannot be found. Drawing until
  // the set is full would never return; the set is closed with zeros instead.
  FieldCustomKeyCalculator::GetRandomSkill(set);
  EXPECT_EQ(std::vector<uint16_t>(set, set + 6), (std::vector<uint16_t>{5, 12, 19, 0, 0, 0}));
}

TEST_F(FieldCustomKeyCalculatorTest, NoFittingAreaGivesNoWorld) {
  load();
  const KEY_INFO key = customKey(4, missionKeyword(0), 0, 77);  // first keyword 77: category 0
  Vop::Random::SetSeed(31);
  FieldCustomKeyCalculator c(kCustom);
  c.Init(&key, false);
  EXPECT_TRUE(c.GetAreaList().empty());
  // Without an area the results stay at their empty values, which are not all the same: -1 for
  // map, area and target, 0 for the number of kinds.
  EXPECT_EQ(c.GetUseMapId(), -1);
  EXPECT_EQ(c.GetUseAreaDataId(), -1);
  EXPECT_EQ(c.GetUseMonsterNum(), 0);
  EXPECT_EQ(c.GetTargetMonsterKind(), -1);
  EXPECT_EQ(Vop::Random::Seed(), 31u);
}

TEST_F(FieldCustomKeyCalculatorTest, NameInitDecidesOnlyTheArea) {
  load();
  const KEY_INFO key = customKey(21, missionKeyword(0));
  FieldCustomKeyCalculator full(kCustom), name(kCustom);
  full.Init(&key, false);
  name.NameInit(&key, false);
  // Both calls start from the same seed in the key, so they agree only while the area is decided
  // from the same draws. A draw added ahead of the area in one of them alone would make a key's
  // name and its world disagree.
  EXPECT_EQ(name.GetUseAreaDataId(), full.GetUseAreaDataId());
  EXPECT_EQ(name.GetUseMapId(), full.GetUseMapId());
  EXPECT_EQ(name.GetUseMonsterNum(), 0);
  EXPECT_EQ(name.GetUsePlayerPosIndex(), -1);
}

TEST_F(FieldCustomKeyCalculatorTest, MissionNumbersFollowTheKeyLevel) {
  romgen::SecondKeywordRow s;
  s.sizeMask = 0x0F;
  s.missionType = 4;
  s.missionValue = 7;
  setSecond(30, s);
  load();
  KEY_INFO key = customKey(1, 30);
  key.custom.level = 15;
  FieldCustomKeyCalculator c(kCustom);
  c.Init(&key, true);
  // With mission value 7 and key level 15 the count to defeat stays 7, the experience is 7 * 15 =
  // 105, and the gold matches 7 * 15 / 2 cut to a whole number, 52. Mission 4 has neither a master
  // nor a boss, which reads as 65535 and 0.
  EXPECT_EQ(c.GetQuestMode(), 1);
  EXPECT_EQ(c.GetMissionType(), 4);
  EXPECT_EQ(c.GetMopUpNum(), 7);
  EXPECT_EQ(c.GetExpNum(), 105);
  EXPECT_EQ(c.GetGoldNum(), 52);
  EXPECT_EQ(c.GetMasterNpcId(), 65535);
  EXPECT_EQ(c.GetSubdueTargetMonsterKind(), 0);
}

// A duel key's rival masters come from its seed, one of ten.
TEST_F(FieldCustomKeyCalculatorTest, DuelMastersComeFromTheSeed) {
  setSecond(31, 2);
  load();
  // The last decimal digit of the seed picks the master: 9 gives 9, 10 gives 0 and 123457 gives 7.
  for (uint32_t seed : {9u, 10u, 123457u}) {
    const KEY_INFO key = customKey(seed, 31);
    FieldCustomKeyCalculator c(kCustom);
    c.Init(&key, false);
    EXPECT_EQ(c.GetMasterNpcId(), static_cast<int>(seed % 10)) << seed;
  }
}

// Each of the twelve rank windows takes exactly its ranks.
TEST_F(FieldCustomKeyCalculatorTest, RankWindowsByGroupAndMaterial) {
  removeKinds();
  // The kind number carries its rank, 501 for rank 1 up to 509 for rank 9, so a wrong list shows
  // directly which rank slipped in or out.
  for (unsigned rank = 1; rank <= 9; ++rank) addKind(static_cast<int>(500 + rank), rank, 1, 0);
  load();
  const int windows[12][2] = {{1, 3}, {3, 6}, {4, 7}, {5, 8}, {1, 5}, {3, 6},
                              {4, 7}, {5, 8}, {1, 4}, {3, 5}, {5, 6}, {5, 7}};
  for (int w = 0; w < 12; ++w) {
    std::vector<int> list;
    FieldCustomKeyCalculator::MakeMonsterList(&list, 0xFF, 0x01, false, false, false, w);
    std::vector<int> expected;
    // Both ends of a window belong to it: window 1 runs from 3 to 6 and has to list 503, 504, 505
    // and 506. The list is not shuffled yet, so the kinds come in ascending order.
    for (int rank = windows[w][0]; rank <= windows[w][1]; ++rank) expected.push_back(500 + rank);
    EXPECT_EQ(list, expected) << "window " << w;
  }
}

// The key monster flags and the kind's own category, size and family keep it out of a list.
TEST_F(FieldCustomKeyCalculatorTest, KeyMonsterFlagsKeepKindsOutOfTheLists) {
  struct Case {
    const char* what;
    unsigned keyFlags, category, sizeClass, family;
    bool huge, bossOnly, post2;
    bool listed;
  };
  // Each refused case has every permission on except the one it is about, so nothing else can be
  // the cause of the refusal. Each accepted case of a restricted kind has only its own permission
  // on, so no other one can have let it in. A new case needs the same care to prove anything.
  const Case cases[] = {
      {"plain", 0, 1, 0, 1, false, false, false, true},
      {"never in key worlds", 1, 1, 0, 1, true, true, true, false},
      {"boss only, not asked", 2, 1, 0, 1, true, false, true, false},
      {"boss only, asked", 2, 1, 0, 1, false, true, false, true},
      {"post flag 2 only, not allowed", 4, 1, 0, 1, true, true, false, false},
      {"post flag 2 only, allowed", 4, 1, 0, 1, false, false, true, true},
      {"another category", 0, 2, 0, 1, true, true, true, false},
      {"huge, not allowed", 0, 1, 3, 1, false, true, true, false},
      {"huge, allowed", 0, 1, 3, 1, true, false, false, true},
      {"a family outside the mask", 0, 1, 0, 2, true, true, true, false},
  };
  for (const Case& c : cases) {
    removeKinds();
    addKind(500, 1, c.family, c.sizeClass, c.keyFlags, c.category);
    load();
    std::vector<int> list;
    FieldCustomKeyCalculator::MakeMonsterList(&list, 0x01, 0x01, c.huge, c.bossOnly, c.post2, 0);
    EXPECT_EQ(list, c.listed ? std::vector<int>{500} : std::vector<int>{}) << c.what;
  }
  // A boss-only kind leads, it never escorts.
  removeKinds();
  addKind(500, 1, 1, 0, 2);
  load();
  std::vector<int> escorts;
  FieldCustomKeyCalculator::GetSuiteMonsterList(&escorts, 0xFF, 0x01, 0, true);
  EXPECT_TRUE(escorts.empty());
  EXPECT_EQ(FieldCustomKeyCalculator::GetBossMonsterKind(0xFF, 0x01, 0, false, true, true, true, 0), 500);
}

// Only the boss missions name a boss; the other targets answer through their own queries.
TEST_F(FieldCustomKeyCalculatorTest, EachMissionAnswersOnlyItsOwnTarget) {
  // The fixture's keywords stop at mission 8, so 10 and 11 need rows of their own; keyword 40 +
  // mission keeps all five apart from the fixture's.
  for (int mission : {0, 1, 6, 10, 11}) setSecond(40 + mission, static_cast<unsigned>(mission));
  load();
  for (int mission : {0, 1, 6, 10, 11}) {
    const KEY_INFO key = customKey(12, 40 + mission);
    FieldCustomKeyCalculator c(kCustom);
    c.Init(&key, false);
    const int target = c.GetTargetMonsterKind();
    const bool boss = mission == 0 || mission == 10 || mission == 11;
    // A query for another mission's target answers 0, while GetTargetMonsterKind answers -1 when
    // there is no target. The two values must not be confused when testing for "none".
    EXPECT_EQ(c.GetSubdueTargetMonsterKind(), boss ? target : 0) << mission;
    EXPECT_EQ(c.GetMopUpTargetMonsterKind(), mission == 1 ? target : 0) << mission;
    EXPECT_EQ(c.GetScoutTargetMonsterKind(), mission == 6 ? target : 0) << mission;
  }
}

// --- prizes ---

TEST_F(FieldCustomKeyCalculatorTest, MagicStoneChanceIsDrawnOnlyWhereOneCanCome) {
  romgen::SecondKeywordRow s;
  s.sizeMask = 0x0F;
  s.prizeKind = {3, 4};  // no draws of their own
  s.specialPrize = 9;
  setSecond(31, s);
  load();
  const KEY_INFO key = customKey(1, 31);
  FieldCustomKeyCalculator c(kCustom);
  c.Init(&key, false);
  struct Case {
    int flag;
    bool draws;
  };
  for (const Case& k : {Case{0, false}, Case{1, true}}) {
    SynGame_SetEvtBitFlg(1270, k.flag);
    // PreCalcPrize called on its own draws from the game's sequence. The two prize kinds of this
    // keyword draw nothing, so a moved seed can only come from the magic stone chance.
    Vop::Random::SetSeed(4242);
    c.PreCalcPrize();
    EXPECT_EQ(Vop::Random::Seed() != 4242u, k.draws) << k.flag;
    if (!k.draws) {
      EXPECT_EQ(c.GetPrize().magic_stone, 0);
    }
  }
  // With the flag, a draw below 25 of 100 makes the second prize a magic stone.
  int stones = 0;
  for (unsigned n = 1; n < 300; ++n) {
    const unsigned seed = n * 5000011u % 2147483647u;
    Vop::Random::SetSeed(seed);
    // Reads the number in advance and then rewinds to the same seed, so PreCalcPrize meets that
    // same number as its first draw. Another draw placed before the stone chance would break the
    // match.
    const int draw = Vop::Random::RandInt(100);
    Vop::Random::SetSeed(seed);
    c.PreCalcPrize();
    EXPECT_EQ(c.GetPrize().magic_stone != 0, draw < 25) << draw;
    stones += c.GetPrize().magic_stone;
  }
  EXPECT_GT(stones, 0);
  SynGame_SetEvtBitFlg(1270, 0);
}

TEST(FieldKeyPrizeTest, FinalOddsAndTheWonFlag) {
  Key::SecondKeywordData second{};
  struct Case {
    unsigned char prize1;
    int level;
    unsigned char index;
    Key::RESULTRANK rank;
    float odds;
  };
  // For prize kinds 0 and 1 the odds are the base odds times the level squared times the rank
  // multiplier. Level 50 at rank S with index 0 gives 0.00001 * 2500 * 10 = 0.25; level 100 at
  // rank B with index 12 gives 0.0000025 * 10000 * 5 = 0.125. Kinds 3 and 4 come with odds of 1
  // whatever the level, index and rank.
  const Case cases[] = {
      {3, 1, 15, Key::RESULTRANK_C, 1.0f},  {4, 2, 0, Key::RESULTRANK_B, 1.0f},
      {0, 100, 0, Key::RESULTRANK_S, 1.0f}, {0, 50, 0, Key::RESULTRANK_S, 0.25f},
      {1, 1, 0, Key::RESULTRANK_C, 0.00001f},
      // The rank multiplies 1, 5, 8, 10; index i of the base odds is 0.00001 * (16 - i) / 16.
      {0, 100, 0, Key::RESULTRANK_C, 0.1f}, {0, 100, 0, Key::RESULTRANK_B, 0.5f},
      {0, 100, 0, Key::RESULTRANK_A, 0.8f}, {0, 100, 8, Key::RESULTRANK_S, 0.5f},
      {0, 100, 12, Key::RESULTRANK_B, 0.125f},
  };
  for (const Case& c : cases) {
    second.prize_kind[1] = c.prize1;
    second.prize_odds = c.index;
    int wins = 0;
    // Seeds spread over the range: neighbouring seeds give neighbouring first draws.
    for (unsigned n = 1; n < 400; ++n) {
      const unsigned seed = n * 5000011u % 2147483647u;
      // The draw is 0 to 99 and wins when it is not above the odds in whole percent. The
      // comparison is inclusive, so odds of 0.25 win on 26 of the 100 draws, and even odds of
      // 0.00001, cut to 0 percent, still win on a draw of 0.
      Vop::Random::SetSeed(seed);
      const int draw = Vop::Random::RandInt(100);
      Vop::Random::SetSeed(seed);
      Key::PrizeSetting setting{};
      FieldCustomKeyCalculator::GetPrizeSetting(&setting, &second, c.rank, c.level);
      EXPECT_FLOAT_EQ(setting.final_odds, c.odds);
      // The odds as computed: a product in float may land a hair below the round figure.
      EXPECT_EQ(setting.won != 0, draw <= static_cast<int>(setting.final_odds * 100.0f)) << draw;
      wins += setting.won;
    }
    if (c.odds == 0.25f) {
      EXPECT_TRUE(wins > 0 && wins < 399);
    }
    if (c.odds == 1.0f) {
      EXPECT_EQ(wins, 399);
    }
  }
  EXPECT_FLOAT_EQ(FieldCustomKeyCalculator::GetBasePrizeOdds(15), 0.000000625f);
  EXPECT_EQ(static_cast<int>(FieldCustomKeyCalculator::GetPrizeOdds(50, 0, Key::RESULTRANK_S) * 100.0f), 25)
      << "wins on draws 0 to 25";
}

TEST(FieldKeyPrizeTest, AmountsByRank) {
  struct Case {
    unsigned char code;
    Key::RESULTRANK rank;
    int level;
    bool first;
    Key::PrizeData expected;
  };
  // Code 2 scales the count with the rank, 1, 2, 5 and 10 from C to S, but only for the first
  // prize; otherwise it stays 1. Code 3 scales the value instead, 30, 150 and 300 for C, B and A
  // at level 10, with a fixed count of 3.
  const Case cases[] = {
      {3, Key::RESULTRANK_B, 10, true, {1, 150, 3}},
      {4, Key::RESULTRANK_S, 4, true, {0, 300, 3}},
      {2, Key::RESULTRANK_A, 1, true, {0, 0, 5}},
      {2, Key::RESULTRANK_A, 1, false, {0, 0, 1}},
      {2, Key::RESULTRANK_C, 1, true, {0, 0, 1}},
      {2, Key::RESULTRANK_B, 1, true, {0, 0, 2}},
      {2, Key::RESULTRANK_S, 1, true, {0, 0, 10}},
      {3, Key::RESULTRANK_C, 10, true, {1, 30, 3}},
      {3, Key::RESULTRANK_A, 10, true, {1, 300, 3}},
      {5, Key::RESULTRANK_S, 1, true, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    Key::PrizeData prize{0, 0, 1};
    FieldCustomKeyCalculator::PostCalcPrize(&prize, c.code, 30, c.rank, c.level, c.first);
    EXPECT_EQ(prize.kind, c.expected.kind) << int{c.code};
    EXPECT_EQ(prize.value, c.expected.value) << int{c.code};
    EXPECT_EQ(prize.count, c.expected.count) << int{c.code};
  }
  // Equipment comes one to three at a time, its item kept.
  std::set<int> counts;
  // No seed is set here, so the draws continue from wherever the sequence stands. With 200 tries
  // it is practically certain that each count turns up, while a count outside 1 to 3 would still
  // break the set. Unlike code 2, rank S does not raise the count to 10.
  for (int draw = 0; draw < 200; ++draw) {
    Key::PrizeData prize{2, 147, 0};
    FieldCustomKeyCalculator::PostCalcPrize(&prize, 1, 2, Key::RESULTRANK_S, 50, true);
    EXPECT_EQ(prize.value, 147);
    counts.insert(prize.count);
  }
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
}

TEST_F(FieldCustomKeyCalculatorTest, PrizeItemsAndMonstersFallBack) {
  load();
  Key::PrizeData prize{};
  // With no prize item to choose from, equipment falls back to item 147, and material and magic
  // stone both to item 332. The prize kind is still set, so the same item 332 counts as kind 3 or
  // kind 6 depending on the call.
  FieldCustomKeyCalculator::PreCalcPrizeEquip(&prize, 2);
  EXPECT_EQ(prize.kind, 2);
  EXPECT_EQ(prize.value, 147);
  FieldCustomKeyCalculator::PreCalcPrizeMaterial(&prize, 2);
  EXPECT_EQ(prize.kind, 3);
  EXPECT_EQ(prize.value, 332);
  FieldCustomKeyCalculator::PreCalcPrizeMaseki(&prize, 2, 1);
  EXPECT_EQ(prize.kind, 6);
  EXPECT_EQ(prize.value, 332);
  // No rank 2 kind of category 2: the category opens.
  const Key::FirstKeywordData first{0x01, 0x02, 0, 0};
  // The category gives way before the rank does: the kind found may be of another category, but it
  // is still of rank 2.
  FieldCustomKeyCalculator::CalcPrizeMonster(&prize, 2, &first);
  EXPECT_EQ(prize.kind, 4);
  EXPECT_EQ(FieldCustomKeyCalculator::GetRank(prize.value), 2);
  // Rank 9 of family 8: nothing, then rank 8, then kind 1.
  const Key::FirstKeywordData none{0x80, 0x01, 0, 0};
  FieldCustomKeyCalculator::CalcPrizeMonster(&prize, 9, &none);
  EXPECT_EQ(prize.value, 1);

  // Prize items only: equipment by its category, materials by their "1", magic stones by theirs.
  romgen::ItemTblWriter items(1024);
  auto item = [&items](int id, unsigned prizeMark, unsigned category, unsigned byte42) {
    romgen::ItemRow r;
    r.presentable = prizeMark;
    r.category = category;
    r.effectKind = byte42;
    items.set(id, r);
  };
  // 400, 500 and 600 are the only right answers, and the other rows are near misses: 401 has
  // another byte, 402 and 501 lack the prize mark. Since one item fits each query, any draw in the
  // loop below has to return it.
  item(400, 1, 0, 0x31);
  item(401, 1, 0, 0x32);
  item(402, 0, 0, 0x31);
  item(500, 1, 7, 0);
  item(501, 0, 7, 0);
  item(600, 1, 16, 0);
  m_files.write("ItemTbl.bin", items.bytes());
  ASSERT_TRUE(Item_ReadItemTbl(0));
  for (int draw = 0; draw < 20; ++draw) {
    FieldCustomKeyCalculator::PreCalcPrizeMaterial(&prize, 0);
    EXPECT_EQ(prize.value, 400);
    FieldCustomKeyCalculator::PreCalcPrizeEquip(&prize, 0);
    EXPECT_EQ(prize.value, 500);
    FieldCustomKeyCalculator::PreCalcPrizeMaseki(&prize, 0, 1);
    EXPECT_EQ(prize.value, 600);
  }
  Item_ReleaseTbl();
}

}  // namespace

namespace {

// A meet-again party: former companions of the key's rank, as many as nine slots take (eight
// under flag 947), a kind of size class s taking s + 1 slots, ten at most, and each class capped.
TEST_F(FieldCustomKeyCalculatorTest, MeetAgainPartyKeepsItsSlotsAndClassCaps) {
  struct Case {
    const char* what;
    int keyId;
    int small, large, giant, huge;
    bool fewerSlots;
    int kinds;  // -1: only the slot bound is checked
    bool shunned = false;  // companions 705 and 706 and a scoutable kind besides
  };
  // Each cap has to bite before the slots do. Two giants take 6 slots and a third would make
  // exactly 9, so only the cap stops it; four large ones take 8 and a fifth would make 10, still
  // within the upper bound. In the mixed case, eight small kinds and a giant would come to 11,
  // which must not happen.
  const Case cases[] = {
      {"small ones fill nine slots", 2, 12, 0, 0, 0, false, 9},
      {"eight under flag 947", 2, 12, 0, 0, 0, true, 8},
      {"four large at most", 2, 0, 6, 0, 0, false, 4},
      {"two giant at most", 2, 0, 0, 4, 0, false, 2},
      {"one huge for key 11", 11, 0, 0, 0, 3, false, 1},
      {"key 11 takes only huge ones", 11, 5, 2, 2, 0, false, 0},
      {"another rank takes none", 3, 5, 2, 2, 1, false, 0},
      {"never past ten slots", 2, 8, 0, 3, 0, false, -1},
      {"705, 706 and scoutable kinds never come", 2, 0, 0, 0, 0, false, 0, true},
  };
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 12; ++seed) {
      removeKinds();
      std::vector<int> companions;
      int kind = 100;
      // Kinds are numbered upwards from 100 across all classes here, so a number's hundreds say
      // nothing about its size; only the class passed to addKind counts.
      const int counts[4] = {c.small, c.large, c.giant, c.huge};
      for (int size = 0; size < 4; ++size) {
        for (int i = 0; i < counts[size]; ++i) {
          addKind(kind, 1, 1, static_cast<unsigned>(size));
          companions.push_back(kind++);
        }
        // One of each class never met as a companion: never taken.
        addKind(kind++, 1, 1, static_cast<unsigned>(size));
      }
      std::vector<int> shunned;
      if (c.shunned) {
        addKind(705, 1, 1, 0);
        addKind(706, 1, 1, 0);
        addKind(707, 1, 1, 0);
        // 707 gets no record of its own below. It counts as met only because its scoutKind points
        // to 705, which has one, and it still must not join the party.
        m_kinds[707].scoutKind = 705;  // joined through 705's record
        shunned = {705, 706};
      }
      load();
      // removeKinds does not touch the save data, so companions recorded in an earlier round would
      // still count as met. The clearing has to come before the records and flag 947 are written,
      // or it would take them away again.
      std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
      for (int k : companions) SynGame_SetMonsterNakamaRecord(k, 0);
      for (int k : shunned) SynGame_SetMonsterNakamaRecord(k, 0);
      SynGame_SetEvtBitFlg(947, c.fewerSlots ? 1 : 0);
      KEY_INFO key{};
      key.type = 2;
      key.special.special_key_id = static_cast<uint8_t>(c.keyId);
      FieldSpecialKeyCalculator calc;
      calc.Init(&key);
      // Seeded after Init and directly before the party is drawn, so the seed decides the party's
      // draws and nothing done earlier can shift them.
      Vop::Random::Corvane::engine().seed(static_cast<uint32_t>(seed));
      std::vector<int> party;
      calc.GetMeetAgainMonsterList(&party);
      int slots = 0;
      for (int k : party) {
        EXPECT_NE(std::find(companions.begin(), companions.end(), k), companions.end()) << c.what << ": " << k;
        slots += EnmyKind_GetDataSize(k) + 1;
      }
      EXPECT_LE(slots, 10) << c.what << ", seed " << seed;
      if (c.kinds >= 0) {
        EXPECT_EQ(static_cast<int>(party.size()), c.kinds) << c.what << ", seed " << seed;
      }
    }
  }
  // The party is taken from the end of the candidates shuffled by the game-wide engine.
  removeKinds();
  std::vector<int> candidates;
  for (int k = 100; k < 112; ++k) {
    addKind(k, 1, 1, 0);
    candidates.push_back(k);
  }
  load();
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  for (int k : candidates) SynGame_SetMonsterNakamaRecord(k, 0);
  SynGame_SetEvtBitFlg(947, 0);
  KEY_INFO key{};
  key.type = 2;
  key.special.special_key_id = 2;
  FieldSpecialKeyCalculator calc;
  calc.Init(&key);
  for (unsigned seed : {3u, 4u}) {
    Vop::Random::Corvane::engine().seed(seed);
    std::mt19937 engine(seed);
    std::vector<int> expected = candidates;
    referenceShuffle(expected, engine);
    // Twelve small candidates for nine slots leave three out. Taking from the end means the first
    // three of the shuffled order stay behind and the last one joins first, which is why the rest
    // is reversed. The shuffle starts from the candidates in ascending order; gathering them in
    // another order would give another party for the same seed.
    expected.erase(expected.begin(), expected.begin() + 3);
    std::reverse(expected.begin(), expected.end());
    std::vector<int> party;
    calc.GetMeetAgainMonsterList(&party);
    EXPECT_EQ(party, expected) << seed;
  }
}

}  // namespace

namespace {

// A network key's boss of the giant classes needs the large arena.
TEST_F(FieldCustomKeyCalculatorTest, NetworkKeyArenaFollowsTheBossSize) {
  load();
  FieldMap::RegisterMap("KAA03", 70, 1);
  FieldMap::RegisterMap("KAA04", 71, 1);
  struct Case {
    uint16_t boss;  // 100 small, 200 large, 300 giant, 400 huge
    int map;
  };
  // The border lies between size classes 1 and 2: a small or large boss goes to KAA04, a giant or
  // huge one to KAA03. One kind on each side of it and one at each end of the range are tried.
  for (const Case& c : {Case{100, 71}, Case{200, 71}, Case{300, 70}, Case{400, 70}}) {
    KEY_INFO key{};
    key.type = 3;
    key.network.symbol_enemy_kind = c.boss;
    FieldNetworkKeyCalculator calc;
    calc.Init(&key);
    EXPECT_EQ(calc.GetUseMapId(), c.map) << c.boss;
  }
}

}  // namespace
