#pragma once

#include "GameData/CharacterID.h"
#include "Resource/Manager.h"

// The battle view's resources are not built: only the settings kind of a character's model,
// which the 3D models need. Monsters and other non-human figures read monster settings,
// people NPC settings, the rest player settings.
class BattleCharacterResManager {
public:
  static Resource::eResourceSetting getResourceSetting(int id) {
    if (!CharacterID::IsHuman(id)) return Resource::MONSTER;
    return CharacterID::IsNpc(id) ? Resource::NPC : Resource::PLAYER;
  }
};
