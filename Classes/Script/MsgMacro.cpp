/*
 * Holds what the message macros insert: a byte buffer of message codes in slots, a UTF-16 buffer,
 * and the current item and monster numbers. The byte setters all end in putEntry, which cuts at
 * the slot's end, and the UTF-16 setters in SetMcrMesBuf16, which cuts at the buffer's end. The
 * getters hand out the live buffers, so a later setter changes what their callers see.
 */
#include "Script/MsgMacro.h"

#include <cstring>

#include "Script/MsgText.h"
#include "Text/Utf16String.h"

namespace {

unsigned char sBuffer[kMcrMesBufSize];
char16_t sBuffer16[kMcrMesBuf16Size];
int sItemNo = 0;
int sMonNo = 0;

// Bytes an entry at offset may take, its end code included: the rest of its slot. Another
// player's name or comment is cut there instead of running into the next slot.
int room(int offset) {
  if (offset < 0 || offset >= kMcrMesBufSize) return 0;
  return kMcrSlotSize - offset % kMcrSlotSize;
}

void putEntry(const unsigned char* codes, int length, int offset) {
  const int space = room(offset);
  // An offset outside the buffer has no room, and an entry needs at least its two-byte end code.
  if (space < 2) return;
  int n = 0;
  while (codes != nullptr && n < length) {
    // A lone E3 as the last byte is left off, since its second byte would lie outside length.
    if (codes[n] == kMsgEndCode0 && n + 1 >= length) break;
    const int size = MsgWholeCodeSize(codes + n);
    // Only whole codes go in, with two bytes kept for the end code, so a cut never splits a
    // character.
    if (n + size > length || n + size > space - 2) break;
    n += size;
  }
  if (n > 0) std::memcpy(sBuffer + offset, codes, static_cast<std::size_t>(n));
  sBuffer[offset + n] = kMsgEndCode0;
  sBuffer[offset + n + 1] = kMsgEndCode1;
}

}  // namespace

void SetMcrMesBuf(const unsigned char* message, int length, int offset) {
  putEntry(message, length < 0 ? 0 : length, offset);
}

void SetMcrMesBuf_ExitMsg(const unsigned char* message, int offset) {
  putEntry(message, static_cast<int>(MsgLen(message)), offset);
}

void SetMcrMesBuf_Num(int value, int offset) {
  unsigned char digits[34];
  NumToMsg(digits, value);
  putEntry(digits, static_cast<int>(MsgLen(digits)), offset);
}

int SetMcrTagBuf_Ret(int offset) {
  const unsigned char codes[] = {kMsgEndCode0, 0x15};
  putEntry(codes, 2, offset);
  // The answer is the length of the code, even when the slot had no room for it.
  return 2;
}

int SetMcrTagBuf_Color(int offset, int colour) {
  const unsigned char codes[] = {kMsgEndCode0, 0x1C, static_cast<unsigned char>(colour)};
  putEntry(codes, 3, offset);
  return 3;
}

void SetMcrMesBuf16(const char16_t* units, int count, int offset) {
  if (offset < 0 || offset >= kMcrMesBuf16Size) return;
  int n = count < 0 || units == nullptr ? 0 : count;
  // One unit stays free for the terminator, and longer text is cut.
  if (n > kMcrMesBuf16Size - 1 - offset) n = kMcrMesBuf16Size - 1 - offset;
  for (int i = 0; i < n; ++i) sBuffer16[offset + i] = units[i];
  sBuffer16[offset + n] = 0;
}

void SetMcrMesBuf16_ExitMsg(const char16_t* units, int offset) {
  int n = 0;
  while (units != nullptr && n < 4096 && units[n] != 0) ++n;
  // Text without a 0 in its first 4096 units is stored as empty, not cut.
  SetMcrMesBuf16(units, n >= 4096 ? 0 : n, offset);
}

void SetMcrMesBuf8(const char* utf8, int /*unused*/, int offset) { SetMcrMesBuf8_ExitMsg(utf8, offset); }

void SetMcrMesBuf8_ExitMsg(const char* utf8, int offset) {
  const std::u16string text =
      utf8 != nullptr ? Corvane::Utility::String::toUtf16(reinterpret_cast<const signed char*>(utf8)) : std::u16string();
  SetMcrMesBuf16(text.c_str(), text.size() > 4095 ? 0 : static_cast<int>(text.size()), offset);
}

void SetMcrItemNo(int item) { sItemNo = item; }
void SetMcrMonNo(int kind) { sMonNo = kind; }
int GetMcrItemNo() { return sItemNo; }
int GetMcrMonNo() { return sMonNo; }

const unsigned char* GetMcrMesBuf() { return sBuffer; }
const char16_t* GetMcrMesBuf16() { return sBuffer16; }

void ClearMcrMesBuf() {
  // Zeroed bytes read as empty entries, because a 0 byte ends a value too; the item and monster
  // numbers stay.
  std::memset(sBuffer, 0, sizeof(sBuffer));
  std::memset(sBuffer16, 0, sizeof(sBuffer16));
}
