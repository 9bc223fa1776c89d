#pragma once

namespace Corvane {
namespace Field {
namespace Menu {
namespace Tactics {
namespace Utils {

// True when the monster has an action of id 8 or more: the basic actions 0 to 7 have no use
// setting and no favourite mark to choose.
bool haveAct(unsigned uid);

// The value an AI skill use row shows for a stored use value, and back. A stored value outside
// the mapping (a damaged save may hold 3) shows as the first value.
int aiUseShownValue(int stored);
int aiUseStoredValue(int shown);

}  // namespace Utils
}  // namespace Tactics
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
