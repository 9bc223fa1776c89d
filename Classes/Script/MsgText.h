#pragma once

#include "GameData/MessageHooks.h"

// Texts in the game's message code: characters of one to three bytes, ended by E3 1B (or by a
// 0 byte).

// Bytes of the code that begins with this byte: E0-E2 2, E3 1, E4 3, any other 1.
int MsgCodeSize(unsigned char first);
// Bytes of the whole code at p, control codes with their arguments (E3 11 takes 4, E3 0B, 1C,
// 1D and F4 take 3, other E3 codes 2), so that a cut never splits one.
int MsgWholeCodeSize(const unsigned char* p);
// Bytes before the end code; 0 for a null text.
unsigned MsgLen(const unsigned char* text);
// Copies up to the end code and writes the end code; a null source gives the end code alone.
unsigned char* MsgCpy(unsigned char* dst, const unsigned char* src);
// MsgCpy into a buffer of `size` bytes: the text is cut after its last whole character that
// leaves room for the end code. Answers the bytes before the end code (nothing for size < 2).
unsigned MsgCpyCut(unsigned char* dst, unsigned size, const unsigned char* src);
// Appends a text behind the text already in `dst` (at its end code) and writes the end code.
unsigned char* MsgCat(unsigned char* dst, const unsigned char* src);
// MsgCat into a buffer of `size` bytes, cut at a whole character as MsgCpyCut; a destination
// with no end code within the buffer is first ended at its last byte pair. Answers the bytes
// before the end code.
unsigned MsgCatCut(unsigned char* dst, unsigned size, const unsigned char* src);
// The decimal digits of value (at most 31; 0 gives one) as the codes 01 to 0A, then E3 1B;
// dst holds 34 bytes.
unsigned char* NumToMsg(unsigned char* dst, int value);
// Replaces the end code by a 0 byte.
unsigned char* MsgToStr(unsigned char* text);
// Ends a text after its first `characters` characters (control codes count as one); a
// shorter text is left as it is.
unsigned char* MsgCut(unsigned char* text, unsigned characters);
