/*
 * Shows the key shop's four choices and opens the screen for the chosen one. The base menu asks
 * for the texts and the row count, then reports the tapped index to onDecided(), which creates the
 * matching window and pushes it on the manager this menu belongs to.
 */
#include "Corvane/KeyShop/Top/Main.h"

#include "Corvane/KeyShop/Buy/Item.h"
#include "Corvane/KeyShop/Create/Main.h"
#include "Corvane/KeyShop/Restore/Main.h"
#include "Corvane/KeyShop/Sell/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace KeyShop {
namespace Top {

namespace {

class MainImpl final : public Main {
public:
  using Top::Base::setup;
  InitializationParameter initializationParameter() override { return "2D/scene/key/kz_menu_key_top.ccreator"; }

  // The first menu of the field's manager: a close button; its scene has no back button.
  void setup() override { Base::setup(true); }

  void setItemList() override {
    // The order must follow eRow, since onDecided() reads the row index as one of its values. A
    // new row also needs a larger getItemNum() and its own case.
    m_itemTexts = {getTextKeyCreate(), getTextKeyBuy(), getTextKeyRestor(), getTextKeySell()};
  }
  std::string getHeaderText() const override { return getTextTitleName(); }
  unsigned getItemNum() const override { return 4; }

  void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    tovix2d::RefPtr<Corvane::Menu::Base> next;
    switch (info.index) {
      case Create: next = tovix2d::RefPtr<Corvane::Menu::Base>(KeyShop::Create::Main::create().get()); break;
      case Buy: next = tovix2d::RefPtr<Corvane::Menu::Base>(KeyShop::Buy::Item::create(SHOP_TYPE_KEY_MAA).get()); break;
      case Restore: next = tovix2d::RefPtr<Corvane::Menu::Base>(KeyShop::Restore::Main::create().get()); break;
      case Sell: next = tovix2d::RefPtr<Corvane::Menu::Base>(KeyShop::Sell::Main::create().get()); break;
      default: return;
    }
    // A menu without a manager has nowhere to push, and the new window is simply dropped.
    if (Corvane::Menu::Manager* manager = getMenuManager()) manager->push(next);
  }
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Top
}  // namespace KeyShop
}  // namespace Corvane
