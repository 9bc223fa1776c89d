#pragma once

#include "GameData/MonsterInfo.h"

struct CUSTOMMONSTER_PARAM;

// The opponent of a free battle: four party slots and four standby slots copied from the kept
// monsters, and the settings of the coming battle. Memory only, never saved. A party slot is
// used when its kind is not 0. Slots are 0 to 3; others read none and change nothing.

enum BATTLE_RULE : int { BATTLE_RULE_NONE = 0 };

void ClearVirtualEditData();
void ClearOtherParty();
void ClearOtherStandby();
// The kept monsters with these uids (and a kind), packed from slot 0; missing uids leave no gap.
void SetOtherParty(unsigned uid0, unsigned uid1, unsigned uid2, unsigned uid3);
// The same for the standby slots, whatever the kind.
void SetOtherStandby(unsigned uid0, unsigned uid1, unsigned uid2, unsigned uid3);
unsigned GetOtherParty(int slot);
unsigned GetOtherStandby(int slot);
MONSTER_INFO* GetOtherPartyInfo(int slot);
MONSTER_INFO* GetOtherStandbyInfo(int slot);
// Removes the slot; the later ones move down and the last is cleared.
void GetOtherPartyInfoDel(int slot);
void GetOtherStandbyInfoDel(int slot);
int GetOtherPartyNum();
int GetOtherStandbyNum();
MONSTER_INFO* GetOtherInfo(unsigned uid);
// 0 in a party slot, 1 in a standby slot, 2 in neither; tried party 0, standby 0, party 1, ...
int GetOtherMonsterAssign(unsigned uid);

// Setting the ranking team off also forgets its custom monster.
void Virtual_SetRankingTeam(bool on);
bool Virtual_GetRankingTeam();
void Virtual_SetRankingTeamCustomParam(CUSTOMMONSTER_PARAM* param);
CUSTOMMONSTER_PARAM* Virtual_GetRankingTeamCustomParam();
void Virtual_SetTeamEditPtn(bool on);
bool Virtual_GetTeamEditPtn();
void Virtual_SetRule(BATTLE_RULE rule);
BATTLE_RULE Virtual_GetRule();
