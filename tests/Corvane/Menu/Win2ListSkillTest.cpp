/*
 * Runs Win2ListSkill against small action and skill tables written by the fixture and checks which
 * skills can be used, who is healed and who pays. The tables are in place and the monsters added
 * before a list is opened. A decided whole-party skill is applied and paid by the list at once,
 * while a single-target one is only handed out through takeDecidedSkill. Both take methods give
 * their value once and then fall back to false or -1.
 */
#include "Corvane/Menu/Win2ListSkill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../GameData/TableFiles.h"
#include "Battle/Action.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "GameData/Skill.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "MenuWidgetFixture.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/ActTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace {

using Corvane::Menu::Win2ListSkill;
using Row = Corvane::Menu::TwoColumnList::Item::Basic;
namespace Se = Corvane::Menu::Se;

// Actions: 47 heals 30 (cap 20) for 3 MP, 49 revives for 10 MP, 50 heals every member for 4 MP.
// Skill 1 gives 47, skill 2 gives 49, skill 3 gives 50, all at 0 points.
class Win2ListSkillTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    {
      TableFiles files;
      romgen::ActTblWriter acts;
      for (int id = 0; id < 300; ++id) acts.set(id, romgen::ActRow{});
      romgen::ActRow heal;
      heal.effectKind = 2;
      heal.mp = 3;
      heal.valMin = heal.valMax = 30;
      heal.valCap = 20;
      acts.set(47, heal);
      romgen::ActRow revive;
      revive.effectKind = 3;
      revive.mp = 10;
      revive.valMin = 100;
      revive.valMax = 50;
      revive.prmLo = 10;
      revive.prmHi = 110;
      acts.set(49, revive);
      // Actions 50 and 51 copy the heal row and change only the cost, 4 instead of 3. Their
      // whole-party reach is not written in the row, so the ids matter here.
      romgen::ActRow all = heal;
      all.mp = 4;
      acts.set(50, all);
      acts.set(51, all);
      files.write("ActTbl.bin", acts.bytes());
      // The table is read inside the block, while files is still alive.
      ASSERT_EQ(Action_ReadActTbl(), 1);
    }
    romgen::SkillTblWriter skills(4);
    for (int id : {1, 2, 3}) {
      romgen::SkillRow row;
      row.level[0] = {0, static_cast<unsigned short>(id == 1 ? 47 : id == 2 ? 49 : 50), {}, 0};
      skills.set(id, row);
    }
    // The bytes live in a member because Skill_SetSkillTbl is given a bare pointer; TearDown
    // clears that pointer before the vector goes.
    m_skills = skills.bytes();
    Skill_SetSkillTbl(m_skills.data());
    MenuWidgetTest::SetUp();
  }
  void TearDown() override {
    if (m_list) m_list->removeFromParent();
    m_list = nullptr;
    MenuWidgetTest::TearDown();
    Skill_SetSkillTbl(nullptr);
    Action_ReleaseActTbl();
  }

  // Returns a reference into the game's monster data, so a test can read hp and mp after a
  // decision. The monster knows all three skills, has maxima of 100 hp and 50 mp, and joins either
  // the party or the standby group.
  static MONSTER_INFO& member(bool party, int hp, int mp = 50) {
    const unsigned uid = SynGame_AddMonster(1, 0);
    MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
    m.skill[0] = {1, 0};
    m.skill[1] = {2, 0};
    m.skill[2] = {3, 0};
    m.prm.hp = static_cast<int16_t>(hp);
    m.prm.hpmax = 100;
    m.prm.mp = static_cast<int16_t>(mp);
    m.prm.mpmax = 50;
    if (party) {
      SynGame_AddParty(uid);
    } else {
      SynGame_AddStandby(uid);
    }
    return m;
  }

  Win2ListSkill& open(MONSTER_INFO& caster) {
    // One test opens several lists in the same scene, so the former one is taken out first.
    if (m_list) m_list->removeFromParent();
    m_list = Win2ListSkill::create("2D/scene/common/kz_win_2list_description_btn.ccreator", caster);
    scene->addChild(m_list.get());
    frame();
    return *m_list;
  }
  // Rows by field order: 47, 49, 50.
  Row& row(unsigned index) { return static_cast<Row&>(*m_list->getList()->getItems().at(index)); }
  bool greyed(unsigned index) {
    const tovix2d::Node& name = Tovix2dEx::child(*row(index).getLayout(Row::Skill), "lab_index01");
    return name.getColor() != tovix2d::Color3B::WHITE;
  }
  void pick(unsigned index) {
    m_list->getList()->select(index, true);
    frame();
  }
  int sounds(Se::eID id) const {
    int n = 0;
    for (uint32_t s : soundkit::startedIds()) n += s == Se::getSeId(id) ? 1 : 0;
    return n;
  }

  std::vector<unsigned char> m_skills;
  tovix2d::RefPtr<Win2ListSkill> m_list;
};

