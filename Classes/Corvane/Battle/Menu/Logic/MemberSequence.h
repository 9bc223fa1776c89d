#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Corvane/Battle/Menu/Logic/MainCommandSequenceBase.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace MemberSequence {

struct Result {
  bool decided = false;  // the arrangement was changed and confirmed
  // Uids in the panel's order; 0 is an empty slot.
  std::array<uint32_t, 4> party{};
  std::array<uint32_t, 4> standby{};

  void Reset() { *this = Result{}; }
};

enum Sequence : int32_t { EditMembers = 0 };

// The member change: the formation panel over the battle's party and standby row. It is no
// menu on a stack, so the root drives it each frame through update while the run is open.
class Runner : public MainCommandSequenceBase<Sequence, Result> {
public:
  static std::shared_ptr<Runner> create();

  virtual void update() = 0;
  virtual bool isRunning() const = 0;
  // The open panel, for tests; null outside a run.
  virtual tovix2d::Node* panel() const = 0;

protected:
  Runner() = default;
};

}  // namespace MemberSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
