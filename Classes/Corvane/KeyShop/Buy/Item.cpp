/*
 * Fills the abstract buying screen with the item shop's parts: an item adapter, six item tabs and
 * a count window for the purchase. A decided row opens the count window, and its confirmed count
 * goes to execBuy(), after which the gold and the list are refreshed. Prices, limits and refusals
 * come from Base.
 */
#include "Corvane/KeyShop/Buy/Item.h"

#include <memory>

#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "GameData/SynGameItem.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace KeyShop {
namespace Buy {

namespace {

namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using Corvane::Menu::NumericalSelectWindow;

constexpr int kMiniPlateItemName = 1;

class ItemImpl final : public Item {
public:
  explicit ItemImpl(SHOP_ITEM_TYPE type) : Item(type) {}
  using Buy::Main::setup;

  // Sends the setup without arguments to the one with a flag; the true ends up in
  // setupCloseButton().
  void setup() override { Main::setup(true); }

  std::string getWinLeftText() const override { return {}; }
  std::string getMiniPlate() const override { return Corvane::Menu::MiniPlate::getIconPath(kMiniPlateItemName); }
  int getMonsterPlateType() const override { return 12; }

  void makeConfig(TwoColumnList::TabbedList::Config& config) override {
    const SHOP_ITEM_TYPE type = getShopItemType();
    // Captures the type by value, so the factory does not depend on this screen when the list
    // calls it.
    config.createAdapter = [type] { return std::make_shared<ShopItemMenuAdapter>(type); };
    config.tabs = {TwoColumnList::Tab::ItemAll, TwoColumnList::Tab::ItemRecovery, TwoColumnList::Tab::ItemField,
                   TwoColumnList::Tab::ItemBattle, TwoColumnList::Tab::ItemMeat, TwoColumnList::Tab::ItemOther};
  }

  void decideCallback(const TwoColumnList::DecideCallbackInfo& info) override {
    Corvane::Menu::Se::playDecide();
    const int item = info.itemId;
    const int32_t price = getBuyPrice(item, getShopItemType());
    // The upper limit respects gold and room: 1000 gold, a price of 300 and room for 5 offer at
    // most 3.
    numericalSelectWindow(item, NumericalSelectWindow::Data(1, getMostCount(item, getShopItemType()), 1, 0, price));
    // The item is copied because info is only a reference passed to this callback, while the count
    // is confirmed later.
    getNumericalWindow()->setCallbackDecided([this, item](int32_t count) {
      execBuy(count, item);
      refreshStatus();
      getList()->hideDescription();
    });
  }

  void setNumericalWinItemName(int item) override { getNumericalWindow()->setItem(item); }
};

}  // namespace

tovix2d::RefPtr<Item> Item::create(SHOP_ITEM_TYPE type) { return Tovix2dEx::createNode<ItemImpl, Item>(type); }

}  // namespace Buy
}  // namespace KeyShop
}  // namespace Corvane
