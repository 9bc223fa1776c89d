#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
  MoveResult MoveHitNear(const Vector3& from, const Vector3& move, uint32_t, Vector3* out,
                         FieldMapHitDefs::HIT_PRIM_ID*) override {
    *out = from + move;
    MoveResult r;
    r.ok = true;
    return r;
  }
};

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
    s.npcParam = [](int no, float* speed, float* size) {
      *speed = 0.8f;
      *size = no == 5 ? 0.0f : 1.5f;
      return true;
    };
    FieldNpc::SetServices(s);
    FieldNpc::ClearNpcSE();
  }
  void TearDown() override {
    FieldNpc::SetServices(FieldNpc::Services());
    FieldNpc::ClearNpcSE();
  }
};

// The player stands at the origin facing +z; the NPC is placed at the distance and angle.
Vector3 at(float dist, float degrees) {
  const float a = degrees * kPi / 180.0f;
  return Vector3(dist * std::sin(a), 0.0f, dist * std::cos(a));
}

TEST_F(NpcFixture, TalkReachIsWidenedLengthAndTwiceTheGestureAngle) {
  struct Case {
    int npcNo;
    float dist, degrees;
    bool talks;
  };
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
  const Case cases[] = {{147, FieldNpc::ROLE_PERSON, 0.8f, 21.0f},
                        {148, FieldNpc::ROLE_MONSTER, 0.5f, 18.0f},
                        {0, FieldNpc::ROLE_PERSON, 0.8f, 21.0f},
                        {5, FieldNpc::ROLE_PERSON, 0.8f, 0.0f}};
  for (const Case& c : cases) {
    FieldNpc npc(c.npcNo);
    EXPECT_EQ(npc.GetRole(), c.role) << c.npcNo;
    EXPECT_FLOAT_EQ(npc.GetWalkSpeed(), c.walk) << c.npcNo;
    EXPECT_FLOAT_EQ(npc.GetTalkLength(), c.talk) << c.npcNo;
  }
}

TEST_F(NpcFixture, OnlyTheNearerGestureNpcInFrontAnswers) {
  struct Case {
    float distA, degA, distB, degB;
    std::vector<int> answers;  // of A (1) and B (2), in that order
  };
  const Case cases[] = {
      {20.0f, 10.0f, 30.0f, -10.0f, {1}},
      {40.0f, 10.0f, 30.0f, -10.0f, {2}},
      {30.0f, 50.0f, 20.0f, 70.0f, {1}},  // B is nearer but outside 60 degrees
      {30.0f, 0.0f, 80.0f, 0.0f, {1}},    // B is beyond the gesture reach
  };
  for (const Case& c : cases) {
    gestures.clear();
    FieldObjectManager manager;
    manager.AddPlayer(std::make_unique<TestPlayer>(), 0);
    auto a = std::make_unique<FieldNpc>(1);
    auto b = std::make_unique<FieldNpc>(2);
    a->setPos(at(c.distA, c.degA));
    b->setPos(at(c.distB, c.degB));
    FieldNpc* pa = a.get();
    FieldNpc* pb = b.get();
    manager.AddNpc(std::move(a), 0);
    manager.AddNpc(std::move(b), 0);
    std::vector<int> answers;
    if (pa->CheckGestureStart(manager.GetPlayer())) answers.push_back(1);
    if (pb->CheckGestureStart(manager.GetPlayer())) answers.push_back(2);
    EXPECT_EQ(answers, c.answers) << c.distA << " " << c.degA << " / " << c.distB << " " << c.degB;
  }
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
  EXPECT_TRUE(npc.DoAction(&player));
  EXPECT_EQ(talks, std::vector<int>{148});
  EXPECT_TRUE(gestures.empty());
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
  npc->ChasePlayer();
  EXPECT_EQ(npc->GetChaseSpeed(), 0.0f);
  EXPECT_EQ(npc->GetCurrentMotion(), 0);
}

TEST_F(NpcFixture, FifthLouderStepSoundReplacesTheFirstQuieterSlot) {
  for (uint32_t id = 1; id <= 4; ++id) FieldNpc::SetNpcSE(id, 1.0f - 0.2f * static_cast<float>(id), 0.0f);
  FieldNpc::SetNpcSE(9, 0.05f, 0.0f);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(FieldNpc::GetNpcSE(slot).id, static_cast<uint32_t>(slot + 1));
  FieldNpc::SetNpcSE(5, 0.95f, 0.5f);
  EXPECT_EQ(FieldNpc::GetNpcSE(0).id, 5u);
  EXPECT_FLOAT_EQ(FieldNpc::GetNpcSE(0).pan, 0.5f);
  std::vector<uint32_t> played;
  FieldNpc::PlayNpcSE([&](const FieldNpc::SeRequest& r) { played.push_back(r.id); });
  EXPECT_EQ(played, (std::vector<uint32_t>{5, 2, 3, 4}));
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(FieldNpc::GetNpcSE(slot).id, 0u);
}

}  // namespace
