#include "Jni/EnvHelperHolder.h"

#include "Jni/EnvHelper.h"

namespace Jni {

EnvHelperHolder::EnvHelperHolder(std::shared_ptr<EnvHelper> helper) : m_env_helper(std::move(helper)) {}

EnvHelperHolder::~EnvHelperHolder() { release(); }

EnvHelperHolder& EnvHelperHolder::operator=(const EnvHelperHolder& other) { return *this = other.m_env_helper; }

EnvHelperHolder& EnvHelperHolder::operator=(EnvHelperHolder&& other) {
  if (this != &other) {
    *this = std::move(other.m_env_helper);
    other.m_env_helper.reset();
  }
  return *this;
}

EnvHelperHolder& EnvHelperHolder::operator=(std::shared_ptr<EnvHelper> helper) {
  if (helper == m_env_helper) {
    return *this;
  }
  release();
  m_env_helper = std::move(helper);
  return *this;
}

void EnvHelperHolder::clear() {
  if (m_env_helper && m_env_helper.use_count() == 1) {
    m_env_helper->clearClassId();
  }
}

void EnvHelperHolder::release() {
  // The class references go through this same environment while it is still alive.
  clear();
  m_env_helper.reset();
}

}  // namespace Jni
