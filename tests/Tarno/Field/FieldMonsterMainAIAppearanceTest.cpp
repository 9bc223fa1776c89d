/*
 * Puts one monster under different behaviours with SetMainAI and steps them by hand to check how
 * they appear, hide and hold it. PreAppearance starts an appearance, or refuses it, and
 * UpdateAppearance is then called until it returns true; hiding runs through PreWait, and Update
 * drives the rest. The tests often set mSeq directly to enter a behaviour at a given step, and
 * read the result from mSeq, mPhase, mIsLock and the monster's own flags. SetMainAI comes before
 * GetMainAI each time, since the behaviour under test is the one just set.
 */
#include "Tarno/Field/FieldMonsterMainAIAppearance.h"

#include <gtest/gtest.h>

#include "FieldMonsterFixture.h"
#include "Tarno/Field/FieldMonsterMainAIBuriedWait.h"
#include "Tarno/Field/FieldMonsterScheduler.h"
#include "Tarno/Field/FieldObjectPosData.h"

using namespace monster_test;

namespace {

class FieldMonsterMainAIAppearanceTest : public MonsterFixture {
protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    group = addGroup(1, 1);
    monster = member(group, 0);
    // The number at the end of a clip name is the motion id the tests ask for: 16 is m000_ap16, 12
    // is m000_st12 and 11 is m000_mm11. Tests for missing clips replace this list.
    monster->names = {"m000_st00", "m000_wk10", "m000_mm11", "m000_st12", "m000_ap16"};
    monster->mIsInCamView = true;
  }
  TestGroup* group = nullptr;
  TestMonster* monster = nullptr;
};

TEST_F(FieldMonsterMainAIAppearanceTest, TheAppearanceKindsAndTheirSoundsWithinHearing) {
  // A sound of 0 marks a kind that stays silent at every distance.
  const struct {
    int id, kind;
    uint32_t se;
  } cases[] = {{47, 516, 0}, {48, 603, 16777990}, {49, 594, 16778032}, {50, 597, 16778021}};
  for (const auto& c : cases) {
    // 424 and 426 lie on either side of the hearing limit of 425.
    for (float dist : {100.0f, 424.0f, 426.0f}) {
      monster->setPos(Vector3(0, 0, dist));
      monster->SetMainAI(c.id);
      auto* ai = dynamic_cast<FieldMonsterMainAIAppearance*>(monster->GetMainAI());
      ASSERT_NE(ai, nullptr) << c.id;
      EXPECT_EQ(ai->mKind, c.kind);
      EXPECT_EQ(ai->mAIType, c.id);
      // Emptied after SetMainAI, so that the counts cover PreAppearance alone.
      effects.clear();
      sounds.clear();
      EXPECT_TRUE(ai->PreAppearance());
      EXPECT_EQ(monster->GetMotionId(), 16);
      ASSERT_EQ(effects.size(), 1u);
      EXPECT_EQ(effects[0], c.kind);
      const bool heard = c.se != 0 && dist < 425.0f;
      ASSERT_EQ(sounds.size(), heard ? 1u : 0u) << c.id << " at " << dist;
      if (heard) {
        EXPECT_EQ(sounds[0].se, c.se);
      }
      // Without a model the clip has played out at once.
      EXPECT_TRUE(ai->UpdateAppearance());
      EXPECT_TRUE(monster->isLoop());
    }
  }
}

TEST_F(FieldMonsterMainAIAppearanceTest, AnAppearanceOnAnotherMonstersSpotShowsNothing) {
  TestGroup* other = addGroup(2, 1);
  member(other, 0)->setPos(Vector3(0, 0, 0));
  monster->setPos(Vector3(0, 0, 0));
  // Starts hidden, so that a refused appearance can be seen to leave the monster inactive.
  monster->setDisp(false);
  for (int id : {47, 51}) {
    monster->SetMainAI(id);
    effects.clear();
    EXPECT_FALSE(monster->GetMainAI()->PreAppearance()) << id;
    EXPECT_FALSE(monster->isActive()) << id;
    EXPECT_TRUE(effects.empty()) << id;
  }
  // A refusal is not final: the same behaviour, still 51, appears once the spot is free.
  monster->setPos(Vector3(0, 0, 500));
  EXPECT_TRUE(monster->GetMainAI()->PreAppearance());
  EXPECT_TRUE(monster->isActive());
}

