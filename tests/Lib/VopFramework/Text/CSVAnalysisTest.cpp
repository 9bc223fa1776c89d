/*
 * Feeds small byte tables to CSVAnalysis and checks how it finds the character set, splits rows
 * and cells, trims trailing rows, reads numbers and searches by prefix. Table owns the bytes and
 * passes them to setData, which has to run before a cell can be read; the tests then ask for cells
 * through str or through the csv member itself. Shift_JIS input comes from iconv and UTF-16 input
 * from a small helper, so cell output can be compared byte by byte in the table's own encoding.
 */
#include "Text/CSVAnalysis.h"
#include "Text/Utf16String.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A table over its own exact-size buffer, so any read past the data shows under ASan.
struct Table {
  // An empty table is handed over as a null pointer with length 0, the form the empty cases rely
  // on.
  explicit Table(const Bytes& bytes) : data(bytes) {
    csv.setData(data.empty() ? nullptr : data.data(), static_cast<unsigned int>(data.size()), 0);
  }
  explicit Table(const std::string& text) : Table(Bytes(text.begin(), text.end())) {}

  std::string str(int row, int col, unsigned int size = 64) const {
    std::vector<char> out(size, '#');
    if (!csv.getStr(row, col, out.data(), size)) return "<none>";
    return std::string(out.data());
  }

  // Declared before csv, so the bytes exist before setData gets their address and are destroyed
  // after csv. getData hands back this same pointer, so the buffer must stay in place while the
  // table is in use.
  Bytes data;
  CSVAnalysis csv;
};

Bytes utf16HighFirst(const std::u16string& text) {
  Bytes b;
  for (char16_t u : text) {
    b.push_back(static_cast<unsigned char>(u >> 8));
    b.push_back(static_cast<unsigned char>(u & 0xFF));
  }
  return b;
}

Bytes toShiftJIS(const std::string& utf8) {
  // glibc's converter modules come with libc6 itself, so the converter is always there.
  iconv_t cd = iconv_open("SHIFT_JISX0213", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv has no SHIFT_JISX0213 from UTF-8";
    return {};
  }
  std::string in = utf8;
  // Two output bytes for each input byte plus eight is more than enough, because a UTF-8 character
  // becomes at most two Shift_JIS bytes.
  std::vector<char> out(in.size() * 2 + 8);
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size();
  size_t ol = out.size();
  const size_t r = iconv(cd, &ip, &il, &op, &ol);
  // The converter can hold back a character that might combine with the next one; this call with
  // null input writes it out. Without it the last character of the text could be missing.
  iconv(cd, nullptr, nullptr, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) {
    ADD_FAILURE() << "iconv could not convert " << utf8;
    return {};
  }
  return Bytes(out.data(), op);
}

TEST(CSVAnalysis, RowsAndColumnsWithTrailingRowsTrimmed) {
  // Trailing rows are dropped while they hold no comma, but row 0 stays. "a,b\n1,2\nx\n\n" splits
  // into a,b then 1,2 then x and two empty rows; the last three have no comma, which leaves 2. A
  // table of one column has no commas at all and keeps its empty last row, so "a\nb\n" gives 3.
  struct Case {
    std::string text;
    int rows;
    int cols;
  };
  const Case cases[] = {
      {"a,b\n1,2\n", 2, 2},            // the empty third row goes
      {"a,b\n1,2", 2, 2},
      {"a\nb\n", 3, 1},                 // one column: the empty row stays
      {"a,b\n1,2\nx\n\n", 2, 2},        // every trailing row without a comma goes
      {"a,b\nc\n", 1, 2},               // the first row always stays
      {"a,b,c\r\n1,2,3\r\n", 2, 3},
      {"\"a,b\",c\n\"x\ny\",z\n", 2, 2},  // separators inside quotes
      {"", 1, 1},
  };
  for (const Case& c : cases) {
    Table t(c.text);
    EXPECT_TRUE(t.csv.isValid());
    EXPECT_EQ(t.csv.nRow(), c.rows) << c.text;
    EXPECT_EQ(t.csv.nCol(), c.cols) << c.text;
  }
}

