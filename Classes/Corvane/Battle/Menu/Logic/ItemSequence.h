#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Battle/Menu/Logic/MainCommandSequenceBase.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace ItemSequence {

struct Result {
  bool decided = false;
  int32_t item = -1;
  // Slot 0-3 on the item's side, or 4: every monster of that side.
  int32_t target = -1;

  void Reset() { *this = Result{}; }
};

enum Sequence : int32_t { SelectItem = 0, SelectItemTarget = 1 };

// The party's item of the turn: pick it in the item window, then, for a single-target item,
// touch the plate of the monster it is used on.
class Runner : public MainCommandSequenceBase<Sequence, Result> {
public:
  static std::shared_ptr<Runner> create();

  // The rule the item window asks of each row; also refuses meat while meat is off.
  virtual bool canUse(int32_t item) const = 0;

protected:
  Runner() = default;
};

}  // namespace ItemSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
