#include "Tarno/Field/FieldMain.h"

#include <chrono>
#include <string>
#include <thread>

#include "App/StaticInstance.h"
#include "Base/CallRecorder.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/System/Achievement.h"
#include "Corvane/System/FadeManager.h"
#include "Math/Random.h"
#include "Script/MessageWindow.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldFrameStandIn.h"
#include "android/log.h"
#include "Tarno/Field/FieldResManager.h"

FieldMain::FieldMain()
    : mpPlayer(std::make_unique<FieldPlayer>()),
      mpInput(std::make_unique<FieldInput>()),
      mpCamera(std::make_unique<FieldCamera>()),
      m_taskManager(std::make_unique<FieldTaskManager>()) {
  for (int32_t& slot : m_taskSlot) slot = -1;
  mNextStageInit.Reset();
  mNextMapInit.Reset();
  Vop::CallRecorder::record("FieldMain");
}

FieldMain::~FieldMain() {
  Vop::CallRecorder::record("~FieldMain");
  ReleaseAll();
}

FieldTask* FieldMain::GetTask(eTASK task) const {
  if (task < 0 || task >= TASK_NUM) return nullptr;
  return m_taskManager->Get(m_taskSlot[task]);
}

FieldResManager* FieldMain::GetResMan() const { return dynamic_cast<FieldResManager*>(GetTask(TASK_RES_MAN)); }

void FieldMain::ChangeShop(int32_t kind) { mShopKind = kind < 0 ? -1 : kind; }

void FieldMain::InitStaticData() { Vop::CallRecorder::record("FieldMain::InitStaticData"); }

void FieldMain::ExitStaticData() { Vop::CallRecorder::record("FieldMain::ExitStaticData"); }

// Nothing is read, so the map counts as loaded in the first frame.
namespace {

FieldMain::Sleeper& sleeper() {
  static FieldMain::Sleeper s;
  return s;
}

}  // namespace

void FieldMain::SetSleeper(Sleeper s) { sleeper() = std::move(s); }

void FieldMain::CreateBackGround() {
  m_backGround = std::make_unique<FieldBackGroundThread>();
  m_backGround->Start();
}

void FieldMain::DeleteBackGround() {
  if (m_backGround) m_backGround->Exit();
  m_backGround.reset();
}

