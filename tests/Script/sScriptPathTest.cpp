/*
 * Drives sScript the way a running field would, checking the routes it plays for placed objects,
 * the move requests of a running block and the blocks started by touching walls. The fixture
 * compiles a small event script, loads it and resets the path table; a test then places objects,
 * queues actions or fills in requests, and steps frames by hand. Routes advance through
 * UpdatePathAction and stand still while a block runs, whereas move requests belong to the
 * processor of a running block and advance through UpdateScript. Results are read back from the
 * objects, from recording callbacks and from the script variables that the wall block writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "EventFiles.h"
#include "ScriptFieldStandIns.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldNpc.h"
#include "romgen/EventScriptCompiler.h"

namespace {

using Vop::Mobile::Vector3;

// Gives access to a script variable by index. The array is static, so its values belong to no
// single fixture; the wall tests count on v21 standing at 0 when they begin.
float& var(int i) { return ScriptProcessor::Process::m_var[i]; }

// Gives a test a loaded script with an empty path table, and a scene for the objects it places.
// The objects are locals of the test bodies while the script keeps plain pointers to them, so an
// object must not be used through the table after its scope ends.
class sScriptPathTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Block 143 does nothing but wait, which keeps a block running for as long as a test needs
    // one. Block 221 leaves its parameter in v20 and adds 1 to v21, so a test can tell both which
    // wall started it and how often it ran.
    files.write("Field/m05.e", romgen::compileEventScript("block 143\n Wait 1000\n End\n"
                                                          "block 221\n Mov v20, p0\n Add v21, v21, 1\n End\n",
                                                          "m05"));
    ASSERT_TRUE(script.ReadData("m05"));
    script.InitProcesParameter();
  }
  // Sets up the object completely before registering it, and returns the path id it was given. Ids
  // are handed out from 0 upwards after a reset, which is why the tests that need a player place
  // it first and assert that it got 0.
  template <class T>
  int place(T& object, Vector3 at, float yaw = 0.0f) {
    object.setScene(&scene);
    object.setPos(at);
    object.setDir(yaw);
    object.setActive(true);
    return script.SetPathObject(&object);
  }
  EventFiles files;
  sScript script;
  FreeFieldScene scene;
};

TEST_F(sScriptPathTest, AMoveAndAWaitRouteRepeats) {
  RecordingObject hero(FieldObject::OBJECT_TYPE_PLAYER);
  ASSERT_EQ(place(hero, Vector3(50.0f, 0.0f, 50.0f)), 0);
  FieldNpc npc;
  const int path = place(npc, Vector3(0.0f, 0.0f, -5.0f));
  ASSERT_EQ(path, 1);
  // The point lies 5 units straight ahead, so at 0.25 a frame the first move takes about 20
  // frames. With waits of 30 frames after it, 200 frames leave ample room for the four changes
  // examined below.
  npc.setMoveSpeed(0.25f);
  npc.setSpeedRate(1.0f);
  // The height of 7 differs from the NPC's on purpose: the check on y further down would fail if
  // the move took over the point's height.
  script.SetPathPosData(3, Vector3(0.0f, 7.0f, 0.0f));
  script.SetPathMove(path, 3);
  script.SetPathWait(path, 30);
  EXPECT_EQ(npc.GetComMode(), 2) << "a route puts the NPC in path mode";

  std::vector<std::pair<int, int>> changes;  // (frame, action)
  // Starting from the current action means that the list records changes alone, not the action the
  // route begins with.
  int last = script.GetPath(path)->current;
  for (int frame = 1; frame <= 200; ++frame) {
    script.UpdatePathAction();
    if (script.GetPath(path)->current != last) {
      last = script.GetPath(path)->current;
      changes.emplace_back(frame, last);
    }
  }
  // An assertion rather than an expectation, because the lines below index the first four entries.
  ASSERT_GE(changes.size(), 4u);
  EXPECT_EQ(changes[0].second, 1);
  EXPECT_EQ(changes[1].second, 0);
  EXPECT_EQ(changes[1].first - changes[0].first, 30) << "the wait lasts its frames";
  EXPECT_EQ(changes[2].second, 1);
  EXPECT_LE(changes[2].first - changes[1].first, 2) << "already at the point: the move ends at once";
  EXPECT_EQ(changes[3].first - changes[2].first, 30);
  EXPECT_NEAR(npc.getPos().z, 0.0f, 1.5f);
  EXPECT_EQ(npc.getPos().y, 0.0f) << "the point is taken at the NPC's height";

  // An NPC taken out of path mode (a talk) stands still.
  npc.SetComMode(0);
  // The route stands in its wait action here, so the remaining count shows whether a frame was
  // played: it drops by 1 when the route runs and stays put when it is held.
  const int wait = script.GetPath(path)->wait;
  script.UpdatePathAction();
  EXPECT_EQ(script.GetPath(path)->wait, wait);
  // A running block holds every route.
  script.StartFieldScript_StartNewArea();
  // Path mode is given back first, so that the running block is the one thing left that can hold
  // the route.
  npc.SetComMode(2);
  script.UpdatePathAction();
  EXPECT_EQ(script.GetPath(path)->wait, wait);
  // The block has to end before the field link is tried, or it would go on holding the route in
  // both rounds of the loop.
  script.ForceEnd();
  // So does a stopped field; a running one lets the wait go on.
  for (const bool running : {false, true}) {
    sScript::FieldLinks links;
    links.fieldRunning = [running] { return running; };
    script.SetFieldLinks(std::move(links));
    const int before = script.GetPath(path)->wait;
    script.UpdatePathAction();
    EXPECT_EQ(script.GetPath(path)->wait, running ? before - 1 : before) << running;
  }
  script.SetFieldLinks({});
}

// Pins the end radius of a move between 1.3 and 1.5 units. The NPC starts at yaw pi with the point
// on its +z side; after one turn of at most 0.4 the yaw is still about 2.74, more than a right
// angle away, so the point counts as behind and the distance alone decides.
TEST_F(sScriptPathTest, AMoveEndsOnlyWithinItsRadiusOnceThePointIsBehind) {
  // A standing NPC facing away from the point turns at most 0.4 radians a frame, so the point
  // stays behind it in the first frame.
  struct Case {
    float distance;
    bool endsInTheFirstFrame;
  };
  for (const Case& c : {Case{1.3f, true}, Case{1.5f, false}}) {
    script.InitProcesParameter();
    RecordingObject hero(FieldObject::OBJECT_TYPE_PLAYER);
    ASSERT_EQ(place(hero, Vector3(50.0f, 0.0f, 50.0f)), 0);
    FieldNpc npc;
    const int path = place(npc, Vector3(0.0f, 0.0f, -c.distance), 3.14159265f);
    // With no speed the NPC stays at the distance of the case, so the frame's own step cannot
    // carry it into or out of the radius.
    npc.setMoveSpeed(0.0f);
    script.SetPathPosData(3, Vector3(0.0f, 0.0f, 0.0f));
    script.SetPathMove(path, 3);
    script.SetPathWait(path, 30);
    script.UpdatePathAction();
    EXPECT_EQ(script.GetPath(path)->current, c.endsInTheFirstFrame ? 1 : 0) << c.distance;
    // The table holds pointers to hero and npc, which die with this pass of the loop, so it is
    // emptied before they go.
    script.InitProcesParameter();
  }
}

TEST_F(sScriptPathTest, AnNpcOutOfPathModeTakesItsRouteUpAgain) {
  RecordingObject hero(FieldObject::OBJECT_TYPE_PLAYER);
  ASSERT_EQ(place(hero, Vector3(50.0f, 0.0f, 50.0f)), 0);
  FieldNpc npc;
  const int path = place(npc, Vector3());
  ASSERT_EQ(path, 1);
  script.SetPathWait(path, 30);
  npc.SetComMode(0);
  // This overload finds the route by its object. It starts the current action again, which puts
  // the NPC back into path mode with the full wait of 30 ahead of it.
  script.SetNowPathMove(&npc);
  EXPECT_EQ(npc.GetComMode(), 2) << "a talk that ends starts the current action again";
  EXPECT_EQ(script.GetPath(path)->wait, 30);

  // A motion ends in the frame even for an NPC held out of path mode, and the next action
  // takes it back.
  script.InitProcesParameter();
  FieldNpc other;
  const int second = place(other, Vector3());
  script.SetPathMotion(second, 3);
  script.SetPathWait(second, 30);
  other.SetComMode(0);
  // One call does two things here: the motion ends although the NPC is in mode 0, and starting the
  // wait behind it sets mode 2 again. A wait in the same position would not have moved on.
  script.UpdatePathAction();
  EXPECT_EQ(script.GetPath(second)->current, 1);
  EXPECT_EQ(other.GetComMode(), 2);
  script.InitProcesParameter();
}

// The first action added to an empty route starts at once, and later ones queue behind it. The
// speed action is therefore current and the motion has not been played until SetNowPathMove starts
// the route again; the speed action then takes no frame of its own, and the same call goes on to
// the motion.
TEST_F(sScriptPathTest, ASpeedActionLetsTheNextActionStartInTheSameCall) {
  RecordingObject thing;
  const int path = place(thing, Vector3());
  script.SetChrPathSpeed(path, 0.5f);
  script.SetPathMotion(path, 5);
  EXPECT_TRUE(thing.played.empty());
  script.SetNowPathMove(path);
  EXPECT_EQ(thing.played, std::vector<int>{5});
  EXPECT_EQ(thing.getSpeedRate(), 0.5f);
  EXPECT_EQ(thing.getAnimStepFrame(), 1.0f) << "the motion sets the animation speed back";
  EXPECT_EQ(script.GetPath(path)->current, 1);
}

// Both turns have to cover a quarter circle, about 1.57 radians, and neither gets there in one
// frame. The move turns by its bound of 0.4 and stays current, while the turn to the player goes
// by the 0.3 it was given and hands over to the wait with about 1.27 radians left.
TEST_F(sScriptPathTest, RouteTurnsAreBoundedAndATurnToThePlayerEndsAtOnce) {
  // Everything stands at the origin facing +z; the point and the player lie on +x.
  struct Case {
    bool towardPlayer;  // else a move to the point
    float yawAfterOneFrame;
    int currentAfterOneFrame;
  };
  for (const Case& c : {Case{false, 0.4f, 0}, Case{true, 0.3f, 1}}) {
    SCOPED_TRACE(c.towardPlayer);
    script.InitProcesParameter();
    RecordingObject hero(FieldObject::OBJECT_TYPE_PLAYER);
    ASSERT_EQ(place(hero, Vector3(10.0f, 0.0f, 0.0f)), 0);
    RecordingObject thing;
    const int path = place(thing, Vector3());
    // Standing still keeps the direction to the point exactly along +x, so the yaw after the frame
    // shows the bound on the turn and nothing else.
    thing.setMoveSpeed(0.0f);
    script.SetPathPosData(3, Vector3(10.0f, 0.0f, 0.0f));
    if (c.towardPlayer) {
      script.SetPathTurnPlyr(path, 0.3f);
    } else {
      script.SetPathMove(path, 3);
    }
    script.SetPathWait(path, 30);
    script.UpdatePathAction();
    EXPECT_NEAR(thing.getRot().y, c.yawAfterOneFrame, 1e-5f);
    EXPECT_EQ(script.GetPath(path)->current, c.currentAfterOneFrame);
    script.InitProcesParameter();
  }
}

// Motions 0 to 71 are played under their own number, 72 to 100 select extra slot motion - 72, and
// from 101 on nothing is played. Motion 80 thus means slot 8, the one slot bound here, and plays
// the scene's animation 60; 72 and 100 mean slots 0 and 28.
TEST_F(sScriptPathTest, PathMotionsPickTheTableTheExtraMotionsOrNothing) {
  scene.extAnimId = 60;
  struct Case {
    int motion;
    std::vector<int> played;
  } cases[] = {{0, {0}}, {71, {71}}, {72, {-1}}, {80, {60}}, {100, {-1}}, {101, {}}, {120, {}}};
  for (const Case& c : cases) {
    script.InitProcesParameter();
    RecordingObject thing;
    const int path = place(thing, Vector3());
    ASSERT_TRUE(thing.addExtMotion(8, 0));
    // Drops anything recorded during setup, so the comparison sees just what the path motion asks
    // for. That matters for the cases expecting an empty list.
    thing.played.clear();
    script.SetPathMotion(path, c.motion);
    // Extra slots 0 and 28 are unbound: the object is asked for no motion (-1).
    EXPECT_EQ(thing.played, c.played) << c.motion;
  }
}

TEST_F(sScriptPathTest, AFadeOutFallsATenthAFrameAndVanishesWhenStartedAgain) {
  RecordingObject thing;
  const int path = place(thing, Vector3());
  thing.setAlphaValue(1.0f);
  script.SetPathFadeOut(path);
  // Three frames take the alpha from 1.0 to 0.7. Tenths are not exact in binary, hence the
  // tolerance on that check, while the later check for 0 can be exact because the fade stops there
  // instead of going below it.
  for (int i = 0; i < 3; ++i) script.UpdatePathAction();
  EXPECT_NEAR(thing.getAlpha(), 0.7f, 1e-5f);
  for (int i = 0; i < 10; ++i) script.UpdatePathAction();
  EXPECT_EQ(thing.getAlpha(), 0.0f);
  EXPECT_TRUE(thing.isActive()) << "only starting the action again hides it";
  // With the alpha already at 0, starting the action again deactivates the object and marks the
  // action as done.
  script.SetNowPathMove(path);
  EXPECT_FALSE(thing.isActive());
  EXPECT_EQ(script.GetPath(path)->actions[0].kind, sScript::PATH_DONE);
}

TEST_F(sScriptPathTest, BadPathIdsPointsAndFullTablesDoNothing) {
  RecordingObject thing;
  const int path = place(thing, Vector3());
  // One id below the table, the first one past its end and one far beyond it. Setters have to
  // ignore them, and lookups have to answer null.
  for (int bad : {-1, 50, 1000}) {
    script.SetPathMove(bad, 1);
    script.SetPathWait(bad, 1);
    script.SetNowPathMove(bad);
    script.SetNextPathMove(bad);
    script.InitializePath(bad);
    EXPECT_EQ(script.GetPathObject(bad), nullptr);
    EXPECT_EQ(script.GetPath(bad), nullptr);
  }
  script.SetPathMove(path, 100);
  script.SetPathMove(path, -1);
  script.SetPathMove(7, 1);
  EXPECT_TRUE(script.GetPath(path)->actions.empty()) << "a point outside 0-99";
  EXPECT_TRUE(script.GetPath(7)->actions.empty()) << "an empty entry";
  // Unused entries hold null as well, so a plain comparison of pointers would match the first free
  // one; a null object must not be found.
  EXPECT_EQ(script.SearchPathID(nullptr), -1);

  // Sized up front so that the addresses put into the table stay valid. Element 0 is left out
  // because thing already holds entry 0, and the loop then shows that the lowest free entry is
  // taken next.
  std::vector<RecordingObject> many(sScript::kPathNum);
  for (int i = 1; i < sScript::kPathNum; ++i) EXPECT_EQ(script.SetPathObject(&many[static_cast<std::size_t>(i)]), i);
  EXPECT_EQ(script.SearchPath(), -1);
  RecordingObject late;
  EXPECT_EQ(script.SetPathObject(&late), -1) << "a full table takes nothing";
  EXPECT_EQ(script.SearchPathID(&late), -1);

  script.SetPathWait(path, 9);
  // Leaving an area drops the queued actions but keeps the objects registered, whereas
  // InitProcesParameter below clears both.
  script.AreaChangeRelease();
  EXPECT_EQ(script.GetPathObject(path), &thing) << "leaving the area keeps the objects";
  EXPECT_TRUE(script.GetPath(path)->actions.empty());
  script.InitProcesParameter();
  EXPECT_EQ(script.GetPathObject(path), nullptr);
}

TEST_F(sScriptPathTest, AMoveRequestToAPointStopsNearItOrAtOnceWhenItLiesBehind) {
  RecordingObject hero(FieldObject::OBJECT_TYPE_PLAYER), walker, back;
  ASSERT_EQ(place(hero, Vector3(50.0f, 0.0f, 50.0f)), 0);
  const int a = place(walker, Vector3(0.0f, 0.0f, 0.5f));
  const int b = place(back, Vector3(5.0f, 0.0f, 0.0f));
  // Move requests are reached through the processor of a running block, so one has to be started
  // first; the long wait of block 143 keeps it running through the updates that follow.
  script.StartFieldScript_StartNewArea();
  ASSERT_NE(script.GetProcessor(), nullptr);
  ScriptProcessor::MoveRequest* ra = script.GetProcessor()->GetMoveRequest(a);
  ScriptProcessor::MoveRequest* rb = script.GetProcessor()->GetMoveRequest(b);
  ASSERT_NE(ra, nullptr);
  EXPECT_EQ(script.GetProcessor()->GetMoveRequest(50), nullptr);
  ra->speed = 3.0f;
  ra->toPoint = 1;
  // Going 3 units a frame from z 0.5, the walker passes 3.5 and 6.5 and stops at 9.5. There the
  // squared distance to 10 is 0.25, which counts as arrived. The height of 4 plays no part in that
  // distance.
  ra->target = Vector3(0.0f, 4.0f, 10.0f);
  rb->speed = 3.0f;
  rb->toPoint = 1;
  // This object faces +z while the point lies at z -10, so the request ends because the point is
  // behind, far outside the arrival distance.
  rb->target = Vector3(5.0f, 0.0f, -10.0f);
  script.UpdateScript();
  EXPECT_EQ(rb->toPoint, 0) << "a point behind ends in the next frame";
  EXPECT_EQ(rb->speed, 0.0f);
  for (int i = 0; i < 10; ++i) script.UpdateScript();
  EXPECT_EQ(ra->toPoint, 0);
  EXPECT_EQ(ra->speed, 0.0f);
  const Vector3 d = ra->target - walker.getPos();
  EXPECT_LT(d.x * d.x + d.z * d.z, 0.5f);
  EXPECT_NEAR(walker.getPos().z, 9.5f, 1e-4f);

  // A unit short of the point (squared distance 1) is not yet there.
  RecordingObject near;
  // Together with the walker this brackets the arrival distance: 0.25 squared was near enough, 1
  // is not. The object goes from z 8 to 9, where the request stays on, and then to 10, where it
  // ends.
  const int c = place(near, Vector3(-5.0f, 0.0f, 8.0f));
  ScriptProcessor::MoveRequest* rc = script.GetProcessor()->GetMoveRequest(c);
  rc->speed = 1.0f;
  rc->toPoint = 1;
  rc->target = Vector3(-5.0f, 0.0f, 10.0f);
  script.UpdateScript();
  EXPECT_EQ(rc->toPoint, 1) << "at 9 of 10";
  script.UpdateScript();
  EXPECT_EQ(rc->toPoint, 0);

  // The player walks at 0.266 or runs at 2.2, the request's speed its factor.
  ScriptProcessor::MoveRequest* rh = script.GetProcessor()->GetMoveRequest(0);
  for (const bool run : {false, true}) {
    // For the player the request's speed goes into the speed rate and the run flag picks the move
    // speed, so the rate must read 0.5 in both rounds.
    rh->speed = 0.5f;
    rh->run = run ? 1 : 0;
    script.UpdateScript();
    EXPECT_FLOAT_EQ(hero.getMoveSpeed(), run ? 2.2f : 0.266f) << run;
    EXPECT_FLOAT_EQ(hero.getSpeedRate(), 0.5f);
  }
  script.ForceEnd();
}

// The speed of a walk request by the kind of object: a following NPC walks as the player does,
// another NPC at its own walk or run speed, anything else at the request's speed itself.
TEST_F(sScriptPathTest, AWalkRequestSetsTheSpeedByTheKindOfObject) {
  RecordingObject hero(FieldObject::OBJECT_TYPE_PLAYER), crate;
  FieldNpc person, runner, follower, followerRunning;
  follower.SetRole(FieldNpc::ROLE_FOLLOWER);
  followerRunning.SetRole(FieldNpc::ROLE_FOLLOWER);
  ASSERT_EQ(place(hero, Vector3(50.0f, 0.0f, 50.0f)), 0);
  struct Case {
    const char* name;
    FieldObject* object;
    bool run;
    float moveSpeed;
    float rate;
  };
  const Case cases[] = {{"crate", &crate, false, 3.0f, 1.0f},
                        {"person walking", &person, false, 0.5f, 3.0f},
                        {"person running", &runner, true, 2.2f, 3.0f},
                        {"follower walking", &follower, false, 0.266f, 3.0f},
                        {"follower running", &followerRunning, true, 2.2f, 3.0f}};
  std::vector<int> paths;
  float x = -40.0f;
  for (const Case& c : cases) {
    // No case expects 9, so an object whose speed was left untouched by the request cannot pass.
    c.object->setMoveSpeed(9.0f);
    paths.push_back(place(*c.object, Vector3(x, 0.0f, -40.0f)));
    x += 20.0f;
  }
  script.StartFieldScript_StartNewArea();
  ASSERT_NE(script.GetProcessor(), nullptr);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    ScriptProcessor::MoveRequest* r = script.GetProcessor()->GetMoveRequest(paths[i]);
    ASSERT_NE(r, nullptr) << cases[i].name;
    r->speed = 3.0f;
    r->run = cases[i].run ? 1 : 0;
  }
  script.UpdateScript();
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.object->getMoveSpeed(), c.moveSpeed) << c.name;
    EXPECT_FLOAT_EQ(c.object->getSpeedRate(), c.rate) << c.name;
  }
  script.ForceEnd();
}

TEST_F(sScriptPathTest, VerticalStepsLatchDirectMovesTurnsWrapAndTiltsGrow) {
  RecordingObject hero(FieldObject::OBJECT_TYPE_PLAYER), diver;
  ASSERT_EQ(place(hero, Vector3(50.0f, 0.0f, 50.0f)), 0);
  // Just short of pi, so that the first turn of 0.1 crosses it: 3.1 + 0.1 = 3.2, which wraps to
  // about -3.083. The tilt is added up frame by frame, from 0.25 to 0.5.
  const int path = place(diver, Vector3(), 3.1f);
  script.StartFieldScript_StartNewArea();
  ScriptProcessor::MoveRequest* r = script.GetProcessor()->GetMoveRequest(path);
  r->speed = 1.0f;
  r->vertical = 0.5f;
  r->turn = 0.1f;
  r->tilt = 0.25f;
  script.UpdateScript();
  EXPECT_EQ(r->direct, 1);
  EXPECT_NEAR(diver.getPos().y, 0.5f, 1e-5f);
  EXPECT_NEAR(diver.getRot().y, 3.2f - 2.0f * 3.14159265f, 1e-4f) << "the yaw is brought back into -pi to pi";
  EXPECT_NEAR(diver.getRot().x, 0.25f, 1e-6f);
  r->vertical = 0.0f;
  // The scene counts the moves that go through it. An unchanged count after the next update shows
  // that the object still steps directly although its vertical step is back at 0.
  const int checked = scene.moves;
  script.UpdateScript();
  EXPECT_EQ(scene.moves, checked) << "after a vertical step the object keeps stepping directly";
  EXPECT_NEAR(diver.getPos().y, 0.5f, 1e-5f);
  EXPECT_NEAR(diver.getRot().x, 0.5f, 1e-6f);

  r->turn = 0.3f;
  r->turnToPoint = 1;
  r->target = diver.getPos() + Vector3(0.0f, 0.0f, 10.0f);
  // Half a circle at 0.3 a frame needs about 11 frames, so 20 are enough from any yaw. The bound
  // keeps a turn that never ends from hanging the test.
  for (int i = 0; i < 20 && r->turnToPoint != 0; ++i) script.UpdateScript();
  EXPECT_EQ(r->turnToPoint, 0) << "the turn ends facing the point";
  EXPECT_EQ(r->turn, 0.0f);

  // Turns read from script data end their wrap whatever their size.
  for (const float turn : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3.0e9f}) {
    r->turn = turn;
    script.UpdateScript();
    EXPECT_TRUE(std::isfinite(diver.getRot().y)) << turn;
    EXPECT_LE(std::fabs(diver.getRot().y), 3.1416f) << turn;
    r->turn = 0.0f;
  }
  script.ForceEnd();
}

TEST(NoEntryWallTest, CornersInAnyOrderGiveTheSameTwoTriangles) {
  // The corners in the order wanted: near ones (z below the centre's) by rising x, then the rest
  // by falling x. In the kite two corners lie level with the centre and count as far.
  const Vector3 square[4] = {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 10), Vector3(0, 0, 10)};
  const Vector3 kite[4] = {Vector3(5, 0, 0), Vector3(10, 0, 5), Vector3(5, 0, 10), Vector3(0, 0, 5)};
  for (const Vector3* q : {square, kite}) {
    const Vector3 expected[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
    // next_permutation goes through all 24 orders only when it starts from the sorted one, and the
    // do-while makes sure that this first order is tried too.
    int order[4] = {0, 1, 2, 3};
    do {
      Vector3 given[4], out[6];
      for (int i = 0; i < 4; ++i) given[i] = q[order[i]];
      ScriptProcessor::OrderNoEntryCorners(given, out);
      for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[i].x, expected[i].x) << i;
        EXPECT_EQ(out[i].z, expected[i].z) << i;
      }
    } while (std::next_permutation(order, order + 4));
  }
}

// A wall id that is reported again in the next frame is the same contact and starts nothing new.
// Reporting -1 means that no wall is touched, which ends the contact and lets the same id start
// block 221 again, with the id as its parameter.
TEST_F(sScriptPathTest, AnOrdinaryWallStartsItsBlockOncePerContact) {
  for (int frame = 0; frame < 3; ++frame) {
    script.StartFieldScript_TouchNoEntry(1005);
    script.UpdateScript();
  }
  EXPECT_EQ(var(20), 1005.0f);
  EXPECT_EQ(var(21), 1.0f);
  script.StartFieldScript_TouchNoEntry(-1);
  script.StartFieldScript_TouchNoEntry(1005);
  script.UpdateScript();
  EXPECT_EQ(var(21), 2.0f) << "touching it again after leaving";
}

TEST_F(sScriptPathTest, AButtonWallShowsTheSearchEffectsAndStartsOnEveryPress) {
  FieldInput input;
  std::vector<std::pair<int, bool>> shown;
  std::vector<int> deleted;
  bool ended = false;
  sScript::FieldLinks links;
  links.input = &input;
  links.showPlayerEffect = [&](int effect, bool loop) {
    shown.emplace_back(effect, loop);
    // The handle is the running number of the effect, so 2 stands for the looping one shown
    // second, and the later checks can tell which of the two is kept and deleted.
    return static_cast<int>(shown.size());
  };
  links.isEffectEnd = [&](int) { return ended; };
  links.deleteEffect = [&](int handle) { deleted.push_back(handle); };
  script.SetFieldLinks(links);
  script.SetNoEntryBtnCheckId(1007);

  // The first touch shows effect 12 once. The second changes nothing while that effect is still
  // playing; after it has ended, the next touch replaces it with the looping effect 13.
  script.StartFieldScript_TouchNoEntry(1007);
  script.StartFieldScript_TouchNoEntry(1007);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::make_pair(12, false));
  ended = true;
  script.StartFieldScript_TouchNoEntry(1007);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], std::make_pair(13, true));
  EXPECT_EQ(script.GetNoEntryEffect(), 2);
  EXPECT_FALSE(script.IsRunning()) << "no block without a press";
  ended = false;
  input.SetSearchPress(true);
  // No -1 comes between the two touches, so unlike an ordinary wall a button wall starts its block
  // again within one contact as long as the press is reported.
  for (int press = 1; press <= 2; ++press) {
    script.StartFieldScript_TouchNoEntry(1007);
    EXPECT_TRUE(script.IsRunning());
    script.UpdateScript();
    EXPECT_EQ(var(21), static_cast<float>(press));
  }
  input.SetSearchPress(false);
  // Leaving the wall deletes the looping effect by its handle and puts the stored handle back to
  // -1, which stands for no effect.
  script.StartFieldScript_TouchNoEntry(-1);
  EXPECT_EQ(deleted, std::vector<int>{2});
  EXPECT_EQ(script.GetNoEntryEffect(), -1);
  // An ordinary wall beside a button wall still starts once per contact.
  script.StartFieldScript_TouchNoEntry(1005);
  script.UpdateScript();
  script.StartFieldScript_TouchNoEntry(1005);
  script.UpdateScript();
  EXPECT_EQ(var(21), 3.0f);
  EXPECT_EQ(var(20), 1005.0f);
  // The wall touched last, made a button wall, waits for a new contact: no effect, no block.
  script.SetNoEntryBtnCheckId(1005);
  // The press is on, so a missing button cannot be what keeps the block from starting; it is the
  // contact with 1005, still going on from before the wall was made a button wall.
  input.SetSearchPress(true);
  const std::size_t before = shown.size();
  script.StartFieldScript_TouchNoEntry(1005);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(shown.size(), before);
}

// Walls wait for a running block: no block starts over it, and the contact it met is spent.
// Stepping from a button wall straight onto an ordinary one drops the search effect.
TEST_F(sScriptPathTest, WallsWaitForARunningBlockAndAnOrdinaryWallDropsTheEffect) {
  FieldInput input;
  std::vector<int> deleted;
  sScript::FieldLinks links;
  links.input = &input;
  links.showPlayerEffect = [](int, bool) { return 4; };
  links.isEffectEnd = [](int) { return false; };
  links.deleteEffect = [&](int handle) { deleted.push_back(handle); };
  script.SetFieldLinks(links);
  script.SetNoEntryBtnCheckId(1007);
  script.StartFieldScript_StartNewArea();  // block 143 waits
  ASSERT_TRUE(script.IsRunning());
  input.SetSearchPress(true);
  script.StartFieldScript_TouchNoEntry(1007);
  // The running block holds back block 221 but not the search effect, which appears while block
  // 143 is still waiting.
  EXPECT_EQ(script.GetNoEntryEffect(), 4);
  script.StartFieldScript_TouchNoEntry(1005);
  EXPECT_EQ(deleted, std::vector<int>{4}) << "the ordinary wall drops the button wall's effect";
  EXPECT_EQ(script.GetNoEntryEffect(), -1);
  // Had either touch queued block 221, this update would give it the chance to raise v21.
  script.UpdateScript();
  EXPECT_EQ(var(21), 0.0f) << "no block 221 over the running one";
  script.ForceEnd();
  input.SetSearchPress(false);
  // No -1 was reported since wall 1005 was touched, so the contact that met the running block is
  // used up and does not start its block late, even though nothing is running any more.
  script.StartFieldScript_TouchNoEntry(1005);
  EXPECT_FALSE(script.IsRunning()) << "the same contact goes on";
}

}  // namespace
