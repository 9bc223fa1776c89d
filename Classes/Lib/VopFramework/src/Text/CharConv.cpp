/*
 * Turns single characters from bytes into numbers and back for three encodings. Both UTF-16 byte
 * orders share one decoder and one encoder, told apart by highFirst; Shift_JIS goes through a grid
 * of rows and cells, where a lead byte covers two rows and the trail byte picks one of them. The
 * decoders measure the space left with room, move the caller's cursor and report the length, while
 * the encoders settle validity and space before they write. No state is kept between calls, so the
 * cursor alone carries a scan forward.
 */
#include "Text/CharConv.h"

#include "Base/Exception.h"

#include <cstddef>

namespace {

bool isSingleByteSJIS(unsigned int c) { return c < 0x80 || (c >= 0xA0 && c <= 0xDF); }

bool isPlane2Row(int row) {
  switch (row) {
    case 1: case 3: case 4: case 5: case 8: case 12: case 13: case 14: case 15:
      return true;
    default:
      return row >= 78 && row <= 94;
  }
}

// Plane-2 lead bytes 0xF0 to 0xF4 carry these row pairs; from 0xF5 on the pairs run evenly.
constexpr int kPlane2Pairs[5][2] = {{1, 8}, {3, 4}, {5, 12}, {13, 14}, {15, 78}};

// Expects a row that isPlane2Row accepts; encodeSJIS makes sure of that through isValidCode. Row
// 78 is found in the table as F4, rows 79 and 80 give F5, and row 94 gives FC.
int plane2Lead(int row) {
  for (int i = 0; i < 5; ++i) {
    if (kPlane2Pairs[i][0] == row || kPlane2Pairs[i][1] == row) return 0xF0 + i;
  }
  return 0xF5 + (row - 79) / 2;
}

// A cursor already past end counts as no room instead of a negative amount.
std::ptrdiff_t room(const unsigned char* p, const unsigned char* end) { return end > p ? end - p : 0; }

void setLength(int* length, std::ptrdiff_t n) {
  if (length != nullptr) *length = static_cast<int>(n);
}

unsigned int decodeUTF16(const unsigned char** data, const unsigned char* end, int* length, bool highFirst) {
  VOP_THROW_IF(data == nullptr || *data == nullptr, "data is nullptr");
  const unsigned char* p = *data;
  const std::ptrdiff_t n = room(p, end);
  auto unit = [&](std::ptrdiff_t at) -> unsigned int {
    return highFirst ? p[at] * 256u + p[at + 1] : p[at + 1] * 256u + p[at];
  };
  auto consume = [&](std::ptrdiff_t k) {
    *data = p + k;
    setLength(length, k);
  };
  if (n < 2) {
    consume(n);
    return 0;
  }
  const unsigned int u = unit(0);
  // A low surrogate cannot start a character, so it is consumed alone and the next call begins at
  // the following unit.
  if (u >= 0xDC00 && u <= 0xDFFF) {
    consume(2);
    return 0;
  }
  if (u < 0xD800 || u > 0xDBFF) {
    consume(2);
    return u;
  }
  if (n < 4) {
    consume(n);
    return 0;
  }
  const unsigned int low = unit(2);
  // Both units are consumed before the low half is checked, so a broken pair costs four bytes.
  consume(4);
  if (low < 0xDC00 || low > 0xDFFF) return 0;
  // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
  return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
}

int encodeUTF16(unsigned char** data, const unsigned char* end, unsigned int code, bool highFirst) {
  if (data == nullptr || *data == nullptr) return 0;
  // The unsigned int argument selects the Unicode overload, which turns surrogates and values from
  // 0x110000 up into 0.
  if (!CharConv().isValidCode(code)) code = 0;
  unsigned int units[2];
  int count = 1;
  if (code < 0x10000) {
    units[0] = code;
  } else {
    units[0] = 0xD800 + ((code - 0x10000) >> 10);
    units[1] = 0xDC00 + ((code - 0x10000) & 0x3FF);
    count = 2;
  }
  // Tested for the whole character, so half a surrogate pair is never written.
  if (room(*data, end) < count * 2) return 0;
  unsigned char* p = *data;
  for (int i = 0; i < count; ++i) {
    const unsigned char hi = static_cast<unsigned char>(units[i] >> 8);
    const unsigned char lo = static_cast<unsigned char>(units[i]);
    *p++ = highFirst ? hi : lo;
    *p++ = highFirst ? lo : hi;
  }
  *data = p;
  return count * 2;
}

}  // namespace

