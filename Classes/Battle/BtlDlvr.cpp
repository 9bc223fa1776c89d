/*
 * Keeps the single battle hand-over record in static storage and gives the rest of the game access
 * to it. Slot getters hand out pointers into the live record, so a change made through one is seen
 * by later readers. Many fields are narrower than the int arguments and cut them to the stored
 * width. BtlDlvr_Init zeroes the whole record before filling in defaults, so values set ahead of
 * it are lost.
 */
#include "Battle/BtlDlvr.h"

#include <cstring>
#include <string>

#include "Text/Utf16String.h"

// The record and its plain fields. The filling from the game state and the write-back are in
// BtlDlvrGameData.cpp.

namespace {

// Slots on each side. The helpers take the side arrays by reference with this length, so resizing
// a side in the header alone stops this file from compiling.
constexpr int kSlots = 4;

// Zeroed at program start, which reads as no monster in each slot; the HP factors become 1.0 only
// in BtlDlvr_Init.
BTLDLVR sDlvr;

BTLDLVR_PARTY* slotOf(BTLDLVR_PARTY (&side)[kSlots], int slot) {
  return slot >= 0 && slot < kSlots ? &side[slot] : nullptr;
}

// Side 0 ally party, 1 enemy party, 2 ally standby, anything else enemy standby.
BTLDLVR_PARTY (&sideOf(int side))[kSlots] {
  switch (side) {
    case 0: return sDlvr.ally_party;
    case 1: return sDlvr.enmy_party;
    case 2: return sDlvr.ally_standby;
    default: return sDlvr.enmy_standby;
  }
}

// Turns an avatar number into a model number by table: avatar 3 gives 53. Avatar 2 and numbers
// outside 0-6 give 0, the value that selects the side's figure model.
int tamerModel(int avatar) {
  static const int kModels[] = {3, 2, 0, 53, 54, 1, 55};
  return avatar >= 0 && avatar < 7 ? kModels[avatar] : 0;
}

// The text's own end is trusted: nothing past it, nor past the 18-unit area, is read.
void storeTeamName(char16_t* name, const char16_t* text) {
  // Clears the area first so a short name leaves no tail of a longer one. Units 18 to 35 of the
  // name are not touched.
  std::memset(name, 0, kBtlDlvrTeamNameArea * sizeof(char16_t));
  if (text == nullptr) return;
  for (int i = 0; i < kBtlDlvrTeamNameArea && text[i] != 0; ++i) name[i] = text[i];
}

void storeTeamNameUtf8(char16_t* name, const char* utf8) {
  const std::u16string text =
      utf8 != nullptr ? Corvane::Utility::String::toUtf16(reinterpret_cast<const signed char*>(utf8)) : u"";
  // The converted text lives in a local until this call returns, which keeps the c_str pointer
  // valid during the copy.
  storeTeamName(name, text.c_str());
}

// Any non-zero side means the enemy name, so the index stays within the two names.
char16_t* teamName(int side) { return sDlvr.team_name[side != 0 ? 1 : 0]; }

}  // namespace

BTLDLVR* BtlDlvr_GetBtlDlvr() { return &sDlvr; }

BTLDLVR_PARTY* BtlDlvr_GetPartyAllyInfo(int slot) { return slotOf(sDlvr.ally_party, slot); }

BTLDLVR_PARTY* BtlDlvr_GetPartyEnmyInfo(int slot) { return slotOf(sDlvr.enmy_party, slot); }

BTLDLVR_PARTY* BtlDlvr_GetStnbyAllyInfo(int slot) { return slotOf(sDlvr.ally_standby, slot); }

BTLDLVR_PARTY* BtlDlvr_GetStnbyEnmyInfo(int slot) { return slotOf(sDlvr.enmy_standby, slot); }

// An answer of 0 can also be the stored value, so it does not by itself prove a bad slot.
int BtlDlvr_GetPartyEnmyId(int slot) {
  const BTLDLVR_PARTY* p = BtlDlvr_GetPartyEnmyInfo(slot);
  return p != nullptr ? p->param_id : 0;
}

void BtlDlvr_CopyAllyParty(const BTLDLVR_PARTY* record, int slot) {
  BTLDLVR_PARTY* p = BtlDlvr_GetPartyAllyInfo(slot);
  // Replaces the whole slot, param_id included; a null record or a bad slot leaves everything
  // unchanged.
  if (p != nullptr && record != nullptr) *p = *record;
}

