/*
 * Runs the encounter effects frame by frame and checks on which update each sound, music pause,
 * camera move and end falls. The fixture connects the effect to a camera, two fades and recorded
 * calls through the Services struct; the jump and sound hooks read the fixture's fields when
 * called, so a test can change them while an effect runs. Tests call step() until it returns true,
 * which means the effect has finished, and the counts they compare are exact.
 */
#include "Tarno/Field/FieldEncountEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Corvane/Common/GameFade.h"
#include "Mobile/Animation/Camera.h"

namespace {

using Vop::Mobile::Vector3;

// A camera and two fades of their own, with a sound player that records what it was asked and
// reports the bar sound playing while the test says so.
class FieldEncountEffectTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_camera.reset(Vop::Mobile::Base::CameraBase::Create(45.0f, 1.5f, 1.0f, 1000.0f));
    m_camera->transform.SetTranslate(Vector3(0.0f, 50.0f, -100.0f));
    m_camera->SetTargetPosition(Vector3(0.0f, 0.0f, 0.0f));
    m_fadeMain = Corvane::Common::GameFade::create(Corvane::Common::GameFade::eScreen_Main);
    m_fadeSub = Corvane::Common::GameFade::create(Corvane::Common::GameFade::eScreen_Sub);
    m_s.camera = m_camera.get();
    m_s.focus = [] { return Vector3(0.0f, 5.0f, 20.0f); };
    m_s.cameraMode = [] { return 0; };
    m_s.playerHeight = [] { return 3.0f; };
    m_s.jumpFrame = [this] { return m_jumpFrame; };
    m_s.fadeMain = m_fadeMain.get();
    m_s.fadeSub = m_fadeSub.get();
    m_s.sePlay = [this](uint32_t id) { m_played.push_back(id); };
    m_s.sePlaying = [this](uint32_t) { return m_barPlaying; };
    m_s.bgmPause = [this](bool, int frames) { m_pauses.push_back(frames); };
  }
  // One effect update after the fades' frame.
  bool step(FieldEncountEffect& effect) {
    // Both fades move before the effect, so a fade that the effect starts gets its first frame in
    // the next step. Swapping the two would shift the fade counts.
    m_fadeMain->update(1);
    m_fadeSub->update(1);
    return effect.Update();
  }

  std::unique_ptr<Vop::Mobile::Base::CameraBase> m_camera;
  std::unique_ptr<Corvane::Common::GameFade> m_fadeMain;
  std::unique_ptr<Corvane::Common::GameFade> m_fadeSub;
  // Holds bare pointers into the owners above. A test that replaces a fade must set fadeMain or
  // fadeSub again before it builds the next effect.
  FieldEncountEffect::Services m_s;
  int m_jumpFrame = -1;
  bool m_barPlaying = false;
  std::vector<uint32_t> m_played;
  std::vector<int> m_pauses;
};

