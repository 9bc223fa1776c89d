#include "Graphics/MotionParam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Graphics/EffectManager.h"
#include "SoundFixture.h"
#include "romgen/EffectParamWriter.h"

namespace {

using Writer = romgen::EffectParamWriter;

// A record as the data builder writes it, so unused commands are what files hold.
MOTPRM record(const std::vector<Writer::Command>& commands) {
  Writer::Record r;
  r.commands = commands;
  const std::vector<unsigned char> bytes = Writer::recordBytes(r);
  MOTPRM p;
  std::memcpy(&p, bytes.data(), sizeof p);
  return p;
}

TEST(MotionParamTest, CommandQueriesOverKindAndFrame) {
  const MOTPRM hits = record({{10, 1, 0}, {30, 1, 0}, {20, 1, 0}, {25, 2, 7}});
  struct Case {
    unsigned short kind;
    int from;
    int apply;
  };
  const Case cases[] = {{1, 0, 10}, {1, 15, 20}, {1, 20, 20}, {1, 31, -1}, {2, 0, 25}, {3, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(MotionParam::GetCmdApplyFrame(&hits, c.kind, c.from), c.apply) << c.kind << " from " << c.from;
  }
  EXPECT_EQ(MotionParam::GetCmdLastFrame(&hits, 1), 30);
  EXPECT_EQ(MotionParam::GetCmdNum(&hits, 1), 3);
  EXPECT_EQ(MotionParam::GetCmdLastFrame(&hits, 3), 0) << "no command of the kind";
  EXPECT_EQ(MotionParam::GetCmdNum(&hits, 3), 0);

  const MOTPRM atEnd = record({{65535, 1, 0}});
  EXPECT_EQ(MotionParam::GetCmdApplyFrame(&atEnd, 1, 0), -1) << "frame 65535 reads as none";

  EXPECT_EQ(MotionParam::GetCmdApplyFrame(nullptr, 1, 0), -1);
  EXPECT_EQ(MotionParam::GetCmdLastFrame(nullptr, 1), 0);
  EXPECT_EQ(MotionParam::GetCmdNum(nullptr, 1), 0);
}

class MotionParamSoundTest : public SoundFixture {
protected:
  void TearDown() override {
    Main::SetSoundPlayer(nullptr);
    SoundFixture::TearDown();
  }
};

TEST_F(MotionParamSoundTest, SoundsOfTheFramePlayInCommandOrder) {
  constexpr uint32_t kSeA = 0x1000051;
  constexpr uint32_t kSeB = 0x1000050;
  const MOTPRM p = record({{8, 2, kSeA}, {9, 2, 0x1000052}, {8, 1, 0x1000053}, {8, 2, 0}, {8, 2, kSeB}});

  MotionParam::SoundPlay(&p, 8);  // before the game's sound player exists: nothing, no crash
  EXPECT_TRUE(soundkit::startedIds().empty());

  Main::SetSoundPlayer(std::make_unique<SoundPlayer>());
  crikit::clearCalls();
  MotionParam::SoundPlay(&p, 8);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{kSeA, kSeB}))
      << "only sound commands of the frame, sound 0 plays nothing";
  MotionParam::SoundPlay(nullptr, 8);
  EXPECT_EQ(soundkit::startedIds().size(), 2u);
  // Sound 0 does not even take a voice from the player (which could cut another sound).
  const MOTPRM silent = record({{8, 2, 0}});
  crikit::clearCalls();
  MotionParam::SoundPlay(&silent, 8);
  EXPECT_TRUE(crikit::calls().empty());
}

// The effect manager's sound command: a sound still playing from the last time is cut off
// before it plays again, so one effect never stacks its own sound.
TEST_F(MotionParamSoundTest, EffectSoundCommandStopsThenPlaysItsSound) {
  constexpr uint32_t kSe = 0x1000051;
  const MOTPRM_FRMPRM entry{10, 3, kSe};
  EffectManager::CommandStream(nullptr, 1, &entry);  // no sound player yet: nothing
  EXPECT_TRUE(soundkit::startedIds().empty());

  Main::SetSoundPlayer(std::make_unique<SoundPlayer>());
  crikit::clearCalls();
  EffectManager::CommandStream(nullptr, 1, &entry);
  ASSERT_EQ(soundkit::startedIds(), std::vector<uint32_t>{kSe});
  const int first = soundkit::started().front().player;
  crikit::clearCalls();
  EffectManager::CommandStream(nullptr, 1, &entry);
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{kSe});
  bool stoppedBeforePlaying = false;
  for (const crikit::Call& c : crikit::calls()) {
    if (std::string(c.fn) == "criAtomExPlayer_Prepare") break;
    if (std::string(c.fn) == "criAtomExPlayer_Stop" && c.player == first) stoppedBeforePlaying = true;
  }
  EXPECT_TRUE(stoppedBeforePlaying) << "the first play is stopped before the second starts";
}

}  // namespace
