/*
 * Runs the sound player frame by frame and checks which handle a request gets and how music,
 * musical effects (ME) and sound effects give way to one another. Handles 0 to 7 serve ordinary
 * effects, 8 to 11 streams, 12 the music, 13 the ME, and 14 to 16 the looping effect, the second
 * music and the player's effect. Starting an ME fades out the effects, pauses the music, plays,
 * and then brings the music back, all moved on by update. The steps therefore depend on update
 * being called once a frame.
 */
#include "Corvane/Sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SoundFixture.h"

namespace {

constexpr uint32_t kBgmA = 0x1000001;    // loops
constexpr uint32_t kBgmB = 0x1000002;    // loops
constexpr uint32_t kMe = 0x1000024;      // 3.5 s
constexpr uint32_t kSe = 0x1000050;      // ordinary, 0.7 s
constexpr uint32_t kStream = 0x100038C;  // a stream

class SoundPlayerTest : public SoundFixture {
protected:
  void SetUp() override {
    SoundFixture::SetUp();
    sp = std::make_unique<SoundPlayer>();
    crikit::clearCalls();
  }
  void TearDown() override {
    // The player goes first, while the base class still holds the sound system its handles use.
    sp.reset();
    SoundFixture::TearDown();
  }
  void frame() {
    clock.advanceFrames(1);
    sp->update();
  }
  static crikit::PlayerView kit(int handle) { return soundkit::playerOf(handle); }
  // Runs frames until the ME is over; answers how many.
  int untilMeOver(int limit = 400) {
    // The limit keeps an ME that never ends from hanging the test. The default of 400 leaves room
    // for the 24, 105 and 15 frames that kMe takes from request to the music's return.
    int n = 0;
    while (sp->checkPlayMe() && n < limit) {
      frame();
      ++n;
    }
    return n;
  }

