#include <cstddef>
#include <cstdint>

#include "../WireReadBack.h"

// The first byte picks the record a received payload is read as.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 3) {
    case 0:
      FuzzWire::readBack<PROFILE_ENTRY>(data + 1, size - 1);
      break;
    case 1:
      FuzzWire::readBack<KEY_INFO>(data + 1, size - 1);
      break;
    default:
      FuzzWire::readBack<MONSTER_INFO>(data + 1, size - 1);
      break;
  }
  return 0;
}
