// The event script reader and processor on arbitrary inflated script bytes: the first blocks
// that exist run for a few frames, then the skip and the forced end; the same bytes are also
// read as an arrange list and looked up. The object commands work on a stand-in path table of
// a few objects, and the creators fill the rest of it through a field of their own (object
// manager, map collision, gimmick and item generators), made afresh for each input. Every store
// starts cleared for each input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "GameData/SaveData.h"
#include "GameData/SynRnd.h"
#include "Script/EventMine.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptObjectHost.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"
#include <memory>

#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObject.h"
#include "Tarno/Field/FieldObjectManager.h"

namespace {

constexpr int kBlocks = 3;
constexpr int kFrames = 12;

volatile const void* sink = nullptr;

class Thing : public FieldObject {
public:
  Thing() : FieldObject(OBJECT_TYPE_GIMMICK) {}
  void init(int) override {}
  void exit() override {}
};

// Entry 0 a plain object, entry 1 an NPC, the others what the creators make; the path
// actions are only counted.
class StandInPaths : public ScriptObjectHost {
public:
  static constexpr int kPaths = 50;

  StandInPaths() {
    m_items.SetObjectManager(&m_manager);
    m_gimmicks.SetObjectManager(&m_manager);
  }
  FieldObject* GetPathObject(int path) const override {
    return path >= 0 && path < kPaths ? m_objects[path] : nullptr;
  }
  void InitializePath(int path) override {
    if (path >= 0 && path < kPaths) m_objects[path] = nullptr;
  }
  int CreatePath_Npc(int resource, int chara) override {
    if (free() < 0) return -1;
    auto made = std::make_unique<FieldNpc>(chara);
    FieldNpc* npc = made.get();
    m_manager.AddNpc(std::move(made), resource);
    return put(npc);
  }
  int CreatePath_NpcSubPlayer(int resource) override { return CreatePath_Npc(resource, -1); }
  int CreatePath_Gimmick(int definition, int resource, float x, float y, float z, float direction) override {
    if (free() < 0) return -1;
    FieldGimmick* g = m_gimmicks.ArrangeCreate(definition, resource, Vop::Mobile::Vector3(x, y, z), direction, false);
    return g != nullptr ? put(g) : -1;
  }
  int CreatePath_Item(int symbol, int a, int b, int c, float x, float y, float z, float direction) override {
    if (free() < 0) return -1;
    FieldItem* item = m_items.CreateEventItemData(symbol, a, b, c, Vop::Mobile::Vector3(x, y, z), direction);
    return item != nullptr ? put(item) : -1;
  }
  FieldObjectManager* GetObjectManager() const override { return &m_manager; }
  // Made on the first wall: its lists are large, and most inputs add none.
  FieldMapHit* GetMapHit() const override {
    if (!m_hit) m_hit = std::make_unique<FieldMapHit>(nullptr);
    return m_hit.get();
  }
  FieldGimmickGenerator* GetGimmickGenerator() const override { return &m_gimmicks; }
  void SetPathPosData(int, const Vop::Mobile::Vector3&) override { ++m_calls; }
  void SetPathMove(int, int) override { ++m_calls; }
  void SetPathWait(int, int) override { ++m_calls; }
  void SetPathMotion(int, int) override { ++m_calls; }
  void SetPathTurnPlyr(int, float) override { ++m_calls; }
  void SetChrPathSpeed(int, float) override { ++m_calls; }
  void SetPathFadeOut(int) override { ++m_calls; }
  void SetNoEntryBtnCheckId(int) override { ++m_calls; }

  Thing m_thing;
  FieldNpc m_npc;
  mutable FieldObjectManager m_manager;
  mutable std::unique_ptr<FieldMapHit> m_hit;
  mutable FieldGimmickGenerator m_gimmicks;
  FieldItemGenerator m_items;
  FieldObject* m_objects[kPaths] = {&m_thing, &m_npc};
  int m_calls = 0;

private:
  int free() const {
    for (int i = 2; i < kPaths; ++i) {
      if (m_objects[i] == nullptr) return i;
    }
    return -1;
  }
  int put(FieldObject* o) {
    const int path = free();
    m_objects[path] = o;
    return path;
  }
};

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
  StandInPaths paths;
  const ScriptArrangeData arrange{data, static_cast<uint32_t>(size)};
  int started = 0;
  for (int block = 0; block < ScriptReader::kBlockNum && started < kBlocks; ++block) {
    if (!reader.ExistEventBlock(block)) continue;
    ++started;
    ScriptProcessor p(mines);
    p.m_objects = &paths;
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
