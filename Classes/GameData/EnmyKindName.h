#pragma once

#include <cstddef>

// Kind names from the message texts (message group 2, section 0).

// Copies the name of the kind into the buffer, cut at a whole character to fit `size` bytes
// with its end code; a kind with no text gives the end code alone. The step is not used.
unsigned char* EnmyKind_GetName(unsigned char* buffer, std::size_t size, int kind, int step);
template <std::size_t N>
unsigned char* EnmyKind_GetName(unsigned char (&buffer)[N], int kind, int step) {
  return EnmyKind_GetName(buffer, N, kind, step);
}

// The kind's name behind its title (message group 2, section 1; title 0 gives the name alone),
// cut to fit `size` bytes as above.
unsigned char* EnmyKind_GetFullName(unsigned char* buffer, std::size_t size, int kind, int title);
template <std::size_t N>
unsigned char* EnmyKind_GetFullName(unsigned char (&buffer)[N], int kind, int title) {
  return EnmyKind_GetFullName(buffer, N, kind, title);
}
