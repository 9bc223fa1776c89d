/*
 * Runs the window in which gold ends a key's rest. The shared KeyListScreen shows the keys and
 * calls back here: a selection stores its price in m_price, and the decision button or a row tap
 * then reaches request(). That method opens either the shortage notice or the Yes/No box, and only
 * Yes changes the key and the gold. A selection has to come before request(), because the price it
 * compares and charges is the one the select callback stored.
 */
#include "Corvane/KeyShop/Restore/Main.h"

#include <string>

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
namespace Restore {

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Field::Menu::Door::KeyList;

class MainImpl final : public Main {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/key/kz_menu_sale.ccreator"; }

  void initializeCallback() override {
    KeyListScreen::Setup setup;
    setup.listType = Field::Menu::Door::kCreateRestore;
    setup.sell = false;
    setup.onDecideButton = [this] { onDecideButton(); };
    // A row tap goes straight to request(); only the button path runs checkSelection() first.
    setup.onRowDecide = [this] { request(m_screen.list()->getSelectKeyUid()); };
    setup.onSelectKey = [this](const KEY_INFO& key) {
      // Priced with the same MenuFixedTime clock that onRestoreDecision() later writes to the key.
      m_price = Key::GetKeyRestorePrice(&key, MenuFixedTime::GetTime());
      if (SynGame_GetGold() < m_price) m_screen.decisionButton()->expressEnable(false);
    };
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
    if (r == Back || r == Close) m_screen.pause(true);
    return r;
  }

  void onDecideButton() override {
    if (!m_screen.checkSelection()) return;
    request(m_screen.list()->getSelectKeyUid());
  }

  void onSortButton() override { m_screen.onSortButton(); }
  int32_t getRestorePrice() const override { return m_price; }

  KeyList* getKeyList() const override { return m_screen.list(); }
  Field::Menu::Door::Detail::PageControl* getPageControl() const override { return m_screen.pages(); }

private:
  // Gold equal to the price is enough.
  void request(unsigned uid) {
    // Both windows below dereference the key's record without a check of their own, so an unknown
    // uid has to stop here.
    if (SynGame_GetKeyInfo(uid) == nullptr) {
      Corvane::Menu::Se::playNG();
      return;
    }
    // A row tap does not pass through the disabled button, so the gold is tested again. With a
    // price of 500, 499 gold ends here and 500 goes on.
    if (SynGame_GetGold() < m_price) {
      Corvane::Menu::Se::playNG();
      notEnoughGoldWindow(uid);
      return;
    }
    Corvane::Menu::Se::playDecide();
    restoreWindow(uid);
  }

  void notEnoughGoldWindow(unsigned uid) {
    SetMcrMesBuf16_ExitMsg(keyNameWithLevel(*SynGame_GetKeyInfo(uid), false).c_str(), 0);
    m_screen.openBox({NoticeWindow::Decision}, Ui::Utils::message(21, 20, 7));
  }

  void restoreWindow(unsigned uid) {
    SetMcrMesBuf16_ExitMsg(keyNameWithLevel(*SynGame_GetKeyInfo(uid), false).c_str(), 0);
    // Copied so that the box charges the price it shows, even if m_price is rewritten before the
    // answer.
    const int price = m_price;
    SetMcrMesBuf_Num(price, 32);
    const std::string text = Ui::Utils::message(21, 20, 6) + "\n\n" + Ui::Utils::message(21, 0, 9) +
                             "　　:　　　　　G　" + std::to_string(price) + "\n" + Ui::Utils::message(21, 0, 11) +
                             ":　　　　　G　" + std::to_string(SynGame_GetGold());
    NoticeWindow& box = m_screen.openBox({NoticeWindow::Yes, NoticeWindow::No}, text);
    // onRestoreDecision() plays the cancel or money sound itself, so the box's own button sounds
    // are turned off.
    box.disableButtonSe();
    box.setCallback([this, uid, price](NoticeWindow& w, NoticeWindow::eButton b) { onRestoreDecision(w, b, uid, price); });
  }

  void onRestoreDecision(NoticeWindow& box, NoticeWindow::eButton button, unsigned uid, int price) {
    if (button != NoticeWindow::Yes) {
      Corvane::Menu::Se::playCancel();
      return;
    }
    Corvane::Menu::Se::playMoneyClink();
    SynGame_SetKeyTime(uid, MenuFixedTime::GetTime(), Corvane::ChangeCode::TimeSpan{});
    m_screen.list()->updateList();
    // The gold has to change before refreshGold(), or the screen would go on showing the old
    // count.
    SynGame_AddGold(-price);
    m_screen.refreshGold();
    m_screen.hideDetail();
    m_screen.refreshNote();
    box.close();
  }

  KeyListScreen m_screen{*this};
  int32_t m_price = 0;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Restore
}  // namespace KeyShop
}  // namespace Corvane
