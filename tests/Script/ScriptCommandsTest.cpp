// The game commands of the flag, timer, date and random family, the party queries, the item
// and gold commands and the egg commands, each run as a record of a compiled script over a
// zero save image.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../GameData/AccessFixture.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/EnmyKind.h"
#include "GameData/LibParam.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveHooks.h"
#include "GameData/Skill.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTimer.h"
#include "Script/MsgHooks.h"
#include "Script/MsgMacro.h"
#include "Script/SynMsg.h"
#include "ScriptFixture.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MonsLibFlagsWriter.h"
#include "romgen/SkillTblWriter.h"
#include "romgen/MessageFileWriter.h"
#include "tovix2d/base/Clock.h"

namespace {

// One day in milliseconds: 24 * 60 * 60 * 1000.
constexpr int64_t kDay = 86400000;
constexpr int kSmall = 1;   // size class 0
constexpr int kMedium = 2;  // size class 1
constexpr int kLarge = 3;   // size class 2

// Joins the game data fixture with the script fixture, so a test can prepare the save image, run
// one command and then look at the registers and the image alike.
class ScriptCommandsTest : public AccessTest, public ScriptFixture {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    clearStores();
    // A fixed time makes the stored event dates exact numbers that a test can compare.
    tovix2d::Clock::setNowForTesting(kNow);
  }
  void TearDown() override {
    // The clock override is static, so it would carry over into later tests if it were not cleared
    // here.
    tovix2d::Clock::setNowForTesting(std::nullopt);
    AccessTest::TearDown();
  }

  // Runs one game command with the registers as given; r0 afterwards.
  float command(const std::string& name, float r0 = 0, float r1 = 0, float r2 = 0) {
    // Only r0 to r2 are written. A test whose command reads or fills r3 sets that register itself
    // before the call, and the value survives until the command runs.
    reg(0) = r0;
    reg(1) = r1;
    reg(2) = r2;
    // The Mov behind the command is a marker: v0 can become 1 within the single update only if the
    // command does not hold the block.
    load("block 0\n " + name + "\n Mov v0, 1\n End\n");
    EXPECT_TRUE(start());
    EXPECT_TRUE(processor->Update()) << name;
    EXPECT_EQ(var(0), 1.0f) << name << " advances at once";
    // Cleared for the next call, which would otherwise find the old 1 and pass without its command
    // having advanced.
    var(0) = 0;
    return reg(0);
  }

  // Loads one kind for each size class. It has to run before monsters of these kinds are added. A
  // failed ASSERT in here ends this helper but not the test that called it.
  void kinds() {
    loadKinds({{kSmall, kind(1, 0)}, {kMedium, kind(1, 3)}, {kLarge, kind(1, 6)}});
    ASSERT_EQ(SynGame_GetMonsterDataSize(kLarge, nullptr), 2);
    ASSERT_EQ(SynGame_GetMonsterDataSize(kMedium, nullptr), 1);
  }
  // A kept monster in a party slot; its uid.
  static unsigned joinParty(int slot, int kindNo) {
    const unsigned uid = static_cast<unsigned>(SynGame_AddMonster(kindNo, 0));
    // The uid goes straight into the slot with no check for room, so a test can also build a party
    // that is too big, such as two monsters of size class 2.
    game().player.party[slot] = uid;
    return uid;
  }

  // Given in seconds; event dates are in milliseconds, so the expected values start from
  // 1700000000 * 1000.
  static inline const tovix2d::Clock::TimePoint kNow = std::chrono::system_clock::from_time_t(1700000000);
};

TEST_F(ScriptCommandsTest, NumericFlagsKeepTheLowEightBitsAndBitFlagsAFlag) {
  struct Case {
    float value, stored;
  };
  // 256 is 0x100 and leaves 0, 511 is 0x1FF and leaves 255, and -1 has its low eight bits set,
  // again 255. 7.9 loses its fraction first.
  for (const Case& c : {Case{256, 0}, Case{-1, 255}, Case{7.9f, 7}, Case{511, 255}}) {
    command("SetEvtNumFlg", 5, c.value);
    EXPECT_EQ(SynGame_GetEvtNumFlg(5), c.stored) << c.value;
    EXPECT_EQ(command("GetEvtNumFlg", 5), c.stored);
  }
  // A bit flag tests for not being zero. Cut to a whole number like the numeric flags, 0.5 would
  // have cleared it.
  command("SetEvtBitFlg", 100, 0.5f);
  EXPECT_EQ(command("GetEvtBitFlg", 100), 1.0f);
  command("SetEvtBitFlg", 100, 0);
  EXPECT_EQ(command("GetEvtBitFlg", 100), 0.0f);
  // A guide turned on is marked new; turned off it is clear again, its mark kept.
  command("SetGuideFlg", 12, 3);
  // The 3 that was passed is stored as a plain 1.
  EXPECT_EQ(SynGame_GetGuideBitFlg(12), 1);
  EXPECT_EQ(SynGame_GetGuideBitFlg_new(12), 1);
  command("SetGuideFlg", 12, 0);
  EXPECT_EQ(SynGame_GetGuideBitFlg(12), 0);
  // The neighbouring guide stays clear, so the command hit the one bit it was given.
  EXPECT_EQ(SynGame_GetGuideBitFlg(13), 0);
}

