#pragma once

#include <cstddef>
#include <string>

// UTF-16 text as the game holds names and paths, and its conversions to UTF-8 and to wide
// (UTF-32) text. Conversions are strict: a malformed sequence or a value that is not a Unicode
// scalar fails the whole conversion, which answers an empty string (or false).
namespace Corvane {
namespace Utility {
namespace String {

// Units before the 0 unit.
std::size_t su16len(const char16_t* text);
// Compares exactly count units, also past a 0 unit: -1, 0 or 1.
int su16cmp(const char16_t* a, const char16_t* b, std::size_t count);

// The copies trust the caller's counts: the destination holds the count plus the 0 unit.
char16_t* su16cpy(char16_t* dst, const char16_t* src);
// count units of src, whatever they hold, then a 0 unit.
char16_t* su16cpy(char16_t* dst, const char16_t* src, std::size_t count);
// src up to its end or count units, whichever is fewer, then a 0 unit.
char16_t* su16cpy(char16_t* dst, std::size_t count, const char16_t* src);
// The fewest of: src's units, srcCount, dstCount; then a 0 unit.
char16_t* su16cpy(char16_t* dst, std::size_t dstCount, const char16_t* src, std::size_t srcCount);
char16_t* su16cat(char16_t* dst, const char16_t* src);

// min(srcLength, dstSize - 1) bytes, then a 0 byte; nothing happens for dstSize 0.
char* char8cpy(char* dst, std::size_t dstSize, const char* src, std::size_t srcLength);
std::size_t char8len(const char* text);

std::u16string toUtf16(const signed char* utf8);  // zero-terminated
std::u16string toUtf16(const signed char* utf8, std::size_t length);
std::u16string toUtf16(const std::string& utf8);

std::string toUtf8(const char16_t* text);  // zero-terminated
std::string toUtf8(const char16_t* text, std::size_t length);
std::string toUtf8(const std::u16string& text);

bool toWstring(std::wstring& out, const char16_t* text);
std::wstring toWstring(const char16_t* text);
std::wstring toWstring(const std::u16string& text);

bool toU16string(std::u16string& out, const wchar_t* text);
std::u16string toU16string(const wchar_t* text);
std::u16string toU16string(const std::wstring& text);

namespace Impl {
// Formats with the C library's wide formatter (at most 255 characters), then writes the text
// and a 0 unit when dstLength has room for both; answers the units written, 0 otherwise.
int su16printf(char16_t* dst, std::size_t dstLength, const char16_t* format, ...);
// As above, but without a 0 unit: the text alone must fit.
int su16printf(char16_t* dst, std::size_t dstLength, const wchar_t* format, ...);
// The formatted text into out; answers its length.
int su16printf(std::u16string& out, const wchar_t* format, ...);
}  // namespace Impl

}  // namespace String
}  // namespace Utility
}  // namespace Corvane
