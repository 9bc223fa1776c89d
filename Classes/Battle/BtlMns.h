#pragma once

#include <cstdint>

#include "Battle/AbilityPoint.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlSts.h"
#include "GameData/MonsterInfo.h"
#include "Mobile/MathType.h"

class BattleCharacter;

constexpr int kBtlMnsSideNum = 4;
constexpr int kBtlMnsSlotNum = 4;
constexpr int kBtlMnsActListNum = 64;
constexpr int kBtlMnsActRecordNum = 10;
constexpr int kBtlMnsCowardNum = 5;
constexpr int kBtlMnsManeNum = 19;
constexpr int kBtlMnsActFeatNum = 2048;

// One monster in battle: sides 0 ally party, 1 enemy party, 2 ally standby, 3 enemy standby,
// slots 0-3. Everything fixed about it stays in its hand-over slot (info).
struct BTLMNS {
  BattleCharacter* chr = nullptr;
  BTLMNSINFO* info = nullptr;
  MONSTER_PARAM prm{};
  BTLPARAM btlparam;
  uint8_t lvup_cnt;
  uint16_t skill_point_add;
  int16_t revise[8];    // max HP, max MP, attack, defence, agility, wisdom, two spare
  int16_t swap_prm[8];  // the second set while status 62 is on
  int16_t down_hpmax;
  int16_t down_mpmax;
  BTLSTS sts;
  BTLSTS sts_turn_init;
  uint8_t exist;
  uint8_t side;
  uint8_t slot;
  uint8_t retry_slot;
  int16_t fade_frame;
  uint8_t ai_kind;
  uint8_t act_num;
  uint8_t flee_state;
  uint8_t death_state;
  float pos[3];
  float dir;
  uint32_t act_feat[kBtlMnsActFeatNum / 32];
  uint16_t last_act;
  uint16_t last_dmg_frm;
  uint16_t reflect_kind;
  uint16_t def_efc;
  uint16_t def_msg;
  int16_t death_act;
  int32_t hit_dmg[4];
  int32_t hit_dmg2[4];
  int8_t mot_wait;
  uint8_t mot_reserve;
  uint8_t mot_dmg_num;
  uint8_t hit_cnt;
  int8_t efc_hdl;
  uint8_t ai_start_point;
  uint8_t tactics_turn_init;
  uint16_t btl_flg;
  uint16_t act_list[kBtlMnsActListNum];
  int8_t sts_efc[kBtlStsNum];
  int8_t sts_efc_hdl[22];
  uint32_t sts_cancel[3];
  float dir_pending;
  uint8_t dir_mode;
  uint8_t act_cnt;
  uint8_t burst_mark;
  uint8_t act_record_cnt;
  uint16_t act_record[kBtlMnsActRecordNum];
  uint8_t combo;
  uint8_t overlap;
  uint16_t coward[kBtlMnsCowardNum];
  uint16_t mane_list[kBtlMnsManeNum];
  int16_t mane_cnt;
  int16_t dmg_turn;
  int16_t hp_ref;
  int16_t hp_turn_init;
  int16_t mp_used;
  int16_t tension_saved;
  uint8_t boss_class;
  uint8_t last_sts;  // the status last added
  uint8_t ct_sts;    // the status a trait 104/604 answers with, kept when it triggers
};

// NO_SCOUT: the monster can never be scouted (answered as code 3).
enum {
  BTLMNS_FLG_PAUSE = 0x1,
  BTLMNS_FLG_PAUSE_IDLE = 0x2,
  BTLMNS_FLG_RETHINK = 0x4,
  BTLMNS_FLG_NO_TENSION_KEEP = 0x20,
  BTLMNS_FLG_NO_SCOUT = 0x40
};

// --- the sixteen monsters, their building and writing back ---
void BtlMns_AllClearChangeParam();
void BtlMns_Init();
int BtlMns_CopyDlvrToMns();
int BtlMns_SetEncountAiStartPoint(bool first);
int BtlMns_ReadSideMnsterData(int side);
int BtlMns_ReadAllMonsterData();
int BtlMns_ReleaseSideMonsterData(int side);
int BtlMns_ReleaseAllMonsterData();
int BtlMns_CopyMnsToDlvr(bool scaleBack);
int BtlMns_CopyAllyMnsToDlvr();
void BtlMns_InitBackupStatusDisp();
void BtlMns_SetBackupStatus(BTLMNS* m);
void BtlMns_AllClearBackupStatus();
void BtlMns_Update();
void BtlMns_SetDisp(int side, int slot, bool on);

