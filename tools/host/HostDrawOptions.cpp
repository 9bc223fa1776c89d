/*
 * Reads and checks the drawing options in two stages. The caller offers each argument to
 * parseDrawOption, and calls checkDrawOptions once all are read, because options may come in any
 * order and some only make sense together.
 */
#include "HostDrawOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace host {

namespace {
// Accepts text only if all of it is a number from minValue to the largest int, so callers can
// narrow the result without loss. "12x" fails because parsing stops before the end. errno is
// cleared first since strtoll sets it on overflow but does not reset it.
bool wholeNumber(const std::string& text, long long minValue, long long* out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != '\0' || v < minValue || v > std::numeric_limits<int>::max()) return false;
  *out = v;
  return true;
}
}  // namespace

int parseDrawOption(int argc, const char* const argv[], int* i, DrawOptions* out, std::string* error) {
  const std::string arg = argv[*i];
  if (arg != "--screenshot" && arg != "--screenshots" && arg != "--every" && arg != "--show") return 0;
  if (arg == "--show") {
    out->show = true;
    return 1;
  }
  if (*i + 1 >= argc) {
    *error = arg + " needs a value";
    return -1;
  }
  const std::string v = argv[++*i];
  long long n = 0;
  if (arg == "--screenshot") {
    // The first colon divides the value, so "30:a:b.png" means frame 30 and file "a:b.png".
    const auto colon = v.find(':');
    if (colon == std::string::npos || !wholeNumber(v.substr(0, colon), 1, &n) || colon + 1 >= v.size()) {
      *error = "--screenshot wants FRAME:FILE with a frame of at least 1, not \"" + v + "\"";
      return -1;
    }
    out->screenshots.push_back({static_cast<int>(n), v.substr(colon + 1)});
  } else if (arg == "--screenshots") {
    if (v.empty()) {
      *error = "--screenshots wants a folder";
      return -1;
    }
    out->seriesFolder = v;
  } else {
    if (!wholeNumber(v, 1, &n)) {
      *error = "--every wants a whole number of at least 1, not \"" + v + "\"";
      return -1;
    }
    out->every = static_cast<int>(n);
    // Recorded apart from the value, because a given 30 looks just like the default.
    out->everyGiven = true;
  }
  return 1;
}

bool checkDrawOptions(const DrawOptions& options, int frames, std::string* error) {
  if (options.everyGiven && options.seriesFolder.empty()) {
    *error = "--every needs --screenshots DIR";
    return false;
  }
  for (const DrawOptions::Screenshot& s : options.screenshots) {
    // A screenshot at the last frame itself is accepted.
    if (s.frame > frames) {
      *error = "--screenshot " + std::to_string(s.frame) + ":" + s.file + " is after the last frame (" +
               std::to_string(frames) + ")";
      return false;
    }
  }
  return true;
}

}  // namespace host
