#pragma once

struct MONSTER_INFO;

// What the player has met, as the encyclopedia shows it: bit records of the game record.
// Monster kinds are recorded at their scout kind (the kind itself when it has none), so kinds
// that share a scout kind share one bit. Kinds, traits, actions and skills outside the records
// (kinds 0-2047, traits 0-499, actions and skills 0-511) read 0 and record nothing.

// which: 0 the joined record, 1 the record of step-1 monsters, any other value reads either.
int SynGame_SetMonsterNakamaRecord(int kind, int which);
int SynGame_GetMonsterNakamaRecord(int kind, int which);

// A custom monster counts as met only once it has joined the player.
int SynGame_SetMonsterEncountRecord(int kind);
int SynGame_GetMonsterEncountRecord(int kind);

// Records the traits the monster shows.
void SynGame_SetMnsFeatRecord(MONSTER_INFO* monster);
int SynGame_GetFeatFoundRecord(int id);
int SynGame_SetFeatFoundRecord(int id);
int SynGame_GetActionFoundRecord(int id);
int SynGame_SetActionFoundRecord(int id);
int SynGame_GetSkillFoundRecord(int id);
int SynGame_SetSkillFoundRecord(int id);
// The 4-bit level of a skill; the setter keeps the other skills of the word and answers the
// previous level.
int SynGame_GetSkillLevelRecord(int id);
int SynGame_SetSkillLevelRecord(int id, unsigned level);
