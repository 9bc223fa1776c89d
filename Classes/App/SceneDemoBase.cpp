/*
 * Runs a demo script as a sequence advanced once per frame: choose the map, wait for the field to
 * run it, wait for the fade, play the script, then stop. Each step moves on through SetSequence,
 * and the script, field and fades are shared objects fetched from StaticInstance, so nearly every
 * use tests them for null. The skip button and the back key are prepared with the map but offered
 * only after the fade-in. In the end state nothing more happens here; the derived scene keeps
 * updating the field and leaves by its code.
 */
#include "App/SceneDemoBase.h"

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/DemoUi/NoticeWindow.h"
#include "Corvane/Ui/DemoUi/SkipButton.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldInit.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0x000000FFu;
constexpr uint32_t kAlphaMask = 0xFFFFFF00u;
constexpr int kBackKeyLevel = 3;
constexpr int kSkipButtonZOrder = 1;
// The sound handle whose jingle must not be cut by the skip confirmation.
constexpr int kBlockingSoundHandle = 12;
constexpr uint32_t kBlockingSoundId = 0x1000020u;
constexpr uint32_t kKeptSeId = 0x10002CDu;
constexpr int kSeStopFadeFrames = 18;
constexpr int32_t kFieldStopDemo = 1;
constexpr int32_t kInputStateDemo = 3;
constexpr int32_t kCameraModeDemo = 2;

using Corvane::Common::GameFade;

// A missing fade counts as ended, so Update_DemoProcessFadeIn does not wait for it.
bool fadeEnded(const GameFade* fade) { return fade == nullptr || fade->isEnd(); }

// Hidden while a musical effect or the kept sound plays.
bool skipHidden() {
  const SoundPlayer* player = Main::SoundPlayer();
  return player != nullptr &&
         (player->checkPlayMe() || player->getSoundId(kBlockingSoundHandle) == kBlockingSoundId);
}

}  // namespace

SceneDemoBase::SceneDemoBase() : m_backKeyCallback(Corvane::System::BackKeyCallback::create()) {}

SceneDemoBase::~SceneDemoBase() {
  if (m_skipButton) m_skipButton->removeFromParent();
  // The callback's function holds a bare this, so it is released here, before the button that
  // onKeyBack uses.
  m_backKeyCallback.reset();
  m_skipButton = nullptr;
}

bool SceneDemoBase::OnInitialize() {
  GameFade* main = StaticInstance::GetGameFadeMain();
  if (main != nullptr && main->getColor() == 0) main->startFromCurrent(kOpaqueBlack, 1);
  GameFade* sub = StaticInstance::GetGameFadeSub();
  if (sub != nullptr && sub->getColor() == 0) {
    const uint32_t from = main != nullptr ? main->getColor() : 0;
    // Takes the main screen's colour and fades only its low byte to zero: 0x112233FF would go to
    // 0x11223300.
    sub->start(from, from & kAlphaMask, 1, false);
  }
  return true;
}

void SceneDemoBase::OnUpdate() {
  switch (m_sequence) {
    case eSeq_MapSettingWait: Update_MapSettingWait(); break;
    case eSeq_MapInitialize: Update_MapInitialize(); break;
    // The script has to run during both fade states, because it is the script that starts the
    // fade. The steps share one frame: if the wait moves on, the fade-in step sees the new state
    // at once, and otherwise its guard on m_sequence makes it return.
    case eSeq_DemoProcessFadeWait:
      Update_DemoProcessFadeWait();
      Update_DemoProcessFadeIn();
      Update_DemoProcess();
      break;
    case eSeq_DemoProcessFadeIn:
      Update_DemoProcessFadeIn();
      Update_DemoProcess();
      break;
    case eSeq_DemoProcess: Update_DemoProcess(); break;
    case eSeq_ExitStopSe: Update_ExitStopSe(); break;
    default: break;
  }
}

void SceneDemoBase::Update_MapSettingWait() {
  sScript* script = StaticInstance::mScript.get();
  Setup_DizavDecayLevel();
  // One script step runs before mDemoWorld and mDemoMap are read, so values that it sets are used
  // for the map below.
  if (script != nullptr) script->UpdateScript();
  FieldInit::StageInit stage;
  FieldInit::MapInit map;
  stage.Reset();
  map.Reset();
  if (script != nullptr) {
    // A world of -1 means the script names none, and the value from Reset stays.
    if (script->mDemoWorld != -1) stage.world = script->mDemoWorld;
    map.mapId = script->mDemoMap;
  }
  if (m_time) Setup_Time(map);
  if (m_weather) Setup_Weather(map);
  if (FieldMain* field = StaticInstance::mFieldMain.get()) {
    field->mNextStageInit = stage;
    field->mNextMapInit = map;
  }
  SetSequence(eSeq_MapInitialize);
}

