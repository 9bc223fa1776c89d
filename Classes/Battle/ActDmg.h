#pragma once

struct BTLMNS;
struct FEAT;

// Rolls of the damage rules: modes 0 and 3 draw, 1 takes the least, 2 the greatest outcome.
int ActDmg_GetRand(int n, int mode);
// The base value of an action for a parameter value prm (the user's wisdom).
int ActDmg_GetBaseDamage(int id, int prm, int alt, int exact, int mode);
// The recovery of an action: the base value after the recovery traits, or for a recovery code
// its tag (-1..-12), which the damage rules resolve against user and target.
int ActDmg_GetActRecover(int id, int prm, const FEAT* feat, int alt, int exact, int mode, const BTLMNS* user);