TEST_F(ScriptCommandsTest, TimersCountInFramesAndOnlyTimerZeroExists) {
  // The operand is in seconds at 30 frames each: 1.5 * 30 = 45. A negative time is held at 0,
  // which matters because the frame count is unsigned.
  command("SetEventTimer", 1.5f);
  EXPECT_EQ(game().fld_info.eventtimermax, 45u);
  command("SetEventTimerEx", -3);
  EXPECT_EQ(game().fld_info.eventtimermax, 0u);
  // A value that no command here would write, so a write through the wrong timer number shows up.
  game().fld_info.commontimer = 500;
  command("SetCommTimer_NowTime", 1);
  EXPECT_EQ(game().fld_info.commontimer, 500u) << "timer 1 does not exist";
  command("SetCommTimer_NowTime", 0);
  SynGame_UpdateCommonTimer();
  SynGame_UpdateCommonTimer();
  // Two counter steps have passed since timer 0 was set. Timer 1 has no start time to measure from
  // and answers 0.
  EXPECT_EQ(command("GetCommTimer_Passage", 0), 2.0f);
  EXPECT_EQ(command("GetCommTimer_Passage", 1), 0.0f);
}

TEST_F(ScriptCommandsTest, RandomNumbersStayInTheRangeAndKeepItsSign) {
  struct Case {
    float n;
    float low, high;
  };
  // The range runs from 0 up to but not including n: 6 gives 0 to 5, and -5 gives -4 to 0. For 1,
  // -1 and 0 the one possible answer is 0, so a range of zero is a legal call.
  for (const Case& c : {Case{1, 0, 0}, Case{-1, 0, 0}, Case{0, 0, 0}, Case{-5, -4, 0}, Case{6, 0, 5}}) {
    // Forty draws per range; one draw could stay inside the bounds by luck.
    for (int i = 0; i < 40; ++i) {
      const float v = command("Rand", c.n);
      EXPECT_GE(v, c.low) << c.n;
      EXPECT_LE(v, c.high) << c.n;
    }
  }
}

TEST_F(ScriptCommandsTest, EventDatesComeBackAfterADayAndAClockTurnedBackWaitsOneDayAtMost) {
  const int64_t now = static_cast<int64_t>(1700000000) * 1000;
  // Setting a date stores the moment it comes back, one day from now, not the moment it was set.
  command("SetEventDate", 2);
  EXPECT_EQ(SynGame_GetEventDate(static_cast<EventDateType>(2)), now + kDay);
  EXPECT_EQ(command("CheckEventDate", 2), 0.0f);
  // Exactly 24 hours later the date already counts as reached, so the limit itself is included.
  tovix2d::Clock::setNowForTesting(kNow + std::chrono::hours(24));
  EXPECT_EQ(command("CheckEventDate", 2), 1.0f);

  tovix2d::Clock::setNowForTesting(kNow);
  // A date two days ahead is what remains after the clock has been set back by a day. The check
  // answers 0 and also rewrites the stored date to one day ahead, so this query changes the save
  // image.
  SynGame_SetEventDate(static_cast<EventDateType>(3), now + 2 * kDay);
  EXPECT_EQ(command("CheckEventDate", 3), 0.0f);
  EXPECT_EQ(SynGame_GetEventDate(static_cast<EventDateType>(3)), now + kDay) << "pulled back to one day ahead";
  for (float kind : {-1.0f, 6.0f}) {
    command("SetEventDate", kind);
    EXPECT_EQ(command("CheckEventDate", kind), 0.0f);
  }
}

TEST_F(ScriptCommandsTest, GoldIsClampedAndReturned) {
  struct Case {
    int gold;
    float add, result;
  };
  // 50 - 100 is held at 0 and 50 + 2000000 at 999999; 50 + 25 passes unchanged. The command
  // answers the new total, not the amount added.
  for (const Case& c : {Case{50, -100, 0}, Case{50, 2000000, 999999}, Case{50, 25, 75}}) {
    game().player.gold = c.gold;
    EXPECT_EQ(command("AddGold", c.add), c.result) << c.add;
    EXPECT_EQ(SynGame_GetGold(), c.result);
    EXPECT_EQ(command("GetGold"), c.result);
  }
}

TEST_F(ScriptCommandsTest, AddItemTakesTheLowSixteenBitsOfTheCountThenTheItemsLimit) {
  struct Case {
    uint16_t limit;
    float count, result;
  };
  // 70000 - 65536 = 4464, which fits under a limit of 9999 but is cut to 99 under the smaller one.
  // 65535 ends at 0 and not at 99, as sixteen bits read as signed make it -1.
  for (const Case& c : {Case{9999, 70000, 4464}, Case{99, 70000, 99}, Case{99, 65535, 0}, Case{99, 5, 5}}) {
    // Emptied for each case, since the items of the case before would count towards the limit.
    game().player.item[3] = 0;
    setStackLimit(3, c.limit);
    EXPECT_EQ(command("AddItem", 3, c.count), c.result) << c.count << " up to " << c.limit;
    EXPECT_EQ(command("GetItemNum", 3), c.result);
  }
}

