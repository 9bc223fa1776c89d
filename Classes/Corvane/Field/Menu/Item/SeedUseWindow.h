#pragma once

#include <functional>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class NumericalSelectWindow;
}
namespace Field {
namespace Menu {
namespace Item {

// The window over the item pick in which the player chooses how many seeds to use on one
// monster: the parameter before and after, and a count limited so that no seed is wasted past
// the parameter's maximum.
class SeedUseWindow : public Tovix2dEx::CreatorHelper {
public:
  static constexpr const char* kSceneFile = "2D/scene/field_monster_select/kz_win_numerical_input.ccreator";

  // On the front 2D layer.
  static tovix2d::RefPtr<SeedUseWindow> create(int item, unsigned int uid);

  virtual void setMonsterName() = 0;
  virtual void setParameterName() = 0;
  virtual void setValueBefore() = 0;
  virtual void setValueAfter(int count) = 0;
  virtual void bringToFront() = 0;
  virtual void sendToBack() = 0;
  virtual void close() = 0;
  // Runs when the window closes after a use, not on cancel.
  virtual void setCloseCallback(std::function<void()> callback) = 0;

  virtual Corvane::Menu::NumericalSelectWindow& countWindow() const = 0;
  // The gain the count shown would give.
  virtual int previewedGain() const = 0;

protected:
  SeedUseWindow() = default;
};

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
