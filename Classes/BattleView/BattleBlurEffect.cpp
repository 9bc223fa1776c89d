#include "BattleView/BattleBlurEffect.h"

#include <cmath>

#include "Battle/BtlSeqStandIn.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"

namespace {

constexpr uint32_t kWhoosh = 0x1000304;
constexpr int kFadeFrames = 45;
constexpr int kFixedCamera = 51;

float sinDeg(float degrees) { return std::sin(degrees * 3.14159265358979f / 180.0f); }

void fadeMainToBlack() {
  BattleMain* battle = BattleMain::GetInstance();
  if (BattleFade* fade = battle != nullptr ? battle->GetFade() : nullptr) {
    fade->Start(Corvane::Common::GameFade::eScreen_Main, BattleFade::eFADE_Out, 255, kFadeFrames);
  }
}

}  // namespace

int BattleBlurEffect::BlurEffect::Update() {
  if (m_phase == 0) {
    m_counter = 0;
    m_done = 0;
    m_phase = 10;
    m_step = 0;
    m_cameraStep = 0;
  }
  // The frame counter before this call's step.
  const int frame = m_counter;
  switch (m_step) {
    case 0:
      BtlSnd_PlaySe(kWhoosh, 0);
      m_blurOn = true;
      m_step = 5;
      break;
    case 5:
      m_step = 10;
      break;
    case 10:
      if (frame >= 1) fadeMainToBlack();
      m_step = 15;
      break;
    case 15:
      if (frame >= kFadeFrames) m_phase = 20;
      break;
    default:
      break;
  }
  // The battle camera is not built yet: the move is kept as its progress, on camera 51.
  if (m_cameraStep == 0) {
    m_progress = 0.0f;
    m_cameraStep = 10;
  } else {
    m_progress = sinDeg(40.0f * sinDeg(static_cast<float>(frame) * 50.0f / 45.0f));
    BtlCam_SetCurCam(kFixedCamera);
  }
  if (m_phase == 20) {
    m_blurOn = false;
    BtlCam_SetCurCam(kFixedCamera);
    ++m_counter;
    m_done = 1;
    m_phase = 0;
    return 1;
  }
  ++m_counter;
  if (m_done != 0) m_phase = 0;
  return m_done;
}
