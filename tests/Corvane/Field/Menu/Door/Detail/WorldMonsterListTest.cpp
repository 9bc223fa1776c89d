/*
 * Checks how the monsters of a world become the list that a key's page shows. The fixture loads a
 * small table of kinds and writes gzip archives of kind numbers, then the tests hand a bare key
 * record to makeMonsterKindList and compare what comes back. Scenario keys take their kinds from
 * their world's archive, custom keys from what FieldCustomKeyCalculator chose. Further tests feed
 * damaged archives to the parser, count pages, and run the sample archives through the same call.
 */
#include "Corvane/Field/Menu/Door/Detail/WorldMonsterList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EveryKeySave.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "MenuDataFixture.h"
#include "SampleData.h"
#include "Tarno/Field/KeyWorldFixture.h"
#include "romgen/GzipWriter.h"
#include "romgen/WorldMonsterListWriter.h"
#include "romgen/XbbWriter.h"

namespace Detail = Corvane::Field::Menu::Door::Detail;

namespace {

class WorldMonsterListTest : public MenuDataTest {
protected:
  // Families and library numbers: 7 and 3 share family 2, 5 is family 1; 9 has no number.
  void SetUp() override {
    MenuDataTest::SetUp();
    // By family, then number, the usable kinds run 12 (1, 20), 5 (1, 50), 7 (2, 10), 3 (2, 30).
    // That differs from the order of the kinds themselves, so a list sorted by kind would fail.
    kinds({{3, row(2, 30)}, {5, row(1, 50)}, {7, row(2, 10)}, {9, row(3, 0)}, {12, row(1, 20)}});
  }
  static romgen::EnmyKindRow row(unsigned family, unsigned number) {
    romgen::EnmyKindRow r = kindOfFamily(family);
    r.libraryNo = number;
    return r;
  }
  void world(const std::string& name, const std::vector<uint16_t>& list) {
    romgen::WorldMonsterListWriter w(name);
    for (uint16_t k : list) w.add(k);
    writeFile("Param/WorldMonsterList/" + name + ".xbb.gz_kiv", w.bytes());
  }
  static KEY_INFO key(int type, int world) {
    KEY_INFO k = {};
    k.uid = 1;
    k.type = static_cast<uint8_t>(type);
    k.scenario.world_id = static_cast<uint8_t>(world);
    return k;
  }
};

TEST_F(WorldMonsterListTest, ArchiveNamesOfTheEightWorlds) {
  const char* const names[] = {"Maruta", "Desert", "Water", "Snow_Ice", "Sky", "Gap", "Mistletoe", "Last"};
  for (int w = 0; w < 8; ++w) EXPECT_STREQ(Detail::worldMonsterListName(w), names[w]);
  EXPECT_EQ(Detail::worldMonsterListName(8), nullptr);
  EXPECT_EQ(Detail::worldMonsterListName(-1), nullptr);
}

TEST_F(WorldMonsterListTest, ScenarioKeyListsValidKindsOnceByFamilyThenNumber) {
  // Of these ten entries, 9 goes because its library number is 0, and 0, 300 and 40000 because the
  // table has no row for them. The second 3 and the second 5 go as repeats, which leaves four.
  world("Water", {3, 5, 9, 7, 3, 0, 40000, 12, 5, 300});
  const KEY_INFO k = key(1, 2);
  EXPECT_EQ(Detail::makeMonsterKindList(&k), (std::vector<int16_t>{12, 5, 7, 3}));
}

TEST_F(WorldMonsterListTest, PlaceholderOrNothingByKeyType) {
  world("Sky", {9, 0});
  struct Case {
    int type;
    int world;
    std::vector<int16_t> expected;
  };
  // Two sorts of nothing are told apart: a lone -1 for post-game keys and for scenario keys of a
  // known world, and an empty list for world 8 and for key types 2, 3 and 4.
  const Case cases[] = {
      {5, 0, {-1}},  // post-game keys list no monsters of their own
      {1, 4, {-1}},  // no valid kind in the archive
      {1, 6, {-1}},  // no archive for the world
      {1, 8, {}},    // no world beyond the eight
      {2, 2, {}},
      {3, 2, {}},
      {4, 2, {}},
  };
  for (const Case& c : cases) {
    const KEY_INFO k = key(c.type, c.world);
    EXPECT_EQ(Detail::makeMonsterKindList(&k), c.expected) << "type " << c.type << " world " << c.world;
  }
  EXPECT_TRUE(Detail::makeMonsterKindList(nullptr).empty());
}

TEST_F(WorldMonsterListTest, UnsoundArchivesReadAsMissing) {
  romgen::XbbWriter xbb;
  // Entries are two bytes, low byte first: 5, 0 reads as 5, and the 7 has no partner.
  xbb.add("Gap.bin", {5, 0, 7});
  const std::vector<unsigned char> odd = romgen::writeGzip(xbb.bytes());
  std::vector<uint16_t> out = {1};
  ASSERT_TRUE(Detail::parseWorldMonsterArchive(odd.data(), odd.size(), "Gap.bin", out));
  EXPECT_EQ(out, (std::vector<uint16_t>{5})) << "the odd byte is dropped";
  // The archive is sound but has no member of this name, which counts as a failure and clears the
  // 5 left by the call before.
  EXPECT_FALSE(Detail::parseWorldMonsterArchive(odd.data(), odd.size(), "Last.bin", out));
  EXPECT_TRUE(out.empty());
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  std::vector<unsigned char> cut(odd.begin(), odd.begin() + static_cast<long>(odd.size() / 2));
  std::vector<unsigned char> flipped = odd;
  flipped[flipped.size() / 2] ^= 0xFF;
  const Case cases[] = {
      {"empty", {}}, {"cut", cut}, {"flipped", flipped}, {"no gzip", xbb.bytes()}, {"gzip of no archive", romgen::writeGzip({1, 2, 3, 4})},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Detail::parseWorldMonsterArchive(c.bytes.data(), c.bytes.size(), "Gap.bin", out)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
  writeFile("Param/WorldMonsterList/Gap.xbb.gz_kiv", cut);
  std::vector<std::string> lines;
  // The handler holds lines by reference, so it has to be taken off before lines goes out of
  // scope.
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority == ANDROID_LOG_WARN) lines.push_back(text);
  });
  const KEY_INFO k = key(1, 5);
  EXPECT_EQ(Detail::makeMonsterKindList(&k), (std::vector<int16_t>{-1}));
  EXPECT_EQ(Detail::makeMonsterKindList(&k), (std::vector<int16_t>{-1}));
  tovix2d::setAndroidLogHandler(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Param/WorldMonsterList/Gap.xbb.gz_kiv: is no monster list (no whole Gap.bin in it; cut short or "
                       "damaged)"}))
      << "said once, however often the page asks";
}

