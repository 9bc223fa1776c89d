/*
 * Opens a shop with its buy and sell rows and leads on to the matching menu. For buying,
 * getBuyList turns the shop type into the kind of list to push; for selling, SellWhich asks next
 * what to sell. SynGame_IsSellItem drives the sell row: while it returns 0 the row is grey, and
 * choosing it brings a notice in place of a menu. That state is checked at setup, on return and on
 * every update.
 */
#include "Corvane/Shop/Menu/Top/Main.h"

#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Shop/Menu/Internal/Buy/Item.h"
#include "Corvane/Shop/Menu/Internal/Buy/Weapon.h"
#include "Corvane/Shop/Menu/Internal/Buy/WiFi.h"
#include "Corvane/Shop/Menu/Top/SellWhich.h"
#include "Corvane/Shop/Menu/Top/ShopTable.h"
#include "GameData/SynGameItem.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

namespace {

// Row positions, in the order in which setItemList gives the texts.
enum Row : unsigned { BuyRow = 0, SellRow = 1 };

class ShopTopMainImpl final : public Main {
public:
  explicit ShopTopMainImpl(SHOP_ITEM_TYPE type) : m_type(type) {}
  using Top::Base::setup;

  void setup() override {
    Base::setup(true);
    Tovix2dEx::child(nodeTree(), "node_win_down", "spr_win_left").setVisible(false);
    // Has to follow Base::setup, which resets every grey flag to false.
    refreshSellRow();
  }
  // The top closes through its close button or the back key only.
  void addBackButton() override {}

  void setItemList() override { m_itemTexts = {getTextBuy(), getTextSell()}; }
  std::string getHeaderText() const override { return getTextTitleName(m_type); }
  std::string getWinLeftText() const override { return {}; }
  unsigned getItemNum() const override { return 2; }

  void returnSetup() override {
    Base::returnSetup();
    // The player may come back from selling the last thing that could be sold, so the row is
    // judged afresh.
    refreshSellRow();
  }
  int32_t update() override {
    const int32_t r = Base::update();
    refreshSellRow();
    return r;
  }

  void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    // Without a manager there is nowhere to push a menu, so the decision is dropped.
    Corvane::Menu::Manager* manager = getMenuManager();
    if (manager == nullptr) return;
    if (info.index == BuyRow) {
      tovix2d::RefPtr<Corvane::Menu::Base> list;
      // For example, a SHOP_TYPE_WEAPON_MAA shop gives Weapons and opens the weapon list, while
      // SHOP_TYPE_KEY_MAA gives None and returns before the push.
      switch (getBuyList(m_type)) {
        case BuyList::Items: list = tovix2d::RefPtr<Corvane::Menu::Base>(Internal::Buy::Item::create(m_type).get()); break;
        case BuyList::Weapons:
          list = tovix2d::RefPtr<Corvane::Menu::Base>(Internal::Buy::Weapon::create(m_type).get());
          break;
        case BuyList::Online: list = tovix2d::RefPtr<Corvane::Menu::Base>(Internal::Buy::WiFi::create(m_type).get()); break;
        case BuyList::None: return;
      }
      manager->push(list);
    } else if (info.index == SellRow) {
      // A grey row can still be decided, so the check is made here as well and not left to the
      // colour.
      if (SynGame_IsSellItem() == 0) {
        using Corvane::Menu::Window::NoticeWindow;
        Corvane::Menu::Utils::createNoticeWindowHelper(NoticeWindow::Standard, {NoticeWindow::Decision}, getTextNotSell(),
                                                       true);
        return;
      }
      refreshSellRow();
      // Base::returnSetup enables this window again when the player comes back.
      enable(false);
      manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(SellWhich::create(m_type).get()));
    }
  }

private:
  void refreshSellRow() {
    const bool gray = SynGame_IsSellItem() == 0;
    // Runs on every update, so the row's item is touched only when the state has changed.
    if (gray != isGrayOut(SellRow)) setGrayOut(SellRow, gray);
  }

  SHOP_ITEM_TYPE m_type;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(SHOP_ITEM_TYPE type) { return Tovix2dEx::createNode<ShopTopMainImpl, Main>(type); }

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
