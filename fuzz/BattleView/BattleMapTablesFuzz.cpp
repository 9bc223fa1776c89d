// Both battle position table readers on arbitrary bytes, then every query the engine makes of
// the map over numbers in and out of the tables. The first byte picks the table.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "BattleView/BattleMap.h"

namespace {
volatile float sink = 0.0f;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned char* bytes = data + 1;
  const std::size_t n = size - 1;
  if ((data[0] & 1) == 0) {
    BattleMap::StandPoint points[BattleMap::kStandPointNum];
    BattleMap::ParseStandPoints(bytes, n, points);
    for (const BattleMap::StandPoint& p : points) sink = sink + p.x + p.z + p.dir;
    return 0;
  }
  const std::vector<BattleMap::Arrangement> rows = BattleMap::ParseArrangements(bytes, n);
  if (rows.size() > n / BattleMap::kArrangementSize) __builtin_trap();
  for (const BattleMap::Arrangement& a : rows) {
    // Every name read is terminated within its field.
    if (std::memchr(a.name, 0, sizeof a.name) == nullptr || a.name[0] == 0) __builtin_trap();
    sink = sink + a.largeA + a.pairB + a.tamerZ;
  }
  BattleMap map;
  for (int i = -2; i < 12; ++i) {
    sink = sink + map.GetMapPos(i & 1, i).z + map.GetMapDir(0, i) + map.PosSmallLarge(1, 2, i, BattleMap::eGSPOS_A).x;
  }
  return 0;
}
