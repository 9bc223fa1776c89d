#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace services {

// The service's stored bytes against a budget, and the free space of the disk it writes to
// against a floor. Past either, writes that add data are refused; reads, sign-ins and writes
// of bounded size go on, so players keep what they have and an operator has room to act.
class DiskBudget {
public:
  struct Limits {
    uint64_t budgetBytes = uint64_t{8} << 30;
    uint64_t floorBytes = uint64_t{256} << 20;
  };
  // stored: the bytes the service holds now; folder: where it writes (its free space counts).
  DiskBudget(Limits limits, std::function<uint64_t()> stored, std::string folder);
  // True while both hold, measured again at most every kMeasureEvery.
  bool room();

  static constexpr std::chrono::milliseconds kMeasureEvery{50};

private:
  const Limits m_limits;
  const std::function<uint64_t()> m_stored;
  const std::string m_folder;
  std::mutex m_mutex;
  std::chrono::steady_clock::time_point m_measured{};
  bool m_room = true;
  bool m_told = false;  // the operator was told the last refusal's cause
};

}  // namespace services
