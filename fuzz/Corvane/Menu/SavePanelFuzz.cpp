// The save panel's reading of a save image and of the stored file's header summary on arbitrary
// bytes: every name is cut inside its field, never more than four slots are shown, and the
// count matches the shown slots.
//
// Input: one byte choosing the source (even: image, odd: summary), then the record's bytes,
// zero-filled when short.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Corvane/Menu/SaveLoad/SaveInfo.h"

namespace {

using Corvane::Menu::SaveLoad::SaveSummary;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

void checkSummary(const SaveSummary& s) {
  int shown = 0;
  for (bool b : s.shown) shown += b ? 1 : 0;
  check(s.count >= 0 && s.count <= 4);
  check(shown == s.count);
}

SAVEDATA& image() {
  static SAVEDATA* kept = new SAVEDATA;
  return *kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool summary = (data[0] & 1) != 0;
  ++data;
  --size;
  if (summary) {
    PlayerData record{};
    std::memcpy(&record, data, std::min(size, sizeof record));
    checkSummary(SaveSummary::fromPlayerData(record));
  } else {
    SAVEDATA& s = image();
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    std::memcpy(static_cast<void*>(&s), data, std::min(size, sizeof s));
    checkSummary(SaveSummary::fromImage(s));
  }
  return 0;
}
