/*
 * Runs two step machines side by side in each Update: m_step drives the sound, blur and fade,
 * while m_cameraStep moves the fixed camera towards the focus. Both are timed by m_counter as it
 * stood when the call began. Once m_step sets m_phase to 20, the same call switches the blur off,
 * puts the camera back and returns 1. m_phase is 0 again after that, which makes the next call a
 * fresh start.
 */
#include "BattleView/BattleBlurEffect.h"

#include <cmath>

#include "Battle/BtlSeq.h"
#include "BattleView/BattleCamera.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"
#include "Mobile/Animation/Camera.h"

namespace {

constexpr uint32_t kWhoosh = 0x1000304;
constexpr int kFadeFrames = 45;
constexpr int kFixedCamera = 51;

float sinDeg(float degrees) { return std::sin(degrees * 3.14159265358979f / 180.0f); }

void fadeMainToBlack() {
  BattleMain* battle = BattleMain::GetInstance();
  if (BattleFade* fade = battle != nullptr ? battle->GetFade() : nullptr) {
    fade->Start(BattleFade::eScreen_Main, BattleFade::eFADE_Out, 255, kFadeFrames);
  }
}

void setBlur(bool on) {
  BattleMain* battle = BattleMain::GetInstance();
  if (battle != nullptr && battle->GetServices().setBlurEnable) battle->GetServices().setBlurEnable(on);
}

Vop::Mobile::Vector3 lerp(const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b, float t) {
  return Vop::Mobile::Vector3(a + (b - a) * t);
}

void fixCamera(const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& target) {
  BtlCam_SetCurCam(kFixedCamera);
  BtlCam_SetStopEye(kFixedCamera, &eye);
  BtlCam_SetStopTgt(kFixedCamera, &target);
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
      setBlur(true);
      m_step = 5;
      break;
    case 5:
      m_step = 10;
      break;
    case 10:
      // This step is reached on the third call, when frame is 2, so the fade begins there.
      if (frame >= 1) fadeMainToBlack();
      m_step = 15;
      break;
    case 15:
      // The counter starts at 0, so frame 45 is the 46th call.
      if (frame >= kFadeFrames) m_phase = 20;
      break;
    default:
      break;
  }
  if (m_cameraStep == 0) {
    // From where the camera stands to 10 units short of the battle camera's focus.
    BattleMain* battle = BattleMain::GetInstance();
    const BattleCamera* camera = battle != nullptr ? battle->GetCamera() : nullptr;
    Vop::Mobile::Base::CameraBase* current = camera != nullptr ? camera->GetCurrentCamera() : nullptr;
    // Without a current camera the start and end points keep the values they had before.
    if (current != nullptr) {
      m_startEye = current->transform.GetTranslate();
      m_startTarget = current->GetTarget();
      m_endTarget = camera->target;
      const tovix2d::Vec3 towards = m_endTarget - m_startEye;
      // The scale 10 / length keeps the end eye 10 units from the focus: on a 100-unit path it
      // stops after 90.
      const float length = towards.length();
      // An eye already on the focus stays there.
      m_endEye = length > 0.0f ? Vop::Mobile::Vector3(m_endTarget - towards * (10.0f / length)) : m_endTarget;
    }
    m_progress = 0.0f;
    m_cameraStep = 10;
  } else {
    // The nested sines slow the move towards its end. At frame 45 the inner one is sin 50° =
    // 0.766, and 40 times that is 30.6°, whose sine is 0.51, so the camera covers about half the
    // path.
    m_progress = sinDeg(40.0f * sinDeg(static_cast<float>(frame) * 50.0f / 45.0f));
    m_eye = lerp(m_startEye, m_endEye, m_progress);
    m_target = lerp(m_startTarget, m_endTarget, m_progress);
    fixCamera(m_eye, m_target);
  }
  if (m_phase == 20) {
    m_blurOn = false;
    setBlur(false);
    // Replaces the pose set earlier in this same call, so the finishing frame already leaves the
    // camera at its start.
    m_eye = m_startEye;
    m_target = m_startTarget;
    fixCamera(m_eye, m_target);
    ++m_counter;
    m_done = 1;
    m_phase = 0;
    return 1;
  }
  ++m_counter;
  if (m_done != 0) m_phase = 0;
  return m_done;
}