TEST_F(WorldMonsterListTest, MonsterPagesHoldSixteenRowsAndOneMore) {
  struct Case {
    std::size_t kinds;
    unsigned pages;
  };
  // The counts fit kinds / 16 + 1 in whole numbers: 15 gives 0 + 1 = 1, 16 gives 1 + 1 = 2, and 32
  // gives 2 + 1 = 3. A full last page is thus followed by another, and no kinds still make one
  // page.
  const Case cases[] = {{0, 1}, {1, 1}, {15, 1}, {16, 2}, {17, 2}, {32, 3}};
  for (const Case& c : cases) EXPECT_EQ(Detail::monsterPageCount(c.kinds), c.pages) << c.kinds;
}

// A custom key's pages list the kinds its own world chose, grouped by family in the world's order.
class CustomKeyMonsterListTest : public KeyWorldTest {
protected:
  void SetUp() override {
    KeyWorldTest::SetUp();
    setArea(0, "AWC", 0, 0x7, 3);
    setSecond(1, 4);
    setSecond(2, 1);
    load();
  }
};

TEST_F(CustomKeyMonsterListTest, ListsTheChosenKindsOfTheKeysWorldByFamily) {
  struct Case {
    uint32_t seed;
    int second;
  };
  const Case cases[] = {{11, 1}, {12, 1}, {13, 2}};
  for (const Case& c : cases) {
    const KEY_INFO k = customKey(c.seed, c.second);
    FieldCustomKeyCalculator calculator(3);
    calculator.Init(&k, false);
    // With fewer than two kinds any order would pass, so the seeds must yield at least two.
    ASSERT_GT(calculator.GetUseMonsterNum(), 1) << c.seed;
    std::vector<int16_t> expected;
    // Rebuilds the expected order: families rise from 0 to 15, and within a family the
    // calculator's order stays. Library numbers play no part, unlike for scenario keys.
    for (int family = 0; family < 16; ++family) {
      for (int i = 0; i < calculator.GetUseMonsterNum(); ++i) {
        const int kind = calculator.GetUseMonsterKind(i);
        if (EnmyKind_GetEnmyKindInfo(kind)->rank_family >> 4 == family) expected.push_back(static_cast<int16_t>(kind));
      }
    }
    EXPECT_EQ(Detail::makeMonsterKindList(&k), expected) << "seed " << c.seed;
  }
}

// The eight archives of the sample data: each world lists monsters, every one valid, once.
TEST(SampleWorldMonsterLists, EveryWorldListsItsMonsters) {
  std::filesystem::path out;
  // A fatal failure inside a helper ends just the helper, so this wrapper is what stops the test
  // when the data could not be built.
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-worlds-", {"param", "worldmonsters"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  for (int w = 0; w < Detail::kWorldMonsterListNum; ++w) {
    std::vector<uint16_t> file;
    ASSERT_TRUE(Detail::readWorldMonsterList(w, file)) << w;
    KEY_INFO k = {};
    k.uid = 1;
    k.type = 1;
    k.scenario.world_id = static_cast<uint8_t>(w);
    const std::vector<int16_t> kinds = Detail::makeMonsterKindList(&k);
    // makeMonsterKindList drops repeats and unknown kinds, so equal sizes mean that nothing was
    // dropped. An empty archive fails as well: 0 entries against the single -1.
    EXPECT_EQ(kinds.size(), file.size()) << "world " << w << " lists a kind twice or an unknown one";
    for (int16_t kind : kinds) EXPECT_TRUE(EnmyKind_CheckValid(kind)) << "world " << w << " kind " << kind;
  }
  // The kind table and the root folder outlive this test, so both are put back for later tests
  // before the built folder is deleted.
  EnmyKind_ReleaseEnmyKindTbl();
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(out);
}

}  // namespace
