/*
 * Checks two layers through bytes built in memory: the decoding of encounter, group and
 * single-monster records, and the lists that decide which encounter stands at which map point.
 * Test records go into a writer, its byte members are loaded into the tables, and the place list
 * reads them through a pointer. The placement tests must call Create before any placement, since
 * it sorts the records into a normal and a far list. World state such as blocked ground, met flags
 * and route points comes in through callbacks on a context, so no map is needed.
 */
#include "Tarno/Field/FieldMonsterPlaceListScenario.h"

#include <gtest/gtest.h>

#include "GameData/SynRnd.h"
#include "romgen/EncountDataWriter.h"

namespace {

// The group is set to the id, so a placed record's group can be checked against its encounter id.
// All schedule entries get appear type 1, and a test then changes just the entry it is about.
romgen::EncountRecord row(int id, int route, int rate = 100) {
  romgen::EncountRecord r;
  r.id = id;
  r.route = route;
  r.group = id;
  r.appearRate = rate;
  for (auto& s : r.schedule) s.appearType = 1;
  return r;
}

// The byte vectors are destroyed on return while callers go on reading the tables, so the result
// must not depend on these buffers. Single-monster records are not loaded here; the test that
// needs them adds them itself.
FieldEncountData tablesOf(const romgen::EncountDataWriter& w) {
  FieldEncountData data;
  const std::vector<unsigned char> e = w.encountBytes();
  const std::vector<unsigned char> g = w.groupBytes();
  data.AddEncountBytes(e.data(), e.size());
  data.AddGroupBytes(g.data(), g.size());
  return data;
}

}  // namespace

TEST(FieldEncountDataTest, RecordsDecodeFromTheWrittenMembers) {
  romgen::EncountDataWriter w;
  romgen::EncountRecord r = row(7, 12, 40);
  r.encountFlag = 33;
  // Only the bad-weather flag is cleared, so the two weather checks below expect different values
  // and would catch swapped fields.
  r.bad = false;
  r.reincarnationKind = 5;
  r.reincarnationMax = 4;
  r.schedule[2] = {8, -90.0f, 17, 18};
  w.add(r);
  romgen::GroupRecord g;
  g.id = 3;
  g.waitFormation = 2;
  g.moveFormation = 4;
  g.speed = 1.25f;
  g.member[0] = {5, 1.5f};
  // Slot 1 stays unset between two used slots. GetGroupSingleID has to skip the gap and give {5,
  // 7}, without a placeholder for the empty slot.
  g.member[2] = {7, 0.5f};
  g.hostileKind[1] = 41;
  g.hostileAI[1] = 203;
  w.add(g);
  const FieldEncountData data = tablesOf(w);

  const FieldEncountData::ENCOUNT_TABLE_DATA* e = data.GetEncountMonsterData(7);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->route, 12);
  EXPECT_EQ(e->encountFlag, 33);
  EXPECT_TRUE(e->fineWeather);
  EXPECT_FALSE(e->badWeather);
  EXPECT_EQ(e->appearRate, 40);
  EXPECT_EQ(e->reincarnationKind, 5);
  EXPECT_EQ(e->reincarnationMax, 4);
  EXPECT_EQ(e->schedule[2].appearType, 8);
  EXPECT_FLOAT_EQ(e->schedule[2].direction, -90.0f);
  EXPECT_EQ(e->schedule[2].mainAIFine, 17);
  EXPECT_EQ(e->schedule[2].mainAIBad, 18);

  const FieldEncountData::GROUP_MONSTER_DATA* grp = data.GetGroupMonsterData(3);
  ASSERT_NE(grp, nullptr);
  EXPECT_EQ(grp->waitFormation, 2);
  EXPECT_EQ(grp->moveFormation, 4);
  EXPECT_FLOAT_EQ(grp->speed, 1.25f);
  EXPECT_FLOAT_EQ(grp->member[0].scale, 1.5f);
  EXPECT_EQ(grp->hostile[1].kind, 41);
  EXPECT_EQ(grp->hostile[1].ecologyAI, 203);
  // Slot 0 was never set, so this pins the AI value the writer gives an untouched hostile slot.
  EXPECT_EQ(grp->hostile[0].ecologyAI, 200);
  std::vector<short> singles;
  data.GetGroupSingleID(3, &singles);
  EXPECT_EQ(singles, (std::vector<short>{5, 7}));

  EXPECT_EQ(data.GetEncountMonsterData(-1), nullptr);
  EXPECT_EQ(data.GetEncountMonsterData(8), nullptr);
  // The Idx lookups take a position, not an id: with one group loaded, 1 is already past the end,
  // although id 3 exists.
  EXPECT_EQ(data.GetGroupMonsterDataIdx(1), nullptr);
  EXPECT_EQ(data.GetEncountMonsterDataIdx(-1), nullptr);
}

