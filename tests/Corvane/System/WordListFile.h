/*
 * Gives a test a temporary data root with an optional word list in it, and points the shared
 * FileUtils at that root for as long as the object lives.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "romgen/NGWordListWriter.h"
#include "tovix2d/platform/FileUtils.h"

// A data root of its own holding the banned-word list "Test/data.bin" (or none).
class WordListFile {
public:
  WordListFile() {
    char pattern[] = "/tmp/corvane-ngword-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("no temporary folder");
    m_root = made;
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
  }
  // Uses the overload that reports through an error code, because an exception leaving a
  // destructor would end the program. The root goes back to "." so that later tests do not look in
  // the deleted folder.
  ~WordListFile() {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  // The object owns its folder; a copy would delete it while the other one still uses it.
  WordListFile(const WordListFile&) = delete;
  WordListFile& operator=(const WordListFile&) = delete;

  void write(const std::vector<unsigned char>& bytes) const {
    std::filesystem::create_directories(m_root / "Test");
    std::ofstream out(m_root / "Test" / "data.bin", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Lookups made before this write may be cached, so they are dropped to make a new or replaced
    // list visible.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void write(const romgen::NGWordListWriter& words) const { write(words.bytes()); }

private:
  std::filesystem::path m_root;
};
