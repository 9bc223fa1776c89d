/*
 * Runs each caution behaviour of a field monster frame by frame and checks its timing, movement,
 * effects and the behaviour that follows. The fixture starts one through SetCaution and advances
 * it with MonsterUpdate; the running id and mSeq show how far it has come. Services are replaced
 * so that effects are logged, and a test decides through ended, effectNow and effectEnd when an
 * effect is over or at which frame it stands. Motions without a clip count as finished at once,
 * which lets most tests skip them. A behaviour may hand over to another during an update, so the
 * interrupt behaviour has to be fetched again after a step.
 */
#include "Tarno/Field/FieldMonsterCautionAI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <typeinfo>

#include "FieldMonsterFixture.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldItem.h"

using namespace monster_test;

namespace {

// The clip m000_sp11 in prepare carries the same number, so the special motion of the records has
// a matching name.
constexpr int kSpMotion = 11;

class FieldMonsterCautionAITest : public MonsterFixture {
protected:
  void SetUp() override {
    for (int i = 0; i < 25; ++i) {
      // Records of one kind, except that record 1 differs: a monster that fuses or summons through
      // record 0 can be told apart by its new kind.
      FieldEncountData::SINGLE_MONSTER_DATA r = record(kKindRank0);
      r.spMotion = kSpMotion;
      // Record 0 turns into (or summons) record 1, of another kind.
      if (i == 0) r.linkSingleIdx = 1;
      if (i == 1) r.kind = kKindRank3;
      generator.mSingle.push_back(r);
    }
    MonsterFixture::SetUp();
    FieldMonster::Services s = services();
    // The handle is 100 plus the number of effects started so far. The latest effect is thus
    // always 100 + effects.size(), which tests add to ended to finish it.
    s.boneEffect = [this](int id, Vop::Mobile::ModelBasic*, int, int) {
      effects.push_back(id);
      return 100 + static_cast<int>(effects.size());
    };
    s.worldEffect = [this](int id, const Vector3&) {
      effects.push_back(id);
      return 100 + static_cast<int>(effects.size());
    };
    s.effectEnded = [this](int h) { return ended.count(h) != 0; };
    // One clock serves whatever effect is asked about, so a test sets the progress of the current
    // effect without naming its handle.
    s.effectFrame = [this](int, float* f, float* e) {
      *f = effectNow;
      *e = effectEnd;
      return true;
    };
    s.setCameraType = [this](int t) { cameraType = t; };
    // The changed table must be installed before the first caution starts, or that caution's
    // effects would not be logged here.
    FieldMonster::SetServices(s);
    group = addGroup(1, 1);
    monster = prepare(member(group, 0));
    player.present = true;
    player.pos = Vector3(0, 0, 50);
    player.dir = 0.0f;
  }
  TestMonster* prepare(TestMonster* m) {
    m->names = {"m000_st00", "m000_wk10", "m000_sp11", "m000_st12"};
    m->mIsInCamView = true;
    m->mCautSearchDist = 300.0f;
    m->mCautSearchHeight = 100.0f;
    // The angle of 3.2 is more than pi, so the monster notices the player in any direction within
    // 300 units.
    m->mCautSearchAngle = 3.2f;
    return m;
  }
  // Returns the behaviour that SetCaution leaves running. The pointer should not be kept across a
  // step that may hand over to another behaviour.
  FieldMonsterAIBase* caution(TestMonster* m, int id) {
    m->SetCaution(true, id, false);
    return m->GetInterruptAI();
  }
  void step(int n = 1, TestMonster* m = nullptr) {
    for (int i = 0; i < n; ++i) (m != nullptr ? m : monster)->MonsterUpdate(true, true);
  }
  // Answers 0 when no interrupt behaviour runs, so loops on a given id also end when the caution
  // finishes.
  int runningId(const TestMonster* m = nullptr) const {
    const FieldMonsterAIBase* ai = (m != nullptr ? m : monster)->GetInterruptAI();
    return ai != nullptr ? ai->mAIType : 0;
  }
  // Speed with rate 1 makes v the distance covered in a frame, so positions can be counted in
  // steps.
  void speed(float v) {
    monster->setMoveSpeed(v);
    monster->setSpeedRate(1.0f);
  }

