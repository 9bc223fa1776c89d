// The host's input script reader on arbitrary text: a script parses or names its bad line,
// and a parsed script is in frame order.
#include <cstdint>
#include <string>
#include <vector>

#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<host::InputEvent> events;
  std::string error;
  if (host::parseInputScript(text, "fuzz", &events, &error)) {
    for (std::size_t i = 1; i < events.size(); ++i) {
      if (events[i - 1].frame > events[i].frame) __builtin_trap();
    }
    for (const auto& e : events) {
      if (e.frame < 1 || e.finger < 0 || e.line < 1) __builtin_trap();
    }
  } else if (error.compare(0, 5, "fuzz:") != 0) {
    __builtin_trap();
  }
  return 0;
}
