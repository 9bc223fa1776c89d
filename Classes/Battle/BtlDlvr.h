#pragma once

#include <cstddef>
#include <cstdint>

#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlSts.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"
#include "GameData/Toler.h"
#include "GameData/WiFiData.h"

struct PROFILE_PERSONAL_DATA;
namespace Communication {
struct PLAYER_DATA;
}

// The battle hand-over record: the one record through which the game hands a battle to the
// battle engine and takes the outcome back. Sides: 0 ally party, 1 enemy party, 2 ally
// standby, 3 enemy standby; sides 0 and 2 form the ally group, 1 and 3 the enemy group.

// Everything fixed about one monster of a battle; each monster in battle points at its own.
struct BTLMNSINFO {
  struct DROP {
    uint16_t item;
    uint16_t rarity;
  };

  uint32_t uid;  // the kept monster's uid; 4 x side + slot for table enemies
  int32_t exp;
  uint32_t act_flg[16];  // usable actions; a table enemy keeps its six AI actions in front
  int16_t act_list[64];  // menu order, -1 after the last
  int32_t gold;
  int16_t kind;  // 0 or less: no monster
  int16_t icon;
  int16_t sct_value;
  int32_t gold_extra;
  OPTIONAL_FEAT optional_feat;
  INDIVIDUAL_PARAM individual_param;
  SCT_MNS_PARAM sct_prm;
  FEAT feat;
  TOLER_STRC toler;
  uint8_t step;
  uint8_t sct_rate;
  uint8_t kind_num;
  uint8_t skill_num;
  uint8_t intel_level;
  uint8_t ai_type;
  uint8_t couple_plus;
  uint8_t absent;
  uint8_t sex;
  uint8_t couple_count;
  uint8_t first_meet;
  int8_t sct_bonus;
  uint8_t guest_flg;
  uint8_t always_getup;
  uint16_t item;
  uint8_t name[28];
  DROP drop[2];
  MONSTER_SKILL skill[6];
  MONSTER_FAMILY family;
  MONSTER_PARAM prm;
  BTLSTS sts;
  int16_t revise[8];
  uint16_t act_record[10];
  uint8_t sts_efc[91];
  uint8_t end_state;  // 0 alive, 1 dead, 2 absent, 3 no monster
  uint8_t carried;
  uint8_t act_record_cnt;
  uint8_t boss_class;
  uint8_t reserved_995[9];  // brings a slot to its 1,008 bytes
};
static_assert(sizeof(BTLMNSINFO) == 1004, "BTLMNSINFO");
static_assert(offsetof(BTLMNSINFO, act_flg) == 8, "BTLMNSINFO.act_flg");
static_assert(offsetof(BTLMNSINFO, act_list) == 72, "BTLMNSINFO.act_list");
static_assert(offsetof(BTLMNSINFO, kind) == 204, "BTLMNSINFO.kind");
static_assert(offsetof(BTLMNSINFO, gold_extra) == 212, "BTLMNSINFO.gold_extra");
static_assert(offsetof(BTLMNSINFO, feat) == 252, "BTLMNSINFO.feat");
static_assert(offsetof(BTLMNSINFO, toler) == 412, "BTLMNSINFO.toler");
static_assert(offsetof(BTLMNSINFO, item) == 458, "BTLMNSINFO.item");
static_assert(offsetof(BTLMNSINFO, name) == 460, "BTLMNSINFO.name");
static_assert(offsetof(BTLMNSINFO, skill) == 496, "BTLMNSINFO.skill");
static_assert(offsetof(BTLMNSINFO, prm) == 612, "BTLMNSINFO.prm");
static_assert(offsetof(BTLMNSINFO, sts) == 680, "BTLMNSINFO.sts");
static_assert(offsetof(BTLMNSINFO, boss_class) == 994, "BTLMNSINFO.boss_class");
static_assert(offsetof(BTLMNSINFO, reserved_995) == 995, "BTLMNSINFO reserved 995");

struct BTLDLVR_PARTY {
  int32_t param_id;  // enemy parameter row, or the master number in slot 0 of a master's party
  BTLMNSINFO info;
};
static_assert(sizeof(BTLDLVR_PARTY) == 1008, "BTLDLVR_PARTY");
static_assert(offsetof(BTLDLVR_PARTY, info) == 4, "BTLDLVR_PARTY.info");

