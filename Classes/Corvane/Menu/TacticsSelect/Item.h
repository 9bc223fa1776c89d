#pragma once

#include <functional>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace TacticsSelect {
namespace Item {

// One tactics plate: its large icon, the selection frame and the decision button. Both the
// plate and its button report the plate's tactics value.
class Basic : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Basic> create(int tactics, std::function<void(int)> callback);

  virtual tovix2d::Node* getRootNode() = 0;
  // The decision button and the selection frame show exactly while selected.
  virtual void setSelected(bool on) = 0;

protected:
  Basic() = default;
};

}  // namespace Item
}  // namespace TacticsSelect
}  // namespace Menu
}  // namespace Corvane
