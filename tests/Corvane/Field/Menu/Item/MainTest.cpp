/*
 * Plays through the item menu on the fixture's menu stack: tabs, using an item, picking a monster
 * for it, and throwing items away. A test fills the bag, opens Item::Main, selects a row and then
 * decides it or calls the menu's callbacks, and checks the boxes, the window on top and the number
 * left. Deciding a healer puts a MonsterSelect window on the stack, while dump mode adds a count
 * window inside the menu itself. Several tests write an item table of their own, which has to be
 * read in before the menu opens.
 */
#include "Corvane/Field/Menu/Item/Main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Window/RootMenuFixture.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Item/ItemMessage.h"
#include "Corvane/Field/Menu/Item/MonsterSelect.h"
#include "Corvane/Field/Menu/Window/RootMenu.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Tarno/Field/FieldKey.h"
#include "romgen/ItemTblWriter.h"

namespace {

namespace Item = Corvane::Field::Menu::Item;
using Corvane::Menu::TwoColumnList::Tab;

// Item 1 heals 30 HP; item 2 is the same healer but cannot be thrown away.
class ItemMenuTest : public FieldMenuStackTest {
protected:
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    // The table has to reach past the highest id in use: 410 here, and 484 in the test for the key
    // item.
    romgen::ItemTblWriter items(512);
    romgen::ItemRow herb;
    herb.effectKind = 1;
    herb.valueMin = herb.valueMax = 30;
    herb.category = 1;
    herb.itemFlag = 1;
    herb.breakRate = 100;
    herb.stackLimit = 99;
    items.set(1, herb);
    // The row is reused, so item 2 differs from item 1 in this one field.
    herb.discardFlags = 2;
    items.set(2, herb);
    romgen::ItemRow charm;  // the field item 410
    charm.effectKind = 43;
    charm.category = 14;
    charm.itemFlag = 1;
    charm.range = 1;
    charm.breakRate = 100;
    charm.stackLimit = 99;
    items.set(410, charm);
    writeParam("ItemTbl.bin", items.bytes());
    ASSERT_TRUE(Item_ReadItemTbl(0));
  }
  void TearDown() override {
    Item_ReleaseTbl();
    FieldMenuStackTest::TearDown();
  }
  Corvane::Menu::Base& top() {
    return ::refOfThrow(manager->getMenu(manager->getMenuCount() - 1), "top", "ItemMenuTest", __LINE__, "top");
  }
  // The local reference ends with this function and the stack keeps the window alive. The result
  // is therefore good only until the window is popped, and tests that close it open a new one.
  Item::Main& open() {
    tovix2d::RefPtr<Item::Main> w = Item::Main::create();
    push(w);
    return *w;
  }
  // The list id is the item id on the item tabs but the uid of the key on the key tab, so the same
  // search serves both. It gives -1 when the row is missing.
  static int rowOf(Item::Main& w, unsigned id) {
    ItemMenuAdapterEx& a = w.getList()->getAdapter();
    for (int i = 0; i < a.GetItemNum(); ++i) {
      if (a.GetListId(i) == id) return i;
    }
    return -1;
  }
  void select(Item::Main& w, unsigned id) {
    const int row = rowOf(w, id);
    ASSERT_GE(row, 0) << id << " is listed";
    w.getList()->getList().select(static_cast<unsigned>(row), true);
    step(2);
  }
  // Counts the slots that really hold a tab: a slot that is missing or has no child adds nothing.
  static int tabsShown(Item::Main& w) {
    int n = 0;
    for (int k = 1; k <= 8; ++k) {
      tovix2d::Node* slot = Tovix2dEx::findChild(Tovix2dEx::child(*w.getList(), "node_pnl_unselected"),
                                                 "node_pnl_0" + std::to_string(k));
      n += slot != nullptr && !slot->getChildren().empty() ? 1 : 0;
    }
    return n;
  }
  // Returns null while no count window exists, so the tests can tell whether dump mode opened one.
  Corvane::Menu::NumericalSelectWindow* countWindow(Item::Main& w) {
    Corvane::Menu::NumericalSelectWindow* found = nullptr;
    Tovix2dEx::foreachChild<Corvane::Menu::NumericalSelectWindow>(w, [&found](Corvane::Menu::NumericalSelectWindow& c) {
      found = &c;
      return false;
    });
    return found;
  }
};

