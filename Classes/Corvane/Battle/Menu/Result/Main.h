#pragma once

#include "BattleView/BattleResultScreen.h"
#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {

class MonsterGrowth;

// The result screen of a won battle: experience and gold, the bonus banner, the information
// window, the next-tap mark and the growth window. It never closes itself; a touch or the
// back key is a request to proceed for exactly one frame.
class Main : public Corvane::Menu::Base, public Screen {
public:
  static tovix2d::RefPtr<Main> create();

  // The growth window and its plates, for tests and the host's digest.
  virtual MonsterGrowth* growth() const = 0;
  virtual size_t recordCount() const = 0;

protected:
  Main() = default;
};

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
