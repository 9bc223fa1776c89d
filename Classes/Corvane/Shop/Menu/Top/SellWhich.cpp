/*
 * Asks whether weapons or items are to be sold and pushes the matching selling list. The shop type
 * is only carried along: it picks the title and is handed to the list.
 */
#include "Corvane/Shop/Menu/Top/SellWhich.h"

#include "Corvane/Menu/Manager.h"
#include "Corvane/Shop/Menu/Internal/Sell/Item.h"
#include "Corvane/Shop/Menu/Internal/Sell/Weapon.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

namespace {

class SellWhichImpl final : public SellWhich {
public:
  explicit SellWhichImpl(SHOP_ITEM_TYPE type) : m_type(type) {}
  using Top::Base::setup;

  void setup() override { Base::setup(true); }
  // The order of these texts fixes the meaning of the index in onDecided: 0 is weapons, 1 is
  // items.
  void setItemList() override { m_itemTexts = {getTextSellWeapon(), getTextSellItem()}; }
  std::string getHeaderText() const override { return getTextTitleName(m_type); }
  std::string getWinLeftText() const override { return getTextSell(); }
  unsigned getItemNum() const override { return 2; }

  void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    Corvane::Menu::Manager* manager = getMenuManager();
    if (manager == nullptr) return;
    if (info.index == 0) {
      // The list is wrapped again as a menu base, the type push is given; the RefPtr from create
      // lives until the end of the statement, so the list survives the change of hands.
      manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(Internal::Sell::Weapon::create(m_type).get()));
    } else if (info.index == 1) {
      manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(Internal::Sell::Item::create(m_type).get()));
    }
  }

private:
  SHOP_ITEM_TYPE m_type;
};

}  // namespace

tovix2d::RefPtr<SellWhich> SellWhich::create(SHOP_ITEM_TYPE type) {
  return Tovix2dEx::createNode<SellWhichImpl, SellWhich>(type);
}

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
