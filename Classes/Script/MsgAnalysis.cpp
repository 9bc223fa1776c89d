/*
 * Turns message bytes into UTF-16 text in one static buffer. analyse copies the value macro
 * buffer, then walks the message: decodeChar handles characters, while control takes the E3 codes
 * and keeps them as markers, inserts names and values for them, or drops them. During the walk
 * units go in through put and putMarker, which share sIndex and leave the last unit for the
 * terminator. Line breaking is a second pass over the finished text through sBreakBuf, and handOut
 * then gives the result to the caller. Macro values and item or monster numbers must be set before
 * the analysis starts, and the next analysis overwrites the buffers.
 */
#include "Script/MsgAnalysis.h"

#include <cstdio>
#include <cstring>

#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTally.h"
#include "Script/MsgData.h"
#include "Script/MsgIcon.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Text/Utf16String.h"

namespace {

constexpr unsigned char kE3 = 0xE3;
constexpr unsigned char kEnd = 0x1B;
constexpr unsigned kNameUnits = 64;
constexpr int kShortNameChars = 8;
constexpr int kItemLimit = 1024;
constexpr int kMonsterLimit = 2048;
constexpr int kNoForm = 255;
// One free unit for the terminator.
constexpr unsigned kLastUnit = kAnalysisBufferUnits - 1;

char16_t sAnalysis[kAnalysisBufferUnits];
unsigned sIndex = 0;
unsigned char sSnapshot[kMcrMesBufSize + 4];
char16_t sNameBuf[kNameUnits];
char16_t sBreakBuf[kAnalysisBufferUnits];
bool sPlain = false;

// Articles and suffixes serve languages that have them; this game's language has none, so
// every entry is empty.
const unsigned char kEmptyText[] = {kE3, kEnd};
const unsigned char* MesMacArt[150] = {};
const unsigned char* MesMacSfx[7] = {};
const unsigned char kArticleIndex[7][5] = {};
const unsigned char kSuffixIndex[13][9] = {};

const unsigned char* article(int row, int column) {
  const unsigned char* t = MesMacArt[kArticleIndex[row][column]];
  return t != nullptr ? t : kEmptyText;
}

const unsigned char* suffix(int row, int column) {
  // The remainder keeps the index inside the seven suffixes, and a null entry becomes the empty
  // text, so mcrCat gets something it can walk.
  const unsigned char* t = MesMacSfx[kSuffixIndex[row][column] % 7];
  return t != nullptr ? t : kEmptyText;
}

bool atEnd(const unsigned char* p) { return p[0] == 0 || (p[0] == kE3 && p[1] == kEnd); }

// The bytes a code of n bytes at p may take: fewer when the end code starts inside it (a code
// cut at the end of a field). p itself is not at the end; no byte behind the end code is read.
int within(const unsigned char* p, int n) {
  // For E4 30 E3 1B with n = 3, p[2] and p[3] form the end code, so the answer is 2 and the caller
  // lands exactly on it.
  for (int k = 1; k < n; ++k) {
    if (p[k] == kE3 && p[k + 1] == kEnd) return k;
  }
  return n;
}

void put(char16_t c) {
  if (sIndex < kLastUnit) sAnalysis[sIndex++] = c;
}

void putMarker(char16_t code) {
  // A marker and its argument go in whole or not at all.
  if (sIndex + 2 > kLastUnit) {
    // Counting the buffer as full keeps later, shorter text from following a dropped marker, and
    // ends the loop in analyse.
    sIndex = kLastUnit;
    return;
  }
  put(kMsgMarker);
  put(code);
}

void putMarker(char16_t code, char16_t argument) {
  if (sIndex + 3 > kLastUnit) {
    sIndex = kLastUnit;
    return;
  }
  put(kMsgMarker);
  put(code);
  put(argument);
}

// One character at p; its byte length, 0 for a control code or the end. A character cut by the
// end code gives nothing and minus the bytes up to the end code.
int decodeChar(const unsigned char* p, char16_t* out) {
  // Lead bytes E0 to E2 take one more byte and E4 takes two, a UTF-16 unit with its high byte
  // first: E4 30 42 gives 0x3042. A single byte is a table entry counted from 1, so byte 01 reads
  // entry 0, while E0 00 reads entry 230.
  const int whole = p[0] >= 0xE0 && p[0] <= 0xE2 ? 2 : p[0] == 0xE4 ? 3 : 1;
  const int len = within(p, whole);
  if (len < whole) return -len;
  switch (p[0]) {
    case 0: return 0;
    case 0xE0: *out = GetCodeData_Utf16(230u + p[1]); return 2;
    case 0xE1: *out = GetCodeData_Utf16(280u + p[1]); return 2;
    case 0xE2: *out = GetIconUtf16(p[1]); return 2;
    case kE3: return 0;
    case 0xE4: *out = static_cast<char16_t>((p[1] << 8) | p[2]); return 3;
    default: *out = GetCodeData_Utf16(p[0] - 1u); return 1;
  }
}

// A name of at most 8 characters, decoded code by code up to its end.
void putShortName(const unsigned char* name, std::size_t size) {
  unsigned char bounded[32] = {};
  // At most 30 of the 32 bytes are filled, so two zero bytes remain and a name without an end code
  // still stops.
  std::memcpy(bounded, name, size < 30 ? size : 30);
  const unsigned char* p = bounded;
  for (int n = 0; n < kShortNameChars && !atEnd(p); ++n) {
    char16_t c = 0;
    const int len = decodeChar(p, &c);
    if (len <= 0) {
      p += len < 0 ? -len : within(p, 2);  // a control code inside a name adds nothing
      continue;
    }
    put(c);
    p += len;
  }
}

void putPlayerName() {
  const unsigned char* name = SynGame_GetPlayerName();
  if (name != nullptr) putShortName(name, 28);
}

void putCustomName(int no) {
  static const unsigned char kDefault[] = {0xE4, 0, '?', 0xE4, 0, '?', 0xE4, 0, '?', kE3, kEnd};
  const unsigned uid = SynGame_GetCustomMonsterUid(no);
  const MONSTER_INFO* info = uid != 0 ? SynGame_GetMonsterInfo(uid) : nullptr;
  if (info == nullptr) {
    putShortName(kDefault, sizeof(kDefault));
    return;
  }
  putShortName(reinterpret_cast<const unsigned char*>(info), 28);
}

// The value text at offset of the snapshot.
void putValue(unsigned offset) {
  if (offset >= kMcrMesBufSize) return;
  const unsigned char* p = sSnapshot + offset;
  const unsigned char* end = sSnapshot + kMcrMesBufSize;
  while (p < end && !atEnd(p)) {
    // Inside a value only 15, 1C and 1E survive, as markers; other control codes are skipped as
    // two bytes.
    if (p[0] == kE3) {
      const int whole = p[1] == 0x1C ? 3 : 2;
      const int len = within(p, whole);
      if (len < whole) {
        p += len;
        continue;
      }
      if (p[1] == 0x15) {
        putMarker(0x15);
      } else if (p[1] == 0x1C) {
        // The argument becomes 2 x p[2] + 1, as in control: 3 gives 7. It is therefore never 0,
        // which would read as the end of the text. The extra step passes the argument byte before
        // the common two.
        putMarker(0x1C, static_cast<char16_t>(2 * p[2] + 1));
        p += 1;
      } else if (p[1] == 0x1E) {
        putMarker(0x1E);
      }
      p += 2;
      continue;
    }
    char16_t c = 0;
    const int len = decodeChar(p, &c);
    p += len < 0 ? -len : len;
    if (len > 0) put(c);
  }
}

void putText16(unsigned offset) {
  if (offset >= kMcrMesBuf16Size) return;
  const char16_t* t = GetMcrMesBuf16() + offset;
  const unsigned room = kMcrMesBuf16Size - offset;
  unsigned n = 0;
  while (n < room && t[n] != 0) ++n;
  if (n == room) return;  // no end within the buffer
  for (unsigned i = 0; i < n; ++i) put(t[i]);
}

// Message codes into dst with articles and suffixes; the units written (dst holds 64).
unsigned mcrCat(char16_t* dst, unsigned at, const unsigned char* p, int kind, int form, int depth) {
  // Goes on counting after dst is full, so the result can exceed what was stored; nameBuf cuts it
  // back.
  unsigned written = 0;
  for (int guard = 0; guard < 512 && !atEnd(p); ++guard) {
    if (p[0] == kE3) {
      if (p[1] == 0x01) {
        if (within(p, 3) < 3) break;
        const unsigned char c = p[2];
        if (c == 0) break;
        // Articles and suffixes go in only at depth 0, so an inserted text cannot insert another
        // and the recursion ends after one level.
        if (form != kNoForm && depth == 0) {
          if (c >= 0xE0 && c <= 0xE6) {
            written += mcrCat(dst, at + written, article(c - 0xE0, form % 5), kind, form, depth + 1);
          } else if (c >= 0xE7 && c <= 0xF3 && kind >= 1 && kind <= 4) {
            // With form 3 and kind 2 the suffix column is (2 x 3 + 1) % 9 = 7; kinds 1 and 3 have
            // variant 0 and take column 6.
            const int variant = (kind == 2 || kind == 4) ? 1 : 0;
            written += mcrCat(dst, at + written, suffix(c - 0xE7, (2 * form + variant) % 9), variant, form, depth + 1);
          }
        }
        p += 3;
      } else {
        p += within(p, 2);  // E3 1E and any other control code add nothing inside a name
      }
      continue;
    }
    char16_t c = 0;
    const int len = decodeChar(p, &c);
    if (len < 0) break;  // a character cut by the end code
    p += len;
    if (at + written < kNameUnits - 1) dst[at + written] = c;
    ++written;
  }
  return written;
}

std::u16string nameBuf(const unsigned char* name, int articleKind, int form) {
  std::memset(sNameBuf, 0, sizeof(sNameBuf));
  unsigned n = 0;
  // Kinds 1 and 2 put an article in front. The remainder also brings kNoForm into the table: 255 %
  // 5 = 0.
  if (articleKind == 1 || articleKind == 2) n += mcrCat(sNameBuf, n, article(0, form % 5), articleKind, form, 0);
  n += mcrCat(sNameBuf, n, name, articleKind, form, 0);
  if (n > kNameUnits - 1) n = kNameUnits - 1;
  return std::u16string(sNameBuf, n);
}

void putName(const std::u16string& name) {
  for (char16_t c : name) put(c);
}

void macro(unsigned char code) {
  // Codes 22, 24, 25 and 26 insert the values at byte offsets 0, 32, 64 and 96 of the macro
  // buffer, so callers must store them at these offsets.
  switch (code) {
    case 0x22: putValue(0); return;
    case 0x24: putValue(32); return;
    case 0x25: putValue(64); return;
    case 0x26: putValue(96); return;
    case 0x28:
    case 0x29: putName(SetItemNameBuf(0, 0, kNoForm)); return;
    case 0x2A:
    case 0x2C: putName(SetItemNameBuf(2, 0, kNoForm)); return;
    case 0x2B:
    case 0x2D: putName(SetItemNameBuf(1, 0, kNoForm)); return;
    case 0x38:
    case 0x39: putName(SetMonsterNameBuf(0, 0, kNoForm)); return;
    case 0x3A:
    case 0x3C: putName(SetMonsterNameBuf(2, 0, kNoForm)); return;
    case 0x3B:
    case 0x3D: putName(SetMonsterNameBuf(1, 0, kNoForm)); return;
    default: break;
  }
  // 8E-9D the item, 9E-AD the monster; each block holds its eight codes twice.
  if (code >= 0x8E && code <= 0xAD) {
    // Code A3 lies in the monster block at A3 - 9E = 5, so kind 1 and form 1; code 90 lies in the
    // item block at 2, so kind 2 and form 2.
    const int block = code >= 0x9E ? 1 : 0;
    const int within = (code - (block != 0 ? 0x9E : 0x8E)) % 8;
    const int kind = within < 4 ? 2 : 1;
    const int form = within % 4;
    putName(block == 0 ? SetItemNameBuf(kind, 0, form) : SetMonsterNameBuf(kind, 0, form));
  }
}

int argumentBytes(unsigned char code) {
  switch (code) {
    case 0x11: return 2;
    case 0x0B:
    case 0x1C:
    case 0x1D:
    case 0xF4: return 1;
    default: return 0;
  }
}

// One control code at p (p[0] is E3); the bytes it takes. A code cut by the end code does
// nothing and takes the bytes up to the end code.
int control(const unsigned char* p) {
  // The length is settled before anything is written, so a cut code leaves no half marker and no
  // argument is taken from behind the end code.
  const int whole = 2 + argumentBytes(p[1]);
  const int len = within(p, whole);
  if (len < whole) return len;
  const unsigned char code = p[1];
  switch (code) {
    case 0x01: return 2;
    case 0x0B: putValue(p[2]); return 3;
    case 0x0F:
      if (!sPlain) putMarker(0x0F);
      putPlayerName();
      return 2;
    case 0x11:
      // The argument is stored low byte first: 34 12 becomes 0x1234.
      if (!sPlain) putMarker(0x11, static_cast<char16_t>(p[2] + 256 * p[3]));
      return 4;
    case 0x15:
      if (sPlain) {
        put(u'\n');
      } else {
        putMarker(0x15);
      }
      return 2;
    case 0x1C:
      if (!sPlain) putMarker(0x1C, static_cast<char16_t>(2 * p[2] + 1));
      return 3;
    case 0x1D:
      if (!sPlain) putMarker(0x1D, p[2]);
      return 3;
    case 0x1E:
      if (!sPlain) putMarker(0x1E);
      return 2;
    case 0xF4: putText16(p[2]); return 3;
    case 0xF7:
    case 0xF8:
      if (!sPlain) putMarker(code);
      putCustomName(code == 0xF7 ? 0 : 1);
      return 2;
    default: break;
  }
  // From 20 up a code is a macro, and one that macro does not know adds nothing; a remaining lower
  // code passes through as a marker without argument.
  if (code >= 0x20) {
    macro(code);
  } else if (!sPlain) {
    putMarker(code);
  }
  return 2;
}

void analyse(const unsigned char* message, bool plain) {
  sIndex = 0;
  sAnalysis[0] = 0;
  sPlain = plain;
  std::memcpy(sSnapshot, GetMcrMesBuf(), kMcrMesBufSize);
  // The snapshot's own end, so a value walk never leaves it.
  sSnapshot[kMcrMesBufSize] = kE3;
  sSnapshot[kMcrMesBufSize + 1] = kEnd;
  if (message == nullptr) return;
  const unsigned char* p = message;
  while (!atEnd(p) && sIndex < kLastUnit) {
    if (p[0] == kE3) {
      p += control(p);
      continue;
    }
    char16_t c = 0;
    const int len = decodeChar(p, &c);
    if (len < 0) break;  // a character cut by the end code
    p += len;
    put(c);
  }
  sAnalysis[sIndex] = 0;
}

std::u16string handOut(char16_t* out) {
  if (out == nullptr) return std::u16string(sAnalysis, sIndex);
  // The extra unit is the terminator, so sIndex must equal the length of the text here.
  std::memcpy(out, sAnalysis, (sIndex + 1) * sizeof(char16_t));
  return {};
}

unsigned markerUnits(char16_t code) { return CheckAddSettingMacro(code) ? 3u : 2u; }

}  // namespace

