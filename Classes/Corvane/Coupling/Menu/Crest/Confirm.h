#pragma once
#include <vector>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

// The monster as it will be with the crest: its new traits, those strengthened and the
// crest's bonus. The decide button applies the crest and, once the screen has faded out,
// pushes the use demo.
class Confirm : public Corvane::Menu::WindowBase {
public:
  // The monster must be a kept one (the crest is applied to the monster of its uid).
  static tovix2d::RefPtr<Confirm> create(const MONSTER_INFO& monster, unsigned crest, std::vector<int> chosen);
  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_win_confirmation.ccreator"; }

  // The decide button's touch.
  virtual void decide() = 0;
  // Read-only, for tests: the preview the screen shows.
  virtual const std::vector<int>& getStrengthened() const = 0;
  virtual const std::vector<int>& getPreviewFeats() const = 0;

protected:
  Confirm() = default;
};

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