bool CharConv::isValidCode(unsigned int code) const {
  return code < 0x110000 && (code < 0xD800 || code > 0xDFFF);
}

// The overload is chosen by argument type alone: an unsigned short is judged as a JIS code, an
// unsigned int as Unicode. Both bytes must lie in 0x21 to 0x7E, that is row and cell 1 to 94, and
// with bit 15 set only the plane 2 rows pass.
bool CharConv::isValidCode(unsigned short code) const {
  if (isSingleByteSJIS(code)) return true;
  const int hi = (code >> 8) & 0x7F;
  const int lo = code & 0xFF;
  if (hi < 0x21 || hi > 0x7E || lo < 0x21 || lo > 0x7E) return false;
  return (code & 0x8000) == 0 || isPlane2Row(hi - 0x20);
}

unsigned int CharConv::decodeUTF8(const unsigned char** str, const unsigned char* end, int* length) const {
  VOP_THROW_IF(str == nullptr || *str == nullptr, "str or *str is nullptr");
  const unsigned char* p = *str;
  const std::ptrdiff_t n = room(p, end);
  if (n == 0) {
    setLength(length, 0);
    return 0;
  }
  const unsigned char lead = p[0];
  if (lead < 0xC2 || lead > 0xF4) {
    *str = p + 1;
    setLength(length, 1);
    return lead < 0x80 ? lead : 0;
  }
  // The value keeps folding in continuation bytes while it is at least the limit.
  unsigned int value = lead & 0x7F;
  unsigned int limit = 64;
  std::ptrdiff_t used = 1;
  while (value >= limit) {
    if (used >= n) {
      *str = p + n;
      setLength(length, n);
      return 0;
    }
    // Each round removes the marker bit that made value reach the limit and appends six bits. For
    // E3 81 82, value starts at 99; 35 * 64 + 1 = 2241 still reaches 2048, then 193 * 64 + 2 =
    // 12354 (U+3042) is below 65536 and ends the loop. The lead byte thus sets the length without
    // a table.
    value = (value & (limit - 1)) * 64 + (p[used++] & 0x3F);
    limit *= 32;
  }
  *str = p + used;
  setLength(length, used);
  return value;
}

unsigned short CharConv::decodeSJIS(const unsigned char** str, const unsigned char* end, int* length) const {
  if (str == nullptr || *str == nullptr) {
    setLength(length, 0);
    return 0;
  }
  const unsigned char* p = *str;
  const std::ptrdiff_t n = room(p, end);
  if (n == 0) {
    setLength(length, 0);
    return 0;
  }
  const unsigned int first = p[0];
  if (first < 0x80 || first > 0xFC || (first >= 0xA0 && first <= 0xDF) || first == 0x80) {
    *str = p + 1;
    setLength(length, 1);
    return static_cast<unsigned short>(first == 0x80 ? 0 : first);
  }
  // A lead byte without its trail byte: the single byte left is consumed, which puts the cursor at
  // end.
  if (n < 2) {
    *str = p + 1;
    setLength(length, 1);
    return 0;
  }
  *str = p + 2;
  setLength(length, 2);

  const bool plane2 = first >= 0xF0;
  int rowFirst;
  int rowSecond;
  // Leads 81 to 9F cover rows 1 to 62 and E0 to EF rows 63 to 94, two rows each. The gap between
  // them holds the single-byte codes.
  if (first <= 0x9F) {
    rowFirst = 2 * (static_cast<int>(first) - 0x81) + 1;
    rowSecond = rowFirst + 1;
  } else if (first <= 0xEF) {
    rowFirst = 2 * (static_cast<int>(first) - 0xE0) + 63;
    rowSecond = rowFirst + 1;
  } else if (first <= 0xF4) {
    rowFirst = kPlane2Pairs[first - 0xF0][0];
    rowSecond = kPlane2Pairs[first - 0xF0][1];
  } else {
    rowFirst = 2 * (static_cast<int>(first) - 0xF5) + 79;
    rowSecond = rowFirst + 1;
  }

  const unsigned int second = p[1];
  int row;
  int cell;
  // Trail bytes skip 7F, so cells 1 to 63 of the first row use 40 to 7E and cells 64 to 94 use 80
  // to 9E. From 9F on the second row starts again at cell 1.
  if (second >= 0x40 && second <= 0x7E) {
    row = rowFirst, cell = static_cast<int>(second) - 0x3F;
  } else if (second >= 0x80 && second <= 0x9E) {
    row = rowFirst, cell = static_cast<int>(second) - 0x40;
  } else if (second >= 0x9F && second <= 0xFC) {
    row = rowSecond, cell = static_cast<int>(second) - 0x9E;
  } else {
    return 0;
  }
  // For 82 A0 the row is 4 and the cell 2, giving 0x2422.
  unsigned int code = static_cast<unsigned int>(row + 0x20) * 256 + static_cast<unsigned int>(cell + 0x20);
  if (plane2) code |= 0x8000;
  return static_cast<unsigned short>(code);
}

