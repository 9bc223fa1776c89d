/*
 * Drives a match search against one player ID as a small state machine kept in the menu's process
 * value. update() starts the search on the connection, opens a notice box for the current process
 * and closes that box when the search ends or the match has been shown long enough. The box's
 * close callback then picks the next process, Matched, NotMatched or Leave, and update() turns
 * Leave into a back. An empty m_box is the signal to open the box of the current process.
 */
#include "Corvane/Network/Menu/WiFi/Battle/SearchID.h"

#include "App/MainQenBattle.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/Utils.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/tovix2d.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

using Corvane::Menu::Window::NoticeWindow;

// The match stays this long; its box has no working button.
constexpr float kMatchedSeconds = 2.0f;
// Matching by player ID, for three minutes.
constexpr int kMatchingType = 3;
constexpr int kSearchSeconds = 180;

class SearchIDImpl final : public SearchID {
public:
  SearchIDImpl(std::string playerId, std::string name) : m_playerId(std::move(playerId)), m_name(std::move(name)) {
    m_menuId = 0;
    m_closeTargetId = 3;
    m_backTargetId = 2;
    m_openEffect = 3;
    m_closeEffect = 3;
    m_keepLowerVisible = true;
    m_forceBackButton = false;
  }

  // The box callbacks and the disconnect callback capture this, so both are removed before the
  // object goes.
  ~SearchIDImpl() override {
    dropBox();
    if (QenBattleBasic* c = ::Main::qenBattleBasic()) c->clearDisconnectedCallback();
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    if (m_name.empty()) m_name = Ui::Utils::message(4, 24, 49);
    if (QenBattleBasic* c = ::Main::qenBattleBasic()) {
      // On a disconnect the box goes without its close callback, which would otherwise choose a
      // next process; the menu closes instead of going back.
      c->setDisconnectedCallback([this] {
        dropBox();
        setCloseProc();
      });
    }
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_id_01").setString(Utils::convertUserIDToMessage(m_playerId));
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_name_01").setString(m_name);
    m_help = &Tovix2dEx::child(nodeTree(), "node_modal_help");
    setProc(StartSearch);
  }

  int32_t update() override {
    QenBattleBasic* c = ::Main::qenBattleBasic();
    if (c == nullptr) {
      setBackProc();
      return Base::update();
    }
    if (c->getErrorCode() != 0) {
      // The connection's error handling takes over.
      closeBox();
      return Base::update();
    }
    m_seconds += tovix2d::Director::getInstance()->getDeltaTime();
    if (getProc() == StartSearch) {
      m_box = nullptr;
      setProc(Matching);
      c->startMatching(kMatchingType, 0, 0, m_playerId, kSearchSeconds, false);
      m_seconds = 0.0f;
    }
    // A box still held, as after a cancel, keeps a second one from opening; in Leave
    // openBoxOfProcess opens nothing.
    if (!m_box) openBoxOfProcess(*c);
    if (m_box) {
      const bool searchEnded = getProc() == Matching && (c->isSearchTimeOver() || c->isMatchingFailed());
      // m_seconds restarts at zero when Matched begins, so at 2.0 the box still stands and on the
      // first frame beyond that it closes.
      if (searchEnded || (getProc() == Matched && m_seconds > kMatchedSeconds)) m_box->close();
    }
    if (getProc() == Leave) setBackProc();
    return Base::update();
  }

private:
  void openBoxOfProcess(QenBattleBasic& c) {
    const int32_t proc = getProc();
    if (proc != Matching && proc != Matched && proc != NotMatched) return;
    Corvane::Menu::Se::playOpenWindow();
    const std::vector<NoticeWindow::eButton> buttons{proc == NotMatched ? NoticeWindow::Decision
                                                                         : NoticeWindow::CancelCenter};
    m_box = NoticeWindow::createAndAddToParentNodde(*m_help, NoticeWindow::Standard, buttons, false, true);
    switch (proc) {
      case Matching:
        m_box->setText(Ui::Utils::message(4, 30, 15));
        m_box->setVisibleChara(true);
        // Leave is set before close() so that the close callback sees a cancel and returns without
        // judging the search.
        m_box->setCallback([this, &c](NoticeWindow& box, NoticeWindow::eButton) {
          setProc(Leave);
          box.close();
          c.disconnect();
        });
        m_box->setCallbackClose([this, &c] {
          if (getProc() == Leave) return;
          // A match is taken only without a timeout or search error and with the connection ready;
          // a timeout or error leads to NotMatched instead.
          if (!c.isSearchTimeOver() && !c.hasSearchError()) {
            if (c.isReady()) {
              m_box = nullptr;
              setProc(Matched);
              m_seconds = 0.0f;
            }
            return;
          }
          m_box = nullptr;
          setProc(NotMatched);
          c.resetClient();
        });
        break;
      case NotMatched:
        m_box->setText(Ui::Utils::message(4, 24, 52));
        m_box->setBackgroundColor(tovix2d::Color4B(0, 0, 0, 0));
        m_box->setCallbackClose([this] {
          m_box = nullptr;
          setProc(Leave);
        });
        c.disconnect();
        break;
      case Matched:
        m_box->setText(Ui::Utils::message(4, 24, 51));
        // The player can't cancel a match: the button is disabled, and the timer in update() ends
        // the box.
        m_box->setEnableButton(NoticeWindow::CancelCenter, false);
        m_box->setBackgroundColor(tovix2d::Color4B(0, 0, 0, 0));
        m_box->setCallbackClose([this] {
          m_box = nullptr;
          setProc(Leave);
        });
        break;
      default: break;
    }
  }

  // m_box is emptied before close(), so a callback run by close() finds no box held, while the
  // local reference keeps the box alive through the call.
  void closeBox() {
    if (!m_box) return;
    tovix2d::RefPtr<NoticeWindow> box = std::move(m_box);
    box->close();
  }

  // Closed without its close action.
  void dropBox() {
    // Both callbacks are cleared before close(), so closing can't change the process or reach into
    // a menu being destroyed.
    if (!m_box) return;
    tovix2d::RefPtr<NoticeWindow> box = std::move(m_box);
    box->setCallback({});
    box->setCallbackClose(nullptr);
    box->close();
  }

  std::string m_playerId;
  std::string m_name;
  tovix2d::RefPtr<NoticeWindow> m_box;
  float m_seconds = 0.0f;
  tovix2d::Node* m_help = nullptr;
};

}  // namespace

tovix2d::RefPtr<SearchID> SearchID::create(const std::string& playerId, const std::string& name) {
  return Tovix2dEx::createNode<SearchIDImpl, SearchID>(playerId, name);
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
