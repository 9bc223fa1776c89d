#pragma once

#include <cstdint>

// The identity of the coming battle: its type (0-11) and its 64-bit rule word.

void Btl_SetBtlType(int type);
int Btl_GetBtlType();
// Answers the word held before.
uint64_t Btl_SetRule(uint64_t rule);
// The bits of the mask that are set; a mask of 0 answers the whole word.
uint64_t Btl_GetRule(uint64_t mask);
// Whether this machine's side is drawn as side 0: false with rule bit 34.
bool Btl_IsNotReverse();
// The scene the next battle hands back to (2 field, 4 wireless top, 5 wireless friend battle,
// 7 free battle).
void Btl_SetReturnScene(int scene);
int Btl_GetReturnScene();
