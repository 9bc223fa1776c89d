#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovix2d {

// Workers that draw one picture's rows together: row y is band (y / kBandRows) % count's, so
// each pixel is drawn by one of them with the same arithmetic in the same order as by one
// alone, and the bytes do not depend on how many there are or which thread draws a band.
// Each is started once a count first uses it; a frame may use fewer of them than were started
// (the others are not woken). The bands of a round are taken one at a time by whoever comes
// first, the caller too: a worker not yet on a core when the caller is done with its own band
// leaves its band to the caller, so a round costs little more than one thread drawing it alone.
class Bands {
public:
  static constexpr int kBandRows = 8;

  ~Bands() { stopWorkers(); }

  int count() const { return m_active; }
  int started() const { return m_count; }
  void setCount(int n) {
    stopWorkers();
    m_count = std::clamp(n, 1, 16);
    m_active = m_count;
    m_wakes = std::make_unique<std::condition_variable[]>(static_cast<std::size_t>(m_count));
  }
  void setActive(int n) { m_active = std::clamp(n, 1, m_count); }
  static bool owns(int y, int band, int bands) { return bands <= 1 || (y / kBandRows) % bands == band; }

  // job(band) for every band, the first on the calling thread; returns once all are done.
  void run(const std::function<void(int)>& job) {
    if (m_active <= 1) {
      job(0);
      return;
    }
    start();
    m_job = &job;
    m_pending.store(m_active - 1, std::memory_order_relaxed);
    std::uint64_t round = 0;
    {
      // Under the lock: a worker going to sleep either sees the new round or is woken.
      const std::lock_guard<std::mutex> lock(m_mutex);
      round = (m_round.load(std::memory_order_relaxed) >> 16) + 1;
      m_round.store(round << 16 | static_cast<std::uint64_t>(m_active) << 8 | 1, std::memory_order_release);
    }
    // Only the workers this round uses; one asleep costs a wake, one still looking costs none.
    for (int i = 1; i < m_active; ++i) m_wakes[static_cast<std::size_t>(i)].notify_one();
    job(0);
    for (int band; (band = take(round)) > 0;) {
      job(band);
      m_pending.fetch_sub(1, std::memory_order_acq_rel);
    }
    if (!spinUntil([this] { return m_pending.load(std::memory_order_acquire) == 0; })) {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_done.wait(lock, [this] { return m_pending.load(std::memory_order_acquire) == 0; });
    }
    m_job = nullptr;
  }

  // The workers the active count uses, each started from the rounds already run (a round
  // starts them too); the others only once a count uses them, as starting one costs the frame
  // that does it.
  void start() {
    const std::uint64_t from = m_round.load(std::memory_order_relaxed) >> 16;
    for (int i = static_cast<int>(m_workers.size()) + 1; i < m_active; ++i) {
      m_workers.emplace_back([this, i, from] { work(i, from); });
    }
  }

  // The frame is done: workers still looking for a round sleep now rather than spin on cores
  // the rest of the machine may need until the next frame.
  void rest() {
    if (m_workers.empty()) return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_round.store(((m_round.load(std::memory_order_relaxed) >> 16) + 1) << 16, std::memory_order_release);
  }

private:
  // The next band of `round` nobody took yet, now the caller's; 0 when there is none.
  int take(std::uint64_t round) {
    std::uint64_t v = m_round.load(std::memory_order_acquire);
    for (;;) {
      const int next = static_cast<int>(v & 0xff);
      if ((v >> 16) != round || next >= static_cast<int>((v >> 8) & 0xff)) return 0;
      if (m_round.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel, std::memory_order_acquire)) return next;
    }
  }

  // A frame's rounds come close together: the workers look for the next one for a while before
  // they sleep, as a wake through the kernel costs more than many small rounds.
  template <class Ready>
  static bool spinUntil(const Ready& ready) {
    constexpr auto kSpin = std::chrono::microseconds(100);
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (int i = 0;; ++i) {
      if (ready()) return true;
#if defined(__SSE2__)
      _mm_pause();
#endif
      if ((i & 63) == 63 && std::chrono::steady_clock::now() >= until) return ready();
    }
  }

  void work(int worker, std::uint64_t seen) {
    // A worker the last round left out sleeps at once rather than spin on a core a busy machine
    // needs for the ones drawing.
    bool leftOut = false;
    const auto anyRound = [&] {
      return m_stopping.load(std::memory_order_acquire) || (m_round.load(std::memory_order_acquire) >> 16) != seen;
    };
    const auto myRound = [&] {
      const std::uint64_t v = m_round.load(std::memory_order_acquire);
      return m_stopping.load(std::memory_order_acquire) ||
             ((v >> 16) != seen && worker < static_cast<int>((v >> 8) & 0xff));
    };
    for (;;) {
      if (leftOut || !spinUntil(anyRound) || !myRound()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wakes[static_cast<std::size_t>(worker)].wait(lock, myRound);
      }
      if (m_stopping.load(std::memory_order_acquire)) return;
      const std::uint64_t v = m_round.load(std::memory_order_acquire);
      seen = v >> 16;
      leftOut = worker >= static_cast<int>((v >> 8) & 0xff);
      if (leftOut) continue;
      for (int band; (band = take(seen)) > 0;) {
        (*m_job)(band);
        if (m_pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
          // The caller may be asleep on it: told under the lock, so the wake is not lost.
          const std::lock_guard<std::mutex> lock(m_mutex);
          m_done.notify_one();
        }
      }
    }
  }

  void stopWorkers() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping.store(true, std::memory_order_release);
    }
    for (int i = 1; i < m_count && m_wakes; ++i) m_wakes[static_cast<std::size_t>(i)].notify_one();
    for (std::thread& t : m_workers) t.join();
    m_workers.clear();
    m_stopping.store(false, std::memory_order_relaxed);
  }

  int m_count = 1;
  int m_active = 1;
  std::vector<std::thread> m_workers;
  std::mutex m_mutex;
  // One a worker: a round wakes only the workers it uses.
  std::unique_ptr<std::condition_variable[]> m_wakes;
  std::condition_variable m_done;
  // Set before each round is published, read by whoever takes one of its bands.
  const std::function<void(int)>* m_job = nullptr;
  // The round (above bit 16), its count of bands (bits 8-15) and the next band nobody took.
  std::atomic<std::uint64_t> m_round{0};
  std::atomic<int> m_pending{0};
  std::atomic<bool> m_stopping{false};
};

}  // namespace tovix2d
