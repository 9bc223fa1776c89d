#pragma once

namespace Corvane {
namespace Coupling {
namespace Menu {

// Hides the field's top display and the breeding menus behind a breeding or crest demo, and
// shows them again when it ends. In a marriage meeting the flow root and the online partner
// choice stand where the breeding top menu stands otherwise. No field top display: nothing.
void setDemoMode(bool on, bool marriageMeeting);

}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
