/*
 * Tests the screen fades of a battle and the blur transition that uses one of them. Recording
 * fades stand in for the game's and log each call as text, so the tests compare what was ordered
 * and not what is drawn. BattleFade gets its recorders directly, while the blur effect reaches its
 * one through the running BattleMain, which therefore needs InitScene first. Time passes only
 * through Update calls, so frame counts are exact.
 */
#include "BattleView/BattleFade.h"

#include <gtest/gtest.h>

#include "Battle/BattleFixture.h"
#include "Battle/BtlCam.h"
#include "Battle/RecordingSounds.h"
#include "BattleView/BattleBlurEffect.h"
#include "BattleView/BattleCamera.h"
#include "BattleView/BattleMain.h"
#include "RecordingFade.h"

namespace {

class BattleFadeTest : public ::testing::Test {
protected:
  // Declared before `fade`, which keeps their addresses, so they also outlive it.
  RecordingFade main, sub, main3D;
  BattleFade fade{{0.0f, 0.0f, 750.0f, 400.0f}, &main, &sub, &main3D};

  void clear() {
    for (RecordingFade* f : {&main, &sub, &main3D}) f->calls.clear();
  }
};

TEST_F(BattleFadeTest, StartPicksTheScreenAndLimitsOnlyTheSubScreen) {
  struct Case {
    int screen;
    int kind;
    int expected;  // 0 main, 1 sub, 2 main 3D
    std::vector<std::string> calls;
  };
  // Kind 1 fades from the current colour to the given one. Kind 0 starts at the given colour and
  // runs to 0, so 255 over 10 frames is logged as "start 255 0 10 0".
  const Case cases[] = {
      {1, 1, 1, {"rect 0 0 750 400", "fromCurrent 255 10"}},
      // Any other screen value fades the sub screen whole.
      {3, 1, 1, {"fromCurrent 255 10"}},
      {0, 0, 0, {"start 255 0 10 0"}},
      {2, 1, 2, {"fromCurrent 255 10"}},
      // An unknown fade kind only sets the rectangle.
      {1, 2, 1, {"rect 0 0 750 400"}},
  };
  for (const Case& c : cases) {
    clear();
    fade.Start(c.screen, c.kind, 255, 10);
    RecordingFade* fades[3] = {&main, &sub, &main3D};
    EXPECT_EQ(fades[c.expected]->calls, c.calls) << c.screen << "/" << c.kind;
    // The calls on the other two screens are added up, so an order sent to a wrong screen shows as
    // well.
    std::size_t others = 0;
    for (int i = 0; i < 3; ++i) {
      if (i != c.expected) others += fades[i]->calls.size();
    }
    EXPECT_EQ(others, 0u) << c.screen << "/" << c.kind;
  }
}

TEST_F(BattleFadeTest, InstantColourHasEndedAtTheNextCheck) {
  // A running 30-frame fade makes CheckEnd false first. Without it the true answer at the end
  // would prove nothing.
  main.start(0, 0, 30, false);
  ASSERT_FALSE(fade.CheckEnd(0));
  fade.SetInstant(0, 255);
  EXPECT_EQ(main.calls.back(), "start 255 255 1 0");
  fade.Update();
  EXPECT_TRUE(fade.CheckEnd(0));
  EXPECT_EQ(main.getColor(), 255u) << "the screen stays black";
}

TEST_F(BattleFadeTest, UpdateStepsEachFadeOnce) {
  fade.Update();
  for (RecordingFade* f : {&main, &sub, &main3D}) EXPECT_EQ(f->calls, std::vector<std::string>{"update 1"});
}

TEST(BattleFadeWithoutFades, ScreensWithoutAFadeCountAsEnded) {
  BattleFade fade({}, nullptr, nullptr, nullptr);
  // Start and Update pass over a missing fade, and CheckEnd answers true so that a caller waiting
  // for the end isn't held up.
  fade.Start(0, 1, 255, 10);
  fade.Update();
  EXPECT_TRUE(fade.CheckEnd(0));
}

}  // namespace

