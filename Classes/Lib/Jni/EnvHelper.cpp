/*
 * Gives a thread its JNI environment, keeps the process-wide class table and turns Java exceptions
 * into C++ errors. A function run through call() ends in an ExceptionCheck, which takes the
 * pending exception and hands it to raise. As raise itself looks up classes and calls Java, code
 * that holds the table's lock has to use the bare JNIEnv and raise only after unlocking.
 */
#include "Jni/EnvHelper.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "Jni/ClassId.h"
#include "Jni/ClassObject.h"

namespace Jni {

std::unordered_map<std::string, EnvHelper::ClassEntry> EnvHelper::ms_class_id_map;
std::mutex EnvHelper::ms_class_id_map_mutex;

// The count tells a new unwinding from one already under way. A check made in a destructor during
// unwinding starts at 1 and may still raise at 1; only at 2 is the Java exception dropped.
EnvHelper::ExceptionCheck::ExceptionCheck(EnvHelper& helper)
    : m_env_helper(helper), m_uncaught(std::uncaught_exceptions()) {}

// Destructors are noexcept by default, and without noexcept(false) the error raised here would end
// the process.
EnvHelper::ExceptionCheck::~ExceptionCheck() noexcept(false) {
  Reference<jobject> pending = m_env_helper.takePendingException();
  if (!pending) {
    return;
  }
  if (std::uncaught_exceptions() > m_uncaught) {
    // Already unwinding: the exception is cleared, and a second one cannot travel.
    std::fputs("Jni: a Java exception was dropped while another error was raised\n", stderr);
    std::fflush(stderr);
    return;
  }
  m_env_helper.raise(std::move(pending));
}

EnvHelper::EnvHelper(VMHelper& vm, int jni_version) : m_vm_helper(vm) {
  // Failure to get an environment arrives as null and becomes an error here, so a constructed
  // helper has a usable m_env.
  m_env = &refOfThrow(getOrAttachEnv(jni_version), "getOrAttachEnv(jni_version)", __FILE__, __LINE__, "EnvHelper");
}

EnvHelper::~EnvHelper() {
  // Classes go before the detach, since deleting their global references needs an attached thread.
  clearClassId();
  // Set only when this helper did the attaching. A thread that was already attached, such as one
  // started by Java, must not be detached here.
  if (m_attached_thread) {
    if (pthread_equal(*m_attached_thread, pthread_self())) {
      m_vm_helper.vm().DetachCurrentThread();
    } else {
      // Detaching acts on the calling thread, which is not the one this helper attached.
      std::fputs("Jni: environment released on another thread; its thread stays attached\n", stderr);
      std::fflush(stderr);
    }
  }
}

JNIEnv* EnvHelper::getOrAttachEnv(int jniVersion) {
  JavaVM& vm = m_vm_helper.vm();
  void* env = nullptr;
  switch (vm.GetEnv(&env, jniVersion)) {
    case JNI_OK:
      return static_cast<JNIEnv*>(env);
    case JNI_EDETACHED:
      if (vm.AttachCurrentThread(&env, nullptr) == JNI_OK) {
        m_attached_thread = pthread_self();
        return static_cast<JNIEnv*>(env);
      }
      std::fputs("Failed JavaVM::AttachCurrentThread()\n\n", stderr);
      std::fflush(stderr);
      return nullptr;
    case JNI_EVERSION:
      std::fprintf(stderr, "JNI version %dnot support.\n", jniVersion);
      std::fflush(stderr);
      return nullptr;
    default:
      return nullptr;
  }
}

// Finds the class in the table or loads it, and registers this helper as a user of it. A failed
// lookup leaves an entry without a class, which a later call tries to fill again.
ClassId& EnvHelper::classId(const std::string& name) {
  EnvHelperHolder holder = m_vm_helper.envHelper();
  EnvHelper& thread = VOP_REF_OF_THROW(holder.get());
  std::unique_lock<std::mutex> lock(ms_class_id_map_mutex);
  auto it = ms_class_id_map.find(name);
  if (it == ms_class_id_map.end()) {
    it = ms_class_id_map.emplace(name, ClassEntry{}).first;
  }
  if (!it->second.classId) {
    // Java is called bare under the lock: turning an exception into an error looks classes
    // up again, so any exception is taken here and raised once the lock is released.
    JNIEnv* env = thread.m_env;
    jclass class_id = env->FindClass(name.c_str());
    Reference<jobject> pending = thread.takePendingException();
    jobject global = nullptr;
    if (class_id != nullptr) {
      global = env->NewGlobalRef(class_id);
      env->DeleteLocalRef(class_id);
      if (!pending) {
        pending = thread.takePendingException();
      }
    }
    if (pending) {
      lock.unlock();
      // No Reference owns the raw global yet, so it is deleted by hand on this path.
      if (global != nullptr) {
        Internal::deleteReferenceNoThrow(m_vm_helper, false, global);
      }
      // A class that is not there is the lookup's answer, reported as such below.
      if (!thread.isInstanceOf(pending.get(), "java/lang/NoClassDefFoundError")) {
        thread.raise(std::move(pending));
      }
      class_id = nullptr;
    }
    VOP_THROW_IF(class_id == nullptr, "%s class not found", name.c_str());
    VOP_THROW_IF(global == nullptr, "%s class not referenced", name.c_str());
    Reference<jclass> handle(m_vm_helper, static_cast<jclass>(global), true);
    it->second.classId = std::make_unique<ClassId>(m_vm_helper, std::move(handle));
  }
  // A helper counts once per name, however often it asks. With two helpers using a class the count
  // is 2; the first clearClassId makes it 1 and the second 0, which removes the entry.
  if (std::find(m_class_id_names.begin(), m_class_id_names.end(), name) == m_class_id_names.end()) {
    m_class_id_names.push_back(name);
    ++it->second.helpers;
  }
  return refOfThrow(it->second.classId.get(), "it->second.get()", __FILE__, __LINE__, "classId");
}

void EnvHelper::clearClassId() {
  std::vector<std::unique_ptr<ClassId>> erased;
  {
    std::lock_guard<std::mutex> lock(ms_class_id_map_mutex);
    erased.reserve(m_class_id_names.size());
    for (const std::string& name : m_class_id_names) {
      auto it = ms_class_id_map.find(name);
      if (it != ms_class_id_map.end() && --it->second.helpers == 0) {
        erased.push_back(std::move(it->second.classId));
        ms_class_id_map.erase(it);
      }
    }
    m_class_id_names.clear();
  }
  // Destroyed after the lock: deleting the class references calls Java.
}

Reference<jobject> EnvHelper::takePendingException() {
  if (m_env == nullptr || !m_env->ExceptionCheck()) {
    return Reference<jobject>(m_vm_helper);
  }
  jthrowable local = m_env->ExceptionOccurred();
  m_env->ExceptionClear();
  jobject global = m_env->NewGlobalRef(local);
  if (global == nullptr) {
    // Out of references: the local one still names the throwable.
    return Reference<jobject>(m_vm_helper, local, false);
  }
  m_env->DeleteLocalRef(local);
  return Reference<jobject>(m_vm_helper, global, true);
}

bool EnvHelper::isInstanceOf(jobject object, const char* className) {
  if (object == nullptr) {
    return false;
  }
  // Bare JNIEnv calls, because call() would raise an error in the middle of sorting out another
  // one.
  jclass cls = m_env->FindClass(className);
  if (cls == nullptr) {
    // A failed FindClass leaves its own exception pending, which would upset the next JNI call.
    m_env->ExceptionClear();
    return false;
  }
  const bool is = m_env->IsInstanceOf(object, cls) != JNI_FALSE;
  m_env->DeleteLocalRef(cls);
  return is;
}

// The methods are looked up on Throwable, and getClass then yields the actual class. A null
// message becomes empty text, as in "java.lang.IllegalStateException : ". The caller must not hold
// the table's lock, because classId takes it and the mutex is not recursive.
void EnvHelper::raise(Reference<jobject> throwable) {
  ClassId& throwableClass = classId("java/lang/Throwable");
  ClassObject object(m_vm_helper, throwableClass, std::move(throwable));
  const std::unique_ptr<ClassObject> cls = object.callMethod<ClassObject>("getClass", "java/lang/Class");
  const std::string name = cls->callMethod<std::string>("getName");
  const std::string message = object.callMethod<std::string>("getMessage");
  throw std::runtime_error(name + " : " + message);
}

}  // namespace Jni
