/*
 * Checks that the Key tables come back from disk as they were written. The romgen writers build a
 * table's bytes in memory, TableFiles stores them under the file's name, and Key::ReadAllData
 * loads them before the getters are compared. The loaded rows sit behind Key's own functions and
 * not in the fixture, so they outlast a test until Key::ClearAllData drops them. A test has to
 * write its files first, read second and query last.
 */
#include "GameData/KeyTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "GameData/KeyRecords.h"
#include "GameData/SynRnd.h"
#include "TableFiles.h"
#include "romgen/FirstKeywordTblWriter.h"
#include "romgen/KeyAreaTblWriter.h"
#include "romgen/KeyItemMonsterTblWriter.h"
#include "romgen/KeyMapTblWriter.h"
#include "romgen/KeyMonsterTblWriter.h"
#include "romgen/SecondKeywordTblWriter.h"
#include "romgen/TrophyDataTblWriter.h"

namespace {

class KeyTableTest : public ::testing::Test {
 protected:
  // Without this, rows loaded by one test would still answer lookups in the next one.
  void TearDown() override { Key::ClearAllData(); }

  // All seven tables with a few rows each.
  void writeAll() {
    // Row 1 shows the order of the values: {1, 1, 7, true, 300} reads back as grade 1, side 1,
    // keyword 7 and price 300. Rows 2 to 4 are there for the validity and lookup test.
    romgen::TrophyDataTblWriter trophies;
    trophies.set(0, {2, 0, 5, true, 500});
    trophies.set(1, {1, 1, 7, true, 300});
    trophies.set(2, {3, 0, 9, true, 900});  // grade 3: not a trophy
    trophies.set(3, {0, 1, 0, true, 100});  // no keyword
    trophies.set(4, {0, 0, 5, true, 999});  // the same keyword again
    m_files.write("TrophyDataTbl.bin", trophies.bytes());

    romgen::FirstKeywordTblWriter first;
    first.set(5, {0x03, 0x01, 17});
    first.set(61, {0xFF, 0x0F, 1});
    m_files.write("FirstKeywordTbl.bin", first.bytes());

    romgen::SecondKeywordTblWriter second;
    romgen::SecondKeywordRow s;
    s.resultRate = 1;
    s.sizeMask = 0x5;
    s.missionType = 6;
    s.prizeKind = {1, 2};
    s.specialPrizeOdds = 4;
    s.missionValue = 12;
    s.prizeValue = {321, 654};
    s.prizeOdds = 9;
    s.nameSort = 33;
    s.specialPrize = 406;
    second.set(7, s);
    m_files.write("SecondKeywordTbl.bin", second.bytes());

    romgen::KeyAreaTblWriter areas;
    areas.set(3, {2, "CDH", 4, 0x6, 0x2});
    m_files.write("KeyAreaTbl.bin", areas.bytes());

    romgen::KeyMonsterTblWriter monsters;
    // Both amounts are larger than 65535, so a field narrowed to 16 bits would fail the
    // comparison.
    monsters.set(2047, {0x4, 0x3, 70000, 123456});
    m_files.write("KeyMonsterTbl.bin", monsters.bytes());

    romgen::KeyItemMonsterTblWriter items;
    romgen::KeyItemMonsterRow item;
    item.fieldMonster = -2;
    item.enemy[0] = 11;
    item.enemy[19] = 2990;
    items.set(19, item);
    m_files.write("KeyItemMonsterTbl.bin", items.bytes());

    romgen::KeyMapTblWriter maps;
    maps.set(0, {"KAA01", 1, 3});
    // Two rows share a name and differ in section, which lets the lookup test show that the name
    // alone does not decide.
    maps.set(1, {"KAB01", 2, 4});
    maps.set(2, {"KAB01", 3, 5});
    m_files.write("KeyMapTbl.bin", maps.bytes());
  }

