/*
 * Builds the names that menus draw, turning message text into UTF-16 and putting icon units in
 * front. Monster names go through withTypeIcon or its variant with an assignment icon, which write
 * the whole name or nothing. Item, equipment and action names go through appendCut, which shortens
 * them to the fixed 32-unit buffer. The overloads taking a uid look up the record and then follow
 * the same path as the others.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/ItemTbl.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindName.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "OldMenu/MenuUtil.h"
#include "Script/MenuWndMsg.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/MsgIcon.h"
#include "Script/MsgText.h"

namespace MenuUtil {

namespace {

// Added to a type from 1 to 8, this gives icons 13 to 20.
constexpr int kTypeIconBase = 12;
// Added to an assignment from 0 to 2, this gives icons 45 to 47.
constexpr int kAssignIconBase = 45;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Message text as UTF-16, at most kAnalysisBufferUnits - 1 units.
std::vector<char16_t> analyse(const unsigned char* message) {
  // The buffer starts as zeros, so a null message gives an empty result.
  std::vector<char16_t> units(kAnalysisBufferUnits, 0);
  if (message != nullptr) CreateAnalysisMessage(message, units.data(), true);
  // Trims the vector to the text, so size() is the length without a terminator.
  units.resize(GetAnalysisLength(units.data()));
  return units;
}

// Appends what fits of units behind out[at], never splitting a surrogate pair, and ends the
// text; answers the new length.
unsigned appendCut(char16_t* out, unsigned capacity, unsigned at, const char16_t* units, unsigned n) {
  if (capacity == 0) return 0;
  // One unit is held back for the terminator: capacity 32 with an icon already at 0 leaves room
  // for 30. The caller must keep at below capacity, because the terminator is written even when no
  // room is left.
  unsigned room = capacity - 1 > at ? capacity - 1 - at : 0;
  unsigned take = std::min(n, room);
  // If the cut falls right after the first half of a surrogate pair, that half is dropped as well.
  // A text that fits whole is not touched.
  if (take > 0 && take < n && isHighSurrogate(units[take - 1])) --take;
  std::copy(units, units + take, out + at);
  out[at + take] = 0;
  return at + take;
}

unsigned appendCut(char16_t* out, unsigned capacity, unsigned at, const std::vector<char16_t>& units) {
  return appendCut(out, capacity, at, units.data(), static_cast<unsigned>(units.size()));
}

// A name of a fixed record field, ended where the field ends even without a terminator.
std::vector<char16_t> analyseField(const uint8_t* field, std::size_t size) {
  std::vector<unsigned char> text(field, field + size);
  // The added end code stops the analysis at the field's edge; if the field has its own end code,
  // that one comes first.
  text.push_back(kMsgEndCode0);
  text.push_back(kMsgEndCode1);
  return analyse(text.data());
}

// The type is the high four bits of rank_family: 0x35 gives type 3.
int kindType(int kind) { return (EnmyKind_GetEnmyKindInfo(kind)->rank_family >> 4) & 0x0F; }

unsigned withTypeIcon(const std::vector<char16_t>& name, short kind, char16_t* out, unsigned capacity) {
  if (out == nullptr) return 0;
  const unsigned n = static_cast<unsigned>(name.size());
  // Room is asked for an icon and the terminator even when the type has no icon, so a name of 10
  // units needs a capacity of 12 in either case.
  if (capacity < n + 2) return 0;
  unsigned at = 0;
  if (const char16_t icon = GetMonsterTypeIconByKind(kind)) out[at++] = icon;
  std::copy(name.begin(), name.end(), out + at);
  at += n;
  out[at] = 0;
  return at;
}

}  // namespace

char16_t GetMonsterTypeIconByType(short type) {
  if (type < 1 || type > 8) return 0;
  return GetIconUtf16(static_cast<unsigned short>(kTypeIconBase + type));
}

char16_t GetMonsterTypeIconByKind(short kind) { return GetMonsterTypeIconByType(static_cast<short>(kindType(kind))); }

char16_t GetMonsterTypeIcon(int uid) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(static_cast<unsigned>(uid));
  return m != nullptr ? GetMonsterTypeIconByKind(m->kind) : 0;
}

// Takes the name as given, so the text and the kind behind the icon may come from different
// places.
unsigned MakeMonsterNameTypeIcon(const unsigned char* name, short kind, char16_t* out, unsigned capacity) {
  if (name == nullptr || out == nullptr) return 0;
  return withTypeIcon(analyse(name), kind, out, capacity);
}

unsigned MakeMonsterNameTypeIcon(int uid, char16_t* out, unsigned capacity) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(static_cast<unsigned>(uid));
  if (m == nullptr || out == nullptr) return 0;
  return withTypeIcon(analyseField(m->name, sizeof(m->name)), m->kind, out, capacity);
}

unsigned MakeMonsterNameTypeIcon(const BTLMNS* monster, char16_t* out, unsigned capacity) {
  if (monster == nullptr || monster->info == nullptr || out == nullptr) return 0;
  // Uses the name and kind held in the battle record, with no lookup by uid.
  const BTLMNSINFO& info = *monster->info;
  return withTypeIcon(analyseField(info.name, sizeof(info.name)), info.kind, out, capacity);
}

unsigned MakeMonsterKindNameTypeIcon(const BTLMNS* monster, char16_t* out, unsigned capacity) {
  if (monster == nullptr || monster->info == nullptr || out == nullptr) return 0;
  // Shows the name of the kind and step instead of the monster's own name.
  unsigned char name[64];
  EnmyKind_GetName(name, monster->info->kind, monster->info->step);
  return withTypeIcon(analyse(name), monster->info->kind, out, capacity);
}

unsigned MakeMonsterFullNameTypeIcon(short kind, int form, char16_t* out, unsigned capacity) {
  if (out == nullptr) return 0;
  unsigned char name[128];
  EnmyKind_GetFullName(name, kind, form);
  return withTypeIcon(analyse(name), kind, out, capacity);
}

unsigned MakeMonsterNameTypeAssignIcon(char16_t* out, unsigned capacity, const unsigned char* name, int assignment,
                                       short type) {
  if (name == nullptr || out == nullptr) return 0;
  const std::vector<char16_t> units = analyse(name);
  const unsigned n = static_cast<unsigned>(units.size());
  // Two icons and the terminator are reserved, whether or not both icons are used: 10 units of
  // name need 13.
  if (capacity < n + 3) return 0;
  unsigned at = 0;
  // The assignment icon stands before the type icon; a value outside 0 to 2 simply gets none.
  if (assignment >= 0 && assignment <= 2)
    out[at++] = GetIconUtf16(static_cast<unsigned short>(kAssignIconBase + assignment));
  if (const char16_t icon = GetMonsterTypeIconByType(type)) out[at++] = icon;
  std::copy(units.begin(), units.end(), out + at);
  at += n;
  out[at] = 0;
  return at;
}

unsigned MakeMonsterNameTypeAssignIcon(int uid, char16_t* out, unsigned capacity) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(static_cast<unsigned>(uid));
  if (m == nullptr || out == nullptr) return 0;
  // The stored name may fill its field to the last byte, so the copy has two more bytes for an end
  // code.
  unsigned char name[sizeof(m->name) + 2];
  std::memcpy(name, m->name, sizeof(m->name));
  name[sizeof(m->name)] = kMsgEndCode0;
  name[sizeof(m->name) + 1] = kMsgEndCode1;
  return MakeMonsterNameTypeAssignIcon(out, capacity, name, SynGame_GetMonsterAssign(m->uid),
                                       static_cast<short>(kindType(m->kind)));
}

void MakeItemNameWithoutIcon(int item, char16_t* out) {
  if (out == nullptr) return;
  appendCut(out, kNameUnits, 0, analyse(GetMsgItemName(item)));
}

void MakeItemName(int item, char16_t* out) {
  if (out == nullptr) return;
  unsigned at = 0;
  // The icon takes one of the 32 units, so the name behind it can have 30 instead of 31.
  if (const char16_t icon = GetIconUtf16(static_cast<unsigned short>(GetItemIcon(item)))) out[at++] = icon;
  appendCut(out, kNameUnits, at, analyse(GetMsgItemName(item)));
}

// Writes the optional icon, the item name and then a count of the non-zero effects, such as +2;
// with no effects there is no suffix.
void MakeEquipName(const EQUIP_INFO& equip, char16_t* out, bool icon) {
  if (out == nullptr) return;
  out[0] = 0;
  unsigned at = 0;
  if (icon) {
    if (const char16_t unit = GetIconUtf16(static_cast<unsigned short>(GetItemIcon(equip.item_id)))) out[at++] = unit;
  }
  // The new length is kept because the suffix continues from there.
  at = appendCut(out, kNameUnits, at, analyse(GetMsgItemName(equip.item_id)));
  const int filled = static_cast<int>(std::count_if(std::begin(equip.effect), std::end(equip.effect),
                                                    [](uint8_t e) { return e != 0; }));
  if (filled > 0) {
    char suffix[8];
    const int len = std::snprintf(suffix, sizeof(suffix), "+%d", filled);
    char16_t units[8];
    // The suffix is plain ASCII, so each char widens straight to one UTF-16 unit. No terminator is
    // copied, as appendCut writes its own.
    for (int i = 0; i < len; ++i) units[i] = static_cast<char16_t>(suffix[i]);
    // The suffix gets what the name left over: after 28 units there is room for 3 more, after 31
    // for none.
    appendCut(out, kNameUnits, at, units, static_cast<unsigned>(len));
  }
}

void MakeEquipName(unsigned uid, char16_t* out, bool icon) {
  const EQUIP_INFO* equip = uid != 0 ? SynGame_GetEquipInfo(uid) : nullptr;
  // An unknown uid or uid 0 leaves out untouched, so the caller should have set it beforehand.
  if (equip == nullptr || out == nullptr) return;
  MakeEquipName(*equip, out, icon);
}

void GetIconActionName(unsigned action, char16_t* out) {
  if (out == nullptr) return;
  unsigned at = 0;
  // Actions below 8 are written without an icon.
  if (action >= 8) {
    if (const char16_t icon = GetIconUtf16(static_cast<unsigned short>(GetActionNameIcon(static_cast<int>(action)))))
      out[at++] = icon;
  }
  appendCut(out, kNameUnits, at, analyse(GetMessageStartPoint(5, 0, static_cast<unsigned short>(action))));
}

const unsigned char* GetEquipEffectName(int effect) {
  return GetMessageStartPoint(3, 1, static_cast<unsigned short>(effect));
}

const unsigned char* GetEquipHelpStr(int item) {
  return GetMessageStartPoint(10, 0, static_cast<unsigned short>(item));
}

void GetNumStrOfLittleCharacter(char16_t* out, int capacity, int value) {
  if (out == nullptr || capacity < 1) return;
  // Negative values are shown as 0.
  if (value < 0) value = 0;
  char digits[16];
  const int n = std::snprintf(digits, sizeof(digits), "%d", value);
  // Keeps the low digits when space is short: capacity 3 and value 1234 give take 2, and reading
  // starts at digits[2], which leaves 34.
  const int take = std::min(n, capacity - 1);
  for (int i = 0; i < take; ++i) {
    // Digit glyphs begin at icon 1, so 0 maps to icon 1 and 9 to icon 10.
    out[i] = GetIconUtf16(static_cast<unsigned short>(digits[n - take + i] - '0' + 1));
  }
  out[take] = 0;
}

}  // namespace MenuUtil
