/*
 * Drives the tutorial window as a player would, with taps and the back key, and checks its pages,
 * sounds and closing. open() creates the window, attaches it to the scene and runs setup() and one
 * frame; after that, step() pairs a frame with the window's update() and returns its result, 0
 * while the window stays open. The texts come from resident messages, which must be loaded before
 * a window is opened and released after it is gone. Sounds are compared through a call log that
 * open() saves and then clears.
 */
#include "Corvane/Ui/TutorialWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../Menu/MenuWidgetFixture.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Ui/Utils.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Ui::TutorialWindow;
namespace Se = Corvane::Menu::Se;

// Each page pairs the number of its text, the last argument of message(4, 83, n), with its
// picture.
const std::vector<TutorialWindow::PageParam> kTwoPages = {{11, "2D/textures/tutorial_img_03.png"},
                                                          {12, "2D/textures/tutorial_img_04.png"}};

class TutorialWindowTest : public MenuWidgetTest {
protected:
  // Runs once before the first case, so all cases share one set of built data.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-tutorial-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
  }
  // The window goes first, while its messages and the engine still exist; the base teardown comes
  // last.
  void TearDown() override {
    if (window) window->removeFromParent();
    window = nullptr;
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  // Clearing the log after copying it to opened means that later sound checks see only what the
  // case itself caused.
  void open(std::vector<Corvane::Ui::MSGID_tutorial> headings, std::vector<TutorialWindow::PageParam> pages) {
    window = TutorialWindow::create(std::move(headings), std::move(pages));
    window->setEndCallback([this] { ++ends; });
    scene->addChild(window.get());
    window->setup();
    frame();
    opened = soundkit::startedIds();
    crikit::clearCalls();
  }
  // A frame of the window as its manager runs it.
  int32_t step() {
    frame();
    return window->update();
  }
  bool shown(const char* name) { return Tovix2dEx::child(*window, name).isVisible(); }
  std::string text(const char* name) { return Tovix2dEx::child<tovix2d::Label>(*window, name).getString(); }
  tovix2d::Node& button() { return Tovix2dEx::child(*window, "node_btn_decision"); }
  // Press and release come with no frame between them, so one call is a complete tap within the
  // current frame.
  void pressAndRelease() {
    const tovix2d::Vec2 p = middle(button());
    down(1, p);
    up(1, p);
  }
  static uint32_t se(Se::eID id) { return Se::getSeId(id); }

  tovix2d::RefPtr<TutorialWindow> window;
  int ends = 0;
  std::vector<uint32_t> opened;  // the sounds of the opening
};

TEST_F(TutorialWindowTest, FewerHeadingsThanPagesAreRefusedAtCreation) {
  try {
    TutorialWindow::create({3}, kTwoPages);
    FAIL() << "made with one heading for two pages";
  } catch (const std::runtime_error& e) {
    // The text of the failed condition is checked too, so rewording that condition in the window
    // breaks this case.
    EXPECT_NE(std::string(e.what()).find("cond: headings.size() < pages.size()"), std::string::npos) << e.what();
  }
  EXPECT_THROW(TutorialWindow::create({}, kTwoPages), std::runtime_error);
  // One heading for no pages passes the heading check (1 < 0 is false), so an empty page list
  // needs a refusal of its own.
  EXPECT_THROW(TutorialWindow::create({3}, {}), std::runtime_error) << "a window needs a page to show";
  // One heading a page, or more, is taken.
  EXPECT_EQ(TutorialWindow::create({3, 3}, kTwoPages)->pages().size(), 2u);
  EXPECT_EQ(TutorialWindow::create({3, 4, 5}, kTwoPages)->messages().size(), 3u);
}

TEST_F(TutorialWindowTest, OnePageShowsOkAndOneTapClosesWithTheDecideSound) {
  open({5}, {{14, "2D/textures/tutorial_img_09.png"}});
  EXPECT_TRUE(shown("spr_txt_ok"));
  EXPECT_FALSE(shown("spr_txt_next"));
  EXPECT_EQ(text("lab_index"), Corvane::Ui::Utils::message(4, 83, 5));
  EXPECT_EQ(text("lab_text"), Corvane::Ui::Utils::message(4, 83, 14));
  EXPECT_FALSE(text("lab_text").empty());
  EXPECT_EQ(Tovix2dEx::child(*window, "node_tutorial_img").getChildrenCount(), 1u);
  EXPECT_EQ(opened, (std::vector<uint32_t>{se(Se::OpenWindow)}));
  EXPECT_EQ(step(), 0);
  tapNode(button());
  int32_t proc = 0;
  // The tap closes the window only after its press feedback, so the result is awaited for up to 10
  // frames.
  for (int i = 0; i < 10 && proc == 0; ++i) proc = step();
  EXPECT_EQ(proc, TutorialWindow::Back);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Se::Decide)}));
  step();
  EXPECT_EQ(ends, 1) << "the end runs once";
  // Closed, it leaves the back key to the screen below.
  int below = 0;
  std::unique_ptr<Corvane::System::BackKeyCallback> lower = Corvane::System::BackKeyCallback::create();
  lower->set([&] { ++below; }, 0);
  lower->enable();
  pressBackKey();
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(below, 1);
}

TEST_F(TutorialWindowTest, TapsWithinOnePressAndABackKeyWithATapTurnOnePage) {
  open({3, 3, 4}, {{11, "2D/textures/tutorial_img_03.png"},
                   {12, "2D/textures/tutorial_img_04.png"},
                   {13, "2D/textures/tutorial_img_08.png"}});
  EXPECT_TRUE(shown("spr_txt_next"));
  EXPECT_FALSE(shown("spr_txt_ok"));
  // Two taps while the press feedback runs: one page.
  pressAndRelease();
  // Only update() runs here, without a frame, so the second tap arrives while the feedback of the
  // first is still running.
  window->update();
  pressAndRelease();
  for (int i = 0; i < 10; ++i) step();
  EXPECT_EQ(window->pageIndex(), 1);
  EXPECT_EQ(text("lab_text"), Corvane::Ui::Utils::message(4, 83, 12));
  EXPECT_TRUE(shown("spr_txt_next"));
  EXPECT_FALSE(shown("spr_txt_ok")) << "only the last page shows ok";
  // Turning a page plays the opening sound again. A single entry confirms that the two taps turned
  // one page.
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Se::OpenWindow)}));
  // A tap and the back key in one frame: one page.
  pressAndRelease();
  pressBackKey();
  for (int i = 0; i < 10; ++i) step();
  EXPECT_EQ(window->pageIndex(), 2);
  EXPECT_TRUE(shown("spr_txt_ok"));
  EXPECT_EQ(text("lab_index"), Corvane::Ui::Utils::message(4, 83, 4));
  EXPECT_EQ(ends, 0);
  // The back key works on the last page too.
  pressBackKey();
  // The back key closes within the next step, unlike a tap, which is given several frames.
  EXPECT_EQ(step(), TutorialWindow::Back);
  EXPECT_EQ(ends, 1);
}

}  // namespace
