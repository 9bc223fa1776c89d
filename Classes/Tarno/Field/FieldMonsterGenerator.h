#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldTask.h"

class CalcNeedArea;
class FieldFloorData;
class FieldMonster;
class FieldMonsterGroup;
class FieldMonsterPlaceListAdditional;
class FieldMonsterPlaceListBase;
class FieldMonsterProhibitedArea;
class FieldMonsterResManager;
class FieldObjectManager;
class FieldCustomKeyCalculator;
class FieldNetworkKeyCalculator;
class FieldSpecialKeyCalculator;
class FieldResManager;

// The field task that puts the roaming monsters of a floor into the world and takes them out
// again: the place lists fill a fixed list of 200 generate records, the generator loads the
// models they need, builds a group for each and deletes it when it leaves range or asks for it.
class FieldMonsterGenerator : public FieldTask {
public:
  static constexpr int GENERATE_INTERVAL = 10;
  static constexpr int MONSTER_GENERATE_INTERVAL = 3;
  static constexpr int PLACEMENT_MONSTER_MAX = 200;
  static constexpr float ANIM_SKIP_DISTANCE = 200.0f;
  static constexpr float ANIM_SKIP_LONG_DISTANCE = 400.0f;
  static constexpr int GIMMICK_MNS_BIT_START = 180;
  static constexpr int GIMMICK_MNS_BIT_NUM = 20;

  enum : uint8_t { STATE_FREE = 0, STATE_PLACED = 1, STATE_READY = 2, STATE_BUILT = 3, STATE_DISCARD = 4 };

  struct GENERATE_DATA {
    int32_t pointIndex = -1;
    int32_t objectIndex = -1;
    int32_t route = -1;
    int32_t encountId = -1;
    int32_t groupMonsterId = -1;
    float distance = 0.0f;
    int32_t encountFlag = -1;
    int32_t itemFlag = -1;
    int32_t schedulePoint = -1;
    int32_t weatherState = -1;
    uint8_t state = STATE_FREE;
    int32_t battleValue = -1;
    int32_t reincarnateKind = -1;
    float hpRate = 1.0f;
    FieldEncountData::SCHEDULE_DATA schedule{};
  };

  struct ADDITIONAL_DATA {
    int32_t groupMonsterId = 0;
    Vop::Mobile::Vector3 pos;
    float dir = 0.0f;
    int32_t appearType = 0;
    int16_t mainAI = 0;
    int32_t itemFlag = -1;
    int32_t battleValue = -1;
    bool useEncountFlag = false;
  };

  // Which main place list a field uses: the key in use and the map kind (1 and 2 the farms,
  // 3 the snow maps).
  struct PlaceListChoice {
    enum KeyType { KEY_SCENARIO, KEY_SPECIAL, KEY_NETWORK, KEY_CUSTOM, KEY_OTHER };
    bool keyInUse = false;
    KeyType keyType = KEY_SCENARIO;
    int specialKeyId = 0;
    int mapType = 0;
  };

  // What the field controller answers for the generator; an unset entry answers nothing.
  struct Field {
    FieldObjectManager* objects = nullptr;
    FieldResManager* res = nullptr;
    // The current map's placement points and floor; they change with the map.
    std::function<const FieldObjectPosData*()> posData;
    std::function<const FieldFloorData*()> floor;
    std::function<const char*()> mapKey;
    // The field is paused, stopped or waits for a stop: no monster work.
    std::function<bool()> paused;
    std::function<Vop::Mobile::Vector3()> playerPos;
    std::function<int()> playerArea;
    std::function<int()> startArea;
    std::function<int()> schedulePoint;
    std::function<int()> weatherState;
    std::function<bool(int)> encountFlag;
    std::function<bool(int)> eventFlag;
    std::function<void(int, bool)> setEventFlag;
    std::function<PlaceListChoice()> placeListChoice;
    // A giant monster stands on the point.
    std::function<bool(const Vop::Mobile::Vector3&)> teraHit;
    // The giant monster the object manager holds releases its model before a battle and makes
    // it again after; nothing without one.
    std::function<void()> teraBackUp;
    std::function<void()> teraRestoration;
    std::function<void(int, bool)> setEncountFlag;
    std::function<bool(int)> itemFlag;
    // Adds a placement point to the current map's points; its index, -1 none.
    std::function<int(const FieldObjectPosData::OBJECT_POS_DATA&)> addNullData;
    // The key's calculators (null for another key) and what the key-world list reads.
    std::function<const FieldCustomKeyCalculator*()> customCalc;
    std::function<const FieldNetworkKeyCalculator*()> networkCalc;
    std::function<const FieldSpecialKeyCalculator*()> specialCalc;
    std::function<void(const Vop::Mobile::Vector3*)> setBossPos;
    std::function<int()> goalDivisor;
    std::function<bool(int* count, int* total)> endContentsStage;
    // The random device the farm lists shuffle with (unset: the system's).
    std::function<uint32_t()> farmEntropy;
  };

  FieldMonsterGenerator();
  ~FieldMonsterGenerator() override;

  void SetField(Field field);
  const Field& GetField() const { return mField; }

  void LoadMap() override;
  bool InitMap() override { return true; }
  bool InitArea() override;
  void ExitArea() override;
  void ExitMap() override;
  void Update();

  uint32_t CreatePlaceList();
  void CreateFloorPosList(int oldArea, int newArea);
  void CreateGenerateDataList();
  void LoadMonsterResource(bool async);
  void CheckGenerateDataList();
  void UpdateGenerateDataList();
  int MonsterGenerate(const GENERATE_DATA& record);

