/*
 * Checks the debug menus that edit battle and quest results, custom monsters, items and player
 * counters. The cases find a line by its label, send it an action through update() and then read
 * the player data or the line's text. The menus are shared objects that outlive a case, so a case
 * sets or loads the values it depends on first. Some lines change the player data at once, while
 * the custom monster lines hold their values until ApplySettings is decided.
 */
#include "Debug/CommonMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "AccessFixture.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"

namespace {

using A = DebugMenu::Item::eAction;

// Labels are compared exactly, and the first match wins. Without a match the case is marked as
// failed but goes on with the first line, since a reference has to be returned; an empty menu
// would break that fallback.
DebugMenu::Item& line(Debug::CommonMenu* menu, const std::string& label) {
    for (int32_t i = 0; i < menu->itemCount(); ++i) {
        if (menu->items()[i].m_label == label) return menu->items()[i];
    }
    ADD_FAILURE() << "no line " << label;
    return menu->items()[0];
}

class DebugGameMenusTest : public AccessTest {};

TEST_F(DebugGameMenusTest, MenusHoldTheirLines) {
    struct Case {
        Debug::CommonMenu* menu;
        int32_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {Debug::BattleResult::menuPtr(), 2, "結果", "モデル"},
        {Debug::CustomParam::menuPtr_sub_menu(), 16, "TargetID", "Character"},
        {Debug::Item::menuPtr_sub_menu(), 4, "アイテムID", "ここ選択で削除"},
        {Debug::PlayerStatus::menuPtr(), 6, "Player Gold", "Coupling Count"},
        {Debug::QuestResult::menuPtr(), 8, "Quest Result Debug", "Model_Num"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // A wrong count has to end the case here, because the count is used as an index for the
        // last line.
        ASSERT_EQ(c.menu->itemCount(), c.count);
        EXPECT_EQ(c.menu->items()[0].m_label, c.first);
        EXPECT_EQ(c.menu->items()[c.count - 1].m_label, c.last);
    }
    // Each line steps within its own limits.
    struct Limits {
        Debug::CommonMenu* menu;
        const char* label;
        int32_t min;
        int32_t max;
    };
    const Limits limits[] = {
        {Debug::CustomParam::menuPtr_sub_menu(), "TargetID", 0, 1},
        {Debug::CustomParam::menuPtr_sub_menu(), "Kind", 0, 6},
        {Debug::CustomParam::menuPtr_sub_menu(), "Parts3", 0, 7},
        {Debug::CustomParam::menuPtr_sub_menu(), "Color0", 0, 12},
        {Debug::CustomParam::menuPtr_sub_menu(), "NoParts2", 0, 1},
        {Debug::CustomParam::menuPtr_sub_menu(), "Character", 0, 14},
        {Debug::Item::menuPtr_sub_menu(), "アイテムID", 0, 1024},
        {Debug::Item::menuPtr_sub_menu(), "個数", 1, 999},
        {Debug::PlayerStatus::menuPtr(), "Player Gold", 0, 999999},
        {Debug::PlayerStatus::menuPtr(), "Battle Win Count", 0, 9998},
        {Debug::PlayerStatus::menuPtr(), "Coupling Count", 0, 9998},
        {Debug::QuestResult::menuPtr(), "Clear_Time", 0, 10000},
        {Debug::QuestResult::menuPtr(), "Clear_Minute", 0, 59},
        {Debug::QuestResult::menuPtr(), "Clear_Second", 0, 59},
        {Debug::QuestResult::menuPtr(), "Clear_Dead", 0, 100},
        {Debug::QuestResult::menuPtr(), "Model_Num", 0, 1},
        {Debug::QuestResult::menuPtr(), "Quest Result Debug", 0, 1},
        {Debug::QuestResult::menuPtr(), "Clear_Turn", 0, 100},
        {Debug::QuestResult::menuPtr(), "Clear_Count", 0, 100},
        {Debug::BattleResult::menuPtr(), "結果", 0, 2},
        {Debug::BattleResult::menuPtr(), "モデル", 0, 3},
        {Debug::CustomParam::menuPtr_sub_menu(), "Parts0", 0, 7},
        {Debug::CustomParam::menuPtr_sub_menu(), "Color3", 0, 12},
        {Debug::CustomParam::menuPtr_sub_menu(), "NoParts0", 0, 1},
        {Debug::PlayerStatus::menuPtr(), "Player Deposit", 0, 999999999},
        {Debug::PlayerStatus::menuPtr(), "Battle Combo Count", 0, 9998},
        {Debug::PlayerStatus::menuPtr(), "Scout Sccess Count", 0, 9998},
    };
    // The limits are looked up by label, so the order of this table does not matter and a
    // reordered menu still passes.
    for (const Limits& l : limits) {
        SCOPED_TRACE(l.label);
        const DebugMenu::Item& item = line(l.menu, l.label);
        EXPECT_EQ(item.m_min, l.min);
        EXPECT_EQ(item.m_max, l.max);
    }
    // The battle result texts are not kept: both lines show their names only.
    EXPECT_EQ(Debug::BattleResult::s_battle_result_sub_menu[0].m_value_string, "");
    EXPECT_EQ(line(Debug::QuestResult::menuPtr(), "Quest Result Debug").m_value_string, "false");
}

TEST_F(DebugGameMenusTest, ApplySettingsWritesTheFourteenBytesAndKeepsSex) {
    // The lines start at zero, as before any load; loading the zero image keeps that on a repeat.
    Debug::CustomParam::UpdateCustomParam(0);
    CUSTOMMONSTER_PARAM* record = SynGame_GetCustomMonsterData(0);
    auto* bytes = reinterpret_cast<uint8_t*>(record);
    // Each byte gets its index plus 1, so none is zero beforehand. Afterwards the first 14 must be
    // 0, while byte 14 (sex) still holds 15 and byte 15 holds 16.
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    Debug::CommonMenu* menu = Debug::CustomParam::menuPtr_sub_menu();
    line(menu, "ApplySettings").update(A::Decide);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
    EXPECT_EQ(record->sex, 15);
    EXPECT_EQ(record->_a, 16);

    // Stepped lines land in their bytes on the next apply only.
    line(menu, "Kind").update(A::StepUp);
    // Stepping down from 0 wraps to the line's maximum, so the colour becomes 12.
    line(menu, "Color2").update(A::StepDown);
    // The record is unchanged until the apply: the line holds the new value on its own.
    EXPECT_EQ(record->kind, 0);
    line(menu, "ApplySettings").update(A::Decide);
    EXPECT_EQ(record->kind, 1);
    EXPECT_EQ(record->parts_color[2], 12);
    EXPECT_EQ(record->parts_color[3], 0);

    // Loading the other record brings each of its bytes into its own line.
    CUSTOMMONSTER_PARAM* other = SynGame_GetCustomMonsterData(1);
    auto* otherBytes = reinterpret_cast<uint8_t*>(other);
    // The values 20 to 33 are all different, so a swapped pair of lines would show. They also lie
    // above the limits of their lines, so loading must take a byte as it is, without clamping it.
    for (int i = 0; i < 14; ++i) otherBytes[i] = static_cast<uint8_t>(20 + i);
    Debug::CustomParam::UpdateCustomParam(1);
    EXPECT_EQ(line(menu, "TargetID").currentInt(), 1);
    // The order is that of the bytes in the record: four parts, four colours, four NoParts flags,
    // then Character and Kind.
    const char* const byteLines[14] = {"Parts0",   "Parts1",   "Parts2",   "Parts3",   "Color0",
                                       "Color1",   "Color2",   "Color3",   "NoParts0", "NoParts1",
                                       "NoParts2", "NoParts3", "Character", "Kind"};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(line(menu, byteLines[i]).currentInt(), 20 + i) << byteLines[i];
    // Brings the shared menu back to record 0, so that TargetID does not stay at 1 for later
    // cases.
    Debug::CustomParam::UpdateCustomParam(0);
}

// Number 0 stands for all items. Eligible are those with a list order that are not equipment.
TEST_F(DebugGameMenusTest, ItemLinesAddAndRemoveEveryEligibleItem) {
    constexpr int kListed = 5, kUnlisted = 6, kWeapon = 7, kLast = 1023;
    // All four items may stack to 999, so the stack limit is not what keeps two of them out.
    for (int item : {kListed, kUnlisted, kWeapon, kLast}) setStackLimit(item, 999);
    itemRow(kListed).kind_sort_id = 1;
    itemRow(kLast).kind_sort_id = 2;
    // The weapon gets a list order as well, which leaves being equipment as the only reason to
    // skip it.
    itemRow(kWeapon).kind_sort_id = 3;
    makeWeapon(kWeapon);

    Debug::CommonMenu* menu = Debug::Item::menuPtr_sub_menu();
    DebugMenu::Item& number = line(menu, "アイテムID");
    number.setValue(0);
    // None changes no value but refreshes the text of the line.
    number.update(A::None);
    EXPECT_EQ(number.m_value_string, "全部");
    EXPECT_EQ(line(menu, "個数").currentInt(), 999);
    line(menu, "ここ選択で追加").update(A::Decide);
    PLAYER_INFO& player = *SynGame_GetPlayerInfo();
    EXPECT_EQ(player.item[kListed], 999);
    EXPECT_EQ(player.item[kLast], 999);
    EXPECT_EQ(player.item[kUnlisted], 0) << "no list order";
    EXPECT_EQ(player.item[kWeapon], 0) << "equipment";
    line(menu, "ここ選択で追加").update(A::StepUp);  // only Decide acts
    EXPECT_EQ(player.item[kListed], 999);
    line(menu, "ここ選択で削除").update(A::Decide);
    EXPECT_EQ(player.item[kListed], 0);
    EXPECT_EQ(player.item[kLast], 0);

    // One item by number; 1024 names none.
    number.setValue(kListed);
    number.update(A::None);
    EXPECT_EQ(number.m_value_string, "5");
    line(menu, "ここ選択で追加").update(A::Decide);
    EXPECT_EQ(player.item[kListed], 999);
    EXPECT_EQ(player.item[kLast], 0);
    number.setValue(1024);
    line(menu, "ここ選択で削除").update(A::Decide);
    // The line accepts 1024, one past the last item, but the removal then touches nothing: the 999
    // added before are still there.
    EXPECT_EQ(player.item[kListed], 999);
}

// The counters are 16 bits wide and wrap there, not at the limits of their lines. A larger step is
// 100: 50 - 100 = -50 is stored as 65536 - 50 = 65486, and 9998 + 100 = 10098 passes the line's
// maximum of 9998. The largest step leaves a counter unchanged.
TEST_F(DebugGameMenusTest, PlayerCountersWrapInTheSaveAndGoldWrapsAtItsLimit) {
    PLAYER_INFO& player = *SynGame_GetPlayerInfo();
    Debug::CommonMenu* menu = Debug::PlayerStatus::menuPtr();
    struct Case {
        const char* label;
        // A pointer to the member lets one loop set and read a different counter for each case.
        uint16_t PLAYER_INFO::*counter;
        uint16_t start;
        A action;
        uint16_t expected;
    };
    const Case cases[] = {
        {"Battle Win Count", &PLAYER_INFO::battleWinCount, 65535, A::StepUp, 0},
        {"Battle Combo Count", &PLAYER_INFO::cooperationCount, 50, A::StepDownMore, 65486},
        {"Scout Sccess Count", &PLAYER_INFO::scoutSuccessCount, 9998, A::StepUpMore, 10098},
        {"Coupling Count", &PLAYER_INFO::couplingCount, 7, A::StepUpMost, 7},
        {"Coupling Count", &PLAYER_INFO::couplingCount, 0, A::StepDown, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        player.*c.counter = c.start;
        DebugMenu::Item& item = line(menu, c.label);
        EXPECT_EQ(item.update(A::Decide), nullptr) << "no sub-menu";
        item.update(c.action);
        EXPECT_EQ(player.*c.counter, c.expected);
        EXPECT_EQ(item.m_value_string, std::to_string(c.expected));
    }

    player.gold = 999999;
    line(menu, "Player Gold").update(A::StepUp);
    EXPECT_EQ(player.gold, 0);
    // From 0, a step of any size down lands on the limit itself; the 100 is not carried over.
    line(menu, "Player Gold").update(A::StepDownMore);
    EXPECT_EQ(player.gold, 999999);
    EXPECT_EQ(line(menu, "Player Gold").m_value_string, "999999");
    player.deposit = 5;
    line(menu, "Player Deposit").update(A::StepUpMost);
    EXPECT_EQ(player.deposit, 5 + 100000000);  // the large step of its range
}

// A formatter reads through the value pointer when one is set, using its width: 2 bytes give the
// short -3. Without a pointer it falls back to m_value.
TEST(DebugMenuSupporter, FormattersReadByWidth) {
    int16_t narrow = -3;
    DebugMenu::Item item("n", 0, -10, 10, nullptr, nullptr, Debug::MenuSupporter::formatShort);
    item.m_value_pointer = {&narrow, 2};
    item.update(A::None);
    EXPECT_EQ(item.m_value_string, "-3");
    item.m_value_pointer = {};
    // Written as a difference because 2147483648 does not fit in an int before the minus sign is
    // applied.
    item.m_value = -2147483647 - 1;
    Debug::MenuSupporter::formatUInt(item);
    // Despite its name, formatUInt prints the value with its sign.
    EXPECT_EQ(item.m_value_string, "-2147483648");
}

}  // namespace
