// The network marriage-meeting record as arbitrary bytes (short input zero-filled), turned
// into breeding partners as the partner selection does.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Corvane/Coupling/Menu/Coupling/NetworkMarriageMeetingPartnerSelect.h"
#include "GameData/OnlineRecords.h"

using Corvane::Coupling::Menu::Coupling::NetworkMarriageMeetingPartnerSelect;

namespace {
// Kept so the work is not optimised away.
volatile unsigned sink = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetworkMarriageMeetingSaveData record{};
  std::memcpy(&record, data, size < sizeof record ? size : sizeof record);
  int sum = 0;
  for (const MONSTER_INFO& m : NetworkMarriageMeetingPartnerSelect::partnersOf(record)) {
    sum += m.kind + m.prm.level + m.name[sizeof m.name - 1];
  }
  sink = sink + sum;
  return 0;
}
