#include "Corvane/Network/Battle.h"

#include <chrono>

#include "Battle/BattleHooks.h"
#include "tovix2d/base/SteadyClock.h"

namespace Corvane {
namespace Network {
namespace Battle {

namespace {
// First read at the first use, which stands for the program's start.
tovix2d::SteadyClock::TimePoint& start() {
  static tovix2d::SteadyClock::TimePoint s_start = tovix2d::SteadyClock::now();
  return s_start;
}
float g_total = 0.0f;
}  // namespace

void suspendStart() {
  start() = tovix2d::SteadyClock::now();
}

void suspendEnd() {
  g_total += std::chrono::duration<float>(tovix2d::SteadyClock::now() - start()).count();
}

float getSuspendTime() { return g_total; }

void suspendTimeReset() {
  start() = tovix2d::SteadyClock::now();
  g_total = 0.0f;
}

namespace {
// Filled as the clock comes to be, so that whatever counts the background has the battle read it.
[[maybe_unused]] const bool g_battleHooksFilled = [] {
  g_battleHooks.suspendTimeReset = suspendTimeReset;
  g_battleHooks.suspendTime = getSuspendTime;
  return true;
}();
}  // namespace

}  // namespace Battle
}  // namespace Network
}  // namespace Corvane
