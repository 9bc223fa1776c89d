#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace BenchTemp {

// A new folder "/tmp/corvane-bench-<tag>-XXXXXX" for one benchmark run; it goes, with all in
// it, when the run ends.
inline std::string makeFolder(const std::string& tag) {
  struct Made {
    std::vector<std::string> folders;
    ~Made() {
      for (const std::string& f : folders) {
        std::error_code ec;
        std::filesystem::remove_all(f, ec);
      }
    }
  };
  static Made s_made;
  std::string pattern = "/tmp/corvane-bench-" + tag + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  s_made.folders.push_back(pattern);
  return pattern;
}

}  // namespace BenchTemp
