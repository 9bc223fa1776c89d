/*
 * Checks how the regional monster table is read from a script file and how a monster gets an extra
 * skill from it. A test writes the file under the file root and has SynGame_ReadRegionalMonsterID
 * rebuild the map, then adds monsters and looks at their six skill slots. KindId lists the
 * regional kinds; KindIdOfVariation holds a group of variation kinds for each of them in the same
 * order, where 0 closes a group and -1 ends the list. The extra skill is the inherent skill of one
 * kind in the group.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "AccessFixture.h"
#include "GameData/RegionalMonster.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// Kinds 100 and 200 vary into 101, 102 and 201; each kind's inherent skill is kind + 1000.
constexpr int kRegionalA = 100;
constexpr int kRegionalB = 200;
constexpr int kPlain = 300;

class RegionalMonsterTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    std::map<int, romgen::EnmyKindRow> kinds;
    for (int k : {kRegionalA, 101, 102, kRegionalB, 201, kPlain}) {
      romgen::EnmyKindRow r = kind();
      // Gives each kind a skill id of its own, so the id found in a slot tells which variation was
      // drawn: 1102 can only come from kind 102.
      r.skill = static_cast<unsigned>(1000 + k);
      kinds[k] = r;
    }
    loadKinds(kinds);
    // A fixed seed makes the random draws the same on each run.
    SynRnd_SetRandSeed(4242);
  }
  void TearDown() override {
    // Reading again with the file gone empties the map, so no regional kinds stay behind for later
    // tests. The purge comes before the read so that no cached entry for the removed file is used.
    std::filesystem::remove(menuFile());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    SynGame_ReadRegionalMonsterID();
    AccessTest::TearDown();
  }

  static std::filesystem::path menuFile() {
    return std::filesystem::path(tovix2d::FileUtils::getInstance()->getRootFolder()) / "Menu" / "regional_monster.nut";
  }
  static void writeTable(const std::string& kinds, const std::string& variations) {
    std::filesystem::create_directories(menuFile().parent_path());
    std::ofstream out(menuFile(), std::ios::trunc);
    out << "KindId <- [" << kinds << "]\nKindIdOfVariation <- [" << variations << "]\n";
    // Closed before the read below, so that the buffered text is in the file by then.
    out.close();
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    SynGame_ReadRegionalMonsterID();
  }
  // A kept monster of the kind with the given skills.
  static unsigned monster(int kind, std::vector<int> skills) {
    const unsigned uid = SynGame_AddMonster(kind, 0);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    // Writes all six slots, also those past the end of the given list, where id 0 means an empty
    // slot; nothing that AddMonster may have put there remains.
    for (std::size_t i = 0; i < 6; ++i) m->skill[i] = {static_cast<uint16_t>(i < skills.size() ? skills[i] : 0), 0};
    return uid;
  }
  static std::vector<int> skills(unsigned uid) {
    std::vector<int> out;
    for (const MONSTER_SKILL& s : SynGame_GetMonsterInfo(uid)->skill) out.push_back(s.id);
    return out;
  }
  // The regional skills that a kind receives over many draws.
  static std::set<int> drawn(int kind) {
    std::set<int> got;
    // Many draws, so that each variation of a small group turns up. The monster has one skill, so
    // an added one lands in slot 1 and a 0 there means that none was added. Deleting the monster
    // each round keeps the record from filling up.
    for (int i = 0; i < 60; ++i) {
      const unsigned uid = monster(kind, {1});
      SynGame_AddSkillToRegionalMonster(uid, false);
      if (skills(uid)[1] != 0) got.insert(skills(uid)[1]);
      SynGame_DelMonster(uid);
    }
    return got;
  }
};

TEST_F(RegionalMonsterTest, EachRegionalKindDrawsFromTheSkillsOfItsVariations) {
  // Two groups, {101, 102} and {201}, go to kinds 100 and 200 in that order. Kind 300 is in no
  // list and gets nothing.
  writeTable("100, 200, -1", "101, 102, 0, 201, 0, -1");
  EXPECT_EQ(drawn(kRegionalA), (std::set<int>{1101, 1102}));
  EXPECT_EQ(drawn(kRegionalB), (std::set<int>{1201}));
  EXPECT_TRUE(drawn(kPlain).empty());
}

TEST_F(RegionalMonsterTest, TheRegionalSkillGoesSecondAndTheOthersMoveBack) {
  writeTable("200, -1", "201, 0, -1");
  struct Case {
    std::vector<int> before;
    std::vector<int> after;
  };
  // The new skill takes slot 1 even when slot 0 is empty. With {5, 6, 7, 8} the skills 6, 7 and 8
  // move to slots 2 to 4. With five skills the list stays as it is, although the last slot is
  // free.
  const Case cases[] = {
      {{}, {0, 1201, 0, 0, 0, 0}},           {{5}, {5, 1201, 0, 0, 0, 0}},          {{5, 6, 7}, {5, 1201, 6, 7, 0, 0}},
      {{5, 6, 7, 8}, {5, 1201, 6, 7, 8, 0}}, {{5, 6, 7, 8, 9}, {5, 6, 7, 8, 9, 0}},
  };
  for (const Case& c : cases) {
    const unsigned uid = monster(kRegionalB, c.before);
    SynGame_AddSkillToRegionalMonster(uid, true);
    EXPECT_EQ(skills(uid), c.after) << c.before.size() << " skills before";
  }

  // The added skill is entered in the skill record (a skill id the record holds).
  romgen::EnmyKindRow variation = kind();
  variation.skill = 301;
  loadKinds({{kRegionalB, kind()}, {201, variation}});
  writeTable("200, -1", "201, 0, -1");
  EXPECT_EQ(SynGame_GetSkillFoundRecord(301), 0);
  SynGame_AddSkillToRegionalMonster(monster(kRegionalB, {5}), false);
  EXPECT_NE(SynGame_GetSkillFoundRecord(301), 0);
  const unsigned plain = monster(kPlain, {5, 6, 7});
  SynGame_AddSkillToRegionalMonster(plain, false);
  EXPECT_EQ(skills(plain), (std::vector<int>{5, 6, 7, 0, 0, 0}));
  // No monster was added under these two uids; the calls only have to return.
  SynGame_AddSkillToRegionalMonster(0, false);
  SynGame_AddSkillToRegionalMonster(9999, false);
}

TEST_F(RegionalMonsterTest, AGroupNotClosedBeforeTheEndIsDropped) {
  // The 0 after 101 closes the group of kind 100. The -1 comes while 201 is still in an open
  // group, so kind 200 ends up with none.
  writeTable("100, 200, -1", "101, 0, 201, -1");
  EXPECT_EQ(drawn(kRegionalA), (std::set<int>{1101}));
  EXPECT_TRUE(drawn(kRegionalB).empty());
}

TEST_F(RegionalMonsterTest, ListsWithoutTheirEndMarkEndWithTheArray) {
  writeTable("100, 200", "101, 0, 201, 0");
  EXPECT_EQ(drawn(kRegionalA), (std::set<int>{1101}));
  EXPECT_EQ(drawn(kRegionalB), (std::set<int>{1201}));
  // KindId names two kinds but there is only one group, so kind 200 has no partner and gets no
  // skill.
  writeTable("100, 200, -1", "101, 0");
  EXPECT_EQ(drawn(kRegionalA), (std::set<int>{1101}));
  EXPECT_TRUE(drawn(kRegionalB).empty());
}

TEST_F(RegionalMonsterTest, AnEmptyGroupGivesNoSkillAndTheFirstGroupOfAKindStays) {
  // The groups are {}, {201} and {102}, for kinds 100, 200 and 100 again. The empty first group
  // already counts as the entry of kind 100, so the later {102} isn't used.
  writeTable("100, 200, 100, -1", "0, 201, 0, 102, 0, -1");
  EXPECT_TRUE(drawn(kRegionalA).empty());
  EXPECT_EQ(drawn(kRegionalB), (std::set<int>{1201}));
}

TEST_F(RegionalMonsterTest, AMissingOrBrokenFileLeavesTheMapEmpty) {
  writeTable("100, -1", "101, 0, -1");
  // Shows that the map was filled, so that the empty result after the next read comes from the
  // missing file.
  ASSERT_FALSE(drawn(kRegionalA).empty());
  std::filesystem::remove(menuFile());
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  SynGame_ReadRegionalMonsterID();
  EXPECT_TRUE(drawn(kRegionalA).empty());
  // The stray brace stops the script from compiling, so the complete lists before it give nothing
  // either.
  writeTable("100, -1", "101, 0, -1 {");
  EXPECT_TRUE(drawn(kRegionalA).empty());
}

// What start-up reports: only a file that compiles and holds its list counts as read.
TEST_F(RegionalMonsterTest, ReadAnswersWhetherTheFileGaveTheList) {
  struct Case {
    const char* name;
    const char* text;  // none: no file
    bool read;
  };
  const Case cases[] = {
      {"whole", "KindId <- [100, -1]\nKindIdOfVariation <- [101, 0, -1]\n", true},
      {"missing", nullptr, false},
      {"does not compile", "KindId <- [100, -1\n", false},
      {"cut before its list", "// Kinds with regional variations.\n", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed first so that the row without text doesn't find the file of the row before.
    std::filesystem::remove(menuFile());
    // A null text means no file at all, while the empty string makes a file of zero length; both
    // must be answered with false.
    if (c.text != nullptr) {
      std::filesystem::create_directories(menuFile().parent_path());
      std::ofstream(menuFile(), std::ios::trunc) << c.text;
    }
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_EQ(SynGame_ReadRegionalMonsterID(), c.read);
  }
}

}  // namespace
