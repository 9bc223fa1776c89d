#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>
#if defined(__linux__)
#include <time.h>
#endif

namespace tovix2d {

// How many of the started draw threads each frame uses. Whether more threads pay depends on
// the frame's work and on how many cores are free, which a loaded machine keeps changing. One
// count (1, 2, 4, .. up to the most) is in use; now and then a frame tries another. A frame's
// work is the pixels of its batches big enough for the bands: a frame without any says nothing
// of the threads and is not counted, nor are the first two of new work (a frame whose work is
// unlike the one before's, as a new screen), which decode its pictures and come out slow at
// any count; the frames before them are forgotten. A try is held against the recent frames of
// like work only (their times scaled to its pixels), so that a frame lighter than the ones
// before it does not pass for a faster count. Whole frames are timed, as the workers' waking
// and waiting slow the rest of a frame on a loaded machine. The count in use is known by the middle of its last
// three frames, which one frame put off its core does not move. A try takes over only when a
// second frame at its count wins too, so one lucky frame on a loaded machine does not swap the
// counts; more threads must be clearly faster, fewer need only be as fast. A try of more
// threads goes one step up only, and waits twice as long after each loss (up to a couple of
// seconds of frames): a losing try is a slow frame, and a machine whose cores are all taken
// pays little for them; a step up that takes over is followed by the next one soon. A step up
// that comes out neither clearly faster nor clearly slower is no loss: what a frame pays for
// more threads at all (waking them, the split) can make two threads tie with one where four
// pay, so the next try, soon, passes it by one step. While more threads are in use, fewer are
// tried every eighth frame on their own schedule (one thread, in turn with one step down), as
// the cores can go at any time. A try waits for three frames at the count in use (the two
// winning frames of a try that took over count). Counts above the cores the rest of the
// machine leaves free (by how busy its cores were since the last look, every second or so,
// less this process; by its load average, which lags a minute behind, where that cannot be
// read) are neither used nor tried: there the workers would only wait for cores. The bytes
// are the same for any count, so the choice never shows in the picture.
class ThreadChoice {
public:
  void setMost(int most, int cores) {
    m_counts.clear();
    for (int n = 1; n < most; n *= 2) m_counts.push_back(n);
    m_counts.push_back(std::max(1, most));
    m_cores = cores;
    m_allowed = m_counts.size();
    m_inUse = 0;
    m_recent = Recent{};
    m_frames = 0;
    m_tried = 0;
    m_stepDown = false;
    m_confirming = false;
    m_voidTries = 0;
    m_tryPending = false;
    m_nextTry = kWarmFrames + 2;
    m_nextFewer = kWarmFrames + 2;
    m_tryEvery = kTryFirst;
    m_reach = 0;
    m_lastWork = 0;
    m_settling = 0;
  }
  // The count of the next frame (an index into the counts, and the count).
  std::size_t pick() {
    ++m_frames;
    if (m_counts.size() > 1 && m_frames % kLoadEvery == 1) allowByLoad();
    // A try waits for three frames at the count in use: one of them still decoding (or put off
    // its core) would make any try look faster.
    if (m_allowed < 2 || m_frames <= kWarmFrames || m_recent.filled < kKept) return m_inUse;
    // A try that won once, or said nothing, is made again at the same count.
    const bool again = (m_confirming || m_voidTries > 0 || m_tryPending) && m_tried != m_inUse && m_tried < m_allowed;
    if (again) {
      if (m_frames < (fewer(m_tried) ? m_nextFewer : m_nextTry)) return m_inUse;
    } else {
      m_confirming = false;
      m_voidTries = 0;
      if (m_inUse > 0 && m_frames >= m_nextFewer) {
        // Fewer threads, on their own schedule: one thread, what the others must beat, in turn
        // with one step down.
        m_tried = m_stepDown && m_inUse > 1 ? m_inUse - 1 : 0;
        m_stepDown = !m_stepDown;
      } else if (m_inUse + 1 < m_allowed && m_frames >= m_nextTry) {
        // One step up only: a try of many threads that loses on a loaded machine is a frame far
        // slower than one thread's. A step that tied is passed by the next try.
        m_tried = std::min(std::max(m_reach, m_inUse + 1), m_allowed - 1);
      } else {
        return m_inUse;
      }
    }
    m_tryPending = true;
    return m_tried;
  }
  int count(std::size_t i) const { return m_counts[i]; }
  // The load of the machine, this process's threads with it, is read by `load` (-1: unknown) in
  // place of the system's.
  void setLoadReader(double (*load)()) { m_load = load; }
  // Of the system's count of its cores' time (/proc/stat): all of it and the idle part.
  struct CoreTimes {
    double total = 0;
    double idle = 0;
    int cores = 0;
    // From the text of /proc/stat: its first line (all cores) and the count of the per-core
    // lines; false where it has none of them.
    bool read(std::FILE* f) {
      char line[512];
      // The first line is all of them ("cpu "), not one ("cpu0").
      if (std::fgets(line, sizeof line, f) == nullptr || std::strncmp(line, "cpu ", 4) != 0) return false;
      double t[8] = {};
      if (std::sscanf(line, "cpu %lf %lf %lf %lf %lf %lf %lf %lf", &t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6],
                      &t[7]) < 4) {
        return false;
      }
      total = 0;
      for (double v : t) total += v;
      idle = t[3] + t[4];
      cores = 0;
      int n = 0;
      while (std::fgets(line, sizeof line, f) != nullptr && std::sscanf(line, "cpu%d", &n) == 1) ++cores;
      return cores > 0 && total > 0;
    }
    // The cores kept busy on average since `before`; -1 where too little time was counted.
    double busySince(const CoreTimes& before) const {
      const double spent = total - before.total;
      // A tenth of a second on each core at least.
      if (cores <= 0 || spent < 10.0 * cores) return -1;
      return cores * std::clamp(1.0 - (idle - before.idle) / spent, 0.0, 1.0);
    }
  };
  std::size_t inUse() const { return m_inUse; }
  // The frame took `seconds` and drew `pixels` in the batches the bands share.
  void spent(std::size_t i, double seconds, std::int64_t pixels) {
    // The first frames decode textures and glyphs: they say nothing of the threads.
    if (m_frames <= kWarmFrames) return;
    if (pixels > 0) {
      // So do the first frames of new work (a frame unlike the one before, as a new screen):
      // they are held against none, nor is anything held against them.
      if (m_lastWork > 0 && !Recent::like(pixels, m_lastWork)) {
        m_recent = Recent{};
        m_confirming = false;
        m_voidTries = 0;
        m_settling = kWarmFrames;
      }
      m_lastWork = pixels;
      if (m_settling > 0) {
        --m_settling;
        if (i != m_inUse) {
          m_tryPending = false;
          retryAt(i, m_frames + 1);
        }
        return;
      }
    }
    if (i == m_inUse) {
      if (pixels > 0) keep(seconds, pixels);
      return;
    }
    // A try without shared work says nothing, and costs nothing: it is made again on the next
    // frame. One without a recent frame of like work to hold it against is made again after a
    // frame at the count in use, a few times at most, so that work that keeps changing fast
    // leaves the frames to the count in use.
    if (pixels <= 0) {
      retryAt(i, m_frames + 1);
      return;
    }
    m_tryPending = false;
    const double alike = m_recent.alike(pixels);
    if (alike < 0) {
      if (++m_voidTries < kVoidTries) {
        retryAt(i, m_frames + 2);
      } else {
        lost(i);
      }
      return;
    }
    m_voidTries = 0;
    const double bar = alike * (m_counts[i] > m_counts[m_inUse] ? kTakesOver : 1.0);
    if (seconds >= bar) {
      if (!fewer(i) && seconds < alike * kTies && i + 1 < m_allowed && !m_confirming) {
        // Not clearly faster, nor clearly slower: what more threads cost a frame at all (waking
        // them, the split) may be paid for by the next step up, tried soon.
        m_reach = i + 1;
        m_nextTry = m_frames + 1;
        return;
      }
      lost(i);
      return;
    }
    if (!m_confirming) {
      m_confirming = true;
      m_firstWin = {seconds, pixels};
      retryAt(i, m_frames + 1);
      return;
    }
    m_confirming = false;
    const bool up = !fewer(i);
    m_inUse = i;
    m_reach = 0;
    m_recent = Recent{};
    // Both winning frames were drawn at the new count: the next try waits for one more only.
    keep(m_firstWin.seconds, m_firstWin.pixels);
    keep(seconds, pixels);
    if (up) {
      // The next step up as soon as three frames at this count are in: a machine whose cores
      // are free reaches its best count within a few frames.
      m_tryEvery = kTryFirst;
      m_nextTry = m_frames + 1;
    } else {
      m_nextTry = m_frames + m_tryEvery;
    }
    m_nextFewer = m_frames + kTryOne;
  }

private:
  // The next try of count i is made at `frame` or later.
  void retryAt(std::size_t i, unsigned frame) {
    if (fewer(i)) {
      m_nextFewer = frame;
    } else {
      m_nextTry = frame;
    }
  }
  // Fewer threads than the count in use.
  bool fewer(std::size_t i) const { return i < m_inUse; }
  void lost(std::size_t i) {
    m_confirming = false;
    m_voidTries = 0;
    if (fewer(i)) {
      // Fewer threads keep being tried soon: a loaded machine can take the cores back at any time.
      m_nextFewer = m_frames + kTryOne;
    } else {
      // Each loss of the step up doubles the wait for the next (up to a couple of seconds), which
      // goes one step up again.
      m_reach = 0;
      m_nextTry = m_frames + m_tryEvery;
      m_tryEvery = std::min(m_tryEvery * 2, kTryLast);
    }
  }
  void keep(double seconds, std::int64_t pixels) {
    m_recent.seconds[m_recent.next] = seconds;
    m_recent.pixels[m_recent.next] = pixels;
    m_recent.next = (m_recent.next + 1) % kKept;
    m_recent.filled = std::min(m_recent.filled + 1, kKept);
  }
  // The counts the free cores allow; the count in use comes down to the most of them.
  void allowByLoad() {
    const double others = othersBusy();
    if (others < 0) return;
    const double free = std::max(1.0, static_cast<double>(m_cores) - others);
    std::size_t allowed = 1;
    while (allowed < m_counts.size() && m_counts[allowed] <= free) ++allowed;
    m_allowed = allowed;
    if (m_tried >= m_allowed) m_confirming = false;
    if (m_reach >= m_allowed) m_reach = 0;
    if (m_inUse >= m_allowed) {
      m_inUse = m_allowed - 1;
      m_recent = Recent{};
      m_confirming = false;
    }
  }
  // The cores the rest of the machine keeps busy; -1: unknown.
  double othersBusy() {
    // The threads drawing now are part of a load.
    const auto byLoad = [this](double load) { return load < 0 ? -1 : std::max(0.0, load - m_counts[m_inUse]); };
    if (m_load != nullptr) return byLoad(m_load());
#if defined(__linux__)
    CoreTimes now;
    std::FILE* f = std::fopen("/proc/stat", "r");
    const bool read = f != nullptr && now.read(f);
    if (f != nullptr) std::fclose(f);
    if (!read) return byLoad(loadAverage());
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const double spent = static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
    const auto at = std::chrono::steady_clock::now();
    const bool first = m_coreTimes.cores == 0;
    const double busy = now.busySince(m_coreTimes);
    const double wall = std::chrono::duration<double>(at - m_sampledAt).count();
    // Too short a time since the last look: it stays the one to count from.
    if (!first && (busy < 0 || wall <= 0)) return -1;
    const double ours = first ? 0 : (spent - m_spent) / wall;
    m_coreTimes = now;
    m_spent = spent;
    m_sampledAt = at;
    if (first) return byLoad(loadAverage());
    // This process's own cores are not taken from it.
    return std::max(0.0, busy - ours);
#else
    return byLoad(loadAverage());
#endif
  }
  // The system's load average over the last minute, or -1 where it cannot be read.
  static double loadAverage() {
#if defined(__linux__)
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    if (f == nullptr) return -1;
    double load = -1;
    if (std::fscanf(f, "%lf", &load) != 1) load = -1;
    std::fclose(f);
    return load;
#else
    return -1;
#endif
  }
  static constexpr unsigned kLoadEvery = 32;
  // The first wait after a lost step up.
  static constexpr unsigned kTryFirst = 16;
  // One thread is tried this often while more are in use.
  static constexpr unsigned kTryOne = 8;
  static constexpr unsigned kTryLast = 64;
  static constexpr unsigned kWarmFrames = 2;
  // Another count takes over only when clearly faster, so that noise does not swap them back
  // and forth.
  static constexpr double kTakesOver = 0.9;
  // A step up within a tenth of the count in use is neither.
  static constexpr double kTies = 1.1;
  static constexpr int kKept = 3;
  static constexpr int kVoidTries = 4;
  // Work within a quarter of a try's is like it.
  static constexpr double kAlike = 0.25;
  struct Recent {
    double seconds[kKept] = {};
    std::int64_t pixels[kKept] = {};
    int next = 0;
    int filled = 0;
    static bool like(std::int64_t work, std::int64_t other) {
      const double ratio = static_cast<double>(work) / static_cast<double>(other);
      return ratio >= 1.0 - kAlike && ratio <= 1.0 + kAlike;
    }
    // Of the frames of work like `work`, their times scaled to it: the middle of three, of
    // fewer the least; -1 without any.
    double alike(std::int64_t work) const {
      double t[kKept];
      int n = 0;
      for (int k = 0; k < filled; ++k) {
        if (like(work, pixels[k])) t[n++] = seconds[k] * static_cast<double>(work) / static_cast<double>(pixels[k]);
      }
      if (n == 0) return -1;
      if (n == 1) return t[0];
      if (n == 2) return std::min(t[0], t[1]);
      return std::max(std::min(t[0], t[1]), std::min(std::max(t[0], t[1]), t[2]));
    }
  };
  // Where set, in place of the system's counts.
  double (*m_load)() = nullptr;
  // The last look at the system's count of its cores' time, and at this process's.
  CoreTimes m_coreTimes;
  double m_spent = 0;
  std::chrono::steady_clock::time_point m_sampledAt;
  std::vector<int> m_counts{1};
  int m_cores = 1;
  std::size_t m_allowed = 1;
  std::size_t m_inUse = 0;
  Recent m_recent;
  unsigned m_frames = 0;
  std::size_t m_tried = 0;
  // The next try of fewer threads goes one step down rather than to one thread.
  bool m_stepDown = false;
  // A try won once: the next frame tries the same count again.
  bool m_confirming = false;
  // That first winning frame.
  struct {
    double seconds = 0;
    std::int64_t pixels = 0;
  } m_firstWin;
  // Tries in a row that said nothing.
  int m_voidTries = 0;
  // A try was drawn without shared work: the next frame makes it again.
  bool m_tryPending = false;
  unsigned m_nextTry = kWarmFrames + 2;
  // The next try of one thread while more are in use.
  unsigned m_nextFewer = kWarmFrames + 2;
  unsigned m_tryEvery = kTryFirst;
  // The work of the last frame that had any.
  std::int64_t m_lastWork = 0;
  // Frames of new work still to pass before they are counted.
  int m_settling = 0;
  // The next step up tries this count where it is above the next one (0: the next one).
  std::size_t m_reach = 0;
};

}  // namespace tovix2d
