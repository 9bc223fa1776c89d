#pragma once

#include <string>
#include <vector>

namespace host {

// What the host draws, if anything: single screenshots, a numbered series, a live window.
// With none of them the engine records no geometry and nothing is drawn.
struct DrawOptions {
  struct Screenshot {
    int frame = 0;
    std::string file;
  };
  std::vector<Screenshot> screenshots;
  std::string seriesFolder;
  int every = 30;
  bool everyGiven = false;
  bool show = false;

  bool drawing() const { return !screenshots.empty() || !seriesFolder.empty() || show; }
};

// Reads the drawing option at argv[*i], moving *i past its value: 1 when read, 0 when the
// argument is no drawing option, -1 with a message in *error for a bad value.
int parseDrawOption(int argc, const char* const argv[], int* i, DrawOptions* out, std::string* error);
// Checks the options together, once all are read (a screenshot after the last frame would
// never be written).
bool checkDrawOptions(const DrawOptions& options, int frames, std::string* error);

}  // namespace host
