/*
 * Builds a debug menu of eight quest result values that the items hold themselves; nothing here
 * copies them into game data.
 */
#include "Debug/CommonMenu.h"

namespace Debug {
namespace QuestResult {

namespace {

// The value starts at 0 and has the range 0 to max.
DebugMenu::Item held(const char* label, int32_t max) {
    return DebugMenu::Item(label, 0, 0, max, nullptr, nullptr, MenuSupporter::formatInt);
}

DebugMenu::Item* items() {
    static DebugMenu::Item list[] = {
        DebugMenu::Item("Quest Result Debug", 0, 0, 1, nullptr, nullptr, DebugMenu::Item::displayFormatter_Bool),
        held("Clear_Time", 10000),
        held("Clear_Minute", 59),
        held("Clear_Second", 59),
        held("Clear_Turn", 100),
        held("Clear_Count", 100),
        held("Clear_Dead", 100),
        held("Model_Num", 1),
    };
    return list;
}

}  // namespace

CommonMenu* menuPtr() {
    // The 8 must match the list in items(), whose returned pointer carries no length.
    static CommonMenu menu(items(), 8);
    return &menu;
}

}  // namespace QuestResult
}  // namespace Debug
