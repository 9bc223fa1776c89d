/*
 * Checks what monsters can do with their skills outside battle: which actions are offered, who may
 * use them, whom they may target, what they cost and what they change. The first fixture builds
 * small action and skill tables for each test, so the expected numbers follow from the rows in
 * writeActions. The second reads tables built from the sample data, once for its suite.
 * FieldAction answers with a code: 0 for success, 1 for a refused target, 2 for a failed revival
 * roll. MP is paid through a separate call to FieldUseMP, which the tests make themselves.
 */
#include "Corvane/Field/Menu/MonsterSkillUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../../../GameData/TableFiles.h"
#include "../../../SampleData.h"
#include "Battle/Action.h"
#include "GameData/Skill.h"
#include "GameData/SynRnd.h"
#include "romgen/ActTblWriter.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// Actions: 47 HP recovery of 30 (cap 20), 46 the same without a cap, 48 full recovery, 49 revival
// (chance, half the HP, wisdom 10 to 110), 57/58/246 cures, 50 and 51 plain field actions, 5 a
// battle action. Skill 1: 47 at 0, 48 at 10 (replaces 47). Skill 2: 49 at 0. Skill 3: 5 only.
// Skill 4: 47 over 5, so that 5 climbs to 48 in two steps.
class MonsterSkillUtilTest : public ::testing::Test {
protected:
  void SetUp() override { writeActions(100); }
  // Builds both tables from scratch, so a test may call it again to change the revival chance
  // while the other rows come out the same. The action table goes through a file and
  // Action_ReadActTbl; the skill table is handed over as a pointer.
  void writeActions(int reviveChance) {
    romgen::ActTblWriter acts;
    // Ids 0 to 299 get a default row first, so 5, 50 and 51 exist although nothing more is set for
    // them, while 600 lies outside the table.
    for (int id = 0; id < 300; ++id) acts.set(id, romgen::ActRow{});
    romgen::ActRow heal;
    heal.effectKind = 2;
    heal.mp = 3;
    // Equal bounds leave nothing to chance: the amount is 30 before the cap of 20 cuts it.
    heal.valMin = heal.valMax = 30;
    heal.valCap = 20;
    acts.set(47, heal);
    romgen::ActRow uncapped = heal;
    uncapped.valCap = 0;
    acts.set(46, uncapped);
    romgen::ActRow full = heal;
    // The cap of 20 copied from heal stays in this row but must not limit a full recovery: one
    // test goes from 30 to 100 HP with it.
    full.valMin = full.valMax = 10000;
    full.mp = 8;
    acts.set(48, full);
    romgen::ActRow revive;
    revive.effectKind = 3;
    revive.mp = 10;
    // In a revival row these two fields are a chance and a share of the maximum HP in percent, not
    // the bounds of an amount.
    revive.valMin = reviveChance;
    revive.valMax = 50;
    revive.prmLo = 10;
    revive.prmHi = 110;
    acts.set(49, revive);
    romgen::ActRow cure;
    cure.effectKind = 4;
    for (int id : {57, 58, 246}) acts.set(id, cure);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);

