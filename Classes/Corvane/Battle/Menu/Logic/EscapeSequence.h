#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Battle/Menu/Logic/MainCommandSequenceBase.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace EscapeSequence {

struct Result {
  bool decided = false;  // the party flees

  void Reset() { decided = false; }
};

enum Sequence : int32_t { ConfirmEscape = 0 };

// The flee command: decided at once, or, where the battle's rule asks for it, after a yes in
// a message box that shows the input time left. Time running out answers no.
class Runner : public MainCommandSequenceBase<Sequence, Result> {
public:
  static std::shared_ptr<Runner> create();

  // The question open, for the owner's and tests' checks.
  virtual bool isAsking() const = 0;

protected:
  Runner() = default;
};

}  // namespace EscapeSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
