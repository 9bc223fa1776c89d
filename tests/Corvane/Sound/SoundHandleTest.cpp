/*
 * Drives one sound handle through play, stop, pause, volume, pitch and pan against a logged kit
 * and a pinned clock, then checks how a sound set releases its sheets. play only prepares a sound;
 * the handle's update starts it, moves the fades along by the clock and carries out the stop or
 * pause at a fade's end. So the tests make a request, advance the clock, update and read the kit's
 * player. A stop and a pause can meet in one fade, and two tests fix which of them wins.
 */
#include "Corvane/Sound/SoundHandle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Sound/Main.h"
#include "SoundFixture.h"

namespace {

using Corvane::Sound::Handle;

constexpr uint32_t kLongSe = 0x1000001;   // loops
constexpr uint32_t kOtherSe = 0x1000002;  // loops

class SoundHandleTest : public SoundFixture {
protected:
  void SetUp() override {
    SoundFixture::SetUp();
    handle = Handle::create(0);
  }
  void TearDown() override {
    // The handle must go before the base class gives up the system's user, since the last user's
    // departure frees the kit's data.
    handle.reset();
    SoundFixture::TearDown();
  }
  // A test holds a single handle, so the last player in the kit's list is taken as its own.
  crikit::PlayerView kit() const { return crikit::players().back(); }
  // A frame of time, then the handle's update.
  void frames(int n) {
    // The whole span passes before one update, so a fade must be worked out from the clock and not
    // by counting updates.
    clock.advanceFrames(n);
    handle->update();
  }
  void playing(uint32_t id) {
    // The update is what takes the prepared sound to PLAYING. A failed assertion only leaves this
    // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    handle->play(id);
    handle->update();
    ASSERT_EQ(kit().status, CRIATOMEXPLAYER_STATUS_PLAYING);
  }

