#pragma once

#include <cstdint>
#include <string>

// The macro buffers: values that the next message analysis puts in place of its macro codes.
// The value buffer holds message codes by byte offset (the slots 0, 32, 64 and 96 of the codes
// E3 22, 24, 25 and 26), each entry ended by E3 1B; the text buffer holds UTF-16 texts by unit
// offset, each ended by a 0 unit. Main thread only.

constexpr int kMcrMesBufSize = 512;
constexpr int kMcrMesBuf16Size = 512;
// A value entry takes at most the rest of its 32-byte slot, its end code included.
constexpr int kMcrSlotSize = 32;

// length bytes of message codes at offset, cut at a whole code to fit the slot, then E3 1B.
void SetMcrMesBuf(const unsigned char* message, int length, int offset);
// A whole message up to its end code, cut the same way.
void SetMcrMesBuf_ExitMsg(const unsigned char* message, int offset);
// The decimal digits of value as message digit codes, then E3 1B.
void SetMcrMesBuf_Num(int value, int offset);
// E3 15 E3 1B (a line break); answers 2.
int SetMcrTagBuf_Ret(int offset);
// E3 1C c E3 1B (font colour c); answers 3.
int SetMcrTagBuf_Color(int offset, int colour);
// count units at offset, then a 0 unit; cut at the end of the buffer.
void SetMcrMesBuf16(const char16_t* units, int count, int offset);
// A zero-terminated text (at most 4,095 units; a longer one is stored as empty).
void SetMcrMesBuf16_ExitMsg(const char16_t* units, int offset);
// UTF-8 text stored as the 16-bit forms do.
void SetMcrMesBuf8(const char* utf8, int unused, int offset);
void SetMcrMesBuf8_ExitMsg(const char* utf8, int offset);
void SetMcrItemNo(int item);
void SetMcrMonNo(int kind);
int GetMcrItemNo();
int GetMcrMonNo();

// The buffers, for the analysis.
const unsigned char* GetMcrMesBuf();
const char16_t* GetMcrMesBuf16();
// Clears both buffers (tests and a new game).
void ClearMcrMesBuf();
