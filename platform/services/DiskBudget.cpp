/*
 * Decides whether writes that add data may go on, from a stored-bytes callback and the free space
 * of the folder's disk. The mutex is held through the whole measurement, so concurrent callers
 * wait and then share its result.
 */
#include "services/DiskBudget.h"

#include <sys/statvfs.h>

#include <cstdio>
#include <utility>

namespace services {

DiskBudget::DiskBudget(Limits limits, std::function<uint64_t()> stored, std::string folder)
    : m_limits(limits), m_stored(std::move(stored)), m_folder(std::move(folder)) {}

bool DiskBudget::room() {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto now = std::chrono::steady_clock::now();
  // A zero time point means not measured yet, so the first call always measures.
  if (m_measured != std::chrono::steady_clock::time_point{} && now - m_measured < kMeasureEvery) return m_room;
  m_measured = now;
  const uint64_t stored = m_stored();
  struct statvfs disk {};
  // A folder whose disk cannot be told counts as full: nothing is written blind.
  const bool told = ::statvfs(m_folder.c_str(), &disk) == 0;
  // Zero free bytes can never exceed the floor, so a failed statvfs refuses.
  const uint64_t free = told ? uint64_t{disk.f_bavail} * disk.f_frsize : 0;
  const bool room = stored < m_limits.budgetBytes && free > m_limits.floorBytes;
  // m_told limits the log to one line per change of state.
  if (!room && !m_told) {
    std::fprintf(stderr,
                 "corvane-service: writes refused: %llu bytes stored (budget %llu), %llu bytes free in %s (floor %llu)\n",
                 static_cast<unsigned long long>(stored), static_cast<unsigned long long>(m_limits.budgetBytes),
                 static_cast<unsigned long long>(free), m_folder.c_str(),
                 static_cast<unsigned long long>(m_limits.floorBytes));
  }
  if (room && m_told) std::fprintf(stderr, "corvane-service: writes taken again\n");
  m_told = !room;
  m_room = room;
  return room;
}

}  // namespace services
