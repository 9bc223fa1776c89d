#pragma once

#include <utility>

#include "Math/Angle.h"

// Shared by the player's sources: a hook that is not set answers no, none or nothing.
namespace FieldPlayerCall {

template <typename F, typename... A>
auto call(const F& f, A&&... args) -> decltype(f(std::forward<A>(args)...)) {
  using R = decltype(f(std::forward<A>(args)...));
  if (!f) return R();
  return f(std::forward<A>(args)...);
}

// A hook that hands out a sound or effect handle: -1 (none) when it is not set.
template <typename F, typename... A>
int callHandle(const F& f, A&&... args) {
  return f ? static_cast<int>(f(std::forward<A>(args)...)) : -1;
}

constexpr float kPi = 3.1415927f;

inline float wrapAngle(float a) {
  for (int guard = 0; guard < 64 && (a > kPi || a < -kPi); ++guard) a = Vop::AdjustAngle(a);
  return a;
}

}  // namespace FieldPlayerCall
