/*
 * Gives a test its own temporary data folder, points the engine's file root at it, and on
 * destruction deletes the folder and sets the root back to ".". Files are changed on disk behind
 * the engine's back, so each write or removal then purges the engine's cached lookups. The root is
 * shared by the process, so two of these objects must not be alive together.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tovix2d/platform/FileUtils.h"

// A data root of its own for one test: "rom:/data/Event/X" is <root>/Event/X.
class EventFiles {
public:
  EventFiles() {
    // This must be a writable array, as mkdtemp replaces the X characters in place and returns a
    // pointer into it. The path is copied to m_root before the array goes out of scope.
    char pattern[] = "/tmp/corvane-events-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("no temporary folder");
    m_root = made;
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
  }
  ~EventFiles() {
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  // A copy would delete the folder while the other object still uses it.
  EventFiles(const EventFiles&) = delete;
  EventFiles& operator=(const EventFiles&) = delete;

  // The name may hold subfolders, which are created: "Field/m01.e" becomes
  // <root>/Event/Field/m01.e. An existing file is replaced.
  void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    const std::filesystem::path path = m_root / "Event" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  // Any other file of the data root: "rom:/data/X" is <root>/X.
  void writeData(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = m_root / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  // Removing a file that does not exist is no error.
  void remove(const std::string& name) const {
    std::filesystem::remove(m_root / "Event" / name);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }

private:
  std::filesystem::path m_root;
};
