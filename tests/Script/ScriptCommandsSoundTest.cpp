/*
 * Runs compiled sound commands of the field script and checks what they do to the sound player. A
 * test passes its commands as text; they become block 143 of a generated field file, which is
 * read, started and stepped once. Commands only reach the player's state, so tests that look at
 * volume, pan or pause step the player's update themselves afterwards. Registers, parameters and
 * variables are static in the script process, which is how a test picks up a handle or an answer
 * after the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "EventFiles.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "SoundFixture.h"
#include "romgen/EventScriptCompiler.h"

namespace {

// A reference, so a test can preset a register before a run as well as read it afterwards.
float& reg(int i) { return ScriptProcessor::Process::m_reg[i]; }

class ScriptCommandsSoundTest : public SoundFixture {
protected:
  void SetUp() override {
    SoundFixture::SetUp();
    soundkit::freshSoundPlayer();
    script.InitProcesParameter();
  }
  // The player leaves Main before the base fixture goes down. Clearing it twice is fine, as the
  // test without a player has already done so.
  void TearDown() override {
    Main::SetSoundPlayer(nullptr);
    SoundFixture::TearDown();
  }
  // Records must end in a newline, because the End record is appended directly behind them. The
  // answer is that of the first step: true while the block still has something to do, false once
  // it has ended.
  bool run(const std::string& records) {
    files.write("Field/m06.e", romgen::compileEventScript("block 143\n" + records + " End\n", "m06"));
    EXPECT_TRUE(script.ReadData("m06"));
    script.StartFieldScript_StartNewArea();
    return script.UpdateScript();
  }
  // Needs a player in Main; a test that has set it to null must not call this.
  SoundPlayer& sound() { return *Main::SoundPlayer(); }

  EventFiles files;
  sScript script;
};

TEST_F(ScriptCommandsSoundTest, BgmVolumeIsClampedAndScaledByOneHundredTwentyEight) {
  struct Case {
    int volume;
    float expected;
  };
  // 64 / 128 gives 0.5. 300 / 128 would be 2.34 and is held at 2.0, and -10 is held at 0.
  const Case cases[] = {{64, 0.5f}, {128, 1.0f}, {300, 2.0f}, {-10, 0.0f}};
  run(" Mov r0, 1\n PlayBgm\n");
  ASSERT_EQ(sound().getBgmId(), soundkit::kLoopingBgm);
  for (const Case& c : cases) {
    run(" Mov r0, " + std::to_string(c.volume) + "\n Mov r1, 0\n SetBgmVolume\n");
    sound().update();
    EXPECT_FLOAT_EQ(soundkit::playerOf(SoundPlayer::kBgmHandle).volume, c.expected) << c.volume;
  }
}

TEST_F(ScriptCommandsSoundTest, VolumeAndStopCommandsReachOnlyPlayingNamedSlots) {
  run(" Mov r0, 1\n PlayBgm\n");
  run(" Mov r0, 3\n Mov r1, 64\n Mov r2, 0\n SetSeVolume\n");
  sound().update();
  // Nothing plays in slot 3, so the 64 must not be kept there; had it arrived, the volume would
  // read 0.5.
  EXPECT_FLOAT_EQ(soundkit::playerOf(3).volume, 1.0f) << "slot 3 plays nothing";
  // A handle outside the slots must not fall back to another sound.
  run(" Mov r0, 40\n Mov r1, 0\n StopSe\n Mov r0, 40\n Mov r1, 64\n Mov r2, 0\n SetSeVolume\n");
  sound().update();
  EXPECT_TRUE(sound().checkPlayBgm());
  run(" Mov r0, 32\n Mov r1, 0\n SetAllVolume\n");
  sound().update();
  // 32 / 128 = 0.25, reached after one update because r1, the fade, is 0.
  EXPECT_FLOAT_EQ(soundkit::playerOf(SoundPlayer::kBgmHandle).volume, 0.25f);
  run(" Mov r0, 0\n StopBgm\n");
  EXPECT_EQ(sound().getBgmId(), 0u);
}

TEST_F(ScriptCommandsSoundTest, ASoundEffectAnswersItsHandleWhichItsStopTakes) {
  for (const char* play : {"PlaySe", "PlayStream"}) {
    // The play command leaves its handle in r0; p0 keeps a copy that the test reads from the
    // parameters.
    run(std::string(" Mov r0, 1\n ") + play + "\n Mov p0, r0\n");
    const int handle = static_cast<int>(ScriptProcessor::Process::m_prm[0]);
    sound().update();
    // Asserted, not just expected, since the handle goes on into the player's queries.
    ASSERT_TRUE(handle >= 0 && handle < SoundPlayer::kHandleCount) << play;
    EXPECT_NE(handle, SoundPlayer::kBgmHandle) << play;
    EXPECT_TRUE(sound().isPlay(handle)) << play;
    EXPECT_FALSE(sound().checkPlayBgm()) << play << " plays no BGM";
    run(" Mov r0, " + std::to_string(handle) + "\n Mov r1, 0\n StopStream\n");
    sound().update();
    EXPECT_FALSE(sound().isPlay(handle)) << play;
  }
}

TEST_F(ScriptCommandsSoundTest, BgmNumberAndReturnBgm) {
  run(" Mov r0, 1\n PlayBgm\n GetNowBgmNo\n");
  // The answer is the cue without its base: 0x1000001 - 0x1000000 = 1.
  EXPECT_FLOAT_EQ(reg(0), 1.0f);
  run(" Mov r0, 0\n StopBgm\n GetNowBgmNo\n");
  // With no BGM the id is 0, and 0 - 0x1000000 wraps to 4278190080, which a float holds exactly.
  EXPECT_FLOAT_EQ(reg(0), static_cast<float>(0u - 0x1000000u)) << "read as unsigned, not negative";
  struct Case {
    int cue;
    int32_t expected;
  };
  for (const Case& c : {Case{-1, 0}, Case{-7, 0}, Case{5, 0x1000005}, Case{0, 0x1000000}}) {
    // No case expects -1, so a command that wrote nothing would be noticed.
    script.m_return_bgm = -1;
    run(" Mov r0, " + std::to_string(c.cue) + "\n SetReturnMapBGM\n");
    EXPECT_EQ(script.m_return_bgm, c.expected) << c.cue;
  }
}

TEST_F(ScriptCommandsSoundTest, ANegativeCueIsCueZeroAndThePanGoesToTheNamedSound) {
  run(" Mov r0, -3\n PlayBgm\n");
  EXPECT_EQ(sound().getBgmId(), 0x1000000u) << "a negative cue reads as 0";
  run(" Mov r0, 1\n PlaySe\n Mov p0, r0\n");
  const int handle = static_cast<int>(ScriptProcessor::Process::m_prm[0]);
  ASSERT_TRUE(handle >= 0 && handle < SoundPlayer::kHandleCount);
  run(" Mov r0, " + std::to_string(handle) + "\n Mov r1, 0.5\n SetStreamPan\n");
  sound().update();
  const float scripted = soundkit::playerOf(handle).pan;
  // A pan that never arrived would leave both readings at 0 and let the comparison below pass.
  EXPECT_NE(scripted, 0.0f);
  // The same 0.5 set directly gives the expected value, so the test needs no knowledge of how the
  // player converts a pan.
  sound().setPan(static_cast<unsigned int>(handle), 0.5f);
  sound().update();
  EXPECT_EQ(scripted, soundkit::playerOf(handle).pan) << "the pan as given";
}

TEST_F(ScriptCommandsSoundTest, ResumeMeWaitsOneFrameAfterPlaying) {
  EXPECT_TRUE(run(" Mov r0, 1\n ResumeMe\n")) << "the first run plays and waits";
  EXPECT_TRUE(sound().checkPlayMe());
  EXPECT_TRUE(script.UpdateScript()) << "the second run advances and ends the frame";
  EXPECT_FALSE(script.UpdateScript());
}

// The field's animated picture, as the pause reaches it.
class PictureControl : public ScriptFieldControl {
public:
  // Keeps each call in order, which shows both the direction and how often the pause was passed
  // on.
  void PauseAnimPicture(bool pause) override { pauses.push_back(pause); }
  std::vector<bool> pauses;
};

// A window over the demo holds the block and its picture and turns the sound down until it goes.
TEST_F(ScriptCommandsSoundTest, APauseHoldsTheBlockAndItsPictureAndSilencesTheSound) {
  PictureControl control;
  sScript::FieldLinks links;
  links.control = &control;
  script.SetFieldLinks(links);
  // The Wait splits the block: the first step ends with v9 at 1, and v9 becomes 2 only when the
  // block is allowed to go on.
  run(" Mov r0, 1\n PlayBgm\n Mov r0, 1\n PlaySe\n Mov p0, r0\n Mov v9, 1\n Wait 1\n Mov v9, 2\n");
  const int se = static_cast<int>(ScriptProcessor::Process::m_prm[0]);
  ASSERT_TRUE(se >= 0 && se < SoundPlayer::kHandleCount);
  // Moves the clock and the sound together and leaves the script alone, so fades run while the
  // block stands still.
  const auto frames = [this](int n) {
    for (int i = 0; i < n; ++i) {
      clock.advanceFrames(1);
      sound().update();
    }
  };
  frames(1);
  script.Pause(true);
  // The second call in the same direction must not reach the picture again; the list below holds
  // one true.
  script.Pause(true);
  const float before = ScriptProcessor::Process::m_var[9];
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(script.UpdateScript());
  EXPECT_EQ(ScriptProcessor::Process::m_var[9], before) << "the block waits while paused";
  frames(4);
  // The BGM plays on at half volume while the sound effect is paused outright.
  EXPECT_NEAR(soundkit::playerOf(SoundPlayer::kBgmHandle).volume, 0.5f, 1e-5f);
  EXPECT_TRUE(soundkit::playerOf(se).paused);
  script.Pause(false);
  frames(4);
  EXPECT_NEAR(soundkit::playerOf(SoundPlayer::kBgmHandle).volume, 1.0f, 1e-5f);
  EXPECT_FALSE(soundkit::playerOf(se).paused);
  EXPECT_EQ(control.pauses, (std::vector<bool>{true, false})) << "once each way";
  while (script.UpdateScript()) {
  }
  EXPECT_EQ(ScriptProcessor::Process::m_var[9], 2.0f);
  // The control is a local of this test and the script outlives it, so the link is cut before it
  // goes.
  script.SetFieldLinks({});
}

TEST_F(ScriptCommandsSoundTest, WithoutASoundFrontEveryCommandAdvances) {
  Main::SetSoundPlayer(nullptr);
  reg(0) = 5.0f;
  EXPECT_FALSE(run(" Mov r0, 1\n PlayBgm\n PlaySe\n Mov r0, 1\n Mov r1, 0\n StopSe\n"
                   " Mov r0, 64\n Mov r1, 0\n SetBgmVolume\n SetAllVolume\n SetStreamVolume\n GetNowBgmNo\n"))
      << "the block ends in its first frame";
  // The block itself last put 64 into r0, so the 0 comes from GetNowBgmNo.
  EXPECT_FLOAT_EQ(reg(0), 0.0f);
}

TEST_F(ScriptCommandsSoundTest, TheSecondTrackTakesItsCueAndFadeAndTheBgmResetsInAFrame) {
  struct Case {
    const char* cue;
    uint32_t id;
  };
  for (const Case& c : {Case{"2", 0x1000002u}, Case{"-3", 0x1000000u}}) {
    // Stops the track of the previous case, so the id read below belongs to this cue.
    run(" Mov r0, 0\n StopSubBgm\n");
    run(std::string(" Mov r0, ") + c.cue + "\n PlaySubBgm\n");
    EXPECT_EQ(sound().getBgmSubId(), c.id) << "cue " << c.cue << ": a negative cue is cue 0";
  }
  run(" Mov r0, 0\n StopSubBgm\n Mov r0, 1\n PlaySubBgm\n");
  sound().update();
  ASSERT_TRUE(sound().checkPlayBgmSub());
  run(" Mov r0, 30\n StopSubBgm\n");
  sound().update();
  EXPECT_TRUE(sound().checkPlayBgmSub()) << "still fading out";
  run(" Mov r0, 1\n PlaySubBgm\n");
  run(" Mov r0, 0\n StopSubBgm\n");
  sound().update();
  EXPECT_FALSE(sound().checkPlayBgmSub()) << "no frames: at once";

  run(" Mov r0, 1\n PlayBgm\n");
  sound().update();
  run(" Mov r0, 1\n Mov r1, 30\n DemoPauseBgm\n");
  sound().update();
  EXPECT_FALSE(soundkit::playerOf(SoundPlayer::kBgmHandle).paused) << "still fading out";
  // Resumes first, so that the pause seen below comes from the command without frames and not from
  // the earlier fade.
  run(" Mov r0, 0\n Mov r1, 0\n DemoPauseBgm\n");
  sound().update();
  run(" Mov r0, 1\n Mov r1, 0\n DemoPauseBgm\n");
  sound().update();
  EXPECT_TRUE(soundkit::playerOf(SoundPlayer::kBgmHandle).paused) << "no frames: paused at once";
  run(" Mov r0, 0\n Mov r1, 0\n DemoPauseBgm\n");
  sound().update();
  // The volume must be back at full, or the silence checked after ResetBgm would prove nothing.
  ASSERT_FLOAT_EQ(soundkit::playerOf(SoundPlayer::kBgmHandle).volume, 1.0f);
  run(" ResetBgm\n");
  sound().update();
  EXPECT_FLOAT_EQ(soundkit::playerOf(SoundPlayer::kBgmHandle).volume, 0.0f) << "silent within one frame";
}

TEST_F(ScriptCommandsSoundTest, ADelayedMusicalEffectWaitsItsFramesFirst) {
  // Counts starts of cue 1 rather than asking whether it plays, so a second start would show as
  // well.
  const auto started = [] {
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return std::count(ids.begin(), ids.end(), 0x1000001u);
  };
  run(" Mov r0, 1\n Mov r1, 4\n DelayPlayMe\n");
  for (int i = 0; i < 2; ++i) sound().update();
  EXPECT_EQ(started(), 0) << "still waiting";
  // Twelve updates in all lie well past the wait of 4, and the count must still be one.
  for (int i = 0; i < 10; ++i) sound().update();
  EXPECT_EQ(started(), 1);
}

}  // namespace
