/*
 * Runs the ecology AIs on a hunter and a prey one frame at a time and checks which AI id is
 * active, what sequence it is in and how many updates each phase takes. SetEcology starts an AI
 * with its partner, MonsterUpdate advances it, and GetInterruptAI gives the running one back. The
 * effect and schedule services are lambdas that read and write fixture members, so a test can set
 * the effect clock by hand and read what the AI did to it. Most of the expected frame counts
 * include one or two updates spent on entering or leaving a phase.
 */
#include "Tarno/Field/FieldMonsterEcologyAI.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <typeinfo>

#include "FieldMonsterFixture.h"
#include "Tarno/Field/FieldMonsterDiving.h"

using namespace monster_test;

namespace {

class FieldMonsterEcologyAITest : public MonsterFixture {
protected:
  void SetUp() override {
    // Record 1 alone has the rank 3 kind and record 2 links to it, so a monster of record 2 that
    // turns shows the change in its mKind.
    for (int i = 0; i < 25; ++i) {
      FieldEncountData::SINGLE_MONSTER_DATA r = record(i == 1 ? kKindRank3 : kKindRank0);
      // Record 2 turns into record 1 when it dies.
      if (i == 2) r.linkSingleIdx = 1;
      r.spMotion = 11;
      generator.mSingle.push_back(r);
    }
    MonsterFixture::SetUp();
    FieldMonster::Services s = services();
    // Both effect services log the id in one list and return 100 plus its new length, so the
    // handles start at 101 and no two effects of a test share one.
    s.boneEffect = [this](int id, Vop::Mobile::ModelBasic*, int, int) {
      effects.push_back(id);
      return 100 + static_cast<int>(effects.size());
    };
    s.worldEffect = [this](int id, const Vector3&) {
      effects.push_back(id);
      return 100 + static_cast<int>(effects.size());
    };
    // One clock answers for whatever handle is asked about. It does not advance by itself: it
    // stands still until a test or setEffectFrame changes it.
    s.effectFrame = [this](int, float* f, float* e) {
      *f = effectNow;
      *e = 60.0f;
      return true;
    };
    // Writing the frame back into the clock matters: a mark rewound from 35 to 5 must read 5 on
    // the next update, or it would be rewound again each frame.
    s.setEffectFrame = [this](int, float f) {
      framesSet.push_back(f);
      effectNow = f;
    };
    s.pauseEffect = [this](int, bool on) { paused = on; };
    // Read through this at every call, so a test can move the schedule point while an AI is
    // running.
    s.schedulePoint = [this] { return schedulePoint; };
    FieldMonster::SetServices(s);
    hunterGroup = addGroup(1, 1);
    preyGroup = addGroup(2, 1, 1);
    hunter = prepare(member(hunterGroup, 0));
    prey = prepare(member(preyGroup, 0));
    // The prey stands 60 ahead of the hunter on z, within the search distance of 300, and the
    // player is far off on the other side. The flight and hunt tests count on this 60.
    prey->setPos(Vector3(0, 0, 60));
    player.present = true;
    player.pos = Vector3(0, 0, -300);
  }
  // Gives a monster the motion names and the wide search values used here, and returns it so that
  // the call can wrap member(). The angle 3.2 is just above pi.
  TestMonster* prepare(TestMonster* m) {
    m->names = {"m000_st00", "m000_wk10", "m000_sp11", "m000_st12"};
    m->mIsInCamView = true;
    m->mEcoSearchDist = 300.0f;
    m->mEcoSearchHeight = 100.0f;
    m->mEcoSearchAngle = 3.2f;
    return m;
  }
  // Returns 0 when no interrupt AI is running, which is how the tests see that an ecology has
  // ended.
  static int runningId(const FieldMonster* m) {
    const FieldMonsterAIBase* ai = m->GetInterruptAI();
    return ai != nullptr ? ai->mAIType : 0;
  }
  // The hunter updates first, so what it changes on the prey is already in place when the prey
  // updates in the same frame. The frame counts depend on this order.
  void both(int n = 1) {
    for (int i = 0; i < n; ++i) {
      hunter->MonsterUpdate(true, true);
      prey->MonsterUpdate(true, true);
    }
  }

