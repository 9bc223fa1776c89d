/*
 * Checks how the monster generator picks its place lists and takes a record from free through
 * placed, ready and built to discard and back to free. Most tests set up tables, step the passes
 * by hand and compare record states with the groups in the object manager. CreateGenerateDataList
 * fills and sorts the list, UpdateGenerateDataList moves records on and removes groups, while
 * InitArea does the whole way at once. Many numbers sit exactly on a limit, so changing a < to <=
 * in the generator should break a test here.
 */
#include "Tarno/Field/FieldMonsterGenerator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "FieldMonsterGeneratorFixture.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"
#include "tovix2d/base/Clock.h"
#include "Tarno/Field/FieldMonsterPlaceListAdditional.h"
#include "Tarno/Field/FieldMonsterPlaceListCustom.h"
#include "Tarno/Field/FieldMonsterPlaceListFarmGT.h"
#include "Tarno/Field/FieldMonsterPlaceListMeetAgain.h"
#include "Tarno/Field/FieldMonsterPlaceListMetal.h"
#include "Tarno/Field/FieldMonsterPlaceListNetwork.h"
#include "Tarno/Field/FieldMonsterPlaceListScenario.h"
#include "FloorFiles.h"
#include "Tarno/Field/FieldFloorData.h"
#include "romgen/FloorTableWriter.h"

