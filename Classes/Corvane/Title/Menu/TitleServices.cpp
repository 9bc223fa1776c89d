/*
 * Passes the title's sign-in request and questions to the shared Account, fetched again on each
 * call so that no pointer is kept here; without an account the request is simply dropped.
 */
#include "Corvane/Title/Menu/TitleServices.h"

#include <memory>

#include "Corvane/Title/Account.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace Services {

void requestSignIn() {
  if (std::shared_ptr<Account> account = Account::sharedOrNew(Account::AndroidConfig{})) account->signin();
}

bool isWaitingSignIn() {
  std::shared_ptr<Account> account = Account::sharedOrNew(Account::AndroidConfig{});
  return account != nullptr && account->isWaiting();
}

bool isSignedIn() {
  std::shared_ptr<Account> account = Account::sharedOrNew(Account::AndroidConfig{});
  return account != nullptr && account->isSignedIn();
}

}  // namespace Services
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
