/*
 * Checks how CSV text is split into rows and cells, how cells are read as strings and integers,
 * and what the errors say. Parsing happens in the constructor, so a malformed quote fails there,
 * while bad positions and bad numbers fail on the later read. Expected errors are put together by
 * csvError and compared as whole strings with the caught text.
 */
#include "Utility/CsvAnalyzer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CsvErrors.h"

namespace {

// The expected errors hold this path together with line numbers and function names, so moving code
// in that source means updating the numbers here.
const char kFile[] = "Classes/Lib/Utility/CsvAnalyzer.cpp";

struct Cell {
  int row;
  int col;
  const char* text;  // null: the cell was not filled
  bool quoted;
};

TEST(CsvAnalyzer, SplitsRowsAndCells) {
  struct Case {
    const char* what;
    std::string text;
    int rows;
    int cols;
    std::vector<Cell> cells;
  };
  // The column count is that of the widest row, and cells a shorter row lacks have null text,
  // unlike empty cells, whose text is "". A line end after the last row adds no further row. The
  // zero-byte case passes a length of 7 because a plain literal would already stop at the zero.
  const Case cases[] = {
      {"CR LF line ends", "a,b\r\n1,2", 2, 2, {{0, 0, "a", false}, {1, 1, "2", false}}},
      {"short row leaves a cell without text", "a,b\n1", 2, 2, {{1, 0, "1", false}, {1, 1, nullptr, false}}},
      {"quoted cell keeps its comma", "  \"x,y\"", 1, 1, {{0, 0, "x,y", true}}},
      {"same letters unquoted are two cells", "  x,y", 1, 2, {{0, 0, "x", false}, {0, 1, "y", false}}},
      {"lone CR ends a row", "a\rb\n", 2, 1, {{1, 0, "b", false}}},
      {"spaces around an unquoted cell go", "  a  , b ", 1, 2, {{0, 0, "a", false}, {0, 1, "b", false}}},
      {"characters after the closing quote are dropped", "\"a\"junk,b", 1, 2, {{0, 0, "a", true}}},
      {"quoted line feed stays in the cell", "\"l1\nl2\",x\n", 1, 2, {{0, 0, "l1\nl2", true}, {0, 1, "x", false}}},
      {"empty cells have empty text", "a,,\n", 1, 3, {{0, 1, "", false}, {0, 2, "", false}}},
      {"reading stops at a zero byte", std::string("a,b\0c,d", 7), 1, 2, {{0, 1, "b", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CsvAnalyzer csv(c.text);
    // Both counts must hold before cells are read, because a position outside them makes data
    // throw.
    ASSERT_EQ(csv.rowNum(), c.rows);
    ASSERT_EQ(csv.columnNum(), c.cols);
    for (const Cell& cell : c.cells) {
      const CsvAnalyzer::Data& d = csv.data(cell.row, cell.col);
      if (cell.text == nullptr) {
        EXPECT_EQ(d.str, nullptr);
      } else {
        EXPECT_STREQ(d.str, cell.text);
      }
      EXPECT_EQ(d.is_string, cell.quoted);
    }
  }
}

TEST(CsvAnalyzer, TakesOnlyTheGivenSize) {
  // A size of zero or less gives a table with no rows and no columns.
  EXPECT_EQ(CsvAnalyzer("a,b,c", 0).rowNum(), 0);
  EXPECT_EQ(CsvAnalyzer("a,b,c", -4).columnNum(), 0);
  // Three characters take in "a,b", so the second comma and the c are left out.
  CsvAnalyzer csv("a,b,c", 3);
  EXPECT_EQ(csv.columnNum(), 2);
  EXPECT_STREQ(csv.string(0, 1, false), "b");
}

TEST(CsvAnalyzer, IntegerReadsFollowTheCRules) {
  enum Kind { I32, I64, U32, U64 };
  struct Case {
    const char* cell;  // the first cell of a line
    Kind kind;
    bool check;
    bool ok;
    std::uint64_t value;  // the bits of the expected result
  };
  // Prefixes choose the base: 0x1F is 31 and 010 is octal 8. Minus one wraps to
  // 18446744073709551615 as unsigned 64-bit, but is refused for 32 bits. Blanks around an unquoted
  // cell are gone before conversion; inside quotes they stay, and then a leading blank is accepted
  // and a trailing one is not.
  const Case cases[] = {
      {" 42 ", I32, true, true, 42},
      {"42x", I32, true, false, 0},
      {"", I32, true, true, 0},
      {"0x1F", I32, true, true, 31},
      {"010", I32, true, true, 8},
      {"-2147483648", I32, true, true, static_cast<std::uint64_t>(-2147483648LL)},
      {"2147483648", I32, true, false, 0},
      {"-2147483649", I32, true, false, 0},
      {"2147483648", I64, true, true, 2147483648u},
      {"99999999999999999999", I64, true, false, 0},
      {"-1", U32, true, false, 0},
      {"-1", U64, true, true, 18446744073709551615u},
      {"4294967295", U32, true, true, 4294967295u},
      {"\" 7\"", I32, false, true, 7},
      {"\"7 \"", I32, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // The second cell gives even the empty case a real first cell, with empty text that reads as
    // 0.
    CsvAnalyzer csv(std::string(c.cell) + ",end");
    auto read = [&]() -> std::uint64_t {
      switch (c.kind) {
        // Widening through the signed 64-bit type extends the sign, so -2147483648 has the same
        // bits as the expected value.
        case I32: return static_cast<std::uint64_t>(static_cast<std::int64_t>(csv.integer32(0, 0, c.check)));
        case I64: return static_cast<std::uint64_t>(csv.integer64(0, 0, c.check));
        case U32: return csv.unsignedInteger32(0, 0, c.check);
        case U64: return csv.unsignedInteger64(0, 0, c.check);
      }
      return 0;
    };
    if (c.ok) {
      EXPECT_EQ(read(), c.value);
    } else {
      EXPECT_THROW(read(), std::runtime_error);
    }
  }
}

TEST(CsvAnalyzer, FailuresCarryTheirConditionPositionAndCell) {
  // The second row has one cell, which leaves columns 1 and 2 there without text.
  CsvAnalyzer csv(std::string_view("1,42x,\"7\"\n2"));
  struct Case {
    std::function<void()> read;
    std::string expected;
  };
  // The quote check works in both directions: integer32 refuses a quoted cell and string an
  // unquoted one, but only when the flag is true. A cell without text fails as an integer and
  // appears as (null), although an empty cell reads as 0.
  const Case cases[] = {
      {[&] { csv.integer32(0, 1, true); },
       csvError(kFile, "", "42x to integer failed: [row = 0, col = 1]", 216, "integerCommon")},
      {[&] { csv.integer32(1, 2, false); },
       csvError(kFile, "", "(null) to integer failed: [row = 1, col = 2]", 216, "integerCommon")},
      {[&] { csv.integer32(0, 2, true); },
       csvError(kFile, "check_double_quotation && src_data.is_string", "[row = 0, col = 2] is string", 202,
                "integerCommon")},
      {[&] { csv.string(0, 0, true); },
       csvError(kFile, "check_double_quotation && !src_data.is_string", "[row = 0, col = 0] is not string", 191,
                "string")},
      {[&] { csv.data(-1, 0); }, csvError(kFile, "row_no < 0 || row_no >= rowNum()", "", 183, "data")},
      {[&] { csv.data(2, 0); }, csvError(kFile, "row_no < 0 || row_no >= rowNum()", "", 183, "data")},
      {[&] { csv.data(0, -1); }, csvError(kFile, "col_no < 0 || col_no >= columnNum()", "", 184, "data")},
      {[&] { csv.data(0, 3); }, csvError(kFile, "col_no < 0 || col_no >= columnNum()", "", 184, "data")},
  };
  for (const Case& c : cases) EXPECT_EQ(thrownText(c.read), c.expected);
  EXPECT_STREQ(csv.string(0, 2, true), "7");
  // Reading the same unfilled cell as a string gives "" and not null.
  EXPECT_STREQ(csv.string(1, 2, false), "");
}

TEST(CsvAnalyzer, UnclosedQuoteFailsWhenParsing) {
  // The open quote takes the comma in as well, so the message shows everything from the quote
  // onward.
  EXPECT_EQ(thrownText([] { CsvAnalyzer csv(std::string_view("x,\"abc,d")); }),
            csvError(kFile, "is_string", "対応する \" がありません。\n\"abc,d\n", 123, "initialize"));
}

}  // namespace
