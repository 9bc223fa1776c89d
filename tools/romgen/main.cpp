// romgen --source data/sample --out build/rom [--only NAME] [--resource-step]
// --resource-step also writes the marker file that makes the title check and mount the
// downloadable resources before the game goes on.
#include "Builders.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// Returns 2 for a bad command line, 1 when a builder or the marker step throws, and 0 otherwise.
int main(int argc, char** argv) {
  std::string source = "data/sample";
  std::string out = "build/rom";
  std::string only;
  bool resourceStep = false;
  for (int i = 1; i < argc; ++i) {
    // An option that takes a value matches only if another argument follows, so a trailing "--out"
    // falls through to the usage message instead of reading past the arguments.
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--source") == 0 && hasValue) {
      source = argv[++i];
    } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--only") == 0 && hasValue) {
      only = argv[++i];
    } else if (std::strcmp(argv[i], "--resource-step") == 0) {
      resourceStep = true;
    } else {
      std::fprintf(stderr, "usage: romgen --source DIR --out DIR [--only BUILDER] [--resource-step]\n");
      return 2;
    }
  }
  try {
    // An exception ends the loop: later builders and the marker are skipped, while output already
    // written stays.
    for (const auto& b : romgen::builders()) {
      if (!only.empty() && b.name != only) continue;
      b.build(source, out);
      std::printf("romgen: %s done\n", b.name.c_str());
    }
    if (resourceStep) {
      // An ofstream does not create missing directories; an existing one is no error here.
      std::filesystem::create_directories(out);
      // Opening alone creates the file, or empties an existing one; nothing is written to it.
      std::ofstream marker(std::filesystem::path(out) / "FirstResorceChecker");
      if (!marker) throw std::runtime_error("cannot write " + out + "/FirstResorceChecker");
      std::printf("romgen: resource step marker done\n");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "romgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
