#pragma once

#include <cstdint>

struct BTLMNS;

// The record every condition function gets: the deciding monster, slot 0 of its own and of
// the opposing side (arrays of four), the candidate action, the re-think flag and the score
// override (-1 before each call; a value of 0 or more left here replaces the row's value).
struct BTLAI_FUNC_INFO {
  BTLMNS* mns;
  BTLMNS* prty;
  BTLMNS* opp_prty;
  int32_t act_no;
  uint8_t reserve;
  uint8_t rethink;
  int32_t score;
};

using BtlAIActFunc = int (*)(BTLAI_FUNC_INFO*);
constexpr int kBtlAIActFuncNum = 512;

// The function of a condition number. A number outside 0-511 (from a damaged table) gets a
// function that never holds, instead of a call through a wild pointer.
BtlAIActFunc BtlAIFunc_GetAIActFunc(int no);
// Calls condition `no` on the record; only bit 0 of its answer counts.
bool BtlAIFunc_CheckCondition(int no, BTLAI_FUNC_INFO* info);

// Shared queries of the condition functions; a party is slot 0 of an array of four.
// Status comparison modes: 0 level >= v, 1 level == v, other level <= v.
bool BtlAIFunc_CheckPrtyStsAny(BTLMNS* prty, int sts, int v, int mode);
bool BtlAIFunc_CheckPrtyStsAll(BTLMNS* prty, int sts, int v, int mode);
bool BtlAIFunc_IsPrtyHpAllOver3Q(const BTLAI_FUNC_INFO* info);
bool BtlAIFunc_IsPrtyHpUnderHalf(const BTLAI_FUNC_INFO* info);
bool BtlAIFunc_IsPrtyHpUnderQuarter(const BTLAI_FUNC_INFO* info);
bool BtlAIFunc_IsPrtyHpUnderTenth(const BTLAI_FUNC_INFO* info);
bool BtlAIFunc_IsPrtyHpTwoUnder3Q(const BTLAI_FUNC_INFO* info);
bool BtlAIFunc_IsPrtyHpTwoUnderHalf(const BTLAI_FUNC_INFO* info);
bool BtlAIFunc_HasActBaseFlag(const BTLMNS* m, uint8_t mask);
bool BtlAIFunc_IsActBlocked(const BTLMNS* m, int act);
bool BtlAIFunc_HasActAttr(const BTLMNS* m, uint32_t bits);
int BtlAIFunc_GetPrtyAvgDefense(const BTLMNS* prty);
int BtlAIFunc_GetPrtyAvgQuick(const BTLMNS* prty);
bool BtlAIFunc_HasActKind(const BTLMNS* m, int n);
bool BtlAIFunc_HasActEffect41(const BTLMNS* m);
float BtlAIFunc_GetFeatAtckRate(const BTLMNS* m);
// The candidate's least damage over the opposing party beats the plain attack's.
bool BtlAIFunc_IsActDmgOverAtck(const BTLAI_FUNC_INFO* info, int act);
// The candidate heals some living own member by less than its missing HP.
bool BtlAIFunc_IsPrtyHealUseful(const BTLAI_FUNC_INFO* info);
// The average tolerance grade after breaking traits over the members the action reaches.
int BtlAIFunc_GetPrtyAvgTolerBreak(BTLMNS* actor, BTLMNS* prty, int act, bool reflect);
bool BtlAIFunc_IsPrtyTypeMatch(const BTLMNS* prty, int type, int family);
// The candidate is the heal of its spread that best fits the weakest living own member.
bool BtlAIFunc_IsBestHealAct(const BTLAI_FUNC_INFO* info);

// A monster's action set: for the encounter AI (AI kind 1) its six action slots, else its
// action list. Writes at most 64 numbers; answers how many.
int BtlAI_GetActionSet(const BTLMNS* m, uint16_t* out);
