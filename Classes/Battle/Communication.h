#pragma once

#include <cstddef>
#include <cstdint>

#include "GameData/PlayerRecords.h"
#include "GameData/ProfileData.h"

// The players of a linked or online battle, as the battle engine keeps them.
namespace Communication {

struct PLAYER_DATA {
  bool in_use;
  uint8_t player_no;
  bool init_flag;
  int8_t player_text[52];
  PROFILE_ENTRY profile;
  WIRELESS_INFO wireless;
};
static_assert(sizeof(PLAYER_DATA) == 2184, "PLAYER_DATA");
static_assert(offsetof(PLAYER_DATA, player_text) == 3, "PLAYER_DATA.player_text");
static_assert(offsetof(PLAYER_DATA, profile) == 56, "PLAYER_DATA.profile");
static_assert(offsetof(PLAYER_DATA, wireless) == 2176, "PLAYER_DATA.wireless");

constexpr int kPlayerDataNum = 8;

// Slot 0-7 (slot 0 this side, slot 1 the opponent); null for any other slot.
PLAYER_DATA* GetPlayerData(int slot);
// Makes the battle command exchange of linked and online battles (a new one replaces any
// earlier one); Finalize ends it.
void Initialize();
void Finalize();
// True while the battle command exchange exists.
bool IsInitialize();

}  // namespace Communication
