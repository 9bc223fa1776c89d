#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <initializer_list>
#include <vector>

#include "GameData/MonsterInfo.h"
#include "tovix2d/platform/FileUtils.h"
#include "GameData/MonsterInfo.h"

// A data root of its own for one test: "rom:/data/Param/X" is <root>/Param/X.
class TableFiles {
public:
  TableFiles() {
    char pattern[] = "/tmp/corvane-tables-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("no temporary folder");
    m_root = made;
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
  }
  ~TableFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  TableFiles(const TableFiles&) = delete;
  TableFiles& operator=(const TableFiles&) = delete;

  void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    // Names may carry folders below Param ("MotionParam/m012.xbb").
    std::filesystem::create_directories((m_root / "Param" / name).parent_path());
    std::ofstream out(m_root / "Param" / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void remove(const std::string& name) const {
    std::filesystem::remove(m_root / "Param" / name);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }

private:
  std::filesystem::path m_root;
};

// The first n bytes of an image, for files cut short.
inline std::vector<unsigned char> cut(std::vector<unsigned char> bytes, std::size_t n) {
  bytes.resize(n < bytes.size() ? n : bytes.size());
  return bytes;
}

// A trait list holding the given traits in order.
inline FEAT makeFeat(std::initializer_list<int> traits) {
  FEAT f = {};
  int i = 0;
  for (int t : traits) f.id[i++] = static_cast<uint16_t>(t);
  return f;
}