BTLMNS* BtlMns_GetBtlMns(int side, int slot);
unsigned BtlMns_GetBtlMnsUid(int side, int slot);
BTLMNS* BtlMns_GetBtlMnsSetUid(int side, unsigned uid);
int BtlMns_GetPrtyNum(int side);
int BtlMns_GetAlivePrtyNum(int side);
int BtlMns_GetAlivePrtySize(int side);
int BtlMns_GetDeathPrtySize(int side);
int BtlMns_CheckAnnihilate(int side);
void BtlMns_SwapBtlOnlyInfo(BTLMNS* a, BTLMNS* b);
void BtlMns_SetCombo(BTLMNS* m, bool f);
bool BtlMns_GetCombo(const BTLMNS* m);
void BtlMns_SetComboFlagAll(bool f);
void BtlMns_SetOverlap(BTLMNS* m, bool f);
bool BtlMns_GetOverlap(const BTLMNS* m);
void BtlMns_SetOverlapFlagAll(bool f);
// Trait marks 0-2047; others are ignored (read as clear).
void BtlMns_SetActFeat(BTLMNS* m, int n);
bool BtlMns_IsActFeat(const BTLMNS* m, int n);
void BtlMns_ClearActFeat(BTLMNS* m, int n);
void BtlMns_AllActFeat(BTLMNS* m);
void BtlMns_InitFeatEfcAll();
BTLMNS* BtlMns_GetEnemyLastDead();
void BtlMns_SetEnemyLastDead(BTLMNS* m);

// --- battle parameters ---
int BtlMns_GetPrmHpMax(BTLMNS* m, bool useSwap, bool useDown);
int BtlMns_GetPrmMpMax(BTLMNS* m, bool useSwap, bool useDown);
int BtlMns_GetPrmHp(const BTLMNS* m);
int BtlMns_GetPrmMp(const BTLMNS* m);
int BtlMns_SetPrmHp(BTLMNS* m, int v);
int BtlMns_SetPrmMp(BTLMNS* m, int v);
int BtlMns_AddPrmHp(BTLMNS* m, int v);
int BtlMns_AddPrmMp(BTLMNS* m, int v);
int BtlMns_SubPrmMp(BTLMNS* m, int cost, bool free, int act);
int BtlMns_SubPrmHpMax(BTLMNS* m, int v);
int BtlMns_SubPrmMpMax(BTLMNS* m, int v);
int BtlMns_GetSubMaxPrm(BTLMNS* m, int value, int which);
int BtlMns_ResetFeatReviseHp(const BTLMNS* m);
int BtlMns_ResetFeatReviseMp(const BTLMNS* m);
int BtlMns_GetPrmAttack(const BTLMNS* m, bool useSwap);
int BtlMns_GetPrmDefense(const BTLMNS* m, bool useSwap);
int BtlMns_GetPrmQuick(const BTLMNS* m, bool useSwap);
int BtlMns_GetPrmWise(const BTLMNS* m, bool useSwap);
int BtlMns_GetPrmQuickAverage(int side);
int BtlMns_GetIntelLevel(const BTLMNS* m);
int BtlMns_GetToler(const BTLMNS* m, int n);
bool BtlMns_CheckMpEnough(BTLMNS* m, int act, bool group);

// --- sizes and large monsters ---
int BtlMns_GetMonsterDataSize(const BTLMNS* m);
int BtlMns_GetMonsterSize(const BTLMNS* m);
int BtlMns_GetMonsterDataOriginalSize(const BTLMNS* m);
int BtlMns_GetMnstrDataSize(const BTLMNS* m);
bool BtlMns_CheckLargeOverAtck(const BTLMNS* m);
bool BtlMns_CheckAllRngAtck(const BTLMNS* m, int a);
bool BtlMns_GetLarge(const BTLMNS* m);
bool BtlMns_CheckLargeMonster(const BTLMNS* m);
bool BtlMns_CheckTeraMonster(const BTLMNS* m);
bool BtlMns_CheckOriginalTeraMonster(const BTLMNS* m);
int BtlMns_GetLargeOverNo(const BTLMNS* m);
int BtlMns_GetLargeOverNoOriginal(const BTLMNS* m);
bool BtlMns_IsArousalScaleChange(const BTLMNS* m);
bool BtlMns_IsArousalScaleUp(const BTLMNS* m);
bool BtlMns_IsArousalMultAtck(const BTLMNS* m);
int BtlMns_GetForceCameraID(const BTLMNS* m);
bool BtlMns_CheckPrtyMonsterDataSize(int side, int d);
bool BtlMns_CheckPrtyMonsterDataOriginalSize(int side, int d);
bool BtlMns_CheckSmallLargePrty(int side);
bool BtlMns_CheckPrtyScaleUpMiddleMonster(int side);
bool BtlMns_CheckPrtyAliveLargeMonster(const BTLMNS* m);
int BtlMns_GetSideLargeOverSize(int side);
int BtlMns_GetPrtyLargeOverNo(int side);
// Writes up to four numbers into list; answers how many.
int BtlMns_GetPrtyLargeOverNoList(int side, int* list);
int BtlMns_GetPrtyLargeKind(int side);
int BtlMns_GetGCamType(int side);
int BtlMns_GetPrtyForceCameraID(int side);
bool BtlMns_GetPrtyForceCameraIDs(int* ids, int side);
float BtlMns_GetBtlScaleSize(int kind, int n, const CUSTOMMONSTER_PARAM* custom);

