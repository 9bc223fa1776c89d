#pragma once

namespace Corvane {
namespace Field {
namespace Menu {

// The requests a closing field screen leaves for the field display in its sub-menu result. Each
// does nothing without a display. The bodies live in Skill/Player/Util.cpp, beside the other
// requests.
class SubMenuUtil {
public:
  // Reloads the current map: wipes any teleport or skill request first.
  static void setChangeMapToSelf();
  static void cancelChangeMapToSelf();
  static void setIsAutoSave(bool on);
  // The scenario skip target; it survives the result's reset.
  static void setFastAdventure(int target);
};

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
