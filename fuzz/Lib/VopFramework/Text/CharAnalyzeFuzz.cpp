/*
 * Runs the character-code analysis over arbitrary bytes and aborts when a whole-buffer result
 * leaves 0 to 7 or a UTF-16 check exceeds 4.
 */
#include "Text/CharAnalyze.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Below 16 MiB the cast loses nothing and length + 1 cannot wrap.
  if (size > 0xFFFFFFu) return 0;
  const auto length = static_cast<unsigned int>(size);
  const CharAnalyze a;
  const int code = a.analyzeCode(size ? data : nullptr, length, 0);
  if (code < 0 || code > 7) std::abort();
  // Any limit keeps the scan inside the data.
  for (unsigned int limit : {1u, 2u, 3u, length / 2, length + 1}) a.analyzeCode(data, length, limit);
  for (unsigned int pos = 0; pos < length; ++pos) {
    if (a.chk_utf16le(data, pos, length) > 4 || a.chk_utf16be(data, pos, length) > 4) std::abort();
  }
  return 0;
}
