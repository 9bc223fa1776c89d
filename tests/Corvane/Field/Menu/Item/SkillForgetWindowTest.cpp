/*
 * Checks the window in which a monster with no free skill slot gives up one set for the set a book
 * teaches. Each test fills the monster's slots, adds books (item 30) and enters through the
 * monster pick, as the window is opened by the pick's callback. Deciding a row changes the monster
 * at once and opens a result box; closing that box takes the book, and the stock left then decides
 * which menu comes next.
 */
#include "Corvane/Field/Menu/Item/SkillForgetWindow.h"

#include <gtest/gtest.h>

#include "Corvane/Field/Menu/Item/MonsterSelect.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "ItemScreenFixture.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace Item = Corvane::Field::Menu::Item;

class SkillForgetWindowTest : public ItemScreenTest {
protected:
  // Kind 4 holds six skill sets: all in use.
  MONSTER_INFO& fullMonster() {
    MONSTER_INFO& m = member(0, 11);
    m.kind = 4;
    // Ids and points differ in every slot, for example slot 2 holds set 3 with 12 points, so a
    // test can tell which slot was replaced and whether the others moved.
    for (int i = 0; i < 6; ++i) m.skill[i] = {static_cast<uint16_t>(i + 1), static_cast<uint16_t>(10 + i)};
    return m;
  }
  // Returns a plain reference to a window the menu stack owns. A test that reads the window after
  // it may have been popped must hold a RefPtr of its own.
  Item::SkillForgetWindow& openFromPick() {
    tovix2d::RefPtr<Item::MonsterSelect> pick = Item::MonsterSelect::Initializer::create(30);
    push(pick);
    pick->selectCallback({11});
    settle();
    auto* w = dynamic_cast<Item::SkillForgetWindow*>(&top());
    // A throw is used because gtest's ASSERT macros need a function returning void; the exception
    // still fails the test.
    if (w == nullptr) throw std::runtime_error("no forgetting window");
    // The text has to be copied before the loop below closes the box that shows it.
    arrival = boxLabel("lab_text");
    for (int i = 0; i < 2 && box() != nullptr; ++i) closeBox();  // what it explains on arrival
    return *w;
  }
  // Rows count from 0, so row 2 is the monster's third set. The result box is left open for the
  // caller to read and close.
  void decideRow(Item::SkillForgetWindow& w, unsigned row) {
    w.getSkillList()->select(row, true);
    step(2);
    w.getSkillList()->decide();
    step(2);
  }
  std::string arrival;
};

TEST_F(SkillForgetWindowTest, DecidedRowBecomesTheBooksSetAtZeroPointsAndTheRestKeepTheirOrder) {
  MONSTER_INFO& m = fullMonster();
  SynGame_AddItem(30, 2);
  Item::SkillForgetWindow& w = openFromPick();
  EXPECT_EQ(w.m_menuId, 0);
  EXPECT_EQ(arrival, text(39, 14));
  decideRow(w, 2);
  EXPECT_EQ(boxLabel("lab_text"), "Forgot " + Corvane::Ui::Utils::message(6, 0, 3) + " and learned " +
                                      Corvane::Ui::Utils::message(6, 0, 7) + ".");
  // Set 7 takes the place of set 3 in the same slot, starting at 0 points and not at the 12 of the
  // old set; nothing is shifted or appended.
  const uint16_t expected[6][2] = {{1, 10}, {2, 11}, {7, 0}, {4, 13}, {5, 14}, {6, 15}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(m.skill[i].id, expected[i][0]) << i;
    EXPECT_EQ(m.skill[i].value, expected[i][1]) << i;
  }
  EXPECT_EQ(SynGame_GetItemNum(30), 2) << "the book goes once the box closes";
  closeBox();
  EXPECT_EQ(SynGame_GetItemNum(30), 1) << "one book, without a use-up roll";
  EXPECT_NE(dynamic_cast<Item::MonsterSelect*>(&top()), nullptr) << "books left: back to the pick";
}

