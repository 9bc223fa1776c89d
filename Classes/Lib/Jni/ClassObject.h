/*
 * Pairs a Java object with its class so that methods can be called by name or by id. The named
 * forms build a signature from the C++ types, get the id from the class's cache and pass it to the
 * id form, which rejects a null object before the class makes the call.
 */
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <type_traits>

#include "Base/Exception.h"
#include "Jni/ClassId.h"
#include "Jni/Reference.h"

namespace Jni {

// One Java object, held by a global reference (which may hold null), with its class.
class ClassObject {
public:
  ClassObject(VMHelper& vm, ClassId& classId, Reference<jobject> object);
  ClassObject(const ClassObject&) = delete;
  ClassObject& operator=(const ClassObject&) = delete;

  template <class R, class... A, std::enable_if_t<!std::is_same_v<R, ClassObject>, int> = 0>
  R callMethod(const std::string& name, const A&... args) {
    const std::string signature = methodSignature<R>(args...);
    return callMethod<R>(m_class_id.methodId(false, name, signature), args...);
  }
  template <class R, class... A, std::enable_if_t<std::is_same_v<R, ClassObject>, int> = 0>
  std::unique_ptr<ClassObject> callMethod(const std::string& name, const std::string& resultClassName,
                                          const A&... args) {
    const std::string signature = constructionMethodSignature(resultClassName, args...);
    return callMethod<R>(m_class_id.methodId(false, name, signature), args...);
  }
  template <class R, class... A>
  typename Detail::Result<R>::Native callMethod(jmethodID id, const A&... args) {
    // A null object has no methods to call; JNI would abort the process.
    VOP_THROW_IF(m_object.get() == nullptr, "method called on a null object");
    return m_class_id.invoke<R>(false, m_object.get(), id, args...);
  }

  // Borrowed: the reference stays owned by this wrapper and ends with it.
  jobject get() const { return m_object.get(); }
  ClassId& classId() const { return m_class_id; }
  VMHelper& vmHelper() const { return m_vm_helper; }

private:
  VMHelper& m_vm_helper;
  // Not owned. The class must outlive this object, and it leaves the table once the last helper
  // that looked it up is cleared.
  ClassId& m_class_id;
  Reference<jobject> m_object;
};

}  // namespace Jni