    romgen::SkillTblWriter skills(5);
    romgen::SkillRow one;
    // The fields are the points needed, the action taught, the actions it replaces and a trait.
    one.level[0] = {0, 47, {}, 0};
    one.level[1] = {10, 48, {47, 0, 0, 0}, 0};
    skills.set(1, one);
    romgen::SkillRow two;
    two.level[0] = {0, 49, {}, 0};
    skills.set(2, two);
    romgen::SkillRow three;
    three.level[0] = {0, 5, {}, 0};
    skills.set(3, three);
    romgen::SkillRow four;
    four.level[0] = {0, 47, {5, 0, 0, 0}, 0};
    skills.set(4, four);
    // The bytes live in the fixture because the skill code is given just a pointer; they must stay
    // in place until TearDown sets that pointer to null.
    m_skills = skills.bytes();
    Skill_SetSkillTbl(m_skills.data());
  }
  void TearDown() override {
    Skill_SetSkillTbl(nullptr);
    Action_ReleaseActTbl();
  }

  // Skills fill the slots from 0 in the order given, and the list must fit the record's skill
  // array. The MP maximum is 50 whatever mp is passed, which lets a test start above it.
  static MONSTER_INFO monster(std::vector<MONSTER_SKILL> skills, int hp = 100, int hpMax = 100, int mp = 50) {
    MONSTER_INFO m = {};
    m.uid = 1;
    for (size_t i = 0; i < skills.size(); ++i) m.skill[i] = skills[i];
    m.prm.hp = static_cast<int16_t>(hp);
    m.prm.hpmax = static_cast<int16_t>(hpMax);
    m.prm.mp = static_cast<int16_t>(mp);
    m.prm.mpmax = 50;
    return m;
  }

  TableFiles m_files;
  std::vector<unsigned char> m_skills;
};

TEST_F(MonsterSkillUtilTest, FieldActionsOfferOnlyTheHighestUpgrade) {
  // The stale 99 shows that the list is replaced, not appended to. Skill 2 comes before skill 1,
  // so slot order would give 49, 47; the expected 47, 49 pins the ascending order.
  std::vector<int> out = {99};
  const MONSTER_INFO spell = monster({{2, 0}, {1, 0}});
  MonsterSkillUtil::GetFieldAction(&spell, out);
  EXPECT_EQ(out, (std::vector<int>{47, 49}));
  const MONSTER_INFO upgraded = monster({{2, 0}, {1, 10}});
  MonsterSkillUtil::GetFieldAction(&upgraded, out);
  EXPECT_EQ(out, (std::vector<int>{48, 49})) << "47 is raised to its upgrade 48";
  // 5 becomes 47 through the second slot in the first pass, and 48 through the first in the next.
  const MONSTER_INFO chain = monster({{1, 10}, {4, 0}, {3, 0}});
  // All three skills end at 48 here, so the result also shows that duplicates are merged.
  MonsterSkillUtil::GetFieldAction(&chain, out);
  EXPECT_EQ(out, (std::vector<int>{48})) << "an upgrade of an upgrade is followed";
  const MONSTER_INFO none = monster({{3, 0}});
  MonsterSkillUtil::GetFieldAction(&none, out);
  EXPECT_TRUE(out.empty());
}

TEST_F(MonsterSkillUtilTest, WhoCanUseFieldActions) {
  struct Case {
    std::vector<MONSTER_SKILL> skills;
    bool dead;
    int status;
    int expected;
  };
  // Code 0 means able, 1 no field action known, 2 kept from acting by death or status. Status 1
  // does not prevent acting, 2 to 4 do. The last row is dead and still gets 1, so missing actions
  // are reported ahead of death.
  const Case cases[] = {
      {{{1, 0}}, false, 0, 0}, {{{1, 0}}, true, 0, 2}, {{{1, 0}}, false, 1, 0}, {{{1, 0}}, false, 2, 2},
      {{{1, 0}}, false, 3, 2}, {{{1, 0}}, false, 4, 2}, {{{3, 0}}, false, 0, 1}, {{{3, 0}}, true, 0, 1},
  };
  for (const Case& c : cases) {
    MONSTER_INFO m = monster(c.skills);
    m.prm.death = c.dead ? 1 : 0;
    m.prm.field_status = static_cast<int8_t>(c.status);
    EXPECT_EQ(MonsterSkillUtil::CheckFieldAction(&m), c.expected) << c.dead << " " << c.status;
  }
}

