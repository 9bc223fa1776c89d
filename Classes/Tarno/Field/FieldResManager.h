#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/MainFile.h"
#include "Data/Xbb.h"
#include "Graphics/ResGraphicsManager.h"
#include "Tarno/Field/AreaModelResMap.h"
#include "Tarno/Field/FieldTask.h"

// The field's graphics slots and raw field archives, the first field task. Each kind of
// resource has its own range of slots; loads come as start, wait and release.
namespace Tovix2dEx {
class Bundle3DFile;
}
namespace Vop::Mobile {
class ModelBasic;
namespace Base {
class SettingAnalysis;
}
}  // namespace Vop::Mobile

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
  static constexpr int kSlotMapGround = 683;
  static constexpr int kSlotMapGroundSub = 682;
  static constexpr int kSlotAreaOne = 684;
  static constexpr int kSlotEnv = 685;
  static constexpr int kSlotSky = 687;
  static constexpr int kSlotItem = 729;
  static constexpr int kItemNum = 26;
  static constexpr int kSlotCustomParts = 755;
  static constexpr int kCustomPartNum = 6;
  static constexpr int kSlotScenery = 767;
  static constexpr int kSceneryNum = 250;
  static constexpr int kSlotSceneryGround = 1018;
  static constexpr int kSlotSurface = 1019;
  static constexpr int kSurfaceNum = 5;
  static constexpr int kSlotActionIconB = 1024;
  static constexpr int kSlotActionIconA = 1025;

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

  // The players' own slots (no loaded flag).
  void StartLoadPlayer(int id) { startLoadPlayer(id); }
  void StartLoadFldPlayer(int id) { startLoadPlayer(id); }
  bool LoadPlayer(int id);
  bool LoadFldPlayer(int id) { return LoadPlayer(id); }
  void WaitLoadFldPlayer(int id) { waitLoad(id); }
  void ReleaseFldPlayer(int id);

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
  // The model's id of an extra motion, from the extra-motion settings read at construction;
  // -1 without a model or a settings manager.
  int getExtAnimId(Vop::Mobile::ModelBasic* model, const char* name) const;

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

  // Custom-monster parts 0-5, in two sets of six slots.
  int StartLoadCustomParts(int part, const char* name);
  int WaitLoadCustomParts(int part, int set);
  // The recorded slots of parts 0-4 of the set go to slots[0-4].
  bool LoadCustomMonsterResource(const void* param, int* slots, int set);
  void ReleaseCustomParts();

  void StartLoadItemAll() {}
  // Loads the item models whose files exist.
  void WaitLoadItemAll();
  void ReleaseItemAll();
  // The slot of the object surface, loaded and waited once; -1 with all five held or no name.
  int LoadObjectSurface(int object);
  void WaitLoadObjectSurface(int i) { waitLoad(kSlotSurface + i); }
  void WaitLoadObjectSurfaceAll();
  void ReleaseObjectSurface();
  void StartLoadActionIcon();
  void WaitLoadActionIcon();
  void ReleaseActionIcon();

  // Map ground, the single area model, environment, sky and scenery; a missing model file is
  // skipped.
  void StartLoadMapData(const char* map);
  void WaitLoadMapData() { waitLoad(kSlotMapGround); }
  void ReleaseMapData();
  // The single area model; the load ends read or failed (a missing file fails at once), so a
  // wait on it always ends.
  void StartLoadAreaOne(const char* area, int piece);
  bool IsLoadAreaOne() const { return m_areaOneState != AREA_ONE_LOADING; }
  bool IsFailedAreaOne() const { return m_areaOneState == AREA_ONE_FAILED; }
  void SetupLoadAreaOne() {}
  void ReleaseAreaOne();
  // Area models with levels of detail, counted per (map key, area, level, bank) in the slots
  // from kSlotAreaLod; a key held twice needs two releases. A missing file loads nothing.
  static constexpr int kSlotAreaLod = 182;
  static constexpr int kAreaLodNum = 500;
  void StartLoadAreaLod(const char* key, int area, int lod, bool bank, int decayTex);
  // True while an area model is still preloading.
  bool IsLoadAreaLod() const;
  void SetupLoadAreaLod(const char* key, int area, int lod, bool bank);
  // The model held for the key; null when none was loaded.
  Vop::Mobile::ModelBasic* GetAreaModelLod(const char* key, int area, int lod, bool bank);
  void ReleaseAreaLod(const char* key, int area, int lod, bool bank);
  void ReleaseAreaLodAll();
  int GetAreaLodHeldNum() const;
  void StartLoadEnvData(int env);
  void WaitLoadEnvData();
  void ReleaseEnvData();
  void StartLoadSkyModel(int sky);
  void WaitLoadSkyModel() { waitLoad(kSlotSky); }
  void ReleaseSkyModel() { Release(kSlotSky); }
  void StartLoadScenery(const char* name, int level);
  void WaitLoadScenery();
  bool IsLoadScenery(int i) const { return i >= 0 && i < kSceneryNum && IsLoaded(kSlotScenery + i); }
  int GetSceneryData(int i) const { return kSlotScenery + i; }
  void ReleaseScenery();
  // The placement-point model of a map part: "<prefix>null_E_0.c3b", else "<prefix>null.c3b",
  // with the prefix from the first six characters of the name; none when neither exists.
  std::shared_ptr<Tovix2dEx::Bundle3DFile> getMapNullData(const char* name) const;
  // The shared model file of the path, loaded; none when the file does not exist.
  std::shared_ptr<Tovix2dEx::Bundle3DFile> getNullData(const char* path) const;
  // "%s/AreaData/<area>/<area>_L<level>_<piece>/<area>_L<level>_<piece>_E" under the field maps.
  static std::string LevelPiecePath(const char* area, int level, int piece);

  // The encounter archive of an area, inflated whole; false when its file does not exist.
  bool LoadEncountData(const char* area);
  const unsigned char* GetEncountData(const char* member) const;
  unsigned int GetEncountDataSize(const char* member) const;
  void ReleaseEncountData();

  // The floor and collision archives are read in the background; a wait ends when the read
  // ends, failed or not.
  void StartLoadFloorData(const char* floor);
  bool WaitLoadFloorData();
  void ReleaseFloorData();
  void StartLoadHitData(const char* map);
  bool WaitLoadHitData();
  void ReleaseHitData();
  // A member of an archive: its bytes within the archive, none when absent.
  struct ArchiveMember {
    const void* data = nullptr;
    unsigned int size = 0;
    explicit operator bool() const { return data != nullptr; }
  };
  static ArchiveMember GetXbbData(const char* member, const Vop::Xbb& archive);
  // "<name>_M.bin", "_P.bin", "_T.bin" and "_M_KEY.bin" of the floor archive once it is read.
  ArchiveMember GetMapMonsterPosData(const char* name) const { return floorMember(name, "%s_M.bin"); }
  ArchiveMember GetMapPlayerPosData(const char* name) const { return floorMember(name, "%s_P.bin"); }
  ArchiveMember GetMapTeraPosData(const char* name) const { return floorMember(name, "%s_T.bin"); }
  ArchiveMember GetMapMonsterPosData_Key(const char* name) const { return floorMember(name, "%s_M_KEY.bin"); }
  // A member of the floor archive by its full name ("MAA08_M.bin").
  ArchiveMember GetFloorMember(const char* member) const { return floorMember(member, "%s"); }
  // Members 0 and 1 of the collision archive; none when empty.
  ArchiveMember GetHitData_HitA() const { return hitMember(0); }
  ArchiveMember GetHitData_HitC() const { return hitMember(1); }
  const Main::FileRPtr& FloorFile() const { return m_floorFile; }
  const Main::FileRPtr& HitFile() const { return m_hitFile; }

