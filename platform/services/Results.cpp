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

void Results::move(Store& store, Match& m, const std::string& owner, int side, int32_t start) {
  const int32_t target = settledChange(m.claims[side], m.claims[1 - side], m.step);
  if (m.moved[side] && target == m.settled[side]) return;
  // A settled change only ever moves away from none (see ranked-results.md), so a loss held at
  // 0 is never given back.
  const auto [before, after] = store.moveStagePoint(owner, target - m.settled[side], start);
  if (!m.moved[side]) m.before[side] = before;
  m.moved[side] = true;
  m.after[side] = after;
  m.settled[side] = target;
}

bool Results::atStake(Store& store, const std::string& owner, int64_t now) {
  if (store.stagePoint(owner).value_or(0) <= 0) return false;
  const std::optional<int64_t> since = store.stakeSince(owner);
  return since && now - *since >= m_rule.newAccountSeconds;
}

bool Results::takePair(const std::string& a, const std::string& b, int64_t now) {
  while (!m_pairOrder.empty() && now - m_pairOrder.front().first >= m_rule.pairSeconds) {
    const auto found = m_pairs.find(m_pairOrder.front().second);
    if (found != m_pairs.end() && found->second == m_pairOrder.front().first) m_pairs.erase(found);
    m_pairOrder.pop_front();
  }
  // Friend codes hold no NUL: the pair's key is the same whichever side comes first.
  const std::string key = std::min(a, b) + '\0' + std::max(a, b);
  const auto found = m_pairs.find(key);
  if (found != m_pairs.end() && now - found->second < m_rule.pairSeconds) return false;
  m_pairs[key] = now;
  m_pairOrder.emplace_back(now, key);
  return true;
}

void Results::record(Store& store, const std::string& matchingId, const std::string (&players)[2], int side,
                     Claim claim, int64_t made, int64_t now, int32_t start, int32_t step, Fields& out) {
  const int other = 1 - side;
  std::unique_lock<std::mutex> lock(m_mutex);
  Match& m = m_matches[matchingId];
  // No battle ends sooner: such a record tells of none, and claims nothing.
  const bool early = now - made < m_rule.shortestDuelSeconds;
  m.claims[side] = early ? Claim::NoContest : claim;
  if (!m.decided && !early) {
    // Both sides must have points to lose, and the same two meet for points once a period; the
    // pair is taken last, so that a match of nothing at stake, or records of no battle, do not
    // spend it.
    m.decided = true;
    const bool stake = atStake(store, players[0], now) && atStake(store, players[1], now);
    m.step = stake && takePair(players[0], players[1], now) ? step : 0;
  }
  // A loss is settled whatever the other records; anything else waits for the other's record.
  if (m.claims[other] == Claim::None && m.claims[side] != Claim::Loss) {
    m.waiting[side] = true;
    m_recorded.wait_for(lock, m_wait, [&] { return m.claims[other] != Claim::None; });
    m.waiting[side] = false;
  }
  move(store, m, players[side], side, start);
  // The other side's points, unless its own record still waits to move them: settled as none
  // while it records nothing, and again when it recorded after its answer.
  if (!m.waiting[other]) move(store, m, players[other], other, start);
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

bool Results::recordComputer(Store& store, const std::string& owner, Claim claim, int64_t begun, int64_t now,
                             int32_t start, int32_t step, Fields& out) {
  // The computer cannot back a win: no battle is won sooner than the shortest one, and wins
  // earn an account at most the day's figure.
  if (claim == Claim::Win && now - begun < m_rule.shortestDuelSeconds) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  const int64_t day = now / RankedRule::kDay;
  if (day != m_computerDay) {
    m_computerDay = day;
    m_computerGains.clear();
  }
  Gain& gain = m_computerGains[owner];
  int32_t change = worth(claim, step);
  if (change > 0) {
    change = std::clamp(m_rule.computerGainPerDay - gain.gained, 0, change);
    gain.gained += change;
  }
  const auto [before, after] = store.moveStagePoint(owner, change, start);
  if (after > 0) store.markStakeSince(owner, now);
  out["Stage-Point"] = std::to_string(before);
  out["Change-Point"] = std::to_string(after - before);
  return true;
}

}  // namespace services
