/*
 * Runs the item list against a small item table that set-up writes to disk and reads in for each
 * test, with items 1 and 484 recorded as found. List ids are signed: a positive id is a found
 * item, a negative one the same item not found yet. The tests build a list from such ids, give it
 * to the window pointer that the base fixture clears, and show it before they read rows, tabs or
 * sorted ids.
 */
#include "Corvane/Menu/ItemList.h"

#include <algorithm>
#include <vector>

#include "Battle/ItemTbl.h"
#include "GameData/SynGameItem.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "LibraryListFixture.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/ItemTblWriter.h"

namespace {

using Corvane::Menu::ItemList;

// 1 a usable item, 2 an important one, 3 usable by its effect, 4 a weapon, 5 a material,
// 6 no encyclopedia entry (no sort number), 7 an entry by its weapon sort number alone,
// 8 a gold key by its icon kind, 484 important by its number.
class ItemListTest : public LibraryListTest {
protected:
  void SetUp() override {
    LibraryListTest::SetUp();
    romgen::ItemTblWriter items(500);
    auto row = [](unsigned icon, unsigned effect, unsigned category, unsigned kindSort, unsigned nameSort) {
      romgen::ItemRow r;
      r.iconKind = icon;
      r.effectKind = effect;
      r.category = category;
      r.kindSort = kindSort;
      r.nameSort = nameSort;
      return r;
    };
    items.set(1, row(0, 0, 2, 5, 1));
    items.set(2, row(1, 0, 2, 4, 2));
    items.set(3, row(2, 50, 2, 3, 3));
    items.set(4, row(2, 0, 7, 2, 4));
    items.set(5, row(2, 49, 2, 1, 5));
    items.set(6, row(0, 0, 2, 0, 0));
    romgen::ItemRow weaponSorted = row(2, 0, 2, 0, 0);
    weaponSorted.weaponSort = 3;
    items.set(7, weaponSorted);
    items.set(8, row(15, 0, 2, 0, 0));
    items.set(484, row(2, 0, 2, 6, 6));
    // The file has to be in place before the read below; writeParam also purges the cached file
    // entries, so the lookup starts afresh.
    writeParam("ItemTbl.bin", items.bytes());
    ASSERT_TRUE(Item_ReadItemTbl(0));
    SynGame_SetNewItemRecord(1);
    SynGame_SetNewItemRecord(484);
  }
  void TearDown() override {
    // The base class takes the window off the scene first, so the table is released only after the
    // list has gone from it.
    LibraryListTest::TearDown();
    Item_ReleaseTbl();
  }
};

// Items 6 and 8 are written with kind and name sort 0 and no weapon sort, so both are left out,
// while 7 gets in by its weapon sort number 3.
TEST_F(ItemListTest, BuildersTakeItemsWithASortNumber) {
  EXPECT_EQ(ItemList::makeFoundItemsBySaveData(), (std::vector<int>{1, 484}));
  EXPECT_EQ(ItemList::makeItemsBySaveData(), (std::vector<int>{1, -2, -3, -4, -5, -7, 484}));
}

// A row's picture: the kind's icon, replaced by the icon code's, and a weapon's by its weapon kind.
TEST_F(ItemListTest, RowsShowTheItemsNameBesideTheIconOfItsKindCodeOrWeapon) {
  using Corvane::Menu::Utils::Icon::eItemFiles;
  const std::string kindIcon = Corvane::Menu::Utils::Icon::getItemName(static_cast<eItemFiles>(Item_GetKind(1)));
  const std::string weaponIcon = Corvane::Menu::Utils::getWeaponIconPath(0);
  for (const std::string& name : {kindIcon, weaponIcon, std::string("icon_item_key_gold.png")}) registerFrame(name);
  SynGame_SetNewItemRecord(4);
  SynGame_SetNewItemRecord(8);
  auto list = ItemList::create({1, -2, 4, 8}, "Items", true);
  window = tovix2d::RefPtr<Corvane::Menu::WindowBase>(list.get());
  Corvane::Menu::LibraryListBase& base = show(*list);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*list, "lab_category").getString(), Corvane::Ui::Utils::message(18, 0, 10));
  struct Case {
    int id;
    std::string text;
    std::string icon;
  };
  const Case cases[] = {
      {1, Corvane::Ui::Utils::message(3, 0, 1), kindIcon},
      {8, Corvane::Ui::Utils::message(3, 0, 8), "icon_item_key_gold.png"},  // icon kind 15: code 65
      {4, Corvane::Ui::Utils::message(3, 0, 4), weaponIcon},                // first category 7
      {-2, Corvane::Ui::Utils::message(18, 0, 20), kindIcon},
  };
  // The sign alone decides visibility and colour: -2 still carries the kind's icon frame, but
  // hidden, on a grey row.
  for (const Case& c : cases) {
    const Shown shown = rowOf(base, c.id);
    EXPECT_EQ(shown.text, c.text) << c.id;
    EXPECT_EQ(shown.icon, c.icon) << c.id;
    EXPECT_EQ(shown.iconVisible, c.id > 0) << c.id;
    EXPECT_EQ(shown.greyed, c.id < 0) << c.id;
  }
}

TEST_F(ItemListTest, TabsTakeUseImportantWeaponAndMaterialItems) {
  auto list = ItemList::create({1, 2, 3, 4, 5, 484}, "Items", false);
  window = tovix2d::RefPtr<Corvane::Menu::WindowBase>(list.get());
  Corvane::Menu::LibraryListBase& base = show(*list);
  struct Case {
    int condition;
    std::vector<int> shown;
  };
  // Item 3 lands in tab 1 by effect 50 although its icon kind is 2; item 5, with effect 49, is the
  // material.
  const Case cases[] = {
      {0, {1, 2, 3, 4, 5, 484}},
      {1, {1, 3}},    // byte 35 is 0, or byte 42 is 50
      {2, {2, 484}},  // byte 35 is 1, and item 484 always
      {3, {4}},
      {4, {5}},
      {9, {1, 2, 3, 4, 5, 484}},  // no such tab
  };
  for (const Case& c : cases) {
    base.setCondition(c.condition, true);
    const std::vector<int> ids = list->getSortedList();
    // Matching ids stand in front, so only the first shownCount() of them are taken; sorting them
    // keeps the list's order out of this comparison.
    std::vector<int> shown(ids.begin(), ids.begin() + base.shownCount());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.shown) << "condition " << c.condition;
  }
  EXPECT_EQ(list->getCloseButton(), nullptr);
}

// Kind numbers fall from 5 to 1 over items 1 to 5 while name numbers rise from 1 to 5, so the two
// orders are opposite; 484 has 6 in both and stays last.
TEST_F(ItemListTest, OrdersOneAndTwoReadTheKindAndNameSortNumbers) {
  auto list = ItemList::create({1, 2, 3, 4, 5, 484}, "Items", false);
  window = tovix2d::RefPtr<Corvane::Menu::WindowBase>(list.get());
  Corvane::Menu::LibraryListBase& base = show(*list);
  base.setOrder(Corvane::Menu::LibraryListBase::Mixed);
  EXPECT_EQ(list->getSortedList(), (std::vector<int>{5, 4, 3, 2, 1, 484}));
  base.setOrder(Corvane::Menu::LibraryListBase::FoundFirstSecondKey);
  EXPECT_EQ(list->getSortedList(), (std::vector<int>{1, 2, 3, 4, 5, 484}));
}

}  // namespace
