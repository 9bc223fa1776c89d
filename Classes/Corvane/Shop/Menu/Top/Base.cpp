/*
 * Gives the shop's choice windows their common setup, caption texts and greyed rows. The grey
 * state lives in m_gray, one flag per row, apart from the row items that show it, so redrawGray
 * can paint it again from the flags. setup must run before flags are set, because it sizes the
 * vector and clears it.
 */
#include "Corvane/Shop/Menu/Top/Base.h"

#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Shop/Menu/Top/ShopTable.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameItem.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

Base::~Base() = default;

void Base::setup(bool closeButton) {
  ChoiceTop::setup(closeButton);
  m_gray.assign(getItemNum(), false);

  tovix2d::Node& left = Tovix2dEx::child(nodeTree(), "spr_win_left");
  const std::string leftText = getWinLeftText();
  if (leftText.empty()) {
    left.setVisible(false);
  } else {
    Tovix2dEx::child<tovix2d::Label>(left, "lab_index").setString(leftText);
  }
  refreshStatus();
}

void Base::returnSetup() {
  enable(true);
  refreshStatus();
}

void Base::redrawGray() {
  for (unsigned row = 0; row < m_gray.size(); ++row) {
    if (m_gray[row]) setGrayOut(row, true);
  }
}

void Base::setGrayOut(unsigned row, bool on) {
  // Without a choice list or such a row nothing happens at all; the flag is not remembered for
  // later either.
  if (!getChoice() || row >= getChoice()->getItems().size()) return;
  // m_gray is sized by getItemNum and the items are counted separately, so each has its own bounds
  // check.
  if (row < m_gray.size()) m_gray[row] = on;
  getChoice()->getItems()[row]->setGrayOutAll(on);
}

// A row outside m_gray, such as any row before setup, counts as not grey.
bool Base::isGrayOut(unsigned row) const { return row < m_gray.size() && m_gray[row]; }

// The Top:: prefix selects the free function from the shop table; without it the name would find
// this method and call itself forever.
std::string Base::getTextTitleName(SHOP_ITEM_TYPE type) { return Top::getTextTitleName(type); }
std::string Base::getTextBuy() { return Ui::Utils::message(4, 42, 0); }
std::string Base::getTextSell() { return Ui::Utils::message(4, 42, 1); }
std::string Base::getTextNotSell() { return Ui::Utils::message(4, 42, 2); }
std::string Base::getTextEquip() { return Ui::Utils::message(4, 42, 15); }
std::string Base::getTextDontEquip() { return Ui::Utils::message(4, 42, 16); }
std::string Base::getTextSellItem() { return Ui::Utils::message(4, 42, 70); }
std::string Base::getTextSellWeapon() { return Ui::Utils::message(4, 42, 71); }
std::string Base::getTextBuyConfirm() { return Ui::Utils::message(4, 42, 72); }

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
