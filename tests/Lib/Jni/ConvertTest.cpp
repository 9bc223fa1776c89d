/*
 * Checks that C++ vectors and strings survive the trip to Java arrays and strings and back,
 * against a real VM. The array tests run once for each type in Elements; the string test stands
 * alone. Null input is covered in both parts, since it takes a path of its own.
 */
#include "Jni/Convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Jni/ConvertArgument.h"
#include "Jni/EnvHelper.h"
#include "Jni/VMHelper.h"
#include "platform/android/JavaVmFixture.h"

namespace {

// The base class depends on Element, so the typed tests must reach helper and holder through
// this->.
template <class Element>
class ConvertArrayTest : public ::testing::Test {
protected:
  Jni::VMHelper helper{JavaVmFixture::vm(), 0x10004};
  Jni::EnvHelperHolder holder = helper.envHelper();
};

using Elements = ::testing::Types<uint8_t, int8_t, uint16_t, int16_t, int32_t, int64_t, float, double>;
TYPED_TEST_SUITE(ConvertArrayTest, Elements);

TYPED_TEST(ConvertArrayTest, VectorsRoundTripThroughJavaArrays) {
  using E = TypeParam;
  // Covers no elements, one element and the limits of the type. lowest() is used because min() of
  // a floating-point type is the smallest positive value, not the most negative one.
  const std::vector<std::vector<E>> cases = {
      {},
      {E(1)},
      {std::numeric_limits<E>::lowest(), E(0), std::numeric_limits<E>::max(), E(7)},
  };
  JNIEnv* env = this->holder->env();
  for (const auto& values : cases) {
    auto array = Jni::convertArray(this->helper, values);
    ASSERT_TRUE(array) << values.size();
    EXPECT_TRUE(array.isGlobal());
    EXPECT_EQ(env->GetArrayLength(array.get()), static_cast<jsize>(values.size()));
    EXPECT_EQ(Jni::convertArray(this->helper, array), values);
  }
}

TYPED_TEST(ConvertArrayTest, NullArrayGivesEmptyVector) {
  using JavaArray = typename Jni::JavaArrayOf<TypeParam>::Type;
  // A Reference built from the helper alone holds null, which must read as an empty vector.
  EXPECT_TRUE(Jni::convertArray(this->helper, Jni::Reference<JavaArray>(this->helper)).empty());
}

class ConvertTest : public ::testing::Test {
protected:
  Jni::VMHelper helper{JavaVmFixture::vm(), 0x10004};
  Jni::EnvHelperHolder holder = helper.envHelper();
};

TEST_F(ConvertTest, StringsConvertBothWaysAndNullIsEmpty) {
  EXPECT_EQ(Jni::convertString(helper, nullptr), "");
  Jni::ConvertArgument converter(helper);
  for (const char* text : {"", "plain", "ドラゴン"}) {
    jstring s = converter.convert(text);
    ASSERT_NE(s, nullptr) << text;
    // convertString deletes the reference it gets: hand it a local one of its own.
    auto local = static_cast<jstring>(holder->env()->NewLocalRef(s));
    EXPECT_EQ(Jni::convertString(helper, local), text);
  }
  // Null and "" differ in this direction: "" becomes a real Java string, null stays null. Coming
  // back, both give "", so a null does not survive a round trip.
  EXPECT_EQ(converter.convert(static_cast<const char*>(nullptr)), nullptr);
}

}  // namespace
