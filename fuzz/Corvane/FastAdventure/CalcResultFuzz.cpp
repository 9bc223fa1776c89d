// The scenario skip's reward calculation on an arbitrary enemy parameter file and single
// monster table of target 0's first map. The first two bytes give the parameter file's length
// (little-endian, cut to what is there); the rest is "SingleMonster.bin" inside its archive.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../../MemoryFiles.h"
#include "Corvane/FastAdventure/CalcResult.h"
#include "Corvane/FastAdventure/Rules.h"
#include "GameData/SaveData.h"
#include "GameData/SynRnd.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::size_t paramSize = static_cast<std::size_t>(data[0] | (data[1] << 8));
  if (paramSize > size - 2) paramSize = size - 2;
  const uint8_t* single = data + 2 + paramSize;
  const std::size_t singleSize = size - 2 - paramSize;

  romgen::XbbWriter xbb;
  xbb.add("SingleMonster.bin", std::vector<unsigned char>(single, single + singleSize));
  // Stored, not compressed: the reader inflates either, and compressing is no part of it.
  const std::vector<unsigned char> archive = romgen::writeGzip(xbb.bytes(), 0);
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
