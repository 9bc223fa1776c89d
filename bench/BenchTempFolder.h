#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../tests/TempFolder.h"

namespace BenchTemp {

// A new folder "<temp>/corvane-bench-<tag>-XXXXXX" of this run's own; it goes, with all in it,
// when the run ends.
inline std::string makeFolder(const std::string& tag) {
  struct Made {
    std::vector<std::string> folders;
    ~Made() {
      for (const std::string& f : folders) corvane_test::removeTempFolder(f);
    }
  };
  static Made s_made;
  const std::string made = corvane_test::makeTempFolder("bench-" + tag).string();
  s_made.folders.push_back(made);
  return made;
}

}  // namespace BenchTemp
