#pragma once

namespace Corvane {
namespace Title {
namespace Menu {

// What the first title screen asks of the platform account. The account's sign-in is not
// driven yet: asking starts nothing, so it is never waiting and never signed in.
namespace Services {

void requestSignIn();
bool isWaitingSignIn();
bool isSignedIn();

}  // namespace Services
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
