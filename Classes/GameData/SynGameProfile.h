#pragma once

#include "GameData/KeyRecords.h"
#include "GameData/ProfileData.h"

// The player's own profile and the pool of 30 profiles received from other players, each with
// its figure record. A pool entry is free while it is invalid.

// 0 the player's own profile, 1 the pool.
enum PROFILE_TYPE : int { PROFILE_TYPE_NUM = 2 };
// 1: store into the first free pool entry instead of the given one.
enum PROFILE_SET_MODE : int { PROFILE_SET_MODE_NUM = 2 };

PROFILE_DATA* SynGame_GetProfileData();
PROFILE_PERSONAL_DATA* SynGame_GetPlayerPersonalData();
KEY_INFO* SynGame_GetPlayerSendKey();

// Pool entry i for type 1; null otherwise.
PROFILE_ENTRY* SynGame_GetProfileEntry(PROFILE_TYPE type, int i);
// Type 1: pool figure i; type 0: the player's figure; else null.
Corvane::ChangeCode::DummyFigStoreData* SynGame_GetFigStoreData(PROFILE_TYPE type, int i);
int SynGame_GetProfileEntryMaxNum(PROFILE_TYPE type);
int SynGame_GetProfileEntryNum(PROFILE_TYPE type);
// Type 1: cleans entry i; answers whether the type was 1.
bool SynGame_DeleteProfileData(PROFILE_TYPE type, int i);
// Type 1: moves the valid entries to the front, in their order.
void SynGame_DefragProfileData(PROFILE_TYPE type);
// Answers the pool index used, or -1 (always for type 0, which stores only the figure).
int SynGame_SetProfileData(const PROFILE_ENTRY* entry, const Corvane::ChangeCode::DummyFigStoreData* figure,
                           PROFILE_TYPE type, int i, PROFILE_SET_MODE mode);
// Copies the 8 bytes, then refreshes the logs of the player's own keys.
void SynGame_SetPersonalData(const PROFILE_PERSONAL_DATA* data);
void SynGame_SetFigStoreData(const Corvane::ChangeCode::DummyFigStoreData* figure);
void SynGame_SetPlayerSendKey(const KEY_INFO* key);
void SynGame_GetProfileDataNpcIdStock(unsigned char (&out)[8]);
void SynGame_SetProfileDataNpcIdStock(const unsigned char (&stock)[8]);
int SynGame_SendDataIsWrittenInPresentEnvironment();
void SynGame_UpdateTransferableIdInTimingWhichWroteSendData();

// A default profile: the default name, hometown 25, the player's avatar and four default
// monsters.
void SynGame_CreateDefaultProfileEntry(PROFILE_ENTRY* entry);
