/*
 * Runs the sale of a held key. The shared KeyListScreen supplies the list, and both the decision
 * button and a row tap end in useCurrentKey(), which names the key in a Yes/No box. Only Yes
 * reaches the deletion and the payment, after which the list, gold, detail and note are brought up
 * to date.
 */
#include "Corvane/KeyShop/Sell/Main.h"

#include "Corvane/Field/Menu/Door/KeyList.h"
#include "Corvane/KeyShop/KeyListScreen.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace KeyShop {
namespace Sell {

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Field::Menu::Door::KeyList;

class MainImpl final : public Main {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/key/kz_menu_sale.ccreator"; }

  void initializeCallback() override {
    KeyListScreen::Setup setup;
    setup.listType = Field::Menu::Door::kCreateSell;
    setup.sell = true;
    setup.onDecideButton = [this] { onDecideButton(); };
    setup.onRowDecide = [this] { useCurrentKey(); };
    m_screen.build(std::move(setup));
  }

  void setup() override {
    setupCloseButton(true, true);
    addBackButton();
  }
  void returnSetup() override { enable(true); }
  void enable(bool on) override { WindowBase::enable(on); }

  int32_t update() override {
    const int32_t r = WindowBase::update();
    if (r == Back || r == Close) m_screen.pause(false);
    return r;
  }

  void onDecideButton() override {
    if (!m_screen.checkSelection()) return;
    useCurrentKey();
  }

  void onSortButton() override { m_screen.onSortButton(); }

  void useCurrentKey() override {
    Corvane::Menu::Se::playDecide();
    const unsigned uid = m_screen.list()->getSelectKeyUid();
    const KEY_INFO* key = SynGame_GetKeyInfo(uid);
    // The decide sound has already played by now; a uid without a record just opens no box.
    if (key == nullptr) return;
    SetMcrMesBuf16_ExitMsg(keyNameWithLevel(*key, true).c_str(), 0);
    NoticeWindow& box = m_screen.openBox({NoticeWindow::Yes, NoticeWindow::No}, Ui::Utils::message(21, 0, 42));
    box.disableButtonSe();
    // The uid is captured instead of the record pointer, so the answer applies to the key named in
    // the box and its record is looked up afresh.
    box.setCallback([this, uid](NoticeWindow& w, NoticeWindow::eButton b) { onSaleDecision(w, b, uid); });
  }

  KeyList* getKeyList() const override { return m_screen.list(); }
  Field::Menu::Door::Detail::PageControl* getPageControl() const override { return m_screen.pages(); }

private:
  void onSaleDecision(NoticeWindow& box, NoticeWindow::eButton button, unsigned uid) {
    if (button != NoticeWindow::Yes) {
      Corvane::Menu::Se::playCancel();
      return;
    }
    Corvane::Menu::Se::playMoneyClink();
    // The price is computed from the key's record, so it must be read before SynGame_DelKey()
    // removes the key.
    const int price = Key::GetKeyPrice(SynGame_GetKeyInfo(uid));
    SynGame_DelKey(uid);
    m_screen.list()->updateList();
    // Gold at its top keeps 999,999: the rest of the price is lost.
    SynGame_AddGold(price);
    m_screen.refreshGold();
    m_screen.hideDetail();
    m_screen.refreshNote();
    box.close();
  }

  KeyListScreen m_screen{*this};
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Sell
}  // namespace KeyShop
}  // namespace Corvane
