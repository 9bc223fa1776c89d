#include "services/AddressBudget.h"

#include <algorithm>
#include <iterator>

namespace services {

namespace {

// Past this many addresses counted, those whose budget is full again go.
constexpr std::size_t kSweptPast = 4096;

}  // namespace

int64_t AddressBudget::refilled(const Left& left, int64_t now) const {
  const int64_t full = 60 * m_perMinute;
  const int64_t seconds = std::clamp<int64_t>(now - left.at, 0, 60);
  return std::min(full, left.sixtieths + seconds * m_perMinute);
}

bool AddressBudget::take(const std::string& address, int64_t now) {
  if (m_perMinute <= 0) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  // At most once a second: a flood of new addresses would otherwise sweep at every take.
  if (m_left.size() >= kSweptPast && m_swept != now) {
    m_swept = now;
    for (auto it = m_left.begin(); it != m_left.end();) {
      it = refilled(it->second, now) == 60 * m_perMinute ? m_left.erase(it) : std::next(it);
    }
  }
  auto found = m_left.find(address);
  Left left = found == m_left.end() ? Left{60 * m_perMinute, now} : found->second;
  left.sixtieths = refilled(left, now);
  left.at = now;
  if (left.sixtieths < 60) {
    if (found != m_left.end()) found->second = left;
    return false;
  }
  left.sixtieths -= 60;
  m_left[address] = left;
  return true;
}

}  // namespace services
