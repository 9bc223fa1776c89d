/*
 * Checks a scheduler that follows a clock of points 1 to 6 and picks the part of a route to walk.
 * The clock and the position data come through a shared Source, which the fixture points at its
 * own members. Init() takes the current point from the clock; after that Update() moves one point
 * at a time and needs a fresh SetAdvance(true) for each move. The previous and current points then
 * select the stretch.
 */
#include "Tarno/Field/FieldMonsterScheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tarno/Field/FieldObjectPosData.h"

namespace {

// A route of monster points tagged with schedule points (-1 untagged), in list order, and a
// clock the test moves.
class SchedulerTest : public ::testing::Test {
protected:
  void SetUp() override {
    FieldMonsterScheduler::Source s;
    s.posData = [this] { return &pos; };
    s.timePoint = [this] { return clock; };
    FieldMonsterScheduler::SetSource(s);
  }
  // The installed functions hold the fixture's this pointer, so they are replaced before the
  // fixture goes away.
  void TearDown() override { FieldMonsterScheduler::SetSource(FieldMonsterScheduler::Source()); }

  void route(const std::vector<int>& tags) {
    pos.monsterNulls.clear();
    std::vector<int> idx;
    for (int t : tags) {
      FieldObjectPosData::OBJECT_POS_DATA d;
      d.pointId = 3;
      d.posId = static_cast<int16_t>(t);
      // The index is taken before the push, so it equals the tag's place in the list and expected
      // stretches can be read as positions in tags.
      idx.push_back(static_cast<int>(pos.monsterNulls.size()));
      pos.monsterNulls.push_back(d);
    }
    sched.SetNullDataList(idx);
    sched.SetRouteID(3);
  }
  std::vector<int> stretch(int point, int prev) const {
    std::vector<int> out;
    sched.GetNullDataList(point, prev, &out);
    return out;
  }

  FieldObjectPosData pos;
  FieldMonsterScheduler sched;
  int clock = 1;
};

TEST_F(SchedulerTest, MovesOnlyWhenAllowedAndOnePointPerCall) {
  clock = 3;
  sched.SetAdvance(false);
  clock = 1;
  sched.Init();
  // The clock jumps two points ahead, yet the current point has to go through 2 before it reaches
  // 3.
  clock = 3;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(sched.Update());
  EXPECT_EQ(sched.GetNowPoint(), 1);
  sched.SetAdvance(true);
  EXPECT_TRUE(sched.Update());
  EXPECT_EQ(sched.GetNowPoint(), 2);
  EXPECT_FALSE(sched.Update()) << "the allowance is used up by one move";
  sched.SetAdvance(true);
  EXPECT_TRUE(sched.Update());
  EXPECT_EQ(sched.GetPrevPoint(), 2);
  EXPECT_EQ(sched.GetNowPoint(), 3);
  sched.SetAdvance(true);
  EXPECT_FALSE(sched.Update()) << "caught up with the clock";
  sched.Reset();
  EXPECT_EQ(sched.GetNowPoint(), -1);
  EXPECT_FALSE(sched.IsAdvance());
}

TEST_F(SchedulerTest, RouteStretchesBetweenTaggedPoints) {
  route({1, -1, -1, 2, -1, 3});
  struct Case {
    int point, prev;
    std::vector<int> expected;
  };
  // With an earlier point the stretch runs from its tag to the later tag, both included, with the
  // untagged points between: 1 to 2 gives 0, 1, 2, 3. With -1 there is no start, so just the
  // tagged point is returned, and a tag not on the route gives nothing.
  const Case cases[] = {
      {2, 1, {0, 1, 2, 3}},
      {2, -1, {3}},
      {1, -1, {0}},
      {3, 2, {3, 4, 5}},
      {4, -1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(stretch(c.point, c.prev), c.expected) << c.point << " after " << c.prev;
}

TEST_F(SchedulerTest, FromSixToOneTheStretchLoopsBackToTheFirstPoint) {
  route({1, -1, 6, -1});
  clock = 6;
  sched.Init();
  clock = 1;
  sched.SetAdvance(true);
  ASSERT_TRUE(sched.Update());
  EXPECT_EQ(sched.GetPrevPoint(), 6);
  EXPECT_EQ(sched.GetNowPoint(), 1);
  std::vector<int> out;
  sched.GetNextNullDataList(&out);
  // The walk starts at the 6 on index 2, takes the untagged 3, wraps past the end of the list and
  // stops at the 1 on index 0.
  EXPECT_EQ(out, (std::vector<int>{2, 3, 0}));
  // A point tagged with the later point before any of the earlier one ends the walk alone.
  route({2, 1, 2});
  EXPECT_EQ(stretch(2, 1), (std::vector<int>{0}));
}

TEST_F(SchedulerTest, BlocksAreReadPerPointAndOutsideOneToSixAsPointOne) {
  FieldEncountData::SCHEDULE_DATA blocks[6] = {};
  // Entry i serves point i + 1, so point 6 reads 10 x 5 = 50 and point 2 reads 21 or 31.
  for (int i = 0; i < 6; ++i) {
    blocks[i].appearType = static_cast<uint16_t>(i + 1);
    blocks[i].direction = 10.0f * static_cast<float>(i);
    blocks[i].mainAIFine = static_cast<uint16_t>(20 + i);
    blocks[i].mainAIBad = static_cast<uint16_t>(30 + i);
  }
  sched.SetScheduleData(blocks);
  EXPECT_EQ(sched.GetAppearType(4), 4);
  EXPECT_FLOAT_EQ(sched.GetDir(6), 50.0f);
  EXPECT_EQ(sched.GetMainAI(2, true), 21);
  EXPECT_EQ(sched.GetMainAI(2, false), 31);
  EXPECT_EQ(sched.GetNowAppearType(), 1) << "before Init the current point is -1";
  EXPECT_EQ(sched.GetAppearType(7), 1);
  FieldEncountData::SCHEDULE_DATA back[6] = {};
  sched.GetScheduleData(back);
  EXPECT_EQ(back[5].mainAIBad, 35);

  FieldObjectPosData::OBJECT_POS_DATA p;
  p.pointId = 3;
  p.posId = 2;
  pos.pathNulls = {p, p};
  // Both path points belong to route 3 and differ in the schedule point alone, so asking for 2
  // must give index 1.
  pos.pathNulls[0].posId = 1;
  sched.SetRouteID(3);
  std::vector<int> path;
  sched.GetPathNullDataList(2, &path);
  EXPECT_EQ(path, (std::vector<int>{1}));
}

}  // namespace
