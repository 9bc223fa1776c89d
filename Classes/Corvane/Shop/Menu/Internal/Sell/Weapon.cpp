/*
 * Builds the weapon selling list behind a private class that Weapon::create hands out as its base
 * type. setup prepares the base menu and the text for an empty list, makeConfig supplies the tabs
 * and the adapter factory, and selectTabCallback passes the chosen tab on to the adapter. canSell
 * decides both whether a row can be used and whether the refusal notice appears.
 */
#include "Corvane/Shop/Menu/Internal/Sell/Weapon.h"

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
namespace Sell {

namespace {

namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using Tab = TwoColumnList::Tab;

constexpr int kMiniPlateItemName = 1;
constexpr const char* kSource = "Classes/Corvane/Shop/Menu/Internal/Sell/Weapon";

class WeaponImpl final : public Weapon {
public:
  explicit WeaponImpl(SHOP_ITEM_TYPE type) : Weapon(type, true) {}
  using Internal::Base::setup;

  void setup() override {
    Internal::Base::setup(true);
    getList()->setNoItemText(Ui::Utils::message(4, 42, 91));
  }
  std::string getWinLeftText() const override { return getTextSell(); }
  std::string getMiniPlate() const override { return Corvane::Menu::MiniPlate::getIconPath(kMiniPlateItemName); }
  int getMonsterPlateType() const override { return 11; }

  bool canUseItemCallback(const TwoColumnList::CanUseItemCallbackInfo& info) override { return canSell(info.itemId); }
  // Asks canSell again, so the notice appears only when the sale itself is refused; an item that
  // canSell accepts passes without a word.
  void decideCannotUseCallback(const TwoColumnList::DecideCallbackInfo& info) override {
    if (!canSell(info.itemId)) noticeWindow(getTextCannotSell());
  }

  void makeConfig(TwoColumnList::TabbedList::Config& config) override {
    const SHOP_ITEM_TYPE type = getShopItemType();
    // The lambda copies the type and does not capture this, so it stays valid however long the
    // config keeps it.
    config.createAdapter = [type] { return std::make_shared<SellWeaponMenuAdapter>(type); };
    config.tabs = {Tab::WeaponAll,    Tab::WeaponSword, Tab::WeaponSpear, Tab::WeaponAx,
                   Tab::WeaponHammer, Tab::WeaponWhip,  Tab::WeaponClaw,  Tab::WeaponWand};
  }

  void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo& info) override {
    // setType belongs to SellWeaponMenuAdapter, hence the cast; it fits because makeConfig creates
    // that very type.
    auto& adapter = refOfThrow(dynamic_cast<SellWeaponMenuAdapter*>(&info.adapter),
                               "dynamic_cast<SellWeaponMenuAdapter*>(&info.m_item_menu_adapter)", kSource, 53,
                               "selectTabCallback");
    // The adapter's type number is the tab's distance from WeaponAll, so WeaponAll itself gives 0.
    if (info.tab >= Tab::WeaponAll && info.tab <= Tab::WeaponWhip) adapter.setType(info.tab - Tab::WeaponAll);
  }

  void setNumericalWinItemName(int item) override { getNumericalWindow()->setWeapon(item); }
};

}  // namespace

tovix2d::RefPtr<Weapon> Weapon::create(SHOP_ITEM_TYPE type) { return Tovix2dEx::createNode<WeaponImpl, Weapon>(type); }

}  // namespace Sell
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
