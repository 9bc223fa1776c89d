#include "OldMenu/MenuUtil.h"

#include <cstdint>
#include <cstdlib>

#include "App/MainSlots.h"
#include "Battle/Action.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Script/MenuWndMsg.h"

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

void BgmStop() {
  if (SoundPlayer* player = Main::SoundPlayer()) player->bgmStop(8);
}

}  // namespace MenuUtil
