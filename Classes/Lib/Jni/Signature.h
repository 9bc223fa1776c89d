#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Jni/ConvertType.h"

namespace Jni {

// The JNI type signature of a native type, as an argument or a result.
template <class T, class = void>
struct TypeSignature;

template <> struct TypeSignature<void> { static std::string get() { return "V"; } };
template <> struct TypeSignature<bool> { static std::string get() { return "Z"; } };
template <> struct TypeSignature<int8_t> { static std::string get() { return "B"; } };
template <> struct TypeSignature<uint16_t> { static std::string get() { return "C"; } };
template <> struct TypeSignature<int16_t> { static std::string get() { return "S"; } };
template <> struct TypeSignature<int32_t> { static std::string get() { return "I"; } };
template <> struct TypeSignature<int64_t> { static std::string get() { return "J"; } };
template <> struct TypeSignature<float> { static std::string get() { return "F"; } };
template <> struct TypeSignature<double> { static std::string get() { return "D"; } };
template <> struct TypeSignature<const char*> { static std::string get() { return "Ljava/lang/String;"; } };
template <> struct TypeSignature<char*> { static std::string get() { return "Ljava/lang/String;"; } };
template <> struct TypeSignature<std::string> { static std::string get() { return "Ljava/lang/String;"; } };
template <class E>
struct TypeSignature<std::vector<E>, std::void_t<typename JavaArrayOf<E>::Type>> {
  static std::string get() { return ConvertType<typename JavaArrayOf<E>::Type>::signature; }
};

// Each argument's signature in order; character arrays count as strings.
template <class... A>
std::string argumentSignature(const A&...) {
  std::string s;
  ((s += TypeSignature<std::decay_t<A>>::get()), ...);
  return s;
}

template <class R, class... A>
std::string methodSignature(const A&... args) {
  return "(" + argumentSignature(args...) + ")" + TypeSignature<R>::get();
}

// The signature of a method whose result is an object of the class (JNI slash form).
template <class... A>
std::string constructionMethodSignature(const std::string& resultClassName, const A&... args) {
  return "(" + argumentSignature(args...) + ")L" + resultClassName + ";";
}

}  // namespace Jni
