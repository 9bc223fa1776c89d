#pragma once

#include <cstdint>

// The appearance of a fight: the view fades in and shows the allies under camera slot 0, then
// the enemies under slot 1. The first fight shows both sides, a fight after a member change
// the allies only, the next fight of an endless battle the enemies only.

void BtlAppr_Init();
// 0 while running, 1 once finished.
int BtlAppr_Main();
void BtlAppr_Term();

// 0 set-up, 1 allies on show, 2 enemies on show, 3 finished.
int BtlAppr_GetState();
bool BtlAppr_IsAllyShown();
bool BtlAppr_IsEnemyShown();