TEST_F(MonsterSkillUtilTest, TargetsByEffectKind) {
  struct Case {
    int action;
    int hp;
    bool dead;
    int status;
    bool expected;
  };
  // HP is out of 100, so 99 is just enough of a wound for 47. Death is judged by its flag: a
  // flagged target with 50 HP is refused healing, and one with 50 HP and no flag is refused
  // revival. Cure 57 covers status 1, 58 covers 2 and 4, 246 covers 3, and a dead target cannot be
  // cured.
  const Case cases[] = {
      {47, 100, false, 0, false}, {47, 99, false, 0, true},  {47, 50, true, 0, false}, {49, 0, true, 0, true},
      {49, 50, false, 0, false},  {58, 100, false, 2, true}, {58, 100, false, 4, true}, {58, 100, false, 1, false},
      {57, 100, false, 1, true},  {57, 100, false, 3, false}, {246, 100, false, 3, true}, {246, 100, false, 2, false},
      {58, 100, true, 2, false},  {50, 100, false, 0, true},
  };
  for (const Case& c : cases) {
    MONSTER_INFO t = monster({}, c.hp);
    t.prm.death = c.dead ? 1 : 0;
    t.prm.field_status = static_cast<int8_t>(c.status);
    EXPECT_EQ(MonsterSkillUtil::CheckTarget(&t, c.action), c.expected) << c.action << " " << c.status;
  }
}

TEST_F(MonsterSkillUtilTest, RecoveryIsCappedAndFullRecoveryFills) {
  MONSTER_INFO user = monster({{1, 10}});
  MONSTER_INFO target = monster({}, 10);
  EXPECT_EQ(MonsterSkillUtil::GetFieldRecoverNum(&user, &target, 47), 20);
  EXPECT_EQ(MonsterSkillUtil::GetFieldRecoverNum(&user, &target, 46), 30) << "no cap of its own";
  // From 10 HP the capped 20 leads to 30; the full recovery then fills the remaining 70.
  EXPECT_EQ(MonsterSkillUtil::FieldAction(&user, &target, 47), 0);
  EXPECT_EQ(target.prm.hp, 30);
  EXPECT_EQ(MonsterSkillUtil::FieldAction(&user, &target, 48), 0);
  EXPECT_EQ(target.prm.hp, 100);
  EXPECT_EQ(MonsterSkillUtil::FieldAction(&user, &target, 47), 1) << "full HP is refused";
  EXPECT_EQ(target.prm.hp, 100);
}

TEST_F(MonsterSkillUtilTest, CureClearsOnlyTheStatusItCovers) {
  MONSTER_INFO user = monster({{1, 10}});
  struct Case {
    int action;
    int status;
    int result;
    int after;
  };
  // Curing status 2 with 57 is the mismatch: it must answer 1 and leave the status as it was.
  for (const Case c : {Case{58, 2, 0, 0}, Case{58, 4, 0, 0}, Case{57, 1, 0, 0}, Case{57, 2, 1, 2}, Case{246, 3, 0, 0}}) {
    MONSTER_INFO target = monster({});
    target.prm.field_status = static_cast<int8_t>(c.status);
    EXPECT_EQ(MonsterSkillUtil::FieldAction(&user, &target, c.action), c.result) << c.action << " " << c.status;
    EXPECT_EQ(target.prm.field_status, c.after) << c.action << " " << c.status;
  }
}

TEST_F(MonsterSkillUtilTest, PayingNeverGoesBelowZero) {
  MONSTER_INFO user = monster({{1, 10}}, 100, 100, 5);
  EXPECT_EQ(MonsterSkillUtil::GetFieldUseMP(&user, 47), 3u);
  MonsterSkillUtil::FieldUseMP(&user, 47);
  EXPECT_EQ(user.prm.mp, 2);
  // Action 48 costs 8 but 2 MP are left, so the payment stops at 0 instead of reaching -6.
  MonsterSkillUtil::FieldUseMP(&user, 48);
  EXPECT_EQ(user.prm.mp, 0);
  user.prm.mp = 9;
  EXPECT_EQ(MonsterSkillUtil::GetFieldUseMP(&user, 600), 0u) << "no such action";
  MonsterSkillUtil::FieldUseMP(&user, 600);
  EXPECT_EQ(user.prm.mp, 9);
}

