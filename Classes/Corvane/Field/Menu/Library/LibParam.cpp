/*
 * Keeps the flag file's body in sFlags and answers delivery queries from it; until ReadLibFlags
 * succeeds, each query gets false.
 */
#include "Corvane/Field/Menu/Library/LibParam.h"

#include <cstring>
#include <vector>

#include "GameData/ParamFile.h"

namespace {

constexpr unsigned kKindNum = 2048;
constexpr unsigned kDeliveryWord = 64;

// The bytes after the file's 8-byte header.
std::vector<unsigned char> sFlags;

}  // namespace

bool LibParam::ReadLibFlags() {
  // Cleared first, so a failed reload leaves no old flags behind.
  sFlags.clear();
  Main::FileRPtr file = ParamFile::ReadWhole(u"rom:/data/Param/MonsLibFlags.bin");
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  bool ok = false;
  if (bytes != nullptr && file->BufSize() >= 8 && std::memcmp(bytes, "FLAG", 4) == 0) {
    sFlags.assign(bytes + 8, bytes + file->BufSize());
    ok = true;
  }
  if (file) Main::FileDestroy(file);
  return ok;
}

void LibParam::ReleaseLibFlags() {
  sFlags.clear();
  sFlags.shrink_to_fit();
}

bool LibParam::GetDeliveryFlag(unsigned short kind) {
  if (kind >= kKindNum) return false;
  // Kind 37 gives word 64 + 1 = 65, byte 260 and bit 5; the 64 words before hold the spoiler bits.
  const size_t at = (kDeliveryWord + kind / 32u) * 4u;
  // A file cut short holds no flag past its end.
  if (at + 4 > sFlags.size()) return false;
  return ((ParamFile::U32(sFlags.data() + at) >> (kind % 32u)) & 1u) != 0;
}
