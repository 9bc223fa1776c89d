/*
 * Checks the 32 by 32 cloud grid laid over a navigation map: which cells are open, how dense the
 * remaining cloud is drawn, and how much of a world has been searched. Setup ties a grid to
 * storage chosen by the map key, either a world's save record or a spare block. Opening a cell
 * sets a flag there; the count and alpha passes turn flags into alpha values, and check points
 * turn them into a whole percentage. The flags outlast the object that set them, so the fixture
 * clears both kinds of storage, and some tests read back through a second object what a first one
 * stored.
 */
#include "Tarno/Field/FieldNaviCloud.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FloorFiles.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "romgen/NaviMapTableWriter.h"

namespace {

// Clears on both sides of a test, so no test depends on the order in which they run or leaves open
// cells for tests outside this fixture.
class FieldNaviCloudTest : public ::testing::Test {
protected:
  FieldNaviCloudTest() { reset(); }
  ~FieldNaviCloudTest() override { reset(); }
  // The spare flags are reached through a static call and do not belong to the save data, so
  // clearing the save data alone would leave cells open on maps such as "ATA01".
  static void reset() {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    FieldNaviCloud::ClearSpareCloudFlags();
  }
};

TEST_F(FieldNaviCloudTest, CountsAndTargets) {
  FieldNaviCloud cloud;
  cloud.Setup("CWA01", false);
  cloud.SetCloudOpenFlag(5, 4, true);  // above
  cloud.SetCloudOpenFlag(4, 5, true);  // left
  cloud.SetCloudOpenFlag(0, 0, true);
  cloud.UpdateCloudAlphaCount();
  // The cell (5, 5) is itself closed; the open cells above and to the left give the 2. By the same
  // rule (6, 5) gets its 1 from (5, 4), which lies above-left of it.
  EXPECT_EQ(cloud.GetCount(5, 5), 2);
  EXPECT_EQ(FieldNaviCloud::TargetAlpha(false, cloud.GetCount(5, 5)), 199);
  EXPECT_EQ(cloud.GetCount(0, 0), 1) << "the corner counts only itself";
  EXPECT_EQ(cloud.GetCount(1, 0), 1);
  // Only the cell, the one above, the one to the left and the one above-left count.
  EXPECT_EQ(cloud.GetCount(4, 4), 0) << "open cells below or to the right do not count";
  EXPECT_EQ(cloud.GetCount(6, 5), 1);
  EXPECT_EQ(cloud.GetCount(5, 6), 1);
  // A second Setup reads the stored flags back and puts alpha at its target without fading. Alpha
  // is indexed row * 32 + column: two open neighbours give 199, an open cell gives 0, and the last
  // cell, index 1023, has none and stays at 255.
  cloud.Setup("CWA01", false);
  EXPECT_EQ(cloud.GetAlpha()[5 * 32 + 5], 199);
  EXPECT_EQ(cloud.GetAlpha()[0], 0);
  EXPECT_EQ(cloud.GetAlpha()[31 * 32 + 31], 255);
  // Flags outside the grid read closed and write nothing.
  EXPECT_FALSE(cloud.GetCloudOpenFlag(1024));
  // Column and row need their own range check: flattened, column 32 of row 0 would be index 32,
  // the first cell of row 1.
  EXPECT_FALSE(cloud.GetCloudOpenFlag(32, 0));
  cloud.SetCloudOpenFlag(-1, 0, true);
  // Cell (0, 0) was open until here, so the closed reading below comes from Off and not from an
  // empty grid.
  cloud.Off();
  EXPECT_FALSE(cloud.GetCloudOpenFlag(0, 0));
  EXPECT_FALSE(cloud.UpdateCloudOpenFlag(10, 10));
}

TEST_F(FieldNaviCloudTest, OpeningMaskAndFade) {
  FieldNaviCloud cloud;
  cloud.Setup("AWA01", false);
  // The 11 by 11 mask is centred on the position, and cell numbers are cut toward zero: mask row 4
  // gives 0.4 - 1 = -0.6 and row 5 gives 0.4, both row 0, while row 10 gives 5.4, row 5.
  ASSERT_TRUE(cloud.UpdateCloudOpenFlag(0.4f, 0.4f));
  // Mask rows 4 and 5 both land on row 0; rows 0-5 and columns 0-5 open where the mask covers.
  for (int c = 0; c <= 5; ++c) EXPECT_TRUE(cloud.GetCloudOpenFlag(c, 0)) << c;
  EXPECT_TRUE(cloud.GetCloudOpenFlag(0, 5));
  EXPECT_FALSE(cloud.GetCloudOpenFlag(6, 0));
  EXPECT_FALSE(cloud.GetCloudOpenFlag(5, 5)) << "outside the round mask";
  EXPECT_FALSE(cloud.UpdateCloudOpenFlag(0.4f, 0.4f)) << "nothing new";
  // Stored in the world's save record.
  EXPECT_NE(SynGame_GetMaviMapData()->desert.cloud_flag[0] & 1u, 0u);
  // Away from the edges the whole round mask opens around the cell (16, 16), and nothing else.
  const char* const shape[11] = {"....###....", "..#######..", ".#########.", ".#########.", "###########",
                                 "###########", "###########", ".#########.", ".#########.", "..#######..",
                                 "....###...."};
  FieldNaviCloud round;
  round.Setup("FWA01", false);
  // Position 16.5 falls in cell 16, and the mask reaches 5 cells to either side, so its first row
  // and column land on 11.
  ASSERT_TRUE(round.UpdateCloudOpenFlag(16.5f, 16.5f));
  int opened = 0;
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      const int i = r - 11, j = c - 11;
      const bool inMask = i >= 0 && i < 11 && j >= 0 && j < 11 && shape[i][j] == '#';
      EXPECT_EQ(round.GetCloudOpenFlag(c, r), inMask) << c << "," << r;
      opened += round.GetCloudOpenFlag(c, r) ? 1 : 0;
    }
  }
  // The row widths add up as 3 + 7 + 9 + 9 + 11 + 11 + 11 + 9 + 9 + 7 + 3 = 89.
  EXPECT_EQ(opened, 89);

  // The frame's update fades by 10 a frame: 245, 235, ... 5, 0.
  int frames = 0;
  // 25 steps bring 255 down to 5, and the 26th stops at 0 instead of going below it. The limit of
  // 100 ends the loop should the fade stall.
  while (cloud.GetAlpha()[0] != 0 && frames < 100) {
    cloud.Update(0.4f, 0.4f);
    ++frames;
  }
  EXPECT_EQ(frames, 26);
  // Far cells are not faded by a local update.
  FieldNaviCloud far;
  // The desert record still holds the cells opened above, and Setup places those at their targets
  // at once. Around (0, 0) nothing is left to fade, so the only open cell still waiting is (31,
  // 31), which the pass over the whole grid reaches.
  far.Setup("AWA01", false);
  far.SetCloudOpenFlag(31, 31, true);
  far.UpdateCloudAlphaCount();
  EXPECT_FALSE(far.UpdateCloudAlpha(10, false, 0, 0));
  EXPECT_TRUE(far.UpdateCloudAlpha(10, true, 0, 0));
  // The local window runs from 7 before the grid position up to, not including, 7 after it.
  struct Cell {
    int column, row;
    bool faded;
  };
  const Cell cells[] = {{3, 3, true}, {16, 16, true}, {2, 10, false}, {10, 2, false}, {17, 10, false}, {10, 17, false}};
  FieldNaviCloud window;
  window.Setup("CWA01", false);
  for (const Cell& c : cells) window.SetCloudOpenFlag(c.column, c.row, true);
  window.UpdateCloudAlphaCount();
  // For 10.5 the window covers cells 3 to 16 on both axes. A cell must lie inside on both: (2, 10)
  // fails by its column alone, (10, 17) by its row alone.
  EXPECT_TRUE(window.UpdateCloudAlpha(10, false, 10.5f, 10.5f));
  for (const Cell& c : cells) {
    EXPECT_EQ(window.GetAlpha()[c.row * 32 + c.column], c.faded ? 245 : 255) << c.column << "," << c.row;
  }
}