// --- the formation ---
// A place of the formation: a stand point number of the map (part -1), or for a large
// monster and its companion the large-over number and part 0 or 1 of the pair.
struct BtlMnsPlace {
  int number;
  int part;
};
// The places of a side's slots by its party count; answers how many (0 for other counts).
int BtlMns_GetArrangePlaces(int side, BtlMnsPlace* out);
// The depth a monster stands at: the map's, unless an awakening grew it.
float BtlMns_GetArrangeDepth(const BTLMNS* m, float mapDepth);
// Sides 0 and 1 on the view's map; the sum of their party counts.
int BtlMns_Arrange();
void ArrangeMonster(BTLMNS* m, int n);
void BtlMns_SetPos(BTLMNS* m, const Vop::Mobile::Vector3& p);
// Back to pos and dir (at once, or over 8 frames for a monster below data size 2); 0 when
// the monster does not exist.
int BtlMns_SetMnsFixedPos(BTLMNS* m, bool atOnce);
void BtlMns_SetMnsFixedDir(BTLMNS* m, int frames);
void BtlMns_SetDir(BTLMNS* m, float angle);
void BtlMns_SetDirTarget(BTLMNS* m, const BTLMNS* target);
// One frame of the pending turn.
void BtlMns_UpdateTurn(BTLMNS* m);

// --- what shows on the model ---
// Plays a motion on the model (one leaving the hit motion gets its full alpha back); the
// current motion, 0 without a model.
void BtlMns_SetMotAnim(BTLMNS* m, int motion, bool loop);
int BtlMns_GetMotAnim(const BTLMNS* m);
// Every present monster among the party-count slots of sides 0 and 1.
void BtlMns_SetMotAnimAll(int motion, bool loop);
void BtlMns_SetMotAnimReserve(BTLMNS* m, int motion, int frames);
// Transparency 0 (invisible) to 31; 0 without a model.
void BtlMns_SetAlpha(BTLMNS* m, int alpha);
int BtlMns_GetAlpha(const BTLMNS* m);
// Only a present monster is shown.
void BtlMns_SetDisp(BTLMNS* m, bool show);
bool BtlMns_GetDisp(const BTLMNS* m);
// 1 when every present monster of the side idles (motion 0) or has no model.
int BtlMns_IsAllWait(int side);
// Whether motion frame `frame` is reached: now equals it or lies within the model's step before it;
// always without a model.
bool BtlMns_IsAnimSameStepFrame(const BTLMNS* m, int now, int frame);
// No status effect held, no effect object.
void BtlMns_ClearEffectHandles(BTLMNS* m);
// Hit and one-shot motions back to idle, the reserved motion after its wait.
void BtlMns_UpdateMotion(BTLMNS* m);
// Starts and stops the effects of the statuses whose level changed since the last frame.
void BtlMns_UpdateStatusEffect(BTLMNS* m);
// The monster's held effects are shown while it is present and its model shows.
void BtlMns_UpdateEffectDisp(BTLMNS* m);
// Pauses the model while bit 0 of btl_flg is set, or bit 1 while it idles; lifts the pause it
// made once neither holds.
void BtlMns_UpdatePause(BTLMNS* m);
// A large-over monster in its hit or attack motions hides the normal-size monsters of its
// side and both tamers.
void BtlMns_UpdateLargeOverDisp(const BTLMNS* m);
// One frame of the death sequence (states 1-5) and of the leaving fade.
void BtlMns_UpdateDeath(BTLMNS* m);
void BtlMns_UpdateFlee(BTLMNS* m);
// The lengths of the two fades in frames (shorter in a combo or at a quick level).
int BtlMns_GetDeathFadeFrames();
int BtlMns_GetFleeFadeFrames();

