/*
 * Indexes a delimited text buffer once, then decodes cells from it on demand. setData fixes the
 * text start, the character set and the row starts; a cell read then goes through cellStart, which
 * walks separators from the row start, and readCell, which unquotes and re-encodes into the
 * output. All scanning rests on readChar, where code 0 means stop, so the end of the text, a NUL
 * and an undecodable character end a scan alike. The row pointers point into the caller's buffer,
 * and reads before setData find nothing.
 */
#include "Text/CSVAnalysis.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
constexpr unsigned int kNumberBufferSize = 32;
}

CSVAnalysis::CSVAnalysis() { init(); }

CSVAnalysis::~CSVAnalysis() = default;

// The constructor calls this as well; although virtual, the call made there runs this version even
// when a derived object is being built.
void CSVAnalysis::init() {
  m_valid = false;
  m_rows.clear();
  m_data = nullptr;
  m_text = nullptr;
  m_length = 0;
  m_charSet = kCodeUnknown;
  m_nRow = 0;
  m_nCol = 0;
}

// Drops the row index but leaves the counts and text pointers as they were. cellStart checks
// m_rows.size() besides m_nRow for this reason, so reads after term find no cell.
void CSVAnalysis::term() {
  m_rows.clear();
  m_rows.shrink_to_fit();
}

bool CSVAnalysis::setData(const unsigned char* data, unsigned int length, unsigned int limit) {
  m_valid = false;
  m_data = data;
  m_text = data;
  m_length = data != nullptr ? length : 0;
  // readChar chooses its decoder by this value and stops at m_text + m_length, so all three have
  // to be set before the first character is read.
  m_charSet = analyzeCode(data, length, limit);

  // A byte order mark decodes as U+FEFF in each Unicode set, so one test serves them all: three
  // bytes are skipped in UTF-8, two in UTF-16. Left in place, it would become part of cell (0, 0).
  if (m_charSet == kCodeUTF8 || isUtf16()) {
    const Char first = readChar(m_text);
    if (first.code == 0xFEFF) {
      m_text += first.size;
      m_length -= static_cast<unsigned int>(first.size);
    }
  }

  // The first row is entered even for empty text. For "a,b\n1,2\n" the starts are offsets 0, 4 and
  // 8; the last is the empty row behind the final line break, and the trimming below lowers m_nRow
  // from 3 to 2 without shortening m_rows.
  m_rows.clear();
  const unsigned char* p = m_text;
  m_rows.push_back(p);
  while ((p = rowStep(p)) != nullptr) m_rows.push_back(p);
  m_nRow = static_cast<int>(m_rows.size());

  // Counted on the first row alone. Other rows may be longer or shorter, and cell reads do not
  // consult this number.
  m_nCol = 1;
  for (const unsigned char* c = m_text; (c = cellStep(c)) != nullptr;) ++m_nCol;

  // Trailing rows without a separator are what a final line break leaves behind.
  if (m_nRow >= 2 && m_nCol >= 2) {
    while (m_nRow > 1 && !rowHasComma(m_rows[static_cast<std::size_t>(m_nRow - 1)])) --m_nRow;
  }
  m_valid = true;
  return true;
}

CSVAnalysis::Char CSVAnalysis::readChar(const unsigned char* p) const {
  const unsigned char* end = m_text + m_length;
  // The null test must come before the decoders, because the UTF-8 and UTF-16 ones throw on a null
  // cursor.
  if (p == nullptr || p >= end) return {0, 0};
  const unsigned char* cursor = p;
  int size = 0;
  unsigned int code = 0;
  switch (m_charSet) {
    case kCodeShiftJIS:
    case kCodeSevenBit:
      code = decodeSJIS(&cursor, end, &size);
      break;
    case kCodeUTF8:
      code = decodeUTF8(&cursor, end, &size);
      break;
    case kCodeUTF16LE:
      code = decodeUTF16LE(&cursor, end, &size);
      break;
    case kCodeUTF16BE:
      code = decodeUTF16BE(&cursor, end, &size);
      break;
    default:
      return {0, 0};
  }
  if (size <= 0) return {0, 0};
  return {code, size};
}

