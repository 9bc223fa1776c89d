/*
 * Keeps one flag file in memory as raw bytes and tests single bits of it. The blocking and the
 * polled read both end in adopt, the one place that fills the shared state, and both queries go
 * through flag with a different starting word. Polling has to be repeated until it returns 1.
 */
#include "GameData/LibParam.h"

#include <cstring>
#include <vector>

#include "GameData/ParamFile.h"

namespace {

constexpr const char16_t* kPath = u"rom:/data/Param/MonsLibFlags.bin";
constexpr unsigned kKindNum = 2048;
constexpr unsigned kNetabareWord = 0;
constexpr unsigned kDeliveryWord = 64;

// The bytes after the file's 8-byte header.
struct {
  std::vector<unsigned char> bytes;
  bool loaded = false;
} sFlags;

Main::FileRPtr sfile;

void adopt(const Main::FileRPtr& file) {
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  if (bytes != nullptr && file->BufSize() >= 8 && std::memcmp(bytes, "FLAG", 4) == 0) {
    sFlags.bytes.assign(bytes + 8, bytes + file->BufSize());
    sFlags.loaded = true;
  }
}

bool flag(unsigned word, unsigned short kind) {
  if (!sFlags.loaded || kind >= kKindNum) return false;
  // Delivery flag of kind 100: word 64 + 3 = 67, so byte 268, then bit 4 of that word.
  const size_t at = (word + kind / 32u) * 4u;
  // A file cut short holds no flag past its end.
  if (at + 4 > sFlags.bytes.size()) return false;
  return ((ParamFile::U32(sFlags.bytes.data() + at) >> (kind % 32u)) & 1u) != 0;
}

}  // namespace

bool LibParam::ReadLibFlags() {
  // Releasing first means a failed reload leaves no old flags behind, and a polled read still
  // under way cannot deliver later.
  ReleaseLibFlags();
  Main::FileRPtr file = ParamFile::ReadWhole(kPath);
  adopt(file);
  if (file) Main::FileDestroy(file);
  return sFlags.loaded;
}

int LibParam::ReadLibFlagsAsync() {
  if (sFlags.loaded) return 1;
  // A finished read ends the polling even when its file was refused; the flags then read false.
  return ParamFile::PollRead(sfile, kPath, [](Main::FileRPtr ended) {
    adopt(ended);
    if (ended) Main::FileDestroy(ended);
    return true;
  });
}

void LibParam::ReleaseLibFlags() {
  if (sfile) Main::FileDestroy(sfile);
  sfile = Main::FileRPtr();
  sFlags.bytes.clear();
  sFlags.bytes.shrink_to_fit();
  sFlags.loaded = false;
}

bool LibParam::GetNetabareFlag(unsigned short kind) { return flag(kNetabareWord, kind); }

bool LibParam::GetDeliveryFlag(unsigned short kind) { return flag(kDeliveryWord, kind); }

bool LibParam::IsLoaded() { return sFlags.loaded; }
