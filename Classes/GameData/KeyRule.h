#pragma once

#include <cstdint>

#include "GameData/KeyRecords.h"
#include "GameData/TimeSpan.h"

namespace tovix2d {
struct Date;
}

// What the key screens ask about a key: type checks, levels, prices, restore times and the
// author log of custom keys. The uid forms resolve the key with SynGame_GetKeyInfo; a uid
// without a key behaves as a null record.
namespace Key {

enum Type { kScenario = 1, kSpecial = 2, kNetwork = 3, kCustom = 4, kEndContents = 5 };

constexpr int kClearedIcon = 51;

bool CheckTypeKey(const KEY_INFO* key, int type);
bool CheckTypeKey(unsigned uid, int type);
bool CheckScenarioKey(unsigned uid);
bool IsVivedudizKey(const KEY_INFO* key);
bool IsVivedudizKey(unsigned uid);
bool IsKeyMeetAgain(const KEY_INFO* key);
bool IsKeyMeetAgain(unsigned uid);
// A scenario key of world 5 while event flag 64 is set.
bool IsGapKeyClose(unsigned uid);
// False for scenario, special, end-contents and Vivedudiz keys; true otherwise, also for a
// uid without a key.
bool IsDeletable(unsigned uid);
bool IsValidKeyInfo(const KEY_INFO* key);

int GetKeyLevel(const KEY_INFO* key);
int GetKeyLevel(unsigned uid);
// Custom keys of level 1-100: (level - 1) / 5; 0 otherwise.
int GetKeyLevelStage(const KEY_INFO* key);
int GetKeyLevelStage(unsigned uid);
int GetLevelMinOf(int material);
int GetLevelMaxOf(int material);

// Gold.
int GetKeyCreatePrice(int material, int firstKeyword, int secondKeyword);
int GetKeyPrice(const KEY_INFO* key);
int GetKeyPrice(unsigned uid);
int GetKeyRestorePrice(const KEY_INFO* key, const tovix2d::Date& now);
int GetKeyRestorePrice(unsigned uid, const tovix2d::Date& now);

// How long a used key stays closed, in hours and minutes.
Corvane::ChangeCode::TimeSpan GetKeyRestoreTime(const KEY_INFO* key);
Corvane::ChangeCode::TimeSpan GetKeyRestoreTime(unsigned uid);
// From now to the key's restore stamp, in hours, minutes and seconds; zero once it has passed.
Corvane::ChangeCode::TimeSpan GetKeyRestoreRemainTime(const KEY_INFO* key, const tovix2d::Date& now);
Corvane::ChangeCode::TimeSpan GetKeyRestoreRemainTime(unsigned uid, const tovix2d::Date& now);
bool IsActiveKey(const KEY_INFO* key, const tovix2d::Date& now);
bool IsActiveKey(unsigned uid, const tovix2d::Date& now);

// Icon number of the message font.
int GetKeyIcon(const KEY_INFO* key);
int GetKeyIcon(unsigned uid);

// The built-in Vivedudiz keys 1-4; null for any other n.
const NETWORK_KEY_DATA* GetVivedudizKey(int n);

// Author log. log_count stays within 0-999; the KEY_INFO forms touch custom keys only.
void AddLogCount(CUSTOM_KEY_DATA* data, int n);
void AddLogCount(END_CONTENTS_KEY_DATA* data, int n);
void AddLogCount(KEY_INFO* key, int n);
// At most 12 units of name; log_name is zero after them.
void SetAuthorName(CUSTOM_KEY_DATA* data, const char16_t* name);
void SetAuthorName(KEY_INFO* key, const char16_t* name);
bool CustomKeyWhichMadeByOneself(const CUSTOM_KEY_DATA* data);
bool CustomKeyWhichMadeByOneself(const KEY_INFO* key);

}  // namespace Key
