// The event script reader and processor on arbitrary inflated script bytes: the first blocks
// that exist run for a few frames, then the skip and the forced end; the same bytes are also
// read as an arrange list and looked up. Every store starts cleared for each input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "GameData/SaveData.h"
#include "GameData/SynRnd.h"
#include "Script/EventMine.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"

namespace {

constexpr int kBlocks = 3;
constexpr int kFrames = 12;

volatile const void* sink = nullptr;

void lookups(const ScriptProcessor& p) {
  for (int n = 0; n < 12; ++n) {
    sink = p.GetDemoEyePointData(n);
    sink = p.GetDemoTargetPointData(n);
    sink = p.GetDemoPositionData(n);
    sink = p.GetDemoPointDirData(n);
    sink = p.SearchNpcPoint(n);
    sink = p.SearchObjectPoint(n, n);
    sink = p.SearchObjectSurfacePoint(n);
    sink = p.SearchItemPoint(n, n);
    bool counter = false;
    sink = p.SearchEventMinePoint(n, &counter);
    float pos[3];
    float yaw;
    p.GetPlayerPosData(n, pos, &yaw);
    sink = p.GetNoEntryPositionData(n, n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  SynRnd_SetRandSeed(1);
  ScriptProcessor::Process::ClearStores();
  ScriptCommands::m_cmp_flg = 0;

  ScriptReader reader;
  void* image = std::malloc(size > 0 ? size : 1);
  if (image == nullptr) return 0;
  if (size > 0) std::memcpy(image, data, size);
  reader.SetScriptImage(image, static_cast<uint32_t>(size));

  EventMine mines[ScriptProcessor::kMineNum];
  const ScriptArrangeData arrange{data, static_cast<uint32_t>(size)};
  int started = 0;
  for (int block = 0; block < ScriptReader::kBlockNum && started < kBlocks; ++block) {
    if (!reader.ExistEventBlock(block)) continue;
    ++started;
    ScriptProcessor p(mines);
    p.SetScriptData(reader.GetScriptPtr(), reader.GetScriptSize(), reader.GetStartScriptCounter(block));
    p.SetArrangeData(arrange);
    lookups(p);
    for (int f = 0; f < kFrames && !p.Update(); ++f) {
    }
    p.Shutdown(reader.GetStartScriptCounter(249));
    p.ForceEnd();
  }
  return 0;
}
