#pragma once

namespace Corvane {
namespace Title {
namespace Menu {

// What the first title screen asks of the live platform account (none: not waiting, not signed
// in). Asking for the sign-in only records the request: the title does not start the account's
// sign-in job yet.
namespace Services {

void requestSignIn();
bool isWaitingSignIn();
bool isSignedIn();

}  // namespace Services
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
