/*
 * Converts text between encodings one code point at a time: decodeOne reads UTF-8, encodeOne
 * writes it, and surrogate pairs are split or joined on the UTF-16 side. The strict converters
 * clear the output, build the result in a local string and swap it in at the end, so a failure
 * midway leaves the output empty. The lenient decoder and the two length functions rest on the
 * same decoding.
 */
#include "tovix2d/base/StringUtils.h"

namespace tovix2d {
namespace StringUtils {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes one code point at s[i]; advances i. False for a malformed sequence (i then moves by
// one byte).
bool decodeOne(const std::string& s, std::size_t& i, char32_t& out) {
  // Where char is signed, bytes from 0x80 up would be negative without this cast and would pass
  // the ASCII test below.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    out = b0;
    ++i;
    return true;
  }
  std::size_t len;
  char32_t cp;
  // The smallest code point that needs this many bytes. Anything lower is an overlong form: C0 80
  // decodes to 0, below 0x80, and is refused.
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return false;
  }
  // Catches a text cut off in mid-sequence before the loop reads past its end. The subtraction
  // can't wrap, because callers keep i below s.size().
  if (s.size() - i < len) {
    ++i;
    return false;
  }
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || isSurrogate(cp)) {
    ++i;
    return false;
  }
  out = cp;
  i += len;
  return true;
}

// Checks nothing itself: callers must have ruled out surrogates and values above 0x10FFFF.
void encodeOne(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

bool UTF8ToUTF32(const std::string& utf8, std::u32string& outUtf32) {
  outUtf32.clear();
  std::u32string result;
  result.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp;
    if (!decodeOne(utf8, i, cp)) return false;
    result.push_back(cp);
  }
  outUtf32.swap(result);
  return true;
}

bool UTF32ToUTF8(const std::u32string& utf32, std::string& outUtf8) {
  outUtf8.clear();
  std::string result;
  result.reserve(utf32.size());
  for (char32_t cp : utf32) {
    if (cp > 0x10FFFF || isSurrogate(cp)) return false;
    encodeOne(cp, result);
  }
  outUtf8.swap(result);
  return true;
}

bool UTF8ToUTF16(const std::string& utf8, std::u16string& outUtf16) {
  outUtf16.clear();
  std::u32string utf32;
  if (!UTF8ToUTF32(utf8, utf32)) return false;
  std::u16string result;
  result.reserve(utf32.size());
  for (char32_t cp : utf32) {
    if (cp < 0x10000) {
      result.push_back(static_cast<char16_t>(cp));
    } else {
      // The 20 bits left after the subtraction are split into two halves of ten: U+1F600 gives
      // 0xF600, so the units are D83D and DE00.
      const char32_t v = cp - 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
  outUtf16.swap(result);
  return true;
}

bool UTF16ToUTF8(const std::u16string& utf16, std::string& outUtf8) {
  outUtf8.clear();
  std::string result;
  result.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t u = utf16[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 >= utf16.size()) return false;
      const char32_t low = utf16[i + 1];
      if (low < 0xDC00 || low > 0xDFFF) return false;
      // Undoes that split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra ++i then
      // steps over the low half.
      encodeOne(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), result);
      ++i;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return false;
    } else {
      encodeOne(u, result);
    }
  }
  outUtf8.swap(result);
  return true;
}

std::u32string UTF8ToUTF32Lenient(const std::string& utf8) {
  std::u32string result;
  result.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp;
    // decodeOne moves on by one byte when it fails, so the loop ends for any input, and a cut-off
    // E2 82 gives two replacement characters.
    result.push_back(decodeOne(utf8, i, cp) ? cp : kReplacement);
  }
  return result;
}

long getCharacterCountInUTF8String(const std::string& utf8) {
  std::u32string utf32;
  if (!UTF8ToUTF32(utf8, utf32)) return -1;
  return static_cast<long>(utf32.size());
}

// Differs from the character count for code points above U+FFFF, which take two units here and
// count as one there.
long getUTF16LengthOfUTF8String(const std::string& utf8) {
  std::u16string utf16;
  if (!UTF8ToUTF16(utf8, utf16)) return -1;
  return static_cast<long>(utf16.size());
}

}  // namespace StringUtils
}  // namespace tovix2d
