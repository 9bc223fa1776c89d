/*
 * Holds the one hook table, every hook null at start.
 */
#include "GameData/SaveHooks.h"

SaveHooks g_saveHooks{};
