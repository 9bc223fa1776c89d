#pragma once

#include <cstddef>
#include <cstdint>

#include "Battle/BtlAIDat.h"

namespace Serialize {
class Processor;
}

// The battle AI's own records: one chosen action per monster slot of the two sides, the
// action order of the turn and the actions shut out per side. Side 0 is the ally array and
// any other side the enemy array, in every operation here.
struct BTLAI_ACT {
  uint16_t act_no;  // 6: no action
  uint8_t tgt_side;
  int8_t tgt_pno;  // -1: none
  uint8_t fixed;   // 1: stands, not re-thought before the monster acts
  uint8_t overlap;

  void process(Serialize::Processor& p);
};
static_assert(sizeof(BTLAI_ACT) == 6, "BTLAI_ACT");
static_assert(offsetof(BTLAI_ACT, fixed) == 4, "BTLAI_ACT");

// One entry of the action order; an empty entry has side and slot -1 and speed 0.
struct AI_PRIO {
  int8_t side;
  int8_t slot;
  int32_t speed;
};
static_assert(sizeof(AI_PRIO) == 8, "AI_PRIO");

constexpr int kBtlAIPrioNum = 8;
constexpr int kBtlAIExcludeNum = 32;
constexpr int kBtlAINopAct = 6;

void BtlAi_InitStaticVariable();
int BtlAI_SortActPrio();
// Builds the action order from the first allies and enemies and returns the entry count.
int BtlAI_MakePrioTbl(int allyNum, int enemyNum);
const AI_PRIO* BtlAI_GetPrioEntry(int position);
int BtlAI_GetPrioCnt();

// Null only for a slot outside 0-3.
BTLAI_ACT* BtlAI_GetActorAction(int side, int slot);
// Side in bits 0-7, slot in bits 8-15; a position outside the table reads as an empty entry.
int BtlAI_GetActorFromPrio(int position, int* side = nullptr, int* slot = nullptr);
bool BltAI_CheckActionYet(int position, int side, int slot);
bool BtlAI_IsFirstActMonster(int side, int slot);
bool BtlAI_IsLastActMonster(int side, int slot);
bool BtlAI_IsLastOrFirstSideActMonster(int side, int slot);
bool BtlAI_IsAllActEnd(int side);
void BtlAI_ChangeBtlAiPrioTblEnd(int side, int slot);
struct BTLMNS;
void BtlAI_ChangeActPrioOverlap(const BTLMNS* first, const BTLMNS* partner);

bool BtlAI_SetBtlAiAllyTbl(int slot, int act, int tgtSide, int tgtSlot);
bool BtlAI_SetBtlAiEnmyTbl(int slot, int act, int tgtSide, int tgtSlot, int fixed);
void BtlAI_ChangeAct(int act, int side, int slot, int tgtSlot);
void BtlAI_SetNop(int side, int slot);
void BtlAI_SetOverlap(int side, int slot);
void BtlAI_SetSecondEnable(int side, int slot);
int BtlAI_GetMnsActCnt(int side, int slot);

void BtlAI_AddExcludeActParty(int act, int side);
void BtlAI_SubExcludeActParty(int act, int side);
bool BtlAI_CheckExcludeActParty(int act, int side);
void BtlAI_ResetExcludeActParty();
int BtlAI_GetRandCustomKeyEnmyTact();

uint8_t BtlAI_GetGiveUp();
void BtlAI_SetGiveUp(uint8_t mark);

void BtlAI_ClearPrioTbl();

// --- choice of action and target; parties are slot 0 of a side's four monsters ---
// Action slot i (0-5) of an encounter monster's hand-over record; 0 outside.
uint16_t BtlAI_GetEncntAct(const BTLMNS* m, int i);
void BtlAI_ThinkMns(int slot, BTLMNS* prty, BTLMNS* opp);
void BtlAI_ThinkTactics(BTLMNS* m, BTLMNS* prty, BTLMNS* opp, int* act, int* side, int* slot, int rethink);
void BtlAI_ThinkEncnt(BTLMNS* m, BTLMNS* prty, BTLMNS* opp, int* act, int* side, int* slot);
int BtlAI_CalcActScore(BTLMNS* m, BTLMNS* prty, BTLMNS* opp, int act, int base, int rethink);
bool BtlAI_CheckRepeatAct(int side, int act, int slot);
bool BtlAI_IsActUsable(BTLMNS* m, int act);
bool BtlAI_IsAtckAbsorbed(BTLMNS* m, int act);
int BtlAI_GetActTgtPno(int side, int slot, int tgtSide, int act);
void BtlAI_SetEncountStartPoint(int slot);

// --- turn set-ups and re-thinking, called by the turn machine ---
int BtlAI_SetDefaultAI();
int BtlAI_SetDefaultAIAllyOnly();
void BtlAI_SetRandomEnmyActOnly();
int BtlAI_SetScoutFailAI();
void BtlAI_ReThink(int side, int slot);
void BtlAI_SecondCheck(int side, int slot);
void BtlAI_ComboCheck(int side, int slot);
void BtlAI_ReThinkEncntAi(int side, int slot);

// Whether the enemy tamer swaps its party for its standby now; changes nothing itself.
bool BtlAI_ComChange();

// The online duel's peer record for enemy slot `slot`, as it arrived (sides as the peer sees
// them). An action without a row or a target outside the sides and slots is not stored:
// the monster attacks the first ally present instead, and the answer is false.
bool BtlAI_SetBtlAiPeerTbl(int slot, const BTLAI_ACT& peer);
