#pragma once

struct BTLMNS;

// Rules of the damage, trait and online-exchange modules that the turn asks of them and that
// are not built yet, each with the least behaviour. They move to their modules when those grow.

// --- damage rules ---
// The tolerance grade of the target against an action: its tolerance of the kind, 0..7.
int BtlDmg_GetTolerLevel(BTLMNS* user, BTLMNS* target, int action, int kind, int mode, bool tolBreak);
int BtlDmg_GetTolerLevelByAct(BTLMNS* user, BTLMNS* target, int action, bool withFeat);
bool BtlDmg_IsRefTolerLevelWeak(BTLMNS* target, int action);
// The action's own tolerance definition type.
int BtlDmg_GetTkgTolerDefType(BTLMNS* target, int action);
bool BtlDmg_IsBossNoneDmgAct(int action, BTLMNS* target);
// The attack base, drawn.
int BtlDmg_GetAtckDamageRef(BTLMNS* user, BTLMNS* target, int action, int a, int b, bool c, bool d, bool e);

// --- trait rules ---
// Marks the battle-start traits m holds; true when it holds one.
bool FeatBtl_StartAction(BTLMNS* m);
float FeatBtl_GetMadAttackRateCorrect(BTLMNS* user);
bool FeatBtl_Counter_DamageCut(BTLMNS* user, BTLMNS* target, int action, bool consume);
bool FeatBtl_IsAtckParry(BTLMNS* target, int action);
bool FeatBtl_IsAtckParry_SP(BTLMNS* target, int action);

// --- online command exchange ---
namespace Communication {
// This side's command input timed out more than once.
bool BattleCmdTimeOutLimitation();
// The command kind held in exchanged slot 0 (this side) or 1 (the peer).
int BtlSubMenu_GetWlessCmdKind(int slot);
}  // namespace Communication
