#include "Corvane/Title/Account.h"

#include "Base/CallRecorder.h"

namespace {
std::weak_ptr<Account> g_live;
std::shared_ptr<Account> g_held;

class AccountImpl : public Account {
public:
  explicit AccountImpl(const Config& config) : Account(config) {}
};
}  // namespace

std::shared_ptr<Account> Account::sharedOrNew(const Config& config) {
  Vop::CallRecorder::record(config.empty() ? "Account::sharedOrNew(empty)" : "Account::sharedOrNew");
  if (std::shared_ptr<Account> live = g_live.lock()) return live;
  if (config.empty()) return nullptr;
  std::shared_ptr<Account> made = std::make_shared<AccountImpl>(config);
  g_live = made;
  return made;
}

void Account::hold(std::shared_ptr<Account> account) {
  Vop::CallRecorder::record(account ? "Account::hold" : "Account::hold(none)");
  g_held = std::move(account);
}

Account::~Account() = default;

void Account::updateForDummy() { Vop::CallRecorder::record("Account::updateForDummy"); }

void Account::unlockAchievement(const std::string& id) { Vop::CallRecorder::record("Account::unlockAchievement " + id); }
