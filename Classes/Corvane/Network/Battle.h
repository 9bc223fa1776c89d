#pragma once

#include <cstdint>

// The clock of an online battle across the application's trips to the background.
namespace Corvane {
namespace Network {
namespace Battle {

// Notes the time when the application goes to the background.
void suspendStart();
// Adds the whole seconds since then to the suspended total.
void suspendEnd();
int64_t getSuspendedSeconds();
void suspendTimeReset();

}  // namespace Battle
}  // namespace Network
}  // namespace Corvane
