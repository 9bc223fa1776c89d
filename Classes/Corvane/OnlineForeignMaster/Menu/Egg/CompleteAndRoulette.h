#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Menu/WindowBase.h"
#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

class RouletteController;
class ViewEgg;

// The roulette of a complete egg: the ten offerings on a ring, a cursor the player stops, the
// chosen plate sliding away and the hatching in the view. It writes the chosen offering into
// `selected` and goes back once the screen has faded to black.
class CompleteAndRoulette : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<CompleteAndRoulette> create(ViewEgg& view, Cross::Egg::InfoUtil::OfferingData& offerings);

  // The start and stop buttons' callbacks.
  virtual void pressStart() = 0;
  virtual void pressStop() = 0;
  virtual int step() const = 0;
  virtual const RouletteController& controller() const = 0;
  // The offering under the cursor.
  virtual uint32_t cursorOffering() const = 0;

  static constexpr float kAccelerationFrames = 15.0f;
  static constexpr int kStopCountdown = 30;
  static constexpr uint32_t kStartSlot = 7;

protected:
  CompleteAndRoulette() = default;
};

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