TEST_F(ItemMenuTest, RootCommandZeroOpensTheMenuWithSevenTabsOrEightWithTheStoneFlag) {
  member(0, 11);
  SynGame_AddItem(1, 1);
  tovix2d::RefPtr<Corvane::Field::Menu::Window::RootMenu> root = Corvane::Field::Menu::Window::RootMenu::create();
  push(root);
  tapIn(*root, "node_item");
  auto* menu = dynamic_cast<Item::Main*>(&top());
  ASSERT_NE(menu, nullptr) << "command 0 opens the item menu";
  EXPECT_EQ(menu->m_menuId, 3);
  EXPECT_EQ(tabsShown(*menu), 7);
  manager->pop();
  settle();
  // The flag is set between the two windows, so the eighth tab is looked for in a newly opened
  // menu.
  SynGame_SetEvtBitFlg(1270, 1);
  EXPECT_EQ(tabsShown(open()), 8);
}

TEST_F(ItemMenuTest, LastHealerOnAMonsterShowsNoneLeftLateAndItsButtonSendsThePickBack) {
  MONSTER_INFO& m = member(0, 11);
  // 10 HP plus the 30 of item 1 gives the 40 expected below, well under any limit. With a single
  // herb in the bag, this use is also the last.
  m.prm.hp = 10;
  SynGame_AddItem(1, 1);
  Item::Main& menu = open();
  select(menu, 1);
  menu.getList()->getList().decide();
  step(2);
  settle();
  auto* pick = dynamic_cast<Item::MonsterSelect*>(&top());
  ASSERT_NE(pick, nullptr) << "a healer asks for its target";
  EXPECT_EQ(pick->m_menuId, 0);
  EXPECT_EQ(pick->m_closeTargetId, 1);
  EXPECT_TRUE(pick->canSelectIcon(11));
  // Hands the uid to the callback directly instead of tapping the monster's icon.
  pick->selectCallback({11});
  EXPECT_EQ(m.prm.hp, 40);
  EXPECT_EQ(SynGame_GetItemNum(1), 0);
  ASSERT_NE(box(), nullptr);
  // A label counts as shown only if it and each node above it are visible; its own flag would say
  // yes even inside a hidden box.
  auto shown = [this] {
    for (tovix2d::Node* n = &Tovix2dEx::child(*box(), "lab_text"); n != nullptr; n = n->getParent()) {
      if (!n->isVisible()) return false;
    }
    return true;
  };
  // The box exists at once but stays hidden. 20 steps fall short of the delay, and the 40 after
  // them go past it.
  step(20);
  EXPECT_FALSE(shown()) << "the none-left box waits 0.75 s";
  step(40);
  EXPECT_TRUE(shown());
  EXPECT_EQ(boxLabel("lab_text"), text(39, 26));
  closeBox();
  EXPECT_EQ(&top(), &menu) << "its button sends the pick window back";
}

TEST_F(ItemMenuTest, FieldItemStillWorkingIsNamedInItsRefusalAndKept) {
  SynGame_AddItem(410, 2);
  StaticInstance::mFieldMain->OpenTopMenu();  // a field with its navigation map
  StaticInstance::mFieldMain->Update();
  struct Case {
    int fine;
    const char* text;
    int left;
    int fineAfter;
  };
  // The refusal runs first and keeps both charms and the count of 3. The second pass then uses
  // one, which leaves 1 and sets the count to 10.
  for (const Case c : {Case{3, "Lucky Charm is still working.", 2, 3}, Case{0, "Rewards are fine for a while.", 1, 10}}) {
    SCOPED_TRACE(c.fine);
    StaticInstance::mFieldMain->SetFineCount(c.fine);
    Item::Main& menu = open();
    select(menu, 410);
    menu.getList()->getList().decide();
    step(2);
    EXPECT_EQ(boxLabel("lab_text"), c.text);
    EXPECT_EQ(SynGame_GetItemNum(410), c.left);
    EXPECT_EQ(StaticInstance::mFieldMain->GetFineCount(), c.fineAfter);
    EXPECT_EQ(&top(), &menu) << "the menu stays open";
    closeBox();
    manager->pop();
    settle();
  }
}

TEST_F(ItemMenuTest, BackInDumpModeClosesOnlyTheDumpWindow) {
  SynGame_AddItem(1, 3);
  SynGame_AddItem(2, 1);
  Item::Main& menu = open();
  select(menu, 1);
  menu.dumpTapCallback({});
  step(2);
  ASSERT_TRUE(menu.isDumpMode());
  ASSERT_NE(countWindow(menu), nullptr);
  EXPECT_EQ(countWindow(menu)->getData().max, 3);
  // In dump mode this callback answers whether a row may be thrown away, not whether the item can
  // be used.
  EXPECT_FALSE(menu.canUseItemCallback({menu.getList()->getAdapter(), 2})) << "cannot be thrown away";
  step(20);
  // The first back key is taken by the dump mode, and the one further down by the menu itself.
  pressBackKey();
  step(20);
  EXPECT_FALSE(menu.isDumpMode());
  EXPECT_EQ(&top(), &menu) << "the menu stays";
  EXPECT_EQ(SynGame_GetItemNum(1), 3);
  pressBackKey();
  step(2);
  settle();
  EXPECT_EQ(manager->getMenuCount(), 1) << "the second back leaves";
}

