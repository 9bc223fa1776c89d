#pragma once

// The text functions of the message code sit with the game data, whose names and tables use them.
#include "GameData/MessageCode.h"
