/*
 * Redirects the root folder of the shared FileUtils to a fresh temporary folder for the lifetime
 * of one object, then puts the old root back and deletes the folder. Because that root is global,
 * objects must be destroyed in reverse order of creation.
 */
#pragma once

// A temporary data folder served as the game's files for the floor table and collision tests:
// files written into it are what "rom:/data/..." reads.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

class FloorFiles {
public:
  explicit FloorFiles(const std::string& prefix) {
    m_oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
    m_root = corvane_test::makeTempFolder(prefix);
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
  }
  ~FloorFiles() {
    tovix2d::FileUtils::getInstance()->setRootFolder(m_oldRoot);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    std::filesystem::remove_all(m_root);
  }
  // A copy would restore the root and delete the folder a second time.
  FloorFiles(const FloorFiles&) = delete;
  FloorFiles& operator=(const FloorFiles&) = delete;

  void write(const std::string& relative, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path p = m_root / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closed first so the bytes are on file, then purged so that an earlier lookup of this path is
    // not answered from the cache.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void write(const std::string& relative, const std::string& text) {
    write(relative, std::vector<unsigned char>(text.begin(), text.end()));
  }
  const std::filesystem::path& root() const { return m_root; }

private:
  std::string m_oldRoot;
  std::filesystem::path m_root;
};
