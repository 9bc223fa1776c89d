#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Corvane/Battle/Menu/Logic/MainCommandSequenceBase.h"

struct BTLMNS;

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace OrderSequence {

struct Result {
  struct Action {
    int32_t act = -1;
    int32_t member = -1;
    bool targetSet = false;
    int32_t targetSide = 0;  // 0 ally, 1 enemy
    // 0-3, or 5 for no single target (a whole side or more).
    int32_t targetSlot = -1;

    bool isInvalid() const;
    // Leaves the side as it is.
    void reset() {
      act = -1;
      member = -1;
      targetSet = false;
      targetSlot = -1;
    }
  };

  std::array<Action, 4> actions{};

  void reset() {
    for (Action& a : actions) a.reset();
  }
};

enum Sequence : int32_t { SelectMember = 0, SelectAction = 1, SelectTarget = 2 };

enum eTargetKind : int32_t {
  Self = 0,
  AllyOne = 1,
  AllyRevive = 2,
  SideAll = 3,
  SideAllAny = 4,
  EnemyOne = 5,
  BothSides = 6,
  EnemyOneAndSelf = 7,
  BothSidesAny = 8,
};

// Present in battle and free to take an order this turn.
bool isCanOrder(const BTLMNS* m);
// Every orderable ally has a valid action.
bool isInputedAllMember(const Result& result);
// The kind of target input the action needs from ally `member`; may set the side decided.
eTargetKind classifyTarget(int act, int member, Result::Action& into);
// Whether the monster of (side, slot) may be the target of `act` by ally `member`.
bool canTarget(int member, int side, int slot, int act);

// Direct orders to the allies: touch the plate of the ally, pick its action, touch the target.
// Steps with only one answer are skipped.
class Runner : public MainCommandSequenceBase<Sequence, Result> {
public:
  static std::shared_ptr<Runner> create();

  // The party's orders so far, shown and kept.
  virtual void setResult(const Result& result) = 0;
  virtual void resetResult() = 0;

protected:
  Runner() = default;
};

}  // namespace OrderSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
