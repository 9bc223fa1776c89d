#pragma once

#include <cstdint>

struct MONSTER_INFO;
struct WiFiGPMonsterTeam;

// Monster power: one number rating a monster from its effective parameters, the actions its
// skills unlocked and its traits, each scaled by its size. The per-action and per-trait
// values come from "SkillPowerTbl.bin": signed 16-bit entries, action a at entry a (0-511),
// trait t at entry 512 + t. Entries past the end of the table count 0.

constexpr int kSkillPowerTraitBase = 512;

// Reads the table now; answers its first entry, or null when the read gave no bytes.
const int16_t* MonsterPower_ReadSkillPowerTbl();
// -1 while the read runs (the first call starts it), 1 once it has finished, 0 when it failed.
int MonsterPower_ReadSkillPowerTblAsync();
void MonsterPower_ReleaseSkillPowerTbl();
// A caller's table of `entries` values, kept by the caller while in use.
void MonsterPower_SetCheckTbl(const int16_t* image, int entries);
// Kept for the callers that hand one over; no rule reads it.
void MonsterPower_SetWinPointTbl(const void* image);

// 0 for a null record or kind 0. The three parts are written where the pointers are not null.
int GetMonsterPower(const MONSTER_INFO* monster, int* statPart, int* skillPart, int* traitPart);
// 0 to 7 stars.
int GetPowerStar(int power);
bool IsMaxMonsterPowerRank(int rank);
// Also stores each non-zero power in the record (capped to the field's 65535).
int GetMonsterTeamPower(WiFiGPMonsterTeam* team);
int GetPartyPower();
int GetStandbyPower();
// Records with uid 0 are skipped; the count stops once more than four places are taken.
int GetPartyMonsterPower(const MONSTER_INFO* monsters, int count);
