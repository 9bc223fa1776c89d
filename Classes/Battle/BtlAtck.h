#pragma once

#include <cstdint>
#include <vector>

struct BTLMNS;
struct CAMFUNC;

// The attack sequence: one normal attack of the action table from the hand-over by the turn
// machine (or the counter sequence) until its last message closes.
void BtlAtck_InitStaticVariable();
// Answers the action set before.
unsigned short BtlAtck_SetAtckNo(unsigned short action);
void BtlAtck_SetMsgNo(unsigned char group, unsigned char file, unsigned short number, signed char palette);
// Answers the flag before.
unsigned char BtlAtck_SetAtckMsgDisp(unsigned char flag);
void BtlAtck_ClearStealGold();
// kind 1: no MP is paid and the attacker's statuses and the field cannot refuse the attack.
void BtlAtck_Init(int kind);
void BtlAtck_CounterInit(BTLMNS* attacker, BTLMNS* target, bool doubled, bool quadrupled);
// One frame; true once the attack is over.
bool BtlAtck_Main();

// The giant monster's follow-up action.
unsigned short BtlAtck_GetTeraAct(const BTLMNS* m);
bool BtlAtck_CheckCriticalHit(BTLMNS* attacker, int action);
// A hit that did damage may wake the target (statuses 10 and 11).
void BtlAtck_ClrStatus(BTLMNS* attacker, BTLMNS* target, int action);

// --- cameras ---
// Dash camera kinds: 1 the field from behind the attacker's side, 2 the attacker, 3 the
// target, 4 the tracking view (slot 19).
unsigned char BtlAtck_SelectDashCamera(BTLMNS* attacker, BTLMNS* target, unsigned char previous, bool noTrace);
void BtlAtck_SetDashCamera(BTLMNS* attacker, BTLMNS* target, unsigned char kind);
void BtlAtck_SetDamageCamera(BTLMNS* attacker, BTLMNS* target, unsigned char kind);
void SetLargeDamageCamera(BTLMNS* attacker, BTLMNS* target);
// The per-frame callback of slot 19; always 0.
int BtlAtck_TraceCamCallback(CAMFUNC* param);

// What the tests read of the running attack.
namespace BtlAtckView {
int state();
const BTLMNS* attacker();
const BTLMNS* target();
unsigned char camKind();
unsigned short teraAct();
int reflectorNum();
bool fallen(int slot);
unsigned short stealGold(int side);
// The states entered since the attack started, in order (at most 32).
std::vector<int> path();
// Effect slots in use.
int efcBusy();
}  // namespace BtlAtckView
