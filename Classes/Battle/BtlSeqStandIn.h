#pragma once

#include <cstdint>

#include "Mobile/MathType.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDef.h"
#include "Battle/BtlEndAct.h"
#include "Battle/BtlFlee.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlTkg.h"

struct BTLMNS;
struct BTLMNSINFO;

// The action sequences, the trait effect sequences, the trait duel and the presentation that
// the turn machine drives, as far as they are not built. Each sequence
// finishes after the frames set below and records nothing unless asked, so a whole battle runs
// without allocating. Damaging skills take the attack base off the target's HP: the least a
// fight needs to be decided.

// --- action sequences: Init starts, Main answers non-zero when finished ---
void BtlTension_InitStaticVariable();
void BtlTension_SetTensionNo(int action);
void BtlTension_SetMsgNo(int group, int file, int number, int palette);
void BtlTension_Init(int mode, BTLMNS* m);
int BtlTension_Main();
int BtlTension_HitRate(BTLMNS* user, BTLMNS* target, int action, int rate, bool reflected);
void BtlEvtTkg_InitStaticVariable();
void BtlEvtTkg_SetNo(int action);
void BtlEvtTkg_Init();
int BtlEvtTkg_Main();
bool BtlEvtTkg_GetCompEndFlg();
int BtlEvtTkg_GetIdToAct(const BTLMNS* m);
void BtlCt_InitStaticVariable();
void BtlCt_Init(bool flag);
int BtlCt_Main();
void BtlCombo_InitStaticVariable();
void BtlCombo_Update();
bool BtlCombo_CheckStart(int position, int length);
void BtlCombo_StartInit();
int BtlCombo_StartMain();
bool BtlCombo_CheckEnd(int position, int length);
void BtlCombo_EndInit();
int BtlCombo_EndMain();
void BtlCombo_SetActEffect();
void BtlOverlap_InitStaticVariable();
bool BtlOverlap_CheckStart(int position, int length);
void BtlOverlap_Init();
int BtlOverlap_Main();
void BtlSTDuel_InitStaticVariable();
bool BtlSTDuel_IsStartTokuseiDuel(const void* list, int count);
void BtlSTDuel_Init(const void* list, int count);
bool BtlSTDuel_Main();
void FeatEfc_InitStaticVariable();
void FeatEfc_SetFeatNo(int feat);
int FeatEfc_AllRngTensionEfc(BTLMNS* m, int feat);
int FeatEfc_AllRngStatusEfc(BTLMNS* m, int work, int toler);
int FeatEfc_Action(int feat);
// The automatic revival of a death fade finishes at once, bringing the monster back with half
// its maximum HP.
int FeatEfc_AutoRevive(BTLMNS* m);
// The tenacity and coward sequences end at once (non-zero).
int FeatEfc_Kiai(BTLMNS* m, int side);
int FeatEfc_Coward(BTLMNS* m, int coward, bool counterRun);
// The combo's camera on the attack's target.
void BtlCombo_SetTargetCamera(BTLMNS* m);

// --- battle menus: the command chosen while the command input runs (kind 1) ---
void BtlMenu_CommandInput();

namespace Corvane {
namespace Battle {
namespace Auto {
bool IsVictory();
// Both sides' battle monsters from the hand-over record.
void InitBtlMnsFromBtlDlvr();
}  // namespace Auto
}  // namespace Battle
}  // namespace Corvane

namespace BtlSeqStandIn {
// One action as the stand-in sequences played it (actor, action, target, HP taken).
struct ActionEvent {
  int side;
  int slot;
  int action;
  int targetSide;
  int targetSlot;
  int damage;
};
struct Config {
  int seqFrames = 1;          // frames of every sequence's Main until it finishes
  bool autoVictory = true;     // what the auto battle's comparison gives
  int command = 2;             // the command the menus give (0: none, the input waits)
  void (*onAction)(const ActionEvent&, void* user) = nullptr;
  void* user = nullptr;
};
Config& config();
void Reset();
// The number of calls of each sequence start since Reset (attacks, skills, defends, tensions,
// flees, message windows opened).
struct Counts {
  int atck, tkg, def, tension, evtTkg, flee, sct, item, ct, msg, featEfc, duel;
};
const Counts& counts();
// The attack and skill sequences report their start and, at their end, the action they played.
void NoteAttackStart();
void NoteSkillStart(int action);
void NoteAction(const ActionEvent& e);
// The action of the last skill started.
int lastTkgNo();
// The traits the trait effects were set up for since Reset, in order (at most 32 kept);
// answers how many were written into out.
int featEfcLog(int* out, int max);
// The last message opened (group, file, number, palette).
void lastMsg(int* group, int* file, int* number, int* palette);
}  // namespace BtlSeqStandIn
