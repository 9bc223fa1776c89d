#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/BtlEndless.h"
#include "Battle/BtlResultPending.h"
#include "Battle/FeatBtl.h"

struct BTLMNS;

// The battle modules still to be built (the turn machine and its rules, trait rules, scouting,
// member change, results, endless battles, the appearance and the presentation of actions),
// as far as the scene, the monsters and their rules call them. Each answers what the engine
// waits for at once and records that it was called, so that tests can read the order.

// --- turn state machine and turn rules ---
void BtlMain_InitStaticVariable();
void BtlMain_Init();
// One frame of the turn; non-zero once the fight is decided.
int BtlMain_Main();
void BtlMain_ResetStartTurnSpell();
void BtlMain_SetFldAttrStatus();
void BtlMain_InitFldAttr();
uint32_t BtlMain_GetFldAttr();
bool BtlMain_CheckTimeUpRule();
int BtlMain_GetBtlCmdRestTime();
bool BtlMain_GetCombo();
// Whether this is the allies' pre-emptive turn (only allies act).
bool BtlMain_IsPreAtckAllyTurn();
bool BtlMain_IsLivingDeadMns(const BTLMNS* m);
bool BtlMain_IsLivingDeadMns(int side);
void BtlMain_SetLivingDeadMns(int side, int slot);
void BtlMain_ResetLivingDeadMns(const BTLMNS* m);
void BtlMain_SetTypeConvi_Death();
void BtlMain_SetTypeConvi_Reset(BTLMNS* m);
void BtlMain_SetTypeConvi_Revive();
bool BtlMain_UsedOneAct(const BTLMNS* m, int act);
void BtlMain_RetryAct(BTLMNS* m, int act, int slot);
void BtlMain_SetSoulLinkMns(int side, int slot);
bool BtlMain_IsActEnmyOnly();
bool BtlMain_IsActAllyOnly();
int BtlMain_GetActCnt();
// The position in the action order of the monster acting now.
int BtlMain_GetMnsCnt();
// Actions of the combo running now; 0 outside a combo.
int BtlMain_GetComboActNum();
// Whether the monster stands before the acting one in this turn's action order.
bool BtlMain_IsMnsMoved(int side, int slot);
int BtlMain_GetFldAttrSide();
// Turns left under a turn-limit rule (rule bit 22: 5, bit 23: 10), -1 without one.
int BtlMain_GetLimitTurn();
// Actions the monster acting now takes this turn.
int BtlMain_GetMnsActCnt();
// The actor was absent when its first action began.
bool BtlMain_ActorAbsentStatus();
// Rule 0x800: allies take half damage from actions with attribute 0x20.
bool BtlMain_CheckRuleDamageHalf(const BTLMNS* target, int action);
// The reflection and barrier check; every output may be null.
void BtlMain_CheckReflectDef(int action, BTLMNS* user, BTLMNS* target, bool reflectedPass, int* amount,
                             unsigned short* reflectKind, bool* reflected, unsigned short* defEfc, bool* defended,
                             bool* hit, bool* bounce, bool* immune, unsigned short* parryMsg, bool* damageCut,
                             bool consume);
// The follow-up action of a giant monster.
unsigned short BtlAtck_GetTeraAct(const BTLMNS* m);

// --- battle actions not built yet ---
bool BtlCombo_CheckComboAct(int act);
bool BtlTkg_UsedPartyChange(int side);

// --- skill targets ---
// The slot of the monster that takes an action in place of target; target's own when none.
int BtlTkg_GetPnoSubstitute(const BTLMNS* target, int act, bool reflected);

// --- scouting, member change, results, endless battles, trait duel, appearance ---
void BtlSct_InitStart();
void BtlSct_SetRule();
void BtlSct_CopySctToDlvr(int finMode);
void BtlChg_Init();
void BtlChg_ChangeMember();
void BtlChg_SetSynGameInfo();
void BtlChg_ClearBtlChgTbl();
void BtlChg_SetNewParty(int group, unsigned uid0, unsigned uid1, unsigned uid2, unsigned uid3);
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

// What the stand-ins answer, set by tests and the host; Reset gives the defaults: a fight that
// is decided in its first frame with a win, the appearance and effects ready at once.
namespace BtlStandIn {
struct Config {
  int turnFrames = 1;     // frames of BtlMain_Main until it answers the fight decided
  bool preAtckAllyTurn = false;  // what BtlMain_IsPreAtckAllyTurn answers
  uint8_t finMode = 1;    // the finish mode the decided fight leaves
  int appearFrames = 1;   // frames of BtlAppr_Main
  int comboActNum = 0;    // what BtlMain_GetComboActNum answers
  uint32_t fldAttr = 0;   // what BtlMain_GetFldAttr answers
  int effectFrames = 1;   // polls of the effect tables
  int mnsCnt = 0;         // what BtlMain_GetMnsCnt answers
  int actCnt = 1;         // what BtlMain_GetActCnt answers
  int mnsActCnt = 1;      // what BtlMain_GetMnsActCnt answers
  int fldAttrSide = 0;    // what BtlMain_GetFldAttrSide answers
  bool livingDead = false;  // what BtlMain_IsLivingDeadMns answers
  bool actorAbsent = false;  // what BtlMain_ActorAbsentStatus answers
  bool reflectHit = true;    // the hit and reflected outputs of BtlMain_CheckReflectDef
  bool reflectReflected = false;
};
Config& config();
void Reset();
// The calls made since Reset, in order.
const std::vector<std::string>& calls();
}  // namespace BtlStandIn
