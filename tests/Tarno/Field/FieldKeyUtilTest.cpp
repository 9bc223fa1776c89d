/*
 * The tests fill small key tables, put a custom key into the save and let FieldKeyUtil look for a
 * seed whose world has the wanted area, world or monsters. A search writes its seeds straight into
 * the save's record, so results are checked by running a separate FieldCustomKeyCalculator on that
 * record. DecisionCount is a shared counter, cleared before each call whose number of decisions
 * matters. Other tests cover the keyword and area filters, and the last one finds keys in the save
 * by map or type.
 */
#include "Tarno/Field/FieldKeyUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "KeyWorldFixture.h"
#include "Math/Random.h"

namespace {

// SetUp fills the tables but doesn't load them. Each test calls load() itself, after adding or
// replacing rows of its own.
class FieldKeyUtilTest : public KeyWorldTest {
protected:
  void SetUp() override {
    KeyWorldTest::SetUp();
    // One area in each of worlds 0 to 6; keyword 4 collects (no target), keyword 5 only size 0.
    const char* names[] = {"AWC", "BWD", "CDH", "DAA", "EAA", "FAA", "GAA"};
    // Sizes alternate between 0 and 1 along the rows. Area ids are one more than the row, so area
    // 2 is row 1 and has size 1.
    for (int i = 0; i < 7; ++i) setArea(i, names[i], static_cast<unsigned>(i % 2), 0);
    setSecond(4, 3);
    // The last argument is a mask with one bit for each size: 0x01 admits size 0 alone and 0x00
    // admits none.
    setSecond(5, 3, 0x01);
    setSecond(6, 3, 0x00);
  }
  // A custom key of the save with first keyword 1.
  unsigned addCustomKey(int second, uint32_t seed = 1) {
    const unsigned uid = SynGame_AddKey(4, 0);
    // The pointer leads to the save's own record, so these writes change the key that the searches
    // will find under uid.
    KEY_INFO* key = SynGame_GetKeyInfo(uid);
    key->custom.first_keyword_id = kFirst;
    key->custom.second_keyword_id = static_cast<uint8_t>(second);
    key->custom.level = 5;
    key->custom.rand_seed = seed;
    return uid;
  }
  // Works out the area from the record with a fresh calculator, independently of what a search
  // claims to have found.
  static int areaOf(const KEY_INFO* key) {
    FieldCustomKeyCalculator c(3);
    c.Init(key, false);
    return c.GetUseAreaDataId();
  }
};

TEST(FieldKeyUtilTries, ZeroOrTooManyMeanTenThousand) {
  struct Case {
    unsigned tries, expected;
  };
  // Both ends of the range are covered, and 0xFFFFFFFF is what a caller gets by passing -1 as
  // unsigned.
  for (const Case& c : {Case{0, 10000}, Case{1, 1}, Case{9999, 9999}, Case{10000, 10000}, Case{10001, 10000},
                        Case{0xFFFFFFFFu, 10000}}) {
    EXPECT_EQ(FieldKeyUtil::ClampTries(c.tries), c.expected) << c.tries;
  }
}

TEST_F(FieldKeyUtilTest, AreaSearchTriesSeedsAndSaysWhetherOneMatched) {
  load();
  const unsigned uid = addCustomKey(4);
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  // A seed whose world is not in area 3 (row 2) though a few thousand seeds later one is:
  // neighbouring seeds draw neighbouring first numbers, so the area changes only every few
  // thousand seeds.
  uint32_t seed = 1;
  // The loop ends with a seed that misses area 3 although seed + 5000 hits it. One try from there
  // must fail, and a full run of 10000 must succeed. The continue still adds 997, so a start that
  // already matches is skipped.
  for (;; seed += 997) {
    key->custom.rand_seed = seed;
    if (areaOf(key) == 3) continue;
    key->custom.rand_seed = seed + 5000;
    if (areaOf(key) == 3) break;
  }
  FieldKeyUtil::ClearDecisionCount();
  EXPECT_FALSE(FieldKeyUtil::SetupCustomKey_AreaID(static_cast<int>(uid), 3, 1, seed)) << "one try, no match";
  EXPECT_EQ(FieldKeyUtil::DecisionCount(), 1u);
  EXPECT_EQ(key->custom.rand_seed, seed) << "the last seed tried stays";

  FieldKeyUtil::ClearDecisionCount();
  // Zero tries stands for 10000, enough to reach the match known to lie 5000 seeds ahead.
  EXPECT_TRUE(FieldKeyUtil::SetupCustomKey_AreaID(static_cast<int>(uid), 3, 0, seed));
  EXPECT_EQ(areaOf(key), 3);
  EXPECT_LE(FieldKeyUtil::DecisionCount(), 10000u);

  // Keyword 5 admits only size-0 areas, and area 2 is of size 1: refused before any decision.
  key->custom.second_keyword_id = 5;
  // 77 is a marker: a search refused up front must not have written any seed.
  key->custom.rand_seed = 77;
  FieldKeyUtil::ClearDecisionCount();
  EXPECT_FALSE(FieldKeyUtil::SetupCustomKey_AreaID(static_cast<int>(uid), 2, 10, 1));
  EXPECT_EQ(FieldKeyUtil::DecisionCount(), 0u);
  EXPECT_EQ(key->custom.rand_seed, 77u);
  EXPECT_TRUE(FieldKeyUtil::SearchAreaByKeyword(kFirst, 5, 1));
  EXPECT_FALSE(FieldKeyUtil::SearchAreaByKeyword(kFirst, 6, 1)) << "no size at all";
  EXPECT_FALSE(FieldKeyUtil::SearchAreaByKeyword(kFirst, 5, 200)) << "row not in use";
  // Area ids start at 1, so 0 names no area.
  EXPECT_FALSE(FieldKeyUtil::SearchAreaByKeyword(kFirst, 5, 0));
  EXPECT_TRUE(FieldKeyUtil::SearchAreaByKeyword(0, 0, 2)) << "open keywords reach every area";
}

TEST_F(FieldKeyUtilTest, WorldSearchMakesAtMostTriesDecisions) {
  load();
  const unsigned uid = addCustomKey(4);
  const KEY_INFO* key = SynGame_GetKeyInfo(uid);
  const std::vector<int> worlds{9, 6, 5};  // 9 is no world of the keywords
  int failed = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    FieldKeyUtil::ClearDecisionCount();
    // With 3 tries from seed 10, the seeds 10, 11 and 12 are tried. If none gives world 6 or 5, 12
    // stays in the record.
    const bool found = FieldKeyUtil::SetupCustomKey_WorldID(static_cast<int>(uid), &worlds, 3, seed);
    const unsigned made = FieldKeyUtil::DecisionCount();
    EXPECT_LE(made, 3u) << seed;
    FieldCustomKeyCalculator c(3);
    c.Init(key, false);
    const int world = c.GetUseWorldId();
    // The world is worked out from the record as the search left it, so this also proves that on
    // success the matching seed is the one kept.
    EXPECT_EQ(found, world == 6 || world == 5) << seed;
    if (!found) {
      EXPECT_EQ(made, 3u);
      EXPECT_EQ(key->custom.rand_seed, seed + 2) << "seeds tried one after another";
      ++failed;
    }
  }
  // Without at least one failure the checks inside the branch above would never have run.
  EXPECT_GT(failed, 0) << "two worlds of seven fail three tries now and then";
  EXPECT_FALSE(FieldKeyUtil::SetupCustomKey_WorldID(static_cast<int>(uid), nullptr, 3, 1));
  const std::vector<int> none;
  EXPECT_FALSE(FieldKeyUtil::SetupCustomKey_WorldID(static_cast<int>(uid), &none, 3, 1));
  // No keyword can lead to world 9, so the search must give up before spending a decision.
  const std::vector<int> unreachable{9};
  FieldKeyUtil::ClearDecisionCount();
  EXPECT_FALSE(FieldKeyUtil::SetupCustomKey_WorldID(static_cast<int>(uid), &unreachable, 3, 1));
  EXPECT_EQ(FieldKeyUtil::DecisionCount(), 0u);
}

