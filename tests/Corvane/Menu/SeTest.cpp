#include "Corvane/Menu/Se.h"

#include <gtest/gtest.h>

#include <vector>

#include "../Sound/SoundFixture.h"
#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"

namespace {

namespace Se = Corvane::Menu::Se;

class MenuSeTest : public SoundFixture {
protected:
  void SetUp() override {
    SoundFixture::SetUp();
    soundkit::freshSoundPlayer();
  }
  void TearDown() override {
    Main::SetSoundPlayer(nullptr);
    SoundFixture::TearDown();
  }
};

TEST_F(MenuSeTest, IdsReadTheTableAndClampToItsEnds) {
  struct Case {
    int32_t id;
    uint32_t number;
  };
  const Case cases[] = {{Se::Decide, 16777933}, {Se::Cancel, 16777934}, {Se::Close, 16777934},
                        {Se::Recovery, 16777512}, {Se::UseItem, 16777512}, {Se::MoneyClink, 16781345},
                        {-5, 16777933},           {25, 16781345}};
  for (const Case& c : cases) EXPECT_EQ(Se::getSeId(static_cast<Se::eID>(c.id)), c.number) << c.id;
}

TEST_F(MenuSeTest, PlaySeIsSilentForNoneAndPlaysTheNearestEntryOutside) {
  Se::playSe(Se::None);
  EXPECT_TRUE(soundkit::startedIds().empty());
  Se::playSe(static_cast<Se::eID>(25));
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{16781345});
}

TEST_F(MenuSeTest, SameSoundCheckSkipsASoundStillPlaying) {
  Se::playSe(Se::Decide, true);
  Se::playSe(Se::Decide, true);
  EXPECT_EQ(soundkit::startedIds().size(), 1u);
  EXPECT_TRUE(Se::checkPlaySame(Se::Decide));
  Se::playSe(Se::Decide, false);
  EXPECT_EQ(soundkit::startedIds().size(), 2u);
}

TEST_F(MenuSeTest, CancelAndCloseShareOneSound) {
  Se::playCancel();
  Se::playClose();
  Se::playMoneyClink();
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{16777934, 16777934, 16781345}));
}

TEST_F(MenuSeTest, VolumeReachesThePlayingSound) {
  Se::setVolume(Se::Select, 0.5f, 0);  // not playing: nothing to change
  Se::playSelect();
  SoundPlayer* sp = Main::SoundPlayer();
  const int handle = sp->getPlaySameHandle(Se::getSeId(Se::Select));
  ASSERT_NE(handle, SoundPlayer::kNoHandle);
  sp->update();
  const float before = soundkit::playerOf(handle).volume;
  Se::setVolume(Se::Select, 0.5f, 0);
  sp->update();
  EXPECT_NE(soundkit::playerOf(handle).volume, before);
}

}  // namespace
