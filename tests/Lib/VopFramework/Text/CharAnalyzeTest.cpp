/*
 * Runs CharAnalyze over short byte sequences and compares the character set number it answers,
 * then checks its UTF-16 unit test directly at chosen positions. The analyze helper makes a fresh
 * analyzer for each call, so no case depends on an earlier one, and it passes null for empty data.
 */
#include "Text/CharAnalyze.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

int analyze(const Bytes& b, unsigned int limit = 0) {
  // An exact-size heap copy, so a read past the data shows under ASan.
  std::vector<unsigned char> copy(b);
  return CharAnalyze().analyzeCode(copy.empty() ? nullptr : copy.data(), static_cast<unsigned int>(copy.size()), limit);
}

TEST(CharAnalyze, DetectsEachCharacterSet) {
  // The limit is the number of bytes to scan, with 0 for the whole of the data. The four bytes 61
  // 62 C3 A9 with a limit of 2 show just two letters to the scan and count as ASCII (2), while a
  // limit of 99 on three bytes scans all three and finds UTF-8 (3).
  struct Case {
    std::string name;
    Bytes data;
    unsigned int limit;
    int code;
  };
  const Case cases[] = {
      {"ascii", bytes("abc"), 0, 2},
      {"empty", {}, 0, 7},
      {"utf8", {0xC3, 0xA9}, 0, 3},
      {"sjis", {0x82, 0xA0}, 0, 1},
      {"odd length", {0x00, 0x41, 0x42}, 0, 0},
      {"utf16", {0x00, 0x41, 0x00, 0x42}, 0, 4},
      {"utf16 with mark", {0xFE, 0xFF, 0x00, 0x41}, 0, 4},
      {"low-first mark is not detected", {0xFF, 0xFE, 0x41, 0x00}, 0, 0},
      {"jis designation accepts the rest", bytes("a\x1B$B\x80\x80"), 0, 2},
      {"jis 2004 designation", bytes("\x1B$(Q"), 0, 3},
      {"jis 0212 designation", bytes("\x1B$(D\xff"), 0, 2},
      {"ascii designation", bytes("\x1B(J"), 0, 2},
      {"escape with intermediates", bytes("\x1B!A"), 0, 2},
      {"escape with a control byte", bytes("\x1B\x20\x41"), 0, 3},
      {"escape at the end", bytes("a\x1B"), 0, 3},
      {"utf8 cut by the end", {0x61, 0xE3, 0x81}, 0, 3},
      {"utf8 bad continuation reads as half-width sjis", {0xC3, 0x41}, 0, 1},
      {"sjis lead at the end", {0x61, 0x81}, 0, 1},
      {"sjis half-width", {0xB1, 0xB2}, 0, 1},
      {"limit keeps the scan to ascii", {0x61, 0x62, 0xC3, 0xA9}, 2, 2},
      {"limit beyond length is the whole", {0x61, 0xC3, 0xA9}, 99, 3},
      {"broken surrogate", {0xD8, 0x00, 0x00, 0x41}, 0, 0},
      {"zero unit then a character", {0x00, 0x00, 0x00, 0x41}, 0, 4},
      {"two zero units", {0x00, 0x00, 0x00, 0x00}, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(analyze(c.data, c.limit), c.code) << c.name;
}

TEST(CharAnalyze, Utf16UnitCheck) {
  struct Case {
    Bytes data;
    unsigned int pos;
    // Number of bytes accepted from pos, with 0 for a rejection. A surrogate pair gives 4, the
    // last unit of the data gives 2, and an odd position or a single byte left gives 1.
    unsigned int passed;
  };
  const Case cases[] = {
      {{0x00, 0x41, 0x00, 0x42}, 1, 1},        // odd position
      {{0x00, 0x41, 0x00}, 2, 1},              // fewer than two bytes left
      {{0xFF, 0xFE, 0x00, 0x41}, 0, 0},        // above 0xFFFD
      {{0x00, 0x41}, 0, 2},                    // last unit
      {{0xDC, 0x00}, 0, 0},                    // lone low surrogate at the start
      {{0x00, 0x41, 0xDC, 0x00}, 2, 2},        // lone low surrogate later
      {{0xDC, 0x00, 0xDC, 0x01}, 0, 0},        // two low surrogates
      {{0xDC, 0x00, 0x00, 0x41}, 0, 2},
      {{0xD8, 0x00, 0xDC, 0x00}, 0, 4},
      {{0xD8, 0x00, 0x00, 0x41}, 0, 0},
      {{0x00, 0x00, 0x00, 0x00}, 0, 0},
      {{0x00, 0x41, 0xFF, 0xFF}, 0, 4},        // the next unit is not examined
  };
  const CharAnalyze a;
  for (const Case& c : cases) {
    std::vector<unsigned char> copy(c.data);
    EXPECT_EQ(a.chk_utf16le(copy.data(), c.pos, static_cast<unsigned int>(copy.size())), c.passed)
        << testing::PrintToString(c.data) << " at " << c.pos;
  }
  const unsigned char lowFirst[] = {0x00, 0xD8, 0x00, 0xDC};
  // Read low byte first these bytes are 0xD800 and 0xDC00, a proper surrogate pair, so both
  // functions answer 4 for different reasons.
  EXPECT_EQ(a.chk_utf16be(lowFirst, 0, 4), 4u);
  EXPECT_EQ(a.chk_utf16le(lowFirst, 0, 4), 4u);  // 0x00D8 then 0x00DC: an ordinary pair of units
}

}  // namespace
