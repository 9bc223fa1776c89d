#pragma once

#include <jni.h>

#include <memory>
#include <string>

// The platform account (sign-in, achievements, cloud save): one per process. Its Java side is
// not driven yet: no job ever runs, and the per-frame step does nothing.
class Account {
public:
  struct Config {
    JavaVM* vm = nullptr;
    jobject activity = nullptr;
    bool empty() const { return vm == nullptr && activity == nullptr; }
  };

  // With a configuration: the live account, or a new one. With an empty one: the live
  // account, or none.
  static std::shared_ptr<Account> sharedOrNew(const Config& config);
  // Keeps the account alive; an empty pointer lets the kept one go.
  static void hold(std::shared_ptr<Account> account);

  virtual ~Account();
  Account(const Account&) = delete;
  Account& operator=(const Account&) = delete;

  virtual void updateForDummy();
  // A job such as a sign-in is running.
  virtual bool isWaiting() const { return false; }
  virtual bool isSupportedAchievement() const { return true; }
  // Unlocking one that is already unlocked is the platform's affair.
  virtual void unlockAchievement(const std::string& id);

protected:
  explicit Account(const Config& config) : m_config(config) {}

private:
  Config m_config;
};
