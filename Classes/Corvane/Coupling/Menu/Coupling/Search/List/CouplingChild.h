#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Corvane/Coupling/MenuCouplingBornChildList.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {
namespace List {

// The child search: every child kind that the kept pairs (and, without a parent condition, the
// pairs of encountered kinds) can give, once each, in the order first found, filtered by the
// search requirement. Runs on a worker; the owner may set the cancel flag from the main thread.
class CouplingChild : public MenuCouplingBornChildList {
public:
  static constexpr int kKindNum = 2048;

  CouplingChild();
  ~CouplingChild() override;

  // The records pointed to stay valid until the next search or destruction.
  std::vector<const MONSTER_INFO*> makeListChild();
  void makeListChild_nakama();
  void makeListChild_other();
  void makeListChild_one(MONSTER_INFO& father, MONSTER_INFO& mother);
  // The kind's listed flag as it was; sets it.
  bool CheckAddedList(short kind);
  bool judgeSeachRequire_child(MONSTER_INFO* child) const;

  void setCancel(bool on) { m_cancel.store(on, std::memory_order_relaxed); }
  bool isCancel() const { return m_cancel.load(std::memory_order_relaxed); }
  std::atomic<bool>& cancelFlag() { return m_cancel; }

private:
  void rebuildKeptList();

  std::vector<MONSTER_INFO> m_children;
  std::vector<uint16_t> m_kept;
  std::vector<const MONSTER_INFO*> m_result;
  uint8_t m_listed[kKindNum] = {};
  std::atomic<bool> m_cancel{false};
  // Encountered kinds with a library number, gathered once per search.
  std::vector<int16_t> m_encountered;
};

// Rebuilds `kept` with the used slots 0-999 of the save image, ascending.
void makeKeptMonsterList(std::vector<uint16_t>& kept);
// Kinds 0-2047 with a library number that the player has met, ascending.
void makeEncounteredKindList(std::vector<int16_t>& kinds);
// A rank passes the requirement's rank condition (none set: every rank passes).
bool passesRankCondition(int rank);

// Visits the kept pairs in search order: each male with each female or both-sexed one, then each
// both-sexed one with each female. Stops, answering false, as soon as cancel() answers true.
template <typename Cancel, typename Visit>
bool forEachKeptPair(const std::vector<uint16_t>& kept, Cancel&& cancel, Visit&& visit) {
  auto pass = [&](int fatherSex, auto motherSexOk) {
    for (uint16_t p : kept) {
      if (cancel()) return false;
      MONSTER_INFO* father = SynGame_GetMonsterInfoByArrayIndex(p);
      if (father == nullptr || father->sex != fatherSex) continue;
      for (uint16_t q : kept) {
        if (cancel()) return false;
        MONSTER_INFO* mother = SynGame_GetMonsterInfoByArrayIndex(q);
        if (mother == nullptr || !motherSexOk(mother->sex)) continue;
        visit(*father, *mother);
      }
    }
    return true;
  };
  if (!pass(0, [](int sex) { return sex == 1 || sex == 2; })) return false;
  return pass(2, [](int sex) { return sex == 1; });
}

// Visits the pairs of met kinds in search order: each kind as father with itself and every later
// one as mother. Stops, answering false, as soon as cancel() answers true (asked before each
// father and after each pair).
template <typename Cancel, typename Visit>
bool forEachMetPair(const std::vector<int16_t>& kinds, Cancel&& cancel, Visit&& visit) {
  for (std::size_t a = 0; a < kinds.size(); ++a) {
    if (cancel()) return false;
    for (std::size_t b = a; b < kinds.size(); ++b) {
      visit(kinds[a], kinds[b]);
      if (cancel()) return false;
    }
  }
  return true;
}

}  // namespace List
}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
