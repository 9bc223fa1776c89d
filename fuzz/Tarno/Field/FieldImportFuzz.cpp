// The save image's field block as a continue applies it: any bytes as the block, imported into
// the field. The field's next map is then always one it has.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "GameData/SaveData.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "android/LogSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FieldMain* const field = [] {
    // Nearly every input is an unusable block, each reported in a line: none are kept.
    tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
    return new FieldMain();  // kept: built once, as the game keeps it
  }();
  FLD_INFO info;
  std::memset(static_cast<void*>(&info), 0, sizeof(info));
  std::memcpy(static_cast<void*>(&info), data, size < sizeof(info) ? size : sizeof(info));
  field->mNextMapInit.Reset();
  field->Import(&info);
  const int map = field->mNextMapInit.mapId;
  if (map < 0 || map >= FieldMap::GetMapKeyNum()) __builtin_trap();
  field->Import(nullptr);
  return 0;
}