  std::unique_ptr<SoundPlayer> sp;
};

TEST_F(SoundPlayerTest, SoundEffectsTakeTheirHandlesInRotation) {
  // Eight plays bring the cursor round to 0. With all handles busy, the ninth cuts handle 7, the
  // one just behind the cursor, and leaves the cursor where it was.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(sp->sePlay(kSe + i), i);
  EXPECT_EQ(sp->sePlay(kSe + 8), 7) << "all busy: the one before the cursor is cut";
  EXPECT_EQ(sp->getSoundId(7), kSe + 8u);
  sp->stop(0, 0);
  EXPECT_EQ(sp->sePlay(kSe), 0) << "the cursor stayed at 0";

  sp->seStop(0);
  for (int i = 0; i < 8; ++i) sp->sePlay(kSe + i);
  // Only handle 3 is free, so the search ends there and the cursor moves to 4. With 1 and 5 then
  // freed, the search starts at 4 and comes to 5 first, though 1 is the lower number.
  sp->stop(3, 0);
  EXPECT_EQ(sp->sePlay(kSe + 9), 3);
  sp->stop(1, 0);
  sp->stop(5, 0);
  EXPECT_EQ(sp->sePlay(kSe + 10), 5) << "the cursor moved on to 4";

  for (int expected : {8, 9, 10, 11}) EXPECT_EQ(sp->sePlay(kStream), expected);
  EXPECT_EQ(sp->sePlay(kStream), 11) << "all four busy: the one before the cursor";
  // This update starts the prepared streams; without it the two seconds would not count towards
  // their end.
  sp->update();
  clock.advanceMs(2000);
  EXPECT_EQ(sp->sePlay(kStream), 8) << "all ended: round again from 8";
  const int before = static_cast<int>(soundkit::started().size());
  const int handle = sp->sePlay(0x2000000);
  EXPECT_GE(handle, 0);
  EXPECT_LE(handle, 7);
  EXPECT_EQ(static_cast<int>(soundkit::started().size()), before) << "an id that names no sound plays nothing";
}

TEST_F(SoundPlayerTest, AMusicalEffectFadesTheRestOutAndBringsTheMusicBack) {
  sp->bgmPlay(kBgmA);
  frame();
  const int se = sp->sePlay(kSe);
  frame();
  ASSERT_TRUE(sp->checkPlayBgm());
  EXPECT_EQ(sp->mePlay(kMe), SoundPlayer::kMeHandle);
  EXPECT_TRUE(sp->checkPlayMe());
  int n = 0;
  // step takes a count of frames since mePlay, not a number of further frames, so the checks below
  // read as a timeline.
  auto step = [&](int to) {
    while (n < to) {
      frame();
      ++n;
    }
  };
  step(3);
  EXPECT_TRUE(sp->isPlay(se));
  step(4);
  EXPECT_FALSE(sp->isPlay(se)) << "the SE fade is 4 frames";
  // The answer is 0 again although the effect played before the ME had already taken a handle, so
  // the cursor is back at the start by now.
  EXPECT_EQ(sp->sePlay(kSe), 0) << "held back, with a handle all the same";
  EXPECT_EQ(sp->sePlay(kSe), 1) << "and the cursor moves on";
  EXPECT_FALSE(sp->isPlay(0));
  EXPECT_FALSE(sp->isPlay(1));
  step(17);
  EXPECT_FALSE(kit(12).paused);
  step(18);
  EXPECT_TRUE(kit(12).paused) << "the BGM fade is 18 frames";
  step(23);
  EXPECT_EQ(kit(13).status, CRIATOMEXPLAYER_STATUS_STOP);
  step(24);
  EXPECT_EQ(kit(13).status, CRIATOMEXPLAYER_STATUS_PREP) << "the ME starts at the 24th update";
  EXPECT_EQ(soundkit::soundIdOf(kit(13).sheet, kit(13).cue), kMe);
  step(25);
  EXPECT_EQ(kit(13).status, CRIATOMEXPLAYER_STATUS_PLAYING);
  while (kit(13).status == CRIATOMEXPLAYER_STATUS_PLAYING && n < 400) step(n + 1);
  const int ended = n;
  // The ME was first seen playing at update 25, and 3.5 s at 30 frames a second make 105 frames;
  // the end may be noticed one frame to either side.
  EXPECT_NEAR(ended - 25, 105, 1) << "the ME's 3.5 s";
  step(ended + 14);
  EXPECT_TRUE(kit(12).paused);
  EXPECT_TRUE(sp->checkPlayMe());
  step(ended + 15);
  EXPECT_FALSE(kit(12).paused) << "15 updates after the end";
  EXPECT_FALSE(sp->checkPlayMe());
  EXPECT_EQ(kit(12).volume, 0.0f);
  // The music was released at ended + 15, so this is seven frames into its 15-frame fade.
  step(ended + 22);
  EXPECT_NEAR(kit(12).volume, 7.0f / 15.0f, 1e-3f);
  step(ended + 30);
  EXPECT_NEAR(kit(12).volume, 1.0f, 1e-5f) << "back over 15 frames";
  EXPECT_EQ(sp->getBgmId(), kBgmA);
}

TEST_F(SoundPlayerTest, TheMusicAskedForDuringAMusicalEffectStartsAfterIt) {
  sp->bgmPlay(kBgmA);
  frame();
  sp->mePlay(kMe);
  // The music's handle is answered at once, but the request is only remembered: the old music
  // keeps the handle until the ME is over.
  EXPECT_EQ(sp->bgmPlay(kBgmB), SoundPlayer::kBgmHandle);
  EXPECT_EQ(sp->getBgmId(), kBgmA) << "held";
  sp->bgmPause(false, 10);
  frame();
  EXPECT_TRUE(sp->isPause(12)) << "no resume while the ME is under way";
  untilMeOver();
  EXPECT_EQ(sp->getBgmId(), kBgmB);
  EXPECT_EQ(soundkit::soundIdOf(kit(12).sheet, kit(12).cue), kBgmB);
  for (int i = 0; i < 16; ++i) frame();
  EXPECT_NEAR(kit(12).volume, 1.0f, 1e-5f);
  EXPECT_EQ(kit(12).status, CRIATOMEXPLAYER_STATUS_PLAYING);
}

// Without the resume after an ME, nothing holds the music back: a resume asked for during the
// ME goes through.
TEST_F(SoundPlayerTest, WithoutTheResumeAResumeDuringAMusicalEffectPasses) {
  sp->setValidMeResume(false);
  sp->bgmPlay(kBgmA);
  frame();
  // The pause needs the frame after it to take hold, so that the music is already held when the ME
  // starts.
  sp->bgmPause(true, 0);
  frame();
  sp->mePlay(kMe);
  ASSERT_TRUE(sp->checkPlayMe());
  sp->bgmPause(false, 0);
  frame();
  EXPECT_FALSE(sp->isPause(12));
}

TEST_F(SoundPlayerTest, TheMusicalEffectWaitsForTheMusicOnlyWhenThereIsSome) {
  struct Case {
    bool bgm;
    int extra;
    int startsAt;
  };
  // With music the ME starts at update 24, and 10 extra make 34. Without music there is nothing to
  // fade first, so it starts at update 1, or at 6 with 5 extra.
  for (const Case& c : {Case{false, 0, 1}, Case{true, 10, 34}, Case{false, 5, 6}}) {
    // gtest has already run SetUp, so tearing down first gives each case a new player and keeps
    // the calls paired with gtest's own final TearDown.
    TearDown();
    SetUp();
    if (c.bgm) {
      sp->bgmPlay(kBgmA);
      frame();
    }
    sp->mePlay(kMe, c.extra);
    for (int n = 1; n < c.startsAt; ++n) frame();
    EXPECT_EQ(kit(13).status, CRIATOMEXPLAYER_STATUS_STOP) << c.startsAt;
    frame();
    EXPECT_EQ(kit(13).status, CRIATOMEXPLAYER_STATUS_PREP) << c.startsAt;
  }
}

TEST_F(SoundPlayerTest, StoppingAMusicalEffectBringsBackWhatItInterrupted) {
  struct Case {
    bool held;
    uint32_t bgm;
  };
  for (const Case& c : {Case{false, kBgmA}, Case{true, kBgmB}}) {
    TearDown();
    SetUp();
    sp->bgmPlay(kBgmA);
    frame();
    sp->mePlay(kMe);
    if (c.held) sp->bgmPlay(kBgmB);
    // Thirty frames go past the music's pause at 18 and the ME's start at 24, so the stop below
    // meets an ME that is really playing.
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(sp->isPause(12));
    // A stopped ME hands over faster than one that runs out: the music, or the one held in its
    // place, is at full volume within the six frames, without the 15-update wait.
    sp->meStop(6);
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_FALSE(sp->checkPlayMe()) << "the ME faded out";
    EXPECT_FALSE(sp->isPause(12)) << c.held;
    EXPECT_EQ(sp->getBgmId(), c.bgm);
    EXPECT_NEAR(kit(12).volume, 1.0f, 1e-5f) << c.held;
    EXPECT_FALSE(kit(12).paused) << c.held;
    EXPECT_FALSE(sp->isPlay(13));
  }
}

TEST_F(SoundPlayerTest, TheCurrentMusicIsNotStartedAgain) {
  sp->bgmPlay(0x1000020);  // plays once, 8 s
  frame();
  clock.advanceMs(9000);
  frame();
  EXPECT_FALSE(sp->checkPlayBgm());
  crikit::clearCalls();
  // The music ended by itself after 8 s, but its id stays current, so asking for it again starts
  // nothing. bgmStop sets the id back to 0.
  sp->bgmPlay(0x1000020);
  EXPECT_TRUE(soundkit::started().empty());
  sp->bgmStop(0);
  EXPECT_EQ(sp->getBgmId(), 0u);
  sp->bgmSubPlay(kBgmB);
  EXPECT_TRUE(sp->checkPlayBgmSub());
  EXPECT_EQ(sp->getBgmSubId(), kBgmB);
  sp->bgmSubStop(0);
  EXPECT_FALSE(sp->checkPlayBgmSub());
}

TEST_F(SoundPlayerTest, FindingAndStoppingBySoundId) {
  EXPECT_EQ(sp->getPlaySameHandle(kSe), SoundPlayer::kNoHandle);
  EXPECT_FALSE(sp->checkPlaySame(kSe));
  sp->seStopId(kSe, 0);
  sp->sePlay(kSe);
  sp->sePlay(kSe);
  sp->sePlay(kSe + 1);
  EXPECT_EQ(sp->getPlaySameHandle(kSe), 0);
  sp->seStopId(kSe, 0);
  EXPECT_FALSE(sp->isPlay(0));
  EXPECT_TRUE(sp->isPlay(1)) << "only the first";
  const int stream = sp->sePlay(kStream);
  sp->bgmPlay(kBgmA);
  sp->seStopExceptId(kSe, 0);
  EXPECT_TRUE(sp->isPlay(1));
  EXPECT_FALSE(sp->isPlay(2));
  EXPECT_FALSE(sp->isPlay(stream)) << "the stream handles are SE handles too";
  EXPECT_TRUE(sp->isPlay(SoundPlayer::kBgmHandle)) << "only the SE handles";
  EXPECT_EQ(sp->loopSePlay(kSe), SoundPlayer::kLoopSeHandle);
  EXPECT_EQ(sp->playerSePlay(kSe), SoundPlayer::kPlayerSeHandle);
  // The search answers the lowest handle that plays the sound: 1 here, though 14 and 16 play it
  // too.
  EXPECT_EQ(sp->getPlaySameHandle(kSe), 1);
  sp->loopSeStop(0);
  sp->playerSeStop(0);
  EXPECT_FALSE(sp->isPlay(14));
  EXPECT_FALSE(sp->isPlay(16));
  // A number past the last handle, such as 40, falls back to handle 0.
  EXPECT_EQ(&sp->getHandle(40), &sp->getHandle(0));
}

TEST_F(SoundPlayerTest, SilentHalvesTheMusicPausesTheRestAndComesBackToFullVolume) {
  sp->bgmPlay(kBgmA);
  sp->bgmSubPlay(kBgmB);
  sp->loopSePlay(0x1000032);
  const int se = sp->sePlay(kSe);
  frame();
  // The 0.3 shows that silent takes no account of a volume set before: the music goes to 0.5, and
  // afterwards to 1.0 and not back to 0.3.
  sp->setVolume(SoundPlayer::kBgmHandle, 0.3f, 0);
  sp->silent(true);
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_NEAR(kit(12).volume, 0.5f, 1e-5f);
  EXPECT_NEAR(kit(15).volume, 0.5f, 1e-5f);
  EXPECT_TRUE(kit(se).paused);
  sp->silent(false);
  for (int i = 0; i < 4; ++i) frame();
  for (int h : {12, 14, 15}) EXPECT_NEAR(kit(h).volume, 1.0f, 1e-5f) << h;
  EXPECT_FALSE(kit(se).paused);
  sp->setVolume(SoundPlayer::kMeHandle, 0.2f, 0);
  // The log still holds the volume calls of the fades above, so the check asks that the last of
  // them belong to a player other than the ME's.
  EXPECT_TRUE(crikit::callsOf("criAtomExPlayer_SetVolume").empty() ||
              crikit::callsOf("criAtomExPlayer_SetVolume").back().player != kit(13).serial)
      << "not while nothing plays there";
}

TEST_F(SoundPlayerTest, LoadKeepsTheResidentSheetsAndReleaseDropsTheRest) {
  sp->releaseNonresident();
  EXPECT_TRUE(crikit::callsOf("criAtomExAcb_Release").empty()) << "nothing saved, nothing released";
  sp->load();
  EXPECT_EQ(crikit::state().sheets, (std::vector<std::string>{"SE_SYS", "SE_FLD"}));
  EXPECT_EQ(sp->getCurrentLevel(), 1);
  sp->loadOne(kBgmA);
  sp->sePlay(kStream);
  EXPECT_EQ(crikit::state().sheets.size(), 4u);
  // load saved its mark after the two resident sheets, so the release goes back to it: the sheets
  // of the music and the stream go, and the level drops from 1 to 0.
  sp->releaseNonresident();
  EXPECT_EQ(crikit::state().sheets, (std::vector<std::string>{"SE_SYS", "SE_FLD"}));
  EXPECT_EQ(sp->getCurrentLevel(), 0);
}

}  // namespace