  TestGroup* group = nullptr;
  TestMonster* monster = nullptr;
  std::set<int> ended;
  // With an end of 100, effectNow reads directly as a percentage.
  float effectNow = 0.0f, effectEnd = 100.0f;
  int cameraType = 0;
};

TEST_F(FieldMonsterCautionAITest, TheFactoryMakesTheClassOfEveryCautionId) {
  const std::map<int, const std::type_info*> table = {
      {1, &typeid(FieldMonsterCautionAIChase)},           {2, &typeid(FieldMonsterCautionAIDive)},
      {3, &typeid(FieldMonsterCautionAIDash)},            {4, &typeid(FieldMonsterCautionAIEscape)},
      {5, &typeid(FieldMonsterCautionAISummon)},          {6, &typeid(FieldMonsterCautionAIJump)},
      {8, &typeid(FieldMonsterCautionAIFadeChase)},       {9, &typeid(FieldMonsterCautionAIChaseDescending)},
      {10, &typeid(FieldMonsterCautionAISpMotion)},       {11, &typeid(FieldMonsterCautionAIWarpChase)},
      {12, &typeid(FieldMonsterCautionAISummon)},         {13, &typeid(FieldMonsterCautionAISummon)},
      {14, &typeid(FieldMonsterCautionAIGushOut)},        {15, &typeid(FieldMonsterCautionAIEscapeDropItem)},
      {16, &typeid(FieldMonsterCautionAISummon)},         {17, &typeid(FieldMonsterCautionAILook)},
      {18, &typeid(FieldMonsterCautionAIMuster)},         {19, &typeid(FieldMonsterCautionAIRedLightGreenLight)},
      {20, &typeid(FieldMonsterCautionAIFallChase)},      {21, &typeid(FieldMonsterCautionAIDashSpMotion)},
      {22, &typeid(FieldMonsterCautionAIFuse)},           {23, &typeid(FieldMonsterCautionAIEscapeDisappear)},
      {24, &typeid(FieldMonsterCautionAIAppearanceMatigaeru)}, {25, &typeid(FieldMonsterCautionAISatujinIkari)},
      {26, &typeid(FieldMonsterCautionAIHangChase)},      {27, &typeid(FieldMonsterCautionAILostPlayer)},
      {28, &typeid(FieldMonsterCautionAIFall)},           {29, &typeid(FieldMonsterCautionAISkyDragonChase)}};
  for (const auto& [id, type] : table) {
    monster->SetCautionAI(id);
    ASSERT_NE(monster->GetInterruptAI(), nullptr) << id;
    // Bound to a reference first, since typeid on a polymorphic object gives its real class and
    // not the base.
    const FieldMonsterAIBase& made = *monster->GetInterruptAI();
    EXPECT_EQ(typeid(made), *type) << id;
    EXPECT_EQ(monster->GetInterruptAI()->mAIType, id);
  }
  monster->SetCautionAI(7);
  EXPECT_EQ(monster->GetInterruptAI(), nullptr) << "caution 7 takes no notice";
  // Four ids share the summon class and differ by the effect they play and the caution they hand
  // over to; 5 alone is followed by the escape, 4.
  const struct {
    int id, effect, next;
  } summons[] = {{5, 517, 4}, {12, 594, 1}, {13, 596, 1}, {16, 517, 1}};
  for (const auto& c : summons) {
    monster->SetCautionAI(c.id);
    const auto* s = static_cast<const FieldMonsterCautionAISummon*>(monster->GetInterruptAI());
    EXPECT_EQ(s->mEffectId, c.effect) << c.id;
    EXPECT_EQ(s->mNextCautionAI, c.next) << c.id;
  }
}

TEST_F(FieldMonsterCautionAITest, AChaserWhosePlayerSitsDownLosesItAndEndsWhenTheMarkHasPlayed) {
  caution(monster, 1);
  step(3);
  ASSERT_EQ(runningId(), 1);
  EXPECT_GT(monster->getPos().z, 0.0f) << "it chased";
  // Sitting down makes the chaser lose its player. It changes to caution 27, which shows effect
  // 604 and waits for its end.
  player.motion = 49;
  step();
  ASSERT_EQ(runningId(), 27) << "the next frame";
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.back(), 604);
  step(5);
  EXPECT_EQ(runningId(), 27) << "stands while the mark plays";
  // The mark is the latest effect, so this is its handle.
  ended.insert(100 + static_cast<int>(effects.size()));
  step();
  EXPECT_EQ(monster->GetInterruptAI(), nullptr);
  EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_CAUTION, 0u);
  // The countdown starts when the caution ends, and the same update has already taken one off.
  EXPECT_EQ(monster->mInterruptInterval, FieldMonster::INTERRUPT_INTERVAL - 1);
}

