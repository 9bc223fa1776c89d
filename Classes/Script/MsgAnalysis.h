#pragma once

#include <string>

#include "GameData/MessageHooks.h"

// Analysis of a message in message code into displayable UTF-16 text: characters decoded by
// the character table, macros expanded from the macro buffers (MsgMacro.h), display codes kept
// as markers (0x8000, the code, and one argument unit for 0B, 11, 1C and 1D). In plain mode no
// marker is written and a line break becomes "\n". Module state, one analysis at a time; main
// thread only.

constexpr char16_t kMsgMarker = 0x8000;

// What the line breaker needs of a font: the advance width of one character.
class MsgFontMetrics {
public:
  virtual ~MsgFontMetrics() = default;
  virtual int GetGlyphWidth(char16_t c) = 0;
};

// Analyses the message; with a font and a right margin other than 255 inserts automatic line
// breaks for a line of widthCells x 8 - (originX + rightMargin) pixels. With an output buffer
// (room for kAnalysisBufferUnits units) the text goes there and the result is empty.
std::u16string CreateAnalysisMessage(const unsigned char* message, char16_t* out, MsgFontMetrics* font,
                                     int widthCells, int originX, int rightMargin, bool plain);
std::u16string CreateAnalysisMessage(const unsigned char* message, char16_t* out, bool plain);
// The analysed message as UTF-8; empty when it does not convert.
std::string CreateAnalysisMessageUtf8(const unsigned char* message, bool plain);
// Units before the first 0 unit within kAnalysisBufferUnits; 0 for null or no 0 unit.
unsigned GetAnalysisLength(const char16_t* text);
// 1 plus the line-break markers before the first 0 (at most 4,095 units looked at).
unsigned GetAnalysisRow(const char16_t* text);
// Units after the 0x8000 of a marker: 2 for 0B, 11, 1C and 1D, else 1.
int GetMsgMacroCodeStrNum(char16_t code);
bool CheckAddSettingMacro(char16_t code);
// The line-ending codes 0A, 14 and 15.
bool CheckRetMacro(char16_t code);
// Automatic line breaking of analysed text in place (the text holds kAnalysisBufferUnits).
void InsertAutoRetCode(MsgFontMetrics* font, char16_t* text, int widthCells, int originX, int rightMargin);
// The name of an item (below 1024) or monster kind (below 2048) as the name macros insert it;
// empty out of range.
std::u16string SetItemNameBuf(int articleKind, int unused, int form);
std::u16string SetMonsterNameBuf(int articleKind, int unused, int form);
// value right-aligned in width (1 to 7) with ideographic spaces, else "%d"; out holds bytes
// bytes. The _Zero form pads with zeros and replaces nothing.
char16_t* MsgChange_NumToStr(int value, char16_t* out, int bytes, int width);
char16_t* MsgChange_NumToStr_Zero(int value, char16_t* out, int bytes, int width);
