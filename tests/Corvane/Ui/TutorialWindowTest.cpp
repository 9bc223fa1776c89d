#include "Corvane/Ui/TutorialWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Corvane::Ui::TutorialWindow;

TEST(TutorialWindowTest, FewerHeadingsThanPagesAreRefusedAtCreation) {
  const std::vector<TutorialWindow::PageParam> twoPages = {{11, "2D/textures/tutorial_img_03.png"},
                                                           {12, "2D/textures/tutorial_img_04.png"}};
  try {
    TutorialWindow::create({3}, twoPages);
    FAIL() << "made with one heading for two pages";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cond: messages.size() < pages.size()"), std::string::npos) << e.what();
  }
  EXPECT_THROW(TutorialWindow::create({}, twoPages), std::runtime_error);
  // One heading a page, or more, is taken.
  EXPECT_EQ(TutorialWindow::create({3, 3}, twoPages)->pages().size(), 2u);
  EXPECT_EQ(TutorialWindow::create({3, 4, 5}, twoPages)->messages().size(), 3u);
}

}  // namespace
