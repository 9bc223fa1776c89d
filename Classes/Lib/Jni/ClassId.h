#pragma once

#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Jni/Convert.h"
#include "Jni/ConvertArgument.h"
#include "Jni/EnvHelper.h"
#include "Jni/Reference.h"
#include "Jni/Signature.h"
#include "Jni/VMHelper.h"

namespace Jni {

class ClassObject;

namespace Detail {
template <class R, class = void>
struct Result;
}  // namespace Detail

// One Java class with its cache of method ids. Owned by the class table.
class ClassId {
public:
  ClassId(VMHelper& vm, jclass cls);
  ClassId(VMHelper& vm, Reference<jclass> cls);
  ~ClassId();
  ClassId(const ClassId&) = delete;
  ClassId& operator=(const ClassId&) = delete;

  jmethodID methodId(bool isStatic, const std::string& name, const std::string& signature);

  // A static method by name; R is void, bool, std::string or a vector of primitives.
  template <class R, class... A, std::enable_if_t<!std::is_same_v<R, ClassObject>, int> = 0>
  R callStaticMethod(const std::string& name, const A&... args) {
    const std::string signature = methodSignature<R>(args...);
    return callStaticMethod<R>(methodId(true, name, signature), args...);
  }
  // A static method whose result is an object of the class named (JNI slash form).
  template <class R, class... A, std::enable_if_t<std::is_same_v<R, ClassObject>, int> = 0>
  std::unique_ptr<ClassObject> callStaticMethod(const std::string& name, const std::string& resultClassName,
                                                const A&... args) {
    const std::string signature = constructionMethodSignature(resultClassName, args...);
    return callStaticMethod<R>(methodId(true, name, signature), args...);
  }
  template <class R, class... A>
  typename Detail::Result<R>::Native callStaticMethod(jmethodID id, const A&... args) {
    return invoke<R>(true, m_class.get(), id, args...);
  }

  // A new object of this class from the constructor that takes the arguments.
  template <class... A>
  std::unique_ptr<ClassObject> newObject(const A&... args);

  std::unique_ptr<ClassObject> createClassObject(ClassId& classId, Reference<jobject> object);
  // An object of the result class of a method looked up through this class's methodId.
  std::unique_ptr<ClassObject> createClassObject(jmethodID id, Reference<jobject> object);

  jclass get() const { return m_class.get(); }

private:
  friend class ClassObject;

  // A call by id: the arguments converted in order, the call, the result converted.
  template <class R, class... A>
  typename Detail::Result<R>::Native invoke(bool isStatic, jobject target, jmethodID id, const A&... args);

  VMHelper& m_vm_helper;
  Reference<jclass> m_class;
  // Worker threads look methods up while the main thread does.
  std::mutex m_method_ids_mutex;
  std::unordered_map<std::string, jmethodID> m_method_ids;
};

namespace Detail {

template <>
struct Result<void> {
  using Native = void;
  static constexpr auto staticCall = &JNIEnv::CallStaticVoidMethod;
  static constexpr auto instanceCall = &JNIEnv::CallVoidMethod;
};

template <>
struct Result<bool> {
  using Native = bool;
  static constexpr auto staticCall = &JNIEnv::CallStaticBooleanMethod;
  static constexpr auto instanceCall = &JNIEnv::CallBooleanMethod;
  static bool convert(VMHelper&, ClassId&, jmethodID, jboolean value) { return value != JNI_FALSE; }
};

template <>
struct Result<std::string> {
  using Native = std::string;
  static constexpr auto staticCall = &JNIEnv::CallStaticObjectMethod;
  static constexpr auto instanceCall = &JNIEnv::CallObjectMethod;
  static std::string convert(VMHelper& vm, ClassId&, jmethodID, jobject value) {
    return convertString(vm, static_cast<jstring>(value));
  }
};

template <class E>
struct Result<std::vector<E>, std::void_t<typename JavaArrayOf<E>::Type>> {
  using Native = std::vector<E>;
  static constexpr auto staticCall = &JNIEnv::CallStaticObjectMethod;
  static constexpr auto instanceCall = &JNIEnv::CallObjectMethod;
  static Native convert(VMHelper& vm, ClassId&, jmethodID, jobject value) {
    using JavaArray = typename JavaArrayOf<E>::Type;
    return convertArray(vm, globalFromLocal(vm, static_cast<JavaArray>(value)));
  }
};

template <>
struct Result<ClassObject> {
  using Native = std::unique_ptr<ClassObject>;
  static constexpr auto staticCall = &JNIEnv::CallStaticObjectMethod;
  static constexpr auto instanceCall = &JNIEnv::CallObjectMethod;
  // A null result still gives an object, one that holds null.
  static Native convert(VMHelper& vm, ClassId& cls, jmethodID id, jobject value) {
    return cls.createClassObject(id, globalFromLocal(vm, value));
  }
};

}  // namespace Detail

template <class R, class... A>
typename Detail::Result<R>::Native ClassId::invoke(bool isStatic, jobject target, jmethodID id, const A&... args) {
  using Result = Detail::Result<R>;
  ConvertArgument converter(m_vm_helper);
  // Braces convert the arguments in order.
  std::tuple<decltype(converter.convert(args))...> converted{converter.convert(args)...};
  EnvHelperHolder holder = m_vm_helper.envHelper();
  EnvHelper& env = VOP_REF_OF_THROW(holder.get());
  auto doCall = [&](auto... jargs) {
    if (isStatic) {
      return env.call(Result::staticCall, static_cast<jclass>(target), id, jargs...);
    }
    return env.call(Result::instanceCall, target, id, jargs...);
  };
  if constexpr (std::is_void_v<R>) {
    std::apply(doCall, converted);
  } else {
    auto value = std::apply(doCall, converted);
    return Result::convert(m_vm_helper, *this, id, value);
  }
}

template <class... A>
std::unique_ptr<ClassObject> ClassId::newObject(const A&... args) {
  const jmethodID id = methodId(false, "<init>", methodSignature<void>(args...));
  ConvertArgument converter(m_vm_helper);
  std::tuple<decltype(converter.convert(args))...> converted{converter.convert(args)...};
  EnvHelperHolder holder = m_vm_helper.envHelper();
  EnvHelper& env = VOP_REF_OF_THROW(holder.get());
  jobject object = std::apply(
      [&](auto... jargs) { return env.call(&JNIEnv::NewObject, m_class.get(), id, jargs...); }, converted);
  return createClassObject(*this, globalFromLocal(m_vm_helper, object));
}

}  // namespace Jni

// Both halves of the call templates are needed wherever either class is used.
#include "Jni/ClassObject.h"
