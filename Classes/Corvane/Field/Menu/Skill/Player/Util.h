#pragma once

#include <cstdint>

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Player {
namespace Util {

// The hero's field skills; the value is also the skill's position in the save's skill-menu record.
enum eSkill : int32_t {
  Dodoz = 0,
  Stealth = 1,
  Weather = 2,
  Time = 3,
  Clothes = 4,
  FastAdventure = 5,
};

// What closing field screens leave for the field display, which acts on it once the menus are gone.
struct SubMenuResult {
  int32_t dodozIndex = -1;
  uint8_t dodozIsArea = 1;
  int32_t skill = -1;
  uint8_t autoSave = 0;
  uint8_t changeMapToSelf = 0;
  // Not cleared by Reset.
  int32_t fastAdventureTarget = -1;

  void Reset() {
    dodozIndex = -1;
    dodozIsArea = 1;
    skill = -1;
    autoSave = 0;
    changeMapToSelf = 0;
  }
};

// Both do nothing while the field has no display.
void setUseSkill(eSkill skill);
void setDodozMap(int index, bool isArea);

}  // namespace Util
}  // namespace Player
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