TEST_F(FieldMonsterCautionAITest, ADashLastsSixtyStepsAndHalfTheSpecialDashesStopOnTheThirtyFirstFrame) {
  // Far enough away that a dash of 60 units never touches the player.
  player.pos = Vector3(0, 0, 900);
  const struct {
    int id;
    bool sp;
    int frames;
    float z;
    int lastSeq;
  } cases[] = {{3, false, 61, 60.0f, 4}, {21, false, 61, 60.0f, 4}, {21, true, 31, 30.0f, 5}};
  // A full dash makes 60 steps of one unit and ends on frame 61. The special one makes 30 steps
  // and on frame 31 goes to sequence 5 for its motion.
  for (const auto& c : cases) {
    monster->setPos(Vector3());
    FieldMonsterAIBase* ai = caution(monster, c.id);
    // Fixes the choice between running on and the special motion, so the row does not depend on
    // chance.
    if (c.id == 21) static_cast<FieldMonsterCautionAIDashSpMotion*>(ai)->mIsSpMotion = c.sp;
    speed(1.0f);
    int frames = 0;
    // Counts only frames of sequence 4, the dash itself; the null check covers the dash that ends
    // without a follow-up.
    while (monster->GetInterruptAI() != nullptr && monster->GetInterruptAI()->mSeq == 4 && frames < 100) {
      step();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.id << c.sp;
    EXPECT_NEAR(monster->getPos().z, c.z, 0.01f) << c.id << c.sp;
    if (c.sp) {
      EXPECT_EQ(runningId(), 21) << "plays its special motion";
      // The special motion has no clip, so a single further frame ends the caution.
      step();
    }
    EXPECT_EQ(monster->GetInterruptAI(), nullptr);
  }
}

TEST_F(FieldMonsterCautionAITest, AChaserTurnsRoundByTwoTenthsThenChasesTurningByATenth) {
  // This is 45 degrees to the side, about 0.785, so turning by 0.2 a frame takes several frames
  // and the first one shows the limit.
  player.pos = Vector3(100, 0, 100);
  caution(monster, 1);
  speed(1.0f);
  step();
  EXPECT_NEAR(monster->getRot().y, 0.2f, 1e-5f) << "the turn round bends by at most 0.2";
  for (int i = 0; i < 20 && monster->GetInterruptAI()->mSeq == 4; ++i) step();
  ASSERT_EQ(monster->GetInterruptAI()->mSeq, 5);
  const float before = monster->getRot().y;
  // Puts the player at right angles to the world's z axis from the monster, far off its present
  // course, so the chase turns by its full limit.
  player.pos = monster->getPos() + Vector3(-100, 0, 0);
  step();
  // remainder brings the difference into the range from -pi to pi, so a heading that wraps round
  // still compares as 0.1.
  EXPECT_NEAR(std::fabs(std::remainder(monster->getRot().y - before, 2.0f * 3.14159265f)), 0.1f, 1e-4f)
      << "a chase step turns by at most 0.1";
}

TEST_F(FieldMonsterCautionAITest, RedLightGreenLightFreezesWhileThePlayerFacesIt) {
  caution(monster, 19);
  speed(1.0f);
  step();  // turned round
  // The player stands at z 50 and looks along -z at the monster, which must not move at all.
  player.dir = 3.14159265f;  // looking at the monster
  step(5);
  EXPECT_FLOAT_EQ(monster->getPos().z, 0.0f);
  player.dir = 0.0f;  // turned away
  step(5);
  // Five frames at speed 1 with the player's back turned make 5 units.
  EXPECT_NEAR(monster->getPos().z, 5.0f, 0.01f);
  EXPECT_EQ(runningId(), 19);
  auto* ai = static_cast<FieldMonsterCautionAIRedLightGreenLight*>(monster->GetInterruptAI());
  player.pos = Vector3(0, 0, 50);
  player.dir = 3.14159265f / 2.0f;
  const Vector3 at = monster->getPos();
  // Placed straight ahead of where the monster has got to, so a facing of 90 degrees is exactly
  // side on.
  player.pos = at + Vector3(0, 0, 50);
  EXPECT_TRUE(ai->IsPlayerLooking()) << "side on counts as looking";
  // Turning 0.05 away from side on puts the monster just behind the player's shoulder.
  player.dir = 3.14159265f / 2.0f - 0.05f;
  EXPECT_FALSE(ai->IsPlayerLooking()) << "a little further round it does not";
  // With no distance between them there is no direction to compare, and the answer is no.
  player.pos = monster->getPos();
  EXPECT_FALSE(ai->IsPlayerLooking()) << "standing on it is no look";
}

TEST_F(FieldMonsterCautionAITest, AWarpChaseVanishesTravelsUnseenReappearsAndChasesAgain) {
  player.pos = Vector3(0, 0, 200);
  caution(monster, 11);
  std::map<int, int> framesIn;
  std::vector<int> order;
  for (int i = 0; i < 400 && runningId() == 11; ++i) {
    // Read before the step, since the step may already move on to the next sequence and the frame
    // belongs to the one it began in.
    const int seq = monster->GetInterruptAI()->mSeq;
    if (order.empty() || order.back() != seq) order.push_back(seq);
    // The fifth entry is the return to sequence 4, the vanish, which closes one full round.
    // Leaving here keeps its frames out of the counts.
    if (order.size() > 4) break;
    ++framesIn[seq];
    const Vector3 before = monster->getPos();
    if (seq == 5) {
      EXPECT_FLOAT_EQ(monster->getAlpha(), 0.0f);
    }
    step();
    // The unseen travel covers 6 units a frame whatever the walking speed is.
    if (seq == 5) {
      EXPECT_NEAR((monster->getPos() - before).length(), 6.0f, 0.01f);
    }
  }
  ASSERT_EQ(order, (std::vector<int>{4, 5, 6, 7, 4}));
  EXPECT_EQ(framesIn[5], 61);
  // The 31st frame only makes the change back to the vanish.
  EXPECT_EQ(framesIn[7], 31) << "30 chase steps, then the vanish";
  EXPECT_FLOAT_EQ(monster->getAlpha(), 1.0f);
}

TEST_F(FieldMonsterCautionAITest, AnUnseenWarpHeadsForThirtyUnitsBeyondThePlayerAlongTheCamera) {
  player.pos = Vector3(100, 0, 0);
  caution(monster, 11);
  for (int i = 0; i < 100 && monster->GetInterruptAI()->mSeq == 4; ++i) step();
  ASSERT_EQ(monster->GetInterruptAI()->mSeq, 5);
  const Vector3 before = monster->getPos();
  step();
  const Vector3 d = monster->getPos() - before;
  // The player stands at x 100 and the camera looks along +z here, so the goal is (100, 0, 30).
  // Only the heading is compared, not the distance.
  const Vector3 want = Vector3(100, 0, 30) - before;
  EXPECT_NEAR(std::atan2(d.x, d.z), std::atan2(want.x, want.z), 1e-3f);
}

TEST_F(FieldMonsterCautionAITest, ADiveTakesTwentyFiveFramesDownAndUpUntouchable) {
  // Starting 30 up and 40 away, the monster takes 25 frames down to the player and 25 up again.
  monster->setPos(Vector3(0, 30, 0));
  player.pos = Vector3(0, 0, 40);
  caution(monster, 2);
  int frames = 0;
  bool lowest = false;
  while (runningId() == 2 && frames < 100) {
    step();
    ++frames;
    // Contact is ruled out through frame 47; the last three frames are left open here.
    if (frames <= 47) {
      EXPECT_TRUE(monster->IsMonsterNotHit()) << frames;
    }
    if (frames == 25) {
      EXPECT_NEAR(monster->getPos().x, 0.0f, 0.01f);
      lowest = monster->getPos().z > 35.0f;
    }
  }
  EXPECT_EQ(frames, 50);
  EXPECT_TRUE(lowest) << "reached the player's place";
  // The climb mirrors the descent: 40 units to the player and about 40 more beyond.
  EXPECT_GT(monster->getPos().z, 70.0f) << "climbed away on the far side";
  EXPECT_FALSE(monster->IsAILock());
}

TEST_F(FieldMonsterCautionAITest, AFadeChasePulsesOverSeventeenFramesThenDashes) {
  caution(monster, 8);
  std::vector<float> scales;
  for (int i = 0; i < 20 && runningId() == 8; ++i) {
    step();
    scales.push_back(monster->getScale().x);
  }
  ASSERT_EQ(scales.size(), 17u);
  // The pulse follows 1 + n / 16 up to 1.5 at index 8, then falls the same way. Indexes 1 and 15
  // both give 1.0625, and index 16 is back at 1.
  EXPECT_FLOAT_EQ(scales[0], 1.0f);
  EXPECT_FLOAT_EQ(scales[1], 1.0625f);
  EXPECT_FLOAT_EQ(scales[8], 1.5f);
  EXPECT_FLOAT_EQ(scales[15], 1.0625f);
  EXPECT_FLOAT_EQ(scales[16], 1.0f);
  EXPECT_EQ(runningId(), 3) << "then it charges";
  // The lock of the pulse must not carry over into the dash, caution 3.
  EXPECT_FALSE(monster->GetInterruptAI()->mIsLock);
}

TEST_F(FieldMonsterCautionAITest, AFleeingMonsterDropsAtMostFiveItemsThirtyOneFramesApartAndMarksItsGroupMet) {
  // Encounter flags are global to the game. Clearing them makes sure that flag 5 is set by this
  // flight.
  SynGame_FldMnsEncountReset();
  group->mEncountFlag = 5;
  player.pos = Vector3(0, 0, -10);
  caution(monster, 15);
  speed(1.0f);
  std::vector<int> dropFrames;
  std::size_t items = 0;
  int frames = 0;
  while (runningId() == 15 && frames < 400) {
    step();
    ++frames;
    // Items are counted by asking for index 0, 1, 2 and so on until there is none, so n - 1 is the
    // newest one.
    std::size_t n = 0;
    while (objects.GetItem(static_cast<int>(n)) != nullptr) ++n;
    if (n != items) {
      dropFrames.push_back(frames);
      // 15 units away, behind the monster, on alternate sides: left (+135 degrees) first.
      const auto* item = static_cast<const FieldItem*>(objects.GetItem(static_cast<int>(n - 1)));
      const Vector3 d = item->GetHomePos() - monster->getPos();
      // An odd count drops to +135 degrees of the monster's heading and an even one to -135, so
      // the first lands on the left.
      const float a = monster->getRot().y + (n % 2 == 1 ? 1.0f : -1.0f) * 135.0f * 3.14159265f / 180.0f;
      EXPECT_NEAR(d.x, 15.0f * std::sin(a), 1e-3f) << "item " << n;
      EXPECT_NEAR(d.z, 15.0f * std::cos(a), 1e-3f) << "item " << n;
      EXPECT_TRUE(item->GetItemId() == 260 || item->GetItemId() == 511) << item->GetItemId();
      if (item->GetItemId() == 260) {
        EXPECT_EQ(item->GetItemVal(), 1);
      }
    }
    items = n;
  }
  EXPECT_EQ(items, 5u);
  ASSERT_EQ(dropFrames.size(), 5u);
  // The drops come on frames 31, 62, 93, 124 and 155.
  for (std::size_t i = 0; i < dropFrames.size(); ++i) EXPECT_EQ(dropFrames[i], 31 * static_cast<int>(i + 1));
  EXPECT_EQ(monster->GetInterruptAI(), nullptr) << "faded out";
  EXPECT_FALSE(monster->isActive());
  EXPECT_EQ(SynGame_GetFldMnsEncountFlg(5), 1);
}

TEST_F(FieldMonsterCautionAITest, AFusionWithABusyThirdMemberIdlesThreeHundredFrames) {
  TestGroup* g = addGroup(2, 3);
  TestMonster* m[3] = {prepare(member(g, 0)), prepare(member(g, 1)), prepare(member(g, 2))};
  // A monster that runs another behaviour cannot be invited, so the group of three is never
  // complete.
  m[2]->SetEscape(true, 105, false);  // busy with another behaviour
  caution(m[0], 22);
  int frames = 0, idleFrames = 0;
  while (runningId(m[0]) == 22 && frames < 400) {
    // Counted before the update, so the frame that enters the idle sequence is not included but
    // the one that leaves it is.
    if (m[0]->GetInterruptAI()->mSeq == 7) ++idleFrames;
    for (TestMonster* x : m) x->MonsterUpdate(true, true);
    ++frames;
    if (frames == 12) {
      EXPECT_EQ(runningId(m[1]), 22) << "the second was invited";
    }
  }
  // The time before the idling is left loose; the idling itself is checked exactly below.
  EXPECT_GE(frames, 300);
  EXPECT_LE(frames, 320);
  EXPECT_EQ(idleFrames, 300) << "idles exactly 300 frames";
  EXPECT_EQ(m[0]->mKind, kKindRank0) << "no fusion";
  EXPECT_TRUE(m[1]->isActive());
}

TEST_F(FieldMonsterCautionAITest, InAFusionTheOthersVanishAtThirtyPercentOfTheEffect) {
  TestGroup* g = addGroup(2, 3);
  TestMonster* m[3] = {prepare(member(g, 0)), prepare(member(g, 1)), prepare(member(g, 2))};
  caution(m[0], 22);
  auto all = [&] {
    for (TestMonster* x : m) x->MonsterUpdate(true, true);
  };
  // The other two must be updated as well, or they would never gather round the first.
  for (int i = 0; i < 40 && m[0]->GetInterruptAI()->mSeq != 10; ++i) all();
  ASSERT_EQ(m[0]->GetInterruptAI()->mSeq, 10) << "gathered and fusing";
  EXPECT_EQ(effects.back(), 517);
  // At 29 of 100 the effect is below 30 percent and nothing has changed; at 30.5 the others go and
  // the first takes its new kind in one update.
  effectNow = 29.0f;  // of 100
  all();
  EXPECT_TRUE(m[1]->isActive());
  EXPECT_EQ(m[0]->mKind, kKindRank0);
  effectNow = 30.5f;
  all();
  EXPECT_FALSE(m[1]->isActive());
  EXPECT_FALSE(m[2]->isActive());
  EXPECT_EQ(m[0]->mKind, kKindRank3) << "turned into the fused kind before the effect ends";
  // Only the end of the effect lets the fused monster go on to its own caution.
  ended.insert(100 + static_cast<int>(effects.size()));
  all();
  EXPECT_EQ(runningId(m[0]), m[0]->mCautionAIType) << "hands over to the new kind's caution";
}

TEST_F(FieldMonsterCautionAITest, AMusterRousesOneMemberEveryElevenFramesWithinReach) {
  TestGroup* g = addGroup(2, 4);
  TestMonster* m[4];
  for (int i = 0; i < 4; ++i) m[i] = prepare(member(g, i));
  // The player is at z 50, so this member is 350 away with a reach of 300 and must stay quiet.
  m[3]->setPos(Vector3(0, 0, 400));  // the player is just beyond its reach of 300
  caution(m[0], 18);
  std::vector<int> roused;
  for (int f = 1; f <= 60; ++f) {
    // Only the leader is updated, so a member can start a behaviour only because the leader roused
    // it.
    m[0]->MonsterUpdate(true, true);
    for (int i = 1; i < 4; ++i)
      if (runningId(m[i]) != 0 && std::find(roused.begin(), roused.end(), i) == roused.end()) {
        roused.push_back(i);
        // The list grows before the check, so the first member is expected on frame 11 and the
        // second on frame 22.
        EXPECT_EQ(f, 11 * static_cast<int>(roused.size())) << i;
      }
  }
  EXPECT_EQ(roused, (std::vector<int>{1, 2}));
  EXPECT_EQ(runningId(m[3]), 0);
  EXPECT_EQ(runningId(m[0]), 1) << "the rallying monster chases";
}

TEST_F(FieldMonsterCautionAITest, ASummonerFleesAfterFiveAndChasesAfterTheOthers) {
  const struct {
    int id, next;
  } cases[] = {{5, 4}, {12, 1}, {13, 1}, {16, 1}};
  for (const auto& c : cases) {
    // Set to the summoner's own id first, so the change to the next id at the end is seen to come
    // from the behaviour.
    monster->mCautionAIType = c.id;
    effectNow = 0.0f;
    caution(monster, c.id);
    step();  // the spell has ended (no clip): the effect starts
    EXPECT_EQ(monster->GetInterruptAI()->mSeq, 5);
    step(3);
    EXPECT_EQ(runningId(), c.id) << "waits for the summon frame";
    // The summon happens at frame 60 of the effect, and the hand-over follows in the same update,
    // long before the effect ends.
    effectNow = 60.0f;
    step();
    EXPECT_EQ(monster->mCautionAIType, c.next) << c.id;
    EXPECT_EQ(runningId(), c.next) << c.id;
    // Ends the follow-up behaviour so that the next row starts from none.
    monster->SetCaution(false, 0, true);
  }
}

TEST_F(FieldMonsterCautionAITest, ASummonStandsOneAndAHalfSizesAwayOnFrameSixtyWithTheEffectsSound) {
  const struct {
    int id;
    uint32_t se;
  } cases[] = {{5, 16778019u}, {12, 16778032u}, {13, 16778020u}};
  for (const auto& c : cases) {
    monster->mCautionAIType = c.id;
    effectNow = 0.0f;
    sounds.clear();
    caution(monster, c.id);
    step();
    auto* ai = static_cast<FieldMonsterCautionAISummon*>(monster->GetInterruptAI());
    ASSERT_EQ(ai->mSeq, 5);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().se, c.se) << c.id;
    // Record 1 is the one record 0 links to, so its hit size is that of the summoned monster.
    const float r1 = FieldMonster::GetMonsterMoveHitSize(generator.mSingle[1].kind);
    // The two hit radii together would just touch; half as much again leaves a gap between the
    // monsters.
    const float away = (r1 + monster->getHitSphereRadius(0)) * 1.5f;
    EXPECT_NEAR((ai->mSummonPos - monster->getPos()).length(), away, 1e-3f) << c.id;
    // The player is straight ahead on z, so a place toward the player keeps the summoner's x.
    EXPECT_NEAR(ai->mSummonPos.x, monster->getPos().x, 1e-3f) << "toward the player";
    effectNow = 59.5f;
    step();
    EXPECT_EQ(runningId(), c.id) << "not before frame 60";
    effectNow = 60.0f;
    step();
    EXPECT_NE(runningId(), c.id) << c.id;
    monster->SetCaution(false, 0, true);
  }
}

