/*
 * Stores the points of a map as flat records, in one vector per kind of point, with two vectors of
 * vectors for points grouped by section and two optional single records for the ends of a monster
 * jump. Control runs from map key to archive member to name: Set functions take a map key or a
 * member, Create functions take a member, and the static Conv functions turn a name into the
 * numbers a record holds. Queries are const and hand back a record pointer, a number or a list of
 * ints written to the caller's vector. The lists themselves are public.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FBXPosDataFormat.h"

// Only pointers to this type appear here, so the declaration is enough and the header does not
// pull in its definition.
class FieldPlacementSource;

// The placement points of the current map, sorted into lists by the kind their names spell.
class FieldObjectPosData {
public:
  using FILE_FORMAT = FBXPosDataFormat::FILE_FORMAT;
  using POS_DATA_RECORD = FBXPosDataFormat::POS_DATA_RECORD;

  // A fresh record holds -1 in its ids, indices and area, which keeps "not given" apart from a
  // real 0; attr and kind start at 0. The Conv functions mostly return int while these fields have
  // 16 bits, so only numbers up to 32767 survive being stored.
  struct OBJECT_POS_DATA {
    uint8_t kind = 0;  // 0 placement point, 1 path point
    Vop::Mobile::Vector3 rot;
    Vop::Mobile::Vector3 scale;
    Vop::Mobile::Vector3 pos;
    int16_t pointId = -1;
    int16_t index = -1;
    int16_t posId = -1;
    int16_t groupId = -1;
    uint32_t attr = 0;
    int16_t pathIndex = -1;
    int16_t area = -1;
  };

  // Two signed 16-bit numbers in one word: the map id in the upper half, the index in the lower.
  // Map 3 with index 5 is stored as 0x00030005, and the accessors give 3 and 5 back.
  struct NULL_MAP_DATA {
    uint32_t word = 0;
    // A default entry reads as index 0 of map 0, not as -1, so it cannot serve as a "none" marker.
    NULL_MAP_DATA() = default;
    // The mask keeps a negative index out of the upper half. Index -1 becomes 0xFFFF in the low
    // bits; unmasked, its sign bits would overwrite the map id.
    NULL_MAP_DATA(int index, int mapId)
        : word((static_cast<uint32_t>(mapId) << 16) | (static_cast<uint32_t>(index) & 0xFFFFu)) {}
    // The cast to int16_t restores the sign, so 0xFFFF comes back as -1. An index must fit 16
    // signed bits: 40000 would read back as -25536.
    int index() const { return static_cast<int16_t>(word & 0xFFFFu); }
    int mapId() const { return static_cast<int16_t>(word >> 16); }
  };
  // The accessors depend on both halves sharing one word; a field or virtual function added here
  // would stop the build.
  static_assert(sizeof(NULL_MAP_DATA) == 4, "one 32-bit word");

  static constexpr int kSections = 10;

  // The source answers member lookups, the key mode and the floor cells; it must outlive this.
  explicit FieldObjectPosData(const FieldPlacementSource* source = nullptr);
  // Virtual, so a derived object can be deleted through a pointer to this class. Declaring it also
  // stops the implicit moves, and the unique_ptr members rule out copies, so an object stays where
  // it was made and is passed by pointer or reference.
  virtual ~FieldObjectPosData();

  int InitMap(const char* mapKey);
  void SetPosInfo(const char* mapKey);
  void ExitMap();

  void SetMonsterPosInfo(const char* mapKey);
  void SetMonsterPosInfo_Key(const char* mapKey, int section);
  void SetMonsterPosInfo_Jump(const char* mapKey);
  void SetPathPosInfo(const char* mapKey);
  void SetTeraMonsterPosInfo(const char* mapKey);
  void SetPlayerPosInfo(const char* mapKey);
  void SetItemPosInfo(const FILE_FORMAT* member, int mapIndex);
  void ResetItemPosData();

  void CreateMonsterPosDataList(const FILE_FORMAT* member);
  void CreateMonsterPosDataList_Key(const FILE_FORMAT* member, int section);
  void CreateMonsterJumpPosDataList(const FILE_FORMAT* member);
  void CreateTeraPosDataList(const FILE_FORMAT* member);
  void CreatePathPosDataList(const FILE_FORMAT* member);
  void CreateItemPosDataList(const FILE_FORMAT* member, int mapIndex);
  void CreatePlayerPosDataList(const FILE_FORMAT* member, const char* prefix);
  void CreatePlayerPosDataList_Key(const FILE_FORMAT* member, const char* prefix);
  void CreatePlayerPosDataList_Goal(const FILE_FORMAT* member);
  void CreateDodozPosDataList(const FILE_FORMAT* member, const char* prefix);
  void CreateNormalForeignMasterPosDataList(const FILE_FORMAT* member, const char* prefix);

  int AddNullData(const OBJECT_POS_DATA& data);
  static void Sort(std::vector<OBJECT_POS_DATA>* list);

  const OBJECT_POS_DATA* GetNullData(int i) const;
  const OBJECT_POS_DATA* GetTeraNullData(int i) const;
  const OBJECT_POS_DATA* GetPathData(int i) const;
  const OBJECT_POS_DATA* GetPlayerNullData(int i) const;
  const OBJECT_POS_DATA* GetDodozPointNullData(int i) const;
  const OBJECT_POS_DATA* GetNormalForeignMasterNullData(int i) const;
  const OBJECT_POS_DATA* GetForeignMasterNullData(int i) const;
  const OBJECT_POS_DATA* GetItemNullData(int i) const;
  const OBJECT_POS_DATA* GetRareItemNullData(int i) const;
  const OBJECT_POS_DATA* GetMisItemNullData(int i) const;
  // The pointer is borrowed: it is null while no record is held and dangles once the owning
  // unique_ptr is reset or replaced. Callers must neither delete it nor keep it across a map
  // change.
  const OBJECT_POS_DATA* GetMonsterJumpStartNullData() const { return jumpStartNull.get(); }
  const OBJECT_POS_DATA* GetMonsterJumpEndNullData() const { return jumpEndNull.get(); }

  // The three lookups differ only in the list they pass on, so the handling of an index lives in
  // the static overload alone and a change there reaches all of them.
  int GetItemNullMapID(int i) const { return GetItemNullMapID(itemMapIds, i); }
  int GetRareItemNullMapID(int i) const { return GetItemNullMapID(rareItemMapIds, i); }
  int GetMisItemNullMapID(int i) const { return GetItemNullMapID(misItemMapIds, i); }
  static int GetItemNullMapID(const std::vector<NULL_MAP_DATA>& list, int i);

  int GetDodozPointIdx_Point(int number) const;
  const OBJECT_POS_DATA* GetAdjustPlayerNull_Key(int section, int n) const;
  // The arrival points of a key section; 0 for a section outside 0-9.
  int GetAdjustPlayerNum(int section) const;
  const OBJECT_POS_DATA* GetQuestGoalNull(int section, int n, int divisor) const;

  void GetNullListRoute(std::vector<int>* out, int16_t route, const std::vector<int>* exclude) const;
  void GetNullListRouteAttr(std::vector<int>* out, int16_t route, int mask, const std::vector<int>* exclude) const;
  void GetNullListArea(std::vector<int>* out, int area, const std::vector<int>* exclude) const;
  void GetPathList(std::vector<int>* out, int16_t route, int16_t posId, const std::vector<int>* exclude) const;
  void GetPlayerNullList(std::vector<int>* out, const std::vector<int>* exclude) const;
  void GetMasterNullList(std::vector<int>* out, const std::vector<int>* exclude) const;
  void GetItemNullListGroup(std::vector<int>* out, int group, const std::vector<int>* exclude) const;
  void GetItemNullListGroupAttr(std::vector<int>* out, int group, int mask, const std::vector<int>* exclude) const;
  void GetItemNullListArea(std::vector<int>* out, int mapId, int area, const std::vector<int>* exclude) const;
  void GetMisItemNullListArea(std::vector<int>* out, int mapId, int section, const std::vector<int>* exclude) const;

  // Being static, the Conv functions cannot reach the lists or the source; they work from the text
  // alone and can be called with no map loaded.
  static int ConvMnsNullName2PointID(const char* name);
  static int ConvMnsNullName2Index(const char* name);
  static int ConvMnsNullName2PosID(const char* name);
  static int ConvMnsNullName2PathIndex(const char* name);
  static int ConvMnsNullName2PointID_Key(const char* name);
  static int ConvMnsNullName2PosID_Key(const char* name);
  static int ConvMnsNullName2Attr_Key(const char* name);
  static int ConvTeraMnsNullName2Index(const char* name);
  static int ConvTeraMnsNullName2PosID(const char* name);
  static int ConvPlayerNullName2id(const char* name);
  // One name yields two numbers here, so they go out through pointers, in the 16-bit width of the
  // record fields.
  static void ConvPlayerNullName2id_Key(int16_t* section, int16_t* id, const char* name);
  static void ConvForeignMasterNullName2id_Key(int16_t* section, int16_t* id, const char* name);
  static int ConvItemNullName2Attr(const char* name);
  static int ConvItemNullName2GroupID(const char* name);
  static int ConvItemNullName2Number(const char* name);
  static int ConvItemNullName2Area(const char* name);
  static int ConvRareItemNullName2Number(const char* name);
  static int ConvMisItemNullName2Section(const char* name);
  static int ConvMisItemNullName2Number(const char* name);
  static int ConvItemNullName(const char* name, int at);
  static void SetCommonParam(OBJECT_POS_DATA* data, const POS_DATA_RECORD* record);

  std::vector<OBJECT_POS_DATA> monsterNulls;
  std::vector<OBJECT_POS_DATA> teraNulls;
  std::vector<OBJECT_POS_DATA> pathNulls;
  std::vector<OBJECT_POS_DATA> playerNulls;
  std::vector<OBJECT_POS_DATA> dodozNulls;
  std::vector<OBJECT_POS_DATA> normalMasterNulls;
  std::vector<OBJECT_POS_DATA> masterNulls;
  std::vector<OBJECT_POS_DATA> itemNulls;
  std::vector<OBJECT_POS_DATA> rareItemNulls;
  std::vector<OBJECT_POS_DATA> misItemNulls;
  // Inner lists can differ in length, so a bound for the second index has to come from the inner
  // list in question.
  std::vector<std::vector<OBJECT_POS_DATA>> adjustPlayerNulls;
  std::vector<std::vector<OBJECT_POS_DATA>> questGoalNulls;
  // An empty pointer means there is no such record, and the matching getter then returns null.
  std::unique_ptr<OBJECT_POS_DATA> jumpStartNull;
  std::unique_ptr<OBJECT_POS_DATA> jumpEndNull;
  std::vector<NULL_MAP_DATA> monsterAreaMap;
  std::vector<NULL_MAP_DATA> itemMapIds;
  std::vector<NULL_MAP_DATA> rareItemMapIds;
  std::vector<NULL_MAP_DATA> misItemMapIds;

private:
  FILE_FORMAT Member(const char* mapKey, const char* suffix) const;
  void ReadSectioned(const FILE_FORMAT* member, const char* prefix, std::vector<std::vector<OBJECT_POS_DATA>>* sections);

  // Borrowed, not owned. The constructor's default argument leaves it null, so code that asks the
  // source has to allow for having none.
  const FieldPlacementSource* m_source;
};
