/*
 * Edits one custom monster record through a debug menu. UpdateCustomParam copies the record's
 * first 14 bytes into s_param, the menu items change those integers in place, and applyParam
 * writes them back over a copy of the current record. s_target picks the record in both
 * directions. Load before applying: s_param starts as zeros, and applyParam would write those.
 */
#include <cstdint>

#include "Debug/CommonMenu.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameTally.h"

namespace Debug {
namespace CustomParam {

namespace {

constexpr int kEditedBytes = 14;

// Bytes 0-13 of the record: parts_id 0-3, parts_color 4-7, no_parts 8-11, character, kind.
int32_t s_param[kEditedBytes];
int32_t s_target;

int32_t& partsId(int i) { return s_param[i]; }
int32_t& partsColor(int i) { return s_param[4 + i]; }
int32_t& noParts(int i) { return s_param[8 + i]; }
int32_t& character() { return s_param[12]; }
int32_t& kind() { return s_param[13]; }

// The item gets the address of value, so value must outlive the menu; s_param and s_target do,
// being static.
DebugMenu::Item bound(const char* label, int32_t& value, int32_t max) {
    return DebugMenu::Item(label, &value, 0, max, nullptr, nullptr, MenuSupporter::formatInt);
}

DebugMenu::Item* items() {
    static DebugMenu::Item list[] = {
        bound("TargetID", s_target, 1),
        DebugMenu::Item("ApplySettings", nullptr, &DebugMenu::DecideFunc<applySettings>::UF),
        bound("Kind", kind(), 6),
        bound("Parts0", partsId(0), 7),
        bound("Parts1", partsId(1), 7),
        bound("Parts2", partsId(2), 7),
        bound("Parts3", partsId(3), 7),
        bound("Color0", partsColor(0), 12),
        bound("Color1", partsColor(1), 12),
        bound("Color2", partsColor(2), 12),
        bound("Color3", partsColor(3), 12),
        bound("NoParts0", noParts(0), 1),
        bound("NoParts1", noParts(1), 1),
        bound("NoParts2", noParts(2), 1),
        bound("NoParts3", noParts(3), 1),
        bound("Character", character(), 14),
    };
    // menuPtr_sub_menu passes the same 16 as a literal, so adding an item means changing both.
    static_assert(sizeof list / sizeof list[0] == 16, "custom monster menu");
    return list;
}

}  // namespace

CommonMenu* menuPtr_sub_menu() {
    static CommonMenu menu(items(), 16);
    return &menu;
}

void UpdateCustomParam(unsigned char n) {
    s_target = n;
    UpdateCustomParam();
}

void UpdateCustomParam() {
    const CUSTOMMONSTER_PARAM* record = SynGame_GetCustomMonsterData(s_target);
    // Without a record the values loaded last stay in the menu.
    if (record == nullptr) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(record);
    // Each byte is widened because the menu items edit 32-bit integers.
    for (int i = 0; i < kEditedBytes; ++i) s_param[i] = bytes[i];
}

void applySettings() { applyParam(); }

void applyParam() {
    const CUSTOMMONSTER_PARAM* current = SynGame_GetCustomMonsterData(s_target);
    if (current == nullptr) return;
    CUSTOMMONSTER_PARAM record = *current;
    // sex and the spare byte stay as they are.
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    // The largest menu bound is 14 and loaded values are 0 to 255, so narrowing back to a byte
    // loses nothing.
    for (int i = 0; i < kEditedBytes; ++i) bytes[i] = static_cast<uint8_t>(s_param[i]);
    SynGame_SetCustomMonsterData(&record, s_target);
}

}  // namespace CustomParam
}  // namespace Debug