TEST_F(ItemMenuTest, DumpThrowsAwayTheChosenCount) {
  SynGame_AddItem(1, 3);
  Item::Main& menu = open();
  select(menu, 1);
  menu.dumpTapCallback({});
  step(2);
  Corvane::Menu::NumericalSelectWindow& count = *countWindow(menu);
  step(20);
  // The count starts at 1 and one tap makes it 2, so 3 - 2 = 1 herb is left after confirming.
  tapNode(Tovix2dEx::child(count, "node_btn_up01"));
  step(2);
  tapNode(Tovix2dEx::child(count, "node_btn_right"));
  step(20);
  EXPECT_EQ(SynGame_GetItemNum(1), 1);
  EXPECT_FALSE(menu.isDumpMode());
}

TEST_F(ItemMenuTest, KeyDumpDeletesOneKeyAndNeverTheKeyInUse) {
  // Three keys of the same kind, which can be told apart by their uids alone.
  const unsigned a = SynGame_AddKey(4, 0);
  const unsigned b = SynGame_AddKey(4, 0);
  const unsigned inUse = SynGame_AddKey(4, 0);
  ASSERT_NE(inUse, 0u);
  // The field holding a key built from this record is what marks it as in use.
  StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(*SynGame_GetKeyInfo(inUse));
  Item::Main& menu = open();
  menu.getList()->selectTab(Tab::ItemKey);
  step(2);
  select(menu, a);
  menu.dumpTapCallback({});
  step(2);
  ASSERT_TRUE(menu.isDumpMode());
  EXPECT_FALSE(menu.canUseItemCallback({menu.getList()->getAdapter(), static_cast<int32_t>(inUse)}));
  EXPECT_TRUE(menu.canUseItemCallback({menu.getList()->getAdapter(), static_cast<int32_t>(b)}));
  Corvane::Menu::NumericalSelectWindow& count = *countWindow(menu);
  // A key is a record of its own, so the limit is 1 even though three of the same kind are held.
  EXPECT_EQ(count.getData().max, 1);
  step(20);
  tapNode(Tovix2dEx::child(count, "node_btn_right"));
  step(20);
  EXPECT_EQ(SynGame_GetKeyInfo(a), nullptr);
  // Its twin of the same kind must survive, which shows that the deletion goes by uid.
  EXPECT_NE(SynGame_GetKeyInfo(b), nullptr);
  EXPECT_NE(SynGame_GetKeyInfo(inUse), nullptr);
  EXPECT_EQ(SynGame_GetKeyNum(), 2);
}

TEST_F(ItemMenuTest, EachTabListsItsOwnKindOfItems) {
  // Replaces the fixture's table, so that each owned item falls under a different tab.
  romgen::ItemTblWriter items(512);
  romgen::ItemRow row;
  row.itemFlag = 1;
  row.stackLimit = 99;
  const struct {
    unsigned id;
    unsigned category;
  } owned[] = {{1, 1}, {3, 5}, {4, 9}, {5, 11}, {6, 14}};  // kinds 0, 1, 2, 3 and 5
  for (const auto& o : owned) {
    row.category = o.category;
    items.set(o.id, row);
  }
  writeParam("ItemTbl.bin", items.bytes());
  ASSERT_TRUE(Item_ReadItemTbl(0));
  for (const auto& o : owned) SynGame_AddItem(static_cast<int>(o.id), 1);
  struct Case {
    Tab::eIcon tab;
    unsigned listed;
  };
  const Case cases[] = {{Tab::ItemRecovery, 1}, {Tab::ItemField, 3}, {Tab::ItemBattle, 4},
                        {Tab::ItemMeat, 5},     {Tab::ItemOther, 6}};
  Item::Main& menu = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tab);
    menu.getList()->selectTab(c.tab);
    step(2);
    // Compares both ways: the tab must list its own item and leave out the other four.
    for (const auto& o : owned) EXPECT_EQ(rowOf(menu, o.id) >= 0, o.id == c.listed) << "item " << o.id;
  }
  menu.getList()->selectTab(Tab::ItemAll);
  step(2);
  for (const auto& o : owned) EXPECT_GE(rowOf(menu, o.id), 0) << "item " << o.id;
}

