#pragma once

#include <cstdint>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {

// The result screen of a free battle: the win or lose banner, the win fanfare, and a touch
// anywhere to go back once the fanfare has ended.
class FreeBattleResult : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<FreeBattleResult> create(uint8_t finishMode);

  // Finish modes 2, 3 and 10 are losses.
  static bool isLose(uint8_t finishMode);

  virtual uint8_t getFinishMode() const = 0;

protected:
  FreeBattleResult() = default;
};

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
