/*
 * Ties the Java primitive array types to C++ element types at compile time, so that the array
 * conversions are written once as templates. ConvertType leads from the Java array to the vector
 * and the JNI functions, JavaArrayOf from the element back to the array. The two tables must agree
 * row for row; an element type without a row does not compile.
 */
#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Jni {

class ClassObject;

// The type map between Java arrays and native vectors, both ways: element type, the array
// functions of JNIEnv and the type signature.
template <class JavaArray>
struct ConvertType;

// Name is pasted into the function names: Int gives NewIntArray, GetIntArrayElements and
// ReleaseIntArrayElements. The size check guards the memcpy between both sides, whose byte count
// comes from the C++ element.
#define JNI_CONVERT_ARRAY(JavaArray, Element, JavaElement, Name, Sig)                          \
  template <>                                                                                    \
  struct ConvertType<JavaArray> {                                                                \
    using Native = std::vector<Element>;                                                         \
    using ElementType = Element;                                                                 \
    using JavaElementType = JavaElement;                                                         \
    static_assert(sizeof(Element) == sizeof(JavaElement), "elements are copied as raw bytes");   \
    static constexpr auto newArray = &JNIEnv::New##Name##Array;                                  \
    static constexpr auto getElements = &JNIEnv::Get##Name##ArrayElements;                       \
    static constexpr auto releaseElements = &JNIEnv::Release##Name##ArrayElements;              \
    static constexpr const char* signature = Sig;                                                \
  }

// Booleans travel as uint8_t because std::vector<bool> packs its bits and has no data() to copy
// from.
JNI_CONVERT_ARRAY(jbooleanArray, uint8_t, jboolean, Boolean, "[Z");
JNI_CONVERT_ARRAY(jbyteArray, int8_t, jbyte, Byte, "[B");
JNI_CONVERT_ARRAY(jcharArray, uint16_t, jchar, Char, "[C");
JNI_CONVERT_ARRAY(jshortArray, int16_t, jshort, Short, "[S");
JNI_CONVERT_ARRAY(jintArray, int32_t, jint, Int, "[I");
JNI_CONVERT_ARRAY(jlongArray, int64_t, jlong, Long, "[J");
JNI_CONVERT_ARRAY(jfloatArray, float, jfloat, Float, "[F");
JNI_CONVERT_ARRAY(jdoubleArray, double, jdouble, Double, "[D");

#undef JNI_CONVERT_ARRAY

// The Java array type of a native element type.
template <class Element>
struct JavaArrayOf;
// A vector of uint8_t therefore becomes a boolean array; bytes for Java belong in a vector of
// int8_t.
template <> struct JavaArrayOf<uint8_t> { using Type = jbooleanArray; };
template <> struct JavaArrayOf<int8_t> { using Type = jbyteArray; };
template <> struct JavaArrayOf<uint16_t> { using Type = jcharArray; };
template <> struct JavaArrayOf<int16_t> { using Type = jshortArray; };
template <> struct JavaArrayOf<int32_t> { using Type = jintArray; };
template <> struct JavaArrayOf<int64_t> { using Type = jlongArray; };
template <> struct JavaArrayOf<float> { using Type = jfloatArray; };
template <> struct JavaArrayOf<double> { using Type = jdoubleArray; };

}  // namespace Jni
