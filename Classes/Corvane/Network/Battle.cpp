#include "Corvane/Network/Battle.h"

#include <chrono>

#include "Base/CallRecorder.h"
#include "tovix2d/base/Clock.h"

namespace Corvane {
namespace Network {
namespace Battle {

namespace {
// First read at the first use, which stands for the program's start.
tovix2d::Clock::TimePoint& start() {
  static tovix2d::Clock::TimePoint s_start = tovix2d::Clock::now();
  return s_start;
}
int64_t g_suspended = 0;
}  // namespace

void suspendStart() {
  Vop::CallRecorder::record("Network::Battle::suspendStart");
  start() = tovix2d::Clock::now();
}

void suspendEnd() {
  Vop::CallRecorder::record("Network::Battle::suspendEnd");
  const auto away = std::chrono::duration_cast<std::chrono::seconds>(tovix2d::Clock::now() - start()).count();
  // A clock set back while away adds nothing.
  if (away > 0) g_suspended += away;
}

int64_t getSuspendedSeconds() { return g_suspended; }

void suspendTimeReset() {
  start() = tovix2d::Clock::now();
  g_suspended = 0;
}

}  // namespace Battle
}  // namespace Network
}  // namespace Corvane
