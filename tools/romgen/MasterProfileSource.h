#pragma once

// A master's profile as the JSON sources of data/sample write it: {"name", "comment",
// "battle_comment", "fame", "play_seconds", "joined", "trophy", "key", "wins", "stage_point",
// "ranked_wins", "party", "standby", "avatar", "clothes", "battle_wins", "breedings", "keys",
// "change_looks", "master_wins", "custom"}; a bad field fails naming where.
#include <string>

#include "romgen/JsonSource.h"
#include "romgen/MasterProfileWriter.h"

namespace romgen {

MasterProfileWriter::Profile masterProfileOf(const json::Value& m, const std::string& where);

}  // namespace romgen
