#pragma once

#include <jni.h>

#include <cstring>
#include <string>
#include <vector>

#include "Jni/ConvertType.h"
#include "Jni/EnvHelper.h"
#include "Jni/Reference.h"
#include "Jni/VMHelper.h"

namespace Jni {

// A Java string result as UTF-8 (the JNI modified form); null gives an empty text. The
// string's local reference is deleted.
std::string convertString(VMHelper& vm, jstring string);

// A Java array into a vector; null gives an empty vector. Nothing is written back.
template <class JavaArray>
typename ConvertType<JavaArray>::Native convertArray(VMHelper& vm, const Reference<JavaArray>& array) {
  using Type = ConvertType<JavaArray>;
  typename Type::Native out;
  if (!array) {
    return out;
  }
  EnvHelperHolder holder = vm.envHelper();
  EnvHelper& env = VOP_REF_OF_THROW(holder.get());
  const jsize length = env.call(&JNIEnv::GetArrayLength, static_cast<jarray>(array.get()));
  if (length <= 0) {
    return out;
  }
  out.resize(static_cast<std::size_t>(length));
  auto* elements = env.call(Type::getElements, array.get(), static_cast<jboolean*>(nullptr));
  VOP_THROW_IF(elements == nullptr, "%d elements not readable", static_cast<int>(length));
  std::memcpy(out.data(), elements, out.size() * sizeof(typename Type::ElementType));
  env.call(Type::releaseElements, array.get(), elements, static_cast<jint>(JNI_ABORT));
  return out;
}

// A vector into a new Java array, held by a global reference.
template <class Element>
Reference<typename JavaArrayOf<Element>::Type> convertArray(VMHelper& vm, const std::vector<Element>& values) {
  using JavaArray = typename JavaArrayOf<Element>::Type;
  using Type = ConvertType<JavaArray>;
  const auto length = static_cast<jsize>(values.size());
  VOP_THROW_IF(length < 0 || static_cast<std::size_t>(length) != values.size(), "%zu elements do not fit a Java array",
               values.size());
  EnvHelperHolder holder = vm.envHelper();
  EnvHelper& env = VOP_REF_OF_THROW(holder.get());
  Reference<JavaArray> array = globalFromLocal(vm, env.call(Type::newArray, length));
  VOP_THROW_IF(!array, "%d elements: no Java array", static_cast<int>(length));
  if (length > 0) {
    auto* elements = env.call(Type::getElements, array.get(), static_cast<jboolean*>(nullptr));
    VOP_THROW_IF(elements == nullptr, "%d elements not writable", static_cast<int>(length));
    std::memcpy(elements, values.data(), values.size() * sizeof(Element));
    env.call(Type::releaseElements, array.get(), elements, static_cast<jint>(0));
  }
  return array;
}

}  // namespace Jni
