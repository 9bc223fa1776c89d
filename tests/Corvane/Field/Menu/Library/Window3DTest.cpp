/*
 * Checks the library's 3D window, a modal on the front layer with an optional close button, and
 * the player figure that can be shown in it. Tests open the window through the fixture, press the
 * button or the back key, and count the callbacks. A press takes effect at once but the window
 * leaves its layer some frames later, so the tests run frames before they look for its absence.
 */
#include "Corvane/Field/Menu/Library/Window3D.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Corvane/Field/Menu/Library/Top/ViewPlayer.h"
#include "App/StaticInstance.h"
#include "Corvane/System/BackKeyCallback.h"
#include "LibraryPageFixture.h"
#include "Resource/Manager.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/base/Director.h"

namespace {

using Corvane::Field::Menu::Library::Window3D;
using Corvane::Field::Menu::Library::Top::ViewPlayer;

class Window3DTest : public LibraryPageTest {
protected:
  // The player window shows the hero's figures.
  static void SetUpTestSuite() {
    // The sample files and models are built once for the whole suite, after the base has done its
    // own setup.
    LibraryPageTest::SetUpTestSuite();
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-library-pages-", {"files", "models"}, &s_root));
  }
  void SetUp() override {
    LibraryPageTest::SetUp();
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  }
  // The window is closed while the base fixture and the resource manager still exist, and the
  // frames let its removal finish. The locals of a test are gone by now, so a test whose close
  // callback captures one closes the window itself.
  void TearDown() override {
    if (window != nullptr) window->close();
    window = nullptr;
    frames(5);
    LibraryPageTest::TearDown();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
  }
  Window3D& open(std::vector<Window3D::eButton> buttons) {
    window = Window3D::createAndAddToFront2DLayer(std::move(buttons), false);
    frame();
    return *window;
  }
  tovix2d::Node& closeButton() { return Tovix2dEx::child(*window->backdrop(), "btn_modal_close_01"); }
  // Counts the close sounds started so far. The number is not reset between calls, so a test
  // compares it before and after.
  static int closeSounds() {
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Close)));
  }

  // Holds the window after it has left its layer, which lets a test still ask for its parent.
  tovix2d::RefPtr<Window3D> window;
};

// With no buttons the back key has nothing to press and the window stays. Calling close() directly
// still works, and a second call must not run the callback again.
TEST_F(Window3DTest, WithoutACloseButtonTheBackKeyDoesNothing) {
  Window3D& w = open({});
  EXPECT_FALSE(closeButton().isVisible());
  // In front of its layer, its contents at the middle of the screen.
  EXPECT_EQ(w.getLocalZOrder(), 1);
  ASSERT_FALSE(w.backdrop()->getChildren().empty());
  const tovix2d::Size screen = tovix2d::Director::getInstance()->getWinSize();
  EXPECT_FLOAT_EQ(w.backdrop()->getChildren().back()->getPositionX(), screen.width / 2);
  EXPECT_FLOAT_EQ(w.backdrop()->getChildren().back()->getPositionY(), screen.height / 2);
  int closes = 0;
  w.setCloseCallback([&] { ++closes; });
  pressBackKey();
  frames(30);
  EXPECT_NE(w.getParent(), nullptr);
  w.close();
  w.close();
  EXPECT_EQ(closes, 1) << "the close callback runs once";
  EXPECT_EQ(w.getParent(), nullptr);
}

// No frame runs between the release and the first checks: the sound and the callback belong to the
// release itself, while the window is still attached. In that gap a second tap must be ignored, or
// the callback would run twice.
TEST_F(Window3DTest, ATapPlaysTheCloseSoundAtOnceTakesNoSecondTapAndClosesAfterTheRelease) {
  Window3D& w = open({Window3D::Close});
  ASSERT_TRUE(closeButton().isVisible());
  int presses = 0;
  int closes = 0;
  w.setCallback([&](Window3D&, Window3D::eButton b) {
    EXPECT_EQ(b, Window3D::Close);
    ++presses;
  });
  w.setCloseCallback([&] { ++closes; });
  const int before = closeSounds();
  down(1, middle(closeButton()));
  frame();
  up(1, middle(closeButton()));
  EXPECT_EQ(closeSounds() - before, 1) << "at once";
  EXPECT_EQ(presses, 1);
  EXPECT_NE(w.getParent(), nullptr) << "the release action runs first";
  tapNode(closeButton());
  EXPECT_EQ(presses, 1) << "no second tap";
  frames(30);
  EXPECT_EQ(w.getParent(), nullptr);
  EXPECT_EQ(closes, 1);
}

