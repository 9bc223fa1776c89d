#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Mobile/MathType.h"

class BlurManager;
namespace Corvane {
namespace Common {
class GameFade;
}
}  // namespace Corvane
namespace Vop {
namespace Mobile {
namespace Base {
class CameraBase;
}
}  // namespace Mobile
}  // namespace Vop

// The short screen transition that plays when the field changes to battle: a zoom or a rolling
// zoom with motion blur toward the camera's focus, or a fade with two sound effects.
class FieldEncountEffect {
public:
  enum EffectType : int32_t { BlurZoom = 0, BlurRotate = 1, FadeBar = 2 };

  // What the effects use of the field; every part may be none (then the effect leaves it).
  struct Services {
    Vop::Mobile::Base::CameraBase* camera = nullptr;
    // The field camera's focus point and mode (0 normal).
    std::function<Vop::Mobile::Vector3()> focus;
    std::function<int()> cameraMode;
    std::function<float()> playerHeight;
    // The frame of the player's jump motion; -1 when the player is not in it.
    std::function<int()> jumpFrame;
    BlurManager* blur = nullptr;
    Corvane::Common::GameFade* fadeMain = nullptr;
    Corvane::Common::GameFade* fadeSub = nullptr;
    std::function<void(uint32_t)> sePlay;
    std::function<bool(uint32_t)> sePlaying;
    std::function<void(bool, int)> bgmPause;
  };

  // The height the player's jump adds at each frame of the jump motion.
  static const float MOTION_JUMP_ADD_Y[31];

  class EncountEffect {
  public:
    explicit EncountEffect(const Services& s) : m_s(s) {}
    virtual ~EncountEffect() = default;
    EncountEffect(const EncountEffect&) = delete;
    EncountEffect& operator=(const EncountEffect&) = delete;
    // True once the effect has ended and put back what it changed.
    virtual bool Update() = 0;

  protected:
    const Services& m_s;
    uint8_t m_active = 0;  // 0 before the first update, 10 running, 20 ends this frame
    uint8_t m_state = 0;
    uint8_t m_cameraStep = 0;
    int32_t m_counter = 0;
    int32_t m_finished = 0;
    Vop::Mobile::Vector3 m_startEye;
    Vop::Mobile::Vector3 m_endEye;
    Vop::Mobile::Vector3 m_startTarget;
    Vop::Mobile::Vector3 m_endTarget;
  };

  // Any type other than the three holds no effect.
  FieldEncountEffect(EffectType type, Services services);
  ~FieldEncountEffect();
  FieldEncountEffect(const FieldEncountEffect&) = delete;
  FieldEncountEffect& operator=(const FieldEncountEffect&) = delete;

  // True once the held effect has ended; true at once without one.
  bool Update();
  bool HasEffect() const { return m_effect != nullptr; }

private:
  Services m_services;
  std::unique_ptr<EncountEffect> m_effect;
};
