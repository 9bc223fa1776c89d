#pragma once

struct EQUIP_INFO;

// The equipment stock of the game record: up to 100 pieces, each a record with its own uid,
// used records first in ascending uid and free ones (uid 0) last. A monster wears a piece by
// holding a copy of its record; the piece stays in the stock. Uid 0 names no piece.

// Adds one piece; answers its uid, 0 when the stock is full. The third argument does not
// change the stock.
unsigned SynGame_AddEquip(int item, int grade, bool fromMenu);
unsigned SynGame_AddEquipRandGrade(int item);
// 0 to 3 at 20, 70, 9 and 1 percent.
int SynGame_GetEquipGradeRand();
void SynGame_SortEquip();
bool SynGame_DelEquip(unsigned uid);

bool SynGame_IsEquip(int item);
bool SynGame_IsEquipMax();
int SynGame_GetEquipNum();
// The number of pieces of one item, 0 for an item that is not equipment.
int SynGame_GetEquipNum(int item);
// The party and standby slots whose monster wears a piece of that item.
int SynGame_GetEquipedWeaponNum(int item);
// 1 when any kept monster wears the piece.
int SynGame_GetEquipWeapon(int equipUid);

// The record of a uid, or null; uid 0 yields the first free record.
EQUIP_INFO* SynGame_GetEquipInfo(unsigned uid);
// The n-th used record in stock order, or null.
EQUIP_INFO* SynGame_GetEquipInfoIndex(int n);
EQUIP_INFO* SynGame_GetAllEquipInfo();
int SynGame_GetEquipItemId(unsigned uid);
int SynGame_GetEquipGrade(unsigned uid);
int SynGame_GetEquipEffectNum(unsigned uid);
bool SynGame_GetGradeEquipExist(int item, signed char grade);
bool SynGame_GetHaveGradeEquipExist();

// The uid of the first kept monster wearing the piece, 0 when none.
unsigned SynGame_GetEquipUsed(unsigned equipUid);
// Puts a copy of the piece on the monster; neither takes off what it wore nor checks whether
// another monster wears the piece. Nothing when either is not found.
void SynGame_SetEquip(unsigned monsterUid, unsigned equipUid);
// Takes the piece off the first kept monster wearing it; answers that monster's uid or 0.
unsigned SynGame_RemoveEquip(unsigned equipUid);
// Fills a caller's record: item, grade, the three effects when given, and a new uid when asked.
void SynGame_InitEquip(EQUIP_INFO* equip, unsigned item, int grade, const unsigned char* effects, bool giveUid);
