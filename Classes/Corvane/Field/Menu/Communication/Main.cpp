/*
 * Runs a small state machine that asks for confirmation, saves the game, reports the result and
 * then leaves the field. A button press opens a question box, whose callbacks only set flags;
 * update() picks them up and moves through Saving, Result and Leaving. m_box holds whichever
 * notice is current, and one touch listener, armed by listenOnce, carries the player past the
 * result text. A failed save returns the window to Idle instead of leaving.
 */
#include "Corvane/Field/Menu/Communication/Main.h"

#include <functional>
#include <memory>
#include <string>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/RecordAccess.h"
#include "Script/State.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventListenerTouchOneByOne.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Communication {

namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr const char* kTitle = "\xE9\x80\x9A\xE4\xBF\xA1";
constexpr int kSavingFrames = 30;
constexpr int kLeaveFrames = 20;
constexpr uint32_t kOpaqueBlack = 0x000000FFu;

// Puts a box on the front layer at once and hands back a reference, which the caller stores in
// m_box so that closeBox can take it down. The boxes opened with an empty button list here are
// ended by closeBox, not by an answer.
tovix2d::RefPtr<NoticeWindow> showText(NoticeWindow::eType type, std::vector<NoticeWindow::eButton> buttons,
                                       unsigned char file, unsigned short number) {
  tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(type, std::move(buttons), false, true);
  box->setText(Ui::Utils::message(4, file, number));
  return box;
}

