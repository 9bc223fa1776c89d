#pragma once

#include <cstdint>

struct BTLENMYPRM;

// Four enemy parameter ids of one encounter, slot 0 first.
struct BTLDAT_PARTY {
  int32_t id[4];
};

// The encounter rows: copies of the enemy rows of a party, owned here until released.
void BtlDat_ReadEnmyTbl(const BTLDAT_PARTY& party);
// Null for a slot outside 0-3 or with no rows read.
const BTLENMYPRM* BtlDat_GetEnmyTbl(int slot);
bool BtlDat_ReleaseEnmyTbl();

// The skill-point table "SkillPointTbl.bin": one value per level 1-100.
bool BtlDat_ReadSkillPointTbl();
// True once the read has ended; a short or unreadable file leaves the table unloaded.
bool BtlDat_CheckReadEndSkillPointTbl();
void BtlDat_ReleaseSkillPointTbl();
bool BtlDat_IsLoadedSkillPointTbl();
// Raises std::out_of_range for a level outside 1-100.
int BtlDat_GetSkillPoint(int level);
