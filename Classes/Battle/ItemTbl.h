#pragma once

#include <cstdint>

#include "GameData/Item.h"

struct MONSTER_PARAM;
struct MONSTER_INFO;
struct OPTIONAL_FEAT;
struct INDIVIDUAL_PARAM;
struct MONSTER_FAMILY;
struct FEAT;
struct BTLMNS;

// The item table "ItemTbl.bin". A file whose header announces more rows than it holds is
// refused (false) and the rows in use stay as they were.
bool Item_ReadItemTbl(int8_t flag);
int Item_ReadItemTblAsync();
bool Item_ReleaseTbl();
void Item_Init();

int Item_GetKind(int id);
uint32_t Item_GetBuyPrice(int id);
uint16_t Item_GetNameSortId(int id);
int Item_Getseibetu(int id);
bool Item_JudgeBreak(int id);
int Item_GetReviveProb(int id);
uint8_t ItemMsg_GetIconCode(uint8_t iconKind);
// The item's name in message code (message group 3, section 0); null while no text is there.
const unsigned char* Item_GetItemName(int id);

// Whether an item works on a kept monster, and what it does to its parameters. With a monster
// in battle its battle values and statuses count; curing items then leave their work to the
// battle's item action (-2).
bool Item_CheckUseEfficacy(MONSTER_PARAM* prm, int kind, int step, int couplePlus, const OPTIONAL_FEAT* optionalFeat,
                           const INDIVIDUAL_PARAM* individual, const FEAT* feat, int id, BTLMNS* monster,
                           const MONSTER_FAMILY* family);
bool Item_CheckUseEfficacy(MONSTER_INFO* info, const FEAT* feat, int id, BTLMNS* monster);
int Item_SetUseEfficacy(MONSTER_PARAM* prm, int kind, int step, int couplePlus, const OPTIONAL_FEAT* optionalFeat,
                        const INDIVIDUAL_PARAM* individual, const FEAT* feat, int id, BTLMNS* monster, int check,
                        const MONSTER_FAMILY* family);
int Item_SetUseEfficacy(MONSTER_INFO* info, const FEAT* feat, int id, BTLMNS* monster, int check);

// Throwing away: fewer than n held changes nothing and answers the count held; otherwise n
// are taken and the bag's answer comes back.
int throwItemReduce(int id, int16_t n);
bool canThrowItemReduce(int id, int16_t n);
// Whether using the item on the monster in battle has an effect now.
bool BtlItem_CheckUseEfficacy(BTLMNS* monster, int item);
