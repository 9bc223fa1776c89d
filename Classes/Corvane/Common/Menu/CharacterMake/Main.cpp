/*
 * Runs the maker from its opening fade to its closing one. Initialisation prepares the stage and a
 * nested menu manager and pushes the first window; update then drives both until the nested
 * manager reports Back or Close, or the cancel question is answered with Yes. Either way the proc
 * becomes kClosing, which starts the music pause and the fade, and Close is reported only once the
 * main fade has ended. The two answers of the cancel question share m_acted, so only the first one
 * counts.
 */
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"

#include <memory>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/Top.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/Modal/Infomation.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "OldMenu/PlayerSetting.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_wall_chara_make.ccreator";
constexpr unsigned kNoticeSe = 16777938;
constexpr unsigned kQuietedSe = 16777933;
constexpr float kTapLimit = 1.0f;

using Infomation = ::Corvane::Menu::Window::Modal::Infomation;

// Without a main fade nothing is started, and fadeEnded then counts as true, so closing still
// completes.
void fadeMain(uint32_t to) {
  if (GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(to, Main::kFadeFrames);
}

class MainImpl final : public Main {
public:
  explicit MainImpl(eCreateType createType) : m_createType(createType) {
    // The wall does not slide; it leaves with its own fade.
    m_openEffect = 0;
    m_closeEffect = 0;
    m_menuId = 0;
    m_closeTargetId = 1;
    m_backTargetId = 0;
  }
  ~MainImpl() override {
    // The callback captures this, so it must not outlive the object.
    if (m_info) m_info->removeBackKeyCallback();
    // The windows reach the stage through this Main, so they are popped before the stage is
    // released.
    if (m_manager) m_manager->popAll();
    m_stage.reset();
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->bgmPlay(kBgm);
    tovix2d::Node& area = Tovix2dEx::child(*this, "node_screen_tap_area");
    if (tovix2d::Node* root = getRootNode()) area.setPosition(area.getPosition() + root->getPosition());
    area.setLocalZOrder(1);
    m_stage->onCreate(area, kTapLimit);
    m_manager = ::Corvane::Menu::Manager::create();
    nodeTree().addChild(m_manager.get(), 2);
    for (GameFade* fade : {StaticInstance::GetGameFadeMain(), StaticInstance::GetGameFadeSub()}) {
      if (fade != nullptr) fade->startFromCurrent(0, kFadeFrames);
    }
    // Pushed last, since Top receives this Main and can ask it for the stage and the manager.
    m_manager->push(Top::create(this, m_createType));
  }

  int32_t update() override {
    if (getProc() == Close) return fadeEnded() ? Close : 0;
    if (getProc() == Back) return Back;
    // A step of a single update: it starts the pause and the fade, then hands over to the close
    // proc. Later updates return 0 until the fade is over, and no longer run the stage or the
    // nested manager.
    if (getProc() == kClosing) {
      if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->bgmPause(true, kFadeFrames);
      fadeMain(255);
      setCloseProc();
      return 0;
    }
    m_stage->onUpdate();
    // When both sounds are playing at once, only kQuietedSe is stopped.
    if (::SoundPlayer* sound = ::Main::SoundPlayer(); sound != nullptr && sound->checkPlaySame(kNoticeSe) &&
                                                      sound->checkPlaySame(kQuietedSe)) {
      sound->seStopId(kQuietedSe, 0);
    }
    const int32_t result = m_manager->update();
    // Either result from the nested manager ends the whole maker. This update still returns 0; the
    // closing work begins with the next one.
    if (result == Back || result == Close) {
      m_stage->resetTouchControllerForImage();
      setProc(kClosing);
    }
    return 0;
  }

  void setupCancelModal() override {
    // An earlier No leaves the flag set, so without this reset a second question would ignore both
    // answers.
    m_acted = false;
    m_info = Infomation::create(Infomation::YesNo);
    m_manager->push(tovix2d::RefPtr<::Corvane::Menu::Base>(m_info.get()));
    const bool newGame = m_createType == eCreateType_NewGame;
    m_info->setText(makerMessage(newGame ? 323 : 319));
    m_info->setIndex(makerMessage(newGame ? 325 : 324));
    m_info->setCallbackTap(Infomation::Yes, [this](const ::Corvane::Menu::Button::CallbackInfo&) { cancelMaker(); });
    m_info->setCallbackTap(Infomation::No, [this](const ::Corvane::Menu::Button::CallbackInfo&) { keepMaking(); });
    // The back key counts as No.
    m_info->setBackKeyCallback([this] { keepMaking(); });
  }

  CustomImageTop* getCustomImageTop() const override { return m_stage.get(); }
  eCreateType getCreateType() const override { return m_createType; }
  ::Corvane::Menu::Manager* getManager() const override { return m_manager.get(); }

private:
  static bool fadeEnded() {
    const GameFade* fade = StaticInstance::GetGameFadeMain();
    return fade == nullptr || fade->isEnd();
  }

  void cancelMaker() {
    if (m_acted || !m_info) return;
    m_acted = true;
    ::Corvane::Menu::Se::playDecide();
    m_info->setCloseProc();
    fadeMain(255);
    // Only a repeated making reports result 2 here; the other types leave mResult untouched.
    if (m_createType == eCreateType_Again) {
      if (PlayerSetting* setting = PlayerSetting::GetInstance()) setting->mResult = 2;
    }
    setProc(kClosing);
    m_info->removeBackKeyCallback();
  }

  // Closes only the question: the proc of Main is not changed, so the maker carries on.
  void keepMaking() {
    if (m_acted || !m_info) return;
    m_acted = true;
    ::Corvane::Menu::Se::playCancel();
    m_info->setCloseProc();
    m_info->removeBackKeyCallback();
  }

  eCreateType m_createType;
  // Created with the object, so it already exists when initializeCallback calls onCreate on it.
  std::shared_ptr<CustomImageTop> m_stage = CustomImageTop::create();
  tovix2d::RefPtr<::Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<Infomation> m_info;
  bool m_acted = false;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(eCreateType createType) { return Tovix2dEx::createNode<MainImpl, Main>(createType); }

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
