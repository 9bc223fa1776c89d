#pragma once

#include "Mobile/MathType.h"

// The sky's clock-driven side: the material animation frame and the turn of the sun-and-moon
// rig for the shown time. The sky model, its lights and fogs are not built yet; the frame and
// the rotation are kept here for them.
class FieldSky {
public:
  static constexpr float PI = 3.1415927f;

  // The sky's own clock: the shown time less 300, kept in one day.
  static float ConvSkyTime(float time);
  // The first half of the animation plays in the last half-length before dusk, the second half
  // in the last half-length before dawn.
  static float ConvAnimFrame(float b, float animTotal);
  // -pi/2 at the start of the day, pi/2 at dusk, back round through the night.
  static float CalcSunMoonRot(float b);

  FieldSky() = default;
  FieldSky(const FieldSky&) = delete;
  FieldSky& operator=(const FieldSky&) = delete;

  // A model with more than one material animation kind gives its total frames here.
  void SetAnimTotal(float total) { m_animTotal = total; }
  void SetHasRig(bool rig) { m_hasRig = rig; }
  void Update(float time);
  void Pause(bool pause) { m_paused = pause; }

  float GetAnimFrame() const { return m_animFrame; }
  const Vop::Mobile::Vector3& GetSunMoonRot() const { return m_sunMoonRot; }
  bool IsPaused() const { return m_paused; }

private:
  float m_animTotal = 0.0f;
  float m_animFrame = 0.0f;
  bool m_hasRig = false;
  bool m_paused = false;
  Vop::Mobile::Vector3 m_sunMoonRot{0.0f, 0.0f, 0.0f};
};
