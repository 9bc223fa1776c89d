#pragma once

#include <string>

#include "GameData/KeyRecords.h"

// The texts of keys: icons, names and level texts, expanded from message group 21. Every
// writer ends its UTF-16 text with a 0 unit in an out buffer of kKeyTextUnits units.
namespace Key {

constexpr int kKeyTextUnits = 4096;

// The text of keyword id of the first (side 0) or second keyword table.
std::u16string GetTrophyKeyword(int side, int id);

void MakeKeyIconString(char16_t* out, const KEY_INFO* key);
// Icon 51 when the key is cleared, else an empty text.
void MakeClearedIconString(char16_t* out, const KEY_INFO* key);

void MakeKeyName(const KEY_INFO* key, char16_t* out, bool withIcon);
void MakeKeyName(unsigned uid, char16_t* out, bool withIcon);
// A key built from a type and its key data, as SynGame_SetupKeyInfo and SynGame_SetKeyInfo
// build it.
void MakeKeyName(int type, unsigned uid, const void* data, char16_t* out, bool withIcon);
void MakeNetworkKeyName(const KEY_INFO* key, bool withIcon, char16_t* out);
void MakeNetworkKeyNameAddLevel(const KEY_INFO* key, bool withIcon, bool space, char16_t* out);
// -1 leaves a part out (icon, keywords, area, level).
void MakeCustomKeyNameByElement(int first, int second, int area, int level, bool space, int icon, char16_t* out);
void MakeCustomKeyName(const KEY_INFO* key, bool withIcon, char16_t* out);
void OnlineMakeCustomKeyName(const KEY_INFO* key, bool withIcon, char16_t* out);
void MakeCustomKeyNameAddLevel(const KEY_INFO* key, bool withIcon, bool space, char16_t* out);

// pad spaces, then the level message; empty for a level of 0 or below.
void MakeLevelString(char16_t* out, int level, int pad);
void MakeLevelNum(char16_t* out, int level, int pad);
void MakeKeyLevelString(char16_t* out, const KEY_INFO* key, int pad);

// True while the field's key world is in use.
bool isFieldKeyUse();

}  // namespace Key