struct BTLDLVR_HUMAN {
  uint8_t model;  // 0: the figure model of the side's figure_info
  uint8_t outfit;
};

struct BTLDLVR {
  int32_t gold;
  uint32_t rnd_seed;
  uint32_t bgm;
  uint32_t sct_result_uid;
  uint16_t turn_cnt;
  uint8_t fin_mode;
  uint8_t level_up_fg;  // bit n: party slot n levelled up
  uint8_t boss_flg;
  uint8_t pre_atck_up;
  uint8_t magazine_flg;
  uint8_t enemy_think;
  uint8_t sct_result_party_no;
  uint8_t disp_prm;
  uint8_t exp_gold_disp;
  int8_t fine_count;
  float enmy_offset_hp[4];
  int8_t enmy_field_status[4];
  BTLDLVR_PARTY ally_party[4];
  BTLDLVR_PARTY enmy_party[4];
  BTLDLVR_PARTY ally_standby[4];
  BTLDLVR_PARTY enmy_standby[4];
  CUSTOMMONSTER_PARAM ally_custom_monster;
  CUSTOMMONSTER_PARAM enmy_custom_monster;
  uint8_t map_id;
  uint8_t drop_item_flg;
  uint8_t getup_flg;
  BTLDLVR_HUMAN ally_human;
  BTLDLVR_HUMAN enmy_human;
  Corvane::ChangeCode::DummyFigStoreData figure_info[2];
  char16_t team_name[2][36];  // zero-terminated unless all 36 units are used
};

constexpr int kBtlDlvrTeamNameUnits = 36;
// The area a team-name setter writes.
constexpr int kBtlDlvrTeamNameArea = 18;

void BtlDlvr_Init();
BTLDLVR* BtlDlvr_GetBtlDlvr();

// Slots 0-3 of a side; null for a slot outside them.
BTLDLVR_PARTY* BtlDlvr_GetPartyAllyInfo(int slot);
BTLDLVR_PARTY* BtlDlvr_GetPartyEnmyInfo(int slot);
BTLDLVR_PARTY* BtlDlvr_GetStnbyAllyInfo(int slot);
BTLDLVR_PARTY* BtlDlvr_GetStnbyEnmyInfo(int slot);
// 0 for a slot outside 0-3.
int BtlDlvr_GetPartyEnmyId(int slot);
void BtlDlvr_CopyAllyParty(const BTLDLVR_PARTY* record, int slot);
void BtlDlvr_CopyEnmyParty(const BTLDLVR_PARTY* record, int slot);
// Fills the slot from a kept monster; a null monster only marks the slot empty (answers 0).
int BtlDlvr_CopyDlvrPartyFromMonsterInfo(BTLDLVR_PARTY* slot, const MONSTER_INFO* monster);

// By battle type (Btl_GetBtlType).
void BtlDlvr_SetAllyParty();
void BtlDlvr_SetAllyStandby();
void BtlDlvr_SetEnmyParty(int a, int b, int c, int d);
void BtlDlvr_SetEnmyStandby(int a, int b, int c, int d);
void BtlDlvr_SetEnmyFirstMeet(int f0, int f1, int f2, int f3);
// Exchanges slot `slot` of `side` with the slot of the same group holding uid; 0 when none does.
int BtlDlvr_SwapBtlDlvrParty(int side, int slot, unsigned uid);
int BtlDlvr_CheckUid(int side, unsigned uid);