private:
  ArchiveMember floorMember(const char* name, const char* pattern) const;
  ArchiveMember hitMember(unsigned int index) const;
  void startLoadPlayer(int id);
  // Creates the map model when its file exists.
  void loadMapModel(int slot, const std::string& path, const char* map);
  void loadGimmickInto(int entry, const std::string& name);
  bool fileExists(const std::string& path) const;

  std::array<uint8_t, kSlotNum> m_loaded{};
  std::array<int32_t, kMonsterNum> m_monsterKind{};
  std::array<int32_t, kNpcSlotNum> m_npc{};
  std::array<int32_t, kAddMotionNum> m_addMotion{};
  int32_t m_subPlayer = -1;
  std::array<int32_t, 2 * kCustomPartNum> m_parts{};
  std::array<int32_t, kSurfaceNum> m_surface{};
  bool m_areaOne = false;
  enum AreaOneState { AREA_ONE_NONE, AREA_ONE_LOADING, AREA_ONE_DONE, AREA_ONE_FAILED };
  AreaOneState m_areaOneState = AREA_ONE_NONE;
  AreaModelResMap m_areaLod{kAreaLodNum};
  std::vector<unsigned char> m_encount;
  std::shared_ptr<Vop::Mobile::Base::SettingAnalysis> m_extMotion;
  std::array<GimmickInfo, kGimmickEntryNum> m_gimmick{};
  Main::FileRPtr m_floorFile;
  Main::FileRPtr m_hitFile;
  // Their names, for the report of a file that is no archive.
  std::string m_floorPath;
  std::string m_hitPath;
};
