// What the field shows over its view: the talk window, the top menu and the demo's interface,
// and the screen fades with the sub-states that wait for them.
#include "Tarno/Field/FieldMain.h"

#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Base/DataFileReport.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/System/FadeManager.h"
#include "GameData/SynGameFlag.h"
#include "Script/MessageWindow.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldFrameTrace.h"
#include "Tovix2dEx/File.h"

namespace {

constexpr int kFlagEndContentsClear = 1802;
constexpr int kFlagEndContentsFinish = 861;

sScript* script() { return StaticInstance::mScript.get(); }

}  // namespace

void FieldMain::OpenMsgWindow(const uint8_t* text) {
  if (!mpMessageWindow) return;
  mpMessageWindow->RequestOpenWindow(0, true);
  mpMessageWindow->SetMessage(text);
  EnterHold();
  m_msgHold = 1;
}

bool FieldMain::ForceOpenMsgWindow(const uint8_t* text) {
  if (!mpMessageWindow) return false;
  mpMessageWindow->ForceClose();
  OpenMsgWindow(text);
  return true;
}

bool FieldMain::OpenNonActiveMsgWindow(const uint8_t* text) {
  if (!mpMessageWindow || mpMessageWindow->IsOpen()) return false;
  OpenMsgWindow(text);
  return true;
}

namespace {

constexpr uint32_t kFadeBlack = 0x000000FFu;

}  // namespace

bool FieldMain::SubFadeOutWait(bool fadeOut) {
  if (m_subStep == 0) {
    if (fadeOut) FadeOut(kFadeBlack, true);
    StartBgmFade();
    EnterHold();
    m_subStep = 1;
    return false;
  }
  if (!IsFadeEnd(true, true) || IsBgmFadeRunning()) return false;
  FinishEndContentsOnExit();
  mState = kStateExit;
  return true;
}

void FieldMain::FinishEndContentsOnExit() {
  if (SynGame_GetEvtBitFlg(kFlagEndContentsFinish) == 0) return;
  SynGame_SetEvtBitFlg(kFlagEndContentsFinish, 0);
  if (!mpFieldKey || !mpFieldKey->IsEndContentsKey()) return;
  if (script() != nullptr) script()->StartFieldScript_FinishEndContents();
  // A cleared dungeon has no next floor to keep the key for.
  if (!mpFieldKey->GetPlayStatus().IsLastStage() && SynGame_GetEvtBitFlg(kFlagEndContentsClear) == 0) {
    m_keepKey = 1;
    setEndContentsKey();
  }
}

bool FieldMain::SubFadeOutWaitBoth() {
  if (mpPlayer) mpPlayer->ChangeAreaMoveOut();
  // A move out that holds the wait (the effect exit, holes) lets the fade end first.
  if (mpPlayer && mpPlayer->IsAreaMoveHeld() && m_subStep != 0) return false;
  if (!SubFadeOutWait(true)) return false;
  if (mpPlayer) mpPlayer->ChangeAreaMoveOutEnd();
  // A skipped demo's block does not outlive the change.
  if (sScript* s = script(); s != nullptr && s->mEndFlag != 0) s->ForceEnd();
  return true;
}

bool FieldMain::SubNoFadeOutWait() { return SubFadeOutWait(false); }

bool FieldMain::SubFadeInWait() {
  if (m_subStep == 0 && mpPlayer && mpPlayer->mAreaChangeMove != 0) {
    FieldFrameTrace::Step("player area move in");
    EnterHold();
    m_subStep = 1;
  }
  if (m_subStep == 1) {
    mpPlayer->ChangeAreaMoveIn();
    if (!IsFadeEnd(true, true) || mpPlayer->mAreaMoveCamera == 0) return false;
    FieldFrameTrace::Step("player area move in end");
    mpPlayer->ChangeAreaMoveInEnd();
  }
  Stop(m_fadeInStopMode);
  return true;
}

// The display is the bottom menu of the field's manager. A data folder without its scene (the
// field core's own tests) gets the controls without buttons.
void FieldMain::OpenTopMenu() {
  if (mMenuManager) return;
  mMenuManager = createHudMenuManager();
  if (Tovix2dEx::isFileExist(Corvane::Field::Menu::Top::Main::kSceneFile)) {
    m_fieldTop = Corvane::Field::Menu::Top::Main::create();
  } else {
    Vop::ReportDataFile(Corvane::Field::Menu::Top::Main::kSceneFile, "not found (the field display has no buttons)");
    m_fieldTop = Corvane::Field::Menu::Top::Main::createWithoutScene();
  }
  mMenuManager->push(m_fieldTop);
  m_topMenuOpen = true;
}

void FieldMain::setFieldTop(tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> top) { m_fieldTop = std::move(top); }

void FieldMain::CloseTopMenu() {
  if (mMenuManager) {
    closeHudMenuManager(mMenuManager.get());
    mMenuManager = nullptr;
  }
  m_fieldTop = nullptr;
  m_topMenuOpen = false;
}

void FieldMain::SetVisibleDemoUI(bool visible) {
  if (visible == m_visibleDemoUI) return;
  if (visible) {
    closeHudMenuManager(mDemoUIMenuManager.get());
    mDemoUIMenuManager = createHudMenuManager();
  } else if (mDemoUIMenuManager) {
    mDemoUIMenuManager->removeFromParent();
  }
  m_visibleDemoUI = visible;
}

namespace {

constexpr int kFadeFrames = 20;

void fadeToClear(Corvane::Common::GameFade* fade) {
  if (fade != nullptr) fade->startFromCurrent(fade->getColor() & 0xFFFFFF00u, kFadeFrames);
}

// A screen without a fade has nothing left to show.
bool ended(const Corvane::Common::GameFade* fade) { return fade == nullptr || fade->isEnd(); }

}  // namespace

void FieldMain::FadeIn(bool screens, bool) {
  if (screens) {
    fadeToClear(StaticInstance::GetGameFadeMain());
    fadeToClear(StaticInstance::GetGameFadeSub());
  }
  fadeToClear(StaticInstance::GetGameFadeMain3D());
}

void FieldMain::FadeOut(uint32_t colour, bool screens, bool) {
  if (!screens) return;
  for (Corvane::Common::GameFade* fade : {StaticInstance::GetGameFadeMain(), StaticInstance::GetGameFadeSub()}) {
    if (fade != nullptr) fade->startFromCurrent(colour, kFadeFrames);
  }
}

bool FieldMain::IsFadeEnd(bool main, bool sub) const {
  if (!main && !sub) return false;
  const bool mainEnded = ended(StaticInstance::GetGameFadeMain()) && ended(StaticInstance::GetGameFadeMain3D());
  const bool subEnded = ended(StaticInstance::GetGameFadeSub());
  if (main && sub) return mainEnded && subEnded;
  return main ? mainEnded : subEnded;
}

void FieldMain::UpdateFade() {
  if (StaticInstance::m_fade_manager) StaticInstance::m_fade_manager->update(1);
}
