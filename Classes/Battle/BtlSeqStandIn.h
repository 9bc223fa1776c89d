#pragma once

#include <cstdint>

#include "Mobile/MathType.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlCt.h"
#include "Battle/BtlCombo.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDef.h"
#include "Battle/BtlEndAct.h"
#include "Battle/BtlEvtTkg.h"
#include "Battle/BtlFlee.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlOverlap.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlSTDuel.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlTension.h"
#include "Battle/BtlTkg.h"
#include "Battle/FeatEfc.h"

struct BTLMNS;
struct BTLMNSINFO;

// The command input of a fight without the command menus on the HUD, and the recording hooks
// through which the sequences report what they played, for the turn tests and the headless
// battle tool.

// --- battle menus: the command chosen while the command input runs (kind 1) without the
// command menus on the HUD ---
void BtlMenu_CommandInput();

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
  int command = 2;             // the command the menus give (0: none, the input waits)
  void (*onAction)(const ActionEvent&, void* user) = nullptr;
  void* user = nullptr;
};
Config& config();
void Reset();
// The number of calls of each sequence start since Reset (attacks, skills, defends, tensions,
// flees, message windows opened).
struct Counts {
  int atck, tkg, def, tension, flee, sct, item, ct, msg, featEfc, duel;
};
const Counts& counts();
// The attack and skill sequences report their start and, at their end, the action they played.
void NoteAttackStart();
void NoteSkillStart(int action);
void NoteAction(const ActionEvent& e);
// The trait effects report each trait they are set up for.
void NoteFeat(int feat);
// The action of the last skill started.
int lastTkgNo();
// The traits the trait effects were set up for since Reset, in order (at most 32 kept);
// answers how many were written into out.
int featEfcLog(int* out, int max);
// The last message opened (group, file, number, palette).
void lastMsg(int* group, int* file, int* number, int* palette);
}  // namespace BtlSeqStandIn