// --- death, revival and replacement ---
bool BtlMns_CheckDeathTarget(BTLMNS* m, int act, int side);
int BtlMns_SetDeath(BTLMNS* m, bool die, int act);
int BtlMns_CheckEndDeathTarget(const BTLMNS* m, int side);
bool BtlMns_CheckDeathEffect(const BTLMNS* m);
int BtlMns_Revive(BTLMNS* m, bool show, int alpha);
bool BtlMns_IsRevive(const BTLMNS* m);
int BtlMns_ReviveStandby(BTLMNS* m);
void BtlMns_RecordEnemyDead(BTLMNS* m);
BTLMNS* BtlMns_GetExsitTarget(int side);
BTLMNS* BtlMns_GetExsitTarget(BTLMNS* m);
int BtlMns_SetZenmetsuChange(int side);
void BtlMns_SetFlee(BTLMNS* m, bool quiet);
int BtlMns_Judge();

// --- turn and round updates ---
void BtlMns_SetStatus(BTLMNS* m, int id, int turns, bool flag);
int BtlMns_AddStatusLevel(BTLMNS* m, int id, int levels, int turns, bool flag);
bool BtlMns_ClrStatus(BTLMNS* m, int id, bool keep);
int BtlMns_ClrStatusAll(BTLMNS* m);
void BtlMns_ClearAllMnsStatus(int side);
void BtlMns_ClearAbsent(BTLMNS* m);
bool BtlMns_CheckAbsent(const BTLMNS* m);
int BtlMns_SetStsAngryAll(int side);
void BtlMns_SetFieldStatus(BTLMNS* m, int code);
inline bool BtlMns_CheckExsit(const BTLMNS* m) {
  return m != nullptr && m->exist != 0 && m->prm.death == 0 && m->info != nullptr && m->info->absent == 0;
}
bool BtlMns_CheckAction(const BTLMNS* m);
bool BltMns_CheckActionTurnInit(const BTLMNS* m);
bool BtlMns_CheckSelectOrder(const BTLMNS* m);
bool BtlMns_CheckSelectTactics(const BTLMNS* m);
bool BtlMns_CheckScoutAttack(const BTLMNS* m);
bool BtlMns_CheckActSuccess(BTLMNS* m);
bool BtlMns_IsManualAI(int side);
bool BtlMns_IsTensionAtckPenetrationSts(const BTLMNS* m, int act, bool skip);
bool BtlMns_CheckIronBody(const BTLMNS* m);
bool BtlMns_CheckReflectSts(const BTLMNS* m, int id);
bool BtlMns_IsHitDmg(const BTLMNS* m);
bool BtlMns_IsHitDmg(const BTLMNS* m, const BTLMNS* target);
bool BtlMns_CheckStsTurnCancel(const BTLMNS* m, int id);
void BtlMns_SetTurnInitStatusAll();
void BtlMns_SetTurnInitTacticsAll();
void BtlMns_InitTurnRecord();
void BtlMns_TurnUpdate(BTLMNS* m, bool own);
void BtlMns_RoundUpdate();
void BtlMns_ReqReThinkAll(bool on);
void BtlMns_ReThinkAll();
int BtlMns_GetActCnt(const BTLMNS* m);
void BtlMns_SetActCntAll(int side);
void BtlMns_CheckActCntReservedAct(int side);
int BtlMns_GetCoward(BTLMNS* m);
void BtlMns_SetCowardAll(int side);
int BtlMns_PopStsTurnCancel(BTLMNS* m);
void BtlMns_ResetAllStsTurnCancel(BTLMNS* m);
void BtlMns_ClearOldStatus(BTLMNS* m);
int BtlMns_SetDefEfc(BTLMNS* m);
int BtlMns_ResetDefSts(BTLMNS* m);
int BtlMns_IsDefRefFeatMsg(const BTLMNS* m);
int BtlMns_GetHitDmgTotal(const BTLMNS* m);
// The saturating sum of two hit values, as the total adds them.
int BtlMns_GetHitDmgTotal(int a, int b);
void BtlMns_SetManeAct(BTLMNS* m, BTLMNS* target, int act);
void BtlMns_SetManeActParty(BTLMNS* m, int side, int act);
void BtlMns_ClearActManeRecord(int side);
int BtlMns_GetPatyExsitOrder(const BTLMNS* m);
// Appends an action to a once-per-battle record; a full record keeps its ten entries.
bool BtlMns_AddActRecord(BTLMNS* m, int act);