TEST_F(ScriptCommandsTest, GetMenuFillsTheFieldMenuOrThePlayerSkillMenu) {
  // 127 stands for a free entry in both menus, so an entry that still reads 127 was not written.
  std::memset(game().player.menu_item, 127, sizeof game().player.menu_item);
  std::memset(game().player.plSkill_menu, 127, sizeof game().player.plSkill_menu);
  command("GetMenu", 11);
  EXPECT_EQ(game().player.menu_item[0], 127) << "menu item 11 is never added";
  command("GetMenu", 15);
  // Getting 15 does two things: it puts item 8 into the field menu and 15 into skill entry 15 - 13
  // = 2. The mask drops the top bit, so just the item number is compared.
  EXPECT_EQ(game().player.menu_item[0] & 0x7F, 8);
  EXPECT_EQ(SynGame_GetPlSkillMenu(2), 15);
  EXPECT_EQ(SynGame_GetPlSkillMenu_new(2), 1);
  // 12 is the last field menu item, 13 the first skill menu entry.
  command("GetMenu", 12);
  EXPECT_EQ(game().player.menu_item[1] & 0x7F, 12);
  command("GetMenu", 13);
  EXPECT_EQ(SynGame_GetPlSkillMenu(0), 13);
  // Getting 13 would bring item 8 into the field menu too, but 15 has already done so and it is
  // not listed twice.
  EXPECT_EQ(game().player.menu_item[2], 127) << "item 8 is there already";
}

TEST_F(ScriptCommandsTest, RemovingAWeaponLeavesItNeitherOnTheMonsterNorAmongTheRecords) {
  kinds();
  makeWeapon(700);
  const unsigned uid = joinParty(0, kSmall);
  SynGame_GetMonsterInfo(uid)->prm.equip_info.item_id = 700;
  EXPECT_EQ(command("GetPartyEquip", 0), 700.0f);
  EXPECT_EQ(command("RemovePartyEquip", 0), 0.0f);
  EXPECT_EQ(command("GetPartyEquip", 0), 0.0f);
  // The removed weapon does not go back among the items; its record is gone as well.
  EXPECT_EQ(SynGame_GetItemNum(700), 0);
  EXPECT_EQ(command("GetStandbyEquip", 0), 0.0f) << "an empty slot";
  // Removing from an empty slot is allowed and answers 0 like a successful removal.
  EXPECT_EQ(command("RemoveStandbyEquip", 3), 0.0f);
  // The standby row is its own: its slot 1 holds another weapon than party slot 1.
  makeWeapon(701);
  const unsigned inParty = joinParty(1, kSmall);
  SynGame_GetMonsterInfo(inParty)->prm.equip_info.item_id = 700;
  const unsigned standby = static_cast<unsigned>(SynGame_AddMonster(kSmall, 0));
  game().player.standby[1] = standby;
  SynGame_GetMonsterInfo(standby)->prm.equip_info.item_id = 701;
  EXPECT_EQ(command("GetStandbyEquip", 1), 701.0f);
  EXPECT_EQ(command("RemoveStandbyEquip", 1), 0.0f);
  EXPECT_EQ(SynGame_GetMonsterInfo(standby)->prm.equip_info.item_id, 0);
  EXPECT_EQ(SynGame_GetMonsterInfo(inParty)->prm.equip_info.item_id, 700) << "the party keeps its weapon";
}

TEST_F(ScriptCommandsTest, SlotQueriesAnswerMinusOneAndPlaceQueriesZeroForAnEmptySlot) {
  kinds();
  const unsigned uid = joinParty(1, kMedium);
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  m->couple_plus = 12;
  m->prm.level = 33;
  m->couple_count = 4;
  m->sex = 1;
  // Slot queries need -1 for an empty slot because 0 is a real answer for some of them, such as
  // size class 0.
  EXPECT_EQ(command("GetMnsCouplePlus_Party", 0), -1.0f);
  EXPECT_EQ(command("GetMnsCouplePlus_Party", 1), 12.0f);
  EXPECT_EQ(command("GetMnsSex_Party", 1), 1.0f);
  EXPECT_EQ(command("GetMnsCoupleCount_Party", 1), 4.0f);
  EXPECT_EQ(command("GetMnsSize_Party", 1), 1.0f);
  EXPECT_EQ(command("GetMnsSize_Standby", 1), -1.0f);
  // These queries take the place in r0 and the slot in r1. Party slot 0 is empty and answers 0,
  // while slot 1 holds the monster.
  EXPECT_EQ(command("GetPartyMonsterLevel", 0, 0), 0.0f);
  EXPECT_EQ(command("GetPartyMonsterLevel", 0, 1), 33.0f);
  EXPECT_EQ(command("GetPartyMonsterLevel", 1, 1), 0.0f) << "place 1 is the standby row";
  EXPECT_EQ(command("GetPartyMonsterKind", 0, 1), static_cast<float>(kMedium));
  EXPECT_EQ(command("GetMnsIdNum_Party", kMedium), 1.0f);
  EXPECT_EQ(command("GetMnsIdNum_All", kMedium), 1.0f) << "party monsters are owned monsters";
}

TEST_F(ScriptCommandsTest, TheSkillCheckLooksAtThePartyAndThenTheStandbyRow) {
  kinds();
  MONSTER_INFO* standby = SynGame_GetMonsterInfo(static_cast<unsigned>(SynGame_AddMonster(kSmall, 0)));
  game().player.standby[2] = standby->uid;
  // Index 5 is the last skill slot, so the search has to cover the whole list to find 44. The
  // other monster carries its skill in the first slot, which tests both ends.
  standby->skill[5].id = 44;
  MONSTER_INFO* party = SynGame_GetMonsterInfo(joinParty(3, kSmall));
  party->skill[0].id = 12;
  EXPECT_EQ(command("CheckPartyMonsterSkill", 12), 1.0f);
  EXPECT_EQ(command("CheckPartyMonsterSkill", 44), 1.0f);
  EXPECT_EQ(command("CheckPartyMonsterSkill", 45), 0.0f);
  // Read as place 1, the standby row, then monster slot 2, then skill slot 5.
  EXPECT_EQ(command("GetPartyMonsterSkill", 1, 2, 5), 44.0f);
  EXPECT_EQ(command("GetPartyMonsterSkill", 1, 2, 6), 0.0f) << "no seventh skill slot";
  EXPECT_EQ(command("GetMnsIdNum_StandBy", kSmall), 1.0f);
  // Two monsters are kept and there is room for 1000, which leaves 998.
  EXPECT_EQ(command("GetFreeMonsterNum"), 998.0f);
}

