// "bgm.nut" on arbitrary text: the three tables built and every kind of lookup read back.
#include <cstddef>
#include <cstdint>

#include "Tarno/Field/FieldSound.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FieldSound sound;
  sound.Build(data, size);
  unsigned acc = static_cast<unsigned>(sound.BgmRowCount()) + static_cast<unsigned>(sound.FlagRowCount());
  for (const char* key : {"AWA01", "MAA08", "MAA09", "", "ABCDEFGHIJKLMNOPQ"}) {
    // The two low bits of c give the four flag pairs: 0 is true/true, 1 is false/true, 2 is
    // true/false and 3 is false/false.
    for (int c = 0; c < 4; ++c) {
      acc += static_cast<unsigned>(sound.GetBgmId(key, (c & 1) == 0, (c & 2) == 0));
      // The volume is compared with zero, not cast, since a NaN or a huge float has no defined
      // unsigned value.
      acc += static_cast<unsigned>(sound.GetBgmVolume(key, (c & 1) == 0, (c & 2) == 0) != 0.0f);
    }
    acc += static_cast<unsigned>(sound.GetFlagBgmId(key)) + static_cast<unsigned>(sound.GetAutoPlayEnabled(key));
  }
  sink = sink + acc;
  return 0;
}
