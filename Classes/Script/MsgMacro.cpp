#include "Script/MsgMacro.h"

#include "Script/MsgText.h"

namespace {

unsigned char sBuffer[kMcrMesBufSize];

// Writes what fits; the end code is dropped rather than written past the buffer.
void put(int& at, unsigned char byte) {
  if (at >= 0 && at < kMcrMesBufSize) sBuffer[at] = byte;
  ++at;
}

void end(int at) {
  put(at, 0xE3);
  put(at, 0x1B);
}

}  // namespace

void SetMcrMesBuf_Num(int value, int offset) {
  char digits[16];
  int n = 0;
  unsigned long long v =
      value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    digits[n++] = static_cast<char>(v % 10);
    v /= 10;
  } while (v != 0 && n < 16);
  int at = offset;
  while (n > 0) put(at, static_cast<unsigned char>(digits[--n] + 1));
  end(at);
}

void SetMcrMesBuf_ExitMsg(const unsigned char* message, int offset) {
  const int length = MsgLen(message);
  int at = offset;
  for (int i = 0; i < length; ++i) put(at, message[i]);
  end(at);
}

const unsigned char* GetMcrMesBuf() { return sBuffer; }
