/*
 * Reads and changes the player's part of the live game data and gathers a profile entry from it
 * and from the save. Both slot menus keep an item and its "new" mark in one byte, so lookups mask
 * the mark off while moves and stores carry the whole byte. Name readers expand a bounded copy of
 * the stored code, never the field itself. The profile builder starts from a zeroed entry, fills
 * it from the tally, party, trophy and network records, and serves both profile-name functions,
 * which therefore repeat all that counting on every call.
 */
#include "GameData/SynGamePlayer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "GameData/MessageHooks.h"
#include "GameData/ProfileData.h"
#include "GameData/ProfileName.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "GameData/WiFiDanStage.h"
#include "Text/Utf16String.h"

namespace {

constexpr unsigned char kNewMark = 0x80;
constexpr unsigned char kItemBits = 0x7F;
constexpr unsigned char kMenuItemNeverAdded = 11;
constexpr unsigned kPlayTimeShownMax = 3599999;  // 999:59:59
constexpr int kFamilyNum = 8;
constexpr int kPartySlotNum = 4;

// Answers a reference into the live game data, so an assignment through it changes the record at
// once.
PLAYER_INFO& player() { return SynGame_GetGameData()->player; }

// The slot is unsigned, so the upper bound is the only one to test.
bool validSlot(unsigned char slot, int count) { return slot < count; }

// The first slot whose bits 0-6 hold the item, or -1.
int findMenuItem(unsigned char item) {
  for (int i = 0; i < kMenuItemSlotNum; ++i) {
    // The mark is masked off on the slot's side only: a slot holding 0x85 matches item 5, and an
    // item above 127 matches nothing. Searching for 127 finds the first empty slot.
    if ((player().menu_item[i] & kItemBits) == item) return i;
  }
  return -1;
}

// The stored name comes from a save file: read it only inside its field. The zeros behind the
// copy end the text, also after a code cut off at the field's end.
std::array<unsigned char, sizeof(PLAYER_INFO::name) + 8> boundedName() {
  std::array<unsigned char, sizeof(PLAYER_INFO::name) + 8> text{};
  std::memcpy(text.data(), player().name, sizeof(PLAYER_INFO::name));
  return text;
}

// Each output is optional. 3725 seconds give 1 hour, 3725 % 3600 / 60 = 2 minutes and 5 seconds.
void split(unsigned t, unsigned short* h, unsigned short* m, unsigned short* s) {
  if (h != nullptr) *h = static_cast<unsigned short>(t / 3600);
  if (m != nullptr) *m = static_cast<unsigned short>(t % 3600 / 60);
  if (s != nullptr) *s = static_cast<unsigned short>(t % 60);
}

// Family must be 1-8, because it indexes the table less one: family 1 is slime, family 8 unknown.
// The reference lets the caller assign straight into the counts.
uint16_t& familyCount(PROFILE_MONSTER_TYPE_NUM& counts, int family) {
  uint16_t* const fields[kFamilyNum] = {&counts.slime,    &counts.dragon, &counts.natural, &counts.evilbeast,
                                        &counts.material, &counts.devil,  &counts.zombie,  &counts.unknown};
  return *fields[family - 1];
}

// An invalid record leaves all five outputs as they were, so the caller has to set them to zero
// beforehand. The counts are narrowed to 16 bits.
void copyRanking(const WIFI_GP_RANKING_RECORD& r, uint16_t& win, uint16_t& lose, uint16_t& point, uint16_t& times,
                 uint32_t& best) {
  if (r.mIsValid == 0) return;
  win = static_cast<uint16_t>(r.mCurWinNum);
  lose = static_cast<uint16_t>(r.mCurLoseNum);
  point = static_cast<uint16_t>(r.mCurTotalPoint);
  times = static_cast<uint16_t>(r.mCurEntryTimes);
  best = static_cast<uint32_t>(r.mBestWorldOrder);
}

}  // namespace

SAVEDATA* SynGame_GetRawSaveData() { return SynGame_GetSaveData(); }
Tarno::SYSTEM_INFO* SynGame_GetSystemInfo() { return &SynGame_GetGameData()->system; }
PLAYER_INFO* SynGame_GetPlayerInfo() { return &player(); }
Corvane::ChangeCode::DummyFigStoreData* SynGame_GetFigStoreData() {
  return &SynGame_GetSaveData()->profile_data.figData_player;
}

