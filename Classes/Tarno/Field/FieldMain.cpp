#include "Tarno/Field/FieldMain.h"

#include <chrono>
#include <string>
#include <thread>

#include "Base/CallRecorder.h"
#include "Corvane/System/Achievement.h"
#include "Math/Random.h"
#include "Script/MessageWindow.h"

FieldMain::FieldMain()
    : mpPlayer(std::make_unique<FieldPlayer>()),
      mpInput(std::make_unique<FieldInput>()),
      mpCamera(std::make_unique<FieldCamera>()),
      m_taskManager(std::make_unique<FieldTaskManager>()) {
  Vop::CallRecorder::record("FieldMain");
}

FieldMain::~FieldMain() { Vop::CallRecorder::record("~FieldMain"); }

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
  if (mState != kStateRunning) mState = kStateRunning;
  Corvane::Achievement::checkUnlock();
  EndFrame();
  return -1;
}

void FieldMain::ForceExit() {
  Vop::CallRecorder::record("FieldMain::ForceExit");
  DeleteBackGround();
  mState = 0;
  mDemoFlag = 0;
}

void FieldMain::OpenTopMenu() { Vop::CallRecorder::record("FieldMain::OpenTopMenu"); }

void FieldMain::CloseTopMenu() { Vop::CallRecorder::record("FieldMain::CloseTopMenu"); }

void FieldMain::Stop(int32_t mode) {
  Vop::CallRecorder::record("FieldMain::Stop " + std::to_string(mode));
  if (mode == m_stopMode) return;
  m_stopMode = mode;
  m_stopCount = mode == eSTOP_HOLD ? m_stopCount + 1 : 0;
}

void FieldMain::EnterHold() {
  if (m_stopMode == eSTOP_HOLD) return;
  m_stopMode = eSTOP_HOLD;
  ++m_stopCount;
}

void FieldMain::ReleaseHold() {
  if (m_stopMode != eSTOP_NONE) {
    m_stopCount = 0;
    m_stopMode = eSTOP_NONE;
  }
  if (m_screenshotMode != -1) {
    if (m_screenshotMode == 0) m_stopMode = eSTOP_NONE;
    m_screenshotMode = -1;
  }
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
