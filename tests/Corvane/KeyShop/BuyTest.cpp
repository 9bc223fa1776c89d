/*
 * Runs the key store's buying screen against the gold and item counts of the game data. An item is
 * first asked whether it can be used; deciding a usable one opens the number window, a refused one
 * a message box. The purchase is made by calling execBuy with a count, not through the window's
 * buttons. Gold and items are global, so the tests that loop over cases set both again before each
 * opening.
 */
#include "Corvane/KeyShop/Buy/Item.h"

#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Menu/Panel/Basic.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameItem.h"
#include "KeyShopFixture.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Tarno/Field/FieldMain.h"

namespace {

using Corvane::KeyShop::Buy::Item;
namespace TwoColumnList = Corvane::Menu::TwoColumnList;

constexpr int kBronzeBlank = 323;  // 300 gold, at most 99 carried

class KeyShopBuyTest : public KeyShopTest {
protected:
  void TearDown() override {
    // The instance is static and would outlive the test. Tests that never made one reset an empty
    // pointer, which does nothing.
    StaticInstance::mFieldMain.reset();
    KeyShopTest::TearDown();
  }
  Item& open() { return push(Item::create(SHOP_TYPE_KEY_MAA)); }
  // Asks the screen's callback directly with the list's own adapter, so the answer needs no tap
  // and changes no selection in the test.
  static bool canUse(Item& shop, int item) {
    return shop.canUseItemCallback(TwoColumnList::CanUseItemCallbackInfo{shop.getList()->getAdapter(), item});
  }
  // Taps the item's row as a finger does.
  void tapRow(Item& shop, int item) {
    ItemMenuAdapterEx& goods = shop.getList()->getAdapter();
    const auto& rows = shop.getList()->getList().getItems();
    // One index serves the adapter's goods and the list's row widgets, so it must stay below both
    // counts.
    for (int row = 0; row < goods.GetItemNum() && row < static_cast<int>(rows.size()); ++row) {
      auto* panel = dynamic_cast<Corvane::Menu::List::Item::Panel*>(rows[static_cast<unsigned>(row)].get());
      if (goods.GetItemId(row) == item && panel != nullptr) {
        tapNode(*panel->getPanel()->getRoot());
        step(2);
        return;
      }
    }
    // Reached when no row holds the item, so a missing row fails the test instead of passing as a
    // tap without effect.
    ADD_FAILURE() << "no row " << item;
  }
};

TEST_F(KeyShopBuyTest, OpensWithTheCaptionAndTheGoldAndHidesTheTabs) {
  // Set before the screen opens, as the gold label is read right afterwards without another step.
  SynGame_SetGold(4321);
  Item& shop = open();
  EXPECT_EQ(label(shop, "node_win_right", "lab_index"), "4321");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(shop, "lab_index01").getString(), Corvane::Ui::Utils::message(21, 0, 0));
  EXPECT_FALSE(Tovix2dEx::child(shop, "node_pnl_unselected", "node_pnl_03").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(shop, "node_btn_sort").isVisible());
  EXPECT_FALSE(shop.getNumericalWindow()->isVisible());
  ItemMenuAdapterEx& goods = shop.getList()->getAdapter();
  std::vector<int> ids;
  for (int row = 0; row < goods.GetItemNum(); ++row) ids.push_back(goods.GetItemId(row));
  EXPECT_EQ(ids, (std::vector<int>{323, 324})) << "the key store's goods at rank 0";
}

TEST_F(KeyShopBuyTest, DecidedRowOffersWhatGoldAndRoomAllowAndThePurchasePaysForIt) {
  // Needed so that the auto-save reservation can be read after the purchase.
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  SynGame_SetGold(1000);
  Item& shop = open();
  ASSERT_TRUE(canUse(shop, kBronzeBlank));
  shop.decideCallback(TwoColumnList::DecideCallbackInfo{kBronzeBlank, 0});
  step(30);
  Corvane::Menu::NumericalSelectWindow& window = *shop.getNumericalWindow();
  EXPECT_TRUE(window.isVisible());
  // 1000 / 300 gives 3 with 100 left over. None are held, so the room for 99 does not limit the
  // count.
  EXPECT_EQ(window.getData().max, 3) << "1000 gold at 300";
  EXPECT_EQ(window.getData().extra, 300) << "the unit price";
  // Buys 2 and not the 3 on offer: 1000 - 2 * 300 leaves 400 gold.
  shop.execBuy(2, kBronzeBlank);
  EXPECT_EQ(SynGame_GetGold(), 400);
  EXPECT_EQ(SynGame_GetItemNum(kBronzeBlank), 2);
  EXPECT_FALSE(StaticInstance::mFieldMain->isReserveAutoSaveContinue()) << "no auto-save";
}

