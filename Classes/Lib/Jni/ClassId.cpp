/*
 * Looks up the method ids of one Java class, caches them, and wraps Java objects for the call
 * templates. The cache key is name, signature and static flag joined as text, so a cached id can
 * be traced back to the class of its result. The mutex covers the map alone; JNI calls run outside
 * it.
 */
#include "Jni/ClassId.h"

#include <cinttypes>
#include <stdexcept>

#include "Base/Exception.h"
#include "Jni/ClassObject.h"

namespace Jni {

ClassId::ClassId(VMHelper& vm, jclass cls)
    : m_vm_helper(vm), m_class(vm, static_cast<jclass>(Internal::newGlobalReference(vm, cls)), true) {
  m_method_ids.max_load_factor(1.0f);
}

ClassId::ClassId(VMHelper& vm, Reference<jclass> cls) : m_vm_helper(vm), m_class(std::move(cls)) {
  m_method_ids.max_load_factor(1.0f);
}

ClassId::~ClassId() = default;

jmethodID ClassId::methodId(bool isStatic, const std::string& name, const std::string& signature) {
  const std::string key = name + signature + (isStatic ? "true" : "false");
  {
    std::lock_guard<std::mutex> lock(m_method_ids_mutex);
    auto it = m_method_ids.find(key);
    if (it == m_method_ids.end()) {
      // A null entry is not an answer: a failed lookup leaves one behind and the next call asks
      // Java again.
      m_method_ids.emplace(key, nullptr);
    } else if (it->second != nullptr) {
      return it->second;
    }
  }
  // Looked up without the lock: a Java error raised here looks methods up again. Two threads
  // that race here find the same id.
  EnvHelperHolder holder = m_vm_helper.envHelper();
  EnvHelper& thread = VOP_REF_OF_THROW(holder.get());
  JNIEnv* env = thread.env();
  const jmethodID found = isStatic ? env->GetStaticMethodID(m_class.get(), name.c_str(), signature.c_str())
                                   : env->GetMethodID(m_class.get(), name.c_str(), signature.c_str());
  Reference<jobject> pending = thread.takePendingException();
  // A method that is not there is the lookup's answer, reported as such below.
  if (pending && !thread.isInstanceOf(pending.get(), "java/lang/NoSuchMethodError")) {
    thread.raise(std::move(pending));
  }
  std::lock_guard<std::mutex> lock(m_method_ids_mutex);
  // emplace leaves an existing entry as it is, so an id stored meanwhile by another thread
  // survives even if this lookup found nothing.
  auto it = m_method_ids.emplace(key, nullptr).first;
  if (found != nullptr) {
    it->second = found;
  }
  VOP_THROW_IF(it->second == nullptr, "%s %s method not found", name.c_str(), signature.c_str());
  return it->second;
}

std::unique_ptr<ClassObject> ClassId::createClassObject(ClassId& classId, Reference<jobject> object) {
  return std::make_unique<ClassObject>(m_vm_helper, classId, std::move(object));
}

std::unique_ptr<ClassObject> ClassId::createClassObject(jmethodID id, Reference<jobject> object) {
  // The id is searched by value, then the class is cut from its key. For
  // "getClass()Ljava/lang/Class;false" the last ")L" is at 9 and the last ";" at 26, so 15
  // characters from 11 give "java/lang/Class".
  std::string key;
  {
    std::lock_guard<std::mutex> lock(m_method_ids_mutex);
    for (const auto& entry : m_method_ids) {
      if (entry.second == id && id != nullptr) {
        key = entry.first;
        break;
      }
    }
  }
  if (key.empty()) {
    throw std::runtime_error(makeStringForException(
        String::format("%" PRIdPTR ": method id not found", reinterpret_cast<intptr_t>(id)), __FILE__, __LINE__,
        "createClassObject"));
  }
  const auto start_pos = key.rfind(")L");
  // Void, primitive and array results have no ")L" in their signature and end here with an error.
  VOP_THROW_IF(start_pos == std::string::npos, "\")L\" not found");
  const auto end_pos = key.rfind(';');
  VOP_THROW_IF(end_pos == std::string::npos, "\";\" not found");
  VOP_THROW_IF(end_pos < start_pos + 2, "\";\" not found");
  const std::string className = key.substr(start_pos + 2, end_pos - start_pos - 2);
  EnvHelperHolder holder = m_vm_helper.envHelper();
  ClassId& resultClass = VOP_REF_OF_THROW(holder.get()).classId(className);
  return createClassObject(resultClass, std::move(object));
}

}  // namespace Jni
