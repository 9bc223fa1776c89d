/*
 * Checks main AIs that hold a monster above the ground: flyers at set altitudes, hangers, sky
 * dragons, and monsters that fall or fly away. They act on the monster through its height offset,
 * its caution AI id and the lock, so the tests read these after switching the AI and stepping
 * Update. Some sky AIs replace the caution id, and switching to another main AI has to bring back
 * the one from the monster's row. Fades are finished by setting alpha to 0 by hand, after which
 * one more Update deactivates the monster.
 */
#include "Tarno/Field/FieldMonsterMainAISky.h"

#include <gtest/gtest.h>

#include "FieldMonsterFixture.h"
#include "Tarno/Field/FieldMonsterMainAIHangingWait.h"

using namespace monster_test;

namespace {

class FieldMonsterMainAISkyTest : public MonsterFixture {
protected:
  void SetUp() override {
    for (int i = 0; i < 25; ++i) {
      FieldEncountData::SINGLE_MONSTER_DATA r = record(kKindRank0);
      // The hanger rises by this height. The caution id 3 differs from the 26 and 29 that sky AIs
      // set, so replacing and restoring it can both be seen.
      r.heightOfs = 12;
      r.cautionAIType = 3;
      generator.mSingle.push_back(r);
    }
    MonsterFixture::SetUp();
    group = addGroup(1, 1);
    monster = member(group, 0);
    monster->names = {"m000_st00", "m000_wk10", "m000_hg17", "m000_st12"};
    monster->mIsInCamView = true;
    monster->setPos(Vector3(0, 0, 100));
  }
  // Puts the player into a state that CheckWhistle accepts. mPlayerDist isn't worked out from the
  // position here, so both are set and agree: 130 - 100 = 30.
  void whistle() {
    player.present = true;
    player.pos = Vector3(0, 0, 130);
    player.action = 12;
    player.animFrame = 25.0f;
    monster->mPlayerDist = 30.0f;
  }
  TestGroup* group = nullptr;
  TestMonster* monster = nullptr;
};

TEST_F(FieldMonsterMainAISkyTest, TheSkyClassesStoreTheirBaseIdPlusTheAltitudeType) {
  const struct {
    int id;
    float altitude;
  } cases[] = {{5, 30}, {6, 50}, {7, 70}, {11, 30}, {12, 50}, {13, 70}, {14, 30}, {15, 50}, {16, 70},
               {44, 30}, {45, 50}, {46, 70}};
  for (const auto& c : cases) {
    monster->SetMainAI(c.id);
    ASSERT_NE(monster->GetMainAI(), nullptr) << c.id;
    EXPECT_EQ(monster->GetMainAI()->mAIType, c.id);
    EXPECT_FLOAT_EQ(monster->mOfsHeightBase, c.altitude) << c.id;
  }
  // Types outside 0 to 2 give a height of 0, below as well as above the range.
  const int others[] = {-1, 3, 255};
  for (int type : others) EXPECT_FLOAT_EQ(FieldMonsterSky::GetHeight(type), 0.0f) << type;
  const struct {
    int id;
    const char* kind;
  } kinds[] = {{19, "hanging"}, {29, "fall"}, {32, "fly away"}, {43, "sky dragon"}};
  for (const auto& k : kinds) {
    monster->SetMainAI(k.id);
    ASSERT_NE(dynamic_cast<FieldMonsterMainAIWait*>(monster->GetMainAI()), nullptr) << k.kind;
    EXPECT_EQ(monster->GetMainAI()->mAIType, k.id) << k.kind;
  }
}

TEST_F(FieldMonsterMainAISkyTest, APlacedFlyerStartsAloftAndAChangedAltitudeIsReachedAtOneTenthAFrame) {
  monster->SetMainAI(12);
  FieldMonsterAIBase* ai = monster->GetMainAI();
  ai->InitHeightOffset();
  // Placing the monster sets the full altitude at once, with no climb from the ground.
  EXPECT_FLOAT_EQ(monster->mOfsHeight, 50.0f);
  EXPECT_FLOAT_EQ(monster->mOfsHeightPrev, 50.0f);

  // InitHeightOffset isn't called after this switch, so the offset stays at 50 while the goal
  // becomes 70. At 0.1 a frame ten updates reach 51, and the whole climb would take about 200.
  monster->SetMainAI(13);
  ai = monster->GetMainAI();
  ai->mSeq = 5;
  const float y0 = monster->getPos().y;
  for (int i = 0; i < 10; ++i) ai->Update();
  EXPECT_NEAR(monster->mOfsHeight, 51.0f, 1e-4f);
  EXPECT_NEAR(monster->getPos().y - y0, 1.0f, 1e-4f);
}

TEST_F(FieldMonsterMainAISkyTest, AWhistledFlyerDivesAndAHangerStillRisingGets311) {
  monster->SetMainAI(11);
  whistle();
  EXPECT_TRUE(monster->GetMainAI()->CheckWhistle());
  ASSERT_NE(monster->GetInterruptAI(), nullptr);
  EXPECT_EQ(monster->GetInterruptAI()->mAIType, 304);

  const struct {
    int ai, seq;
    int gesture;
  } cases[] = {{19, 4, 311}, {19, 5, 310}, {43, 5, 309}};
  for (const auto& c : cases) {
    // The interrupt from the case before is removed first, so the id checked below comes from this
    // whistle.
    monster->InterruptAIOff();
    monster->SetMainAI(c.ai);
    monster->GetMainAI()->mSeq = c.seq;
    EXPECT_TRUE(monster->GetMainAI()->CheckWhistle()) << c.seq;
    ASSERT_NE(monster->GetInterruptAI(), nullptr);
    EXPECT_EQ(monster->GetInterruptAI()->mAIType, c.gesture) << c.seq;
  }
}

TEST_F(FieldMonsterMainAISkyTest, AHangerRisesToItsRowHeightThenHangsWithTheChaseCaution) {
  monster->SetMainAI(19);
  FieldMonsterAIBase* ai = monster->GetMainAI();
  EXPECT_TRUE(ai->PreAppearance());
  EXPECT_EQ(monster->GetMotionId(), 17);
  ai->mSeq = 4;
  int frames = 0;
  while (ai->mSeq == 4 && frames < 100) {
    ai->Update();
    ++frames;
  }
  EXPECT_EQ(frames, 24) << "twelve at 0.5 a frame, settled in the frame it arrives";
  EXPECT_EQ(monster->GetMotionId(), 17);
  // On arrival the AI puts its own caution id in place of the row's 3, so leaving this AI has to
  // undo it.
  EXPECT_EQ(monster->mCautionAIType, 26);
  monster->SetMainAI(1);
  EXPECT_EQ(monster->mCautionAIType, 3) << "the row's caution comes back";
}

TEST_F(FieldMonsterMainAISkyTest, ASkyDragonOnItsSpotStandsWithTheChaseCautionAndOneAwayTakesOff) {
  monster->names = {"m000_st00", "m000_wk10", "m000_st12", "m000_ld20", "m000_tk22"};
  monster->SetMainAI(43);
  // Init counts the dragon as on its spot when it stands on the last route point facing the
  // schedule direction. It then goes straight to state 5, with no lock.
  monster->mTargetIdx = group->GetRouteLength() - 1;
  monster->setPos(monster->GetTargetPos());
  monster->setDir(group->GetScheduleDir());
  FieldMonsterAIBase* ai = monster->GetMainAI();
  ai->Init();
  EXPECT_EQ(ai->mSeq, 5);
  EXPECT_EQ(monster->mCautionAIType, 29);
  EXPECT_FALSE(ai->mIsLock);

  monster->SetMainAI(1);
  EXPECT_EQ(monster->mCautionAIType, 3) << "the row's caution comes back";
  monster->setPos(monster->GetTargetPos() + Vector3(0, 0, 80));
  // Starting from the stand motion makes the change to the take-off motion 22 visible.
  monster->ChangeMotion(12, true);
  monster->SetMainAI(43);
  ai = monster->GetMainAI();
  ai->Init();
  EXPECT_EQ(ai->mSeq, 1);
  EXPECT_EQ(monster->GetMotionId(), 22);
  EXPECT_TRUE(ai->mIsLock);

  // Flown to its spot, it lands.
  ai->mSeq = 3;
  ai->mIsLock = false;
  monster->setPos(monster->GetTargetPos());
  for (int i = 0; i < 200 && ai->mSeq == 3; ++i) ai->Update();
  EXPECT_EQ(ai->mSeq, 4);
  EXPECT_EQ(monster->GetMotionId(), 20);
  EXPECT_TRUE(ai->mIsLock);
}

TEST_F(FieldMonsterMainAISkyTest, AFlyAwayMonsterFadesAtTwoHundredAndIsDeactivatedAtAlphaZero) {
  monster->SetMainAI(32);
  FieldMonsterAIBase* ai = monster->GetMainAI();
  ai->Init();
  ai->mSeq = 5;
  EXPECT_TRUE(ai->mIsLock);
  // The fade is requested by the 200th update: 199 leave the flag clear and the next one sets it.
  // The lock has been held since Init.
  for (int i = 0; i < 199; ++i) ai->Update();
  EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  ai->Update();
  EXPECT_NE(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  EXPECT_EQ(monster->mFadeFrameReq, 20);
  EXPECT_TRUE(monster->isActive());
  monster->setAlpha(0.0f, true, false);
  ai->Update();
  EXPECT_FALSE(ai->mIsLock);
  EXPECT_FALSE(monster->isActive());
}

TEST_F(FieldMonsterMainAISkyTest, AFallingMonsterSpinsDownStandsSixtyOneFramesAndFades) {
  monster->setPos(Vector3(0, 10, 100));
  monster->SetMainAI(29);
  // Steps shorter than the fall of half a frame land at once on this floorless field.
  monster->setMoveSpeed(0.25f);
  FieldMonsterAIBase* ai = monster->GetMainAI();
  ai->Init();
  EXPECT_EQ(ai->mSeq, 4);
  EXPECT_TRUE(ai->mIsLock);
  int frames = 0;
  while (ai->mSeq == 4 && frames < 100) {
    ai->Update();
    // The monster can't be hit while it falls. The frame that lands already moves to state 5,
    // which is why that state is allowed here too.
    EXPECT_TRUE(monster->IsMonsterNotHit() || ai->mSeq == 5);
    ++frames;
  }
  EXPECT_EQ(ai->mSeq, 5);
  EXPECT_FALSE(monster->IsMonsterNotHit());
  // Sixty updates on the ground still don't start the fade; the 61st does.
  for (int i = 0; i < 60; ++i) ai->Update();
  EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  ai->Update();
  EXPECT_NE(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  monster->setAlpha(0.0f, true, false);
  ai->Update();
  EXPECT_FALSE(monster->isActive());
  // The lock lasts through the fall, the stand and the fade, and ends together with the monster.
  EXPECT_FALSE(ai->mIsLock);
}

}  // namespace
