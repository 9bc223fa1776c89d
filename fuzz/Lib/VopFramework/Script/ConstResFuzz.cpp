// A constant table on arbitrary bytes: as script text (the first byte even) or as compiled
// bytes to restore (odd), then every reader over the names the game's tables use. A table
// that loaded also goes through its compiled form and back.
#include <cstdint>
#include <vector>

#include "Script/ConstRes.h"

namespace {

volatile unsigned sink = 0;

// Values come straight from the input: fold them without signed or float-to-int overflow.
unsigned fold(bool b, int i, float f) {
  return static_cast<unsigned>(b) + static_cast<unsigned>(i) + (f == f && f > -1e9f && f < 1e9f ? static_cast<unsigned>(static_cast<int>(f)) : 7u);
}

const char* const kNames[] = {"ConstRes", "list", "table", "width", "height", "name", "x", ""};

void element(const Vop::ConstRes& r, const char* name, int i) {
  sink += fold(r.BoolFromArray(name, i), r.IntFromArray(name, i), r.FloatFromArray(name, i));
  sink += r.StrFromArray(name, i)[0];
}

void field(const Vop::ConstRes& r, const char* name, const char* key) {
  sink += fold(r.BoolFromTable(name, key), r.IntFromTable(name, key), r.FloatFromTable(name, key));
  sink += r.StrFromTable(name, key)[0];
}

// Every reader on every name; the elements and fields of what is an array or a table, and one
// of each of what is not (a miss costs as much as a hit, and says the same for every key).
void read(const Vop::ConstRes& r) {
  for (const char* name : kNames) {
    sink += fold(r.Bool(name), r.Int(name), r.Float(name)) + static_cast<unsigned char>(r.Str(name)[0]);
    const int elements = r.SizeOfArray(name);
    const int fields = r.SizeOfTable(name);
    sink += static_cast<unsigned>(elements) + static_cast<unsigned>(fields);
    element(r, name, -1);
    for (int i = 0; i < 4 && (i == 0 || i <= elements); ++i) element(r, name, i);
    field(r, name, "");
    if (fields == 0) continue;
    for (const char* key : kNames) field(r, name, key);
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
