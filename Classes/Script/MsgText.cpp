/*
 * Measures, copies, joins and cuts texts in the game's message code with a walk that steps by
 * whole characters and stops at the end code or a 0 byte. The copying functions measure first and
 * write the end code last, so a text that ended in 0 has E3 1B in its copy. The plain forms need
 * room for the text and two more bytes, while the Cut forms take the buffer's size and shorten the
 * text to fit.
 */
#include "Script/MsgText.h"

#include "Script/MsgData.h"

namespace {

// The second byte is read only after E3, so a lone 0 may be the last byte of its buffer.
bool atEnd(const unsigned char* p) { return p[0] == 0 || (p[0] == kMsgEndCode0 && p[1] == kMsgEndCode1); }

// The bytes of the character at p, or 0 when the end code starts inside it: a wide character
// cut at the end of a field ends the text there, and nothing behind the end code is read.
unsigned charAt(const unsigned char* p) {
  const unsigned size = static_cast<unsigned>(MsgCodeSize(p[0]));
  // E0 followed by E3 1B gives 0, not 2: a step of 2 would land on the 1B and run past the end.
  for (unsigned i = 1; i < size; ++i)
    if (atEnd(p + i)) return 0;
  return size;
}

// Bytes of text before its end code, in whole characters.
unsigned textLength(const unsigned char* text) {
  unsigned n = 0;
  while (!atEnd(text + n)) {
    const unsigned size = charAt(text + n);
    if (size == 0) break;
    n += size;
  }
  return n;
}

}  // namespace

int MsgCodeSize(unsigned char first) {
  switch (first) {
    case 0xE0:
    case 0xE1:
    case 0xE2:
      return 2;
    case 0xE4:
      return 3;
    default:
      return 1;
  }
}

int MsgWholeCodeSize(const unsigned char* p) {
  if (p[0] != kMsgEndCode0) return MsgCodeSize(p[0]);
  switch (p[1]) {
    case 0x11: return 4;
    case 0x0B:
    case 0x1C:
    case 0x1D:
    case 0xF4: return 3;
    default: return 2;
  }
}

unsigned MsgLen(const unsigned char* text) {
  if (text == nullptr) return 0;
  return textLength(text);
}

unsigned char* MsgCpy(unsigned char* dst, const unsigned char* src) {
  const unsigned n = MsgLen(src);
  for (unsigned i = 0; i < n; ++i) dst[i] = src[i];
  dst[n] = kMsgEndCode0;
  dst[n + 1] = kMsgEndCode1;
  return dst;
}

unsigned MsgCpyCut(unsigned char* dst, unsigned size, const unsigned char* src) {
  if (dst == nullptr || size < 2) return 0;
  const unsigned length = MsgLen(src);
  unsigned n = 0;
  while (n < length) {
    const unsigned code = static_cast<unsigned>(MsgCodeSize(src[n]));
    // With size 8 and three-byte characters two fit: n goes to 6, and the end code takes bytes 6
    // and 7.
    if (n + code > length || n + code > size - 2) break;
    n += code;
  }
  for (unsigned i = 0; i < n; ++i) dst[i] = src[i];
  dst[n] = kMsgEndCode0;
  dst[n + 1] = kMsgEndCode1;
  return n;
}

unsigned char* MsgCat(unsigned char* dst, const unsigned char* src) {
  MsgCpy(dst + MsgLen(dst), src);
  return dst;
}

unsigned MsgCatCut(unsigned char* dst, unsigned size, const unsigned char* src) {
  if (dst == nullptr || size < 2) return 0;
  // The text in the buffer, measured without reading past it.
  unsigned n = 0;
  // Both bytes of a possible end code must lie inside the buffer. n stays at most size - 2, so
  // MsgCpyCut below still has room for its end code.
  while (n + 1 < size && !atEnd(dst + n)) {
    const unsigned code = static_cast<unsigned>(MsgCodeSize(dst[n]));
    if (n + code > size - 2 || charAt(dst + n) == 0) break;
    n += code;
  }
  return n + MsgCpyCut(dst + n, size - n, src);
}

unsigned char* MsgCut(unsigned char* text, unsigned characters) {
  if (text == nullptr) return text;
  unsigned n = 0;
  for (unsigned c = 0; c < characters && !atEnd(text + n); ++c) {
    const unsigned size = charAt(text + n);
    if (size == 0) break;
    n += size;
  }
  if (atEnd(text + n)) return text;
  text[n] = kMsgEndCode0;
  text[n + 1] = kMsgEndCode1;
  return text;
}

bool MsgData_CheckMsgExist(const unsigned char* message) {
  return message != nullptr && message[0] != 0 && !(message[0] == kMsgEndCode0 && message[1] == kMsgEndCode1);
}

// The number is cut to 16 bits: 65536 asks for entry 0.
const unsigned char* GetMsgItemName(int item) { return GetMessageStartPoint(3, 0, static_cast<unsigned short>(item)); }

const unsigned char* GetMsgMonsterName(int kind) {
  return GetMessageStartPoint(2, 0, static_cast<unsigned short>(kind));
}

unsigned char* NumToMsg(unsigned char* dst, int value) {
  unsigned char digits[32];
  int n = 0;
  // The sign is dropped. Subtracting from 0 in unsigned form also works for the lowest int, which
  // has no positive int.
  unsigned long long v =
      value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    // Lowest digit first, so the copy below runs backwards: 305 is kept as 5, 0, 3 and written as
    // 04 01 06.
    digits[n++] = static_cast<unsigned char>(v % 10);
    v /= 10;
  } while (v != 0 && n < 31);
  int at = 0;
  while (n > 0) dst[at++] = static_cast<unsigned char>(digits[--n] + 1);
  dst[at] = kMsgEndCode0;
  dst[at + 1] = kMsgEndCode1;
  return dst;
}

unsigned char* MsgToStr(unsigned char* text) {
  if (text == nullptr) return text;
  const unsigned n = MsgLen(text);
  text[n] = 0;
  return text;
}