std::u16string CreateAnalysisMessage(const unsigned char* message, char16_t* out, MsgFontMetrics* font,
                                     int widthCells, int originX, int rightMargin, bool plain) {
  analyse(message, plain);
  if (font != nullptr && rightMargin != 255) {
    InsertAutoRetCode(font, sAnalysis, widthCells, originX, rightMargin);
    // Breaking lines changes the length, and handOut copies by sIndex.
    sIndex = GetAnalysisLength(sAnalysis);
  }
  return handOut(out);
}

std::u16string CreateAnalysisMessage(const unsigned char* message, char16_t* out, bool plain) {
  analyse(message, plain);
  return handOut(out);
}

std::string CreateAnalysisMessageUtf8(const unsigned char* message, bool plain) {
  return Corvane::Utility::String::toUtf8(CreateAnalysisMessage(message, nullptr, plain));
}

unsigned GetAnalysisLength(const char16_t* text) {
  if (text == nullptr) return 0;
  for (unsigned n = 0; n < kAnalysisBufferUnits; ++n) {
    if (text[n] == 0) return n;
  }
  return 0;
}

unsigned GetAnalysisRow(const char16_t* text) {
  if (text == nullptr) return 1;
  unsigned rows = 1;
  for (unsigned i = 0; i + 1 < kAnalysisBufferUnits - 1 && text[i] != 0;) {
    if (text[i] == kMsgMarker) {
      if (text[i + 1] == 0x15) ++rows;
      // A marker unit right before the terminator would otherwise carry the step past it.
      if (text[i + 1] == 0) break;
      i += markerUnits(text[i + 1]);
    } else {
      ++i;
    }
  }
  return rows;
}

