#pragma once

#include "GameData/WiFiData.h"

// Small checks over the tournament records.
namespace WiFiDatUtil {

// False for none; else whether any of the first 16 bytes is set.
bool IsValid_WiFiStoredMonster(const SynGameWiFiStoredMonster* monster);

}  // namespace WiFiDatUtil
