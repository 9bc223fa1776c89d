#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "GameData/WireLayouts.h"

namespace {

// Reads one record from the bytes; a full read must write back to exactly those bytes.
template <class T>
void readBack(const std::uint8_t* data, std::size_t size) {
  Serialize::Restorer restorer(data, size);
  Serialize::Processor reader(restorer);
  T record;
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  try {
    Serialize::process(reader, record);
  } catch (const std::out_of_range&) {
    return;
  }
  Serialize::Converter converter;
  Serialize::Processor writer(converter);
  Serialize::process(writer, record);
  if (converter.bytes().size() != restorer.position()) __builtin_trap();
  if (std::memcmp(converter.bytes().data(), data, restorer.position()) != 0) __builtin_trap();
}

}  // namespace

// The first byte picks the record a received payload is read as.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 3) {
    case 0:
      readBack<PROFILE_ENTRY>(data + 1, size - 1);
      break;
    case 1:
      readBack<KEY_INFO>(data + 1, size - 1);
      break;
    default:
      readBack<MONSTER_INFO>(data + 1, size - 1);
      break;
  }
  return 0;
}
