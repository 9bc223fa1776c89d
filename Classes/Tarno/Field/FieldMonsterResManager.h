#pragma once

#include <cstdint>
#include <vector>

#include "Tarno/Field/FieldTask.h"

class FieldResManager;

// The monster models the field monsters need: loaded through the field resource manager in the
// foreground or background, released when no longer needed, saved and reloaded around a battle.
// The generator creates it at map load and calls its Update; it is not a registered task.
class FieldMonsterResManager : public FieldTask {
public:
  static constexpr int MAX_RESINFO_NUM = 50;

  enum : uint8_t { STATE_FREE = 0, STATE_LOADED = 1, STATE_LOADING = 2 };
  // Type 1: loaded for the generator's records; type 2: loaded on request and kept.
  enum : uint8_t { TYPE_GENERATE = 1, TYPE_REQUEST = 2 };

  struct RES_INFO {
    int32_t kind = 0;
    int32_t slot = 0;
    uint8_t state = STATE_FREE;
    uint8_t type = 0;
  };
  struct BACKUP {
    int32_t kind = 0;
    uint8_t type = 0;
  };

  explicit FieldMonsterResManager(FieldResManager* res);
  ~FieldMonsterResManager() override;

  bool LoadMonster(int kind) { return LoadResInfo(kind, TYPE_REQUEST, false, -1); }
  bool LoadMonsterAsync(int kind) { return LoadResInfo(kind, TYPE_REQUEST, true, -1); }
  // The generator's list: releases its own models not named, then loads the kinds not held.
  void LoadMonster(const std::vector<int>& kinds);
  void LoadMonsterAsync(const std::vector<int>& kinds);
  void LoadResInfoList(const std::vector<int>& kinds, bool async);
  bool LoadResInfo(int kind, uint8_t type, bool async, int slot);
  void Update() { UpdateResState(); }
  void UpdateResState();
  int IsLoadResMonster(int kind) const;
  int GetResourceID(int kind) const;
  int GetListKindIndex(int kind) const;
  void DeleteResource(int kind);
  void DeleteResInfo(int index);
  void AllDeleteResource();
  void CreateBackUpList();
  void LoadBackUpMonster() { LoadBackUpResInfoList(); }
  void LoadBackUpResInfoList();

  void SetBattleModel(bool on) { mIsBattleModel = on; }
  const std::vector<RES_INFO>& GetResInfo() const { return mResInfo; }
  const std::vector<BACKUP>& GetBackUp() const { return mBackUp; }

private:
  void DeleteNotExistList(const std::vector<int>& kinds);

  FieldResManager* mRes;
  bool mIsBattleModel = false;
  std::vector<RES_INFO> mResInfo;
  std::vector<BACKUP> mBackUp;
};
