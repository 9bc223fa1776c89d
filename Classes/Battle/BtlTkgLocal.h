#pragma once

#include <cstdint>

#include "Battle/BtlSeqLocal.h"

struct ACTTBL;
struct BTLMNS;

// The skill sequence's module state, shared by its files (sequence, targets, damage, statuses,
// cameras).
namespace BtlTkgDetail {

constexpr int kReflectorNum = 20;

struct Reflector {
  BTLMNS* m;
  int32_t mp;
  uint8_t bounce;
};

using BtlSeqDetail::closeWnd;
using BtlSeqDetail::combo;
using BtlSeqDetail::hasFeat;
using BtlSeqDetail::present;
using BtlSeqDetail::range;
using BtlSeqDetail::scope;
using BtlSeqDetail::StepByte;

struct Module {
  uint8_t state;
  uint16_t act;
  uint8_t msgGroup;
  uint8_t msgFile;
  uint16_t msgNo;
  int8_t palSide;
  uint8_t compEnd;
  BTLMNS* stsTarget;
  BTLMNS* ctActor;
  BTLMNS* ctTarget;
  uint8_t single;
  uint8_t subMp;
  uint8_t startKind;
  BTLMNS* actor;
  BTLMNS* target;
  BTLMNS* firstActor;
  uint8_t targetSide;
  uint8_t reflected;
  Reflector reflector[kReflectorNum];
  int8_t reflectorNum;
  uint8_t burst;
  uint8_t burst2;
  int32_t mpSpent;
  uint16_t coward;
  uint8_t substitute;
  int32_t randomSts;
  uint8_t roundCancel[2];
  uint8_t partyChange[2];
  // frame values
  int reciteEfc;
  int invokeEfc;
  int stall;
  int lastFrame;
  int hitNum;
  int hitIdx;
  int healTotal;
  uint8_t healed;
  uint8_t passCnt;
  uint8_t addedLast;
  uint8_t parryShown;
  uint8_t waiting;
  int revived;
  int8_t reReviveCnt;
  uint8_t path[32];
  int pathNum;
};

Module& mod();
void ClearSteps();
void ClearEffectSteps();

const ACTTBL* row();
int recite(const ACTTBL* r);
int effect(const ACTTBL* r);
// The burst chance out of 256; -1 when the skill cannot burst for this actor.
int burstRate(BTLMNS* a, int act);
// Counts on; true once past the tempo-shortened n.
bool waitTempo(unsigned char& counter, int n);
void openSkillMsg();
// The shared end of every effect state; true once the falls and the trait display are over.
bool endWait(BTLMNS* m, bool kiai, int sideA, int sideB);
void clearTension();
void clearAtckStatus(BTLMNS* user, BTLMNS* target, int side, int act);

// --- targets ---
void resolveTarget();
// For each slot of the side, the slot of the monster that takes the skill for it (-1 absent).
void substituteTable(int side, int act, int out[4]);
bool dodge(BTLMNS* user, BTLMNS* target, int act);
bool counterPermit(int act);
int statusSuccess(BTLMNS* user, BTLMNS* target, int act);
// Adds a reflector while there is room; answers whether it was added.
bool addReflector(BTLMNS* m, int mp, bool bounce);
void bounceEffects(BTLMNS* m);
void clearOneShotReflect();
void turnAround();
// The effect is over: a reflected skill turns back on its user, else the sequence ends.
bool leaveEffect();

// --- effect states, each answering whether the next state runs in this frame ---
int damagePass(BTLMNS* user, BTLMNS* target, int act, bool* added);
bool recoverPass(BTLMNS* user, BTLMNS* target, int act, int* total);
int statusPass(BTLMNS* user, BTLMNS* target, int act, bool withMotion, bool* powerUp);
// Revives one monster with the HP percent given; false when the revival is refused.
bool reviveOne(BTLMNS* user, BTLMNS* t, int pct, int act, bool scaled);
void showCandidates(BTLMNS* target, int act, bool show);
void fadeCandidates(BTLMNS* target, int act);
bool state4();
bool state5();
bool state6();
bool state7();
bool state8();
bool state9();
bool state10();
bool state11();
bool state12();
bool state15();

}  // namespace BtlTkgDetail