TEST_F(FieldNaviCloudTest, SearchRateAndFlagsPersist) {
  std::vector<int> table(1024, 0);
  // The 40 points lie 25 cells apart, from index 0 to 975, so they spread over many rows and still
  // fit the 1024 entries.
  for (int i = 0; i < 40; ++i) table[static_cast<size_t>(i * 25)] = 1;
  {
    FieldNaviCloud cloud;
    cloud.Setup("BWA01", false);
    cloud.SetFieldSearchCheckPoint(table);
    ASSERT_EQ(cloud.GetCheckPoints().size(), 40u);
    for (int i = 0; i < 13; ++i) cloud.SetCloudOpenFlag((i * 25) % 32, (i * 25) / 32, true);
    // 13 of 40 is 32.5 percent; the fraction is dropped, and the saved rate holds the same 32.
    EXPECT_EQ(cloud.UpdateFieldSearchRate(), 32.0f);
  }
  EXPECT_EQ(SynGame_GetMaviMapData()->water.search_rate, 32);
  // The first object is gone by now, so an open cell here can only have come from the save record.
  FieldNaviCloud again;
  again.Setup("BWA01", false);
  EXPECT_TRUE(again.GetCloudOpenFlag(25 % 32, 25 / 32));
  // With no check points the rate is 0 rather than a division by zero, and it overwrites the 32
  // saved before.
  again.SetFieldSearchCheckPoint({});
  EXPECT_EQ(again.UpdateFieldSearchRate(), 0.0f);
  EXPECT_EQ(SynGame_GetMaviMapData()->water.search_rate, 0);

  // Other maps use the spare block and have no rate.
  FieldNaviCloud other;
  other.Setup("ATA01", false);
  EXPECT_FALSE(other.HasSearchRate());
  other.SetFieldSearchCheckPoint(table);
  EXPECT_TRUE(other.GetCheckPoints().empty());
  EXPECT_EQ(FieldNaviCloud::GetWorldName("DWA01"), std::string("sky"));
  EXPECT_EQ(FieldNaviCloud::GetWorldName("EWA01"), nullptr);

  // Each world's map keeps its flags and rate in its own record, in the record's order.
  struct World {
    const char* key;
    const char* name;
    NAVI_INFO NAVIMAP_DATA::*info;
  };
  const World worlds[] = {{"AWA01", "desert", &NAVIMAP_DATA::desert},   {"BWA01", "water", &NAVIMAP_DATA::water},
                          {"CWA01", "snow_ice", &NAVIMAP_DATA::snow_ice}, {"DWA01", "sky", &NAVIMAP_DATA::sky},
                          {"FWA01", "parasite", &NAVIMAP_DATA::parasite}};
  for (int w = 0; w < 5; ++w) {
    // Without this the record filled in the previous round would still hold its flags, and the
    // check that the other four records are empty would fail.
    reset();
    FieldNaviCloud cloud;
    cloud.Setup(worlds[w].key, false);
    EXPECT_EQ(FieldNaviCloud::GetWorldName(worlds[w].key), std::string(worlds[w].name));
    cloud.SetFieldSearchCheckPoint(table);
    cloud.SetCloudOpenFlag(w + 1, 0, true);
    cloud.SetCloudOpenFlag(0, 0, true);
    cloud.UpdateFieldSearchRate();
    NAVIMAP_DATA& saved = *SynGame_GetMaviMapData();
    for (int v = 0; v < 5; ++v) {
      const NAVI_INFO& info = saved.*(worlds[v].info);
      // For w = 2 the open columns are 0 and 3, so the word is 1 | 8 = 9. Of the two cells only
      // index 0 is a check point, and 1 of 40 is 2.5 percent, stored as 2.
      EXPECT_EQ(info.cloud_flag[0], v == w ? (1u | (1u << (w + 1))) : 0u) << worlds[w].key << " " << worlds[v].name;
      EXPECT_EQ(info.search_rate, v == w ? 2 : 0) << worlds[w].key << " " << worlds[v].name;  // 1 of 40
    }
  }
}

