/*
 * Asks whether a weapon should be equipped at once or only bought. The equip row buys nothing
 * itself: it pushes MonsterSelect with the same item and price, and the purchase waits there for a
 * monster. The other row buys here through buyOnly, shows the result in a notice and closes the
 * prompt when that is decided.
 */
#include "Corvane/Shop/Menu/Top/Equip.h"

#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Shop/Menu/Internal/Buy/Base.h"
#include "Corvane/Shop/Menu/MonsterSelect.h"
#include "Corvane/Ui/Utils.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

namespace {

using Corvane::Menu::Window::NoticeWindow;
// The values are row positions, so they must follow the order of the texts in setItemList;
// getItemNum must match their number.
enum Row : unsigned { EquipRow = 0, DontEquipRow = 1 };

class EquipImpl final : public Equip {
public:
  EquipImpl(int item, int price) : m_item(item), m_price(price) {}
  using Top::Base::setup;

  void setup() override { Base::setup(true); }
  void setItemList() override { m_itemTexts = {getTextEquip(), getTextDontEquip()}; }
  std::string getHeaderText() const override { return getTextBuyConfirm(); }
  std::string getWinLeftText() const override { return getTextBuy(); }
  unsigned getItemNum() const override { return 2; }

  void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    if (info.index == EquipRow) {
      if (Corvane::Menu::Manager* manager = getMenuManager()) {
        // This prompt stays open under the monster choice, whose backToShop looks it up among the
        // manager's menus and closes it.
        manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(Shop::Menu::MonsterSelect::create(m_item, m_price).get()));
      }
    } else if (info.index == DontEquipRow) {
      buyOnly();
    }
  }

private:
  void buyOnly() {
    Corvane::Menu::Se::playMoneyClink();
    Corvane::Menu::Se::playDecide();
    // Turning the decide sound down to 0 right after starting it leaves the money sound in front.
    Corvane::Menu::Se::setVolume(Corvane::Menu::Se::Decide, 0.0F, 0);
    // The price goes first, the reverse of the constructor's order; both are int, so a swap would
    // compile without complaint.
    const int32_t uid = Internal::Buy::Base::execBuy_price(m_price, m_item);
    // Comes after the purchase, so that the status display is refreshed with its outcome.
    refreshStatus();
    enable(false);
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, false, true);
    box->setIndexText(Ui::Utils::message(4, 42, 73));
    if (uid == 0) {
      // The equipment stock was full: nothing was bought or paid.
      box->setText(Internal::Base::getTextItemOver());
    } else {
      // The name is put in the macro buffer before message 74 is fetched; keep that order. With no
      // name found, the buffer keeps what it held.
      if (const unsigned char* name = GetMessageStartPoint(3, 0, static_cast<unsigned>(m_item))) {
        SetMcrMesBuf_ExitMsg(name, 0);
      }
      box->setText(Ui::Utils::message(4, 42, 74));
    }
    // The reference in the callback keeps the prompt alive until the notice is done with it.
    tovix2d::RefPtr<EquipImpl> self(this);
    box->setCallback([self](NoticeWindow&, NoticeWindow::eButton) { self->setBackProc(); });
  }

  int m_item;
  int m_price;
};

}  // namespace

tovix2d::RefPtr<Equip> Equip::create(int item, int price) { return Tovix2dEx::createNode<EquipImpl, Equip>(item, price); }

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
