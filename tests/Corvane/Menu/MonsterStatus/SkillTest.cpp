/*
 * Checks the skill page, which shows two skills side by side with ten entry rows each, and the
 * one-line skill row. The page's setup picks the skills by page index, two slots a page, compares
 * the points each entry needs with the monster's points, and sets greys, icons and the mastery
 * star anew on each call. Some tests therefore call setup repeatedly on one object to see that
 * nothing remains of the skill shown before. Skill data comes from the table set by the fixture,
 * which one test replaces with its own.
 */
#include "Corvane/Menu/MonsterStatus/Skill.h"

#include <cstdio>

#include "Corvane/Menu/MonsterStatus/ListSkill.h"
#include "Corvane/Ui/Utils.h"
#include "StatusPagesFixture.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;
using SkillPageTest = StatusPagesTest;

// Past the rows of the skill table.
constexpr uint16_t kNoRow = 50;

bool gray(tovix2d::Node& n) { return n.getColor() != tovix2d::Color3B::WHITE; }

// The numbered node is only a holder; the row itself is its first child, and that child's
// visibility tells whether the entry is shown.
tovix2d::Node& entry(tovix2d::Node& block, int k) {
  char name[32];
  std::snprintf(name, sizeof(name), "node_list_skill_large%02d", k);
  return *Tovix2dEx::child(block, name).getChildren().front();
}

// Seven entries show seven rows; the ones the points have not reached are grey.
TEST_F(SkillPageTest, EntriesPastTheLearnedCountAreGrey) {
  std::unique_ptr<Skill> page = Skill::create(Corvane::Menu::MonsterStatus::Resource::create());
  tovix2d::Node& left = Tovix2dEx::child(*page->getRootNode(), "node_list_left");
  struct Case {
    int points;
    int learned;
  };
  // Entry k needs 5 * k points: 15 reach the third exactly, 34 miss the seventh by one and leave
  // six learned.
  for (const Case c : {Case{0, 0}, Case{15, 3}, Case{34, 6}}) {
    SCOPED_TRACE(c.points);
    MONSTER_INFO m = monster(kPlain);
    m.skill[0] = MONSTER_SKILL{kSevenEntries, static_cast<uint16_t>(c.points)};
    page->setup(m, 0, 1);
    EXPECT_TRUE(left.isVisible());
    EXPECT_FALSE(Tovix2dEx::child(*page->getRootNode(), "node_list_right").isVisible()) << "one skill";
    for (int k = 1; k <= 10; ++k) {
      tovix2d::Node& row = entry(left, k);
      ASSERT_EQ(row.isVisible(), k <= 7) << k;
      if (k > 7) continue;
      EXPECT_EQ(gray(Tovix2dEx::child(row, "lab_name_characteristic")), k > c.learned) << k;
    }
    EXPECT_EQ(text(entry(left, 3), "lab_name_characteristic"), Corvane::Ui::Utils::getTokuseiName(140));
    EXPECT_TRUE(Tovix2dEx::child(entry(left, 3), "node_icon_technique").getChildren().empty()) << "a trait has no icon";
    EXPECT_FALSE(shown(left, "spr_icon_star"));
  }
  MONSTER_INFO master = monster(kPlain);
  // 35 points reach the last entry, which is what turns the star on.
  master.skill[0] = MONSTER_SKILL{kSevenEntries, 35};
  page->setup(master, 0, 1);
  EXPECT_TRUE(shown(left, "spr_icon_star"));
  EXPECT_EQ(text(left, "lab_skill_name"), Corvane::Ui::Utils::getSkillName(kSevenEntries));
  // Both labels follow the arguments: index 0 shows as 1, and the 3 appears although this monster
  // fills just one page.
  page->setup(master, 0, 3);
  EXPECT_EQ(text(*page->getRootNode(), "lab_page_number_right"), "1");
  EXPECT_EQ(text(*page->getRootNode(), "lab_page_number_left"), "3");
}

