#pragma once

#include "GameData/ProfileData.h"

// Profile entries: an entry is invalid (a free pool place) when its avatar kind is 255.
namespace Profile {
namespace Utility {

bool IsInvalid(const PROFILE_ENTRY& entry);
void ChangeToInvalid(PROFILE_ENTRY* entry);
// All bytes 0, then hometown 241 and avatar kind 255.
void Cleanup(PROFILE_ENTRY* entry);
void InitPersonalData(PROFILE_PERSONAL_DATA* data);
// 0 and 1 for the two heroes, 255 for any other player type.
unsigned char AvatarIdOf(unsigned playerType);

}  // namespace Utility
}  // namespace Profile