TEST_F(ScriptCommandsTest, FreePlacesCountSizeClassesAndTheRoomLeftForMonsters) {
  kinds();
  struct Case {
    const char* what;
    int slot0, slot1;  // kinds, 0 for none
    int kept;          // further monsters kept
    float free;
  };
  // A row has four places and a monster takes its size class plus one: 4 - 3 = 1 for one of size
  // 2, 4 - 2 - 2 = 0 for two of size 1. Two of size 2 would give -2, held at 0. The answer is also
  // limited by the room among the 1000 kept monsters: with one of size 1 and 998 more, two places
  // are free but there is room for one.
  for (const Case& c : {Case{"one of size 2", kLarge, 0, 0, 1}, Case{"two of size 1", kMedium, kMedium, 0, 0},
                        Case{"empty party, 999 kept", 0, 0, 999, 1}, Case{"empty", 0, 0, 0, 4},
                        Case{"two of size 2", kLarge, kLarge, 0, 0}, Case{"one of size 1, 998 kept", kMedium, 0, 998, 1}}) {
    // Party and kept monsters start empty for each case; the loaded kinds stay valid and need no
    // reloading.
    clearImage();
    if (c.slot0 != 0) joinParty(0, c.slot0);
    if (c.slot1 != 0) joinParty(1, c.slot1);
    for (int i = 0; i < c.kept; ++i) SynGame_AddMonster(kSmall, 0);
    EXPECT_EQ(command("GetFreePartyMonsterNum"), c.free) << c.what;
  }
}

TEST_F(ScriptCommandsTest, HpStateRatesEachPartyMonster) {
  kinds();
  struct Case {
    int hp;
    float rating;
  };
  // Rated against a maximum of 100: 0 and 20 give 1, 21 to 95 give 3 and a full 100 gives 2. The
  // numbers are therefore labels and do not rise with the HP.
  const Case parties[][3] = {{{20, 1}, {50, 3}, {100, 2}}, {{95, 3}, {21, 3}, {0, 1}}};
  for (const auto& cases : parties) {
    clearImage();
    for (int i = 0; i < 3; ++i) {
      MONSTER_INFO* m = SynGame_GetMonsterInfo(joinParty(i, kSmall));
      m->prm.hpmax = 100;
      m->prm.hp = static_cast<int16_t>(cases[i].hp);
    }
    // The command must write 0 for the empty fourth slot. Preset to 9, the register shows whether
    // it did.
    reg(3) = 9;
    command("GetPartyHpState");
    // The ratings come back in r0 to r3, one per slot, so they are read from the registers and not
    // from the helper's answer.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reg(i), cases[i].rating) << cases[i].hp;
    EXPECT_EQ(reg(3), 0.0f) << "an empty slot";
  }
}

// A party and a standby monster with different values in every field: each query reads its own row and field.
TEST_F(ScriptCommandsTest, RowQueriesReadTheirOwnRowAndField) {
  kinds();
  // The party monster sits in slot 0 and the standby one in slot 1, so a query that reads the
  // wrong row meets an empty slot or another value.
  MONSTER_INFO* a = SynGame_GetMonsterInfo(joinParty(0, kMedium));
  a->couple_plus = 5;
  a->sex = 1;
  a->couple_count = 2;
  a->prm.level = 20;
  a->prm.hpmax = a->prm.hp = 100;
  a->prm.mpmax = 100;
  a->prm.mp = 10;
  MONSTER_INFO* b = SynGame_GetMonsterInfo(static_cast<unsigned>(SynGame_AddMonster(kLarge, 0)));
  game().player.standby[1] = b->uid;
  b->couple_plus = 30;
  b->sex = 2;
  b->couple_count = 7;
  b->prm.level = 40;
  b->prm.hpmax = 100;
  b->prm.hp = 20;
  b->prm.mpmax = b->prm.mp = 100;
  SynGame_SetScoutSuccessCount(11);
  // Different counts for scouting and breeding, so that swapped counters are noticed.
  SynGame_SetCouplingCount(22);
  // Kind 52 was only met and kind 50 befriended. CheckGetMonster answers 1 for both and 0 for 51,
  // which has neither record.
  SynGame_SetMonsterEncountRecord(52);
  SynGame_SetMonsterNakamaRecord(50, 0);
  struct Case {
    const char* command;
    float r0, r1, expected;
  } cases[] = {
      {"GetMnsCouplePlus_Party", 0, 0, 5},      {"GetMnsCouplePlus_Standby", 1, 0, 30},
      {"GetMnsSex_Party", 0, 0, 1},             {"GetMnsSex_Standby", 1, 0, 2},
      {"GetMnsCoupleCount_Party", 0, 0, 2},     {"GetMnsCoupleCount_Standby", 1, 0, 7},
      {"GetMnsSize_Standby", 1, 0, 2},          {"GetMnsRank_Standby", 0, 0, -1},
      {"GetPartyMonsterHaigouCount", 0, 0, 2},  {"GetPartyMonsterHaigouCount", 1, 1, 7},
      {"GetPartyMonsterLevel", -1, 1, 40},      {"GetPartyMonsterLevelLimit", 0, 0, 75},
      {"GetPartyMonsterLevelLimit", 1, 1, 100}, {"GetPartyMonsterKind", 2, 1, kLarge},
      {"GetFreePartyMonsterNum", 0, 0, 2},      {"GetFreeStandbyMonsterNum", 0, 0, 1},
      {"GetMnsIdNum_All", 0, 0, 0},             {"GetScoutCount", 0, 0, 11},
      {"GetCouplingCount", 0, 0, 22},           {"CheckGetMonster", 50, 0, 1},
      {"CheckGetMonster", 51, 0, 0},            {"CheckGetMonster", 52, 0, 1},
  };
  // Some expected values are derived. Free places are 4 - 2 = 2 in the party and 4 - 3 = 1 in the
  // standby row. Place 0 is the party, while -1, 1 and 2 read the standby row. The level limit
  // follows the plus value: 75 at plus 5 and 100 at plus 30.
  for (const Case& c : cases) EXPECT_EQ(command(c.command, c.r0, c.r1), c.expected) << c.command << " " << c.r0;
  // The rank depends on the kind and on the plus value, so the monster's own 5 and 30 go into the
  // expected call. The cast makes the comparison unsigned, as a byte.
  EXPECT_EQ(command("GetMnsRank_Party", 0), static_cast<float>(static_cast<unsigned char>(EnmyKind_GetRank(kMedium, 0, 5))));
  EXPECT_EQ(command("GetMnsRank_Standby", 1), static_cast<float>(static_cast<unsigned char>(EnmyKind_GetRank(kLarge, 0, 30))));

  // The ratings of HP and MP, each for its own row.
  struct Rating {
    const char* command;
    float slot0, slot1;
  } ratings[] = {{"GetPartyHpState", 2, 0}, {"GetPartyMpState", 1, 0}, {"GetStandbyHpState", 0, 1},
                 {"GetStandbyMpState", 0, 2}};
  // The party monster has full HP, rated 2, and 10 of 100 MP, rated 1. The standby monster has 20
  // of 100 HP, rated 1, and full MP, rated 2. The slot that is empty in each row gives 0.
  for (const Rating& c : ratings) {
    command(c.command);
    EXPECT_EQ(reg(0), c.slot0) << c.command;
    EXPECT_EQ(reg(1), c.slot1) << c.command;
  }
}