TEST_F(MonsterSkillUtilTest, RevivalByChanceAndWisdom) {
  for (int seed = 0; seed < 20; ++seed) {
    SynRnd_SetRandSeed(static_cast<unsigned>(seed));
    MONSTER_INFO user = monster({{2, 0}});
    // Wisdom at the lower bound takes no part of the share, so the amount would be 0; a revived
    // monster still gets 1 HP. With a chance of 100 the seed must not matter.
    user.prm.wise = 10;  // at the lower bound
    MONSTER_INFO target = monster({}, 0);
    target.prm.death = 1;
    ASSERT_EQ(MonsterSkillUtil::FieldAction(&user, &target, 49), 0);
    EXPECT_EQ(target.prm.death, 0);
    EXPECT_EQ(target.prm.hp, 1);
  }
  // A chance of 0 makes the roll fail for each seed, and wisdom far above the upper bound must not
  // help.
  writeActions(0);
  for (int seed = 0; seed < 20; ++seed) {
    SynRnd_SetRandSeed(static_cast<unsigned>(seed));
    MONSTER_INFO user = monster({{2, 0}});
    user.prm.wise = 500;
    MONSTER_INFO target = monster({}, 0);
    target.prm.death = 1;
    ASSERT_EQ(MonsterSkillUtil::FieldAction(&user, &target, 49), 2);
    // 50 less 10 leaves 40, which also shows that the failed FieldAction took no MP itself.
    MonsterSkillUtil::FieldUseMP(&user, 49);
    EXPECT_EQ(user.prm.mp, 40) << "a failed revival still costs its MP";
    EXPECT_EQ(target.prm.death, 1);
    EXPECT_EQ(target.prm.hp, 0);
  }
}

TEST_F(MonsterSkillUtilTest, FullWisdomRevivesWithAboutTheShare) {
  MONSTER_INFO user = monster({{2, 0}});
  user.prm.wise = 200;
  MONSTER_INFO target = monster({}, 0);
  target.prm.death = 1;
  ASSERT_EQ(MonsterSkillUtil::FieldAction(&user, &target, 49), 0);
  // No seed is set here, so the limits span the whole roll: 47.5 is cut to 47, and the top is
  // exactly 52.
  EXPECT_GE(target.prm.hp, 47);  // 50 x (95 .. 104) / 100
  EXPECT_LE(target.prm.hp, 52);
}

TEST_F(MonsterSkillUtilTest, RevivalAmountFollowsTheWisdomBetweenItsBoundsAndTheRoll) {
  // Half of 100 HP is the share B; wisdom between 10 and 110 takes its part of it.
  struct Case {
    int wise;
    int part;  // of B, before the roll of 95 to 104 percent
  };
  // With B at 50, wisdom 60 gives 50 x (60 - 10) / 100 = 25, and 35 gives 12.5, cut to 12. Wisdom
  // 200 counts as 110 and gives the whole 50.
  for (const Case c : {Case{60, 25}, Case{35, 12}, Case{110, 50}, Case{200, 50}}) {
    for (int seed = 0; seed < 10; ++seed) {
      SCOPED_TRACE(testing::Message() << "wisdom " << c.wise << " seed " << seed);
      SynRnd_SetRandSeed(static_cast<unsigned>(seed));
      // Stands for the chance roll, which FieldAction draws first; the second draw is the one that
      // varies the amount. A changed order or number of draws there would break this forecast.
      SynRnd_GetRand(100);
      const int roll = SynRnd_GetRand(10);
      // Seeding again lets FieldAction meet the same two draws that were just read.
      SynRnd_SetRandSeed(static_cast<unsigned>(seed));
      MONSTER_INFO user = monster({{2, 0}});
      user.prm.wise = static_cast<int16_t>(c.wise);
      MONSTER_INFO target = monster({}, 0);
      target.prm.death = 1;
      ASSERT_EQ(MonsterSkillUtil::FieldAction(&user, &target, 49), 0);
      // The part is already a whole number before the roll applies: for 12 and a roll of 0 this is
      // 12 x 95 / 100 = 11.
      EXPECT_EQ(target.prm.hp, c.part * (roll + 95) / 100);
    }
  }
}

