#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {

// The message box that opens a scenario skip: half a second after the fade-in it waits for a
// tap, shows the journey text growing three times over six seconds and flashes the screen white.
class StartMessage : public Corvane::Menu::Base {
public:
  static constexpr int kWaitFrames = 15;
  static constexpr int kGrowFrames[] = {44, 89, 134};
  static constexpr int kEndFrame = 179;

  static tovix2d::RefPtr<StartMessage> create();

  // 1 waiting for the fade, 2 the short wait, 3 waiting for the tap, 4 the growing text,
  // 5 the white flash, 6 done.
  virtual int state() const = 0;

protected:
  StartMessage() = default;
};

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