// Kinds handed out by delivery still count among the befriended ones.
TEST_F(ScriptCommandsTest, TheBefriendedCountKeepsDeliveredKinds) {
  romgen::EnmyKindRow small = kind(1, 0), medium = kind(1, 0);
  // Separate library numbers, so the two kinds are two entries to count.
  small.libraryNo = 1;
  medium.libraryNo = 2;
  loadKinds({{kSmall, small}, {kMedium, medium}});
  // The second list marks the medium kind as delivered. If such kinds were left out, the count
  // below would be 1.
  m_files.write("MonsLibFlags.bin", romgen::MonsLibFlagsWriter::bytes({}, {kMedium}));
  ASSERT_TRUE(LibParam::ReadLibFlags());
  SynGame_SetMonsterNakamaRecord(kSmall, 0);
  SynGame_SetMonsterNakamaRecord(kMedium, 0);
  EXPECT_EQ(command("GetNakamaMonsterNum"), 2.0f);
  // The flags are held outside the fixture and are released so that later tests do not read them.
  LibParam::ReleaseLibFlags();
}

// An action counts while no higher rank the monster reached supersedes it.
TEST_F(ScriptCommandsTest, TheActionCheckSkipsActionsOfAHigherRankReached) {
  kinds();
  romgen::SkillTblWriter skills(4);
  romgen::SkillRow ladder;
  ladder.level[0].points = 0;
  ladder.level[0].action = 10;
  ladder.level[1].points = 10;
  ladder.level[1].action = 11;
  // The second level names action 10 as the lower one it replaces; this link, not the order of the
  // levels, is what the check has to follow.
  ladder.level[1].lower = {10, 0, 0, 0};
  skills.set(1, ladder);
  m_files.write("SkillTbl.bin", skills.bytes());
  ASSERT_TRUE(Skill_ReadSkillTblData());
  MONSTER_INFO* m = SynGame_GetMonsterInfo(joinParty(0, kSmall));
  m->skill[2].id = 1;
  struct Case {
    int points;
    float action, expected;
  } cases[] = {{5, 10, 1}, {5, 11, 0}, {20, 11, 1}, {20, 10, 0}, {20, 12, 0}};
  // With 5 points the first level alone is reached, so 10 counts and 11 does not. With 20 points
  // both are reached and 11 takes the place of 10. Action 12 belongs to no level.
  for (const Case& c : cases) {
    m->skill[2].value = static_cast<uint16_t>(c.points);
    EXPECT_EQ(command("CheckPartyMonsterAction", 0, 0, c.action), c.expected) << c.points << " " << c.action;
  }
  EXPECT_EQ(command("CheckPartyMonsterAction", 1, 0, 10), 0.0f) << "an empty standby slot";
  Skill_ReleaseSkillTblData();
}

TEST_F(ScriptCommandsTest, AnEggThatHasBeenRemovedIsNoLongerHatching) {
  SynGame_GetEggInfo(0)->egg_kind = 2;
  // 255 marks a place without an egg, so the egg in place 0 is the one that can be found.
  for (int place = 1; place < EggHatchingUtil::kPlaceNum; ++place) SynGame_GetEggInfo(place)->egg_kind = 255;
  // The egg commands take no place of their own; they work on the one picked here.
  EggHatchingUtil::SetHatchedMenuIndex(0);
  EXPECT_EQ(command("CheckEgg"), 1.0f);
  EXPECT_EQ(command("GetEggKind"), 2.0f);
  command("RemoveEgg");
  EXPECT_EQ(command("CheckEgg"), 0.0f);
}

