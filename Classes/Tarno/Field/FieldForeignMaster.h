#pragma once

#include <cstdint>

// Non-zero while a roaming shop master grants half price; the masters' talk sets it and the
// town shop of type 34 reads it. Kept here until the roaming masters exist: only the flag.
extern uint8_t gShopMasterHalfPrice;
