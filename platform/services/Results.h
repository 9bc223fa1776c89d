#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "services/FieldCodec.h"
#include "services/Store.h"

namespace services {

// What one side of a match records, as "Battle-Result" carries it.
enum class Claim { None = 0, Win = 1, Loss = 2, NoContest = 3 };

// The change of a side's points that the two records settle (ranked-results.md says why): a
// side gets no more than its own record claims, nor more than the other's record leaves it.
// A side that records nothing claims no gain.
int32_t settledChange(Claim own, Claim other, int32_t step);

// The records of ranked matches and the points they move. A record that the other side's may
// still change waits for it a little before it is answered; one that never comes is settled
// as none, and a later record settles both sides again.
class Results {
public:
  // Both clients record as soon as their battle ends; well within a client's request time.
  static constexpr std::chrono::milliseconds kWait{3000};
  explicit Results(std::chrono::milliseconds wait = kWait) : m_wait(wait) {}

  // One side's record (each side records once: the caller sees to it) of the match between
  // players[0] and players[1]: moves the points as settled and answers the side's points
  // before the match and their change so far ("Stage-Point", "Change-Point").
  void record(Store& store, const std::string& matchingId, const std::string (&players)[2], int side, Claim claim,
              int32_t start, int32_t step, Fields& out);
  // The match is over before both sides recorded (its time is past): what its records left is
  // let go, unless a record still waits on it.
  void forget(const std::string& matchingId);

private:
  struct Match {
    Claim claims[2] = {Claim::None, Claim::None};
    int32_t settled[2] = {0, 0};  // the change each side's points took so far, as settled
    bool moved[2] = {false, false};
    int32_t before[2] = {0, 0};  // each side's points before the match's first change
    int32_t after[2] = {0, 0};
    bool waiting[2] = {false, false};
  };
  void move(Store& store, Match& m, const std::string& owner, int side, int32_t start, int32_t step);

  const std::chrono::milliseconds m_wait;
  std::mutex m_mutex;
  std::condition_variable m_recorded;
  std::map<std::string, Match> m_matches;  // by matching id, until both sides are answered
};

}  // namespace services
