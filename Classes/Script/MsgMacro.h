#pragma once

// The message macro value buffer: texts that the next message expansion puts in place of its
// macros, at byte offsets 0, 32, 64 and 96.

constexpr int kMcrMesBufSize = 128;

// The decimal digits of value as message digit codes, then the end code E3 1B.
void SetMcrMesBuf_Num(int value, int offset);
// A whole message up to its end code, then the end code.
void SetMcrMesBuf_ExitMsg(const unsigned char* message, int offset);
// The buffer, for the expansion.
const unsigned char* GetMcrMesBuf();
