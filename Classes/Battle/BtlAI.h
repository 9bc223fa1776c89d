#pragma once

#include <cstddef>
#include <cstdint>

// The battle AI as the engine calls it. The AI's choosing is not built: every monster keeps
// the action its record holds, makes one action a turn and never re-thinks; the AI tables are
// read into their buffers at start-up all the same.
struct BTLAI_ACT {
  uint16_t act;
  uint8_t target_side;
  int8_t target_slot;
  uint8_t fixed;   // non-zero: no second choice
  uint8_t joined;
};
static_assert(sizeof(BTLAI_ACT) == 6, "BTLAI_ACT");
static_assert(offsetof(BTLAI_ACT, fixed) == 4, "BTLAI_ACT");

void BtlAi_InitStaticVariable();
void BtlAI_SetEncountStartPoint(int slot);
// Null for a side or slot outside 0-3 (a side above 1 reads its group's table).
BTLAI_ACT* BtlAI_GetActorAction(int side, int slot);
void BtlAI_SetNop(int side, int slot);
int BtlAI_GetMnsActCnt(int side, int slot);
void BtlAI_ReThink(int side, int slot);
bool BltAI_CheckActionYet(int position, int side, int slot);

int BtlAIDat_ReadAIBaseTbl();
int BtlAIDat_ReadAIActionTbl();
int BtlAIDat_ReadAIActConditionTbl();
int BtlAIDat_ReadAITargetTbl();
int BtlAIDat_ReadAITgtConditionTbl();
int BtlAIDat_ReadAIChangeTbl();
// 1 once the read has ended (a missing file ends it too and leaves the table unloaded).
int BtlAIDat_CheckReadEndAIBaseTbl();
int BtlAIDat_CheckReadEndAIActionTbl();
int BtlAIDat_CheckReadEndAIActConditionTbl();
int BtlAIDat_CheckReadEndAITargetTbl();
int BtlAIDat_CheckReadEndAITgtConditionTbl();
int BtlAIDat_CheckReadEndAIChangeTbl();
void BtlAIDat_ReleaseAIBaseTbl();
void BtlAIDat_ReleaseAIActionTbl();
void BtlAIDat_ReleaseAIActConditionTbl();
void BtlAIDat_ReleaseAITargetTbl();
void BtlAIDat_ReleaseAITgtConditionTbl();
void BtlAIDat_ReleaseAIChangeTbl();
