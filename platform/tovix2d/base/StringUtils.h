#pragma once

#include <string>

namespace tovix2d {
namespace StringUtils {

// Conversions between UTF-8, UTF-16 and UTF-32. Each answers false, leaving the output
// empty, for input that is not well formed (bad or overlong sequences, unpaired surrogates,
// values beyond U+10FFFF).
bool UTF8ToUTF16(const std::string& utf8, std::u16string& outUtf16);
bool UTF16ToUTF8(const std::u16string& utf16, std::string& outUtf8);
bool UTF8ToUTF32(const std::string& utf8, std::u32string& outUtf32);
bool UTF32ToUTF8(const std::u32string& utf32, std::string& outUtf8);

// The same without failing: each bad sequence becomes U+FFFD.
std::u32string UTF8ToUTF32Lenient(const std::string& utf8);

// Characters (code points) of a well-formed text; -1 for a malformed one.
long getCharacterCountInUTF8String(const std::string& utf8);
// UTF-16 units of a well-formed text; -1 for a malformed one.
long getUTF16LengthOfUTF8String(const std::string& utf8);

}  // namespace StringUtils
}  // namespace tovix2d
