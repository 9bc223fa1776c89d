#pragma once

struct BTLMNS;
struct FEAT;

// Damage rules: the amount of one hit. Every roll goes through ActDmg_GetRand with the
// caller's roll mode (0 and 3 draw, 1 the least outcome, 2 the greatest). A negative amount
// heals the target.

// --- whole hits ---
int BtlDmg_GetAtckDamage(BTLMNS* attacker, BTLMNS* target, int action, int critical, int bounce, int mode,
                         bool counterRun);
// An attack hit as the attack sequence deals it (roll mode 0).
int BtlDmg_GetAtckDamageRef(BTLMNS* attacker, BTLMNS* target, int action, int critical, int bounce, bool counterRun,
                            bool reflected, bool substitute);
int BtlDmg_GetTkgDamage(BTLMNS* attacker, BTLMNS* target, int mpSpent, int action, int spellCritical, int bounce,
                        int mode);
// A skill hit as the skill sequence deals it (roll mode 0).
int BtlDmg_GetTkgDamageRef(BTLMNS* attacker, BTLMNS* target, int mpSpent, int action, int spellCritical, int bounce,
                           bool reflected, bool substitute);
// The recovery of one hit; the user may be null.
int BtlDmg_GetTkgRecover(BTLMNS* user, BTLMNS* target, int mpSpent, int action, bool spellCritical, int mode);
// The AI's least and greatest estimates; negative when the action would be sent back.
int BtlDmg_ActGetMinDamage(BTLMNS* attacker, BTLMNS* target, int action);
int BtlDmg_ActGetMaxDamage(BTLMNS* attacker, BTLMNS* target, int action);

// --- tolerance ---
int BtlDmg_ReviseDamageToler(int value, BTLMNS* attacker, BTLMNS* target, int action, int mode, int* gradeOut,
                             bool reflected, bool bounce);
// Grade 0-7 of the target against the action: 1 without a tolerance kind, 6 absorbs, 7 reflects.
int BtlDmg_GetTolerLevelByAct(BTLMNS* attacker, BTLMNS* target, int action, bool brk);
int BtlDmg_GetTolerLevel(BTLMNS* attacker, BTLMNS* target, int action, int kind1, int kind2, bool brk);
// Definition type 0-15 of the tolerance definition table.
int BtlDmg_GetTkgTolerDefType(const BTLMNS* target, int action);
bool BtlDmg_IsRefTolerLevelWeak(const BTLMNS* target, int action);

// --- steps on their own ---
// The attack base of an attack-like action; 0 for actions whose base is a range. Sets bit
// 0x400 of the target's flag word when the attack cannot get through the defence.
int BtlDmg_GetAttackBase(BTLMNS* attacker, BTLMNS* target, int action, bool bounce, int mode);
// The attacker's size revision (class 1, 5 and 6 actions).
int BtlDmg_ReviseAttackerSize(const BTLMNS* attacker, int action, int damage);
// The final clamp: -9999 below 1, else the action's cap or 9999.
int BtlDmg_ReviseMaxDamage(const BTLMNS* attacker, int amount, int action);
int BtlDmg_ReviseDamageUpStatus(const BTLMNS* attacker, int action, int damage);
// The combo factor of the combo running now.
int BtlDmg_GetComboDamage(int damage);
// The tension percentage of the user's tension, for tension-boosted actions.
int BtlDmg_CalcDmgTension(int damage, int action, const BTLMNS* user);
int BtlDmg_GetTensionRate(const BTLMNS* m);
// The action is type-effective against the target's family.
bool BtlDmg_IsMatchType(int action, const BTLMNS* target);
// A boss of side 1 takes no damage from the action.
bool BtlDmg_IsBossNoneDmgAct(int action, const BTLMNS* target);
int BtlDmg_GetActAttackMin(int side, int action);
int BtlDmg_GetActAttackMax(int side, int action);
// Applies an amount to the parameter the action names; the amount actually taken or given.
int BtlDmg_SubParam(BTLMNS* target, int amount, int action);
int BtlDmg_AddParam(BTLMNS* target, int amount, int action);

// --- motion hits ---
// Damage commands of motion 1 of the monster's model; 0 without motion parameters.
int BtlDmg_GetMotPrmDmgNum(const BTLMNS* m);
int BtlDmg_GetMotPrmLastDmgFrm(const BTLMNS* m);

// The recovery traits of a trait list (and the spell traits of the user) on a recovery value.
int Feat_Recover(const FEAT* feat, int action, int value, const BTLMNS* user);
