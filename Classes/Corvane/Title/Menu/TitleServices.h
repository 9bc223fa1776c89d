#pragma once

namespace Corvane {
namespace Title {
namespace Menu {

// What the first title screen asks of the live platform account (none: not waiting, not signed
// in): the sign-in job and its answer.
namespace Services {

void requestSignIn();
bool isWaitingSignIn();
bool isSignedIn();

}  // namespace Services
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
