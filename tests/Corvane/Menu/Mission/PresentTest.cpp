/*
 * Plays the present's opening in its special and standard forms and checks which nodes show, which
 * sounds start and when the opening ends. open builds the screen and calls setup once it is in the
 * scene; run then steps the engine, the present and the sound player together. The sound counts
 * cover what has started since the last reset, so a loop over both forms must reset the player and
 * the call list each time.
 */
#include "Corvane/Menu/Mission/Present.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Tovix2dEx/Animation/AnimationManager.h"

namespace {

using Corvane::Menu::Mission::Present;

constexpr uint32_t kOpenSe = 16777593;
constexpr uint32_t kSpecialMe = 16777260;
constexpr uint32_t kStandardMe = 16777595;

int count(uint32_t id) {
  const std::vector<uint32_t> ids = soundkit::startedIds();
  return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

class PresentTest : public MenuWidgetTest {
protected:
  void TearDown() override {
    // Takes the present out of the scene while the engine still runs, also when a failed check
    // left a test halfway.
    if (present != nullptr) present->removeFromParent();
    present = nullptr;
    MenuWidgetTest::TearDown();
  }
  // The game's frame: the engine, the screen's update, then the sound player's (which starts
  // a musical effect a frame after it was asked for).
  void run(float seconds) {
    const float frameTime = tovix2d::Director::getInstance()->getAnimationInterval();
    // Rounds to the nearest whole frame, as plain truncation could lose one to float error. At
    // 1/60 s a frame, 4.2 s gives 252 frames and 0.2 s gives 12.
    const int n = static_cast<int>(seconds / frameTime + 0.5f);
    for (int i = 0; i < n; ++i) {
      frame();
      present->update();
      if (::SoundPlayer* sound = Main::SoundPlayer()) sound->update();
    }
  }
  void open(bool special) {
    present = Present::create(special);
    scene->addChild(present.get());
    present->setup();
  }
  tovix2d::RefPtr<Present> present;
};

TEST_F(PresentTest, EachFormPlaysItsOpeningAndItsMusicOnceFromFourPointThreeSeconds) {
  struct Case {
    bool special;
    uint32_t me;
    uint32_t otherMe;
    const char* shown;
    const char* hidden;
  };
  const Case cases[] = {{true, kSpecialMe, kStandardMe, "node_present_anime01", "node_present_anime02"},
                        {false, kStandardMe, kSpecialMe, "node_present_anime02", "node_present_anime01"}};
  for (const Case& c : cases) {
    soundkit::freshSoundPlayer();
    crikit::clearCalls();
    open(c.special);
    EXPECT_EQ(count(kOpenSe), 1) << c.special;
    EXPECT_TRUE(Tovix2dEx::child(*present, c.shown).isVisible());
    EXPECT_FALSE(Tovix2dEx::child(*present, c.hidden).isVisible());
    EXPECT_FALSE(Tovix2dEx::child(*present, "node_next_tap").isVisible());
    run(4.2f);
    EXPECT_EQ(count(c.me), 0) << c.special;
    // Brings the total to 4.4 s, so the start is caught between 4.2 and 4.4 s, with room for the
    // frame the player adds.
    run(0.2f);
    EXPECT_EQ(count(c.me), 1) << c.special;
    // Both sides are bools: the special form must have the clip and the standard form must not.
    EXPECT_EQ(present->animationManager()->getAnimateClip(&Tovix2dEx::child(*present, "node_present_anime01"),
                                                          "w_present") != nullptr,
              c.special)
        << "the special present shines with its music";
    run(2.0f);
    EXPECT_EQ(count(c.me), 1) << "once only";
    EXPECT_EQ(count(c.otherMe), 0);
    EXPECT_EQ(count(kOpenSe), 1);
    present->removeFromParent();
    present = nullptr;
  }
}

TEST_F(PresentTest, OpeningEndsWithItsClipWhateverThePromptShows) {
  open(false);
  EXPECT_FALSE(present->isOpeningEnded());
  run(1.0f);
  present->showNextTap();
  EXPECT_TRUE(Tovix2dEx::child(*present, "node_next_tap").isVisible());
  // 1.0 + 3.8 = 4.8 s, just short of the clip's end; the next 0.4 s reaches 5.2 s, just past it.
  run(3.8f);
  EXPECT_FALSE(present->isOpeningEnded()) << "the sample opening lasts 5 s";
  run(0.4f);
  EXPECT_TRUE(present->isOpeningEnded());
  run(1.0f);
  EXPECT_TRUE(present->isOpeningEnded()) << "the looping prompt does not restart it";
}

}  // namespace
