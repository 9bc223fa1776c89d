#pragma once

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace Util {

// Scouting is possible and no item other than meat is set for the turn.
bool checkScoutEnable();
// An item other than meat is set for the turn.
bool checkUseOtherThanMeet();
// The item is meat (thrown to make a scouting easier).
bool isMeat(int item);

}  // namespace Util
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
