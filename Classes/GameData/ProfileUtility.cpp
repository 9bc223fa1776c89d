/*
 * Marks profile entries as invalid or resets them, with the avatar kind inside the personal data
 * as the only mark.
 */
#include "GameData/ProfileUtility.h"

#include <cstring>

namespace Profile {
namespace Utility {

namespace {
constexpr uint8_t kInvalidAvatar = 255;
constexpr uint16_t kNoHometown = 241;
}  // namespace

bool IsInvalid(const PROFILE_ENTRY& entry) { return entry.personalData.avatarKind == kInvalidAvatar; }

void ChangeToInvalid(PROFILE_ENTRY* entry) {
  // The other fields keep their old contents; Cleanup is the call that clears them.
  if (entry != nullptr) entry->personalData.avatarKind = kInvalidAvatar;
}

void Cleanup(PROFILE_ENTRY* entry) {
  if (entry == nullptr) return;
  std::memset(static_cast<void*>(entry), 0, sizeof(*entry));
  // Must follow the memset: zero bytes alone leave avatar kind 0, which IsInvalid takes for a
  // valid entry.
  InitPersonalData(&entry->personalData);
}

void InitPersonalData(PROFILE_PERSONAL_DATA* data) {
  if (data == nullptr) return;
  *data = PROFILE_PERSONAL_DATA{};
  data->hometown = kNoHometown;
  data->avatarKind = kInvalidAvatar;
}

// The 255 equals kInvalidAvatar, so an entry given the result for player type 2 counts as invalid.
unsigned char AvatarIdOf(unsigned playerType) { return playerType <= 1 ? static_cast<unsigned char>(playerType) : 255; }

}  // namespace Utility
}  // namespace Profile