TEST(FieldNaviCloudPos, SpriteSpansTheMapRowsDownward) {
  float col = -1, row = -1;
  // The position is measured from the sprite's centre with y upward, while rows count downward:
  // the centre is (16, 16), and the top left corner (-320, 160) is (0, 0).
  ASSERT_TRUE(FieldNaviCloud::CalcCloudPos(640, 320, 0, 0, &col, &row));
  EXPECT_FLOAT_EQ(col, 16);
  EXPECT_FLOAT_EQ(row, 16);
  ASSERT_TRUE(FieldNaviCloud::CalcCloudPos(640, 320, -320, 160, &col, &row));
  EXPECT_FLOAT_EQ(col, 0);
  EXPECT_FLOAT_EQ(row, 0);
  // A sprite of size 0 gives no position, so nothing opens.
  col = row = -1;
  EXPECT_FALSE(FieldNaviCloud::CalcCloudPos(0, 320, 5, 5, &col, &row));
  EXPECT_FALSE(FieldNaviCloud::CalcCloudPos(640, 0, 5, 5, &col, &row));
  // A refused size leaves the output as the caller set it.
  EXPECT_EQ(col, -1);
}

TEST_F(FieldNaviCloudTest, KeyWorldCloudsComeFromTheTable) {
  FieldNaviCloud cloud;
  cloud.Setup("AWA01", true);
  EXPECT_FALSE(cloud.HasSearchRate());
  std::vector<int> area(1024, 0);
  // Index 33 is 1 * 32 + 1, the cell (1, 1). Were it written to the desert record, it would show
  // up in word 1, which is checked at the end.
  area[33] = 1;
  cloud.SetCustomAreaCloud(area);
  EXPECT_TRUE(cloud.GetCloudOpenFlag(1, 1));
  cloud.Update(10, 10);
  EXPECT_FALSE(cloud.GetCloudOpenFlag(10, 10)) << "walking opens nothing";
  EXPECT_EQ(SynGame_GetMaviMapData()->desert.cloud_flag[1], 0u) << "the save record is untouched";
}

