#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "Corvane/OnlineForeignMaster/Data/Check.h"
#include "GameData/WireLayouts.h"

namespace {

namespace Data = Corvane::OnlineForeignMaster::Data;

bool customKey(const Data::Profile& p) { return p.key_info.type == 4; }
bool customKey(const Data::OfficialNpc& n) { return n.other_player.profile.key_info.type == 4; }
bool customKey(const Data::Party&) { return true; }

void check(const Data::Profile& p) { (void)Data::Check::profile(p); }
void check(const Data::OfficialNpc& n) { (void)Data::Check::profile(n.other_player.profile); }
void check(const Data::Party& p) { (void)Data::Check::party(p); }

// Reads one master record from the bytes and runs the check on it; a full read with a custom
// key (the only kind a writer makes) must write back to exactly those bytes.
template <class T>
void readBack(const std::uint8_t* data, std::size_t size) {
  Serialize::Restorer restorer(data, size);
  Serialize::Processor reader(restorer);
  T record{};
  try {
    Serialize::process(reader, record);
  } catch (const std::out_of_range&) {
    return;
  }
  check(record);
  if (!customKey(record)) return;
  Serialize::Converter converter;
  Serialize::Processor writer(converter);
  Serialize::process(writer, record);
  if (converter.bytes().size() != restorer.position()) __builtin_trap();
  if (std::memcmp(converter.bytes().data(), data, restorer.position()) != 0) __builtin_trap();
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
    default:
      readBack<Data::OfficialNpc>(data + 1, size - 1);
      break;
  }
  return 0;
}
