#pragma once

// Small steps shared by the interrupt behaviours (escape, caution, ecology, gesture, giant).
#include <cmath>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldMonster.h"

namespace FieldMonsterReaction {

inline FieldMonster::PlayerState Player() {
  const FieldMonster::Services& s = FieldMonster::services();
  return s.player ? s.player() : FieldMonster::PlayerState();
}

// The flat unit direction from one point to another; the fallback when they meet.
inline Vop::Mobile::Vector3 FlatDir(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& to,
                                    const Vop::Mobile::Vector3& fallback) {
  Vop::Mobile::Vector3 d(to.x - from.x, 0.0f, to.z - from.z);
  const float len = d.length();
  return len > 0.0f ? Vop::Mobile::Vector3(d * (1.0f / len)) : fallback;
}

inline float FlatDist(const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// (0, 0, d) turned about the vertical axis by a heading.
inline Vop::Mobile::Vector3 Ahead(float heading, float d) {
  return Vop::Mobile::Vector3(std::sin(heading) * d, 0.0f, std::cos(heading) * d);
}

// Plays a motion once (looping off).
inline void PlayOnce(FieldMonster* m, int motion) {
  m->setLoop(false);
  m->ChangeMotion(motion, false);
}

// A monster that left for good: its group counts as met and its reincarnation draw restarts.
void MarkGroupMet(const FieldMonster& m);

// Requests a fade-out of the given length that no distance check overrides.
inline void ForceFadeOut(FieldMonster* m, int frames) {
  m->mFadeFrameReq = frames;
  m->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
}

inline bool IsForcedFadeOut(const FieldMonster& m) { return (m.mFlags & FieldMonster::FLAG_FORCE_FADE_OUT) != 0; }

// Fades in or out with the requested length unless a forced fade-out holds it.
inline void FadeToward(FieldMonster* m, int dir, int frames) {
  m->mFadeDir = dir;
  if (!IsForcedFadeOut(*m)) m->mFadeFrameReq = frames;
}

}  // namespace FieldMonsterReaction