void BtlDlvr_CopyEnmyParty(const BTLDLVR_PARTY* record, int slot) {
  BTLDLVR_PARTY* p = BtlDlvr_GetPartyEnmyInfo(slot);
  if (p != nullptr && record != nullptr) *p = *record;
}

// Exchanges contents, not addresses: a pointer taken to a slot earlier shows the other monster
// afterwards. With side 0, slot 1 and a uid held in ally standby slot 2, ally_party[1] and
// ally_standby[2] trade all their data.
int BtlDlvr_SwapBtlDlvrParty(int side, int slot, unsigned uid) {
  if (slot < 0 || slot >= kSlots) return 0;
  BTLDLVR_PARTY& target = sideOf(side)[slot];
  // The low bit of side picks the group: 0 and 2 are ally, 1 and 3 enemy.
  const bool enemy = (side & 1) != 0;
  BTLDLVR_PARTY(&party)[kSlots] = enemy ? sDlvr.enmy_party : sDlvr.ally_party;
  BTLDLVR_PARTY(&standby)[kSlots] = enemy ? sDlvr.enmy_standby : sDlvr.ally_standby;
  BTLDLVR_PARTY* found = nullptr;
  // The party is searched before the standby and the first match wins, should a uid occur twice.
  for (int i = 0; i < kSlots && found == nullptr; ++i) {
    if (party[i].info.uid == uid) found = &party[i];
  }
  for (int i = 0; i < kSlots && found == nullptr; ++i) {
    if (standby[i].info.uid == uid) found = &standby[i];
  }
  if (found == nullptr) return 0;
  // A uid already in the target slot counts as success without any copying.
  if (found != &target) {
    const BTLDLVR_PARTY held = target;
    target = *found;
    *found = held;
  }
  return 1;
}

// Looks through party and standby of the group chosen by the low bit of side. Only uid is
// compared; kind plays no part.
int BtlDlvr_CheckUid(int side, unsigned uid) {
  const bool enemy = (side & 1) != 0;
  const BTLDLVR_PARTY(&party)[kSlots] = enemy ? sDlvr.enmy_party : sDlvr.ally_party;
  const BTLDLVR_PARTY(&standby)[kSlots] = enemy ? sDlvr.enmy_standby : sDlvr.ally_standby;
  for (int i = 0; i < kSlots; ++i) {
    if (party[i].info.uid == uid || standby[i].info.uid == uid) return 1;
  }
  return 0;
}

// Answers the former amount, so a caller can restore it. BtlDlvr_ReturnToGameDataOther later hands
// this gold to the game state.
int BtlDlvr_SetGold(int gold) {
  const int before = sDlvr.gold;
  sDlvr.gold = gold;
  return before;
}

int BtlDlvr_GetGold() { return sDlvr.gold; }

int BtlDlvr_SetMapId(int map) {
  const int before = sDlvr.map_id;
  sDlvr.map_id = static_cast<uint8_t>(map);
  return before;
}

int BtlDlvr_GetMapId() { return sDlvr.map_id; }

void BtlDlvr_SetPreAtckUp(int mode) { sDlvr.pre_atck_up = static_cast<uint8_t>(mode); }

int BtlDlvr_GetPreAtckUp() { return sDlvr.pre_atck_up; }

void BtlDlvr_SetLevelUpFg(int n) {
  // Bits add up until BtlDlvr_ClearLevelUpFg: slots 0 and 2 together give 5. Numbers outside the
  // eight bits are ignored, which also keeps the shift valid.
  if (n >= 0 && n < 8) sDlvr.level_up_fg = static_cast<uint8_t>(sDlvr.level_up_fg | (1u << n));
}

void BtlDlvr_ClearLevelUpFg() { sDlvr.level_up_fg = 0; }

int BtlDlvr_GetLevelUpFg() { return sDlvr.level_up_fg; }

void BtlDlvr_SetFinMode(int mode) { sDlvr.fin_mode = static_cast<uint8_t>(mode); }

int BtlDlvr_GetFinMode() { return sDlvr.fin_mode; }

void BtlDlvr_SetBossFlg(int flag) { sDlvr.boss_flg = static_cast<uint8_t>(flag); }

int BtlDlvr_GetBossFlg() { return sDlvr.boss_flg; }

void BtlDlvr_SetMagazineFlg(int flag) { sDlvr.magazine_flg = static_cast<uint8_t>(flag); }

int BtlDlvr_GetMagazineFlg() { return sDlvr.magazine_flg; }

