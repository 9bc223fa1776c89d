/*
 * Gives the tap-closed screens one shared behaviour: a tap sets a flag, and update then returns
 * Back in place of the base class's result.
 */
#include "Corvane/OnlineForeignMaster/Menu/Screens.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {

void TapClosedScreen::setup() {
  listenForTaps([this] { m_tapped = true; });
}

// The flag is never cleared, so later updates return Back too.
int32_t TapClosedScreen::update() { return m_tapped ? static_cast<int32_t>(Back) : Base::update(); }

tovix2d::RefPtr<InvitationMaster> InvitationMaster::create() { return Tovix2dEx::createNode<InvitationMaster>(); }

tovix2d::RefPtr<Profile> Profile::create() { return Tovix2dEx::createNode<Profile>(); }

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