using romgen::NaviMapTableWriter;

TEST(FieldNaviCloudTable, ParseTakesExactlyAGridOfIntegers) {
  struct Case {
    std::string text;
    const char* array;
    bool ok;
    const char* error;  // part of the reason
  } cases[] = {
      {NaviMapTableWriter::text("cloud", NaviMapTableWriter::cells({0, 33, 1023})), "cloud", true, ""},
      {NaviMapTableWriter::text("cloud", {}), "cloud", true, ""},
      {NaviMapTableWriter::text("cloud", {1}), "check_point", false, "no array \"check_point\""},
      {"cloud <- [1, 0, 1];\n", "cloud", false, "has 3 entries"},
      {"cloud <- [\n", "cloud", false, "does not load"},
      {"", "cloud", false, "does not load"},
  };
  for (const Case& c : cases) {
    std::vector<int> out;
    std::string error;
    EXPECT_EQ(FieldNaviCloud::ParseTable(c.text.data(), c.text.size(), c.array, &out, &error), c.ok) << c.text;
    // The accepted cases expect an empty text, which find locates in whatever string it is given,
    // so this line tests the refused cases only.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (!c.ok) continue;
    ASSERT_EQ(out.size(), 1024u);
  }
  std::vector<int> out;
  const std::string grid = NaviMapTableWriter::text("cloud", NaviMapTableWriter::cells({0, 33, 1023}));
  ASSERT_TRUE(FieldNaviCloud::ParseTable(grid.data(), grid.size(), "cloud", &out, nullptr));
  EXPECT_EQ(out[0] + out[33] + out[1023], 3);
  EXPECT_EQ(out[1] + out[32] + out[1022], 0);
  // A null array name is refused, and a null error pointer is accepted on success and on failure
  // alike.
  EXPECT_FALSE(FieldNaviCloud::ParseTable(grid.data(), grid.size(), nullptr, &out, nullptr));
}

// 13 of the 40 check points of the water world's table are open; a missing table leaves none.
TEST_F(FieldNaviCloudTest, TablesComeFromTheirFiles) {
  FloorFiles files("navi_cloud_");
  std::vector<int> points;
  for (int i = 0; i < 40; ++i) points.push_back(i * 25);
  // A world's table is found by its name and a key area's table by its number padded to three
  // digits, so area 7 reads custom_area_007.
  files.write("Field/Table/NaviMap/world_map_water.nut",
              NaviMapTableWriter::text("check_point", NaviMapTableWriter::cells(points)));
  files.write("Field/Table/NaviMap/custom_area_007.nut", NaviMapTableWriter::text("cloud", NaviMapTableWriter::cells({33})));
  files.write("Field/Table/NaviMap/custom_area_008.nut", std::string("cloud <- [1];\n"));
  FieldNaviCloud cloud;
  cloud.Setup("BWA01", false);
  cloud.SetFieldSearchCheckPoint("water");
  ASSERT_EQ(cloud.GetCheckPoints().size(), 40u);
  for (int i = 0; i < 13; ++i) cloud.SetCloudOpenFlag((i * 25) % 32, (i * 25) / 32, true);
  EXPECT_EQ(cloud.UpdateFieldSearchRate(), 32.0f);
  cloud.SetFieldSearchCheckPoint("parasite");
  EXPECT_TRUE(cloud.GetCheckPoints().empty());
  EXPECT_EQ(cloud.UpdateFieldSearchRate(), 0.0f);

  FieldNaviCloud key;
  key.Setup("AWA01", true);
  key.SetCustomAreaCloud(7);
  EXPECT_TRUE(key.GetCloudOpenFlag(1, 1));
  // Area 8 has a file with one entry instead of 1024; it is refused as a whole and the cells set
  // from area 7 stay.
  key.SetCustomAreaCloud(8);
  EXPECT_TRUE(key.GetCloudOpenFlag(1, 1)) << "a refused table changes nothing";
  key.SetCustomAreaCloud(9);
  EXPECT_TRUE(key.GetCloudOpenFlag(1, 1)) << "a missing table changes nothing";
  // "ATA01" keeps its flags in the spare block, so it has to be empty for the closed cell below to
  // say anything about the table call.
  FieldNaviCloud::ClearSpareCloudFlags();
  FieldNaviCloud plain;
  plain.Setup("ATA01", false);
  plain.SetCustomAreaCloud(7);
  EXPECT_FALSE(plain.GetCloudOpenFlag(1, 1)) << "only under a key world";
}

}  // namespace