// Stored as a signed byte, so small negative counts come back unchanged.
void BtlDlvr_SetFineCount(int count) { sDlvr.fine_count = static_cast<int8_t>(count); }

int BtlDlvr_GetFineCount() { return sDlvr.fine_count; }

unsigned BtlDlvr_SetRndSeed(unsigned seed) {
  const unsigned before = sDlvr.rnd_seed;
  sDlvr.rnd_seed = seed;
  return before;
}

unsigned BtlDlvr_GetRndSeed() { return sDlvr.rnd_seed; }

int BtlDlvr_SetEnemyThink(int flag) {
  const int before = sDlvr.enemy_think;
  sDlvr.enemy_think = static_cast<uint8_t>(flag);
  return before;
}

int BtlDlvr_GetEnemyThink() { return sDlvr.enemy_think; }

unsigned BtlDlvr_SetBgm(unsigned bgm) {
  const unsigned before = sDlvr.bgm;
  sDlvr.bgm = bgm;
  return before;
}

unsigned BtlDlvr_GetBgm() { return sDlvr.bgm; }

void BtlDlvr_SetTurnCnt(int count) { sDlvr.turn_cnt = static_cast<uint16_t>(count); }

int BtlDlvr_GetTurnCnt() { return sDlvr.turn_cnt; }

// Both values are set in one call so that the two getters describe the same result.
void BtlDlvr_SetSctResult(int partyNo, unsigned uid) {
  sDlvr.sct_result_party_no = static_cast<uint8_t>(partyNo);
  sDlvr.sct_result_uid = uid;
}

int BtlDlvr_GetSctResultPartyNo() { return sDlvr.sct_result_party_no; }

unsigned BtlDlvr_GetSctResultUid() { return sDlvr.sct_result_uid; }

void BtlDlvr_SetDispPrm(int flag) { sDlvr.disp_prm = static_cast<uint8_t>(flag); }

// Narrows any non-zero stored value to 1, unlike the getters that answer the raw number.
int BtlDlvr_GetDispPrm() { return sDlvr.disp_prm != 0 ? 1 : 0; }

void BtlDlvr_SetExpGoldDisp(int mode) { sDlvr.exp_gold_disp = static_cast<uint8_t>(mode); }

int BtlDlvr_GetExpGoldDisp() { return sDlvr.exp_gold_disp; }

// Replaces all four factors at once. BtlDlvr_Init sets each to 1.0, the same value the getter
// gives for a bad slot.
void BtlDlvr_SetEnmyOffsetHP(float f0, float f1, float f2, float f3) {
  sDlvr.enmy_offset_hp[0] = f0;
  sDlvr.enmy_offset_hp[1] = f1;
  sDlvr.enmy_offset_hp[2] = f2;
  sDlvr.enmy_offset_hp[3] = f3;
}

float BtlDlvr_GetEnmyOffsetHP(int slot) { return slot >= 0 && slot < kSlots ? sDlvr.enmy_offset_hp[slot] : 1.0f; }

// Each status is kept as a signed byte and widened again by the getter, so negative values survive
// within -128 to 127.
void BtlDlvr_SetEnmyFieldStatus(int s0, int s1, int s2, int s3) {
  sDlvr.enmy_field_status[0] = static_cast<int8_t>(s0);
  sDlvr.enmy_field_status[1] = static_cast<int8_t>(s1);
  sDlvr.enmy_field_status[2] = static_cast<int8_t>(s2);
  sDlvr.enmy_field_status[3] = static_cast<int8_t>(s3);
}

int BtlDlvr_GetEnmyFieldStatus(int slot) { return slot >= 0 && slot < kSlots ? sDlvr.enmy_field_status[slot] : 0; }

void BtlDlvr_SetDropItemFlag(int flag) { sDlvr.drop_item_flg = static_cast<uint8_t>(flag); }

bool BtlDlvr_IsDropItemFlag() { return sDlvr.drop_item_flg != 0; }

void BtlDlvr_SetGetupFlag(int flag) { sDlvr.getup_flg = static_cast<uint8_t>(flag); }

bool BtlDlvr_IsGetupFlag() { return sDlvr.getup_flg != 0; }

void BtlDlvr_SetAllyCustomMonster(const CUSTOMMONSTER_PARAM* record) {
  if (record != nullptr) sDlvr.ally_custom_monster = *record;
}

