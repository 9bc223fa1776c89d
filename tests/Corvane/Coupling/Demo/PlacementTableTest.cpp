/*
 * Parses small CSV tables into slots of scale and position per key, then reads them back directly
 * and through lookup(). Key 0 acts as the default entry: a lookup turns to it when the asked key
 * has no entry or its slot has scale 0, so a scale of 0 stands for an unset slot. The size code in
 * the last column picks the slot, and its meaning can depend on the key.
 */
#include "Corvane/Coupling/Demo/PlacementTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Corvane::Coupling::Demo::PlacementTable;

PlacementTable tableOf(const std::string& csv) {
  PlacementTable table;
  EXPECT_TRUE(table.read(reinterpret_cast<const unsigned char*>(csv.data()), csv.size()));
  return table;
}

TEST(PlacementTableTest, SizeCodesNameTheirSlots) {
  struct Case {
    int key;
    const char* code;
    int slot;
  };
  // M2 is slot 4 for key 0 but -1 for key 5, while S gives slot 1 for both; the unknown code X
  // gives -1 whatever the key.
  const Case cases[] = {{0, "S", 1},  {5, "S", 1},   {0, "L", 6},  {0, "M", 3},  {0, "T", 9},
                        {0, "SS", 0}, {0, "M2", 4},  {5, "M2", -1}, {0, "T3", 11}, {0, "S1", 0},
                        {0, "X", -1}, {7, "X", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " key " + std::to_string(c.key));
    EXPECT_EQ(PlacementTable::sizeSlotOfCode(c.key, c.code), c.slot);
  }
}

TEST(PlacementTableTest, RowsFillTheSlotsOfTheirCodes) {
  const PlacementTable table = tableOf(
      "key,scale,x,y,z,note,size\n"
      "0,2,1,2,3,,M2\n"
      "5,3,4,5,6,,M2\n"
      "5,1.5,7,8,9,,L\n");
  const auto& entries = table.entries();
  ASSERT_EQ(entries.size(), 2u) << "the header row is skipped";
  EXPECT_EQ(entries.at(0)[4].scale, 2.0f) << "key 0 with M2 fills the default's slot 4";
  // sizeSlotOfCode(5, "M2") is -1, yet read() keeps the row and puts it in slot 0, so slot 4 of
  // key 5 stays at scale 0.
  EXPECT_EQ(entries.at(5)[0].scale, 3.0f) << "a kind key with M2 lands in slot 0";
  EXPECT_EQ(entries.at(5)[6].x, 7.0f);
  EXPECT_EQ(entries.at(5)[4].scale, 0.0f);
}

TEST(PlacementTableTest, LookUpFallsBackToTheDefaultEntry) {
  const PlacementTable table = tableOf(
      "key,scale,x,y,z,note,size\n"
      "0,2,1,2,3,,M2\n"
      "5,3,4,5,6,,SS\n");
  EXPECT_EQ(table.lookup(5, 0).scale, 3.0f) << "the kind's own slot";
  EXPECT_EQ(table.lookup(5, 4).scale, 2.0f) << "a slot of scale 0 takes the default entry";
  EXPECT_EQ(table.lookup(9, 4).x, 1.0f) << "a kind without an entry takes the default";
  EXPECT_EQ(table.lookup(9, 12).scale, 0.0f) << "a rank outside the twelve";
  EXPECT_EQ(PlacementTable().lookup(5, 4).scale, 0.0f) << "no entry at all";
}

TEST(PlacementTableTest, EmptyInputIsNotATable) {
  PlacementTable table;
  EXPECT_FALSE(table.read(nullptr, 0));
  EXPECT_TRUE(table.entries().empty());
}

}  // namespace
