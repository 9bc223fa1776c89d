#pragma once

#include <cstdint>

#include "Battle/BtlSeqLocal.h"

struct ACTTBL;
struct BTLMNS;

// The attack sequence's module state, shared by its files (sequence, hits, after-effects,
// large monsters, cameras).
namespace BtlAtckDetail {

constexpr int kEfcSlotNum = 10;
constexpr int kReflectorNum = 8;

struct EfcSlot {
  int32_t handle;
  int32_t number;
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
  uint8_t msgDisp;
  uint8_t msgDispSaved;
  uint16_t stealGold[2];  // allies, enemies
  uint16_t teraAct;
  uint8_t camKind;
  uint8_t camKindPrev;
  uint8_t reflected;
  uint8_t reflectedAtStart;
  BTLMNS* reflector[kReflectorNum];
  int8_t reflectorNum;
  uint8_t bounce[4];
  uint16_t coward;
  uint8_t counterRun;
  uint8_t fallen[4];
  uint8_t substitute;
  BTLMNS* attacker;
  BTLMNS* target;
  BTLMNS* firstAttacker;
  uint8_t targetSide;
  int8_t msgCount;
  uint8_t defPending;
  uint8_t defGroup8;
  uint8_t defPal2;
  uint16_t defMsgNo;
  uint8_t dbl;
  uint8_t quad;
  uint8_t startKind;
  EfcSlot efc[kEfcSlotNum];
  int reciteHdl;
  // after-effects
  uint16_t stolenItem;
  uint16_t stolenGold;
  BTLMNS* robbed;  // the monster of the slot that was stolen from
  uint8_t stsHit[4];
  uint8_t toraSlot;
  int tensionHdl[4];
  int tensionLevel;           // level of the last weapon roll that gave tension
  BTLMNS* tensionTarget;      // the monster that got it
  // frame values of the hit states (not bytes)
  int hitIdx;
  int searchFrm;
  int ownCnt;
  int keptFrm;
  int startFrm;
  int passCnt;
  // the states entered since the start, for the tests
  uint8_t path[32];
  int pathNum;
};

Module& mod();
// Clears the sub-step bytes of every state (the battle's own reset does it on exit).
void ClearSteps();
void ClearAfterSteps();
void ClearLargeSteps();

const ACTTBL* row();
int actClass(const ACTTBL* r);
// The view character's present motion frame; -1 without one.
int curFrame(const BTLMNS* m);
// How many frames early the approach states aim.
int margin(const BTLMNS* m);
bool reach(const BTLMNS* m, int now, int frame);
// The approach's aim frame is reached, or the motion is over (at once without a model).
bool approached(const BTLMNS* m, int aim);
int cmdFrame(const BTLMNS* m, int motion, int kind, int from);
int maxFrame(const BTLMNS* m);
int weaponItem(const BTLMNS* m);
bool weaponCat4(const BTLMNS* m);
bool isWeaponWholeSide(const BTLMNS* m, int act);
bool waitTempo(unsigned char& counter, int n);
void openActMsg(bool countdown);
void attackSound(const BTLMNS* m);
void showPendingDef();
void makeDefPending(int number);
// Triggered traits that stop the normal fall (tenacity and its kin).
bool tenacity(const BTLMNS* m);

// --- effect slots ---
enum EfcStart { EFC_OBJECT, EFC_GLOBAL, EFC_MAP };
// Starts the effect in the first free slot; -1 when all are busy (nothing is started).
int startEfc(EfcStart how, int number, BTLMNS* m, int side);
bool efcAllFree();
void freeAllEfc();
void updateEfc();

// --- hits ---
void hitEffect(const ACTTBL* r, BTLMNS* m);
bool singleHit(BTLMNS* a, BTLMNS* t, int act, bool critical, bool substitute);
void allHit(BTLMNS* a, int act, bool teraMark);
void bounceEffect(BTLMNS* m, int e);
int parryScan(int side);
void turnBack();

// --- states, each answering whether the next state runs in this frame ---
bool state6();
bool state7();
bool state8();
bool state9();
bool state10();
bool state13();
bool state19();
bool state20();

}  // namespace BtlAtckDetail