namespace {

using generator_test::Gen;
using generator_test::GeneratorTest;
using monster_test::kKindLarge;
using monster_test::kKindRank0;
using Vop::Mobile::Vector3;

// Walks the choice table with one generator, then loads a map again to check the event flags and
// the fallback values.
TEST_F(GeneratorTest, LoadMapSizesTheListAndChoosesTheMainList) {
  EXPECT_EQ(generator.GetGenerateDataList().size(), 200u);
  EXPECT_EQ(count(Gen::STATE_FREE), 200);
  EXPECT_NE(generator.GetMainPlaceList(), nullptr) << "an ordinary map without a key";
  EXPECT_NE(generator.GetAdditionalPlaceList(), nullptr);
  struct Case {
    // In the rows the four values are: whether there is a key, the key type, the special key's
    // number and the map type.
    Gen::PlaceListChoice choice;
    uint32_t kind;
    const char* list;
    bool snow;
  };
  using C = Gen::PlaceListChoice;
  // Without a key, map types 1 and 2 choose the farms; type 3 adds the snow list with or without a
  // key. Special numbers 0 and 1 give metal, 2, 3, 9 and 11 give meet again, 10 and 12 give none.
  // 0x10B behaves as 11, the value of its low byte.
  const Case cases[] = {
      {{true, C::KEY_SCENARIO, 0, 0}, 0, "scenario", false}, {{true, C::KEY_SCENARIO, 0, 3}, 0, "scenario", true},
      {{true, C::KEY_SPECIAL, 3, 0}, 2, "meet again", false}, {{true, C::KEY_SPECIAL, 1, 0}, 1, "metal", false},
      {{true, C::KEY_SPECIAL, 11, 0}, 2, "meet again", false}, {{true, C::KEY_NETWORK, 0, 0}, 3, "network", false},
      {{true, C::KEY_CUSTOM, 0, 0}, 4, "custom", false},      {{false, C::KEY_SCENARIO, 0, 1}, 5, "farm SM", false},
      {{false, C::KEY_SCENARIO, 0, 2}, 5, "farm GT", false},  {{false, C::KEY_SCENARIO, 0, 3}, 0, "scenario", true},
      {{true, C::KEY_SPECIAL, 10, 0}, 0, "none", false},     {{true, C::KEY_SPECIAL, 2, 0}, 2, "meet again", false},
      {{true, C::KEY_SPECIAL, 9, 0}, 2, "meet again", false}, {{true, C::KEY_SPECIAL, 0, 0}, 1, "metal", false},
      {{true, C::KEY_SPECIAL, 0x10B, 0}, 2, "meet again", false}, {{true, C::KEY_SPECIAL, 12, 0}, 0, "none", false},
      {{true, C::KEY_OTHER, 0, 0}, 0, "none", false},
  };
  // The kind number alone cannot tell the lists apart: both farms answer 5, and "none" shares 0
  // with scenario. dynamic_cast also matches derived types, so wherever one list derives from
  // another the derived one has to be asked first.
  auto nameOf = [](const FieldMonsterPlaceListBase* l) -> std::string {
    if (l == nullptr) return "none";
    if (dynamic_cast<const FieldMonsterPlaceListScenario*>(l)) return "scenario";
    if (dynamic_cast<const FieldMonsterPlaceListMeetAgain*>(l)) return "meet again";
    if (dynamic_cast<const FieldMonsterPlaceListMetal*>(l)) return "metal";
    if (dynamic_cast<const FieldMonsterPlaceListNetwork*>(l)) return "network";
    if (dynamic_cast<const FieldMonsterPlaceListCustom*>(l)) return "custom";
    if (dynamic_cast<const FieldMonsterPlaceListFarmGT*>(l)) return "farm GT";
    if (dynamic_cast<const FieldMonsterPlaceListFarmSM*>(l)) return "farm SM";
    return "other";
  };
  // The map is not left between rows, so each call must also drop what the row before created. The
  // first "none" row follows a snow row and expects both lists gone.
  for (const Case& c : cases) {
    choice = c.choice;
    EXPECT_EQ(generator.CreatePlaceList(), c.kind) << c.list;
    EXPECT_EQ(nameOf(generator.GetMainPlaceList()), c.list);
    EXPECT_EQ(generator.GetSnowPlaceList() != nullptr, c.snow) << c.list;
    EXPECT_NE(generator.GetAdditionalPlaceList(), nullptr);
  }
  std::map<int, bool> flags;
  Gen::Field f = generator.GetField();
  f.setEventFlag = [&flags](int flag, bool on) { flags[flag] = on; };
  generator.SetField(f);
  // `choice` still holds the last row, KEY_OTHER, so this load ends without a main list; the
  // fallback values at the end of the test depend on that.
  generator.LoadMap();
  // Twenty distinct keys with 180 as the smallest and 199 as the largest leave no gap, so the
  // whole range was written.
  ASSERT_EQ(flags.size(), 20u);
  EXPECT_EQ(flags.begin()->first, 180);
  EXPECT_EQ(flags.rbegin()->first, 199);
  for (const auto& kv : flags) EXPECT_FALSE(kv.second) << kv.first;
  // Without a main list the base list's values stand in.
  EXPECT_FLOAT_EQ(generator.GetPlayerInvasionAreaMin(), 200.0f);
  EXPECT_FLOAT_EQ(generator.GetPlayerInvasionAreaMax(), 500.0f);
  EXPECT_EQ(generator.GetPlacementDistance(), 1000);
  EXPECT_FLOAT_EQ(generator.GetFadeDist(kKindRank0), 550.0f);
}

// A map load seeds the game's random numbers from the engine's clock, so a replay that pins the
// clock places the same monsters.
TEST_F(GeneratorTest, AMapLoadSeedsTheRandomNumbersFromTheClock) {
  using std::chrono::system_clock;
  unsigned seeds[2];
  for (int i = 0; i < 2; ++i) {
    // The two times are 250 and 500 ms into the same second, so a seed made from whole seconds
    // would come out equal and fail the last check.
    tovix2d::Clock::setNowForTesting(system_clock::from_time_t(1700000000) + std::chrono::milliseconds(250 * (i + 1)));
    // Starts both ways from the same known seed. A load that did not seed could then not match by
    // chance through state left from earlier.
    Vop::Random::SetSeed(12345u);
    generator.ExitMap();
    generator.LoadMap();
    seeds[i] = Vop::Random::Seed();
    Vop::Random::SetSeed(12345u);
    // The expected value is worked out under the same pinned clock, by the calls a load should be
    // equal to.
    SynRnd_SetRandSeed(static_cast<unsigned int>(SynRnd_TimeSeed()));
    EXPECT_EQ(seeds[i], Vop::Random::Seed()) << i;
  }
  // The clock is shared by the whole process, so the pin must come off. The checks above are
  // EXPECTs, which do not leave the test early and skip this.
  tovix2d::Clock::setNowForTesting(std::nullopt);
  EXPECT_NE(seeds[0], seeds[1]);
}

// The farms show the kept monsters with their battle models, always fully animated; the map
// loaded after a farm skips animation by distance again.
TEST_F(GeneratorTest, TheFarmsTurnTheDistanceAnimationSkipOff) {
  using C = Gen::PlaceListChoice;
  // The ordinary map comes last on purpose: it follows a farm, so it shows the skip coming back
  // on.
  for (int mapType : {1, 2, 0}) {
    choice = {false, C::KEY_SCENARIO, 0, mapType};
    generator.ExitMap();
    generator.LoadMap();
    // Loading turns the skip on for farms as well; it is the area set-up that turns it off.
    EXPECT_TRUE(generator.IsAnimSkip()) << mapType;
    generator.InitArea();
    EXPECT_EQ(generator.IsAnimSkip(), mapType == 0) << mapType;
    generator.ExitArea();
  }
}

// On a snow map a hidden row jumps out now and then, but not while a jump-out monster (main
// behaviour 53) is still on its way out.
TEST_F(GeneratorTest, NoMonsterJumpsOutWhileAnotherIsOnItsWay) {
  using C = Gen::PlaceListChoice;
  choice = {false, C::KEY_SCENARIO, 0, 3};
  generator.ExitMap();
  generator.LoadMap();
  ASSERT_NE(generator.GetSnowPlaceList(), nullptr);
  monster_test::TestGroup* out = addGroup(50, 1);
  FieldMonster* lead = out->GetMember(0);
  // The behaviour id 53 together with STATE_APPEAR is what marks this group as a jump-out still on
  // its way.
  lead->mMainAI = std::make_unique<monster_test::RecordingAI>(lead, 53);
  out->mState = FieldMonsterGroup::STATE_APPEAR;
  addTables(2);  // its row is hidden: appearance rate 0
  // Arguments are the area left and the area entered; -1 stands for no area before. The points
  // found here are the ones the calls below can use.
  generator.CreateFloorPosList(-1, 0);
  for (int i = 0; i < 31; ++i) generator.CreateGenerateDataList();
  EXPECT_EQ(count(Gen::STATE_PLACED), 0);
  // Nothing else changes between the two loops, so the state alone explains why a record appears
  // now.
  out->mState = FieldMonsterGroup::STATE_ACTIVE;
  for (int i = 0; i < 60; ++i) generator.CreateGenerateDataList();
  // One record after 60 calls, so a jump-out is not made on every call.
  ASSERT_EQ(count(Gen::STATE_PLACED), 1) << "the next attempt once it is out";
  // The row's own schedule says type 1. Type 11 shows the record came from the jump-out path and
  // not from an ordinary draw.
  EXPECT_EQ(recordOf(Gen::STATE_PLACED)->schedule.appearType, 11);
}

// The record's state tells whether a pass ran: it has its models loaded beforehand, so the first
// pass is able to make it ready.
TEST_F(GeneratorTest, ThePlacementPassRunsOnTheTenthUpdate) {
  addTables(2);
  ASSERT_TRUE(generator.AddGenerateDataList(record()));
  generator.LoadMonsterResource(false);
  bool paused = true;
  Gen::Field f = generator.GetField();
  f.paused = [&paused] { return paused; };
  generator.SetField(f);
  // Twenty is twice the pass interval, so a counter that ran while paused would have triggered
  // passes and moved the record on.
  for (int i = 0; i < 20; ++i) generator.Update();
  EXPECT_EQ(generator.GetFrameCounter(), 0) << "a paused field counts no frames";
  paused = false;
  for (int i = 0; i < 9; ++i) generator.Update();
  EXPECT_EQ(count(Gen::STATE_PLACED), 1) << "no pass in the first nine frames";
  EXPECT_EQ(generator.GetFrameCounter(), 9);
  EXPECT_EQ(generator.GetCurrentArea(), -1);
  // This tenth counted frame runs the pass, which also puts the counter back to 0 and replaces the
  // area -1 by the player's.
  generator.Update();
  EXPECT_EQ(count(Gen::STATE_READY), 1);
  EXPECT_EQ(generator.GetFrameCounter(), 0);
  EXPECT_EQ(generator.GetCurrentArea(), 0) << "the player's area is taken in the pass";
  // No floor data is set in this fixture, so all three points are offered instead of those near
  // the area.
  EXPECT_EQ(generator.GetFloorPosList().size(), 3u);
}

TEST_F(GeneratorTest, TwoReadyRecordsShareTheCountdownAndOneGroupIsBuiltPerPass) {
  addTables(2);
  ASSERT_TRUE(generator.AddGenerateDataList(record(0)));
  ASSERT_TRUE(generator.AddGenerateDataList(record(2)));
  // Set to ready by hand, so the pass that waits for models is skipped and the countdown can be
  // followed from its start.
  for (Gen::GENERATE_DATA& r : generator.GenerateDataList())
    if (r.state == Gen::STATE_PLACED) r.state = Gen::STATE_READY;
  generator.SetGenerateCountdown(3);
  generator.UpdateGenerateDataList();
  // Each ready record takes one from the shared countdown: 3 to 2 for the first, 2 to 1 for the
  // second.
  EXPECT_EQ(generator.GetGenerateCountdown(), 1);
  EXPECT_EQ(count(Gen::STATE_READY), 2);
  generator.UpdateGenerateDataList();
  EXPECT_EQ(count(Gen::STATE_BUILT), 1) << "the first took the countdown to 0, the second was built";
  // In the second pass record 0 takes the countdown from 1 to 0, and record 1 then finds 0 and is
  // built. The countdown returns to 3, so record 0 has to wait again.
  EXPECT_EQ(generator.GetGenerateDataList()[1].state, Gen::STATE_BUILT);
  EXPECT_EQ(generator.GetGenerateCountdown(), 3);
  ASSERT_NE(objects.GetMonsterGroup(generator.GetGenerateDataList()[1].objectIndex), nullptr);
  EXPECT_EQ(objects.GetMonsterGroup(generator.GetGenerateDataList()[1].objectIndex)->GetMonsterCount(), 2u);
}

TEST_F(GeneratorTest, DistanceRemovalKeepsTheRimAndFarGroups) {
  // Type 8 at schedule point 1 is the kind of appearance that distance must not remove.
  addTables(2, 8);
  FieldMonsterGroup* far = build(record(0));
  ASSERT_NE(far, nullptr);
  far->GetScheduler()->Init();
  addTables(0);
  // A copy, not a reference, because the row is changed and then added under a new id. Its entries
  // all become type 1, which distance can remove.
  FieldEncountData::ENCOUNT_TABLE_DATA row = *generator.GetEncountData()->GetEncountMonsterData(3);
  for (auto& b : row.schedule) b.appearType = 1;
  row.id = 5;
  generator.GetEncountData()->AddEncountData(row);
  Gen::GENERATE_DATA r = record(2);
  r.encountId = 5;
  FieldMonsterGroup* near = build(r);
  ASSERT_NE(near, nullptr);
  near->GetScheduler()->Init();
  setDist(far, {5000.0f, 6000.0f});
  // The limit is the default placement distance of 1000, and the comparison is exclusive: 1000.0
  // stays and 1000.5 goes.
  setDist(near, {1000.0f, 1000.0f});
  generator.UpdateGenerateDataList();
  EXPECT_EQ(count(Gen::STATE_BUILT), 2) << "exactly at the placement distance stays; type 8 never leaves for distance";
  // Both members are beyond the limit here, so the test does not say what happens while one of
  // them is still inside.
  setDist(near, {1000.5f, 1200.0f});
  generator.UpdateGenerateDataList();
  EXPECT_EQ(count(Gen::STATE_DISCARD), 1);
  // Removal takes two passes: the first marks the record as discard, the second frees it. Of 200
  // records one is left built, hence 199 free.
  generator.UpdateGenerateDataList();
  EXPECT_EQ(count(Gen::STATE_BUILT), 1);
  EXPECT_EQ(count(Gen::STATE_FREE), 199);
  // The members of this group are still 5000 and more away, which did not remove it; the delete
  // state does.
  far->SetDeleteSeq();
  generator.UpdateGenerateDataList();
  EXPECT_EQ(count(Gen::STATE_DISCARD), 1) << "a deleting group goes whatever its type";
}

TEST_F(GeneratorTest, FarMonstersSkipAnimationByTheirDistanceToThePlayer) {
  addTables(2);
  FieldMonsterGroup* g = build(record(0));
  ASSERT_NE(g, nullptr);
  FieldMonster* m = g->GetMember(0);
  ASSERT_NE(m, nullptr);
  const struct Case {
    float dist;
    bool reduced;
    // The flags before the pass are chosen so the rows show flags being cleared as well as set: at
    // 200 both start on and must end off.
    bool before1, before2;
    bool skip1, skip2;
  } cases[] = {
      {450.0f, false, false, false, false, true},  // far: the coarse skip alone
      {400.0f, false, false, false, true, false},  // the far bound is not far
      {201.0f, false, false, false, true, false},
      {200.0f, false, true, true, false, false},   // near: both off
      {150.0f, true, false, false, true, false},   // a reduced group skips even near
      {450.0f, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    g->mIsReducedAnim = c.reduced;
    m->setAnimationSkipFlag(1, c.before1);
    m->setAnimationSkipFlag(2, c.before2);
    // Moves the player, not the stored distance, so the pass must measure the distance itself. An
    // offset along x alone makes it exactly c.dist.
    playerPos = m->getPos() + Vector3(c.dist, 0.0f, 0.0f);
    generator.CheckGenerateDataList();
    EXPECT_FLOAT_EQ(m->mPlayerDist, c.dist);
    EXPECT_EQ(m->isAnimationSkip(1), c.skip1) << c.dist << " " << c.reduced;
    EXPECT_EQ(m->isAnimationSkip(2), c.skip2) << c.dist << " " << c.reduced;
  }
  generator.SetAnimSkip(false);
  // Cleared first, because the last row left flag 2 on and the check would otherwise read that old
  // value.
  m->setAnimationSkipFlag(2, false);
  playerPos = m->getPos() + Vector3(450.0f, 0.0f, 0.0f);
  generator.CheckGenerateDataList();
  EXPECT_FALSE(m->isAnimationSkip(2)) << "battle models keep their animation";
}

// What a record names reaches the group it builds: the flags, the values handed to the battle,
// the members' scales and HP rate, and for a jump-out without a point the map's jump end point.
TEST_F(GeneratorTest, ABuiltGroupTakesWhatItsRecordAndGroupRecordName) {
  addTables(2);
  // Changes the generator's own row, so it has to happen before build() reads it.
  FieldEncountData::GROUP_MONSTER_DATA* rec = const_cast<FieldEncountData::GROUP_MONSTER_DATA*>(generator.GetEncountData()->GetGroupMonsterData(7));
  // Member 0 keeps scale 1.0, so comparing the two gives the factor 1.5 without knowing the kind's
  // own size.
  rec->member[1].scale = 1.5f;
  rec->reducedAnim = true;
  Gen::GENERATE_DATA r = record(1);
  r.encountFlag = 33;
  r.itemFlag = 9;
  r.battleValue = 7;
  r.reincarnateKind = 4;
  r.hpRate = 0.5f;
  FieldMonsterGroup* g = build(r);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->GetMonsterCount(), 2u);
  EXPECT_EQ(g->mEncountFlag, 33);
  EXPECT_EQ(g->mItemFlag, 9);
  // No test sets this directly: the item flag of 9 in the record is what makes the group a
  // carrier.
  EXPECT_TRUE(g->mIsItemCarrier);
  EXPECT_EQ(g->mBattleValue, 7);
  EXPECT_EQ(g->mReincarnateKind, 4);
  EXPECT_TRUE(g->mIsReducedAnim);
  EXPECT_FLOAT_EQ(g->GetMember(0)->mBattleHpRate, 0.5f);
  EXPECT_FLOAT_EQ(g->GetMember(1)->mBattleHpRate, 0.5f);
  EXPECT_FLOAT_EQ(g->GetMember(1)->getScale().x, 1.5f * g->GetMember(0)->getScale().x);
  ASSERT_NE(g->mPosNull, nullptr);
  // Point 1 lies at x = 100.
  EXPECT_FLOAT_EQ(g->mPosNull->x, 100.0f);

  // Created only after the first build, so that group's place could not have come from it.
  pos.jumpEndNull = std::make_unique<FieldObjectPosData::OBJECT_POS_DATA>();
  pos.jumpEndNull->pos = Vector3(40.0f, 0.0f, 70.0f);
  Gen::GENERATE_DATA jump = record(-1);
  // -1 says the record has no encounter row, and the group is built from its group id and its own
  // schedule. An id that is named but not found, such as 99, is refused in a later test.
  jump.encountId = -1;
  jump.route = -1;
  jump.schedule = {11, 0.0f, 53, 53};
  FieldMonsterGroup* out = build(jump);
  ASSERT_NE(out, nullptr);
  ASSERT_NE(out->mPosNull, nullptr) << "a jump-out stands at the jump end point";
  EXPECT_FLOAT_EQ(out->mPosNull->x, 40.0f);
  EXPECT_FLOAT_EQ(out->mPosNull->z, 70.0f);
  // Differs from the jump-out only in type 1, so the jump end point must not be used for just any
  // record lacking a point.
  Gen::GENERATE_DATA plain = jump;
  plain.schedule.appearType = 1;
  FieldMonsterGroup* none = build(plain);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->mPosNull, nullptr);
}

