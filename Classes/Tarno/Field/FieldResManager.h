#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "App/MainFile.h"
#include "Graphics/ResGraphicsManager.h"
#include "Tarno/Field/FieldTask.h"

// The field's graphics slots and raw field archives, the first field task. Each kind of
// resource has its own range of slots; loads come as start, wait and release.
class FieldResManager : public ResGraphicsManager, public FieldTask {
public:
  static constexpr int kSlotNum = 1026;
  static constexpr int kResNameNum = 1128;
  static constexpr int kPlayerIdMax = 41;
  static constexpr int kNpcFirstName = 44;
  static constexpr int kNpcNum = 502;
  static constexpr int kGimmickFirstName = 698;
  static constexpr int kGimmickNum = 430;
  static constexpr int kSlotGimmick = 44;
  static constexpr int kGimmickEntryNum = 20;
  static constexpr int kSlotMonster = 124;
  static constexpr int kMonsterNum = 30;
  static constexpr int kSlotMonsterExtra = 154;
  static constexpr int kSlotMonsterExtraEnd = 160;
  static constexpr int kSlotNpc = 161;
  static constexpr int kNpcSlotNum = 20;
  static constexpr int kSlotAddMotion = 688;
  static constexpr int kAddMotionNum = 40;

  struct GimmickInfo {
    int32_t slot = -1;
    int32_t index = -1;
    int32_t state = 0;  // 0 free, 1 loading, 2 loaded
    std::string name;
  };

  FieldResManager();
  explicit FieldResManager(Resource::Manager* manager);
  ~FieldResManager() override;

  // Entry id of the resource-name table; none outside 0..1127.
  static const char16_t* GetResName(int id);
  // NPC n uses entry n + 44; none outside 0..501.
  static const char16_t* GetNpcModelFileName(int npc);

  void StartLoad(int slot, const char16_t* path);
  bool Load(int slot, const char16_t* path);
  bool WaitLoad(int slot);
  bool WaitLoadResId(int slot) { return WaitLoad(slot); }
  void StartLoadResId(int id);
  bool LoadResId(int id);
  void Release(int slot);
  bool IsLoaded(int slot) const;

  static bool IsEyo(int id) { return id >= 0 && id <= 20; }
  static bool IsVuse(int id) { return id >= 21 && id <= kPlayerIdMax; }
  bool LoadSubPlayer(int id);
  int LoadSubPlayerByClothesID(int clothes);
  int LoadNpcSubPlayerResId();
  void ReleaseSubPlayer();
  int GetSubPlayerId() const { return m_subPlayer; }
  // Records the value only; the caller loads into the returned slot.
  int LoadAddMotion(int value);
  void ReleaseAddMotion();

  // The slot of the NPC, loaded once; -1 when all 20 are held or the NPC has no name.
  int StartLoadNpc(int npc, bool flag = false);
  int WaitLoadNpc(int npc) const;
  void ReleaseNpc(int npc);
  void ReleaseNpcAll();

  // The monster index 0..29 holding the kind, loaded once; -1 for no kind or no free slot.
  int StartLoadMonster(int kind, int index, bool battleModel);
  int StartLoadMonsterAsync(int kind, bool battleModel) { return StartLoadMonster(kind, -1, battleModel); }
  int IsLoadMonster(int index) const;
  int GetResMonsterKind(int index) const;
  void ReleaseMonster(int index);
  void ReleaseMonsterAll();

  int GetGimId(const char* suffix) const;
  int LoadGimmickObjectModel(const char* suffix);
  int LoadGimmickResID(int index, bool wait);
  int LoadGimmickFileName(const char* name);
  // The four characters after "o_"; false outside 0..429.
  static bool GetGimmickModelName(int index, std::string& out);
  int GetResIdGimInfo(int index) const;
  int GetResIdGimInfo(const char* name) const;
  int GetEmptyIdxGimInfo() const;
  void WaitLoadGimmickObjectModel(int slot);
  void WaitLoadGimmickObjectModelAll();
  bool IsLoadEndGimmickObjectModel(int slot);
  void SetGimmickObjectData(int) {}
  void ReleaseGimmickModel(int slot);
  void ReleaseGimmickAll();
  const GimmickInfo& GetGimmickInfo(int entry) const { return m_gimmick[static_cast<std::size_t>(entry)]; }

  // The floor and collision archives are read in the background; a wait ends when the read
  // ends, failed or not.
  void StartLoadFloorData(const char* floor);
  bool WaitLoadFloorData();
  void ReleaseFloorData();
  void StartLoadHitData(const char* map);
  bool WaitLoadHitData();
  void ReleaseHitData();
  const Main::FileRPtr& FloorFile() const { return m_floorFile; }
  const Main::FileRPtr& HitFile() const { return m_hitFile; }

private:
  void loadGimmickInto(int entry, const std::string& name);
  bool fileExists(const std::string& path) const;

  std::array<uint8_t, kSlotNum> m_loaded{};
  std::array<int32_t, kMonsterNum> m_monsterKind{};
  std::array<int32_t, kNpcSlotNum> m_npc{};
  std::array<int32_t, kAddMotionNum> m_addMotion{};
  int32_t m_subPlayer = -1;
  std::array<GimmickInfo, kGimmickEntryNum> m_gimmick{};
  Main::FileRPtr m_floorFile;
  Main::FileRPtr m_hitFile;
};
