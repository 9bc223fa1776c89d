#include "Corvane/Field/Menu/Skill/Helper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "GameData/Skill.h"
#include "romgen/SkillTblWriter.h"

namespace {

namespace Helper = Corvane::Field::Menu::Skill::Helper;

// Skill 1: an action at 0, a trait at 5, an action at 20, then nothing (the action at 40 after
// the gap is never reached). Skill 2: ten levels at 1, 2 ... 10. Skill 3 has no row.
class SkillHelperTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::SkillTblWriter skills(3);
    romgen::SkillRow gap;
    gap.level[0] = {0, 11, {}, 0};
    gap.level[1] = {5, 0, {}, 31};
    gap.level[2] = {20, 12, {}, 0};
    gap.level[4] = {40, 13, {}, 0};
    skills.set(1, gap);
    romgen::SkillRow full;
    for (unsigned k = 0; k < 10; ++k) full.level[k] = {k + 1, 100 + k, {}, 0};
    skills.set(2, full);
    m_image = skills.bytes();
    Skill_SetSkillTbl(m_image.data());
  }
  void TearDown() override { Skill_SetSkillTbl(nullptr); }

private:
  std::vector<unsigned char> m_image;
};

TEST_F(SkillHelperTest, LevelListStopsAtTheFirstEmptyLevel) {
  const std::vector<Helper::SkillData> list = Helper::makeSkillDataList(1);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].id, 11);
  EXPECT_TRUE(list[0].isAction);
  EXPECT_EQ(list[0].needPoint, 0);
  EXPECT_EQ(list[1].id, 31);
  EXPECT_FALSE(list[1].isAction);
  EXPECT_EQ(list[2].needPoint, 20);
  EXPECT_EQ(Helper::makeSkillDataList(2).size(), static_cast<size_t>(Helper::getSkillNum()));
  EXPECT_TRUE(Helper::makeSkillDataList(3).empty());
}

TEST_F(SkillHelperTest, LevelReachedByPoints) {
  const std::vector<Helper::SkillData> gap = Helper::makeSkillDataList(1);
  const std::vector<Helper::SkillData> full = Helper::makeSkillDataList(2);
  struct Case {
    const std::vector<Helper::SkillData>* list;
    int points;
    int level;
  };
  for (const Case c : {Case{&gap, -1, 0}, Case{&gap, 0, 1}, Case{&gap, 4, 1}, Case{&gap, 5, 2}, Case{&gap, 19, 2},
                       Case{&gap, 20, 3}, Case{&gap, 999, 3}, Case{&full, 0, 0}, Case{&full, 1, 1},
                       Case{&full, 9, 9}, Case{&full, 10, 10}}) {
    EXPECT_EQ(Helper::getSkillLevel(*c.list, c.points), c.level) << c.points;
  }
  EXPECT_THROW(Helper::getSkillLevel({}, 0), std::runtime_error);
}

TEST_F(SkillHelperTest, MasteredOnlyAtTheLastLevel) {
  EXPECT_FALSE(Helper::isSkillMaster(MONSTER_SKILL{2, 9}));
  EXPECT_TRUE(Helper::isSkillMaster(MONSTER_SKILL{2, 10}));
  EXPECT_THROW(Helper::isSkillMaster(MONSTER_SKILL{3, 50}), std::runtime_error);
}

}  // namespace
