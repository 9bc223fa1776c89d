#pragma once

// A private data root for table fuzzers: "rom:/data/Param/<name>" is written from the input,
// and the whole root goes away at exit.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tovix2d/platform/FileUtils.h"

namespace fuzzing {

inline const std::string& paramRoot() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/corvane-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    const std::string d = made != nullptr ? made : "/tmp";
    mkdir((d + "/Param").c_str(), 0700);
    tovix2d::FileUtils::getInstance()->setRootFolder(d);
    std::atexit([] { std::filesystem::remove_all(tovix2d::FileUtils::getInstance()->getRootFolder()); });
    return d;
  }();
  return dir;
}

// The engine caches what it has read, so each new file must drop that cache.
inline void putParam(const char* name, const uint8_t* data, std::size_t size) {
  std::ofstream out(paramRoot() + "/Param/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
}

}  // namespace fuzzing
