// The sample data the menu benchmarks run on, built by the data builder into a temporary
// folder when the run starts. Needs CORVANE_ROMGEN and CORVANE_SOURCE_DIR from the target.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTempFolder.h"

namespace BenchSample {

// Builds only the named kinds of sample data into a new folder /tmp/corvane-bench-<tag>-*.
inline std::string build(const char* tag, std::initializer_list<const char*> kinds) {
  const std::string root = BenchTemp::makeFolder(tag);
  for (const char* only : kinds) {
    const std::string command = std::string("\"") + CORVANE_ROMGEN + "\" --only " + only + " --source \"" +
                                CORVANE_SOURCE_DIR + "/data/sample\" --out \"" + root + "\" >/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the sample data could not be built");
  }
  return root;
}

inline void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot write " + path);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace BenchSample
