/*
 * Checks how a skill's table row becomes a list of levels, how points turn into a level, and how
 * action settings survive when a level is gained. SkillHelperTest works on the skill table alone,
 * while SkillCarryTest adds an action table and a monster in the save. For the second part the
 * order matters: take the snapshot and the replaced setting first, raise the points next, then
 * call overwriteAct and last rewriteAct. Settings are stored by place in the sorted action list,
 * not by action id, which is why they have to be carried at all.
 */
#include "Corvane/Field/Menu/Skill/Helper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "../../../../GameData/TableFiles.h"
#include "Battle/Action.h"
#include "Battle/ActionSet.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "GameData/SynGameMonster.h"
#include "romgen/ActTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace {

namespace Helper = Corvane::Field::Menu::Skill::Helper;

// Skill 1: an action at 0, a trait at 5, an action at 20, then nothing (the action at 40 after
// the gap is never reached). Skill 2: ten levels at 1, 2 ... 10. Skill 3 has no row.
class SkillHelperTest : public ::testing::Test {
protected:
  // A level is written as points needed, action, replaced actions and trait, so {5, 0, {}, 31} is
  // trait 31 at 5 points. level[3] of the first row is left unset on purpose and makes the gap.
  void SetUp() override {
    romgen::SkillTblWriter skills(3);
    romgen::SkillRow gap;
    gap.level[0] = {0, 11, {}, 0};
    gap.level[1] = {5, 0, {}, 31};
    gap.level[2] = {20, 12, {}, 0};
    gap.level[4] = {40, 13, {}, 0};
    skills.set(1, gap);
    romgen::SkillRow full;
    // Level k needs k + 1 points and gives action 100 + k, so the last one, k = 9, needs 10 points
    // and gives 109.
    for (unsigned k = 0; k < 10; ++k) full.level[k] = {k + 1, 100 + k, {}, 0};
    skills.set(2, full);
    m_image = skills.bytes();
    // The table is handed over as a bare pointer. The bytes live in a member so that it stays
    // valid until TearDown clears it.
    Skill_SetSkillTbl(m_image.data());
  }
  void TearDown() override { Skill_SetSkillTbl(nullptr); }

private:
  std::vector<unsigned char> m_image;
};

// Skill 2 fills every level and has no empty one to stop at, so its list ends at getSkillNum. A
// skill without a row gives an empty list here and does not throw.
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

// The level is the number of thresholds reached, and a threshold counts as soon as the points
// equal it. With 0, 5 and 20, 19 points give 2 and 20 points give 3. Below the first threshold the
// level is 0, and an empty list throws.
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

// The second number of MONSTER_SKILL is the points. Skill 2 needs 10 for its last level, so 9 is
// not enough, and a skill without levels throws however many points it has.
TEST_F(SkillHelperTest, MasteredOnlyAtTheLastLevel) {
  EXPECT_FALSE(Helper::isSkillMaster(MONSTER_SKILL{2, 9}));
  EXPECT_TRUE(Helper::isSkillMaster(MONSTER_SKILL{2, 10}));
  EXPECT_THROW(Helper::isSkillMaster(MONSTER_SKILL{3, 50}), std::runtime_error);
}

TEST_F(SkillHelperTest, ThresholdsFiveTenTwenty) {
  romgen::SkillTblWriter skills(3);
  romgen::SkillRow row;
  row.level[0] = {5, 40, {}, 0};
  row.level[1] = {10, 0, {}, 31};
  row.level[2] = {20, 41, {}, 0};
  skills.set(1, row);
  romgen::SkillRow single;
  single.level[0] = {5, 42, {}, 0};
  skills.set(2, single);
  // This table takes the place of the one from SetUp. The image is a local, so it has to stay in
  // scope until the last lookup of the test.
  const std::vector<unsigned char> image = skills.bytes();
  Skill_SetSkillTbl(image.data());
  const std::vector<Helper::SkillData> list = Helper::makeSkillDataList(1);
  ASSERT_EQ(list.size(), 3u);
  // Walks across all three thresholds and past the last one, and ties isSkillMaster to the point
  // where getSkillLevel reaches the full count.
  for (int points = 0; points < 30; ++points) {
    const int expected = points < 5 ? 0 : points < 10 ? 1 : points < 20 ? 2 : 3;
    EXPECT_EQ(Helper::getSkillLevel(list, points), expected) << points;
    EXPECT_EQ(Helper::isSkillMaster(MONSTER_SKILL{1, static_cast<uint16_t>(points)}), points >= 20) << points;
  }
  // The highest level is counted from 0, so three levels give 2, whereas getSkillLevel counts from
  // 1 and gives 3 for the same skill at 20 points.
  EXPECT_EQ(Helper::getSkillMaxLevel(1), 2);
  EXPECT_EQ(Helper::getSkillMaxNeedPoint(1), 20);
  EXPECT_EQ(Helper::getSkillMaxLevel(2), 0);
  EXPECT_EQ(Helper::getSkillMaxNeedPoint(2), 0) << "a one-level set has no last threshold of its own";
  EXPECT_FALSE(Helper::isHiddenSkill(1));
  // The unary plus turns each lambda into a plain function pointer. Without it the three would
  // have different types and could not stand in one braced list.
  for (auto call : {+[] { Helper::getSkillMaxLevel(5); }, +[] { Helper::isHiddenSkill(5); },
                    +[] { Helper::makeActionChangeList(5, 40); }}) {
    EXPECT_THROW(call(), std::runtime_error);
  }
}

