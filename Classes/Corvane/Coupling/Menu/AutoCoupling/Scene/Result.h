#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "GameData/KeyRecords.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Scene {

// Hands out a finished automatic breeding: jingle, prizes granted and listed, the child named,
// kept (after making room in a full farm, if the player agrees) or lost, then counted and the
// record cleared.
class Result : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/mix/kz_menu_result_auto.ccreator";

  // The record is the game record's own: prizes are zeroed in it as they are granted.
  static tovix2d::RefPtr<Result> create(AUTOCOUPLING_INFO& info);

  InitializationParameter initializationParameter() override { return kSceneFile; }

  // The current step, for the owner and tests.
  virtual int32_t getState() const = 0;

protected:
  Result() = default;
};

}  // namespace Scene
}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