TEST_F(ScriptCommandsTest, EggCommandsReadThePickedPlaceAndRemovingOneSaves) {
  for (int place = 0; place < EggHatchingUtil::kPlaceNum; ++place) SynGame_GetEggInfo(place)->egg_kind = 255;
  struct Egg {
    int place;
    uint8_t kind;
    int16_t monster;
  } eggs[] = {{0, 1, 40}, {3, 3, -2}};
  // Two eggs with different values, so reading place 0 in place of the picked place 3 would give a
  // wrong answer.
  for (const Egg& e : eggs) {
    SynGame_GetEggInfo(e.place)->egg_kind = e.kind;
    SynGame_GetEggInfo(e.place)->mons_kind = e.monster;
    SynGame_GetEggInfo(e.place)->exp = 0;
  }
  EggHatchingUtil::SetHatchedMenuIndex(3);
  EXPECT_EQ(command("GetEggKind"), 3.0f);
  EXPECT_EQ(command("GetEggMonsterKind"), -2.0f) << "a signed 16-bit kind";
  EXPECT_EQ(command("GetEggExpRate"), 0.0f);
  // The hooks are global. They are copied first and put back right after the command, before the
  // checks.
  const SaveHooks kept = g_saveHooks;
  static int s_saves = 0;
  // The lambda captures nothing and counts through a static, which keeps its value when the test
  // is repeated in one process.
  s_saves = 0;
  g_saveHooks.runAutoSave = [] { ++s_saves; };
  command("RemoveEgg");
  g_saveHooks = kept;
  EXPECT_EQ(s_saves, 1) << "finishing the egg starts a save";
  EXPECT_EQ(SynGame_GetEggInfo(3)->egg_kind, 255);
  EXPECT_EQ(SynGame_GetEggInfo(0)->egg_kind, 1) << "the other egg stays";
  SynGame_GetEggInfo(0)->egg_kind = 255;
}

TEST_F(ScriptCommandsTest, AutomaticBreedingReadsGoThroughTheirHooksAndAnswerZeroUnset) {
  using E = ExtendScriptCommands;
  // Both hooks are global and are restored at the end. With r0 at 7 the 0 of an unset hook must
  // have been written by the command, and the different answers 1 and 2 show that the hooks are
  // not swapped.
  const E::ValueHook choice = E::m_auto_coupling_menu_choice;
  const E::ValueHook progress = E::m_auto_coupling_progress;
  E::m_auto_coupling_menu_choice = nullptr;
  E::m_auto_coupling_progress = nullptr;
  EXPECT_EQ(command("GetAutoCouplingMenuChoice", 7), 0.0f);
  EXPECT_EQ(command("GetAutoCouplingProgress", 7), 0.0f);
  E::m_auto_coupling_menu_choice = [] { return 1; };
  E::m_auto_coupling_progress = [] { return 2; };
  EXPECT_EQ(command("GetAutoCouplingMenuChoice"), 1.0f);
  EXPECT_EQ(command("GetAutoCouplingProgress"), 2.0f);
  E::m_auto_coupling_menu_choice = choice;
  E::m_auto_coupling_progress = progress;
}

TEST_F(ScriptCommandsTest, SharedHelpersMapTheirInputs) {
  // The mapping is no fixed shift: 9 becomes 1 but 71 becomes 64. A motion without a counterpart
  // gives -1.
  EXPECT_EQ(ExtendScriptCommands::GetPlayerMotionId(71), 64);
  EXPECT_EQ(ExtendScriptCommands::GetPlayerMotionId(8), -1);
  EXPECT_EQ(ExtendScriptCommands::GetPlayerMotionId(9), 1);
  EXPECT_EQ(ExtendScriptCommands::GetNpcMotionId(4), 1);
  EXPECT_EQ(ExtendScriptCommands::GetNpcMotionId(9), -1);
  EXPECT_EQ(ExtendScriptCommands::FloatVolume(-5), 0.0f);
  // 300 / 128 would be 2.34 and is held at 2, by the same rule as the volume commands.
  EXPECT_EQ(ExtendScriptCommands::FloatVolume(300), 2.0f);
  EXPECT_EQ(ExtendScriptCommands::FloatVolume(128), 1.0f);
  EXPECT_EQ(ExtendScriptCommands::GetMacroOfs(0), 0);
  // Slots are 32 bytes long, so slot 2 starts at 64. Number 4 is past the last slot and falls back
  // to the first one.
  EXPECT_EQ(ExtendScriptCommands::GetMacroOfs(4), 0);
  EXPECT_EQ(ExtendScriptCommands::GetMacroOfs(2), 64);
}

