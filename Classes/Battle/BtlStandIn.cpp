#include "Battle/BtlStandIn.h"

#include <algorithm>

#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMns.h"
#include "GameData/SynRnd.h"

namespace {

struct State {
  BtlStandIn::Config config;
  std::vector<std::string> calls;
  int appearFrame = 0;
  int effectPoll = 0;
  int endlessWins = 0;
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

void Reset() {
  st() = State{};
  BtlSeqStandIn::Reset();
}

const std::vector<std::string>& calls() { return st().calls; }

}  // namespace BtlStandIn

// --- damage rules not built yet ---
int BtlDmg_GetAtckDamage(BTLMNS* /*attacker*/, BTLMNS* /*target*/, int /*act*/, int /*a*/, int /*b*/, int /*mode*/,
                         bool /*flag*/) {
  return config().atckDamage;
}
int BtlDmg_GetMotPrmDmgNum(BTLMNS* /*m*/) { return 1; }

// --- battle actions not built yet ---
bool BtlCombo_CheckComboAct(int /*act*/) { return false; }
bool BtlTkg_UsedPartyChange(int /*side*/) { return false; }

// --- trait rules in battle not built yet ---
int FeatBtl_Order(const BTLMNS* /*m*/, int speed) { return speed; }
bool FeatBtl_CheckSeeker(const BTLMNS* m) {
  return FeatBtlDetail::Has(m, 9) || FeatBtlDetail::Has(m, 284) || FeatBtlDetail::Has(m, 264);
}
int FeatBtl_TolerBreak(const BTLMNS* /*user*/, int /*action*/, int /*kind1*/, int kind2, int tol1, int tol2) {
  return std::min(kind2 != 0 ? tol2 : 8, tol1);
}

// --- damage estimates and the condition queries built on them ---
int BtlDmg_ActGetMinDamage(BTLMNS* user, BTLMNS* target, int action) {
  return config().minDamage ? config().minDamage(user, target, action) : 0;
}
int BtlDmg_ActGetMaxDamage(BTLMNS* user, BTLMNS* target, int action) {
  return config().maxDamage ? config().maxDamage(user, target, action) : 0;
}
int BtlDmg_GetTkgRecover(BTLMNS* user, BTLMNS* target, int cost, int action, bool /*flag*/, int /*mode*/) {
  return config().tkgRecover ? config().tkgRecover(user, target, cost, action) : 0;
}
bool BtlAIFunc_IsActDmgOverAtck(const BTLAI_FUNC_INFO* /*info*/, int /*act*/) { return config().dmgOverAtck; }
bool BtlAIFunc_IsPrtyHealUseful(const BTLAI_FUNC_INFO* /*info*/) { return config().healUseful; }
bool BtlAIFunc_IsBestHealAct(const BTLAI_FUNC_INFO* /*info*/) { return config().bestHeal; }
int BtlAIFunc_GetPrtyAvgTolerBreak(const BTLMNS* /*actor*/, BTLMNS* /*prty*/, int /*act*/, bool /*reflect*/) {
  return config().avgTolerBreak;
}
bool BtlAIFunc_IsPrtyTypeMatch(BTLMNS* prty, int /*type*/, int family) {
  if (prty == nullptr || family != config().typeFamily) return false;
  for (int i = 0; i < 4; ++i) {
    if (BtlMns_CheckExsit(&prty[i])) return true;
  }
  return false;
}

// --- scouting, endless battles, trait duel, appearance ---
void BtlSct_InitStart() {}
void BtlSct_SetRule() {}
void BtlSct_CopySctToDlvr(int /*finMode*/) { record("BtlSct_CopySctToDlvr"); }
void SetEndlessBtlMonster(unsigned /*kind*/, uint32_t /*mask*/) { record("SetEndlessBtlMonster"); }
int GetEndlBtlWinsNum() { return st().endlessWins; }
int AddEndlBtlWinsNum() { return ++st().endlessWins; }
void SetEndlBtlMaxWinsNumFg(bool /*on*/) {}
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
