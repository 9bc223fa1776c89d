/*
 * Puts action ids into one display order, on which the entry numbers in ActionSet.cpp also depend.
 * SortActionList builds a numeric key for an id from the icon group of its name and the sort
 * number of its table row, sorts by the keys and writes the ids back in place.
 */
#include "Battle/ActionOrder.h"

#include <cstdint>
#include <cstdlib>

#include "Battle/Action.h"

int GetActionNameIcon(int action) {
  switch (action) {
    case 181:
    case 182: return 23;
    case 195: return 24;
    case 210:
    case 211:
    case 351:
    case 352: return 22;
    case 258:
    case 286:
    case 293:
    case 301:
    case 375:
    case 380: return 21;
    default: break;
  }
  const ACTTBL* row = Action_GetActInfo(action);
  if (row->prm_kind != 3) return 24;
  const unsigned t = row->kind;
  // Range nibbles 1, 3 and 4 get past this test: kind 0x36 masks to 0x10, and its low nibble 6
  // then gives icon 22.
  if ((t & 0xD0) != 0x10 && ((t >> 4) & 0xF) != 4) return 23;
  return (t & 0xF) == 6 ? 22 : 21;
}

namespace MenuUtil {

namespace {

constexpr unsigned kListMax = 512;

struct Keyed {
  uint32_t key;
  unsigned short id;
};

uint32_t sortKey(unsigned short id) {
  if (id < 8) return 0;
  uint32_t base = 0;
  switch (GetActionNameIcon(id)) {
    case 21: base = 0x20000; break;
    case 22: base = 0x10000; break;
    case 23: base = 0x40000; break;
    case 24: base = 0x30000; break;
    default: break;
  }
  // The sort number has 16 bits, so it cannot reach the next group: group 22 ends at 0x1FFFF and
  // group 21 starts at 0x20000.
  return base + Action_GetActInfo(id)->sort;
}

int compareKeyed(const void* a, const void* b) {
  const uint32_t ka = static_cast<const Keyed*>(a)->key;
  const uint32_t kb = static_cast<const Keyed*>(b)->key;
  return ka < kb ? -1 : ka > kb ? 1 : 0;
}

}  // namespace

void SortActionList(unsigned count, unsigned short* actions) {
  if (actions == nullptr) return;
  if (count > kListMax) count = kListMax;
  Keyed pairs[kListMax];
  for (unsigned i = 0; i < count; ++i) pairs[i] = Keyed{sortKey(actions[i]), actions[i]};
  std::qsort(pairs, count, sizeof(Keyed), compareKeyed);
  for (unsigned i = 0; i < count; ++i) actions[i] = pairs[i].id;
}

}  // namespace MenuUtil