TEST(FieldEncountDataTest, RecordCountsComeFromTheMemberSizeAndATailIsIgnored) {
  romgen::EncountDataWriter w;
  for (int id = 1; id <= 3; ++id) {
    romgen::GroupRecord g;
    g.id = id;
    w.add(g);
    w.add(row(id, id));
  }
  const std::vector<unsigned char> groups = w.groupBytes();
  const std::vector<unsigned char> rows = w.encountBytes();
  // Three records each, so a group takes 180 / 3 = 60 bytes and an encounter 204 / 3 = 68. The cut
  // sizes below rest on these numbers.
  ASSERT_EQ(groups.size(), 180u);
  ASSERT_EQ(rows.size(), 204u);
  FieldEncountData data;
  // 121 bytes are two whole groups of 60 and one byte over, giving 2. The 67 bytes on the next
  // line are one short of a single encounter, giving 0.
  data.AddGroupBytes(groups.data(), 121);
  data.AddEncountBytes(rows.data(), 67);
  EXPECT_EQ(data.GetGroupNum(), 2);
  EXPECT_EQ(data.GetEncountNum(), 0);
  // The size would fit one whole record, so it is the null pointer alone that must keep the count
  // at 0.
  data.AddEncountBytes(nullptr, 68);
  EXPECT_EQ(data.GetEncountNum(), 0);
  data.Exit();
  EXPECT_EQ(data.GetGroupNum(), 0);
}

TEST(FieldEncountDataTest, SinglesAreFoundByTheirIdAndKind) {
  romgen::EncountDataWriter w;
  auto single = [](int param, int kind, unsigned flag, int id) {
    romgen::SingleMonsterRecord r(param, kind, flag);
    r.id = id;
    return r;
  };
  w.add(single(5, 40, 1, 9));
  w.add(single(6, 41, 0, 3));
  w.add(single(7, 40, 1, 9));
  const std::vector<unsigned char> bytes = w.singleMonsterBytes();
  ASSERT_EQ(bytes.size(), 240u);
  FieldEncountData data;
  // A record takes 240 / 3 = 80 bytes, so 239 bytes hold two whole ones.
  data.AddSingleBytes(bytes.data(), bytes.size() - 1);
  ASSERT_EQ(data.GetSingleNum(), 2) << "a part shorter than a record is ignored";
  const FieldEncountData::SINGLE_MONSTER_DATA* s = data.GetSingleMonsterData(9);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->enemyPrmId, 5) << "the first record of an id";
  EXPECT_EQ(s->kind, 40);
  EXPECT_EQ(data.GetSingleMonsterData(3)->companion[8], 0) << "the flag at 50 is not the third companion's chance";
  EXPECT_EQ(data.GetSingleMonsterData(4), nullptr);
  EXPECT_EQ(data.GetSingleMonsterData(-1), nullptr);
  EXPECT_EQ(data.GetKindToSingleID(41), 3);
  EXPECT_EQ(data.GetKindToSingleID(42), -1);
  data.Exit();
  EXPECT_EQ(data.GetSingleNum(), 0);
}

