#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The encyclopedia's own tables of monster kinds, skills, traits and actions, one row per
// number, read from "rom:/data/Param/" ("MonsLibTbl.bin", "SkillLibTbl.bin", "TraitLibTbl.bin",
// "ActLibTbl.bin": a four-letter magic, a 32-bit row count, then the rows).

struct MONSTER_LIB_PARAM {
  uint16_t parent1;     // both 0: no recipe; 0xFFFF with 0: bred from four grandparents
  uint16_t parent2;
  uint16_t sort;        // bit 0: more recipes; bits 1-15: the library sort key
  char habitat_map[6];  // a map code ended by a zero byte; empty: no habitat
  uint8_t habitat_num;  // more than 1: the kind lives in more places
  uint8_t reserved;
};
static_assert(sizeof(MONSTER_LIB_PARAM) == 14, "MONSTER_LIB_PARAM");
static_assert(offsetof(MONSTER_LIB_PARAM, parent2) == 2, "MONSTER_LIB_PARAM.parent2");
static_assert(offsetof(MONSTER_LIB_PARAM, sort) == 4, "MONSTER_LIB_PARAM.sort");
static_assert(offsetof(MONSTER_LIB_PARAM, habitat_map) == 6, "MONSTER_LIB_PARAM.habitat_map");
static_assert(offsetof(MONSTER_LIB_PARAM, habitat_num) == 12, "MONSTER_LIB_PARAM.habitat_num");
static_assert(offsetof(MONSTER_LIB_PARAM, reserved) == 13, "MONSTER_LIB_PARAM.reserved");

inline bool MonsterLibHasMoreRecipes(const MONSTER_LIB_PARAM& row) { return (row.sort & 1u) != 0; }
inline unsigned MonsterLibSortKey(const MONSTER_LIB_PARAM& row) { return static_cast<unsigned>(row.sort) >> 1; }
inline bool MonsterLibHasFourGrandparents(const MONSTER_LIB_PARAM& row) {
  return row.parent1 == 0xFFFF && row.parent2 == 0;
}

struct SKILL_LIB_PARAM {
  uint16_t sort1;
  uint16_t sort2;  // 0: not counted among the encyclopedia's skills
  uint8_t category;
  uint8_t holder_num;
  uint16_t holder[2];
};
static_assert(sizeof(SKILL_LIB_PARAM) == 10, "SKILL_LIB_PARAM");
static_assert(offsetof(SKILL_LIB_PARAM, sort2) == 2, "SKILL_LIB_PARAM.sort2");
static_assert(offsetof(SKILL_LIB_PARAM, category) == 4, "SKILL_LIB_PARAM.category");
static_assert(offsetof(SKILL_LIB_PARAM, holder_num) == 5, "SKILL_LIB_PARAM.holder_num");
static_assert(offsetof(SKILL_LIB_PARAM, holder) == 6, "SKILL_LIB_PARAM.holder");

struct FEATURE_LIB_PARAM {
  uint16_t sort1;
  uint16_t sort2;  // 0: not counted among the encyclopedia's traits
  uint8_t category;
  uint8_t holder_num;
  uint16_t holder[2];
  uint16_t reserved;
};
static_assert(sizeof(FEATURE_LIB_PARAM) == 12, "FEATURE_LIB_PARAM");
static_assert(offsetof(FEATURE_LIB_PARAM, sort2) == 2, "FEATURE_LIB_PARAM.sort2");
static_assert(offsetof(FEATURE_LIB_PARAM, reserved) == 10, "FEATURE_LIB_PARAM.reserved");

struct ACTION_LIB_PARAM {
  uint16_t sort1;
  uint16_t sort2;  // 0: the action is not in the encyclopedia
};
static_assert(sizeof(ACTION_LIB_PARAM) == 4, "ACTION_LIB_PARAM");
static_assert(offsetof(ACTION_LIB_PARAM, sort2) == 2, "ACTION_LIB_PARAM.sort2");

// The habitat lookup; it keeps no state, the manager makes it on request.
class LibraryMonsterHabitat {
public:
  virtual ~LibraryMonsterHabitat() = default;
  // 0: nothing to show; else the habitat's name number + 1, with 0x8000 while its area is unentered.
  static int GetMonsterHabitatID(unsigned short kind);
};

class LibraryParameterManager {
public:
  LibraryParameterManager() = default;
  LibraryParameterManager(const LibraryParameterManager&) = delete;
  LibraryParameterManager& operator=(const LibraryParameterManager&) = delete;

  static void Create();
  static void Destroy();
  // The one manager, null until it is created.
  static LibraryParameterManager* Get();

  // Each loads its table once; true when it is in memory afterwards. A file without its magic,
  // with a negative count or shorter than the rows it announces, is refused.
  bool LoadMonsterParameter();
  bool LoadSkillParameter();
  bool LoadFeatureParameter();
  bool LoadActionParameter();
  // The rows go; the count keeps its value.
  void ReleaseMonsterParameter();
  void ReleaseSkillParameter();
  void ReleaseFeatureParameter();
  void ReleaseActionParameter();

  void CreateHabitatData();
  void ReleaseHabitatData();
  LibraryMonsterHabitat* HabitatData() const { return m_habitat.get(); }

  // 0 "MNSL", 1 "SKLL", 2 "TRTL", 3 "ACTL", -1 anything else; the image holds 8 bytes at least.
  int CheckMagic(const void* image) const;
  int32_t GetDataNum(const void* image) const;

  // The row of a number; the all-zero row for a number the table does not hold.
  const MONSTER_LIB_PARAM* GetMonster(const unsigned short& kind) const;
  const SKILL_LIB_PARAM* GetSkill(const unsigned short& number) const;
  const FEATURE_LIB_PARAM* GetFeature(const unsigned short& number) const;
  const ACTION_LIB_PARAM* GetAction(const unsigned short& number) const;

  int GetMonsterHabitatID(unsigned short kind) const;
  int GetMonsterHabitatNum(unsigned short kind) const;

  int32_t MonsterNum() const { return m_monsterNum; }

private:
  std::unique_ptr<MONSTER_LIB_PARAM[]> m_monster;
  int32_t m_monsterNum = 0;
  std::unique_ptr<SKILL_LIB_PARAM[]> m_skill;
  int32_t m_skillNum = 0;
  std::unique_ptr<FEATURE_LIB_PARAM[]> m_feature;
  int32_t m_featureNum = 0;
  std::unique_ptr<ACTION_LIB_PARAM[]> m_action;
  int32_t m_actionNum = 0;
  std::unique_ptr<LibraryMonsterHabitat> m_habitat;
};

LibraryParameterManager* CreateLibParamMgr();
void DestroyLibParamMgr();
LibraryParameterManager* GetLibParamMgr();

// The rows by value, the all-zero row also when there is no manager.
MONSTER_LIB_PARAM GetMonsterLibParam(const unsigned short& kind);
SKILL_LIB_PARAM GetSkillLibParam(const unsigned short& number);
FEATURE_LIB_PARAM GetFeatureLibParam(const unsigned short& number);
ACTION_LIB_PARAM GetActionLibParam(const unsigned short& number);
