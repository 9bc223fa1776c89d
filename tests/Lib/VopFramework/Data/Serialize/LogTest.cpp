/*
 * Checks the text that the serialization log builds while a record is written out. A record gives
 * the log a name and then processes the value, which becomes a line with its position and size;
 * ScopeIndent puts a block around such lines and closes it with the number of bytes inside.
 * Expected texts are compared whole, spaces included, so any change of layout shows here.
 */
#include "Data/Serialize/Log.h"

#include <gtest/gtest.h>

#include "Base/Exception.h"
#include "Data/Serialize/Process.h"

namespace {

struct FourValues {
  unsigned short values[4] = {1, 2, 3, 4};
  void process(Serialize::Processor& p) {
    Serialize::Log::ScopeIndent scope(p, "FourValues");
    // The name has to be set before the value is processed, because the line is written as the
    // value goes through. On a reading pass log() is null, hence the check.
    if (Serialize::Log* log = p.log()) log->setNameAndDescription("values", "four values");
    Serialize::process(p, values);
  }
};

// Opens no scope of its own, so in an array its line stands directly in the array's block.
struct Item {
  int v = 0;
  void process(Serialize::Processor& p) {
    if (Serialize::Log* log = p.log()) log->setNameAndDescription("v", "value");
    Serialize::process(p, v);
  }
};

struct TwoItems {
  Item items[2];
  void process(Serialize::Processor& p) {
    Serialize::Log::ScopeIndent scope(p, "TwoItems");
    if (Serialize::Log* log = p.log()) log->setNameAndDescription("items", "two items");
    Serialize::process(p, items);
  }
};

// Rows of unnamed cells, then a value right after the array and one named without a description.
struct Grid {
  unsigned char rows[2][3] = {};
  int tail = 0;
  bool flag = false;
  void process(Serialize::Processor& p) {
    Serialize::Log::ScopeIndent scope(p, "Grid");
    if (Serialize::Log* log = p.log()) log->setNameAndDescription("rows", "two rows");
    Serialize::process(p, rows);
    // Sets no name first, so that the line for tail shows which name is current after an array.
    Serialize::process(p, tail);
    // A null description keeps flag out of the text, but its byte still counts: 6 + 4 + 1 = 11 in
    // the closing line.
    if (Serialize::Log* log = p.log()) log->setNameAndDescription("bare", nullptr);
    Serialize::process(p, flag);
  }
};

// Runs a record through a writing pass and keeps only the log's text, not the bytes.
template <class T>
std::string dumpOf(T& record) {
  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  Serialize::process(processor, record);
  return converter.log().text();
}

TEST(SerializeLog, ArrayOfUnnamedValuesIsOneSummaryLine) {
  FourValues record;
  // A value line holds two positions, the size, the name and the description. Four unsigned shorts
  // make 4 * 2 = 8 bytes.
  const std::string expected = "FourValues {\n    " +
                               String::format("%-5d %-4d %-4d %-32s %s", 0, 0, 8, "values[4]", "four values") +
                               "\n} // 8\n";
  EXPECT_EQ(dumpOf(record), expected);
}

TEST(SerializeLog, ArrayOfNamedValuesOpensAndClosesWithItsSize) {
  TwoItems record;
  record.items[0].v = 1;
  // The opening line gives the number of items and the closing line their bytes: 8(4*2) is the
  // total, the size of one item and the count. The second v stands at 4, behind the first int.
  const std::string expected = "TwoItems {\n    " + String::format("%-5d %-4d %s[%d] %s {", 0, 0, "items", 2, "two items") +
                               "\n        " + String::format("%-5d %-4d %-4d %-32s %s", 0, 0, 4, "v", "value") +
                               "\n        " + String::format("%-5d %-4d %-4d %-32s %s", 4, 4, 4, "v", "value") +
                               "\n    } // items[2] 8(4*2)\n} // 8\n";
  EXPECT_EQ(dumpOf(record), expected);
}

TEST(SerializeLog, InnerArraysAddUpAndTheOuterNameComesBack) {
  Grid record;
  // The cells have no names, so each row of three bytes becomes one line called "[3]". The rows
  // stand at 0 and 3, and tail follows at 6.
  const std::string expected =
      "Grid {\n    " + String::format("%-5d %-4d %s[%d] %s {", 0, 0, "rows", 2, "two rows") + "\n        " +
      String::format("%-5d %-4d %-4d %-32s %s", 0, 0, 3, "[3]", "") + "\n        " +
      String::format("%-5d %-4d %-4d %-32s %s", 3, 3, 3, "[3]", "") + "\n    } // rows[2] 6(3*2)\n    " +
      // The array's name and description are current again for the value after it.
      String::format("%-5d %-4d %-4d %-32s %s", 6, 6, 4, "rows", "two rows") +
      // A name without a description writes no line.
      "\n} // 11\n";
  EXPECT_EQ(dumpOf(record), expected);
}

TEST(SerializeLog, NestedScopesAddTheirBytesToTheEnclosingScope) {
  Serialize::Log log;
  {
    Serialize::Log::ScopeIndent outer(&log, "Outer");
    // No name has been set, so setLog writes no line and only adds its bytes: 2 + 4 + 1 = 7 for
    // Outer, 4 of them from Inner.
    log.setLog(2);
    {
      Serialize::Log::ScopeIndent inner(&log, "Inner");
      log.setLog(4);
    }
    log.setLog(1);
  }
  // A closing line is written when its scope ends, so the text is complete only after both blocks
  // are left.
  EXPECT_EQ(log.text(), "Outer {\n    Inner {\n    } // 4\n} // 7\n");
  EXPECT_EQ(log.total(), 7u);
  EXPECT_EQ(log.depth(), 0);
}

TEST(SerializeLog, ReadingPassHasNoLog) {
  // Eight bytes are just what four unsigned shorts need. Being zero, they also show that reading
  // took place: values[3] goes from 4 to 0.
  const std::vector<signed char> bytes(8, 0);
  Serialize::Restorer restorer(bytes);
  Serialize::Processor processor(restorer);
  FourValues record;
  Serialize::process(processor, record);  // the scope guard must cope with no log
  EXPECT_EQ(processor.log(), nullptr);
  EXPECT_EQ(record.values[3], 0);
}

}  // namespace
