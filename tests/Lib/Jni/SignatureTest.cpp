/*
 * Checks the JNI signature strings that Jni/Signature.h derives from C++ types, without needing a
 * VM. Each case pairs a derived string with the expected one.
 */
#include "Jni/Signature.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The signatures are the contract with the Java side: a wrong one is a missing method.
TEST(SignatureTest, NativeTypesGiveTheirJniSignatures) {
  const std::string text = "x";
  // Literals, std::string and char arrays are different C++ types and must all give
  // Ljava/lang/String;.
  char buffer[8] = "buf";
  struct Case {
    std::string actual;
    std::string expected;
  };
  // Element types decide the array code: int8_t gives [B, uint8_t gives [Z and uint16_t gives [C.
  // methodSignature takes the result from its template argument, constructionMethodSignature from
  // the class name passed first, which therefore does not appear among the parameters.
  const Case cases[] = {
      {Jni::argumentSignature(), ""},
      {Jni::argumentSignature("literal", text, buffer), "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"},
      {Jni::argumentSignature(true, std::vector<int8_t>{}), "Z[B"},
      {Jni::argumentSignature(std::vector<uint8_t>{}, std::vector<uint16_t>{}, std::vector<int64_t>{}), "[Z[C[J"},
      {Jni::argumentSignature(int32_t{1}, int64_t{2}, 1.0f, 2.0), "IJFD"},
      {Jni::methodSignature<void>(), "()V"},
      {Jni::methodSignature<bool>("a", false), "(Ljava/lang/String;Z)Z"},
      {Jni::methodSignature<std::vector<int8_t>>(std::vector<int8_t>{}), "([B)[B"},
      {Jni::methodSignature<std::string>(), "()Ljava/lang/String;"},
      {Jni::constructionMethodSignature("java/lang/String"), "()Ljava/lang/String;"},
      {Jni::constructionMethodSignature("com/example/Thing", "id", true), "(Ljava/lang/String;Z)Lcom/example/Thing;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.actual, c.expected);
  }
}

}  // namespace
