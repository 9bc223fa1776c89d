#include <string>

#include "Debug/CommonMenu.h"

namespace Debug {
namespace BattleResult {

namespace {

// What the lines would show; the texts are not kept, so both lines show their names only.
std::string resultText(const DebugMenu::Item&) { return "勝利"; }
std::string modelText(const DebugMenu::Item&) { return "-"; }

}  // namespace

DebugMenu::Item s_battle_result_sub_menu[2] = {
    DebugMenu::Item("結果", 0, 0, 2, nullptr, nullptr, [](DebugMenu::Item& i) { (void)resultText(i); }),
    DebugMenu::Item("モデル", 0, 0, 3, nullptr, nullptr, [](DebugMenu::Item& i) { (void)modelText(i); }),
};

CommonMenu* menuPtr() {
    static CommonMenu menu(s_battle_result_sub_menu, 2);
    return &menu;
}

}  // namespace BattleResult
}  // namespace Debug
