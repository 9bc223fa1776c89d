// The level-up table read straight from a file handle, on arbitrary bytes: a spread of kinds,
// at the levels at both ends of a row and past them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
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
  // Levels at both ends of a row and past them, for a spread of kinds (so of growth types).
  for (int kind = 0; kind < 2048; kind += 61) {
    for (int level : {-1, 0, 1, 2, 50, 98, 99, 100, 101}) {
      sink = sink + static_cast<unsigned>(SynGame_GetLevelUpExpByFile(kind, kind % 3, level, &file));
    }
  }
  sink = sink + static_cast<unsigned>(SynGame_GetLevelUpExpByFile(1, 0, 1, nullptr));
  Vop::Mobile::FileR failed;
  failed.fail();
  sink = sink + static_cast<unsigned>(SynGame_GetLevelUpExpByFile(1, 0, 1, &failed));
  return 0;
}
