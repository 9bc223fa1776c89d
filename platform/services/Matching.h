#pragma once

#include <cstdint>
#include <string>

namespace services {

// One player's search for an opponent as the service holds it.
struct Seeker {
  std::string playerId;    // the searching player's own player ID
  int64_t type = 0;        // "Type": 1 any opponent, 2 ranked, 3 one player by ID
  std::string wanted;      // "Display-Friend-Code": the player ID asked for, or empty
  int64_t stagePoint = 0;  // the service's points of the player when the search began
  bool expand = false;     // "Expand-Search": the wide search after a first one found nobody
};

// The service's rule for two searches. A player's name is what the player shows, not who the
// player is, so it plays no part. Only searches of one type meet: a free battle never costs
// points and a ranked one always does. A wanted player ID must be the other's, either way.
// Ranked searches meet within kRankedSpread points, so a win is worth as much as a loss risks;
// the wide search of either side drops that bound rather than leave a lone player waiting.
constexpr int64_t kRankedSpread = 200;
bool seekersMeet(const Seeker& a, const Seeker& b);

}  // namespace services
