/*
 * Checks how a character's motion parameters are found, loaded and shared. A loader callback
 * supplies a model's motion names, these lead to one archive under MotionParam and to its members,
 * and the records become a block indexed in the order of the names. Loads are counted by
 * reference, so a block stays until its last Release or until Exit. Bad data is not an error: a
 * member or archive that cannot be read leaves zeroed records, whereas an id or motion index out
 * of range gives false or null.
 */
#include "BattleView/BattleCharacterResManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BattleView/BattleMap.h"
#include "GameData/TableFiles.h"
#include "SampleData.h"
#include "tovix2d/platform/FileUtils.h"
#include "romgen/MotionParamWriter.h"

namespace {

using romgen::MotionParamWriter;

constexpr int kMonster = CharacterID::kMonsterBase + 12;

// Makes a record with one command of kind 1 per frame, kept in the order given; the other tests
// look these up by kind and frame.
MotionParamWriter::Record hits(std::initializer_list<uint16_t> frames) {
  MotionParamWriter::Record r;
  for (uint16_t f : frames) r.commands.push_back({f, 1, 0});
  return r;
}

class BattleCharacterResManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    MotionParamWriter w;
    MotionParamWriter::Record wait;
    wait.flags = 1;
    wait.commands = {{12, 2, 0x1000300}, {12, 2, 0x1000301}, {5, 3, 0}};
    w.add("m012_wait.mp", wait);
    // The frames are out of order on purpose, so a look-up that stops at the first later entry
    // would find 40 where 30 is the nearest.
    w.add("m012_attack.mp", hits({40, 20, 30}));
    // Cut short: the record keeps what the member holds.
    w.addRaw("m012_cut.mp", cut(MotionParamWriter::recordBytes(hits({7})), 10));
    write("m012", w.bytes());
  }

  void write(const std::string& base, const std::vector<unsigned char>& bytes) {
    m_files.write("MotionParam/" + base + ".xbb", bytes);
  }

  // A variant model: a letter after the base shares the base model's members.
  BattleCharacterResManager m_res{[this](int) {
    // Counts the calls of the loader, by which the tests tell a shared load from a new one.
    ++m_loads;
    // A name's position is its motion index: 0 wait, 1 attack, 2 none, 3 cut. No member is written
    // for index 2.
    return std::vector<std::string>{"m012b_wait", "m012b_attack", "m012b_none", "m012b_cut"};
  }};
  TableFiles m_files;
  int m_loads = 0;
};

// The archive base is the leading letter and its digits, so m0100 stays whole and m012b becomes
// m012. Members of monster models drop the variant letter as well, while c012b_wait keeps it in
// the member's name.
TEST(BattleCharacterResNames, ArchiveBaseAndMembers) {
  struct Case {
    const char* first;
    const char* base;
    const char* member;
  };
  const Case cases[] = {
      {"m0100_wait", "m0100", "m0100_wait.mp"},
      {"m012b_wait", "m012", "m012_wait.mp"},
      {"m012_wait", "m012", "m012_wait.mp"},
      // Only monster models ("m...") share members.
      {"c012b_wait", "c012", "c012b_wait.mp"},
  };
  for (const Case& c : cases) {
    const std::string base = BattleCharacterResManager::ArchiveBase(c.first);
    EXPECT_EQ(base, c.base) << c.first;
    EXPECT_EQ(BattleCharacterResManager::MemberName(c.first, base), c.member) << c.first;
  }
  // With ".mp" the name would have 43 characters; it is cut to 31, extension included.
  EXPECT_EQ(BattleCharacterResManager::MemberName(std::string(40, 'x'), "xxxx").size(), 31u);
}

// The kind of JSON setting a character's model is read with.
TEST(BattleCharacterResNames, SettingKindByCharacterClass) {
  struct Case {
    int chrId;
    Resource::eResourceSetting kind;
  };
  // The ids are not split by range: 1, 2 and 60 are players while 4 and 55 between them are not. A
  // custom body counts as a monster.
  const Case cases[] = {
      {2, Resource::PLAYER},     {60, Resource::PLAYER}, {4, Resource::NPC},
      {55, Resource::NPC},       {1, Resource::PLAYER},  {kMonster, Resource::MONSTER},
      {CharacterID::kCustomAnimationBase, Resource::MONSTER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BattleCharacterResManager::getResourceSetting(c.chrId), c.kind) << c.chrId;
  }
}

