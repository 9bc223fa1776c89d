#pragma once

#include <cstdint>

#include "Mobile/MathType.h"

// The transition between the fights of an endless battle: over 46 frames the blur comes on,
// the camera moves towards its focus, the main screen fades to black, then the blur goes off
// and the camera returns.
class BattleBlurEffect {
public:
  class BlurEffect {
  public:
    // One frame; 1 on the frame that finishes (the 46th), else 0. A call after that starts
    // the effect again.
    int Update();
    bool IsBlurOn() const { return m_blurOn; }
    // How far the camera has moved towards the focus, 0 to about 0.51.
    float CameraProgress() const { return m_progress; }
    // What camera 51 was last given.
    const Vop::Mobile::Vector3& Eye() const { return m_eye; }
    const Vop::Mobile::Vector3& Target() const { return m_target; }
    const Vop::Mobile::Vector3& StartEye() const { return m_startEye; }
    const Vop::Mobile::Vector3& EndEye() const { return m_endEye; }

  private:
    uint8_t m_phase = 0;  // 0 not started, 10 running, 20 finishing
    uint8_t m_step = 0;   // 0, 5, 10, 15
    uint8_t m_cameraStep = 0;
    int32_t m_counter = 0;
    int32_t m_done = 0;
    bool m_blurOn = false;
    float m_progress = 0.0f;
    Vop::Mobile::Vector3 m_startEye;
    Vop::Mobile::Vector3 m_endEye;
    Vop::Mobile::Vector3 m_startTarget;
    Vop::Mobile::Vector3 m_endTarget;
    Vop::Mobile::Vector3 m_eye;
    Vop::Mobile::Vector3 m_target;
  };

  BattleBlurEffect() = default;
  virtual ~BattleBlurEffect() = default;
  BlurEffect& GetBlurEffect() { return m_effect; }
  int Update() { return m_effect.Update(); }

private:
  BlurEffect m_effect;
};
