#pragma once

#include <memory>

namespace Jni {

class EnvHelper;

// One shared owner of a thread's environment. The thread stays attached while a holder of
// its helper lives; the last holder must be released on the helper's own thread.
class EnvHelperHolder {
public:
  EnvHelperHolder() = default;
  explicit EnvHelperHolder(std::shared_ptr<EnvHelper> helper);
  ~EnvHelperHolder();

  EnvHelperHolder(const EnvHelperHolder& other) = default;
  EnvHelperHolder(EnvHelperHolder&& other) noexcept = default;
  EnvHelperHolder& operator=(const EnvHelperHolder& other);
  EnvHelperHolder& operator=(EnvHelperHolder&& other);
  EnvHelperHolder& operator=(std::shared_ptr<EnvHelper> helper);

  EnvHelper* get() const { return m_env_helper.get(); }
  EnvHelper* operator->() const { return m_env_helper.get(); }
  explicit operator bool() const { return m_env_helper != nullptr; }

  // As the last owner: erases the classes the helper put into the class table, keeping the helper.
  void clear();

private:
  void release();

  std::shared_ptr<EnvHelper> m_env_helper;
};

}  // namespace Jni
