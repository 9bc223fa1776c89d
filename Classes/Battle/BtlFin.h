#pragma once

#include <cstdint>

struct MONSTER_INFO;

// The finish mode of the last battle (1 win, 2 and 3 defeats, 6 draw, others as the battle
// defines them). Set answers the mode held before.
uint8_t BtlFin_SetFinMode(uint8_t mode);
uint8_t BtlFin_GetFinMode();
// Clears the battle-end state (the finish mode).
void BtlFin_InitStaticVariable();

// The results of a fight. The result screens are not built: the results end in their first
// frame and leave the finish mode as the turn left it.
void BtlFin_Init();
// 1 when the battle is over, 2 when an endless battle goes on with its next fight.
int BtlFin_Main();
void BtlFin_Rele();

// Level-ups outside battle.

// Raises the monster by exactly one level with the growth of its kind; with bonus the gains
// take the monster's level-up bonus. Nothing at the level cap or for a null record.
void BtlFin_LevelUpOutside(MONSTER_INFO* monster, bool bonus);
