/*
 * Drives a FieldMeteorStream one Update at a time through its cycle of idle, waiting for a crater,
 * falling, impact and reset, and checks what it leaves in a crater. The stream reaches the game
 * only through the Links table, whose lambdas read the fixture's fields and log requests in calls,
 * monsters and the id counters. A test therefore steers the stream by changing a field between two
 * updates. InitFloor has to run before the stream has a meteor and craters, and ExitFloor drops
 * both. Random draws come from the game's shared generator, which nextDraw seeds just before the
 * draw that matters.
 */
#include "Tarno/Field/FieldMeteorStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "Tarno/Field/FieldObjectManager.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

// A sky map with craters, a player and a camera the test moves, and records of what the
// stream asked for.
struct MeteorField : ::testing::Test {
  FieldObjectManager objects;
  std::string mapKey = "DWA01";
  bool demo = false;
  std::vector<Vector3> craters = {Vector3(0.0f, 20.0f, 0.0f), Vector3(1000.0f, 0.0f, 0.0f)};
  int weather = 0;
  Vector3 player = Vector3(0.0f, 20.0f, 300.0f);
  float playerDir = 0.0f;
  bool visible = true;
  std::vector<std::string> calls;
  std::vector<FieldMeteorStream::FallMonster> monsters;
  // Ids the test declares taken or met. Adding one is what frees the crater that holds that item
  // or monster group.
  std::vector<int> goneItems, metFlags;
  // The first item gets data id 100 and the first monster group gets flag 7, a value the crater
  // test expects literally.
  int nextItem = 100, nextFlag = 7;

  // The lambdas capture this, so the fixture must outlive the stream, and a field changed after
  // construction is seen at the next call.
  FieldMeteorStream::Links links() {
    FieldMeteorStream::Links l;
    l.mapKey = [this] { return mapKey.c_str(); };
    l.demo = [this] { return demo; };
    l.craters = [this] { return &craters; };
    l.weatherState = [this] { return weather; };
    l.objects = [this] { return &objects; };
    l.loadSurface = [] { return 4; };
    l.loadMonsterRes = [this](int id) { calls.push_back("load monster " + std::to_string(id)); };
    l.deleteMonsterRes = [this](int id) { calls.push_back("delete monster " + std::to_string(id)); };
    l.loadEffect = [this](int id) {
      calls.push_back("load effect " + std::to_string(id));
      return true;
    };
    l.startImpact = [this](const Vector3& at) {
      // Only the whole part of the height is logged, so tests compare texts such as "impact 35".
      calls.push_back("impact " + std::to_string(static_cast<int>(at.y)));
      // This handle must come back as "delete effect 3" when the floor is left during an impact.
      return 3;
    };
    // The effect never reports its end here, so the impact state has to run out by its own frame
    // count.
    l.isEffectEnd = [](int) { return false; };
    l.deleteEffect = [this](int h) { calls.push_back("delete effect " + std::to_string(h)); };
    l.sePlay = [this](uint32_t id) { calls.push_back("se " + std::to_string(id)); };
    l.playerPos = [this] { return player; };
    l.playerDir = [this] { return playerDir; };
    // A query with a radius other than 5 counts as off screen, which would keep the meteor from
    // ever starting to fall.
    l.visibleSphere = [this](const Vector3&, float r) { return visible && r == 5.0f; };
    l.createItem = [this](int id, const Vector3& at) {
      calls.push_back("item " + std::to_string(id) + " at " + std::to_string(static_cast<int>(at.y)));
      return nextItem++;
    };
    l.itemGone = [this](int dataId) {
      for (int g : goneItems) {
        if (g == dataId) return true;
      }
      return false;
    };
    l.addMonster = [this](const FieldMeteorStream::FallMonster& m) {
      monsters.push_back(m);
      return nextFlag++;
    };
    l.monsterMet = [this](int flag) {
      for (int f : metFlags) {
        if (f == flag) return true;
      }
      return false;
    };
    return l;
  }

  // Seeds the game's random numbers so that the next draw below 100 is r.
  static void nextDraw(int r) {
    // Tries seeds in turn until one gives r as its first draw below 100.
    for (unsigned seed = 1; seed < 100000; ++seed) {
      SynRnd_SetRandSeed(seed);
      if (SynRnd_GetRand(100) == r) {
        // The probe has used up the draw, so the same seed is set again to make r the next number.
        SynRnd_SetRandSeed(seed);
        return;
      }
    }
    FAIL() << "no seed draws " << r;
  }

