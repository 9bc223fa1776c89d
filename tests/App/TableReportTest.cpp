/*
 * Writes a small table file for each case, calls ReportTable and compares both its answer and the
 * exact log text. The fixture gathers log lines into one string, which is emptied before each
 * call.
 */
#include "App/TableReport.h"

#include <gtest/gtest.h>

#include <string>

#include "FrameFixture.h"
#include "android/LogSink.h"
#include "android/log.h"

namespace {

class TableReportTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    tovix2d::setAndroidLogHandler([this](int priority, const std::string&, const std::string& text) {
      // Anything at warning level or above gets "W " and the rest "I ". The line break after each
      // entry makes a second, unexpected line fail the comparison.
      log += std::string(priority >= ANDROID_LOG_WARN ? "W " : "I ") + text + "\n";
    });
  }
  void TearDown() override {
    tovix2d::setAndroidLogHandler(nullptr);
    FrameTest::TearDown();
  }
  std::string log;
};

// Only a whole table is "loaded"; every failure is a warning naming the file and why, and a
// file the game can do without is "absent".
TEST_F(TableReportTest, OnlyAWholeTableIsLoadedAndEveryFailureIsAWarningNamingTheFile) {
  struct Case {
    const char* name;
    // A null pointer means no file, while "" writes an empty one. The two differ even for an
    // optional table: missing is just "absent", empty is a warning.
    const char* content;  // none: no file
    bool readerLoaded;
    // Zero means no fixed size, so 4 bytes pass there. With 8 expected, the same 4 bytes are
    // refused even though the reader accepted them.
    uint32_t expectedSize;
    TableNeed need;
    bool loaded;
    const char* line;
  };
  const Case cases[] = {
      {"whole", "12345678", true, 8, TableNeed::kRequired, true, "I table T: loaded\n"},
      {"whole, no fixed size", "1234", true, 0, TableNeed::kRequired, true, "I table T: loaded\n"},
      {"missing", nullptr, false, 0, TableNeed::kRequired, false, "W table T: Param/T.bin not found\n"},
      {"missing, optional", nullptr, false, 0, TableNeed::kOptional, false,
       "I table T: absent (Param/T.bin), the default applies\n"},
      {"empty", "", false, 0, TableNeed::kOptional, false, "W table T: Param/T.bin is empty\n"},
      {"cut short, reader took it", "1234", true, 8, TableNeed::kRequired, false,
       "W table T: Param/T.bin is cut short (4 of 8 bytes)\n"},
      {"refused by its reader", "12345678", false, 8, TableNeed::kRequired, false,
       "W table T: Param/T.bin does not pass its checks (8 bytes)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file of the case before, as a "missing" case would otherwise find it. The cached
    // lookups are purged below for the same reason.
    std::filesystem::remove(root / "Param" / "T.bin");
    if (c.content != nullptr) write("Param/T.bin", std::string(c.content));
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    log.clear();
    EXPECT_EQ(ReportTable("T", "Param/T.bin", c.readerLoaded, c.expectedSize, c.need), c.loaded);
    EXPECT_EQ(log, c.line);
  }
}

}  // namespace
