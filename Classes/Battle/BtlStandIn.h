#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Battle/BtlAppeal.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeqStandIn.h"
#include "Battle/FeatBtl.h"

struct BTLMNS;
struct BTLAI_FUNC_INFO;

// The battle modules still to be built (trait rules, scouting, results, endless battles, the
// appearance and the presentation of actions), as far as the scene, the monsters and their
// rules call them. Each answers what the engine waits for at once and records that it was
// called, so that tests can read the order. The action sequences are in BtlSeqStandIn.h.

// --- damage rules not built yet: the AI's estimates ---
int BtlDmg_GetAtckDamage(BTLMNS* attacker, BTLMNS* target, int act, int a, int b, int mode, bool flag);
int BtlDmg_GetMotPrmDmgNum(BTLMNS* m);

// --- battle actions not built yet ---
bool BtlCombo_CheckComboAct(int act);
bool BtlTkg_UsedPartyChange(int side);

// --- trait rules in battle not built yet ---
// A monster's place speed in the action order after its order traits.
int FeatBtl_Order(const BTLMNS* m, int speed);
// Traits 9, 284 or 264.
bool FeatBtl_CheckSeeker(const BTLMNS* m);
// The tolerance that counts after the user's breaking traits; breaks nothing yet.
int FeatBtl_TolerBreak(const BTLMNS* user, int action, int kind1, int kind2, int tol1, int tol2);

// --- damage estimates and the condition queries built on them, kept here until the damage
// core exists: they answer what config() says (no damage, no healing, false) ---
int BtlDmg_ActGetMinDamage(BTLMNS* user, BTLMNS* target, int action);
int BtlDmg_ActGetMaxDamage(BTLMNS* user, BTLMNS* target, int action);
int BtlDmg_GetTkgRecover(BTLMNS* user, BTLMNS* target, int cost, int action, bool flag, int mode);
bool BtlAIFunc_IsActDmgOverAtck(const BTLAI_FUNC_INFO* info, int act);
bool BtlAIFunc_IsPrtyHealUseful(const BTLAI_FUNC_INFO* info);
bool BtlAIFunc_IsBestHealAct(const BTLAI_FUNC_INFO* info);
int BtlAIFunc_GetPrtyAvgTolerBreak(const BTLMNS* actor, BTLMNS* prty, int act, bool reflect);
bool BtlAIFunc_IsPrtyTypeMatch(BTLMNS* prty, int type, int family);

// --- scouting, results, endless battles, trait duel, appearance ---
void BtlSct_InitStart();
void BtlSct_SetRule();
void BtlSct_CopySctToDlvr(int finMode);
void SetEndlessBtlMonster(unsigned kind, uint32_t mask);
int GetEndlBtlWinsNum();
int AddEndlBtlWinsNum();
void SetEndlBtlMaxWinsNumFg(bool on);
void BtlSTDuel_Term();
void BtlAppr_Init();
int BtlAppr_Main();
void BtlAppr_Term();

// --- presentation: camera, tamers, effects, messages, sound, overlays ---
void BtlCam_Init();
void BtlCam_Term();
void BtlCam_Update();
void BtlCam_SetMove(int move, int flag);
void BtlHuman_Init();
void BtlHuman_CopyDlvrToHuman();
void BtlHuman_ReadData();
void BtlHuman_ReleaseData();
void BtlHuman_Arrange();
void BtlHuman_Update();
void BtlHuman_SetDisp(int side, bool on);
void BtlHuman_SetMotAnim(int side, int motion, int loop);
void BtlEfc_Init();
int BtlEfc_ReadEffectRsrcAsyncTbl();
void BtlEfc_ReleaseEffectRsrcAyncTbl();
void BtlEfc_DeleteAllEfc();
void BtlEfc_Update();
bool BtlEfc_GetEffectPrmLoop(int effect);
void BtlD2d_Init();
void BtlD2d_Create();
void BtlD2d_Main();
void BtlSnd_Init();
void BtlSnd_Term();
void BtlSnd_PlayBgm(uint32_t bgm);
void BtlSnd_StopBgm(int fade);
void BtlAtck_ClearStealGold();
int BtlCine_GetAppealPoint(int side);
void BtlCine_AddAppealPoint(int side, int points);
void BtlMns_Arrange();

// What the stand-ins answer, set by tests and the host; Reset gives the defaults: the
// appearance and effects ready at once, the results done in one frame.
namespace BtlStandIn {
struct Config {
  int appearFrames = 1;   // frames of BtlAppr_Main
  int effectFrames = 1;   // polls of the effect tables
  int finResult = 1;      // what BtlFin_Main answers
  // The damage estimates and recovery (unset: 0).
  std::function<int(const BTLMNS* user, const BTLMNS* target, int action)> minDamage, maxDamage;
  std::function<int(const BTLMNS* user, const BTLMNS* target, int cost, int action)> tkgRecover;
  bool dmgOverAtck = false;  // BtlAIFunc_IsActDmgOverAtck
  bool healUseful = false;   // BtlAIFunc_IsPrtyHealUseful
  bool bestHeal = false;     // BtlAIFunc_IsBestHealAct
  int avgTolerBreak = 0;     // BtlAIFunc_GetPrtyAvgTolerBreak
  int typeFamily = -1;       // the family BtlAIFunc_IsPrtyTypeMatch matches (with a present member)
  int atckDamage = 0;     // what BtlDmg_GetAtckDamage answers
};
Config& config();
void Reset();
// The calls made since Reset, in order.
const std::vector<std::string>& calls();
}  // namespace BtlStandIn