TEST_F(Win2ListSkillTest, TooLittleMpOrNoTargetGreysASkillAndItsButton) {
  // The heal costs 3: with 3 MP it is open, with 2 it is greyed. In the last case MP is plenty but
  // no one is wounded, so the missing target greys it. The wounded monster is on standby, which
  // counts as a target.
  struct Case {
    int casterMp;
    bool wounded;
    bool healGreyed;
  };
  // Exactly the cost (3) is enough.
  for (const Case& c : {Case{50, true, false}, Case{3, true, false}, Case{2, true, true}, Case{50, false, true}}) {
    SCOPED_TRACE(c.casterMp);
    // Wipes the monsters of the previous case, which could otherwise still count as targets.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    MONSTER_INFO& caster = member(true, 100, c.casterMp);
    member(false, c.wounded ? 40 : 100);
    Win2ListSkill& list = open(caster);
    ASSERT_EQ(list.listNum(), 3u);
    EXPECT_TRUE(list.takeListChanged()) << "building asks the owner to refresh once";
    EXPECT_FALSE(list.takeListChanged());
    EXPECT_EQ(greyed(0), c.healGreyed);
    EXPECT_TRUE(greyed(1)) << "nobody is dead, so revival has no target";
    pick(0);
    EXPECT_EQ(list.isDecideAllowed(), !c.healGreyed);
    pick(1);
    EXPECT_FALSE(list.isDecideAllowed());
  }
}

TEST_F(Win2ListSkillTest, WholePartySkillReachesPartyThenStandbyAndPaysOnce) {
  MONSTER_INFO& caster = member(true, 90, 20);
  MONSTER_INFO& second = member(true, 50);
  MONSTER_INFO& waiting = member(false, 60);
  Win2ListSkill& list = open(caster);
  list.takeListChanged();
  pick(2);
  ASSERT_TRUE(list.isDecideAllowed());
  soundkit::freshSoundPlayer();
  list.getList()->decide();
  EXPECT_EQ(caster.prm.hp, 100) << "the caster is a party member too";
  EXPECT_EQ(second.prm.hp, 70) << "healing is capped at 20";
  EXPECT_EQ(waiting.prm.hp, 80);
  // The cost of 4 is taken once, 20 - 4 = 16, not once for each of the three healed.
  EXPECT_EQ(caster.prm.mp, 16);
  EXPECT_EQ(sounds(Se::Recovery), 1);
  EXPECT_TRUE(list.takeListChanged());
  EXPECT_EQ(list.takeDecidedSkill(), -1) << "a whole-party skill needs no target pick";
  EXPECT_FALSE(list.isDecideAllowed());
  // Two monsters are still below 100 and 16 MP would pay again, so it is the button state that
  // holds this decision back.
  list.getList()->decide();
  EXPECT_EQ(caster.prm.mp, 16) << "the button stays off until another row is picked";
}

TEST_F(Win2ListSkillTest, TheOtherWholePartySkillNeedsNoTargetPickEither) {
  romgen::SkillTblWriter skills(4);
  for (int id : {1, 2, 3}) {
    romgen::SkillRow row;
    row.level[0] = {0, static_cast<unsigned short>(id == 1 ? 47 : id == 2 ? 49 : 51), {}, 0};
    skills.set(id, row);
  }
  m_skills = skills.bytes();
  // The assignment above may free the old buffer, so the table pointer is set again before the
  // list reads any skill.
  Skill_SetSkillTbl(m_skills.data());
  MONSTER_INFO& caster = member(true, 90, 20);
  MONSTER_INFO& waiting = member(false, 60);
  Win2ListSkill& list = open(caster);
  pick(2);
  ASSERT_TRUE(list.isDecideAllowed());
  list.getList()->decide();
  EXPECT_EQ(caster.prm.hp, 100);
  EXPECT_EQ(waiting.prm.hp, 80);
  EXPECT_EQ(caster.prm.mp, 16) << "paid once";
  EXPECT_EQ(list.takeDecidedSkill(), -1);
}

TEST_F(Win2ListSkillTest, DecidedSkillIsHandedOverOnce) {
  MONSTER_INFO& caster = member(true, 100);
  member(false, 10);
  Win2ListSkill& list = open(caster);
  pick(0);
  soundkit::freshSoundPlayer();
  list.getList()->decide();
  EXPECT_EQ(sounds(Se::Decide), 1);
  EXPECT_EQ(caster.prm.mp, 50) << "the owner pays after the target pick";
  // The value is the action number 47, not the skill id 1.
  EXPECT_EQ(list.takeDecidedSkill(), 47);
  EXPECT_EQ(list.takeDecidedSkill(), -1);
}

}  // namespace
