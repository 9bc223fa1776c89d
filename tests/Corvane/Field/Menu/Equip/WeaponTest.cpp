/*
 * Drives the weapon discard window through the fixture's menu stack, from selecting a row to the
 * questions that the trash button raises. Each test puts pieces into the save data, opens the
 * window, then plays the user's part with taps and steps and reads back the texts, the sounds and
 * the wearer's data. A row has to be selected before the trash reacts, and closing the description
 * or the quantity window takes that away again. The item table is global, so it is loaded before a
 * test and released after it.
 */
#include "Corvane/Field/Menu/Equip/Weapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Window/RootMenuFixture.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Menu/TwoColumnList/Tab.h"
#include "Base/Exception.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "romgen/ItemTblWriter.h"

namespace {

namespace Equip = Corvane::Field::Menu::Equip;
using Corvane::Menu::TwoColumnList::Tab;

// Sword 100, whips 105 and 107, spear 106.
class EquipDiscardTest : public FieldMenuStackTest {
protected:
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    romgen::ItemTblWriter items(256);
    // The second number goes to category1, the kind that the tabs filter by: 4 on both 105 and 107
    // is what makes the whip tab list exactly those two.
    for (const auto& [id, kind] : std::vector<std::pair<int, unsigned>>{{100, 0}, {105, 4}, {106, 1}, {107, 4}}) {
      romgen::ItemRow r;
      r.category = 7;
      r.category1 = kind;
      r.equipAttack = 10;
      r.stackLimit = 99;
      items.set(id, r);
    }
    writeParam("ItemTbl.bin", items.bytes());
    // A fatal failure here makes gtest skip the test body, so no test runs on a table that did not
    // load.
    ASSERT_TRUE(Item_ReadItemTbl(0));
  }
  void TearDown() override {
    Item_ReleaseTbl();
    FieldMenuStackTest::TearDown();
  }
  // The member keeps a reference to the window, so the returned reference stays usable after the
  // window has left the stack. The first test relies on this when it searches the list of a closed
  // window. A second call gives up the hold on the earlier window.
  Equip::Weapon& open() {
    m_window = Equip::Weapon::create();
    push(m_window);
    return *m_window;
  }
  // The list id of a row is the uid of the piece, not its item id, so two pieces of the same
  // weapon stay distinct. The result is -1 when the piece is not listed.
  static int rowOf(Equip::Weapon& w, unsigned pieceUid) {
    ItemMenuAdapterEx& a = w.getList()->getAdapter();
    for (int i = 0; i < a.GetItemNum(); ++i) {
      if (a.GetListId(i) == pieceUid) return i;
    }
    return -1;
  }
  void select(Equip::Weapon& w, unsigned pieceUid) {
    const int row = rowOf(w, pieceUid);
    // Stops a missing row before the cast below turns -1 into a huge index. The assertion leaves
    // this helper but not the calling test.
    ASSERT_GE(row, 0);
    w.getList()->getList().select(static_cast<unsigned>(row), true);
    step(2);
  }
  void tapTrash(Equip::Weapon& w) {
    tapIn(Tovix2dEx::child(w, "node_dump_button"), "spr_addsprite");
  }
  // Answers each question in turn with the button given; records the texts asked.
  std::vector<std::string> answer(const std::vector<const char*>& buttons) {
    std::vector<std::string> asked;
    for (const char* button : buttons) {
      // If the dialogue ends early, the list of texts stays short and the caller's comparison
      // fails, instead of a missing box being dereferenced.
      if (box() == nullptr) break;
      // The text is read before the tap, because the tap answers this box and the next one may
      // take its place.
      asked.push_back(boxLabel("lab_text"));
      step(20);
      tapNode(Tovix2dEx::child(*box(), button));
      step(15);
      settle();
    }
    return asked;
  }
  tovix2d::RefPtr<Equip::Weapon> m_window;
};

// The wearer and the stars change the dialogue. This piece is asked about with texts 45, 49 and 51
// and reported with 54; the unworn piece without stars in the next test gets 47 and 51, then 52.
TEST_F(EquipDiscardTest, WornPieceOfTwoStarsAsksThreeTimesAndTheWearerWearsNothingAfter) {
  MONSTER_INFO& m = member(0, 11);
  const unsigned piece = SynGame_AddEquip(100, 2, false);
  SynGame_SetEquip(m.uid, piece);
  Equip::Weapon& w = open();
  select(w, piece);
  ASSERT_TRUE(w.isDumpActive());
  tapTrash(w);
  // Three questions take a yes; the fourth box is the report, which is answered with its decision
  // button.
  const std::vector<std::string> asked = answer({"node_btn_yes", "node_btn_yes", "node_btn_yes", "node_btn_decision"});
  EXPECT_EQ(asked, (std::vector<std::string>{text(40, 45), text(40, 49), text(40, 51), text(40, 54)}));
  EXPECT_EQ(m.prm.equip_info.uid, 0u);
  EXPECT_EQ(SynGame_GetEquipInfo(piece), nullptr);
  EXPECT_EQ(rowOf(w, piece), -1) << "the list no longer shows it";
  EXPECT_EQ(manager->getMenuCount(), 1) << "the report closes the window";
}

