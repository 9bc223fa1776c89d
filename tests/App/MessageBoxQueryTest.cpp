/*
 * Checks that the dialog flag kept by the Java helper reaches the C++ query, and that the director
 * skips its frame while that query answers true. The flag and the director would outlive a test,
 * so the fixture resets both before and after each one.
 */
#include "App/MessageBoxQuery.h"

#include <gtest/gtest.h>

#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/Scheduler.h"

namespace {

using tovix2d::Director;
using tovix2d::JniGlue;

void showDialog(bool shown) {
  JniGlue::callStaticVoidMethod("org/tovix2dx/lib/Tovix2dxHelper", "setShowDialog", shown);
}

class MessageBoxQueryTest : public ::testing::Test {
protected:
  void SetUp() override {
    JavaVmFixture::vm();
    Director::destroyInstance();
    showDialog(false);
  }
  void TearDown() override {
    showDialog(false);
    Director::destroyInstance();
  }
};

TEST_F(MessageBoxQueryTest, AnswersWhatTheJavaHelperSays) {
  EXPECT_FALSE(tovix2d::IsShowMessageBox());
  showDialog(true);
  EXPECT_TRUE(tovix2d::IsShowMessageBox());
}

TEST_F(MessageBoxQueryTest, NoFrameRunsWhileADialogIsUp) {
  Director* director = Director::getInstance();
  director->setPlatformDialogQuery(tovix2d::IsShowMessageBox);
  director->setAnimationInterval(1.0f / 30.0f);
  director->setFixedStep(true);
  int updates = 0;
  float elapsed = 0.0f;
  director->getScheduler()->schedulePerFrame(
      [&](float dt) {
        ++updates;
        elapsed += dt;
      },
      &updates, 0, false);
  director->startAnimation();

  director->mainLoop();
  ASSERT_EQ(updates, 1);
  showDialog(true);
  for (int i = 0; i < 5; ++i) {
    director->mainLoop();
  }
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(director->getSkippedFrames(), 5u);
  // Elapsed time stays at one step of 1/30 s through the five skipped loops, and the first frame
  // after the dialog adds one step, not six.
  EXPECT_FLOAT_EQ(elapsed, 1.0f / 30.0f);

  showDialog(false);
  director->mainLoop();
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(director->getTotalFrames(), 2u);
  EXPECT_FLOAT_EQ(elapsed, 2.0f / 30.0f);
}

}  // namespace