unsigned int CharConv::decodeUTF16LE(const unsigned char** data, const unsigned char* end, int* length) const {
  return decodeUTF16(data, end, length, true);
}

unsigned int CharConv::decodeUTF16BE(const unsigned char** data, const unsigned char* end, int* length) const {
  return decodeUTF16(data, end, length, false);
}

int CharConv::encodeUTF8(unsigned char** str, const unsigned char* end, unsigned int code) const {
  if (str == nullptr || *str == nullptr) return 0;
  if (!isValidCode(code)) code = 0;
  // Built aside so that a character that does not fit leaves both the output and the cursor alone.
  // For 0xE9 the bytes are C3 A9.
  unsigned char bytes[4];
  int n;
  if (code < 0x80) {
    bytes[0] = static_cast<unsigned char>(code);
    n = 1;
  } else if (code < 0x800) {
    bytes[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
    bytes[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    n = 2;
  } else if (code < 0x10000) {
    bytes[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
    bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    n = 3;
  } else {
    bytes[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    n = 4;
  }
  if (room(*str, end) < n) return 0;
  for (int i = 0; i < n; ++i) *(*str)++ = bytes[i];
  return n;
}

int CharConv::encodeSJIS(unsigned char** str, const unsigned char* end, unsigned short code) const {
  if (str == nullptr || *str == nullptr) return 0;
  // Must precede the row arithmetic: plane2Lead and the formulas below hold only for rows and
  // cells from 1 to 94.
  if (!isValidCode(code)) code = 0;
  if (isSingleByteSJIS(code)) {
    if (room(*str, end) < 1) return 0;
    *(*str)++ = static_cast<unsigned char>(code);
    return 1;
  }
  if (room(*str, end) < 2) return 0;
  const int row = ((code >> 8) & 0x7F) - 0x20;
  const int cell = (code & 0x7F) - 0x20;
  int lead;
  if (code & 0x8000) {
    lead = plane2Lead(row);
  } else {
    // Reverses the lead ranges of decodeSJIS: row 4 gives 0x82, row 62 gives 0x9F and row 63 gives
    // 0xE0.
    lead = row <= 62 ? (row + 0x101) / 2 : (row + 0x181) / 2;
  }
  int trail;
  // Parity tells which row of the pair is meant. This holds for plane 2 too, because each pair in
  // kPlane2Pairs lists an odd row first and an even one second; a new pair would have to keep that
  // order.
  if (row % 2 == 1) {
    trail = cell <= 63 ? cell + 0x3F : cell + 0x40;
  } else {
    // Row 4, cell 2 gives A0, which with lead 82 restores the pair that decodes to 0x2422.
    trail = cell + 0x9E;
  }
  *(*str)++ = static_cast<unsigned char>(lead);
  *(*str)++ = static_cast<unsigned char>(trail);
  return 2;
}

int CharConv::encodeUTF16LE(unsigned char** data, const unsigned char* end, unsigned int code) const {
  return encodeUTF16(data, end, code, true);
}

int CharConv::encodeUTF16BE(unsigned char** data, const unsigned char* end, unsigned int code) const {
  return encodeUTF16(data, end, code, false);
}
