// The sample key tables that the data builder makes: all seven load and agree with each other,
// so that keys can be made, priced and named on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameData/KeyRecords.h"
#include "GameData/KeyTable.h"
#include "GameData/MonsterPower.h"
#include "GameData/SynRnd.h"
#include "tovix2d/platform/FileUtils.h"
#include "../SampleData.h"

namespace {

// The key tables are built once for the suite into a folder of their own, which is the file root
// until teardown deletes it and sets the root back.
class SampleKeyTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Leaves the setup when the build fails, so the file root isn't moved to an incomplete folder.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-keys-", {"keys"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  }
  static void TearDownTestSuite() {
    Key::ClearAllData();
    MonsterPower_ReleaseSkillPowerTbl();
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  static std::filesystem::path s_out;
};
std::filesystem::path SampleKeyTablesTest::s_out;

TEST_F(SampleKeyTablesTest, TheTablesLoadAndAgree) {
  ASSERT_TRUE(Key::ReadAllData());
  int trophies = 0;
  for (int i = 0; i < Key::kTrophyNum; ++i) {
    if (!Key::IsValidTrophyData(i)) continue;
    ++trophies;
    const Key::TrophyData* t = Key::GetTrophyData(i);
    // The side says which keyword table the trophy's keyword indexes: on side 0 a first keyword,
    // which must cover some family, otherwise a second keyword, which must cover some size.
    if (t->side == 0) {
      EXPECT_NE(Key::GetFirstKeywordData(t->keyword)->family_mask, 0) << "trophy " << i;
    } else {
      EXPECT_NE(Key::GetSecondKeywordData(t->keyword)->size_mask, 0) << "trophy " << i;
    }
    EXPECT_GT(t->price, 0) << "trophy " << i;
  }
  EXPECT_GT(trophies, 20);

  int areas = 0;
  for (int i = 0; i < Key::kAreaNum; ++i) {
    const Key::AreaData* a = Key::GetAreaData(i);
    // An empty name marks an unused row. Used rows have ids one above their index, so row 0 holds
    // id 1.
    if (a->name[0] == 0) continue;
    ++areas;
    EXPECT_EQ(a->id, i + 1);
    EXPECT_LE(a->size, 3);
    // Each named area needs at least its first map, looked up by the area name with "01" appended.
    EXPECT_NE(Key::GetMapData((std::string(a->name) + "01").c_str(), 1), nullptr) << a->name;
  }
  EXPECT_GT(areas, 5);

  // Seeded so that the key made below is the same on each run.
  SynRnd_SetRandSeed(77);
  CUSTOM_KEY_DATA key;
  ASSERT_TRUE(Key::MakeKeywordEndContents(&key));
  EXPECT_NE(Key::GetFirstKeywordData(key.first_keyword_id)->type_mask, 0);
  EXPECT_NE(key.first_keyword_id, 61);

  EXPECT_NE(Key::GetMonsterData(1)->type_mask, 0);
  EXPECT_EQ(Key::GetMonsterData(15)->flags & 1, 1);
  EXPECT_GT(Key::GetItemMonsterData(0)->field_monster, 0);
  EXPECT_NE(MonsterPower_ReadSkillPowerTbl(), nullptr);
}

}  // namespace
