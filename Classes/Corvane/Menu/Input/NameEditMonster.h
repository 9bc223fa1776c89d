#pragma once

#include "Corvane/Menu/Base.h"

namespace Corvane {
namespace Menu {
namespace Input {

// The name entry for monsters opens without the manager's touch block (it takes the keyboard
// at once). The menu itself comes with the name entry menus.
class NameEditMonster : public Base {
protected:
  NameEditMonster() = default;
};

}  // namespace Input
}  // namespace Menu
}  // namespace Corvane
