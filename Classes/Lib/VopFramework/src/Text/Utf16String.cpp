/*
 * Converts text between UTF-16, UTF-8 and wide strings, copies and compares UTF-16 buffers, and
 * formats into them. UTF-16 input is first decoded to whole code points, so a broken surrogate
 * pair is noticed before any output is built, while UTF-8 input goes straight to UTF-16. Wide text
 * counts as one code point per wchar_t, which needs a 32-bit wchar_t. The printf forms go through
 * a fixed wide buffer and the same strict encoder.
 */
#include "Text/Utf16String.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>

namespace Corvane {
namespace Utility {
namespace String {

namespace {

bool isScalar(char32_t c) { return c < 0x110000 && (c < 0xD800 || c > 0xDFFF); }

bool utf16ToUtf32(const char16_t* s, std::size_t n, std::u32string& out) {
  out.clear();
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 >= n || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
      // Each half gives ten bits: D83D DE00 yields 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return false;
    } else {
      out.push_back(u);
    }
  }
  return true;
}

// On false, out still holds the units made before the bad value, so a caller that hands out on
// must clear it. The reserve is only a first guess, as a value from 0x10000 up takes two units.
template <class Char32>
bool utf32ToUtf16(const Char32* s, std::size_t n, std::u16string& out) {
  out.clear();
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = static_cast<char32_t>(s[i]);
    if (!isScalar(c)) return false;
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return true;
}

// Expects a scalar value and does not check it; toUtf8 passes only what utf16ToUtf32 decoded.
// Example: 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Strict UTF-8 in one pass: an overlong form, a surrogate, a value past U+10FFFF or a cut
// sequence empties the result.
std::u16string utf8ToUtf16(const unsigned char* s, std::size_t n) {
  std::u16string out;
  if (s == nullptr) return out;
  out.resize(n);  // never more units than bytes
  char16_t* w = &out[0];
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      *w++ = b;
      ++i;
      continue;
    }
    std::size_t need;
    char32_t c;
    char32_t min;
    // C0 and C1 could only start overlong forms and F5 upwards only values past the range, so they
    // are refused along with stray continuation bytes.
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3, c = b & 0x07, min = 0x10000;
    } else {
      return {};
    }
    if (n - i - 1 < need) return {};
    for (std::size_t k = 1; k <= need; ++k) {
      const unsigned char t = s[i + k];
      if ((t & 0xC0) != 0x80) return {};
      c = (c << 6) | (t & 0x3F);
    }
    // min catches overlong forms that the lead byte lets through: E0 80 80 decodes to 0 with min
    // 0x800. F4 90 80 80 gives 0x110000 and fails isScalar.
    if (c < min || !isScalar(c)) return {};
    if (c < 0x10000) {
      *w++ = static_cast<char16_t>(c);
    } else {
      *w++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      *w++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    i += need + 1;
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

constexpr std::size_t kPrintBufferSize = 256;

// The formatted text as UTF-16; false when the formatter's output is no Unicode text.
bool formatToUtf16(std::u16string& out, const wchar_t* format, std::va_list ap) {
  wchar_t buf[kPrintBufferSize] = {};
  std::vswprintf(buf, kPrintBufferSize, format, ap);
  // The formatter's result is not looked at; the zero fill and this last 0 keep wcslen inside the
  // buffer whatever was written.
  buf[kPrintBufferSize - 1] = L'\0';
  return utf32ToUtf16(buf, std::wcslen(buf), out);
}

}  // namespace

std::size_t su16len(const char16_t* text) {
  std::size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// Orders by unit, not by code point: U+1F600 starts with D83D and so sorts below U+FF01.
int su16cmp(const char16_t* a, const char16_t* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

char16_t* su16cpy(char16_t* dst, const char16_t* src) {
  std::size_t i = 0;
  do {
    dst[i] = src[i];
  } while (src[i++] != 0);
  return dst;
}

char16_t* su16cpy(char16_t* dst, const char16_t* src, std::size_t count) {
  // memmove lets src and dst overlap. A 0 unit does not end the copy, so src must have count
  // readable units.
  std::memmove(dst, src, count * sizeof(char16_t));
  dst[count] = 0;
  return dst;
}

// Takes the same arguments as the form above in another order, yet stops at src's end. With a
// longer src the 0 goes to dst[count], so dst needs count + 1 units.
char16_t* su16cpy(char16_t* dst, std::size_t count, const char16_t* src) {
  std::size_t i = 0;
  for (; i < count && src[i] != 0; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

char16_t* su16cpy(char16_t* dst, std::size_t dstCount, const char16_t* src, std::size_t srcCount) {
  // dstCount leaves out the closing 0: with dstCount 4 and srcCount 9 up to four units are copied,
  // and the 0 may land in dst[4].
  return su16cpy(dst, dstCount < srcCount ? dstCount : srcCount, src);
}

char16_t* su16cat(char16_t* dst, const char16_t* src) {
  su16cpy(dst + su16len(dst), src);
  return dst;
}

// Does not stop at a 0 byte and cuts by bytes, so a multibyte character can be split: dstSize 8
// with srcLength 10 keeps seven bytes.
char* char8cpy(char* dst, std::size_t dstSize, const char* src, std::size_t srcLength) {
  if (dst == nullptr || dstSize == 0) return dst;
  const std::size_t n = srcLength < dstSize - 1 ? srcLength : dstSize - 1;
  if (n > 0) std::memmove(dst, src, n);
  dst[n] = '\0';
  return dst;
}

std::size_t char8len(const char* text) { return std::strlen(text); }

std::u16string toUtf16(const signed char* utf8) {
  if (utf8 == nullptr) return {};
  return utf8ToUtf16(reinterpret_cast<const unsigned char*>(utf8),
                     std::strlen(reinterpret_cast<const char*>(utf8)));
}

std::u16string toUtf16(const signed char* utf8, std::size_t length) {
  return utf8ToUtf16(reinterpret_cast<const unsigned char*>(utf8), length);
}

std::u16string toUtf16(const std::string& utf8) {
  return utf8ToUtf16(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
}

std::string toUtf8(const char16_t* text) {
  if (text == nullptr) return {};
  return toUtf8(text, su16len(text));
}

std::string toUtf8(const char16_t* text, std::size_t length) {
  std::u32string wide;
  if (text == nullptr || !utf16ToUtf32(text, length, wide)) return {};
  std::string out;
  out.reserve(wide.size());
  for (char32_t c : wide) appendUtf8(out, c);
  return out;
}

std::string toUtf8(const std::u16string& text) { return toUtf8(text.data(), text.size()); }

bool toWstring(std::wstring& out, const char16_t* text) {
  out.clear();
  std::u32string wide;
  if (text == nullptr || !utf16ToUtf32(text, su16len(text), wide)) return false;
  out.assign(wide.begin(), wide.end());
  return true;
}

std::wstring toWstring(const char16_t* text) {
  std::wstring out;
  toWstring(out, text);
  return out;
}

// Uses the string's own size, so 0 units inside it are converted too, where the pointer form stops
// at the first.
std::wstring toWstring(const std::u16string& text) {
  std::u32string wide;
  if (!utf16ToUtf32(text.data(), text.size(), wide)) return {};
  return std::wstring(wide.begin(), wide.end());
}

bool toU16string(std::u16string& out, const wchar_t* text) {
  out.clear();
  if (text == nullptr || !utf32ToUtf16(text, std::wcslen(text), out)) {
    out.clear();
    return false;
  }
  return true;
}

std::u16string toU16string(const wchar_t* text) {
  std::u16string out;
  toU16string(out, text);
  return out;
}

std::u16string toU16string(const std::wstring& text) {
  std::u16string out;
  if (!utf32ToUtf16(text.data(), text.size(), out)) return {};
  return out;
}

namespace Impl {

// Both forms count UTF-16 units, so a character outside the BMP is never cut in half.
int su16printf(char16_t* dst, std::size_t dstLength, const char16_t* format, ...) {
  std::wstring wideFormat;
  // A null or malformed format leaves wideFormat empty, so the text is empty: a 0 unit is written
  // if dst has room, and the answer is 0.
  if (format != nullptr) toWstring(wideFormat, format);
  std::u16string text;
  std::va_list ap;
  va_start(ap, format);
  const bool ok = formatToUtf16(text, wideFormat.c_str(), ap);
  va_end(ap);
  // A text of five units needs dstLength 6; if it does not fit, dst is left untouched rather than
  // given a shortened text.
  if (dst == nullptr || !ok || dstLength < text.size() + 1) return 0;
  su16cpy(dst, text.data(), text.size());
  return static_cast<int>(text.size());
}

int su16printf(char16_t* dst, std::size_t dstLength, const wchar_t* format, ...) {
  if (format == nullptr) return 0;
  std::u16string text;
  std::va_list ap;
  va_start(ap, format);
  const bool ok = formatToUtf16(text, format, ap);
  va_end(ap);
  // Five units fit dstLength 5 here, and the caller has to take the end from the returned count.
  if (dst == nullptr || !ok || dstLength < text.size() || text.empty()) return 0;
  std::memmove(dst, text.data(), text.size() * sizeof(char16_t));
  return static_cast<int>(text.size());
}

int su16printf(std::u16string& out, const wchar_t* format, ...) {
  out.clear();
  if (format == nullptr) return 0;
  std::va_list ap;
  va_start(ap, format);
  const bool ok = formatToUtf16(out, format, ap);
  va_end(ap);
  if (!ok) out.clear();
  return static_cast<int>(out.size());
}

}  // namespace Impl

}  // namespace String
}  // namespace Utility
}  // namespace Corvane
