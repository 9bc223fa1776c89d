#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the online menus' connection and error handling need of the screens: message boxes,
// the open-window sound, the main-screen fade, the current scene and the way back to the
// field. The connection lives with the battle, below the menus, so the application fills the
// hooks with the menus' own (installScreens). A hook left empty does the least: a message box
// is only kept (open until closed through its handle), no fade runs, the online top is not
// the current scene, and nothing is restored.
namespace Corvane {
namespace Network {
namespace Menu {

struct MessageId {
  int group = 0;
  int file = 0;
  int number = 0;
};

struct NoticeRequest {
  int type = 0;
  std::vector<int> buttons;
  bool flag1 = false;
  bool flag2 = true;
  MessageId title{};
  MessageId text{};
  // Shown right after the text (an error's own text).
  std::string textTail;
  bool waitingMark = false;
  std::function<void()> onClose;
};

// One open message box; closing runs its close callback once.
class Notice {
public:
  explicit Notice(NoticeRequest request) : m_request(std::move(request)) {}
  virtual ~Notice() = default;
  const NoticeRequest& request() const { return m_request; }
  bool isOpen() const { return m_open; }
  // The player pressed a button, or the owner closed it: the box on screen goes too.
  void close() {
    if (!m_open) return;
    m_open = false;
    std::function<void()> closeView = std::move(m_closeView);
    m_closeView = nullptr;
    if (closeView) closeView();
    std::function<void()> onClose = std::move(m_request.onClose);
    m_request.onClose = nullptr;
    if (onClose) onClose();
  }
  // How the box drawn for this notice is taken off the screen; the box itself, closing on a
  // press, drops it first.
  void setViewCloser(std::function<void()> closeView) { m_closeView = std::move(closeView); }
  // Closes without running the close callback.
  void dismiss() {
    m_request.onClose = nullptr;
    close();
  }

private:
  NoticeRequest m_request;
  std::function<void()> m_closeView;
  bool m_open = true;
};

struct Screens {
  std::function<void(const std::shared_ptr<Notice>&)> showNotice;
  std::function<void()> playOpenWindow;
  // A window sound already plays (a notice then adds none).
  std::function<bool()> isWindowSoundPlaying;
  // Towards full opacity (out) or full transparency, over frames.
  std::function<void(bool out, int frames)> startFade;
  std::function<bool()> isFadeRunning;
  std::function<bool()> isOnlineTopCurrent;
  std::function<void()> restoreData;
  std::function<void()> restoreTeamSetup;
  std::function<void()> backField;
  // Asks the battle scene to end at once.
  std::function<void()> forceExitBattle;
};

void setScreens(Screens screens);
const Screens& screens();
// The application's hooks: the menus' message boxes and sounds, the main-screen fade, the
// scene manager, the saved game data and the battle scene (defined with the application).
void installScreens();
// Opens a message box through the hooks; every box opened stays listed until it closes.
std::shared_ptr<Notice> openNotice(NoticeRequest request);
std::vector<std::shared_ptr<Notice>> openNotices();

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
