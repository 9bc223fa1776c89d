#include "Corvane/Menu/MonsterStatus/Resistance.h"

#include <vector>

#include "Corvane/Ui/Utils.h"
#include "StatusPagesFixture.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;
using ResistanceTest = StatusPagesTest;

// Level 0 first, then 2 to 5 (a level 6 that cannot absorb among the 5s), absorption, level 7.
TEST_F(ResistanceTest, EntriesGoByLevelThenAttribute) {
  const std::vector<unsigned char> list = Resistance::makeList(monster(kMixed));
  const std::vector<unsigned char> expected = {0, 50, 13, 45, 93, 22, 31};
  EXPECT_EQ(list, expected);
  EXPECT_EQ(Resistance::calcPageMax(list), 1);
}

TEST_F(ResistanceTest, NothingListedAtLevelOneAndNothingForNoKind) {
  std::vector<unsigned char> list = {7};
  EXPECT_EQ(createToleranceList(list, monster(0)), -1);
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
  tovix2d::Node& row = *Tovix2dEx::child(root, "node_list_resistance04").getChildren().front();
  EXPECT_TRUE(row.isVisible());
  EXPECT_EQ(text(row, "lab_characteristic_name"), Corvane::Ui::Utils::getTaiseiName(45));
  EXPECT_FALSE(shown(row, "lab_sp_name"));
  EXPECT_FALSE(Tovix2dEx::child(root, "node_list_resistance08").getChildren().front()->isVisible());
}

}  // namespace
