/*
 * Declares the common part of the discard windows, with hooks through which a subclass supplies
 * texts, plate type and list configuration. The subclass calls setup once those hooks can answer;
 * it creates the list, details and trash button that most other methods use without a check. Only
 * enable and setEnableDumpActive tolerate being called before it. The public question steps expect
 * a selection and a grade stored beforehand.
 */
#pragma once

#include <memory>
#include <string>

#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/NumericalSelectSlide.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/TwoColumnList/TabbedList.h"
#include "Corvane/Menu/WindowBase.h"
#include "GameData/StoreParam.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

// The discard window on the shop scene: the tabbed list, the party panel, the details of the
// selected piece and the trash button that throws it away after its questions.
class Base : public Corvane::Menu::WindowBase {
public:
  ~Base() override;
  InitializationParameter initializationParameter() override { return "2D/scene/shop/kz_menu_shop.ccreator"; }
  void returnSetup() override;
  int32_t update() override;
  void enable(bool on) override;

  using Corvane::Menu::WindowBase::setup;
  // Declaring this overload hides the inherited setup functions of the same name, which is why the
  // using line above brings them back.
  virtual void setup(bool withClose);
  virtual void setEnableDumpActive(bool on);
  virtual std::string getWinLeftText() const = 0;
  virtual std::string getMiniPlate() const = 0;
  virtual int getMonsterPlateType() const = 0;
  virtual int getItemNum() const { return 1; }
  virtual void selectCallback(const Corvane::Menu::TwoColumnList::SelectCallbackInfo& info);
  virtual bool canUseItemCallback(const Corvane::Menu::TwoColumnList::CanUseItemCallbackInfo& /*info*/) const { return true; }
  virtual void selectTabCallback(const Corvane::Menu::TwoColumnList::SelectTabCallbackInfo& /*info*/) {}
  virtual void deleteDescriptionCallback();
  // The configuration must be filled in place: setup passes its own object on to the list and
  // ignores the returned reference.
  virtual Corvane::Menu::TwoColumnList::TabbedList::Config& makeConfig(Corvane::Menu::TwoColumnList::TabbedList::Config& config) = 0;
  virtual void decideCannotUseCallback() {}
  virtual void decideCallback() {}
  virtual void numericalSelectWindow(int itemId, const Corvane::Menu::NumericalSelectWindow::Data& data);
  virtual void setNumericalWinItemName(int /*itemId*/) {}

  // A tap on the trash button: with an armed selection the questions start, else NG.
  void dumpTapCallback();

  static std::string getTextDump();
  static int getItemHaveMax() { return 999; }
  void refreshStatus();
  void closeNumericalSelectWindow();
  void startNumericalSelectWindowSlideOutAction();
  void noticeWindow(const std::string& text);
  // First step of the chain, used just for a worn piece; an unknown monster uid throws.
  void noticeWindow_dump01(unsigned int monsterUid);
  void noticeWindow_dump02();
  void noticeWindow_dump03();
  void noticeWindow_dump04();

  Corvane::Menu::TwoColumnList::TabbedList* getList() const { return m_list.get(); }
  Corvane::Blacksmith::Menu::Internal::Forge::WeaponPlate* getDetails() const { return m_details.get(); }
  bool isDumpActive() const { return m_dumpActive; }
  Corvane::Menu::NumericalSelectWindow* getNumericalWindow() const { return m_number.window(); }

protected:
  Base() = default;

  // Read once, when setup creates the list; changing it afterwards has no effect on that list.
  SHOP_ITEM_TYPE m_shop_item_type = static_cast<SHOP_ITEM_TYPE>(0);

private:
  void dump();
  void discard();

  tovix2d::RefPtr<Corvane::Menu::PartyAndStandbyWindow> m_party_window;
  tovix2d::RefPtr<Corvane::Menu::TwoColumnList::TabbedList> m_list;
  tovix2d::RefPtr<Corvane::Blacksmith::Menu::Internal::Forge::WeaponPlate> m_details;
  Corvane::Menu::NumericalSelectSlide m_number;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_dump_button;
  // Keeps its value after the description closes, so it doesn't tell whether a discard is allowed;
  // m_dumpActive does.
  unsigned int m_select_uid = 0;
  // Written by dump and read by the later steps to choose their texts.
  int m_grade = 0;
  // Change it through setEnableDumpActive, which keeps the button's reject state in step with it.
  bool m_dumpActive = false;
};

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
