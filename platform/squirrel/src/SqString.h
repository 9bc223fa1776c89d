#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "SqValue.h"

namespace sq {

// An immutable, interned byte string; its bytes follow the object and end with a 0 byte.
struct String final : Object {
  String(State* s, std::size_t length, uint64_t h) : Object(s, OT_STRING), hash(h), len(length) {}

  const char* data() const { return reinterpret_cast<const char*>(this + 1); }
  char* data() { return reinterpret_cast<char*>(this + 1); }
  std::string_view view() const { return {data(), len}; }

  static void operator delete(void* p) { ::operator delete(p); }

  uint64_t hash;
  std::size_t len;
  String* chain = nullptr;
};

uint64_t hashBytes(const char* s, std::size_t len);

}  // namespace sq
