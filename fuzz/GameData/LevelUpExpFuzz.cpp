// The level-up table read straight from a file handle, on arbitrary bytes: every kind's
// growth type and every level, the levels past the row too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "GameData/SynGameMonster.h"
#include "Mobile/FileR.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Vop::Mobile::FileR file;
  auto bytes = std::make_unique<unsigned char[]>(size + 1);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  file.finishOwned(std::move(bytes), static_cast<uint32_t>(size));
  for (int kind = 0; kind < 2048; kind += 31) {
    for (int level = -1; level <= 101; level += 3) {
      sink = sink + static_cast<unsigned>(SynGame_GetLevelUpExpByFile(kind, kind % 3, level, &file));
    }
  }
  sink = sink + static_cast<unsigned>(SynGame_GetLevelUpExpByFile(1, 0, 1, nullptr));
  Vop::Mobile::FileR failed;
  failed.fail();
  sink = sink + static_cast<unsigned>(SynGame_GetLevelUpExpByFile(1, 0, 1, &failed));
  return 0;
}
