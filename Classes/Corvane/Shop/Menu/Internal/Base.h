#pragma once

#include <cstdint>
#include <string>

#include "Corvane/Menu/NumericalSelectSlide.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Menu/TwoColumnList/TabbedList.h"
#include "Corvane/Menu/WindowBase.h"
#include "GameData/StoreParam.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

namespace Corvane {
namespace Menu {
class PartyAndStandbyWindow;
}
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {
class WeaponPlate;
}
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith

namespace Shop {
namespace Menu {
namespace Internal {

// The screen every buying and selling list of the town shops runs on: the tabbed goods list,
// the party window, the weapon plate, the gold and a number window that slides in over a
// black layer. The lists derived from it hold the rules.
class Base : public Corvane::Menu::WindowBase {
public:
  using Corvane::Menu::WindowBase::setup;
  virtual void setup(bool closeButton);
  virtual std::string getWinLeftText() const = 0;
  virtual std::string getMiniPlate() const = 0;
  virtual int getMonsterPlateType() const = 0;
  virtual int getItemNum() const { return 1; }
  virtual void selectCallback(const Corvane::Menu::TwoColumnList::SelectCallbackInfo& info);
  virtual bool canUseItemCallback(const Corvane::Menu::TwoColumnList::CanUseItemCallbackInfo& /*info*/) { return true; }
  virtual void selectTabCallback(const Corvane::Menu::TwoColumnList::SelectTabCallbackInfo& /*info*/) {}
  virtual void deleteDescriptionCallback();
  virtual void makeConfig(Corvane::Menu::TwoColumnList::TabbedList::Config& config) = 0;
  virtual void decideCannotUseCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& /*info*/) {}
  virtual void decideCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& /*info*/) {}
  virtual void numericalSelectWindow(int item, const Corvane::Menu::NumericalSelectWindow::Data& data);
  virtual void setNumericalWinItemName(int /*item*/) {}

  InitializationParameter initializationParameter() override { return "2D/scene/shop/kz_menu_shop.ccreator"; }
  void returnSetup() override;
  int32_t update() override;
  void enable(bool on) override;

  void refreshStatus();
  void startNumericalSelectWindowSlideOutAction();
  void closeNumericalSelectWindow();
  // A box with the decision button only; closing it does nothing more.
  void noticeWindow(const std::string& text);
  static int getItemHaveMax() { return 999; }

  static std::string getTextBuy();
  static std::string getTextSell();
  static std::string getTextCannotSell();
  static std::string getTextItemOver();
  static std::string getTextGoldShortage();

  Corvane::Menu::TwoColumnList::TabbedList* getList() const { return m_list.get(); }
  Corvane::Menu::NumericalSelectWindow* getNumericalWindow() const { return m_number.window(); }
  Corvane::Menu::PartyAndStandbyWindow* getPartyWindow() const { return m_party.get(); }
  Blacksmith::Menu::Internal::Forge::WeaponPlate* getWeaponPlate() const { return m_plate.get(); }
  unsigned getSelectedEquipUid() const { return m_selectEquipUid; }
  SHOP_ITEM_TYPE getShopItemType() const { return m_shopItemType; }

protected:
  Base(SHOP_ITEM_TYPE type, bool weaponDetails = false);
  ~Base() override;

  int32_t m_wornWeaponItem = 0;

private:
  tovix2d::RefPtr<Corvane::Menu::PartyAndStandbyWindow> m_party;
  tovix2d::RefPtr<Corvane::Menu::TwoColumnList::TabbedList> m_list;
  tovix2d::RefPtr<Blacksmith::Menu::Internal::Forge::WeaponPlate> m_plate;
  Corvane::Menu::NumericalSelectSlide m_number;
  SHOP_ITEM_TYPE m_shopItemType;
  unsigned m_selectEquipUid = 0;
  bool m_weaponDetails;
};

}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