  std::unique_ptr<Handle> handle;
};

TEST_F(SoundHandleTest, PlayStartsAtTheNextUpdate) {
  const uint32_t playback = handle->play(kLongSe);
  EXPECT_NE(playback, 0u);
  EXPECT_EQ(handle->getSoundId(), kLongSe);
  EXPECT_TRUE(handle->isPlay()) << "a pending start counts as playing";
  EXPECT_EQ(kit().status, CRIATOMEXPLAYER_STATUS_PREP);
  EXPECT_EQ(kit().cue, 1);
  EXPECT_EQ(kit().sheet, "BGM");
  handle->update();
  EXPECT_EQ(kit().status, CRIATOMEXPLAYER_STATUS_PLAYING);
  clock.advanceMs(250);
  EXPECT_EQ(handle->getPlayTime(), 250);
  // Playing an id that has no row still ends the sound that was on, so the handle is left idle and
  // without its old id.
  EXPECT_EQ(handle->play(0x2000000), 0u) << "no sound";
  EXPECT_FALSE(handle->isPlay());
  EXPECT_EQ(handle->getSoundId(), 0u);
}

TEST_F(SoundHandleTest, APlayWhoseSheetDoesNotLoadStartsNothing) {
  breakSheet("ME");
  EXPECT_EQ(handle->play(0x1000023), 0u);
  EXPECT_EQ(handle->getSoundId(), 0u);
  EXPECT_FALSE(handle->isPlay());
  EXPECT_TRUE(crikit::callsOf("criAtomExPlayer_SetCueId").empty()) << "no absent sheet handed to the kit";
  EXPECT_TRUE(crikit::callsOf("criAtomExPlayer_Prepare").empty());
}

TEST_F(SoundHandleTest, StopAtOnceOrOverItsFrames) {
  ASSERT_NO_FATAL_FAILURE(playing(kLongSe));
  handle->stop(0);
  EXPECT_FALSE(handle->isPlay());
  EXPECT_EQ(handle->getSoundId(), 0u);

  ASSERT_NO_FATAL_FAILURE(playing(kLongSe));
  // At 30 frames a second, 15 frames are 500 ms. Five frames leave 10/15 of the volume and ten
  // leave 5/15; 166 ms more come to about 499 ms, just short of the end.
  handle->stop(15);
  frames(5);
  EXPECT_NEAR(kit().volume, 2.0f / 3.0f, 1e-3f) << "falls linearly";
  frames(5);
  EXPECT_NEAR(kit().volume, 1.0f / 3.0f, 1e-3f);
  clock.advanceMs(166);
  handle->update();
  EXPECT_TRUE(handle->isPlay()) << "still heard just before 0.5 s";
  clock.advanceMs(1);
  handle->update();
  EXPECT_FALSE(handle->isPlay());
  EXPECT_EQ(handle->getSoundId(), 0u);
}

TEST_F(SoundHandleTest, PauseFadesOutThenHoldsAndResumeFadesBackToTheUserVolume) {
  ASSERT_NO_FATAL_FAILURE(playing(kLongSe));
  handle->setVolume(0.8f, 0);
  // Even over 0 frames, pause only marks the handle; the kit's player is held at the next update,
  // once the volume is 0. A resume releases the player at once, and its fade climbs to 0.8, the
  // volume set before, not to 1.
  handle->pause(true, 0);
  EXPECT_TRUE(handle->isPause()) << "the flag is set at once";
  EXPECT_FALSE(kit().paused);
  handle->update();
  EXPECT_EQ(kit().volume, 0.0f);
  EXPECT_TRUE(kit().paused);
  handle->pause(false, 10);
  EXPECT_FALSE(kit().paused);
  frames(5);
  EXPECT_NEAR(kit().volume, 0.4f, 1e-3f);
  frames(5);
  EXPECT_NEAR(kit().volume, 0.8f, 1e-5f);
}

TEST_F(SoundHandleTest, VolumeDuringAFadeOutStopChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(playing(kLongSe));
  handle->stop(30);
  // The 0.5 seen after 15 frames is the stop's own, halfway through its 30. A fade to 0.5 over 30
  // frames would stand at 0.75 there and leave the sound playing at the end.
  handle->setVolume(0.5f, 30);
  frames(15);
  EXPECT_NEAR(kit().volume, 0.5f, 1e-3f);
  frames(15);
  EXPECT_FALSE(handle->isPlay());
}

TEST_F(SoundHandleTest, PlayOnAFadingHandleCutsItAndStartsAtFullVolume) {
  ASSERT_NO_FATAL_FAILURE(playing(kLongSe));
  handle->stop(30);
  frames(10);
  handle->play(kOtherSe);
  EXPECT_EQ(handle->getSoundId(), kOtherSe);
  handle->update();
  EXPECT_EQ(kit().status, CRIATOMEXPLAYER_STATUS_PLAYING);
  EXPECT_EQ(soundkit::soundIdOf(kit().sheet, kit().cue), kOtherSe);
  EXPECT_EQ(kit().volume, 1.0f);
  // Twenty frames of the old stop were left, so a wait of 30 would end the new sound if that stop
  // still counted.
  frames(30);
  EXPECT_TRUE(handle->isPlay()) << "the old stop is gone";
}

TEST_F(SoundHandleTest, APausedHandleKeepsItsStartUntilResumed) {
  handle->play(kLongSe);
  handle->pause(true, 10);
  handle->update();
  EXPECT_EQ(kit().status, CRIATOMEXPLAYER_STATUS_PREP);
  frames(10);
  EXPECT_EQ(kit().status, CRIATOMEXPLAYER_STATUS_PREP);
  // The pause's ten frames have run out and the sound is still only prepared; the resume lets the
  // next update start it.
  handle->pause(false, 10);
  handle->update();
  EXPECT_EQ(kit().status, CRIATOMEXPLAYER_STATUS_PLAYING);
  EXPECT_EQ(kit().volume, 0.0f);
  frames(5);
  EXPECT_NEAR(kit().volume, 0.5f, 1e-3f) << "fades up from silence";
}

TEST_F(SoundHandleTest, AStopDuringAPauseFadeKeepsTheShorterFade) {
  struct Case {
    int stopFrames;
    int stoppedAfter;  // frames after the stop request
  };
  // Five of the pause's ten frames are left when the stop arrives. A stop over 30 keeps those 5,
  // and a stop over 2 cuts them to 2.
  for (const Case& c : {Case{30, 5}, Case{2, 2}}) {
    ASSERT_NO_FATAL_FAILURE(playing(kLongSe));
    handle->pause(true, 10);
    frames(5);
    handle->stop(c.stopFrames);
    frames(c.stoppedAfter - 1);
    EXPECT_TRUE(handle->isPlay()) << c.stopFrames;
    frames(1);
    EXPECT_FALSE(handle->isPlay()) << c.stopFrames;
    EXPECT_EQ(handle->getSoundId(), 0u) << "stopped, not paused: " << c.stopFrames;
  }
}

// A pause asked for during a fade-out stop only ever shortens the fade; the stop stays.
TEST_F(SoundHandleTest, APauseDuringAStopFadeShortensItOnly) {
  struct Case {
    int pauseFrames;
    int stoppedAfter;  // frames after the pause request
  };
  // After 10 of the stop's 30 frames, 20 are left: a pause over 5 shortens them to 5, and a pause
  // over 30 leaves the 20.
  for (const Case& c : {Case{5, 5}, Case{30, 20}}) {
    ASSERT_NO_FATAL_FAILURE(playing(kLongSe));
    handle->stop(30);
    frames(10);
    handle->pause(true, c.pauseFrames);
    frames(c.stoppedAfter - 1);
    EXPECT_TRUE(handle->isPlay()) << c.pauseFrames;
    frames(1);
    EXPECT_FALSE(handle->isPlay()) << c.pauseFrames;
    EXPECT_EQ(handle->getSoundId(), 0u) << "stopped, not paused: " << c.pauseFrames;
  }
}

// A volume over one frame or none is set at once; over more it fades.
TEST_F(SoundHandleTest, AVolumeOverTwoFramesOrMoreFades) {
  struct Case {
    int frames;
    float atOnce;
  };
  for (const Case& c : {Case{0, 0.5f}, Case{1, 0.5f}, Case{2, 1.0f}, Case{10, 1.0f}}) {
    ASSERT_NO_FATAL_FAILURE(playing(kLongSe));
    handle->setVolume(0.5f, c.frames);
    EXPECT_EQ(kit().volume, c.atOnce) << c.frames;
    frames(c.frames);
    EXPECT_NEAR(kit().volume, 0.5f, 1e-5f) << c.frames;
    // The fading cases expect 1.0 at first, so the 0.5 of one case must not carry over into the
    // next.
    handle->reset();
  }
}

TEST_F(SoundHandleTest, PitchIsSentInCents) {
  struct Case {
    float ratio;
    float cents;
  };
  // Below 1 the cents do not follow 1200 * log2(ratio), which would give -2400 for 0.25. Both
  // -1200 and -1800 fit (ratio - 1) * 2400. UpdateAll has to come last, as it applies the new
  // pitch to sounds already playing.
  for (const Case& c : {Case{0.5f, -1200.0f}, Case{1.0f, 0.0f}, Case{2.0f, 1200.0f}, Case{0.25f, -1800.0f}}) {
    handle->setPitch(c.ratio);
    EXPECT_EQ(argsOf("criAtomExPlayer_SetPitch").back(), std::to_string(static_cast<int>(c.cents))) << c.ratio;
    EXPECT_EQ(std::string(crikit::calls().back().fn), "criAtomExPlayer_UpdateAll");
  }
}

TEST_F(SoundHandleTest, PanBecomesAnAngleAndStaysInsideTheArc) {
  struct Case {
    float pan;
    float degrees;
  };
  // The angles fit the arcsine of the squared pan with its sign kept: 0.5 squares to 0.25, whose
  // arcsine is 14.4775 degrees. Values past 1 or -1 are held at 90 degrees, and NaN becomes the
  // centre.
  const Case cases[] = {
      {1.0f, 90.0f}, {-1.0f, -90.0f}, {0.0f, 0.0f}, {0.5f, 14.4775f}, {-0.5f, -14.4775f},
      {1.5f, 90.0f}, {-3.0f, -90.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  for (const Case& c : cases) {
    const float angle = Handle::panToPan3DAngle(c.pan);
    EXPECT_FALSE(std::isnan(angle)) << c.pan;
    EXPECT_NEAR(angle, c.degrees, 1e-3f) << c.pan;
  }
  ASSERT_NO_FATAL_FAILURE(playing(kLongSe));
  handle->setPan(-1.0f);
  EXPECT_NEAR(kit().pan, -90.0f, 1e-4f);
}

class SoundSetTest : public SoundFixture {};

TEST_F(SoundSetTest, LevelsReleaseTheSheetsLoadedAfterASave) {
  Corvane::Sound::Main set;
  set.init("set", 0, 0);
  EXPECT_THROW(set.getHandle(0), std::out_of_range);
  const uint32_t sheets[] = {0x1000000, 0x1000001, 0x1000023, 0x1000032, 0x1000050, 0x100038C, 0x1000227};
  int loaded = 0;
  // The three saves are made with 2, 5 and 7 sheets loaded. loadState(2) goes back to the 5 of the
  // second save and leaves level 1, -1 leaves the level alone, and 0 goes back to the 2 of the
  // first save.
  for (int level : {2, 5, 7}) {
    while (loaded < level) EXPECT_TRUE(set.loadData(sheets[loaded++]));
    set.saveState();
  }
  EXPECT_EQ(set.getCurrentLevel(), 3);
  set.loadState(2);
  EXPECT_EQ(set.getCurrentLevel(), 1);
  EXPECT_EQ(crikit::state().sheets, (std::vector<std::string>{"BGM_TITLE", "BGM", "ME", "AMBI", "SE_BTL_COMMON"}));
  set.loadState(-1);
  EXPECT_EQ(set.getCurrentLevel(), 1);
  set.loadState(0);
  EXPECT_EQ(set.getCurrentLevel(), 0);
  EXPECT_EQ(crikit::state().sheets.size(), 2u);
  EXPECT_FALSE(set.loadData(0x2000000));
  // 2 is the answer for an id without a sound; the table's own rows hold type 0 or 1.
  EXPECT_EQ(set.getSoundType(0x2000000), 2);
  EXPECT_EQ(set.getSoundType(0x10002DE), 0);
  EXPECT_EQ(set.getSoundType(0x1000001), 1);
  EXPECT_FALSE(set.isDataLoaded(0x1000001));
}

}  // namespace
