// A world monster archive on arbitrary bytes. The first byte's bit 0 says what the rest is:
// set, the whole archive as read from the file; clear, the member alone, packed here into a
// sound archive so that odd and short member sizes reach the kind reader. Bits 1-3 pick the
// world whose member is asked for.
#include <cstdint>
#include <string>
#include <vector>

#include "Corvane/Field/Menu/Door/Detail/WorldMonsterList.h"
#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace Detail = Corvane::Field::Menu::Door::Detail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char* name = Detail::worldMonsterListName((data[0] >> 1) & 7);
  const std::string member = std::string(name) + ".bin";
  std::vector<uint16_t> kinds;
  if ((data[0] & 1) != 0) {
    Detail::parseWorldMonsterArchive(data + 1, size - 1, member.c_str(), kinds);
  } else {
    romgen::XbbWriter xbb;
    xbb.add(member, std::vector<unsigned char>(data + 1, data + size));
    const std::vector<unsigned char> archive = romgen::writeGzip(xbb.bytes());
    if (!Detail::parseWorldMonsterArchive(archive.data(), archive.size(), member.c_str(), kinds)) __builtin_trap();
    // Every whole word, the odd byte dropped.
    if (kinds.size() != (size - 1) / 2) __builtin_trap();
  }
  std::vector<int16_t> kept = Detail::keepValidKinds(kinds);
  Detail::sortByFamily(kept);
  if (kept.empty() || Detail::monsterPageCount(kept.size()) == 0) __builtin_trap();
  return 0;
}
