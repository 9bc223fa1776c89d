/*
 * Builds the sample data once for the suite, then reads the encounter tables of one key archive
 * and two maps through FieldEncountData, checking that the ids in one table lead to records in the
 * next. Each test points the shared FileUtils root at the built folder and restores the old one
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../SampleData.h"
#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldResManager.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

class SampleEncountDataTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-encount-", {"scenarioskip"}, &s_out));
  }
  static void TearDownTestSuite() { fs::remove_all(s_out); }
  void SetUp() override {
    m_oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    // Entries cached under the previous root must not answer for the sample folder.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void TearDown() override {
    tovix2d::FileUtils::getInstance()->setRootFolder(m_oldRoot);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  static fs::path s_out;
  std::string m_oldRoot;
};
fs::path SampleEncountDataTest::s_out;

// In the key worlds' archive a kind's row, group and single share one id.
TEST_F(SampleEncountDataTest, TheKeyArchiveNamesEachKindOnce) {
  FieldResManager res;
  FieldEncountData data;
  data.Init("KEY01", &res);
  // With no singles the loop would check nothing and the test would still pass.
  ASSERT_GT(data.GetSingleNum(), 0);
  for (int i = 0; i < data.GetSingleNum(); ++i) {
    const FieldEncountData::SINGLE_MONSTER_DATA* s = data.GetSingleMonsterDataIdx(i);
    SCOPED_TRACE(s->kind);
    // Follows one id all the way round: kind to single, single to row, row to group, and the
    // group's first member back to the same single.
    EXPECT_EQ(data.GetKindToSingleID(s->kind), s->id);
    const FieldEncountData::ENCOUNT_TABLE_DATA* row = data.GetEncountMonsterData(s->id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->groupMonsterId, s->id);
    const FieldEncountData::GROUP_MONSTER_DATA* g = data.GetGroupMonsterData(s->id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->member[0].singleId, s->id);
    EXPECT_GE(s->moveType, 1) << "a key point needs the kind's hit type";
  }
}

// Every member of the groups of the sample maps is a full single record.
TEST_F(SampleEncountDataTest, TheMapsGroupsNameSinglesWithBehaviours) {
  for (const char* map : {"MAA08", "AWA01"}) {
    SCOPED_TRACE(map);
    FieldResManager res;
    FieldEncountData data;
    data.Init(map, &res);
    ASSERT_GT(data.GetGroupNum(), 0);
    for (int i = 0; i < data.GetGroupNum(); ++i) {
      // Declared inside the loop so that each group starts with an empty list and the check below
      // cannot pass on an earlier group's ids.
      std::vector<short> singles;
      data.GetGroupSingleID(data.GetGroupMonsterDataIdx(i)->id, &singles);
      ASSERT_FALSE(singles.empty());
      for (short id : singles) {
        const FieldEncountData::SINGLE_MONSTER_DATA* s = data.GetSingleMonsterData(id);
        ASSERT_NE(s, nullptr) << id;
        // Both ends are allowed, so 101 and 106 pass while 100 and 107 fail.
        EXPECT_GE(s->escapeAIType, 101) << id;
        EXPECT_LE(s->escapeAIType, 106) << id;
      }
    }
  }
}

}  // namespace
