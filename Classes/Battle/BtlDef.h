#pragma once

#include <cstdint>

// The defend command of one monster: its name in a message, the camera on it, its idle motion
// and the payment of the action's MP. A coward plays the coward sequence instead.
void BtlDef_InitStaticVariable();
// Answers the number held before.
uint16_t BtlDef_SetDefNo(uint16_t number);
void BtlDef_Init();
// Non-zero on the frame the command has been shown.
int BtlDef_Main();
