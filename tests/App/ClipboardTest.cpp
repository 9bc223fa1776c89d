/*
 * Copies a text and then an empty one, and checks that both reach the Java clipboard class
 * unchanged, each by a call of its own, with the empty text replacing the one before it.
 */
#include "App/Clipboard.h"

#include <gtest/gtest.h>

#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"

namespace {

using tovix2d::JniGlue;

TEST(ClipboardTest, CopyHandsTheTextToTheJavaClipboardEvenWhenEmpty) {
  JavaVmFixture::vm();
  JniGlue::callStaticVoidMethod("standin/Recorder", "clear");
  Clipboard::copy("12345678");
  EXPECT_EQ(JniGlue::callStaticStringMethod("clipboard/Clipboard", "text"), "12345678");
  Clipboard::copy("");
  EXPECT_EQ(JniGlue::callStaticStringMethod("clipboard/Clipboard", "text"), "");
  // An empty Java string, not a null one.
  EXPECT_EQ(JniGlue::callStaticStringMethod("standin/Recorder", "calls"),
            "Clipboard.copy(12345678)\nClipboard.copy()\n");
}

}  // namespace
