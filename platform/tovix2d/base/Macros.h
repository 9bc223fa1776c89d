#pragma once

#include <cstdio>
#include <cstdlib>

// A broken engine invariant (a reference released too often, a pool misused): continuing
// would corrupt memory, so the process stops with the reason.
#define TOVIX2D_ASSERT(cond, msg)                                                    \
  do {                                                                               \
    if (!(cond)) {                                                                   \
      std::fprintf(stderr, "tovix2d: %s (%s) at %s:%d\n", msg, #cond, __FILE__, __LINE__); \
      std::abort();                                                                  \
    }                                                                                \
  } while (0)
