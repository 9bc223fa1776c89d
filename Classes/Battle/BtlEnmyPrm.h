#pragma once

#include <cstdint>

#include "GameData/BattleRecords.h"

// The AI action i (0-5) of a row.
inline uint16_t BtlEnmyPrm_AiAct(const BTLENMYPRM* row, int i) { return row->ai_act[2 * i]; }

// Polled at start-up until it stops answering -1: 1 loaded, 0 failed or refused (a file
// whose header announces more rows than it holds).
int BtlEnmyPrm_ReadAync();
void BtlEnmyPrm_Release();
bool BtlEnmyPrm_IsValid(int index);
bool BtlEnmyPrm_IsValidParam(int index);
// An index outside the rows reads as an empty row.
const BTLENMYPRM* BtlEnmyPrm_Info(int index);
const void* BtlEnmyPrm_TopAddr();