  TableFiles m_files;
};

TEST_F(KeyTableTest, AllSevenTablesLoadAtTheirSizes) {
  writeAll();
  // ASSERT and not EXPECT: the lines below dereference the returned rows, so there is no point in
  // going on after a failed load.
  ASSERT_TRUE(Key::ReadAllData());

  EXPECT_EQ(Key::GetTrophyData(1)->grade, 1);
  EXPECT_EQ(Key::GetTrophyData(1)->side, 1);
  EXPECT_EQ(Key::GetTrophyData(1)->keyword, 7);
  EXPECT_EQ(Key::GetTrophyData(1)->price, 300);
  EXPECT_EQ(Key::GetFirstKeywordData(5)->family_mask, 0x03);
  EXPECT_EQ(Key::GetFirstKeywordData(5)->name_sort, 17);
  const Key::SecondKeywordData* s = Key::GetSecondKeywordData(7);
  EXPECT_EQ(s->size_mask, 0x5);
  EXPECT_EQ(s->mission_type, 6);
  EXPECT_EQ(s->prize_kind[1], 2);
  EXPECT_EQ(s->special_prize_odds, 4);
  EXPECT_EQ(s->mission_value, 12);
  EXPECT_EQ(s->prize_value[0], 321);
  EXPECT_EQ(s->prize_value[1], 654);
  EXPECT_EQ(s->prize_odds, 9);
  EXPECT_EQ(s->name_sort, 33);
  EXPECT_EQ(s->special_prize, 406);
  const Key::AreaData* a = Key::GetAreaData(3);
  // The id is not among the values written above: row 3 answers 4, one more than its index.
  EXPECT_EQ(a->id, 4);
  EXPECT_EQ(a->size, 2);
  EXPECT_STREQ(a->name, "CDH");
  EXPECT_EQ(a->section, 4);
  EXPECT_EQ(a->type_mask, 0x6);
  EXPECT_EQ(a->post_flag, 0x2);
  EXPECT_EQ(Key::GetMonsterData(2047)->flags, 0x4);
  EXPECT_EQ(Key::GetMonsterData(2047)->exp, 70000u);
  EXPECT_EQ(Key::GetMonsterData(2047)->gold, 123456u);
  EXPECT_EQ(Key::GetItemMonsterData(19)->field_monster, -2);
  EXPECT_EQ(Key::GetItemMonsterData(19)->enemy[19], 2990);
  EXPECT_EQ(Key::GetMapData("KAA01", 1)->placement, 3);
}

TEST_F(KeyTableTest, ShortOrMissingFileLeavesOnlyItsTableEmpty) {
  writeAll();
  romgen::KeyMonsterTblWriter monsters;
  monsters.set(1, {0, 1, 10, 20});
  // Row 1 lies near the start and is complete in the shortened file, yet its exp of 10 must not
  // show up: a short table is dropped whole, not loaded up to the cut.
  m_files.write("KeyMonsterTbl.bin", cut(monsters.bytes(), 24575));
  m_files.remove("KeyMapTbl.bin");
  EXPECT_FALSE(Key::ReadAllData());
  // An empty table still hands out a row that can be dereferenced and reads zero, while the map
  // lookup answers nullptr. Callers of GetMapData have to check for that.
  EXPECT_EQ(Key::GetMonsterData(1)->exp, 0u);
  EXPECT_EQ(Key::GetMapData("KAA01", 1), nullptr);
  EXPECT_EQ(Key::GetTrophyData(0)->price, 500) << "the other tables still load";

  // A second read replaces what the first left, also with a failed read.
  writeAll();
  ASSERT_TRUE(Key::ReadAllData());
  m_files.remove("TrophyDataTbl.bin");
  EXPECT_FALSE(Key::ReadAllData());
  EXPECT_EQ(Key::GetTrophyData(0)->price, 0);
  EXPECT_EQ(Key::GetTrophyData_fromKeyword(0, 5), nullptr);
}

TEST_F(KeyTableTest, TrophyValidityAndKeywordLookup) {
  writeAll();
  ASSERT_TRUE(Key::ReadAllData());
  EXPECT_TRUE(Key::IsValidTrophyData(0));
  EXPECT_FALSE(Key::IsValidTrophyData(2)) << "grade 3 is not a trophy, whatever its other bytes";
  EXPECT_FALSE(Key::IsValidTrophyData(3)) << "no keyword";
  EXPECT_FALSE(Key::IsValidTrophyData(5)) << "row not in use";
  // Numbers outside the table answer false as well, so a caller may ask before checking the range.
  EXPECT_FALSE(Key::IsValidTrophyData(256));
  EXPECT_FALSE(Key::IsValidTrophyData(-1));

  // Rows 0 and 4 both hold side 0 and keyword 5. Comparing pointers tells them apart and shows
  // that the lookup returns the table's own row.
  EXPECT_EQ(Key::GetTrophyData_fromKeyword(0, 5), Key::GetTrophyData(0)) << "the first row wins";
  EXPECT_EQ(Key::GetTrophyData_fromKeyword(1, 7), Key::GetTrophyData(1));
  // Keyword 5 exists on side 0 alone, so side and keyword must both match.
  EXPECT_EQ(Key::GetTrophyData_fromKeyword(1, 5), nullptr);
}

TEST_F(KeyTableTest, MapLookupNeedsNameAndSection) {
  writeAll();
  ASSERT_TRUE(Key::ReadAllData());
  EXPECT_EQ(Key::GetMapData("KAB01", 3)->placement, 5) << "the row whose section matches";
  EXPECT_EQ(Key::GetMapData("KAB01", 2)->placement, 4);
  EXPECT_EQ(Key::GetMapData("KAB01", 1), nullptr);
  // The name has to match in full: neither a prefix of "KAB01" nor a longer name that starts with
  // it finds the row.
  EXPECT_EQ(Key::GetMapData("KAB0", 2), nullptr);
  EXPECT_EQ(Key::GetMapData("KAB01X", 2), nullptr);
  EXPECT_EQ(Key::GetMapData(nullptr, 2), nullptr);
}

TEST_F(KeyTableTest, MaterialItems) {
  const int items[] = {323, 324, 325, 406};
  for (int m = 0; m < 4; ++m) {
    EXPECT_EQ(Key::GetMaterialItemID(m), items[m]);
    EXPECT_EQ(Key::ItemToMaterial(items[m]), m);
  }
  // An item that is no material also gives 0, the same answer as item 323. The result 0 alone does
  // not tell a caller that the item is a material.
  EXPECT_EQ(Key::ItemToMaterial(1), 0);
}

TEST_F(KeyTableTest, PostGameKeywordsSkipTheLeftOutIds) {
  romgen::FirstKeywordTblWriter first;
  // Id 61 has the same masks as 62 and would qualify by its row; it is missing from the draws
  // because of its id. Ids 63 and 64 each lack one of the two masks.
  first.set(61, {1, 1, 0});
  first.set(62, {1, 1, 0});
  first.set(63, {0, 1, 0});  // no family
  first.set(64, {1, 0, 0});  // no type
  m_files.write("FirstKeywordTbl.bin", first.bytes());
  romgen::SecondKeywordTblWriter second;
  // All of these rows have result rate 1, so the row contents cannot explain why 120 is the sole
  // id drawn below.
  for (int id : {8, 9, 39, 43, 44, 45, 96, 97, 105, 109, 110, 120}) {
    romgen::SecondKeywordRow r;
    r.resultRate = 1;
    second.set(id, r);
  }
  second.set(121, romgen::SecondKeywordRow{});  // result rate 0
  m_files.write("SecondKeywordTbl.bin", second.bytes());
  // The result is left unchecked because two of the seven files exist here: the read answers
  // false, but those two tables are loaded.
  Key::ReadAllData();

  // A fixed seed makes the draws repeatable, and 200 of them give a wrongly admitted id many
  // chances to appear in the sets.
  SynRnd_SetRandSeed(1234);
  std::set<int> firsts, seconds;
  for (int i = 0; i < 200; ++i) {
    firsts.insert(Key::MakeFirstKeywordEndContents());
    seconds.insert(Key::MakeSecondKeywordEndContents());
  }
  EXPECT_EQ(firsts, std::set<int>{62});
  EXPECT_EQ(seconds, std::set<int>{120});

  CUSTOM_KEY_DATA data;
  // The pattern makes a field that was not written stand out: log_count can be 0 only if the
  // record was cleared.
  std::memset(&data, 0xAB, sizeof(data));
  ASSERT_TRUE(Key::MakeKeywordEndContents(&data));
  EXPECT_EQ(data.first_keyword_id, 62);
  EXPECT_EQ(data.second_keyword_id, 120);
  EXPECT_EQ(data.level, 100);
  EXPECT_EQ(data.log_count, 0) << "the record is cleared first";
}

TEST_F(KeyTableTest, PostGameKeyIsNotMadeFromAnEmptyList) {
  Key::ClearAllData();
  EXPECT_EQ(Key::MakeFirstKeywordEndContents(), -1);
  EXPECT_EQ(Key::MakeSecondKeywordEndContents(), -1);
  CUSTOM_KEY_DATA data;
  std::memset(&data, 0xAB, sizeof(data));
  EXPECT_FALSE(Key::MakeKeywordEndContents(&data));
  // The record is cleared even when no key can be made, so a caller's earlier contents do not
  // survive a false result.
  EXPECT_EQ(data.level, 0);
  EXPECT_FALSE(Key::MakeKeywordEndContents(nullptr));
}

TEST_F(KeyTableTest, PrizeRecordsResetToZero) {
  Key::PrizeSetting s;
  s.prize[1].value = 7;
  s.final_odds = 0.5f;
  s.magic_stone = 1;
  s.reset();
  EXPECT_EQ(s.prize[1].value, 0);
  EXPECT_EQ(s.final_odds, 0.0f);
  EXPECT_EQ(s.magic_stone, 0);
}

}  // namespace