TEST_F(EquipDiscardTest, UnwornPieceOfNoStarAsksTwice) {
  const unsigned piece = SynGame_AddEquip(105, 0, false);
  Equip::Weapon& w = open();
  select(w, piece);
  tapTrash(w);
  const std::vector<std::string> asked = answer({"node_btn_yes", "node_btn_yes", "node_btn_decision"});
  EXPECT_EQ(asked, (std::vector<std::string>{text(40, 47), text(40, 51), text(40, 52)}));
  EXPECT_EQ(SynGame_GetEquipNum(), 0);
}

TEST_F(EquipDiscardTest, NoAtAnyQuestionChangesNothing) {
  // The number of yes answers before the no is the loop value: pass 0 taps no at once, pass 2 taps
  // yes, yes, no. One star on a worn piece gives the three questions this needs.
  for (int question = 0; question < 3; ++question) {
    SCOPED_TRACE(question);
    MONSTER_INFO& m = member(0, 11);
    const unsigned piece = SynGame_AddEquip(100, 1, false);
    SynGame_SetEquip(m.uid, piece);
    Equip::Weapon& w = open();
    select(w, piece);
    tapTrash(w);
    std::vector<const char*> buttons(static_cast<size_t>(question), "node_btn_yes");
    buttons.push_back("node_btn_no");
    answer(buttons);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(m.prm.equip_info.uid, piece);
    EXPECT_NE(SynGame_GetEquipInfo(piece), nullptr);
    EXPECT_EQ(&w, manager->getMenu(manager->getMenuCount() - 1)) << "the window stays";
    manager->pop();
    settle();
    // After a refusal the piece still exists and is still worn, so each pass undoes both before
    // the next one adds a piece of its own.
    SynGame_RemoveEquip(piece);
    SynGame_DelEquip(piece);
  }
}

TEST_F(EquipDiscardTest, AnEmptyListSaysSo) {
  Equip::Weapon& w = open();
  auto& none = Tovix2dEx::child<tovix2d::Label>(*w.getList(), "lab_no_item");
  EXPECT_TRUE(none.isVisible());
  EXPECT_EQ(none.getString(), text(40, 56));
}

TEST_F(EquipDiscardTest, TrashWithoutASelectionOnlyRefusesAndTabsFilterByKind) {
  for (int item : {100, 105, 106, 107}) SynGame_AddEquip(item, 0, false);
  Equip::Weapon& w = open();
  EXPECT_FALSE(w.isDumpActive());
  tapTrash(w);
  EXPECT_EQ(box(), nullptr);
  // Exactly one refusal sound shows that the tap did arrive and was turned down, which the missing
  // box alone would not prove.
  EXPECT_EQ(sounds(Corvane::Menu::Se::Ng), 1);
  struct Case {
    Tab::eIcon tab;
    std::vector<int> items;
  };
  // The whip tab comes first and the full tab second, so the second pass also shows that a filter
  // can be lifted again.
  for (const Case& c : {Case{Tab::WeaponWhip, {105, 107}}, Case{Tab::WeaponAll, {100, 105, 106, 107}}}) {
    w.getList()->selectTab(c.tab);
    step(2);
    ItemMenuAdapterEx& adapter = w.getList()->getAdapter();
    std::vector<int> shown;
    for (int i = 0; i < adapter.GetItemNum(); ++i) shown.push_back(adapter.GetItemId(i));
    // The filter is under test, not the order of the rows, so the ids are sorted to match the
    // ascending lists above.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.items) << c.tab;
  }
}

// The list closing the selection's description disarms the trash again.
TEST_F(EquipDiscardTest, ClosingTheDescriptionDisarmsTheTrash) {
  const unsigned piece = SynGame_AddEquip(100, 0, false);
  Equip::Weapon& w = open();
  select(w, piece);
  ASSERT_TRUE(w.isDumpActive());
  ASSERT_TRUE(w.getDetails()->isVisible());
  // Id 0 stands for no selection: the details are hidden and the trash goes back to refusing.
  w.getList()->updateDescription(0);
  step(2);
  EXPECT_FALSE(w.isDumpActive());
  EXPECT_FALSE(w.getDetails()->isVisible());
  tapTrash(w);
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(sounds(Corvane::Menu::Se::Ng), 1);
}