TEST_F(BattleCharacterResManagerTest, MotionRecordsComeFromTheBaseArchive) {
  ASSERT_TRUE(m_res.Read(kMonster, true));
  const MOTPRM* wait = m_res.GetMotionParam(kMonster, 0);
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->attr & 1, 1) << "the wait loops";
  EXPECT_EQ(MotionParam::GetCmdNum(wait, 2), 2);
  const MOTPRM* attack = m_res.GetMotionParam(kMonster, 1);
  ASSERT_NE(attack, nullptr);
  // The result is the nearest frame at or after the one asked for: 25 gives 30, and 41 lies past
  // the last command and gives -1.
  EXPECT_EQ(MotionParam::GetCmdApplyFrame(attack, 1, 25), 30);
  EXPECT_EQ(MotionParam::GetCmdApplyFrame(attack, 1, 41), -1);
  EXPECT_EQ(MotionParam::GetCmdLastFrame(attack, 1), 40);
  // A missing member reads as zeros: no loop, no commands.
  const MOTPRM* none = m_res.GetMotionParam(kMonster, 2);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->attr, 0);
  for (const MOTPRM_FRMPRM& c : none->frmprm) EXPECT_EQ(c.kind, 0);
  // A member shorter than a record is read within itself and the rest is zero.
  const MOTPRM* cut = m_res.GetMotionParam(kMonster, 3);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->frmprm[0].frame, 7);
  EXPECT_EQ(cut->frmprm[0].kind, 0) << "the kind lay beyond the member";
  EXPECT_EQ(MotionParam::GetCmdNum(cut, 1), 0);
  // The loader names four motions, so index 3 is the last one in the block.
  EXPECT_EQ(m_res.GetMotionParam(kMonster, 4), nullptr) << "outside the block";
  EXPECT_EQ(m_res.GetMotionParam(kMonster, -1), nullptr);
}

// A custom monster's body has five motions, members numbered after its model name.
TEST_F(BattleCharacterResManagerTest, CustomBodyMotionsAreNumberedMembers) {
  MotionParamWriter w;
  MotionParamWriter::Record first;
  first.flags = 1;
  w.add("ca_00.mp", first);
  w.add("ca_04.mp", hits({15}));
  // A decoy: motion 4 must come from the two-digit member ca_04 with frame 15, not from this one
  // with 99.
  w.add("ca_4.mp", hits({99}));
  write("ca", w.bytes());
  constexpr int kBody = CharacterID::kCustomAnimationBase;
  ASSERT_EQ(CharacterID::ModelName(kBody), "ca");
  ASSERT_TRUE(m_res.Read(kBody, true));
  // The loader runs for a custom body too, but its four names do not shape the block, which has
  // five motions.
  EXPECT_EQ(m_loads, 1);
  for (int k = 0; k < 5; ++k) ASSERT_NE(m_res.GetMotionParam(kBody, k), nullptr) << k;
  EXPECT_EQ(m_res.GetMotionParam(kBody, 5), nullptr);
  EXPECT_EQ(m_res.GetMotionParam(kBody, 0)->attr & 1, 1);
  EXPECT_EQ(MotionParam::GetCmdApplyFrame(m_res.GetMotionParam(kBody, 4), 1, 0), 15);
  EXPECT_EQ(MotionParam::GetCmdNum(m_res.GetMotionParam(kBody, 2), 1), 0) << "a missing member reads as zeros";
}

