#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "services/FieldCodec.h"
#include "services/Store.h"

namespace services {

// What one side of a match records, as "Battle-Result" carries it.
enum class Claim { None = 0, Win = 1, Loss = 2, NoContest = 3 };

// The change of a side's points that the two records settle (ranked-results.md says why): a
// side gets no more than its own record claims, nor more than the other's record leaves it.
// A side that records nothing claims no gain.
int32_t settledChange(Claim own, Claim other, int32_t step);

// When records may move points at all (ranked-results.md has the figures and why).
struct RankedRule {
  // One turn, the least a duel can end in, from the match to its record: the start of the
  // battle (about 12 s), one turn's actions and the end (about 11 s), the result (about 3 s).
  static constexpr int64_t kShortestDuelSeconds = 20;
  static constexpr int64_t kDay = 24 * 3600;
  int64_t shortestDuelSeconds = kShortestDuelSeconds;  // also the shortest battle against the computer
  int64_t pairSeconds = kDay;        // the same two accounts move each other's points once in this
  int64_t newAccountSeconds = kDay;  // how long an account holds points before they are at stake
  int32_t computerGainPerDay = 150;  // what battles against the computer earn an account a day
};

// The records of ranked matches and the points they move. A record that the other side's may
// still change waits for it a little before it is answered; one that never comes is settled
// as none, and a later record settles both sides again.
class Results {
public:
  // Both clients record as soon as their battle ends; well within a client's request time.
  static constexpr std::chrono::milliseconds kWait{3000};
  explicit Results(std::chrono::milliseconds wait = kWait, RankedRule rule = RankedRule())
      : m_wait(wait), m_rule(rule) {}

  // One side's record (each side records once: the caller sees to it) of the match between
  // players[0] and players[1], made at `made`, at the time now (seconds): moves the points as
  // settled and answers the side's points before the match and their change so far
  // ("Stage-Point", "Change-Point").
  void record(Store& store, const std::string& matchingId, const std::string (&players)[2], int side, Claim claim,
              int64_t made, int64_t now, int32_t start, int32_t step, Fields& out);

  // The record of a battle against the computer begun at `begun`; false when it is refused
  // (a win sooner than the shortest battle).
  bool recordComputer(Store& store, const std::string& owner, Claim claim, int64_t begun, int64_t now, int32_t start,
                      int32_t step, Fields& out);

  // The match is over before both sides recorded (its time is past): what its records left is
  // let go, unless a record still waits on it.
  void forget(const std::string& matchingId);

private:
  struct Match {
    Claim claims[2] = {Claim::None, Claim::None};
    int32_t step = 0;  // decided at the first record in time: 0 when nothing is at stake
    bool decided = false;
    int32_t settled[2] = {0, 0};  // the change each side's points took so far, as settled
    bool moved[2] = {false, false};
    int32_t before[2] = {0, 0};  // each side's points before the match's first change
    int32_t after[2] = {0, 0};
    bool waiting[2] = {false, false};
  };
  void move(Store& store, Match& m, const std::string& owner, int side, int32_t start);
  bool atStake(Store& store, const std::string& owner, int64_t now);
  // Whether the two may move each other's points now; if so, they may not again for a period.
  bool takePair(const std::string& a, const std::string& b, int64_t now);

  const std::chrono::milliseconds m_wait;
  const RankedRule m_rule;
  std::mutex m_mutex;
  std::condition_variable m_recorded;
  std::map<std::string, Match> m_matches;  // by matching id, until both sides are answered
  std::map<std::string, int64_t> m_pairs;  // when each pair last moved points, within the period
  std::deque<std::pair<int64_t, std::string>> m_pairOrder;  // the same, oldest first, to sweep
  struct Gain {
    int64_t day = 0;
    int32_t gained = 0;
  };
  std::map<std::string, Gain> m_computerGains;  // today's, by account
  int64_t m_computerDay = 0;
};

}  // namespace services
