/*
 * Supplies the online shop's tabs and adapter to the shared buying screen, with items and weapons
 * in one list. It keeps the inherited decideCallback, so weapons too are bought through the number
 * window and can be taken several at a time. The tab table serves twice: setup picks the visible
 * tabs from it, and each tab change looks up its filter kind in it.
 */
#include "Corvane/Shop/Menu/Internal/Buy/WiFi.h"

#include <iterator>
#include <memory>

#include "Base/Exception.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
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
constexpr const char* kSource = "Classes/Corvane/Shop/Menu/Internal/Buy/WiFi";
// The filter kind of each tab is its place here; the stone tab shows only while its flag is set.
const Tab::eIcon kTabs[] = {Tab::ItemAll,  Tab::ItemRecovery, Tab::ItemField, Tab::ItemBattle,
                            Tab::ItemMeat, Tab::ItemStone,    Tab::ItemOther, Tab::WeaponAx};

class WiFiImpl final : public WiFi {
public:
  explicit WiFiImpl(SHOP_ITEM_TYPE type) : WiFi(type) {}
  using Internal::Base::setup;

  void setup() override {
    Internal::Base::setup(true);
    getList()->setNoItemText(Ui::Utils::message(4, 42, 89));
  }
  std::string getWinLeftText() const override { return getTextBuy(); }
  std::string getMiniPlate() const override { return Corvane::Menu::MiniPlate::getIconPath(kMiniPlateItemName); }
  int getMonsterPlateType() const override { return 12; }

  void makeConfig(TwoColumnList::TabbedList::Config& config) override {
    // This adapter takes no shop type, unlike those of the item and weapon lists.
    config.createAdapter = [] { return std::make_shared<ShopWiFiMenuAdapter>(); };
    for (Tab::eIcon tab : kTabs) {
      // Leaves out the stone tab while its flag is 0. The flag is read only when the config is
      // made, so a later change does not alter the tabs of an open screen.
      if (tab != Tab::ItemStone || SynGame_GetEvtBitFlg(ShopWiFiMenuAdapter::kKind7OpenFlag) != 0) config.tabs.push_back(tab);
    }
  }

  void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo& info) override {
    auto& adapter = refOfThrow(dynamic_cast<ShopWiFiMenuAdapter*>(&info.adapter),
                               "dynamic_cast<ShopWiFiMenuAdapter*>(&info.m_item_menu_adapter)", kSource, 60,
                               "selectTabCallback");
    // Searches the full table and not the visible tabs, so kinds do not shift: Tab::ItemOther is
    // kind 6 even when the stone tab is hidden and it stands sixth on screen.
    for (int kind = 0; kind < static_cast<int>(std::size(kTabs)); ++kind) {
      if (kTabs[kind] == info.tab) adapter.setType(kind);
    }
  }

  void setNumericalWinItemName(int item) override {
    // Both sorts of goods share this list, so the category decides which setter names the row.
    if (isWeapon(item)) {
      getNumericalWindow()->setWeapon(item);
    } else {
      getNumericalWindow()->setItem(item);
    }
  }
};

}  // namespace

// The type matters for weapons: getBuyRoom counts free equipment places only for SHOP_TYPE_WIFI.
tovix2d::RefPtr<WiFi> WiFi::create(SHOP_ITEM_TYPE type) { return Tovix2dEx::createNode<WiFiImpl, WiFi>(type); }

}  // namespace Buy
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