// A monster (uid 7) in a zero save, with actions sorted by id. Skill 1 grants 30 and 12 at
// once, then 60 at 10 points, which replaces 30 and 12; skill 2 grants 20 at 0 and 25 at 10;
// skill 3 grants 45 at 0, then 40 at 10, which replaces 35 (never held) and 45.
class SkillCarryTest : public ::testing::Test {
protected:
  static constexpr unsigned kUid = 7;

  // The action file has to be written before Action_ReadActTbl loads it, and the table has to be
  // in place before the tests ask which actions the monster holds.
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    romgen::ActTblWriter acts;
    for (int id = 0; id < 100; ++id) {
      romgen::ActRow r;
      // Sorting by id makes places easy to work out: actions 12, 20 and 30 take places 0, 1 and 2.
      r.sort = static_cast<unsigned>(id);
      acts.set(id, r);
    }
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    romgen::SkillTblWriter skills(4);
    romgen::SkillRow one;
    one.level[0] = {0, 30, {}, 0};
    one.level[1] = {0, 12, {}, 0};
    // The replaced actions hold an empty slot, 0, and an id outside the 100 actions written above,
    // 600, to test how each of them is treated.
    one.level[2] = {10, 60, {30, 0, 12, 600}, 0};
    skills.set(1, one);
    romgen::SkillRow two;
    two.level[0] = {0, 20, {}, 0};
    two.level[1] = {10, 25, {}, 0};
    skills.set(2, two);
    romgen::SkillRow three;
    three.level[0] = {0, 45, {}, 0};
    three.level[1] = {10, 40, {35, 45, 0, 0}, 0};
    skills.set(3, three);
    m_image = skills.bytes();
    Skill_SetSkillTbl(m_image.data());
    MONSTER_INFO& m = monster();
    m.uid = kUid;
    // With 0 points just the levels that need 0 are open, so the monster starts with 30 and 12
    // from skill 1 and 20 from skill 2.
    m.skill[0] = {1, 0};
    m.skill[1] = {2, 0};
  }
  void TearDown() override {
    Skill_SetSkillTbl(nullptr);
    Action_ReleaseActTbl();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }

  static MONSTER_INFO& monster() { return SynGame_GetAllMonsterInfo()[0]; }
  // Reads the setting of an action by finding its place among the actions held now; -1 means that
  // the monster does not hold it.
  static int use(unsigned short act) {
    return SynGame_GetActSetUseBySkillUid(&monster().prm, monster().skill, act);
  }
  static bool favorite(short act) { return SynGame_IsMonsterFavoriteAct(kUid, act) == 1; }

  TableFiles m_files;
  std::vector<unsigned char> m_image;
};

// The 0 keeps its position between 30 and 12, while 600 is left out. Action 99 exists, but no
// level of skill 1 gives it, so its list is empty.
TEST_F(SkillCarryTest, ChangeListKeepsEmptySlotsAndDropsInvalidIds) {
  EXPECT_EQ(Helper::makeActionChangeList(1, 60), (std::vector<uint16_t>{30, 0, 12}));
  EXPECT_TRUE(Helper::makeActionChangeList(1, 99).empty());
}

