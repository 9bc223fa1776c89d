/*
 * Exercises the behaviour FieldObject gives its types: fading, stepping across the map, turning,
 * hit spheres, motions with their sounds, and initial placement. TestObject and FramedObject stand
 * in for a concrete object, RecordingScene for the field around it. Where a scene is needed, a
 * test fills its public members, hands it over with setScene and calls the object, which then
 * queries the scene. The scene answers from those members and notes the steps it was asked about,
 * so a check can cover the result and the search behind it. It holds plain pointers, so listed
 * objects must outlive the queries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Tarno/Field/FieldObject.h"

using Vop::Mobile::Vector3;

namespace {

// Leaves init and exit empty, so the tests run what FieldObject itself does and nothing of a
// concrete type.
class TestObject : public FieldObject {
public:
  explicit TestObject(eOBJECT_TYPE type) : FieldObject(type) {}
  void init(int) override {}
  void exit() override {}
};

// A field whose map lets a step through unless its heading (degrees, rounded) is listed as
// blocked; it records every step it was asked.
class RecordingScene : public FieldObjectScene {
public:
  // Whole degrees as atan2(x, z) measures them: 0 is along +z, 90 along +x, and negative values
  // lie towards -x.
  std::set<int> blockedDegrees;
  bool blockAll = false;
  // Returned with a refused step; a step that is let through carries the default MoveResult values
  // besides ok.
  int failureFlags = 0;
  int failureKey = 0;
  std::vector<int> askedDegrees;
  std::vector<FieldObject*> npcs;
  std::vector<FieldObject*> players;
  Vector3 eye;
  // Starts at -1, so a test can tell that the player was given no code.
  int noEntryCode = -1;

  MoveResult MoveHitNear(const Vector3& from, const Vector3& move, uint32_t, Vector3* out,
                         FieldMapHitDefs::HIT_PRIM_ID* prim) override {
    // The rounding is needed for the set lookup: a heading turned by 10 degrees in floats comes
    // out near 10, not exactly on it.
    const int deg = static_cast<int>(std::lround(std::atan2(move.x, move.z) * 180.0 / 3.14159265358979323846));
    askedDegrees.push_back(deg);
    MoveResult r;
    if (blockAll || blockedDegrees.count(deg) != 0) {
      // A refusal leaves out and prim unwritten, so what a test finds there afterwards is the
      // doing of moveNext.
      r.failureFlags = failureFlags;
      r.failureKey = failureKey;
      return r;
    }
    *out = from + move;
    // The heading doubles as the primitive id, which lets a test read from getFloorPrimId which
    // try was taken.
    prim->field = deg;
    r.ok = true;
    return r;
  }
  std::vector<FieldObject*> items;
  // Runs parallel to items: entry i is the type of items[i], and a missing entry reads as 0.
  std::vector<int> itemTypes;
  std::size_t GetObjectCount(ObjectList list) const override {
    return list == LIST_NPC ? npcs.size() : list == LIST_PLAYER ? players.size() : list == LIST_ITEM ? items.size() : 0;
  }
  // There is no range check for the three known lists: i must be below GetObjectCount of the same
  // list.
  FieldObject* GetObject(ObjectList list, std::size_t i) const override {
    return list == LIST_NPC ? npcs[i] : list == LIST_PLAYER ? players[i] : list == LIST_ITEM ? items[i] : nullptr;
  }
  int GetItemType(std::size_t i) const override { return i < itemTypes.size() ? itemTypes[i] : 0; }
  Vector3 GetCameraEye() const override { return eye; }
  bool demo = false;
  bool IsAlphaFrozen() const override { return demo; }
  void SetPlayerNoEntryCode(int key) override { noEntryCode = key; }
  // The floor of an initial placement: points with x below 100 stand on it, at floorY on
  // primitive 7 with bad status 3.
  float floorY = 0.0f;
  // Makes MoveHit fail while CheckStandPos still succeeds, the case of a point that has a floor
  // but cannot be lowered onto it.
  bool floorMoveFails = false;
  bool CheckStandPos(const Vector3& at, uint32_t, FieldMapHitDefs::HIT_PRIM_ID* prim) override {
    if (at.x >= 100.0f) return false;
    prim->field = 7;
    return true;
  }
  // Ignores the move vector and sets the point straight to floorY, keeping x and z.
  bool MoveHit(const Vector3& at, const Vector3&, uint32_t, Vector3* out, FieldMapHitDefs::HIT_PRIM_ID* prim) override {
    if (floorMoveFails) return false;
    *out = Vector3(at.x, floorY, at.z);
    prim->field = 7;
    return true;
  }
  int GetBadStatus(const FieldMapHitDefs::HIT_PRIM_ID& id) const override { return id.field == 7 ? 3 : 0; }
  std::set<std::string> modelNames;
  // Ids count up from 40 in the sorted order of the set, so with "m003_11" and "n056_demo11" the
  // first is 40 and the second 41. A name the set lacks gives -1.
  int GetExtAnimId(const FieldObject&, const char* name) const override {
    int id = 40;
    for (const std::string& n : modelNames) {
      if (n == name) return id;
      ++id;
    }
    return -1;
  }
};

TEST(FieldObjectAlphaTest, NearAndFarRampsFollowTheDistanceFromTheEye) {
  struct Case {
    FieldObject::eOBJECT_TYPE type;
    float dist;  // along z from the eye, before the type's height is added
    bool nearFade, farFade;
    float expected;
  };
  // The near ramp is (dist - 15) / 12 with a lower bound of 0.3: 20 gives 5/12, while 15.5 would
  // give 0.04 and is raised to 0.3. The far ramp falls from 1 at 350 to 0 at 450, so 400 gives
  // 0.5. Unlike the near one it goes down to 0. Either ramp switched off leaves 1 on its side.
  const Case cases[] = {
      {FieldObject::OBJECT_TYPE_ITEM, 27.0f, true, true, 1.0f},
      {FieldObject::OBJECT_TYPE_ITEM, 20.0f, true, true, 5.0f / 12.0f},
      {FieldObject::OBJECT_TYPE_ITEM, 14.0f, true, true, 0.3f},
      {FieldObject::OBJECT_TYPE_ITEM, 15.5f, true, true, 0.3f},
      {FieldObject::OBJECT_TYPE_ITEM, 14.0f, false, true, 1.0f},
      {FieldObject::OBJECT_TYPE_ITEM, 350.0f, true, true, 1.0f},
      {FieldObject::OBJECT_TYPE_ITEM, 400.0f, true, true, 0.5f},
      {FieldObject::OBJECT_TYPE_ITEM, 450.0f, true, true, 0.0f},
      {FieldObject::OBJECT_TYPE_ITEM, 600.0f, true, true, 0.0f},
      {FieldObject::OBJECT_TYPE_ITEM, 600.0f, true, false, 1.0f},
  };
  for (const Case& c : cases) {
    RecordingScene scene;
    TestObject object(c.type);
    object.setScene(&scene);
    object.setNearFade(c.nearFade);
    object.setFarFade(c.farFade);
    object.setPos(Vector3(0.0f, 0.0f, c.dist));
    EXPECT_NEAR(object.camDistFade(), c.expected, 1e-4f) << "distance " << c.dist;
  }
  // An object's own start of the near fade replaces 27.
  RecordingScene scene;
  TestObject object(FieldObject::OBJECT_TYPE_ITEM);
  object.setScene(&scene);
  object.setNearFadeStartDist(40.0f);
  object.setPos(Vector3(0.0f, 0.0f, 27.5f));
  // The ramp now runs from 15 to 40: (27.5 - 15) / 25 = 0.5.
  EXPECT_NEAR(object.camDistFade(), 0.5f, 1e-4f);
}

TEST(FieldObjectAlphaTest, HeightOfTheTypeIsAddedBeforeMeasuring) {
  struct Case {
    FieldObject::eOBJECT_TYPE type;
    float height;
  };
  const Case cases[] = {{FieldObject::OBJECT_TYPE_PLAYER, 5.0f},  {FieldObject::OBJECT_TYPE_MONSTER, 10.0f},
                        {FieldObject::OBJECT_TYPE_GIMMICK, 0.0f}, {FieldObject::OBJECT_TYPE_NPC, 5.0f},
                        {FieldObject::OBJECT_TYPE_ITEM, 0.0f},    {FieldObject::OBJECT_TYPE_SURFACE, 0.0f}};
  for (const Case& c : cases) {
    RecordingScene scene;
    // The eye stands 20 above the object: only the type's height brings it nearer.
    scene.eye = Vector3(0.0f, 20.0f, 0.0f);
    TestObject object(c.type);
    object.setScene(&scene);
    const float dist = 20.0f - c.height;
    // Repeats the near ramp for the shortened distance. An item keeps 20 and gets 5/12; a player's
    // height of 5 leaves 15, where the ramp is at 0 and the bound of 0.3 takes over. No fade flag
    // is set here, so this also relies on the near fade being on by default.
    const float expected = dist >= 27.0f ? 1.0f : dist < 15.0f ? 0.3f : std::max(0.3f, (dist - 15.0f) / 12.0f);
    EXPECT_NEAR(object.camDistFade(), expected, 1e-4f) << object.getTypeStrDebug();
  }
  // The six types are numbered from 0, so 6 is the first value past them; both ends must give the
  // fallback text.
  EXPECT_STREQ(FieldObject::getTypeStrDebug(6), "Error");
  EXPECT_STREQ(FieldObject::getTypeStrDebug(-1), "Error");
}

TEST(FieldObjectAlphaTest, RisingFromExactlyZeroAsksForAForcedUpdate) {
  TestObject object(FieldObject::OBJECT_TYPE_NPC);
  // A new object starts at alpha 0, hence the first true. A rise from any other value reports
  // nothing, as 0.5 to 0.7 and 0.1 to 1 show; staying at 0 is no rise, but 0 to 0.01 is one.
  EXPECT_TRUE(object.setAlphaValue(0.5f));
  EXPECT_FALSE(object.setAlphaValue(0.7f));
  object.setAlphaValue(0.1f);
  EXPECT_FALSE(object.setAlphaValue(1.0f));
  object.setAlphaValue(0.0f);
  EXPECT_FALSE(object.setAlphaValue(0.0f));
  EXPECT_TRUE(object.setAlphaValue(0.01f));
}

TEST(FieldObjectAlphaTest, ADemoKeepsTheAlphaAndALockDoesToo) {
  struct Case {
    bool demo, locked;
    float expected;
  };
  // 20 from the eye fades to 5/12; the object starts fully shown.
  const Case cases[] = {{false, false, 5.0f / 12.0f}, {true, false, 1.0f}, {false, true, 1.0f}};
  for (const Case& c : cases) {
    RecordingScene scene;
    scene.demo = c.demo;
    TestObject object(FieldObject::OBJECT_TYPE_ITEM);
    object.setScene(&scene);
    object.setPos(Vector3(0.0f, 0.0f, 20.0f));
    // Set before the lock, so that the starting value of 1 is in place whatever the lock does to
    // later changes.
    object.setAlpha(1.0f, false, false);
    object.setAlphaLocked(c.locked);
    object.updateAlpha();
    EXPECT_NEAR(object.getAlpha(), c.expected, 1e-4f) << "demo " << c.demo << " locked " << c.locked;
  }
}

TEST(FieldObjectMoveTest, BlockedSearchTakesThePositiveAngleFirst) {
  struct Case {
    std::set<int> blocked;
    int expectedDegrees;
    std::size_t expectedTries;
  };
  // The straight heading is asked twice, once as the first try and once as the start of the
  // search, which then goes +10, -10, +20, -20 and so on to -80. With only 0 blocked the tries are
  // 0, 0, 10, which makes three. Reaching -80 takes 2 + 16 = 18.
  const Case cases[] = {
      {{}, 0, 1},
      {{0}, 10, 3},
      {{0, 10}, -10, 4},
      {{0, 10, -10, 20, -20}, 30, 7},
      {{0, 10, -10, 20, -20, 30}, -30, 8},
      {{0, 10, -10, 20, -20, 30, -30, 40, -40, 50, -50, 60, -60, 70, -70, 80}, -80, 18},
  };
  for (const Case& c : cases) {
    RecordingScene scene;
    scene.blockedDegrees = c.blocked;
    TestObject object(FieldObject::OBJECT_TYPE_MONSTER);
    object.setScene(&scene);
    Vector3 out;
    ASSERT_TRUE(object.moveNext(Vector3(), Vector3(0.0f, 0.0f, 2.0f), &out));
    EXPECT_EQ(scene.askedDegrees.size(), c.expectedTries);
    EXPECT_NEAR(std::atan2(out.x, out.z) * 180.0f / 3.14159265f, static_cast<float>(c.expectedDegrees), 1e-3f);
    // Turning the step must not change its length, so a detour is as fast as the straight way.
    EXPECT_NEAR(out.length(), 2.0f, 1e-4f);
    EXPECT_FALSE(object.isMoveBlocked());
    EXPECT_EQ(object.getFloorPrimId().field, c.expectedDegrees);
  }
}

TEST(FieldObjectMoveTest, BlockedEverywhereStaysAtTheStartAfterEighteenTries) {
  RecordingScene scene;
  scene.blockAll = true;
  TestObject object(FieldObject::OBJECT_TYPE_NPC);
  object.setScene(&scene);
  const Vector3 from(3.0f, 1.0f, -4.0f);
  // Filled with a value that is neither the start nor a step from it, to prove that moveNext
  // writes the start into out on failure.
  Vector3 out(9.0f, 9.0f, 9.0f);
  EXPECT_FALSE(object.moveNext(from, Vector3(1.0f, 0.0f, 0.0f), &out));
  EXPECT_EQ(out, from);
  EXPECT_TRUE(object.isMoveBlocked());
  EXPECT_EQ(scene.askedDegrees.size(), 18u);
  EXPECT_EQ(object.getFloorPrimId().field, -1);
}

TEST(FieldObjectMoveTest, KeepOutFlagStopsAndKeyedZoneGivesThePlayerItsCode) {
  struct Case {
    FieldObject::eOBJECT_TYPE type;
    int flags, key;
    std::size_t tries;
    int code;
  };
  // Flag 4 ends the search after the first try and sets no code. Flag 8 lets it run through its
  // eighteen tries, and then the key reaches the scene if the mover is a player and the key is
  // high enough: 1000 passes, 999 does not. An NPC with key 1200 leaves the code at -1.
  const Case cases[] = {
      {FieldObject::OBJECT_TYPE_PLAYER, 4, 0, 1, -1},
      {FieldObject::OBJECT_TYPE_PLAYER, 8, 1000, 18, 1000},
      {FieldObject::OBJECT_TYPE_PLAYER, 8, 999, 18, -1},
      {FieldObject::OBJECT_TYPE_NPC, 8, 1200, 18, -1},
  };
  for (const Case& c : cases) {
    RecordingScene scene;
    scene.blockAll = true;
    scene.failureFlags = c.flags;
    scene.failureKey = c.key;
    TestObject object(c.type);
    object.setScene(&scene);
    Vector3 out;
    EXPECT_FALSE(object.moveNext(Vector3(), Vector3(0.0f, 0.0f, 1.0f), &out));
    EXPECT_EQ(scene.askedDegrees.size(), c.tries);
    EXPECT_EQ(scene.noEntryCode, c.code);
  }
}

TEST(FieldObjectMoveTest, PlayerWalkingIntoAnNpcStopsAtOnceAndAnNpcSlidesOnlyAwayFromThePlayer) {
  RecordingScene scene;
  TestObject player(FieldObject::OBJECT_TYPE_PLAYER);
  TestObject npc(FieldObject::OBJECT_TYPE_NPC);
  for (TestObject* o : {&player, &npc}) {
    o->setScene(&scene);
    o->setActive(true);
    o->setHitSphere(0, Vector3(), 1.0f);
  }
  player.setHitTargetMask(FieldObject::HIT_NPC);
  npc.setHitTargetMask(59);
  npc.setPos(Vector3(0.0f, 0.0f, 2.5f));
  scene.npcs.push_back(&npc);
  scene.players.push_back(&player);

  Vector3 out;
  // The step would end 1.5 from the NPC, less than the two radii of 1 together. Objects are tested
  // before the map, so the scene is not asked, and for a player the first hit ends the move
  // without a search.
  EXPECT_FALSE(player.moveNext(player.getPos(), Vector3(0.0f, 0.0f, 1.0f), &out));
  EXPECT_EQ(player.getLastHitObject(), &npc);
  EXPECT_TRUE(scene.askedDegrees.empty());
  EXPECT_TRUE(player.isMoveBlocked());

  // The NPC is touching the player: a move towards it is dropped, one away from it goes.
  scene.npcs.clear();
  player.setPos(Vector3());
  npc.setPos(Vector3(0.0f, 0.0f, 1.5f));
  // At 1.5 apart the spheres already overlap. The step back to 1.3 is refused, yet the one to 1.7
  // is allowed although it still overlaps; without that an NPC in contact could not get free.
  EXPECT_FALSE(npc.moveNext(npc.getPos(), Vector3(0.0f, 0.0f, -0.2f), &out));
  EXPECT_TRUE(scene.askedDegrees.empty());
  EXPECT_TRUE(npc.moveNext(npc.getPos(), Vector3(0.0f, 0.0f, 0.2f), &out));
  EXPECT_NEAR(out.z, 1.7f, 1e-5f);

  // Past the first try the player only slides: an NPC at its right shoulder, met heading away
  // straight on and heading towards it at +20 degrees, is walked round to the left.
  TestObject walker(FieldObject::OBJECT_TYPE_PLAYER);
  walker.setScene(&scene);
  walker.setActive(true);
  walker.setHitSphere(0, Vector3(), 1.0f);
  // The first player stands on the same spot and is still listed in the scene; a mask of HIT_NPC
  // alone keeps the walker from colliding with it.
  walker.setHitTargetMask(FieldObject::HIT_NPC);
  npc.setPos(Vector3(1.5f, 0.0f, -0.3f));
  scene.npcs = {&npc};
  scene.askedDegrees.clear();
  EXPECT_TRUE(walker.moveNext(walker.getPos(), Vector3(0.0f, 0.0f, 0.5f), &out));
  // The headings before -60 end in contact with the NPC and are dropped without asking the map. A
  // step of 0.5 at -50 degrees ends about 1.98 from it, under the summed radii of 2, while at -60
  // it ends about 2.01 away. So one single question reaches the scene.
  EXPECT_EQ(scene.askedDegrees, (std::vector<int>{-60}));
  EXPECT_FALSE(walker.isMoveBlocked());
}

TEST(FieldObjectMoveTest, MovePosCallsCallbacksWithTheDistanceAndTurns) {
  struct Recorder : FieldObject::MoveCallback {
    std::vector<float> distances;
    void operator()(float d) override { distances.push_back(d); }
  };
  RecordingScene scene;
  TestObject object(FieldObject::OBJECT_TYPE_MONSTER);
  object.setScene(&scene);
  Recorder recorder;
  object.addMoveCallback(&recorder);
  object.setMoveSpeed(2.0f);
  object.setSpeedRate(1.5f);
  // The step is speed times rate, 2 * 1.5 = 3 along x, and the second argument raises y by 0.5.
  // The callback gets the full length of both, the root of 9 + 0.25. The last argument asks for
  // the turn: facing +x is a quarter turn.
  object.movePos(Vector3(1.0f, 0.0f, 0.0f), 0.5f, true);
  EXPECT_NEAR(object.getPos().x, 3.0f, 1e-5f);
  EXPECT_NEAR(object.getPos().y, 0.5f, 1e-5f);
  EXPECT_NEAR(object.getRot().y, 3.14159265f / 2.0f, 1e-5f);
  scene.blockAll = true;
  // A blocked move still calls the callback, with a distance of 0, so listeners are told about
  // each call and not just about progress.
  object.movePos(Vector3(1.0f, 0.0f, 0.0f), 0.5f, false);
  ASSERT_EQ(recorder.distances.size(), 2u);
  EXPECT_NEAR(recorder.distances[0], std::sqrt(9.25f), 1e-4f);
  EXPECT_EQ(recorder.distances[1], 0.0f);
  EXPECT_NEAR(object.getPos().x, 3.0f, 1e-5f);
}

TEST(FieldObjectHeadingTest, LimitedTurnWrapsTheShortWayAndStopsAtTheLimit) {
  constexpr float pi = 3.14159265f;
  struct Case {
    float current, target, limit;
    bool ok;
    float out;
  };
  // The result is false as soon as the limit is reached, even if the target is hit exactly: 0 to
  // 0.5 with limit 0.5 gives 0.5 and false. From 3 to -3 the short way is about +0.28 across the
  // half-turn, cut to 0.1, so 3.1. In the last case -3.2 leaves the range and comes back one turn
  // higher.
  const Case cases[] = {
      {0.0f, 0.2f, 0.5f, true, 0.2f},
      {0.0f, 0.5f, 0.5f, false, 0.5f},
      {0.0f, -1.0f, 0.5f, false, -0.5f},
      // Just over a half-turn ahead is the short way back.
      {0.0f, pi + 0.1f, 0.5f, false, -0.5f},
      {3.0f, -3.0f, 0.1f, false, 3.1f},
      {-3.0f, 3.0f, 0.2f, false, -3.2f + 2.0f * pi},
  };
  for (const Case& c : cases) {
    float out = 0.0f;
    EXPECT_EQ(FieldObject::calcDirLimit(c.current, c.target, c.limit, out), c.ok) << c.current << " " << c.target;
    EXPECT_NEAR(out, c.out, 1e-4f) << c.current << " " << c.target;
  }
  TestObject object(FieldObject::OBJECT_TYPE_NPC);
  object.setDir(0.3f);
  // A target on the object's own position has no direction; the call succeeds and the heading
  // stays as it was.
  EXPECT_TRUE(object.setDirLimitTarget(object.getPos(), 0.1f));
  EXPECT_FLOAT_EQ(object.getRot().y, 0.3f);
  // The camera looks from behind: half a turn on, kept inside one turn.
  const float cameraCases[][2] = {{0.0f, pi}, {0.3f, 0.3f - pi}, {-0.5f, pi - 0.5f}};
  for (const auto& c : cameraCases) {
    object.setDir(c[0]);
    EXPECT_NEAR(object.getCameraDir(), c[1], 1e-5f) << c[0];
  }
}

TEST(FieldObjectHitTest, SpheresTurnWithTheHeadingAndSwitchOff) {
  TestObject object(FieldObject::OBJECT_TYPE_NPC);
  // The offset is in the object's own space, 2 ahead of it. After a quarter turn ahead means +x,
  // so with the position at x 10 the sphere's centre must come out at 12.
  object.setHitSphere(0, Vector3(0.0f, 0.0f, 2.0f), 1.5f);
  object.setDir(3.14159265f / 2.0f);
  object.setPos(Vector3(10.0f, 0.0f, 0.0f));
  const HitObj* hit = object.getMoveHit();
  ASSERT_NE(hit, nullptr);
  ASSERT_EQ(hit->GetCount(), 1);
  EXPECT_NEAR(hit->GetSphere(0).x, 12.0f, 1e-5f);
  EXPECT_NEAR(hit->GetSphere(0).z, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(hit->GetSphere(0).radius, 1.5f);
  // Adds two spheres to the one in place; the reset goes back to a single sphere, not to none.
  object.addHitSphere(2);
  EXPECT_EQ(object.getHitSphereCount(), 3u);
  object.resetHitSphere();
  EXPECT_EQ(object.getHitSphereCount(), 1u);
  object.setHitEnabled(false);
  EXPECT_EQ(object.getMoveHit(), nullptr);
  // With hits off the object also finds nothing itself; -1 is the answer for no hit.
  EXPECT_EQ(object.checkFieldObjHit(Vector3()), -1);
}

TEST(FieldObjectHitTest, OnlyTheTwoSpecialItemKindsAnswerTheSpecialMask) {
  struct Case {
    uint32_t mask;
    int itemType;
    int expected;
  };
  // Types 8 and 12 answer HIT_ITEM_SPECIAL, while 11 and 0 do not. Plain HIT_ITEM accepts 11 as
  // well, and a mask for players passes over the item altogether. A hit returns 4 here, a miss -1.
  const Case cases[] = {
      {FieldObject::HIT_ITEM_SPECIAL, 8, 4}, {FieldObject::HIT_ITEM_SPECIAL, 12, 4},
      {FieldObject::HIT_ITEM_SPECIAL, 11, -1}, {FieldObject::HIT_ITEM_SPECIAL, 0, -1},
      {FieldObject::HIT_ITEM, 11, 4},         {FieldObject::HIT_PLAYER, 8, -1},
  };
  for (const Case& c : cases) {
    RecordingScene scene;
    TestObject item(FieldObject::OBJECT_TYPE_ITEM);
    item.setScene(&scene);
    item.setHitSphere(0, Vector3(), 1.0f);
    item.setActive(true);
    scene.items.push_back(&item);
    scene.itemTypes.push_back(c.itemType);
    TestObject mover(FieldObject::OBJECT_TYPE_NPC);
    mover.setScene(&scene);
    mover.setHitSphere(0, Vector3(), 1.0f);
    mover.setHitTargetMask(c.mask);
    // The centres are 0.5 apart with radii of 1 each, so the spheres overlap in each case and the
    // mask and item type alone decide.
    EXPECT_EQ(mover.checkFieldObjHit(Vector3(0.5f, 0.0f, 0.0f)), c.expected) << "mask " << c.mask << " type " << c.itemType;
  }
}

// A model stand-in that reports a chosen skeletal frame.
class FramedObject : public FieldObject {
public:
  FramedObject() : FieldObject(OBJECT_TYPE_NPC) {}
  void init(int) override {}
  void exit() override {}
  float frame = 0.0f;
  bool crossed = false;
  // When set, the progress of the last update ran from first to second.
  std::pair<float, float> window{-1.0f, -1.0f};

protected:
  float currentSkeletalFrame() const override { return frame; }
  bool isUpdatedAnimProgress(float rate) const override {
    // The window includes its start and excludes its end, so of two windows that join, one alone
    // contains a given rate. The negative default of first means no window is set, and crossed
    // answers for any rate.
    if (window.first >= 0.0f) return window.first <= rate && rate < window.second;
    return crossed;
  }
};

TEST(FieldObjectMotionTest, SoundFadesWithDistanceAndPansBehindAsItsMirrorInFront) {
  struct Case {
    Vector3 src;
    bool heard;
    float volume, pan;
  };
  // The eye is at the origin looking along +z; the range is 10.
  const Case cases[] = {
      {Vector3(0.0f, 0.0f, 5.0f), true, 0.5f, 0.0f},
      {Vector3(5.0f, 0.0f, 0.0f), true, 0.5f, -1.0f},
      {Vector3(-5.0f, 0.0f, 0.0f), true, 0.5f, 1.0f},
      {Vector3(3.0f, 0.0f, -3.0f), true, 1.0f - std::sqrt(18.0f) / 10.0f, -0.5f},
      {Vector3(-3.0f, 0.0f, -3.0f), true, 1.0f - std::sqrt(18.0f) / 10.0f, 0.5f},
      {Vector3(0.0f, 0.0f, 10.0f), false, 7.0f, 7.0f},
  };
  // Volume is 1 - distance / 10, and pan is negative towards +x. Pan follows the angle, not its
  // sine: (3, 0, -3) lies 135 degrees from the view, mirrors to 45 in front, and 45 / 90 gives
  // -0.5. At exactly the range nothing is heard, and both outputs must keep the 7 they were filled
  // with.
  for (const Case& c : cases) {
    RecordingScene scene;
    TestObject object(FieldObject::OBJECT_TYPE_NPC);
    object.setScene(&scene);
    float volume = 7.0f, pan = 7.0f;
    EXPECT_EQ(object.getSeVolume(c.src, 10.0f, &volume, &pan), c.heard) << c.src.x << " " << c.src.z;
    EXPECT_NEAR(volume, c.volume, 1e-4f) << c.src.x << " " << c.src.z;
    EXPECT_NEAR(pan, c.pan, 1e-4f) << c.src.x << " " << c.src.z;
  }
}

TEST(FieldObjectMotionTest, StepSoundFiresOnMultiplesOfTheInterval) {
  struct Case {
    float interval;
    float step, frame;
    bool crossed;
    bool expected;
  };
  // The sound fires when frame / step is a multiple of the interval: with step 2, frame 16 gives 8
  // and fires, frame 8 gives 4 and does not. Frame 0 stays silent although 0 is a multiple. An
  // interval of 0 or a step of 0 is silent too, even with crossed set.
  const Case cases[] = {
      {8, 1.0f, 16.0f, false, true},  {8, 1.0f, 12.0f, false, false}, {8, 1.0f, 0.0f, false, false},
      {8, 2.0f, 16.0f, false, true},  {8, 2.0f, 8.0f, false, false},  {0, 1.0f, 16.0f, true, false},
      {0, 1.0f, 0.0f, true, false},   {8, 0.0f, 16.0f, true, false},  {-1, 1.0f, 3.0f, true, true},
      {-1, 1.0f, 3.0f, false, false},
      // The interval is kept as a whole number, cut not rounded.
      {8.6f, 1.0f, 16.0f, false, true},
      // The frame is cut to a whole one before the step divides it: 17 / 0.5 = 34.
      {2, 0.5f, 17.9f, false, true},
  };
  for (const Case& c : cases) {
    FramedObject object;
    // An interval of -1 marks the cases in which setStepSE is not called; there the answer comes
    // from the animation progress.
    if (c.interval != -1.0f) object.setStepSE(12, c.interval);
    object.setAnimStepFrame(c.step);
    object.frame = c.frame;
    object.crossed = c.crossed;
    EXPECT_EQ(object.isMotionSeFrame(), c.expected) << c.interval << " " << c.step << " " << c.frame;
  }
}

TEST(FieldObjectMotionTest, WithoutAStepSoundTwoStepsFallAtTheMiddleAndTheEndOfTheCycle) {
  struct Case {
    float from, to;
    bool expected;
  };
  // The two marks lie just before the middle and the end: a window from 0.45 to 0.495 holds the
  // first, but one that starts at 0.495 is already past it. The end works likewise before 0.995.
  const Case cases[] = {
      {0.45f, 0.495f, true}, {0.495f, 0.6f, false}, {0.95f, 0.995f, true}, {0.2f, 0.3f, false},
  };
  for (const Case& c : cases) {
    FramedObject object;
    object.setAnimStepFrame(1.0f);
    object.window = {c.from, c.to};
    EXPECT_EQ(object.isMotionSeFrame(), c.expected) << c.from << " to " << c.to;
  }
}

TEST(FieldObjectMotionTest, ExtraMotionsBindByNameAndRefuseWhatIsOutside) {
  RecordingScene scene;
  scene.modelNames = {"m003_11", "n056_demo11"};
  TestObject object(FieldObject::OBJECT_TYPE_NPC);
  object.setScene(&scene);
  object.addMotion(3);
  // The argument is the highest index, not a count: 0 to 3 makes four motions.
  EXPECT_EQ(object.getMotionCount(), 4u);
  struct Case {
    int slot, nameIndex;
    bool ok;
    int bound;
  };
  // The cases share one object, so the bindings stay for the checks below. A name the model lacks
  // still succeeds and binds the slot to motion 0, which always gives the slot something to play.
  // A refused call leaves the slot at -1.
  const Case cases[] = {
      {0, 0, true, 40},                         // "m003_11"
      {1, 763, true, 41},                       // "n056_demo11", the last name
      {2, 1, true, 0},                          // "m003_12": the model lacks it
      {3, 764, false, -1},                      // past the name table
      {4, -1, false, -1},  {30, 0, false, -1},  // past the slots
      {-1, 0, false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(object.addExtMotion(c.slot, c.nameIndex), c.ok) << c.slot << " " << c.nameIndex;
    EXPECT_EQ(object.getExtMotion(c.slot), c.bound) << c.slot;
  }
  // Binding to id 41 has made the table grow from 4 entries to 42, so that the new id is a valid
  // index.
  EXPECT_EQ(object.getMotionCount(), 42u);
  object.setExtMotion(1);
  EXPECT_EQ(object.getAnimMotionId(), 41);
  object.setExtMotion(30);
  // With 42 entries the last valid index is 41, so 42 is the first one to be refused.
  object.setMotion(42);
  object.setMotion(-1);
  EXPECT_EQ(object.getAnimMotionId(), 41) << "outside the slots or the table nothing changes";
  object.setExtMotion(3);
  EXPECT_EQ(object.getAnimMotionId(), 41) << "an unbound slot (-1) is outside the table";
  object.setExtMotion(2);
  EXPECT_EQ(object.getAnimMotionId(), 0);
  EXPECT_TRUE(object.isLoop());
}

TEST(FieldObjectMotionTest, NameTableHoldsItsRunsInOrder) {
  struct Case {
    int index;
    const char* name;
  };
  const Case cases[] = {{0, "m003_11"}, {1, "m003_12"}, {2, "m218_11"}, {3, "m339b_11"}, {763, "n056_demo11"}};
  char name[32];
  for (const Case& c : cases) {
    ASSERT_TRUE(FieldObject::getExtMotionName(c.index, name, sizeof(name))) << c.index;
    EXPECT_STREQ(name, c.name);
  }
  EXPECT_FALSE(FieldObject::getExtMotionName(764, name, sizeof(name)));
  // Seven characters and the terminator need 8 bytes; a name must not be cut to fit.
  EXPECT_FALSE(FieldObject::getExtMotionName(0, name, 4)) << "a short buffer is refused";
}

TEST(FieldObjectMotionTest, SkipIntervalLeavesOutOneOrTwoFramesInEach) {
  struct Case {
    int bit;
    std::vector<bool> frames;
  };
  // True means the frame is left out. Bit 1 draws one frame in two and bit 2 one in three, each
  // beginning with a drawn frame, while bit 0 leaves out every frame.
  const Case cases[] = {
      {0, {true, true, true, true}},
      {1, {false, true, false, true, false, true}},
      {2, {false, true, true, false, true, true}},
  };
  for (const Case& c : cases) {
    TestObject object(FieldObject::OBJECT_TYPE_MONSTER);
    object.setAnimationSkipFlag(c.bit, true);
    for (std::size_t i = 0; i < c.frames.size(); ++i)
      EXPECT_EQ(object.updateAnimationSkip(), c.frames[i]) << "bit " << c.bit << " frame " << i;
  }
  TestObject object(FieldObject::OBJECT_TYPE_MONSTER);
  EXPECT_THROW(object.setAnimationSkipFlag(3, true), std::out_of_range);
  // The refused bit must leave no flag behind, so the frame is drawn.
  EXPECT_FALSE(object.updateAnimationSkip());
  // A new motion starts the count again: its first frame is drawn.
  TestObject moving(FieldObject::OBJECT_TYPE_MONSTER);
  // Gives the object a motion 0, since setMotion ignores an index outside the table and the count
  // would then not restart.
  moving.addMotion(0);
  moving.setAnimationSkipFlag(1, true);
  EXPECT_FALSE(moving.updateAnimationSkip());
  moving.setMotion(0);
  EXPECT_FALSE(moving.updateAnimationSkip());
  EXPECT_TRUE(moving.updateAnimationSkip());
}

TEST(FieldObjectPlacementTest, InitialPlacementStandsOnTheFloorBelowThePoint) {
  struct Case {
    Vector3 at;
    bool floorMoveFails;
    float yAdd;
    bool stands;
    Vector3 placed;
    int trap;
  };
  // A point at height 20 comes down to the floor at 3, and yAdd is put on top: 3 + 1.5 = 4.5. If
  // the drop fails, yAdd goes on the point's own height, 20 + 1 = 21, and the trap is still read
  // from the primitive found. At x 150 there is no floor, so the point is kept and the trap is 0.
  const Case cases[] = {
      {{5.0f, 20.0f, 5.0f}, false, 0.0f, true, {5.0f, 3.0f, 5.0f}, 3},
      {{5.0f, 20.0f, 5.0f}, false, 1.5f, true, {5.0f, 4.5f, 5.0f}, 3},
      {{5.0f, 20.0f, 5.0f}, true, 1.0f, true, {5.0f, 21.0f, 5.0f}, 3},
      {{150.0f, 20.0f, 5.0f}, false, 0.0f, false, {150.0f, 20.0f, 5.0f}, 0},
  };
  for (const Case& c : cases) {
    RecordingScene scene;
    scene.floorY = 3.0f;
    scene.floorMoveFails = c.floorMoveFails;
    TestObject object(FieldObject::OBJECT_TYPE_NPC);
    object.setScene(&scene);
    Vector3 out;
    EXPECT_EQ(object.getInitialPlacement(&out, c.at, c.yAdd, false), c.stands) << c.at.x;
    EXPECT_EQ(out, c.placed) << c.at.x << " " << c.yAdd;
    // initPos places the object even where getInitialPlacement reports that there is no floor.
    object.initPos(c.at, c.yAdd, false);
    EXPECT_EQ(object.getPos(), c.placed);
    EXPECT_EQ(object.getStatusTrap(), c.trap) << "the trap of the floor it stands on";
  }
  TestObject alone(FieldObject::OBJECT_TYPE_NPC);
  alone.initPos(Vector3(1.0f, 2.0f, 3.0f), false);
  EXPECT_EQ(alone.getPos(), Vector3(1.0f, 2.0f, 3.0f)) << "no field: the point as given";
  EXPECT_EQ(alone.getStatusTrap(), 0);
}

}  // namespace
