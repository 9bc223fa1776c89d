#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The encyclopedia's own tables of skills, traits and actions, one row per number, read from
// "rom:/data/Param/" ("SkillLibTbl.bin", "TraitLibTbl.bin", "ActLibTbl.bin": a four-letter
// magic, a 32-bit row count, then the rows).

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

class LibraryParameterManager {
public:
  LibraryParameterManager() = default;
  LibraryParameterManager(const LibraryParameterManager&) = delete;
  LibraryParameterManager& operator=(const LibraryParameterManager&) = delete;

  // The one manager, null until it is created.
  static LibraryParameterManager* Get();

  // Each loads its table once; true when it is in memory afterwards. A file without its magic,
  // or shorter than the rows it announces, is refused.
  bool LoadSkillParameter();
  bool LoadFeatureParameter();
  bool LoadActionParameter();

  // The row of a number; the all-zero row for a number the table does not hold.
  const SKILL_LIB_PARAM* GetSkill(const unsigned short& number) const;
  const FEATURE_LIB_PARAM* GetFeature(const unsigned short& number) const;
  const ACTION_LIB_PARAM* GetAction(const unsigned short& number) const;

private:
  bool m_skillLoaded = false;
  bool m_featureLoaded = false;
  bool m_actionLoaded = false;
  std::vector<SKILL_LIB_PARAM> m_skill;
  std::vector<FEATURE_LIB_PARAM> m_feature;
  std::vector<ACTION_LIB_PARAM> m_action;
};

LibraryParameterManager* CreateLibParamMgr();
void DestroyLibParamMgr();

// The rows by value, the all-zero row also when there is no manager.
SKILL_LIB_PARAM GetSkillLibParam(const unsigned short& number);
FEATURE_LIB_PARAM GetFeatureLibParam(const unsigned short& number);
ACTION_LIB_PARAM GetActionLibParam(const unsigned short& number);
