#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

namespace Corvane {
namespace Battle {
namespace Menu {

// The seconds left to enter the turn's commands in online and free battles: white, red once
// less than a third of the limit is left, or "∞" without a time-up rule. It only reads the
// engine's command clock; counting down is the engine's.
class TimeLimit : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<TimeLimit> create();

  // Callers hang the display at x = -width so that it stands just left of their node.
  virtual tovix2d::Size getWindowSize() = 0;
  // What the per-frame update does; callable at once after set-up.
  virtual void refresh() = 0;

protected:
  TimeLimit() = default;
};

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
