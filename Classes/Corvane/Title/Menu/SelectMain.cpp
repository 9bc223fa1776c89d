/*
 * Runs the start of the game as one state machine that MainImpl steps on each update: save check,
 * two logos, start notice, sign-in, then a fade into the title scene. SaveChecker and Logo keep
 * their own progress, and MainImpl polls finished and isEnd() to know when to move on. The steps
 * share the main fade: one that waits on it starts it on its first update and tests for its end on
 * later ones. The checker is kept after its step, because sign-in still reads noSaveFile and
 * isSaveChecked() tests for the object.
 */
#include "Corvane/Title/Menu/SelectMain.h"

#include <cstdint>
#include <memory>

#include "App/ChangeScene.h"
#include "App/MainSlots.h"
#include "App/SceneTitle.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/System/SignInCancelSave.h"
#include "Corvane/Title/Menu/TitleServices.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/InnerSaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameInit.h"
#include "Mobile/SpecConfig.h"
#include "Script/State.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/PlatformUtil.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/platform/FileUtils.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr uint32_t kOpaque = 0x000000FFu;
constexpr uint32_t kClear = 0x00000000u;
constexpr unsigned kWarningMe = 0x100002fu;
constexpr int kLowSpecBit = 1700;
constexpr int kBackKeyLevel = 4;

// Set when the sign-in step makes its request and cleared only by resetSignInStarted(), so it also
// holds for screens made later in the same process.
bool s_signInStarted = false;

Corvane::Common::GameFade* mainFade() { return StaticInstance::GetGameFadeMain(); }
// Without a main fade this does nothing, and mainFadeEnded() then answers true, so steps that wait
// on a fade pass through instead of hanging.
void fadeMain(uint32_t to, int frames) {
  if (Corvane::Common::GameFade* fade = mainFade()) fade->startFromCurrent(to, frames);
}
bool mainFadeEnded() {
  const Corvane::Common::GameFade* fade = mainFade();
  return fade == nullptr || fade->isEnd();
}

// Jumps to a state at once instead of queuing it. Previous, current and next get the same value,
// so no pending change survives, and the zero count makes the next step count as the first.
template <class E>
void forceState(Vop::State<E>& s, E e) {
  s.state = s.prevState = s.nextState = static_cast<int32_t>(e);
  s.sameStateCount = 0;
}

// Reads the save file at the start of a run. A file that fails its check has already been
// moved aside by the load before the fresh record is written over its name.
class SaveChecker {
public:
  // A valid save leaves finished true, so the screen moves on at its next update. One that fails
  // to load or validate is replaced by a fresh record, with a warning. With no save file, a fresh
  // record is written if the disk has room; otherwise the warning opens and nothing is written. A
  // null backup operator takes the no-file path and skips the write.
  void check() {
    BackupOperator* backup = StaticInstance::mBackupOperator.get();
    if (backup != nullptr && backup->CheckExistSaveFile()) {
      noSaveFile = false;
      if (backup->LoadSaveData() == BackupOperator::kLoaded && backup->IsInnerDataValid()) {
        // The flag belongs to the record just loaded, so it is read only after both tests have
        // passed.
        Vop::SpecConfig::SetLowSpecMode(SynGame_GetEvtBitFlg(kLowSpecBit) != 0);
        return;
      }
      SynGame_Init();
      backup->BackupSaveData();
      OpenWarning(55, 51, true);
      return;
    }
    noSaveFile = true;
    const std::string path = tovix2d::FileUtils::getInstance()->getWritablePath();
    if (Tovix2dEx::PlatformUtil::isAvailableDiscSpace(path, static_cast<int32_t>(InnerSaveData::kBufferSize))) {
      SynGame_Init();
      if (backup != nullptr) backup->BackupSaveData();
      return;
    }
    OpenWarning(57, 56, false);
  }

  // Clears finished, which holds the save check step until update() sees that the window has
  // closed. With playMe the button is hidden here already, so it cannot be pressed before the
  // first update() tests the effect.
  void OpenWarning(uint16_t heading, uint16_t text, bool playMe) {
    finished = false;
    warning = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, false, true);
    warning->setIndexText(Corvane::Ui::Utils::message(4, 2, heading));
    warning->setText(Corvane::Ui::Utils::message(4, 2, text));
    std::shared_ptr<bool> done = m_done;
    warning->setCallbackClose([done] { *done = true; });
    if (playMe) {
      if (SoundPlayer* player = ::Main::SoundPlayer()) player->mePlay(kWarningMe);
      warning->setVisibleButton(NoticeWindow::Decision, false);
    }
  }

  // The decide button waits for the musical effect to end.
  void update() {
    if (*m_done) {
      finished = true;
      *m_done = false;
      warning = nullptr;
    }
    if (!warning) return;
    const SoundPlayer* player = ::Main::SoundPlayer();
    warning->setVisibleButton(NoticeWindow::Decision, player == nullptr || !player->checkPlayMe());
  }

  bool noSaveFile = false;
  bool finished = true;
  tovix2d::RefPtr<NoticeWindow> warning;

