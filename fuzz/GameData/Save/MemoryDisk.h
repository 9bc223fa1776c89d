/*
 * Stands in for the save code's file system by keeping each file as a byte vector in a map keyed
 * by path. Writes append straight into the stored vector through a writer that borrows it, and
 * reads copy out of the same vector. The map is public, so a harness can plant a file or check
 * what was left. Directory, space and sync calls simply succeed.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameData/SaveFileSystem.h"

// A disk in memory with room for everything, so that a run touches no device.
class MemoryDisk : public SaveFileSystem {
public:
  std::map<std::string, std::vector<unsigned char>> files;

  bool CreateDirectory(const std::string&) override { return true; }
  bool HasFreeSpace(const std::string&, uint32_t) override { return true; }
  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  ReadResult Read(const std::string& path, void* buffer, std::size_t capacity) override {
    ReadResult r;
    auto it = files.find(path);
    if (it == files.end()) return r;
    r.opened = true;
    // A file of 6 bytes read with a capacity of 4 copies 4 and sets longer, so a caller can tell
    // truncation from an exact fit.
    r.size = std::min(it->second.size(), capacity);
    r.longer = it->second.size() > capacity;
    if (r.size > 0) std::memcpy(buffer, it->second.data(), r.size);
    return r;
  }
  std::unique_ptr<Writer> Create(const std::string& path) override {
    // Indexing adds the entry if absent; clearing truncates an existing one.
    files[path].clear();
    return std::make_unique<MemoryWriter>(files[path]);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return false;
    // The bytes leave the map before the target is assigned, so renaming a path to itself keeps
    // its contents, and an existing target is replaced.
    std::vector<unsigned char> bytes = std::move(it->second);
    files.erase(it);
    files[to] = std::move(bytes);
    return true;
  }
  bool SyncDirectory(const std::string&) override { return true; }
  bool Remove(const std::string& path) override {
    files.erase(path);
    return true;
  }

private:
  class MemoryWriter : public Writer {
  public:
    explicit MemoryWriter(std::vector<unsigned char>& bytes) : m_bytes(bytes) {}
    bool Write(const void* bytes, std::size_t size) override {
      const auto* p = static_cast<const unsigned char*>(bytes);
      m_bytes.insert(m_bytes.end(), p, p + size);
      return true;
    }
    bool Sync() override { return true; }
    bool Close() override { return true; }

  private:
    // Borrowed from the map. Adding other paths leaves the reference valid, but the writer must
    // not be used once its entry is erased, and Rename erases the source entry.
    std::vector<unsigned char>& m_bytes;
  };
};
