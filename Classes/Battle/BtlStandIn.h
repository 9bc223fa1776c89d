#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/BtlEndless.h"
#include "Battle/BtlResultPending.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeqStandIn.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"

struct BTLMNS;

// The battle modules still to be built (scouting, results, endless battles, the appearance
// and the presentation of actions), as far as the scene, the monsters and their
// rules call them. Each answers what the engine waits for at once and records that it was
// called, so that tests can read the order. The action sequences are in BtlSeqStandIn.h.

// The follow-up action of a giant monster.
unsigned short BtlAtck_GetTeraAct(const BTLMNS* m);


// --- battle actions not built yet ---
bool BtlCombo_CheckComboAct(int act);
bool BtlTkg_UsedPartyChange(int side);

// --- skill targets ---
// The slot of the monster that takes an action in place of target; target's own when none.
int BtlTkg_GetPnoSubstitute(const BTLMNS* target, int act, bool reflected);

// --- scouting, results, endless battles, trait duel, appearance ---
void BtlSct_InitStart();
void BtlSct_SetRule();
void BtlSct_CopySctToDlvr(int finMode);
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
// The camera's breath of the effects' frame commands 1 (pulse) and 2 (shake).
void BtlCam_StartBreathPulse(int length, int step, int amplitude);
void BtlCam_StartBreathShake(int length, int step, int amplitude);
// The side whose combo runs; -1 while there is no combo module.
int BtlCombo_GetSide();
void BtlAtck_ClearStealGold();
int BtlCine_GetAppealPoint(int side);
void BtlCine_AddAppealPoint(int side, int points);

// What the stand-ins answer, set by tests and the host; Reset gives the defaults: the
// appearance and effects ready at once, the results done in one frame.
namespace BtlStandIn {
struct Config {
  int appearFrames = 1;   // frames of BtlAppr_Main
};
Config& config();
void Reset();
// The calls made since Reset, in order.
const std::vector<std::string>& calls();
}  // namespace BtlStandIn