  // Runs frames until the state changes; answers how many frames that took.
  static int framesUntilStateLeaves(FieldMeteorStream& stream, int state, int limit) {
    int n = 0;
    // The limit stops a stream that is stuck; the count then equals the limit and fails the
    // caller's comparison.
    while (stream.GetState() == state && n < limit) {
      stream.Update();
      ++n;
    }
    return n;
  }
};

TEST_F(MeteorField, RunsOnlyOnTheSkyMapOutsideDemosWithCraters) {
  struct Case {
    const char* key;
    bool demo;
    bool craters;
    bool runs;
  };
  // After the first row, which runs, each row breaks one condition: the map key twice, then the
  // demo flag, then the crater list.
  const Case cases[] = {{"DWA01", false, true, true},
                        {"DWA011", false, true, false},  // keys compared whole
                        {"AWA01", false, true, false},
                        {"DWA01", true, true, false},
                        {"DWA01", false, false, false}};
  for (const Case& c : cases) {
    mapKey = c.key;
    demo = c.demo;
    craters = c.craters ? std::vector<Vector3>{Vector3()} : std::vector<Vector3>{};
    calls.clear();
    FieldMeteorStream stream(links());
    EXPECT_TRUE(stream.InitFloor());
    EXPECT_EQ(stream.CheckDoMeteor(), c.runs) << c.key;
    EXPECT_EQ(stream.GetMeteorIndex() != -1, c.runs) << c.key;
    EXPECT_EQ(stream.GetCraters().size(), c.runs ? 1u : 0u);
    if (c.runs) {
      EXPECT_EQ(calls, (std::vector<std::string>{"load effect 564", "load monster 559"}));
    }
    // The manager is shared by the streams of all rows, so it is emptied before the next stream
    // registers its meteor.
    objects.DeleteObjectSurfaceAll();
  }
}

TEST_F(MeteorField, BadWeatherDropsOneThatFallsAndExplodes) {
  FieldMeteorStream stream(links());
  stream.InitFloor();
  FieldObject* meteor = stream.GetMeteor();
  ASSERT_NE(meteor, nullptr);
  EXPECT_FALSE(meteor->isActive()) << "hidden until it falls";
  stream.Update();
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_IDLE);

  // A draw of 5 lies in the band 0 to 9, which is thing 0. It is seeded right before the frame
  // that draws, since a draw in between would use it up.
  nextDraw(5);  // item 58
  weather = 1;
  calls.clear();
  // One update goes from idle through the crater wait to the fall, because the player is 300 from
  // the crater and the crater is visible.
  stream.Update();
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_FALL) << "starts in the frame the weather turns";
  EXPECT_TRUE(meteor->isActive());
  // The fall starts 500 above the crater, whose height is 20.
  EXPECT_FLOAT_EQ(meteor->getPos().y, 520.0f);
  EXPECT_FLOAT_EQ(meteor->getAlpha(), 1.0f);
  EXPECT_TRUE(meteor->isShadowCaster());
  EXPECT_EQ(stream.GetFallThing(), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"se 16778030"}));

  // 11 a frame: below 300 above the crater after 19 frames, below 15 after 45.
  calls.clear();
  for (int frame = 1; frame <= 19; ++frame) stream.Update();
  // After 18 frames the meteor is at 322, still 302 above the crater; the 19th brings it to 311,
  // which is 291 above, and the item appears.
  EXPECT_FLOAT_EQ(meteor->getPos().y, 520.0f - 19 * 11.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"item 58 at 20"}));
  // Frame 44 leaves it at 36, 16 above the crater, and frame 45 at 25, 5 above, so the fall ends
  // there.
  EXPECT_EQ(framesUntilStateLeaves(stream, FieldMeteorStream::STATE_FALL, 100), 45 - 19);
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_IMPACT);
  // The effect is placed at 20 + 15 = 35, not at the height of 25 that the meteor has reached.
  EXPECT_EQ(calls.back(), "impact 35");
  EXPECT_EQ(stream.GetEffectHandle(), 3);
  ASSERT_TRUE(stream.GetCraters()[0].occupied);

  // It fades over five frames and the impact lasts 80.
  for (int i = 0; i < 4; ++i) stream.Update();
  // Each frame takes 0.2 off the opacity, so four frames leave 0.2 and the fifth none.
  EXPECT_NEAR(meteor->getAlpha(), 0.2f, 1e-5f);
  stream.Update();
  EXPECT_EQ(meteor->getAlpha(), 0.0f);
  // With the five fade frames these 75 make 80. The state still holds then and changes on the
  // 81st.
  for (int i = 5; i < 80; ++i) stream.Update();
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_IMPACT);
  stream.Update();
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_RESET);
  stream.Update();
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_IDLE);
  EXPECT_FALSE(stream.IsActive());
  EXPECT_FLOAT_EQ(meteor->getPos().y, 520.0f) << "back at the start";
  // The weather staying bad drops no second meteor.
  stream.Update();
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_IDLE);
}

