/*
 * Shows the stored save with a yes and a no button and, on yes, fades out into the field scene.
 * The buttons are wired in setupCallback(), which MenuBase::setup() calls once the panels exist.
 * m_state moves one way, from Waiting through FadingOut to SceneRequested: load() starts the fade
 * and update() asks for the scene when it is over.
 */
#include "Corvane/Menu/SaveLoad/CorvaneLoadMenu.h"

#include "App/ChangeScene.h"
#include "App/MainSlots.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/BackKey.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameTimer.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

namespace {

constexpr int kLeaveFrames = 20;
constexpr uint32_t kOpaqueBlack = 0x000000FFu;

using Button = Modal::ButtonSet::eButton;

class CorvaneLoadMenuImpl final : public CorvaneLoadMenu {
public:
  std::string titleName() const override { return Ui::Utils::message(4, 11, 6); }
  std::string message() const override { return Ui::Utils::message(4, 11, 29); }
  eLoadState getLoadState() const override { return m_state; }

  void setupCallback() override {
    getSaveInfo()->showSaveFile();
    Modal::ButtonSet& buttons = *getButtonSet();
    buttons.setButtonCallback(Button::Yes, [this](tovix2d::Node&) { load(); });
    buttons.setButtonCallback(Button::No, [this](tovix2d::Node&) { back(false); });
    buttons.setButtons({Button::Yes, Button::No});
  }

  void onCancelBack() override { back(true); }

  void load() override {
    // A second press during the fade must not import the field again or restart the fade.
    if (m_state != Waiting) return;
    if (StaticInstance::mFieldMain) StaticInstance::mFieldMain->Import(SynGame_GetFldInfo());
    SynGame_SetEvtBitFlg(1851, 0);
    SynGame_StopPlyTimer(false);
    // Goes through MenuBase::enable(), so the button set and the menu's back key are both turned
    // off for the fade.
    enable(false);
    if (StaticInstance::m_back_key) StaticInstance::m_back_key->clearAll();
    m_state = FadingOut;
    if (::SoundPlayer* sound = Main::SoundPlayer()) sound->bgmStop(kLeaveFrames);
    if (Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(kOpaqueBlack, kLeaveFrames);
  }

  int32_t update() override {
    // The qualified call runs the inherited update; an unqualified one would call this override
    // again without end.
    const int32_t result = CorvaneLoadMenu::update();
    if (m_state == FadingOut) {
      const Common::GameFade* fade = StaticInstance::GetGameFadeMain();
      // With no fade object there is nothing to wait for, so the scene is requested on the first
      // update after load().
      if (fade == nullptr || fade->isEnd()) {
        // Leaving FadingOut here makes the scene request happen once.
        m_state = SceneRequested;
        Main::ChangeScene(SceneField::Create, true);
      }
    }
    return result;
  }

private:
  // Shared by the no button and the back key; the cancel sound is played here for the key alone.
  // Once load() has left Waiting, going back is refused.
  void back(bool fromKey) {
    if (m_state != Waiting) return;
    if (fromKey) Se::playCancel();
    setBackProc();
    enable(false);
  }

  eLoadState m_state = Waiting;
};

}  // namespace

tovix2d::RefPtr<CorvaneLoadMenu> CorvaneLoadMenu::create() {
  return Tovix2dEx::createNode<CorvaneLoadMenuImpl, CorvaneLoadMenu>();
}

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
