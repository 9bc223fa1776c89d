/*
 * Runs the field skill window on a real menu manager and checks what a decision in its list leads
 * to. A skill for one target pushes a UseSkill window on top, while a skill for the whole party is
 * used at once without one. Either way the MP shown in the window has to follow the MP spent.
 */
#include "Corvane/Field/Menu/Skill/Monster/FieldMenuSkill.h"

#include "Corvane/Field/Menu/Skill/Monster/UseSkill.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Win2ListSkill.h"
#include "Corvane/Menu/Window/Information.h"
#include "FieldSkillMenuFixture.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Field::Menu::Skill::Monster::FieldMenuSkill;
using Corvane::Field::Menu::Skill::Monster::UseSkill;

class FieldMenuSkillTest : public FieldSkillMenuTest {
protected:
  // 11 knows 47 and 50; 12 is wounded.
  FieldMenuSkill& open() {
    MONSTER_INFO& user = keep(0, 11, 1);
    user.skill[0] = {1, 0};
    user.skill[1] = {2, 0};
    keep(1, 12, 1).prm.hp = 10;
    setParty({11, 12});
    m_manager->push(FieldMenuSkill::create(11));
    run();
    return *top<FieldMenuSkill>();
  }
  // The first numbers of the information panes, the MP pane's among them.
  static std::string numbers(FieldMenuSkill& w) {
    // Returning false keeps the walk going through all labels. The "|" closes each number, so a
    // search for "17|" cannot match the start of 170.
    std::string text;
    Tovix2dEx::foreachChild<tovix2d::Label>(*w.getInformation(), [&](tovix2d::Label& l) {
      if (l.getName() == "lab_number01") text += l.getString() + "|";
      return false;
    });
    return text;
  }
};

TEST_F(FieldMenuSkillTest, ASingleTargetSkillOpensTheTargetPick) {
  FieldMenuSkill& w = open();
  ASSERT_NE(w.getSkillList(), nullptr);
  // Row 0 is action 47 and row 1 is action 50, in the order of the user's skills.
  w.getSkillList()->getList()->select(0, true);
  w.getSkillList()->getList()->decide();
  run();
  UseSkill* pick = top<UseSkill>();
  ASSERT_NE(pick, nullptr);
  EXPECT_FALSE(w.isEnable()) << "until the pick is left";
  EXPECT_TRUE(pick->canSelectIcon(12));
  EXPECT_FALSE(pick->canSelectIcon(11)) << "at full HP";
  EXPECT_EQ(m_manager->getMenuCount(), 2) << "one pick for one decision";
}

// Uses made in the target pick show in the skill window once the pick is left.
TEST_F(FieldMenuSkillTest, LeavingTheTargetPickShowsTheMpItLeft) {
  FieldMenuSkill& w = open();
  w.getSkillList()->getList()->select(0, true);
  w.getSkillList()->getList()->decide();
  run();
  UseSkill* pick = top<UseSkill>();
  ASSERT_NE(pick, nullptr);
  // Calls the pick's handler directly in place of a tap. Action 47 costs 3 of the 20 MP, which
  // leaves 17.
  pick->selectCallback({12});
  run(2);
  EXPECT_EQ(at(11).prm.mp, 17);
  pick->setBackProc();
  run();
  ASSERT_EQ(top<FieldMenuSkill>(), &w);
  EXPECT_TRUE(w.isEnable());
  EXPECT_NE(numbers(w).find("17|"), std::string::npos) << numbers(w);
}

TEST_F(FieldMenuSkillTest, AWholePartySkillRefreshesTheMpAtOnce) {
  FieldMenuSkill& w = open();
  ASSERT_NE(numbers(w).find("20|"), std::string::npos);
  w.getSkillList()->getList()->select(1, true);
  w.getSkillList()->getList()->decide();
  run(2);
  // 20 MP less 4 leaves 16, and the wounded member goes from 10 HP to 40.
  EXPECT_EQ(at(11).prm.mp, 16);
  EXPECT_EQ(at(12).prm.hp, 40);
  EXPECT_NE(numbers(w).find("16|"), std::string::npos);
  EXPECT_EQ(top<UseSkill>(), nullptr);
}

}  // namespace
