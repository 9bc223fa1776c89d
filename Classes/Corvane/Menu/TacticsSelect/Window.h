#pragma once

#include <functional>

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace TacticsSelect {
namespace Window {

// The five tactics plates with the description of the selected one. A touch on another plate
// selects it; a touch on the selected plate writes it into the monster and decides for good.
class Basic : public Tovix2dEx::CreatorHelper {
public:
  static constexpr int kTacticsNum = 5;

  static tovix2d::RefPtr<Basic> create(MONSTER_INFO& info);

  virtual tovix2d::Node* getRootNode() = 0;
  virtual bool isDecided() const = 0;
  virtual void setDecideCallback(std::function<void(int)> callback) = 0;
  // The selected tactics; a stored value outside 0 to 4 selects no plate.
  virtual int getSelected() const = 0;

protected:
  Basic() = default;
};

}  // namespace Window
}  // namespace TacticsSelect
}  // namespace Menu
}  // namespace Corvane
