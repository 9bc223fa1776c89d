#include "Tarno/Field/FieldPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"

namespace {

constexpr float kPi = 3.1415927f;

class FieldPlayerTest : public ::testing::Test {
protected:
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  void TearDown() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  FieldPlayer player;
};

TEST_F(FieldPlayerTest, StickTurnsByCameraPlusPiAndIsOffOnALadderWithAutoRun) {
  float out[2];
  ASSERT_TRUE(player.IsStickInput(0.0f, 1.0f, 0.0f, false, out));
  EXPECT_NEAR(out[0], 0.0f, 1e-5f);
  EXPECT_NEAR(out[1], -1.0f, 1e-5f);
  ASSERT_TRUE(player.IsStickInput(1.0f, 0.0f, kPi / 2.0f, true, out));
  EXPECT_NEAR(out[0], 0.0f, 1e-5f);
  EXPECT_NEAR(out[1], -1.0f, 1e-5f);
  EXPECT_FALSE(player.IsStickInput(0.0f, 0.0f, 0.0f, false, out));
  player.mState = 5;
  EXPECT_FALSE(player.IsStickInput(1.0f, 0.0f, 0.0f, true, out));
  EXPECT_TRUE(player.IsStickInput(1.0f, 0.0f, 0.0f, false, out));
}

TEST_F(FieldPlayerTest, JumpTurnsIntoAPlaceMoveThatStillOffersItemsButNoMines) {
  player.CheckJumpPlaceMove(true);
  EXPECT_EQ(player.mState, 0);
  player.mState = 14;
  player.CheckJumpPlaceMove(false);
  EXPECT_EQ(player.mState, 14);
  EXPECT_TRUE(player.EventMinesOffered());
  player.CheckJumpPlaceMove(true);
  EXPECT_EQ(player.mState, 15);
  EXPECT_TRUE(player.ItemsOffered());
  EXPECT_FALSE(player.EventMinesOffered());
}

TEST_F(FieldPlayerTest, AlphaHidesInTalkKindZeroAndStealthCaps) {
  EXPECT_EQ(player.calculateAlpha(), 31);
  player.mStealth = 1;
  EXPECT_EQ(player.calculateAlpha(), 12);
  player.mTalkKind = 0;
  EXPECT_EQ(player.calculateAlpha(), 0);
  player.mTalkKind = 1;
  EXPECT_EQ(player.calculateAlpha(), 12);
}

TEST_F(FieldPlayerTest, FirstEnabledTouchedChangePointIsTaken) {
  EXPECT_EQ(FieldPlayer::PickChangePoint({false, true, true}, {true, true, true}), 1);
  EXPECT_EQ(FieldPlayer::PickChangePoint({true, true}, {false, false}), -1);
  EXPECT_EQ(FieldPlayer::PickChangePoint({true}, {}), -1);
  for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(FieldPlayer::ChangeSoundAtOnce(kind), kind != 2 && kind != 3) << kind;
}

TEST_F(FieldPlayerTest, LadderEndsAndALinkWithoutRecordEndsTheMove) {
  ASSERT_TRUE(player.StartLadder(FieldPlayer::LadderEnd::Lower, 0.5f, 100.0f, 3));
  EXPECT_NEAR(player.mDir, 0.5f + kPi - 2.0f * kPi, 1e-5f);
  EXPECT_TRUE(player.mLadderReversed);
  EXPECT_EQ(player.mState, 5);

  FieldPlayer upper;
  ASSERT_TRUE(upper.StartLadder(FieldPlayer::LadderEnd::Upper, 0.5f, 100.0f, 0));
  EXPECT_FLOAT_EQ(upper.mPos[1], 90.0f);
  EXPECT_FALSE(upper.mLadderReversed);

  // A partner of -1 names no record: the player stands with its input free.
  FieldPlayer lost;
  lost.mBusy = 1;
  EXPECT_FALSE(lost.StartLadder(FieldPlayer::LadderEnd::Lower, 0.5f, 100.0f, -1));
  EXPECT_EQ(lost.mState, 0);
  EXPECT_FALSE(lost.IsBusy());
}

TEST_F(FieldPlayerTest, JumpOutSpeedFallsByFrame) {
  struct Case { int frame; float share; };
  const Case cases[] = {{0, 1.0f}, {9, 1.0f}, {10, 1.0f / 3.0f}, {14, 1.0f / 3.0f}, {15, 0.2f}, {19, 0.2f}, {20, 0.0f}, {90, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(FieldPlayer::JumpOutSpeed(c.frame), c.share) << c.frame;
  EXPECT_FLOAT_EQ(FieldPlayer::JumpOutDrop(5.0f, 19.0f, 2.0f), 2.0f);
  EXPECT_FLOAT_EQ(FieldPlayer::JumpOutDrop(5.0f, 25.0f, 2.0f), 5.0f);
}

TEST_F(FieldPlayerTest, SwimmingNeedsEventFlagTwo) {
  EXPECT_FALSE(FieldPlayer::CanSwim());
  SynGame_SetEvtBitFlg(2, 1);
  EXPECT_TRUE(FieldPlayer::CanSwim());
}

TEST_F(FieldPlayerTest, TrapHurtsOnFirstStepThenEverySixtyUnitsNeverBelowOne) {
  int hp = 100;
  EXPECT_EQ(player.TrapWalk(1.0f, 0.0f, 200, &hp), 10);
  EXPECT_EQ(hp, 90);
  EXPECT_EQ(player.TrapWalk(59.0f, 0.0f, 200, &hp), 0);
  EXPECT_EQ(player.TrapWalk(1.0f, 0.0f, 200, &hp), 10);
  EXPECT_EQ(hp, 80);
  // A jump resets the count: the next step hurts at once.
  player.ResetTrap();
  EXPECT_EQ(player.TrapWalk(1.0f, 0.0f, 200, &hp), 10);
  // The Toramana keeps the walk from counting.
  player.ResetTrap();
  EXPECT_EQ(player.TrapWalk(100.0f, 5.0f, 200, &hp), 0);
  EXPECT_EQ(hp, 70);
  hp = 3;
  EXPECT_EQ(player.TrapWalk(1.0f, 0.0f, 200, &hp), 2);
  EXPECT_EQ(hp, 1);
  struct Case { int maxHp; int damage; };
  for (const Case c : {Case{0, 1}, Case{19, 1}, Case{20, 1}, Case{39, 1}, Case{40, 2}, Case{999, 49}})
    EXPECT_EQ(FieldPlayer::TrapDamage(c.maxHp), c.damage) << c.maxHp;
  EXPECT_TRUE(FieldPlayer::CanRecover(998, true));
  EXPECT_FALSE(FieldPlayer::CanRecover(998, false));
  EXPECT_FALSE(FieldPlayer::CanRecover(997, true));
}

TEST_F(FieldPlayerTest, DanceMotionByFlagAndGestureRules) {
  player.SetSubAction(1);
  EXPECT_EQ(player.GetDanceMotionNum(), 44);
  player.SetSubAction(2);
  EXPECT_EQ(player.GetDanceMotionNum(), 45);
  SynGame_SetEvtBitFlg(131, 1);
  EXPECT_EQ(player.GetDanceMotionNum(), 62);
  player.SetSubAction(1);
  EXPECT_EQ(player.GetDanceMotionNum(), 61);
  player.SetSubAction(0);
  EXPECT_EQ(player.GetDanceMotionNum(), 0);

  EXPECT_EQ(FieldPlayer::GestureEffectPoint(11), 2);
  EXPECT_EQ(FieldPlayer::GestureEffectPoint(10), 0);
  EXPECT_EQ(FieldPlayer::GestureEffectPoint(12), 0);
  EXPECT_TRUE(FieldPlayer::GestureLoops(10));
  EXPECT_FALSE(FieldPlayer::GestureLoops(11));
  EXPECT_FALSE(FieldPlayer::GestureLoops(13));

  EXPECT_TRUE(player.MayStartGesture(false));
  EXPECT_FALSE(player.MayStartGesture(true));
  player.mState = 14;
  EXPECT_FALSE(player.MayStartGesture(false));
  player.mState = 0;
  player.mAreaChangeMove = 1;
  EXPECT_FALSE(player.MayStartGesture(false));
}

TEST_F(FieldPlayerTest, ClothesChangeTakesTwoFramesAndPausesWhileFieldNotReady) {
  SynGame_SetPlayerClothes(3);
  EXPECT_TRUE(player.IsChangeClothes());
  player.mState = 2;
  EXPECT_FALSE(player.UpdateChangeClothes(false));
  EXPECT_EQ(player.mState, 0);
  EXPECT_EQ(player.mClothes, 0);
  EXPECT_TRUE(player.UpdateChangeClothes(false));
  EXPECT_EQ(player.mClothes, 3);
  EXPECT_TRUE(player.mModelPaused);
  EXPECT_FALSE(player.IsChangeClothes());
  EXPECT_FALSE(player.UpdateChangeClothes(true));
}

TEST_F(FieldPlayerTest, SavedClothesOutsideTheOutfitsAreRefused) {
  struct Case { int clothes; bool taken; };
  for (const Case c : {Case{-1, false}, Case{0, true}, Case{20, true}, Case{21, false}, Case{1000, false}}) {
    FieldPlayer p;
    p.mClothes = 7;
    EXPECT_EQ(p.SetClothesFromSave(c.clothes), c.taken) << c.clothes;
    EXPECT_EQ(p.mClothes, c.taken ? c.clothes : 7) << c.clothes;
  }
}

TEST_F(FieldPlayerTest, SearchTargetsTieByKindAndAutoRunHidesSome) {
  using K = FieldPlayer::TargetKind;
  const std::vector<FieldPlayer::Target> tie = {
      {K::Item, 5.0f, 0, false, false, false}, {K::Gimmick, 5.0f, 0, false, false, false},
      {K::Master, 5.0f, 0, false, false, false}, {K::Npc, 5.0f, 0, false, false, false}};
  EXPECT_EQ(FieldPlayer::PickSearchTarget(tie, false), 3);
  const std::vector<FieldPlayer::Target> nearer = {{K::Npc, 6.0f, 0, false, false, false},
                                                   {K::Item, 4.0f, 8, false, false, false}};
  EXPECT_EQ(FieldPlayer::PickSearchTarget(nearer, false), 1);
  EXPECT_EQ(FieldPlayer::PickSearchTarget(nearer, true), 0);
  const std::vector<FieldPlayer::Target> hidden = {{K::Gimmick, 1.0f, 0, true, false, false},
                                                   {K::Gimmick, 1.0f, 0, false, true, false},
                                                   {K::Gimmick, 1.0f, 0, false, false, true}};
  EXPECT_EQ(FieldPlayer::PickSearchTarget(hidden, true), -1);
  EXPECT_EQ(FieldPlayer::PickSearchTarget({}, false), -1);
}

TEST_F(FieldPlayerTest, JumpButtonOfferedOnlyWithAutoRunOnOpenGround) {
  EXPECT_TRUE(player.IsJumpButtonOffered(false, false, true, false));
  EXPECT_FALSE(player.IsJumpButtonOffered(true, false, true, false));
  EXPECT_FALSE(player.IsJumpButtonOffered(false, true, true, false));
  EXPECT_FALSE(player.IsJumpButtonOffered(false, false, false, false));
  EXPECT_FALSE(player.IsJumpButtonOffered(false, false, true, true));
  player.mState = 15;
  EXPECT_FALSE(player.IsJumpButtonOffered(false, false, true, false));
  player.mState = 0;
  player.mAreaChangeMove = 1;
  EXPECT_FALSE(player.IsJumpButtonOffered(false, false, true, false));
}

TEST_F(FieldPlayerTest, DoorSoundEffectExitAndStoredDirection) {
  EXPECT_FALSE(FieldPlayer::DoorSoundDue(7, false));
  EXPECT_TRUE(FieldPlayer::DoorSoundDue(8, false));
  EXPECT_TRUE(FieldPlayer::DoorSoundDue(2, true));
  player.mEffectExitFrame = 0;
  for (int i = 0; i < 49; ++i) player.UpdateEffectExit();
  EXPECT_TRUE(player.IsDisp());
  player.UpdateEffectExit();
  EXPECT_FALSE(player.IsDisp());
  EXPECT_NEAR(FieldPlayer::StoredDir(7.0f), 7.0f - 2.0f * kPi, 1e-5f);
  EXPECT_FLOAT_EQ(FieldPlayer::StoredDir(1.0f), 1.0f);
  EXPECT_NEAR(FieldPlayer::StoredDir(-20.0f), -20.0f + 6.0f * kPi, 1e-4f);
}

TEST_F(FieldPlayerTest, BridgeCrossingWithoutItsGimmickEnds) {
  player.mState = 7;
  player.mBusy = 1;
  EXPECT_FALSE(player.StartBridgeCrossing(false));
  EXPECT_EQ(player.mState, 0);
  EXPECT_FALSE(player.IsBusy());
  EXPECT_TRUE(player.StartBridgeCrossing(true));
}

}  // namespace
