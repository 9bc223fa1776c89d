/*
 * Checks the player part of the save record: menu slots with their new marks, play time, names,
 * and the profile entry gathered from all of it. Tests write raw fields through game() or
 * SynGame_GetSaveData(), call the SynGame functions, and compare both the answers and the bytes
 * left behind. Names take a longer path: UTF-8 becomes message codes in a 28-byte field, which are
 * expanded back to text through the hooks in g_messageHooks. The fixture therefore connects those
 * hooks before a test body runs.
 */
#include "GameData/SynGamePlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "AccessFixture.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MessageHooks.h"
#include "GameData/ProfileData.h"
#include "GameData/KeyTable.h"
#include "GameData/LibParam.h"
#include "GameData/SynGameFlag.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgHooks.h"

namespace {

// One item number per slot, with 127 for an empty one, so the first free slot is 8.
constexpr uint8_t kNewGameMenu[12] = {1, 2, 0, 7, 5, 4, 9, 12, 127, 127, 127, 127};

class SynGamePlayerTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    ConnectMessageHooks();
  }
  // The reference to a 12-byte array makes the compiler refuse shorter tables, so the memcpy
  // cannot read past its source.
  static void setMenu(const uint8_t (&slots)[12]) { std::memcpy(game().player.menu_item, slots, 12); }
  // Pads the code with zeros to the full 28 bytes and cuts a longer one there, so
  // SynGame_SetPlayerName gets a whole field for a name of any length.
  static void setName(const std::string& utf8) {
    const std::vector<unsigned char> code = Corvane::Ui::Utils::utf8toMes(utf8);
    unsigned char name[28] = {};
    std::memcpy(name, code.data(), std::min(code.size(), sizeof(name)));
    SynGame_SetPlayerName(name);
  }
};

TEST_F(SynGamePlayerTest, AddMenuItemFillsTheFirstEmptySlotMarkedNew) {
  setMenu(kNewGameMenu);
  EXPECT_EQ(SynGame_AddMenuItemFreeSpace(6), 1);
  // The top bit is the new mark: 134 is 128 + 6. SynGame_GetMenuItem strips it and
  // SynGame_IsMenuItem_new reads it.
  EXPECT_EQ(game().player.menu_item[8], 134);
  EXPECT_EQ(SynGame_GetMenuItem(8), 6);
  EXPECT_EQ(SynGame_IsMenuItem_new(8), 1);
  // The mark does not hide the item from the duplicate check. 11, 127 and 200 are refused as well,
  // although slots 9 to 11 are still empty.
  EXPECT_EQ(SynGame_AddMenuItemFreeSpace(6), 0);
  EXPECT_EQ(SynGame_AddMenuItemFreeSpace(11), 0);
  EXPECT_EQ(SynGame_AddMenuItemFreeSpace(127), 0);
  EXPECT_EQ(SynGame_AddMenuItemFreeSpace(200), 0);
  // These three take slots 9, 10 and 11 in turn, so 13 ends up in the last one.
  for (unsigned char item : {3, 10, 13}) EXPECT_EQ(SynGame_AddMenuItemFreeSpace(item), 1);
  EXPECT_EQ(SynGame_AddMenuItemFreeSpace(14), 0);  // no empty slot left
  EXPECT_EQ(SynGame_GetMenuItem(11), 13);
}

TEST_F(SynGamePlayerTest, NewMarksFollowTheFirstSlotHoldingTheItem) {
  setMenu(kNewGameMenu);
  EXPECT_EQ(SynGame_IsHaveMenuItem(7), 1);
  EXPECT_EQ(SynGame_IsHaveMenuItem(6), 0);
  // Item 7 sits in slot 3, whose byte becomes 0x87. Searching by item ignores the top bit, so the
  // item is still found and its mark can be taken off again.
  EXPECT_EQ(SynGame_SetMenuItem_new(7), 1);
  EXPECT_EQ(SynGame_IsMenuItem_new(3), 1);
  EXPECT_EQ(SynGame_GetMenuItem(3), 7);
  EXPECT_EQ(SynGame_IsHaveMenuItem(7), 1);
  EXPECT_EQ(SynGame_ResetMenuItem_new(7), 1);
  EXPECT_EQ(SynGame_IsMenuItem_new(3), 0);

  // For an item in no slot, the reset answers 0 but the set answers 1. A caller cannot take that 1
  // as proof that a mark was placed.
  EXPECT_EQ(SynGame_ResetMenuItem_new(6), 0);
  EXPECT_EQ(SynGame_SetMenuItem_new(6), 1);
  EXPECT_EQ(0, std::memcmp(game().player.menu_item, kNewGameMenu, 12));
}

