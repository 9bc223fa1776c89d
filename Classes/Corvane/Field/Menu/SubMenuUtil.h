#pragma once

#include "Base/CallRecorder.h"

namespace Corvane {
namespace Field {
namespace Menu {

// The requests a closing field screen leaves for the field display, kept here until the field
// display exists. Each does nothing without a display, which the field does not have yet; the
// calls are recorded so their callers can be checked.
class SubMenuUtil {
public:
  static void setChangeMapToSelf() { Vop::CallRecorder::record("SubMenuUtil::setChangeMapToSelf"); }
  static void setIsAutoSave(bool on) {
    Vop::CallRecorder::record(on ? "SubMenuUtil::setIsAutoSave(true)" : "SubMenuUtil::setIsAutoSave(false)");
  }
  // The scenario skip target, kept in the field menu's closing result (in Skill/Player/Util.cpp,
  // beside the other skill requests).
  static void setFastAdventure(int target);
};

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
