#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Battle/BtlDat.h"
#include "Mobile/MathType.h"
#include "Tarno/Field/FieldForeignMaster.h"
#include "Tarno/Field/FieldForeignMasterItem.h"
#include "Tarno/Field/FieldTask.h"

class FieldObjectManager;
class FieldObjectPosData;

// The field task that decides which roaming masters stand in the stage, where and with which
// party, and makes and deletes their objects as the player comes near or walks away. The
// choice of each entry is kept across area changes and battles until the stage changes.
class FieldForeignMasterGenerator : public FieldTask {
public:
  static constexpr float CREATE_DIST = 500.0f;
  static constexpr float DELETE_DIST = 600.0f;
  static constexpr float PROHIBITED_RADIUS = 200.0f;
  static constexpr int KEEP_NUM = 3;
  static constexpr int kLeftFlag = 1850;

  struct MasterData {
    int masterId = -1;
    int objIndex = -1;
    int npcId = -1;
    int mode = 0;
    int mapId = -1;
    uint8_t decided = 0;
    uint8_t created = 0;
    int loadState = 0;
    int prohibited = -1;
    float dir = 0.0f;
    Vop::Mobile::Vector3 pos;
    int point = -1;
    std::unique_ptr<BTLDAT_PARTY> party;
    std::unique_ptr<BTLDAT_PARTY> second;
    void Reset() { *this = MasterData(); }
  };

  struct KeepData {
    int masterId = -1;
    int point = -1;
    void Reset() { masterId = -1; }
  };

  // The field around the masters, answered by the controller; unset entries answer "none".
  struct Context {
    FieldObjectManager* objects = nullptr;
    // The NPC model's slot (-1 none): started at once or in the background, then waited for.
    std::function<int(int npc, bool async)> startLoadNpc;
    std::function<int(int npc)> waitLoadNpc;
    // The area's exit releases the NPC models and extra motions.
    std::function<void()> releaseNpcs;
    std::function<const FieldObjectPosData*()> points;
    std::function<int()> worldId;
    std::function<int()> currentMap;
    std::function<bool(int world)> scenarioClear;
    // A custom or post-game key with mission 2, not in free mode.
    std::function<bool()> duelMission;
    std::function<bool()> keyWorld;
    // The key's custom master number (seed modulo 10) and the two rivals' parties.
    std::function<int()> customMasterNo;
    std::function<void(BTLDAT_PARTY* party, BTLDAT_PARTY* second)> customParties;
    std::function<bool(Vop::Mobile::Vector3* pos)> playerPos;
    // Field's stop mode and fade-in stop mode both other than 0, no stop pending.
    std::function<bool()> placementRunning;
    std::function<int(const Vop::Mobile::Vector3& pos, float radius)> addProhibitedArea;
    std::function<void(int handle)> eraseProhibitedArea;
    std::function<void(const std::vector<int>& enemies)> readEnemyParams;
  };

  FieldForeignMasterGenerator();
  ~FieldForeignMasterGenerator() override;

  void SetContext(Context context) { m_ctx = std::move(context); }
  Context& GetContext() { return m_ctx; }

  bool InitStage() override;
  bool InitArea() override;
  void ExitArea() override;
  void ExitStage() override;
  void Update();

  int CheckMasterWorld() const;
  bool CheckMasterMission() const;
  void DecideForeignMaster(MasterData* entry, KeepData* keep);
  void DecideForeignMasterParty(MasterData* entry);
  void DecideForeignMasterPos(MasterData* entry, KeepData* keep);
  void ElectionCustomMaster(MasterData* entry);
  void DecideCustomMasterPos(MasterData* entry);
  bool CreateForeignMaster(MasterData* entry);
  bool CheckInitPosNear(const MasterData* entry) const;
  void CheckPlacementDist(MasterData* entry);
  void SetEnemyIdToEncountData(const MasterData* entry);
  void SetInvForeignMaster();
  void SetInvForeignMaster(MasterData* entry);
  void GoAwayMaster();
  // The candidates of the appearance table for the world: the passing kinds of the highest
  // priority that has any, in table order.
  static std::vector<int> AppearCandidates(int world);

  MasterData* GetMasterData(int i);
  int GetMasterNum() const { return static_cast<int>(m_list.size()); }
  bool IsValidIdx_Master(int i) const { return i >= 0 && i < GetMasterNum(); }
  bool IsPlacementMap(const MasterData* entry) const;
  const FieldForeignMasterItem* GetMasterTable() const { return m_table.get(); }
  const ForeignMasterTbl* GetRow() const { return m_row; }
  bool SetMasterTbl(int world);

  static KeepData* GetKeepData(int i) { return i >= 0 && i < KEEP_NUM ? &sKeep[i] : nullptr; }
  // Forgets the masters kept across areas; the controller calls it on a change to a new stage.
  static void ResetKeepData();

private:
  static void CreateParty(MasterData* entry);
  float DistToPlayer(const MasterData* entry) const;
  void DeleteObject(MasterData* entry);
  int IndexOf(const MasterData* entry) const;

  std::vector<MasterData> m_list;
  std::unique_ptr<FieldForeignMasterItem> m_table;
  const ForeignMasterTbl* m_row = nullptr;
  int m_placing = -1;
  Context m_ctx;

  static KeepData sKeep[KEEP_NUM];
};
