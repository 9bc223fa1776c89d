/*
 * Drives the waiting main AIs of field monsters through their sequence numbers and checks where a
 * step leads. Init starts at 3, or at 4 when the walk can be skipped; PreWait or Update moves on
 * to 5, the settled wait, and Wait can go back to 4. Tests often set mSeq by hand to enter a step
 * without playing the ones before it. The groups, the player and the giant check come from the
 * shared fixture, and members of one group can read each other's sequence and motion.
 */
#include "Tarno/Field/FieldMonsterMainAIWait.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FieldMonsterFixture.h"
#include "Math/Random.h"

using namespace monster_test;

namespace {

constexpr int kSpMotion = 11;

class FieldMonsterMainAIWaitTest : public MonsterFixture {
protected:
  void SetUp() override {
    // The records go into the generator before the base SetUp runs, so whatever that builds from
    // mSingle already carries the special motion.
    for (int i = 0; i < 25; ++i) {
      FieldEncountData::SINGLE_MONSTER_DATA r = record(kKindRank0);
      r.spMotion = kSpMotion;
      generator.mSingle.push_back(r);
    }
    MonsterFixture::SetUp();
  }
  // A group whose members have clips for walking, standing and the special motion.
  TestGroup* waitGroup(int n, int mainId) {
    TestGroup* g = addGroup(1, n);
    for (int i = 0; i < n; ++i) {
      TestMonster* m = member(g, i);
      m->names = {"m000_st00", "m000_wk10", "m000_sp11", "m000_st12"};
      m->mIsInCamView = true;
      m->SetMainAI(mainId);
    }
    return g;
  }
  static bool hasEffect(const FieldMonster& m, int id) {
    return std::any_of(m.mEffectList.begin(), m.mEffectList.end(), [id](const FieldMonster::Effect& e) { return e.id == id; });
  }
};

TEST_F(FieldMonsterMainAIWaitTest, TheFactoryMakesEachWaitingClassWithItsId) {
  TestGroup* g = waitGroup(1, 1);
  FieldMonster* m = member(g, 0);
  const int ids[] = {1, 20, 28, 39, 41};
  for (int id : ids) {
    m->SetMainAI(id);
    ASSERT_NE(dynamic_cast<FieldMonsterMainAIWait*>(m->GetMainAI()), nullptr) << id;
    EXPECT_EQ(m->GetMainAI()->mAIType, id);
    EXPECT_EQ(m->GetMainAI()->mSeq, 0) << id;
  }
  m->SetMainAI(20);
  EXPECT_EQ(static_cast<FieldMonsterMainAISpMotionWait*>(m->GetMainAI())->mSpMotion, kSpMotion);
}

TEST_F(FieldMonsterMainAIWaitTest, OnTheLastTargetFacingTheScheduleTheWalkIsSkipped) {
  TestGroup* g = waitGroup(1, 1);
  TestMonster* m = member(g, 0);
  g->mScheduleDir = 0.0f;
  m->mTargetIdx = 2;
  m->setPos(Vector3(100, 0, 100));
  m->setDir(0.0f);
  // Both conditions for skipping the walk hold: target index 2 and a heading of 0 equal to
  // mScheduleDir. The two cases further down break one condition at a time, and either is enough
  // to start at 3.
  FieldMonsterAIBase* ai = m->GetMainAI();
  ai->Init();
  EXPECT_EQ(ai->mSeq, 4);
  ai->Update();
  EXPECT_EQ(ai->mSeq, 5);
  EXPECT_EQ(m->GetMotionId(), 12);

  // Elsewhere, or facing away, it walks first.
  m->setDir(1.0f);
  ai->Init();
  EXPECT_EQ(ai->mSeq, 3);
  m->setDir(0.0f);
  m->mTargetIdx = 1;
  ai->Init();
  EXPECT_EQ(ai->mSeq, 3);
}

TEST_F(FieldMonsterMainAIWaitTest, LaterSpecialWaitersCopyTheFirstFreeSettledMember) {
  TestGroup* g = waitGroup(3, 20);
  FieldMonsterMainAIWait* first = static_cast<FieldMonsterMainAIWait*>(member(g, 0)->GetMainAI());
  first->PreWait();
  EXPECT_EQ(member(g, 0)->GetMotionId(), kSpMotion) << "nobody settled: the kind's own special motion";

  // Member 0 is busy with a reaction; member 1 settled standing: member 2 copies member 1.
  member(g, 0)->SetCautionAI(1);
  member(g, 1)->ChangeMotion(12, false);
  member(g, 1)->GetMainAI()->mSeq = 5;
  static_cast<FieldMonsterMainAIWait*>(member(g, 2)->GetMainAI())->PreWait();
  EXPECT_EQ(member(g, 2)->GetMotionId(), 12);
  EXPECT_EQ(member(g, 2)->GetMainAI()->mSeq, 5);

  // With member 1 not settled, only the busy member is left: the special motion.
  member(g, 1)->GetMainAI()->mSeq = 3;
  // Member 2 still stands in motion 12 from the copy above; putting it in motion 10 means that
  // motion 11 afterwards can come only from this PreWait.
  member(g, 2)->ChangeMotion(10, false);
  static_cast<FieldMonsterMainAIWait*>(member(g, 2)->GetMainAI())->PreWait();
  EXPECT_EQ(member(g, 2)->GetMotionId(), kSpMotion);
}

TEST_F(FieldMonsterMainAIWaitTest, TheOftenWaiterIdlesSixtyOneFramesBetweenDraws) {
  TestGroup* g = waitGroup(1, 39);
  TestMonster* m = member(g, 0);
  auto* ai = static_cast<FieldMonsterMainAISpMotionWaitOften*>(m->GetMainAI());
  bool sawPlay = false, sawIdle = false;
  Vop::Random::SetSeed(12345u);
  for (int draw = 0; draw < 40 && !(sawPlay && sawIdle); ++draw) {
    ai->mSeq = 4;
    // A draw of 1 plays the special motion, 0 stands.
    const unsigned seed = Vop::Random::Seed();
    const bool drawnOne = Vop::Random::RandInt(2) == 1;
    Vop::Random::SetSeed(seed);
    ai->PreWait();
    ASSERT_EQ(ai->mSeq, 5);
    EXPECT_EQ(ai->mIsPlaying, drawnOne) << draw;
    if (ai->mIsPlaying) {
      sawPlay = true;
      EXPECT_EQ(m->GetMotionId(), kSpMotion);
      EXPECT_NE(m->mFlags & FieldMonster::FLAG_LOOP_ENABLE, 0u);
      // Without a model the clip counts as ended: back to standing.
      ai->Wait();
      EXPECT_FALSE(ai->mIsPlaying);
    } else {
      sawIdle = true;
    }
    EXPECT_EQ(m->GetMotionId(), 12);
    int frames = 0;
    // Both branches reach this loop standing in motion 12. The limit of 200 only ends the test if
    // mSeq never leaves 5.
    while (ai->mSeq == 5 && frames < 200) {
      ai->Wait();
      ++frames;
    }
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(ai->mSeq, 4);
  }
  EXPECT_TRUE(sawPlay && sawIdle);
  ai->SetParamWhenMainSwitches();
  EXPECT_EQ(m->mFlags & FieldMonster::FLAG_LOOP_ENABLE, 0u);
}

TEST_F(FieldMonsterMainAIWaitTest, TheGatheringLeaderStandsAndAMemberTurnsToTheOnlyTarget) {
  TestGroup* g = waitGroup(2, 41);
  const Vector3 point(0, 0, -100);
  // The list keeps the address of the local point, which must outlive the PreWait calls below.
  g->mTargetList = {&point};
  FieldMonsterMainAIWait* leader = static_cast<FieldMonsterMainAIWait*>(member(g, 0)->GetMainAI());
  member(g, 0)->setDir(1.0f);
  leader->PreWait();
  EXPECT_EQ(leader->mSeq, 5);
  EXPECT_FLOAT_EQ(member(g, 0)->getRot().y, 1.0f) << "the leader never turns";

  TestMonster* m = member(g, 1);
  m->setDir(0.0f);
  FieldMonsterMainAIWait* ai = static_cast<FieldMonsterMainAIWait*>(m->GetMainAI());
  ai->mSeq = 4;
  int frames = 0;
  // The target lies on the negative z side, half a turn from heading 0. At 0.1 a call that is
  // 3.14159 / 0.1, about 31.4 calls, hence more than 30. The final angle may be plus or minus pi,
  // so its absolute value is compared.
  while (ai->mSeq == 4 && frames < 100) {
    ai->PreWait();
    ++frames;
  }
  EXPECT_EQ(ai->mSeq, 5);
  EXPECT_GT(frames, 30) << "turned at 0.1 a frame through pi";
  EXPECT_NEAR(std::fabs(m->getRot().y), 3.14159265f, 0.01f);
  EXPECT_EQ(m->GetMotionId(), 12);
}

TEST_F(FieldMonsterMainAIWaitTest, ASleeperShowsItsEffectOnlyAsleepAndWakesOnlyForGiantsAndShocks) {
  TestGroup* g = waitGroup(1, 28);
  TestMonster* m = member(g, 0);
  FieldMonsterAIBase* ai = m->GetMainAI();
  ai->Init();
  ai->mSeq = 4;
  for (int i = 0; i < 61; ++i) ai->Update();
  EXPECT_EQ(ai->mSeq, 5);
  EXPECT_TRUE(effects.empty()) << "no effect while settling";
  // Sleep slows the clip: with a move speed of 2.0 the step is ((2.0 - 1.0) * 0.5 + 1.0) * 0.1 =
  // 0.15.
  EXPECT_FLOAT_EQ(m->getAnimStepFrame(), ((m->GetMainAnimMoveSpeed() - 1.0f) * 0.5f + 1.0f) * 0.1f);
  ai->Update();
  EXPECT_TRUE(hasEffect(*m, 386));

  // The player in sight, dancing: no reaction.
  player.present = true;
  player.pos = Vector3(0, 0, 50);
  player.action = 10;
  m->mPlayerDist = 50.0f;
  EXPECT_FALSE(ai->CheckExternalFactor());
  EXPECT_EQ(m->GetInterruptAI(), nullptr);

  // A giant monster wakes it; the reaction takes the effect off.
  teraHit = true;
  // The reaction's type is taken from this member, so the interrupt AI must report the same 402.
  m->mLargeAIType = 402;
  EXPECT_TRUE(ai->CheckExternalFactor());
  ASSERT_NE(m->GetInterruptAI(), nullptr);
  EXPECT_EQ(m->GetInterruptAI()->mAIType, 402);
  EXPECT_FALSE(hasEffect(*m, 386));
}

}  // namespace
