#pragma once

#include <cstdint>

struct BTLMNS;

// The record every target function gets: the acting monster, slot 0 of the side aimed at
// (an array of four) and the action.
struct BTLAI_TGT_INFO {
  BTLMNS* mns;
  BTLMNS* tgt_prty;
  int32_t act_no;
};

using BtlAITgtFunc = int (*)(BTLAI_TGT_INFO*);
constexpr int kBtlAITgtFuncNum = 256;

// The target function of a number. A number of 256 or more (AITargetTbl holds 16-bit words)
// gets a function answering slot 0, instead of a call through a wild pointer.
BtlAITgtFunc BtlAITgtFunc_GetFunc(unsigned short no);

// A candidate set: one byte per slot, 1 while the slot is a candidate.
struct BtlAITgtSet {
  uint8_t c[4];
};

enum class BtlAITgtStart { kExisting, kFallen, kAll };
BtlAITgtSet BtlAITgtFunc_StartSet(const BTLMNS* prty, BtlAITgtStart start);
// The 50 target conditions of AITgtConditionTbl row `row`, in their fixed order.
void BtlAITgtFunc_FilterCondition(BtlAITgtSet* set, const BTLAI_TGT_INFO* info, int row);
// One draw r of 0-3 (none for an empty set); keeps the first candidate from slot r upward,
// wrapping round.
void BtlAITgtFunc_PickRandom(BtlAITgtSet* set);
// The lowest candidate slot, 0 for none.
int BtlAITgtFunc_GetSlot(const BtlAITgtSet& set);
int BtlAITgtFunc_Count(const BtlAITgtSet& set);
int BtlAITgtFunc_GetPrm(BTLMNS* m, int kind);

// Scans: each narrows the set in place and never empties it (a result without candidates
// leaves the set as it was).
void BtlAITgtFunc_KeepPrmMax(BtlAITgtSet* set, BTLMNS* prty, int kind);
void BtlAITgtFunc_KeepPrmMin(BtlAITgtSet* set, BTLMNS* prty, int kind);
void BtlAITgtFunc_KeepPrm2Max(BtlAITgtSet* set, BTLMNS* prty, int a, int b);
void BtlAITgtFunc_KeepPrm2Min(BtlAITgtSet* set, BTLMNS* prty, int a, int b);
void BtlAITgtFunc_KeepPrmOverDefMax(BtlAITgtSet* set, BTLMNS* prty, int kind);
void BtlAITgtFunc_KeepPrmSum(BtlAITgtSet* set, BTLMNS* prty, int high);
void BtlAITgtFunc_KeepHpRateMin(BtlAITgtSet* set, BTLMNS* prty);
void BtlAITgtFunc_KeepMpRateMin(BtlAITgtSet* set, BTLMNS* prty);
void BtlAITgtFunc_KeepTensionMax(BtlAITgtSet* set, BTLMNS* prty);
void BtlAITgtFunc_KeepTolerMin(BtlAITgtSet* set, BTLMNS* prty, int kind);
void BtlAITgtFunc_KeepTolerPairMin(BtlAITgtSet* set, BTLMNS* prty);
void BtlAITgtFunc_KeepGoldMax(BtlAITgtSet* set, BTLMNS* prty);
void BtlAITgtFunc_KeepDropRateMin(BtlAITgtSet* set, BTLMNS* prty);
void BtlAITgtFunc_KeepHasAct(BtlAITgtSet* set, BTLMNS* prty, int act);
void BtlAITgtFunc_KeepBaseFlag1(BtlAITgtSet* set, BTLMNS* prty);
void BtlAITgtFunc_KeepActAttr(BtlAITgtSet* set, BTLMNS* prty, uint32_t bits);
void BtlAITgtFunc_KeepSameSize(BtlAITgtSet* set, const BTLMNS* actor, BTLMNS* prty);
void BtlAITgtFunc_KeepTensionNear4(BtlAITgtSet* set, const BTLMNS* actor, BTLMNS* prty);
void BtlAITgtFunc_KeepTensionSumMax4(BtlAITgtSet* set, const BTLMNS* actor, BTLMNS* prty);
void BtlAITgtFunc_DropChosenAct(BtlAITgtSet* set, BTLMNS* prty, int act);
void BtlAITgtFunc_FilterStsBelow(BtlAITgtSet* set, BTLMNS* prty, int sts, int bound);

// Scans on the damage rules' estimates and the metal AI. The kill flag, when given, is set
// when some candidate would be brought to 0 HP (alike 1 only); KeepKillable answers how many
// qualify and DropMetal how many candidates its result holds.
int BtlAITgtFunc_GetActDamage(BTLMNS* actor, BTLMNS* target, int act, int mode);
void BtlAITgtFunc_KeepLeastHpLeft(BtlAITgtSet* set, BTLMNS* actor, BTLMNS* prty, int act, int alike, uint8_t* kill);
void BtlAITgtFunc_KeepMostHpLeft(BtlAITgtSet* set, BTLMNS* actor, BTLMNS* prty, int act);
void BtlAITgtFunc_KeepHpDefLeftMax(BtlAITgtSet* set, BTLMNS* actor, BTLMNS* prty, int act);
int BtlAITgtFunc_KeepKillable(BtlAITgtSet* set, BTLMNS* actor, BTLMNS* prty, int act);
void BtlAITgtFunc_KeepLeastMpLeft(BtlAITgtSet* set, BTLMNS* actor, BTLMNS* prty, int act);
void BtlAITgtFunc_KeepMostActAttr(BtlAITgtSet* set, BTLMNS* prty, uint32_t bits);
void BtlAITgtFunc_KeepTypeMatch(BtlAITgtSet* set, BTLMNS* prty, int act);
void BtlAITgtFunc_KeepMetal(BtlAITgtSet* set, BTLMNS* prty);
int BtlAITgtFunc_DropMetal(BtlAITgtSet* set, BTLMNS* actor, BTLMNS* prty);