TEST(FieldMonsterPlaceListTest, ReincarnationChanceRisesToItsMaximumAndResets) {
  romgen::EncountDataWriter w;
  romgen::EncountRecord r = row(1, 1, 1);
  r.reincarnationKind = 9;
  r.reincarnationMax = 4;
  w.add(r);
  romgen::EncountRecord zero = row(2, 2, 3);
  zero.reincarnationKind = 10;
  zero.reincarnationMax = 0;
  w.add(zero);
  FieldEncountData data = tablesOf(w);
  // Later calls get no tables argument, so data must outlive the list; declaring it first ensures
  // that.
  FieldMonsterPlaceListScenario list(&data);
  list.SetReincarnateMosnter();

  // The chance is read once before any increase. With a maximum of 4 a step is worth 25, so it
  // starts at 25 rather than 0, and the fourth increase stays capped at 100.
  std::vector<int> seen{list.GetReincarnateApeearRand(9)};
  for (int i = 0; i < 4; ++i) {
    list.AddReincarnateApeearRand(9);
    seen.push_back(list.GetReincarnateApeearRand(9));
  }
  EXPECT_EQ(seen, (std::vector<int>{25, 50, 75, 100, 100}));
  list.ResetReincarnateApeearRand(9);
  EXPECT_EQ(list.GetReincarnateApeearRand(9), 25);
  // A maximum of 0 and an unknown kind give no chance (and no division by zero).
  list.AddReincarnateApeearRand(10);
  EXPECT_EQ(list.GetReincarnateApeearRand(10), 0);
  EXPECT_EQ(list.GetReincarnateApeearRand(11), 0);
}

TEST(FieldMonsterPlaceListTest, AppearanceRateZeroNeverPassesAndHundredAlwaysDoes) {
  romgen::EncountDataWriter w;
  w.add(row(1, 1, 0));
  w.add(row(2, 2, 100));
  romgen::EncountRecord far = row(3, 3, 100);
  // One entry of type 8 is enough to put the whole record in the far list, even though its other
  // entries keep type 1.
  far.schedule[4].appearType = 8;
  w.add(far);
  FieldEncountData data = tablesOf(w);
  FieldMonsterPlaceListScenario list(&data);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SynRnd_SetRandSeed(seed);
    // Create appends to the lists instead of clearing them: 20 calls with two normal records and
    // one far record give 40 and 20 entries. Each call rolls the rates under another seed.
    list.Create();
  }
  ASSERT_EQ(list.GetNormalList().size(), 40u);
  ASSERT_EQ(list.GetFarList().size(), 20u);
  for (const auto& e : list.GetNormalList()) EXPECT_EQ(e.ratePassed, e.encountId == 2);
  // The appear types sit one place further on than in the record's schedule, so schedule[4] is
  // read at index 5.
  for (const auto& e : list.GetFarList()) EXPECT_EQ(e.routeAndAppear[5], 8);
}

TEST(FieldMonsterPlaceListTest, APointTakesOnlyTheFirstEntryOfItsRouteWithinReachAndNotBlocked) {
  romgen::EncountDataWriter w;
  romgen::EncountRecord unsuited = row(1, 5);
  // The context below sets no weather and this record is refused, so fine weather is the default
  // there. Record 2 would suit, but is not tried in its place.
  unsuited.fine = false;
  w.add(unsuited);
  w.add(row(2, 5));  // shares route 5 but comes second
  w.add(row(3, 6));
  w.add(row(4, 7));
  romgen::EncountRecord absent = row(5, 8);
  absent.schedule[0].appearType = 10;
  w.add(absent);
  romgen::EncountRecord met = row(6, 9);
  met.encountFlag = 4;
  w.add(met);
  romgen::EncountRecord metFirst = row(7, 10);
  metFirst.encountFlag = 1;
  w.add(metFirst);
  FieldEncountData data = tablesOf(w);
  FieldMonsterPlaceListScenario list(&data);
  list.Create();

  FieldMonsterPlaceListScenario::Context ctx;
  // Schedule points count from 1, so point 1 reads schedule[0], the entry set to type 10 above.
  ctx.schedulePoint = 1;
  ctx.blocked = [](const Vop::Mobile::Vector3& p) { return p.x > 2000.0f; };
  ctx.encountFlagSet = [](int flag) { return flag == 4 || flag == 1; };
  using P = FieldMonsterPlaceListScenario::POINT;
  // The loaded areas' points, each with its own index in the map's placement data.
  const std::vector<P> points{
      {1, 5, {10.0f, 0.0f, 0.0f}, 40},     // first entry unsuited: nothing
      {2, 6, {20.0f, 0.0f, 0.0f}, 41},     // another schedule point
      {1, 6, {3000.0f, 0.0f, 0.0f}, 42},   // blocked
      {1, 6, {0.0f, 0.0f, 1000.0f}, 43},   // exactly at the placement distance
      {1, 6, {30.0f, 0.0f, 0.0f}, 44},     // route 6 already has its record
      {1, 7, {0.0f, 0.0f, 1000.5f}, 45},   // too far
      {1, 8, {40.0f, 0.0f, 0.0f}, 46},     // absent at this schedule point
      {1, 9, {50.0f, 0.0f, 0.0f}, 47},     // already met
      {1, 10, {60.0f, 0.0f, 0.0f}, 48},    // already met, by the first flag
  };
  std::vector<FieldMonsterPlaceListScenario::GENERATE> generated;
  // Points are taken in list order, not by nearness: index 43 at distance 1000 wins route 6 before
  // index 44 at distance 30 is reached. The reach is inclusive, so 1000.0 passes and 1000.5 does
  // not. Distances count from the origin, as the context sets no position.
  list.DefaultPlacement(points, &generated, ctx);
  ASSERT_EQ(generated.size(), 1u);
  EXPECT_EQ(generated[0].pointIndex, 43) << "the point's own index, not its place in the area list";
  EXPECT_EQ(generated[0].encountId, 3);
  EXPECT_EQ(generated[0].groupMonsterId, 3);
  EXPECT_FLOAT_EQ(generated[0].distance, 1000.0f);
  EXPECT_EQ(generated[0].schedulePoint, 1);
  // row() sets no reincarnation kind, and -1 is what a placed record then carries.
  EXPECT_EQ(generated[0].reincarnationKind, -1);

  // A later pass adds nothing to a route that has a record.
  list.DefaultPlacement(points, &generated, ctx);
  EXPECT_EQ(generated.size(), 1u);
}

