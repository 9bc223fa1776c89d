/*
 * Checks how the needed areas of a 4 x 4 floor are worked out: the block of four around a quarter
 * of an area, the list of level-1 models, and the areas that come and go when the position moves
 * to another area. It also checks the table that counts how often a model is held. The calculators
 * read only the floor table, while the counting table works alone, on whichever key was set last
 * with SetCurrent.
 */
#include "Tarno/Field/CalcNeedArea.h"

#include <gtest/gtest.h>

#include <vector>

#include "FloorFiles.h"
#include "Tarno/Field/FieldFloorData.h"
#include "romgen/FloorTableWriter.h"

namespace {

// A 4 x 4 floor whose level-1 models exist for the areas the table lists.
class CalcNeedAreaTest : public ::testing::Test {
protected:
  CalcNeedAreaTest() : files("calc_need_area_") {
    romgen::CommonMapInfoWriter w;
    romgen::CommonMapInfoWriter::Map m;
    m.name = "AWA01";
    m.cellSize = 1000;
    m.cellCount = 4;
    m.areaParts = true;
    w.add(m);
    files.write("Param/CommonMapInfo.bin", w.bytes());
    romgen::MeshParamWriter meshes;
    files.write("Param/MeshParam.bin", meshes.bytes());
    // Row by row, the zeros are areas 2 and 15, so 14 models exist.
    files.write("Field/Table/map.nut", "AWA01_L1_Parts <- [1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0];\n");
    EXPECT_TRUE(floor.Init("AWA01", false));
  }
  FloorFiles files;
  FieldFloorData floor;
};

TEST_F(CalcNeedAreaTest, BlockStaysInsideTheGrid) {
  // The split number picks the corner towards which the block reaches: 0 down and right, 1 down
  // and left, 2 up and right, 3 up and left. Area 0 with split 3 would leave the grid both ways,
  // so it turns to 0 and gives 1, 0, 5, 4. Area 5 has neighbours on all sides and keeps its 3.
  struct Case {
    int area, split;
    int adjusted;
    int block[4];
  } cases[] = {
      {0, 3, 0, {1, 0, 5, 4}},       {5, 3, 3, {0, 1, 4, 5}},       {3, 2, 1, {2, 3, 6, 7}},
      {12, 1, 2, {8, 9, 12, 13}},    {15, 0, 3, {10, 11, 14, 15}},  {1, 2, 0, {2, 1, 6, 5}},
      {13, 1, 3, {8, 9, 12, 13}},    {4, 3, 2, {0, 1, 4, 5}},       {7, 0, 1, {6, 7, 10, 11}},
      {11, 2, 3, {6, 7, 10, 11}},    {8, 1, 0, {9, 8, 13, 12}},     {2, 3, 1, {1, 2, 5, 6}},
  };
  CalcNeedAreaForSplit4 calc(&floor);
  for (const auto& c : cases) {
    // Works on copies, because the call writes through both pointers. Only the split may change.
    int split = c.split, area = c.area;
    calc.AdjustAreaIdAndAplitNo(&split, &area);
    EXPECT_EQ(split, c.adjusted) << c.area << "/" << c.split;
    EXPECT_EQ(area, c.area);
    calc.SetupSplitIdTolAreaId(split, area);
    EXPECT_EQ(std::vector<int>(calc.GetBlockIds(), calc.GetBlockIds() + 4), std::vector<int>(c.block, c.block + 4))
        << c.area << "/" << c.split;
  }
  // Without adjusting, a corner block reaches outside the grid.
  calc.SetupSplitIdTolAreaId(3, 0);
  // Cells outside the grid read -1, and only area 0 itself is left.
  EXPECT_EQ(std::vector<int>(calc.GetBlockIds(), calc.GetBlockIds() + 4), (std::vector<int>{-1, -1, -1, 0}));
  EXPECT_EQ(calc.GetLodAreaId(), 0);
}

TEST_F(CalcNeedAreaTest, ListHoldsEveryLevelOneModel) {
  CalcNeedAreaForSplit4 calc(&floor);
  calc.SetupSplitIdTolAreaId(0, 1);  // block 2, 1, 6, 5
  EXPECT_EQ(calc.GetSplitNoToExistAreaModelId(0), -1) << "area 2 has no model";
  EXPECT_EQ(calc.GetSplitNoToExistAreaModelId(1), 1);
  // A block has positions 0 to 3, so 4 names no area.
  EXPECT_EQ(calc.GetSplitNoToExistAreaModelId(4), -1);
  calc.InitList();
  ASSERT_EQ(calc.GetList().size(), 14u);
  // The list covers the whole floor and not just the block set above. Area 2 is missing from it,
  // so index 2 holds area 3.
  EXPECT_EQ(calc.GetList()[2].area, 3);
  EXPECT_EQ(calc.GetList()[2].lod, 1);
}

TEST_F(CalcNeedAreaTest, NeighbourhoodChanges) {
  CalcNeedArea calc(&floor);
  // The move is from the first area to the second. Around 5 lie columns 0 to 2 and around 6
  // columns 1 to 3, so column 3 is added and column 0 removed in rows 0 to 2.
  calc.Init(5, 6);
  EXPECT_EQ(calc.GetAddedList(), (std::vector<int>{3, 7, 11}));
  EXPECT_EQ(calc.GetRemovedList(), (std::vector<int>{0, 4, 8}));
  calc.Init(0, 15);
  EXPECT_EQ(calc.GetAddedList(), (std::vector<int>{10, 11, 14, 15}));
  EXPECT_EQ(calc.GetRemovedList(), (std::vector<int>{0, 1, 4, 5}));
  // Off the floor nothing is around: everything around the other area changes.
  calc.Init(-1, 16);
  EXPECT_TRUE(calc.GetAddedList().empty());
  EXPECT_TRUE(calc.GetRemovedList().empty());
  calc.Init(-1, 0);
  EXPECT_EQ(calc.GetAddedList(), (std::vector<int>{0, 1, 4, 5}));
}

TEST(AreaModelResMap, CountsEachKey) {
  AreaModelResMap map(2);
  map.SetCurrent("AWA01_01", 1, 1, true);
  EXPECT_TRUE(map.CheckAndUpdate()) << "first use loads";
  map.SetResId(77);
  EXPECT_FALSE(map.CheckAndUpdate()) << "second use only counts";
  // Two uses are held, so the first release only lowers the count and the resource id stays. The
  // second one empties the entry.
  EXPECT_FALSE(map.CheckAndRelease());
  EXPECT_EQ(map.GetResId(), 77);
  EXPECT_TRUE(map.CheckAndRelease());
  EXPECT_EQ(map.GetRegisterIndex(), -1);
  EXPECT_EQ(map.GetResId(), -1);
  EXPECT_FALSE(map.CheckAndRelease()) << "nothing held";

  // The bank is part of the key; a full table takes nothing more.
  map.SetCurrent("AWA01_01", 1, 1, true);
  EXPECT_TRUE(map.CheckAndUpdate());
  map.SetSetupResource(true);
  map.SetCurrent("AWA01_01", 1, 1, false);
  EXPECT_FALSE(map.IsSetupResource());
  EXPECT_TRUE(map.CheckAndUpdate());
  map.SetCurrent("AWA01_02", 2, 1, false);
  // A full table gives the same false as a key already held. The missing free index tells the two
  // apart.
  EXPECT_FALSE(map.CheckAndUpdate());
  EXPECT_EQ(map.GetFreeRegisterIndex(), -1);
  map.SetCurrent("AWA01_01", 1, 1, true);
  // The setup mark belongs to the entry, so going back to the first key finds it again.
  EXPECT_TRUE(map.IsSetupResource());
  map.Clear();
  EXPECT_EQ(map.GetFreeRegisterIndex(), 0);
}

}  // namespace
