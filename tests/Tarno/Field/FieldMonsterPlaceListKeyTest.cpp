/*
 * Checks how the placement lists decide which monster record stands on which point of a map:
 * entries added in play, snow jump-outs, metal, network, custom and meet-again worlds, and the
 * farms. A typical test fills encounter data and points by hand, lets the list build its table
 * through Create or a setter, then passes the points and a context to Placement and reads the
 * generated records. Encounter flags and kept monsters live in global game state, so the fixture
 * resets the flags around a test and the farm tests delete the monsters they add. Draws come from
 * two generators, one seeded by SynRnd_SetRandSeed and one by Vop::Random::SetSeed, and several
 * tests repeat over fixed seeds to check a rate or a limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FieldMonsterFixture.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldMonsterPlaceListAdditional.h"
#include "Tarno/Field/FieldMonsterPlaceListCustom.h"
#include "Tarno/Field/FieldMonsterPlaceListFarmGT.h"
#include "Tarno/Field/FieldMonsterPlaceListFarmSM.h"
#include "Tarno/Field/FieldMonsterPlaceListMeetAgain.h"
#include "Tarno/Field/FieldMonsterPlaceListMetal.h"
#include "Tarno/Field/FieldMonsterPlaceListNetwork.h"
#include "Tarno/Field/FieldMonsterPlaceListSnowTera.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/KeyAreaTblWriter.h"

namespace {

using monster_test::kKindLarge;
using monster_test::kKindRank0;
using monster_test::kKindRank3;
using monster_test::kKindRank9;
using monster_test::MonsterFixture;
using Vop::Mobile::Vector3;
using List = FieldMonsterPlaceListBase;

class PlaceListKeyTest : public MonsterFixture {
protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    SynGame_FldMnsEncountReset();
  }
  void TearDown() override {
    SynGame_FldMnsEncountReset();
    MonsterFixture::TearDown();
  }
  // Returns the new point's position in monsterNulls, which is the number that tests compare with
  // GENERATE::pointIndex. The route is stored in pointId, and the farm area in the point's index
  // field. Among the attr bits used below, 1, 2 and 4 mark small, medium and large points, 8 a
  // group point, 16 a boss point and 64 a scout point.
  int addPoint(const Vector3& at, int route, int posId, uint32_t attr = 0, int area = 0) {
    FieldObjectPosData::OBJECT_POS_DATA d;
    d.pos = at;
    d.pointId = static_cast<int16_t>(route);
    d.posId = static_cast<int16_t>(posId);
    d.attr = attr;
    d.index = static_cast<int16_t>(area);
    pos.monsterNulls.push_back(d);
    return static_cast<int>(pos.monsterNulls.size()) - 1;
  }
  // Copies the points as they are now, so a point added later needs a new call. POINT::index is
  // the position in monsterNulls, not the area number that OBJECT_POS_DATA keeps in its own index
  // field.
  std::vector<List::POINT> points() const {
    std::vector<List::POINT> out;
    for (std::size_t i = 0; i < pos.monsterNulls.size(); ++i) {
      List::POINT p;
      p.posId = pos.monsterNulls[i].posId;
      p.route = pos.monsterNulls[i].pointId;
      p.pos = pos.monsterNulls[i].pos;
      p.index = static_cast<int>(i);
      out.push_back(p);
    }
    return out;
  }
  // A kind's encounter row, one-member group and single record, all with one id.
  void addKind(int id, int kind, int rate = 100, int moveType = 2) {
    FieldEncountData::ENCOUNT_TABLE_DATA row{};
    row.id = static_cast<int16_t>(id);
    row.groupMonsterId = static_cast<int16_t>(id);
    row.appearRate = static_cast<int16_t>(rate);
    data.AddEncountData(row);
    FieldEncountData::GROUP_MONSTER_DATA g{};
    g.id = static_cast<int16_t>(id);
    g.member[0].singleId = static_cast<uint16_t>(id);
    data.AddGroupMonsterData(g);
    FieldEncountData::SINGLE_MONSTER_DATA s = monster_test::record(kind);
    s.id = static_cast<int16_t>(id);
    s.moveType = static_cast<int16_t>(moveType);
    data.AddSingleMonsterData(s);
  }
  // The lambdas capture the fixture, so a context sees flags, items and points as they are when
  // Placement runs, not when the context was made. addNullData appends to the same pos that
  // posData points to, which lets an added entry become a placement point.
  List::Context context() {
    List::Context ctx;
    ctx.posData = &pos;
    ctx.encountFlagSet = [](int f) { return SynGame_GetFldMnsEncountFlg(f) != 0; };
    // The presence of the key counts, not its value: even an entry stored as false reads as a
    // taken item.
    ctx.itemFlagSet = [this](int f) { return takenItems.count(f) != 0; };
    ctx.addNullData = [this](const FieldObjectPosData::OBJECT_POS_DATA& d) { return pos.AddNullData(d); };
    return ctx;
  }

  FieldObjectPosData pos;
  FieldEncountData data;
  std::map<int, bool> takenItems;
};

// Only x is set, so with the player left at the origin the distance of an entry is simply its x.
// An item of -1 means that no item is tied to the entry.
FieldMonsterPlaceListAdditional::ADDITIONAL_POS_DATA added(float x, int group, bool flag, int item = -1) {
  FieldMonsterPlaceListAdditional::ADDITIONAL_POS_DATA e;
  e.point.pos = Vector3(x, 0, 0);
  e.groupMonsterId = group;
  e.useEncountFlag = flag;
  e.itemFlag = item;
  return e;
}

TEST_F(PlaceListKeyTest, AMetAdditionalEntryHoldsBackTheLaterOnesUntilItsSlotIsReused) {
  FieldMonsterPlaceListAdditional list;
  auto isSet = [](int f) { return SynGame_GetFldMnsEncountFlg(f) != 0; };
  auto set = [](int f, bool on) { SynGame_SetFldMnsEncountFlg(f, on); };
  // An entry's flag is 100 plus its slot, and AddPlaceList returns it: slots 0, 1 and 2 give 100,
  // 101 and 102.
  EXPECT_EQ(list.AddPlaceList(added(10, 1, true), isSet, set), 100);
  EXPECT_EQ(list.AddPlaceList(added(20, 2, true), isSet, set), 101);
  EXPECT_EQ(list.AddPlaceList(added(30, 3, true), isSet, set), 102);
  SynGame_SetFldMnsEncountFlg(101, true);
  std::vector<List::GENERATE> generated;
  // The pass goes through the slots in order and ends at the met one. Slot 0 is placed, slot 1 has
  // flag 101 set, and slot 2 is not reached although its own flag 102 is clear, so one record
  // comes out instead of two. The offered points are empty because this list brings its own.
  list.Placement({}, &generated, context());
  ASSERT_EQ(generated.size(), 1u);
  EXPECT_EQ(generated[0].groupMonsterId, 1);
  EXPECT_EQ(generated[0].encountFlag, 100);
  EXPECT_EQ(generated[0].pointIndex, 0) << "the entry's place became a placement point";

  // Reuse must clear flag 101 as well; if it stayed set, the new entry would count as met at once
  // and would go on holding back slot 2. With it clear, the next pass gives groups 1, 4 and 3 in
  // slot order.
  EXPECT_EQ(list.AddPlaceList(added(40, 4, true), isSet, set), 101) << "the met slot is reused";
  EXPECT_EQ(SynGame_GetFldMnsEncountFlg(101), 0);
  generated.clear();
  list.Placement({}, &generated, context());
  ASSERT_EQ(generated.size(), 3u);
  EXPECT_EQ(generated[1].groupMonsterId, 4);
  EXPECT_EQ(generated[2].groupMonsterId, 3);
  // Placed entries keep their point and are not placed twice.
  list.Placement({}, &generated, context());
  EXPECT_EQ(generated.size(), 3u);
}

TEST_F(PlaceListKeyTest, TheAdditionalListReusesTheLowestMetSlotAndRefusesWhenFull) {
  FieldMonsterPlaceListAdditional list;
  auto isSet = [](int f) { return SynGame_GetFldMnsEncountFlg(f) != 0; };
  auto set = [](int f, bool on) { SynGame_SetFldMnsEncountFlg(f, on); };
  for (int i = 0; i < FieldMonsterPlaceListAdditional::ADD_PLACEMENT_MONSTER_MAX; ++i)
    EXPECT_EQ(list.AddPlaceList(added(1, i, true), isSet, set), 100 + i);
  // Flags from 125 on would be past those the game records: the list is full.
  EXPECT_EQ(list.AddPlaceList(added(1, 99, true), isSet, set), -1);
  EXPECT_EQ(list.GetEntries().size(), 25u);
  SynGame_SetFldMnsEncountFlg(103, true);
  SynGame_SetFldMnsEncountFlg(107, true);
  // Slots 3 and 7 are both met, so the new entry could go to 103 or 107. The lowest one wins, and
  // the other keeps its flag for a later call.
  EXPECT_EQ(list.AddPlaceList(added(1, 50, true), isSet, set), 103);
  EXPECT_NE(SynGame_GetFldMnsEncountFlg(107), 0) << "the higher met slot stays met";
  SynGame_SetFldMnsEncountFlg(107, false);
  // Only an entry that uses its flag counts as met.
  FieldMonsterPlaceListAdditional plain;
  // This entry takes slot 0 without using flag 100. Setting that flag therefore does not free the
  // slot: the next entry goes to slot 1 and gets 101, and group 1 stays where it was.
  plain.AddPlaceList(added(1, 1, false), isSet, set);
  SynGame_SetFldMnsEncountFlg(100, true);
  EXPECT_EQ(plain.AddPlaceList(added(1, 2, true), isSet, set), 101);
  EXPECT_EQ(plain.GetEntries()[0].groupMonsterId, 1);
  SynGame_SetFldMnsEncountFlg(100, false);
}

// An added entry is placed with its own values when within reach and outside the circles; its
// record has no encounter row and no route, so its schedule block holds at every point.
TEST_F(PlaceListKeyTest, AnAddedEntryIsPlacedWithItsOwnValuesWithinReach) {
  FieldMonsterPlaceListAdditional list;
  auto near = added(1000.0f, 1, true, 5);
  near.battleValue = 8;
  near.schedule = {8, 45.0f, 17, 18};
  // These calls give no flag callbacks, so the slots are simply filled in call order and this
  // entry holds flag 100.
  list.AddPlaceList(near, nullptr, nullptr);
  // The limit is inclusive: 1000.0 is placed and 1000.5 is not. The entry at 10 lies in the circle
  // from 5 to 15, and the one at 20 is the plain case. Unlike a met entry, one that is too far off
  // or in a circle does not stop the pass, since the last entry is still placed.
  list.AddPlaceList(added(1000.5f, 2, false), nullptr, nullptr);
  list.AddPlaceList(added(10.0f, 3, false), nullptr, nullptr);
  list.AddPlaceList(added(20.0f, 4, false), nullptr, nullptr);
  List::Context ctx = context();
  ctx.prohibited = [](const Vector3& p) { return p.x > 5.0f && p.x < 15.0f; };
  std::vector<List::GENERATE> generated;
  list.Placement({}, &generated, ctx);
  ASSERT_EQ(generated.size(), 2u) << "beyond reach and in a circle: not placed";
  const List::GENERATE& g = generated[0];
  EXPECT_EQ(g.groupMonsterId, 1);
  EXPECT_FLOAT_EQ(g.distance, 1000.0f);
  EXPECT_EQ(g.encountFlag, 100);
  EXPECT_EQ(g.itemFlag, 5);
  EXPECT_EQ(g.battleValue, 8);
  EXPECT_EQ(g.encountId, -1);
  EXPECT_EQ(g.route, -1);
  EXPECT_EQ(g.schedule.appearType, 8);
  EXPECT_FLOAT_EQ(g.schedule.direction, 45.0f);
  EXPECT_EQ(g.schedule.mainAIFine, 17);
  EXPECT_EQ(g.schedule.mainAIBad, 18);
  EXPECT_EQ(generated[1].groupMonsterId, 4);
  EXPECT_EQ(generated[1].encountFlag, -1) << "an entry without a flag gives none";
  EXPECT_EQ(generated[1].itemFlag, -1);
}

TEST_F(PlaceListKeyTest, AnItemMonsterWhoseItemWasTakenNeverReturnsAndFarOnesWait) {
  FieldMonsterPlaceListAdditional list;
  // Each entry has one reason to stay away. The first is only 10 units off but its item flag 5 is
  // taken; the second has no item but stands 5000 units off.
  list.AddPlaceList(added(10, 1, false, 5), nullptr, nullptr);
  list.AddPlaceList(added(5000, 2, false), nullptr, nullptr);
  takenItems[5] = true;
  std::vector<List::GENERATE> generated;
  list.Placement({}, &generated, context());
  EXPECT_TRUE(generated.empty());
  EXPECT_TRUE(pos.monsterNulls.empty()) << "no point is added for an entry not placed";
}

TEST_F(PlaceListKeyTest, TheSnowGiantListJumpsOutOnThe31stCallFromHiddenRowsOnly) {
  addKind(1, kKindRank0, 1);  // the lowest positive rate still shows itself
  addKind(2, kKindRank0, 0);
  data.EncountRows()[0].route = 7;
  data.EncountRows()[1].route = 7;
  addPoint(Vector3(), 7, 1);
  FieldMonsterPlaceListSnowTera list(&data);
  std::vector<List::GENERATE> generated;
  List::Context ctx = context();
  bool pending = false;
  ctx.jumpOutPending = [&pending] { return pending; };
  // The first wait is fixed at 30 calls: none of them may place anything, and the 31st does. Only
  // then is a new wait drawn, from 30 up to but not including 60.
  for (int i = 0; i < 30; ++i) list.Placement(points(), &generated, ctx);
  EXPECT_TRUE(generated.empty());
  list.Placement(points(), &generated, ctx);
  ASSERT_EQ(generated.size(), 1u);
  EXPECT_EQ(generated[0].groupMonsterId, 2) << "rows with a positive rate never jump out";
  EXPECT_EQ(generated[0].schedule.appearType, 11);
  EXPECT_EQ(generated[0].pointIndex, -1);
  EXPECT_GE(list.GetInterval(), 30);
  EXPECT_LT(list.GetInterval(), 60);
  // While that one is not built, or a jump-out monster is on its way, nothing more comes.
  generated[0].route = -1;
  for (int i = 0; i < 61; ++i) list.Placement(points(), &generated, ctx);
  EXPECT_EQ(generated.size(), 1u);
  // State 3 lifts the block of the unbuilt record, which leaves jumpOutPending as the only reason
  // for the next 61 calls to place nothing.
  generated[0].state = 3;
  pending = true;
  for (int i = 0; i < 61; ++i) list.Placement(points(), &generated, ctx);
  EXPECT_EQ(generated.size(), 1u);
}

// A jump-out takes, for the first point whose route holds no record, the first hidden row of that
// route that is not absent at the current schedule point, with that point's block; one a pass.
TEST_F(PlaceListKeyTest, AJumpOutTakesTheFirstHiddenRowOfAFreeRouteAtTheCurrentPoint) {
  addKind(1, kKindRank0, 0);  // route 8, listed first
  addKind(2, kKindRank0, 0);  // route 7, absent at point 3
  addKind(3, kKindRank0, 0);  // route 7
  auto& rows = data.EncountRows();
  rows[0].route = 8;
  rows[1].route = 7;
  rows[2].route = 7;
  for (auto& r : rows)
    for (auto& b : r.schedule) b = {1, 0.0f, 1, 1};
  // The schedule array counts from 0 and schedulePoint from 1, so point 3 is block 2. Type 10
  // makes row 2 absent there, and the search goes on to row 3 of the same route.
  rows[1].schedule[2].appearType = 10;
  rows[2].schedule[2] = {5, 30.0f, 17, 18};
  addPoint(Vector3(), 7, 1);
  addPoint(Vector3(), 8, 1);
  List::Context ctx = context();
  ctx.schedulePoint = 3;
  FieldMonsterPlaceListSnowTera list(&data);
  std::vector<List::GENERATE> generated;
  // The points are offered with route 7 before route 8, and that order decides: row 1 of route 8
  // is first in the table, yet row 3 of route 7 comes out. Its direction and AI values are those
  // of block 2, while its appearType 5 is replaced by 11.
  for (int i = 0; i < 31; ++i) list.Placement(points(), &generated, ctx);
  ASSERT_EQ(generated.size(), 1u) << "one jump-out a pass";
  const List::GENERATE& g = generated[0];
  EXPECT_EQ(g.groupMonsterId, 3);
  EXPECT_EQ(g.route, 7);
  EXPECT_EQ(g.schedulePoint, 3);
  EXPECT_FLOAT_EQ(g.distance, 0.0f) << "near the player by its jump end point";
  EXPECT_EQ(g.schedule.appearType, 11);
  EXPECT_FLOAT_EQ(g.schedule.direction, 30.0f);
  EXPECT_EQ(g.schedule.mainAIFine, 17);
  EXPECT_EQ(g.schedule.mainAIBad, 18);
  // Built and on its way no more: route 7 still holds its record, so route 8 is next.
  generated[0].state = 3;
  // An attempt comes one call after the wait has run out, hence the <= in the condition. The bound
  // is read anew in each round; if the attempt draws a longer wait, the extra calls still fall
  // inside that new wait and place nothing more.
  for (int i = 0; i <= list.GetInterval(); ++i) list.Placement(points(), &generated, ctx);
  ASSERT_EQ(generated.size(), 2u);
  EXPECT_EQ(generated[1].groupMonsterId, 1);
}

// The wait between attempts is 30 to 59 calls.
TEST_F(PlaceListKeyTest, TheJumpOutIntervalSpansThirtyToFiftyNineCalls) {
  int low = 1000, high = -1;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    Vop::Random::SetSeed(seed * 7368787u);
    FieldMonsterPlaceListSnowTera list(&data);
    std::vector<List::GENERATE> generated;
    // There are no rows and no points here, yet the interval changes with the seed, so the wait is
    // drawn even when nothing can jump out.
    for (int i = 0; i < 31; ++i) list.Placement(points(), &generated, context());
    low = std::min(low, list.GetInterval());
    high = std::max(high, list.GetInterval());
  }
  // Both ends must turn up exactly. With 30 possible values and 300 seeds, the chance of missing a
  // given one is (29/30)^300, about 0.00004, and the fixed seeds make the outcome the same in
  // every run.
  EXPECT_EQ(low, 30);
  EXPECT_EQ(high, 59);
}

TEST_F(PlaceListKeyTest, MetalClassesAreDrawnByTheirRate) {
  // The argument is the value of event number flag 0, as a later test shows by setting it to 4 and
  // reading stage 2. The values 3 and 4 lie on the two sides of the border between stages 1 and 2.
  EXPECT_EQ(FieldMonsterPlaceListMetal::StageOf(200), 3);
  EXPECT_EQ(FieldMonsterPlaceListMetal::StageOf(4), 2);
  EXPECT_EQ(FieldMonsterPlaceListMetal::StageOf(3), 1);
  addKind(1, kKindRank0, 10);
  addKind(2, kKindRank0, 30);
  FieldMonsterPlaceListMetal list(&data);
  list.Create();
  SynRnd_SetRandSeed(99);
  int seen[2] = {};
  for (int i = 0; i < 8000; ++i) ++seen[list.GetCalcMetalIndex()];
  // Rates 10 and 30 share the 8000 draws as 1 to 3, so about 2000 and 6000 are expected.
  EXPECT_NEAR(seen[1] / static_cast<double>(seen[0]), 3.0, 0.3);
  // A second row of rate 30 shares its class's draws.
  addKind(3, kKindRank0, 30);
  // The metal list is built by Create, so it has to be taken down and built again before it can
  // hold the third row.
  list.Destroy();
  list.Create();
  int byClass[2] = {};
  for (int i = 0; i < 8000; ++i) ++byClass[list.GetMetalList()[static_cast<std::size_t>(list.GetCalcMetalIndex())].rate == 30];
  // The classes weigh 10 and 30, so the second should take 30 / 40 = 0.75 of the draws however
  // many rows it has. If each row were weighed by itself the share would be 60 / 70, about 0.86,
  // far outside the tolerance.
  EXPECT_NEAR(byClass[1] / 8000.0, 0.75, 0.03);
}

TEST_F(PlaceListKeyTest, MeetAgainClearsSmallAndMediumPointsAroundALargeMonster) {
  const int large = addPoint(Vector3(), 0, 1, 4);
  const int s219 = addPoint(Vector3(219, 0, 0), 0, 2, 1);
  const int s221 = addPoint(Vector3(221, 0, 0), 0, 3, 1);
  const int m249 = addPoint(Vector3(0, 0, 249.9f), 0, 4, 2);
  const int m251 = addPoint(Vector3(0, 0, 251), 0, 5, 2);
  FieldMonsterPlaceListMeetAgain list(&data, false, nullptr);
  list.SetPosData(&pos);
  // The lists hold point numbers by size: small, medium, large and a fourth that is empty here.
  // The cleared radius depends on the size of the neighbour. A small point goes at 219 and stays
  // at 221; a medium one goes at 249.9 and stays at 251.
  FieldMonsterPlaceListMeetAgain::SizeLists lists{{{s219, s221}, {m249, m251}, {large}, {}}};
  list.EraseSizeNullListGPlace(&lists, large);
  EXPECT_EQ(lists[0], (std::vector<int>{s221}));
  EXPECT_EQ(lists[1], (std::vector<int>{m251}));
}

TEST_F(PlaceListKeyTest, TheNetworkBossIsPlacedAtAnyDistance) {
  addKind(1, kKindRank0);
  addPoint(Vector3(5000, 0, 0), 0, 3, 1 | 16);
  addPoint(Vector3(100, 0, 0), 0, 4, 1);
  addPoint(Vector3(9000, 0, 0), 2, 3, 0);
  FieldMonsterPlaceListNetwork list(&data, nullptr);
  // Point 0 is the only one with boss bit 16, so its posId 3 is chosen. Point 2 shares that posId
  // on another route without any attribute bits, and Placement still uses it: the posId decides,
  // not the point.
  list.SetPosDataList(kKindRank0, &pos);
  ASSERT_EQ(list.GetPlaced().size(), 1u);
  std::vector<List::GENERATE> generated;
  // The two points lie 5000 and 9000 units from the player at the origin, well past the 1000 at
  // which the other lists in these tests stop.
  list.Placement(points(), &generated, context());
  ASSERT_EQ(generated.size(), 2u) << "every point of the chosen posId";
  EXPECT_EQ(generated[0].pointIndex, 0);
  EXPECT_EQ(generated[1].pointIndex, 2);
  EXPECT_EQ(generated[0].encountFlag, -1);

  // Only a boss point takes the boss, and the entry holds the next running encounter flag.
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SynRnd_SetRandSeed(seed * 1000003u);
    // Called with false, GetFldMnsEncountIdx only reads the next flag number. SetPosDataList takes
    // exactly that number for the boss and moves the counter on by one.
    const unsigned next = SynGame_GetFldMnsEncountIdx(false);
    FieldMonsterPlaceListNetwork again(&data, nullptr);
    again.SetPosDataList(kKindRank0, &pos);
    ASSERT_EQ(again.GetPlaced().size(), 1u);
    EXPECT_EQ(again.GetPlaced()[0].posId, 3) << seed;
    EXPECT_EQ(again.GetPlaced()[0].encountFlag, static_cast<int>(next)) << seed;
    EXPECT_EQ(SynGame_GetFldMnsEncountIdx(false), next + 1);
  }
}

// Metal worlds take the rows of the current stage (and those without one); every free point
// within the placement distance draws a row, and no route is walked.
TEST_F(PlaceListKeyTest, MetalRowsOfOtherStagesStayOutAndEveryNearFreePointDrawsOne) {
  const struct {
    int id, eventFlag;
  } rows[] = {{1, 0}, {2, 2}, {3, 3}, {4, -1}, {5, 1}};
  for (const auto& r : rows) {
    addKind(r.id, kKindRank0, 10 * r.id);
    data.EncountRows().back().eventFlag = static_cast<int16_t>(r.eventFlag);
  }
  // The value 4 means stage 2, so the rows with event flag 2 stay, as do those with 0 and -1,
  // which name no stage. Rows 3 and 5 belong to stages 3 and 1 and drop out, leaving the ids 1, 2
  // and 4.
  SynGame_SetEvtNumFlg(0, 4);
  FieldMonsterPlaceListMetal list(&data);
  // One record is there from the start and is given the point at 500 below, so that point counts
  // as occupied.
  std::vector<List::GENERATE> generated(1);
  List::Context ctx = context();
  addPoint(Vector3(999, 0, 0), 1, 1);
  addPoint(Vector3(1001, 0, 0), 1, 1);
  generated[0].pointIndex = addPoint(Vector3(500, 0, 0), 1, 1);
  addPoint(Vector3(10, 0, 0), 1, 1);
  ctx.prohibited = [](const Vector3& at) { return at.x == 10.0f; };
  list.Placement(points(), &generated, ctx);
  EXPECT_EQ(generated.size(), 1u) << "no rows, nothing placed";

  list.Create();
  // The event number changes after Create and the stage stays 2: the list keeps the stage it took
  // and does not read it again.
  SynGame_SetEvtNumFlg(0, 0);
  EXPECT_EQ(list.GetStage(), 2);
  std::vector<int> ids;
  for (const auto& m : list.GetMetalList()) ids.push_back(m.encountId);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 4}));
  // Of the four points only the one at 999 is left: 1001 is too far, 500 is occupied and 10 is
  // prohibited. The row is drawn at random, so any of the three ids may stand there, and its route
  // is -1 since the point's own route 1 plays no part.
  list.Placement(points(), &generated, ctx);
  ASSERT_EQ(generated.size(), 2u);
  EXPECT_EQ(generated[1].pointIndex, 0);
  EXPECT_EQ(generated[1].route, -1);
  EXPECT_FLOAT_EQ(generated[1].distance, 999.0f);
  EXPECT_EQ(generated[1].groupMonsterId, generated[1].encountId);
  EXPECT_TRUE(generated[1].encountId == 1 || generated[1].encountId == 2 || generated[1].encountId == 4);
}

// The first meet-again variant stands large kinds on large points of route 0 and clears the
// space around them, then the small and medium kinds on their own points; a giant finds none.
TEST_F(PlaceListKeyTest, TheFirstMeetAgainVariantSortsRouteZerosPointsBySize) {
  addKind(1, kKindRank0);
  addKind(2, kKindRank3);
  addKind(3, kKindLarge);
  addKind(4, kKindRank9);
  // The large kind takes this point first. That clears the small point 100 units away and the
  // medium one 200 away, so posId 3 and posId 5 are left for the other sizes. The last point
  // carries the three size bits but belongs to route 1, so it must never be chosen.
  addPoint(Vector3(0, 0, 0), 0, 1, 4);
  addPoint(Vector3(100, 0, 0), 0, 2, 1);
  addPoint(Vector3(1000, 0, 0), 0, 3, 1);
  addPoint(Vector3(0, 0, 200), 0, 4, 2);
  addPoint(Vector3(0, 0, 1000), 0, 5, 2);
  addPoint(Vector3(3000, 0, 0), 1, 6, 1 | 2 | 4);
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SynRnd_SetRandSeed(seed * 1000003u);
    FieldMonsterPlaceListMeetAgain list(&data, false, nullptr);
    list.SetPosData(&pos);
    // The leading 0 stands for no kind and is passed over, and the giant at the end gets no point.
    // The expected pairs show the order of work: large, then small, then medium.
    list.SetKinds({0, kKindRank0, kKindRank3, kKindLarge, kKindRank9});
    list.Create();
    std::vector<std::pair<int, int>> placed;
    for (const auto& e : list.GetPlaced()) placed.push_back({e.singleId, e.posId});
    EXPECT_EQ(placed, (std::vector<std::pair<int, int>>{{3, 1}, {1, 3}, {2, 5}})) << seed;
  }
}

// The second variant stands its giant alone on route 0's first point; a giant of kind 896 keeps
// the field models, any other switches to battle models, and its world keeps monsters far out.
TEST_F(PlaceListKeyTest, TheSecondMeetAgainVariantStandsItsGiantOnRouteZerosFirstPoint) {
  romgen::EnmyKindTblWriter w;
  const struct {
    int kind;
    unsigned size;
  } kinds[] = {{kKindRank0, 0}, {kKindRank3, 3}, {kKindRank9, 9}, {896, 9}};
  for (const auto& k : kinds) {
    romgen::EnmyKindRow row;
    row.sizeClass = k.size;
    row.footSe = 1;
    w.set(k.kind, row);
  }
  // The kind table is written and read again here because this test needs kind 896 to be a giant,
  // size class 9, next to kKindRank9.
  m_files.write("EnmyKindTbl.bin", w.bytes());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  addKind(1, kKindRank3);
  addKind(2, kKindRank9);
  addKind(3, 896);
  addPoint(Vector3(300, 0, 0), 1, 7);
  addPoint(Vector3(5, 0, 0), 0, 4);
  addPoint(Vector3(9, 0, 0), 0, 5);
  const struct {
    std::vector<int> kinds;
    int single;
    bool battle;
  } cases[] = {{{0, kKindRank3, kKindRank9, 896}, 2, true}, {{0, 896, kKindRank9}, 3, false}, {{kKindRank3}, -1, true}};
  for (const auto& c : cases) {
    FieldMonsterPlaceListMeetAgain list(&data, true, nullptr);
    list.SetPosData(&pos);
    int calls = 0;
    bool battle = false;
    List::Hooks h;
    h.useBattleModels = [&](bool b) {
      ++calls;
      battle = b;
    };
    // Create is what calls the hook, so the hooks have to be set before it.
    list.SetHooks(h);
    list.SetKinds(c.kinds);
    list.Create();
    EXPECT_EQ(calls, 1) << c.single;
    EXPECT_EQ(battle, c.battle) << c.single;
    if (c.single < 0) {
      EXPECT_TRUE(list.GetPlaced().empty());
      continue;
    }
    ASSERT_EQ(list.GetPlaced().size(), 1u);
    EXPECT_EQ(list.GetPlaced()[0].singleId, c.single);
    EXPECT_EQ(list.GetPlaced()[0].posId, 4) << "route 0's first point";
    List::Context ctx = context();
    // From 30000 the giant's point at x = 5 is 29995 units away, within the second variant's
    // 35000. Its pointIndex is 1 because a point of route 1 was added before it.
    ctx.playerPos = Vector3(30000, 0, 0);
    std::vector<List::GENERATE> generated;
    list.Placement(points(), &generated, ctx);
    ASSERT_EQ(generated.size(), 1u) << "placed up to 35000 away";
    EXPECT_EQ(generated[0].pointIndex, 1);
    EXPECT_EQ(generated[0].encountId, c.single);
  }
  // Without a point on route 0 the switches stay as they are.
  FieldObjectPosData none;
  FieldMonsterPlaceListMeetAgain empty(&data, true, nullptr);
  empty.SetPosData(&none);
  int calls = 0;
  List::Hooks h;
  h.useBattleModels = [&calls](bool) { ++calls; };
  empty.SetHooks(h);
  empty.SetKinds({kKindRank9});
  // The hook is reached only once route 0 has offered a point, so an empty map leaves the models
  // alone even though a giant is among the kinds.
  empty.Create();
  EXPECT_EQ(calls, 0);

  const struct {
    bool second;
    float fade, invMin, invMax;
    int place;
  } dists[] = {{true, 25000.0f, 660.0f, 4700.0f, 35000}, {false, 550.0f, 200.0f, 500.0f, 1000}};
  for (const auto& d : dists) {
    FieldMonsterPlaceListMeetAgain list(&data, d.second, nullptr);
    EXPECT_FLOAT_EQ(list.GetFadeDistance(kKindRank0), d.fade) << d.second;
    EXPECT_FLOAT_EQ(list.GetPlayerInvasionAreaMin(), d.invMin) << d.second;
    EXPECT_FLOAT_EQ(list.GetPlayerInvasionAreaMax(), d.invMax) << d.second;
    EXPECT_EQ(list.GetmPlacementDistance(), d.place) << d.second;
  }
}

// A boss whose kind the network key names.
class TestNetworkCalc : public FieldNetworkKeyCalculator {
public:
  int boss = kKindRank3;
  int GetBossSymbolMonsterKind() const override { return boss; }
};

// The fixed key archives: only the group leaders come, nobody flees in a meet-again world, and
// the network boss walks without noticing the player or reacting to gestures.
TEST_F(PlaceListKeyTest, KeyArchivesKeepTheLeadersAndCalmTheNetworkBoss) {
  // SetEncountData changes the tables in place, so they are built anew before each list. The
  // groups name each other's singles in slots 1 and 2, which gives the list something to remove in
  // both groups and in different slots.
  auto fill = [this] {
    data = FieldEncountData();
    addKind(1, kKindRank0);
    addKind(2, kKindRank3);
    data.GroupRows()[0].member[1].singleId = 2;
    data.GroupRows()[1].member[2].singleId = 1;
    for (auto& r : data.EncountRows())
      for (auto& b : r.schedule) b.mainAIFine = b.mainAIBad = 5;
    for (auto& m : data.SingleRows()) {
      m.escapeAIType = 104;
      m.cautSearchType = 3;
    }
  };
  std::vector<std::string> loaded;
  List::Hooks h;
  // The hook only notes the key and loads nothing, so the lists go on to work with the tables that
  // fill prepared. A null key is noted as the map's own data.
  h.load = [&loaded](const char* key) { loaded.push_back(key != nullptr ? key : "map"); };
  // Slot 0 is the leader and is left out of the check; the slots after it must have been emptied.
  auto leadersOnly = [this] {
    for (const auto& g : data.GroupRows())
      for (int i = 1; i < FieldEncountData::kGroupMembers; ++i) EXPECT_EQ(g.member[i].singleId, 0) << g.id;
  };
  for (bool second : {false, true}) {
    fill();
    FieldMonsterPlaceListMeetAgain meet(&data, second, nullptr);
    meet.SetHooks(h);
    meet.SetEncountData();
    leadersOnly();
    for (const auto& m : data.SingleRows()) EXPECT_EQ(m.escapeAIType, 101) << m.id;
  }
  fill();
  TestNetworkCalc calc;
  FieldMonsterPlaceListNetwork net(&data, &calc);
  net.SetHooks(h);
  net.SetEncountData();
  // The order follows the calls: the first meet-again variant loads KEY01, the second KEY02 and
  // the network list KEY01 again.
  EXPECT_EQ(loaded, (std::vector<std::string>{"KEY01", "KEY02", "KEY01"}));
  leadersOnly();
  for (const auto& r : data.EncountRows())
    for (const auto& b : r.schedule) {
      // The boss kind named by the calculator is kKindRank3, which leads group 2 through single 2.
      // Only that encounter row has its AI values changed from 5 to 1; row 1 must come through
      // untouched.
      EXPECT_EQ(b.mainAIFine, r.id == 2 ? 1 : 5) << r.id;
      EXPECT_EQ(b.mainAIBad, r.id == 2 ? 1 : 5) << r.id;
    }
  for (const auto& m : data.SingleRows()) {
    const bool boss = m.kind == kKindRank3;
    EXPECT_EQ(m.cautSearchType, boss ? 12 : 3) << m.id;
    EXPECT_EQ(m.reactDance, boss ? 0 : 1) << m.id;
    EXPECT_EQ(m.reactShock, boss ? 0 : 1) << m.id;
    EXPECT_EQ(m.reactWhistle, boss ? 0 : 1) << m.id;
    EXPECT_EQ(m.escapeAIType, 104) << "the network key leaves escapes alone";
  }
}

// A calculator whose mission and targets the test sets.
class TestCustomCalc : public FieldCustomKeyCalculator {
public:
  TestCustomCalc() : FieldCustomKeyCalculator(KEY_CALCULATOR_CUSTOM) {}
  // One target kind answers both the mop-up and the subdue question, so a test changes the kind's
  // part by setting mission alone. The list holds a pointer to the calculator, and a change here
  // takes effect at the next Create.
  int mission = 1, mopUp = 2, target = kKindRank0;
  int GetMissionType() const override { return mission; }
  int GetMopUpNum() const override { return mopUp; }
  int GetMopUpTargetMonsterKind() const override { return target; }
  int GetSubdueTargetMonsterKind() const override { return target; }
};

TEST_F(PlaceListKeyTest, KeyWorldMissionsPlaceTheirTargets) {
  addKind(1, kKindRank0);
  TestCustomCalc calc;
  // The points go on the route that equals the key's section number; the mission lists draw only
  // from that section.
  const int section = calc.GetUseMapSectionNo();
  for (int i = 0; i < 4; ++i) addPoint(Vector3(100.0f * static_cast<float>(i), 0, 0), section, i + 1, 1 | 32 | 128);
  FieldMonsterPlaceListCustom::Links links;
  links.calc = &calc;
  std::vector<const Vector3*> boss;
  // Notes the reported positions in order, with null for a marker that is taken away.
  links.setBossPos = [&boss](const Vector3* p) { boss.push_back(p); };
  FieldMonsterPlaceListCustom list(&data, links);
  list.SetPosData(&pos);
  // Mop-up of two: the targets only, as the section's record gives no other monsters.
  list.Create();
  ASSERT_EQ(list.GetPlaced().size(), 2u);
  // Flag 1 marks an entry as the mission's target and 0 as an ordinary monster;
  // RePlacementTargetMonster relies on that difference in a later test. The two targets need flags
  // of their own, or meeting one would count for both.
  for (const List::RANDOM_POS_DATA& e : list.GetPlaced()) EXPECT_EQ(e.flag, 1);
  EXPECT_NE(list.GetPlaced()[0].encountFlag, list.GetPlaced()[1].encountFlag);
  // Missions 9-11 place nothing.
  for (int m : {9, 10, 11}) {
    calc.mission = m;
    // Create starts from an empty table: the two entries of the mission before are gone although
    // the same list is used.
    list.Create();
    EXPECT_TRUE(list.GetPlaced().empty()) << m;
  }
  // A subdue mission without a boss point places no boss and clears the marker.
  calc.mission = 0;
  list.Create();
  EXPECT_TRUE(list.GetPlaced().empty());
  // Exactly one report so far means that the earlier mop-up and missions 9 to 11 never touched the
  // boss marker.
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_EQ(boss[0], nullptr);
  // With a boss point the marker goes there and the points around it are kept free.
  addPoint(Vector3(1000, 0, 0), section, 9, 1 | 16 | 128);
  list.Create();
  ASSERT_EQ(list.GetPlaced().size(), 1u);
  EXPECT_EQ(list.GetPlaced()[0].posId, 9);
  // This Create reports twice. The last report is the one that must name the new point, so the
  // marker ends there whatever came before.
  ASSERT_EQ(boss.size(), 3u);
  ASSERT_NE(boss[2], nullptr);
  EXPECT_FLOAT_EQ(boss[2]->x, 1000.0f);
}

// A calculator that also names the scout target, its number and the key's area.
class TestTargetCalc : public TestCustomCalc {
public:
  int scouts = 2, areaId = 0;
  int GetScoutTargetMonsterKind() const override { return target; }
  int GetScoutTargetMonsterNum() const override { return scouts; }
  int GetUseAreaDataId() const override { return areaId; }
};

// The mission tunes the fixed archive's monsters: the subdue target stands still unnoticing,
// the scout target notices and runs at double speed, the chases run a tenth faster; the last
// stages of an end-contents key keep the archive as it is.
TEST_F(PlaceListKeyTest, TheMissionTunesTheKeyArchivesMonsters) {
  struct Want {
    int caut, cautionAI;
    float step, speed;
    bool calmed;
  };
  // These are the values of an untouched archive. Speeds are worked out from them: mission 6
  // doubles 2.0 and 3.0 to 4.0 and 6.0, and missions 3, 7 and 8 raise them to 2.2 and 3.3. Of ten
  // end-contents stages, counts 2 and 9 leave everything at these values even in mission 0, while
  // count 3 is tuned as usual.
  const Want plain{3, 1, 2.0f, 3.0f, false};
  const struct {
    int mission, stageCount;
    Want target, other;
  } cases[] = {
      {0, 0, {12, 1, 2.0f, 3.0f, true}, plain},
      {6, 0, {1, 4, 4.0f, 6.0f, false}, plain},
      {3, 0, {3, 1, 2.2f, 3.3f, false}, {3, 1, 2.2f, 3.3f, false}},
      {7, 0, {3, 1, 2.2f, 3.3f, false}, {3, 1, 2.2f, 3.3f, false}},
      {8, 0, {2, 1, 2.2f, 3.3f, false}, {3, 1, 2.2f, 3.3f, false}},  // the other waits in motion 8
      {1, 0, plain, plain},
      {0, 2, plain, plain},   // end-contents stage 2 of 10
      {0, 9, plain, plain},   // the last but one
      {0, 3, {12, 1, 2.0f, 3.0f, true}, plain},
  };
  for (const auto& c : cases) {
    data = FieldEncountData();
    addKind(1, kKindRank0);
    addKind(2, kKindRank3);
    // The second member exists to see whether it is removed: a calmed target must come without it,
    // and in the other cases it has to stay.
    data.GroupRows()[0].member[1].singleId = 2;
    data.EncountRows()[1].schedule[0].mainAIFine = 8;
    for (auto& m : data.SingleRows()) m.cautSearchType = 3;
    TestTargetCalc calc;
    calc.mission = c.mission;
    FieldMonsterPlaceListCustom::Links links;
    links.calc = &calc;
    // The hook is set only for cases that have a stage; without it the key counts as an ordinary
    // one and the mission alone decides.
    if (c.stageCount > 0) links.endContentsStage = [&c](int* count, int* total) {
      *count = c.stageCount;
      *total = 10;
      return true;
    };
    FieldMonsterPlaceListCustom list(&data, links);
    list.SetEncountData();
    for (int i = 0; i < 2; ++i) {
      const Want& w = i == 0 ? c.target : c.other;
      const FieldEncountData::SINGLE_MONSTER_DATA& m = data.SingleRows()[static_cast<std::size_t>(i)];
      const FieldEncountData::ENCOUNT_TABLE_DATA& row = data.EncountRows()[static_cast<std::size_t>(i)];
      const std::string what = "mission " + std::to_string(c.mission) + " stage " + std::to_string(c.stageCount) +
                               (i == 0 ? " target" : " other");
      EXPECT_EQ(m.cautSearchType, w.caut) << what;
      EXPECT_EQ(m.cautionAIType, w.cautionAI) << what;
      EXPECT_NEAR(m.cautStepBase, w.step, 1e-4f) << what;
      EXPECT_NEAR(m.cautMoveSpeed, w.speed, 1e-4f) << what;
      EXPECT_EQ(m.reactDance == 0 && m.reactShock == 0 && m.reactWhistle == 0, w.calmed) << what;
      // A calmed row is checked in its first block only. For a row that is not calmed, no block
      // may hold the set of appearType 9 with both AI values 1.
      for (const auto& b : row.schedule) {
        EXPECT_EQ(b.appearType == 9 && b.mainAIFine == 1 && b.mainAIBad == 1, w.calmed) << what;
        if (w.calmed) break;
      }
    }
    EXPECT_EQ(data.GroupRows()[0].member[1].singleId, c.target.calmed ? 0 : 2) << "the boss comes alone";
  }
}

// Scout targets stand on scout points; only a met target, never another met monster, is
// brought back for the mission, and a met monster stays away from the placement.
TEST_F(PlaceListKeyTest, ScoutTargetsStandOnScoutPointsAndOnlyAMetTargetComesBack) {
  addKind(1, kKindRank0);
  TestTargetCalc calc;
  calc.mission = 6;
  const int section = calc.GetUseMapSectionNo();
  for (int i = 0; i < 3; ++i) addPoint(Vector3(100.0f * static_cast<float>(i), 0, 0), section, i + 1, 1 | 32 | 128);
  // These points carry scout bit 64 and posIds 11 to 13, while the ones above have 1 to 3. A posId
  // over 10 therefore proves that the scouts chose by the bit and did not simply take the nearest
  // points.
  for (int i = 0; i < 3; ++i) addPoint(Vector3(100.0f * static_cast<float>(i), 0, 500), section, i + 11, 1 | 64 | 128);
  FieldMonsterPlaceListCustom::Links links;
  links.calc = &calc;
  FieldMonsterPlaceListCustom list(&data, links);
  list.SetPosData(&pos);
  list.Create();
  ASSERT_EQ(list.GetPlaced().size(), 2u);
  for (const List::RANDOM_POS_DATA& e : list.GetPlaced()) {
    EXPECT_GT(e.posId, 10) << "a scout point";
    EXPECT_EQ(e.flag, 1);
  }
  std::vector<int> exclude;
  // Adds one ordinary monster behind the two scouts on the first three points, so entries 0 and 1
  // stay the targets and entry 2 is the other.
  list.SetRandomPosDataList({0, 1, 2}, {kKindRank0}, 3, &exclude);
  ASSERT_EQ(list.GetPlaced().size(), 3u);
  const List::RANDOM_POS_DATA other = list.GetPlaced()[2], scout = list.GetPlaced()[0];
  ASSERT_EQ(other.flag, 0);
  SynGame_SetFldMnsEncountFlg(other.encountFlag, true);
  // Both kinds of entry are tried with their flag set. The ordinary one has flag 0 in the table
  // and must stay met; the scout has flag 1 and its encounter flag is cleared, which lets it be
  // placed again.
  list.RePlacementTargetMonster();
  EXPECT_NE(SynGame_GetFldMnsEncountFlg(other.encountFlag), 0) << "not a target";
  SynGame_SetFldMnsEncountFlg(scout.encountFlag, true);
  list.RePlacementTargetMonster();
  EXPECT_EQ(SynGame_GetFldMnsEncountFlg(scout.encountFlag), 0);

  // The met one (the other) stays away; the rest stand on their points.
  std::vector<List::GENERATE> generated;
  list.Placement(points(), &generated, context());
  // Three entries less the one still met leave two. Distance plays no part: the farthest scout
  // point, at (200, 500), is about 539 units from the player.
  ASSERT_EQ(generated.size(), 2u);
  for (const List::GENERATE& g : generated) EXPECT_NE(pos.monsterNulls[static_cast<std::size_t>(g.pointIndex)].posId, other.posId);
}

// The filling adds medium monsters up to three, however many the section wants.
TEST_F(PlaceListKeyTest, TheFillingStopsAtThreeMediumMonsters) {
  addKind(1, kKindRank3);
  std::vector<int> pts;
  for (int i = 0; i < 8; ++i) pts.push_back(addPoint(Vector3(300.0f * static_cast<float>(i), 0, 0), 0, i + 1, 2 | 128));
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SynRnd_SetRandSeed(seed * 1000003u);
    FieldMonsterPlaceListCustom list(&data, {});
    list.SetPosData(&pos);
    std::vector<int> exclude;
    // Eight fitting points are free and ten monsters are asked for, so neither number can explain
    // a result of three; the limit belongs to the medium size itself.
    list.SetRandomPosDataList(pts, {kKindRank3}, 10, &exclude);
    EXPECT_EQ(list.GetPlaced().size(), 3u) << seed;
  }
}

// The points around a boss are kept free within 300 units, or 200 in a key area of size 0.
TEST_F(PlaceListKeyTest, TheBossKeepsItsSurroundingsFreeByTheAreasSize) {
  addKind(1, kKindRank0);
  const int bossAt = addPoint(Vector3(1000, 0, 0), 3, 9, 1 | 16 | 128);
  const int n150 = addPoint(Vector3(1000, 0, 150), 3, 1, 1 | 128);
  const int n250 = addPoint(Vector3(1250, 0, 0), 3, 2, 1 | 128);
  // This point is exactly 300 above the boss. It counts as inside at a radius of 300, so the limit
  // is inclusive, and it drops out at 200, so height is part of the distance.
  const int n300 = addPoint(Vector3(1000, 300, 0), 3, 3, 1 | 128);
  addPoint(Vector3(3000, 0, 0), 3, 4, 1 | 128);
  addPoint(Vector3(1100, 0, 0), 4, 5, 1 | 128);  // another section
  const struct {
    int areaId;
    unsigned size;
    std::vector<int> kept;
  } cases[] = {{0, 0, {bossAt, n150, n250, n300}}, {1, 1, {bossAt, n150, n250, n300}}, {1, 0, {bossAt, n150}}};
  for (const auto& c : cases) {
    romgen::KeyAreaTblWriter areas;
    areas.set(0, {c.size, "ABC", 3, 1, 0});
    m_files.write("KeyAreaTbl.bin", areas.bytes());
    Key::ReadAllData();
    FieldMonsterPlaceListCustom list(&data, {});
    list.SetPosData(&pos);
    std::vector<int> exclude;
    list.SetBossPosDataList(3, kKindRank0, &exclude, c.areaId);
    EXPECT_EQ(exclude, c.kept) << c.areaId << " size " << c.size;
  }
  // The key tables are global, so they are emptied here before another test can read this one's
  // area.
  Key::ClearAllData();
}

TEST_F(PlaceListKeyTest, AKindsHitTypeChoosesItsPointBits) {
  addKind(1, kKindRank0);
  FieldMonsterPlaceListCustom list(&data, {});
  // Types 2 to 5 have one bit each: 128, 512, 256 and 1024. Type 1 takes the four together, 128 +
  // 256 + 512 + 1024 = 1920. Types 7 to 11 join two of them, such as 640 = 128 + 512, and types 12
  // and 13 three. Types 0, 6, 14 and 15 give no bit at all.
  const int masks[16] = {0, 1920, 128, 512, 256, 1024, 0, 640, 384, 1152, 1536, 1280, 1664, 1408, 0, 0};
  for (int type = 0; type < 16; ++type) {
    data.SingleRows().back().moveType = static_cast<int16_t>(type);
    EXPECT_EQ(list.GetHitAttr(kKindRank0), masks[type]) << "hit type " << type;
  }
}

TEST_F(PlaceListKeyTest, EightOfTenMetFlagsReviveOnePerPassSevenDoNot) {
  FieldMonsterPlaceListCustom list(&data, {});
  // After a reset the counter stands at 1. Nine advancing calls bring it to 10, which is the
  // number the met flags are measured against.
  for (int i = 1; i < 10; ++i) SynGame_GetFldMnsEncountIdx(true);
  ASSERT_EQ(SynGame_GetFldMnsEncountIdx(false), 10u);
  auto setCount = [] {
    int n = 0;
    for (int f = 0; f < 10; ++f) n += SynGame_GetFldMnsEncountFlg(f) != 0;
    return n;
  };
  // Seven met flags out of ten release nothing. The eighth brings the share to 80 percent, and the
  // next check clears a single flag, which takes the count back to seven and below the limit
  // again.
  for (int f = 1; f <= 7; ++f) SynGame_SetFldMnsEncountFlg(f, true);
  list.CheckEncountFlgRelease();
  EXPECT_EQ(setCount(), 7);
  SynGame_SetFldMnsEncountFlg(8, true);
  list.CheckEncountFlgRelease();
  EXPECT_EQ(setCount(), 7);
}

TEST_F(PlaceListKeyTest, ALargeKindIsPlacedOnceAndGroupKindsUseGroupPoints) {
  addKind(1, kKindLarge);
  addKind(2, kKindRank0);
  data.GroupRows()[1].member[1].singleId = 2;  // kind 10 comes as a pack
  std::vector<int> pts;
  // These six points suit both the small and the large kind, so there is room for far more than
  // one of each. The large kind still comes once, and the pack ignores them because only the point
  // with bit 8 is meant for groups.
  for (int i = 0; i < 6; ++i) pts.push_back(addPoint(Vector3(50.0f * static_cast<float>(i), 0, 0), 0, i + 1, 1 | 4 | 128));
  pts.push_back(addPoint(Vector3(0, 0, 500), 0, 20, 8 | 128));
  FieldMonsterPlaceListCustom list(&data, {});
  list.SetPosData(&pos);
  std::vector<int> exclude;
  list.SetRandomPosDataList(pts, {kKindLarge, kKindRank0}, 20, &exclude);
  int large = 0, pack = 0;
  for (const List::RANDOM_POS_DATA& e : list.GetPlaced()) {
    large += e.singleId == 1;
    if (e.singleId == 2) {
      ++pack;
      EXPECT_EQ(e.posId, 20) << "a group kind stands on the group point";
    }
  }
  EXPECT_EQ(large, 1);
  EXPECT_EQ(pack, 1);
}

// The farm's shuffles take their seed from the game's random numbers: the same seed, the same farm.
TEST_F(PlaceListKeyTest, TheFarmShuffleIsSeededByOneDrawOfTheGamesRandomNumbers) {
  FieldMonsterPlaceListFarmSM list(&data);
  // Measures what a single draw does to the generator, then rewinds it. If the list drew twice or
  // not at all, the seed left after SetListOfKeptMonster would differ, and with it the random
  // numbers that follow.
  Vop::Random::SetSeed(42);
  Vop::Random::Rand();
  const unsigned afterOne = Vop::Random::Seed();
  Vop::Random::SetSeed(42);
  std::list<MONSTER_INFO*> kept;
  list.SetListOfKeptMonster(3, kept);
  EXPECT_EQ(Vop::Random::Seed(), afterOne);
}

TEST_F(PlaceListKeyTest, TheFarmWritesOneRecordOfEachKindPerMonster) {
  // Kind 15 lives at farm position 1 (every area but 0), kind 16 at position 3.
  romgen::EnmyKindTblWriter w;
  for (const auto& k : {std::pair<int, unsigned>{15, 1}, {16, 3}}) {
    romgen::EnmyKindRow kr;
    kr.rank = 1;
    kr.farmPos = k.second;
    kr.footSe = 1;
    w.set(k.first, kr);
  }
  m_files.write("EnmyKindTbl.bin", w.bytes());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  FieldMonsterPlaceListFarmSM list(&data, [] { return 7u; });
  // The direction is the rotation turned by half a circle and kept below 360: 270 + 180 = 450
  // gives 90, 10 gives 190, and 180 + 180 = 360 gives 0. Only kind 15 is raised, by 60.
  const struct Case {
    int kind;
    float rotation, direction;
    int height;
  } cases[] = {{16, 270.0f, 90.0f, 0}, {16, 10.0f, 190.0f, 0}, {15, 180.0f, 0.0f, 60}};
  // Ids are handed out from 1 in call order and shared by the encounter, group and single rows, so
  // id i + 1 finds the three records that belong to case i.
  for (int i = 0; i < 3; ++i) list.AddEncountData(static_cast<int16_t>(cases[i].kind), static_cast<int16_t>(4 + i), cases[i].rotation);
  ASSERT_EQ(data.GetEncountNum(), 3);
  for (int i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    const int id = i + 1;
    SCOPED_TRACE(id);
    const FieldEncountData::ENCOUNT_TABLE_DATA* row = data.GetEncountMonsterData(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->groupMonsterId, id);
    EXPECT_EQ(row->route, 4 + i);
    for (const FieldEncountData::SCHEDULE_DATA& b : row->schedule) {
      EXPECT_EQ(b.appearType, 1);
      EXPECT_FLOAT_EQ(b.direction, c.direction);
      EXPECT_EQ(b.mainAIFine, 1);
      EXPECT_EQ(b.mainAIBad, 1);
    }
    const FieldEncountData::GROUP_MONSTER_DATA* g = data.GetGroupMonsterData(id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->waitFormation, 1);
    EXPECT_EQ(g->moveFormation, 1);
    EXPECT_FLOAT_EQ(g->speed, 1.0f);
    EXPECT_EQ(g->moveRadius, 50);
    EXPECT_EQ(g->member[0].singleId, id);
    EXPECT_FLOAT_EQ(g->member[0].scale, 1.0f) << "no traits: the plain scale";
    EXPECT_EQ(g->member[1].singleId, 0);
    const FieldEncountData::SINGLE_MONSTER_DATA* single = data.GetSingleMonsterData(id);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->kind, c.kind);
    EXPECT_EQ(single->cautSearchType, 12);
    EXPECT_EQ(single->ecoSearchType, 12);
    EXPECT_EQ(single->moveType, 1);
    EXPECT_EQ(single->heightOfs, c.height);
  }
  MONSTER_INFO custom{};
  custom.kind = 705;
  EXPECT_TRUE(FieldMonsterPlaceListFarmSM::CheckMnsKindCustomMonster(custom));
  custom.kind = 706;
  EXPECT_TRUE(FieldMonsterPlaceListFarmSM::CheckMnsKindCustomMonster(custom));
  // A pinned source shuffles the same way every time.
  std::vector<int> a = {0, 2, 3, 4}, b = a;
  list.Shuffle(&a);
  list.Shuffle(&b);
  EXPECT_EQ(a, b);
}

// The farm's kinds by size and farm position: 20, 23 and 24 small of position 2, 21 small of
// position 3, 22 medium of position 2.
void writeFarmKinds(TableFiles& files) {
  romgen::EnmyKindTblWriter w;
  const struct {
    int kind;
    unsigned rank, farmPos;
  } kinds[] = {{20, 0, 2}, {21, 0, 3}, {22, 3, 2}, {23, 0, 2}, {24, 0, 2}};
  for (const auto& k : kinds) {
    romgen::EnmyKindRow row;
    row.rank = 1;
    // The size class is written from the field called rank in the table above; the row's own rank
    // is 1 for all five kinds.
    row.sizeClass = k.rank;
    row.farmPos = k.farmPos;
    row.footSe = 1;
    w.set(k.kind, row);
  }
  files.write("EnmyKindTbl.bin", w.bytes());
}

// A draw passes over monsters of another size or farm position, takes a fitting one three times
// in ten on each of two passes, and the first fitting one on the third.
TEST_F(PlaceListKeyTest, AFarmDrawTakesFittingMonstersThreeTimesInTen) {
  writeFarmKinds(m_files);
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  FieldMonsterPlaceListFarmSM list(&data);
  MONSTER_INFO mons[5]{};
  // Kind 22 has the wrong size and 21 the wrong farm position, and both stand in front. The first
  // monster that fits is 20, so the test counts how often it is the one taken.
  const int kinds[5] = {22, 21, 20, 23, 24};
  for (int i = 0; i < 5; ++i) mons[i].kind = static_cast<int16_t>(kinds[i]);
  int first = 0;
  const int trials = 4000;
  for (int t = 0; t < trials; ++t) {
    Vop::Random::SetSeed(static_cast<unsigned>(t + 1) * 7368787u);
    // The draw removes the monster it returns, so the list is filled afresh in each trial.
    std::list<MONSTER_INFO*> l;
    for (MONSTER_INFO& m : mons) l.push_back(&m);
    const MONSTER_INFO* got = list.DrawLotsFarm(l, 1, 1u << 2);
    ASSERT_NE(got, nullptr);
    ASSERT_TRUE(got->kind == 20 || got->kind == 23 || got->kind == 24) << got->kind;
    EXPECT_EQ(l.size(), 4u) << "the taken monster leaves the list";
    first += got->kind == 20 ? 1 : 0;
  }
  // 0.3 + 0.7^3 * 0.3 + 0.7^6: the first on either pass, or by the third.
  EXPECT_NEAR(first / static_cast<double>(trials), 0.5205, 0.03);
  std::list<MONSTER_INFO*> none = {&mons[0], &mons[1]};
  // Neither monster fits, so even the third pass finds nothing, and the list has to come back
  // whole.
  EXPECT_EQ(list.DrawLotsFarm(none, 1, 1u << 2), nullptr);
  EXPECT_EQ(none.size(), 2u);
}

// An area's monsters take its usable points in order; up to 4 - n points (one more without an
// excluded route) are passed by, each one time in five.
TEST_F(PlaceListKeyTest, AFarmAreaPassesByAtMostItsSpareUsablePoints) {
  writeFarmKinds(m_files);
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  addPoint(Vector3(), 7, 1, 0, 3);  // another area's points come first
  addPoint(Vector3(), 8, 1, 0, 3);
  for (int route = 1; route <= 6; ++route) addPoint(Vector3(), route, 1, 0, 2);
  MONSTER_INFO mons[4]{};
  for (MONSTER_INFO& m : mons) m.kind = 20;
  // The limit can be worked out from the case: 4 - 3 + 1 = 2 with three monsters and excluded 0,
  // but 4 - 3 = 1 with 15 excluded. Route 15 is not even in this area, so it is the excluded value
  // being set that costs the extra point, not the loss of a route.
  const struct Case {
    int monsters;
    int16_t excluded;
    int maxSkipped;
  } cases[] = {{4, 0, 1}, {3, 0, 2}, {3, 15, 1}, {2, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monsters * 100 + c.excluded);
    std::vector<MONSTER_INFO*> area;
    for (int i = 0; i < c.monsters; ++i) area.push_back(&mons[i]);
    int most = 0, firstPassed = 0;
    const int trials = 2000;
    for (int t = 0; t < trials; ++t) {
      Vop::Random::SetSeed(static_cast<unsigned>(t + 1) * 7368787u);
      FieldEncountData farm;
      FieldMonsterPlaceListFarmSM list(&farm);
      list.SetPosData(&pos);
      list.AddEncountData_Area(area, 1u << 2, c.excluded);
      ASSERT_EQ(farm.GetEncountNum(), c.monsters);
      // Usable points in order are routes 1-6 without the excluded one.
      std::vector<int> usable;
      for (int route = 1; route <= 6; ++route)
        if (route != c.excluded) usable.push_back(route);
      int last = -1;
      for (int i = 0; i < farm.GetEncountNum(); ++i) {
        const int route = farm.GetEncountMonsterDataIdx(i)->route;
        const auto at = std::find(usable.begin(), usable.end(), route);
        ASSERT_NE(at, usable.end()) << "route " << route << " is not usable";
        last = std::max(last, static_cast<int>(at - usable.begin()));
      }
      // With three monsters, a last one on the fifth usable point gives 4 + 1 - 3 = 2 points
      // passed by. The count would be wrong if monsters could go back to an earlier point, so it
      // relies on the points being taken in order.
      most = std::max(most, last + 1 - c.monsters);
      firstPassed += farm.GetEncountMonsterDataIdx(0)->route != usable[0] ? 1 : 0;
    }
    EXPECT_EQ(most, c.maxSkipped);
    EXPECT_NEAR(firstPassed / static_cast<double>(trials), 0.2, 0.04);
  }
}

// The kept monsters offered to a farm are those of the asked sizes.
TEST_F(PlaceListKeyTest, TheFarmListsOnlyKeptMonstersOfTheAskedSizes) {
  writeFarmKinds(m_files);
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  // Adds to the game's own kept monsters, which outlive the fixture; a uid of 0 means that the
  // monster was not taken in. The two are deleted at the end so that later farm tests do not find
  // them.
  const unsigned small = SynGame_AddMonster(20, 1), medium = SynGame_AddMonster(22, 1);
  ASSERT_NE(small, 0u);
  ASSERT_NE(medium, 0u);
  FieldMonsterPlaceListFarmSM list(&data, [] { return 7u; });
  const struct Case {
    uint8_t mask;
    std::vector<int> kinds;
  } cases[] = {{1, {20}}, {2, {22}}, {4, {}}};
  for (const Case& c : cases) {
    std::list<MONSTER_INFO*> kept;
    list.SetListOfKeptMonster(c.mask, kept);
    std::vector<int> kinds;
    for (const MONSTER_INFO* m : kept) kinds.push_back(m->kind);
    EXPECT_EQ(kinds, c.kinds) << static_cast<int>(c.mask);
  }
  SynGame_DelMonster(small);
  SynGame_DelMonster(medium);
}

// The farms' distances: the small and medium farm loses its monsters sooner and lets the player
// nearer; the giant farm places and keeps them much farther out.
TEST_F(PlaceListKeyTest, TheFarmsKeepTheirOwnDistances) {
  FieldMonsterPlaceListFarmSM sm(&data);
  FieldMonsterPlaceListFarmGT gt(&data);
  EXPECT_FLOAT_EQ(sm.GetFadeDistance(kKindRank0), 300.0f);
  EXPECT_FLOAT_EQ(sm.GetFadeDistance(kKindLarge), 350.0f);
  EXPECT_EQ(sm.GetmPlacementDistance(), 1000);
  EXPECT_FLOAT_EQ(sm.GetPlayerInvasionAreaMin(), 25.0f);
  EXPECT_FLOAT_EQ(sm.GetPlayerInvasionAreaMax(), 300.0f);
  // This distance depends on what Create chose. Here it has not run, so the value without a giant
  // applies; a later test reads 2500 once the giant is shown.
  EXPECT_FLOAT_EQ(gt.GetFadeDistance(kKindLarge), 2000.0f) << "no giant shown";
  EXPECT_EQ(gt.GetmPlacementDistance(), 3500);
  EXPECT_FLOAT_EQ(gt.GetPlayerInvasionAreaMin(), 200.0f);
  EXPECT_FLOAT_EQ(gt.GetPlayerInvasionAreaMax(), 1500.0f);
}

// A farm point takes the first row of its route, within reach, outside the circles and only once;
// the giant farm looks at every point of the map, the other at the offered ones.
TEST_F(PlaceListKeyTest, AFarmPointTakesTheFirstRowOfItsRouteOnce) {
  addKind(1, kKindRank0);
  addKind(2, kKindRank0);
  addKind(3, kKindRank0);
  data.EncountRows()[0].route = 5;
  data.EncountRows()[1].route = 5;
  data.EncountRows()[2].route = 6;
  addPoint(Vector3(1000, 0, 0), 5, 1);    // exactly at reach
  addPoint(Vector3(10, 0, 0), 6, 1);      // in a circle
  addPoint(Vector3(1000.5f, 0, 0), 5, 1);  // beyond reach
  addPoint(Vector3(20, 0, 0), 9, 1);      // no row of its route
  addPoint(Vector3(30, 0, 0), 6, 1);      // already holds a record
  addPoint(Vector3(40, 0, 0), 6, 1);
  List::Context ctx = context();
  ctx.prohibited = [](const Vector3& p) { return p.x > 5.0f && p.x < 15.0f; };
  FieldMonsterPlaceListFarmSM sm(&data);
  sm.SetPosData(&pos);
  std::vector<List::GENERATE> generated(1);
  // The prepared record takes the point at x = 30. The point at x = 40 has the same route 6 and is
  // still filled, so a record blocks its own point and not the whole route, unlike the snow
  // jump-outs.
  generated[0].pointIndex = 4;
  sm.Placement(points(), &generated, ctx);
  ASSERT_EQ(generated.size(), 3u);
  EXPECT_EQ(generated[1].pointIndex, 0);
  EXPECT_EQ(generated[1].encountId, 1) << "the first row of the route";
  EXPECT_EQ(generated[1].groupMonsterId, 1);
  EXPECT_EQ(generated[1].route, 5);
  EXPECT_FLOAT_EQ(generated[1].distance, 1000.0f);
  EXPECT_EQ(generated[2].pointIndex, 5);
  EXPECT_EQ(generated[2].encountId, 3);
  sm.Placement(points(), &generated, ctx);
  EXPECT_EQ(generated.size(), 3u) << "a point is given once";

  FieldMonsterPlaceListFarmGT gt(&data);
  gt.SetPosData(&pos);
  std::vector<List::GENERATE> all;
  // No points are offered, and the giant farm still finds them through SetPosData. Six points less
  // the one in the circle and the one without a row leave four. The one at 1000.5 now counts,
  // being within 3500, and the one at 30 is free because this output list starts empty.
  gt.Placement({}, &all, ctx);
  EXPECT_EQ(all.size(), 4u) << "every point of the map, within the giant farm's reach";
  std::vector<List::GENERATE> offered;
  sm.Placement({}, &offered, ctx);
  EXPECT_TRUE(offered.empty());
}

// The large farm: up to two of positions 0, 1, 3 and 4 stand in area 0 and one of positions 1
// and 2 in area 2.
TEST_F(PlaceListKeyTest, TheLargeFarmStandsTwoInArea0AndOneInArea2) {
  romgen::EnmyKindTblWriter w;
  const struct {
    int kind;
    unsigned farmPos;
  } kinds[] = {{30, 3}, {31, 0}, {32, 2}, {33, 1}};
  for (const auto& k : kinds) {
    romgen::EnmyKindRow row;
    row.rank = 1;
    row.sizeClass = 6;
    row.farmPos = k.farmPos;
    row.footSe = 1;
    w.set(k.kind, row);
  }
  m_files.write("EnmyKindTbl.bin", w.bytes());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  // Five points an area: two monsters may pass by three.
  for (int area : {0, 1, 2, 3})
    for (int i = 0; i < 5; ++i) addPoint(Vector3(), 100 * (area + 1) + i, 1, 0, area);
  std::vector<unsigned> uids;
  for (const auto& k : kinds) uids.push_back(SynGame_AddMonster(k.kind, 1));
  bool kind33InArea2 = false;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    FieldEncountData farm;
    FieldMonsterPlaceListFarmGT list(&farm, [seed] { return seed * 2654435761u; });
    list.SetPosData(&pos);
    Vop::Random::SetSeed(seed * 7368787u);
    list.Create();
    EXPECT_FALSE(list.IsGiantShown());
    // Three is reached whichever way the draws go. If kind 33 goes to area 2, kinds 30 and 31 are
    // left for area 0; if it goes to area 0 with one of those two, kind 32 takes area 2.
    EXPECT_EQ(farm.GetSingleNum(), 3);
    int inArea0 = 0;
    for (int i = 0; i < farm.GetSingleNum(); ++i) {
      const int kind = farm.GetSingleMonsterDataIdx(i)->kind;
      const int route = farm.GetEncountMonsterData(farm.GetSingleMonsterDataIdx(i)->id)->route;
      // Routes were numbered 100 * (area + 1) + i, so dividing by 100 gives the area plus one: 1
      // is area 0 and 3 is area 2.
      if (route / 100 == 1) {
        ++inArea0;
        EXPECT_NE(kind, 32) << "position 2 stands in area 2 only";
      } else {
        EXPECT_EQ(route / 100, 3) << "area 2";
        EXPECT_TRUE(kind == 32 || kind == 33) << kind;
        kind33InArea2 = kind33InArea2 || kind == 33;
      }
    }
    EXPECT_EQ(inArea0, 2);
  }
  EXPECT_TRUE(kind33InArea2) << "position 1 fits area 2 too";
  for (unsigned u : uids) SynGame_DelMonster(u);
}

// The small and medium farm: area 0 shows small monsters of position 0 only, a monster of
// position 1 lives in any other area, a medium one of area 4 stands on route 19, and an area
// holds at most four units with one medium monster (two units).
TEST_F(PlaceListKeyTest, TheSmallFarmFillsItsAreasByPositionAndUnits) {
  romgen::EnmyKindTblWriter w;
  const struct {
    int kind;
    unsigned rank, farmPos;
  } kinds[] = {{40, 0, 0}, {41, 0, 1}, {42, 3, 0}, {43, 3, 4}, {44, 0, 2}, {46, 3, 2}};
  for (const auto& k : kinds) {
    romgen::EnmyKindRow row;
    row.rank = 1;
    row.sizeClass = k.rank;
    row.farmPos = k.farmPos;
    row.footSe = 1;
    w.set(k.kind, row);
  }
  m_files.write("EnmyKindTbl.bin", w.bytes());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  for (int i = 1; i <= 5; ++i) addPoint(Vector3(), i, 1, 0, 0);
  for (int i = 21; i <= 25; ++i) addPoint(Vector3(), i, 1, 0, 2);
  for (int r : {15, 31, 32, 33, 34}) addPoint(Vector3(), r, 1, 0, 3);
  for (int r : {19, 41, 42, 43, 44}) addPoint(Vector3(), r, 1, 0, 4);
  std::vector<unsigned> uids;
  // Position 2 is offered more than it can hold: three small monsters of one unit and two medium
  // ones of two make seven units against a limit of four, so both the unit limit and the medium
  // limit are put to work.
  for (int kind : {40, 41, 42, 43, 44, 44, 44, 46, 46}) uids.push_back(SynGame_AddMonster(kind, 1));
  int area0First = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    FieldEncountData farm;
    FieldMonsterPlaceListFarmSM list(&farm, [seed] { return seed * 2654435761u; });
    list.SetPosData(&pos);
    Vop::Random::SetSeed(seed * 7368787u);
    list.Create();
    // Holds one route per kind, the last one written. That is enough for kinds 40 to 43, which are
    // kept once each; kinds 44 and 46 can appear several times and are counted by units instead.
    std::map<int, int> routeOfKind;
    int units2 = 0, mediums2 = 0;
    for (int i = 0; i < farm.GetSingleNum(); ++i) {
      const FieldEncountData::SINGLE_MONSTER_DATA* single = farm.GetSingleMonsterDataIdx(i);
      const int route = farm.GetEncountMonsterData(single->id)->route;
      routeOfKind[single->kind] = route;
      // Kind 40 can live only in area 0, so when it has id 1 that area was the first to be filled.
      if (single->kind == 40 && single->id == 1) ++area0First;
      if (route >= 21 && route <= 25) {
        const bool medium = single->kind == 46;
        units2 += medium ? 2 : 1;
        mediums2 += medium ? 1 : 0;
      }
    }
    EXPECT_EQ(routeOfKind.count(42), 0u) << "a medium monster never stands in area 0";
    EXPECT_EQ(routeOfKind.count(40), 1u);
    EXPECT_LE(routeOfKind[40], 5);
    EXPECT_EQ(routeOfKind.count(41), 1u) << "position 1 fits areas 2 to 4";
    EXPECT_GT(routeOfKind[41], 5);
    EXPECT_EQ(routeOfKind.count(43), 1u);
    EXPECT_EQ(routeOfKind[43], 19);
    EXPECT_LE(units2, 4);
    EXPECT_LE(mediums2, 1);
  }
  // The areas are filled in a shuffled order: area 0's monster is written first only sometimes.
  EXPECT_GT(area0First, 0);
  EXPECT_LT(area0First, 60);
  for (unsigned u : uids) SynGame_DelMonster(u);
}

// Large and giant kinds shrunk small by a trait may live on the small farm, but by their kinds
// at most three large ones and one giant.
TEST_F(PlaceListKeyTest, TheSmallFarmCapsShrunkenLargeAndGiantKinds) {
  romgen::EnmyKindTblWriter w;
  for (const auto& k : {std::pair<int, unsigned>{50, 6}, {51, 9}}) {
    romgen::EnmyKindRow row;
    row.rank = 1;
    row.sizeClass = k.second;
    row.farmPos = 1;
    row.footSe = 1;
    w.set(k.first, row);
  }
  m_files.write("EnmyKindTbl.bin", w.bytes());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  for (int area : {2, 3, 4})
    for (int i = 0; i < 5; ++i) addPoint(Vector3(), 10 * area + i, 1, 0, area);
  std::vector<unsigned> uids;
  for (int kind : {50, 50, 50, 50, 50, 51, 51}) uids.push_back(SynGame_AddMonster(kind, 1));
  MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
  // The trait is written straight into the kept records, found by uid so that a monster not added
  // by this test keeps its own. It makes the large and giant kinds count as small, which is what
  // lets them onto this farm at all.
  for (int i = 0; i < SynGame_GetMonsterNum(); ++i)
    if (std::find(uids.begin(), uids.end(), all[i].uid) != uids.end()) all[i].optional_feat.newFeat = 264;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    FieldEncountData farm;
    FieldMonsterPlaceListFarmSM list(&farm, [seed] { return seed * 2654435761u; });
    list.SetPosData(&pos);
    Vop::Random::SetSeed(seed * 7368787u);
    list.Create();
    int large = 0, giant = 0;
    for (int i = 0; i < farm.GetSingleNum(); ++i) {
      large += farm.GetSingleMonsterDataIdx(i)->kind == 50 ? 1 : 0;
      giant += farm.GetSingleMonsterDataIdx(i)->kind == 51 ? 1 : 0;
    }
    // Five large and two giant monsters are offered, and three areas with five points each leave
    // ample room. The numbers are therefore set by the kind's own size, not by the size the trait
    // gives or by lack of space.
    EXPECT_EQ(large, 3);
    EXPECT_EQ(giant, 1);
  }
  for (unsigned u : uids) SynGame_DelMonster(u);
}

TEST_F(PlaceListKeyTest, TheGiantFarmShowsAKeptGiantAloneOneTimeInFour) {
  addPoint(Vector3(), 30, 1, 0, 0);
  addPoint(Vector3(0, 0, 900), 40, 1, 0, 5);  // the giant's place
  for (int area = 1; area <= 4; ++area) addPoint(Vector3(100.0f * static_cast<float>(area), 0, 0), 30 + area, 1, 0, area);
  std::vector<unsigned> uids = {SynGame_AddMonster(kKindRank9, 1)};
  for (int i = 0; i < 3; ++i) uids.push_back(SynGame_AddMonster(kKindLarge, 1));
  for (unsigned u : uids) ASSERT_NE(u, 0u);
  int giants = 0;
  const int trials = 800;
  for (int t = 0; t < trials; ++t) {
    FieldEncountData farm;
    // The list gets its seed through a reference to this variable, so it must live as long as the
    // list does. It stays the same within a trial and differs between trials.
    uint32_t seed = static_cast<uint32_t>(t) * 7919u + 1u;
    FieldMonsterPlaceListFarmGT list(&farm, [&seed] { return seed; });
    list.SetPosData(&pos);
    Vop::Random::SetSeed(static_cast<unsigned>(t) + 1u);
    list.Create();
    if (list.IsGiantShown()) {
      ++giants;
      EXPECT_EQ(farm.GetSingleNum(), 1) << "the giant stands alone";
      EXPECT_FLOAT_EQ(list.GetFadeDistance(kKindRank9), 2500.0f);
    } else {
      // Without the giant the farm falls back to its usual filling, at most two in area 0 and one
      // in area 2, hence no more than three.
      EXPECT_LE(farm.GetSingleNum(), 3);
    }
  }
  // About 200 of the 800 trials should show the giant. The spread of such a share is about 0.015,
  // so the tolerance of 0.05 leaves more than three times that on either side.
  EXPECT_NEAR(giants / static_cast<double>(trials), 0.25, 0.05);
  for (unsigned u : uids) SynGame_DelMonster(u);
}

TEST_F(PlaceListKeyTest, AMediumMonsterOfArea3StandsOnRoute15AndCustomKindsNeverShow) {
  // Kinds of farm position 3 (area 3 only): 15 medium, 16 small, 705 small.
  romgen::EnmyKindTblWriter w;
  const struct {
    int kind;
    unsigned size;
  } kinds[] = {{15, 3}, {16, 0}, {705, 0}};
  for (const auto& k : kinds) {
    romgen::EnmyKindRow row;
    row.rank = 1;
    row.sizeClass = k.size;
    row.farmPos = 3;
    row.footSe = 1;
    w.set(k.kind, row);
  }
  m_files.write("EnmyKindTbl.bin", w.bytes());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  // Route 15 is the first point of area 3, so small monsters filling the points in order would
  // take it if it were not left out for them.
  for (int route : {15, 30, 31, 32, 33}) addPoint(Vector3(static_cast<float>(route), 0, 0), route, 1, 0, 3);
  addPoint(Vector3(), 1, 1, 0, 0);
  std::vector<unsigned> uids = {SynGame_AddMonster(15, 1), SynGame_AddMonster(16, 1), SynGame_AddMonster(16, 1),
                                SynGame_AddMonster(705, 1)};
  for (unsigned u : uids) ASSERT_NE(u, 0u);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    FieldEncountData farm;
    FieldMonsterPlaceListFarmSM list(&farm, [seed] { return seed * 2654435761u; });
    list.SetPosData(&pos);
    Vop::Random::SetSeed(seed);
    list.Create();
    // Four monsters are kept and three appear. The medium one and the two small ones come to 2 + 1
    // + 1 = 4 units, just what an area holds, and the custom kind 705 is dropped although its size
    // and farm position would fit.
    ASSERT_EQ(farm.GetSingleNum(), 3) << seed;
    for (int i = 0; i < farm.GetSingleNum(); ++i) {
      const FieldEncountData::SINGLE_MONSTER_DATA* s = farm.GetSingleMonsterDataIdx(i);
      const FieldEncountData::ENCOUNT_TABLE_DATA* row = farm.GetEncountMonsterData(s->id);
      ASSERT_NE(row, nullptr);
      EXPECT_NE(s->kind, 705);
      if (s->kind == 15) {
        EXPECT_EQ(row->route, 15);
      } else {
        EXPECT_NE(row->route, 15) << "the medium monster's route is kept for it";
      }
    }
  }
  for (unsigned u : uids) SynGame_DelMonster(u);
}

}  // namespace