TEST_F(ScriptCommandsTest, MacroCommandsFillTheSlotOfTheirFirstOperand) {
  // Menu section 1 and monster names in section 0, each text of its own.
  romgen::MessageFileWriter menu;
  menu.addSection({romgen::compileMessage("zero")});
  menu.addSection({romgen::compileMessage("one"), romgen::compileMessage("two"), romgen::compileMessage("three")});
  m_files.write("../Message/msg_menu.binJ", menu.bytes());
  romgen::MessageFileWriter names;
  names.addSection({romgen::compileMessage("Slime"), romgen::compileMessage("Drake"), romgen::compileMessage("Golem")});
  m_files.write("../Message/msg_monstername.binJ", names.bytes());
  ASSERT_NE(SynMsg_SetGroup(5), nullptr);
  ASSERT_NE(SynMsg_SetGroup(3), nullptr);
  ConnectMessageHooks();
  kinds();
  // Two character bytes and the end code E3 1B. The standby monster gets other characters, so the
  // macro shows which row it read.
  std::memcpy(SynGame_GetMonsterInfo(joinParty(1, kSmall))->name, "\x10\x11\xE3\x1B", 4);
  MONSTER_INFO* kept = SynGame_GetMonsterInfo(static_cast<unsigned>(SynGame_AddMonster(kMedium, 0)));
  std::memcpy(kept->name, "\x20\x21\xE3\x1B", 4);
  game().player.standby[1] = kept->uid;

  // What one slot of the macro buffer holds.
  const auto slot = [](int offset) {
    // The slot is copied out, so clearing the shared buffer afterwards does not change what was
    // kept.
    const unsigned char* b = GetMcrMesBuf();
    return std::vector<unsigned char>(b + offset, b + offset + 32);
  };
  struct Case {
    const char* command;
    float r0, r1, r2, r3;
    int offset;
    std::function<void()> expected;  // writes what the slot should hold
  } cases[] = {
      {"SetMacroVal", 2, 47, 0, 0, 64, [] { SetMcrMesBuf_Num(47, 64); }},
      {"SetMacroVal", 4, 5, 0, 0, 0, [] { SetMcrMesBuf_Num(5, 0); }},
      {"SetMacroSysMsg", 1, 4, 1, 2, 32, [] { SetMcrMesBuf_ExitMsg(romgen::compileMessage("three").data(), 32); }},
      {"SetMacroMonsterName", 3, 0, 1, 0, 96, [] { SetMcrMesBuf_ExitMsg(reinterpret_cast<const unsigned char*>("\x10\x11\xE3\x1B"), 96); }},
      {"SetMacroMonsterName", 3, 1, 1, 0, 96, [] { SetMcrMesBuf_ExitMsg(reinterpret_cast<const unsigned char*>("\x20\x21\xE3\x1B"), 96); }},
      {"SetMacroMonsterKindName", 2, 1, 0, 0, 64, [] { SetMcrMesBuf_ExitMsg(romgen::compileMessage("Drake").data(), 64); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.r0) + " " + std::to_string(c.r1));
    ClearMcrMesBuf();
    // The expected text is written into the same buffer by the direct call, copied and wiped, and
    // then the command writes its own.
    c.expected();
    const std::vector<unsigned char> want = slot(c.offset);
    // Without this second clearing a command that wrote nothing would find the expected text still
    // in place and pass.
    ClearMcrMesBuf();
    // SetMacroSysMsg takes its message number from r3, which the helper does not set.
    reg(3) = c.r3;
    command(c.command, c.r0, c.r1, c.r2);
    EXPECT_EQ(slot(c.offset), want);
  }
  // The item-number macro takes the truncated number, and so does r0.
  EXPECT_EQ(command("SetMcrItemNo_", 12.7f), 12.0f);
  // Cut and not rounded: 12.7 gives 12 in both places.
  EXPECT_EQ(GetMcrItemNo(), 12);
  SynMsg_ReleaseGroup(3);
  SynMsg_ReleaseGroup(5);
}

TEST_F(ScriptCommandsTest, TheDefaultNameCheckComparesUpToTheEndCode) {
  // Menu texts 11-11 and 11-12: the default names of the second and the first hero.
  romgen::MessageFileWriter w;
  for (int section = 0; section < 11; ++section) w.addSection({});
  // Eleven empty sections and eleven empty messages come first, so the two names land in section
  // 11 at positions 11 and 12.
  std::vector<romgen::MessageFileWriter::Message> names(11, romgen::compileMessage(""));
  names.push_back(romgen::compileMessage("Lightbringer"));
  names.push_back(romgen::compileMessage("Hero"));
  w.addSection(std::move(names));
  m_files.write("../Message/msg_menu.binJ", w.bytes());
  ASSERT_NE(SynMsg_SetGroup(5), nullptr);
  ConnectMessageHooks();
  struct Case {
    signed char type;
    const char* name;
    float expected;
  };
  // "Her" ends too early, while "Heroes" and "Hero{br}" go on where the default name ends, so none
  // of them match. A hero type of 2 has no default name and answers 0 even for a fitting text.
  for (const Case& c : {Case{0, "Hero", 1}, Case{1, "Lightbringer", 1}, Case{1, "Hero", 0}, Case{0, "Her", 0},
                        Case{0, "Heroes", 0}, Case{0, "Hero{br}", 0}, Case{2, "Hero", 0}}) {
    SynGame_SetPlayerType(c.type);
    std::vector<unsigned char> name = romgen::compileMessage(c.name);
    // Filled up with zeros to 28 bytes, so the whole name field has defined contents. The bytes
    // behind the end code must not affect the comparison.
    name.resize(28, 0);
    SynGame_SetPlayerName(name.data());
    EXPECT_EQ(command("CheckDefaultPlayerName"), c.expected) << int(c.type) << " " << c.name;
  }
  SynMsg_ReleaseGroup(5);
}