TEST_F(SynGamePlayerTest, SwapExchangesWholeSlots) {
  setMenu(kNewGameMenu);
  // 0x81 is item 1 with its new mark. The swap moves the whole byte, so the mark travels to slot 9
  // and the empty value 127 comes back. A successful swap answers 0, unlike
  // SynGame_SetPlSkillMenu, which answers 1.
  SynGame_SetMenuItem(0, 0x81);
  EXPECT_EQ(SynGame_SwapMenuItem(0, 9), 0);
  EXPECT_EQ(game().player.menu_item[0], 127);
  EXPECT_EQ(game().player.menu_item[9], 0x81);
}

TEST_F(SynGamePlayerTest, PlayerSkillNewMarkAlsoMarksItsMenuEntry) {
  setMenu(kNewGameMenu);
  std::memset(game().player.plSkill_menu, 127, 8);
  EXPECT_EQ(SynGame_SetPlSkillMenu(2, 5), 1);
  EXPECT_EQ(SynGame_SetPlSkillMenu_new(2), 1);
  EXPECT_EQ(SynGame_GetPlSkillMenu(2), 5);
  EXPECT_EQ(SynGame_GetPlSkillMenu_new(2), 1);
  EXPECT_EQ(SynGame_IsHaveMenuItem(8), 0);  // no slot holds the entry yet: nothing else marked
  EXPECT_EQ(0, std::memcmp(game().player.menu_item, kNewGameMenu, 12));

  // Slot 4 now holds item 8, the menu entry tied to the skills, so marking skill slot 2 marks that
  // entry too. Resetting the skill's mark leaves its number 5 in place.
  SynGame_SetMenuItem(4, 8);
  EXPECT_EQ(SynGame_SetPlSkillMenu_new(2), 1);
  EXPECT_EQ(SynGame_IsMenuItem_new(4), 1);
  EXPECT_EQ(SynGame_ResetPlSkillMenu_new(2), 1);
  EXPECT_EQ(SynGame_GetPlSkillMenu_new(2), 0);
  EXPECT_EQ(SynGame_GetPlSkillMenu(2), 5);
}

TEST_F(SynGamePlayerTest, SlotsOutsideTheRecordAreRefused) {
  setMenu(kNewGameMenu);
  std::memset(game().player.plSkill_menu, 3, 8);
  // A copy of the whole record shows that a refused call changes no neighbouring field either. 12
  // and 8 are the first slots past the menu and the skill list; reads there answer the empty value
  // 127, setters answer 0.
  const PLAYER_INFO before = game().player;
  EXPECT_EQ(SynGame_SetMenuItem(12, 1), 0);
  EXPECT_EQ(SynGame_GetMenuItem(255), 127);
  EXPECT_EQ(SynGame_IsMenuItem_new(12), 0);
  SynGame_SwapMenuItem(0, 12);
  EXPECT_EQ(SynGame_SetPlSkillMenu(8, 1), 0);
  EXPECT_EQ(SynGame_GetPlSkillMenu(8), 127);
  EXPECT_EQ(SynGame_SetPlSkillMenu_new(8), 0);
  EXPECT_EQ(SynGame_ResetPlSkillMenu_new(8), 0);
  EXPECT_EQ(0, std::memcmp(&game().player, &before, sizeof(PLAYER_INFO)));
}