TEST(FieldMonsterPlaceListTest, AFarEntryStandsAnywhereAtAppearTypeEightAndWithinReachOtherwise) {
  romgen::EncountDataWriter w;
  romgen::EncountRecord far = row(1, 4);
  far.schedule[0].appearType = 8;  // schedule point 1: far placement; point 2 keeps type 1
  w.add(far);
  FieldEncountData data = tablesOf(w);
  FieldMonsterPlaceListScenario list(&data);
  list.Create();
  ASSERT_EQ(list.GetFarList().size(), 1u);

  using P = FieldMonsterPlaceListScenario::POINT;
  FieldMonsterPlaceListScenario::Context ctx;
  ctx.blocked = [](const Vop::Mobile::Vector3& p) { return p.z < 0.0f; };
  ctx.routePoints = [](int route) {
    // Blocked first, then the far point of each schedule point, then a near one that is never tried.
    return route == 4 ? std::vector<P>{{1, 4, {0.0f, 0.0f, -10.0f}, 10},
                                       {1, 4, {0.0f, 0.0f, 5000.0f}, 11},
                                       {2, 4, {0.0f, 0.0f, 5000.0f}, 12},
                                       {2, 4, {0.0f, 0.0f, 50.0f}, 13}}
                      : std::vector<P>{};
  };
  struct Case {
    int schedulePoint;
    int placedAt;  // -1: nothing
    float distance;
  };
  // At schedule point 1 the type is 8: the point at z -10 is blocked, and the one at 5000 is taken
  // despite the reach, with distance 0 reported instead of 5000. At point 2 the type is 1, so the
  // point at 5000 is out of reach and nothing is placed.
  for (const Case& c : {Case{1, 11, 0.0f}, Case{2, -1, 0.0f}}) {
    ctx.schedulePoint = c.schedulePoint;
    // A new list per case keeps the record placed in the first case from spoiling the empty check
    // in the second.
    std::vector<FieldMonsterPlaceListScenario::GENERATE> generated;
    // The area list is empty, so a far record can only get its points from the routePoints
    // callback.
    list.Placement({}, &generated, ctx);
    SCOPED_TRACE(c.schedulePoint);
    if (c.placedAt < 0) {
      EXPECT_TRUE(generated.empty());
      continue;
    }
    ASSERT_EQ(generated.size(), 1u);
    EXPECT_EQ(generated[0].pointIndex, c.placedAt);
    EXPECT_FLOAT_EQ(generated[0].distance, c.distance);
  }
}