void SynGame_SetPlayerName(const unsigned char* name) {
  // Copies the whole field and does not stop at a terminator, so the source must have that many
  // readable bytes even for a short name.
  if (name != nullptr) std::memcpy(player().name, name, sizeof(PLAYER_INFO::name));
}

// This is the stored field itself, not the bounded copy, so a caller that reads text from it must
// stop at the field's end.
unsigned char* SynGame_GetPlayerName() { return player().name; }

void SynGame_GetPlayerNameU16(unsigned short* out, int n) {
  if (out == nullptr || n <= 0) return;
  // The expansion gets a full-size buffer whatever n is, because the expanded text can be longer
  // than the caller's array. Only the copy below is cut to n, and a name that fills all n units
  // gets no terminator.
  std::vector<char16_t> text(kAnalysisBufferUnits, 0);
  GameData_AnalyseMessage(boundedName().data(), text.data(), true);
  const int count = std::min(n, static_cast<int>(kAnalysisBufferUnits));
  for (int i = 0; i < count; ++i) out[i] = text[static_cast<std::size_t>(i)];
}

void SynGame_GetPlayerNameUtf8(signed char* out, int size) {
  if (out == nullptr || size <= 0) return;
  const std::string text = GameData_AnalyseMessageUtf8(boundedName().data(), true);
  Corvane::Utility::String::char8cpy(reinterpret_cast<char*>(out), static_cast<std::size_t>(size), text.c_str(),
                                     text.size());
}

const unsigned char* SynGame_GetDefaultPlayerName(unsigned char hero) {
  // The message numbers run against the hero numbers, 12 for hero 0 and 11 for hero 1, so they
  // cannot be had by adding the hero to a base.
  if (hero == 0) return GameData_Message(4, 11, 12);
  if (hero == 1) return GameData_Message(4, 11, 11);
  return nullptr;
}

void SynGame_SetPlayerType(signed char hero) { player().playerType = hero; }
signed char SynGame_GetPlayerType() { return player().playerType; }

unsigned short* SynGame_GetProfileName(unsigned short* out, unsigned n) {
  if (out == nullptr) return out;
  PROFILE_ENTRY entry;
  SynGame_CreatePlayerProfileEntry(&entry);
  // One zeroed unit more than n keeps a terminator behind a name of full length. The caller's
  // array needs n + 1 units too: with n = 10, ten units and the 0 can be written. Units behind the
  // terminator are left alone.
  std::vector<char16_t> name(static_cast<std::size_t>(n) + 1, 0);
  Profile::Name::GetNameOfPlayerOrFigure(name.data(), n, entry, *SynGame_GetFigStoreData(), false);
  for (std::size_t i = 0; i < name.size(); ++i) {
    out[i] = name[i];
    if (name[i] == 0) break;
  }
  return out;
}

signed char* SynGame_GetProfileName(signed char* out, unsigned n) {
  if (out == nullptr) return out;
  PROFILE_ENTRY entry;
  SynGame_CreatePlayerProfileEntry(&entry);
  Profile::Name::GetNameOfPlayerOrFigure(out, n, entry, *SynGame_GetFigStoreData(), false);
  return out;
}