// The pick window follows the item: seeds show the parameter they raise on the small window,
// healers the large one; the touch sound goes with categories 5 and 15.
TEST_F(ItemMenuTest, ThePickWindowShowsTheParameterItsSeedRaises) {
  romgen::ItemTblWriter items(512);
  romgen::ItemRow row;
  row.itemFlag = 1;
  row.stackLimit = 99;
  row.category = 5;
  for (unsigned id : {22u, 23u, 24u, 25u}) items.set(id, row);
  row.category = 15;
  items.set(20, row);
  row.category = 1;
  items.set(30, row);
  writeParam("ItemTbl.bin", items.bytes());
  ASSERT_TRUE(Item_ReadItemTbl(0));
  MONSTER_INFO& m = member(0, 11);
  // Four different values, so a plate that shows the wrong parameter cannot match by accident.
  m.prm.attack = 111;
  m.prm.defense = 122;
  m.prm.quick = 133;
  m.prm.wise = 144;
  struct Case {
    int item;
    const char* layout;
    const char* value;
    int32_t se;
  };
  // Items 22 to 25 stand for attack, defense, quick and wise in that order. Item 20 shares the
  // touch sound through category 15 but gets the large window; item 30 has neither, and -1 means
  // no sound.
  const Case cases[] = {{22, "node_window_small", "111", 0}, {23, "node_window_small", "122", 0},
                        {24, "node_window_small", "133", 0}, {25, "node_window_small", "144", 0},
                        {20, "node_window_large", nullptr, 0}, {30, "node_window_large", nullptr, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    tovix2d::RefPtr<Item::MonsterSelect> pick = Item::MonsterSelect::Initializer::create(c.item);
    push(pick);
    ASSERT_NE(pick->layout(), nullptr);
    EXPECT_EQ(pick->layout()->getName(), c.layout);
    // The large window is not checked for a value, so its cases carry none.
    if (c.value != nullptr) {
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(pick->plate(0), "lab_value").getString(), c.value);
    }
    EXPECT_EQ(pick->selectMonsterIconSeId(), c.se);
    manager->pop();
    settle();
  }
}

// The key item opens the key tab; outside dump mode a row greys out when nobody can use it.
TEST_F(ItemMenuTest, TheKeyItemTurnsToTheKeysAndUselessRowsGreyOut) {
  romgen::ItemTblWriter items(512);
  romgen::ItemRow row;
  row.itemFlag = 1;
  row.stackLimit = 99;
  row.category = 14;
  items.set(484, row);
  // Item 484 is already stored with no effect kind; from here on the same row becomes the healer.
  row.effectKind = 1;
  row.valueMin = row.valueMax = 30;
  row.category = 1;
  row.breakRate = 100;
  items.set(1, row);
  writeParam("ItemTbl.bin", items.bytes());
  ASSERT_TRUE(Item_ReadItemTbl(0));
  // Item 484 is usable only while a key is held, so one is added before the menu opens.
  ASSERT_NE(SynGame_AddKey(4, 0), 0u);
  SynGame_AddItem(484, 1);
  SynGame_AddItem(1, 1);
  MONSTER_INFO& m = member(0, 11);
  Item::Main& menu = open();
  EXPECT_FALSE(menu.canUseItemCallback({menu.getList()->getAdapter(), 1})) << "nobody is hurt";
  // The same row turns usable as soon as a member is hurt, without the menu being opened again.
  m.prm.hp = 1;
  EXPECT_TRUE(menu.canUseItemCallback({menu.getList()->getAdapter(), 1}));
  select(menu, 484);
  menu.getList()->getList().decide();
  step(2);
  EXPECT_EQ(menu.getList()->getAdapter().getListItemKind(), 8) << "the list shows the keys";
  // The key item switches the tab inside the same menu instead of putting a new window on top.
  EXPECT_EQ(&top(), &menu);
}

// Message 28 is the last with a text of its own; a number past it shows the heading alone.
TEST_F(ItemMenuTest, TheUseMessageShowsTextsUpToTwentyEight) {
  Item::notifyItemUseMsg(28);
  step(2);
  EXPECT_EQ(boxLabel("lab_text"), text(39, 28));
  closeBox();
  // The box still opens for 29; just its text stays empty.
  Item::notifyItemUseMsg(29);
  step(2);
  EXPECT_EQ(boxLabel("lab_text"), "");
  closeBox();
}

}  // namespace
