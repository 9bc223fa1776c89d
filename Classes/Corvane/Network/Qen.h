#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Corvane {
namespace Network {

// The client of the online service, one shared instance that lives while someone holds it.
// Kept here until the online client exists: there is no service on this machine, so the login
// and the server-time request finish at once, the time comes from the engine's clock
// (tovix2d::Clock), and a test may make the service fail with an error code.
class Qen {
public:
  virtual ~Qen() = default;

  // The live client, or a new one that becomes the shared instance.
  static std::shared_ptr<Qen> sharedOrNew();

  // The service's failure: an empty value lets every request succeed, a code makes the login
  // and every request fail with it. Kept for the whole run; tests reset it.
  static void setServiceErrorForTesting(std::optional<int> error);

  // Logs in.
  virtual void initialize() = 0;
  virtual bool isLoggedIn() const = 0;
  // No request is running.
  virtual bool isIdle() const = 0;
  virtual const std::optional<int>& lastError() const = 0;
  virtual void clearError() = 0;
  // Empty without an error, else two line breaks and the service's message for the code.
  virtual std::string errorMessage() const = 0;
  // Sets time to 0, then to the server's Unix time when the request has finished well. The
  // caller keeps time alive until isIdle().
  virtual void getServerUnixTime(unsigned long& time) = 0;
};

}  // namespace Network
}  // namespace Corvane