TEST(CSVAnalysis, CellsHonourQuotesAndSeparators) {
  // The quoted line break belongs to its cell, so "plain,end" is row 3 although it starts on the
  // fifth line of text. The doubled quote in row 1 reads as a single one, and the empty quoted
  // cell in row 2 counts as having no text.
  Table t("name,text\r\n\"x\"\"y\",\"a,b\"\n\"\",\"line\nbreak\"\nplain,end\n");
  struct Case {
    int row, col;
    std::string text;
  };
  const Case cases[] = {
      {0, 0, "name"}, {0, 1, "text"},           {1, 0, "x\"y"},  {1, 1, "a,b"}, {2, 0, "<none>"},
      {2, 1, "line\nbreak"}, {3, 1, "end"},     {3, 2, "<none>"}, {4, 0, "<none>"}, {-1, 0, "<none>"},
      {0, -1, "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(t.str(c.row, c.col), c.text) << c.row << "," << c.col;
}

TEST(CSVAnalysis, EmptyCellLeavesOutputUntouchedAndGivesFallback) {
  Table t("a,,c\n");
  char out[8] = "keep";
  EXPECT_FALSE(t.csv.getStr(0, 1, out, sizeof out));
  EXPECT_STREQ(out, "keep");
  // With a fallback the call returns a string pointer instead of a bool, and the fallback is what
  // an empty cell yields.
  EXPECT_STREQ(t.csv.getStr(0, 1, out, sizeof out, "fallback"), "fallback");
  EXPECT_STREQ(t.csv.getStr(0, 2, out, sizeof out, "fallback"), "c");
  EXPECT_FALSE(t.csv.getStr(0, 0, nullptr, 8));
  EXPECT_FALSE(t.csv.getStr(0, 0, out, 0));
}

TEST(CSVAnalysis, LongCellEndsWhereTheOutputIsFull) {
  Table t("abcdefgh,x\n");
  // Each character needs its length plus four bytes of room behind it.
  EXPECT_EQ(t.str(0, 0, 6), "ab");
  // The first letter needs 1 + 4 = 5 bytes and fits exactly; the second would need 5 with 4 left,
  // so the cell ends at "a". With 4 bytes not even the first fits and the read is refused.
  EXPECT_EQ(t.str(0, 0, 5), "a");
  EXPECT_EQ(t.str(0, 0, 4), "<none>");
  // After seven letters 12 - 7 = 5 bytes remain, just enough for the eighth.
  EXPECT_EQ(t.str(0, 0, 12), "abcdefgh");
}

// The prefix picks the base: 0x10 is 16 and 010 is octal, so 8. An empty cell or a missing row
// gives the default, and the pointer form returns false and leaves its target as it was.
TEST(CSVAnalysis, NumbersParseWithBaseZero) {
  Table t("0x10,010,12,,1.5,1e300,-7x\n");
  EXPECT_EQ(t.csv.getInt(0, 0, -1), 16);
  EXPECT_EQ(t.csv.getInt(0, 1, -1), 8);
  EXPECT_EQ(t.csv.getInt(0, 2, -1), 12);
  EXPECT_EQ(t.csv.getInt(0, 3, -1), -1);
  EXPECT_EQ(t.csv.getInt(0, 6, -1), -7);
  EXPECT_EQ(t.csv.getInt(5, 0, 99), 99);
  int v = 42;
  EXPECT_FALSE(t.csv.getInt(0, 3, &v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(t.csv.getInt(0, 2, &v));
  EXPECT_EQ(v, 12);
  EXPECT_FLOAT_EQ(t.csv.getFloat(0, 4, 0.0f), 1.5f);
  // 1e300 is beyond the range of a float and comes back as infinity, not as the default.
  EXPECT_TRUE(std::isinf(t.csv.getFloat(0, 5, 0.0f)));
  EXPECT_FLOAT_EQ(t.csv.getFloat(0, 3, 2.5f), 2.5f);
}

TEST(CSVAnalysis, ByteOrderMarkIsSkippedButTheBufferIsKept) {
  Table plain("a,b\n1,2\n");
  // The literal is split after the mark because a hex escape takes as many hex digits as follow
  // it, and the "a" would be read as one more.
  Table marked("\xEF\xBB\xBF" "a,b\n1,2\n");
  EXPECT_EQ(marked.csv.getCharSet(), CharAnalyze::kCodeUTF8);
  EXPECT_EQ(marked.csv.nRow(), plain.csv.nRow());
  EXPECT_EQ(marked.csv.nCol(), plain.csv.nCol());
  EXPECT_EQ(marked.str(0, 0), "a");
  EXPECT_EQ(marked.str(1, 1), "2");
  // The pointer still addresses the mark itself; skipping it affects the cells but not getData.
  EXPECT_EQ(marked.csv.getData(), marked.data.data());
}

TEST(CSVAnalysis, SearchRowMatchesPrefixesWithinTheRange) {
  Table t("id,name\nxyz,1\nabc,2\nab,3\n");
  // The key has to be the start of the cell: "ab" first matches "abc" in row 2, and from row 3 on
  // it matches "ab" itself. The last argument bounds the search, with 0 for no bound, and the
  // longer key "abcd" does not match the cell "abc".
  EXPECT_EQ(t.csv.searchRow(0, "ab", 0, 0), 2);
  EXPECT_EQ(t.csv.searchRow(0, "ab", 3, 0), 3);
  EXPECT_EQ(t.csv.searchRow(0, "ab", 0, 1), -1);
  EXPECT_EQ(t.csv.searchRow(0, "abcd", 0, 0), -1);
  EXPECT_EQ(t.csv.searchRow(1, reinterpret_cast<const unsigned char*>("3"), 0, 0), 3);
  EXPECT_EQ(t.csv.searchRow(5, "ab", 0, 0), -1);
  EXPECT_EQ(t.csv.searchRow(0, "", 0, 0), -1);
  EXPECT_EQ(t.csv.searchRow(0, static_cast<const char*>(nullptr), 0, 0), -1);
}

TEST(CSVAnalysis, SearchColStopsAtTheBoundAndAtTheRowsEnd) {
  Table t("a,b,c,d,e\nq,r\n");
  EXPECT_EQ(t.csv.searchCol(0, "c", 0, 3), 2);
  // With a bound of 3 columns 0 to 2 are looked at, so "d" in column 3 is found only when the
  // bound is 0.
  EXPECT_EQ(t.csv.searchCol(0, "d", 0, 3), -1);
  EXPECT_EQ(t.csv.searchCol(0, "d", 0, 0), 3);
  EXPECT_EQ(t.csv.searchCol(0, "a", 1, 0), -1);
  // Row 1 has two cells; the search ends there even though the table is five columns wide.
  EXPECT_EQ(t.csv.searchCol(1, "c", 0, 0), -1);
  EXPECT_EQ(t.csv.searchCol(1, reinterpret_cast<const unsigned char*>("r"), 0, 0), 1);
  EXPECT_EQ(t.csv.searchCol(7, "a", 0, 0), -1);
}

TEST(CSVAnalysis, ShiftJISTableHandsOutShiftJISBytes) {
  const Bytes sjis = toShiftJIS("名前,値\nあ,表\n");
  ASSERT_FALSE(sjis.empty());
  Table t(sjis);
  EXPECT_EQ(t.csv.getCharSet(), CharAnalyze::kCodeShiftJIS);
  EXPECT_EQ(t.csv.nRow(), 2);
  EXPECT_EQ(t.csv.nCol(), 2);
  char out[16];
  ASSERT_TRUE(t.csv.getStr(1, 0, out, sizeof out));
  EXPECT_EQ(Bytes(out, out + 3), (Bytes{0x82, 0xA0, 0x00}));
  ASSERT_TRUE(t.csv.getStr(1, 1, out, sizeof out));
  EXPECT_EQ(Bytes(out, out + 3), (Bytes{0x95, 0x5C, 0x00}));  // a trail byte that looks like a backslash
  const Bytes key = toShiftJIS("名");
  ASSERT_EQ(key.size(), 2u);
  const std::string keyText(key.begin(), key.end());
  // The two bytes of the key are the start of the first cell in row 0, so prefix matching works on
  // whole Shift_JIS characters too.
  EXPECT_EQ(t.csv.searchRow(0, keyText.c_str(), 0, 0), 0);
}

TEST(CSVAnalysis, Utf16TableHandsOutUnitsInItsOwnByteOrder) {
  Bytes data = {0xFE, 0xFF};
  const Bytes body = utf16HighFirst(u"a,\u3042\n1,\"x,y\"\n");
  data.insert(data.end(), body.begin(), body.end());
  Table t(data);
  // The name kCodeUTF16LE goes with data whose high byte comes first, as the 0xFE 0xFF mark and
  // the expected output bytes show. The cell ends with a two-byte zero unit.
  EXPECT_EQ(t.csv.getCharSet(), CharAnalyze::kCodeUTF16LE);
  EXPECT_EQ(t.csv.nRow(), 2);
  EXPECT_EQ(t.csv.nCol(), 2);
  char out[16];
  ASSERT_TRUE(t.csv.getStr(0, 1, out, sizeof out));
  EXPECT_EQ(Bytes(out, out + 4), (Bytes{0x30, 0x42, 0x00, 0x00}));
  ASSERT_TRUE(t.csv.getStr(1, 1, out, sizeof out));
  EXPECT_EQ(Bytes(out, out + 8), (Bytes{0x00, 'x', 0x00, ',', 0x00, 'y', 0x00, 0x00}));
}

TEST(CSVAnalysis, UndecodableBytesEndTheRowAndCutTextEndsTheCell) {
  // 0x81 starts a two-byte character but 0x20 cannot finish it. Row 1 therefore ends after its
  // first comma, and neither the 3 behind the bad bytes nor the line with 4 and 5 adds a cell or a
  // row.
  const Bytes damaged = {'a', ',', 'b', '\n', '1', ',', 0x81, 0x20, ',', '3', '\n', '4', ',', '5', '\n'};
  Table t(damaged);
  EXPECT_EQ(t.csv.getCharSet(), CharAnalyze::kCodeShiftJIS);
  EXPECT_EQ(t.csv.nRow(), 2);
  EXPECT_EQ(t.str(1, 0), "1");
  EXPECT_EQ(t.str(1, 1), "<none>");
  EXPECT_EQ(t.str(1, 2), "<none>");

  // A UTF-8 sequence cut by the end of the buffer is accepted by the detector and read as the end.
  Table cut(Bytes{'a', ',', 'x', 0xE3, 0x81});
  EXPECT_EQ(cut.csv.getCharSet(), CharAnalyze::kCodeUTF8);
  EXPECT_EQ(cut.str(0, 1), "x");
}

TEST(CSVAnalysis, EmptyAndUnknownDataHaveOneEmptyRow) {
  Table empty(Bytes{});
  EXPECT_EQ(empty.csv.getCharSet(), CharAnalyze::kCodeEmpty);
  EXPECT_EQ(empty.csv.nRow(), 1);
  EXPECT_EQ(empty.str(0, 0), "<none>");
  Table binary(Bytes{0xFF, 0xFF, 0x00});
  EXPECT_EQ(binary.csv.getCharSet(), CharAnalyze::kCodeUnknown);
  EXPECT_EQ(binary.str(0, 0), "<none>");
}

TEST(CSVAnalysis, SetDataAgainReplacesTheIndexAndTermFreesIt) {
  Table t("a,b\n1,2\n3,4\n");
  EXPECT_EQ(t.csv.nRow(), 3);
  const std::string other = "x\ny";
  // A second setData needs no term call first; the old index of three rows gives way to the two
  // rows of the new text.
  t.csv.setData(reinterpret_cast<const unsigned char*>(other.data()), static_cast<unsigned int>(other.size()));
  EXPECT_EQ(t.csv.nRow(), 2);
  EXPECT_EQ(t.str(1, 0), "y");
  t.csv.term();
  EXPECT_EQ(t.str(0, 0), "<none>");
  t.csv.init();
  EXPECT_FALSE(t.csv.isValid());
  EXPECT_EQ(t.str(0, 0), "<none>");
}

}  // namespace