TEST_F(MeteorField, WaitsWhileThePlayerIsNearOrTheCraterOffScreen) {
  FieldMeteorStream stream(links());
  stream.InitFloor();
  weather = 1;
  // The crater lies at z 0 on the same height, so the distance is 249; 250 is the first distance
  // that lets the meteor fall.
  player = Vector3(0.0f, 20.0f, 249.0f);
  for (int i = 0; i < 3; ++i) stream.Update();
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_WAIT_CRATER) << "within 250 of the nearest crater";
  player = Vector3(0.0f, 20.0f, 250.0f);
  visible = false;
  stream.Update();
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_WAIT_CRATER) << "the crater is off screen";
  visible = true;
  stream.Update();
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_FALL);
  EXPECT_EQ(stream.GetCurrentCrater(), 0);
  // Nearest crater, the earlier on a tie.
  player = Vector3(500.0f, 0.0f, 0.0f);
  craters[0] = Vector3(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(stream.GetFallCraterIndex(), 0);
  player = Vector3(700.0f, 0.0f, 0.0f);
  EXPECT_EQ(stream.GetFallCraterIndex(), 1);
}

TEST_F(MeteorField, WeatherTurningFineWhileIdleResets) {
  FieldMeteorStream stream(links());
  stream.InitFloor();
  player = Vector3(0.0f, 20.0f, 100.0f);  // too near: the meteor waits
  weather = 1;
  stream.Update();
  ASSERT_EQ(stream.GetState(), FieldMeteorStream::STATE_WAIT_CRATER);
  weather = 0;
  stream.Update();
  EXPECT_EQ(stream.GetState(), FieldMeteorStream::STATE_WAIT_CRATER) << "the weather is read only while idle";
  // From idle, a turn to fine resets and a turn back to bad starts a new one.
  FieldMeteorStream idle(links());
  // Weather that is already bad at InitFloor still counts as a turn at the first check, so the
  // stream leaves idle.
  weather = 1;
  idle.InitFloor();
  idle.CheckChangeWeather();
  EXPECT_EQ(idle.GetState(), FieldMeteorStream::STATE_WAIT_CRATER);
  FieldMeteorStream other(links());
  other.InitFloor();
  weather = 0;
  other.CheckChangeWeather();
  EXPECT_EQ(other.GetState(), FieldMeteorStream::STATE_IDLE) << "no change, no reset";

  // While event flag 378 is set the stream stands still; cleared, it sees the turn.
  player = Vector3(0.0f, 20.0f, 300.0f);
  FieldMeteorStream held(links());
  held.InitFloor();
  weather = 1;
  // This flag lives in the game's global state and not in the fixture, so it has to be cleared
  // again or it would hold streams in later tests too.
  SynGame_SetEvtBitFlg(378, 1);
  held.Update();
  EXPECT_EQ(held.GetState(), FieldMeteorStream::STATE_IDLE);
  SynGame_SetEvtBitFlg(378, 0);
  held.Update();
  EXPECT_EQ(held.GetState(), FieldMeteorStream::STATE_FALL);
}

