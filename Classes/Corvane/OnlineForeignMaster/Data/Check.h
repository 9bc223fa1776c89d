#pragma once

#include <optional>
#include <string>

#include "GameData/OnlineRecords.h"

// The one check of master records that arrive from outside (the online service, a peer, a
// default master file) before anything stores, shows or fights them: every kind, level,
// parameter, skill, trait, equipment piece and field within its table or range. Texts are
// not checked: their readers stay within the fields (FieldText.h). The tables are those
// loaded; without them no monster passes. Each answers why a record fails, or nothing.
namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
namespace Check {

std::optional<std::string> monster(const MONSTER_INFO& monster);
std::optional<std::string> party(const Party& party);
std::optional<std::string> customMonster(const CUSTOMMONSTER_PARAM& custom);
std::optional<std::string> profile(const Profile& profile);

}  // namespace Check
}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane
