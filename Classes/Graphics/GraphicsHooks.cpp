/*
 * Defines the one shared hook table; every hook starts null.
 */
#include "Graphics/GraphicsHooks.h"

GraphicsHooks g_graphicsHooks{};