int BtlDlvr_SetGold(int gold);
int BtlDlvr_GetGold();
int BtlDlvr_SetMapId(int map);
int BtlDlvr_GetMapId();
void BtlDlvr_SetPreAtckUp(int mode);
int BtlDlvr_GetPreAtckUp();
void BtlDlvr_SetLevelUpFg(int n);
void BtlDlvr_ClearLevelUpFg();
int BtlDlvr_GetLevelUpFg();
void BtlDlvr_SetFinMode(int mode);
int BtlDlvr_GetFinMode();
void BtlDlvr_SetBossFlg(int flag);
int BtlDlvr_GetBossFlg();
void BtlDlvr_SetMagazineFlg(int flag);
int BtlDlvr_GetMagazineFlg();
void BtlDlvr_SetFineCount(int count);
int BtlDlvr_GetFineCount();
unsigned BtlDlvr_SetRndSeed(unsigned seed);
unsigned BtlDlvr_GetRndSeed();
int BtlDlvr_SetEnemyThink(int flag);
int BtlDlvr_GetEnemyThink();
unsigned BtlDlvr_SetBgm(unsigned bgm);
unsigned BtlDlvr_GetBgm();
void BtlDlvr_SetTurnCnt(int count);
int BtlDlvr_GetTurnCnt();
void BtlDlvr_SetSctResult(int partyNo, unsigned uid);
int BtlDlvr_GetSctResultPartyNo();
unsigned BtlDlvr_GetSctResultUid();
void BtlDlvr_SetDispPrm(int flag);
int BtlDlvr_GetDispPrm();
void BtlDlvr_SetExpGoldDisp(int mode);
int BtlDlvr_GetExpGoldDisp();
void BtlDlvr_SetEnmyOffsetHP(float f0, float f1, float f2, float f3);
// 1.0 for a slot outside 0-3.
float BtlDlvr_GetEnmyOffsetHP(int slot);
void BtlDlvr_SetEnmyFieldStatus(int s0, int s1, int s2, int s3);
int BtlDlvr_GetEnmyFieldStatus(int slot);
void BtlDlvr_SetDropItemFlag(int flag);
bool BtlDlvr_IsDropItemFlag();
void BtlDlvr_SetGetupFlag(int flag);
bool BtlDlvr_IsGetupFlag();
void BtlDlvr_SetAllyCustomMonster(const CUSTOMMONSTER_PARAM* record);
void BtlDlvr_SetAllyCustomMonster(int p0, int p1, int p2, int p3, int character);
CUSTOMMONSTER_PARAM* BtlDlvr_GetAllyCustomMonster();
void BtlDlvr_SetEnmyCustomMonster(const CUSTOMMONSTER_PARAM* record);
void BtlDlvr_SetEnmyCustomMonster(int p0, int p1, int p2, int p3, int character);
CUSTOMMONSTER_PARAM* BtlDlvr_GetEnmyCustomMonster();

void BtlDlvr_SetAllyHuman(int model, int outfit);
void BtlDlvr_SetEnmyHuman(int model, int outfit);
// The tamer i places after the group's own: ally 0 and 1 are the ally and the enemy tamer;
// null past the two.
BTLDLVR_HUMAN* BtlDlvr_GetAllyHuman(int i);
BTLDLVR_HUMAN* BtlDlvr_GetEnmyHuman(int i);
void BtlDlvr_SettingWifiMasterEnmyHuman(const WIFI_MASTER_PARTY* party);
void BtlDlvr_SettingCommunicationBtlHuman(const Communication::PLAYER_DATA* ally,
                                          const Communication::PLAYER_DATA* enemy);
void BtlDlvr_SettingCommunicationBtlHuman();
void BtlDlvr_SettingProfileBtlHuman(int avatar, int outfit, const Corvane::ChangeCode::DummyFigStoreData* figure);
void BtlDlvr_SettingProfileBtlHuman(const PROFILE_PERSONAL_DATA* opponent,
                                    const Corvane::ChangeCode::DummyFigStoreData* figure);
void BtlDlvr_SetFigureInfo(int side, const Corvane::ChangeCode::DummyFigStoreData* figure);
Corvane::ChangeCode::DummyFigStoreData* BtlDlvr_GetFigureInfo(int side);

// The 16-bit forms copy up to the text's terminator, at most 18 units, into the first 18
// units of the name; the 8-bit forms convert from UTF-8 first.
void BtlDlvr_SetTeamName(const char16_t* text, int side);
void BtlDlvr_SetTeamName(const char* utf8, int side);
void BtlDlvr_SetCommunicationTeamName(const char16_t* text);
void BtlDlvr_SetCommunicationTeamName(const char* utf8);
const char16_t* BtlDlvr_GetTeamName(int side);
int BtlDlvr_GetTeamNameNum(int side);

// Monsters (once per battle), gold and the magazine flag back into the game state.
void BtlDlvr_ReturnToGameData();
void BtlDlvr_ReturnToGameDataMonster();
void BtlDlvr_ReturnToGameDataOther();
