/*
 * Sends Android log calls through a handler set by the test and compares the formatted lines it
 * receives.
 */
#include "android/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "android/LogSink.h"

namespace {

TEST(AndroidLogTest, LinesReachTheHandlerFormattedWithTagAndPriority) {
  std::vector<std::string> lines;
  tovix2d::setAndroidLogHandler([&](int priority, const std::string& tag, const std::string& text) {
    lines.push_back(std::to_string(priority) + "|" + tag + "|" + text);
  });
  __android_log_print(ANDROID_LOG_INFO, "game", "table %s: %d rows", "Item", 42);
  __android_log_write(ANDROID_LOG_ERROR, nullptr, "plain");
  __android_log_print(ANDROID_LOG_WARN, "game", "%s", std::string(3000, 'x').c_str());
  // The handler holds a reference to the local list, so it is removed before the test ends; the
  // next line then leaves the count at 3.
  tovix2d::setAndroidLogHandler(nullptr);
  __android_log_write(ANDROID_LOG_INFO, "game", "to the error stream");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::to_string(ANDROID_LOG_INFO) + "|game|table Item: 42 rows");
  EXPECT_EQ(lines[1], std::to_string(ANDROID_LOG_ERROR) + "||plain");
  // 6 is the length of "|game|".
  EXPECT_EQ(lines[2].size(), std::to_string(ANDROID_LOG_WARN).size() + 6 + 3000);
}

}  // namespace
