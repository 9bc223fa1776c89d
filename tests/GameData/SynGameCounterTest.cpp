/*
 * Checks the counters kept in the save data and the limits at which they stop. Tables of function
 * pointers run the same steps over counters that share a limit: a value is put straight into the
 * game data just below the cap, then the add function is called past it. The caps belong to the
 * add functions; plain setters may store larger values or refuse them, as the separate checks
 * show.
 */
#include "GameData/SynGameCounter.h"

#include <gtest/gtest.h>

#include "AccessFixture.h"
#include "GameData/SynGameFlag.h"

namespace {

using SynGameCounterTest = AccessTest;

TEST_F(SynGameCounterTest, PlayerCountsStopAtNineThousandNineHundredNinetyNine) {
  // The member pointer lets the loop write the counter's field directly, so the cap can be reached
  // without thousands of calls.
  struct Counter {
    const char* name;
    unsigned short (*get)();
    void (*add)();
    uint16_t PLAYER_INFO::*field;
  } counters[] = {
      {"battles", SynGame_GetBattleWinCount, SynGame_AddBattleWinCount, &PLAYER_INFO::battleWinCount},
      {"cooperations", SynGame_GetCooperationCount, SynGame_AddCooperationCount, &PLAYER_INFO::cooperationCount},
      {"scouts", SynGame_GetScoutSuccessCount, SynGame_AddScoutSuccessCount, &PLAYER_INFO::scoutSuccessCount},
      {"breedings", SynGame_GetCouplingCount, SynGame_AddCouplingCount, &PLAYER_INFO::couplingCount},
      {"medals", SynGame_GetSendMedalCount, SynGame_AddSendMedalCount, &PLAYER_INFO::sendMedalCount},
      {"smith", SynGame_GetUseSmithCount, SynGame_AddUseSmithCount, &PLAYER_INFO::useSmithCount},
      {"keys got", SynGame_GetKeyGetCount, SynGame_AddKeyGetCount, &PLAYER_INFO::keyGetCount},
      {"keys cleared", SynGame_GetKeyClearCount, SynGame_AddKeyClearCount, &PLAYER_INFO::keyClearCount},
      {"keys made", SynGame_GetKeyCreateCount, SynGame_AddKeyCreateCount, &PLAYER_INFO::keyCreateCount},
      {"crests", SynGame_GetCrestUseCount, SynGame_AddCrestUseCount, &PLAYER_INFO::crestUseCount},
  };
  for (const Counter& c : counters) {
    c.add();
    EXPECT_EQ(c.get(), 1) << c.name;
    // One add takes 9998 to 9999, and the next must leave it there.
    game().player.*c.field = 9998;
    c.add();
    EXPECT_EQ(c.get(), 9999) << c.name;
    c.add();
    EXPECT_EQ(c.get(), 9999) << c.name;
  }
  SynGame_SetBattleWinCount(12000);
  EXPECT_EQ(SynGame_GetBattleWinCount(), 12000) << "setters store what they are given";
}

TEST_F(SynGameCounterTest, TrophyCountsStopAtTwoHundred) {
  // The getters return types of different widths, so small lambdas widen them to unsigned to fit
  // one table. The setters write the fields directly, which allows values above the cap that
  // adding could not reach.
  struct Counter {
    const char* name;
    unsigned (*get)();
    void (*add)();
    void (*set)(unsigned);
  } counters[] = {
      {"auto", [] { return unsigned{SynGame_GetAutoCouplingCount()}; }, SynGame_AddAutoCouplingCount,
       [](unsigned v) { game().check_tropy_info.auto_coupling_count = static_cast<uint16_t>(v); }},
      {"swap", [] { return unsigned{SynGame_GetSwapMonsterCount()}; }, SynGame_AddSwapMonsterCount,
       [](unsigned v) { game().check_tropy_info.swap_monster_count = static_cast<uint16_t>(v); }},
      {"meeting", [] { return unsigned{SynGame_GetNetworkMarriageMeetingCount()}; },
       SynGame_AddNetworkMarriageMeetingCount,
       [](unsigned v) { game().check_tropy_info.network_marriage_meeting_count = static_cast<uint16_t>(v); }},
      {"end contents", [] { return unsigned{SynGame_GetEndContentsKeyClearCount()}; },
       SynGame_AddEndContentsKeyClearCount,
       [](unsigned v) { game().check_tropy_info.endcontents_key_clear_count = static_cast<uint8_t>(v); }},
      {"largest size", [] { return unsigned{SynGame_GetSizeTMonsterAddCount()}; }, SynGame_AddSizeTMonsterAddCount,
       [](unsigned v) { game().check_tropy_info.size_t_monster_add_count = static_cast<uint8_t>(v); }},
  };
  for (const Counter& c : counters) {
    c.set(199);
    c.add();
    EXPECT_EQ(c.get(), 200u) << c.name;
    c.add();
    EXPECT_EQ(c.get(), 200u) << c.name;
    // 250 still fits the 8-bit counters. An add must pull such a value back to 200 rather than
    // leave it at 250 or raise it to 251.
    c.set(250);
    c.add();
    EXPECT_EQ(c.get(), 200u) << c.name << " above the cap comes back to it";
  }
}

// The count occupies bits 28 to 31 of word 39. Flag 1248 is bit 0 of that word (39 x 32 = 1248)
// and flag 1275 is bit 27, the direct neighbour of the count.
TEST_F(SynGameCounterTest, EasyBreedingCountStopsAtFifteenAndKeepsTheRestOfItsWord) {
  SynGame_SetEvtBitFlg(1248, 1);
  SynGame_SetEvtBitFlg(1275, 1);
  // The sixteenth add would overflow four bits, so it must change nothing.
  for (int i = 0; i < 16; ++i) SynGame_AddRakuRakuCouplingCount();
  EXPECT_EQ(SynGame_GetRakuRakuCouplingCount(), 15u);
  // 0xF8000001 is the count 15 in the top four bits, plus the untouched bits 27 and 0.
  EXPECT_EQ(game().event_flg.bit_flg[39], 0xF8000001u);
}

TEST_F(SynGameCounterTest, BestRunAboveNineThousandNineHundredNinetyNineIsNotStored) {
  SynGame_SetMaxWinsNum(9999);
  EXPECT_EQ(SynGame_GetMaxWinsNum(), 9999);
  // A run over the limit is dropped whole and not cut to 9999, so the earlier best stays. Here the
  // two look alike, since the earlier best is 9999 itself.
  SynGame_SetMaxWinsNum(10000);
  EXPECT_EQ(SynGame_GetMaxWinsNum(), 9999);

  // The date comes back as given, with the month counted from 1: December is 12.
  SynGame_SetEndlessBtlDate(2031, 12, 24);
  const DATE_INFO* date = SynGame_GetEndlessBtlDate();
  EXPECT_EQ(date->year, 2031);
  EXPECT_EQ(date->month, 12);
  EXPECT_EQ(date->day, 24);
}

}  // namespace