// The models asked for are those of every member and of the kind each member summons.
TEST_F(GeneratorTest, TheModelsOfSummonedKindsAreLoadedWithTheMembers) {
  addTables(2);
  FieldEncountData* data = generator.GetEncountData();
  FieldEncountData::SINGLE_MONSTER_DATA summoned = monster_test::record(kKindLarge);
  summoned.id = 5;
  // Added before the pointer to single 2 is taken, since adding to the table could move its rows.
  data->AddSingleMonsterData(summoned);
  const_cast<FieldEncountData::SINGLE_MONSTER_DATA*>(data->GetSingleMonsterData(2))->linkSingleIdx = 5;
  ASSERT_TRUE(generator.AddGenerateDataList(record(0)));
  generator.LoadMonsterResource(false);
  EXPECT_NE(generator.GetGetFieldMonsterResourceID(kKindRank0), -1);
  // Kind 13 is not a member's own kind. Only the link from single 2 to single 5 can have brought
  // its model in.
  EXPECT_NE(generator.GetGetFieldMonsterResourceID(kKindLarge), -1);
}

// The list is sorted nearest first after each rebuild; free records (distance 0) lead, and of
// equally near records the one found first keeps its place.
TEST_F(GeneratorTest, TheGenerateListIsSortedNearestFirst) {
  using Order = std::vector<std::pair<float, int>>;
  const struct Case {
    float dists[4];
    Order order;
  } cases[] = {
      {{300.0f, 100.0f, 200.0f, 100.0f}, {{100.0f, 1}, {100.0f, 3}, {200.0f, 2}, {300.0f, 0}}},
      {{100.0f, 100.0f, 100.0f, 100.0f}, {{100.0f, 0}, {100.0f, 1}, {100.0f, 2}, {100.0f, 3}}},
  };
  for (const Case& c : cases) {
    // Empties the list so the records of the case before do not take part in the sort.
    for (Gen::GENERATE_DATA& r : generator.GenerateDataList()) r = Gen::GENERATE_DATA();
    for (int i = 0; i < 4; ++i) {
      // The point index doubles as the order of insertion, which makes the order of equal
      // distances visible. Distances 300, 100, 200, 100 sort to points 1, 3, 2, 0.
      Gen::GENERATE_DATA r = record(i);
      r.distance = c.dists[i];
      ASSERT_TRUE(generator.AddGenerateDataList(r));
    }
    generator.CreateGenerateDataList();
    Order order;
    for (const Gen::GENERATE_DATA& r : generator.GetGenerateDataList())
      if (r.state != Gen::STATE_FREE) order.push_back({r.distance, r.pointIndex});
    // With all distances equal the order must stay 0, 1, 2, 3. std::sort gives no such promise, so
    // the sort has to be a stable one.
    EXPECT_EQ(order, c.order) << c.dists[0];
    EXPECT_EQ(generator.GetGenerateDataList().front().state, Gen::STATE_FREE);
  }
}