  TestGroup* hunterGroup = nullptr;
  TestGroup* preyGroup = nullptr;
  TestMonster* hunter = nullptr;
  TestMonster* prey = nullptr;
  float effectNow = 0.0f;
  std::vector<float> framesSet;
  bool paused = false;
  int schedulePoint = 1;
};

TEST_F(FieldMonsterEcologyAITest, TheDivingCurveStartsStillAndEndsOnItsTarget) {
  FieldMonsterDiving d;
  d.Init(Vector3(0, 40, 0), Vector3(0, 0, 48), 24.0f);
  // Frame 0 has no movement in either direction, while frame 24, the length given to Init, lands
  // on the target.
  EXPECT_EQ(d.GetVecMoveDown(0), Vector3());
  EXPECT_EQ(d.GetVecMoveUp(0), Vector3());
  EXPECT_NEAR((d.GetPosMoveDown(24) - Vector3(0, 0, 48)).length(), 0.0f, 1e-3f);
  EXPECT_NEAR((d.GetPosMoveUp(24) - Vector3(0, 0, 48)).length(), 0.0f, 1e-3f);
  // Down: the height goes first; up: the ground distance goes first.
  EXPECT_GT(40.0f - d.GetPosMoveDown(1).y, d.GetPosMoveDown(1).z);
  // 40 minus y is the height lost so far and z the ground covered, so the two checks compare
  // progress on each axis after one frame.
  EXPECT_GT(d.GetPosMoveUp(1).z, 40.0f - d.GetPosMoveUp(1).y);
  hunter->setPos(Vector3(0, 40, 0));
  d.MoveDownMonster(0, hunter);
  EXPECT_FLOAT_EQ(hunter->getPos().z, 0.0f) << "the first call moves nothing sideways";
}

TEST_F(FieldMonsterEcologyAITest, TheFactoryMakesTheClassOfEveryEcologyId) {
  const std::map<int, const std::type_info*> table = {
      {201, &typeid(FieldMonsterEcologyAIHunt)},       {202, &typeid(FieldMonsterEcologyAIEscape)},
      {203, &typeid(FieldMonsterEcologyAIDiveAttack)}, {204, &typeid(FieldMonsterEcologyAIDiveCapture)},
      {205, &typeid(FieldMonsterEcologyAIThreat)},     {206, &typeid(FieldMonsterEcologyAIBrawlHost)},
      {207, &typeid(FieldMonsterEcologyAIFlirt)},      {208, &typeid(FieldMonsterEcologyAIPrey)},
      {209, &typeid(FieldMonsterEcologyAIAbducted)},   {210, &typeid(FieldMonsterEcologyAISatiation)},
      {211, &typeid(FieldMonsterEcologyAITamed)},      {212, &typeid(FieldMonsterEcologyAIBrawlClient)}};
  for (const auto& [id, type] : table) {
    hunter->SetEcology(true, id, prey);
    ASSERT_NE(hunter->GetInterruptAI(), nullptr) << id;
    // Binding the object to a reference lets typeid report its dynamic class; typeid of the
    // pointer would give the base pointer type for every id.
    const FieldMonsterAIBase& made = *hunter->GetInterruptAI();
    EXPECT_EQ(typeid(made), *type) << id;
    hunter->SetEcology(false, 0, nullptr);
    // Some ids also start an AI on the partner, as 206 puts 212 on the prey, so both monsters are
    // cleared before the next id.
    prey->InterruptAIOff();
  }
}

TEST_F(FieldMonsterEcologyAITest, TheHuntersMarkBlinksUntilContactThenFreezesAndThePreyFalls) {
  hunter->SetEcology(true, 201, prey);
  hunter->setMoveSpeed(1.0f);
  hunter->setSpeedRate(1.0f);
  effectNow = 35.0f;
  both();
  ASSERT_EQ(framesSet, (std::vector<float>{5.0f})) << "back to 5 at 35";
  // Frame 20 lies between 5 and 35, so the mark plays on and the list keeps its single rewind.
  effectNow = 20.0f;
  both();
  EXPECT_EQ(framesSet.size(), 1u);
  // At one unit per frame the hunter needs fewer than 60 updates to touch a prey 60 away; leaving
  // sequence 4 marks the contact.
  for (int i = 0; i < 60 && runningId(hunter) == 201 && hunter->GetInterruptAI()->mSeq == 4; ++i) both();
  ASSERT_EQ(runningId(prey), 208) << "caught";
  EXPECT_EQ(framesSet.back(), 35.0f);
  EXPECT_TRUE(paused);
  auto* hunt = static_cast<FieldMonsterEcologyAIHunt*>(hunter->GetInterruptAI());
  EXPECT_FALSE(hunt->mIsEffectBlink);
  // Frame 35 caused a rewind during the chase. With mIsEffectBlink off the same frame must leave
  // the list empty.
  effectNow = 35.0f;
  framesSet.clear();
  both();
  EXPECT_TRUE(framesSet.empty()) << "no more blinking";
  both(2);
  EXPECT_EQ(runningId(hunter), 210) << "satiated after eating twice";
}

// A capture dive swoops 25 frames down and climbs 20 more; one that caught nothing climbs on to
// the 24th and ends, one that caught its prey carries it off from there.
TEST_F(FieldMonsterEcologyAITest, ACaptureDiveCarriesItsPreyOffOrEndsAfterTwentyFourFramesOfClimb) {
  // The miss runs first because it leaves the hunter without an AI; the catch stops with 204 still
  // running and the prey captured.
  for (const bool catches : {false, true}) {
    SCOPED_TRACE(catches);
    hunter->setPos(Vector3(0, 40, 0));
    prey->setPos(Vector3(0, 0, 60));
    hunter->setHitEnabled(catches);  // without a move hit of its own nothing is caught
    hunter->SetEcology(true, 204, prey);
    int frames = 0;
    // Sequence 7 is where a successful dive goes on carrying its prey, so the loop stops there; a
    // miss leaves 204 instead.
    while (runningId(hunter) == 204 && hunter->GetInterruptAI()->mSeq != 7 && frames < 200) {
      both();
      ++frames;
    }
    if (catches) {
      EXPECT_EQ(frames, 1 + 25 + 21) << "down, then 21 frames of climb";
      EXPECT_EQ(runningId(prey), 209);
      EXPECT_EQ(hunter->GetCapturedMonster(), prey);
      EXPECT_FALSE(hunter->GetInterruptAI()->mIsLock);
    } else {
      EXPECT_EQ(frames, 1 + 25 + 25) << "down, then the climb to its 24th frame limit";
      EXPECT_EQ(runningId(hunter), 0);
      EXPECT_NE(runningId(prey), 209);
    }
  }
}

TEST_F(FieldMonsterEcologyAITest, ThePreyDiesOneNinetyFramesAfterItsFallThenTurnsOrDrops) {
  const struct {
    int record;
    bool transmigrates;
  } cases[] = {{1, false}, {2, true}};
  for (const auto& c : cases) {
    // Group ids 11 and 12 stay clear of the fixture's groups 1 and 2.
    TestGroup* g = addGroup(10 + static_cast<uint32_t>(c.record), 1, c.record);
    TestMonster* p = prepare(member(g, 0));
    p->SetEcology(true, 208, hunter);
    ASSERT_NE(p->GetInterruptAI(), nullptr) << "started";
    int frames = 0;
    while (p->GetInterruptAI()->mSeq == 4 && frames < 300) {
      p->MonsterUpdate(true, true);
      ++frames;
    }
    EXPECT_EQ(frames, 190);
    EXPECT_TRUE(p->IsAILock());
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back(), 4);
    frames = 0;
    // The id is tested before mSeq is read, since the AI may be gone after the last update and
    // GetInterruptAI would then return null.
    while (runningId(p) == 208 && p->GetInterruptAI()->mSeq == 5 && frames < 50) {
      p->MonsterUpdate(true, true);
      ++frames;
    }
    EXPECT_EQ(frames, 11) << "a ten-frame fade";
    if (c.transmigrates) {
      EXPECT_EQ(p->mKind, kKindRank3) << "turned into the linked kind";
      EXPECT_TRUE(p->isActive());
      // The kind changes while 208 is still running; the AI needs some more updates to end, and
      // the monster must be fully opaque by then.
      for (int i = 0; i < 40 && runningId(p) == 208; ++i) p->MonsterUpdate(true, true);
      EXPECT_EQ(runningId(p), 0);
      EXPECT_FLOAT_EQ(p->getAlpha(), 1.0f);
    } else {
      EXPECT_FALSE(p->isActive());
      EXPECT_NE(objects.GetItem(0), nullptr) << "dropped its item";
    }
    EXPECT_EQ(p->mFlags & FieldMonster::FLAG_PREYED, 0u);
  }
}

