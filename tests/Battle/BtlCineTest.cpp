/*
 * Calls the battle staging functions with a recording HUD in place and reads back what reached it:
 * field banners, the endless round counter, appeal totals and the judge animation, then the
 * curtain's state. BtlCine finds its HUD through the menu stack and keeps it until BtlCine_Term,
 * so a test builds its testhud::Hud before the first call. Appeal points count under rule bit 22,
 * which the tests set themselves.
 */
#include "Battle/BtlCine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFixture.h"
#include "RecordingHud.h"
#include "Battle/Btl.h"
#include "Battle/BtlEndless.h"
#include "BattleView/Battle2DEffectManager.h"

namespace {

using Corvane::Battle::Menu::Object::On3D;

class BtlCineTest : public BattleTest {
protected:
  // A test's Hud is a local and already gone here, so Term has to drop the HUD that BtlCine kept
  // before another test looks one up.
  void TearDown() override {
    BtlCine_Term();
    BattleTest::TearDown();
  }
  static bool recorded(const testhud::RecordingOn3D& hud, const std::string& call) {
    return std::find(hud.calls().begin(), hud.calls().end(), call) != hud.calls().end();
  }
};

TEST_F(BtlCineTest, FieldAttributeCodesNameTheirMessageAndTurnsShowTheBanner) {
  const testhud::Hud hud;
  struct Case {
    int code;
    int turns;
    int message;
    bool shown;
  };
  // The turns decide whether the banner shows and the code which message it has: 44 for 0 turns
  // still names 219 but stays hidden, while 255, which has no message, shows 0xFFFF for 3 turns.
  const Case cases[] = {{44, 3, 219, true}, {54, 1, 231, true}, {60, 2, 259, true}, {61, 2, 260, true},
                        {78, 5, 310, true}, {45, 1, 226, true}, {58, 4, 257, true}, {44, 0, 219, false},
                        {58, -1, 257, false}, {255, 3, 0xFFFF, true}, {-1, 0, 0xFFFF, false}};
  for (const Case& c : cases) {
    BtlCine_SetFldAttr(c.code, c.turns);
    EXPECT_EQ(hud.on3D().fieldStatusMessage(), c.message) << c.code;
    EXPECT_EQ(hud.on3D().isFieldStatusShown(), c.shown) << c.code << " for " << c.turns << " turns";
  }
}

// The turn machine names the strongest attribute in force: with 0x1 and 0x20 it is 0x1's.
TEST_F(BtlCineTest, TheCommandStartShowsTheStrongestFieldAttribute) {
  const testhud::Hud hud;
  put(0, 0, kSmall, 999, 999);
  put(1, 0, kSmall, 999, 999);
  Btl_SetBtlType(1);
  Btl_Init();
  Btl_Main();
  turnstate::setFldAttr(0x1 | 0x20);
  for (int frame = 0; frame < kFrameCap && hud.on3D().fieldStatusMessage() < 0; ++frame) Btl_Main();
  EXPECT_EQ(hud.on3D().fieldStatusMessage(), 219);
  EXPECT_TRUE(recorded(hud.on3D(), "resetJudgePoints")) << "a new battle resets the appeal totals";
  Btl_Term();
}

TEST_F(BtlCineTest, TheRoundCounterShowsOnlyInEndlessBattles) {
  const testhud::Hud hud;
  struct Case {
    int type;
    int wins;
    bool shown;
    int round;
  };
  // The round is the wins plus one, so 41 wins read 42. The 0 in the type 1 row is not compared.
  const Case cases[] = {{7, 1, true, 2}, {7, 0, true, 1}, {7, 41, true, 42}, {1, 3, false, 0}};
  for (const Case& c : cases) {
    Btl_SetBtlType(c.type);
    SetEndlBtlWinsNum(static_cast<uint16_t>(c.wins));
    EXPECT_EQ(BtlCine_Cinesco(), 0);
    EXPECT_EQ(hud.on3D().isRoundTotalShown(), c.shown) << c.type << " " << c.wins;
    if (c.shown) {
      EXPECT_EQ(hud.on3D().roundTotal().value_or(-1), c.round) << c.wins;
    }
  }
  SetEndlBtlWinsNum(0);
}

TEST_F(BtlCineTest, AppealTotalsTakeOnlyPositivePointsUpToTheCap) {
  const testhud::Hud hud;
  Btl_SetRule(1ull << 22);
  struct Case {
    int side;
    int points;
    int total;
  };
  // Totals carry over from row to row, so the order matters: on side 1, 999990 + 20 = 1000010 is
  // cut to 999999.
  const Case cases[] = {{0, 10, 10}, {0, 0, 10}, {0, -5, 10}, {1, 999990, 999990}, {1, 20, 999999}, {1, 1, 999999}};
  for (const Case& c : cases) {
    BtlCine_AddAppealPoint(c.side, c.points);
    EXPECT_EQ(BtlCine_GetAppealPoint(c.side), c.total) << c.side << " +" << c.points;
  }
  Btl_SetRule(0);
  BtlCine_AddAppealPoint(0, 5);
  EXPECT_EQ(BtlCine_GetAppealPoint(0), 10) << "only battles judged by appeal count";
  BtlCine_StartJudgeAnim();
  // Asking moves the answer on: with no frame run in between, the first query gives false and the
  // second true.
  EXPECT_FALSE(BtlCint_IsJudgeAnimEnd()) << "the animation has just started";
  EXPECT_TRUE(BtlCint_IsJudgeAnimEnd());
  hud.on3D().resetJudgePoints();
}

// Only a top menu that is the command menus' main screen lends its HUD.
TEST_F(BtlCineTest, AnotherTopMenuLeavesTheHudIdle) {
  testhud::Hud hud;
  Btl_SetRule(1ull << 22);
  hud.stack->push(tovix2d::adoptRef(new testhud::OtherMenu()));
  BtlCine_SetFldAttr(44, 3);
  BtlCine_AddAppealPoint(0, 50);
  EXPECT_EQ(BtlCine_GetAppealPoint(0), 0);
  EXPECT_TRUE(hud.on3D().calls().empty()) << "the result screen on top has no HUD";
  EXPECT_TRUE(BtlCint_IsJudgeAnimEnd()) << "nothing to wait for";
  hud.stack->pop();
  // The failed lookup was not kept, so the same call now reaches the HUD.
  BtlCine_SetFldAttr(44, 3);
  EXPECT_EQ(hud.on3D().fieldStatusMessage(), 219);
  // The call above fetched the HUD, so points still arrive with the stack empty; after Term the
  // lookup starts afresh and finds none.
  hud.stack->popAll();
  EXPECT_EQ(BtlCine_GetAppealPoint(0), 0) << "the HUD fetched stays until the turn machine ends";
  BtlCine_AddAppealPoint(0, 50);
  EXPECT_EQ(BtlCine_GetAppealPoint(0), 50);
  BtlCine_Term();
  EXPECT_EQ(BtlCine_GetAppealPoint(0), 0) << "an empty stack has no HUD";
  hud.on3D().resetJudgePoints();
  Btl_SetRule(0);
}

TEST_F(BtlCineTest, TheCurtainLetsCommandsStartAndReportsNoWideScreen) {
  testhud::Hud hud;
  put(0, 0, kSmall, 999, 999);
  put(1, 0, kSmall, 999, 999);
  ASSERT_EQ(hud.view->InitScene(), 1);
  BtlCine_Init();
  EXPECT_EQ(BtlCine_GetState(), 0);
  EXPECT_TRUE(BtlCine_IsStartCommand());
  BtlCine_ChangeInit();
  BtlCine_SetAllVisible(false);
  EXPECT_EQ(BtlCine_GetState(), 0);
  hud.view->ExitScene();
}

}  // namespace