TEST_F(KeyShopBuyTest, CancellingTheNumberWindowChangesNothing) {
  SynGame_SetGold(1000);
  Item& shop = open();
  shop.decideCallback(TwoColumnList::DecideCallbackInfo{kBronzeBlank, 0});
  step(30);
  shop.getNumericalWindow()->close();
  step(30);
  EXPECT_FALSE(shop.getNumericalWindow()->isVisible());
  EXPECT_EQ(SynGame_GetGold(), 1000);
  EXPECT_EQ(SynGame_GetItemNum(kBronzeBlank), 0);
  EXPECT_FALSE(shop.getList()->getDescription().isVisible()) << "the description went with the window";
  // Goes through a real touch, unlike decideCallback above, so it also shows that the list listens
  // again after the window has closed.
  tapRow(shop, kBronzeBlank);
  EXPECT_TRUE(shop.getList()->getDescription().isVisible()) << "the list takes taps again";
}

// At the bounds of the gold and the room: a row is usable with exactly its price, and the number
// window starts at 1 of at most what both allow.
TEST_F(KeyShopBuyTest, RowAtTheBoundsOfGoldAndRoomIsUsableAndOffersWhatIsLeft) {
  struct Case {
    const char* what;
    int held, gold;
    int most;
  };
  // 300 pays for exactly one, and 599 is one gold short of a second. With 98 held the gold would
  // allow 3, but 99 - 98 leaves room for 1, so the smaller bound wins.
  const Case cases[] = {
      {"gold of exactly one", 0, 300, 1},
      {"gold short of two", 0, 599, 1},
      {"room for one", 98, 1000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes away more than can be carried and relies on the count stopping at 0, so that the next
    // line sets exactly the held number whatever the last case left.
    SynGame_AddItem(kBronzeBlank, -999);
    SynGame_AddItem(kBronzeBlank, static_cast<short>(c.held));
    SynGame_SetGold(c.gold);
    Item& shop = open();
    ASSERT_TRUE(canUse(shop, kBronzeBlank));
    shop.decideCallback(TwoColumnList::DecideCallbackInfo{kBronzeBlank, 0});
    step(30);
    const Corvane::Menu::NumericalSelectWindow::Data data = shop.getNumericalWindow()->getData();
    EXPECT_EQ(data.min, 1);
    EXPECT_EQ(data.max, c.most);
    EXPECT_EQ(data.value, 1) << "the count it starts at";
    EXPECT_EQ(data.start, 0) << "the refused count";
    // Empties the menu stack before the next case, whose open() pushes a new screen.
    manager->popAll();
    step(2);
  }
}

TEST_F(KeyShopBuyTest, FullOrShortRowsAreGreyedAndTellWhy) {
  struct Case {
    const char* what;
    int held, gold;
    int text;  // of group 4, file 42
  };
  // 299 is one gold short of the price. The last case fails both conditions and expects text 7, so
  // the gold is judged before the room.
  const Case cases[] = {
      {"at its maximum", 99, 1000, 6},
      {"short gold", 0, 299, 7},
      {"short gold at its maximum too", 99, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SynGame_AddItem(kBronzeBlank, -999);
    SynGame_AddItem(kBronzeBlank, static_cast<short>(c.held));
    SynGame_SetGold(c.gold);
    Item& shop = open();
    EXPECT_FALSE(canUse(shop, kBronzeBlank));
    shop.decideCannotUseCallback(TwoColumnList::DecideCallbackInfo{kBronzeBlank, 0});
    step();
    EXPECT_EQ(boxText(), Corvane::Ui::Utils::message(4, 42, static_cast<uint16_t>(c.text)));
    // The box is answered before the gold is compared, so confirming the message must not buy
    // anything either.
    answer("node_btn_decision");
    EXPECT_EQ(SynGame_GetGold(), c.gold);
    manager->popAll();
    step(2);
  }
}

}  // namespace