TEST_F(SynGamePlayerTest, PlayTimeIsShownUpTo999Hours) {
  // Shown time stops at 999:59:59, while internal time runs on. 0xFFFFFFFF seconds are 1193046
  // hours, 28 minutes and 15 seconds, and the unsigned short keeps the low 16 bits of those hours,
  // 13398.
  struct Case {
    unsigned seconds;
    unsigned short h, m, s;        // shown
    unsigned short ih, im, is;     // internal
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0},
      {3661, 1, 1, 1, 1, 1, 1},
      {3599999, 999, 59, 59, 999, 59, 59},
      {3600000, 999, 59, 59, 1000, 0, 0},
      {0xFFFFFFFFu, 999, 59, 59, static_cast<unsigned short>(0xFFFFFFFFu / 3600), 28, 15},
  };
  for (const Case& c : cases) {
    game().system.play_time = c.seconds;
    // Starting at 1 makes the zero-second case fail if an output is left unwritten.
    unsigned short h = 1, m = 1, s = 1;
    SynGame_GetPlayTime(&h, &m, &s);
    EXPECT_EQ(h, c.h) << c.seconds;
    EXPECT_EQ(m, c.m) << c.seconds;
    EXPECT_EQ(s, c.s) << c.seconds;
    SynGame_GetInternalPlayTime(&h, &m, &s);
    EXPECT_EQ(h, c.ih) << c.seconds;
    EXPECT_EQ(m, c.im) << c.seconds;
    EXPECT_EQ(s, c.is) << c.seconds;
    // Both splitters accept null for a part the caller does not want. SynGame_GetDivisionTime caps
    // like the shown time and SynGame_TimeDivision does not: for 3600000 seconds the latter gives
    // minute 0, not 59.
    SynGame_GetDivisionTime(c.seconds, &h, nullptr, &s);
    EXPECT_EQ(h, c.h) << c.seconds;
    SynGame_TimeDivision(c.seconds, nullptr, &m, nullptr);
    EXPECT_EQ(m, c.im) << c.seconds;
  }
}

TEST_F(SynGamePlayerTest, NameIsExpandedToUtf16AndUtf8) {
  setName("ばかA1");
  unsigned short u16[8];
  std::fill(std::begin(u16), std::end(u16), 0xAAAA);
  // The count is in UTF-16 units. Four characters are written, zeros fill up to the sixth entry,
  // and the last two keep their 0xAAAA.
  SynGame_GetPlayerNameU16(u16, 6);
  const unsigned short expected[] = {u'ば', u'か', u'A', u'1', 0, 0, 0xAAAA, 0xAAAA};
  EXPECT_TRUE(std::equal(std::begin(u16), std::end(u16), std::begin(expected)));

  signed char utf8[52];
  SynGame_GetPlayerNameUtf8(utf8, sizeof(utf8));
  EXPECT_STREQ(reinterpret_cast<const char*>(utf8), "ばかA1");
  // The size is in bytes and includes the terminator. The first kana takes three of the four
  // bytes, which leaves no room for the second.
  signed char cut[4];
  SynGame_GetPlayerNameUtf8(cut, sizeof(cut));
  EXPECT_STREQ(reinterpret_cast<const char*>(cut), "ば");
}

TEST_F(SynGamePlayerTest, NamesAreExpandedByTheMessageEngine) {
  setName("ばかA1");
  signed char utf8[52];
  SynGame_GetPlayerNameUtf8(utf8, sizeof(utf8));
  EXPECT_EQ(reinterpret_cast<const char*>(utf8), CreateAnalysisMessageUtf8(game().player.name, true));

  // Without the engine to ask, a name reads empty and a default name is the empty message.
  const MessageHooks kept = g_messageHooks;
  g_messageHooks = MessageHooks{};
  unsigned short u16[4] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
  SynGame_GetPlayerNameU16(u16, 2);
  SynGame_GetPlayerNameUtf8(utf8, sizeof(utf8));
  const unsigned char* fallback = SynGame_GetDefaultPlayerName(0);
  // The hooks go back before the checks, because a failing ASSERT_NE leaves the test at once and
  // would otherwise leave later tests without them.
  g_messageHooks = kept;
  EXPECT_EQ(u16[0], 0);
  EXPECT_EQ(u16[2], 0xAAAA);
  EXPECT_STREQ(reinterpret_cast<const char*>(utf8), "");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback[0], 0xE3);
  EXPECT_EQ(fallback[1], 0x1B);
}

TEST_F(SynGamePlayerTest, NameWithoutEndCodeIsReadOnlyInsideItsField) {
  std::memset(game().player.name, 13, sizeof(game().player.name));  // 28 times "A"
  game().player.gold = 0x0D0D0D0D;                                      // more "A" behind it
  signed char utf8[52];
  SynGame_GetPlayerNameUtf8(utf8, sizeof(utf8));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(utf8)), std::string(28, 'A'));
  // Longer than the 4096-unit expansion buffer on purpose: entries 28 to 4095 become zero, while
  // entry 4096 keeps its fill value.
  std::vector<unsigned short> u16(5000, 0xAAAA);
  SynGame_GetPlayerNameU16(u16.data(), 5000);  // no more than the expansion buffer is copied
  EXPECT_EQ(u16[27], u'A');
  EXPECT_EQ(u16[28], 0);
  EXPECT_EQ(u16[4095], 0);
  EXPECT_EQ(u16[4096], 0xAAAA);
}

