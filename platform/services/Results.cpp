#include "services/Results.h"

#include <algorithm>

namespace services {

namespace {

// What a claim is worth to the side that makes it, and what it leaves the other side.
int32_t worth(Claim claim, int32_t step) {
  return claim == Claim::Win ? step : claim == Claim::Loss ? -step : 0;
}
int32_t leaves(Claim claim, int32_t step) {
  return claim == Claim::Win ? -step : claim == Claim::Loss ? step : 0;
}

}  // namespace

int32_t settledChange(Claim own, Claim other, int32_t step) {
  return std::min(worth(own, step), leaves(other, step));
}

void Results::move(Store& store, Match& m, const std::string& owner, int side, int32_t start, int32_t step) {
  const int32_t target = settledChange(m.claims[side], m.claims[1 - side], step);
  if (m.moved[side] && target == m.settled[side]) return;
  // A settled change only ever moves away from none (see ranked-results.md), so a loss held at
  // 0 is never given back.
  const auto [before, after] = store.moveStagePoint(owner, target - m.settled[side], start);
  if (!m.moved[side]) m.before[side] = before;
  m.moved[side] = true;
  m.after[side] = after;
  m.settled[side] = target;
}

void Results::record(Store& store, const std::string& matchingId, const std::string (&players)[2], int side,
                     Claim claim, int32_t start, int32_t step, Fields& out) {
  const int other = 1 - side;
  std::unique_lock<std::mutex> lock(m_mutex);
  Match& m = m_matches[matchingId];
  m.claims[side] = claim;
  // A loss is settled whatever the other records; anything else waits for the other's record.
  if (m.claims[other] == Claim::None && claim != Claim::Loss) {
    m.waiting[side] = true;
    m_recorded.wait_for(lock, m_wait, [&] { return m.claims[other] != Claim::None; });
    m.waiting[side] = false;
  }
  move(store, m, players[side], side, start, step);
  // The other side's points, unless its own record still waits to move them: settled as none
  // while it records nothing, and again when it recorded after its answer.
  if (!m.waiting[other]) move(store, m, players[other], other, start, step);
  m_recorded.notify_all();
  out["Stage-Point"] = std::to_string(m.before[side]);
  out["Change-Point"] = std::to_string(m.after[side] - m.before[side]);
  if (m.claims[other] != Claim::None && !m.waiting[other]) m_matches.erase(matchingId);
}

void Results::forget(const std::string& matchingId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_matches.find(matchingId);
  if (it != m_matches.end() && !it->second.waiting[0] && !it->second.waiting[1]) m_matches.erase(it);
}

}  // namespace services