TEST_F(MonsterSkillUtilTest, PayingLeavesNoMoreThanTheMaximum) {
  MONSTER_INFO user = monster({{1, 10}}, 100, 100, 60);  // above its maximum of 50
  // 60 less 3 would be 57, so the payment also brings the value down to the maximum.
  MonsterSkillUtil::FieldUseMP(&user, 47);
  EXPECT_EQ(user.prm.mp, 50);
}

// The sample data's field skills: Mendcraft (23) teaches 47 at 5, 49 at 20, 48 over 47 at 35,
// 50 at 50 and 51 over 50 at 100; Wardcraft (24) teaches 54 at 10 and 55 over 49 at 60.
class SampleFieldSkillsTest : public ::testing::Test {
protected:
  // The root folder has to point at the built data before the two tables are read from it. The
  // tests share these tables and change just their own monsters.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-field-skills-", {"param"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }
  // Puts the root folder back to the working directory, since it is shared by the whole process
  // and the sample folder is gone by then.
  static void TearDownTestSuite() {
    Skill_ReleaseSkillTblData();
    Action_ReleaseActTbl();
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  static std::filesystem::path s_out;
};
std::filesystem::path SampleFieldSkillsTest::s_out;

TEST_F(SampleFieldSkillsTest, UpgradesReplaceTheActionsTheyCover) {
  struct Case {
    uint16_t mend;
    uint16_t ward;
    std::vector<int> offered;
  };
  // Thresholds count when met exactly: 4 points teach nothing, 5 teach 47. In the last row 55 from
  // skill 24 replaces 49 from skill 23, so upgrades reach across skills.
  const Case cases[] = {
      {4, 0, {}},          {5, 0, {47}},          {20, 0, {47, 49}},      {35, 0, {48, 49}},
      {100, 0, {48, 49, 51}}, {20, 10, {47, 49, 54}}, {20, 60, {47, 54, 55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.offered));
    MONSTER_INFO m{};
    m.uid = 1;
    m.kind = 1;
    m.prm.hp = m.prm.hpmax = 50;
    m.prm.mp = m.prm.mpmax = 50;
    m.skill[0] = {23, c.mend};
    m.skill[1] = {24, c.ward};
    std::vector<int> offered;
    MonsterSkillUtil::GetFieldAction(&m, offered);
    EXPECT_EQ(offered, c.offered);
  }
}

TEST_F(SampleFieldSkillsTest, FieldActionsHaveTheirKindsAndCosts) {
  struct Case {
    int action;
    unsigned mp;
    bool healsTheWounded;
    bool revivesTheDead;
  };
  // Each action accepts just one of the two targets. The user knows no skills at all, so cost and
  // target checks do not depend on having learned the action.
  const Case cases[] = {{47, 3, true, false}, {48, 5, true, false}, {49, 10, false, true}, {50, 8, true, false},
                        {51, 20, true, false}, {55, 30, false, true}};
  MONSTER_INFO user{};
  user.uid = 1;
  user.kind = 1;
  user.prm.mp = user.prm.mpmax = 50;
  MONSTER_INFO wounded = user;
  wounded.prm.hpmax = 50;
  wounded.prm.hp = 10;
  // Copied from the wounded one, so the two differ in HP and the death flag alone.
  MONSTER_INFO dead = wounded;
  dead.prm.hp = 0;
  dead.prm.death = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(MonsterSkillUtil::GetFieldUseMP(&user, c.action), c.mp);
    EXPECT_EQ(MonsterSkillUtil::CheckTarget(&wounded, c.action), c.healsTheWounded);
    EXPECT_EQ(MonsterSkillUtil::CheckTarget(&dead, c.action), c.revivesTheDead);
  }
}

}  // namespace
