/*
 * Runs the input through both UTF-16 byte orders, then through the strict string conversions. Each
 * decode step must advance by the count it reports, at most four bytes, and stay within the end.
 * Conversions that give text must restore the same units.
 */
#include "Text/CharConv.h"
#include "Text/Utf16String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

template <class Decode>
void walk(const unsigned char* begin, const unsigned char* end, Decode decode) {
  for (const unsigned char* p = begin; p < end;) {
    const unsigned char* before = p;
    int n = 0;
    decode(&p, end, &n);
    if (p <= before || p > end || p - before != n || n > 4) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const unsigned char kNothing = 0;
  const unsigned char* begin = size ? data : &kNothing;
  const unsigned char* end = begin + size;
  const CharConv cv;
  walk(begin, end, [&](const unsigned char** p, const unsigned char* e, int* n) { return cv.decodeUTF16LE(p, e, n); });
  walk(begin, end, [&](const unsigned char** p, const unsigned char* e, int* n) { return cv.decodeUTF16BE(p, e, n); });

  namespace S = Corvane::Utility::String;
  // An odd last byte is dropped: 5 bytes give 2 units.
  std::u16string units(size / 2, u'\0');
  // High byte first on any host: 0x30, 0x42 become 0x3042.
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(begin[2 * i] << 8 | begin[2 * i + 1]);
  const std::string utf8 = S::toUtf8(units);
  if (!utf8.empty() && S::toUtf16(utf8) != units) std::abort();
  const std::wstring wide = S::toWstring(units);
  if (!wide.empty() && S::toU16string(wide) != units) std::abort();
  return 0;
}
