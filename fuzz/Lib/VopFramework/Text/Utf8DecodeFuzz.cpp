/*
 * Decodes the input as UTF-8 step by step, checking progress and byte counts, then converts it
 * whole to UTF-16 and back.
 */
#include "Text/CharConv.h"
#include "Text/Utf16String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const unsigned char kNothing = 0;
  const unsigned char* begin = size ? data : &kNothing;
  const unsigned char* end = begin + size;
  const CharConv cv;
  for (const unsigned char* p = begin; p < end;) {
    const unsigned char* before = p;
    int n = 0;
    const unsigned int code = cv.decodeUTF8(&p, end, &n);
    if (p <= before || p > end || p - before != n || n > 4) std::abort();
    unsigned char out[4];
    unsigned char* w = out;
    // Whatever the bytes were, malformed ones included, the code returned must encode into four
    // bytes or fewer.
    if (cv.encodeUTF8(&w, out + 4, code) == 0) std::abort();
  }

  // A strict conversion that succeeds gives back exactly the input.
  namespace S = Corvane::Utility::String;
  // The explicit size keeps zero bytes inside the text.
  const std::string text(reinterpret_cast<const char*>(begin), size);
  const std::u16string u = S::toUtf16(text);
  if (!u.empty() && S::toUtf8(u) != text) std::abort();
  return 0;
}
