#include "services/Matching.h"

namespace services {

bool seekersMeet(const Seeker& a, const Seeker& b) {
  if (a.playerId == b.playerId || a.type != b.type) return false;
  if (!a.wanted.empty() && a.wanted != b.playerId) return false;
  if (!b.wanted.empty() && b.wanted != a.playerId) return false;
  if (a.type != 2 || a.expand || b.expand) return true;
  const int64_t spread = a.stagePoint > b.stagePoint ? a.stagePoint - b.stagePoint : b.stagePoint - a.stagePoint;
  return spread <= kRankedSpread;
}

}  // namespace services