int GetMsgMacroCodeStrNum(char16_t code) { return CheckAddSettingMacro(code) ? 2 : 1; }

bool CheckAddSettingMacro(char16_t code) { return code == 0x0B || code == 0x11 || code == 0x1C || code == 0x1D; }

bool CheckRetMacro(char16_t code) { return code == 0x0A || code == 0x14 || code == 0x15; }

void InsertAutoRetCode(MsgFontMetrics* font, char16_t* text, int widthCells, int originX, int rightMargin) {
  if (font == nullptr || text == nullptr) return;
  // For 30 cells, origin 10 and margin 6 the limit is 240 - 16 = 224 pixels.
  const uint16_t limit = static_cast<uint16_t>(widthCells * 8 - (originX + rightMargin));
  const unsigned length = GetAnalysisLength(text);
  unsigned out = 0;
  int16_t width = 0;
  // Index in sBreakBuf just after the last space of the current line, or -1 without one.
  int breakAt = -1;
  auto room = [&](unsigned n) { return out + n <= kLastUnit; };
  for (unsigned in = 0; in < length;) {
    if (text[in] == kMsgMarker && in + 1 < length) {
      const char16_t code = text[in + 1];
      const unsigned n = markerUnits(code);
      if (in + n > length || !room(n)) break;
      for (unsigned k = 0; k < n; ++k) sBreakBuf[out++] = text[in + k];
      in += n;
      // Markers add no width here; a line-ending one starts a fresh line, so a space before it can
      // no longer be the break.
      if (CheckRetMacro(code)) {
        width = 0;
        breakAt = -1;
      }
      continue;
    }
    if (!room(1)) break;
    const char16_t c = text[in++];
    sBreakBuf[out++] = c;
    if (c == u' ') breakAt = static_cast<int>(out);
    width = static_cast<int16_t>(width + font->GetGlyphWidth(c));
    // Reaching the limit is enough, and the character that reaches it is already in the buffer.
    if (static_cast<uint16_t>(width) < limit || width < 0) continue;
    // A space at most 20 units back takes the break. For "ab cd" with breakAt 3 and out 5, the
    // units of "cd" move to 5 and 6, the marker fills 3 and 4, and the width restarts with "cd".
    if (breakAt >= 0 && out - static_cast<unsigned>(breakAt) <= 20 && room(2)) {
      const unsigned at = static_cast<unsigned>(breakAt);
      std::memmove(sBreakBuf + at + 2, sBreakBuf + at, (out - at) * sizeof(char16_t));
      sBreakBuf[at] = kMsgMarker;
      sBreakBuf[at + 1] = 0x15;
      out += 2;
      width = 0;
      for (unsigned k = at + 2; k < out; ++k) width = static_cast<int16_t>(width + font->GetGlyphWidth(sBreakBuf[k]));
      breakAt = -1;
    } else if (in + 1 < length && text[in] == kMsgMarker && CheckRetMacro(text[in + 1])) {
      width = 0;
      breakAt = -1;
    } else if (in < length && room(2)) {
      // Without a near space the break goes after the character just copied, though not after the
      // last one of the text.
      sBreakBuf[out++] = kMsgMarker;
      sBreakBuf[out++] = 0x15;
      width = 0;
      breakAt = -1;
    }
  }
  sBreakBuf[out] = 0;
  std::memcpy(text, sBreakBuf, (out + 1) * sizeof(char16_t));
}

