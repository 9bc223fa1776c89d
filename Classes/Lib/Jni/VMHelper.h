#pragma once

#include <jni.h>
#include <pthread.h>

#include <map>
#include <memory>
#include <mutex>

#include "Jni/EnvHelperHolder.h"

namespace Jni {

class EnvHelper;

// The entry point: one per Java VM user. It must outlive every helper, class, object and
// reference made through it.
class VMHelper {
public:
  VMHelper(JavaVM& vm, int jniVersion);
  VMHelper(const VMHelper&) = delete;
  VMHelper& operator=(const VMHelper&) = delete;

  // The calling thread's environment, made (and the thread attached) when it has none alive.
  EnvHelperHolder envHelper();

  JavaVM& vm() const { return m_vm; }
  int jniVersion() const { return m_jni_version; }

private:
  JavaVM& m_vm;
  // Worker threads ask for their environments while the main thread does.
  std::mutex m_env_helpers_mutex;
  std::map<pthread_t, std::weak_ptr<EnvHelper>> m_env_helpers;
  int m_jni_version;
};

}  // namespace Jni