TEST_F(FieldEncountEffectTest, TheZoomEndsOnItsFortySixthUpdateWithTheCameraBack) {
  FieldEncountEffect effect(FieldEncountEffect::BlurZoom, m_s);
  int updates = 0;
  bool moved = false;
  while (updates < 100) {
    ++updates;
    if (step(effect)) break;
    moved = moved || m_camera->transform.GetTranslate().z > -100.0f;
  }
  EXPECT_EQ(updates, 46);
  EXPECT_TRUE(moved) << "the camera flew toward the focus";
  EXPECT_EQ(m_camera->transform.GetTranslate(), Vector3(0.0f, 50.0f, -100.0f));
  EXPECT_EQ(m_camera->GetTarget(), Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(m_played, std::vector<uint32_t>{0x1000304});
  EXPECT_EQ(m_pauses, std::vector<int>{19});
}

TEST_F(FieldEncountEffectTest, AJumpRaisesTheEndOfTheZoomByItsHeightTable) {
  struct Case {
    int frame;
    float y;
  };
  // Frames -1, 30 and 31 give the plain end height of 13; in between the table lifts it, by 15 at
  // frame 8 and by 17 at frame 15.
  for (const Case& c : {Case{-1, 13.0f}, Case{8, 28.0f}, Case{15, 30.0f}, Case{30, 13.0f}, Case{31, 13.0f}}) {
    m_jumpFrame = c.frame;
    // Stopping after 45 of 46 updates leaves the camera near the focus, so each case sets the
    // start again; the expected values run from eye height 50 and target height 0.
    m_camera->transform.SetTranslate(Vector3(0.0f, 50.0f, -100.0f));
    m_camera->SetTargetPosition(Vector3(0.0f, 0.0f, 0.0f));
    FieldEncountEffect effect(FieldEncountEffect::BlurZoom, m_s);
    for (int i = 0; i < 45; ++i) step(effect);  // counter 44: t = sin(80 sin(88)) close to the end
    // The sine comes to about 0.9847, so for an end height of 13 the eye stands at about 50 - 37 x
    // 0.9847 = 13.57 and the target at 12.80.
    const float expected = 50.0f + (c.y - 50.0f) * std::sin(80.0f * std::sin(88.0f * 3.14159265f / 180.0f) * 3.14159265f / 180.0f);
    EXPECT_NEAR(m_camera->transform.GetTranslate().y, expected, 0.05f) << c.frame;
    EXPECT_NEAR(m_camera->GetTarget().y, c.y * std::sin(80.0f * std::sin(88.0f * 3.14159265f / 180.0f) * 3.14159265f / 180.0f), 0.05f)
        << c.frame;
  }
}

// Runs a blur effect to its end; gives the update of the music's pause and the frames the main
// fade then takes to end.
struct BlurRun {
  int updates = 0;
  int pausedAt = 0;
  int fadeFrames = 0;
};

TEST_F(FieldEncountEffectTest, TheBlursPauseTheMusicAndFadeAtTheirOwnFrames) {
  struct Case {
    FieldEncountEffect::EffectType type;
    uint32_t se;
    int updates;
    int pausedAt;
    int pause;
    int fadeFrames;
  };
  for (const Case& c : {Case{FieldEncountEffect::BlurZoom, 0x1000304, 46, 32, 19, 15},
                        Case{FieldEncountEffect::BlurRotate, 0x100031c, 91, 62, 34, 30}}) {
    m_played.clear();
    m_pauses.clear();
    // The last case used up its fade. Assigning the new one destroys the old, so the pointer in
    // the services has to follow.
    m_fadeMain = Corvane::Common::GameFade::create(Corvane::Common::GameFade::eScreen_Main);
    m_s.fadeMain = m_fadeMain.get();
    FieldEncountEffect effect(c.type, m_s);
    BlurRun run;
    bool ended = false;
    while (run.updates < 200 && !ended) {
      ++run.updates;
      ended = step(effect);
      // Counted before pausedAt is set, so the update that pauses the music adds no fade frame.
      // For the zoom, updates 33 to 46 give 14 frames and the loop below adds the fifteenth; for
      // the rotation, 63 to 91 give 29 and one more makes 30.
      if (run.pausedAt != 0) ++run.fadeFrames;
      if (run.pausedAt == 0 && !m_pauses.empty()) run.pausedAt = run.updates;
    }
    while (!m_fadeMain->isEnd() && run.fadeFrames < 200) {
      m_fadeMain->update(1);
      ++run.fadeFrames;
    }
    EXPECT_EQ(run.updates, c.updates) << c.type;
    EXPECT_EQ(run.pausedAt, c.pausedAt) << c.type;
    EXPECT_EQ(m_pauses, std::vector<int>{c.pause}) << c.type;
    EXPECT_EQ(run.fadeFrames, c.fadeFrames) << c.type;
    EXPECT_EQ(m_played, std::vector<uint32_t>{c.se}) << c.type;
  }
}

// The zoom ends ten short of the focus on the line from the eye, at the player's height outside
// the camera's other modes; the rolling zoom goes the same way straight and rolls by d^4 x 3 turns.
TEST_F(FieldEncountEffectTest, TheBlurPathsEndTenShortOfTheFocus) {
  const Vector3 start(0.0f, 50.0f, -100.0f);
  const Vector3 focus(0.0f, 5.0f, 20.0f);
  // From start to focus is (0, -45, 120), about 128.2 long, so endEye comes to about (0, 8.51,
  // 10.64).
  Vector3 dir = focus - start;
  dir = dir * (1.0f / std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z));
  const Vector3 endEye = focus - dir * 10.0f;
  const float deg = 3.14159265f / 180.0f;
  const float t = std::sin(80.0f * std::sin(88.0f * deg) * deg);  // at counter 44
  struct Case {
    int mode;
    float eyeY;  // the end eye's height
    float targetY;
  };
  // Mode 0 brings eye and target to height 13; mode 1 keeps the heights of the line itself, 8.51
  // and 5. The depth is the same in both.
  for (const Case& c : {Case{0, 13.0f, 13.0f}, Case{1, endEye.y, focus.y}}) {
    m_s.cameraMode = [&c] { return c.mode; };
    m_camera->transform.SetTranslate(start);
    m_camera->SetTargetPosition(Vector3(0.0f, 0.0f, 0.0f));
    FieldEncountEffect zoom(FieldEncountEffect::BlurZoom, m_s);
    for (int i = 0; i < 45; ++i) step(zoom);
    EXPECT_NEAR(m_camera->transform.GetTranslate().z, start.z + (endEye.z - start.z) * t, 0.05f) << c.mode;
    EXPECT_NEAR(m_camera->transform.GetTranslate().y, start.y + (c.eyeY - start.y) * t, 0.05f) << c.mode;
    EXPECT_NEAR(m_camera->GetTarget().y, c.targetY * t, 0.05f) << c.mode;
  }
  // The hook set in the loop refers to a case that no longer exists, so it is replaced before
  // another effect can call it.
  m_s.cameraMode = [] { return 0; };

  m_camera->transform.SetTranslate(start);
  m_camera->SetTargetPosition(Vector3(0.0f, 0.0f, 0.0f));
  FieldEncountEffect rotate(FieldEncountEffect::BlurRotate, m_s);
  for (int i = 0; i < 73; ++i) step(rotate);  // counter 72: d = 0.8
  const float d = 0.8f;
  const Vector3 eye = start + (endEye - start) * d;
  // Mode 0 is set here too, yet the eye follows the plain line: 50 - 41.49 x 0.8 = 16.81, where an
  // end height of 13 would give 20.4.
  EXPECT_NEAR(m_camera->transform.GetTranslate().y, eye.y, 0.05f) << "no height of the player";
  EXPECT_NEAR(m_camera->transform.GetTranslate().z, eye.z, 0.05f);
  // The up vector turns about the view line: its angle to (0, 1, 0) seen along that line.
  const float turn = std::fmod(d * d * d * d * 360.0f * 3.0f, 360.0f);
  const Vector3 up = m_camera->GetUp();
  EXPECT_NEAR(std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z), 1.0f, 0.01f);
  const Vector3 axis = eye - focus * d;  // the target runs from the origin to the focus
  // The roll keeps the part of (0, 1, 0) along the axis and turns the rest, whose length is side,
  // about 0.91. The axis has no x, so up.x comes from the turned part alone: 0.8^4 x 1080 leaves
  // about 82.4 degrees after a full turn, and its sine times 0.91 is about 0.90. The fabs leaves
  // the direction of the roll open.
  const float side = std::sqrt(1.0f - axis.y * axis.y / (axis.x * axis.x + axis.y * axis.y + axis.z * axis.z));
  EXPECT_NEAR(std::fabs(up.x), std::fabs(std::sin(turn * deg)) * side, 0.02f) << "rolled " << turn << " degrees";
}