TEST_F(SynGamePlayerTest, HeroAndDefaultNames) {
  SynGame_SetPlayerType(1);
  EXPECT_EQ(SynGame_GetPlayerType(), 1);
  EXPECT_EQ(game().player.playerType, 1);
  // Heroes 0 and 1 have a default name; number 2 answers null, so callers must check.
  EXPECT_EQ(SynGame_GetDefaultPlayerName(2), nullptr);
  // Each hero's default name is its own message: the lookup answers where it was asked.
  static unsigned char asked[4];
  const MessageHooks kept = g_messageHooks;
  // The lambda captures nothing and writes to a static array. Each call overwrites that array, so
  // the bytes are copied out before the next hero is asked.
  g_messageHooks.message = [](unsigned char group, unsigned char section, unsigned short number) {
    asked[0] = group;
    asked[1] = section;
    asked[2] = static_cast<unsigned char>(number);
    return static_cast<const unsigned char*>(asked);
  };
  SynGame_GetDefaultPlayerName(0);
  const std::vector<unsigned char> hero0(asked, asked + 3);
  SynGame_GetDefaultPlayerName(1);
  const std::vector<unsigned char> hero1(asked, asked + 3);
  g_messageHooks = kept;
  // The message numbers run against the hero numbers: hero 0 asks for 12 and hero 1 for 11.
  EXPECT_EQ(hero0, (std::vector<unsigned char>{4, 11, 12}));
  EXPECT_EQ(hero1, (std::vector<unsigned char>{4, 11, 11}));
}

