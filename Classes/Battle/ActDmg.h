#pragma once

// Rolls of the damage rules: modes 0 and 3 draw, 1 takes the least, 2 the greatest outcome.
int ActDmg_GetRand(int n, int mode);
// The base value of an action for a parameter value prm (the user's wisdom).
int ActDmg_GetBaseDamage(int id, int prm, int alt, int exact, int mode);
