/*
 * Checks that menu sound ids lead to the right sound numbers and that playing them starts those
 * sounds. The expected numbers are written out in the first test; the longer tables further down
 * compare with getSeId instead, so they lean on that test. What was played is read back through
 * soundkit::startedIds(), which lists the starts in order with repeats kept. The tests count on
 * that list being empty when they begin.
 */
#include "Corvane/Menu/Se.h"

#include <gtest/gtest.h>

#include <vector>

#include "../Sound/SoundFixture.h"
#include "App/MainSlots.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Sound/SoundPlayer.h"

namespace {

namespace Se = Corvane::Menu::Se;

class MenuSeTest : public SoundFixture {
protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // Comes after the base set-up; TearDown runs the other way round and takes the player out of
    // Main before the base class cleans up.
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
  // Two pairs share a number: Cancel with Close, and Recovery with UseItem. The last two rows lie
  // outside the table: -5 gives Decide's number, 16777933, and 25 gives MoneyClink's, 16781345.
  const Case cases[] = {{Se::Decide, 16777933},
                        {Se::Select, 16777936},
                        {Se::Cancel, 16777934},
                        {Se::Close, 16777934},
                        {Se::Ng, 16777935},
                        {Se::OpenWindow, 16777938},
                        {Se::Equip, 16777944},
                        {Se::NumericalSelect, 16777945},
                        {Se::SkillSet, 16777946},
                        {Se::PageFeed, 16777937},
                        {Se::NaviMapStart, 16777954},
                        {Se::MonsterSet, 16777947},
                        {Se::Recovery, 16777512},
                        {Se::UseItem, 16777512},
                        {Se::ChangeCommandGroup, 16777953},
                        {Se::ItemGet, 16777943},
                        {Se::GestureIconSelect, 16781343},
                        {Se::CrestCouplingDemoStart, 16781344},
                        {Se::PageSwitching, 16777951},
                        {Se::MoneyClink, 16781345},
                        {-5, 16777933},
                        {25, 16781345}};
  for (const Case& c : cases) EXPECT_EQ(Se::getSeId(static_cast<Se::eID>(c.id)), c.number) << c.id;
}

TEST_F(MenuSeTest, PlaySeIsSilentForNoneAndPlaysTheNearestEntryOutside) {
  // None is kept apart from ids that are merely out of range: it starts nothing, while 25 is
  // clamped and plays the last entry.
  Se::playSe(Se::None);
  EXPECT_TRUE(soundkit::startedIds().empty());
  Se::playSe(static_cast<Se::eID>(25));
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{16781345});
}

TEST_F(MenuSeTest, SameSoundCheckSkipsASoundStillPlaying) {
  Se::playSe(Se::Decide, true);
  // No update runs between the calls, so the first sound still counts as playing and this start is
  // dropped. With false below, the same sound starts once more, which makes two.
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

// Each shortcut plays its own id's sound at once, with no same-sound check.
TEST_F(MenuSeTest, EachShortcutPlaysItsIdsSound) {
  struct Case {
    // A plain function pointer, so a shortcut that gained a parameter, even one with a default,
    // would no longer fit this table.
    void (*play)();
    Se::eID id;
  };
  const Case cases[] = {{Se::playDecide, Se::Decide},
                        {Se::playSelect, Se::Select},
                        {Se::playCancel, Se::Cancel},
                        {Se::playClose, Se::Close},
                        {Se::playNG, Se::Ng},
                        {Se::playOpenWindow, Se::OpenWindow},
                        {Se::playEquip, Se::Equip},
                        {Se::playNumericalSelect, Se::NumericalSelect},
                        {Se::playSkillSet, Se::SkillSet},
                        {Se::playPageFeed, Se::PageFeed},
                        {Se::playNaviMapStart, Se::NaviMapStart},
                        {Se::playMonsterSet, Se::MonsterSet},
                        {Se::playRecovery, Se::Recovery},
                        {Se::playUseItem, Se::UseItem},
                        {Se::playChangeCommandGroup, Se::ChangeCommandGroup},
                        {Se::playItemGet, Se::ItemGet},
                        {Se::playGestureIconSelect, Se::GestureIconSelect},
                        {Se::playCrestCouplingDemoStart, Se::CrestCouplingDemoStart},
                        {Se::playPageSwitching, Se::PageSwitching},
                        {Se::playMoneyClink, Se::MoneyClink}};
  std::vector<uint32_t> want;
  for (const Case& c : cases) {
    // Played twice in a row: the 20 rows must give 40 starts, and a same-sound check would drop
    // the second of each pair.
    c.play();
    c.play();
    want.push_back(Se::getSeId(c.id));
    want.push_back(Se::getSeId(c.id));
  }
  EXPECT_EQ(soundkit::startedIds(), want);
}

// The menu base's own ten sounds are the same sounds as the ids of the same names.
TEST_F(MenuSeTest, MenuBaseSoundsAreTheSameAsTheIdsOfTheirNames) {
  using Corvane::Menu::Base;
  struct Case {
    // Two separate enums, paired here by name. The ten numbers all differ and each is played once,
    // so this test does not show whether playMenuSe makes a same-sound check.
    Base::eMenuSe se;
    Se::eID id;
  };
  const Case cases[] = {{Base::PageFeed, Se::PageFeed}, {Base::Ng, Se::Ng},
                        {Base::Decide, Se::Decide},     {Base::Cancel, Se::Cancel},
                        {Base::Select, Se::Select},     {Base::OpenWindow, Se::OpenWindow},
                        {Base::NumericalSelect, Se::NumericalSelect}, {Base::Equip, Se::Equip},
                        {Base::SkillSet, Se::SkillSet}, {Base::ItemGet, Se::ItemGet}};
  std::vector<uint32_t> want;
  for (const Case& c : cases) {
    Base::playMenuSe(c.se);
    want.push_back(Se::getSeId(c.id));
  }
  EXPECT_EQ(soundkit::startedIds(), want);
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
  // The volume is read after an update both times. The test asks that it differs from the earlier
  // value, not that it equals 0.5.
  sp->update();
  EXPECT_NE(soundkit::playerOf(handle).volume, before);
}

}  // namespace
