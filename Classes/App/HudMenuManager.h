#pragma once

#include "Corvane/Menu/Manager.h"
#include "tovix2d/base/RefPtr.h"

// The menu stack of a scene, on the HUD layer of the render tree (on no tree without one).
tovix2d::RefPtr<Corvane::Menu::Manager> createHudMenuManager();
// Closes its menus at once and takes it off the tree; nothing for none.
void closeHudMenuManager(Corvane::Menu::Manager* manager);
