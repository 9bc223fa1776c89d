#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/ChoiceTop.h"
#include "GameData/StoreParam.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

// A town shop's choice window: a header, a list of choices, a left caption and the gold.
class Base : public Corvane::Menu::ChoiceTop {
public:
  using Corvane::Menu::ChoiceTop::refreshStatus;
  using Corvane::Menu::ChoiceTop::setup;
  // Greyed rows can still be chosen: they answer with their refusal.
  void setup(bool closeButton) override;
  virtual std::string getWinLeftText() const = 0;
  virtual bool canSelectIcon(const Corvane::Menu::List::ItemCallbackInfo& /*info*/) const { return true; }

  InitializationParameter initializationParameter() override { return "2D/scene/shop/kz_menu_shop_top.ccreator"; }
  void returnSetup() override;

  void setGrayOut(unsigned row, bool on);
  bool isGrayOut(unsigned row) const;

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

  void redrawGray() override;

private:
  std::vector<bool> m_gray;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
