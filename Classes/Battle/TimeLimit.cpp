/*
 * Tells the command time left, taking it from the steady clock for battle type 2 and from the
 * counted `elapsed` otherwise, both relative to what reset stored.
 */
#include "Battle/TimeLimit.h"

#include <chrono>

#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"

namespace Corvane {
namespace Network {

void TimeLimit::reset() {
  elapsed = 0.0f;
  start = tovix2d::SteadyClock::now();
  backgroundAtStart = g_battleHooks.suspendTime != nullptr ? g_battleHooks.suspendTime() : 0.0f;
}

float TimeLimit::getLimit() {
  float rest = 0.0f;
  if (Btl_GetBtlType() == 2) {
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(tovix2d::SteadyClock::now() - start);
    rest = limit - static_cast<float>(static_cast<double>(micro.count()) / 1e6) - backgroundAtStart;
  } else {
    rest = limit - elapsed;
  }
  // Exactly zero left is not yet the end: offline with limit 30, elapsed 30 returns 0 and 30.5
  // returns -1.
  if (rest < 0.0f) {
    running = false;
    return -1.0f;
  }
  return rest;
}

float TimeLimit::getElapsedTime() const {
  const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(tovix2d::SteadyClock::now() - start);
  return static_cast<float>(static_cast<double>(micro.count()) / 1e6);
}

}  // namespace Network
}  // namespace Corvane
