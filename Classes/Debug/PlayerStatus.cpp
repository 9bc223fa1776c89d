/*
 * Offers six player values for editing in a debug menu, straight in the player record. Gold and
 * deposit are bound by address, while each of the four counters goes through a CounterLine, whose
 * action changes the field and whose formatter shows it. Both of these fetch the record again each
 * time they run.
 */
#include <cstdint>
#include <string>

#include "Debug/CommonMenu.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGamePlayer.h"

namespace Debug {
namespace PlayerStatus {

namespace {

using Counter = uint16_t PLAYER_INFO::*;

// The counters are changed in the save directly; the items' own values are not used.
struct CounterLine {
    Counter counter;
    DebugMenu::Item::UpdateFunction function;

    explicit CounterLine(Counter c) : counter(c) {
        function.action = [c](DebugMenu::Item&, DebugMenu::Item::eAction action) {
            int step = 0;
            switch (action) {
            case DebugMenu::Item::StepUp: step = 1; break;
            case DebugMenu::Item::StepUpMore: step = 100; break;
            case DebugMenu::Item::StepDown: step = -1; break;
            case DebugMenu::Item::StepDownMore: step = -100; break;
            default: return;
            }
            uint16_t& value = SynGame_GetPlayerInfo()->*c;
            // The sum is an int and is cast back to the field's 16 bits: StepUpMore on 250 stores
            // 350.
            value = static_cast<uint16_t>(value + step);
        };
    }
    DebugMenu::Item item(const char* label) {
        // The item gets the address of function, so a CounterLine must outlive its items and stay
        // in place, as the static objects below do.
        return DebugMenu::Item(label, 0, 9999, nullptr, &function, [c = counter](DebugMenu::Item& i) {
            i.setValueString(std::to_string(SynGame_GetPlayerInfo()->*c));
        });
    }
};

CounterLine s_win(&PLAYER_INFO::battleWinCount);
CounterLine s_combo(&PLAYER_INFO::cooperationCount);
CounterLine s_scout(&PLAYER_INFO::scoutSuccessCount);
CounterLine s_coupling(&PLAYER_INFO::couplingCount);

DebugMenu::Item* items() {
    // The list is built once, so gold and deposit keep the addresses found on the first call; the
    // record must exist by then.
    PLAYER_INFO* player = SynGame_GetPlayerInfo();
    static DebugMenu::Item list[] = {
        DebugMenu::Item("Player Gold", &player->gold, 0, 999999, nullptr, nullptr, MenuSupporter::formatInt),
        DebugMenu::Item("Player Deposit", &player->deposit, 0, 999999999, nullptr, nullptr, MenuSupporter::formatInt),
        s_win.item("Battle Win Count"),
        s_combo.item("Battle Combo Count"),
        s_scout.item("Scout Sccess Count"),
        s_coupling.item("Coupling Count"),
    };
    return list;
}

}  // namespace

CommonMenu* menuPtr() {
    static CommonMenu menu(items(), 6);
    return &menu;
}

}  // namespace PlayerStatus
}  // namespace Debug
