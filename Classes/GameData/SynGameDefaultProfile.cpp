/*
 * Fills a caller's profile entry with a placeholder profile: a name from the message data, a fixed
 * hometown, the current player's avatar and default monsters.
 */
#include "GameData/SynGameProfile.h"

#include <cstring>
#include <string>

#include "GameData/GameDataHooks.h"
#include "GameData/MessageHooks.h"
#include "GameData/ProfileUtility.h"
#include "GameData/SaveData.h"
#include "Text/Utf16String.h"

namespace {
constexpr unsigned char kMenuGroup = 4;
constexpr unsigned char kNameFile = 11;
constexpr unsigned short kDefaultName = 10;
constexpr uint16_t kDefaultHometown = 25;
constexpr int kDefaultMonsterKind = 1;
}  // namespace

// Kept apart from the other profile functions: the default monsters come from the battle area
// through the hooks.
void SynGame_CreateDefaultProfileEntry(PROFILE_ENTRY* entry) {
  if (entry == nullptr) return;
  // Must come first, since it wipes the whole entry; fields not set below stay 0.
  std::memset(static_cast<void*>(entry), 0, sizeof(*entry));
  const unsigned char* text = GameData_Message(kMenuGroup, kNameFile, kDefaultName);
  // A missing message gives an empty name instead of a null pointer passed on to the analyser.
  const std::string name = text != nullptr ? GameData_AnalyseMessageUtf8(text, false) : std::string();
  Corvane::Utility::String::char8cpy(reinterpret_cast<char*>(entry->pname_c8), sizeof(entry->pname_c8), name.data(),
                                     name.size());
  entry->personalData.hometown = kDefaultHometown;
  entry->personalData.avatarKind =
      Profile::Utility::AvatarIdOf(static_cast<unsigned>(SynGame_GetGameData()->player.playerType));
  // Each party place receives the same monster kind, 1.
  for (MONSTER_INFO& monster : entry->partyMonster) GameData_DefaultMonster(kDefaultMonsterKind, &monster);
}