TEST_F(MeteorField, OccupiedCraterGainsNothingUntilItsThingIsTakenOrMet) {
  FieldMeteorStream stream(links());
  stream.InitFloor();
  // The first argument is the crater's index and the second the thing's number, here thing 0,
  // which is item 58.
  stream.SetFallThing(0, 0);
  stream.SetFallThing(0, 3);
  EXPECT_EQ(calls.back(), "item 58 at 20");
  EXPECT_EQ(stream.GetCraters()[0].fallThing, 0) << "the untaken item keeps the crater";
  // Reporting the item as gone frees the crater at the next SetFallThing, which then places its
  // own thing in the same call.
  goneItems.push_back(stream.GetCraters()[0].itemDataId);
  playerDir = kPi / 2.0f;
  stream.SetFallThing(0, 11);
  ASSERT_EQ(monsters.size(), 1u);
  EXPECT_EQ(monsters[0].groupId, 992);
  // Half of pi is 90 degrees, and 90 - 180 = -90, so the group looks back toward the player.
  EXPECT_FLOAT_EQ(monsters[0].dir, -90.0f) << "the player's facing in degrees, minus 180";
  EXPECT_EQ(monsters[0].appearType, 8);
  EXPECT_EQ(monsters[0].mainAi, 1);
  EXPECT_EQ(monsters[0].itemFlag, -1);
  EXPECT_EQ(monsters[0].battleValue, -1);
  EXPECT_FLOAT_EQ(monsters[0].pos.y, 20.0f);
  EXPECT_EQ(stream.GetCraters()[0].encountFlag, 7);
  stream.SetFallThing(0, 9);
  EXPECT_EQ(monsters.size(), 1u) << "the unmet group keeps the crater";
  metFlags.push_back(7);
  // Things run from 0 to 11. Number 12 still makes the crater check its old content and free
  // itself, but puts nothing in.
  stream.SetFallThing(0, 12);
  EXPECT_FALSE(stream.GetCraters()[0].occupied) << "nothing falls into the freed crater";
  stream.SetFallThing(5, 0);  // no such crater
  EXPECT_EQ(monsters.size(), 1u);
}

TEST_F(MeteorField, DrawChoosesTheFallThing) {
  struct Case {
    int r, thing;
  };
  // The rows give the first and last draw of each band. Thing 1, for example, covers 10 to 24, so
  // it falls in 15 of 100 draws, and thing 11 only on 99.
  const Case cases[] = {{0, 0},  {9, 0},  {10, 1}, {24, 1}, {25, 2}, {34, 2}, {35, 3},  {44, 3},  {45, 4},
                        {54, 4}, {55, 5}, {59, 5}, {60, 6}, {64, 6}, {65, 7}, {68, 7}, {69, 8},  {82, 8},
                        {83, 9}, {96, 9}, {97, 10}, {98, 10}, {99, 11}};
  FieldMeteorStream stream(links());
  for (const Case& c : cases) {
    // InitFallThing consumes a draw, so the generator is seeded anew for each row.
    nextDraw(c.r);
    stream.InitFallThing();
    EXPECT_EQ(stream.GetFallThing(), c.thing) << c.r;
  }
  // What each thing leaves in a free crater.
  const int itemIds[] = {58, 93, 94, 95, 332, 341, 338, 333};
  const int groupIds[] = {994, 995, 993, 992};
  stream.InitFloor();
  for (int thing = 0; thing < 8; ++thing) {
    stream.SetFallThing(1, thing);
    EXPECT_EQ(calls.back(), "item " + std::to_string(itemIds[thing]) + " at 0") << thing;
    // Without this the untaken item would keep the crater and the next thing would be refused.
    goneItems.push_back(stream.GetCraters()[1].itemDataId);
  }
  for (int thing = 8; thing < 12; ++thing) {
    stream.SetFallThing(1, thing);
    ASSERT_FALSE(monsters.empty());
    EXPECT_EQ(monsters.back().groupId, groupIds[thing - 8]) << thing;
    metFlags.push_back(stream.GetCraters()[1].encountFlag);
  }
  EXPECT_EQ(monsters.size(), 4u);
}

TEST_F(MeteorField, FloorExitForgetsTheMeteorAndItsCraters) {
  FieldMeteorStream stream(links());
  stream.InitFloor();
  weather = 1;
  stream.Update();
  // Together with the frame that started the fall these 45 updates bring the meteor to its impact,
  // so an effect handle is open when the floor ends.
  for (int i = 0; i < 45; ++i) stream.Update();
  ASSERT_EQ(stream.GetState(), FieldMeteorStream::STATE_IMPACT);
  calls.clear();
  // The object manager drops its objects first, so the stream's own exit runs when its meteor is
  // already gone.
  objects.ExitFloor();
  stream.ExitFloor();
  EXPECT_EQ(calls, (std::vector<std::string>{"delete monster 559", "delete effect 3"}));
  EXPECT_EQ(stream.GetMeteorIndex(), -1);
  EXPECT_EQ(stream.GetMeteor(), nullptr);
  EXPECT_TRUE(stream.GetCraters().empty());
  stream.Update();  // nothing left to touch
  EXPECT_EQ(stream.InitFloor(), true);
  EXPECT_EQ(stream.GetMeteorIndex(), 0) << "a new meteor for the next floor";
}

}  // namespace
