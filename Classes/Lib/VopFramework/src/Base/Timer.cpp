/*
 * Sums the time between start and stop pairs; Scope ties one pair to the lifetime of a block.
 */
#include "Base/Timer.h"

Timer::Scope::Scope(Timer& timer, bool reset) : m_timer(timer) {
  if (reset) m_timer.clear();
  m_timer.start();
}

Timer::Scope::~Scope() { m_timer.stop(); }

void Timer::clear() {
  m_total = 0;
  m_count = 0;
}

void Timer::start() {
  // A second start without a stop moves the start point, dropping the time since the first.
  m_start = std::chrono::steady_clock::now();
  m_running = true;
}

void Timer::stop() {
  if (!m_running) return;
  m_total += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_start).count();
  ++m_count;
  m_running = false;
}
