/*
 * Checks the decoders and encoders of CharConv for UTF-8, Shift_JIS and both UTF-16 byte orders
 * against tables of bytes and codes. Shift_JIS works with 16-bit JIS X 0213 codes, the others with
 * Unicode code points. checkDecodes and checkEncodes hold the rules common to the formats: how far
 * the cursor moves, what length is reported and what happens when the buffer ends early. Two
 * further tests walk the whole Shift_JIS range, one by encoding and decoding again, the other by
 * comparing with iconv.
 */
#include "Text/CharConv.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct DecodeCase {
  Bytes bytes;
  unsigned int code;
  // Bytes the cursor moves over, also when decoding fails and the code is 0. A caller can thus
  // step past bad input and go on.
  int consumed;
};

template <class Decode>
void checkDecodes(const std::vector<DecodeCase>& cases, Decode decode) {
  for (const DecodeCase& c : cases) {
    // The bytes sit in a buffer of exactly their size, so a read past the end shows under ASan.
    std::vector<unsigned char> buf(c.bytes);
    // The data pointer of an empty vector may be null, and the UTF decoders throw on a null
    // cursor. The address of this byte gives the empty case a real cursor with nothing to read.
    static const unsigned char kNothing = 0;
    const unsigned char* begin = buf.empty() ? &kNothing : buf.data();
    const unsigned char* p = begin;
    // Starts at -1, a value no case expects, so a decoder that leaves the length unset is noticed
    // even when 0 bytes are consumed.
    int length = -1;
    const unsigned int code = decode(&p, begin + buf.size(), &length);
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(length, c.consumed);
    EXPECT_EQ(p - begin, c.consumed);
  }
}

TEST(CharConv, ValidityOfUnicodeAndJisCodes) {
  // The argument type selects the rule: unsigned int values are checked as Unicode and unsigned
  // short values as JIS codes, which is why the Unicode literals carry a u suffix.
  const CharConv cv;
  EXPECT_TRUE(cv.isValidCode(0x10FFFFu));
  EXPECT_FALSE(cv.isValidCode(0x110000u));
  EXPECT_FALSE(cv.isValidCode(0xD800u));
  EXPECT_FALSE(cv.isValidCode(0xDFFFu));
  // In two-byte codes the top bit marks plane 2 and the rest is row + 0x20, then cell + 0x20.
  // 0xA321 is plane 2, row 3, cell 1 and exists; 0xA221 would be row 2 and 0xED21 row 77, which
  // plane 2 does not have.
  const std::pair<unsigned short, bool> jis[] = {
      {0x41, true},    {0xA0, true},    {0xDF, true},    {0x80, false},   {0xE0, false},  {0x2422, true},
      {0x2121, true},  {0x7E7E, true},  {0x2120, false}, {0x7F21, false}, {0xA321, true}, {0xA221, false},
      {0xEE21, true},  {0xED21, false}, {0xFE7E, true},  {0x24A2, false},
  };
  for (const auto& c : jis) EXPECT_EQ(cv.isValidCode(c.first), c.second) << std::hex << c.first;
}

// Since continuation bytes are masked and not checked, C3 41 yields (3 << 6) | 1 = 0xC1 and moves
// two bytes. A lead byte that cannot start a sequence costs one byte, and a sequence cut by the
// end uses up what is left.
TEST(CharConv, DecodeUTF8) {
  const CharConv cv;
  checkDecodes(
      {
          {{0x41}, 0x41, 1},
          {{0xC3, 0xA9}, 0xE9, 2},
          {{0xE3, 0x81, 0x82}, 0x3042, 3},
          {{0xF0, 0x9F, 0x98, 0x80}, 0x1F600, 4},
          {{0x80}, 0, 1},
          {{0xC0, 0x80}, 0, 1},
          {{0xFF}, 0, 1},
          {{0xC3}, 0, 1},              // cut by the end
          {{0xE3, 0x81}, 0, 2},        // cut by the end
          {{0xC3, 0x41}, 0xC1, 2},     // continuation bytes are not checked
          {{}, 0, 0},
      },
      [&](const unsigned char** p, const unsigned char* e, int* n) { return cv.decodeUTF8(p, e, n); });
}