void SynGame_CreatePlayerProfileEntry(PROFILE_ENTRY* e) {
  if (e == nullptr) return;
  // The steps below rely on these zeros: empty party slots, a missing custom monster and invalid
  // rankings write nothing, and the network results are added onto the fields.
  std::memset(static_cast<void*>(e), 0, sizeof(PROFILE_ENTRY));
  const GAMEDATA& game = *SynGame_GetGameData();
  const SAVEDATA& save = *SynGame_GetSaveData();
  const WIFIDATA& wifi = save.wifi_data;

  SynGame_GetPlayerNameUtf8(e->pname_c8, static_cast<int>(sizeof(e->pname_c8)));
  e->playtime = game.system.play_time;
  e->gold = game.player.gold;
  // Delivered kinds count in both numbers of the rate, so they match: 50 joined of 200 listed
  // kinds give 25.0.
  const int listed = SynGame_GetTotalNakamaNum(false);
  // No listed kind at all (tables not read) would divide by zero.
  e->libraryRate = listed > 0 ? 100.0f * static_cast<float>(SynGame_GetNakamaNum(false)) / static_cast<float>(listed)
                              : 0.0f;
  e->personalData = save.profile_data.playersPersonalData;
  for (int i = 0; i < kPartySlotNum; ++i) {
    if (const MONSTER_INFO* m = SynGame_GetPartyMonsterInfo(i)) e->partyMonster[i] = *m;
  }
  // Number 0 is a real custom monster; only -1 means that none is in use.
  const int custom = SynGame_GetUseCustomMonsterNo();
  if (custom != -1) {
    if (const CUSTOMMONSTER_PARAM* p = SynGame_GetCustomMonsterData(custom)) e->custommonster_param = *p;
  }
  for (int family = 1; family <= kFamilyNum; ++family) {
    const auto f = static_cast<unsigned char>(family);
    // Each family is counted twice, first with the delivered kinds and then without them.
    familyCount(e->library.type, family) = static_cast<uint16_t>(SynGame_GetNakamaTypeNum(f, false));
    familyCount(e->library.exclude_secret_type, family) = static_cast<uint16_t>(SynGame_GetNakamaTypeNum(f, true));
  }
  e->library.skill = static_cast<uint16_t>(SynGame_GetLibSkillFoundNum());
  e->library.action = static_cast<uint16_t>(SynGame_GetLibActionFoundNum());
  e->library.feat = static_cast<uint16_t>(SynGame_GetLibFeatFoundNum());
  e->library.item = static_cast<uint16_t>(SynGame_GetItemFoundNum());

  copyRanking(wifi.gp_grade_ranking_record[1], e->masterTournament_win, e->masterTournament_lose,
              e->masterTournament_point, e->masterTournament_times, e->bestRank_ultimate);
  copyRanking(wifi.gp_limit_ranking_record, e->themeTournament_win, e->themeTournament_lose,
              e->themeTournament_point, e->themeTournament_times, e->bestRank_theme);
  // Three separate results make up one total, for example 10, 5 and 3 wins give 18. Each sum is
  // cut back to 16 bits.
  const WIFI_BTL_TYPE* results[] = {&wifi.anybody_result, &wifi.friend_result, &wifi.anybody_dan_result};
  for (const WIFI_BTL_TYPE* r : results) {
    e->wifi_win = static_cast<uint16_t>(e->wifi_win + r->win);
    e->wifi_lose = static_cast<uint16_t>(e->wifi_lose + r->lose);
    e->wifi_draw = static_cast<uint16_t>(e->wifi_draw + r->draw);
  }
  e->wireless_win = game.wireless_info.battle_win;
  e->wireless_lose = game.wireless_info.battle_lose;
  e->wireless_draw = game.wireless_info.battle_draw;
  // Trophy grades rise with their worth: 0 bronze, 1 silver, 2 gold.
  e->trophy_gold = static_cast<uint16_t>(SynGame_GetTrophyRankFoundNum(2));
  e->trophy_silver = static_cast<uint16_t>(SynGame_GetTrophyRankFoundNum(1));
  e->trophy_bronze = static_cast<uint16_t>(SynGame_GetTrophyRankFoundNum(0));
  e->keyGetCount = game.player.keyGetCount;
  e->keyClearCount = game.player.keyClearCount;
  e->battleWinCount = game.player.battleWinCount;
  e->cooperationCount = game.player.cooperationCount;
  e->scoutSuccessCount = game.player.scoutSuccessCount;
  e->couplingCount = game.player.couplingCount;
  WiFiDanStage::GetDanStage(&e->dan_stage_info, nullptr);
  SynGame_GetMyCommunityInfo(&e->community);
  e->sendKeyInfo = save.profile_data.sendKeyInfo;
}

int SynGame_SetMenuItem(unsigned char slot, unsigned char value) {
  if (!validSlot(slot, kMenuItemSlotNum)) return 0;
  // Stores the byte as given, mark included: 5 puts in item 5 unmarked, 0x85 the same item marked
  // new. Unlike the add function, it does not look for the item in other slots.
  player().menu_item[slot] = value;
  return 1;
}

unsigned char SynGame_GetMenuItem(unsigned char slot) {
  // A refused slot reads just like an empty one, so the answer does not tell them apart.
  if (!validSlot(slot, kMenuItemSlotNum)) return kMenuItemEmpty;
  return player().menu_item[slot] & kItemBits;
}

int SynGame_IsMenuItem_new(unsigned char slot) {
  if (!validSlot(slot, kMenuItemSlotNum)) return 0;
  return (player().menu_item[slot] & kNewMark) != 0 ? 1 : 0;
}

int SynGame_IsHaveMenuItem(unsigned char item) { return findMenuItem(item) >= 0 ? 1 : 0; }

