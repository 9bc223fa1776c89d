#pragma once

#include <jni.h>
#include <pthread.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Base/Exception.h"
#include "Jni/Reference.h"
#include "Jni/VMHelper.h"

namespace Jni {

class ClassId;

// One thread's JNI environment, and the process-wide table of Java classes.
class EnvHelper {
public:
  // Checks the environment for a pending Java exception when the scope ends, and raises it
  // as a run-time error: the dotted class name, " : " and the message.
  class ExceptionCheck {
  public:
    explicit ExceptionCheck(EnvHelper& helper);
    ~ExceptionCheck() noexcept(false);
    ExceptionCheck(const ExceptionCheck&) = delete;
    ExceptionCheck& operator=(const ExceptionCheck&) = delete;

  private:
    EnvHelper& m_env_helper;
    int m_uncaught;
  };

  EnvHelper(VMHelper& vm, int jniVersion);
  ~EnvHelper();
  EnvHelper(const EnvHelper&) = delete;
  EnvHelper& operator=(const EnvHelper&) = delete;

  JNIEnv* getOrAttachEnv(int jniVersion);
  ClassId& classId(const std::string& name);
  void clearClassId();

  // One JNIEnv function through the calling thread's environment, then the exception check.
  template <class F, class... A>
  auto call(F function, A... args) -> decltype((std::declval<JNIEnv&>().*function)(args...));

  JNIEnv* env() const { return m_env; }
  VMHelper& vmHelper() const { return m_vm_helper; }

  // The pending Java exception of this environment, taken and cleared (empty when none). Only
  // JNI functions that are safe with a pending exception run before it is cleared.
  Reference<jobject> takePendingException();
  // Whether the object is an instance of the class (JNI slash form); no Java error escapes.
  bool isInstanceOf(jobject object, const char* className);
  // The run-time error of a Java throwable: its dotted class name, " : " and its message.
  [[noreturn]] void raise(Reference<jobject> throwable);

private:
  VMHelper& m_vm_helper;
  std::optional<pthread_t> m_attached_thread;
  JNIEnv* m_env = nullptr;
  std::vector<std::string> m_class_id_names;  // the classes this helper looked up

  // A class stays in the table while a helper that looked it up lives, so that a thread's
  // class reference is valid while its own holder is, whichever thread found it first.
  struct ClassEntry {
    std::unique_ptr<ClassId> classId;
    std::size_t helpers = 0;
  };
  static std::unordered_map<std::string, ClassEntry> ms_class_id_map;
  static std::mutex ms_class_id_map_mutex;
};

template <class F, class... A>
auto EnvHelper::call(F function, A... args) -> decltype((std::declval<JNIEnv&>().*function)(args...)) {
  EnvHelperHolder holder = m_vm_helper.envHelper();
  EnvHelper& helper = refOfThrow(holder.get(), "m_vm_helper.envHelper().get()", __FILE__, __LINE__, "call");
  ExceptionCheck check(helper);
  return (helper.m_env->*function)(args...);
}

}  // namespace Jni