class MainImpl final : public Main {
public:
  ~MainImpl() override {
    // The listener is registered by priority, not tied to this node, and its lambdas hold a bare
    // this, so it has to be removed by hand.
    if (m_touchListener) getEventDispatcher()->removeEventListener(m_touchListener.get());
    // The box outlives the window on its layer: it must neither stay up nor call back into it.
    if (m_box) {
      m_box->setCallback(nullptr);
      m_box->setCallbackClose(nullptr);
      m_box->close();
    }
    m_box.reset();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/network/kz_menu_communication_02.ccreator"; }

  eState getState() const override { return m_state.Current(); }

  void setup() override {
    setupCloseButton(true, false);
    m_header = Corvane::Menu::Header::create();
    tovix2d::Node& header = Tovix2dEx::child(*this, "header");
    header.addChild(m_header.get());
    if (dynamic_cast<tovix2d::Scene*>(&header) == nullptr) Tovix2dEx::adjustPosition(*m_header);
    m_header->setTitleName(kTitle);
    tovix2d::Node& top = Tovix2dEx::child(*this, "node_win_top");
    const char* names[2] = {"node_btn_01", "node_btn_02"};
    for (int i = 0; i < 2; ++i) {
      m_buttons[i] = Corvane::Menu::Button::Basic::create();
      // The index doubles as the eSelectCommunication value, so the order of names must match the
      // enum: 0 is OnlineBattle, 1 is OnlineLobby.
      m_buttons[i]->setup(&Tovix2dEx::child(top, names[i]), i, [this, i](const Corvane::Menu::Button::CallbackInfo&) {
        Corvane::Menu::Se::playOpenWindow();
        onDecided(static_cast<eSelectCommunication>(i));
      });
    }
    m_menuId = 3;
    m_closeTargetId = 1;
    m_openEffect = 1;
    m_closeEffect = 2;
    m_keepLowerVisible = false;
    m_isPreset = false;
    m_forceBackButton = true;
    m_ownTouchBlock = true;
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    for (auto& b : m_buttons) {
      // The check lets enable() run before setup() has made the buttons.
      if (b) b->setEnable(on);
    }
    enableBackCloseButton(on);
  }

  void returnSetup() override { enable(true); }

  void onDecided(eSelectCommunication mode) override {
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Yes, NoticeWindow::No},
                                                     false, true);
    m_box->setIndexText(kTitle);
    m_box->setText(Ui::Utils::message(4, 0, mode == OnlineBattle ? 2 : 3));
    // Yes disables the window straight away, so its buttons stay off while the box closes and the
    // save runs. The mode is kept in m_mode because the Leaving state needs it much later.
    m_box->setCallback([this, mode](NoticeWindow&, NoticeWindow::eButton b) {
      if (b == NoticeWindow::Yes) {
        enable(false);
        m_confirmed = true;
        m_mode = mode;
      } else {
        m_confirmed = false;
      }
    });
    // The box is still closing itself here: the saving text follows in the next update.
    m_box->setCallbackClose([this] { m_startSaving = m_confirmed; });
  }

  int32_t update() override {
    const int32_t result = WindowBase::update();
    // True on the first update of a state. The save, the result box and the fade hang on it and
    // would otherwise be repeated on each update.
    const bool first = m_state.Current() != m_state.Previous() || m_state.frameCount == 0;
    if (m_startSaving) {
      m_startSaving = false;
      m_box = showText(NoticeWindow::Standard, {}, 69, 4);
      m_state.SetNext(Saving);
    }
    switch (m_state.Current()) {
      case Saving:
        if (first) {
          if (StaticInstance::mBackupOperator) {
            if (StaticInstance::mFieldMain) {
              // The field is exported before the backup runs, so that the save can hold the
              // field's present data.
              StaticInstance::mFieldMain->Export(SynGame_GetFldInfo(), false);
            }
            m_saveResult = StaticInstance::mBackupOperator->BackupSaveData();
          } else {
            // No save operator is a failed save, not a silent success.
            m_saveResult = -1;
          }
          m_wait = kSavingFrames;
        } else if (m_wait-- <= 1) {
          m_state.SetNext(Result);
        }
        break;
      case Result:
        if (first) showResult();
        break;
      case Leaving:
        if (first) {
          closeBox();
          if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->bgmStop(kLeaveFrames);
          if (Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(kOpaqueBlack, kLeaveFrames);
        } else {
          const Common::GameFade* fade = StaticInstance::GetGameFadeMain();
          // Polled on each update after the first. A missing fade counts as finished, but without
          // a field the state stays Leaving and tries again.
          if ((fade == nullptr || fade->isEnd()) && StaticInstance::mFieldMain) {
            if (m_mode == OnlineBattle) {
              StaticInstance::mFieldMain->changeAnybodyBattle();
            } else {
              StaticInstance::mFieldMain->ChangeNetworkLobby(false);
              setCloseProc();
            }
            m_state.SetNext(Idle);
          }
        }
        break;
      default:
        break;
    }
    m_state.Update();
    return result;
  }

private:
  // Clearing m_box makes a second call do nothing, so callers need not know whether a box is up.
  void closeBox() {
    if (m_box) m_box->close();
    m_box = nullptr;
  }

  void showResult() {
    closeBox();
    // Zero alone is success. On failure the touch undoes the enable(false) made by the Yes answer,
    // so the player can choose again; on success the window stays disabled and the Leaving state
    // closes the box.
    if (m_saveResult != 0) {
      m_box = showText(NoticeWindow::Standard, {}, 69, 9);
      listenOnce([this] {
        closeBox();
        enable(true);
        Corvane::Menu::Se::playDecide();
        m_state.SetNext(Idle);
      });
      return;
    }
    Corvane::Menu::Se::playOpenWindow();
    m_box = showText(NoticeWindow::Standard, {}, 69, 8);
    listenOnce([this] {
      Corvane::Menu::Se::playDecide();
      m_state.SetNext(Leaving);
    });
  }

  // A touch anywhere, once, runs onTouch; the touch goes to no one else.
  void listenOnce(std::function<void()> onTouch) {
    m_onTouch = std::move(onTouch);
    m_touchActive = true;
    // The listener is made once and kept; later calls only swap the action and arm it again.
    if (m_touchListener) return;
    m_touchListener = tovix2d::EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(true);
    // Returning false while unarmed leaves the touch unclaimed, so the kept listener does not
    // block the window's buttons.
    m_touchListener->onTouchBegan = [this](tovix2d::Touch*, tovix2d::Event*) { return m_touchActive; };
    m_touchListener->onTouchEnded = [this](tovix2d::Touch*, tovix2d::Event*) {
      if (!m_touchActive) return;
      // Disarmed before the action runs, so an action may call listenOnce again without losing its
      // new arming.
      m_touchActive = false;
      // Run from a copy, because an action that calls listenOnce replaces m_onTouch while it is
      // still executing.
      const std::function<void()> run = m_onTouch;
      run();
    };
    getEventDispatcher()->addEventListenerWithFixedPriority(m_touchListener.get(), -1);
  }

  std::shared_ptr<Corvane::Menu::Button::Basic> m_buttons[2];
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  bool m_confirmed = false;
  eSelectCommunication m_mode = OnlineBattle;
  tovix2d::RefPtr<NoticeWindow> m_box;
  Vop::State<eState> m_state;
  int32_t m_wait = 0;
  int32_t m_saveResult = 0;
  tovix2d::RefPtr<tovix2d::EventListenerTouchOneByOne> m_touchListener;
  std::function<void()> m_onTouch;
  bool m_touchActive = false;
  // Set by the box's close callback and cleared by the next update(), which starts the save.
  bool m_startSaving = false;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Communication
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
