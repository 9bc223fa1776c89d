#pragma once

#include <cstdint>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {

// The result screen of a free battle. Its banner is not built yet: a menu node that keeps the
// finish mode and leaves only when its process state is set from outside.
class FreeBattleResult : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<FreeBattleResult> create(uint8_t finishMode);

  virtual uint8_t getFinishMode() const = 0;

protected:
  FreeBattleResult() = default;
};

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
