#pragma once

#include <cstdint>

struct BTLMNS;
struct FEAT;

// Trait rules in battle. Every roll draws from the battle's shared sequence (SynRnd) only
// where the rule says so, so that both peers of a duel draw the same numbers.

// --- rolls ---
int FeatBlt_GetFeatRate(const BTLMNS* m, uint16_t t);
// The trait roll; `against` is set when success is bad for m.
bool FeatBtl_TypeRand(BTLMNS* m, uint16_t t, bool against = false, int* rollOut = nullptr, bool asPositive = false);
// Success with chance k in n.
bool FeatBtl_Rand(BTLMNS* m, int n, int k, bool against = false, int* rollOut = nullptr);
bool FeatBtl_HitRateRand(BTLMNS* m, int n, int k, bool against = false, int* rollOut = nullptr);
int FeatBtl_RandNum(BTLMNS* m, int lo, int hi);
// Returns the value it replaced.
bool FeatBtl_UseRandomFeat(bool on);
bool FeatBtl_GetUseRandomFeat();

// --- general rules ---
// rate out of 256.
bool FeatBtl_Critical(BTLMNS* m, int rate);
int FeatBtl_PreAtck(int side, int chance);
bool FeatBtl_Coward(BTLMNS* m, uint16_t* traitOut);
// The trait that makes m falter in this action, 0 for none.
int FeatBtl_Coward(BTLMNS* m);
bool FeatBtl_AlwaysStatus(BTLMNS* m);
// Actions in the coming turn.
int FeatBtl_MultiAction(BTLMNS* m);
bool FeatBtl_Escape(int side, bool forced);
// The bonus to add to the prize.
int FeatBtl_PrizeExp(const FEAT* feat, int exp);
int FeatBtl_PrizeGold(const FEAT* feat, int gold);
// A smaller rank is a likelier drop.
int FeatBtl_ItemDropUp(const FEAT* feat, int rank);
int FeatBtl_ItemDropUp_SP(const FEAT* feat, int rank);
bool FeatBtl_StatusStart(BTLMNS* m);
// The demon rule of the plain attack (action 0); true makes the hit critical.
bool FeatBtl_CheckMajin(BTLMNS* m, int action);
bool FeatBtl_Majin(BTLMNS* m, int action);
// The turn-order key after the order traits.
int FeatBtl_Order(const FEAT* feat, int key);
int FeatBtl_Regene(const FEAT* feat, int hpMax);
int FeatBtl_MpRegene(const FEAT* feat, int mpMax);
int FeatBtl_MpDown(BTLMNS* m);
// The battle-start traits of m, set as trigger marks.
bool FeatBtl_StartAction(BTLMNS* m);
bool FeatBtl_CheckMadAtck(const FEAT* feat);
// Statuses dealt by the out-of-control traits with the plain attack; the OR of the adds.
int FeatBtl_MadAttack(BTLMNS* attacker, BTLMNS* target, int action);
int FeatBtl_GetMadAttackRateCorrect(BTLMNS* m);
bool FeatBtl_CheckDeathAtck(BTLMNS* m, int action);
bool FeatBtl_DeathAtck(BTLMNS* attacker, BTLMNS* target, int action);
// The follow-up skill of the plain attack, written to skillOut.
bool FeatBtl_IsToraAttack(BTLMNS* attacker, BTLMNS* target, int action, int* skillOut);
bool FeatBtl_IsToraAttack(const FEAT* feat, int action);
// A revival trait of the side's party has just acted.
bool FeatBtl_IsDisplayKiai(int side);

// --- damage traits ---
int FeatBtl_GetMetal(const BTLMNS* m);
bool FeatBtl_CheckMetal(const BTLMNS* m);
bool FeatBtl_CheckMetalAI(const BTLMNS* m);
int FeatBtl_DamageMetal(const BTLMNS* attacker, const BTLMNS* target, int action, int damage);
int FeatBtl_DamageMetalHunter(const BTLMNS* attacker, int damage);
int FeatBtl_DamageAttackDmgInc(const BTLMNS* target, int damage);
// The tolerance grade after the attacker's breaking traits.
int FeatBtl_TolerBreak(BTLMNS* attacker, int action, int kind1, int kind2, int grade1, int grade2);
int FeatBtl_DamageGood(const FEAT* attackerFeat, int action, int damage);
int FeatBtl_Damage_GoodAtAttackToler_SP(int action, int damage, int kind);
int FeatBtl_Damage_GoodAtAttackAttr_SP(int action, int damage, uint32_t mask);
int FeatBtl_DamageSizeKiller(BTLMNS* attacker, BTLMNS* target, int damage);
// True makes the blow miss m.
bool FeatBtl_DamageSmallBody(BTLMNS* m, bool critical);
int FeatBtl_DamageGamble(BTLMNS* target, int action, int damage);
bool FeatBtl_CheckSeeker(const BTLMNS* m);
bool FeatBtl_IsAtckParry(BTLMNS* target, int action);
bool FeatBtl_IsAtckParry_SP(BTLMNS* target, int action);
bool _FeatBtl_IsAtckParry(BTLMNS* target, int action, uint16_t trait);
bool FeatBtl_CheckCriticalGuard(const BTLMNS* target, bool critical, bool spellCritical);
int FeatBtl_DamageCriticalGuard(BTLMNS* target, int damage, bool critical, bool spellCritical);

// --- counter traits ---
// The rules only set trigger marks on the answering monster; the sequences play them.
// giver has just given receiver a status.
void FeatBtl_Counter(BTLMNS* giver, BTLMNS* receiver, int status);
// The answers of a target after an action; hit when the action damaged it. permission is
// handed on to the revival traits.
void FeatBtl_Counter(BTLMNS* attacker, BTLMNS* target, int action, bool hit, bool permission);
// Whether the target is in a state to strike back with trait.
bool FeatBtl_CheckCounterAtckEnable(uint16_t trait, BTLMNS* attacker, BTLMNS* target);
// keep leaves the damage-cut mark set; without it the call only tests.
bool FeatBtl_Counter_DamageCut(BTLMNS* attacker, BTLMNS* target, int action, bool keep);
// The revival traits of a target that has just been hit. True when the target was revived
// with HP, marked for a revival sequence or held up as a living dead.
bool FeatBtl_ReviveCounter(BTLMNS* attacker, BTLMNS* target, bool permission, int action);

// --- turn-start trait actions ---
// The traits of m that act on their own at the start of this turn, written to ids (room for
// count); the number written. sideFlag is shared by the monsters of one side for one turn.
int FeatBtl_CheckTurnInitAction(BTLMNS* m, bool* sideFlag, uint16_t* ids, unsigned count);

namespace FeatBtlDetail {
bool Has(const BTLMNS* m, int t);
}
