#include "Battle/BtlStandIn.h"

#include <algorithm>

#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMns.h"
#include "GameData/SynRnd.h"

namespace {

struct State {
  BtlStandIn::Config config;
  std::vector<std::string> calls;
  int turnFrame = 0;
  int appearFrame = 0;
  int effectPoll = 0;
  int appeal[2] = {0, 0};
};

State& st() {
  static State s;
  return s;
}

void record(std::string call) { st().calls.push_back(std::move(call)); }

const BtlStandIn::Config& config() { return st().config; }

}  // namespace

namespace BtlStandIn {

Config& config() { return st().config; }

void Reset() { st() = State{}; }

const std::vector<std::string>& calls() { return st().calls; }

}  // namespace BtlStandIn

// --- turn state machine and turn rules ---
void BtlMain_InitStaticVariable() { record("BtlMain_InitStaticVariable"); }
void BtlMain_Init() { record("BtlMain_Init"); }
int BtlMain_Main() {
  if (++st().turnFrame < config().turnFrames) return 0;
  st().turnFrame = 0;
  // The stand-in fight is one turn long.
  Btl_IncTurnCnt();
  record("BtlMain_Main decided");
  BtlFin_SetFinMode(config().finMode);
  return 1;
}
void BtlMain_ResetStartTurnSpell() { record("BtlMain_ResetStartTurnSpell"); }
void BtlMain_SetFldAttrStatus() {}
void BtlMain_InitFldAttr() {}
uint32_t BtlMain_GetFldAttr() { return config().fldAttr; }
bool BtlMain_CheckTimeUpRule() { return false; }
int BtlMain_GetBtlCmdRestTime() { return 0; }
bool BtlMain_GetCombo() { return false; }
bool BtlMain_IsPreAtckAllyTurn() { return config().preAtckAllyTurn; }
bool BtlMain_IsLivingDeadMns(const BTLMNS* /*m*/) { return config().livingDead; }
bool BtlMain_IsLivingDeadMns(int /*side*/) { return false; }
void BtlMain_SetLivingDeadMns(int side, int slot) {
  record("BtlMain_SetLivingDeadMns " + std::to_string(side) + " " + std::to_string(slot));
}
void BtlMain_ResetLivingDeadMns(const BTLMNS* /*m*/) { record("BtlMain_ResetLivingDeadMns"); }
void BtlMain_SetTypeConvi_Death() {}
void BtlMain_SetTypeConvi_Reset(BTLMNS* /*m*/) {}
void BtlMain_SetTypeConvi_Revive() {}
bool BtlMain_UsedOneAct(const BTLMNS* m, int act) {
  if (m == nullptr) return false;
  for (int i = 0; i < m->act_record_cnt && i < kBtlMnsActRecordNum; ++i) {
    if (m->act_record[i] == act) return true;
  }
  return false;
}
void BtlMain_RetryAct(BTLMNS* /*m*/, int act, int /*slot*/) { record("BtlMain_RetryAct " + std::to_string(act)); }
void BtlMain_SetSoulLinkMns(int /*side*/, int /*slot*/) { record("BtlMain_SetSoulLinkMns"); }
bool BtlMain_IsActEnmyOnly() { return false; }
bool BtlMain_IsActAllyOnly() { return false; }
int BtlMain_GetActCnt() { return config().actCnt; }
int BtlMain_GetMnsCnt() { return config().mnsCnt; }
int BtlMain_GetComboActNum() { return config().comboActNum; }
bool BtlMain_IsMnsMoved(int side, int slot) {
  for (int i = 0; i < BtlMain_GetMnsCnt(); ++i) {
    int s = -1;
    int p = -1;
    BtlAI_GetActorFromPrio(i, &s, &p);
    if (s == side && p == slot) return true;
  }
  return false;
}
int BtlMain_GetFldAttrSide() { return config().fldAttrSide; }
int BtlMain_GetLimitTurn() {
  if (!Btl_GetRule(1ull << 22) && !Btl_GetRule(1ull << 23)) return -1;
  const int limit = Btl_GetRule(1ull << 22) ? 5 : 10;
  return std::max(0, limit - Btl_GetTurnCnt());
}
int BtlMain_GetMnsActCnt() { return config().mnsActCnt; }
bool BtlMain_ActorAbsentStatus() { return config().actorAbsent; }
bool BtlMain_CheckRuleDamageHalf(const BTLMNS* target, int action) {
  return target != nullptr && Btl_GetRule(0x800) != 0 && target->side == 0 && Action_CheckActAttr(action, 0x20) != 0;
}
void BtlMain_CheckReflectDef(int /*action*/, BTLMNS* /*user*/, BTLMNS* /*target*/, bool /*reflectedPass*/,
                             int* /*amount*/, unsigned short* reflectKind, bool* reflected, unsigned short* /*defEfc*/,
                             bool* defended, bool* hit, bool* bounce, bool* immune, unsigned short* parryMsg,
                             bool* damageCut, bool /*consume*/) {
  // No barrier or reflecting status is looked at yet: the hit lands as configured.
  if (parryMsg != nullptr) *parryMsg = 0;
  if (reflectKind != nullptr) *reflectKind = 0;
  if (reflected != nullptr) *reflected = config().reflectReflected;
  if (defended != nullptr) *defended = false;
  if (bounce != nullptr) *bounce = false;
  if (immune != nullptr) *immune = false;
  if (damageCut != nullptr) *damageCut = false;
  if (hit != nullptr) *hit = config().reflectHit;
}
// The follow-up of a kind outside the giant table.
unsigned short BtlAtck_GetTeraAct(const BTLMNS* /*m*/) { return 344; }