TEST_F(FieldMonsterEcologyAITest, ShockingTheHunterTamesItsPreyAndTheFleeingMonster) {
  // 208 is the caught prey and 202 the fleeing one; both must change to 211 in the first update
  // after the hunter's gesture 302 begins.
  for (int id : {208, 202}) {
    prey->SetEcology(true, id, hunter);
    hunter->SetEcology(true, 201, prey);
    // The fleeing monster remembers that the hunter targets it.
    prey->MonsterUpdate(true, true);
    hunter->SetGesture(true, 302);
    prey->MonsterUpdate(true, true);
    EXPECT_EQ(runningId(prey), 211) << id;
    EXPECT_TRUE(prey->IsTamed());
    // Starts at 1 because the update that switched the prey to 211 already counts.
    int frames = 1;
    while (runningId(prey) == 211 && frames < 300) {
      prey->MonsterUpdate(true, true);
      ++frames;
    }
    EXPECT_EQ(frames, 152) << "150 frames of waiting";
    // Stops the hunter's gesture and zeroes the prey's interval so that the second id starts from
    // the same state as the first.
    hunter->InterruptAIOff();
    prey->mInterruptInterval = 0;
  }
}

TEST_F(FieldMonsterEcologyAITest, ABrawlReactsAtSixtyPercentStrikesBackLaterAndBothRestLong) {
  hunter->SetEcology(true, 206, prey);
  ASSERT_EQ(runningId(prey), 212);
  FieldMonsterAIBase* host = hunter->GetInterruptAI();
  FieldMonsterAIBase* client = prey->GetInterruptAI();
  // The sequences are set by hand to skip the lead-in: the host is about to strike and the client
  // is waiting for the blow.
  host->mSeq = 4;
  client->mSeq = 9;
  hunter->fakeClip = prey->fakeClip = true;
  hunter->clipTotal = prey->clipTotal = 20;
  // With a clip of 20 frames, 11 is 55 percent and 12 is exactly 60, so the pair of checks fixes
  // the threshold and shows that it is inclusive.
  hunter->clipFrame = 11;
  both();
  EXPECT_EQ(host->mSeq, 5);
  EXPECT_EQ(client->mSeq, 9) << "not yet at 60 percent";
  hunter->clipFrame = 12;
  both();
  EXPECT_EQ(client->mSeq, 7) << "reacts";
  prey->clipEnded = true;
  hunter->clipEnded = true;
  both();
  EXPECT_EQ(host->mSeq, 9);
  EXPECT_EQ(client->mSeq, 8);
  // The wait is drawn as 2 or 3 units of 30 frames, so the expected count is 61 or 91 and must be
  // computed from the drawn value.
  const int wait = static_cast<FieldMonsterEcologyAIBrawlClient*>(client)->mWaitCount;
  ASSERT_TRUE(wait == 2 || wait == 3);
  int frames = 0;
  while (client->mSeq == 8 && frames < 200) {
    both();
    ++frames;
  }
  EXPECT_EQ(frames, wait * 30 + 1) << "strikes back after 60 or 90 frames";
  schedulePoint = 2;
  // Only the hunter updates here, so the prey's AI can only have been ended by the host. The host
  // and client pointers are not used after this point.
  hunter->MonsterUpdate(true, true);
  EXPECT_EQ(runningId(hunter), 0);
  EXPECT_EQ(runningId(prey), 0) << "the host ended both";
  EXPECT_EQ(hunter->mInterruptInterval, 225);
  EXPECT_EQ(prey->mInterruptInterval, 225);
}

