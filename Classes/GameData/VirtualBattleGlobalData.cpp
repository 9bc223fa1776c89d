/*
 * Owns the one free-battle object through msInstance, which is null before Construct and after
 * Destroy.
 */
#include "GameData/VirtualBattleGlobalData.h"

std::unique_ptr<VirtualBattleGlobalData> VirtualBattleGlobalData::msInstance;

void VirtualBattleGlobalData::Construct() { msInstance = std::make_unique<VirtualBattleGlobalData>(); }

void VirtualBattleGlobalData::Destroy() { msInstance.reset(); }
