#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace services {

// A budget per address that refills evenly over a minute: at most perMinute in a burst, and
// perMinute a minute on end. An address whose budget is full again is forgotten.
class AddressBudget {
public:
  explicit AddressBudget(int64_t perMinute) : m_perMinute(perMinute) {}
  // Takes one from the address's budget at the time now (seconds); false when it is spent.
  bool take(const std::string& address, int64_t now);

private:
  struct Left {
    int64_t sixtieths = 0;  // what is left, in sixtieths of one
    int64_t at = 0;         // when it was counted
  };
  int64_t refilled(const Left& left, int64_t now) const;

  const int64_t m_perMinute;
  std::mutex m_mutex;
  std::unordered_map<std::string, Left> m_left;
  int64_t m_swept = -1;  // when the full budgets were last swept
};

}  // namespace services
