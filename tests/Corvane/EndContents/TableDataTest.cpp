/*
 * Checks the post-game tables read from the Param folder and the step from a treasure row to an
 * item and count. readTableData puts file rows in place of the built-in ones for the whole
 * process, and falls back to those when a file is missing or cut short, with one warning for each
 * file. The row tests write files under the frame fixture's root and read them again; the item
 * test sets the global item table itself and takes it off at the end.
 */
#include "Corvane/EndContents/TableData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "App/FrameFixture.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "GameData/Item.h"
#include "romgen/EndItemTblWriter.h"
#include "romgen/EndTblWriter.h"

namespace {

using namespace Corvane::EndContents;

class EndContentsTableDataTest : public FrameTest {};

TEST_F(EndContentsTableDataTest, FileRowsReplaceTheBuiltInOnesButNotTheDrawnStageCount) {
  romgen::EndTblWriter bosses;
  // The first value is the stage count and the last the mine shift; the two rows differ in nearly
  // all columns, so a mixed-up row shows.
  bosses.add({3, 101, 6, 2, 4, 101, 50, 30, 5});
  bosses.add({4, 102, 1, 3, 1, 102, 10, 40, 0});
  write("Param/EndTbl.bin", bosses.bytes());
  romgen::EndItemTblWriter items;
  items.add({3, 4, 0, 0, 900});
  items.add({1, 1, 2, 0, 7});  // equipment: one, whatever the count says
  write("Param/EndItemTbl.bin", items.bytes());
  readTableData();

  EXPECT_EQ(getTableRowCount(), 2);
  EXPECT_EQ(getItemTableRowCount(), 2);
  struct Case {
    int bossType;
    int stageNum;
  };
  // With two rows in the file only boss types 0 and 1 have their own; 2, 8 and -1 all get row 0.
  for (const Case& c : {Case{0, 3}, Case{1, 4}, Case{2, 3}, Case{8, 3}, Case{-1, 3}}) {
    EXPECT_EQ(getEndTable(c.bossType).stage_num, c.stageNum) << c.bossType;
  }
  EXPECT_EQ(getEndTable(0).prize_monster_param, 101);
  EXPECT_EQ(getEndTable(0).boss_mine_shift, 5);

  DungeonData d{};
  // Row 0 of the file says 3 stages, yet the draw gives 6.
  initEndContents(d, 0);
  EXPECT_EQ(d.stage_num, 6) << "the drawn stage count is the built-in one";

  // The draw is random, so it is repeated. Either row may come: the gold row as item 512 with 900,
  // or equipment with a count of one.
  for (int i = 0; i < 40; ++i) {
    const auto got = getItemData();
    EXPECT_TRUE((got == std::pair<int32_t, int32_t>{512, 900}) || got.second == 1) << got.first << " " << got.second;
  }
}

TEST_F(EndContentsTableDataTest, CutShortOrMissingFilesGiveTheBuiltInRowsAndSaySo) {
  std::vector<std::string> warnings;
  // The handler writes into a local vector, so it must be removed again before the test returns.
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority >= ANDROID_LOG_WARN) warnings.push_back(text);
  });
  romgen::EndTblWriter bosses;
  bosses.add({3, 101, 6, 2, 4, 101, 50, 30, 5});
  std::vector<unsigned char> ragged = bosses.bytes();
  ragged.resize(ragged.size() + 5);  // a whole row, then a partial one: cut short, not one row
  // Cut short first: a file is said once for the process, and the missing one after says nothing new.
  for (int step = 0; step < 2; ++step) {
    if (step == 0) {
      write("Param/EndTbl.bin", ragged);
      write("Param/EndItemTbl.bin", std::vector<unsigned char>(11, 1));
    } else {
      std::filesystem::remove(root / "Param/EndTbl.bin");
      std::filesystem::remove(root / "Param/EndItemTbl.bin");
      // The file lookup may still hold the deleted paths, and the second step needs them to be
      // really gone.
      tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    }
    readTableData();
    EXPECT_EQ(getTableRowCount(), 8) << step;
    EXPECT_EQ(getItemTableRowCount(), 22) << step;
    EXPECT_EQ(getEndTable(2).stage_num, 7);
    EXPECT_EQ(getEndTable(8).prize_monster_kind, 436) << "beyond the rows is row 0";
  }
  // Two passes over two files give only two texts, because each file is reported once in a
  // process. The sizes come from the rows themselves, so the texts follow a change of layout.
  const std::vector<std::string> said = {
      "Param/EndTbl.bin: is cut short (" + std::to_string(ragged.size()) + " bytes, not whole rows of " +
          std::to_string(sizeof(EndTableRow)) + "); the built-in rows are used",
      "Param/EndItemTbl.bin: is cut short (11 bytes, not whole rows of " + std::to_string(sizeof(EndItemRow)) +
          "); the built-in rows are used",
  };
  EXPECT_EQ(warnings, said);
  tovix2d::setAndroidLogHandler(nullptr);
}

TEST(EndContentsItemOfRow, EachKindGivesItsItemAndCount) {
  struct Case {
    EndItemRow row;
    std::pair<int32_t, int32_t> expected;
  };
  // The 99 in the item column turns up in none of the expected pairs: those kinds choose the item
  // themselves and ignore the column.
  const Case cases[] = {
      {{1, 0, 0, 20, 5}, {20, 5}},
      {{1, 4, 0, 99, 30000}, {512, 30000}},
      // No item table: the key prizes' own fallbacks, equipment 147 and items 332.
      {{1, 1, 3, 99, 4}, {147, 1}},  // equipment is always one
      {{1, 2, 1, 99, 5}, {332, 5}},
      {{1, 6, 2, 99, 2}, {332, 2}},
      {{1, 9, 0, 45, 3}, {45, 3}},  // an unknown kind is a plain item
  };
  for (const Case& c : cases) EXPECT_EQ(itemOfRow(c.row), c.expected) << int(c.row.kind);

  // With prize items of grade 2: a stone (item 40) and a material (item 41) of their own.
  std::vector<ITEMTBL_STRC> items(kItemIdNum);
  // Both items get the same bytes 34 and 37. They differ in the category of 40 and in byte 42 of
  // 41, which decides between stone and material.
  for (int id : {40, 41}) {
    auto* bytes = reinterpret_cast<unsigned char*>(&items[static_cast<std::size_t>(id)]);
    bytes[34] = 1;
    bytes[37] = 2;
  }
  items[40].category = 16;
  reinterpret_cast<unsigned char*>(&items[41])[42] = 0x31;
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  // The same kind 6 row gave item 332 without a table and now finds item 40.
  const Case graded[] = {
      {{1, 6, 2, 99, 2}, {40, 2}},
      {{1, 2, 2, 99, 5}, {41, 5}},
  };
  for (const Case& c : graded) EXPECT_EQ(itemOfRow(c.row), c.expected) << int(c.row.kind);
  // Takes the table off while the local vector still exists, and gives later tests the fallbacks
  // again.
  Item_SetItemTbl(nullptr, 0);
}

}  // namespace