// --- battle actions not built yet ---
bool BtlCombo_CheckComboAct(int /*act*/) { return false; }
bool BtlTkg_UsedPartyChange(int /*side*/) { return false; }

// --- skill targets ---
int BtlTkg_GetPnoSubstitute(const BTLMNS* target, int /*act*/, bool /*reflected*/) {
  return target != nullptr ? target->slot : 0;
}

// --- scouting, member change, endless battles, trait duel, appearance ---
void BtlSct_InitStart() {}
void BtlSct_SetRule() {}
void BtlSct_CopySctToDlvr(int /*finMode*/) { record("BtlSct_CopySctToDlvr"); }
void BtlChg_Init() {}
void BtlChg_ChangeMember() { record("BtlChg_ChangeMember"); }
void BtlChg_SetSynGameInfo() {}
void BtlChg_ClearBtlChgTbl() {}
void BtlChg_SetNewParty(int group, unsigned uid0, unsigned uid1, unsigned uid2, unsigned uid3) {
  record("BtlChg_SetNewParty " + std::to_string(group) + " " + std::to_string(uid0) + " " + std::to_string(uid1) +
         " " + std::to_string(uid2) + " " + std::to_string(uid3));
}
void BtlSTDuel_Term() {}
void BtlAppr_Init() { record("BtlAppr_Init"); }
int BtlAppr_Main() {
  if (++st().appearFrame < config().appearFrames) return 0;
  st().appearFrame = 0;
  return 1;
}
void BtlAppr_Term() {}

// --- presentation ---
void BtlCam_Init() {}
void BtlCam_Term() {}
void BtlCam_Update() {}
void BtlCam_SetMove(int /*move*/, int /*flag*/) {}
void BtlHuman_Init() {}
void BtlHuman_CopyDlvrToHuman() {}
void BtlHuman_ReadData() {}
void BtlHuman_ReleaseData() {}
void BtlHuman_Arrange() {}
void BtlHuman_Update() {}
void BtlHuman_SetDisp(int /*side*/, bool /*on*/) {}
void BtlHuman_SetMotAnim(int /*side*/, int /*motion*/, int /*loop*/) {}
void BtlEfc_Init() {}
int BtlEfc_ReadEffectRsrcAsyncTbl() {
  if (++st().effectPoll < config().effectFrames) return 0;
  st().effectPoll = 0;
  return 1;
}
void BtlEfc_ReleaseEffectRsrcAyncTbl() {}
void BtlEfc_DeleteAllEfc() {}
void BtlEfc_Update() {}
bool BtlEfc_GetEffectPrmLoop(int /*effect*/) { return false; }
void BtlD2d_Init() {}
void BtlD2d_Create() {}
void BtlD2d_Main() {}
void BtlSnd_Init() {}
void BtlSnd_Term() {}
void BtlSnd_PlayBgm(uint32_t /*bgm*/) { record("BtlSnd_PlayBgm"); }
void BtlSnd_StopBgm(int /*fade*/) { record("BtlSnd_StopBgm"); }
void BtlAtck_ClearStealGold() {}
int BtlCine_GetAppealPoint(int side) { return side == 0 || side == 1 ? st().appeal[side] : 0; }
void BtlCine_AddAppealPoint(int side, int points) {
  if (side == 0 || side == 1) st().appeal[side] += points;
}
void BtlMns_Arrange() {}
