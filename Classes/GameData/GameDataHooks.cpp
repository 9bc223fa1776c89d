#include "GameData/GameDataHooks.h"

GameDataHooks g_gameDataHooks{};