// A monster dropping from its hold lands untouchable, takes the walk for the hanging periods of
// its group's schedule, and ends (28) or chases (20).
TEST_F(FieldMonsterCautionAITest, AFallingMonsterLandsOnAWalkingScheduleAndEndsOrChases) {
  for (const int id : {28, 20}) {
    // Even entries carry the hanging behaviour 18 and odd ones do not, so the rewrite has to pick
    // out the even ones.
    FieldEncountData::SCHEDULE_DATA sched[FieldEncountData::kSchedulePoints];
    for (int i = 0; i < FieldEncountData::kSchedulePoints; ++i)
      sched[i] = {3, 10.0f * static_cast<float>(i), static_cast<uint16_t>(i % 2 == 0 ? 18 : 4), 4};
    group->SetScheduleData(sched);
    monster->setPos(Vector3(0, 10, 0));
    // The three offsets are set alike, so the monster begins at rest on its hold 10 above the
    // ground.
    monster->mOfsHeight = monster->mOfsHeightPrev = monster->mOfsHeightBase = 10.0f;
    monster->setMoveSpeed(0.25f);
    monster->SetMainAI(18);
    caution(monster, id);
    int frames = 0;
    while (runningId() == id && frames < 200) {
      step();
      ++frames;
      // The frame that ends the fall also ends the protection, so contact is checked only while
      // the fall still runs.
      if (runningId() == id) {
        EXPECT_TRUE(monster->IsMonsterNotHit()) << id;
      }
    }
    EXPECT_LT(frames, 200) << id;
    EXPECT_EQ(runningId(), id == 20 ? 1 : 0) << "28 ends, 20 chases";
    EXPECT_EQ(monster->mCautionAIType, 1);
    EXPECT_FLOAT_EQ(monster->mOfsHeightBase, 0.0f);
    ASSERT_NE(monster->GetMainAI(), nullptr);
    // The walk, 2, replaces the hanging behaviour 18 that was running.
    EXPECT_EQ(monster->GetMainAI()->mNextAIType, 2) << "walks from then on";
    group->GetScheduleData(sched);
    for (int i = 0; i < FieldEncountData::kSchedulePoints; ++i) {
      const bool hung = i % 2 == 0;
      EXPECT_EQ(sched[i].appearType, hung ? 1 : 3) << i;
      // The direction of each entry is kept, although its appear type and behaviours change.
      EXPECT_FLOAT_EQ(sched[i].direction, 10.0f * static_cast<float>(i)) << i;
      // A hanging entry gets the walk for fine and bad weather alike, even where one of the two
      // was 4 before.
      EXPECT_EQ(sched[i].mainAIFine, hung ? 2 : 4) << i;
      EXPECT_EQ(sched[i].mainAIBad, hung ? 2 : 4) << i;
    }
    monster->SetCaution(false, 0, false);
    // The second round must write 1 here itself; a value left from the first would hide a missing
    // change.
    monster->mCautionAIType = 3;
  }
}

