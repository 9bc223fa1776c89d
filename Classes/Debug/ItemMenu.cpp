/*
 * Adds or removes items through a four-line debug menu. The first two lines hold the item number
 * and the count, and the click handlers read them by position, so their order in items() matters.
 * Both handlers go through add, removal with a negated count.
 */
#include "Debug/CommonMenu.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"

namespace Debug {
namespace Item {

namespace {

constexpr int kItemRecords = 1024;
constexpr int kEquipmentCategory = 7;

void formatItemNumber(DebugMenu::Item& item) {
    if (item.currentInt() == 0) {
        item.setValueString("全部");
    } else {
        MenuSupporter::formatInt(item);
    }
}

DebugMenu::Item* items() {
    static DebugMenu::Item list[] = {
        DebugMenu::Item("アイテムID", 0, 0, kItemRecords, nullptr, nullptr, formatItemNumber),
        DebugMenu::Item("個数", 999, 1, 999, nullptr, nullptr, MenuSupporter::formatInt),
        DebugMenu::Item("ここ選択で追加", nullptr, &DebugMenu::DecideFunc<clickAddItem>::UF),
        DebugMenu::Item("ここ選択で削除", nullptr, &DebugMenu::DecideFunc<clickSubItem>::UF),
    };
    return list;
}

void addOne(int number, int count) {
    const ITEMTBL_STRC* row = Item_GetItemInfo(number);
    // Numbers with no row, with kind_sort_id 0 or in category 7 are skipped, even when chosen
    // singly.
    if (row == nullptr || row->kind_sort_id == 0 || Item_GetCategory0(number) == kEquipmentCategory) return;
    SynGame_AddItem(number, static_cast<short>(count));
}

// Item number 0 stands for every item.
void add(int count) {
    const int number = items()[0].currentInt();
    if (number != 0) {
        // The menu's upper bound is 1024 while the last record is 1023, so 1024 does nothing.
        if (number < kItemRecords) addOne(number, count);
        return;
    }
    for (int n = 0; n < kItemRecords; ++n) addOne(n, count);
}

}  // namespace

CommonMenu* menuPtr_sub_menu() {
    static CommonMenu menu(items(), 4);
    return &menu;
}

void clickAddItem() { add(items()[1].currentInt()); }
void clickSubItem() { add(-items()[1].currentInt()); }

}  // namespace Item
}  // namespace Debug
