#pragma once

#include <cstdint>

struct MONSTER_INFO;

// The winning streak of endless battles and the generation of each fight's enemy party.

// A count above 9999 changes nothing.
void SetEndlBtlWinsNum(uint16_t count);
// One more win while below 9999; answers the count.
int AddEndlBtlWinsNum();
int GetEndlBtlWinsNum();
void SetEndlBtlMaxWinsNumFg(bool on);
bool GetEndlBtlMaxWinsNumFg();

// Generates an enemy party into the hand-over record: level -1 (or 0xFFFF) derives the level
// from the win count. The mask allows size classes (bits 0-3), families 1-8 (bits 4-11) and
// ranks 1-8 (bits 12-19).
void SetEndlessBtlMonster(int level, uint32_t mask);
// The kinds of the last generated party (0: an empty place), and its monsters.
uint32_t GetEndlessBtlPickedKind(int j);
const MONSTER_INFO* GetEndlessBtlMonster(int j);
// Places the last generated party fills (a size-c monster takes c + 1 places; size 3 all four).
int GetEndlessBtlUsedPlaces();

// The kinds shut out of endless battles (the key-monster rows marked "never").
void SetUpCheckMnsID();
bool CheckMnsID(uint32_t kind);
void CleanCheckMnsID();
