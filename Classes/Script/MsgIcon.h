#pragma once

// The font's character and icon table sits with the game data, whose key names show its icons.
#include "GameData/MessageIcon.h"
