#pragma once

#include <cstdint>

// Bit k of a record of 32-bit words is bit k mod 32 of word k / 32. Callers check k against
// the record's size first.
namespace BitWords {

inline int Get(const uint32_t* words, unsigned k) { return static_cast<int>((words[k / 32] >> (k % 32)) & 1u); }

// Sets (on) or clears the bit; answers its previous state.
inline int Set(uint32_t* words, unsigned k, bool on) {
  const int before = Get(words, k);
  const uint32_t mask = 1u << (k % 32);
  if (on) {
    words[k / 32] |= mask;
  } else {
    words[k / 32] &= ~mask;
  }
  return before;
}

}  // namespace BitWords
