#pragma once

struct MONSTER_INFO;

// Monsters that event scripts give to the player. Enemy parameter ids are rows of the battle
// enemy parameter table plus 1. The functions that keep a monster answer its uid, or 0 when
// they keep none (an invalid id, or no free record).

// Parameters base + bonus of the row, the inherent skill and the row's further skills.
unsigned MonsterJoin_BtlEnmyPrm(int id, int sex);
// Parameters and skills by the scouting rules over the row.
unsigned MonsterJoin_BtlEnmyPrmInField(int id, int sex);
// Fills the record from the row without keeping a monster; level -1 takes the row's level and
// base values, any other level computes the parameters at that level.
void MonsterJoin_GetMonsterInfoFromID(int id, MONSTER_INFO* info, int sex, int level);
// The row's kind, 0 for an invalid id.
int MonsterJoin_BtlEnmyKind(int id);
// A level-1 monster of the kind with its default parameters and inherent skill.
unsigned MonsterJoin_EnmyKindDefPrm(int kind);
// The monster of the egg the hatched menu is about (EggHatchingUtil::GetHatchedMenuIndex);
// the egg place is emptied once the monster is kept. 0 without such an egg.
unsigned MonsterJoin_EggHatching();
// Names the kept monster with the first two characters of its kind name.
void MosnterJoin_SetMonsterName_TopTwo(unsigned uid);
