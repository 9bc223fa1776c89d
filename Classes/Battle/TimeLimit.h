#pragma once

#include "tovix2d/base/SteadyClock.h"

namespace Corvane {
namespace Network {

// The clock of a battle's command time. Offline the battle counts `elapsed` in fixed frame
// steps; in an online duel the time since `reset` runs on the steady clock, which keeps running
// in the background, and the background time known at `reset` is taken off as well.
struct TimeLimit {
  float unused = 30.0f;
  bool running = false;
  float limit = 30.0f;
  float elapsed = 0.0f;
  tovix2d::SteadyClock::TimePoint start = tovix2d::SteadyClock::now();
  float backgroundAtStart = 0.0f;

  void reset();
  // Seconds left; -1 (and the clock stopped) once the time has run out.
  float getLimit();
  // Seconds since reset on the steady clock.
  float getElapsedTime() const;
};

}  // namespace Network
}  // namespace Corvane
