#pragma once

#include <cstdint>

// The snapshot of the party and standby monsters' condition taken when the field goes to the
// online lobby and put back on the return, and the save hooks of the scripts and older menus.

struct PartyStandbyMonsterCoreParameter {
  uint32_t uid;  // 0: no monster
  int16_t hp;
  int16_t mp;
  int8_t field_status;
  uint8_t death;
};

// Party places 0 to 3, then standby places 0 to 3.
constexpr int kPartyStandbyCoreParameterNum = 8;

// Takes the snapshot and sets the snapshot flag.
void SynGame_BackupPartyStandbyCoreParameter();
// Fills the caller's eight entries the same way; the flag is not touched.
void SynGame_BackupPartyStandbyCoreParameter(PartyStandbyMonsterCoreParameter (&out)[kPartyStandbyCoreParameterNum]);
bool SynGame_HasBackupPartyStandbyCoreParameter();
// While the flag is set: restores the snapshot, then clears the flag when asked.
void SynGame_RestrorePartyStandbyCoreParameter(bool clear);
// Restores the caller's entries, only while the flag is set.
void SynGame_RestrorePartyStandbyCoreParameter(const PartyStandbyMonsterCoreParameter (&entries)[kPartyStandbyCoreParameterNum]);
// Clears the flag (a new game).
void SynGame_ClearBackupPartyStandbyCoreParameter();

// Starts the auto-save when it exists; answers 1. The arguments are not used.
int SynGame_SaveStart(bool, bool);
// 0 while the auto-save's icon runs; then 1 when the latest write succeeded, 2 when it failed.
int SynGame_SaveWait();
int SynGame_LoadStart(bool, bool);
int SynGame_LoadWait();
bool SynGame_ExistSave();