TEST_F(SkillForgetWindowTest, EachRowShowsItsSetsPointsAndItsDecideButtonReplacesIt) {
  MONSTER_INFO& m = fullMonster();
  SynGame_AddItem(30, 2);
  Item::SkillForgetWindow& w = openFromPick();
  const auto& rows = w.getSkillList()->getItems();
  ASSERT_EQ(rows.size(), 6u);
  for (unsigned i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    auto* row = dynamic_cast<Corvane::Menu::Choice::Item::TwoTap*>(rows[i].get());
    ASSERT_NE(row, nullptr);
    auto* points = dynamic_cast<tovix2d::Label*>(row->getNode(Corvane::Menu::Choice::Item::TwoTap::TitleLeftOfBtn));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->getString(), std::to_string(10 + i));
    tovix2d::Node* star = row->getNode(Corvane::Menu::Choice::Item::TwoTap::Star);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->isVisible(), i == 0) << "only set 1 has a level its points passed";
    tovix2d::Node* decision = row->getNode(Corvane::Menu::Choice::Item::TwoTap::BtnDecision);
    ASSERT_NE(decision, nullptr);
    EXPECT_TRUE(decision->isVisible());
  }
  // Goes through the row's own button instead of the list's decide call, to show that both paths
  // replace the same row.
  w.getSkillList()->select(4, true);
  step(2);
  auto* fifth = dynamic_cast<Corvane::Menu::Choice::Item::TwoTap*>(rows[4].get());
  ASSERT_NE(fifth, nullptr);
  tapNode(*fifth->getNode(Corvane::Menu::Choice::Item::TwoTap::BtnDecision));
  step(5);
  EXPECT_EQ(m.skill[4].id, 7) << "the tapped row's set is the one forgotten";
  EXPECT_EQ(m.skill[4].value, 0);
  // The neighbour is checked to catch a row index that is off by one.
  EXPECT_EQ(m.skill[3].id, 4);
}

TEST_F(SkillForgetWindowTest, TheLastBookReturnsToTheItemMenu) {
  fullMonster();
  SynGame_AddItem(30, 1);
  // Keeps the window alive past its own closing, since m_backTargetId is read after the last box.
  tovix2d::RefPtr<Item::SkillForgetWindow> w(&openFromPick());
  decideRow(*w, 0);
  closeBox();
  EXPECT_EQ(boxLabel("lab_text"), text(39, 26)) << "none left";
  closeBox();
  EXPECT_EQ(w->m_backTargetId, 3) << "back to the item menu's id";
}

TEST_F(SkillForgetWindowTest, ForgettingLowersHpToTheNewMaximumAndTakesOffWhatMayNoLongerBeWorn) {
  struct Case {
    int weapon;
    bool kept;
    uint16_t trait = 0;
  };
  // Trait 27 lets a monster wear any weapon.
  for (const Case c : {Case{100, true}, Case{101, false}, Case{101, true, 27}}) {
    SCOPED_TRACE(testing::Message() << c.weapon << " trait " << c.trait);
    MONSTER_INFO& m = fullMonster();
    if (c.trait != 0) {
      m.step = 1;
      m.optional_feat.demeritFeat[0] = c.trait;
    }
    m.prm.hp = 80;  // above its maximum of 50
    m.prm.mp = 35;  // above its maximum of 20
    const unsigned piece = SynGame_AddEquip(c.weapon, 0, false);
    SynGame_SetEquip(m.uid, piece);
    // Each pass adds two books and uses one, so 2, 3 and then 4 are held on opening. One is always
    // left, which keeps the none-left box out of this test.
    SynGame_AddItem(30, 2);
    Item::SkillForgetWindow& w = openFromPick();
    decideRow(w, 1);
    EXPECT_EQ(m.prm.hp, 50);
    EXPECT_EQ(m.prm.mp, 20);
    // A uid of 0 in equip_info means that nothing is worn.
    EXPECT_EQ(m.prm.equip_info.uid != 0, c.kept);
    closeBox();
    while (manager->getMenuCount() > 1) manager->pop();
    settle();
    // The piece is deleted whether or not it was taken off, so each case starts with only its own
    // weapon.
    SynGame_DelEquip(piece);
  }
}

}  // namespace
