#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Corvane/Battle/Menu/Logic/MainCommandSequenceBase.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace TacticsSequence {

// Entry i is ally slot i: the party fills its battle slots from 0 without a gap.
struct Result {
  std::array<int32_t, 4> tactics{-1, -1, -1, -1};  // -1: not reported
  std::array<bool, 4> changed{};                   // set in this run

  void reset() { *this = Result{}; }
};

enum eSequence : int32_t { SelectTacticsMember = 0, EditTactics = 1 };

// The tactics of ally monsters: touch a plate, pick a value in the tactics window, repeat, and
// leave with back. Nothing is written into the battle monsters here; the root does that.
class Runner : public MainCommandSequenceBase<eSequence, Result> {
public:
  static std::shared_ptr<Runner> create();

protected:
  Runner() = default;
};

}  // namespace TacticsSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