namespace {

// The endless battle's transition over the scene object's fade.
class BattleBlurEffectTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    BattleMain::Services s;
    s.fadeMain = &m_main;
    s.setBlurEnable = [this](bool on) { blur.push_back(on); };
    m_view.SetServices(s);
    put(0, 0, kSmall, 40, 60);
    Btl_SetBtlType(1);
    m_view.InitScene();
    // Drops whatever the scene's set-up logged, so the first entry in a test comes from the
    // effect.
    m_main.calls.clear();
  }
  void TearDown() override {
    m_view.ExitScene();
    BattleTest::TearDown();
  }
  RecordingFade m_main;
  BattleMain m_view;
  std::vector<bool> blur;
};

TEST_F(BattleBlurEffectTest, RunsFortySixFramesAndFadesFromTheThird) {
  RecordingSounds sounds;
  BattleBlurEffect effect;
  for (int round = 0; round < 2; ++round) {
    for (int call = 1; call <= 46; ++call) {
      const int done = effect.Update();
      EXPECT_EQ(done, call == 46 ? 1 : 0) << round << " call " << call;
      // The log is emptied after each round, so in the second round too it is empty until the
      // third call.
      const bool faded = !m_main.calls.empty();
      EXPECT_EQ(faded, call >= 3) << round << " call " << call;
      if (call == 3) {
        EXPECT_EQ(m_main.calls, std::vector<std::string>{"fromCurrent 255 45"});
      }
      EXPECT_EQ(effect.GetBlurEffect().IsBlurOn(), call < 46) << round << " call " << call;
    }
    // The camera went about half way towards the focus.
    EXPECT_NEAR(effect.GetBlurEffect().CameraProgress(), 0.5096f, 1e-3f);
    // A call after the finishing one starts it again.
    m_main.calls.clear();
  }
  EXPECT_EQ(blur, (std::vector<bool>{true, false, true, false})) << "the blur manager is switched";
  EXPECT_EQ(RecordingSounds::played(), (std::vector<uint32_t>{0x1000304u, 0x1000304u})) << "one whoosh a run";
}

TEST_F(BattleBlurEffectTest, CameraMovesTowardsTheFocusAndIsPutBack) {
  BattleCamera* camera = m_view.GetCamera();
  ASSERT_NE(camera, nullptr);
  camera->eye = {0.0f, 0.0f, 100.0f};
  camera->target = {0.0f, 0.0f, 0.0f};
  camera->Update();
  // The engine's fixed camera, as its battle start leaves it.
  BtlCam_SetMove(51, 0);
  BtlCam_SetMove(3, 0);
  BtlCam_SetCurCam(3);
  BattleBlurEffect effect;
  const BattleBlurEffect::BlurEffect& b = effect.GetBlurEffect();
  effect.Update();
  EXPECT_FLOAT_EQ(b.StartEye().z, 100.0f);
  EXPECT_NEAR(b.EndEye().z, 10.0f, 1e-4f) << "10 short of the focus";
  float last = 100.0f;
  // Stops at 45 because the 46th call finishes the run and puts the eye back.
  for (int call = 2; call <= 45; ++call) {
    effect.Update();
    EXPECT_LE(b.Eye().z, last + 1e-4f) << call;
    last = b.Eye().z;
  }
  // The way is 90 long, from 100 to 10. At a progress of about 0.51 the eye is near 54, below the
  // 60 checked next.
  EXPECT_NEAR(last, 100.0f - 90.0f * b.CameraProgress(), 1e-3f);
  EXPECT_LT(last, 60.0f);
  EXPECT_EQ(BtlCam_GetCurCam(), 51) << "the moving eye is the fixed camera's";
  EXPECT_EQ(effect.Update(), 1);
  EXPECT_FLOAT_EQ(b.Eye().z, 100.0f) << "put back";
  // Only the eye is put back. The camera number stays at 51 and doesn't return to 3.
  EXPECT_EQ(BtlCam_GetCurCam(), 51);
}

}  // namespace
