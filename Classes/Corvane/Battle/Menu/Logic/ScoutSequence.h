#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Battle/Menu/Logic/MainCommandSequenceBase.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace ScoutSequence {

struct Result {
  bool decided = false;
  // Enemy slot 0-3; meaningful only when decided.
  int32_t target = 0;

  void reset() { decided = false; }
};

enum Sequence : int32_t { SelectScoutTarget = 0, ScoutRefused = 1 };

// The enemy the party tries to scout this turn: touch its plate; the engine's scouting rule
// may refuse it, and then only the back button leads on.
class Runner : public MainCommandSequenceBase<Sequence, Result> {
public:
  static std::shared_ptr<Runner> create();

protected:
  Runner() = default;
};

}  // namespace ScoutSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
