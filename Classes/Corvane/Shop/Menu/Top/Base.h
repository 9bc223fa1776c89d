#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "GameData/StoreParam.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Choice {
class Main;
}
}  // namespace Menu
namespace Shop {
namespace Menu {
namespace Top {

// A town shop's choice window: a header, a list of choices, a left caption and the gold.
class Base : public Corvane::Menu::WindowBase {
public:
  using Corvane::Menu::WindowBase::setup;
  virtual void setup(bool closeButton);
  virtual void setItemList() = 0;
  virtual std::string getHeaderText() const = 0;
  virtual std::string getWinLeftText() const = 0;
  virtual unsigned getItemNum() const { return 1; }
  virtual void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& /*info*/) {}
  virtual bool canSelectIcon(const Corvane::Menu::List::ItemCallbackInfo& /*info*/) const { return true; }

  InitializationParameter initializationParameter() override { return "2D/scene/shop/kz_menu_shop_top.ccreator"; }
  void returnSetup() override;
  void enable(bool on) override;

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const;
  void refreshStatus();
  void setGrayOut(unsigned row, bool on);
  bool isGrayOut(unsigned row) const;
  Corvane::Menu::Choice::Main* getChoice() const { return m_choice.get(); }

  static std::string getTextTitleName(SHOP_ITEM_TYPE type);
  static std::string getTextBuy();
  static std::string getTextSell();
  static std::string getTextNotSell();
  static std::string getTextEquip();
  static std::string getTextDontEquip();
  static std::string getTextSellItem();
  static std::string getTextSellWeapon();
  static std::string getTextBuyConfirm();

protected:
  Base() = default;
  ~Base() override;

  std::vector<std::string> m_itemTexts;

private:
  std::shared_ptr<Corvane::Menu::Choice::Main> m_choice;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::vector<bool> m_gray;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