std::u16string SetItemNameBuf(int articleKind, int /*unused*/, int form) {
  const int item = GetMcrItemNo();
  // The range is checked before the cast, which would turn -1 into 65535.
  if (item < 0 || item >= kItemLimit) return {};
  return nameBuf(GetMessageStartPoint(3, 0, static_cast<unsigned short>(item)), articleKind, form);
}

std::u16string SetMonsterNameBuf(int articleKind, int /*unused*/, int form) {
  const int kind = GetMcrMonNo();
  if (kind < 0 || kind >= kMonsterLimit) return {};
  return nameBuf(GetMessageStartPoint(2, 0, static_cast<unsigned short>(kind)), articleKind, form);
}

namespace {

char16_t* numToStr(int value, char16_t* out, int bytes, int width, bool zero) {
  if (out == nullptr || bytes < 2) return out;
  // The size comes in bytes, not units: 6 gives 3 units, two characters and the terminator, and
  // longer text loses its end.
  const std::size_t units = static_cast<std::size_t>(bytes) / 2;
  std::memset(out, 0, units * sizeof(char16_t));
  char text[48];
  // 42 in width 5 gives three spaces and 42, or 00042 with zero set; a number wider than the width
  // keeps its digits here.
  if (width >= 1 && width <= 7) {
    std::snprintf(text, sizeof(text), zero ? "%0*d" : "%*d", width, value);
  } else {
    std::snprintf(text, sizeof(text), "%d", value);
  }
  std::size_t n = 0;
  for (; text[n] != 0 && n + 1 < units; ++n) out[n] = static_cast<char16_t>(text[n]);
  if (!zero) {
    for (int i = 0; i < width && static_cast<std::size_t>(i) < n; ++i) {
      if (out[i] == u' ') out[i] = 0x3000;
    }
  }
  return out;
}

}  // namespace

char16_t* MsgChange_NumToStr(int value, char16_t* out, int bytes, int width) {
  return numToStr(value, out, bytes, width, false);
}

char16_t* MsgChange_NumToStr_Zero(int value, char16_t* out, int bytes, int width) {
  return numToStr(value, out, bytes, width, true);
}