TEST_F(ScriptCommandsTest, StepSoundsAndFadeColoursComeFromTheirTables) {
  // Every character standing for a monster, each kind with a footstep of its own.
  struct Row {
    int chara, kind;
  };
  const Row rows[] = {{151, 1},   {252, 5},   {277, 9},   {299, 806}, {302, 137}, {304, 134},
                      {307, 243}, {309, 105}, {319, 256}, {385, 807}, {388, 808}, {390, 799},
                      {391, 798}, {392, 797}, {393, 800}, {399, 811}};
  std::map<int, romgen::EnmyKindRow> kinds;
  unsigned footSe = 0;
  for (const Row& row : rows) {
    romgen::EnmyKindRow k = kind();
    // Counts from 1 to 16 over the rows, so a figure mapped to another row's kind gives a wrong
    // sound.
    k.footSe = ++footSe;
    kinds[row.kind] = k;
  }
  romgen::EnmyKindRow near = kind();
  near.footSe = 20;
  kinds[810] = near;  // the neighbour of the last row's kind
  loadKinds(kinds);
  // If the kinds had not loaded, equal footsteps everywhere could make the loop below pass without
  // testing the mapping.
  ASSERT_NE(EnmyKind_GetFootSe(797), EnmyKind_GetFootSe(798));
  for (const Row& row : rows) {
    EXPECT_EQ(ExtendScriptCommands::GetMonsterStepSe(row.chara), static_cast<int>(EnmyKind_GetFootSe(row.kind)))
        << row.chara;
  }
  struct Case {
    int chara, expected;
  };
  // A figure next to the table, none at all and one past its end give -1, which cannot be mistaken
  // for a sound.
  for (const Case& c : {Case{150, -1}, Case{0, -1}, Case{400, -1}}) {
    EXPECT_EQ(ExtendScriptCommands::GetMonsterStepSe(c.chara), c.expected) << c.chara;
  }
  // Record 0 for the second custom monster's figure (2), record 1 otherwise; a cue per type.
  const int cues[6] = {760, 759, 768, 768, 765, 756};
  for (int type = 0; type < 6; ++type) {
    // The two records get opposite types, so reading the wrong one normally gives another cue: for
    // type 0 that is 760 against 756. Types 2 and 3 share 768 and cannot tell the records apart.
    SynGame_GetCustomMonsterData(0)->kind = static_cast<uint8_t>(type);
    SynGame_GetCustomMonsterData(1)->kind = static_cast<uint8_t>(5 - type);
    EXPECT_EQ(ExtendScriptCommands::GetCustomMonsterStepSe(2), 0x1000000 + cues[type]) << "type " << type;
    EXPECT_EQ(ExtendScriptCommands::GetCustomMonsterStepSe(1), 0x1000000 + cues[5 - type]) << "type " << 5 - type;
  }
  // Six cues cover types 0 to 5; type 6 is the first without one.
  SynGame_GetCustomMonsterData(1)->kind = 6;
  EXPECT_EQ(ExtendScriptCommands::GetCustomMonsterStepSe(1), -1);
  // The struct of the figures is used again, with its first field holding the fade code. Code 2
  // gives 255, and the others shown give -1.
  for (const Case& c : {Case{2, 255}, Case{1, -1}, Case{0, -1}}) {
    EXPECT_EQ(ExtendScriptCommands::GetFadeColor(c.chara), c.expected) << "fade code " << c.chara;
  }
}

TEST_F(ScriptCommandsTest, ABranchedMessageKeepsTheCurrentHerosVariantAndNeverReadsPastItsText) {
  SynGame_SetPlayerType(1);
  // The branch follows the hero type, so the type is set first. For type 1 the marker is E3 F6; E3
  // F5 starts the other hero's version.
  ExtendScriptCommands::PlayerMessageBranch();
  // A 1B of its own is a character; only E3 1B ends the version.
  uint8_t text[] = {0xE3, 0xF5, 'a', 0xE3, 0x1B, 0xE3, 0xF6, 'b', 0x1B, 'c', 0xE3, 0x1B};
  // The version behind E3 F6 moves to the front together with its end code: b, 1B, c, E3, 1B, five
  // bytes.
  ExtendScriptCommands::TakeMessage(text, sizeof text);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text), 5), std::string("b\x1B" "c\xE3\x1B", 5));
  uint8_t unchanged[] = {0xE3, 0xF5, 'a', 0xE3, 0x1B};
  ExtendScriptCommands::TakeMessage(unchanged, sizeof unchanged);
  EXPECT_EQ(unchanged[2], 'a') << "no marker of the current hero";
  uint8_t open[] = {0xE3, 0xF6, 'x', 'y'};  // no end code: the copy stops at the text's end
  ExtendScriptCommands::TakeMessage(open, sizeof open);
  EXPECT_EQ(open[0], 'x');
  // A length of 1 cannot hold the two-byte marker, so the search must give up without looking at
  // the next byte.
  EXPECT_EQ(ExtendScriptCommands::CheckBranchMessage(text, 1), -1);
  // The marker is looked for at byte positions 0 to 510 only.
  for (const std::size_t at : {std::size_t{510}, std::size_t{511}}) {
    // The size leaves room for the marker, one letter, the end code and one spare byte, so the
    // marker at 511 is complete and is ignored for its position alone.
    std::vector<uint8_t> far(at + 6, 'z');
    far[at] = 0xE3;
    far[at + 1] = 0xF6;
    far[at + 2] = 'q';
    far[at + 3] = 0xE3;
    far[at + 4] = 0x1B;
    ExtendScriptCommands::TakeMessage(far.data(), static_cast<uint32_t>(far.size()));
    // At 510 the q is moved to the front; at 511 the text stays as it was and still begins with z.
    EXPECT_EQ(far[0], at == 510 ? 'q' : 'z') << "marker at " << at;
  }
}

}  // namespace
