#pragma once

// The one parameter file an input names, for table fuzzers: ParamInput writes it as
// "rom:/data/Param/<name>" into a private data root (inside $TMPDIR) and removes it again when
// the input ends, so no input sees another's file. The empty root goes away at exit.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tovix2d/platform/FileUtils.h"

namespace fuzzing {

inline const std::string& paramRoot() {
  static const std::string dir = [] {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "corvane-fuzz-XXXXXX").string();
    if (ec) pattern = "/tmp/corvane-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    const std::string d = made;
    mkdir((d + "/Param").c_str(), 0700);
    tovix2d::FileUtils::getInstance()->setRootFolder(d);
    static const std::string removed = d;
    std::atexit([] { std::filesystem::remove_all(removed); });
    return d;
  }();
  return dir;
}

class ParamInput {
public:
  ParamInput(const char* name, const uint8_t* data, std::size_t size) : m_path(paramRoot() + "/Param/" + name) {
    std::FILE* f = std::fopen(m_path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    // The engine remembers what it has looked up.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  ~ParamInput() {
    ::unlink(m_path.c_str());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  ParamInput(const ParamInput&) = delete;
  ParamInput& operator=(const ParamInput&) = delete;

private:
  std::string m_path;
};

}  // namespace fuzzing