TEST_F(SynGamePlayerTest, ProfileEntryDescribesThePlayer) {
  // This local name hides the fixture's kind(), which is why the call inside needs its class name.
  // Library number 0 keeps a kind out of the library.
  auto kind = [](unsigned family, unsigned library) {
    romgen::EnmyKindRow r = AccessTest::kind(family);
    r.libraryNo = library;
    return r;
  };
  loadKinds({{1, kind(1, 1)}, {2, kind(2, 2)}, {3, kind(2, 3)}, {4, kind(2, 0)}});
  // Bit k stands for kind k. Kinds 1, 2 and 4 have joined, but two of them are listed, so the rate
  // is 2 of 3, or 66.67 percent.
  game().monster_record.nakama[0] = (1u << 1) | (1u << 2) | (1u << 4);  // kind 4 is not listed
  setName("ぴよ");
  game().system.play_time = 4242;
  game().player.gold = 1234;
  game().player.keyGetCount = 3;
  game().player.couplingCount = 9;
  MONSTER_INFO& kept = SynGame_GetSaveData()->monster[0];
  kept.uid = 1;
  kept.kind = 1;
  kept.name[0] = 13;
  // Party slots hold uids. 77 matches no kept monster, so the second profile entry must come out
  // with uid 0.
  game().player.party[0] = 1;
  game().player.party[1] = 77;  // not kept
  WIFIDATA& wifi = SynGame_GetSaveData()->wifi_data;
  auto setResult = [](WIFI_BTL_TYPE& r, uint16_t win, uint16_t lose, uint16_t draw) {
    r.win = win;
    r.lose = lose;
    r.draw = draw;
  };
  // The profile adds up all three results, for example 1 + 10 + 100 = 111 wins. Using a different
  // decimal place for each shows which one is absent if the sum is wrong.
  setResult(wifi.anybody_result, 1, 2, 3);
  setResult(wifi.friend_result, 10, 20, 30);
  setResult(wifi.anybody_dan_result, 100, 200, 300);
  wifi.gp_grade_ranking_record[1].mIsValid = 1;
  wifi.gp_grade_ranking_record[1].mCurWinNum = 5;
  wifi.gp_grade_ranking_record[1].mBestWorldOrder = 12;
  wifi.gp_limit_ranking_record.mCurWinNum = 8;  // not valid: not shown
  game().wireless_info.battle_draw = 4;
  SynGame_GetSaveData()->profile_data.playersPersonalData.hometown = 25;
  SynGame_GetSaveData()->profile_data.sendKeyInfo.uid = 99;
  // Trophies 0 and 5 are gold (grade 2), 1 silver (1): each medal counts its own grade.
  std::vector<unsigned char> trophies(256 * 8, 0);
  for (const auto& [id, grade] : {std::pair<int, int>{0, 2}, {5, 2}, {1, 1}}) {
    trophies[static_cast<std::size_t>(id) * 8] = static_cast<unsigned char>(grade);
    trophies[static_cast<std::size_t>(id) * 8 + 2] = 1;
    trophies[static_cast<std::size_t>(id) * 8 + 3] = 1;
    SynGame_SetTrophyBitFlg(id, 1);
  }
  m_files.write("TrophyDataTbl.bin", trophies);
  Key::ReadAllData();
  // Kind 2 is a delivered kind: counted among the joined, left out of the count without them.
  std::vector<unsigned char> delivered(8 + 512, 0);
  std::memcpy(delivered.data(), "FLAG", 4);
  // The delivery bits start 256 bytes behind the 8-byte header, and bit 2 of the first byte is
  // kind 2.
  delivered[8 + 256] = 1u << 2;
  m_files.write("MonsLibFlags.bin", delivered);
  ASSERT_TRUE(LibParam::ReadLibFlags());

  PROFILE_ENTRY e;
  // With this fill, a field that is never written reads as 0x5A bytes instead of passing as zero,
  // which gives the checks for 0 on sendCount and cross_counter their value.
  std::memset(static_cast<void*>(&e), 0x5A, sizeof(e));
  SynGame_CreatePlayerProfileEntry(&e);
  EXPECT_STREQ(reinterpret_cast<const char*>(e.pname_c8), "ぴよ");
  EXPECT_EQ(e.playtime, 4242u);
  EXPECT_EQ(e.gold, 1234);
  EXPECT_NEAR(e.libraryRate, 200.0f / 3.0f, 1e-4);
  EXPECT_EQ(e.library.type.slime, 1);
  EXPECT_EQ(e.library.type.dragon, 1);
  EXPECT_EQ(e.library.type.natural, 0);
  EXPECT_EQ(e.library.exclude_secret_type.slime, 1);
  EXPECT_EQ(e.library.exclude_secret_type.dragon, 0);
  EXPECT_EQ(e.personalData.hometown, 25);
  EXPECT_EQ(e.partyMonster[0].uid, 1u);
  EXPECT_EQ(e.partyMonster[0].name[0], 13);
  EXPECT_EQ(e.partyMonster[1].uid, 0u);
  EXPECT_EQ(e.masterTournament_win, 5);
  EXPECT_EQ(e.bestRank_ultimate, 12u);
  EXPECT_EQ(e.themeTournament_win, 0);
  EXPECT_EQ(e.wifi_win, 111);
  EXPECT_EQ(e.wifi_lose, 222);
  EXPECT_EQ(e.wifi_draw, 333);
  EXPECT_EQ(e.wireless_draw, 4);
  EXPECT_EQ(e.trophy_gold, 2);
  EXPECT_EQ(e.trophy_silver, 1);
  EXPECT_EQ(e.trophy_bronze, 0);
  EXPECT_EQ(e.keyGetCount, 3);
  EXPECT_EQ(e.couplingCount, 9);
  EXPECT_EQ(e.sendKeyInfo.uid, 99u);
  EXPECT_EQ(e.sendCount, 0);
  EXPECT_EQ(e.cross_counter, 0u);
  // The flags and the trophy table stay loaded between tests and this fixture has no teardown for
  // them, so the test drops them itself.
  LibParam::ReleaseLibFlags();
  Key::ClearAllData();
}

TEST_F(SynGamePlayerTest, LibraryRateWithoutListedKindsIsZero) {
  // No kinds are loaded here, so the total is 0. A plain 0 / 0 would give NaN, which compares
  // unequal to 0.
  PROFILE_ENTRY e;
  SynGame_CreatePlayerProfileEntry(&e);
  EXPECT_EQ(e.libraryRate, 0.0f);
}

TEST_F(SynGamePlayerTest, ProfileNameIsThePlayerName) {
  setName("ぴよA");
  unsigned short u16[6];
  std::fill(std::begin(u16), std::end(u16), 0xAAAA);
  // This count leaves out the terminator: 2 gives two kana plus a zero in entry 2, so the buffer
  // needs count + 1 entries. SynGame_GetPlayerNameU16 differs, leaving the entry at its count
  // untouched.
  EXPECT_EQ(SynGame_GetProfileName(u16, 2), u16);
  EXPECT_EQ(u16[0], u'ぴ');
  EXPECT_EQ(u16[1], u'よ');
  EXPECT_EQ(u16[2], 0);
  EXPECT_EQ(u16[3], 0xAAAA);
  signed char utf8[16];
  EXPECT_EQ(SynGame_GetProfileName(utf8, 15), utf8);
  EXPECT_STREQ(reinterpret_cast<const char*>(utf8), "ぴよA");
}

}  // namespace
