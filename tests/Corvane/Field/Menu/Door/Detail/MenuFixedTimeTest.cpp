/*
 * Steps a pinned clock to show that the menu time stands still while a Freeze lives and runs again
 * once the last one is gone.
 */
#include "Corvane/Field/Menu/Door/Detail/MenuFixedTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "PinnedClock.h"

namespace {

int seconds(const tovix2d::Date& d) { return (d.hour * 60 + d.minute) * 60 + d.second; }

TEST(MenuFixedTime, NothingTicksWhileFrozenAndTheClosingMenuReleasesIt) {
  soundkit::PinnedClock clock;
  const int start = seconds(MenuFixedTime::GetTime());
  clock.advanceMs(2000);
  EXPECT_EQ(seconds(MenuFixedTime::GetTime()), start + 2);
  {
    MenuFixedTime::Freeze door;
    clock.advanceMs(5000);
    EXPECT_EQ(seconds(MenuFixedTime::GetTime()), start + 2);
    {
      auto tab = std::make_unique<MenuFixedTime::Freeze>();  // a tab opened over the door
      // Taking a second hold brings the frozen reading up to date: 2 s before the door plus the 5
      // s under it give 7. The 3 s that follow show only after both holds are gone, as 10.
      EXPECT_EQ(seconds(MenuFixedTime::GetTime()), start + 7);
      clock.advanceMs(3000);
      tab.reset();
    }
    EXPECT_TRUE(MenuFixedTime::IsPaused()) << "the door still holds it";
    EXPECT_EQ(seconds(MenuFixedTime::GetTime()), start + 7);
  }
  EXPECT_FALSE(MenuFixedTime::IsPaused());
  EXPECT_EQ(seconds(MenuFixedTime::GetTime()), start + 10);
  MenuFixedTime::SetPause(false);  // an extra release changes nothing
  MenuFixedTime::SetPause(true);
  EXPECT_TRUE(MenuFixedTime::IsPaused());
  MenuFixedTime::SetPause(false);
  EXPECT_FALSE(MenuFixedTime::IsPaused());
}

}  // namespace