// A refused record must leave nothing behind: the answer is -1 and the manager still has no group.
TEST_F(GeneratorTest, RecordsNamingNothingBuildNoGroup) {
  addTables(2);
  Gen::GENERATE_DATA noRow = record();
  noRow.encountId = 99;
  Gen::GENERATE_DATA noGroup = record();
  noGroup.groupMonsterId = 98;
  EXPECT_EQ(generator.MonsterGenerate(noRow), -1);
  EXPECT_EQ(generator.MonsterGenerate(noGroup), -1);
  EXPECT_EQ(objects.GetMonsterGroupCount(), 0u);
  // A group id without a record counts as not loaded, rather than as having nothing to load.
  EXPECT_FALSE(generator.IsLoadMonsterResource(noGroup));
  // A record waits for its models; one whose group record names none waits for ever.
  ASSERT_TRUE(generator.AddGenerateDataList(noGroup));
  // More than one pass, to show the record neither moves on nor is dropped.
  for (int i = 0; i < 2; ++i) generator.UpdateGenerateDataList();
  EXPECT_EQ(count(Gen::STATE_PLACED), 1);
}

TEST_F(GeneratorTest, RemovingNearGroupsSparesWaitingOnes) {
  addTables(2);
  FieldMonsterGroup* active = build(record(0));
  FieldMonsterGroup* waiting = build(record(2));
  FieldMonsterGroup* farActive = build(record(1));
  ASSERT_TRUE(active && waiting && farActive);
  active->mState = FieldMonsterGroup::STATE_ACTIVE;
  waiting->mState = FieldMonsterGroup::STATE_WAIT;
  farActive->mState = FieldMonsterGroup::STATE_APPEAR;
  // The nearest member decides: 199 is enough although the other stands at 800.
  setDist(active, {199.0f, 800.0f});
  setDist(waiting, {10.0f, 10.0f});
  setDist(farActive, {200.0f, 300.0f});
  // 0 asks for the default inner radius, which is 200 here and exclusive: 199 goes, 200 stays. The
  // waiting group at 10 is spared for its state.
  generator.SetPlayerNearMonsterDelete(0.0f);
  EXPECT_EQ(active->mState, FieldMonsterGroup::STATE_DELETE);
  EXPECT_EQ(waiting->mState, FieldMonsterGroup::STATE_WAIT);
  EXPECT_EQ(farActive->mState, FieldMonsterGroup::STATE_APPEAR) << "200 is not inside the inner radius";
  // A value above 0 replaces the default, so the same group at 200 is now inside.
  generator.SetPlayerNearMonsterDelete(250.0f);
  EXPECT_EQ(farActive->mState, FieldMonsterGroup::STATE_DELETE);
  // Around a given place (a giant monster's), by the same states.
  generator.SetPosNearMonsterDelete(waiting->GetMember(0)->getPos(), 50.0f);
  // The centre is the member's own position, so the distance is 0 and only the waiting state can
  // have kept the group.
  EXPECT_EQ(waiting->mState, FieldMonsterGroup::STATE_WAIT);
  waiting->mState = FieldMonsterGroup::STATE_APPEAR;
  generator.SetPosNearMonsterDelete(waiting->GetMember(0)->getPos(), 50.0f);
  EXPECT_EQ(waiting->mState, FieldMonsterGroup::STATE_DELETE);
}

