#pragma once

// Fills the game state's hooks into the battle's rules (GameData/GameDataHooks.h): the enemy
// parameter rows, a joining monster's scouted parameters and skills, its battle parameters,
// the gains and skill points of level-ups, the hand-over record's enemy custom monster and the
// default monsters. App calls it at start; tests of the game state that need those rules call
// it as well.
void Btl_FillGameDataHooks();
