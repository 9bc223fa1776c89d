#pragma once

#include "Corvane/Menu/Base.h"

namespace Corvane {
namespace Field {
namespace Menu {

// The settings the field menu's sub screens (skills, tactics and their picks) are pushed with.
void setSubScreenSettings(Corvane::Menu::Base& screen);

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
