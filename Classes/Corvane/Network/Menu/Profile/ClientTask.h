/*
 * Wraps a shared client, starting it only when idle and reducing its state to a few yes-or-no
 * answers.
 */
#pragma once

#include <memory>
#include <string>

#include "Corvane/Network/Qen.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace Profile {

// The states both tasks read of the client.
class ClientTask {
public:
  // The client must not be null, since the methods dereference it without a check.
  explicit ClientTask(std::shared_ptr<Qen> client) : m_client(std::move(client)) {}

  bool connect() {
    if (!m_client->isIdle()) return false;
    m_client->initialize();
    return true;
  }
  bool idle() const { return m_client->isIdle(); }
  bool loggedIn() const { return m_client->isLoggedIn(); }
  // Both are needed: a client that is logged in but still busy has not finished.
  bool finished() const { return loggedIn() && idle(); }
  bool error() const { return m_client->lastError().has_value(); }
  std::string errorString() const { return m_client->errorMessage(); }
  Qen& client() const { return *m_client; }

private:
  std::shared_ptr<Qen> m_client;
};

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