TEST_F(FieldMonsterCautionAITest, TheRearingMonsterSinksThirtyUnitsAndComesBackUnseen) {
  monster->setPos(Vector3(0, 10, 0));
  caution(monster, 25);
  step();  // the rearing motion (no clip) has ended
  ASSERT_EQ(monster->GetInterruptAI()->mSeq, 5);
  step(30);
  // From 10 down by 30 gives -20.
  EXPECT_NEAR(monster->getPos().y, -20.0f, 1e-4f) << "one unit a frame for 30 frames";
  EXPECT_EQ(runningId(), 25);
  step();
  EXPECT_EQ(monster->GetInterruptAI(), nullptr);
  // The end restores the height with the opacity at 0, so the jump back up is not seen.
  EXPECT_NEAR(monster->getPos().y, 10.0f, 1e-4f) << "put back where it started";
  EXPECT_FLOAT_EQ(monster->getAlpha(), 0.0f);
}

TEST_F(FieldMonsterCautionAITest, AGushOutSetsTheWholeScheduleToTheChaseBehaviourAndChases) {
  // The direction is not 0, so the zeros expected below show that the new schedule does not take
  // it over.
  group->mScheduleDir = 0.5f;
  caution(monster, 14);
  EXPECT_FLOAT_EQ(monster->getAlpha(), 1.0f);
  EXPECT_EQ(effects.back(), 597);
  step();
  EXPECT_EQ(runningId(), 1);
  EXPECT_EQ(monster->mCautionAIType, 1);
  FieldEncountData::SCHEDULE_DATA sched[FieldEncountData::kSchedulePoints];
  group->GetScheduleData(sched);
  for (const auto& e : sched) {
    EXPECT_EQ(e.appearType, 1);
    EXPECT_EQ(e.direction, 0.0f);
    EXPECT_EQ(e.mainAIFine, 23);
    EXPECT_EQ(e.mainAIBad, 23);
  }
}

