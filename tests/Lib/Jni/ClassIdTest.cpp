/*
 * Tests Jni::ClassId against a real Java VM, using the Java class jnitest/Fixture. Calls made
 * through it derive a JNI signature from the C++ argument and result types, look the method up,
 * and convert the values both ways. Failures come back as run-time errors, whose text errorText()
 * catches for comparison.
 */
#include "Jni/ClassId.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorText.h"
#include "Jni/ClassObject.h"
#include "Jni/EnvHelper.h"
#include "Jni/VMHelper.h"
#include "platform/android/JavaVmFixture.h"

namespace {

// The members depend on each other in declaration order: holder comes from helper and fixture from
// holder. Destruction runs backwards, so the ClassId reference must not be used once holder is
// released.
class ClassIdTest : public ::testing::Test {
protected:
  Jni::VMHelper helper{JavaVmFixture::vm(), 0x10004};
  Jni::EnvHelperHolder holder = helper.envHelper();
  Jni::ClassId& fixture = holder->classId("jnitest/Fixture");
};

TEST_F(ClassIdTest, StaticCallsConvertArgumentsAndResults) {
  EXPECT_EQ(fixture.callStaticMethod<std::string>("echo", "モンスター"), "モンスター");
  EXPECT_EQ(fixture.callStaticMethod<std::string>("echo", std::string("owned")), "owned");
  EXPECT_EQ(fixture.callStaticMethod<std::string>("echo", ""), "");
  EXPECT_FALSE(fixture.callStaticMethod<bool>("invert", true));
  EXPECT_TRUE(fixture.callStaticMethod<bool>("invert", false));
  // The negative element shows that bytes keep their sign on the way in and out.
  EXPECT_EQ(fixture.callStaticMethod<std::vector<int8_t>>("reversed", std::vector<int8_t>{1, -2, 3}),
            (std::vector<int8_t>{3, -2, 1}));
  EXPECT_EQ(fixture.callStaticMethod<std::vector<int8_t>>("reversed", std::vector<int8_t>{}), std::vector<int8_t>{});
  // Arguments keep their order and types in the signature and in the call.
  EXPECT_EQ(fixture.callStaticMethod<std::string>("join", "a", true, std::vector<int8_t>{1, 2}), "a|true|[1, 2]");
}

TEST_F(ClassIdTest, NullResultsGiveEmptyValuesAndAnObjectHoldingNull) {
  EXPECT_EQ(fixture.callStaticMethod<std::string>("nothing"), "");
  EXPECT_EQ(fixture.callStaticMethod<std::vector<int8_t>>("noBytes"), std::vector<int8_t>{});
  // The returned pointer itself is not null; it owns a ClassObject whose Java reference is null.
  // Calling a method on that object raises an error instead of passing null to JNI.
  std::unique_ptr<Jni::ClassObject> none = fixture.callStaticMethod<Jni::ClassObject>("none", "jnitest/Fixture");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->get(), nullptr);
  EXPECT_THAT(errorText([&] { none->callMethod<std::string>("name"); }),
              ::testing::HasSubstr("method called on a null object"));
}

TEST_F(ClassIdTest, ObjectResultsTakeTheClassOfTheSignature) {
  // For a ClassObject result the second argument names the result class and is not passed to Java.
  // This call looks for create with (Ljava/lang/String;)Ljnitest/Fixture; and passes only "pip".
  auto pip = fixture.callStaticMethod<Jni::ClassObject>("create", "jnitest/Fixture", "pip");
  // Compares addresses: looking up one class name gives the same ClassId object, not an equal
  // copy.
  EXPECT_EQ(&pip->classId(), &fixture);
  EXPECT_EQ(pip->callMethod<std::string>("name"), "pip");

  auto builder = fixture.callStaticMethod<Jni::ClassObject>("builder", "java/lang/StringBuilder", "abc");
  EXPECT_EQ(&builder->classId(), &holder->classId("java/lang/StringBuilder"));
  EXPECT_EQ(builder->callMethod<std::string>("toString"), "abc");

  auto made = fixture.newObject("bo");
  EXPECT_EQ(made->callMethod<std::string>("name"), "bo");
}

TEST_F(ClassIdTest, MissingMethodIsReportedAndLookedUpAgainNextTime) {
  // The failed first lookup must not turn into a null method id that the second attempt takes for
  // a hit, so both passes expect the same error.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THAT(errorText([&] { fixture.callStaticMethod<void>("absent", "x"); }),
                ::testing::HasSubstr("cond: it->second == nullptr\nabsent (Ljava/lang/String;)V method not found"));
    // JNI leaves a NoSuchMethodError pending after a failed lookup. It has to be cleared, because
    // most JNI calls are not allowed while an exception is pending.
    EXPECT_FALSE(holder->env()->ExceptionCheck());
  }
  // Same name, other signature or kind: other entries.
  EXPECT_THAT(errorText([&] { fixture.methodId(false, "echo", "(Ljava/lang/String;)Ljava/lang/String;"); }),
              ::testing::HasSubstr("echo (Ljava/lang/String;)Ljava/lang/String; method not found"));
  // The first argument selects static methods. echo is static, so true finds it, while false fails
  // both before and after this success.
  EXPECT_NE(fixture.methodId(true, "echo", "(Ljava/lang/String;)Ljava/lang/String;"), nullptr);
  // The static method found does not answer for an instance method of its name and signature.
  EXPECT_THAT(errorText([&] { fixture.methodId(false, "echo", "(Ljava/lang/String;)Ljava/lang/String;"); }),
              ::testing::HasSubstr("echo (Ljava/lang/String;)Ljava/lang/String; method not found"));
}

TEST_F(ClassIdTest, ObjectOfAMethodIdNeedsItsObjectSignatureInThisClass) {
  JNIEnv* env = holder->env();
  // Fetched directly from JNI: the id is valid for the VM, but this ClassId has no entry for it
  // and so cannot know its signature.
  const jmethodID foreign = env->GetStaticMethodID(fixture.get(), "create", "(Ljava/lang/String;)Ljnitest/Fixture;");
  const jmethodID bytes = fixture.methodId(true, "reversed", "([B)[B");
  struct Case {
    const char* what;
    jmethodID id;
    const char* expected;
  };
  const Case cases[] = {
      {"id not looked up through this class", foreign, ": method id not found"},
      {"result is no object", bytes, "cond: start_pos == std::string::npos"},
  };
  for (const Case& c : cases) {
    // Both errors concern the id, so an empty object reference is enough. The signature ([B)[B
    // ends in an array, which gives no class name to wrap the result in.
    EXPECT_THAT(errorText([&] { fixture.createClassObject(c.id, Jni::Reference<jobject>(helper)); }),
                ::testing::HasSubstr(c.expected))
        << c.what;
  }
}

}  // namespace