// An action entry shows its name and one icon, a trait entry its name and none, also in a row
// that showed an action before.
TEST_F(SkillPageTest, EntryRowsShowTheirActionOrTrait) {
  romgen::SkillTblWriter skills(4);
  romgen::SkillRow actionFirst;
  actionFirst.level[0] = {5, 20, {}, 0};
  romgen::SkillRow traitFirst;
  traitFirst.level[0] = {5, 0, {}, 140};
  skills.set(1, actionFirst);
  skills.set(2, traitFirst);
  const std::vector<unsigned char> image = skills.bytes();
  Skill_SetSkillTbl(image.data());
  std::unique_ptr<Skill> page = Skill::create(Corvane::Menu::MonsterStatus::Resource::create());
  tovix2d::Node& left = Tovix2dEx::child(*page->getRootNode(), "node_list_left");
  tovix2d::Node& row = entry(left, 1);
  tovix2d::Node& icon = Tovix2dEx::child(row, "node_icon_technique");
  auto& name = Tovix2dEx::child<tovix2d::Label>(left, "lab_skill_name");
  MONSTER_INFO m = monster(kPlain);
  m.skill[0] = MONSTER_SKILL{1, 5};
  // The second pass would leave two icons if setup added one without clearing the holder first.
  for (int shown = 0; shown < 2; ++shown) page->setup(m, 0, 1);
  EXPECT_EQ(text(row, "lab_name_characteristic"), Corvane::Ui::Utils::getActionName(20));
  ASSERT_EQ(icon.getChildrenCount(), 1u) << "one icon, however often the row is shown";
  EXPECT_EQ(icon.getChildren().front()->getName(), "spr_addsprite");
  m.skill[0] = MONSTER_SKILL{2, 5};
  page->setup(m, 0, 1);
  EXPECT_EQ(text(row, "lab_name_characteristic"), Corvane::Ui::Utils::getTokuseiName(140));
  EXPECT_EQ(icon.getChildrenCount(), 0u);
  // The mark stands right beside the name, whatever the name's width.
  tovix2d::Node& mark = Tovix2dEx::child(left, "spr_icon_star");
  // Both nodes are measured from their centres: with the name at 100 and 60 wide and a mark 20
  // wide, the mark stands at 100 + 30 + 10 = 140.
  EXPECT_FLOAT_EQ(mark.getPositionX(),
                  name.getPositionX() + name.getContentSize().width / 2 + mark.getContentSize().width / 2);
  // The table is taken out while image still exists, since image ends with this test.
  Skill_SetSkillTbl(nullptr);
}

// A skill the table does not know shows its name and no entry, and raises nothing.
TEST_F(SkillPageTest, UnknownSkillShowsNoEntries) {
  std::unique_ptr<Skill> page = Skill::create(Corvane::Menu::MonsterStatus::Resource::create());
  MONSTER_INFO m = monster(kPlain);
  // Page index 1 covers slots 2 and 3. The 50 points would be enough to master the fixture's own
  // skill, so it is the missing row that keeps the star away here.
  m.skill[2] = MONSTER_SKILL{kNoRow, 50};
  m.skill[3] = MONSTER_SKILL{kSevenEntries, 5};
  ASSERT_NO_THROW(page->setup(m, 1, 2));
  tovix2d::Node& left = Tovix2dEx::child(*page->getRootNode(), "node_list_left");
  EXPECT_TRUE(left.isVisible());
  EXPECT_FALSE(entry(left, 1).isVisible());
  EXPECT_FALSE(shown(left, "spr_icon_star"));
  EXPECT_TRUE(entry(Tovix2dEx::child(*page->getRootNode(), "node_list_right"), 7).isVisible());
  EXPECT_EQ(text(*page->getRootNode(), "lab_page_number_right"), "2");
}

TEST_F(SkillPageTest, RowShowsPointsOrTheMasteryMark) {
  tovix2d::RefPtr<ListSkill> row = ListSkill::create();
  row->setup(MONSTER_SKILL{kSevenEntries, 12});
  EXPECT_TRUE(row->isVisible());
  EXPECT_EQ(text(*row, "lab_skill_level"), "12");
  EXPECT_TRUE(shown(*row, "lab_skill_level"));
  EXPECT_FALSE(shown(*row, "spr_skill_level"));
  row->setup(MONSTER_SKILL{kSevenEntries, 35});
  EXPECT_FALSE(shown(*row, "lab_skill_level"));
  EXPECT_TRUE(shown(*row, "spr_skill_level"));
  // Without a table row the points and the mark stay as they were.
  row->setup(MONSTER_SKILL{kNoRow, 1});
  EXPECT_TRUE(shown(*row, "spr_skill_level"));
  // Coming from the mastery mark, the row has to bring the points label back before it can show
  // the question text.
  row->setQuestion();
  EXPECT_EQ(text(*row, "lab_skill_name"), Corvane::Ui::Utils::getTextQuestion4());
  EXPECT_EQ(text(*row, "lab_skill_level"), Corvane::Ui::Utils::getTextQuestion4());
  EXPECT_TRUE(shown(*row, "lab_skill_level"));
  EXPECT_FALSE(shown(*row, "spr_skill_level"));
  // Skill id 0 is an empty slot and hides the whole row.
  row->setup(MONSTER_SKILL{0, 0});
  EXPECT_FALSE(row->isVisible());
}

}  // namespace
