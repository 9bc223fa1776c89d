// A constant table on arbitrary bytes: as script text (the first byte even) or as compiled
// bytes to restore (odd), then every reader over the names the game's tables use. A table
// that loaded also goes through its compiled form and back.
#include <cstdint>
#include <vector>

#include "Script/ConstRes.h"

namespace {

volatile int sink = 0;

const char* const kNames[] = {"ConstRes", "list", "table", "width", "height", "name", "x", ""};

void read(const Vop::ConstRes& r) {
  for (const char* name : kNames) {
    sink += r.Bool(name) + r.Int(name) + static_cast<int>(r.Float(name)) + r.Str(name)[0];
    sink += r.SizeOfArray(name) + r.SizeOfTable(name);
    for (int i = -1; i < 4; ++i) {
      sink += r.BoolFromArray(name, i) + r.IntFromArray(name, i) + static_cast<int>(r.FloatFromArray(name, i));
      sink += r.StrFromArray(name, i)[0];
    }
    for (const char* key : kNames) {
      sink += r.BoolFromTable(name, key) + r.IntFromTable(name, key) + static_cast<int>(r.FloatFromTable(name, key));
      sink += r.StrFromTable(name, key)[0];
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Vop::ConstRes r;
  const bool loaded = (data[0] & 1) == 0 ? r.Load(data + 1, size - 1) : r.Deserialize(data + 1, size - 1);
  read(r);
  if (loaded) {
    const int bytes = r.CalcSerializedSize();
    if (bytes > 0) {
      std::vector<unsigned char> image(static_cast<std::size_t>(bytes));
      if (r.Serialize(image.data(), image.size())) {
        Vop::ConstRes again;
        if (!again.Deserialize(image.data(), image.size())) __builtin_trap();
        read(again);
      }
    }
  }
  return 0;
}
