#pragma once

// The message analysis sits with the game data, whose names and key names it expands.
#include "GameData/MessageAnalysis.h"