// Each lead byte covers two rows, and a trail of 0x9F or more picks the even one. For 82 A0 that
// is row (0x82 - 0x81) * 2 + 2 = 4 and cell 0xA0 - 0x9F + 1 = 2, giving 0x2422. Trails skip 0x7F,
// so 0x80 is cell 64.
TEST(CharConv, DecodeSJISToJisX0213) {
  const CharConv cv;
  checkDecodes(
      {
          {{0x41}, 0x41, 1},
          {{0xB1}, 0xB1, 1},
          {{0xA0}, 0xA0, 1},
          {{0xFD}, 0xFD, 1},
          {{0x80}, 0, 1},
          {{0x82, 0xA0}, 0x2422, 2},           // row 4, cell 2
          {{0x88, 0x9F}, 0x3021, 2},           // row 16, cell 1
          {{0x81, 0x40}, 0x2121, 2},
          {{0x81, 0x80}, 0x2160, 2},           // cell 64
          {{0xEF, 0xFC}, 0x7E7E, 2},
          {{0xF1, 0x40}, 0xA321, 2},           // plane 2, row 3, cell 1
          {{0xF0, 0x9F}, 0xA821, 2},           // plane 2, row 8
          {{0xF4, 0x9F}, 0xEE21, 2},           // plane 2, row 78
          {{0xFC, 0xFC}, 0xFE7E, 2},           // plane 2, row 94
          {{0x81, 0x20}, 0, 2},
          {{0x81}, 0, 1},                      // cut by the end
      },
      [&](const unsigned char** p, const unsigned char* e, int* n) { return cv.decodeSJIS(p, e, n); });
  // A null cursor gives 0 here, unlike the UTF decoders, which throw.
  EXPECT_EQ(cv.decodeSJIS(nullptr, nullptr), 0);
  const unsigned char* none = nullptr;
  EXPECT_EQ(cv.decodeSJIS(&none, nullptr), 0);
}

// As in the detector, the LE functions take the high byte first and the BE functions the low byte
// first. D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate with a wrong
// partner consumes both units.
TEST(CharConv, DecodeUTF16BothByteOrders) {
  const CharConv cv;
  checkDecodes(
      {
          {{0x00, 0x41}, 0x41, 2},
          {{0xD8, 0x3D, 0xDE, 0x00}, 0x1F600, 4},
          {{0xD8, 0x3D, 0x00, 0x41}, 0, 4},
          {{0xDC, 0x00}, 0, 2},
          {{0xD8, 0x3D}, 0, 2},
          {{0x41}, 0, 1},
      },
      [&](const unsigned char** p, const unsigned char* e, int* n) { return cv.decodeUTF16LE(p, e, n); });
  checkDecodes(
      {
          {{0x00, 0x41}, 0x4100, 2},
          {{0x41, 0x00}, 0x41, 2},
          {{0x3D, 0xD8, 0x00, 0xDE}, 0x1F600, 4},
      },
      [&](const unsigned char** p, const unsigned char* e, int* n) { return cv.decodeUTF16BE(p, e, n); });
}