TEST_F(FieldMonsterCautionAITest, TheLargeAppearanceShakesTheCameraOnItsTwentyNinthFrame) {
  // Starts from the table installed by SetUp and replaces only the quake, so effects are still
  // logged.
  FieldMonster::Services s = FieldMonster::services();
  std::vector<std::vector<float>> quakes;
  s.earthQuake = [&quakes](int frames, int period, float amplitude, bool decay) {
    quakes.push_back({static_cast<float>(frames), static_cast<float>(period), amplitude, decay ? 1.0f : 0.0f});
  };
  FieldMonster::SetServices(s);
  monster->fakeClip = true;
  // A clip with 40 frames keeps the appearance running, while the loop moves its frame by hand.
  monster->clipTotal = 40;
  caution(monster, 24);
  for (int f = 27; f <= 31; ++f) {
    monster->clipFrame = f;
    step();
    // The quake starts when the clip stands at 29 and is not repeated at 30 or 31.
    EXPECT_EQ(quakes.size(), f >= 29 ? 1u : 0u) << f;
  }
  ASSERT_EQ(quakes.size(), 1u);
  // It lasts 15 frames with a period of 3 and amplitude 1, and dies away.
  EXPECT_EQ(quakes[0], (std::vector<float>{15.0f, 3.0f, 1.0f, 1.0f}));
}

