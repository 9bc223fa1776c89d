/*
 * Runs the notice screen one frame at a time, from an optional download to the last closed window.
 * Each update() first lets the inner menu manager run, then advances the download by one step, and
 * once that has settled and a second has passed it hands over to afterDownload() or
 * afterFailure(). Those two switch on m_view, pushing pages into the manager and answering 0 to
 * stay or Close to end. The records that showForced() walks are read in setup() without a
 * download, and after the merge with one.
 */
#include "Corvane/Title/Menu/OperatorInformation/Main.h"

#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Title/Menu/OperatorInformation/Network.h"
#include "Corvane/Title/Menu/OperatorInformation/Screens.h"
#include "Corvane/Title/Menu/OperatorInformation/Utility.h"
#include "Corvane/Title/Menu/QenClients.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace OperatorInformation {
namespace {

using Corvane::Menu::Window::NoticeWindow;

// Answers 2 when there is no backup operator, the same value Network uses when it is given no save
// function.
int saveNow() {
  BackupOperator* backup = StaticInstance::mBackupOperator.get();
  return backup != nullptr ? backup->BackupSaveData() : 2;
}

// Two counters run side by side: m_downloadStep follows the download and m_view the windows. The
// view moves only once stepDownload() no longer answers Running.
class MainImpl final : public Main {
public:
  // 0 forced notices then the list, 1 forced notices only, 2 close now, 3 wait for the windows.
  enum eViewState : int { ForcedThenList = 0, ForcedOnly = 1, CloseNow = 2, WaitWindows = 3 };

  MainImpl(eType type, bool download, bool waitWindow) : m_type(type), m_download(download), m_waitWindow(waitWindow) {
    // Back to the title below, not further.
    m_closeTargetId = 0;
    m_backTargetId = 0;
  }
  ~MainImpl() override {
    if (m_notice) m_notice->setCallback({});
    m_wait.reset();
  }

  void setup() override {
    // Client and driver exist only when a download was asked for, so clientIdle() and
    // afterFailure() test m_network for null.
    if (m_download) {
      m_client = createQenNoticeClient();
      m_network = Network::create(
          *m_client, [] { return tovix2d::Director::getInstance()->getDeltaTime(); }, saveNow);
      m_network->init();
    }
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    m_view = m_type == List ? ForcedThenList : ForcedOnly;
    m_next = 0;
    // With a download the reading waits for stepDownload(), because the merge can clear, add and
    // reorder the saved records.
    if (!m_download) m_records = Utility::getSaveDataArray();
  }

  // Step 0 lets one update pass, 1 drives the network, 2 reads the merged records, 3 ends in
  // Finished and 4 in Failed.
  eResult stepDownload() override {
    switch (m_downloadStep) {
      case 0:
        m_downloadStep = 1;
        break;
      case 1: {
        // Only a failed login answers 2. An error in the notice request itself still ends in 1, so
        // the saved notices are then shown as after a success.
        const int r = m_network->download();
        if (r == 1) m_downloadStep = 2;
        if (r == 2) m_downloadStep = 4;
        break;
      }
      case 2:
        m_records = Utility::getSaveDataArray();
        m_downloadStep = 3;
        break;
      case 3:
        // The client may still be working for the driver, so neither result is reported before it
        // is idle.
        if (m_network->canDispose()) return Finished;
        break;
      default:
        if (m_network->canDispose()) return Failed;
        break;
    }
    return Running;
  }

  int32_t update() override {
    const int32_t closed = m_manager->update();
    // Remembered in a member, since the manager answers anew each frame and the WaitWindows view
    // may need the fact later.
    if (closed == Close) m_listClosed = true;
    const eResult result = m_download ? stepDownload() : Finished;
    int32_t proc = 0;
    // Opens the wait window once, on the first update that finds the download running, and
    // restarts the timer so that the window gets its full second.
    if (result == Running && m_waitWindow) {
      m_waitWindow = false;
      m_timer = 0.0f;
      openNoticeWindow(Ui::Utils::message(4, 86, 8), false);
    } else if (result != Running && m_timer >= 1.0f) {
      m_wait.reset();
      proc = result == Finished ? afterDownload() : afterFailure();
    }
    if (m_timer < 1.0f) m_timer += tovix2d::Director::getInstance()->getDeltaTime();
    return proc != 0 ? proc : Corvane::Menu::Blank::update();
  }

private:
  bool windowOpen() const { return m_manager->getMenuCount() > 0; }
  bool clientIdle() const { return !m_network || m_network->canDispose(); }