TEST_F(Window3DTest, TheBackKeyPressesAVisibleCloseButton) {
  Window3D& w = open({Window3D::Close});
  int presses = 0;
  w.setCallback([&](Window3D&, Window3D::eButton) { ++presses; });
  // A menu's handler one level below, set after the window opened, does not take the key from it.
  int below = 0;
  std::unique_ptr<Corvane::System::BackKeyCallback> menu = Corvane::System::BackKeyCallback::create();
  menu->set([&] { ++below; }, 3);
  menu->enable();
  // Both handlers are enabled, so the key goes to the one with the higher level and not to the one
  // set last.
  pressBackKey();
  frames(30);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(w.getParent(), nullptr);
}

// Enabling the button again must bring back both its white colour and its taps.
TEST_F(Window3DTest, ADisabledCloseButtonIsGreyAndTakesNoTap) {
  Window3D& w = open({Window3D::Close});
  int presses = 0;
  w.setCallback([&](Window3D&, Window3D::eButton) { ++presses; });
  w.setButtonEnable(Window3D::Close, false);
  EXPECT_NE(closeButton().getColor(), tovix2d::Color3B::WHITE);
  tapNode(closeButton());
  EXPECT_EQ(presses, 0);
  w.setButtonEnable(Window3D::Close, true);
  EXPECT_EQ(closeButton().getColor(), tovix2d::Color3B::WHITE);
  tapNode(closeButton());
  EXPECT_EQ(presses, 1);
  // A value that has no button throws instead of being accepted silently.
  EXPECT_THROW(w.setButtonSe(static_cast<Window3D::eButton>(1), Corvane::Menu::Se::Decide), std::out_of_range);
}

TEST_F(Window3DTest, HiddenContentsShowAgainAsTheyWereWhenTheTimeRunsOut) {
  Window3D& w = open({Window3D::Close});
  tovix2d::Node& contents = *w.backdrop()->getChildren().front();
  const uint8_t opacity = w.backdrop()->getOpacity();
  // Stops the engine from updating the window, so the time advances by the two calls below and
  // nothing else.
  w.unscheduleUpdate();
  w.hideContentsFor(0.5f);
  EXPECT_EQ(w.backdrop()->getOpacity(), 0);
  EXPECT_FALSE(contents.isVisible());
  w.update(0.3f);
  EXPECT_FALSE(contents.isVisible());
  // The two steps add up to 0.6 seconds, past the 0.5 asked for; after the first, at 0.3, the
  // contents were still hidden. The opacity returns to the value read before hiding.
  w.update(0.3f);
  EXPECT_TRUE(contents.isVisible());
  EXPECT_EQ(w.backdrop()->getOpacity(), opacity);
}

TEST_F(Window3DTest, TenTapsAfterAChangeOfClothesPlayPosesOneToFiveTwice) {
  tovix2d::Node* area = tovix2d::Node::create();
  area->setContentSize(tovix2d::Size(300, 400));
  area->setPosition(tovix2d::Vec2(400, 300));
  scene->addChild(area);
  tovix2d::RefPtr<ViewPlayer> figure = ViewPlayer::create(*area);
  area->addChild(figure.get());
  EXPECT_EQ(figure->getEnvironment(), "3D/map/menu/profile/ProfileEnv_L.json");
  EXPECT_FLOAT_EQ(figure->m_effectScale, 0.25f);
  EXPECT_FLOAT_EQ(figure->m_cameraPosition.z, 23.0f);
  // This tap comes before the change of clothes and must not shift the poses, which start again at
  // 1 for the new figure.
  tapNode(*area);
  figure->changeClothes(4);
  EXPECT_EQ(figure->getOutfit(), 4);
  // The new figure stands on the third frame.
  frames(3);
  ASSERT_NE(figure->getModel(), nullptr);
  // Animations played up to here are skipped, so that the comparison sees what the ten taps added.
  // After pose 5 the sequence goes back to 1.
  const std::size_t before = figure->getAnimations().size();
  for (int i = 0; i < 10; ++i) tapNode(*area);
  const std::vector<int32_t> poses(figure->getAnimations().begin() + static_cast<std::ptrdiff_t>(before),
                                   figure->getAnimations().end());
  EXPECT_EQ(poses, (std::vector<int32_t>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
  area->removeFromParent();
}

}  // namespace
