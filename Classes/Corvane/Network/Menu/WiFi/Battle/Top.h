#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The online battle top. Its windows and the error state machine are not built yet: a menu
// node that leaves only when its process state is set from outside.
class Top : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<Top> create();

protected:
  Top() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