int CSVAnalysis::encode(unsigned char* out, unsigned int code) const {
  unsigned char* w = out;
  const unsigned char* end = out + 4;
  switch (m_charSet) {
    case kCodeShiftJIS:
    case kCodeSevenBit:
      return encodeSJIS(&w, end, static_cast<unsigned short>(code));
    case kCodeUTF8:
      return encodeUTF8(&w, end, code);
    case kCodeUTF16LE:
      return encodeUTF16LE(&w, end, code);
    case kCodeUTF16BE:
      return encodeUTF16BE(&w, end, code);
    default:
      return 0;
  }
}

// Steps by characters, not bytes: in UTF-16 the bytes 30 0A are one character, and a byte scan
// would take the 0A for a line break. A line break inside quotes belongs to the cell; a doubled
// quote flips the flag twice and so changes nothing.
const unsigned char* CSVAnalysis::rowStep(const unsigned char* p) const {
  bool quoted = false;
  for (;;) {
    const Char c = readChar(p);
    if (c.code == 0) return nullptr;
    p += c.size;
    if (c.code == '"') {
      quoted = !quoted;
    } else if (c.code == '\n' && !quoted) {
      return p;
    }
  }
}

// Stops at '\r' as well as '\n', so a CR LF ending leaves no '\r' in the last cell. Null means
// that the row has no further cell.
const unsigned char* CSVAnalysis::cellStep(const unsigned char* p) const {
  bool quoted = false;
  for (;;) {
    const Char c = readChar(p);
    if (c.code == 0) return nullptr;
    p += c.size;
    if (c.code == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c.code == ',') return p;
      if (c.code == '\n' || c.code == '\r') return nullptr;
    }
  }
}

bool CSVAnalysis::rowHasComma(const unsigned char* p) const {
  bool quoted = false;
  for (;;) {
    const Char c = readChar(p);
    if (c.code == 0) return false;
    p += c.size;
    if (c.code == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c.code == ',') return true;
      if (c.code == '\n') return false;
    }
  }
}

// Walks over all cells before col, so the cost grows with the column. A row that is too short
// yields null, while an empty cell yields a valid pointer.
const unsigned char* CSVAnalysis::cellStart(int row, int col) const {
  if (row < 0 || row >= m_nRow || static_cast<std::size_t>(row) >= m_rows.size() || col < 0) return nullptr;
  const unsigned char* p = m_rows[static_cast<std::size_t>(row)];
  for (int i = 0; i < col && p != nullptr; ++i) p = cellStep(p);
  return p;
}

bool CSVAnalysis::readCell(int row, int col, unsigned char* output, unsigned int size) const {
  if (output == nullptr || size == 0) return false;
  const unsigned char* p = cellStart(row, col);
  if (p == nullptr) return false;

  // Room kept behind each character: the terminator and a margin, as the tables were read.
  const unsigned int reserve = isUtf16() ? 2 : 4;
  unsigned char* w = output;
  unsigned int remaining = size;
  bool quoted = false;
  bool justClosed = false;
  auto put = [&](unsigned int code) {
    unsigned char bytes[4];
    const int n = encode(bytes, code);
    // With size 32 and one-byte characters, the 28th still finds 5 bytes left and fits; the 29th
    // finds 4 and is refused.
    if (n <= 0 || remaining < static_cast<unsigned int>(n) + reserve) return false;
    std::memcpy(w, bytes, static_cast<std::size_t>(n));
    w += n;
    remaining -= static_cast<unsigned int>(n);
    return true;
  };

  for (;;) {
    const Char c = readChar(p);
    if (c.code == 0) break;
    if (!quoted && (c.code == '\n' || c.code == '\r' || c.code == ',')) break;
    p += c.size;
    if (c.code == '"') {
      if (!quoted && justClosed) {
        // A doubled quote inside quotes stands for one quote.
        quoted = true;
        justClosed = false;
        if (!put('"')) break;
        continue;
      }
      // Remembers that this quote ended a quoted stretch, so that a quote right behind it can be
      // taken as doubled. For "a""b" in the file, the third quote reopens the stretch and is
      // written, giving a"b.
      justClosed = quoted;
      quoted = !quoted;
      continue;
    }
    justClosed = false;
    // Running out of room cuts the cell at a whole character and still counts as success.
    if (!put(c.code)) break;
  }
  // Covers an empty cell, an empty pair of quotes and an output too small for one character; the
  // output is then untouched.
  if (w == output) return false;
  *w++ = 0;
  if (isUtf16()) *w = 0;
  return true;
}

