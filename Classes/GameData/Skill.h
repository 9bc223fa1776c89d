#pragma once

#include <cstddef>
#include <cstdint>

// One level of a skill row: its action and the actions it supersedes.
struct SKILLTBL_LV {
  uint16_t act;
  uint16_t lower[4];
};

// One row of "SkillTbl.bin" (after the 8-byte header), row s for skill s.
struct SKILLTBL_STRC {
  uint8_t threshold[10];
  SKILLTBL_LV lv[10];
  uint16_t feat[10];
  uint8_t spoiler;
  uint8_t unused131;
};
static_assert(sizeof(SKILLTBL_STRC) == 132, "skill row");
static_assert(offsetof(SKILLTBL_STRC, lv) == 10, "skill row");
static_assert(offsetof(SKILLTBL_STRC, feat) == 110, "skill row");
static_assert(offsetof(SKILLTBL_STRC, spoiler) == 130, "skill row");

// One row of "SkillEvoTbl.bin".
struct SKILLEVOTBL_STRC {
  uint16_t skill;
  uint16_t evo_flag;
  uint16_t evo_skill;
};
static_assert(sizeof(SKILLEVOTBL_STRC) == 6, "skill evolution row");

// One row of "SkillSpEvoTbl.bin".
struct SKILLSPEVOTBL_STRC {
  uint16_t need_skill[6];
  uint16_t need_point[6];
  uint16_t result_skill;
  uint16_t unused26;
};
static_assert(sizeof(SKILLSPEVOTBL_STRC) == 28, "special evolution row");
static_assert(offsetof(SKILLSPEVOTBL_STRC, result_skill) == 24, "special evolution row");

// Loading. A file whose header announces more rows than it holds is refused.
bool Skill_ReadSkillTblData();
int Skill_ReadSkillTblDataAsync();
bool Skill_IsReadSkillTblData();
void Skill_ReleaseSkillTblData();
// Adopts a caller's table image (header and rows); the caller keeps it alive.
const void* Skill_SetSkillTbl(const void* image);
bool Skill_ReadSkillEvoTblData();
bool Skill_ReadSkillSpEvoTblData();
void Skill_ReleaseSkillEvoTblData();
void Skill_ReleaseSkillSpEvoTblData();
const SKILLEVOTBL_STRC* Skill_GetSkillEvoTblData(int s);
const SKILLSPEVOTBL_STRC* Skill_GetSkillSpEvoTblData(int i);

// Skill rows.
const SKILLTBL_STRC* Skill_GetSkillTblData(int s);
bool Skill_IsValid(int s);
bool Skill_IsSpoilerSkill(int s);
bool Skill_IsSkillHidden(const SKILLTBL_STRC* row);
int Skill_GetSkillLvNow(const SKILLTBL_STRC* row, int points);
int Skill_GetSkillMaxLv(const SKILLTBL_STRC* row);
bool Skill_IsSkillMaster(const SKILLTBL_STRC* row, int points);
int Skill_GetSkillTblMasterID(const SKILLTBL_STRC* row, int k);
bool Skill_IsSkillTblActMaster(const SKILLTBL_STRC* row, int k);
int Skill_GetSkillTblChangeID(const SKILLTBL_STRC* row, int k, int j);
int Skill_GetActNo(int s, int points, uint16_t* out, int capacity);
int Skill_CheckHighLankSkill(int s, int points, int action);
int Skill_CheckHighLankFeat(int s, int points, int feat);
// Records what a monster's skill shows to the player: the skill, its level, and the actions
// and traits of the levels reached. The uid is not used.
void Skill_UpdateRecord(int uid, int step, int s, int points);
