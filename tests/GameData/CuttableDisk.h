/*
 * Stands in for the save file system and throws PowerCut from a chosen operation. Operations that
 * change the disk, and the free-space query, share one step counter, while Exists and Read neither
 * count nor fail. A test arms the disk with CutAt, runs the save code until it throws, and calls
 * PowerBack before it looks at what survived. Writers keep a reference to the disk, so it must
 * outlive them.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameData/SaveFileSystem.h"

struct PowerCut {};

// A disk in memory that loses power at a chosen step. Writes reach the medium only when the
// file is synced; after the cut a file that was not synced holds its synced bytes, or, when
// `torn`, the first half of what was written since it was opened.
class CuttableDisk : public SaveFileSystem {
public:
  // Counts from zero: CutAt(2) lets two steps finish and cuts the third.
  void CutAt(int step) {
    m_cutAt = step;
    m_steps = 0;
  }
  bool WasCut() const { return m_wasCut; }

  void PowerBack(bool torn) {
    for (auto& entry : m_files) {
      File& f = entry.second;
      if (f.written == f.synced) continue;
      // If 100 synced bytes are rewritten with 10 unsynced ones, torn leaves the first 5 new
      // bytes, otherwise the old 100 return.
      f.written = torn ? std::vector<unsigned char>(f.written.begin(), f.written.begin() + f.written.size() / 2)
                       : f.synced;
      f.synced = f.written;
    }
    m_cutAt = -1;
    m_wasCut = false;
  }

  bool CreateDirectory(const std::string&) override { return step(); }
  bool HasFreeSpace(const std::string&, uint32_t) override { return step(); }
  bool Exists(const std::string& path) override { return m_files.count(path) != 0; }
  ReadResult Read(const std::string& path, void* buffer, std::size_t capacity) override {
    ReadResult r;
    auto it = m_files.find(path);
    if (it == m_files.end()) return r;
    r.opened = true;
    const std::vector<unsigned char>& bytes = it->second.written;
    r.size = std::min(bytes.size(), capacity);
    r.longer = bytes.size() > capacity;
    if (r.size > 0) std::memcpy(buffer, bytes.data(), r.size);
    return r;
  }
  std::unique_ptr<Writer> Create(const std::string& path) override {
    step();
    // Only the written bytes go; the synced ones stay so that a cut before Sync can bring them
    // back.
    m_files[path].written.clear();
    return std::make_unique<MemoryWriter>(*this, path);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    step();
    auto it = m_files.find(from);
    if (it == m_files.end()) return false;
    // Copied before the erase destroys it. The cut comes before any change, so a rename happens
    // wholly or not at all.
    File moved = it->second;
    m_files.erase(it);
    m_files[to] = moved;
    return true;
  }
  bool SyncDirectory(const std::string&) override { return step(); }
  bool Remove(const std::string& path) override {
    step();
    m_files.erase(path);
    return true;
  }

private:
  struct File {
    std::vector<unsigned char> written;
    std::vector<unsigned char> synced;
  };

  class MemoryWriter : public Writer {
  public:
    MemoryWriter(CuttableDisk& disk, std::string path) : m_disk(disk), m_path(std::move(path)) {}
    bool Write(const void* bytes, std::size_t size) override {
      const auto* p = static_cast<const unsigned char*>(bytes);
      // A cut in the middle of the write leaves its first half written.
      if (m_disk.cutNow()) {
        file().written.insert(file().written.end(), p, p + size / 2);
        throw PowerCut{};
      }
      file().written.insert(file().written.end(), p, p + size);
      return true;
    }
    bool Sync() override {
      m_disk.step();
      file().synced = file().written;
      return true;
    }
    bool Close() override { return m_disk.step(); }

  private:
    File& file() { return m_disk.m_files[m_path]; }
    CuttableDisk& m_disk;
    std::string m_path;
  };

  bool cutNow() {
    // The count moves past m_cutAt at the cut, so later calls, such as those made during
    // unwinding, do not throw again.
    if (m_cutAt < 0 || m_steps++ != m_cutAt) return false;
    m_wasCut = true;
    return true;
  }
  bool step() {
    if (cutNow()) throw PowerCut{};
    return true;
  }

  std::map<std::string, File> m_files;
  int m_cutAt = -1;
  int m_steps = 0;
  bool m_wasCut = false;
};