bool CSVAnalysis::getStr(int row, int col, char* output, unsigned int size) const {
  return readCell(row, col, reinterpret_cast<unsigned char*>(output), size);
}

const char* CSVAnalysis::getStr(int row, int col, char* output, unsigned int size, const char* fallback) const {
  return getStr(row, col, output, size) ? output : fallback;
}

// Base 0 reads 0x1F as 31 and 010 as 8. A cell that holds text but no number still succeeds and
// gives 0.
bool CSVAnalysis::getInt(int row, int col, int* value) const {
  unsigned char buf[kNumberBufferSize] = {};
  if (value == nullptr || !readCell(row, col, buf, sizeof buf)) return false;
  *value = static_cast<int>(std::strtol(reinterpret_cast<const char*>(buf), nullptr, 0));
  return true;
}

// The default applies only when the cell is missing or empty, since getInt writes v only on
// success.
int CSVAnalysis::getInt(int row, int col, int defaultValue) const {
  int v = defaultValue;
  getInt(row, col, &v);
  return v;
}

bool CSVAnalysis::getFloat(int row, int col, float* value) const {
  unsigned char buf[kNumberBufferSize] = {};
  if (value == nullptr || !readCell(row, col, buf, sizeof buf)) return false;
  const double d = std::strtod(reinterpret_cast<const char*>(buf), nullptr);
  // Out of float range the conversion would be undefined; saturate as the hardware does.
  if (d > FLT_MAX) {
    *value = HUGE_VALF;
  } else if (d < -FLT_MAX) {
    *value = -HUGE_VALF;
  } else {
    *value = static_cast<float>(d);
  }
  return true;
}

float CSVAnalysis::getFloat(int row, int col, float defaultValue) const {
  float v = defaultValue;
  getFloat(row, col, &v);
  return v;
}

int CSVAnalysis::searchRow(int col, const unsigned char* text, int first, int last) const {
  return searchRow(col, reinterpret_cast<const char*>(text), first, last);
}

int CSVAnalysis::searchRow(int col, const char* text, int first, int last) const {
  if (text == nullptr) return -1;
  const std::size_t n = std::strlen(text);
  // Sized so that, after readCell's reserve, exactly n bytes of the cell fit: longer cells are cut
  // to the prefix being compared. A shorter cell has its terminator within those n bytes and
  // cannot match. Empty text leaves no room for a character and finds nothing.
  std::vector<unsigned char> buf(n + (isUtf16() ? 2 : 4), 0);
  const int to = (last == 0 || last >= m_nRow) ? m_nRow - 1 : last;
  for (int r = first < 0 ? 0 : first; r <= to; ++r) {
    if (readCell(r, col, buf.data(), static_cast<unsigned int>(buf.size())) &&
        std::memcmp(buf.data(), text, n) == 0) {
      return r;
    }
  }
  return -1;
}

int CSVAnalysis::searchCol(int row, const unsigned char* text, int first, int last) const {
  return searchCol(row, reinterpret_cast<const char*>(text), first, last);
}

int CSVAnalysis::searchCol(int row, const char* text, int first, int last) const {
  if (text == nullptr) return -1;
  const std::size_t n = std::strlen(text);
  std::vector<unsigned char> buf(n + (isUtf16() ? 2 : 4), 0);
  for (int c = first; last == 0 || c < last; ++c) {
    // With last 0 this ends the loop, once the row has no more cells. A negative first ends it at
    // once, whereas searchRow starts at row 0 in that case.
    if (cellStart(row, c) == nullptr) return -1;
    if (readCell(row, c, buf.data(), static_cast<unsigned int>(buf.size())) &&
        std::memcmp(buf.data(), text, n) == 0) {
      return c;
    }
  }
  return -1;
}
