#pragma once

#include <cstdint>

// Kept here until the key quests' utilities exist: a map has no scenario key of its own yet,
// and the roaming masters keep no data across stages.
namespace FieldKeyUtil {

inline int32_t GetScenarioKeyUid(int /*mapId*/) { return -1; }
inline void ResetForeignMasterKeepData() {}

}  // namespace FieldKeyUtil