private:
  // Shared with the window's close callback, which may outlive the checker.
  std::shared_ptr<bool> m_done = std::make_shared<bool>(false);
};

class SimpleCreator : public Tovix2dEx::CreatorHelper {
public:
  explicit SimpleCreator(std::string file) : m_file(std::move(file)) {}
  InitializationParameter initializationParameter() override { return m_file; }

private:
  std::string m_file;
};

// One logo: 20 frames in, 60 held, 20 out; a touch or the back key from the hold's second
// frame cuts the hold short.
class Logo final : public SimpleCreator {
public:
  enum SEQ : int { FadeIn = 0, Hold, FadeOut, End };

  explicit Logo(std::string file) : SimpleCreator(std::move(file)) {}
  ~Logo() override {
    if (m_backKey) m_backKey->disable();
  }

  // step() uses the touch node and the back key without a null test, so this must run before the
  // first step. Touch starts disabled because a logo cannot be skipped while it fades in.
  void initializeCallback() override {
    fadeMain(kOpaque, 1);
    m_touch = Tovix2dEx::FullScreenTouchNode::create(-1);
    m_touch->setEnable(false);
    m_touch->setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) { skip(); });
    addChild(m_touch.get());
    m_backKey = Corvane::System::BackKeyCallback::create();
  }

  void step() {
    const bool first = m_seq.sameStateCount == 0;
    switch (m_seq.Current()) {
      case FadeIn:
        if (first) {
          fadeMain(kClear, 20);
        } else if (mainFadeEnded()) {
          m_seq.SetNext(Hold);
        }
        break;
      case Hold:
        if (first) {
          // This step only loads the counter. The next one brings it to 59 and opens the skip; the
          // sixtieth countdown reaches 0 and starts the fade out.
          m_hold = 60;
        } else if (m_hold > 0) {
          if (--m_hold == 0) {
            m_seq.SetNext(FadeOut);
          } else {
            m_touch->setEnable(true);
            // Done once only, so a later hold step does not enable again a key that skip() has
            // disabled.
            if (!m_backKeySet) {
              m_backKeySet = true;
              m_backKey->set([this] { skip(); }, kBackKeyLevel);
              m_backKey->enable();
            }
          }
        }
        break;
      case FadeOut:
        if (first) {
          fadeMain(kOpaque, 20);
        } else if (mainFadeEnded()) {
          m_touch->setEnable(false);
          // Forced rather than queued, so isEnd() is true within this same step and MainImpl can
          // remove the logo without waiting for another update.
          forceState(m_seq, End);
          m_backKey->disable();
          return;
        }
        break;
      case End:
        return;
    }
    m_seq.Update();
  }

  bool isEnd() const { return m_seq.Current() == End; }

private:
  void skip() {
    m_seq.SetNext(FadeOut);
    m_backKey->disable();
  }

  Vop::State<SEQ> m_seq;
  int m_hold = 0;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  bool m_backKeySet = false;
  std::unique_ptr<Corvane::System::BackKeyCallback> m_backKey;
};

constexpr const char* kLogoFiles[] = {"2D/scene/title/kz_title_company_name.ccreator",
                                      "2D/scene/title/kz_title_logo_criware.ccreator"};

class MainImpl final : public Corvane::Menu::Base {
public:
  MainImpl() {
    m_openEffect = 0;
    m_closeEffect = 0;
  }
  // The key's callback captures this, so it is switched off before the object goes.
  ~MainImpl() override {
    if (m_backKey) m_backKey->disable();
  }


  void setup() override {
    forceState(m_seq, SelectMain::SaveCheck);
    setVisible(false);
    createFade(true);
    fadeMain(kOpaque, 1);
    m_backKey = Corvane::System::BackKeyCallback::create();
  }

