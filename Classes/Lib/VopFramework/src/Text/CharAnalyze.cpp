/*
 * Guesses a character set by running strict tests in a fixed order and taking the first that
 * passes: seven-bit, UTF-8, Shift_JIS, then UTF-16. The order matters because the tests overlap:
 * E3 81 82 E3 81 84 is two UTF-8 characters but also passes as three Shift_JIS pairs. A zero byte
 * fails the first three tests, which is how UTF-16 text with ASCII in it reaches the last one.
 * There checkUnit reports how far to advance, and analyzeCode adds that up until the limit.
 */
#include "Text/CharAnalyze.h"

#include <cstddef>

namespace {

constexpr unsigned char kEsc = 0x1B;

bool isOneOf(unsigned char b, const unsigned char* set, int n) {
  for (int i = 0; i < n; ++i) {
    if (set[i] == b) return true;
  }
  return false;
}

// Seven-bit text; a JIS designation accepts the whole data at once.
bool checkSevenBit(const unsigned char* d, unsigned int limit) {
  static const unsigned char kAfterDollar[] = {0x40, 0x42, 0x48, 0x49, 0x4A};
  static const unsigned char kAfterDollarParen[] = {0x44, 0x4F, 0x50};
  static const unsigned char kAfterParen[] = {0x42, 0x48, 0x49, 0x4A};
  std::size_t i = 0;
  while (i < limit) {
    const unsigned char b = d[i];
    if (b == 0 || b >= 0x80) return false;
    if (b != kEsc) {
      ++i;
      continue;
    }
    // An escape needs two more bytes below the limit, so one that the limit cuts fails the test.
    if (limit - i - 1 < 2) return false;
    const unsigned char b1 = d[i + 1];
    const unsigned char b2 = d[i + 2];
    if (b1 == 0x24) {
      if (isOneOf(b2, kAfterDollar, 5)) return true;
      if (b2 == 0x28 && i + 3 < limit && isOneOf(d[i + 3], kAfterDollarParen, 3)) return true;
      return false;
    }
    if (b1 == 0x28) return isOneOf(b2, kAfterParen, 4);
    // Any other escape: step over its intermediate bytes to the final byte, read as ordinary.
    std::size_t j = i + 1;
    while (j < limit && d[j] >= 0x21 && d[j] <= 0x2F) ++j;
    if (j >= limit || d[j] < 0x30 || d[j] > 0x80) return false;
    i = j;
  }
  return true;
}

bool checkUtf8(const unsigned char* d, unsigned int limit) {
  std::size_t i = 0;
  while (i < limit) {
    const unsigned char b = d[i];
    if (b == 0) return false;
    if (b < 0x80) {
      ++i;
      continue;
    }
    unsigned int need;
    // C0 and C1 could only start overlong forms, and leads above F4 would pass U+10FFFF, so they
    // fall through to the refusal.
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
    } else {
      return false;
    }
    // A sequence that the limit cuts is taken as it stands.
    if (limit - i - 1 < need) return true;
    for (unsigned int k = 1; k <= need; ++k) {
      if (d[i + k] < 0x80 || d[i + k] > 0xBF) return false;
    }
    i += need + 1;
  }
  return true;
}

bool checkShiftJIS(const unsigned char* d, unsigned int limit) {
  std::size_t i = 0;
  while (i < limit) {
    const unsigned char b = d[i];
    if (b == 0) return false;
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
      ++i;
    } else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF)) {
      // The second byte is not looked at, not even for zero. A lead byte in last place moves i
      // past the limit and is accepted.
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

bool isHigh(unsigned int u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(unsigned int u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Answers the bytes to step over. An odd position or a single leftover byte gives 1, which lets a
// walk under an odd limit finish.
unsigned int checkUnit(const unsigned char* d, unsigned int pos, unsigned int limit, bool highFirst) {
  if (pos % 2 != 0 || pos >= limit || limit - pos < 2) return 1;
  auto unit = [&](unsigned int at) -> unsigned int {
    return highFirst ? d[at] * 256u + d[at + 1] : d[at + 1] * 256u + d[at];
  };
  const unsigned int u = unit(pos);
  if (u > 0xFFFD) return 0;
  if (limit - pos < 4) return isLow(u) && pos == 0 ? 0 : 2;
  const unsigned int next = unit(pos + 2);
  // A low surrogate without its high half in view has to pass, because the ordinary case below
  // steps over two units without checking the second. For 0041 D83D DE00 0042 the first call gives
  // 4, and the next one starts at DE00 and gives 2.
  if (isLow(u)) return isLow(next) ? 0 : 2;
  if (isHigh(u)) return isLow(next) ? 4 : 0;
  return u == 0 && next == 0 ? 0 : 4;
}

}  // namespace

int CharAnalyze::analyzeCode(const unsigned char* data, unsigned int length, unsigned int limit) const {
  if (limit == 0 || limit > length) limit = length;
  if (data == nullptr || limit == 0) return kCodeEmpty;
  if (checkSevenBit(data, limit)) return kCodeSevenBit;
  if (checkUtf8(data, limit)) return kCodeUTF8;
  if (checkShiftJIS(data, limit)) return kCodeShiftJIS;
  // Tests the full length, not the limit, so an odd limit alone does not rule out UTF-16.
  if (length % 2 != 0) return kCodeUnknown;
  std::size_t pos = 0;
  while (pos < limit) {
    const unsigned int n = chk_utf16le(data, static_cast<unsigned int>(pos), limit);
    if (n == 0) return kCodeUnknown;
    pos += n;
  }
  return kCodeUTF16LE;
}

unsigned int CharAnalyze::chk_utf16le(const unsigned char* data, unsigned int pos, unsigned int limit) const {
  return checkUnit(data, pos, limit, true);
}

unsigned int CharAnalyze::chk_utf16be(const unsigned char* data, unsigned int pos, unsigned int limit) const {
  return checkUnit(data, pos, limit, false);
}
