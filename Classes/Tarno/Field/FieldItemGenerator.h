#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemDropData.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldTask.h"

class FieldObjectPosData;
class FieldResManager;

// The field task that owns the item records of the stage: it places the world's item points
// reproducibly from the saved seed, makes the objects of the current map, and makes the items
// that scripts, monsters and the field ask for. Objects hold only an index into the store.
class FieldItemGenerator : public FieldTask {
public:
  struct ITEM_DATA {
    int32_t symbol = -1;
    int32_t itemId = -1;
    int32_t value = -1;
    int32_t grade = 0;
    int32_t mapId = -1;
    int32_t section = -1;
    int32_t pointIndex = -1;
    int32_t createType = 5;
    uint8_t deleteWithObject = 1;
    uint8_t mission = 0;
  };

  enum eCREATE_TYPE : int32_t {
    CREATE_POINT = 0, CREATE_FIX = 1, CREATE_EVENT = 2, CREATE_MONSTER = 3, CREATE_CARRY = 4, CREATE_NONE = 5
  };

  static constexpr int ITEM_DATA_NUM = 672;
  static constexpr int LIST_NUM = 6;
  static constexpr int kListFirst[LIST_NUM] = {0, 512, 542, 572, 592, 622};
  static constexpr int kListEnd[LIST_NUM] = {511, 541, 571, 591, 621, 671};
  static constexpr int FLD_ITEM_NUM = 512;
  // Records of one map list 0 holds at most (the object manager's reserve).
  static constexpr int ITEM_RESERVE_NUM = 209;
  static constexpr int kMissionItem = 408;
  static constexpr int kGoldDrawn = 511;
  static constexpr int kGoldFixed = 512;
  static constexpr int FIX_ITEM_ROW_SIZE = 16;

  // The key world the stage is set up for; the controller hands it in before the stage set-up.
  struct KeyWorld {
    bool use = false;  // a custom or end-contents key
    int level = 0;
    int questMode = 0;
    int missionType = -1;
    int collectNum = 0;
    int useMapId = -1;
    int section = -1;
  };

  // What the generator reaches of the field; not owned. Without an object manager no object is
  // made; without point data nothing is placed.
  struct Links {
    FieldObjectManager* objects = nullptr;
    FieldObjectPosData* points = nullptr;
    // Monster-item points: the monster generator adds a monster at the point (single-monster
    // id, taken flag index, position, rotation in degrees).
    std::function<void(int single, int flag, const Vop::Mobile::Vector3& pos, float rotDeg)> addItemMonster;
    // The single-monster id of the kind in the encounter data (monster-item points 505-508).
    std::function<int(int kind)> encountKeyGroupId;
    // The world of the stage being built: the stage set-up runs before the map is current.
    // None takes the current map's world.
    std::function<int()> stageWorld;
  };

  // The after-battle item of the battle hand-over.
  struct AfterBattleItem {
    int itemId = 0;
    int value = 0;
    Vop::Mobile::Vector3 pos;
    float dir = 0.0f;
    bool present = false;
  };

  FieldItemGenerator();
  ~FieldItemGenerator() override;

  void SetLinks(const Links& links) { m_links = links; }
  const Links& GetLinks() const { return m_links; }
  // Kept for the callers that lend only the object manager.
  void SetObjectManager(FieldObjectManager* objects) { m_links.objects = objects; }
  void SetResManager(FieldResManager* res) { m_res = res; }
  void SetKeyWorld(const KeyWorld& key) { m_key = key; }
  const KeyWorld& GetKeyWorld() const { return m_key; }

  void LoadStage() override;
  bool InitStage() override;
  bool InitMap() override;
  void ExitMap() override;
  void ExitStage() override;

  // Stage set-up without the model wait: the saved seed, the points, the placement.
  void SetupStage();
  void LoadItemPos();
  // The points of one world's item archive bytes ("%s_I.bin", and "%s_I_KEY.bin" in key worlds);
  // false when the bytes are no archive.
  bool LoadItemPosBytes(const unsigned char* bytes, std::size_t size, int world);
  void ItemSetting();
  void SetUpItem();
  void SetUpItemCustom();
  int ConvAttr2Symbol(int pattern, uint32_t attr);
  void PostFldItem();
  void LoadFixItemTbl();
  void LoadFixItemBytes(const unsigned char* bytes, std::size_t size);

  FieldItem* CreateItem(const ITEM_DATA& data, int state, const Vop::Mobile::Vector3& pos, float dir, bool place);
  FieldItem* CreateItem(const ITEM_DATA& data, int state) {
    return CreateItem(data, state, Vop::Mobile::Vector3(), 0.0f, true);
  }
  // A script's item: the record's item id, value and grade as the scripts pass them.
  FieldItem* CreateEventItemData(int symbol, int itemId, int value, int grade, const Vop::Mobile::Vector3& position,
                                 float direction);
  FieldItem* CreateMonsterItemData(int symbol, int state, int itemId, int value);
  // The object's slot in the manager's item list, -1 when none is made.
  int CreateCarryItemData(int symbol);
  FieldItem* SetMonsterItemAfterBattle(const AfterBattleItem& item);

  ITEM_DATA* GetItemData(int index);
  const ITEM_DATA* GetItemData(int index) const;
  void SetItemData(int index, const ITEM_DATA& data);
  void DeleteItem(FieldItem* item);
  // By the manager's slot: the callers that keep a slot.
  void DeleteItem(int slot);
  void ForceCloseItemOpen();
  ITEM_DATA GetItemDataFromSimpleTbl(int pattern) const;
  static int GetWorldId();

  static bool IsValid(int index) { return index >= 0 && index <= ITEM_DATA_NUM; }
  static int GetEnd(int index);
  void InitItemData(int index);
  void InitItemData(int first, int count);
  void InitFldItemData() { InitList(0); }
  void InitEventItemData() { InitList(1); }
  void InitMonsterItemData() { InitList(2); }
  void InitCarryItemData() { InitList(3); }
  void InitRareItemData() { InitList(4); }
  void InitVariousItemData() { InitList(5); }
  int SetItemDataBlank(int first, const ITEM_DATA& data);
  static int LotteryNull(const std::vector<int>& list);
  int DecideDropItemNum(int pattern) const;
  static int DecideGrade(ITEM_DATA* data);
  static void SetUpOpenItemData(ITEM_DATA* data);
  static bool IsPostMissionItemSymbol(int symbol) { return symbol >= 9 && symbol <= 11; }
  bool IsMapMax(int mapId) const;
  static bool IsPostItemData(const ITEM_DATA& data, int flag);
  const FieldItemDropData* GetDropData() const { return m_drops.get(); }
  bool IsKeyWorldStage() const { return m_keyStage; }

private:
  void InitList(int list);
  // Draws the item of null point `k` from drop table `table` under `key`; false where the point
  // allows no symbol or nothing is drawn.
  bool DrawPointItem(int k, int table, int key, bool byGroup, int section, ITEM_DATA* out);
  FieldItem* MakeObject(int index, int state, const Vop::Mobile::Vector3& pos, float dir, bool place);

  std::vector<ITEM_DATA> m_store;
  std::unique_ptr<FieldItemDropData> m_drops;
  Links m_links;
  FieldResManager* m_res = nullptr;
  KeyWorld m_key;
  bool m_keyStage = false;
};
