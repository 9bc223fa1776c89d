/*
 * Composes the texts that show a key: its icon, name and level. The Make functions pick the parts,
 * the helpers in the unnamed namespace fetch them from the message tables, and write copies the
 * finished string into the caller's buffer. Names branch on the key's type, because that decides
 * which union member may be read. Level texts pass their value through macro slot 0, which is
 * shared state, so setting the slot and expanding the message must stay next to each other.
 */
#include "GameData/KeyName.h"

#include "GameData/GameDataHooks.h"
#include "GameData/KeyRule.h"
#include "GameData/MessageHooks.h"
#include "GameData/SynGameKey.h"

namespace Key {

namespace {

constexpr unsigned char kKeyGroup = 21;
constexpr unsigned char kMonsterNameGroup = 2;
constexpr int kLevelInfinite = 100;

// A null message turns into an empty string, so callers can join parts without testing each one.
std::u16string message(unsigned char group, unsigned char section, int id) {
  const unsigned char* text = GameData_Message(group, section, static_cast<unsigned short>(id));
  if (text == nullptr) return std::u16string();
  return GameData_AnalyseMessageText(text, false);
}

std::u16string keyMessage(unsigned char section, int id) { return message(kKeyGroup, section, id); }

std::u16string icon(int number) {
  const char16_t c = GameData_MessageIcon(static_cast<unsigned short>(number));
  return c != 0 ? std::u16string(1, c) : std::u16string();
}

// Cuts the text to 4095 units so that the closing 0 still fits in the 4096 of the buffer. A null
// out is skipped.
void write(char16_t* out, const std::u16string& text) {
  if (out == nullptr) return;
  const std::size_t n = text.size() < static_cast<std::size_t>(kKeyTextUnits - 1) ? text.size() : kKeyTextUnits - 1;
  text.copy(out, n);
  out[n] = 0;
}

// The macro must be filled before keyMessage expands the text. Level 42 with pad 2 puts 42 in slot
// 0 and returns two spaces plus the message; level 100 puts message 35 in the slot instead of a
// number. A level of 0 returns early, leaving the slot untouched and dropping the padding.
std::u16string levelText(int level, int pad, int messageId) {
  if (level <= 0) return std::u16string();
  if (level >= kLevelInfinite) {
    GameData_SetMacroMessage(GameData_Message(kKeyGroup, 0, 35), 0);
  } else {
    GameData_SetMacroNumber(level, 0);
  }
  return std::u16string(static_cast<std::size_t>(pad > 0 ? pad : 0), u' ') + keyMessage(0, messageId);
}

std::u16string keyLevel(const KEY_INFO* key) { return levelText(GetKeyLevel(key), 0, 20); }

// The order of the tests sets the priority: vivedudiz_type wins over key_name_id, and the prize
// monster's name is used when both are 0. A key of another type yields just the icon, if one was
// asked for.
std::u16string networkName(const KEY_INFO* key, bool withIcon) {
  std::u16string text = withIcon ? icon(GetKeyIcon(key)) : std::u16string();
  if (!CheckTypeKey(key, kNetwork)) return text;
  if (IsVivedudizKey(key)) return text + keyMessage(17, key->network.vivedudiz_type);
  if (key->network.key_name_id != 0) return text + keyMessage(2, key->network.key_name_id + 19);
  return text + message(kMonsterNameGroup, 0, GameData_NetworkKeyPrizeKind(key)) + keyMessage(0, 19);
}

// Message 19 goes in whatever else is left out. The space depends on its flag alone, so it appears
// even when no level follows.
std::u16string byElement(int first, int second, int area, int level, bool space, int iconNumber) {
  std::u16string text;
  if (iconNumber != -1) text += icon(iconNumber);
  if (first != -1) text += keyMessage(6, first);
  if (second != -1) text += keyMessage(7, second);
  if (area != -1) text += keyMessage(0, 18) + keyMessage(21, area);
  text += keyMessage(0, 19);
  if (space) text += u' ';
  if (level != -1) text += levelText(level, 0, 20);
  return text;
}

// Unlike networkName, a key of the wrong type gives an empty text without an icon. The level is
// passed as -1 because callers that want it append it themselves.
std::u16string customName(const KEY_INFO* key, bool withIcon, bool nameOnly) {
  if (!CheckTypeKey(key, kCustom)) return std::u16string();
  return byElement(key->custom.first_keyword_id, key->custom.second_keyword_id, GameData_CustomKeyArea(key, nameOnly),
                   -1, false, withIcon ? GetKeyIcon(key) : -1);
}

std::u16string keyName(const KEY_INFO* key, bool withIcon) {
  if (key == nullptr) return std::u16string();
  std::u16string text = withIcon ? icon(GetKeyIcon(key)) : std::u16string();
  // The types share section 2 by offset: worlds 0 to 7 use ids 0 to 7, special keys 0 to 11 use 8
  // to 19, and named network keys start at 20. The inner calls pass false for the icon, as it is
  // already in text and would otherwise show twice.
  switch (key->type) {
    case kScenario: return text + keyMessage(2, key->scenario.world_id);
    case kSpecial: return text + keyMessage(2, key->special.special_key_id + 8);
    case kNetwork: return text + networkName(key, false);
    case kCustom: return text + customName(key, false, false);
    case kEndContents: return text + keyMessage(2, 26);
    default: return text;
  }
}

}  // namespace

std::u16string GetTrophyKeyword(int side, int id) { return keyMessage(side != 0 ? 7 : 6, id); }

void MakeKeyIconString(char16_t* out, const KEY_INFO* key) { write(out, icon(GetKeyIcon(key))); }

void MakeClearedIconString(char16_t* out, const KEY_INFO* key) {
  write(out, key != nullptr && key->clear != 0 ? icon(kClearedIcon) : std::u16string());
}

void MakeKeyName(const KEY_INFO* key, char16_t* out, bool withIcon) { write(out, keyName(key, withIcon)); }

// A uid whose lookup gives null ends as an empty text, because keyName tests for it.
void MakeKeyName(unsigned uid, char16_t* out, bool withIcon) { MakeKeyName(SynGame_GetKeyInfo(uid), out, withIcon); }

void MakeKeyName(int type, unsigned uid, const void* data, char16_t* out, bool withIcon) {
  KEY_INFO key;
  SynGame_SetupKeyInfo(&key, type, 0);
  key.uid = uid;
  SynGame_SetKeyInfo(&key, data);
  MakeKeyName(&key, out, withIcon);
}

void MakeNetworkKeyName(const KEY_INFO* key, bool withIcon, char16_t* out) { write(out, networkName(key, withIcon)); }

void MakeNetworkKeyNameAddLevel(const KEY_INFO* key, bool withIcon, bool space, char16_t* out) {
  std::u16string text = networkName(key, withIcon);
  if (space) text += u' ';
  // The type test guards the union: network.level has meaning in a network key only.
  if (CheckTypeKey(key, kNetwork)) text += levelText(key->network.level, 0, 20);
  write(out, text);
}

void MakeCustomKeyNameByElement(int first, int second, int area, int level, bool space, int iconNumber, char16_t* out) {
  write(out, byElement(first, second, area, level, space, iconNumber));
}

void MakeCustomKeyName(const KEY_INFO* key, bool withIcon, char16_t* out) {
  write(out, customName(key, withIcon, false));
}

void OnlineMakeCustomKeyName(const KEY_INFO* key, bool withIcon, char16_t* out) {
  // The true goes on to GameData_CustomKeyArea and is the one difference from MakeCustomKeyName.
  write(out, customName(key, withIcon, true));
}

void MakeCustomKeyNameAddLevel(const KEY_INFO* key, bool withIcon, bool space, char16_t* out) {
  std::u16string text = customName(key, withIcon, false);
  if (space) text += u' ';
  text += keyLevel(key);
  write(out, text);
}

void MakeLevelString(char16_t* out, int level, int pad) { write(out, levelText(level, pad, 20)); }

void MakeLevelNum(char16_t* out, int level, int pad) { write(out, levelText(level, pad, 22)); }

void MakeKeyLevelString(char16_t* out, const KEY_INFO* key, int pad) {
  write(out, levelText(GetKeyLevel(key), pad, 20));
}

// The field key marks the shared play status while it holds a key.
bool isFieldKeyUse() { return GameData_FieldKeyInUse(); }

}  // namespace Key
