#pragma once

// The time an online battle spent in the background, on the engine's steady clock (which
// keeps running while the application is away).
namespace Corvane {
namespace Network {
namespace Battle {

// Notes the time when the application goes to the background.
void suspendStart();
// Adds the seconds since then to the background total.
void suspendEnd();
// Seconds in the background since the last suspendTimeReset.
float getSuspendTime();
// At a battle's start and after each command exchange.
void suspendTimeReset();

}  // namespace Battle
}  // namespace Network
}  // namespace Corvane
