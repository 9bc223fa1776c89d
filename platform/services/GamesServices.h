#pragma once

#include <cstddef>

#include "services/Service.h"

namespace services {

// The platform's games services behind the phone's helper class, as custom requests of the
// logged-in player: "games/signin", "games/achievement/unlock", "games/achievement/list",
// "games/savedata/read" and "games/savedata/write". A refused sign-in or a failed write is
// scripted with the service's faults on those paths.
void addGamesServices(Service& service);

// A saved game's data or cover above this is refused ("INVALID_DATA").
constexpr std::size_t kMaxSavedGameBytes = 2u << 20;
// An achievement id is the platform's, 18 characters; the service takes up to this.
constexpr std::size_t kMaxAchievementId = 64;

}  // namespace services
