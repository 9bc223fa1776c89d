#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  host::ReplayRecord record;
  std::string error;
  if (!host::parseReplay(text, "fuzz", &record, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  // What was read writes back to a file that reads the same.
  const std::string again = host::formatReplay(record);
  host::ReplayRecord back;
  if (!host::parseReplay(again, "again", &back, &error)) std::abort();
  if (host::formatReplay(back) != again) std::abort();
  return 0;
}
