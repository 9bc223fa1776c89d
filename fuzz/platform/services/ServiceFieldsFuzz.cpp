// Any request body through the service's field reader; what it reads writes back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/FieldCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto fields = services::decodeFields(body, why);
  if (!fields) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  if (fields->size() > services::kMaxFields) __builtin_trap();
  std::string again;
  const auto back = services::decodeFields(services::encodeFields(*fields), again);
  if (!back || *back != *fields) __builtin_trap();
  return 0;
}
