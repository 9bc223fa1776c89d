/*
 * Checks the window that picks whose field skills to use: whether a monster is refused, with which
 * message, and what a tap then does. The refusal rule is tested by itself on a bare monster first,
 * then through the window, where refused monsters are grey but still answer a tap with a notice.
 */
#include "Corvane/Field/Menu/Skill/Monster/SelectMenu.h"

#include <vector>

#include "Corvane/Field/Menu/Skill/Monster/FieldMenuSkill.h"
#include "FieldSkillMenuFixture.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Field::Menu::Skill::Monster::FieldMenuSkill;
using Corvane::Field::Menu::Skill::Monster::SelectMenu;

// Message 0 means the monster may be chosen. Being dead is tested ahead of having no field skill,
// so a monster with both gets 3 and not 2. Field status 2 and 4 refuse, while 1 does not.
TEST_F(FieldSkillMenuTest, TapsTellWhyAMonsterCannotUseFieldSkills) {
  struct Case {
    const char* what;
    uint16_t skill;
    bool dead;
    int8_t fieldStatus;
    uint16_t message;
  };
  const Case cases[] = {
      {"able", 1, false, 0, 0},
      {"dead", 1, true, 0, 3},
      {"dead without field skills", 3, true, 0, 3},
      {"field status 2", 1, false, 2, 3},
      {"field status 4", 1, false, 4, 3},
      {"field status 1 only", 1, false, 1, 0},
      {"no field skill", 3, false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MONSTER_INFO& m = keep(0, 11, 1);
    m.skill[0] = {c.skill, 0};
    m.prm.death = c.dead ? 1 : 0;
    m.prm.field_status = c.fieldStatus;
    EXPECT_EQ(SelectMenu::refusalMessage(m), c.message);
  }
}

TEST_F(FieldSkillMenuTest, GreyedMonstersCanBeTappedToBeTold) {
  keep(0, 11, 1).skill[0] = {1, 0};
  MONSTER_INFO& dead = keep(1, 12, 1);
  dead.skill[0] = {1, 0};
  dead.prm.death = 1;
  keep(2, 13, 1).skill[0] = {3, 0};
  setParty({11, 12, 13});
  m_manager->push(SelectMenu::create());
  run();
  SelectMenu* pick = top<SelectMenu>();
  ASSERT_NE(pick, nullptr);
  EXPECT_FALSE(pick->grayOutIcon(11));
  EXPECT_TRUE(pick->grayOutIcon(12));
  EXPECT_TRUE(pick->grayOutIcon(13));
  // 12 is refused for being dead and 13 for knowing no field skill; both have to behave alike.
  for (uint32_t uid : {12u, 13u}) {
    SCOPED_TRACE(uid);
    EXPECT_TRUE(pick->canSelectIcon(uid));
    pick->selectCallback({uid});
    run(2);
    EXPECT_EQ(notices(), 1);
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(w, "lab_index").getString(), "Skills") << "the menu's title";
      return false;
    });
    // A refusal leaves the window usable and pushes no menu.
    EXPECT_TRUE(pick->isEnable());
    EXPECT_EQ(m_manager->getMenuCount(), 1);
    // Closed after the walk: closing may take a box out of the tree being walked.
    std::vector<tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow>> boxes;
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      boxes.emplace_back(&w);
      return false;
    });
    for (auto& box : boxes) box->close();
    // Lets the closed box disappear, so that the next monster again finds exactly one notice.
    run(20);
  }
  // The able monster opens its skill window as the second menu, at index 1.
  pick->selectCallback({11});
  run();
  EXPECT_NE(top<FieldMenuSkill>(), nullptr);
  EXPECT_EQ(m_manager->getMenu(1)->m_closeTargetId, 1);
}

}  // namespace