TEST_F(FieldMonsterEcologyAITest, AFlirtWhosePartnerFlirtsWithAThirdEndsAtOnce) {
  TestGroup* g = addGroup(3, 1);
  TestMonster* third = prepare(member(g, 0));
  prey->SetEcology(true, 207, third);
  // Puts the partner well into its flirt with the third monster, so the hunter's own flirt gives
  // up on its first update.
  prey->GetInterruptAI()->mSeq = 6;
  hunter->SetEcology(true, 207, prey);
  hunter->MonsterUpdate(true, true);
  EXPECT_EQ(runningId(hunter), 0);
  EXPECT_EQ(hunter->mInterruptInterval, 225);
}

TEST_F(FieldMonsterEcologyAITest, AFleeWithoutAnEngageablePartnerRunsAlongItsFacing) {
  prey->mIsAppearance = false;  // cannot be engaged
  // A quarter turn faces +x, while fleeing from the prey would lead along -z; 62 frames at speed 1
  // therefore give x 62 and z 0.
  hunter->setDir(1.5707963f);
  hunter->SetEcology(true, 202, prey);
  hunter->setMoveSpeed(1.0f);
  hunter->setSpeedRate(1.0f);
  int frames = 0;
  while (runningId(hunter) == 202 && frames < 200) {
    hunter->MonsterUpdate(true, true);
    ++frames;
  }
  EXPECT_EQ(frames, 62) << "the timed flight, then the missing partner ends it";
  EXPECT_NEAR(hunter->getPos().x, 62.0f, 0.01f);
  EXPECT_NEAR(hunter->getPos().z, 0.0f, 0.01f);
}

