#pragma once

// The macro buffers sit with the game data, which fills them for the names it builds.
#include "GameData/MessageMacro.h"
