#pragma once

#include "GameData/KeyRecords.h"
#include "GameData/TimeSpan.h"

namespace tovix2d {
struct Date;
}

// The 200 keys of the game record: used slots first in ascending uid, free ones (uid 0)
// last, re-sorted after every add and delete. Uid 0 names no key: finders answer null and
// changers do nothing.

constexpr int kKeyNum = 200;
constexpr int kQuestKeyMax = 100;

// The uid of the new key, 0 when all slots are used.
unsigned SynGame_AddKey(int type, int material);
// 1, or 0 for a null record, a type outside 1-5 or a full array; the new uid goes to *uid.
int SynGame_AddKeyInfo(const KEY_INFO* key, unsigned* uid);
bool SynGame_DelKey(unsigned uid);
void SynGame_SortKey();
void SynGame_SetupKeyInfo(KEY_INFO* key, int type, int material);
// Copies the key data that the record's type takes (4, 20 or 40 bytes at offset 16).
void SynGame_SetKeyInfo(KEY_INFO* key, const void* data);

KEY_INFO* SynGame_GetKeyInfo(unsigned uid);
KEY_INFO* SynGame_GetAllKeyInfo();
int SynGame_GetKeyNum();
int SynGame_GetQuestKeyNum();
bool SynGame_GetQuestKeyEmpty();

void SynGame_SetScenarioKey(unsigned uid, const SCENARIO_KEY_DATA* data);
void SynGame_SetSpecialKey(unsigned uid, const SPECIAL_KEY_DATA* data);
void SynGame_SetNetworkKey(unsigned uid, const NETWORK_KEY_DATA* data);
// With ownLog the player's own log is written into the copied data.
void SynGame_SetCustomKey(unsigned uid, const CUSTOM_KEY_DATA* data, bool ownLog);
// Copies the data, then sets its expiry: the coming Sunday at 23:59:59.
void SynGame_SetEndContentsKey(unsigned uid, const END_CONTENTS_KEY_DATA* data);
void SynGame_SetCustomKeyLevel(unsigned uid, int level);
void SynGame_SetNetworkKeyLevel(unsigned uid, int level);
// Raises the clear counters on every call, also for a key already cleared.
void SynGame_SetKeyClearFlag(unsigned uid);
// Stamps base + span; the span must be under a day, with minutes and seconds below 60.
void SynGame_SetKeyTime(unsigned uid, const tovix2d::Date& base, Corvane::ChangeCode::TimeSpan span);
void SynGame_UseCustomKey(unsigned uid);
void SynGame_UseKeyAll();

// Program state, not saved.
void SynGame_SetSelectKey(unsigned uid);
void SynGame_ResetSelectKey();
unsigned SynGame_GetSelectKey();
int SynGame_GetWorldIdSelectKey();
void SynGame_SetCustomKeyFreeMode(bool on);
bool SynGame_IsCustomKeyFreeMode();
