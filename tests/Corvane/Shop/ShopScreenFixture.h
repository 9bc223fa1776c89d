#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Window/RootMenuFixture.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/Panel/Basic.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Shop/Menu/Internal/Base.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "romgen/ItemTblWriter.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

// The town shops' screens on the field's menu stack, over the sample store tables and an item
// table of their own: items 1 (10 gold, sells for 4), 2 (25), 5 (7, not sellable) and 9 (3,
// at most 20 carried); sword 100 (300 gold, sells for 120) and spear 101 (500); the forge's
// materials 20 and 21.
class ShopScreenTest : public FieldMenuStackTest {
protected:
  static constexpr int kHerb = 1;
  static constexpr int kTonic = 2;
  static constexpr int kBait = 5;
  static constexpr int kPebble = 9;
  static constexpr int kSword = 100;
  static constexpr int kSpear = 101;
  static constexpr int kOre = 20;
  static constexpr int kGem = 21;

  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-town-shop-",
                                            {"scenes", "fonts", "textures", "messages", "small_tables"}, &s_root));
  }
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    romgen::ItemTblWriter items(256);
    struct Row {
      int id;
      uint32_t buy, sell;
      unsigned category, category1, stack, sellable;
    };
    const Row rows[] = {{kHerb, 10, 4, 0, 0, 999, 1}, {kTonic, 25, 10, 0, 0, 999, 1}, {kBait, 7, 3, 0, 0, 999, 0},
                        {kPebble, 3, 1, 0, 0, 20, 1},  {kSword, 300, 120, 7, 0, 1, 1},  {kSpear, 500, 200, 7, 1, 1, 1},
                        {kOre, 5, 2, 0, 0, 999, 0},     {kGem, 50, 20, 0, 0, 999, 0}};
    for (const Row& r : rows) {
      romgen::ItemRow row;
      row.buyPrice = r.buy;
      row.sellPrice = r.sell;
      row.category = r.category;
      row.category1 = r.category1;
      row.stackLimit = r.stack;
      row.discardFlags = r.sellable;
      row.equipAttack = r.category == 7 ? 10 : 0;
      items.set(r.id, row);
    }
    writeParam("ItemTbl.bin", items.bytes());
    ASSERT_TRUE(Item_ReadItemTbl(0));
  }
  void TearDown() override {
    Item_ReleaseTbl();
    FieldMenuStackTest::TearDown();
  }
  // A push or pop starts on the next step: settling at once would see the old top running.
  void settle() {
    step();
    FieldMenuStackTest::settle();
  }
  void push(tovix2d::RefPtr<Corvane::Menu::Base> menu) {
    manager->push(std::move(menu));
    settle();
  }
  template <class T>
  T* top() {
    return manager->hasMenu() ? dynamic_cast<T*>(manager->getMenu(manager->getMenuCount() - 1)) : nullptr;
  }
  static std::vector<int> goods(Corvane::Shop::Menu::Internal::Base& list) {
    ItemMenuAdapterEx& adapter = list.getList()->getAdapter();
    std::vector<int> ids;
    for (int row = 0; row < adapter.GetItemNum(); ++row) ids.push_back(adapter.GetItemId(row));
    return ids;
  }
  static std::string gold(tovix2d::Node& list) {
    return Tovix2dEx::child<tovix2d::Label>(list, "spr_win_right", "lab_index").getString();
  }
  // Whether the description's button reads Decide (the bag's lists read Use).
  static bool decidesByItsButton(Corvane::Shop::Menu::Internal::Base& list) {
    auto& caption = Tovix2dEx::child<tovix2d::Sprite>(list.getList()->getDescription(), "spr_btn_txt");
    tovix2d::SpriteFrame* decide =
        tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("btn_txt_matome_decision.png");
    return decide != nullptr && caption.isFrameDisplayed(decide);
  }
  static bool canUse(Corvane::Shop::Menu::Internal::Base& list, int item) {
    return list.canUseItemCallback(
        Corvane::Menu::TwoColumnList::CanUseItemCallbackInfo{list.getList()->getAdapter(), item});
  }
  // Taps the row of the piece (or of the item) as a finger does.
  void tapRow(Corvane::Shop::Menu::Internal::Base& list, unsigned listId) {
    ItemMenuAdapterEx& adapter = list.getList()->getAdapter();
    const auto& rows = list.getList()->getList().getItems();
    for (int row = 0; row < adapter.GetItemNum() && row < static_cast<int>(rows.size()); ++row) {
      auto* panel = dynamic_cast<Corvane::Menu::List::Item::Panel*>(rows[static_cast<unsigned>(row)].get());
      if (adapter.GetListId(row) == listId && panel != nullptr) {
        tapNode(*panel->getPanel()->getRoot());
        step(2);
        return;
      }
    }
    ADD_FAILURE() << "no row " << listId;
  }
  // Selects the row of the piece (or of the item) as the list's touch does.
  void selectRow(Corvane::Shop::Menu::Internal::Base& list, unsigned listId) {
    ItemMenuAdapterEx& adapter = list.getList()->getAdapter();
    for (int row = 0; row < adapter.GetItemNum(); ++row) {
      if (adapter.GetListId(row) == listId) {
        list.getList()->getList().select(static_cast<unsigned>(row), true);
        step(2);
        return;
      }
    }
    ADD_FAILURE() << "no row " << listId;
  }
  void answerBox(const char* button) {
    Corvane::Menu::Window::NoticeWindow* w = box();
    ASSERT_NE(w, nullptr) << "a message box is open";
    step(20);
    tapNode(Tovix2dEx::child(*w, button));
    step(15);
    settle();
  }
};
