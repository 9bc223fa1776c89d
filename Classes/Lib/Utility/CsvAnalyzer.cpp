/*
 * Parses comma-separated text into a rectangular grid of cells that point into one private buffer.
 * Construction does all the parsing: it normalises line ends, finds the cell borders, then cuts
 * the cells by writing terminators into the buffer. The getters go through data(), which checks
 * the position, and convert the text anew on each call. Cell pointers stay valid as long as the
 * analyzer, because the buffer is not changed after construction.
 */
#include "Utility/CsvAnalyzer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "Base/Exception.h"

namespace {

// Error texts name this file and the positions the game's own messages carry.
const char kFile[] = "Classes/Lib/Utility/CsvAnalyzer.cpp";

[[noreturn]] void fail(const std::string& message, int line, const char* function) {
  throw std::runtime_error(makeStringForException(message, kFile, line, function));
}

// Keeps a null pointer away from the %s of the error text.
const char* shown(const char* s) { return s ? s : "(null)"; }

}  // namespace

CsvAnalyzer::CsvAnalyzer(const void* text, int size) {
  if (text != nullptr && size > 0) initialize(static_cast<const char*>(text), static_cast<std::size_t>(size));
}

CsvAnalyzer::CsvAnalyzer(std::string_view text) {
  // Text longer than an int can count is treated like empty text: no rows and no error.
  if (!text.empty() && text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    initialize(text.data(), text.size());
  }
}

// Works in two passes, because the grid can be sized only when the widest row is known. For the
// line a, b ,"c,d" the first pass marks cells starting at 0, 2 and 6, and the second yields a, b
// and c,d.
void CsvAnalyzer::initialize(const char* text, std::size_t size) {
  m_buffer.reserve(size + 2);
  // Stops at the first NUL. CR LF and a lone CR both become one LF, inside quotes too.
  for (std::size_t i = 0; i < size && text[i] != '\0'; ++i) {
    if (text[i] == '\r') {
      if (i + 1 < size && text[i + 1] == '\n') continue;
      m_buffer.push_back('\n');
    } else {
      m_buffer.push_back(text[i]);
    }
  }
  // The last row must end in a newline, since a cell is recorded only at a separator. The NUL
  // after it lets the buffer be read as a C string.
  if (m_buffer.empty() || m_buffer.back() != '\n') m_buffer.push_back('\n');
  m_buffer.push_back('\0');

  struct Mark {
    std::size_t start;
    bool endsRow;
  };
  std::vector<Mark> marks;
  std::size_t rows = 0;
  std::size_t cells = 0;
  std::size_t widest = 0;
  std::size_t start = 0;
  bool quoted = false;
  // Leaves the closing NUL out of the walk.
  const std::size_t end = m_buffer.size() - 1;
  for (std::size_t i = 0; i < end; ++i) {
    const char c = m_buffer[i];
    // A comma or newline separates only outside quotes, so a quoted cell may contain both.
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ',' || c == '\n')) {
      const bool endsRow = c == '\n';
      marks.push_back({start, endsRow});
      start = i + 1;
      ++cells;
      if (endsRow) {
        // A blank line still counts as a row with one empty cell.
        if (cells > widest) widest = cells;
        cells = 0;
        ++rows;
      }
    }
  }
  // start is still the beginning of the cell with the open quote, so the message shows the text
  // from there on.
  if (quoted) {
    ::Vop::Detail::throwCondition("is_string", std::string("対応する \" がありません。\n") + (m_buffer.data() + start),
                                  kFile, 123, "initialize");
  }

  m_columns = static_cast<int>(widest);
  // All rows get the full width. With the rows 1,2,3 and 4, the last two cells of the second keep
  // a null str, which differs from an empty cell.
  m_rows.assign(rows, std::vector<Data>(widest));
  std::size_t row = 0;
  std::size_t col = 0;
  for (const Mark& m : marks) {
    // Each cell starts from its recorded position, so it does not matter that cutting the previous
    // one may have overwritten the separator.
    char* p = m_buffer.data() + m.start;
    while (*p == ' ') ++p;
    Data& cell = m_rows[row][col];
    if (*p == '"') {
      ++p;
      char* close = std::strchr(p, '"');
      if (close) *close = '\0';  // always found: the walk ended outside quotes
      // Spaces inside the quotes are kept; only unquoted cells lose their trailing ones.
      cell.str = p;
      cell.is_string = true;
    } else {
      char* q = p;
      while (*q != ',' && *q != '\n' && *q != '\0') ++q;
      while (q > p && q[-1] == ' ') --q;
      *q = '\0';
      cell.str = p;
      cell.is_string = false;
    }
    ++col;
    if (m.endsRow) {
      ++row;
      col = 0;
    }
  }
}

