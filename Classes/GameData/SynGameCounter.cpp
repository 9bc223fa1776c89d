/*
 * Reads and changes progress counts straight in the game record that SynGame_GetGameData returns,
 * keeping no state here. The counts are stored in three ways: 16-bit player fields, trophy fields
 * of differing width, and four bits packed into an event flag word. The adders for the fields go
 * through two saturating helpers, while the packed count does its own masking. Field setters store
 * without a check, apart from the endless battle maximum, which refuses values above the cap.
 */
#include "GameData/SynGameCounter.h"

#include "GameData/SaveData.h"

namespace {

constexpr unsigned kPlayerCountCap = 9999;
constexpr unsigned kTrophyCountCap = 200;
constexpr int kRakuRakuWord = 39;
constexpr unsigned kRakuRakuShift = 28;
constexpr unsigned kRakuRakuCap = 15;

PLAYER_INFO& player() { return SynGame_GetGameData()->player; }
CheckTrophyInfo& trophy() { return SynGame_GetGameData()->check_tropy_info; }

// Adds one and stops at 9999: 9998 becomes 9999 and stays there. A setter may have stored more
// than the cap, and then the next add pulls the count back, so 12000 becomes 9999.
void addPlayerCount(uint16_t& count) {
  const uint16_t next = static_cast<uint16_t>(count + 1);
  count = next < kPlayerCountCap ? next : static_cast<uint16_t>(kPlayerCountCap);
}

// Works for the byte-wide and the 16-bit trophy fields alike. The count is limited to 199 before
// the one is added, so the sum is at most 200 and still fits an unsigned byte: 199 gives 200, and
// 200 is first lowered to 199 and gives 200 again.
template <typename T>
void addTrophyCount(T& count) {
  const unsigned below = count < kTrophyCountCap - 1 ? count : kTrophyCountCap - 1;
  count = static_cast<T>(below + 1);
}

}  // namespace

unsigned short SynGame_GetBattleWinCount() { return player().battleWinCount; }
void SynGame_AddBattleWinCount() { addPlayerCount(player().battleWinCount); }
void SynGame_SetBattleWinCount(unsigned short n) { player().battleWinCount = n; }
unsigned short SynGame_GetCooperationCount() { return player().cooperationCount; }
void SynGame_AddCooperationCount() { addPlayerCount(player().cooperationCount); }
void SynGame_SetCooperationCount(unsigned short n) { player().cooperationCount = n; }
unsigned short SynGame_GetScoutSuccessCount() { return player().scoutSuccessCount; }
void SynGame_AddScoutSuccessCount() { addPlayerCount(player().scoutSuccessCount); }
void SynGame_SetScoutSuccessCount(unsigned short n) { player().scoutSuccessCount = n; }
unsigned short SynGame_GetCouplingCount() { return player().couplingCount; }
void SynGame_AddCouplingCount() { addPlayerCount(player().couplingCount); }
void SynGame_SetCouplingCount(unsigned short n) { player().couplingCount = n; }
unsigned short SynGame_GetSendMedalCount() { return player().sendMedalCount; }
void SynGame_AddSendMedalCount() { addPlayerCount(player().sendMedalCount); }
void SynGame_SetSendMedalCount(unsigned short n) { player().sendMedalCount = n; }
unsigned short SynGame_GetUseSmithCount() { return player().useSmithCount; }
void SynGame_AddUseSmithCount() { addPlayerCount(player().useSmithCount); }
void SynGame_SetUseSmithCount(unsigned short n) { player().useSmithCount = n; }
unsigned short SynGame_GetKeyGetCount() { return player().keyGetCount; }
void SynGame_AddKeyGetCount() { addPlayerCount(player().keyGetCount); }
void SynGame_SetKeyGetCount(unsigned short n) { player().keyGetCount = n; }
unsigned short SynGame_GetKeyClearCount() { return player().keyClearCount; }
void SynGame_AddKeyClearCount() { addPlayerCount(player().keyClearCount); }
void SynGame_SetKeyClearCount(unsigned short n) { player().keyClearCount = n; }
unsigned short SynGame_GetKeyCreateCount() { return player().keyCreateCount; }
void SynGame_AddKeyCreateCount() { addPlayerCount(player().keyCreateCount); }
unsigned short SynGame_GetCrestUseCount() { return player().crestUseCount; }
void SynGame_AddCrestUseCount() { addPlayerCount(player().crestUseCount); }

unsigned short SynGame_GetAutoCouplingCount() { return trophy().auto_coupling_count; }
void SynGame_AddAutoCouplingCount() { addTrophyCount(trophy().auto_coupling_count); }
unsigned short SynGame_GetSwapMonsterCount() { return trophy().swap_monster_count; }
void SynGame_AddSwapMonsterCount() { addTrophyCount(trophy().swap_monster_count); }
unsigned short SynGame_GetNetworkMarriageMeetingCount() { return trophy().network_marriage_meeting_count; }
void SynGame_AddNetworkMarriageMeetingCount() { addTrophyCount(trophy().network_marriage_meeting_count); }
unsigned char SynGame_GetEndContentsKeyClearCount() { return trophy().endcontents_key_clear_count; }
void SynGame_AddEndContentsKeyClearCount() { addTrophyCount(trophy().endcontents_key_clear_count); }
unsigned char SynGame_GetSizeTMonsterAddCount() { return trophy().size_t_monster_add_count; }
void SynGame_AddSizeTMonsterAddCount() { addTrophyCount(trophy().size_t_monster_add_count); }

// The count fills the top four bits of the word, so the shift alone isolates it as 0 to 15.
// Because it lives among the event flags, SynGame_ClearEvtFlg resets it too, and
// SynGame_SetEvtBitFlg on 1276 to 1279 would change it.
unsigned SynGame_GetRakuRakuCouplingCount() {
  return SynGame_GetGameData()->event_flg.bit_flg[kRakuRakuWord] >> kRakuRakuShift;
}

void SynGame_AddRakuRakuCouplingCount() {
  uint32_t& word = SynGame_GetGameData()->event_flg.bit_flg[kRakuRakuWord];
  const unsigned v = word >> kRakuRakuShift;
  // Limited to 14 before adding, so 15 stays 15. A 16 would be shifted out of the 32-bit word and
  // leave the count at 0.
  const unsigned next = (v < kRakuRakuCap - 1 ? v : kRakuRakuCap - 1) + 1;
  // The mask keeps the low 28 bits, which are separate event flags and must survive the update.
  word = (word & ((1u << kRakuRakuShift) - 1)) | (next << kRakuRakuShift);
}

unsigned short SynGame_GetMaxWinsNum() { return SynGame_GetGameData()->endlessbtl_record.max_winsnum; }

// Does not compare with the stored record: a lower number replaces a higher one, so the caller
// decides whether a run is the best. A number such as 10000 is dropped, not lowered to the cap.
void SynGame_SetMaxWinsNum(unsigned short n) {
  if (n <= kPlayerCountCap) SynGame_GetGameData()->endlessbtl_record.max_winsnum = n;
}

// Stores the three parts as given, without a calendar check. The win count is set separately, so a
// new record takes both calls.
void SynGame_SetEndlessBtlDate(unsigned short year, unsigned char month, unsigned char day) {
  DATE_INFO& date = SynGame_GetGameData()->endlessbtl_record.date_info;
  date.year = year;
  date.month = month;
  date.day = day;
}

// Points into the game record itself, so writing through it changes the stored date.
DATE_INFO* SynGame_GetEndlessBtlDate() { return &SynGame_GetGameData()->endlessbtl_record.date_info; }
