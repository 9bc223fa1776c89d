#pragma once

// Feeds a byte buffer to sq_readclosure, a piece at a time as the reader asks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "squirrel.h"

struct ByteSource {
  const std::vector<uint8_t>* bytes;
  std::size_t pos;
};

inline SQInteger giveBytes(SQUserPointer up, SQUserPointer data, SQInteger size) {
  auto* s = static_cast<ByteSource*>(up);
  std::size_t n = s->bytes->size() - s->pos;
  if (n > static_cast<std::size_t>(size)) n = static_cast<std::size_t>(size);
  if (n > 0) std::memcpy(data, s->bytes->data() + s->pos, n);
  s->pos += n;
  return static_cast<SQInteger>(n);
}
