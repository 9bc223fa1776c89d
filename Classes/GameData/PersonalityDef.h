#pragma once

#include <cstdint>

// The personality table "PersonalityDef.bin": 15 rows of six signed 16-bit bonuses (HP, MP,
// attack, defence, agility, wisdom). It is read with the battle tables, and kept here
// because the stat maxima of the custom kinds read it.
constexpr int kPersonalityNum = 15;
constexpr uint32_t kPersonalityDefTblSize = kPersonalityNum * 6 * 2;

bool BtlDat_ReadPersonalityDefTbl();
// True once the read has ended; a short or unreadable file leaves the table unloaded.
bool BtlDat_CheckReadEndPersonalityDefTbl();
void BtlDat_ReleasePersonalityerDefTbl();
bool BtlDat_IsLoadedPersonalityDefTbl();
// A row or stat outside the table (a personality from a save or a peer) gives 0.
int16_t BtlDat_GetPersonalityParam(int personality, int stat);
