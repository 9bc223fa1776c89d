#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Text fields of the image and of received records hold NUL-terminated text inside the
// field, but bytes from another player or the service are not promised the NUL: read them
// only up to the end of the field.
namespace FieldText {

template <class Char, std::size_t N>
constexpr std::size_t Length(const Char (&field)[N]) {
  static_assert(sizeof(Char) == 1, "8-bit text fields only");
  std::size_t n = 0;
  while (n < N && field[n] != 0) ++n;
  return n;
}

template <class Char, std::size_t N>
std::string_view View(const Char (&field)[N]) {
  static_assert(sizeof(Char) == 1, "8-bit text fields only");
  return std::string_view(reinterpret_cast<const char*>(field), Length(field));
}

}  // namespace FieldText
