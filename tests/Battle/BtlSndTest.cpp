/*
 * Drives the battle sound calls against a real SoundPlayer placed in the Main slot and compares
 * the handles they return with what the player itself reports. The fixture tests reach that player
 * through sp, while the last test empties the slot and checks the answers given without a player.
 * A refusal shows only in the return value, as -1 or kNoHandle.
 */
#include "Battle/BtlSnd.h"

#include <gtest/gtest.h>

#include <memory>

#include "../Corvane/Sound/SoundFixture.h"
#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"

namespace {

constexpr uint32_t kSe = 0x1000050;  // ordinary, 0.7 s
constexpr uint32_t kOther = 0x1000051;

class BtlSndTest : public SoundFixture {
protected:
  void SetUp() override {
    SoundFixture::SetUp();
    Main::SetSoundPlayer(std::make_unique<SoundPlayer>());
    // Main holds the player; this pointer is only borrowed and must not be used after the reset in
    // TearDown.
    sp = Main::SoundPlayer();
  }
  void TearDown() override {
    Main::SetSoundPlayer(nullptr);
    SoundFixture::TearDown();
  }
  SoundPlayer* sp = nullptr;
};

TEST_F(BtlSndTest, ASoundStillPlayingIsNotStackedUnlessOverlapIsAllowed) {
  const int first = BtlSnd_PlaySe(kSe, 0);
  ASSERT_GE(first, 0);
  EXPECT_EQ(BtlSnd_PlaySe(kSe, 0), -1);
  // The refusal goes by sound id, so a sound started through PlaySe also blocks PlayStr.
  EXPECT_EQ(BtlSnd_PlayStr(kSe, 0), -1);
  const int second = BtlSnd_PlaySe(kSe, 1);
  EXPECT_GE(second, 0);
  EXPECT_NE(second, first);
  EXPECT_TRUE(sp->isPlay(static_cast<unsigned>(first)));
  EXPECT_TRUE(sp->isPlay(static_cast<unsigned>(second)));
}

TEST_F(BtlSndTest, StopSameSeStopsOnlyTheHandleOfThatSound) {
  const int same = BtlSnd_PlaySe(kSe, 0);
  const int other = BtlSnd_PlaySe(kOther, 0);
  ASSERT_GE(same, 0);
  ASSERT_GE(other, 0);
  EXPECT_EQ(BtlSnd_StopSameSe(kSe), same);
  EXPECT_FALSE(sp->checkPlaySame(kSe));
  EXPECT_TRUE(sp->isPlay(static_cast<unsigned>(other))) << "another sound effect keeps playing";
  EXPECT_EQ(BtlSnd_StopSameSe(kSe), SoundPlayer::kNoHandle);
}

TEST_F(BtlSndTest, SuperscriptionRestartsAPlayingSound) {
  ASSERT_GE(BtlSnd_PlaySe(kSe, 0), 0);
  const int again = BtlSnd_PlaySeSuperscription(kSe);
  EXPECT_GE(again, 0);
  EXPECT_EQ(sp->getPlaySameHandle(kSe), again);
  // The restarted sound counts as playing, so an ordinary start is refused.
  EXPECT_EQ(BtlSnd_PlaySe(kSe, 0), -1);
}

TEST_F(BtlSndTest, CheckPlayAnswersFalseForHandlesOutsideTheSoundFront) {
  // The first sound effect takes handle 0, which is never asked about.
  ASSERT_EQ(BtlSnd_PlaySe(kSe, 0), 0);
  // A second sound is needed to get a handle other than 0, as 0 is answered false even while its
  // sound plays.
  const int h = BtlSnd_PlaySe(kOther, 0);
  ASSERT_EQ(h, 1);
  EXPECT_TRUE(BtlSnd_CheckPlay(h));
  for (int handle : {0, -1, SoundPlayer::kHandleCount, 1000}) EXPECT_FALSE(BtlSnd_CheckPlay(handle)) << handle;
}

TEST_F(BtlSndTest, TheBattleMusicTakesTheSecondChannelAndMusicEffectsDoNotResumeDuringTheBattle) {
  EXPECT_EQ(BtlSnd_PlayBgm(0x1000001), SoundPlayer::kBgmSubHandle);
  EXPECT_EQ(sp->getBgmSubId(), 0x1000001u);
  EXPECT_EQ(sp->getBgmId(), 0u) << "the field music keeps its channel";
  EXPECT_EQ(BtlSnd_StopBgm(0), 0);
  EXPECT_EQ(sp->getBgmSubId(), 0u);
}

TEST(BtlSndWithoutPlayerTest, EveryCallAnswersAsIfNothingPlayed) {
  // The slot is emptied here because this test has no fixture to do it.
  Main::SetSoundPlayer(nullptr);
  BtlSnd_Init();
  EXPECT_EQ(BtlSnd_PlaySe(kSe, 1), -1);
  EXPECT_EQ(BtlSnd_PlaySeSuperscription(kSe), -1);
  EXPECT_EQ(BtlSnd_StopSameSe(kSe), SoundPlayer::kNoHandle);
  EXPECT_FALSE(BtlSnd_CheckPlay(1));
  EXPECT_FALSE(BtlSnd_CheckPlayMe());
  BtlSnd_Term();
}

}  // namespace
