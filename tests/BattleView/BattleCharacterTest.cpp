#include "BattleView/BattleCharacter.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleCharacterTest, ShadowNeedsTheCharacterShownAndAlphaAboveFourteen) {
  BattleCharacter c(0, 0, 12);
  c.SetShadow(true);
  EXPECT_FALSE(c.IsShadowCasting()) << "hidden";
  c.SetDisp(true);
  EXPECT_TRUE(c.IsShadowCasting());
  c.SetAlpha(14);
  EXPECT_FALSE(c.IsShadowCasting());
  c.SetAlpha(15);
  EXPECT_TRUE(c.IsShadowCasting()) << "restarted";
  c.SetDisp(false);
  EXPECT_FALSE(c.IsShadowCasting());
  c.SetDisp(true);
  EXPECT_TRUE(c.IsShadowCasting()) << "the wish is kept while hidden";
  c.SetShadow(false);
  EXPECT_FALSE(c.IsShadowCasting());
}

TEST(BattleCharacterTest, MotionSoundsPlayAtStepFramesOfOneOnly) {
  struct Case {
    float step;
    bool plays;
  };
  for (const Case& c : {Case{1.5f, true}, Case{1.0f, true}, Case{2.0f, false}, Case{0.5f, false}}) {
    EXPECT_EQ(BattleCharacter::PlaysMotionSound(c.step), c.plays) << c.step;
  }
}

TEST(BattleCharacterTest, QuickParametersSpaceTheHitsBySize) {
  MOTPRM attack{};
  attack.frmprm[0] = {31, 1, 0};
  attack.frmprm[3] = {12, 2, 77};
  attack.frmprm[5] = {44, 1, 0};
  attack.frmprm[9] = {50, 1, 0};
  struct Case {
    bool large;
    int frames[3];
  };
  for (const Case& c : {Case{true, {20, 38, 56}}, Case{false, {20, 24, 28}}}) {
    const BattleCharacter::QuickMotPrm q = BattleCharacter::MakeQuickMotPrm(&attack, c.large);
    EXPECT_EQ(q[0].attr, 1) << "the wait loops";
    EXPECT_EQ(MotionParam::GetCmdNum(&q[1], 1), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(q[1].frmprm[i].frame, c.frames[i]) << c.large << " hit " << i;
    EXPECT_EQ(q[2].frmprm[0].kind, 3);
    EXPECT_EQ(q[3].frmprm[0].frame, 10);
    EXPECT_EQ(MotionParam::GetCmdNum(&q[4], 1) + MotionParam::GetCmdNum(&q[4], 3), 0);
  }
  const BattleCharacter::QuickMotPrm none = BattleCharacter::MakeQuickMotPrm(nullptr, true);
  EXPECT_EQ(MotionParam::GetCmdNum(&none[1], 1), 0) << "no motion 1: no hits";
}

}  // namespace
