/*
 * Checks the one shared sound system: how its users switch the kit's data on and off, how master
 * volumes reach the kit's categories and how background and foreground are passed on. The kit
 * comes up with the system itself, but its registered data and voice pool last only from the first
 * user's init to the last user's removeData. The system outlives each test, so a test gives up the
 * users it took on before it ends.
 */
#include "Corvane/Sound/System.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvane/Sound/SoundData.h"
#include "SoundFixture.h"

namespace {

using Corvane::Sound::System;

// First in this program: no sound set has used the system yet.
TEST(SoundSystemStartTest, TheKitComesUpWithTheSystemAndTheVolumesStartAtZero) {
  // Clearing first leaves only the calls made by this getInstance in the log. Had the system been
  // created earlier, there would be no create call and at(0) would throw.
  crikit::clearCalls();
  System& system = System::getInstance();
  EXPECT_EQ(system.getMasterVolumeBGM(), 0.0f);
  EXPECT_EQ(system.getMasterVolumeSE(), 0.0f);
  const crikit::KitView kit = crikit::state();
  EXPECT_TRUE(kit.up);
  EXPECT_FALSE(kit.acf_registered);
  EXPECT_EQ(crikit::callsOf("LibraryContext::create").at(0).args,
            "form 8 8000000 0 0 8 hca-mx voices 10 rate 48000 output 48000 voice-limit groups 1 categories 46 "
            "per playback 4 follow engine 0");
  EXPECT_EQ(system.getAcbHandle(nullptr), nullptr);
  EXPECT_FALSE(system.loadData(nullptr));
}

// Not built on SoundFixture, which holds a user for the whole test and would hide the first user's
// arrival and the last one's departure.
class SoundSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    crikit::clearCalls();
  }
  soundkit::PinnedClock clock;
};

TEST_F(SoundSystemTest, TheFirstUserRegistersTheKitsDataAndTheLastFreesIt) {
  System& system = System::getInstance();
  system.init(System::kUserSoundSet);
  // The same user twice counts once: the three init calls are undone below by two removeData
  // calls, one for each user.
  system.init(System::kUserSoundSet);
  system.init(static_cast<System::User>(2));
  EXPECT_EQ(crikit::callsOf("criAtomEx_RegisterAcfFile").size(), 1u);
  EXPECT_EQ(crikit::callsOf("criAtomExVoicePool_AllocateStandardVoicePool").at(0).args,
            "id 0 voices 10 channels 2 rate 48000 streaming 1 renderer 2 latency 0");
  EXPECT_TRUE(crikit::state().acf_registered);
  EXPECT_EQ(system.getMasterVolumeBGM(), 1.0f);
  EXPECT_TRUE(crikit::callsOf("criAtomExCategory_SetVolumeById").empty()) << "1.0 is not sent";
  EXPECT_TRUE(system.loadData(Corvane::Sound::findSoundInfo(0x6000000)));
  EXPECT_EQ(system.getLoadCueSize(), 1);
  EXPECT_NE(system.getAcbHandle(Corvane::Sound::findSoundInfo(0x6000000)), nullptr);

  system.removeData(System::kUserSoundSet);
  EXPECT_TRUE(crikit::state().acf_registered) << "one user remains";
  EXPECT_EQ(system.getLoadCueSize(), 1);
  system.removeData(static_cast<System::User>(2));
  const crikit::KitView kit = crikit::state();
  EXPECT_FALSE(kit.acf_registered);
  EXPECT_EQ(kit.voice_pools, 0);
  EXPECT_TRUE(kit.sheets.empty());
  EXPECT_EQ(system.getLoadCueSize(), 0);
}

TEST_F(SoundSystemTest, MasterVolumesAreClampedAndSentOnlyWhenTheyChange) {
  System& system = System::getInstance();
  system.init(System::kUserSoundSet);
  struct Case {
    bool bgm;
    float volume;
    float stored;
    bool sent;
  };
  // Each row starts from the volume left by the rows before it, so their order matters. The
  // comparison comes after the clamp: in the first row 1.7 becomes the 1.0 that init had set and
  // nothing is sent, while in the fourth it replaces 0.5 and is sent.
  const Case cases[] = {
      {true, 1.7f, 1.0f, false}, {true, 0.5f, 0.5f, true},  {true, 0.5f, 0.5f, false},
      {true, 1.7f, 1.0f, true},  {true, 1.0f, 1.0f, false}, {false, -0.2f, 0.0f, true},
      {false, 0.25f, 0.25f, true},
  };
  for (const Case& c : cases) {
    crikit::clearCalls();
    if (c.bgm) {
      system.setMasterVolumeBGM(c.volume);
    } else {
      system.setMasterVolumeSE(c.volume);
    }
    EXPECT_EQ(c.bgm ? system.getMasterVolumeBGM() : system.getMasterVolumeSE(), c.stored) << c.volume;
    const auto sent = crikit::callsOf("criAtomExCategory_SetVolumeById");
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.volume;
    if (c.sent) {
      EXPECT_EQ(crikit::categoryVolume(c.bgm ? 0 : 1), c.stored) << c.volume;
      EXPECT_TRUE(sent[0].error.empty()) << sent[0].error;
    }
  }
  system.removeData(System::kUserSoundSet);
}

TEST_F(SoundSystemTest, BackgroundAndForegroundReachTheKit) {
  System::getInstance().onApplicationDidEnterBackground();
  EXPECT_TRUE(crikit::state().background);
  System::getInstance().onApplicationWillEnterForeground();
  EXPECT_FALSE(crikit::state().background);
}

}  // namespace
