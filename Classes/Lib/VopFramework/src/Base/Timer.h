#pragma once

#include <chrono>
#include <cstdint>

// A stopwatch over the steady clock that adds up completed measurements.
class Timer {
public:
  // Clears (when asked) and starts the timer; stops it when the scope ends.
  class Scope {
  public:
    Scope(Timer& timer, bool reset);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    Timer& m_timer;
  };

  void clear();
  void start();
  void stop();  // nothing when not running

  std::int64_t totalNanoSec() const { return m_total; }
  int count() const { return m_count; }
  bool isRunning() const { return m_running; }

private:
  std::int64_t m_total = 0;
  int m_count = 0;
  std::chrono::steady_clock::time_point m_start{};
  bool m_running = false;
};
