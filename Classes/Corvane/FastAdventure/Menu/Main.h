#pragma once

#include "Corvane/FastAdventure/Compensation.h"
#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace FastAdventure {
namespace Menu {

class ProgressUI;

// The invisible menu that runs a scenario skip: it computes the rewards, then shows the start
// message, the progress tap, the result list and the joining monster one after the other,
// and ends with the screen faded to black and the BGM stopped.
class Main : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<Main> create();

  // Set before the push: the target the field remembered.
  virtual void setTarget(int target) = 0;
  // Kept in the interface; the rewards are computed at set-up.
  void startFastAdventureTask(int /*target*/) {}

  virtual const Compensation& compensation() const = 0;
  // The steps taken so far (0-4) and the own state (0 running, 1 fading out, 2 done).
  virtual int step() const = 0;
  virtual int state() const = 0;
  virtual ProgressUI* progress() const = 0;
  virtual Corvane::Menu::Manager* subMenus() const = 0;

protected:
  Main() = default;
};

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
