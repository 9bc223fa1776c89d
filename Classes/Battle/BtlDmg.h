#pragma once

struct BTLMNS;

// Damage rules: the amount of one hit. Every roll goes through ActDmg_GetRand with the
// caller's roll mode (0 and 3 draw, 1 the least outcome, 2 the greatest).

// The attack base of an attack-like action; 0 for actions whose base is a range. Sets bit
// 0x400 of the target's flag word when the attack cannot get through the defence.
int BtlDmg_GetAttackBase(BTLMNS* attacker, BTLMNS* target, int action, bool bounce, int mode);
// The attacker's size revision (class 1, 5 and 6 actions).
int BtlDmg_ReviseAttackerSize(const BTLMNS* attacker, int action, int damage);
// The final clamp: -9999 below 1, else the action's cap or 9999.
int BtlDmg_ReviseMaxDamage(const BTLMNS* attacker, int amount, int action);
// The combo factor of the combo running now.
int BtlDmg_GetComboDamage(int damage);
// The tension percentage of the user's tension, for tension-boosted actions.
int BtlDmg_CalcDmgTension(int damage, int action, const BTLMNS* user);
int BtlDmg_GetTensionRate(const BTLMNS* m);
int BtlDmg_GetActAttackMin(int side, int action);
int BtlDmg_GetActAttackMax(int side, int action);
// Applies an amount to the parameter the action names; the amount actually taken or given.
int BtlDmg_SubParam(BTLMNS* target, int amount, int action);
int BtlDmg_AddParam(BTLMNS* target, int amount, int action);
