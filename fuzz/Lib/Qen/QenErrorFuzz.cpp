// Any failure text through the error mapper, with and without the server's names.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Qen/Interface/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool registered = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (registered) {
    Qen::Error::addErrorCode("INVALID_TOKEN", -9998);
    Qen::Error::addErrorCode("TOKEN_EXPIRED", -9999);
    Qen::Error::addErrorCode("MAINTENANCE_MODE", -20000);
  }
  const auto code = Qen::Error::androidToWindows(std::runtime_error(text));
  if (code && *code >= 0) __builtin_trap();
  // The mapper reads what() as a C string: the text up to its first zero byte.
  const std::string seen = text.substr(0, text.find('\0'));
  if (!code && seen.find("QENException") != std::string::npos) __builtin_trap();
  const std::size_t half = text.size() / 2;
  const auto ios = Qen::Error::iOSToWindows({text.substr(0, half), text.substr(half)});
  if (ios && *ios >= 0) __builtin_trap();
  Qen::Error::clearAdditionalErrorCode();
  return 0;
}
