/*
 * Carries out login and account deletion by passing each call to a ClientTask over the shared
 * client. After startConnect the caller polls finishConnect, and deleteStart goes ahead only once
 * the client is both logged in and idle.
 */
#include "Corvane/Network/Menu/Profile/Account.h"

#include "Corvane/Network/Menu/Profile/ClientTask.h"
#include "Corvane/Network/Qen.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace Profile {

namespace {

class AccountImpl final : public Account {
public:
  explicit AccountImpl(std::shared_ptr<Qen> client) : m_task(std::move(client)) {}

  bool startConnect() override { return m_task.connect(); }
  // Idle says nothing of the outcome, and is also true before a login starts; isConnected and
  // isError tell how it went.
  bool finishConnect() const override { return m_task.idle(); }
  bool isConnected() const override { return m_task.loggedIn(); }
  bool deleteStart() override {
    if (!isFinished()) return false;
    m_task.client().deleteAccount();
    return true;
  }
  bool isFinished() const override { return m_task.finished(); }
  bool isError() const override { return m_task.error(); }
  std::string getErrorString() const override { return m_task.errorString(); }
  bool canDispose() const override { return m_task.idle(); }
  // Needs a stored uuid as well as the client's registered state; with an empty uuid the second is
  // not asked.
  bool isRegisteredUser() const override { return !m_task.client().uuid().empty() && m_task.client().isRegistered(); }

private:
  ClientTask m_task;
};

}  // namespace

std::unique_ptr<Account> Account::create() { return create(Qen::sharedOrNew()); }
std::unique_ptr<Account> Account::create(std::shared_ptr<Qen> client) {
  return std::make_unique<AccountImpl>(std::move(client));
}

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
