#pragma once

#include <cstdint>

struct BTLMNS;
struct BTLCHG_PARTY;

// The turn module: the state machine of one fight, the rules the action sequences ask of the
// running turn, and the checks made once per target before an action is applied.

// --- turn state machine ---
void BtlMain_InitStaticVariable();
void BtlMain_Init();
// One frame of the fight; 1 once it is decided (the finish mode is set), else 0.
int BtlMain_Main();
int BmsTerm();
// The state now running (0..59), for the battle screen and tests.
int BtlMain_GetState();

// --- turn state ---
BTLMNS* BtlMain_GetActor();
BTLMNS* BtlMain_GetTarget();
int BtlMain_GetTargetSide();
int BtlMain_GetMnsCnt();
void BtlMain_AddMnsCnt(int n);
int BtlMain_GetMnsActCnt();
int BtlMain_GetActCnt();
bool BtlMain_IsLastAct();
void BtlMain_NowMonsterTurnEnd();
bool BtlMain_IsMnsMoved(int side, int slot);
bool BtlMain_UsedOneAct(int side, int slot, int action);
bool BtlMain_UsedOneAct(const BTLMNS* m, int action);
bool BtlMain_GetCombo();
void BtlMain_SetCombo(bool on);
int BtlMain_GetComboActNum();
void BtlMain_SetComboActNum(int n);
void BtlMain_AddComboActNum();
int BtlMain_GetCmdKind();
void BtlMain_SetCmdKind(unsigned char kind);
bool BtlMain_IsRoundCancel();
void BtlMain_SetRoundCancel(bool on);
void BtlMain_SetChangeParty(bool request, int side);
bool BtlMain_IsChangeParty();
bool BtlMain_IsActAllyOnly();
bool BtlMain_IsPreAtckAllyTurn();
bool BtlMain_IsActEnmyOnly();
bool BtlMain_ActorAbsentStatus();
bool BtlMain_CheckCounter();
bool BtlMain_IsStartTokuseiDuel();
void BtlMain_RetryAct(BTLMNS* m, int action, int slot);
bool BtlMain_IsRetryReserved();
void BtlMain_ClrAllMnsDmgCnt(int side);
void BtlMain_CancelStatus();
bool BtlMain_CheckCanZenmetsuChange(int side);
int BtlMain_TempoUp(unsigned char frames);

// --- field attributes ---
void BtlMain_InitFldAttr();
void BtlMain_AddFldAttr(unsigned short bits, int side, int extraTurns);
void BtlMain_SubFldAttr(unsigned short bits);
void BtlMain_SetFldAttrStatus();
unsigned short BtlMain_GetFldAttr();
int BtlMain_GetFldAttrSide();
int BtlMain_GetFldAttrTurn(unsigned short bit);
// The countdown at a turn end.
void BtlMain_UpdateFldAttr();

// --- type conversions, monster lists, reactions ---
bool BtlMain_IsInvokeTypeConvi(BTLMNS* m);
int BtlMain_SetTypeConvi_Weak(BTLMNS* m);
int BtlMain_SetTypeConvi_EnmyPowerUp(BTLMNS* m);
int BtlMain_SetTypeConvi_Recover(BTLMNS* m);
int BtlMain_SetTypeConvi_Atck(BTLMNS* m);
int BtlMain_SetTypeConvi_AllyPowerUp(BTLMNS* m);
int BtlMain_SetTypeConvi_SpellAtck(BTLMNS* m);
int BtlMain_SetTypeConvi_Death();
int BtlMain_SetTypeConvi_Revive();
int BtlMain_SetTypeConvi_Reset(BTLMNS* m);
void BtlMain_ClearTypeConvi();
// Entries of a side's list (side 0 or 1) and the slot of one of them; -1 outside the list.
int BtlMain_GetTypeConviCnt(int side);
int BtlMain_GetTypeConviSlot(int side, int index);
void BtlMain_SetSoulLinkMns(int side, int slot);
BTLMNS* BtlMain_GetSoulLinkMns(int index);
void BtlMain_SetLivingDeadMns(int side, int slot);
void BtlMain_ResetLivingDeadMns(const BTLMNS* m);
bool BtlMain_IsLivingDeadMns(int side);
bool BtlMain_IsLivingDeadMns(const BTLMNS* m);
BTLMNS* BtlMain_GetLivingDeadMns(int index);
void BtlMain_SetStartTurnSpell(BTLMNS* m, int action);
void BtlMain_ResetStartTurnSpell();
int BtlMain_GetStartTurnSpellCnt();
BTLMNS* BtlMain_GetStartTurnSpellActor(int index);
void BtlMain_SwapStartTurnSpellActor(int side, const BTLCHG_PARTY* lineUp);
bool isGanbariya(BTLMNS* m);
bool BtlMain_IsGanbariya(BTLMNS* m);
int BtlGanbariya(BTLMNS* m);
int BtlMain_Ganbariya(BTLMNS* m);

// --- command time and turn limits ---
void BtlMain_ResetBtlCmdLimit();
int BtlMain_GetBtlCmdRestTime();
bool BtlMain_CheckRedBtlCmdRestTime();
int BtlMain_GetBtlCmdElapcedTime();
bool BtlMain_CheckTimeUpRule();
bool BtlMain_CheckBtlTurnRule();
int BtlMain_GetLimitTurn();

// --- per-target checks ---
bool BtlMain_CheckRuleDamageHalf(BTLMNS* target, int action);
bool BtlMain_CheckDazzle(BTLMNS* user, int action);
bool BtlMain_CheckDodge(BTLMNS* attacker, BTLMNS* target, int action);
bool BtlMain_CheckSuccessByToler(int action, int tolerKind, int defType, BTLMNS* user, BTLMNS* target, bool reflected,
                                 bool tolBreak, bool burst, bool bounce);
bool BtlMain_CheckChangeStatus(int action, BTLMNS* user, BTLMNS* target, bool reflected, bool tolBreak, bool burst,
                               bool bounce);
// level < 0: the action's own status level.
bool BtlMain_ExecChangeStatus(int action, BTLMNS* m, bool force, bool self, int level = -1);
bool BtlMain_CheckTolReflect(int action, BTLMNS* user, BTLMNS* target);
void BtlMain_CheckReflectDef(int action, BTLMNS* user, BTLMNS* target, bool reflectedPass, int* amount,
                             unsigned short* reflectKind, bool* reflected, unsigned short* defEfc, bool* defended,
                             bool* hit, bool* bounce, bool* immune, unsigned short* parryMsg, bool* damageCut,
                             bool consume);