// A giant monster's spat-out monsters: with a fade the members fade out and the group stays,
// without one the group goes and its record is free again.
TEST_F(GeneratorTest, DeletingAPointsMonstersFadesThemOrRemovesTheGroup) {
  addTables(2);
  FieldMonsterGroup* faded = build(record(0));
  FieldMonsterGroup* gone = build(record(2));
  ASSERT_TRUE(faded && gone);
  for (std::size_t i = 0; i < faded->GetMonsterCount(); ++i) {
    faded->GetMember(i)->setActive(true);
    faded->GetMember(i)->mIsAppearance = true;
    // An odd value beforehand, so the later comparison shows that the delete resets the fade
    // length to the default.
    faded->GetMember(i)->mFadeFrameReq = 5;
  }
  // The first argument is the placement point, not the position in the list; only records of that
  // point are touched.
  generator.DeleteGenerateDataList(0, true);
  for (std::size_t i = 0; i < faded->GetMonsterCount(); ++i) {
    EXPECT_NE(faded->GetMember(i)->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
    EXPECT_EQ(faded->GetMember(i)->mFadeFrameReq, FieldMonster::DEFAULT_FADE_FRAME);
  }
  EXPECT_EQ(count(Gen::STATE_BUILT), 2);
  // The object slots are noted now, because a freed record no longer tells where its group was.
  int slot = -1, fadedSlot = -1;
  for (const Gen::GENERATE_DATA& r : generator.GetGenerateDataList()) {
    if (r.pointIndex == 2) slot = r.objectIndex;
    if (r.pointIndex == 0) fadedSlot = r.objectIndex;
  }
  ASSERT_NE(slot, -1);
  EXPECT_EQ(objects.GetMonsterGroup(fadedSlot), faded) << "a fading group stays";
  generator.DeleteGenerateDataList(2, false);
  EXPECT_EQ(count(Gen::STATE_BUILT), 1);
  EXPECT_EQ(count(Gen::STATE_FREE), 199);
  EXPECT_EQ(objects.GetMonsterGroup(slot), nullptr);
  // The record left over is the faded one of point 0, so the delete without a fade did not reach
  // other points.
  EXPECT_EQ(recordOf(Gen::STATE_BUILT)->pointIndex, 0);
}

// A summoning monster's group takes new members up to ten.
TEST_F(GeneratorTest, AGroupTakesSummonedMembersUpToTen) {
  addTables(2);
  FieldMonsterGroup* g = build(record(0));
  ASSERT_NE(g, nullptr);
  // Starts at 2 because the group already has two members: eight additions fill it to ten, and the
  // next one must answer null.
  for (int i = 2; i < FieldMonsterGroup::MEMBER_MAX; ++i) EXPECT_NE(generator.AddMonsterToGroup(g, 1), nullptr) << i;
  EXPECT_EQ(generator.AddMonsterToGroup(g, 1), nullptr);
  EXPECT_EQ(g->GetMonsterCount(), static_cast<std::size_t>(FieldMonsterGroup::MEMBER_MAX));
  // A missing group is answered with null too, not dereferenced.
  EXPECT_EQ(generator.AddMonsterToGroup(nullptr, 1), nullptr);
}

TEST_F(GeneratorTest, AddedMonstersAnswerAFlagOnlyWhenTheyAskForOne) {
  Gen::ADDITIONAL_DATA d;
  d.groupMonsterId = 7;
  // A value over 16 bits; the entry is expected to hold 8, which is 0x10008 & 0xFFFF.
  d.appearType = 0x10008;
  d.mainAI = 1;
  // Still adds entry 0, though the answer is -1 for having no flag. That is why the next entry
  // answers 101 and not 100.
  EXPECT_EQ(generator.AddPlacementMonsterList(d), -1);
  d.useEncountFlag = true;
  // Entry i has flag 100 + i, whether the first asked for one or not.
  EXPECT_EQ(generator.AddPlacementMonsterList(d), 101);
  EXPECT_EQ(generator.AddPlacementMonsterList(d), 102);
  metFlag = 102;
  // Both flags belong to entries that asked for one; the difference comes from metFlag alone.
  EXPECT_TRUE(generator.IsEncountAddMonster(102));
  EXPECT_FALSE(generator.IsEncountAddMonster(101));
  metFlag = -1;
  d.dir = 45.0f;
  d.battleValue = 6;
  d.itemFlag = 3;
  generator.AddPlacementMonsterList(d);
  generator.AddItemMonsterList(Vector3(5, 0, 6), 30.0f, 9, 12);
  const auto& entries = generator.GetAdditionalPlaceList()->GetEntries();
  // Four from AddPlacementMonsterList and one from AddItemMonsterList; the loop below looks at the
  // last two, entries 3 and 4.
  ASSERT_EQ(entries.size(), 5u);
  const struct Case {
    int appear;
    float dir;
    int ai;
    int group, item, battle;
    bool flag;
  } cases[] = {{8, 45.0f, 1, 7, 3, 6, true}, {1, 30.0f, 8, 9, 12, -1, false}};
  for (int i = 0; i < 2; ++i) {
    const auto& e = entries[3 + static_cast<std::size_t>(i)];
    const Case& c = cases[i];
    EXPECT_EQ(e.schedule.appearType, c.appear) << i;
    EXPECT_FLOAT_EQ(e.schedule.direction, c.dir) << i;
    EXPECT_EQ(e.schedule.mainAIFine, c.ai) << i;
    EXPECT_EQ(e.schedule.mainAIBad, c.ai) << i;
    EXPECT_EQ(e.groupMonsterId, c.group) << i;
    EXPECT_EQ(e.itemFlag, c.item) << i;
    EXPECT_EQ(e.battleValue, c.battle) << i;
    EXPECT_EQ(e.useEncountFlag, c.flag) << i;
    // No point yet: an entry gets one when the list is placed, so the position is kept in the
    // entry until then.
    EXPECT_EQ(e.pointIndex, -1) << i;
  }
  EXPECT_FLOAT_EQ(entries[4].point.pos.z, 6.0f);
}

TEST_F(GeneratorTest, RestoredAlphaGoesBackToTheMonsterItCameFrom) {
  addTables(2);
  FieldMonsterGroup* a = build(record(0));
  ASSERT_NE(a, nullptr);
  a->GetMember(0)->setAlpha(0.75f, true, false);
  a->GetMember(1)->setAlpha(0.5f, true, false);
  generator.SetBackUpAlpha();
  // Backing up also hides the monsters by setting their alpha to 0.
  EXPECT_FLOAT_EQ(a->GetMember(0)->getAlpha(), 0.0f);
  // A group built since, and now earlier in walk order, must not take the saved values.
  std::vector<Gen::GENERATE_DATA>& list = generator.GenerateDataList();
  const Gen::GENERATE_DATA first = list[0];
  // Frees slot 0 so that the new group's record lands there, ahead of the old one.
  list[0] = Gen::GENERATE_DATA();
  FieldMonsterGroup* b = build(record(2));
  ASSERT_NE(b, nullptr);
  // Puts the old group back as record 1. The walk now meets b before a, so restoring by position
  // would give b the 0.75 that belongs to a.
  list[1] = first;
  b->GetMember(0)->setAlpha(0.25f, true, false);
  generator.SetRestoreAlpha();
  EXPECT_FLOAT_EQ(a->GetMember(0)->getAlpha(), 0.75f);
  EXPECT_FLOAT_EQ(a->GetMember(1)->getAlpha(), 0.5f);
  // Group b was not there at the backup and must keep the alpha set after it.
  EXPECT_FLOAT_EQ(b->GetMember(0)->getAlpha(), 0.25f);
}

TEST_F(GeneratorTest, AnAreaSetUpBuildsTheListsGroupAtOnce) {
  addTables(2);
  // The list draws its rows at area set-up; a rate of 100 always passes.
  FieldEncountData::ENCOUNT_TABLE_DATA* row = const_cast<FieldEncountData::ENCOUNT_TABLE_DATA*>(generator.GetEncountData()->GetEncountMonsterData(3));
  row->appearRate = 100;
  // Allowed in both kinds of weather, so the weather state does not decide the draw.
  row->fineWeather = row->badWeather = true;
  playerPos = Vector3(50, 0, 0);
  // A normal pass would count this down before building; the area set-up is expected to ignore it.
  generator.SetGenerateCountdown(3);
  generator.InitArea();
  ASSERT_EQ(count(Gen::STATE_BUILT), 1) << "no countdown at an area set-up";
  const Gen::GENERATE_DATA* r = recordOf(Gen::STATE_BUILT);
  EXPECT_EQ(r->pointIndex, 0) << "the route's point of schedule point 1";
  FieldMonsterGroup* g = objects.GetMonsterGroup(r->objectIndex);
  ASSERT_NE(g, nullptr);
  // The first group built after the map load takes serial 1.
  EXPECT_EQ(g->GetSerialNo(), 1u);
  EXPECT_EQ(g->GetRouteID(), 4);
  EXPECT_EQ(g->mState, FieldMonsterGroup::STATE_PLACE);
  EXPECT_NE(generator.GetGetFieldMonsterResourceID(kKindRank0), -1);
  generator.ExitArea();
  // Leaving the area empties the list altogether, unlike the 200 free records present after a map
  // load.
  EXPECT_TRUE(generator.GetGenerateDataList().empty());
  EXPECT_EQ(objects.GetMonsterGroup(0), nullptr);
}

TEST_F(GeneratorTest, APointInACircleOrUnderAGiantGetsNoGroup) {
  addTables(2);
  FieldEncountData::ENCOUNT_TABLE_DATA* row = const_cast<FieldEncountData::ENCOUNT_TABLE_DATA*>(generator.GetEncountData()->GetEncountMonsterData(3));
  row->appearRate = 100;
  row->fineWeather = row->badWeather = true;
  // The point at the origin is exactly 30 from the centre (0, 0, 30), so the rim counts as
  // prohibited.
  const int slot = generator.AddProhibitedArea(Vector3(0, 0, 30), 30);
  ASSERT_NE(slot, -1);
  generator.InitArea();
  EXPECT_EQ(count(Gen::STATE_FREE), 200) << "the route's point of schedule point 1 is on the circle's rim";
  // Takes the circle away first, so in the next call the giant is the one thing that can stop the
  // placement.
  generator.EraseProhibitedArea(slot);
  Gen::Field f = generator.GetField();
  // Covers point 0 at x = 0 but not the points at 100 and 200.
  f.teraHit = [](const Vector3& p) { return p.x < 1.0f; };
  generator.SetField(f);
  generator.CreateGenerateDataList();
  EXPECT_EQ(count(Gen::STATE_FREE), 200);
  // A null hook means no giant. The row is then placed, which shows that its rate and weather were
  // not what held it back.
  f.teraHit = nullptr;
  generator.SetField(f);
  generator.CreateGenerateDataList();
  EXPECT_EQ(count(Gen::STATE_PLACED), 1);
}

TEST_F(GeneratorTest, AfterAnAreaMoveOnlyTheEnteredAreasPointsAreOffered) {
  FloorFiles files("generator_areas_");
  romgen::CommonMapInfoWriter w;
  romgen::CommonMapInfoWriter::Map m;
  m.name = "AWA01";
  // Four cells of 1000 to a side give areas numbered 0 to 15, four to a row; the table written
  // below has one entry for each of them.
  m.cellSize = 1000;
  m.cellCount = 4;
  m.areaParts = true;
  w.add(m);
  files.write("Param/CommonMapInfo.bin", w.bytes());
  romgen::MeshParamWriter meshes;
  files.write("Param/MeshParam.bin", meshes.bytes());
  files.write("Field/Table/map.nut", "AWA01_L1_Parts <- [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1];\n");
  FieldFloorData floor;
  ASSERT_TRUE(floor.Init("AWA01", false));
  // Points 0-3 lie in areas 0, 2, 6 and 3 of the 4 x 4 grid.
  const int areas[] = {0, 2, 6, 3};
  // Replaces the search for a point's area by a given pair. Point 3 gets index 3 although the
  // fixture has only three points, since just the indices are compared here.
  for (int i = 0; i < 4; ++i) pos.monsterAreaMap.push_back(FieldObjectPosData::NULL_MAP_DATA(i, areas[i]));
  Gen::Field f = generator.GetField();
  f.floor = [&floor]() -> const FieldFloorData* { return &floor; };
  generator.SetField(f);
  // The map is loaded again because the first load, in SetUp, ran without the floor hook.
  generator.ExitMap();
  generator.LoadMap();
  // Coming from no area, every point in range counts as new. Area 0 is a corner touching 1, 4 and
  // 5, so point 0 alone qualifies.
  generator.CreateFloorPosList(-1, 0);
  EXPECT_EQ(generator.GetFloorPosList(), (std::vector<int>{0}));
  // Area 1 touches 0, 2, 4, 5 and 6. Area 0 was in range before, so its point is left out, and
  // area 3 is still too far away.
  generator.CreateFloorPosList(0, 1);
  EXPECT_EQ(generator.GetFloorPosList(), (std::vector<int>{1, 2})) << "areas 2 and 6 came into range";
  // Without a change of area nothing comes into range, so no point is offered twice.
  generator.CreateFloorPosList(1, 1);
  EXPECT_TRUE(generator.GetFloorPosList().empty());
}

}  // namespace