int SynGame_SetMenuItem_new(unsigned char item) {
  const int slot = findMenuItem(item);
  if (slot >= 0) player().menu_item[slot] |= kNewMark;
  return 1;
}

int SynGame_ResetMenuItem_new(unsigned char item) {
  const int slot = findMenuItem(item);
  if (slot < 0) return 0;
  // Without the cast the complement would be a negative int; cast, it is 0x7F, and 0x85 becomes
  // 0x05.
  player().menu_item[slot] &= static_cast<unsigned char>(~kNewMark);
  return 1;
}

int SynGame_SwapMenuItem(unsigned char a, unsigned char b) {
  if (validSlot(a, kMenuItemSlotNum) && validSlot(b, kMenuItemSlotNum)) {
    // Whole bytes change places, so each "new" mark moves along with its item.
    std::swap(player().menu_item[a], player().menu_item[b]);
  }
  return 0;
}

// Item 5 is stored as 0x85. Item 127 is never added: an empty slot already counts as holding it,
// and without an empty slot there is no room.
int SynGame_AddMenuItemFreeSpace(unsigned char item) {
  // Item numbers have seven bits; 127 is the empty slot itself.
  if (item == kMenuItemNeverAdded || item > kItemBits || findMenuItem(item) >= 0) return 0;
  const int slot = findMenuItem(kMenuItemEmpty);
  if (slot < 0) return 0;
  player().menu_item[slot] = static_cast<unsigned char>(item | kNewMark);
  return 1;
}

// Only notes the item in the player record; the menu slots do not change here.
void SynGame_SetReqAddMenu(unsigned char item) { player().reqGetMenuItem = item; }
unsigned char SynGame_GetReqAddMenu() { return player().reqGetMenuItem; }

int SynGame_SetPlSkillMenu(unsigned char slot, unsigned char value) {
  if (!validSlot(slot, kPlSkillMenuSlotNum)) return 0;
  player().plSkill_menu[slot] = value;
  return 1;
}

unsigned char SynGame_GetPlSkillMenu(unsigned char slot) {
  if (!validSlot(slot, kPlSkillMenuSlotNum)) return kMenuItemEmpty;
  return player().plSkill_menu[slot] & kItemBits;
}

int SynGame_GetPlSkillMenu_new(unsigned char slot) {
  if (!validSlot(slot, kPlSkillMenuSlotNum)) return 0;
  return (player().plSkill_menu[slot] & kNewMark) != 0 ? 1 : 0;
}

int SynGame_SetPlSkillMenu_new(unsigned char slot) {
  if (!validSlot(slot, kPlSkillMenuSlotNum)) return 0;
  player().plSkill_menu[slot] |= kNewMark;
  // The field-menu entry is marked as well, so the mark shows one level up. Clearing the skill
  // slot's mark later leaves that one set; it has its own reset.
  SynGame_SetMenuItem_new(kMenuItemPlSkill);
  return 1;
}

int SynGame_ResetPlSkillMenu_new(unsigned char slot) {
  if (!validSlot(slot, kPlSkillMenuSlotNum)) return 0;
  player().plSkill_menu[slot] &= static_cast<unsigned char>(~kNewMark);
  return 1;
}

void SynGame_GetPlayTime(unsigned short* h, unsigned short* m, unsigned short* s) {
  SynGame_GetDivisionTime(SynGame_GetGameData()->system.play_time, h, m, s);
}

void SynGame_GetInternalPlayTime(unsigned short* h, unsigned short* m, unsigned short* s) {
  SynGame_TimeDivision(SynGame_GetGameData()->system.play_time, h, m, s);
}

void SynGame_GetDivisionTime(unsigned t, unsigned short* h, unsigned short* m, unsigned short* s) {
  // The cap works on seconds, before the division: 3600000 would be 1000:00:00 and comes out as
  // 999:59:59. The internal form skips the cap.
  split(std::min(t, kPlayTimeShownMax), h, m, s);
}

void SynGame_TimeDivision(unsigned t, unsigned short* h, unsigned short* m, unsigned short* s) { split(t, h, m, s); }

int SynGame_SearchPresentCodeEntered(const unsigned short* /*code*/) { return 0; }
int SynGame_GetPresentCodeEntered(int /*n*/) { return 0; }
int SynGame_SetPresentCodeEntered(const unsigned short* /*code*/) { return 0; }
int SynGame_DeletePresentCodeEntered(const unsigned short* /*code*/) { return 0; }
