#pragma once

#include <string>

// Expansion of a message in message code into displayable text. Main thread only.

constexpr unsigned kAnalysisBufferUnits = 4096;

// Decodes the characters of a message up to its end code (E3 1B or a 0 byte) into UTF-16
// text ended by a 0 unit, at most kAnalysisBufferUnits - 1 units. In plain mode a line break
// becomes "\n" and the other control codes add nothing; otherwise they are kept as markers
// (0x8000, code, and the argument of codes 0B, 11, 1C and 1D). With an output buffer (room
// for kAnalysisBufferUnits units) the text goes there and the result is empty.
std::u16string CreateAnalysisMessage(const unsigned char* message, char16_t* out, bool plain);
// The expanded message as UTF-8; empty when it does not convert.
std::string CreateAnalysisMessageUtf8(const unsigned char* message, bool plain);
// Units before the first 0 unit, looking at no more than kAnalysisBufferUnits units; 0 for
// null and when no 0 unit lies within them.
unsigned GetAnalysisLength(const char16_t* text);