namespace {

using generator_test::Gen;
using generator_test::GeneratorTest;
using Vop::Mobile::Vector3;

// An added monster's place becomes a placement point; the map's point list may move then, and
// the groups already standing keep their places.
TEST_F(GeneratorTest, AddedMonsterPointsLeaveStandingGroupsInPlace) {
  addTables(2);
  FieldMonsterGroup* g = build(record(2));
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->mPosNull, nullptr);
  // Kept by value before the point list changes, to compare the route with afterwards.
  const Vector3 target = g->GetTargetPos(1);
  // Asks for no spare capacity, so adding a fourth point is likely to move the storage. A group
  // that kept a pointer into the old list would then read a stale place.
  pos.monsterNulls.shrink_to_fit();
  Gen::Field f = generator.GetField();
  // Appends to the same list the group was built from; without this hook the added place could not
  // become a map point.
  f.addNullData = [this](const FieldObjectPosData::OBJECT_POS_DATA& d) { return pos.AddNullData(d); };
  generator.SetField(f);
  Gen::ADDITIONAL_DATA d;
  d.groupMonsterId = 7;
  d.pos = Vector3(50, 0, 0);
  d.appearType = 1;
  d.mainAI = 1;
  generator.AddPlacementMonsterList(d);
  // Here the entry turns into a point. The list held three, so the new one has index 3, which the
  // loop below looks for.
  generator.CreateGenerateDataList();
  ASSERT_EQ(pos.monsterNulls.size(), 4u);
  bool added = false;
  for (const Gen::GENERATE_DATA& r : generator.GetGenerateDataList()) added = added || (r.pointIndex == 3 && r.state == Gen::STATE_PLACED);
  EXPECT_TRUE(added);
  // Point 2 stands at x = 200, and the group must still say so now that the list has grown.
  EXPECT_FLOAT_EQ(g->mPosNull->x, 200.0f);
  EXPECT_FLOAT_EQ(g->GetTargetPos(1).x, target.x);
  EXPECT_FLOAT_EQ(g->GetTargetPos(1).z, target.z);
}

}  // namespace
