#pragma once

#include <string>
#include <vector>

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {
namespace Effect {

// The forge's rules over the equipment effect table and the save, shared by the effect list
// and the material window.

constexpr int kStageFlag = 113;      // the blacksmith's current stage
constexpr int kSeenStageFlag = 114;  // the stage whose new effects were already seen

// The effects offered at the current stage: a first material and bit `stage` of the open
// mask, in kind-sort order (an exchange sort, not stable). A stage above 7 offers none.
std::vector<int> getOfferedEffects();
// The new badge: the stage is ahead of the seen one and the lowest mask bit up to the stage
// is the stage itself.
bool isNewEffect(int effect);
// Copies the stage into the seen stage (the effect list's close).
void markNewEffectsSeen();
// Whether any of the effect's materials is short (the first short slot decides).
bool isMaterialShort(int effect);
// Whether the weapon already carries the effect in one of its added slots.
bool isOnWeapon(unsigned uid, int effect);
// Writes the effect into the first empty slot; only then takes the materials, updates the
// wearer's copy, counts a use and reserves the auto-save. Answers whether it wrote.
bool forge(unsigned uid, int effect);
// The weapon's name as it was before the last forge ("+n-1" unless one effect was added).
std::string getNameBeforeForge(unsigned uid);
// Whether the continue box follows a forge: the weapon still has a free slot.
bool canForgeAgain(unsigned uid);

}  // namespace Effect
}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
