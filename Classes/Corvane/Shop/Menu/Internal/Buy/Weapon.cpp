/*
 * Supplies the weapon shop's tabs and adapter, and replaces the number window with a separate
 * equip screen for the purchase. Deciding a row pushes that screen on the menu manager with the
 * item and its price, and a flag blocks further pushes until returnSetup clears it.
 */
#include "Corvane/Shop/Menu/Internal/Buy/Weapon.h"

#include <memory>

#include "Base/Exception.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Shop/Menu/Top/Equip.h"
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
constexpr const char* kSource = "Classes/Corvane/Shop/Menu/Internal/Buy/Weapon";
const Tab::eIcon kTabs[] = {Tab::WeaponAll,    Tab::WeaponSword, Tab::WeaponSpear, Tab::WeaponAx,
                            Tab::WeaponHammer, Tab::WeaponWhip,  Tab::WeaponClaw,  Tab::WeaponWand};

class WeaponImpl final : public Weapon {
public:
  explicit WeaponImpl(SHOP_ITEM_TYPE type) : Weapon(type) {}
  using Internal::Base::setup;

  void setup() override {
    Internal::Base::setup(true);
    // Follows the shared setup, which creates the list that getList answers.
    getList()->setNoItemText(Ui::Utils::message(4, 42, 88));
  }
  std::string getWinLeftText() const override { return getTextBuy(); }
  std::string getMiniPlate() const override { return Corvane::Menu::MiniPlate::getIconPath(kMiniPlateItemName); }
  int getMonsterPlateType() const override { return 11; }

  void makeConfig(TwoColumnList::TabbedList::Config& config) override {
    const SHOP_ITEM_TYPE type = getShopItemType();
    config.createAdapter = [type] { return std::make_shared<ShopWeaponMenuAdapter>(type); };
    config.tabs.assign(std::begin(kTabs), std::end(kTabs));
  }

  void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo& info) override {
    // The callback hands over a general adapter; if it is not the weapon adapter the cast gives
    // null, and refOfThrow stops there instead of letting it be used.
    auto& adapter = refOfThrow(dynamic_cast<ShopWeaponMenuAdapter*>(&info.adapter),
                               "dynamic_cast<ShopWeaponMenuAdapter*>(&info.m_item_menu_adapter)", kSource, 56,
                               "selectTabCallback");
    if (info.tab >= Tab::WeaponAll && info.tab <= Tab::WeaponWhip) adapter.setType(info.tab - Tab::WeaponAll);
  }

  // A weapon is bought one piece at a time, at the price of the moment its row was decided.
  void decideCallback(const TwoColumnList::DecideCallbackInfo& info) override {
    Corvane::Menu::Se::playDecide();
    // A second decide while the equip screen is open would push another one. The sound has already
    // played by then.
    if (m_equipOpen) return;
    Corvane::Menu::Manager* manager = getMenuManager();
    // Leaves the flag false, so the row can be decided again later.
    if (manager == nullptr) return;
    // The price is worked out here and handed over as a number, so discounts are those in force at
    // this moment.
    manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(
        Top::Equip::create(info.itemId, getBuyPrice(info.itemId, getShopItemType())).get()));
    m_equipOpen = true;
  }

  void returnSetup() override {
    // The shared part enables the list and refreshes gold and rows first; after that the flag lets
    // a new row be decided.
    Internal::Base::returnSetup();
    m_equipOpen = false;
  }

  void setNumericalWinItemName(int item) override { getNumericalWindow()->setWeapon(item); }

private:
  bool m_equipOpen = false;
};

}  // namespace

tovix2d::RefPtr<Weapon> Weapon::create(SHOP_ITEM_TYPE type) { return Tovix2dEx::createNode<WeaponImpl, Weapon>(type); }

}  // namespace Buy
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