TEST(CharConv, NullCursorsAreRunTimeErrors) {
  const CharConv cv;
  const unsigned char* none = nullptr;
  // Gives the text of the runtime_error, or an empty string when nothing was thrown, in which case
  // the find below fails. An exception of another type is not caught here.
  auto message = [](auto f) {
    try {
      f();
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_NE(message([&] { cv.decodeUTF8(&none, nullptr); }).find("str or *str is nullptr"), std::string::npos);
  EXPECT_NE(message([&] { cv.decodeUTF8(nullptr, nullptr); }).find("str or *str is nullptr"), std::string::npos);
  EXPECT_NE(message([&] { cv.decodeUTF16LE(&none, nullptr); }).find("data is nullptr"), std::string::npos);
  EXPECT_NE(message([&] { cv.decodeUTF16BE(nullptr, nullptr); }).find("data is nullptr"), std::string::npos);
}

struct EncodeCase {
  unsigned int code;
  Bytes bytes;
};

// For a code that cannot be encoded the tables expect a zero character, one byte in UTF-8 and
// Shift_JIS and two bytes in UTF-16, and it counts as written output.
template <class Encode>
void checkEncodes(const std::vector<EncodeCase>& cases, Encode encode) {
  for (const EncodeCase& c : cases) {
    unsigned char buf[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    unsigned char* p = buf;
    const int n = encode(&p, buf + sizeof buf, c.code);
    SCOPED_TRACE(testing::Message() << std::hex << c.code);
    EXPECT_EQ(n, static_cast<int>(c.bytes.size()));
    EXPECT_EQ(Bytes(buf, p), c.bytes);
    // Too little room: nothing is written.
    unsigned char* q = buf;
    // The end is set one byte short of what the code needs. The encoder has to refuse before it
    // writes, since a partial character would move the cursor.
    EXPECT_EQ(encode(&q, buf + c.bytes.size() - 1, c.code), 0);
    EXPECT_EQ(q, buf);
  }
}

TEST(CharConv, EncodeUTF8) {
  const CharConv cv;
  checkEncodes({{0x41, {0x41}},
                {0xE9, {0xC3, 0xA9}},
                {0x3042, {0xE3, 0x81, 0x82}},
                {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
                {0xD800, {0x00}},
                {0x110000, {0x00}}},
               [&](unsigned char** p, const unsigned char* e, unsigned int c) { return cv.encodeUTF8(p, e, c); });
}

TEST(CharConv, EncodeUTF16BothByteOrders) {
  const CharConv cv;
  checkEncodes({{0x41, {0x00, 0x41}}, {0x1F600, {0xD8, 0x3D, 0xDE, 0x00}}, {0xDC00, {0x00, 0x00}}},
               [&](unsigned char** p, const unsigned char* e, unsigned int c) { return cv.encodeUTF16LE(p, e, c); });
  checkEncodes({{0x41, {0x41, 0x00}}, {0x1F600, {0x3D, 0xD8, 0x00, 0xDE}}},
               [&](unsigned char** p, const unsigned char* e, unsigned int c) { return cv.encodeUTF16BE(p, e, c); });
}

TEST(CharConv, EncodeSJIS) {
  const CharConv cv;
  checkEncodes({{0x41, {0x41}},
                {0xB1, {0xB1}},
                {0x2422, {0x82, 0xA0}},
                {0x3021, {0x88, 0x9F}},
                {0x2160, {0x81, 0x80}},
                {0xA321, {0xF1, 0x40}},
                {0xEE21, {0xF4, 0x9F}},
                {0xA221, {0x00}},  // row 2 does not exist in plane 2
                {0x90, {0x00}},
                {0xE5, {0x00}}},
               [&](unsigned char** p, const unsigned char* e, unsigned int c) {
                 return cv.encodeSJIS(p, e, static_cast<unsigned short>(c));
               });
}

TEST(CharConv, EverySJISCodeRoundTrips) {
  const CharConv cv;
  int checked = 0;
  for (unsigned int plane = 0; plane < 2; ++plane) {
    for (unsigned int row = 1; row <= 94; ++row) {
      for (unsigned int cell = 1; cell <= 94; ++cell) {
        // Builds the code from plane, row and cell: plane 1, row 3, cell 1 gives 0x8000 | 0x2300 |
        // 0x21 = 0xA321.
        const auto code = static_cast<unsigned short>((plane << 15) | ((row + 0x20) << 8) | (cell + 0x20));
        if (!cv.isValidCode(code)) continue;
        unsigned char buf[2];
        unsigned char* w = buf;
        ASSERT_EQ(cv.encodeSJIS(&w, buf + 2, code), 2) << std::hex << code;
        const unsigned char* r = buf;
        EXPECT_EQ(cv.decodeSJIS(&r, buf + 2), code) << std::hex << code;
        ++checked;
      }
    }
  }
  // Plane 0 has 94 full rows and plane 1 has 26, so 8836 + 2444 = 11280 codes. The count keeps the
  // test from passing when isValidCode rejects too much.
  EXPECT_EQ(checked, 94 * 94 + 26 * 94);
}

// The system's own converter (glibc) maps Shift_JIS-2004 to EUC-JIS-2004, whose bytes are the
// JIS X 0213 codes plus 0x80 (0x8F first for plane 2): an independent check of the arithmetic.
TEST(CharConv, SJISDecodingAgreesWithTheSystemConverter) {
  iconv_t cd = iconv_open("EUC-JISX0213", "SHIFT_JISX0213");
  // glibc's converter modules come with libc6 itself: a missing one is a broken machine, not
  // a reason to skip the check.
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv has no EUC-JISX0213 from SHIFT_JISX0213";
  const CharConv cv;
  int compared = 0;
  for (unsigned int lead = 0x81; lead <= 0xFC; ++lead) {
    // Bytes from 0xA0 to 0xDF do not start a two-byte character, so they are no lead bytes.
    if (lead >= 0xA0 && lead <= 0xDF) continue;
    for (unsigned int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char out[16];
      char* ip = in;
      char* op = out;
      size_t il = 2;
      size_t ol = sizeof out;
      // Puts the converter back in its initial state, so nothing held over from the previous pair
      // reaches this one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // Pairs the converter rejects are left out, as are those where it takes one byte and leaves
      // the other, which il shows.
      if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) continue;
      // Writes out a character the converter keeps back in case the next one combines with it; op
      // reaches the true end of the output only after this.
      iconv(cd, nullptr, nullptr, &op, &ol);
      const Bytes euc(reinterpret_cast<unsigned char*>(out), reinterpret_cast<unsigned char*>(op));
      unsigned short expected;
      if (euc.size() == 2 && euc[0] >= 0xA1) {
        // A4 A2 turns into 0x2422 once 0x80 is taken from both bytes.
        expected = static_cast<unsigned short>(((euc[0] - 0x80) << 8) | (euc[1] - 0x80));
      } else if (euc.size() == 3 && euc[0] == 0x8F) {
        // 8F A3 A1 turns into 0x8000 | 0x2300 | 0x21 = 0xA321; the leading 8F becomes the plane
        // bit.
        expected = static_cast<unsigned short>(0x8000 | ((euc[1] - 0x80) << 8) | (euc[2] - 0x80));
      } else {
        continue;
      }
      const unsigned char bytes[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      const unsigned char* r = bytes;
      EXPECT_EQ(cv.decodeSJIS(&r, bytes + 2), expected) << std::hex << lead << " " << trail;
      unsigned char back[2];
      unsigned char* w = back;
      cv.encodeSJIS(&w, back + 2, expected);
      EXPECT_EQ(Bytes(back, w), Bytes(bytes, bytes + 2));
      ++compared;
    }
  }
  iconv_close(cd);
  // Stands somewhat below the 11280 codes of the round trip. It makes sure the skips above have
  // not emptied the comparison.
  EXPECT_GT(compared, 11000);
}

}  // namespace
