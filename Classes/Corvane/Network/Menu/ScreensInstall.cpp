/*
 * Fills a Screens table with small lambdas that reach the real windows, sounds, fades, scenes and
 * save functions, then hands it to setScreens. Most entries are plain forwards that cope with a
 * missing object by doing nothing or answering false. The notice entry is the one with a lifetime
 * to manage: window and notice can each end the other, and show wires both directions so that one
 * closing does not come back as a second.
 */
#include <memory>

#include "App/MainSlots.h"
#include "App/SceneWiFi.h"
#include "App/StaticInstance.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/Screens.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/VirtualSystem.h"
#include "Scene/SceneManager.h"

namespace Corvane {
namespace Network {
namespace Menu {

namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr uint32_t kOpaque = 0x000000FFu;
constexpr uint32_t kClear = 0x00000000u;

std::string text(const MessageId& id) {
  return Ui::Utils::message(static_cast<unsigned char>(id.group), static_cast<unsigned char>(id.file),
                            static_cast<unsigned short>(id.number));
}

// The notice drawn as the menus' message box: a press closes the notice (and its callback
// runs), the notice closed by its owner takes the box off the screen.
void show(const std::shared_ptr<Notice>& notice) {
  const NoticeRequest& r = notice->request();
  std::vector<NoticeWindow::eButton> buttons;
  for (int b : r.buttons) buttons.push_back(static_cast<NoticeWindow::eButton>(b));
  const auto type = r.type == 0 ? NoticeWindow::Standard : NoticeWindow::WithIndex;
  tovix2d::RefPtr<NoticeWindow> window = NoticeWindow::createAndAddToFront2DLayer(type, buttons, r.flag1, r.flag2);
  if (!window) return;
  // Only the indexed type gets a title; for request type 0 the title is ignored.
  if (type != NoticeWindow::Standard) window->setIndexText(text(r.title));
  window->setText(text(r.text) + r.textTail);
  window->setVisibleChara(r.waitingMark);
  std::weak_ptr<Notice> held = notice;
  // The window holds the notice weakly because the notice's closer below holds the window; a
  // strong pointer here would make a cycle that keeps both alive.
  window->setCallback([held](NoticeWindow&, NoticeWindow::eButton) {
    if (std::shared_ptr<Notice> n = held.lock()) {
      // The closer is dropped first, so a notice closed by a press does not try to close the
      // window that is reporting that press.
      n->setViewCloser(nullptr);
      n->close();
    }
  });
  notice->setViewCloser([window] {
    // Without this, closing from the owner's side could run the callback above.
    window->setCallback(nullptr);
    window->close();
  });
}

Corvane::Common::GameFade* mainFade() { return StaticInstance::GetGameFadeMain(); }

}  // namespace

void installScreens() {
  Screens s;
  s.showNotice = show;
  s.playOpenWindow = [] { Corvane::Menu::Se::playOpenWindow(); };
  s.isWindowSoundPlaying = [] {
    return Corvane::Menu::Se::checkPlaySame(Corvane::Menu::Se::Decide) ||
           Corvane::Menu::Se::checkPlaySame(Corvane::Menu::Se::Cancel);
  };
  s.startFade = [](bool out, int frames) {
    if (Corvane::Common::GameFade* fade = mainFade()) fade->startFromCurrent(out ? kOpaque : kClear, frames);
  };
  // Without a main fade the answer is false, so a caller waiting for the fade to end is not held
  // up.
  s.isFadeRunning = [] {
    const Corvane::Common::GameFade* fade = mainFade();
    return fade != nullptr && !fade->isEnd();
  };
  s.isOnlineTopCurrent = [] {
    const Vop::SceneManager* scenes = ::Main::SceneManager();
    return scenes != nullptr && dynamic_cast<const SceneWiFiTop*>(scenes->Current()) != nullptr;
  };
  s.restoreData = [] { VirtualSystem::RestoreData(0, false, true); };
  s.restoreTeamSetup = [] { VirtualSystem::RestoreTeamSetup(1); };
  s.backField = [] { Common::backField(); };
  s.forceExitBattle = [] {
    if (BattleMain* battle = BattleMain::GetInstance()) battle->ForceExitOrder();
  };
  setScreens(std::move(s));
}

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