TEST_F(FieldMonsterMainAIAppearanceTest, AModelWithoutTheClipsEndsItsAppearanceAtOnce) {
  monster->names = {"m000_wk10"};
  monster->SetMainAI(47);
  EXPECT_TRUE(monster->GetMainAI()->PreAppearance());
  EXPECT_TRUE(monster->GetMainAI()->UpdateAppearance());

  // The meteor and the motion-fixed disguise keep their step when there is no pose to hold.
  const float step = monster->getAnimStepFrame();
  monster->SetMainAI(34);
  EXPECT_TRUE(monster->GetMainAI()->PreAppearance());
  EXPECT_FLOAT_EQ(monster->getAnimStepFrame(), step);
  // With the standing clip present there is a pose to hold, so the animation step drops to 0 this
  // time.
  monster->names = {"m000_st12"};
  monster->SetMainAI(34);
  EXPECT_TRUE(monster->GetMainAI()->PreAppearance());
  EXPECT_FLOAT_EQ(monster->getAnimStepFrame(), 0.0f);
  // The disguise flag is cleared by hand at step 5, so that only Update can have set it again.
  monster->GetMainAI()->mSeq = 5;
  monster->mIsDisguise = false;
  monster->GetMainAI()->Update();
  EXPECT_TRUE(monster->mIsDisguise);
}

TEST_F(FieldMonsterMainAIAppearanceTest, TheMeteorFallsAlongItsFacingAndBouncesOnceAtFive) {
  monster->setPos(Vector3(0, 0, 100));
  monster->SetMainAI(52);
  auto* ai = static_cast<FieldMonsterMainAIAppearanceMeteor*>(monster->GetMainAI());
  ai->InitHeightOffset();
  EXPECT_FLOAT_EQ(monster->mOfsHeight, 200.0f);
  // Lifts the monster by the 200 of its height offset, so that the fall starts from there.
  monster->setPos(Vector3(0, 200, 100));
  ASSERT_TRUE(ai->PreAppearance());
  int frames = 0;
  bool done = false;
  float bounce = 0.0f;
  // The cap ends the loop if the meteor never comes to rest; done then stays false and the test
  // fails.
  while (!done && frames < 500) {
    done = ai->UpdateAppearance();
    ++frames;
    // Keeps only the upward speed of the first frame in phase 1, before later frames change it.
    if (ai->mPhase == 1 && bounce == 0.0f) bounce = ai->mVelocity.y;
  }
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(bounce, 5.0f);
  EXPECT_EQ(ai->mPhase, 1);
  // The travel goes on through fall and bounce alike, so after 40 frames z would be 140.
  EXPECT_NEAR(monster->getPos().z, 100.0f + static_cast<float>(frames), 1e-3f) << "one unit a frame along its facing";
  EXPECT_FLOAT_EQ(monster->getPos().x, 0.0f);
}

TEST_F(FieldMonsterMainAIAppearanceTest, TheJumpOutTakesThirtyOneSixteenAndThirtyOneFrames) {
  monster->SetMainAI(53);
  auto* ai = static_cast<FieldMonsterMainAIAppearanceJumpOut*>(monster->GetMainAI());
  ASSERT_TRUE(ai->PreAppearance());
  int frames = 0;
  // Holds, for each phase, the count of updates after which it was entered.
  int phaseAt[3] = {0, 0, 0};
  while (frames < 200) {
    // Read before the update, so that the update which changes the phase is itself counted: phase
    // 1 begins with the 31st, phase 2 with the 47th, and the 78th ends the jump.
    const int phase = ai->mPhase;
    ++frames;
    if (ai->UpdateAppearance()) break;
    if (ai->mPhase != phase) phaseAt[ai->mPhase] = frames;
  }
  EXPECT_EQ(phaseAt[1], 31);
  EXPECT_EQ(phaseAt[2], 31 + 16);
  EXPECT_EQ(frames, 31 + 16 + 31);
  EXPECT_EQ(monster->GetMotionId(), 12);
}

