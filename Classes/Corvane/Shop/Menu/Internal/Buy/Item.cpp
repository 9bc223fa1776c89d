/*
 * Supplies the item shop's tabs, texts and row adapter to the shared buying screen, which does the
 * rest. The adapter is created through the config during setup, and each tab change then sets its
 * filter kind from the tab's place in one table.
 */
#include "Corvane/Shop/Menu/Internal/Buy/Item.h"

#include <iterator>
#include <memory>

#include "Base/Exception.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Ui/Utils.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Buy {

namespace {

namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using Tab = TwoColumnList::Tab;

constexpr int kMiniPlateItemName = 1;
constexpr const char* kSource = "Classes/Corvane/Shop/Menu/Internal/Buy/Item";
// The place in this table is the kind given to the adapter, so reordering the tabs also changes
// what they filter.
const Tab::eIcon kTabs[] = {Tab::ItemAll, Tab::ItemRecovery, Tab::ItemField, Tab::ItemBattle, Tab::ItemMeat, Tab::ItemOther};

class ItemImpl final : public Item {
public:
  explicit ItemImpl(SHOP_ITEM_TYPE type) : Item(type) {}
  using Internal::Base::setup;

  void setup() override {
    Internal::Base::setup(true);
    // The list exists only once the shared setup has run, so its text for an empty list is set
    // afterwards.
    getList()->setNoItemText(Ui::Utils::message(4, 42, 87));
  }
  std::string getWinLeftText() const override { return getTextBuy(); }
  std::string getMiniPlate() const override { return Corvane::Menu::MiniPlate::getIconPath(kMiniPlateItemName); }
  int getMonsterPlateType() const override { return 12; }

  void makeConfig(TwoColumnList::TabbedList::Config& config) override {
    const SHOP_ITEM_TYPE type = getShopItemType();
    // The type is copied into the lambda, so the factory does not depend on this screen still
    // being there.
    config.createAdapter = [type] { return std::make_shared<ShopItemMenuAdapter>(type); };
    config.tabs.assign(std::begin(kTabs), std::end(kTabs));
  }

  void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo& info) override {
    auto& adapter = refOfThrow(dynamic_cast<ShopItemMenuAdapter*>(&info.adapter),
                               "dynamic_cast<ShopItemMenuAdapter*>(&info.m_item_menu_adapter)", kSource, 60,
                               "selectTabCallback");
    for (int kind = 0; kind < static_cast<int>(std::size(kTabs)); ++kind) {
      // Tab::ItemBattle stands at place 3 and gives setType(3); a tab that is not in the table
      // leaves the filter as it was.
      if (kTabs[kind] == info.tab) adapter.setType(kind);
    }
  }

  void setNumericalWinItemName(int item) override { getNumericalWindow()->setItem(item); }
};

}  // namespace

tovix2d::RefPtr<Item> Item::create(SHOP_ITEM_TYPE type) { return Tovix2dEx::createNode<ItemImpl, Item>(type); }

}  // namespace Buy
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
