#pragma once

struct MONSTER_INFO;

// Level-ups outside battle.

// Raises the monster by exactly one level with the growth of its kind; with bonus the gains
// take the monster's level-up bonus. Nothing at the level cap or for a null record.
void BtlFin_LevelUpOutside(MONSTER_INFO* monster, bool bonus);
