#pragma once

#include <cstdint>

// One monster running away with a message; a coward plays the coward sequence instead.
void BtlFlee_InitStaticVariable();
void BtlFlee_SetNo(uint16_t number);
void BtlFlee_Init();
// 1 on the frame the action ends.
int BtlFlee_Main();
void BtlFlee_Term();
