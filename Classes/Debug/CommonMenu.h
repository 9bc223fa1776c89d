#pragma once
// The game's own debug menus over the debug-menu model. Nothing in the running game opens
// them: developers' code pushes a menu accessor's result on a stack view.

#include <cstdint>

#include "Lib/Debug/DebugMenu.h"
#include "Tovix2dEx/DebugMenuScrollView.h"

namespace Debug {

class CommonMenu : public Tovix2dEx::DebugMenuScrollView {
public:
    // Builds the view at once over items, which the caller keeps alive.
    CommonMenu(DebugMenu::Item* items, int32_t count);
    ~CommonMenu() override;

    void initialize() override { onInitialize(); }
    void finalize() override {}
    virtual bool onInitialize() { return true; }
};

// The value formatters: the item's current integer as "%d", whatever the width.
namespace MenuSupporter {
void formatInt(DebugMenu::Item& item);
void formatUInt(DebugMenu::Item& item);
void formatShort(DebugMenu::Item& item);
void formatUShort(DebugMenu::Item& item);
void formatChar(DebugMenu::Item& item);
void formatUChar(DebugMenu::Item& item);
}  // namespace MenuSupporter

namespace BattleResult {
extern DebugMenu::Item s_battle_result_sub_menu[2];
CommonMenu* menuPtr();
}  // namespace BattleResult

namespace CustomParam {
// The custom monster record edited by the menu; bytes 0-13 of the target's record.
CommonMenu* menuPtr_sub_menu();
void UpdateCustomParam(unsigned char n);
void UpdateCustomParam();
void applySettings();
void applyParam();
}  // namespace CustomParam

namespace Item {
CommonMenu* menuPtr_sub_menu();
void clickAddItem();
void clickSubItem();
}  // namespace Item

namespace PlayerStatus {
CommonMenu* menuPtr();
}  // namespace PlayerStatus

namespace QuestResult {
CommonMenu* menuPtr();
}  // namespace QuestResult

}  // namespace Debug
