/*
 * Declares a buying window whose frame is fixed and whose goods, prices and reactions are left to
 * subclasses. The pure virtual methods supply the configuration, the plate picture, the buyable
 * test and the handling of decided or refused rows; setup(bool) connects them to the list. The
 * list and the count window are shared state: while one takes input the other is held back, and
 * update() has to run for the change-over to complete.
 */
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
namespace KeyShop {
namespace Buy {

// The key shop's buying screen: the goods of its store table in one tabless list, the gold and
// a number window that slides in over a black layer for the count.
class Main : public Corvane::Menu::WindowBase {
public:
  using Corvane::Menu::WindowBase::setup;
  // Creates the list and builds the count window, so it must run before the methods that use
  // either without a check, such as numericalSelectWindow().
  virtual void setup(bool flag);
  virtual std::string getWinLeftText() const = 0;
  virtual std::string getMiniPlate() const = 0;
  virtual int getMonsterPlateType() const = 0;
  virtual int getItemNum() const { return 1; }
  virtual void selectCallback(const Corvane::Menu::TwoColumnList::SelectCallbackInfo& info);
  virtual bool canUseItemCallback(const Corvane::Menu::TwoColumnList::CanUseItemCallbackInfo& info) = 0;
  virtual void selectTabCallback(const Corvane::Menu::TwoColumnList::SelectTabCallbackInfo& /*info*/) {}
  virtual void deleteDescriptionCallback() {}
  virtual void makeConfig(Corvane::Menu::TwoColumnList::TabbedList::Config& config) = 0;
  virtual void decideCannotUseCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) = 0;
  virtual void decideCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) = 0;
  // Opens the count window for one item; the subclass then hooks its own decision handler to
  // getNumericalWindow().
  virtual void numericalSelectWindow(int item, const Corvane::Menu::NumericalSelectWindow::Data& data);
  virtual void setNumericalWinItemName(int item) = 0;

  InitializationParameter initializationParameter() override { return "2D/scene/key/kz_menu_buy.ccreator"; }
  void returnSetup() override;
  int32_t update() override;
  void enable(bool on) override;

  void refreshStatus();
  void closeNumericalSelectWindow();
  // Only starts the movement and blocks back and close; the list is enabled again by update() at
  // the end.
  void startNumericalSelectWindowSlideOutAction();

  Corvane::Menu::TwoColumnList::TabbedList* getList() const { return m_list.get(); }
  Corvane::Menu::NumericalSelectWindow* getNumericalWindow() const { return m_number.window(); }
  unsigned getSelectedEquipUid() const { return m_selectEquipUid; }

protected:
  explicit Main(SHOP_ITEM_TYPE type) : m_shopItemType(type) {}
  ~Main() override;

  SHOP_ITEM_TYPE getShopItemType() const { return m_shopItemType; }

private:
  // Empty until setup(); enable() and refreshStatus() check for that.
  tovix2d::RefPtr<Corvane::Menu::TwoColumnList::TabbedList> m_list;
  Corvane::Menu::NumericalSelectSlide m_number;
  SHOP_ITEM_TYPE m_shopItemType;
  // The list id of the row selected last, 0 before the first selection.
  unsigned m_selectEquipUid = 0;
};

}  // namespace Buy
}  // namespace KeyShop
}  // namespace Corvane