  // The forced pages one at a time, in saved order; true once all have been shown.
  bool showForced() {
    if (windowOpen()) return false;
    while (m_next < m_records.size()) {
      // Advanced before the test, so no record is looked at twice. With records 0 and 2 of three
      // forced, the first call pushes 0, the call after it closes skips 1 and pushes 2, and the
      // one after that answers true. The index goes to Details as the saved slot.
      const std::size_t i = m_next++;
      if (Utility::isForceDisplayData(m_records[i])) {
        m_manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(Details::create(m_records[i], static_cast<int>(i), Force)));
        return false;
      }
    }
    return true;
  }

  // Moves the view on by at most one stage a call; the Close that follows ForcedOnly therefore
  // comes an update later.
  int32_t afterDownload() {
    switch (m_view) {
      case ForcedThenList:
        if (showForced()) {
          m_manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(OperatorInformation::List::create()));
          m_view = WaitWindows;
        }
        return 0;
      case ForcedOnly:
        if (showForced()) m_view = CloseNow;
        return 0;
      case CloseNow:
        return Close;
      case WaitWindows:
        return m_listClosed && !windowOpen() && clientIdle() ? Close : 0;
    }
    return 0;
  }

  // The forced pages are not shown after a failed login. The error text is opened once, because
  // the view changes to WaitWindows in the same call.
  int32_t afterFailure() {
    const std::string error = m_network ? m_network->getErrorString() : std::string();
    switch (m_view) {
      case WaitWindows:
        return !windowOpen() && clientIdle() ? Close : 0;
      case ForcedOnly:
        openNoticeWindow(Ui::Utils::message(4, 86, 5) + error, true);
        m_view = WaitWindows;
        return 0;
      case ForcedThenList:
        openNoticeWindow(Ui::Utils::message(4, 86, 6) + error, true);
        Corvane::Menu::Se::playOpenWindow();
        // The saved notices stay readable.
        m_manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(OperatorInformation::List::create()));
        m_view = WaitWindows;
        return 0;
      case CloseNow:
        return Close;
    }
    return 0;
  }

  // The error window has one button under the connection heading; the wait window none, and
  // its waiting figure runs.
  void openNoticeWindow(const std::string& text, bool errorStyle) {
    if (errorStyle) {
      m_notice = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, false, true);
      m_notice->setIndexText(Ui::Utils::message(4, 77, 15));
      m_notice->setText(text);
      return;
    }
    tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, false, true);
    box->setText(text);
    box->setVisibleChara(true);
    // Only the closer is kept for this window; update() drops it when the result is in and the
    // second is over.
    m_wait = box->createCloser();
  }

  eType m_type;
  bool m_download;
  bool m_waitWindow;
  // Declared before m_network, which holds a reference to it: members are destroyed in reverse
  // order, so the driver goes first.
  std::unique_ptr<NoticeClient> m_client;
  std::unique_ptr<Network> m_network;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  eViewState m_view = WaitWindows;
  int m_downloadStep = 0;
  bool m_listClosed = false;
  float m_timer = 0.0f;
  std::vector<OperatorInformationData> m_records;
  std::size_t m_next = 0;
  std::unique_ptr<NoticeWindow::Closer> m_wait;
  tovix2d::RefPtr<NoticeWindow> m_notice;
};

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> Main::create(eType type, bool download, bool waitWindow) {
  return Tovix2dEx::createNode<MainImpl, Corvane::Menu::Base>(type, download, waitWindow);
}

// MainImpl is local to this file, so the cast is how other code can recognise this menu.
bool Main::is(const Corvane::Menu::Base& menu) { return dynamic_cast<const MainImpl*>(&menu) != nullptr; }
bool Main::isForceDisplayData() { return Utility::isForceDisplayData(); }
bool Main::isUnreadData() { return Utility::isUnreadData(); }
bool Main::isConnectResult() { return Utility::getConnectedResult(); }
void Main::resetConnectResult() { Utility::setConnectedResult(false); }

}  // namespace OperatorInformation
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
