#include "Jni/VMHelper.h"

#include "Jni/EnvHelper.h"

namespace Jni {

VMHelper::VMHelper(JavaVM& vm, int jniVersion) : m_vm(vm), m_jni_version(jniVersion) {}

EnvHelperHolder VMHelper::envHelper() {
  std::lock_guard<std::mutex> lock(m_env_helpers_mutex);
  std::weak_ptr<EnvHelper>& entry = m_env_helpers[pthread_self()];
  std::shared_ptr<EnvHelper> helper = entry.lock();
  if (!helper) {
    helper = std::make_shared<EnvHelper>(*this, m_jni_version);
    entry = helper;
  }
  return EnvHelperHolder(std::move(helper));
}

}  // namespace Jni
