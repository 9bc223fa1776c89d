#pragma once

#include <ctime>
#include <memory>
#include <string>

namespace Corvane {
namespace EndContents {

// The server's clock, so that the post-game week follows the server and not the device.
// Callers poll once a frame: create; without isInitialized() go on without server time; else
// getTime() once isPrepare() holds, then getResult() once isFinished() holds.
class ServerTime {
public:
  // Takes the shared online client and starts its initialisation.
  static std::unique_ptr<ServerTime> create();
  virtual ~ServerTime() = default;

  // Starts the server-time request when a new request may start; answers whether it started.
  virtual bool getTime() = 0;
  // Copies the time the last request got (0 when it failed) once it has finished.
  virtual bool getResult(long& out) = 0;
  // Initialised and the last request finished.
  virtual bool isPrepare() = 0;
  virtual bool isFinished() = 0;
  virtual bool isInitialized() = 0;
  // The client's text for its last request; empty without an error.
  virtual std::string getErrorString() = 0;
  // The local calendar of a time.
  virtual std::tm getCalender(long t) = 0;
};

}  // namespace EndContents
}  // namespace Corvane