  bool AddGenerateDataList(const GENERATE_DATA& record);
  void DeleteGenerateDataList(int pointIndex, bool fade);
  bool DeletePlacementMonster(const GENERATE_DATA& record);
  bool IsPlacementDistOutSide(const GENERATE_DATA& record) const;
  bool IsPlacementMonsterSeq(const GENERATE_DATA& record, int state) const;
  bool IsLoadMonsterResource(const GENERATE_DATA& record) const;
  void UpdatePlacementMonsterDist(const GENERATE_DATA& record, const Vop::Mobile::Vector3& pos);
  bool IsChangeArea(int area) const { return area != mCurrentArea; }

  // Without a main place list these answer the base list's values.
  float GetFadeDist(int kind) const;
  float GetPlayerInvasionAreaMin() const;
  float GetPlayerInvasionAreaMax() const;
  int GetPlacementDistance() const;

  int AddProhibitedArea(const Vop::Mobile::Vector3& pos, int radius);
  void EraseProhibitedArea(int slot);
  bool IsPlacedInProhibitedArea(const Vop::Mobile::Vector3& pos) const;
  void AddReincarnateApeearRand(int kind);
  void ResetReincarnateApeearRand(int kind);
  void RePlacementTargetMonster();
  void SetBackUpAlpha();
  void SetRestoreAlpha();
  void BackUpMonsterResource();
  void DeleteMonsterResource();
  void RestorationMonsterResource();
  void SetPlayerNearMonsterDelete(float radius);
  void SetPosNearMonsterDelete(const Vop::Mobile::Vector3& pos, float radius);
  // A new member of the group made from a single-monster id; null when none can be added.
  FieldMonster* AddMonsterToGroup(FieldMonsterGroup* group, int singleId);
  int GetGetFieldMonsterResourceID(int kind) const;
  int GetEncountKindID(int groupId) const;
  int GetEncountKeyGroupID(int kind) const;
  bool IsEncountAddMonster(int flag) const;
  int AddPlacementMonsterList(const ADDITIONAL_DATA& d);
  void AddItemMonsterList(const Vop::Mobile::Vector3& pos, float dir, int groupId, int itemFlag);

  // The record of a single-monster index; null past the table.
  const FieldEncountData::SINGLE_MONSTER_DATA* GetSingleMonsterData(int idx) const;
  // The enemy parameter row of an id (its first 96 bytes after the key); null when not held.
  const unsigned char* GetEnemyPrmData(int id) const {
    for (const EnemyRow& r : mEnemyRows)
      if (r.id == id) return r.data;
    return nullptr;
  }
  uint32_t GetPlaceListKind() const { return mPlaceListKind; }
  FieldEncountData* GetEncountData() const { return mEncountData.get(); }
  FieldMonsterPlaceListBase* GetMainPlaceList() const { return mMainList.get(); }
  FieldMonsterPlaceListAdditional* GetAdditionalPlaceList() const { return mAddList.get(); }
  FieldMonsterPlaceListBase* GetSnowPlaceList() const { return mSnowList.get(); }
  FieldMonsterResManager* GetResManager() const { return mResManager.get(); }
  const std::vector<GENERATE_DATA>& GetGenerateDataList() const { return mGenerate; }
  std::vector<GENERATE_DATA>& GenerateDataList() { return mGenerate; }
  const std::vector<int>& GetFloorPosList() const { return mFloorPos; }
  int GetCurrentArea() const { return mCurrentArea; }
  int GetFrameCounter() const { return mFrameCounter; }
  int GetGenerateCountdown() const { return mCountdown; }
  void SetGenerateCountdown(int n) { mCountdown = n; }
  bool IsAnimSkip() const { return mAnimSkip; }
  void SetAnimSkip(bool on) { mAnimSkip = on; }

  struct EnemyRow {
    int id = 0;
    unsigned char data[FieldEncountData::kEnemyPrmSize] = {};
  };
  // Single-monster records by index for maps whose singles are not in the encounter data.
  std::vector<FieldEncountData::SINGLE_MONSTER_DATA> mSingle;
  std::vector<EnemyRow> mEnemyRows;

private:
  FieldMonsterGroup* groupOf(const GENERATE_DATA& record) const;
  void freeRecord(GENERATE_DATA& record);
  void checkMonsterDistAnimationSkip(FieldMonsterGroup& group);
  template <class F>
  void forEachBuiltMember(F f) const;
  const FieldObjectPosData* posData() const { return mField.posData ? mField.posData() : nullptr; }
  void lendHooks(FieldMonsterPlaceListBase* list);
  bool jumpOutPending() const;

  struct SavedAlpha {
    uint32_t serial;
    int member;
    float alpha;
  };

  Field mField;
  uint32_t mPlaceListKind = 0;
  int mCurrentArea = -1;
  int mFrameCounter = 0;
  int mCountdown = 0;
  uint32_t mNextSerial = 1;
  bool mAnimSkip = true;
  std::unique_ptr<FieldMonsterResManager> mResManager;
  std::unique_ptr<FieldEncountData> mEncountData;
  std::unique_ptr<CalcNeedArea> mAreaCalc;
  std::vector<int> mFloorPos;
  std::vector<GENERATE_DATA> mGenerate;
  std::unique_ptr<FieldMonsterPlaceListBase> mMainList;
  std::unique_ptr<FieldMonsterPlaceListAdditional> mAddList;
  std::unique_ptr<FieldMonsterPlaceListBase> mSnowList;
  std::unique_ptr<FieldMonsterProhibitedArea> mProhibited;
  // Keyed by group serial and member, so a value goes back only to the monster it came from.
  std::vector<SavedAlpha> mAlphaBackUp;
};
