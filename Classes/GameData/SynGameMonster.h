#pragma once

#include "GameData/MonsterInfo.h"

namespace Vop {
namespace Mobile {
class FileR;
}
}  // namespace Vop

struct CUSTOMMONSTER_PARAM;

// The kept monsters: 1000 records of the save image, used records first in ascending uid and
// free ones (uid 0) last, re-sorted after every add and delete. Every lookup by uid is a
// linear walk. Uid 0 names no monster: finders answer null or 0 and setters do nothing.

// The uid of the new monster, 0 when all 1000 records are used.
unsigned SynGame_AddMonster(int kind, int step);
int SynGame_DelMonster(unsigned uid);
int SynGame_DelMonsterAlsoFromPartyAndStandby(unsigned uid);
int SynGame_SortMonster();
MONSTER_INFO* SynGame_GetMonsterInfo(unsigned uid);
MONSTER_INFO* SynGame_GetAllMonsterInfo();
// Record i (0-999) when it is used, else null.
MONSTER_INFO* SynGame_GetMonsterInfoByArrayIndex(int i);
int SynGame_GetMonsterNum();
// step 3 counts every step.
int SynGame_GetMonsterKindNum(int kind, int step);

int SynGame_SetMonsterName(unsigned uid, const unsigned char* name);
void SynGame_SetMonsterSex(unsigned uid, unsigned char v);
void SynGame_SetMonsterStep(unsigned uid, unsigned char v);
void SynGame_SetMonsterCoupleCount(unsigned uid, unsigned char v);
void SynGame_SetMonsterCouplePlus(unsigned uid, unsigned char v);
void SynGame_SetMonsterGuestFlg(unsigned uid, unsigned char v);
void SynGame_SetMonsterSleepFlg(unsigned uid, unsigned char v);
// A null record stores zeros.
void SynGame_SetMonsterFamily(unsigned uid, MONSTER_FAMILY* family);
void SynGame_SetMonsterIndividualParam(unsigned uid, const INDIVIDUAL_PARAM* param);
void SynGame_SetMonsterOptionalFeat(unsigned uid, const OPTIONAL_FEAT* feat);
// A null record stores the kind's start values (level 1).
int SynGame_SetMonsterParam(unsigned uid, MONSTER_PARAM* param);
// A null record stores the kind's inherent skill. Slots 0-5.
int SynGame_SetMonsterSkill(unsigned uid, signed char slot, MONSTER_SKILL* skill);

MONSTER_SKILL* SynGame_GetMonsterSkill(unsigned uid, signed char slot);
int SynGame_GetHaveNumMonsterSkill(unsigned uid);
int SynGame_GetHaveNumMonsterSkill(const MONSTER_SKILL* six);
int SynGame_CheckHaveMonsterSkill(unsigned uid, unsigned short id);
// Skill slots the monster may fill: data size + 3.
int SynGame_GetHaveSkillNum(int kind, const OPTIONAL_FEAT* feat);

// Favourite actions: slots 0 up to the first that holds no valid action, ascending; -1 after.
int SynGame_IsMonsterFavoriteAct(unsigned uid, short act);
int SynGame_Check_MonsterFavoriteActAllZero(MONSTER_INFO* monster);
void SynGame_SetMonsterFavoriteAct(unsigned uid, short act, bool add);
void SynGame_ResetMonsterFavoriteAct(unsigned uid);

// Six values in -100 to 100 that sum to 0.
void SynGame_SetMonsterIndividualRandomParam(unsigned uid);
INDIVIDUAL_PARAM* SynGame_NormalizeIndividualParam(INDIVIDUAL_PARAM* param);
// Party slots the monster takes (1-4), 0 for a data size outside 0-3.
int SynGame_GetMonsterSizeNum(int kind, const OPTIONAL_FEAT* feat);
void SynGame_SetupMonsterExp(MONSTER_INFO* monster);
// Experience of a level 1-100, read from the level-up file on every call; 0 otherwise.
int SynGame_GetLevelUpExp(int kind, int step, int level);
int SynGame_GetLevelUpExpByFile(int kind, int step, int level, const Vop::Mobile::FileR* file);
// The kind itself, or for the custom kinds a number built from their parts: the player's own,
// or with battleEnemy the opponent's from the battle hand-over.
int SynGame_GetMonsterIconIndex(int kind, bool battleEnemy);
// Custom monster 0 or 1, else null.
CUSTOMMONSTER_PARAM* SynGame_GetCustomMonsterData(int n);
int SynGame_GetCustomMonsterKindToNo(int kind);
// Both parent names become the placeholder name of the message text.
void SynGame_ClearMonsterFamilyName(MONSTER_INFO* monster);
