#pragma once

#include "Corvane/FastAdventure/Compensation.h"
#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {

// The last screen of a scenario skip: the fanfare of the monster that joined and, after a tap,
// its naming and placement. Without a joined monster the first tap closes it.
class JoinMonster : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<JoinMonster> create(const Compensation& record);

  // 1 starting, 2 waiting for the tap, 3 naming and placement, 4 done.
  virtual int state() const = 0;

protected:
  JoinMonster() = default;
};

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
