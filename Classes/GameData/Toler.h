#pragma once

#include <cstdint>

struct EQUIP_INFO;
struct FEAT;

// The tolerance grades of a monster, entry k for slot k (1-30); entries 0 and 31 stay 0.
struct TOLER_STRC {
  uint8_t grade[32];
};
static_assert(sizeof(TOLER_STRC) == 32, "tolerance record");

constexpr int kTolerSlotNum = 30;

// The packed grade of a slot in a kind row, its growing values resolved by step and plus.
int Toler_GetKindTolerance(int kind, int step, int plus, int slot);
void Toler_SetMasterTolerance(int kind, int step, int plus, const EQUIP_INFO* equip, const FEAT* feat,
                              TOLER_STRC* result);
int Toler_GetVariedTolerNum(const TOLER_STRC* record);
bool Toler_IsSpecialMember(int slot, int mode);
bool Toler_CheckSpecialTolerance(const TOLER_STRC* record, int mode);
int Toler_GetSpecialTolerance(const TOLER_STRC* record);
