#pragma once

#include <chrono>
#include <optional>

#include "tovix2d/base/Clock.h"

namespace soundkit {

// The engine's clock pinned, so that fades and playbacks move only when a test says.
class PinnedClock {
public:
  PinnedClock() { pin(); }
  ~PinnedClock() { tovix2d::Clock::setNowForTesting(std::nullopt); }
  PinnedClock(const PinnedClock&) = delete;
  PinnedClock& operator=(const PinnedClock&) = delete;
  void advanceMs(long long ms) {
    m_us += ms * 1000;
    pin();
  }
  // Frames of 1/30 s, counted exactly over the whole run.
  void advanceFrames(int frames) {
    m_frames += frames;
    pin();
  }

private:
  void pin() {
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1800000000) +
                                     std::chrono::microseconds(m_us + m_frames * 1000000 / 30));
  }
  long long m_us = 0;
  long long m_frames = 0;
};

}  // namespace soundkit