void SceneDemoBase::Update_MapInitialize() {
  FieldMain* field = StaticInstance::mFieldMain.get();
  // Nothing below may run early or twice: the state is left only at the end, after the field has
  // been found running.
  if (field == nullptr || field->mState != FieldMain::kStateRunning) return;
  sScript* script = StaticInstance::mScript.get();
  FieldPlayer* player = field->GetPlayer();
  if (m_playerDisp) {
    // A shown player is put into waiting and the field is stopped; otherwise the player is just
    // hidden.
    if (player != nullptr) player->Wait(false);
    field->Stop(kFieldStopDemo);
  } else if (player != nullptr) {
    player->SetDisp(false);
  }

  if (player != nullptr) player->mAreaChangeMove = 0;
  if (FieldInput* input = field->GetInput()) input->SetInputState(kInputStateDemo);
  if (script != nullptr) script->SetPlayerPath();
  if (FieldCamera* camera = field->GetCamera()) camera->SetCameraMode(kCameraModeDemo);
  field->SetVisibleDemoUI(true);

  if (script != nullptr && script->IsSkippable()) {
    m_skipButton = Corvane::Ui::DemoUi::SkipButton::create();
    m_skipButton->setSkipCallback([] {
      Corvane::Ui::DemoUi::NoticeWindow::createAndPushScene();
      Corvane::Menu::Se::playOpenWindow();
    });
    // Stays inactive until Update_DemoProcessFadeIn finds the fades over, which is also where the
    // back key is enabled.
    m_skipButton->setActive(false);
    m_skipButton->setHiddenCondition(skipHidden);
    Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get();
    if (tovix2d::Layer* hud = tree != nullptr ? tree->getHudLayer() : nullptr) {
      hud->addChild(m_skipButton.get(), kSkipButtonZOrder);
      if (dynamic_cast<tovix2d::Scene*>(hud) == nullptr) Tovix2dEx::adjustPosition(*m_skipButton);
    }
    m_backKeyCallback->set([this] { onKeyBack(); }, kBackKeyLevel);
  }

  if (script != nullptr) {
    // Cleared before the script runs, so a change left from earlier is dropped while one made by
    // this first step is kept for Update_DemoProcess.
    script->mSkipSettingChanged = 0;
    script->UpdateScript();
  }
  SetSequence(eSeq_DemoProcessFadeWait);
}

void SceneDemoBase::Update_DemoProcessFadeWait() {
  // The script starts the fade-in itself; it has begun once no screen's fade has ended.
  if (!fadeEnded(StaticInstance::GetGameFadeMain()) && !fadeEnded(StaticInstance::GetGameFadeSub()) &&
      !fadeEnded(StaticInstance::GetGameFadeMain3D())) {
    SetSequence(eSeq_DemoProcessFadeIn);
  }
}

void SceneDemoBase::Update_DemoProcessFadeIn() {
  if (m_sequence != eSeq_DemoProcessFadeIn) return;
  if (!fadeEnded(StaticInstance::GetGameFadeMain()) || !fadeEnded(StaticInstance::GetGameFadeSub()) ||
      !fadeEnded(StaticInstance::GetGameFadeMain3D())) {
    return;
  }
  if (m_skipButton) m_skipButton->setActive(true);
  m_backKeyCallback->enable();
  SetSequence(eSeq_DemoProcess);
}

void SceneDemoBase::Update_DemoProcess() {
  sScript* script = StaticInstance::mScript.get();
  if (script == nullptr) return;
  bool finished = false;
  if (script->mEndFlag == 0) {
    const bool running = script->UpdateScript();
    // A script that has stopped running is not finished while mProcessorBusy is set; the demo then
    // goes on to the next frame.
    finished = !running && script->mProcessorBusy == 0;
  }
  // Read again after the update, so an end flag raised by this very step counts now. It also wins
  // over a normal finish: with both true the sequence goes through eSeq_ExitStopSe, while a normal
  // finish goes straight to eSeq_End.
  const bool endFlag = script->mEndFlag != 0;
  if (endFlag || finished) {
    if (FieldMain* field = StaticInstance::mFieldMain.get()) field->ChangeField();
    if (m_skipButton) m_skipButton->removeFromParent();
    m_backKeyCallback->disable();
    SetSequence(endFlag ? eSeq_ExitStopSe : eSeq_End);
  }
  // While mSkipDisable is set the change mark stays, so this block runs again each frame and
  // brings the button back as soon as the script allows skipping. Only then is the mark cleared.
  if (script->mSkipSettingChanged != 0 && m_skipButton) {
    if (script->mSkipDisable != 0) {
      m_skipButton->setActive(false);
    } else {
      script->mSkipSettingChanged = 0;
      m_skipButton->setActive(true);
    }
  }
}

void SceneDemoBase::Update_ExitStopSe() {
  // Fades out the sound effects over 18 frames, except the one with the kept id.
  if (SoundPlayer* player = Main::SoundPlayer()) player->seStopExceptId(kKeptSeId, kSeStopFadeFrames);
  SetSequence(eSeq_End);
}

void SceneDemoBase::Setup_Time(FieldInit::MapInit& mapInit) {
  const FieldMain* field = StaticInstance::mFieldMain.get();
  if (field == nullptr) return;
  // Both entries get the same time, whereas Setup_Weather copies its two entries one by one.
  mapInit.time[0] = field->mCurrentTime;
  mapInit.time[1] = field->mCurrentTime;
}

void SceneDemoBase::Setup_Weather(FieldInit::MapInit& mapInit) {
  const FieldMain* field = StaticInstance::mFieldMain.get();
  if (field == nullptr) return;
  mapInit.weather[0] = field->mCurrentWeather[0];
  mapInit.weather[1] = field->mCurrentWeather[1];
}

void SceneDemoBase::Setup_DizavDecayLevel() {}

void SceneDemoBase::SetSequence(Sequence sequence) { m_sequence = sequence; }

void SceneDemoBase::SetTime(bool flag) { m_time = flag; }

void SceneDemoBase::SetWeather(bool flag) { m_weather = flag; }

void SceneDemoBase::SetPlayerDisp(bool flag) { m_playerDisp = flag; }

void SceneDemoBase::SetForceEnd(bool flag) { m_forceEnd = flag; }

void SceneDemoBase::onKeyBack() {
  if (m_skipButton) m_skipButton->requestSkip();
}
