/*
 * Checks how a monster's tolerances become the list of one-byte entries that the resistance page
 * shows, how that list is ordered and split into pages, and what a page displays. makeList builds
 * the list from a monster, calcPageMax counts its pages and setup draws one page of it, so the
 * page tests go through them in that order. Monsters and their tables come from the shared
 * fixture.
 */
#include "Corvane/Menu/MonsterStatus/Resistance.h"

#include <cstdio>
#include <vector>

#include "Corvane/Ui/Utils.h"
#include "StatusPagesFixture.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;
using ResistanceTest = StatusPagesTest;

// Level 0 first, then 2 to 5 (a level 6 that cannot absorb among the 5s), absorption, level 7.
TEST_F(ResistanceTest, EntriesGoByLevelThenAttribute) {
  const std::vector<unsigned char> list = Resistance::makeList(monster(kMixed));
  // An entry is (attribute - 1) * 8 + level: 50 is attribute 7 at level 2, 22 is attribute 3 at
  // level 6. Attribute 6 stands at level 6 in the table but cannot absorb, so its entry carries
  // level 5: 5 * 8 + 5 = 45.
  const std::vector<unsigned char> expected = {0, 50, 13, 45, 93, 22, 31};
  EXPECT_EQ(list, expected);
  EXPECT_EQ(Resistance::calcPageMax(list), 1);
}

// Level 5 and the level 6 of attributes that cannot absorb share one pass in attribute order;
// a grade that grows with the step counts with the monster's own; 24 entries take two pages.
TEST_F(ResistanceTest, LevelFiveAndUnabsorbedSixGoInAttributeOrderOverTwoPages) {
  MONSTER_INFO m = monster(kManyTolerances);
  m.step = 1;
  const std::vector<unsigned char> list = Resistance::makeList(m);
  std::vector<unsigned char> expected = {0};
  for (int a = 13; a <= 30; ++a) expected.push_back(static_cast<unsigned char>((a - 1) * 8 + 2));
  for (unsigned char e : {13, 45, 77, 85, 93}) expected.push_back(e);
  EXPECT_EQ(list, expected);
  // Twenty rows a page: 24 entries leave four for the second.
  ASSERT_EQ(Resistance::calcPageMax(list), 2);
  std::unique_ptr<Resistance> page = Resistance::create(Corvane::Menu::MonsterStatus::Resource::create());
  // The page index counts from 0 while the label shows it from 1. Row k of page index 1 holds
  // list[19 + k], so its first row shows list[20].
  page->setup(list, 1, 2);
  tovix2d::Node& root = *page->getRootNode();
  EXPECT_EQ(text(root, "lab_page_number_right"), "2");
  EXPECT_EQ(text(root, "lab_page_number_left"), "2");
  for (int k = 1; k <= 20; ++k) {
    char name[32];
    std::snprintf(name, sizeof(name), "node_list_resistance%02d", k);
    tovix2d::Node& row = *Tovix2dEx::child(root, name).getChildren().front();
    ASSERT_EQ(row.isVisible(), k <= 4) << k;
    if (k <= 4) {
      EXPECT_EQ(text(row, "lab_characteristic_name"), Corvane::Ui::Utils::getTaiseiName(list[19 + k])) << k;
    }
  }
  page->setup(list, 0, 2);
  EXPECT_EQ(text(root, "lab_page_number_right"), "1");
  EXPECT_EQ(text(root, "lab_page_number_left"), "2");
}

// The tolerances count the worn weapon's effects and the traits it brings.
TEST_F(ResistanceTest, EquipmentAndItsTraitsRaiseTheTolerances) {
  MONSTER_INFO m = monster(kPlain);
  wearTraitAndToleranceEffects(m);
  std::vector<unsigned char> expected;
  for (int a = 1; a <= 11; ++a) expected.push_back(static_cast<unsigned char>((a - 1) * 8 + 2));
  // Attribute 20 goes from 1 to 1 + 3 = 4, and as the higher level it follows the eleven entries
  // at level 2.
  expected.push_back((20 - 1) * 8 + 4);
  EXPECT_EQ(Resistance::makeList(m), expected);
}

TEST_F(ResistanceTest, NothingListedAtLevelOneAndNothingForNoKind) {
  std::vector<unsigned char> list = {7};
  EXPECT_EQ(createToleranceList(list, monster(0)), -1);
  // The call that returns -1 must leave what the list already held.
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(createToleranceList(list, monster(kPlain)), 1);
  EXPECT_TRUE(Resistance::makeList(monster(kPlain)).empty());
  EXPECT_EQ(Resistance::calcPageMax({}), 0);
  EXPECT_EQ(Resistance::calcPageMax(std::vector<unsigned char>(21, 0)), 2);
}

TEST_F(ResistanceTest, OnlyTheFirstElevenButSixAbsorb) {
  struct Case {
    int attribute;
    int level;
    bool absorb;
  };
  for (const Case c : {Case{1, 6, true}, Case{5, 6, true}, Case{6, 6, false}, Case{7, 6, true}, Case{11, 6, true},
                       Case{12, 6, false}, Case{11, 5, false}, Case{30, 6, false}, Case{0, 6, false}}) {
    EXPECT_EQ(isTolerLevelAbsorb(c.attribute, c.level), c.absorb) << c.attribute << " " << c.level;
  }
}

TEST_F(ResistanceTest, PageShowsTheEntryTexts) {
  std::unique_ptr<Resistance> page = Resistance::create(Corvane::Menu::MonsterStatus::Resource::create());
  const std::vector<unsigned char> list = Resistance::makeList(monster(kMixed));
  page->setup(list, 0, 1);
  tovix2d::Node& root = *page->getRootNode();
  // Row 4 holds list[3], the entry 45; seven entries leave row 8 hidden.
  tovix2d::Node& row = *Tovix2dEx::child(root, "node_list_resistance04").getChildren().front();
  EXPECT_TRUE(row.isVisible());
  EXPECT_EQ(text(row, "lab_characteristic_name"), Corvane::Ui::Utils::getTaiseiName(45));
  EXPECT_FALSE(shown(row, "lab_sp_name"));
  EXPECT_FALSE(Tovix2dEx::child(root, "node_list_resistance08").getChildren().front()->isVisible());
}

}  // namespace
