/*
 * Checks how panes load named arrays from the script table pane.nut and cut them into rows of
 * thirteen values. The fixture points the file utilities at a temporary root, into which each test
 * writes its own table. The compiled table is shared by the panes alive at the time, so a table
 * must be written before the first pane is built, and scopes in the tests decide when it is read
 * again. The last test runs the same calls on the sample data.
 */
#include "Tarno/Field/FieldPane.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../SampleData.h"
#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

class FieldPaneTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
    m_root = corvane_test::makeTempFolder("field_pane");
    fs::create_directories(m_root / "Field" / "Table");
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
  }
  void TearDown() override {
    tovix2d::FileUtils::getInstance()->setRootFolder(m_oldRoot);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    fs::remove_all(m_root);
  }
  void writeTable(const std::string& text) {
    std::ofstream(m_root / "Field" / "Table" / "pane.nut", std::ios::trunc) << text;
    // Drops cached lookups, so that a pane built next finds the file just written.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  std::string m_oldRoot;
  fs::path m_root;
};

// Two whole rows and one value over; the second name is longer than a record keeps.
constexpr char kTable[] =
    "town <- [\n"
    "  \"pane_gate\", 12, false, -1, false, -1, false, 3, 2, -1, 0, -1, 0,\n"
    "  \"pane_a_very_long_name_here\", -1, false, 40, true, -1, false, -1, 0, -1, 0, 7, 5,\n"
    "  \"stray\",\n"
    "]\n";

TEST_F(FieldPaneTest, TwoPanesReadTheTableOnceAndAThirdReadsItAgain) {
  writeTable(kTable);
  // The count is static and carries over from earlier tests, so the checks are made against its
  // value here.
  const int before = FieldPane::CompileCount();
  {
    FieldPane first;
    FieldPane second;
    EXPECT_EQ(FieldPane::CompileCount(), before + 1);
    EXPECT_EQ(FieldPane::ReadCounter(), 2);
  }
  // The last pane to go releases the table, which is why the third one has to compile it again.
  EXPECT_EQ(FieldPane::ReadCounter(), 0);
  FieldPane third;
  EXPECT_EQ(FieldPane::CompileCount(), before + 2);
}

TEST_F(FieldPaneTest, RowsOfThirteenValuesAndTheDefaultRow) {
  writeTable(kTable);
  FieldPane pane;
  EXPECT_TRUE(pane.ArrayLoad("town"));
  ASSERT_EQ(pane.GetFlgInfoSize(), 2);
  const FieldPane::FlgInfo& gate = pane.GetFlgInfo(0);
  EXPECT_STREQ(gate.name, "pane_gate");
  EXPECT_EQ(gate.bitFlg1, 12);
  EXPECT_FALSE(gate.bitFlg1Clear);
  EXPECT_EQ(gate.numFlg1, 3);
  EXPECT_EQ(gate.numFlg1Min, 2);
  const FieldPane::FlgInfo& longName = pane.GetFlgInfo(1);
  // A record keeps 19 characters, here "pane_a_very_long_na".
  EXPECT_EQ(std::string(longName.name), std::string("pane_a_very_long_name_here").substr(0, 19));
  EXPECT_TRUE(longName.bitFlg2Clear);
  EXPECT_EQ(longName.numFlg3Min, 5);
  // One index below the rows and one just past them: both give the default row, with -1 for unset
  // flags, instead of failing.
  for (int i : {-1, 2}) {
    const FieldPane::FlgInfo& none = pane.GetFlgInfo(i);
    EXPECT_STREQ(none.name, "") << i;
    EXPECT_EQ(none.bitFlg1, -1) << i;
    EXPECT_EQ(none.numFlg3, -1) << i;
    EXPECT_FALSE(none.bitFlg3Clear) << i;
  }
  pane.ArrayUnLoad();
  EXPECT_EQ(pane.GetFlgInfoSize(), 0);
}

TEST_F(FieldPaneTest, ShortArraysAndAMissingTableAddNoRows) {
  // The array has twelve values, one short of a row, so nothing is added. ArrayLoad returns true
  // all the same, as it does for an unknown name; the row count is what tells.
  writeTable("short <- [\"p\", 1, false, 2, false, 3, false, 4, 5, 6, 7, 8]\n");
  {
    FieldPane pane;
    EXPECT_TRUE(pane.ArrayLoad("short"));
    EXPECT_TRUE(pane.ArrayLoad("missing"));
    EXPECT_EQ(pane.GetFlgInfoSize(), 0);
  }
  fs::remove(m_root / "Field" / "Table" / "pane.nut");
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  FieldPane pane;
  // With no file to read, the living pane is not counted as a reader.
  EXPECT_EQ(FieldPane::ReadCounter(), 0);
  EXPECT_TRUE(pane.ArrayLoad("short"));
  EXPECT_EQ(pane.GetFlgInfoSize(), 0);
}

TEST(FieldPaneSampleTest, TheSampleTableGivesEachAreaItsPanes) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("field_pane_sample_", {"files"}, &out));
  const std::string oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  int town = 0;
  int field = 0;
  std::string tower;
  bool towerClear = false;
  {
    FieldPane pane;
    pane.ArrayLoad("town01");
    town = pane.GetFlgInfoSize();
    // Copied into a string, because the row is read again after ArrayUnLoad has dropped it.
    tower = pane.GetFlgInfo(2).name;
    towerClear = pane.GetFlgInfo(2).bitFlg1Clear;
    pane.ArrayUnLoad();
    pane.ArrayLoad("field01");
    field = pane.GetFlgInfoSize();
  }
  // The pane's scope has ended, so the sample table is released before the old root returns. The
  // expectations come after the clean-up and work on copies, so a mismatch cannot leave the folder
  // or the root behind.
  tovix2d::FileUtils::getInstance()->setRootFolder(oldRoot);
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  fs::remove_all(out);
  EXPECT_EQ(town, 3);
  EXPECT_EQ(tower, "pane_tower");
  EXPECT_TRUE(towerClear);
  EXPECT_EQ(field, 1);
}

}  // namespace
