#pragma once

#include <exception>
#include <optional>
#include <string>

namespace Qen {

namespace iOS {
namespace CppInterface {
// The iOS client's failure: its error domain and its description.
struct Exception {
  std::string domain;
  std::string description;
};
}  // namespace CppInterface
}  // namespace iOS

// The service's negative error codes from failures of the platform's client.
class Error {
public:
  // The first registration of a name wins.
  static void addErrorCode(const char* name, int code);
  static void clearAdditionalErrorCode();

  // The code of a failed Java call (its text is the Java class name, " : " and the message).
  static std::optional<int> androidToWindows(const std::exception& e);
  static std::optional<int> iOSToWindows(const iOS::CppInterface::Exception& e);
};

}  // namespace Qen
