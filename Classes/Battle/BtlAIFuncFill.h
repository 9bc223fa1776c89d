#pragma once

#include <array>

#include "Battle/BtlAIFunc.h"

// The 512 condition functions live in four family files; each sets only its own entries.
using BtlAIActFuncTable = std::array<BtlAIActFunc, kBtlAIActFuncNum>;

void BtlAIFunc_FillBasic(BtlAIActFuncTable& t);   // entries 0-127
void BtlAIFunc_FillStatus(BtlAIActFuncTable& t);  // 128-351: status and action-list tests
void BtlAIFunc_FillDamage(BtlAIActFuncTable& t);  // 128-351: damage, battle and actor tests
void BtlAIFunc_FillHigh(BtlAIActFuncTable& t);    // entries 352-511
