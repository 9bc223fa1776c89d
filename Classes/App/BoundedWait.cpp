#include "App/BoundedWait.h"

#include <thread>

int PollWhileBusy(const std::function<int()>& poll, int busy, std::chrono::milliseconds limit) {
  // Real time, not the game's clock: the bound is on how long the device takes.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int answer = poll();
  for (int polls = 1; answer == busy && std::chrono::steady_clock::now() < deadline; ++polls) {
    // Most readers finish within a few calls: poll those at once, then give the worker time.
    if (polls > 16) std::this_thread::sleep_for(std::chrono::microseconds(500));
    answer = poll();
  }
  return answer;
}