// From the map's jump start to its jump end, then a bounce 60 further the same way.
TEST_F(FieldMonsterMainAIAppearanceTest, TheJumpOutFliesBetweenTheMapsJumpPointsAndBouncesSixtyOn) {
  FieldObjectPosData pos;
  pos.jumpStartNull = std::make_unique<FieldObjectPosData::OBJECT_POS_DATA>();
  pos.jumpStartNull->pos = Vector3(0, 80, 0);
  pos.jumpEndNull = std::make_unique<FieldObjectPosData::OBJECT_POS_DATA>();
  pos.jumpEndNull->pos = Vector3(300, 0, 400);
  FieldMonsterScheduler::Source source;
  // The source refers to the local pos, so pos has to live until the source is replaced at the end
  // of the test.
  source.posData = [&pos] { return &pos; };
  FieldMonsterScheduler::SetSource(source);
  monster->SetMainAI(53);
  auto* ai = static_cast<FieldMonsterMainAIAppearanceJumpOut*>(monster->GetMainAI());
  ASSERT_TRUE(ai->PreAppearance());
  EXPECT_EQ(monster->getPos(), Vector3(0, 80, 0)) << "placed on the start point";
  for (int frame = 0; frame < 31; ++frame) ai->UpdateAppearance();
  ASSERT_EQ(ai->mPhase, 1);
  EXPECT_NEAR(monster->getPos().x, 300.0f, 1e-3f);
  EXPECT_NEAR(monster->getPos().z, 400.0f, 1e-3f);
  // The jump covers (300, 400), a length of 500, so its direction is (0.6, 0.8). Sixty further
  // adds (36, 48), which gives (336, 448).
  EXPECT_NEAR(ai->mBoundEnd.x, 336.0f, 1e-3f);
  EXPECT_NEAR(ai->mBoundEnd.z, 448.0f, 1e-3f);
  for (int frame = 0; frame < 16; ++frame) ai->UpdateAppearance();
  EXPECT_EQ(ai->mPhase, 2);
  EXPECT_NEAR(monster->getPos().x, 336.0f, 1e-3f);
  EXPECT_NEAR(monster->getPos().z, 448.0f, 1e-3f);
  FieldMonsterScheduler::SetSource(FieldMonsterScheduler::Source());
}

