/*
 * Reads a small table whose first line names the columns, and checks lookup by name, typed reads
 * and error texts. Data rows are numbered from 0 after the header, but the table sits on a CSV
 * reader that counts the header too, so row numbers in errors depend on which layer raised them.
 */
#include "Utility/DataTable.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <vector>

#include "CsvErrors.h"

namespace {

const char kFile[] = "Classes/Lib/Utility/DataTable.cpp";

// Invented rows in the form the online notices use: a header naming the columns.
const char kTable[] =
    "id,name,flag,list,id\n"
    "1,\"slime\",0,\"1,,2\",5\n"
    "2,\"drake\",1,\",1\",6,extra\n"
    "3,bare,2\n";

TEST(DataTable, HeaderNamesTheColumnsAndRowsCountAfterIt) {
  // Braces are needed: with parentheses this line would declare a function. The cell "extra" makes
  // the table six columns wide though the header names five.
  DataTable table{std::string_view(kTable)};
  EXPECT_EQ(table.rowNum(), 3);
  EXPECT_EQ(table.columnNum(), 6);
  EXPECT_EQ(table.colNo("id"), 4);  // of two equal names, the later column
  EXPECT_EQ(table.colNo("name"), 1);
  EXPECT_EQ(table.colNo(""), 5);  // a header cell without text counts as the empty name
  EXPECT_EQ(table.colNoWithoutThrow("missing"), -1);
  EXPECT_EQ(table.hasCol("flag"), 1);
  EXPECT_EQ(table.hasCol("missing"), 0);
  EXPECT_STREQ(table.dataName(3), "list");
  EXPECT_STREQ(table.dataName(5), "");
  // csvData counts the header as row 0, whereas the typed reads below start at the first data row.
  EXPECT_STREQ(table.csvData(0, 1).str, "name");

  EXPECT_EQ(table.integer(0, 0), 1);
  EXPECT_EQ(table.unsignedInteger(1, 4), 6u);
  EXPECT_STREQ(table.string(1, 1), "drake");
  EXPECT_FALSE(table.boolean(0, 2));
  EXPECT_TRUE(table.boolean(1, 2));
  // Neighbouring commas count as one separator, so "1,,2" gives two numbers.
  EXPECT_EQ(table.unsignedIntegerArray(0, 3), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_THROW(table.unsignedIntegerArray(1, 3), boost::bad_lexical_cast);  // ",1": an empty first piece
}

TEST(DataTable, FailuresNameTheDataRowAndTheColumnHeader) {
  DataTable table{std::string_view(kTable)};
  struct Case {
    std::function<void()> read;
    std::string expected;
  };
  // The same data row can show two numbers: string(2, 1) reports row 2, while data(2, 3) reports
  // row 3 with the header counted. That last row has three cells, so column 3 has null text. A
  // boolean cell holding 2 is refused, and string and array reads need a quoted cell.
  const Case cases[] = {
      {[&] { table.colNo("missing"); }, csvError(kFile, "ret < 0", "missing: not found", 26, "colNo")},
      {[&] { table.string(2, 1); },
       csvError(kFile, "!src_data.is_string", "[row = 2, col = name(1)] is not string", 50, "string")},
      {[&] { table.boolean(2, 2); }, csvError(kFile, "", "2 to boolean failed: [row = 2, col = flag(2)]", 76, "boolean")},
      {[&] { table.unsignedIntegerArray(2, 2); },
       csvError(kFile, "!src_data.is_string", "[row = 2, col = flag(2)] is not variable", 84, "unsignedIntegerArray")},
      {[&] { table.data(2, 3); }, csvError(kFile, "value.str == nullptr", "row = 3, col = 3", 114, "data")},
      {[&] { table.integer(0, 1); },
       csvError("Classes/Lib/Utility/CsvAnalyzer.cpp", "check_double_quotation && src_data.is_string",
                "[row = 1, col = 1] is string", 202, "integerCommon")},
  };
  for (const Case& c : cases) EXPECT_EQ(thrownText(c.read), c.expected);
}

}  // namespace