TEST_F(FieldMonsterCautionAITest, AfterTheLargeAppearanceTheMonsterTakesNoNotice) {
  group->mScheduleDir = 0.5f;
  caution(monster, 24);
  EXPECT_EQ(cameraType, 1);
  EXPECT_TRUE(monster->IsAILock());
  // There is no clip here, so the appearance is over after one frame.
  step();
  EXPECT_EQ(monster->GetInterruptAI(), nullptr);
  EXPECT_EQ(monster->mCautionAIType, 7);
  FieldEncountData::SCHEDULE_DATA sched[FieldEncountData::kSchedulePoints];
  group->GetScheduleData(sched);
  for (const auto& e : sched) {
    EXPECT_EQ(e.appearType, 1);
    // The group keeps its direction in radians and the schedule in degrees: 0.5 becomes about
    // 28.65.
    EXPECT_NEAR(e.direction, 0.5f * 180.0f / 3.14159265f, 0.01f);
    EXPECT_EQ(e.mainAIFine, 1);
    EXPECT_EQ(e.mainAIBad, 1);
  }
  // The caution type is now 7, which creates no behaviour, so starting it leaves the monster as it
  // was.
  monster->SetCaution(true, monster->mCautionAIType, false);
  EXPECT_EQ(monster->GetInterruptAI(), nullptr);
}

