// The scenario skip's reward calculation on an arbitrary enemy parameter file and single
// monster table of target 0's first map. The first two bytes give the parameter file's length
// (little-endian, cut to what is there); the rest is "SingleMonster.bin" inside its archive.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "../../MemoryFiles.h"
#include "Corvane/FastAdventure/CalcResult.h"
#include "Corvane/FastAdventure/Rules.h"
#include "GameData/SaveData.h"
#include "GameData/SynRnd.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "romgen/XbbWriter.h"

namespace {
volatile unsigned sink = 0;

// A gzip member of stored blocks, written here: the data builder's writer sets a compressor
// up (and the sanitizer maps its tables) for every input, a sixth of the input's time.
std::vector<unsigned char> storedGzip(const std::vector<unsigned char>& in) {
  std::vector<unsigned char> out = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 0xff};
  out.reserve(in.size() + in.size() / 65535 * 5 + 23);
  std::size_t at = 0;
  do {
    const std::size_t n = in.size() - at < 65535 ? in.size() - at : 65535;
    out.push_back(at + n == in.size() ? 1 : 0);
    for (unsigned v : {static_cast<unsigned>(n), static_cast<unsigned>(~n & 0xFFFF)}) {
      out.push_back(static_cast<unsigned char>(v & 0xFF));
      out.push_back(static_cast<unsigned char>(v >> 8 & 0xFF));
    }
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < in.size());
  const unsigned long crc = crc32(0L, in.data(), static_cast<uInt>(in.size()));
  for (unsigned long v : {crc, static_cast<unsigned long>(in.size())}) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<unsigned char>(v >> (8 * b) & 0xFF));
  }
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::size_t paramSize = static_cast<std::size_t>(data[0] | (data[1] << 8));
  if (paramSize > size - 2) paramSize = size - 2;
  const uint8_t* single = data + 2 + paramSize;
  const std::size_t singleSize = size - 2 - paramSize;

  romgen::XbbWriter xbb;
  xbb.add("SingleMonster.bin", std::vector<unsigned char>(single, single + singleSize));
  // Stored, not compressed: the reader inflates either, and compressing is no part of it.
  const std::vector<unsigned char> archive = storedGzip(xbb.bytes());
  static const std::string map = Corvane::FastAdventure::getTargetMaps(0).front();
  const fuzzing::MemoryInput params("Param/BtlEnmyPrm.bin", data + 2, paramSize);
  const fuzzing::MemoryInput encounters("Param/EncountData/Encount_" + map + ".xbb.gz_kiv", archive.data(), archive.size());

  // Every input starts from the same empty save and seeds: a monster that joined stays kept.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  SynRnd_SetRandSeed(7);
  Vop::Random::SetSeed(11);
  Corvane::FastAdventure::Compensation out;
  Corvane::FastAdventure::CalcResult(&out, 0);

  unsigned acc = static_cast<unsigned>(out.m_gold) + static_cast<unsigned>(out.m_exp) +
                 static_cast<unsigned>(out.m_drop_item_num) + static_cast<unsigned>(out.m_join_uid) +
                 static_cast<unsigned>(out.m_join_param) + static_cast<unsigned>(out.m_join_kind);
  for (const auto& item : out.m_drop_item) acc += static_cast<unsigned>(item.m_item_id) + static_cast<unsigned>(item.m_num);
  sink = sink + acc;
  return 0;
}