// Writes just the four parts and the character; any other content of the record stays as the
// pointer form or BtlDlvr_Init left it.
void BtlDlvr_SetAllyCustomMonster(int p0, int p1, int p2, int p3, int character) {
  CUSTOMMONSTER_PARAM& c = sDlvr.ally_custom_monster;
  c.parts_id[0] = static_cast<uint8_t>(p0);
  c.parts_id[1] = static_cast<uint8_t>(p1);
  c.parts_id[2] = static_cast<uint8_t>(p2);
  c.parts_id[3] = static_cast<uint8_t>(p3);
  c.character = static_cast<uint8_t>(character);
}

CUSTOMMONSTER_PARAM* BtlDlvr_GetAllyCustomMonster() { return &sDlvr.ally_custom_monster; }

// A null record keeps the earlier one. Filling the enemy party for battle type 3 overwrites this
// same record.
void BtlDlvr_SetEnmyCustomMonster(const CUSTOMMONSTER_PARAM* record) {
  if (record != nullptr) sDlvr.enmy_custom_monster = *record;
}

void BtlDlvr_SetEnmyCustomMonster(int p0, int p1, int p2, int p3, int character) {
  CUSTOMMONSTER_PARAM& c = sDlvr.enmy_custom_monster;
  c.parts_id[0] = static_cast<uint8_t>(p0);
  c.parts_id[1] = static_cast<uint8_t>(p1);
  c.parts_id[2] = static_cast<uint8_t>(p2);
  c.parts_id[3] = static_cast<uint8_t>(p3);
  c.character = static_cast<uint8_t>(character);
}

CUSTOMMONSTER_PARAM* BtlDlvr_GetEnmyCustomMonster() { return &sDlvr.enmy_custom_monster; }

void BtlDlvr_SetAllyHuman(int model, int outfit) {
  sDlvr.ally_human.model = static_cast<uint8_t>(model);
  sDlvr.ally_human.outfit = static_cast<uint8_t>(outfit);
}

void BtlDlvr_SetEnmyHuman(int model, int outfit) {
  sDlvr.enmy_human.model = static_cast<uint8_t>(model);
  sDlvr.enmy_human.outfit = static_cast<uint8_t>(outfit);
}

BTLDLVR_HUMAN* BtlDlvr_GetAllyHuman(int i) {
  if (i == 0) return &sDlvr.ally_human;
  return i == 1 ? &sDlvr.enmy_human : nullptr;
}

BTLDLVR_HUMAN* BtlDlvr_GetEnmyHuman(int i) { return i == 0 ? &sDlvr.enmy_human : nullptr; }

void BtlDlvr_SettingWifiMasterEnmyHuman(const WIFI_MASTER_PARTY* party) {
  if (party == nullptr) return;
  const WIFI_OPPONENT_HEADER& h = party->header;
  // Figure data forces model 0 whatever the avatar; without it avatar 4 gives 54. The figure
  // itself is not stored here but through BtlDlvr_SetFigureInfo.
  BtlDlvr_SetEnmyHuman(h.is_figure_data != 0 ? 0 : tamerModel(h.avatar_id), h.cloth);
}

void BtlDlvr_SetFigureInfo(int side, const Corvane::ChangeCode::DummyFigStoreData* figure) {
  // Null keeps the figure already held, so passing null does not clear it.
  if (figure != nullptr) sDlvr.figure_info[side != 0 ? 1 : 0] = *figure;
}

Corvane::ChangeCode::DummyFigStoreData* BtlDlvr_GetFigureInfo(int side) {
  return &sDlvr.figure_info[side != 0 ? 1 : 0];
}

void BtlDlvr_SetTeamName(const char16_t* text, int side) { storeTeamName(teamName(side), text); }

void BtlDlvr_SetTeamName(const char* utf8, int side) { storeTeamNameUtf8(teamName(side), utf8); }

// The communication forms write the enemy side's name.
void BtlDlvr_SetCommunicationTeamName(const char16_t* text) { storeTeamName(teamName(1), text); }

void BtlDlvr_SetCommunicationTeamName(const char* utf8) { storeTeamNameUtf8(teamName(1), utf8); }

const char16_t* BtlDlvr_GetTeamName(int side) { return teamName(side); }

int BtlDlvr_GetTeamNameNum(int side) {
  const char16_t* name = teamName(side);
  // Counts 16-bit units, not characters: a surrogate pair counts as two. The bound is needed
  // because a name using all 36 units has no terminator.
  int n = 0;
  while (n < kBtlDlvrTeamNameUnits && name[n] != 0) ++n;
  return n;
}
