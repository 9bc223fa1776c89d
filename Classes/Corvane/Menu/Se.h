#pragma once

namespace Corvane {
namespace Menu {
namespace Se {

// The open-window sound of the menus.
void playOpenWindow();

}  // namespace Se
}  // namespace Menu
}  // namespace Corvane