// Two reads need two releases: after the first the block is still there, after the second it is
// gone and the count is 0.
TEST_F(BattleCharacterResManagerTest, SharedLoadLivesUntilItsLastRelease) {
  ASSERT_TRUE(m_res.Read(kMonster, true));
  ASSERT_TRUE(m_res.Read(kMonster, true));
  EXPECT_EQ(m_loads, 1) << "the second reference shares the load";
  ASSERT_TRUE(m_res.Release(kMonster));
  EXPECT_NE(m_res.GetMotionParam(kMonster, 0), nullptr);
  ASSERT_TRUE(m_res.Release(kMonster));
  EXPECT_EQ(m_res.GetMotionParam(kMonster, 0), nullptr);
  EXPECT_EQ(m_res.RefCount(kMonster), 0);
  m_res.Read(kMonster, true);
  // Exit drops the block and the count although one reference was never released.
  m_res.Exit();
  EXPECT_EQ(m_res.GetMotionParam(kMonster, 0), nullptr);
  EXPECT_EQ(m_res.RefCount(kMonster), 0);
}

TEST_F(BattleCharacterResManagerTest, IdsOutsideTheTableChangeNothing) {
  // The two ids lie just outside the table, one below the first and one past the last.
  for (int id : {-1, CharacterID::kNum}) {
    EXPECT_FALSE(m_res.Read(id, true)) << id;
    EXPECT_FALSE(m_res.Release(id)) << id;
    EXPECT_EQ(m_res.GetMotionParam(id, 0), nullptr) << id;
  }
  EXPECT_EQ(m_loads, 0);
  // Without motion parameters asked for, the model loads but no block is made.
  ASSERT_TRUE(m_res.Read(kMonster, false));
  EXPECT_EQ(m_res.GetMotionParam(kMonster, 0), nullptr);
}

TEST_F(BattleCharacterResManagerTest, MissingOrBrokenArchiveReadsAsZeros) {
  m_files.remove("MotionParam/m012.xbb");
  // One record comes back per name even without an archive, so callers can index the block by
  // motion without checking whether the file was there.
  std::vector<MOTPRM> block = BattleCharacterResManager::ReadMotionBlock({"m012_wait", "m012_attack"});
  ASSERT_EQ(block.size(), 2u);
  EXPECT_EQ(MotionParam::GetCmdNum(&block[1], 1), 0);
  const std::vector<unsigned char> junk(64, 0xEE);
  // This call takes full member names with ".mp", unlike ReadMotionBlock, which takes motion names
  // and derives the members itself.
  block = BattleCharacterResManager::MotionBlockFromArchive(junk.data(), junk.size(), {"m012_wait.mp"});
  ASSERT_EQ(block.size(), 1u);
  EXPECT_EQ(block[0].attr, 0);
}

}  // namespace

namespace {

// The data builder's sample: the motions of the sample monsters and the stage's tables.
TEST(BattleViewSampleData, SampleMonstersHaveTheirMotions) {
  std::filesystem::path sample;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battleview-", {"battleview"}, &sample));
  tovix2d::FileUtils::getInstance()->setRootFolder(sample.string());
  const std::vector<MOTPRM> m001 = BattleCharacterResManager::ReadMotionBlock({"m001_wait", "m001_attack", "m001_damage"});
  const std::vector<MOTPRM> m002 = BattleCharacterResManager::ReadMotionBlock({"m002_wait", "m002_attack"});
  BattleMap map;
  map.Read(0);
  // Everything needed is in memory by now, so the root can be restored and the folder removed
  // before the checks.
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::error_code ignored;
  std::filesystem::remove_all(sample, ignored);
  // The sizes are asserted first because the checks that follow index into the blocks.
  ASSERT_EQ(m001.size(), 3u);
  EXPECT_EQ(m001[0].attr & 1, 1) << "the wait loops";
  EXPECT_EQ(MotionParam::GetCmdApplyFrame(&m001[1], 1, 0), 18);
  EXPECT_EQ(MotionParam::GetCmdNum(&m001[2], 2), 1);
  ASSERT_EQ(m002.size(), 2u);
  EXPECT_EQ(MotionParam::GetCmdLastFrame(&m002[1], 1), 28);
  EXPECT_EQ(map.LargeCamaraNum(), 2);
  EXPECT_EQ(map.LargeCamaraName(0), "bc_g01");
  EXPECT_FLOAT_EQ(map.GetMapPos(1, 9).z, -17.0f);
}

}  // namespace