TEST_F(FieldKeyUtilTest, ClearWorldSearchDrawsItsSeedFromTheGameSequence) {
  load();
  const unsigned uid = addCustomKey(4);
  SynGame_SetEvtBitFlg(471, 1);  // the first world's scenario is cleared
  // The sequence is started twice from 500. The first run notes the one value drawn and the state
  // after it, and the search must then take that value as its seed and end in the same state.
  Vop::Random::SetSeed(500);
  const unsigned seed = static_cast<unsigned>(Vop::Random::Rand());
  const unsigned after = Vop::Random::Seed();
  Vop::Random::SetSeed(500);
  // The result is ignored, because whether this single seed gives a cleared world doesn't matter
  // here.
  FieldKeyUtil::SetupCustomKey_ClearWorld(static_cast<int>(uid), 1);
  EXPECT_EQ(SynGame_GetKeyInfo(uid)->custom.rand_seed, seed);
  EXPECT_EQ(Vop::Random::Seed(), after) << "the world decision itself drew nothing from the game";
}

TEST_F(FieldKeyUtilTest, MonsterWishes) {
  addKind(150, 8, 1, 0);
  addKind(151, 1, 1, 0, 0, 2);  // only the last keyword row takes category 2
  // The row holds the family mask, then the category mask. Category 2 appears in no other row, so
  // an open keyword finds kind 151 only if the search goes as far as row 254.
  m_first.set(254, {0x01, 0x02, 0});
  load();
  struct Case {
    // The kinds are passed as a bare pointer without a length, so every list must spell out all
    // five slots, with 0 for an unused one.
    std::vector<int> kinds;
    int first, material;
    bool expected;
  };
  // A wish has to pass the keyword's masks and, if a material is given, its rank window. Kind 150
  // has rank 8, so it passes with material -1 and fails with material 0.
  const Case cases[] = {
      {{300, 301, 0, 0, 0}, kFirst, -1, false},  // two giants
      {{400, 0, 0, 0, 0}, kFirst, -1, false},    // huge
      {{0, 0, 0, 0, 0}, 77, 0, true},            // no wish
      {{100, 101, 0, 0, 0}, kFirst, 0, true},
      {{300, 0, 0, 0, 0}, kFirst, 0, true},       // one giant of rank 1
      {{102, 0, 0, 0, 0}, kFirst, 1, true},       // rank 3 in material 1's window 3-6
      {{100, 0, 0, 0, 0}, kFirst, 1, false},      // rank 1 is outside it
      {{100, 0, 0, 0, 0}, 0, -1, true},           // open keyword: keyword 1 has it
      {{100, 0, 0, 0, 0}, 77, -1, false},         // an empty keyword row
      {{150, 0, 0, 0, 0}, kFirst, -1, true},      // no material: ranks 1 to 8
      {{150, 0, 0, 0, 0}, kFirst, 0, false},
      {{100, 150, 0, 0, 0}, kFirst, 0, false},    // every wish, not one of them
      {{151, 0, 0, 0, 0}, 0, -1, true},           // open keyword: up to row 254
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldKeyUtil::SearchMonsterByKeyword(c.first, c.material, c.kinds.data()), c.expected)
        << c.kinds[0] << "/" << c.first << "/" << c.material;
  }
}

