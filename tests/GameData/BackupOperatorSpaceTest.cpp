/*
 * Checks that a save is written only when the device's usable space, set on the Java activity
 * through JNI, exceeds the file's size.
 */
#include "GameData/BackupOperator.h"

#include <gtest/gtest.h>

#include <cstring>

#include "SaveFolder.h"
#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"

namespace {

void setUsableSpace(int64_t bytes) {
  tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "setUsableSpace", bytes);
}

class BackupOperatorSpaceTest : public ::testing::Test {
protected:
  void SetUp() override {
    JavaVmFixture::vm();
    markImage(3);
  }
  void TearDown() override {
    // The figure lives on the Java side and outlasts the test, so it is reset.
    tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "reset");
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }

  SaveFolder folder;
};

TEST_F(BackupOperatorSpaceTest, WritesOnlyWhenTheWholeFileFits) {
  struct Case {
    int64_t usable;
    int result;
  };
  // Room for the engine's figure of 1,024,000 bytes is not room for the file.
  const Case cases[] = {{1500000, 4}, {1780856, 4}, {1780857, 0}, {int64_t{1} << 32, 0}};
  // Space equal to the file's 1780856 bytes is still refused; one byte more passes. The last
  // figure has 32 zero low bits, so cutting it to 32 bits would read as no space.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usable);
    setUsableSpace(c.usable);
    BackupOperator op;
    EXPECT_EQ(op.BackupSaveData(), c.result);
    EXPECT_EQ(folder.exists("savedata"), c.result == 0);
    // Removes the file so that the next case's existence check starts from none.
    op.DeleteSaveData();
  }
}

}  // namespace
