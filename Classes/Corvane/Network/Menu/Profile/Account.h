#pragma once

#include <memory>
#include <string>

namespace Corvane {
namespace Network {
class Qen;
namespace Menu {
namespace Profile {

// Log in, then delete the player's online account. Holds nothing of its own: every answer is
// the shared client's, which the screen polls once a frame.
class Account {
public:
  static std::unique_ptr<Account> create();
  // Over a given client (tests).
  static std::unique_ptr<Account> create(std::shared_ptr<Qen> client);
  virtual ~Account() = default;

  // False, and nothing started, while the client is busy.
  virtual bool startConnect() = 0;
  virtual bool finishConnect() const = 0;
  virtual bool isConnected() const = 0;
  // Only once logged in and idle.
  virtual bool deleteStart() = 0;
  virtual bool isFinished() const = 0;
  virtual bool isError() const = 0;
  virtual std::string getErrorString() const = 0;
  virtual bool canDispose() const = 0;
  virtual bool isRegisteredUser() const = 0;

protected:
  Account() = default;
};

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
