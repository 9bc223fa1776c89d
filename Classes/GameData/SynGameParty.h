#pragma once

#include <vector>

struct MONSTER_INFO;
struct PARTYSET_RECORD;

// The party and the standby row: four monster uids each in the player record, 0 for an empty
// slot. A slot counts only when its uid names a kept monster. The lists do not check the
// four party places that the monsters' sizes fill; their callers do.

int SynGame_AddParty(unsigned uid);
int SynGame_AddStandby(unsigned uid);
// Removes slot 0-3 and moves the later slots up; answers the uid removed, 0 for nothing.
unsigned SynGame_DelParty(int slot);
unsigned SynGame_DelStandby(int slot);
void SynGame_ClearParty();
void SynGame_ClearStandby();
void SynGame_ClearPartyAndStandby();
// Closes the gaps, keeping the order.
void SynGame_FillParty();
void SynGame_FillStandby();
unsigned SynGame_GetPartyMonsterUid(int slot);
unsigned SynGame_GetStandbyMonsterUid(int slot);
MONSTER_INFO* SynGame_GetPartyMonsterInfo(int slot);
MONSTER_INFO* SynGame_GetStandbyMonsterInfo(int slot);
std::vector<unsigned> SynGame_GetPartyMonsterUidArray();
std::vector<unsigned> SynGame_GetStandbyMonsterUidArray();
int SynGame_GetPartyMonsterNum();
int SynGame_GetStandbyMonsterNum();
// The party places the listed monsters fill (data size + 1 each).
int SynGame_GetPartySizeTotal();
int SynGame_GetStandbySizeTotal();

// Healing: HP and MP to their effective maxima and the monster up again.
int SynGame_RecoverParty(int slot);
int SynGame_RecoverStandby(int slot);
int SynGame_RecoverAllParty();
int SynGame_RecoverAllStandby();
int SynGame_ClearFldStatusParty(int slot);
int SynGame_ClearFldStatusStandby(int slot);
int SynGame_ClearFldStatusAllParty();
int SynGame_ClearFldStatusAllStandby();
void SynGame_RemoveEquipAllParty();
void SynGame_RemoveEquipAllStandby();

// 0 party, 1 standby, 2 neither; slots compared party 0, standby 0, party 1, ...
int SynGame_GetMonsterAssign(unsigned uid);
// Moves the standby row into the free party slots, in order.
void SynGame_MoveStandbyToParty();
// 1 when the standby row, read from slot 0 up to its first empty slot, holds a monster that
// can still fight.
int SynGame_ExistStandbyLiving();
int SynGame_RecoverMonster(unsigned uid);
int SynGame_RecoverMonster(MONSTER_INFO* monster);
int SynGame_ClearFldStatusMonster(MONSTER_INFO* monster);
// Takes the equipment off one record; the piece stays in the stock.
void SynGame_RemoveEquip(MONSTER_INFO* monster);
// Kept monsters in neither list: healed with their field status cleared, or stripped.
void SynGame_RecoverMonsterKeep();
void SynGame_RemoveEquipAllKeep();

// Party sets 0-9; null or nothing for another number.
PARTYSET_RECORD* SynGame_GetPartySetRecord(unsigned char n);
void SynGame_SetPartySetRecord(unsigned char n, PARTYSET_RECORD* record);