// The rows decide nothing here: a second tap on a row must stay silent.
TEST_F(EquipDiscardTest, RowsPlayNoDecideSoundOfTheirOwn) {
  SynGame_AddEquip(100, 0, false);
  SynGame_AddEquip(105, 1, false);
  Equip::Weapon& w = open();
  const auto& rows = w.getList()->getList().getItems();
  // Makes sure that the loop below has rows to look at; over an empty list it would pass without
  // checking anything.
  ASSERT_GE(rows.size(), 2u);
  for (const auto& row : rows) {
    // The cast is unchecked, so it holds only as long as the list builds its rows from
    // Item::Basic.
    EXPECT_EQ(static_cast<Corvane::Menu::TwoColumnList::Item::Basic&>(*row).m_decideSeId, Corvane::Menu::Se::None);
  }
}

// The base's quantity window: it slides in over the list and, once slid out, leaves the
// selection disarmed and the details hidden. Its plain notice box says what it is given.
TEST_F(EquipDiscardTest, QuantityWindowSlidesInAndOutAndDisarmsTheTrash) {
  const unsigned piece = SynGame_AddEquip(100, 0, false);
  Equip::Weapon& w = open();
  select(w, piece);
  ASSERT_TRUE(w.isDumpActive());
  Corvane::Menu::NumericalSelectWindow& number = *w.getNumericalWindow();
  EXPECT_FALSE(number.isVisible());
  Corvane::Menu::NumericalSelectWindow::Data data;
  // The window takes the range as given: up to 5, though a single piece of item 100 is owned.
  data.min = 1;
  data.max = 5;
  data.value = 1;
  w.numericalSelectWindow(100, data);
  step(40);
  EXPECT_TRUE(number.isVisible());
  EXPECT_EQ(number.getData().max, 5);
  w.closeNumericalSelectWindow();
  step(40);
  EXPECT_FALSE(number.isVisible());
  EXPECT_FALSE(w.getDetails()->isVisible());
  EXPECT_FALSE(w.isDumpActive()) << "a slid-out window disarms the trash";
  // No question may open here, so the box read below can only be the notice.
  tapTrash(w);
  EXPECT_EQ(box(), nullptr);
  w.noticeWindow("Full.");
  EXPECT_EQ(boxLabel("lab_text"), "Full.");
  EXPECT_NE(Tovix2dEx::findChild<tovix2d::Node>(*box(), "node_btn_decision"), nullptr);
}

// The tabs in slot order, and the sort button offering by kind and by name only.
TEST_F(EquipDiscardTest, TabsRunByWeaponKindAndTheSortCyclesKindAndName) {
  SynGame_AddEquip(100, 0, false);
  Equip::Weapon& w = open();
  std::vector<Tab::eIcon> tabs;
  tovix2d::Node& unselected = Tovix2dEx::child(*w.getList(), "node_pnl_unselected");
  for (int slot = 1; slot <= 8; ++slot) {
    tovix2d::Node* n = Tovix2dEx::findChild<tovix2d::Node>(unselected, String::format("node_pnl_%02d", slot));
    // The walk ends at the first missing slot. A gap would shorten the collected list, and the
    // comparison with the eight expected tabs would fail.
    if (n == nullptr) break;
    for (tovix2d::Node* c : n->getChildren()) {
      // A slot panel can hold other nodes too, so the cast picks out the tab.
      if (auto* tab = dynamic_cast<Tab*>(c)) tabs.push_back(tab->getIcon());
    }
  }
  EXPECT_EQ(tabs, (std::vector<Tab::eIcon>{Tab::WeaponAll, Tab::WeaponSword, Tab::WeaponSpear, Tab::WeaponAx,
                                           Tab::WeaponHammer, Tab::WeaponWhip, Tab::WeaponClaw, Tab::WeaponWand}));
  auto caption = [&w] { return Tovix2dEx::child<tovix2d::Label>(*w.getList(), "lab_sort_category").getString(); };
  EXPECT_EQ(caption(), Corvane::Ui::Utils::message(4, 38, 24)) << "by kind first";
  // Two taps lead from 24 to 25 and back to 24, which proves that the button offers two orders and
  // no third.
  for (unsigned short expected : {25, 24}) {
    tapNode(Tovix2dEx::child(*w.getList(), "node_btn_sort"));
    step(2);
    EXPECT_EQ(caption(), Corvane::Ui::Utils::message(4, 38, expected));
  }
}

}  // namespace
