#pragma once

#include <cstddef>
#include <cstdint>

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

// What one account keeps, so that no account fills the disk; past it a new saved game or
// achievement is refused ("INVALID_DATA"), one written again within the bytes still goes. The
// game keeps one saved game, its save file of 1,780,856 bytes: four such with covers of
// 256 KiB and full descriptions take 8,173,024 bytes, within the 8 MiB. It unlocks 11
// achievements from each of its three id sets (33): 64 ids of at most 64 bytes are 4 KiB.
constexpr std::size_t kMaxSavedGamesPerAccount = 4;
constexpr uint64_t kMaxSavedGameBytesPerAccount = uint64_t{8} << 20;
constexpr std::size_t kMaxAchievementsPerAccount = 64;

}  // namespace services
