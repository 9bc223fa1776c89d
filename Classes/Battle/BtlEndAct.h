#pragma once

// What befalls a monster after its last action of the turn, in order: poison, HP
// regeneration, MP drain by status, MP loss by trait, the empty-MP trait, MP regeneration.
void BtlEndAct_InitStaticVariable();
void BtlEndAct_Init();
// 1 on the frame the sequence ends.
int BtlEndAct_Main();