// Burying holds the monster until it is under; the disappearing kind takes twice the steps and
// ends hidden; the fading kind waits for alpha 0 and leaves the field.
TEST_F(FieldMonsterMainAIAppearanceTest, TheHidingKindsHoldTheMonsterUntilTheyAreDone) {
  const struct {
    int id;
    bool shown;
  } cases[] = {{10, true}, {23, false}};
  int frames[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const auto& c = cases[k];
    // The previous case leaves the monster buried, so each one starts again above ground, shown
    // and in the same place.
    monster->mIsBury = false;
    monster->setDisp(true);
    monster->setPos(Vector3(0, 0, 100));
    monster->SetMainAI(c.id);
    FieldMonsterAIBase* ai = monster->GetMainAI();
    // Enters at the hiding step, which PreWait repeats until it moves on to 5.
    ai->mSeq = 4;
    while (ai->mSeq == 4 && frames[k] < 2000) {
      static_cast<FieldMonsterMainAIWait*>(ai)->PreWait();
      ++frames[k];
      // The lock is checked only while hiding goes on, because the call that reaches step 5 also
      // releases it.
      if (ai->mSeq == 4) {
        EXPECT_TRUE(ai->mIsLock) << c.id;
      }
    }
    EXPECT_EQ(ai->mSeq, 5) << c.id;
    EXPECT_FALSE(ai->mIsLock) << c.id;
    EXPECT_EQ(monster->isActive(), c.shown) << c.id << ": hidden is inactive";
  }
  // The count includes the call that finishes, so the margin of one demands more than a single
  // extra call.
  EXPECT_GT(frames[1], frames[0] + 1) << "twice the burying steps";

  // The disappearing case has just ended hidden, so the monster is shown again at full alpha
  // before it can fade.
  monster->setDisp(true);
  monster->setAlpha(1.0f, true, false);
  monster->SetMainAI(24);
  auto* fade = static_cast<FieldMonsterMainAIWait*>(monster->GetMainAI());
  fade->mSeq = 4;
  // Cleared so that the 20 frames found below must have been requested by PreWait.
  monster->mFadeFrameReq = 0;
  fade->PreWait();
  EXPECT_EQ(fade->mSeq, 4);
  EXPECT_TRUE(fade->mIsLock);
  EXPECT_NE(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  EXPECT_EQ(monster->mFadeFrameReq, 20);
  // Sets the end of the fade directly instead of running its frames; the next PreWait finds alpha
  // 0 and finishes.
  monster->setAlpha(0.0f, true, false);
  fade->PreWait();
  EXPECT_EQ(fade->mSeq, 5);
  EXPECT_FALSE(fade->mIsLock);
  EXPECT_FALSE(monster->isActive());
}

TEST_F(FieldMonsterMainAIAppearanceTest, ASprouterAwayFromItsTargetIsNeverBuried) {
  const struct {
    Vector3 pos;
    bool buried;
  } cases[] = {{Vector3(0, 0, 100), true}, {Vector3(0, 0, 50), false}};
  for (const auto& c : cases) {
    // PreAppearance sets this flag in the first case, and it would otherwise carry over into the
    // second.
    monster->mIsBury = false;
    monster->setPos(c.pos);
    monster->SetMainAI(9);
    FieldMonsterAIBase* ai = monster->GetMainAI();
    ASSERT_TRUE(ai->PreAppearance());
    EXPECT_EQ(monster->mIsBury, c.buried);
    EXPECT_EQ(ai->mIsLock, c.buried);
    // Init takes its starting step from what PreAppearance decided: 1 to be held in the ground, 3
    // to go straight to walking. It therefore has to come after it.
    ai->Init();
    EXPECT_EQ(ai->mSeq, c.buried ? 1 : 3);
  }
}

// A buried sprouter is held until it is out of the ground, then walks its way.
TEST_F(FieldMonsterMainAIAppearanceTest, ABuriedSprouterIsHeldUntilItIsOut) {
  monster->mIsBury = false;
  monster->setPos(Vector3(0, 0, 100));
  monster->SetMainAI(9);
  FieldMonsterAIBase* ai = monster->GetMainAI();
  ASSERT_TRUE(ai->PreAppearance());
  ASSERT_TRUE(monster->mIsBury);
  ai->Init();
  ASSERT_EQ(ai->mSeq, 1);
  int frames = 0;
  while (ai->mSeq == 1 && frames < 2000) {
    EXPECT_TRUE(ai->mIsLock) << frames;
    ai->Update();
    ++frames;
  }
  EXPECT_GT(frames, 1);
  // The update that brings the monster out may run on into later steps, so 3 is a lower bound.
  EXPECT_GE(ai->mSeq, 3);
  EXPECT_FALSE(ai->mIsLock);
  EXPECT_FALSE(monster->mIsBury);
}

// The motion-fixed hiders hold the standing pose once hidden, and count as disguised in it.
TEST_F(FieldMonsterMainAIAppearanceTest, TheMotionFixedHidersHoldTheStandingPose) {
  monster->setPos(Vector3(0, 0, 100));
  monster->SetMainAI(42);
  auto* buried = static_cast<FieldMonsterMainAIWait*>(monster->GetMainAI());
  buried->mSeq = 4;
  for (int i = 0; i < 2000 && buried->mSeq == 4; ++i) buried->PreWait();
  ASSERT_EQ(buried->mSeq, 5);
  EXPECT_EQ(monster->getAnimStepFrame(), 0.0f);
  monster->mIsDisguise = false;
  buried->Update();
  EXPECT_TRUE(monster->mIsDisguise);

  monster->SetMainAI(34);
  auto* mimic = static_cast<FieldMonsterMainAIWait*>(monster->GetMainAI());
  // The buried kind has just left the step at 0, so it is raised first; otherwise the check for 0
  // below would pass without PreWait doing anything.
  monster->setAnimStepFrame(1.0f);
  mimic->mSeq = 4;
  // One call is enough here, as this kind has only to take its pose and does not sink into the
  // ground.
  mimic->PreWait();
  EXPECT_EQ(mimic->mSeq, 5);
  EXPECT_EQ(monster->GetMotionId(), 12);
  EXPECT_EQ(monster->getAnimStepFrame(), 0.0f);
}

TEST_F(FieldMonsterMainAIAppearanceTest, AnInvisibleMonsterAskedToFadeInRestartsAndStaysInvisible) {
  monster->SetMainAI(18);
  FieldMonsterAIBase* ai = monster->GetMainAI();
  EXPECT_EQ(ai->mAIType, 18);
  ai->mSeq = 5;
  // Stands for the request to fade in. Update answers it by turning the direction to 2 and
  // starting over, so the monster is never shown.
  monster->mFadeDir = 1;
  ai->Update();
  EXPECT_EQ(monster->mFadeDir, 2);
  EXPECT_LE(ai->mSeq, 4) << "restarted";
  // Away from its target it fades out instead of walking there.
  EXPECT_NE(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  EXPECT_TRUE(ai->mIsLock);
  // Faded out, it leaves the field.
  monster->setAlpha(0.0f, true, false);
  ai->Update();
  EXPECT_FALSE(monster->isActive());
  EXPECT_FALSE(ai->mIsLock);

  // One that has arrived before walks its way like the waiting frame.
  monster->setActive(true);
  // Clears the flag left by the first part, so that the check below shows whether Update sets it
  // again. The mask is widened before it is inverted, which keeps the flags above the low 32 bits.
  monster->mFlags &= ~static_cast<uint64_t>(FieldMonster::FLAG_FORCE_FADE_OUT);
  // This is what separates the two halves: with the route finished there is no fade, no lock, and
  // the monster stays on the field.
  monster->mIsRouteFinish = true;
  monster->SetMainAI(18);
  ai = monster->GetMainAI();
  ai->Init();
  ai->Update();
  EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  EXPECT_FALSE(ai->mIsLock);
  EXPECT_TRUE(monster->isActive());
}

TEST_F(FieldMonsterMainAIAppearanceTest, TheMimicIsDisguisedOnlyInItsPose) {
  monster->SetMainAI(8);
  FieldMonsterAIBase* ai = monster->GetMainAI();
  ASSERT_TRUE(ai->PreAppearance());
  EXPECT_EQ(monster->GetMotionId(), 11);
  ai->mSeq = 5;
  monster->mIsDisguise = false;
  ai->Update();
  EXPECT_TRUE(monster->mIsDisguise);
  monster->ChangeMotion(12, false);
  // Cleared a second time, now in motion 12 instead of the pose 11, where Update has to leave it
  // unset.
  monster->mIsDisguise = false;
  ai->Update();
  EXPECT_FALSE(monster->mIsDisguise);
}

TEST_F(FieldMonsterMainAIAppearanceTest, TheHidingClassesCarryTheirIds) {
  const int ids[] = {8, 9, 10, 18, 23, 24, 34, 42, 51, 52, 53};
  for (int id : ids) {
    monster->SetMainAI(id);
    // The other tests cast the hiding behaviours to this class without a check, which is sound
    // only while each of them derives from it.
    ASSERT_NE(dynamic_cast<FieldMonsterMainAIWait*>(monster->GetMainAI()), nullptr) << id;
    EXPECT_EQ(monster->GetMainAI()->mAIType, id);
  }
}

}  // namespace
