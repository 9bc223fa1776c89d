/*
 * Checks the numbering that packs a domestic hometown or one from elsewhere into a single id.
 * Conversions are tried in both directions, and walking the domestic places area by area must give
 * the same ids.
 */
#include <gtest/gtest.h>

#include "GameData/HometownTbl.h"

namespace {

TEST(HometownTblTest, OtherHometownsFollowTheDomesticOnes) {
  // A non-zero first number wins and the second is ignored: 46 + 1 gives 47, not 30.
  EXPECT_EQ(HometownTbl::GetHOMETOWNID(1, 30), 47u);
  EXPECT_EQ(HometownTbl::GetHOMETOWNID(0, 30), 30u);
  struct Case {
    HOMETOWNID id;
    unsigned other;
    unsigned domestic;
  };
  for (const Case& c : {Case{47, 1, 0}, Case{46, 0, 46}, Case{0, 0, 0}, Case{200, 154, 0}}) {
    // Both outputs start at 99, so a zero result must really have been written: id 200 gives 200 -
    // 46 = 154 and 0.
    unsigned other = 99;
    unsigned domestic = 99;
    HometownTbl::GetHometownId(&other, &domestic, c.id);
    EXPECT_EQ(other, c.other) << c.id;
    EXPECT_EQ(domestic, c.domestic) << c.id;
    EXPECT_EQ(HometownTbl::GetHOMETOWNID(other, domestic), c.id);
    EXPECT_EQ(HometownTbl::GetHometownMsgId(other, domestic), c.id);
    EXPECT_EQ(HometownTbl::GetHometownMsgId(c.id), c.id);
  }
}

TEST(HometownTblTest, TwoIdsAreNoHometown) {
  EXPECT_FALSE(HometownTbl::IsValidHometownId(195, 0));
  EXPECT_FALSE(HometownTbl::IsValidHometownId(196, 0));
  EXPECT_TRUE(HometownTbl::IsValidHometownId(194, 0));
  EXPECT_TRUE(HometownTbl::IsValidHometownId(197, 0));
  EXPECT_TRUE(HometownTbl::IsValidHometownId(0, 46));
}

TEST(HometownTblTest, TheAreasListTheirHometownsInOrder) {
  const HOMETOWN_GROUP* areas = HometownTbl::GetHometownAreaGroup();
  ASSERT_EQ(areas->count, 9);
  const int counts[9] = {7, 7, 3, 3, 4, 6, 5, 4, 8};
  // Runs on across the areas, so the nine counts must cover ids 0 to 46 without gap or repeat.
  unsigned next = 0;
  for (int a = 0; a < 9; ++a) {
    EXPECT_EQ(areas->entries[a].number, static_cast<unsigned>(a));
    EXPECT_EQ(areas->entries[a].tag, 526);
    const HOMETOWN_GROUP* g = HometownTbl::GetHometownGroup(0, a);
    ASSERT_EQ(g->count, counts[a]) << "area " << a;
    for (int i = 0; i < g->count; ++i) {
      EXPECT_EQ(g->entries[i].number, next);
      EXPECT_EQ(g->entries[i].tag, 14);
      EXPECT_EQ(g->entries[i].msg, next);
      EXPECT_EQ(HometownTbl::GetHometownId(0, a, i), next);
      ++next;
    }
  }
  EXPECT_EQ(next, 47u);
  EXPECT_EQ(HometownTbl::GetHometownGroup(0, 9), nullptr);
  EXPECT_EQ(HometownTbl::GetHometownGroup(0, -1), nullptr);
  // Area 2 has three entries, so index 3 is past its end and gives 0.
  EXPECT_EQ(HometownTbl::GetHometownId(0, 2, 3), 0u);
  // Areas 0 to 5 hold 30 places, so entry 2 of area 6 is 32.
  EXPECT_EQ(HometownTbl::GetHOMETOWNID(0u, 6, 2), 32u);
  EXPECT_EQ(HometownTbl::GetHOMETOWNID(3u, 6, 2), 49u);
}

}  // namespace