// Areas by name, world, category and size (0 to 3 only), in row order.
TEST_F(FieldKeyUtilTest, AreaListBySizeAndCategory) {
  // Drops the fixture's seven areas, so that the expected rows refer to these four alone.
  m_areas = romgen::KeyAreaTblWriter{};
  setArea(0, "AWC", 3, 0, 2, 1);
  setArea(1, "BWD", 0, 0, 2, 2);
  // Size 4 lies outside the sizes searched, so this row stays out even under the mask 0xFF.
  setArea(2, "DAA", 4, 0, 2, 1);
  // A row without a name counts as unused and must not be listed, although its category and size
  // would fit.
  setArea(3, "", 0, 0, 2, 3);
  load();
  struct Case {
    unsigned category, size;
    std::vector<int> worlds;  // {-1}: no world filter
    std::vector<int> rows;
  };
  // Category and size are both masks. 0x08 is the bit of size 3 and finds row 0, while 0x07 covers
  // sizes 0 to 2 and misses it. Category 3 takes both 1 and 2.
  const Case cases[] = {
      {1, 0x08, {-1}, {0}}, {1, 0xFF, {-1}, {0}},  {2, 0xFF, {-1}, {1}}, {3, 0x01, {-1}, {1}},
      {1, 0x07, {-1}, {}},  {3, 0xFF, {1}, {1}},   {3, 0xFF, {}, {}},    {3, 0xFF, {0, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int> rows;
    // An empty world list and no list differ: the empty one lets no area through, while the null
    // pointer passed for {-1} turns the filter off.
    const bool filter = c.worlds.empty() || c.worlds[0] != -1;
    FieldKeyUtil::MakeMapList(&rows, static_cast<unsigned char>(c.category), static_cast<unsigned char>(c.size),
                              filter ? &c.worlds : nullptr);
    EXPECT_EQ(rows, c.rows) << c.category << "/" << c.size << "/" << c.worlds.size();
  }
}

// Open keywords stand for rows that allow everything; a keyword row is copied as it is.
TEST_F(FieldKeyUtilTest, KeywordDataOfOpenAndListedKeywords) {
  load();
  struct Case {
    int first, second;
    unsigned family, category, size;
    bool usable;
  };
  // Zero and negative ids both count as open. A pair is unusable once a mask is empty, as with
  // size 0x00 of keyword 6 or the blank row 77, yet the data is still filled in.
  for (const Case& c : {Case{0, 0, 0xFF, 0xFF, 0xFF, true}, Case{-1, 5, 0xFF, 0xFF, 0x01, true},
                        Case{kFirst, -2, 0xFF, 0x01, 0xFF, true}, Case{kFirst, 6, 0xFF, 0x01, 0x00, false},
                        Case{77, 4, 0x00, 0x00, 0x0F, false}}) {
    Key::FirstKeywordData first{};
    Key::SecondKeywordData second{};
    EXPECT_EQ(FieldKeyUtil::GetKeywordData(c.first, &first, c.second, &second), c.usable) << c.first << "/" << c.second;
    EXPECT_EQ(first.family_mask, c.family) << c.first;
    EXPECT_EQ(first.type_mask, c.category) << c.first;
    EXPECT_EQ(second.size_mask, c.size) << c.second;
    if (c.second <= 0) {
      EXPECT_EQ(second.mission_type, 0);
    }
  }
  Key::SecondKeywordData second{};
  // A missing output is refused even though both keywords are open.
  EXPECT_FALSE(FieldKeyUtil::GetKeywordData(0, nullptr, 0, &second));
}

// Missing material and keywords are drawn before the seed, in that order, from the game's sequence.
TEST_F(FieldKeyUtilTest, AdvancedSearchDrawsWhatIsMissingInOrder) {
  load();
  const unsigned uid = addCustomKey(4);
  for (unsigned start : {11u, 4242u, 987654u}) {
    Vop::Random::SetSeed(start);
    // These draws repeat by hand what the search should do. One draw more, or two swapped, would
    // shift the values that follow.
    const int material = Vop::Random::RandInt(4);
    const int first = Vop::Random::RandInt(63) + 1;
    const int second = Vop::Random::RandInt(99) + 1;
    const uint32_t seed = static_cast<uint32_t>(Vop::Random::Rand());
    Vop::Random::SetSeed(start);
    // Material -1 and zeros for both keywords and the seed mark all four as missing. With a single
    // try the seed drawn is also the one left in the record.
    FieldKeyUtil::SetupCustomKey_Advanced(static_cast<int>(uid), -1, 0, 0, 0, nullptr, 1);
    const KEY_INFO* key = SynGame_GetKeyInfo(uid);
    EXPECT_EQ(key->material, material) << start;
    EXPECT_EQ(key->custom.first_keyword_id, first) << start;
    EXPECT_EQ(key->custom.second_keyword_id, second) << start;
    EXPECT_EQ(key->custom.rand_seed, seed) << start;
  }
}

TEST_F(FieldKeyUtilTest, AdvancedSearchFindsAWorldWithTheWantedKinds) {
  load();
  const unsigned uid = addCustomKey(4);
  const int wanted[5] = {100, 0, 0, 0, 0};
  ASSERT_TRUE(FieldKeyUtil::SetupCustomKey_Advanced(static_cast<int>(uid), 0, kFirst, 4, 0, wanted, 500));
  FieldCustomKeyCalculator c(3);
  c.Init(SynGame_GetKeyInfo(uid), false);
  bool found = false;
  // The wanted kind may stand at any place among the world's monsters, so all of them are looked
  // through.
  for (int k = 0; k < c.GetUseMonsterNum(); ++k) found = found || c.GetUseMonsterKind(k) == 100;
  EXPECT_TRUE(found);
  const int giants[5] = {300, 301, 0, 0, 0};
  FieldKeyUtil::ClearDecisionCount();
  // Two giants can't be met under any seed, so the search ends without a decision despite its 500
  // tries.
  EXPECT_FALSE(FieldKeyUtil::SetupCustomKey_Advanced(static_cast<int>(uid), 0, kFirst, 4, 0, giants, 500));
  EXPECT_EQ(FieldKeyUtil::DecisionCount(), 0u);
}

TEST_F(FieldKeyUtilTest, SearchesLeaveOtherKindsOfKeyAlone) {
  load();
  const unsigned uid = SynGame_AddKey(3, 0);
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  // Puts a non-zero value into the network data. The record is later compared byte by byte, so a
  // search that wrote custom fields into it would be noticed.
  key->network.enemy_param_id[1] = 0x1234;
  const KEY_INFO before = *key;
  const std::vector<int> worlds{0, 1, 2};
  EXPECT_FALSE(FieldKeyUtil::SetupCustomKey_AreaID(static_cast<int>(uid), 1, 10, 1));
  EXPECT_FALSE(FieldKeyUtil::SetupCustomKey_WorldID(static_cast<int>(uid), &worlds, 10, 1));
  EXPECT_FALSE(FieldKeyUtil::SetupCustomKey_Advanced(static_cast<int>(uid), 0, kFirst, 4, 0, nullptr, 10));
  EXPECT_EQ(std::memcmp(key, &before, sizeof(KEY_INFO)), 0);
  // No key has uid -1, and the search must report failure for it.
  EXPECT_FALSE(FieldKeyUtil::SetupCustomKey_AreaID(-1, 1, 10, 1));
}

TEST_F(FieldKeyUtilTest, KeyLookups) {
  load();
  const int bwa = FieldMap::GetMapId("BWA01");
  const int maa = FieldMap::GetMapId("MAA01");
  ASSERT_GE(bwa, 0);
  ASSERT_GE(maa, 0);
  EXPECT_EQ(FieldKeyUtil::GetScenarioKeyUid(bwa), -1);
  const unsigned first = SynGame_AddKey(1, 0);  // world index 0: the first world
  SynGame_GetKeyInfo(first)->scenario.world_id = 0;
  EXPECT_EQ(FieldKeyUtil::GetScenarioKeyUid(maa), -1) << "index 0 never matches, though its world is 7";
  const unsigned b = SynGame_AddKey(1, 0);
  // The record stores a world index, one more than the world for 1 to 7, so 2 means world 1, where
  // BWA01 lies.
  SynGame_GetKeyInfo(b)->scenario.world_id = 2;  // world 1
  const unsigned late = SynGame_AddKey(1, 0);
  SynGame_GetKeyInfo(late)->scenario.world_id = 9;  // past the table: world 7
  EXPECT_EQ(FieldKeyUtil::GetScenarioKeyUid(bwa), static_cast<int>(b));
  // Index 9 falls back to world 7 and matches MAA01. The key with index 0 was added earlier but is
  // passed over, so the later key is returned.
  EXPECT_EQ(FieldKeyUtil::GetScenarioKeyUid(maa), static_cast<int>(late));
  struct Case {
    int index, world;
  };
  // Indexes 1 to 7 give worlds 0 to 6, and everything tried outside that range gives 7, negative
  // numbers included.
  for (const Case& c : {Case{0, 7}, Case{1, 0}, Case{7, 6}, Case{8, 7}, Case{-3, 7}}) {
    EXPECT_EQ(FieldKeyUtil::GetWorldId_ScenarioKey(c.index), c.world) << c.index;
  }
  SynGame_AddKey(4, 0);
  EXPECT_EQ(FieldKeyUtil::GetEndContentsKeyUid(), -1) << "a custom key is no post-game key";
  const unsigned end = SynGame_AddKey(5, 0);
  EXPECT_EQ(FieldKeyUtil::GetEndContentsKeyUid(), static_cast<int>(end));
}

}  // namespace
