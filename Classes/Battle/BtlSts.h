#pragma once

#include <cstddef>
#include <cstdint>

// The status block of a monster in battle: a level and a turn count per status id (0-90).
struct BTLSTS {
  int8_t level[92];
  int8_t turn[92];
};
static_assert(sizeof(BTLSTS) == 184, "status block");
static_assert(offsetof(BTLSTS, turn) == 92, "status block");