  int32_t update() override {
    const bool first = m_seq.sameStateCount == 0;
    switch (m_seq.Current()) {
      case SelectMain::SaveCheck:
        if (first) {
          setVisible(true);
          fadeMain(kClear, 1);
          m_checker = std::make_unique<SaveChecker>();
          m_checker->check();
        } else {
          m_checker->update();
          if (m_checker->finished) {
            fadeMain(kOpaque, 1);
            m_seq.SetNext(SelectMain::CompanyLogo);
          }
        }
        break;
      case SelectMain::CompanyLogo:
      case SelectMain::MiddlewareLogo: {
        // Both logos share this case. The node is built when the pointer is empty and dropped at
        // its end, which makes the second logo build its own.
        if (!m_logo) {
          const int i = m_seq.Current() == SelectMain::CompanyLogo ? 0 : 1;
          m_logo = Tovix2dEx::createNode<Logo>(kLogoFiles[i]);
          addChild(m_logo.get());
        }
        m_logo->step();
        if (m_logo->isEnd()) {
          m_logo->removeFromParent();
          m_logo = nullptr;
          m_seq.SetNext(m_seq.Current() == SelectMain::CompanyLogo ? SelectMain::MiddlewareLogo
                                                                   : SelectMain::StartNotice);
        }
        break;
      }
      case SelectMain::StartNotice:
        if (first) openStartNotice();
        break;
      case SelectMain::SignIn:
        if (first) {
          // A stored cancel counts only together with a save file: with noSaveFile and read() both
          // true, the first half is false and sign-in is still requested. A request already made
          // in this run skips the step either way.
          const bool skip = (!m_checker->noSaveFile && Corvane::System::SignInCancelSave::read()) || s_signInStarted;
          if (skip) {
            m_seq.SetNext(SelectMain::FadeToTitle);
          } else {
            Services::requestSignIn();
            s_signInStarted = true;
          }
        } else if (!Services::isWaitingSignIn()) {
          // Reached from the update after the request at the earliest. Ending without a signed-in
          // account stores the mark that read() finds on a later start.
          if (!Services::isSignedIn()) Corvane::System::SignInCancelSave::store(true);
          m_seq.SetNext(SelectMain::FadeToTitle);
        }
        break;
      case SelectMain::FadeToTitle:
        if (first) {
          fadeMain(kOpaque, 20);
        } else if (mainFadeEnded()) {
          ::Main::ChangeScene(SceneTitle::Create, true);
          m_seq.SetNext(SelectMain::Done);
        }
        break;
      case SelectMain::Done:
        break;
    }
    m_seq.Update();
    return Corvane::Menu::Base::update();
  }

  SelectMain::SEQ sequence() const { return m_seq.Current(); }
  bool saveChecked() const { return m_checker != nullptr; }

private:
  void openStartNotice() {
    tovix2d::RefPtr<NoticeWindow> notice =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, false, true);
    notice->setText(Corvane::Ui::Utils::message(4, 10, 3));
    m_noticeCloser = notice->createCloser();
    m_touch = Tovix2dEx::FullScreenTouchNode::create(-1);
    m_touch->setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) { leaveStartNotice(); });
    addChild(m_touch.get());
    m_backKey->set([this] { leaveStartNotice(); }, kBackKeyLevel);
    m_backKey->enable();
  }

  // Called by both the touch and the back key. The test drops a call that comes after the sequence
  // has moved on, which would otherwise send it back to sign-in.
  void leaveStartNotice() {
    if (m_seq.Current() != SelectMain::StartNotice) return;
    m_seq.SetNext(SelectMain::SignIn);
    m_touch->setEnable(false);
    m_noticeCloser.reset();
    m_backKey->disable();
  }

  Vop::State<SelectMain::SEQ> m_seq;
  std::unique_ptr<SaveChecker> m_checker;
  tovix2d::RefPtr<Logo> m_logo;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  std::unique_ptr<NoticeWindow::Closer> m_noticeCloser;
  std::unique_ptr<Corvane::System::BackKeyCallback> m_backKey;
};

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> SelectMain::create() {
  return Tovix2dEx::createNode<MainImpl, Corvane::Menu::Base>();
}

SelectMain::SEQ SelectMain::getSequence(const Corvane::Menu::Base& menu) {
  const auto* impl = dynamic_cast<const MainImpl*>(&menu);
  return impl != nullptr ? impl->sequence() : Done;
}

bool SelectMain::isSaveChecked(const Corvane::Menu::Base& menu) {
  const auto* impl = dynamic_cast<const MainImpl*>(&menu);
  return impl != nullptr && impl->saveChecked();
}

bool SelectMain::isSignInStarted() { return s_signInStarted; }
void SelectMain::resetSignInStarted() { s_signInStarted = false; }

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
