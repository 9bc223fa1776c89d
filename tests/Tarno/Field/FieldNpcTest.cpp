/*
 * Drives FieldNpc through talking, gesturing, following, wandering, hiding by distance, step
 * sounds and battle hand-over, mostly one frame at a time. An NPC reaches scripts, input and
 * parameters through static services, which the fixture installs before each test and clears
 * afterwards; the step sound buffer is static too and is emptied with them. Where floor, camera or
 * neighbours matter, the NPC is handed to a manager whose subclass here decides which steps
 * succeed and what is in view. The tests keep a raw pointer to such an NPC, valid for as long as
 * its manager lives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Math/Random.h"

#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObjectManager.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

class TestPlayer : public FieldObject {
public:
  TestPlayer() : FieldObject(OBJECT_TYPE_PLAYER) {}
  void init(int) override {}
  void exit() override {}
};

// An NPC always in view (the camera test belongs to the model).
class ViewedNpc : public FieldNpc {
public:
  explicit ViewedNpc(int no) : FieldNpc(no) {}
  bool CheckInsideCamView(bool) override { return true; }
};

// A field whose floor lets every step through.
class OpenField : public FieldObjectManager {
public:
  // The whole move is accepted: the end point goes to out and ok reports success. The mask is
  // ignored and the hit primitive is left unwritten.
  MoveResult MoveHitNear(const Vector3& from, const Vector3& move, uint32_t, Vector3* out,
                         FieldMapHitDefs::HIT_PRIM_ID*) override {
    *out = from + move;
    MoveResult r;
    r.ok = true;
    return r;
  }
};

// The services read gesture and search at the time of the call, so a test can switch an input off
// halfway through. The two lists record the NPC numbers in the order the callbacks came.
struct NpcFixture : ::testing::Test {
  bool gesture = true;
  bool search = true;
  std::vector<int> talks, gestures;

  void SetUp() override {
    FieldNpc::Services s;
    s.scriptRuns = [] { return false; };
    s.gestureInput = [this] { return gesture; };
    s.searchInputAt = [this](const FieldNpc&) { return search; };
    s.startTalk = [this](const FieldNpc& n) { talks.push_back(n.GetNpcNo()); };
    s.startGesture = [this](const FieldNpc& n) { gestures.push_back(n.GetNpcNo()); };
    // Each number gets a row here, even those past 147, so an NPC that shows other values must
    // have passed the table over. Number 5 is the person with size 0.
    s.npcParam = [](int no, float* speed, float* size) {
      *speed = 0.8f;
      *size = no == 5 ? 0.0f : 1.5f;
      return true;
    };
    FieldNpc::SetServices(s);
    FieldNpc::ClearNpcSE();
  }
  void TearDown() override {
    // The installed callbacks capture this fixture, which is destroyed after the test while the
    // static services live on.
    FieldNpc::SetServices(FieldNpc::Services());
    FieldNpc::ClearNpcSE();
  }
};

// The player stands at the origin facing +z; the NPC is placed at the distance and angle.
Vector3 at(float dist, float degrees) {
  // Headings count from +z toward +x, hence sine for x and cosine for z: at(10, 90) lies at x =
  // 10, z = 0.
  const float a = degrees * kPi / 180.0f;
  return Vector3(dist * std::sin(a), 0.0f, dist * std::cos(a));
}

TEST_F(NpcFixture, TalkReachIsWidenedLengthAndTwiceTheGestureAngle) {
  struct Case {
    int npcNo;
    float dist, degrees;
    bool talks;
  };
  // NPC 148 has the default length 18, widened to 1.35 * 18 = 24.3, so 24.0 is within reach and
  // 24.5 is not. The angle limit is 2 * 60 = 120 degrees to either side, which lets 110 and -110
  // pass and stops 130. Number 5 fails even at 0.5, since a size of 0 rules out the talk before
  // the distance counts.
  const Case cases[] = {
      {148, 24.0f, 0.0f, true},    {148, 24.5f, 0.0f, false}, {148, 10.0f, 110.0f, true}, {148, 10.0f, -110.0f, true},
      {148, 10.0f, 130.0f, false}, {3, 28.0f, 0.0f, true},  // 1.35 * (2 * 1.5 + 18) = 28.35
      {3, 29.0f, 0.0f, false},     {5, 0.5f, 0.0f, false},  // a person without a size
  };
  for (const Case& c : cases) {
    TestPlayer player;
    ViewedNpc npc(c.npcNo);
    npc.setActive(true);
    npc.setPos(at(c.dist, c.degrees));
    EXPECT_EQ(npc.isTalkLength(&player), c.talks) << c.npcNo << " at " << c.dist << ", " << c.degrees;
  }
}

TEST_F(NpcFixture, PersonRowsEndAt147) {
  struct Case {
    int npcNo;
    int role;
    float walk, talk;
  };
  // The service offers 0.8 and 1.5 to number 148 as well, yet it keeps 0.5 and 18: the table stops
  // applying after 147. Persons get 2 * 1.5 + 18 = 21, while a size of 0 gives 0 and not 18.
  const Case cases[] = {{147, FieldNpc::ROLE_PERSON, 0.8f, 21.0f},
                        {148, FieldNpc::ROLE_MONSTER, 0.5f, 18.0f},
                        {0, FieldNpc::ROLE_PERSON, 0.8f, 21.0f},
                        {5, FieldNpc::ROLE_PERSON, 0.8f, 0.0f}};
  for (const Case& c : cases) {
    FieldNpc npc(c.npcNo);
    EXPECT_EQ(npc.GetRole(), c.role) << c.npcNo;
    EXPECT_FLOAT_EQ(npc.GetWalkSpeed(), c.walk) << c.npcNo;
    EXPECT_FLOAT_EQ(npc.GetTalkLength(), c.talk) << c.npcNo;
    // Player, monsters, NPCs, items and surfaces stop an NPC; only the field floor holds it.
    EXPECT_EQ(npc.getHitTargetMask(), 59u) << c.npcNo;
    EXPECT_EQ(npc.getFloorHitMask(), 1u) << c.npcNo;
  }
}

TEST_F(NpcFixture, OnlyTheNearerGestureNpcInFrontAnswers) {
  struct Case {
    float distA, degA, distB, degB;
    std::vector<int> answers;  // of A (1) and B (2), in that order
  };
  // The angle limit is 60 degrees to either side and the reach of 70 is inclusive. An NPC that
  // fails one of these limits does not compete, so a nearer neighbour outside the angle cannot
  // silence one that qualifies.
  const Case cases[] = {
      {20.0f, 10.0f, 30.0f, -10.0f, {1}},
      {40.0f, 10.0f, 30.0f, -10.0f, {2}},
      {30.0f, 50.0f, 20.0f, 70.0f, {1}},  // B is nearer but outside 60 degrees
      {30.0f, 0.0f, 80.0f, 0.0f, {1}},    // B is beyond the gesture reach
      {72.0f, 0.0f, 90.0f, 0.0f, {}},     // the reach is 70
      {70.0f, 0.0f, 90.0f, 0.0f, {1}},
  };
  for (const Case& c : cases) {
    gestures.clear();
    FieldObjectManager manager;
    manager.AddPlayer(std::make_unique<TestPlayer>(), 0);
    auto a = std::make_unique<FieldNpc>(1);
    auto b = std::make_unique<FieldNpc>(2);
    a->setPos(at(c.distA, c.degA));
    b->setPos(at(c.distB, c.degB));
    // The raw pointers are taken before the move empties a and b. Both NPCs are with the manager
    // before either is asked, since the answer of one depends on where the other stands.
    FieldNpc* pa = a.get();
    FieldNpc* pb = b.get();
    manager.AddNpc(std::move(a), 0);
    manager.AddNpc(std::move(b), 0);
    std::vector<int> answers;
    if (pa->CheckGestureStart(manager.GetPlayer())) answers.push_back(1);
    if (pb->CheckGestureStart(manager.GetPlayer())) answers.push_back(2);
    EXPECT_EQ(answers, c.answers) << c.distA << " " << c.degA << " / " << c.distB << " " << c.degB;
  }
  // From here the input is off, while the NPC stands at 10 straight ahead, well inside the reach
  // and the angle.
  gesture = false;
  FieldNpc lone(1);
  TestPlayer player;
  lone.setPos(at(10.0f, 0.0f));
  EXPECT_FALSE(lone.CheckGestureStart(&player)) << "no gesture input";
}

TEST_F(NpcFixture, DoActionStartsTheTalkBeforeTheGesture) {
  TestPlayer player;
  ViewedNpc npc(148);
  npc.setActive(true);
  npc.setPos(at(10.0f, 0.0f));
  // Both inputs are on and the NPC is within reach for either action, so this call shows the
  // order: the talk wins and no gesture is recorded.
  EXPECT_TRUE(npc.DoAction(&player));
  EXPECT_EQ(talks, std::vector<int>{148});
  EXPECT_TRUE(gestures.empty());
  // Without the search input the talk is refused and the same call goes on to the gesture, whose
  // input is still on.
  search = false;
  EXPECT_TRUE(npc.DoAction(&player));
  EXPECT_EQ(gestures, std::vector<int>{148});
  npc.setActive(false);
  EXPECT_FALSE(npc.DoAction(&player));
}

TEST_F(NpcFixture, FollowerSpeedsUpStepByStepAndStopsNearThePlayer) {
  OpenField field;
  field.AddPlayer(std::make_unique<TestPlayer>(), 0);
  auto follower = std::make_unique<FieldNpc>();
  FieldNpc* npc = follower.get();
  npc->SetRole(FieldNpc::ROLE_FOLLOWER);
  npc->setMoveSpeed(0.0f);
  npc->setPos(Vector3(0.0f, 0.0f, -10.0f));
  field.AddNpc(std::move(follower), 0);
  npc->SetChasePlayer(true);

  npc->ChasePlayer();
  EXPECT_FLOAT_EQ(npc->getPos().z, -10.0f) << "the first frame only starts";
  // The player walks on ahead, so the follower never comes within reach here.
  const float expected[] = {0.6f, 1.2f, 1.8f, 2.2f, 2.2f};
  float playerZ = 0.0f;
  // The speed grows by 0.6 a frame up to 2.2, so the fourth step is 2.2 and not 2.4. The player
  // gains 3 a frame against at most 2.2, so the gap widens from 13 to over 19 before the last step
  // and braking never begins.
  for (float step : expected) {
    playerZ += 3.0f;
    field.GetPlayer()->setPos(Vector3(0.0f, 0.0f, playerZ));
    const float before = npc->getPos().z;
    npc->ChasePlayer();
    EXPECT_NEAR(npc->getPos().z - before, step, 1e-4f);
  }
  EXPECT_EQ(npc->GetCurrentMotion(), 1);
  // The player stops just ahead: the follower slows by 1.8 a frame and then stops.
  field.GetPlayer()->setPos(npc->getPos() + Vector3(0.0f, 0.0f, 7.0f));
  npc->ChasePlayer();
  EXPECT_NEAR(npc->GetChaseSpeed(), 0.4f, 1e-4f);
  // 0.4 - 1.8 would be negative; the speed is held at exactly 0, and with that the motion goes
  // back to 0.
  npc->ChasePlayer();
  EXPECT_EQ(npc->GetChaseSpeed(), 0.0f);
  EXPECT_EQ(npc->GetCurrentMotion(), 0);
}

TEST_F(NpcFixture, FifthLouderStepSoundReplacesTheFirstQuieterSlot) {
  // Fills the four slots with volumes 0.8, 0.6, 0.4 and 0.2 for ids 1 to 4.
  for (uint32_t id = 1; id <= 4; ++id) FieldNpc::SetNpcSE(id, 1.0f - 0.2f * static_cast<float>(id), 0.0f);
  FieldNpc::SetNpcSE(9, 0.05f, 0.0f);
  // The volume repeats the expression used for id 4, so both round to the same float and the
  // comparison is a true tie.
  FieldNpc::SetNpcSE(8, 1.0f - 0.2f * 4.0f, 0.0f);  // as loud as the quietest held: dropped too
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(FieldNpc::GetNpcSE(slot).id, static_cast<uint32_t>(slot + 1));
  // 0.95 is louder than all four held sounds. It takes slot 0, the first one quieter than itself,
  // and not slot 3, which holds the quietest.
  FieldNpc::SetNpcSE(5, 0.95f, 0.5f);
  EXPECT_EQ(FieldNpc::GetNpcSE(0).id, 5u);
  EXPECT_FLOAT_EQ(FieldNpc::GetNpcSE(0).pan, 0.5f);
  std::vector<uint32_t> played;
  FieldNpc::PlayNpcSE([&](const FieldNpc::SeRequest& r) { played.push_back(r.id); });
  EXPECT_EQ(played, (std::vector<uint32_t>{5, 2, 3, 4}));
  // Playing goes in slot order and empties the buffer; an id of 0 marks a free slot.
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(FieldNpc::GetNpcSE(slot).id, 0u);
}


// An NPC with a model of motions 0-12 whose skeletal frame the test sets.
class ModelNpc : public FieldNpc {
public:
  explicit ModelNpc(int no) : FieldNpc(no) { addMotion(12); }
  bool hasModel() const override { return true; }
  float frame = 0.0f;

protected:
  float currentSkeletalFrame() const override { return frame; }
};

// A manager whose camera sees what the test says, from an eye at the origin looking down +z.
struct ViewField : OpenField {
  bool inView = true;
  ViewField() {
    CameraView view;
    view.target = Vector3(0.0f, 0.0f, 1.0f);
    // Both callbacks read inView through this at call time, so a test may set it after
    // construction. The object has to stay where it was built, because a copy would carry
    // callbacks bound to the first one.
    view.visible = [this](const FieldObject&) { return inView; };
    view.visibleSphere = [this](const Vector3&, float) { return inView; };
    view.talkOfsTarget = Vector3(0.0f, 10.0f, 0.0f);
    view.talkOfsEye = Vector3(0.0f, 20.0f, -30.0f);
    SetCameraView(view);
    SetCameraEye(Vector3());
  }
};

TEST_F(NpcFixture, DistanceAndViewHideTheModel) {
  struct Case {
    float dist;
    bool inView;
    std::vector<bool> shown;  // lodVisible after each of three updates
  };
  // Up to 100 the NPC is shown regardless, and past 500 it is hidden regardless; between them the
  // view decides. Out of view the result alternates: one update hides the NPC, the next shows it
  // again without testing, and the third hides it once more.
  const Case cases[] = {
      {50.0f, false, {true, true, true}},     // near: the view does not matter
      {300.0f, true, {true, true, true}},
      {300.0f, false, {false, true, false}},  // out of view: shown again at once and re-tested
      {600.0f, true, {false, false, false}},  // beyond 500 whatever the view
      {510.0f, true, {false, false, false}},
      {105.0f, false, {false, true, false}},  // out of view beyond 100
      {95.0f, false, {true, true, true}},
  };
  for (const Case& c : cases) {
    ViewField field;
    field.inView = c.inView;
    auto owned = std::make_unique<ModelNpc>(148);
    ModelNpc* npc = owned.get();
    npc->SetAutoDisappear(true);
    npc->setPos(Vector3(0.0f, 0.0f, c.dist));
    field.AddNpc(std::move(owned));
    npc->setActive(true);
    npc->setAlphaValue(1.0f);
    npc->attachGfxScene();
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
      npc->update();
      shown.push_back(npc->isLodVisible());
      // Hiding takes the model out of the scene, so the attached state has to follow the visible
      // flag in each update.
      EXPECT_EQ(npc->isAttached(), npc->isLodVisible()) << c.dist;
    }
    EXPECT_EQ(shown, c.shown) << c.dist << (c.inView ? " in view" : " out of view");
  }
  // A demo placement suspends the distance test.
  ViewField field;
  auto owned = std::make_unique<ModelNpc>(148);
  ModelNpc* npc = owned.get();
  npc->SetAutoDisappear(true);
  // At 900 the distance test would hide this NPC, so staying visible can only come from the demo
  // placement.
  npc->SetDemoPlaced(true);
  npc->setPos(Vector3(0.0f, 0.0f, 900.0f));
  field.AddNpc(std::move(owned));
  npc->update();
  EXPECT_TRUE(npc->isLodVisible());
}

TEST_F(NpcFixture, NearFadedNpcsAreDrawnAboveTheirNeighbours) {
  struct Case {
    float dist, alpha;
    int offset;
  };
  // Here x = (dist / 75)^2 and the offset is 10 * (1 - x) + 3, cut to a whole number: 37.5 gives
  // 10.5 and so 10, 60 gives 6.6 and so 6, and 1 gives just under 13 and so 12. From x = 1 on, or
  // at full alpha, the offset is the default -1.
  const Case cases[] = {
      {37.5f, 0.5f, 10},  // x = 0.25: 10 * 0.75 + 3
      {60.0f, 0.5f, 6},   // x = 0.64: 10 * 0.36 + 3
      {1.0f, 0.5f, 12},
      {75.0f, 0.5f, -1},  // x = 1
      {37.5f, 1.0f, -1},  // opaque: the default
  };
  for (const Case& c : cases) {
    ViewField field;
    auto owned = std::make_unique<ModelNpc>(148);
    ModelNpc* npc = owned.get();
    npc->setPos(Vector3(0.0f, 0.0f, c.dist));
    field.AddNpc(std::move(owned));
    npc->setAlphaValue(c.alpha);
    npc->UpdatePriority();
    EXPECT_EQ(npc->GetRenderPriorityOffset(), c.offset) << c.dist << " " << c.alpha;
  }
}

TEST_F(NpcFixture, TalkTurnsToThePlayerAndBackAndHandsTheCamera) {
  bool script = true;
  std::vector<std::string> player;
  FieldNpc::Services s;
  s.scriptRuns = [&] { return script; };
  s.stopAutoRun = [&] { player.push_back("stop auto-run"); };
  s.playerTalk = [&](FieldNpc* partner, int state, int camera) {
    player.push_back(std::string(partner != nullptr ? "talk " : "end ") + std::to_string(state) + " " + std::to_string(camera));
  };
  // This replaces the fixture's whole set, so callbacks not filled in above, such as the NPC
  // parameters, are empty during this test.
  FieldNpc::SetServices(s);

  struct Case {
    int npcNo, role;
    int talkMotion;
  };
  const Case cases[] = {{3, FieldNpc::ROLE_PERSON, 1}, {147, FieldNpc::ROLE_PERSON, 12}, {200, FieldNpc::ROLE_FOLLOWER, 0}};
  for (const Case& c : cases) {
    player.clear();
    script = true;
    ModelNpc npc(c.npcNo);
    // The role is set by hand because the number alone would make 200 a monster; the follower is
    // the case that keeps motion 0 while talking.
    npc.SetRole(c.role);
    npc.setActive(true);
    npc.setDir(0.3f);
    TestPlayer talker;
    talker.setPos(Vector3(-10.0f, 0.0f, 0.0f));  // to the NPC's left: heading -pi/2
    npc.SetTalkAction(&talker, -1);
    EXPECT_EQ(npc.GetTalkCamera(), 1) << "camera -1 takes the event camera";
    int frames = 0;
    // Step 0 turns the NPC to the talker. The way from 0.3 to -pi/2 is about 1.87, which at 0.2 a
    // frame takes nine full turns and a shorter tenth that lands on the heading. The limit of 20
    // keeps a turn that never finishes from hanging the test.
    while (npc.GetActionStep() == 0 && frames < 20) {
      npc.ThinkUpdate();
      ++frames;
    }
    EXPECT_EQ(frames, 10) << "0.3 to -pi/2 at 0.2 a frame";
    EXPECT_NEAR(npc.getRot().y, -kPi / 2.0f, 1e-5f);
    // Step 1 lasts a single frame: it starts the talk motion and passes on to step 2, which waits
    // for the script.
    npc.ThinkUpdate();
    EXPECT_EQ(npc.GetCurrentMotion(), c.talkMotion) << c.npcNo;
    EXPECT_EQ(npc.GetActionStep(), 2);
    npc.ThinkUpdate();
    EXPECT_EQ(npc.GetActionStep(), 2) << "the talk lasts while its script runs";
    script = false;
    npc.ThinkUpdate();
    EXPECT_EQ(npc.GetActionStep(), 3);
    EXPECT_EQ(npc.GetCurrentMotion(), 0);
    // Step 3 turns the NPC back to the heading it had before the talk, 0.3, and only then is the
    // action cleared.
    for (int i = 0; i < 20 && npc.GetActionKind() == FieldNpc::ACTION_TALK; ++i) npc.ThinkUpdate();
    EXPECT_EQ(npc.GetActionKind(), FieldNpc::ACTION_NONE);
    EXPECT_NEAR(npc.getRot().y, 0.3f, 1e-5f) << "turned back";
    // The player is told once at the start, with the partner, and once at the end, with a null
    // partner and camera -1. Auto-run has to stop before the talk is handed over.
    EXPECT_EQ(player, (std::vector<std::string>{"stop auto-run", "talk 9 1", "end 0 -1"}));
  }
}

TEST_F(NpcFixture, ComModeDuringATalkAppliesWhenItEnds) {
  bool script = true;
  FieldNpc::Services s;
  s.scriptRuns = [&] { return script; };
  FieldNpc::SetServices(s);
  OpenField field;
  auto owned = std::make_unique<ModelNpc>(3);
  ModelNpc* npc = owned.get();
  field.AddNpc(std::move(owned));
  npc->setActive(true);
  TestPlayer talker;
  talker.setPos(Vector3(0.0f, 0.0f, 10.0f));  // straight ahead: no turn
  npc->SetTalkAction(&talker, 2);
  // The mode is kept and applied when the talk ends, which is why the NPC goes straight to walking
  // around below and not to no action.
  npc->SetComMode(1);
  EXPECT_EQ(npc->GetActionKind(), FieldNpc::ACTION_TALK) << "not interrupted";
  npc->ThinkUpdate();
  npc->ThinkUpdate();
  script = false;
  for (int i = 0; i < 5 && npc->GetActionKind() == FieldNpc::ACTION_TALK; ++i) npc->ThinkUpdate();
  EXPECT_EQ(npc->GetActionKind(), FieldNpc::ACTION_WALK_AROUND);
  // A kept talk ends without turning back.
  script = true;
  // Mode 0 ends the walking around, so that nothing but the kept talk is left to run and no action
  // follows it.
  npc->SetComMode(0);
  npc->setDir(1.0f);
  npc->SetTalkActionKeep(&talker, 2);
  for (int i = 0; i < 10 && npc->GetActionStep() < 2; ++i) npc->ThinkUpdate();
  script = false;
  // One call is enough once the script has stopped: the kept talk skips the turn back and reports
  // its end. The heading stays at 0, toward the talker, and does not return to 1.0.
  EXPECT_TRUE(npc->ActionTalk());
  EXPECT_EQ(npc->GetActionKind(), FieldNpc::ACTION_NONE);
  EXPECT_NEAR(npc->getRot().y, 0.0f, 1e-5f);
}

TEST_F(NpcFixture, WalkAroundWandersAndHeadsHomeWhenTooFar) {
  OpenField field;
  auto owned = std::make_unique<ModelNpc>(3);
  ModelNpc* npc = owned.get();
  field.AddNpc(std::move(owned));
  npc->setActive(true);
  // Besides placing the NPC, this sets its home, the point that the walk is later measured from
  // and returns to.
  npc->initPos(Vector3(0.0f, 0.0f, 0.0f), true);
  npc->SetWalkAroundAction();
  EXPECT_EQ(npc->GetActionStep(), 0) << "nothing in the way: stand first";
  EXPECT_EQ(npc->GetCurrentMotion(), 0);
  EXPECT_EQ(npc->getSpeedRate(), 0.0f);
  // Five frames to the first choice, then one every 75.
  Vop::Random::SetSeed(1);
  // 230 frames hold four choices, at 5, 80, 155 and 230. A choice can land on the step and heading
  // already in use and then goes unnoticed here, so three are enough. The fixed seed makes the run
  // repeatable.
  int choices = 0;
  int step = npc->GetActionStep();
  float heading = npc->GetTargetHeading();
  for (int frame = 1; frame <= 5 + 75 * 3; ++frame) {
    npc->ActionWalkAround();
    if (npc->GetActionStep() != step || npc->GetTargetHeading() != heading) {
      ++choices;
      EXPECT_TRUE(frame == 5 || (frame - 5) % 75 == 0) << frame;
      step = npc->GetActionStep();
      heading = npc->GetTargetHeading();
    }
  }
  EXPECT_GE(choices, 3);
  // Far from home the next choice turns the NPC home at double turning speed.
  npc->setPos(Vector3(0.0f, 0.0f, 1000.0f));
  EXPECT_TRUE(npc->CheckWalkRoundOver());
  // The next choice is at most 75 frames away, and step 2 is the walk home.
  for (int i = 0; i < 75 && npc->GetActionStep() != 2; ++i) npc->ActionWalkAround();
  EXPECT_EQ(npc->GetActionStep(), 2);
  const Vector3 p = npc->getPos();
  // Home is the origin, so the heading home is that of the negated position. x counts too, since
  // the wandering above may have moved the NPC sideways.
  EXPECT_NEAR(npc->GetTargetHeading(), std::atan2(-p.x, -p.z), 1e-5f) << "toward home";
  EXPECT_EQ(npc->GetCurrentMotion(), 3);
  const float before = npc->getPos().z;
  for (int i = 0; i < 30; ++i) npc->ActionWalkAround();
  EXPECT_LT(npc->getPos().z, before) << "walks back";

  // At home a draw of 0 in 25 stands, any other walks off (also one that is 0 in 24).
  auto seedDrawing = [](bool zero) {
    // Looks for a seed by its first draw. For the walking case it must be nonzero in 25 but zero
    // in 24, so a choice that drew from 24 would stand and fail the test. Seeds start at 1, which
    // leaves 0 free to report that none was found.
    for (unsigned seed = 1; seed < 100000; ++seed) {
      Vop::Random::SetSeed(seed);
      const int in25 = Vop::Random::RandInt(25);
      Vop::Random::SetSeed(seed);
      const int in24 = Vop::Random::RandInt(24);
      if (zero ? in25 == 0 : (in25 != 0 && in24 == 0)) return seed;
    }
    return 0u;
  };
  for (const bool zero : {true, false}) {
    const unsigned seed = seedDrawing(zero);
    ASSERT_NE(seed, 0u);
    npc->setPos(Vector3(0.0f, 0.0f, 0.0f));
    npc->SetWalkAroundAction();
    // Starting the action again sets the wait back to five frames. Four calls use up all but the
    // last, and the seed is set just before the fifth so that the choice gets the first draw.
    for (int i = 0; i < 4; ++i) npc->ActionWalkAround();
    Vop::Random::SetSeed(seed);
    npc->ActionWalkAround();
    EXPECT_EQ(npc->GetActionStep(), zero ? 0 : 1) << (zero ? "a draw of 0 stands" : "other draws walk");
  }
}

TEST_F(NpcFixture, StepSoundsReachTheBufferWithVolumeAndPan) {
  struct Case {
    Vector3 pos;
    bool heard;
    float volume, pan;
  };
  // The volume falls in a straight line from the camera's eye, 1 - dist / 250: 125 gives 0.5 and
  // 50 gives 0.8. At 250 nothing is left and the sound is not stored. The pan depends on the side
  // alone, so ahead and behind both give 0.
  const Case cases[] = {
      {Vector3(0.0f, 0.0f, 125.0f), true, 0.5f, 0.0f},
      {Vector3(50.0f, 0.0f, 0.0f), true, 0.8f, -1.0f},  // right of the view
      {Vector3(-50.0f, 0.0f, 0.0f), true, 0.8f, 1.0f},
      {Vector3(0.0f, 0.0f, -50.0f), true, 0.8f, 0.0f},  // behind mirrors to ahead
      {Vector3(0.0f, 0.0f, 250.0f), false, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    FieldNpc::ClearNpcSE();
    ViewField field;
    auto owned = std::make_unique<ModelNpc>(148);
    ModelNpc* npc = owned.get();
    field.AddNpc(std::move(owned));
    npc->setMotion(3);
    npc->setStepSE(77, 10.0f);
    npc->frame = 20.0f;
    // Setting the position is what triggers the step sound, so the motion, the sound with its
    // interval and the frame must be in place first. Frame 20 is a multiple of the interval 10.
    npc->setPos(c.pos);
    EXPECT_EQ(FieldNpc::GetNpcSE(0).id, c.heard ? 77u : 0u) << c.pos.x << " " << c.pos.z;
    if (!c.heard) continue;
    EXPECT_NEAR(FieldNpc::GetNpcSE(0).volume, c.volume, 1e-5f);
    EXPECT_NEAR(FieldNpc::GetNpcSE(0).pan, c.pan, 1e-5f);
  }
  // Off the interval nothing sounds; the scripts' sound at the NPC uses the same range.
  FieldNpc::ClearNpcSE();
  ViewField field;
  auto owned = std::make_unique<ModelNpc>(148);
  ModelNpc* npc = owned.get();
  field.AddNpc(std::move(owned));
  npc->setStepSE(77, 10.0f);
  npc->frame = 15.0f;
  npc->setPos(Vector3(0.0f, 0.0f, 10.0f));
  EXPECT_EQ(FieldNpc::GetNpcSE(0).id, 0u);
  // A script's sound does not wait for a step: it is stored although frame 15 is off the interval.
  npc->SetNpcSE_Script(90);
  EXPECT_EQ(FieldNpc::GetNpcSE(0).id, 90u);
}

TEST_F(NpcFixture, TalkCameraLooksAtTheNpcFromItsFront) {
  ViewField field;
  auto owned = std::make_unique<ModelNpc>(148);
  ModelNpc* npc = owned.get();
  field.AddNpc(std::move(owned));
  TestPlayer talker;
  talker.setPos(Vector3(10.0f, 0.0f, 0.0f));
  npc->SetTalkAction(&talker, 0);
  // The talker is at heading pi/2 as seen from the NPC, and the camera direction is the negative
  // of that.
  EXPECT_NEAR(npc->getCameraDir(), -kPi / 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(npc->getCameraOfsTarget().y, 10.0f);
  const Vector3 eye = npc->getCameraOfsEye();
  EXPECT_FLOAT_EQ(eye.y, 6.0f) << "(20 - 10) * 0.6";
  EXPECT_FLOAT_EQ(eye.z, -18.0f);
  // The offset raises the target to 10 + 4 = 14. The eye height is then scaled from the new target
  // and raised as well: (20 - 14) * 0.6 + 4 = 7.6.
  npc->SetCameraOffset(Vector3(0.0f, 4.0f, 2.0f));
  EXPECT_FLOAT_EQ(npc->getCameraOfsTarget().y, 14.0f);
  EXPECT_FLOAT_EQ(npc->getCameraOfsEye().y, (20.0f - 14.0f) * 0.6f + 4.0f);
  // The z part of the offset, 2, is turned by the heading pi/2 toward the talker and so ends up on
  // x.
  const Vector3 target = npc->getCameraTarget();
  EXPECT_NEAR(target.x, 2.0f, 1e-5f) << "the bone offset turned toward the talker";
  EXPECT_NEAR(target.z, 0.0f, 1e-5f);
  // A talk with camera 0 keeps the NPC opaque until it turns back.
  npc->setAlphaValue(0.2f);
  EXPECT_FLOAT_EQ(npc->calculateAlpha(), 1.0f);
}

TEST_F(NpcFixture, OnlyNumberedNpcsKeptOverABattleAreReleased) {
  struct Case {
    int npcNo;
    bool backup;
    bool inactiveDuringBattle;
  };
  // Release needs both a real number and the backup flag: the second case lacks the flag and the
  // third has the number -1, so both stay active throughout.
  const Case cases[] = {{3, true, true}, {3, false, false}, {-1, true, false}};
  for (const Case& c : cases) {
    FieldNpc npc(c.npcNo);
    npc.SetBackupOverBattle(c.backup);
    npc.setActive(true);
    npc.PreDeleteProc();
    npc.DeleteProc();
    EXPECT_EQ(!npc.isActive(), c.inactiveDuringBattle) << c.npcNo << " " << c.backup;
    // Called in each case, also where nothing was released, and must then leave the NPC active.
    npc.RenewProc();
    EXPECT_TRUE(npc.isActive()) << "the active state comes back";
  }
}

TEST_F(NpcFixture, SpeedsScaleTheAnimation) {
  FieldNpc npc(0);
  // The argument is a rate and not a distance: the move speed becomes the run speed 2.2 whatever
  // is passed.
  npc.SetRunSpeed(0.5f);
  EXPECT_FLOAT_EQ(npc.getMoveSpeed(), 2.2f);
  EXPECT_FLOAT_EQ(npc.getAnimStepFrame(), 0.0f) << "NPC 0 runs without animation speed";
  // The move speed returns to the 0.8 from the parameters. A rate of 0 does not freeze the
  // animation, which then advances a full frame; a rate above 0, such as 0.25 below, is used as
  // the step itself.
  npc.SetWalkSpeed(0.0f);
  EXPECT_FLOAT_EQ(npc.getMoveSpeed(), 0.8f);
  EXPECT_FLOAT_EQ(npc.getSpeedRate(), 0.0f);
  EXPECT_FLOAT_EQ(npc.getAnimStepFrame(), 1.0f);
  npc.SetSpeedRate(0.25f);
  EXPECT_FLOAT_EQ(npc.getAnimStepFrame(), 0.25f);
}

// A field whose floor ends at z = 0: every step to negative z is refused.
class HalfField : public FieldObjectManager {
public:
  // A refused step reports ok as false and gives back the starting point. Ending exactly on z = 0
  // still counts as on the floor.
  MoveResult MoveHitNear(const Vector3& from, const Vector3& move, uint32_t, Vector3* out,
                         FieldMapHitDefs::HIT_PRIM_ID*) override {
    MoveResult r;
    r.ok = (from + move).z >= 0.0f;
    *out = r.ok ? Vector3(from + move) : from;
    return r;
  }
};

TEST_F(NpcFixture, FollowerIsPlacedBehindThePlayerOrElseInFront) {
  struct Case {
    bool halfField;
    float z;
  };
  for (const Case& c : {Case{false, -8.0f}, Case{true, 8.0f}}) {
    // The first branch is converted by hand because unique_ptrs to two different subclasses have
    // no common type for the conditional.
    std::unique_ptr<FieldObjectManager> field =
        c.halfField ? std::unique_ptr<FieldObjectManager>(std::make_unique<HalfField>()) : std::make_unique<OpenField>();
    field->AddPlayer(std::make_unique<TestPlayer>(), 0);
    field->GetPlayer()->setPos(Vector3(0.0f, 0.0f, 0.0f));
    auto owned = std::make_unique<FieldNpc>();
    FieldNpc* npc = owned.get();
    // Starts far off to the side, so a position near the player can only come from the placement.
    npc->setPos(Vector3(50.0f, 0.0f, 50.0f));
    field->AddNpc(std::move(owned));
    // The second argument asks for the placement; without it a follower begins the chase from
    // where it stands. The spot 8 behind the player is tried first, and 8 in front is used when
    // the floor refuses it.
    npc->SetChasePlayer(true, true);
    EXPECT_TRUE(npc->IsChasing());
    EXPECT_NEAR(npc->getPos().x, 0.0f, 1e-4f);
    EXPECT_NEAR(npc->getPos().z, c.z, 1e-4f) << (c.halfField ? "behind is off the floor" : "behind");
    // Placed in front, the NPC looks toward -z, and pi and -pi are the same heading, so the sign
    // is dropped.
    EXPECT_NEAR(std::fabs(npc->getRot().y), c.z < 0.0f ? 0.0f : kPi, 1e-4f) << "faces the player";
  }
}

}  // namespace
