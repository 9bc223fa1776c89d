/*
 * Queries the free disc space through JNI against a Java activity whose answer the tests set. The
 * query asks the activity for its usable bytes and compares them with the required count; a Java
 * exception on the way counts as not enough space.
 */
#include "Tovix2dEx/PlatformUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"

namespace {

using Tovix2dEx::PlatformUtil;
using tovix2d::JniGlue;

constexpr const char* kActivity = "org/tovix2dx/cpp/AppActivity";

class PlatformUtilTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The Java VM must be there before the first JNI call, and the reset keeps one test's settings
    // out of the next.
    JavaVmFixture::vm();
    JniGlue::callStaticVoidMethod(kActivity, "reset");
  }
  static void setUsableSpace(std::int64_t bytes) { JniGlue::callStaticVoidMethod(kActivity, "setUsableSpace", bytes); }
};

TEST_F(PlatformUtilTest, SpaceIsEnoughOnlyForStrictlyMoreUsableBytes) {
  struct Case {
    std::int64_t usable;
    std::int32_t required;
    bool enough;
  };
  // Cut to 32 bits, 5,000,000,000 would become 705,032,704, below the required maximum, and 2^32 +
  // 10 would become 10, below 100. Both would wrongly report too little space.
  const Case cases[] = {
      {1000, 999, true},
      {1000, 1000, false},
      {1000, 1001, false},
      {0, 0, false},
      // Beyond 32 bits: a count cut to int would wrap to a small or negative number.
      {5'000'000'000, std::numeric_limits<std::int32_t>::max(), true},
      {(std::int64_t{1} << 32) + 10, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usable);
    setUsableSpace(c.usable);
    EXPECT_EQ(PlatformUtil::isAvailableDiscSpace("/data/save/", c.required), c.enough);
  }
}

TEST_F(PlatformUtilTest, MethodLookUpsReachTheActivity) {
  JniGlue::MethodInfo info;
  ASSERT_TRUE(PlatformUtil::AppActivity::getStaticMethodInfo(info, "getUsableSpace", "()J"));
  // A successful look-up leaves a local class reference that the caller has to delete.
  info.env->DeleteLocalRef(info.classID);
  EXPECT_FALSE(PlatformUtil::Common::getStaticMethodInfo(info, kActivity, "noSuchMethod", "()J"));
  // Also shows that the failed look-up before it left no pending exception, which would disturb
  // this one.
  ASSERT_TRUE(PlatformUtil::Common::getMethodInfo(info, "java/lang/Object", "hashCode", "()I"));
  info.env->DeleteLocalRef(info.classID);
}

// The stand-in activity records each call; a recorder list that refuses entries makes it throw.
TEST_F(PlatformUtilTest, JavaExceptionOfTheQueryIsClearedAndMeansNoSpace) {
  JNIEnv& env = JavaVmFixture::env();
  jclass recorder = env.FindClass("standin/Recorder");
  ASSERT_NE(recorder, nullptr);
  jfieldID calls = env.GetStaticFieldID(recorder, "CALLS", "Ljava/util/List;");
  ASSERT_NE(calls, nullptr);
  jobject original = env.GetStaticObjectField(recorder, calls);
  jclass throwing = env.FindClass("corvanetest/ThrowingList");
  ASSERT_NE(throwing, nullptr);
  jobject refusing = env.NewObject(throwing, env.GetMethodID(throwing, "<init>", "()V"));

  // Must come before the list is swapped, because this call is recorded too and would throw. The
  // large amount means that only the exception can cause the false below.
  setUsableSpace(5'000'000'000);
  env.SetStaticObjectField(recorder, calls, refusing);
  EXPECT_FALSE(PlatformUtil::isAvailableDiscSpace("", 10));
  EXPECT_FALSE(env.ExceptionCheck());
  // CALLS is static, so the original list has to go back or later calls would throw as well.
  env.SetStaticObjectField(recorder, calls, original);

  EXPECT_TRUE(PlatformUtil::isAvailableDiscSpace("", 10));
  env.DeleteLocalRef(refusing);
  env.DeleteLocalRef(throwing);
  env.DeleteLocalRef(original);
  env.DeleteLocalRef(recorder);
}

}  // namespace
