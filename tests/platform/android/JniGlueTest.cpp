#include "android/JniGlue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "JavaVmFixture.h"

namespace {

using tovix2d::JniGlue;

constexpr const char* kActivity = "org/tovix2dx/cpp/AppActivity";
constexpr const char* kRecorder = "standin/Recorder";

class JniGlueTest : public ::testing::Test {
protected:
  // The VM has to run before the first call through the glue. The record is cleared last, so that
  // nothing the reset may have written to it reaches a test.
  void SetUp() override {
    JavaVmFixture::vm();
    JniGlue::callStaticVoidMethod(kActivity, "reset");
    JniGlue::callStaticVoidMethod(kRecorder, "clear");
  }
  static std::string recorded() { return JniGlue::callStaticStringMethod(kRecorder, "calls"); }
};

TEST_F(JniGlueTest, StartHandsTheVmAndAnActivityToTheGlue) {
  ASSERT_EQ(JniGlue::getJavaVM(), &JavaVmFixture::vm());
  JNIEnv* env = JniGlue::getEnv();
  ASSERT_EQ(env, &JavaVmFixture::env());
  jclass activity = env->FindClass(kActivity);
  ASSERT_NE(JniGlue::getActivity(), nullptr);
  EXPECT_TRUE(env->IsInstanceOf(JniGlue::getActivity(), activity));
  env->DeleteLocalRef(activity);
}

TEST_F(JniGlueTest, StaticCallsReachTheActivityWithTheirArguments) {
  JniGlue::callStaticVoidMethod(kActivity, "setPackageName", "com.murn.CorvaneJ");
  // 5,000,000,000 is above 4,294,967,295, so an argument or result cut to 32 bits would not come
  // back equal. The braces make it an int64_t, whatever type the literal has.
  JniGlue::callStaticVoidMethod(kActivity, "setUsableSpace", int64_t{5'000'000'000});
  JniGlue::callStaticVoidMethod(kActivity, "setExpansionFilesDelivered", true);
  JniGlue::callStaticVoidMethod(kRecorder, "clear");

  EXPECT_EQ(JniGlue::callStaticStringMethod(kActivity, "getPacageName"), "com.murn.CorvaneJ");
  EXPECT_EQ(JniGlue::callStaticLongMethod(kActivity, "getUsableSpace"), 5'000'000'000);
  EXPECT_TRUE(JniGlue::callStaticBooleanMethod(kActivity, "expansionFilesDelivered"));
  JniGlue::callStaticVoidMethod(kActivity, "mountSubObb");
  JniGlue::callStaticVoidMethod(kActivity, "unlockAchievement", std::string("CgkIr4-achievement"));
  EXPECT_EQ(recorded(),
            "AppActivity.getPacageName()\n"
            "AppActivity.getUsableSpace()\n"
            "AppActivity.expansionFilesDelivered()\n"
            "AppActivity.mountSubObb()\n"
            "AppActivity.unlockAchievement(CgkIr4-achievement)\n");
}

TEST_F(JniGlueTest, MethodInfoNamesTheMethodOrFailsWithoutPendingException) {
  JniGlue::MethodInfo info;
  ASSERT_TRUE(JniGlue::getStaticMethodInfo(info, kActivity, "getUsableSpace", "()J"));
  EXPECT_EQ(info.env, JniGlue::getEnv());
  // After a reset the usable space reads 2^32, whose lower 32 bits are zero: a result cut to an
  // int would be 0.
  EXPECT_EQ(info.env->CallStaticLongMethod(info.classID, info.methodID), int64_t{1} << 32);
  info.env->DeleteLocalRef(info.classID);

  struct Case {
    const char* classPath;
    const char* method;
    const char* signature;
  };
  // In turn a wrong return type, an unknown method and an unknown class. Such a JNI lookup leaves
  // a Java exception pending, and few JNI functions may be called until it is cleared.
  const Case missing[] = {
      {kActivity, "getUsableSpace", "()I"},
      {kActivity, "getBatteryLevelX", "()I"},
      {"org/tovix2dx/cpp/NoActivity", "getUsableSpace", "()J"},
  };
  for (const Case& c : missing) {
    EXPECT_FALSE(JniGlue::getStaticMethodInfo(info, c.classPath, c.method, c.signature)) << c.method;
    EXPECT_EQ(info.methodID, nullptr);
    EXPECT_FALSE(JniGlue::getEnv()->ExceptionCheck()) << c.classPath << "." << c.method;
  }
  // Missing methods answer the result type's default.
  EXPECT_FALSE(JniGlue::callStaticBooleanMethod(kActivity, "isChargingBatteryX"));
  EXPECT_EQ(JniGlue::callStaticIntMethod(kActivity, "getBatteryLevelX"), 0);
  EXPECT_EQ(JniGlue::callStaticStringMethod("no/Such", "getPacageName"), "");
}

// Classes and method ids are kept after their first call, by references that outlive the
// local frame the call ran in; a method info still hands out a local reference of its own.
TEST_F(JniGlueTest, KeptClassesOutliveTheLocalFramesOfTheirFirstCalls) {
  JNIEnv* env = JniGlue::getEnv();
  ASSERT_EQ(env->PushLocalFrame(8), 0);
  JniGlue::callStaticVoidMethod(kActivity, "setUsableSpace", int64_t{77});
  env->PopLocalFrame(nullptr);
  // Deleting the handed-out reference in each round must leave the kept class usable for the next
  // round and for the call by name.
  for (int i = 0; i < 3; ++i) {
    JniGlue::MethodInfo info;
    ASSERT_TRUE(JniGlue::getStaticMethodInfo(info, kActivity, "getUsableSpace", "()J"));
    EXPECT_EQ(env->GetObjectRefType(info.classID), JNILocalRefType);
    EXPECT_EQ(info.env->CallStaticLongMethod(info.classID, info.methodID), 77);
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(JniGlue::callStaticLongMethod(kActivity, "getUsableSpace"), 77);
  }
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniGlueTest, JavaExceptionOfACallIsClearedBeforeTheNextCall) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(JniGlue::callStaticIntMethod("java/lang/Integer", "parseInt", "not a number"), 0);
  EXPECT_EQ(JniGlue::callStaticStringMethod("java/lang/System", "getProperty", ""), "");
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(reported, ::testing::HasSubstr("java.lang.NumberFormatException"));
  EXPECT_THAT(reported, ::testing::HasSubstr("java.lang.IllegalArgumentException"));
  EXPECT_FALSE(JniGlue::getEnv()->ExceptionCheck());
  EXPECT_EQ(JniGlue::callStaticIntMethod("java/lang/Integer", "parseInt", "42"), 42);
}

TEST_F(JniGlueTest, ThreadNotKnownToTheVmIsNotAttached) {
  // A JNIEnv belongs to one thread, and this one was never attached. The second getEnv shows that
  // the call between them did not attach it either.
  std::thread worker([] {
    EXPECT_EQ(JniGlue::getEnv(), nullptr);
    EXPECT_FALSE(JniGlue::callStaticBooleanMethod("org/tovix2dx/lib/Tovix2dxHelper", "isShowDialog"));
    EXPECT_EQ(JniGlue::getEnv(), nullptr);
  });
  worker.join();
  EXPECT_EQ(recorded(), "");
}

// The game asks some stand-ins every frame: the record keeps the latest calls, not all of them.
TEST_F(JniGlueTest, RecordKeepsOnlyTheLatestCallsOfALongSession) {
  constexpr int kept = 4096;
  // 4,106 calls, a0 to a4105, go into a record of 4,096: the first ten, a0 to a9, drop out and a10
  // becomes the oldest.
  for (int i = 0; i < kept + 10; ++i) {
    JniGlue::callStaticVoidMethod(kActivity, "unlockAchievement", "a" + std::to_string(i));
  }
  EXPECT_EQ(JniGlue::callStaticIntMethod(kRecorder, "count"), kept);
  const std::string calls = recorded();
  EXPECT_EQ(calls.rfind("AppActivity.unlockAchievement(a10)\n", 0), 0u) << calls.substr(0, 80);
  EXPECT_THAT(calls, ::testing::EndsWith("AppActivity.unlockAchievement(a4105)\n"));
}

}  // namespace
