#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {

class Monster;

// The growth window: slides in after the items with one plate per party monster.
class MonsterGrowth : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<MonsterGrowth> create();

  // Adds the window to parent, hidden, with count plates (none outside 1-4).
  virtual void setup(tovix2d::Node* parent, unsigned count) = 0;
  using Corvane::Menu::Base::setup;
  // None at or beyond the number of plates.
  virtual Monster* getMonster(unsigned index) = 0;
  virtual void open(bool showWindow) = 0;
  virtual void close(bool instant) = 0;
  // No slide runs on the root.
  virtual bool isIdle() = 0;
  virtual void dispStandby() = 0;

protected:
  MonsterGrowth() = default;
};

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