// Every path out of a frame ends here.
void FieldMain::EndFrame() {
  if (!m_backGround) return;
  if (sleeper()) {
    sleeper()(1);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int FieldMain::Update() {
  switch (mState) {
    case kStateBuild:
      // A script that asked for an exit during the build ends the frame here.
      if (!InitScene()) break;
      FirstFrameCheck();
      RunningFrame(true);
      break;
    case kStateFirst:
      FirstFrameCheck();
      RunningFrame(false);
      break;
    case kStateRunning:
      RunningFrame(false);
      break;
    case kStateExit: {
      const int32_t scene = ExitScene();
      if (scene != -1) {
        EndFrame();
        return scene;
      }
      // No scene change: a rebuild in place, built by the next frame.
      ReturnScene();
      break;
    }
    case kStateReturn:
      ReturnScene();
      break;
    default:
      break;
  }
  EndFrame();
  return -1;
}

namespace {

constexpr int kBlockStartOperate = 139;
constexpr int kBlockNewArea = 143;

sScript* script() { return StaticInstance::mScript.get(); }
bool scriptRuns() { return script() != nullptr && script()->IsRunning(); }

}  // namespace

// The field input stays in its event state while the start-operate block still runs.
void FieldMain::FirstFrameCheck() {
  if (scriptRuns() && script()->m_start_block == kBlockStartOperate) return;
  if (mpInput) mpInput->SetInputState(0);
  mState = kStateRunning;
}

void FieldMain::RunningFrame(bool firstFrame) {
  using FieldFrameStandIn::Step;
  // An environment without fogs gives the effects none rather than a read past the list.
  Step(FirstFog(mEnvFogs) != nullptr ? "effects fog" : "effects no fog");
  m_noSubState = !m_subState;
  if (m_subState && m_subState()) {
    m_subStep = 0;
    m_subState = nullptr;
    m_noSubState = true;
  }
  Step("key quest check");
  const bool scriptRan = scriptRuns();
  if (scriptRan) ++m_stopCount;
  if (script() != nullptr && script()->m_demo_no == -1) {
    Step("script");
    script()->UpdateScript();
  }
  Step("toramana");
  Step("stealth");
  Step("no entry reset");
  Step("clothes");
  if (!firstFrame) Step("input");
  for (const char* task : {"map", "monster gen", "gimmick gen", "scheme man", "extra gen", "master gen",
                           "path action", "object man", "tera man", "item man", "camera"}) {
    Step(task);
  }
  if (m_topMenuOpen) {
    Step("top menu");
    if (mDemoFlag == 0 && GetNaviMap() != nullptr) Step("navi map");
  }
  if (mDemoUIMenuManager) Step("demo menu");
  Step("trophy window");
  Step("meteor stream");
  Step("key process");
  if (mpMessageWindow) {
    Step("message window");
    mpMessageWindow->Update();
    if (m_msgHold != 0 && (mpMessageWindow->KeyInputWait() != 0 || !mpMessageWindow->IsOpen())) {
      if (mpInput) mpInput->SetInputState(0);
      mpMessageWindow->CloseWindowWait();
      ReleaseHold();
      m_msgHold = 0;
    }
  }
  Step("map shadow");
  if (GetResMan() != nullptr) Step("res preload");
  Step("shadow camera");
  Step("bgm");
  Step("fade");
  UpdateFade();
  if (scriptRan) {
    if (m_stopCount > 0) --m_stopCount;
  } else if (m_stopMode != eSTOP_ALL && m_naviPause != 0 && m_stopCount < 1 && !scriptRuns()) {
    ++m_playCount;
  }
  Corvane::Achievement::checkUnlock();
  const bool processorActive = script() != nullptr && script()->isProcessorActive();
  const bool playerFree = !mpPlayer || (mpPlayer->GetState() != 5 && mpPlayer->GetState() != 16);
  if ((m_reserveAutoSave != 0 || m_reserveAutoSaveContinue != 0) && !processorActive && playerFree &&
      ExitKeepLevel(m_exitNext) == -1) {
    m_reserveAutoSaveContinue = 0;
    Step("auto save");
  }
  // The plain reservation lasts one frame; a continuing one waits for its save.
  m_reserveAutoSave = 0;
}

void FieldMain::RunScriptToEnd(const char* what) {
  sScript* s = script();
  if (s == nullptr) return;
  int frames = 0;
  while (s->UpdateScript()) {
    if (++frames >= kScriptLoopBound) {
      // A block that never ends would hang the build; it is stopped instead.
      __android_log_print(ANDROID_LOG_WARN, "corvane", "field build: %s block still running after %d frames, stopped",
                          what, frames);
      s->ForceEnd();
      return;
    }
  }
}

void FieldMain::NextInitParam() {
  if (m_initLevel < 1) {
    m_stageInit = mNextStageInit;
    mNextStageInit.Reset();
  }
  if (m_initLevel < 2) {
    m_mapInit = mNextMapInit;
    mNextMapInit.Reset();
  }
  m_nextScene = -1;
}

bool FieldMain::InitScene() {
  if (m_initLevel < 0) {
    InitResident();
    m_initLevel = 0;
  }
  NextInitParam();
  if (m_initLevel <= 2) {
    m_reserveAutoSave = 1;
    if (script() != nullptr && !scriptRuns()) {
      script()->StartPreCheckDemo();
      RunScriptToEnd("pre-check demo");
    }
    if (mState == kStateExit) return false;
  }
  if (m_initLevel < 1) {
    BuildStage();
    m_initLevel = 1;
  }
  if (m_initLevel < 2) {
    BuildMap();
    m_initLevel = 2;
  }
  if (m_initLevel < 3) {
    BuildFloorAndArea();
    m_initLevel = 3;
    // The key worlds are not built: every build takes the new-area block.
    if (script() != nullptr && !scriptRuns()) {
      script()->CreateProcessor(kBlockNewArea);
      RunScriptToEnd("new area");
    }
    if (mState == kStateExit) return false;
  }
  if (m_initLevel <= 3) {
    BuildDisp();
    m_initLevel = 4;
  }
  if (script() != nullptr && !scriptRuns()) script()->CreateProcessor(kBlockStartOperate);
  mState = kStateFirst;
  return true;
}

void FieldMain::InitResident() {}

void FieldMain::ExitResident() {}

// The later field parts are plain tasks until their areas exist.
void FieldMain::BuildStage() {
  FieldTaskManager& tasks = *m_taskManager;
  auto plain = [&tasks]() { return tasks.Add(std::make_unique<FieldTask>()); };
  m_taskSlot[TASK_RES_MAN] = tasks.Add(std::make_unique<FieldResManager>());
  m_taskSlot[TASK_OBJ_MAN] = plain();
  m_taskSlot[TASK_MAP] = plain();
  m_taskSlot[TASK_SCHEME_MAN] = plain();
  m_taskSlot[TASK_EXTRA_GEN] = plain();
  m_taskSlot[TASK_CAMERA] = plain();
  m_taskSlot[TASK_NAVI_MAP] = m_topMenuOpen ? plain() : -1;
  m_taskSlot[TASK_ITEM_GEN] = plain();
  m_taskSlot[TASK_ITEM_MAN] = plain();
  m_taskSlot[TASK_GIMMICK_GEN] = plain();
  m_taskSlot[TASK_MASTER_GEN] = plain();
  m_taskSlot[TASK_TERA_MAN] = plain();
  m_taskSlot[TASK_MONSTER_GEN] = plain();
  m_taskSlot[TASK_TROPHY_WINDOW] = plain();
  m_taskSlot[TASK_METEOR_STREAM] = plain();
  m_taskSlot[TASK_KEY_PROCESS] = plain();
  mpMessageWindow = std::make_unique<MessageWindow>();
  CreateBackGround();
  tasks.LoadStage();
  tasks.InitStage();
}

void FieldMain::BuildMap() {
  m_taskManager->LoadMap();
  m_taskManager->InitMap();
}

void FieldMain::BuildFloorAndArea() {
  m_taskManager->LoadFloor();
  m_taskManager->InitFloor();
  m_taskManager->LoadArea();
  m_taskManager->InitArea();
}

void FieldMain::BuildDisp() {
  m_taskSlot[TASK_INPUT] = m_taskManager->Add(std::make_unique<FieldTask>());
  m_taskManager->InitDisp();
}

void FieldMain::ReleaseDisp() {
  m_taskManager->ExitDisp();
  m_taskSlot[TASK_INPUT] = -1;
}

void FieldMain::ReleaseFloorAndArea() {
  m_taskManager->ExitArea();
  m_taskManager->ExitFloor();
}

void FieldMain::ReleaseMap() {
  m_taskManager->ExitMap();
  m_mapInit.Reset();
}

void FieldMain::ReleaseStage() {
  m_taskManager->ExitStage();
  for (int32_t& slot : m_taskSlot) slot = -1;
  DeleteBackGround();
  mpMessageWindow.reset();
  m_msgHold = 0;
  m_stageInit.Reset();
}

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

int32_t FieldMain::ExitScene() {
  m_exitLast = m_exitNext;
  m_exitNext = -1;
  const int32_t keep = ExitKeepLevel(m_exitLast);
  // Keep level 4 releases nothing; 3 only the display.
  if (keep <= 3) {
    ReleaseDisp();
    if (keep < 3) {
      ReleaseFloorAndArea();
      if (keep <= 1) ReleaseMap();
      if (keep <= 0) ReleaseStage();
      if (keep < 0) ExitResident();
    }
  }
  mState = kStateReturn;
  const FieldExit last = m_exitLast;
  m_exitLast = -1;
  m_exitNext = -1;
  // What stays built, but never above what was built.
  m_initLevel = keep < m_initLevel ? keep : m_initLevel;
  return ExitNextScene(last);
}

// The stored field state is not built: a return places the player where the map record says,
// by its stored position.
bool FieldMain::ReturnScene() {
  switch (m_nextScene) {
    case 4: case 17:
      FieldFrameStandIn::Step("bgm resume");
      mNextStageInit = m_stageInit;
      [[fallthrough]];
    case 12: case 14: case 18: case 21: case 23:
      mNextMapInit = m_mapInit;
      mNextMapInit.posKind = 2;
      break;
    case 0:
      FieldFrameStandIn::Step("return battle");
      break;
    default:
      break;
  }
  mState = kStateBuild;
  return true;
}

void FieldMain::ReleaseAll() {
  m_exitNext = -1;
  ExitScene();
}

void FieldMain::ForceExit() {
  Vop::CallRecorder::record("FieldMain::ForceExit");
  mDemoFlag = 0;
  ReleaseAll();
  if (m_stopMode != eSTOP_NONE) ReleaseHold();
  m_nextScene = -1;
}

void FieldMain::OpenTopMenu() {
  Vop::CallRecorder::record("FieldMain::OpenTopMenu");
  m_topMenuOpen = true;
}

void FieldMain::CloseTopMenu() {
  Vop::CallRecorder::record("FieldMain::CloseTopMenu");
  m_topMenuOpen = false;
}

void FieldMain::PauseParts(bool pause) { FieldFrameStandIn::Step(pause ? "pause parts" : "resume parts"); }

void FieldMain::Stop(int32_t mode) {
  Vop::CallRecorder::record("FieldMain::Stop " + std::to_string(mode));
  if (mode == m_stopMode) return;
  if (mode == eSTOP_ALL) {
    PauseParts(true);
    m_stopMode = mode;
    m_stopCount = 0;
    return;
  }
  // Leaving a full stop resumes the parts unless the navigation map still holds them.
  if (m_stopMode == eSTOP_ALL) PauseParts(m_naviPause == 0);
  m_stopMode = mode;
  m_stopCount = mode == eSTOP_HOLD ? m_stopCount + 1 : 0;
}

void FieldMain::EnterHold() {
  if (m_stopMode == eSTOP_HOLD) return;
  if (m_stopMode == eSTOP_ALL) PauseParts(m_naviPause == 0);
  m_stopMode = eSTOP_HOLD;
  ++m_stopCount;
}

void FieldMain::ReleaseHold() {
  if (m_stopMode != eSTOP_NONE) {
    if (m_stopMode == eSTOP_ALL) PauseParts(m_naviPause == 0);
    m_stopCount = 0;
    m_stopMode = eSTOP_NONE;
  }
  if (m_screenshotMode != -1) {
    if (m_screenshotMode == 0) {
      m_stopMode = eSTOP_NONE;
      PauseParts(m_naviPause == 0);
    }
    m_screenshotMode = -1;
  }
}

void FieldMain::Pause(bool flag) {
  m_stopMode = flag ? eSTOP_ALL : eSTOP_NONE;
  PauseParts(flag || m_naviPause == 0);
}

void FieldMain::Pause_update() { PauseParts(m_stopMode == eSTOP_ALL || m_naviPause == 0); }

void FieldMain::Pause_navi(bool flag) {
  m_naviPause = flag ? 0 : -1;
  PauseParts(flag || m_stopMode == eSTOP_ALL);
}

void FieldMain::ScreenShotMode(int32_t mode) {
  if (mode == m_screenshotMode) return;
  if (mode == 0) {
    m_stopMode = eSTOP_ALL;
    PauseParts(true);
  } else if (m_screenshotMode == 0) {
    m_stopMode = eSTOP_NONE;
    PauseParts(m_naviPause == 0);
  }
  m_screenshotMode = mode;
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

int32_t FieldMain::NextRandom(const float* weights, int count) {
  if (count <= 0 || weights == nullptr) {
    // The draw is kept so that the sequence after it does not depend on the table.
    Vop::Random::RandFloat();
    return 0;
  }
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) sum += weights[i];
  float r = Vop::Random::RandFloat() * sum;
  for (int i = 0; i < count; ++i) {
    if (r < weights[i]) return i;
    r -= weights[i];
  }
  return 0;
}

void FieldMain::ChangeField() { Vop::CallRecorder::record("FieldMain::ChangeField"); }