TEST_F(SkillCarryTest, UpgradeTakesTheSettingOfTheLowestReplacedAction) {
  SynGame_SetActSetUseBySkillUid(&monster().prm, monster().skill, 30, 1);
  SynGame_SetActSetUseBySkillUid(&monster().prm, monster().skill, 12, 2);
  SynGame_SetMonsterFavoriteAct(kUid, 30, true);
  const std::vector<Helper::SkillData> list = Helper::makeSkillDataList(1);
  ASSERT_EQ(list.size(), 3u);

  Helper::ActionDataOverWritten out;
  // Has to run while 30 and 12 are still held. The setting comes from the lowest id, 12, but the
  // favourite mark is taken over from 30.
  Helper::getOverWrittenSkillInfo(kUid, monster().skill[0], list[2], out);
  EXPECT_TRUE(out.isFavorite);
  EXPECT_EQ(out.actionId, 12);
  EXPECT_EQ(out.actSetUse, 2);

  // Taken before the points rise, as this is the last moment when the old places still match the
  // old actions.
  const std::vector<Helper::ActionDataOverWritten> before = Helper::getRewriteSkillInfoList(kUid);
  monster().skill[0].value = 10;
  // overwriteAct gives 60 the carried setting. rewriteAct then puts the older actions back, and as
  // 60 is not in the snapshot, passing false leaves it as overwriteAct set it.
  Helper::overwriteAct(kUid, monster().skill[0], {{list[2], out}});
  Helper::rewriteAct(kUid, before, false);
  EXPECT_EQ(use(60), 2);
  EXPECT_TRUE(favorite(60));
  EXPECT_FALSE(favorite(30)) << "the favourite moved to the upgrade, although 12's setting was carried";
  EXPECT_EQ(use(30), -1) << "the upgrade replaced 30";

  Helper::ActionDataOverWritten trait;
  // A value the call would not produce by itself, so that an untouched result can be told from a
  // rewritten one.
  trait.actionId = 77;
  Helper::getOverWrittenSkillInfo(kUid, monster().skill[0], Helper::SkillData{31, false, 0}, trait);
  EXPECT_EQ(trait.actionId, 77) << "a trait level carries nothing";
  EXPECT_FALSE(trait.isFavorite);
}

// A replaced action the monster does not hold has no setting to hand on, however low its id.
TEST_F(SkillCarryTest, UpgradeSkipsReplacedActionsThatAreNotHeld) {
  // With 0 points skill 3 gives just 45. Its upgrade lists 35 first and lower, but 35 is not held,
  // so the setting has to come from 45.
  monster().skill[2] = {3, 0};
  SynGame_SetActSetUseBySkillUid(&monster().prm, monster().skill, 45, 2);
  const std::vector<Helper::SkillData> list = Helper::makeSkillDataList(3);
  ASSERT_EQ(list.size(), 2u);
  Helper::ActionDataOverWritten out;
  Helper::getOverWrittenSkillInfo(kUid, monster().skill[2], list[1], out);
  EXPECT_EQ(out.actionId, 45);
  EXPECT_EQ(out.actSetUse, 2);
  EXPECT_FALSE(out.isFavorite);
}

TEST_F(SkillCarryTest, RewriteKeepsOlderSettingsWhenAnActionLandsMidList) {
  // Actions 12, 20, 30: a new 25 moves 30 one place on.
  SynGame_SetActSetUseBySkillUid(&monster().prm, monster().skill, 12, 1);
  SynGame_SetActSetUseBySkillUid(&monster().prm, monster().skill, 20, 2);
  SynGame_SetActSetUseBySkillUid(&monster().prm, monster().skill, 30, 3);
  SynGame_SetMonsterFavoriteAct(kUid, 30, true);
  const std::vector<Helper::ActionDataOverWritten> before = Helper::getRewriteSkillInfoList(kUid);
  ASSERT_EQ(before.size(), 3u);
  // The list becomes 12, 20, 25, 30 while the stored settings are still 1, 2, 3. Action 25 now
  // reads the 3 that belonged to 30, and 30 reads the unused fourth place, 0.
  monster().skill[1].value = 10;
  EXPECT_EQ(use(30), 0) << "without the rewrite the settings stay at their old places";
  Helper::rewriteAct(kUid, before, false);
  EXPECT_EQ(use(12), 1);
  EXPECT_EQ(use(20), 2);
  EXPECT_EQ(use(25), 3) << "not in the snapshot: its place keeps what was stored there";
  EXPECT_EQ(use(30), 3);
  EXPECT_TRUE(favorite(30));

  SynGame_SetMonsterFavoriteAct(kUid, 25, true);
  // With true, actions that are not in the snapshot are reset too: 25 loses its setting and its
  // favourite mark, while 30 keeps both.
  Helper::rewriteAct(kUid, before, true);
  EXPECT_EQ(use(25), 0);
  EXPECT_FALSE(favorite(25));
  EXPECT_EQ(use(30), 3);
  EXPECT_TRUE(favorite(30));
}

}  // namespace