TEST_F(FieldMonsterCautionAITest, AJumpRetriesItsLandingThreeTimesSixFramesApart) {
  player.pos = Vector3(2000, 0, 0);  // nobody stands in front of it
  caution(monster, 6);
  int frames = 0;
  while (runningId() == 6 && frames < 100) {
    step();
    ++frames;
  }
  // The first try and three more, at frames 6, 12, 18 and 24; the caution gives up with the last.
  EXPECT_EQ(frames, 24) << "four tries, 6 frames apart";
  player.pos = Vector3(0, 0, 10);
  caution(monster, 6);
  step(6);
  // The player is near now, so the first try at frame 6 finds its landing place and the jump
  // begins.
  ASSERT_EQ(monster->GetInterruptAI()->mSeq, 5);
  step(22);
  EXPECT_EQ(runningId(), 1) << "lands and chases";
  // The player stands at z 10 facing +z, so 40 in front is z 50.
  EXPECT_NEAR(monster->getPos().z, 50.0f, 0.01f) << "40 in front of the player";
}

TEST_F(FieldMonsterCautionAITest, AHandOverToTheRunningIdEndsTheCaution) {
  // As a fusion whose fused kind has the fusion caution again.
  auto* ai = static_cast<FieldMonsterCautionAISummon*>(caution(monster, 5));
  // Names the running caution itself as its successor. Starting it anew would never come to an
  // end, so the hand-over must stop the caution and clear its flag.
  ai->mNextCautionAI = 5;
  step();
  effectNow = 60.0f;
  step();
  EXPECT_EQ(monster->GetInterruptAI(), nullptr);
  EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_CAUTION, 0u);
}

}  // namespace