TEST_F(FieldEncountEffectTest, TheBarsWaitOutTheFirstSoundThenTenFrames) {
  FieldEncountEffect effect(FieldEncountEffect::FadeBar, m_s);
  m_barPlaying = true;
  for (int i = 0; i < 21; ++i) EXPECT_FALSE(step(effect));
  ASSERT_EQ(m_played, std::vector<uint32_t>{0x1000141});
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(step(effect)) << "the sound still plays";
  EXPECT_EQ(m_played.size(), 1u);
  m_barPlaying = false;
  int frames = 0;
  while (m_played.size() < 2 && frames < 50) {
    step(effect);
    ++frames;
  }
  EXPECT_EQ(frames, 11) << "the wait ends, then ten frames to the second sound";
  EXPECT_EQ(m_played.back(), 0x1000304u);
  EXPECT_TRUE(step(effect)) << "both fades have ended";
  EXPECT_TRUE(m_fadeMain->isEnd());
  EXPECT_TRUE(m_fadeSub->isEnd());
}

// With a short first sound the bars end as the later of the two 30-frame fades ends.
TEST_F(FieldEncountEffectTest, TheBarsEndWithTheirFades) {
  FieldEncountEffect effect(FieldEncountEffect::FadeBar, m_s);
  int updates = 1;
  while (updates < 100 && !step(effect)) ++updates;
  // The wait begins after 21 updates and takes 11 more, which puts the second sound on update 32;
  // the one after it ends the effect.
  EXPECT_EQ(updates, 33) << "the second sound at the 32nd update, the fades long ended";
  EXPECT_EQ(m_played, (std::vector<uint32_t>{0x1000141, 0x1000304}));

  m_fadeMain = Corvane::Common::GameFade::create(Corvane::Common::GameFade::eScreen_Main);
  m_fadeSub = Corvane::Common::GameFade::create(Corvane::Common::GameFade::eScreen_Sub);
  m_s.fadeMain = m_fadeMain.get();
  m_s.fadeSub = m_fadeSub.get();
  FieldEncountEffect again(FieldEncountEffect::FadeBar, m_s);
  // One update of the effect alone starts both fades without moving them, so the loop counts the
  // whole length of each.
  again.Update();
  for (Corvane::Common::GameFade* fade : {m_fadeMain.get(), m_fadeSub.get()}) {
    int frames = 0;
    while (!fade->isEnd() && frames < 100) {
      fade->update(1);
      ++frames;
    }
    EXPECT_EQ(frames, 30) << "screen " << (fade == m_fadeMain.get() ? "main" : "sub");
  }
}

TEST_F(FieldEncountEffectTest, KindThreeHoldsNoEffect) {
  FieldEncountEffect none(static_cast<FieldEncountEffect::EffectType>(3), m_s);
  EXPECT_FALSE(none.HasEffect());
  // With nothing to run, the effect reports itself finished at once, so a caller that waits for
  // true is not held up.
  EXPECT_TRUE(none.Update());
  FieldEncountEffect rotate(FieldEncountEffect::BlurRotate, m_s);
  EXPECT_TRUE(rotate.HasEffect());
  int updates = 0;
  int pausedAt = 0;
  // The count grows only after an unfinished step, so it stops at 90 and the check below adds the
  // finishing one.
  while (updates < 200 && !step(rotate)) {
    ++updates;
    if (pausedAt == 0 && !m_pauses.empty()) pausedAt = updates;
  }
  EXPECT_EQ(updates + 1, 91);
  EXPECT_EQ(pausedAt, 62) << "the music and the screen fade from the 61st frame on";
  EXPECT_EQ(m_camera->GetUp(), Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(m_pauses, std::vector<int>{34});
}

}  // namespace
