#pragma once

#include <array>
#include <cstddef>

// The characters of the game font by message code: entry k - 1 holds the character of code k.
// Where a character stands twice, the lower code is the one a search finds; the last entry,
// 0xFFFF, ends every search. Message files and the names kept in saves are written with it.
constexpr std::size_t kResponseTblSize = 3716;
constexpr char16_t kResponseTblEnd = 0xFFFF;

extern const std::array<char16_t, kResponseTblSize> ResponseTbl_utf16;
