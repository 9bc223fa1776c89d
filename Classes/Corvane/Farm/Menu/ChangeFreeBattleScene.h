#pragma once

#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {

// Pushed by the farm top for the free battle: asks the field to leave for the free battle scene.
class ChangeFreeBattleScene : public Corvane::Menu::Blank {
public:
  static tovix2d::RefPtr<ChangeFreeBattleScene> create();

  void setup() override;
};

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
