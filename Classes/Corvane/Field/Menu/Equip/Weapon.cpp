/*
 * Sets up the shared throw-away list for weapons. The class supplies the window's settings, texts
 * and weapon tabs, while the base class runs the list and the discarding. makeConfig names the
 * adapter to be created, and selectTabCallback later expects that same adapter type back, so the
 * two must change together.
 */
#include "Corvane/Field/Menu/Equip/Weapon.h"

#include <memory>
#include <string>

#include "Base/Exception.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Ui/Utils.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {
namespace {

namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using TwoColumnList::Tab;

class WeaponImpl final : public Weapon {
public:
  // These members belong to the base class, so they are assigned in the body; a derived
  // constructor cannot name them in its initializer list.
  WeaponImpl() {
    m_menuId = 0;
    m_closeTargetId = 1;
    m_openEffect = 3;
    m_closeEffect = 3;
    m_keepLowerVisible = true;
    m_isPreset = false;
    m_forceBackButton = false;
    m_ownTouchBlock = true;
  }
  using Base::setup;
  // Declaring this overload would hide the base's other setup overloads, which the using line
  // above keeps callable.
  void setup() override {
    Base::setup(true);
    getList()->setNoItemText(Ui::Utils::message(4, 40, 56));
  }
  std::string getWinLeftText() const override { return getTextDump(); }
  std::string getMiniPlate() const override { return Corvane::Menu::MiniPlate::getIconPath(0); }
  int getMonsterPlateType() const override { return 11; }
  TwoColumnList::TabbedList::Config& makeConfig(TwoColumnList::TabbedList::Config& config) override {
    // Copied into a local so that the factory below captures the value and not this window, and
    // stays usable whenever the list calls it.
    const SHOP_ITEM_TYPE shop = m_shop_item_type;
    config.createAdapter = [shop] { return std::make_shared<DumpWeaponMenuAdapter>(shop); };
    config.sortKinds = {true, true, false, false};
    config.tabs = {Tab::WeaponAll,    Tab::WeaponSword, Tab::WeaponSpear, Tab::WeaponAx,
                   Tab::WeaponHammer, Tab::WeaponWhip,  Tab::WeaponClaw,  Tab::WeaponWand};
    // The rows and the description button stay silent: the trash button and its questions sound.
    config.useDecideSe = true;
    config.decideSe = Corvane::Menu::Se::None;
    return config;
  }
  void setNumericalWinItemName(int itemId) override { getNumericalWindow()->setWeapon(itemId); }
  void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo& info) override {
    // An adapter of another type raises the run-time error here instead of being used through a
    // null pointer.
    auto& adapter = refOfThrow(dynamic_cast<DumpWeaponMenuAdapter*>(&info.adapter),
                               "dynamic_cast<DumpWeaponMenuAdapter*>(&info.m_item_menu_adapter)",
                               "Classes/Corvane/Field/Menu/Equip/Dump/Weapon", 67, "selectTabCallback");
    if (info.tab >= Tab::WeaponAll && info.tab <= Tab::WeaponWhip) adapter.setType(info.tab - Tab::WeaponAll);
  }
};

}  // namespace

tovix2d::RefPtr<Weapon> Weapon::create() { return Tovix2dEx::createNode<WeaponImpl, Weapon>(); }

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
