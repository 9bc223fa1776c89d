#pragma once

#include "Corvane/Menu/Base.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

// The menu that saves on its own; its close raises no touch block. The menu itself comes
// with the field menus.
class AutoSaveMenu : public Base {
protected:
  AutoSaveMenu() = default;
};

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
