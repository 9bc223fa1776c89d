#pragma once

struct MONSTER_INFO;
struct CUSTOMMONSTER_PARAM;

// How much of the game the player has seen, measured against what the encyclopedia lists;
// tests on the make-up of the party; the two custom monsters.

// Listed kinds are kinds 0-2047 with a library number. With excludeDelivered the kinds that
// the encyclopedia marks as delivered count neither as joined nor in the total.
int SynGame_GetNakamaNum(bool excludeDelivered);
int SynGame_GetTotalNakamaNum(bool excludeDelivered);
int SynGame_GetNakamaTypeNum(unsigned char family, bool excludeDelivered);
int SynGame_GetTotalNakamaTypeNum(unsigned char family, bool excludeDelivered);
int SynGame_GetNakamaRankNum(unsigned short rank);
int SynGame_GetNakamaSizeNum(unsigned short size);

// Once at start-up: which skills, traits and actions (ids 0-511) the encyclopedia lists.
void SynGame_InitLibraryTable();
int SynGame_GetLibSkillTotalNum();
int SynGame_GetLibFeatTotalNum();
int SynGame_GetLibActionTotalNum();
int SynGame_GetLibSkillFoundNum();
// Only traits below 500 count as found.
int SynGame_GetLibFeatFoundNum();
int SynGame_GetLibActionFoundNum();
int SynGame_GetItemTotalNum();
int SynGame_GetItemFoundNum();
int SynGame_GetTrophyTotalNum();
int SynGame_GetTrophyFoundNum();
// By trophy grade (0 bronze, 1 silver, 2 gold); the found count looks at all 256 trophy
// numbers, valid or not.
int SynGame_GetTrophyRankTotalNum(int rank);
int SynGame_GetTrophyRankFoundNum(int rank);

// Refresh the trait and skill records from every kept monster.
void SynGame_UpdateMnsFeatRecord();
void SynGame_UpdateMnsSkillRecord();

bool SynGame_CheckPartyMonster(unsigned uid);
// Two or more monsters of one family 1-8 in the party (and the standby row); family receives
// the lowest such family.
bool SynGame_CheckMonsterType(bool withStandby, unsigned char* family);
// Over a list, where family 0 counts as well.
bool SynGame_CheckMonsterType(const MONSTER_INFO* list, unsigned count, unsigned char* family);
// Two monsters of one kind; kind receives it from the first slot whose kind occurs again.
bool SynGame_CheckMonsterSpec(bool withStandby, unsigned* kind);
bool SynGame_CheckMonsterSpec(const MONSTER_INFO* list, unsigned count, unsigned* kind);
bool SynGame_CheckMonsterEquip(bool withStandby);

int SynGame_GetCustomMonsterNoToKind(int no);
unsigned SynGame_GetCustomMonsterUid(int no);
// 0 or 1 from the first custom monster in the party, then the standby row; -1 when none.
int SynGame_GetUseCustomMonsterNo();
// Stores the parts of custom monster 0 or 1 and refreshes the icon of its kept monster.
void SynGame_SetCustomMonsterData(const CUSTOMMONSTER_PARAM* param, int no);
