#include <cstddef>
#include <cstdint>
#include <vector>

#include "Data/Gzip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    Vop::Gzip own;
    own.SetGzipData(data, size);
    if (own.Inflate(nullptr, 0)) {
      const auto* p = static_cast<const std::uint8_t*>(own.InfData());
      volatile std::uint8_t last = own.InfSize() > 0 ? p[own.InfSize() - 1] : 0;
      (void)last;
    }
  }
  // A caller's buffer of fixed room: a trailer claiming more must be refused, not overrun.
  std::vector<std::uint8_t> room(4096);
  Vop::Gzip into;
  into.SetGzipData(data, size);
  into.Inflate(room.data(), room.size());
  return 0;
}