const CsvAnalyzer::Data& CsvAnalyzer::data(int row_no, int col_no) const {
  if (row_no < 0 || row_no >= rowNum()) {
    ::Vop::Detail::throwCondition("row_no < 0 || row_no >= rowNum()", "", kFile, 183, "data");
  }
  if (col_no < 0 || col_no >= columnNum()) {
    ::Vop::Detail::throwCondition("col_no < 0 || col_no >= columnNum()", "", kFile, 184, "data");
  }
  return m_rows[static_cast<std::size_t>(row_no)][static_cast<std::size_t>(col_no)];
}

const char* CsvAnalyzer::string(int row_no, int col_no, bool check_double_quotation) const {
  const Data& src_data = data(row_no, col_no);
  // The flag demands a quoted cell here, whereas in the integer getters it demands an unquoted
  // one.
  if (check_double_quotation && !src_data.is_string) {
    ::Vop::Detail::throwCondition("check_double_quotation && !src_data.is_string",
                                  String::format("[row = %d, col = %d] is not string", row_no, col_no), kFile, 191,
                                  "string");
  }
  return src_data.str ? src_data.str : "";
}

// Parses in the widest type of the same signedness and then narrows, so 2147483648 is refused as a
// 32-bit signed value instead of wrapping.
template <class T>
T CsvAnalyzer::integerCommon(int row_no, int col_no, bool check_double_quotation) const {
  const Data& src_data = data(row_no, col_no);
  if (check_double_quotation && src_data.is_string) {
    ::Vop::Detail::throwCondition("check_double_quotation && src_data.is_string",
                                  String::format("[row = %d, col = %d] is string", row_no, col_no), kFile, 202,
                                  "integerCommon");
  }
  const char* text = src_data.str;
  // An unfilled cell has no text and fails like a malformed number, shown as (null).
  bool ok = text != nullptr;
  T value = 0;
  if (ok) {
    char* end = nullptr;
    // Must be cleared first, because the conversion sets errno only on failure. Base 0 accepts
    // prefixes: 0x10 is 16 and 010 is 8.
    errno = 0;
    if constexpr (std::is_signed_v<T>) {
      const long long v = std::strtoll(text, &end, 0);
      ok = errno != ERANGE && v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
      value = static_cast<T>(v);
    } else {
      const unsigned long long v = std::strtoull(text, &end, 0);
      ok = errno != ERANGE && v <= std::numeric_limits<T>::max();
      value = static_cast<T>(v);
    }
    // The whole cell must be used up; 12a stops at the a and fails.
    ok = ok && *end == '\0';
  }
  if (!ok) {
    fail(String::format("%s to integer failed: [row = %d, col = %d]", shown(text), row_no, col_no), 216,
         "integerCommon");
  }
  return value;
}

std::int32_t CsvAnalyzer::integer32(int row_no, int col_no, bool check_double_quotation) const {
  return integerCommon<std::int32_t>(row_no, col_no, check_double_quotation);
}

std::int64_t CsvAnalyzer::integer64(int row_no, int col_no, bool check_double_quotation) const {
  return integerCommon<std::int64_t>(row_no, col_no, check_double_quotation);
}

std::uint32_t CsvAnalyzer::unsignedInteger32(int row_no, int col_no, bool check_double_quotation) const {
  return integerCommon<std::uint32_t>(row_no, col_no, check_double_quotation);
}

std::uint64_t CsvAnalyzer::unsignedInteger64(int row_no, int col_no, bool check_double_quotation) const {
  return integerCommon<std::uint64_t>(row_no, col_no, check_double_quotation);
}
