/*
 * Keeps two evenly refilling budgets per address, counted in whole shares so that no fraction is
 * lost: one take costs a window's seconds and each second gives back per shares. With perMinute 10
 * the minute budget is full at 600, a take costs 60, and six seconds earn the next.
 */
#include "services/AddressBudget.h"

#include <algorithm>
#include <iterator>

namespace services {

namespace {

// Past this many addresses counted, those whose budgets are full again go.
constexpr std::size_t kSweptPast = 4096;

}  // namespace

AddressBudget::AddressBudget(int64_t perMinute, int64_t perDay)
    : m_minute{perMinute, 60}, m_day{std::min(perDay, kNoDayBound), 86400} {}

int64_t AddressBudget::Bucket::refilled(int64_t left, int64_t seconds) const {
  // Time running backwards counts as zero seconds, and the cap at one window, with kNoDayBound,
  // keeps the day's sum within 64 bits.
  return std::min(full(), left + std::clamp<int64_t>(seconds, 0, window) * per);
}

bool AddressBudget::full(const Left& left, int64_t now) const {
  return m_minute.refilled(left.minute, now - left.at) == m_minute.full() &&
         m_day.refilled(left.day, now - left.at) == m_day.full();
}

bool AddressBudget::take(const std::string& address, int64_t now) {
  if (m_minute.per <= 0 || m_day.per <= 0) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  // At most once a second: a flood of new addresses would otherwise sweep at every take.
  if (m_left.size() >= kSweptPast && m_swept != now) {
    m_swept = now;
    for (auto it = m_left.begin(); it != m_left.end();) {
      it = full(it->second, now) ? m_left.erase(it) : std::next(it);
    }
  }
  auto found = m_left.find(address);
  Left left = found == m_left.end() ? Left{m_minute.full(), m_day.full(), now} : found->second;
  left.minute = m_minute.refilled(left.minute, now - left.at);
  left.day = m_day.refilled(left.day, now - left.at);
  left.at = now;
  if (left.minute < m_minute.window || left.day < m_day.window) {
    // A refusal stores the refilled shares with their new time but takes nothing.
    if (found != m_left.end()) found->second = left;
    return false;
  }
  left.minute -= m_minute.window;
  left.day -= m_day.window;
  m_left[address] = left;
  return true;
}

}  // namespace services
