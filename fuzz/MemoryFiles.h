#pragma once

// Files an input names, held in memory and served through the engine's archive hook, which
// every read of a relative name asks before any folder: a reader gets the input's bytes without
// a file written, looked up or removed per input. Readers that open a full path themselves
// (fonts, sound banks) need ParamFolder.h's real files instead.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tovix2d/platform/FileUtils.h"

namespace fuzzing {

class MemoryFiles {
public:
  static MemoryFiles& get() {
    static MemoryFiles* files = [] {
      auto* made = new MemoryFiles();
      tovix2d::FileUtils::Archive archive;
      archive.has = [made](const std::string& name) {
        std::lock_guard<std::mutex> lock(made->m_mutex);
        const auto it = made->m_files.find(name);
        return it != made->m_files.end() && it->second.present;
      };
      archive.read = [made](const std::string& name, std::vector<unsigned char>& out) {
        std::lock_guard<std::mutex> lock(made->m_mutex);
        const auto it = made->m_files.find(name);
        if (it == made->m_files.end() || !it->second.present) return false;
        out = it->second.bytes;
        return true;
      };
      tovix2d::FileUtils::getInstance()->setArchive(std::move(archive));
      return made;
    }();
    return *files;
  }

  void put(const std::string& name, const uint8_t* data, std::size_t size) {
    std::lock_guard<std::mutex> lock(m_mutex);
    File& file = m_files[name];
    file.bytes.assign(data, data + size);
    file.present = true;
  }
  // The file's block stays for the next input of that name: a large file maps none anew.
  void remove(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_files.find(name);
    if (it != m_files.end()) it->second.present = false;
  }

private:
  MemoryFiles() = default;
  std::mutex m_mutex;
  struct File {
    std::vector<unsigned char> bytes;
    bool present = false;
  };
  std::map<std::string, File> m_files;
};

// One file for the length of an input: "Param/BtlEnmyPrm.bin" is what "rom:/data/Param/..."
// reads.
class MemoryInput {
public:
  MemoryInput(std::string name, const uint8_t* data, std::size_t size) : m_name(std::move(name)) {
    MemoryFiles::get().put(m_name, data, size);
  }
  ~MemoryInput() { MemoryFiles::get().remove(m_name); }
  MemoryInput(const MemoryInput&) = delete;
  MemoryInput& operator=(const MemoryInput&) = delete;

private:
  std::string m_name;
};

}  // namespace fuzzing
