#pragma once

#include <optional>
#include <string>

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
struct Objects;
namespace Util {

// Scouting is possible and no item other than meat is set for the turn.
bool checkScoutEnable();
// An item other than meat is set for the turn.
bool checkUseOtherThanMeet();
// The item is meat (thrown to make a scouting easier).
bool isMeat(int item);

// The dark layer over the 3D area, shown while a plate is to be touched.
void showSelectionDark(const Objects& objects, bool shown);
// The help window with the text; none hides it.
void showHelp(const Objects& objects, const std::optional<std::string>& text);

}  // namespace Util
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
