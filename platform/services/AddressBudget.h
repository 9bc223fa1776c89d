#pragma once

#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>

namespace services {

// A budget per address that refills evenly: at most perMinute in a burst and perMinute a
// minute on end, and besides at most perDay over any day (refilled evenly over the day). An
// address whose budgets are full again is forgotten.
class AddressBudget {
public:
  static constexpr int64_t kNoDayBound = std::numeric_limits<int64_t>::max() / (2 * 86400);
  explicit AddressBudget(int64_t perMinute, int64_t perDay = kNoDayBound);
  // Takes one from the address's budgets at the time now (seconds); false, taking nothing, when
  // either is spent.
  bool take(const std::string& address, int64_t now);

private:
  // What is left of one budget, in shares of one (a window's seconds make one).
  struct Bucket {
    int64_t per = 0;     // ones a window
    int64_t window = 0;  // seconds
    int64_t full() const { return per * window; }
    int64_t refilled(int64_t left, int64_t seconds) const;
  };
  struct Left {
    int64_t minute = 0;
    int64_t day = 0;
    int64_t at = 0;  // when it was counted
  };
  bool full(const Left& left, int64_t now) const;

  const Bucket m_minute;
  const Bucket m_day;
  std::mutex m_mutex;
  std::unordered_map<std::string, Left> m_left;
  int64_t m_swept = -1;  // when the full budgets were last swept
};

}  // namespace services