TEST_F(FieldMonsterEcologyAITest, AFleeGoesOnUntilItsEnemyIsTwentyBeyondTheEnemysEcologySight) {
  prey->mEcoSearchDist = 120.0f;  // the enemy's sight: the flight ends past 140
  hunter->SetEcology(true, 202, prey);
  hunter->setMoveSpeed(1.0f);
  hunter->setSpeedRate(1.0f);
  int frames = 0;
  while (runningId(hunter) == 202 && frames < 300) {
    hunter->MonsterUpdate(true, true);
    ++frames;
  }
  // The limit is 120 + 20 from the prey's sight, not from the hunter's own 300. After 80 frames
  // the distance is exactly 140, which is not yet past it; after 81 it is 141.
  EXPECT_EQ(frames, 81) << "60 + 81 is the first distance past 140";
  EXPECT_NEAR(hunter->getPos().z, -81.0f, 0.01f);
}

TEST_F(FieldMonsterEcologyAITest, AThreatHoldsOneFiftyFramesAndEndsWithItsMotion) {
  hunter->SetEcology(true, 205, prey);
  int frames = 0;
  while (runningId(hunter) == 205 && frames < 300) {
    hunter->MonsterUpdate(true, true);
    ++frames;
  }
  // 150 frames of holding plus two further updates. The rest of 225 is the same as after a brawl
  // or a flirt.
  EXPECT_EQ(frames, 152);
  EXPECT_EQ(hunter->mInterruptInterval, 225);
}

}  // namespace
