#include <cstddef>
#include <cstdint>
#include <vector>

#include "../../WireReadBack.h"
#include "Corvane/OnlineForeignMaster/Data/Check.h"

namespace {

namespace Data = Corvane::OnlineForeignMaster::Data;

// Each record is checked; only a custom key (the only kind a writer makes) must write back.
bool inspect(const Data::Profile& p) {
  (void)Data::Check::profile(p);
  return p.key_info.type == 4;
}
bool inspect(const Data::OfficialNpc& n) {
  (void)Data::Check::profile(n.other_player.profile);
  return n.other_player.profile.key_info.type == 4;
}
bool inspect(const Data::Party& p) {
  (void)Data::Check::party(p);
  return true;
}

template <class T>
void readBack(const std::uint8_t* data, std::size_t size) {
  FuzzWire::readBack<T>(data, size, [](const T& record) { return inspect(record); });
}

}  // namespace

// The first byte picks the record: a profile, a party or an official master.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 3) {
    case 0:
      readBack<Data::Profile>(data + 1, size - 1);
      break;
    case 1:
      readBack<Data::Party>(data + 1, size - 1);
      break;
    default: {
      // The wire's 32-bit avatar keeps only its low half in the record, so the high half of the
      // input is cleared before the read-back comparison.
      std::vector<std::uint8_t> bytes(data + 1, data + size);
      if (bytes.size() >= 12) bytes[10] = bytes[11] = 0;
      readBack<Data::OfficialNpc>(bytes.data(), bytes.size());
      break;
    }
  }
  return 0;
}
