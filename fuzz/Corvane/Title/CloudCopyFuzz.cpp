#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Title/Menu/CloudSave/CloudCopy.h"
#include "GameData/BackupOperator.h"
#include "GameData/SaveFileSystem.h"
#include "GameData/SynGamePlayer.h"

namespace {

using namespace Corvane::Title::Menu::CloudSave;

// Save files in memory.
class MemoryDisk : public SaveFileSystem {
public:
  bool CreateDirectory(const std::string&) override { return true; }
  bool HasFreeSpace(const std::string&, uint32_t) override { return true; }
  bool Exists(const std::string& path) override { return m_files.count(path) != 0; }
  ReadResult Read(const std::string& path, void* buffer, std::size_t capacity) override {
    ReadResult r;
    auto it = m_files.find(path);
    if (it == m_files.end()) return r;
    r.opened = true;
    r.size = it->second.size() < capacity ? it->second.size() : capacity;
    r.longer = it->second.size() > capacity;
    if (r.size > 0) std::memcpy(buffer, it->second.data(), r.size);
    return r;
  }
  std::unique_ptr<Writer> Create(const std::string& path) override {
    m_files[path].clear();
    return std::make_unique<MemoryWriter>(m_files[path]);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    auto it = m_files.find(from);
    if (it == m_files.end()) return false;
    std::vector<unsigned char> moved = std::move(it->second);
    m_files.erase(it);
    m_files[to] = std::move(moved);
    return true;
  }
  bool SyncDirectory(const std::string&) override { return true; }
  bool Remove(const std::string& path) override {
    m_files.erase(path);
    return true;
  }

private:
  class MemoryWriter : public Writer {
  public:
    explicit MemoryWriter(std::vector<unsigned char>& bytes) : m_bytes(bytes) {}
    bool Write(const void* bytes, std::size_t size) override {
      const auto* b = static_cast<const unsigned char*>(bytes);
      m_bytes.insert(m_bytes.end(), b, b + size);
      return true;
    }
    bool Sync() override { return true; }
    bool Close() override { return true; }

  private:
    std::vector<unsigned char>& m_bytes;
  };
  std::map<std::string, std::vector<unsigned char>> m_files;
};

std::vector<unsigned char> image() {
  const auto* bytes = reinterpret_cast<const unsigned char*>(SynGame_GetSaveData());
  return std::vector<unsigned char>(bytes, bytes + sizeof(SAVEDATA));
}

}  // namespace

// The first byte picks the read: 0 the bytes as they came; 1 a whole save file with the input's
// (offset, byte) pairs written over it; 2 the same with the sums made right again, so that the
// copy checks and is applied.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryDisk disk;
  static BackupOperator backup(disk);
  if (size == 0) return 0;
  std::vector<unsigned char> read;
  const int mode = data[0] % 3;
  if (mode == 0) {
    read.assign(data + 1, data + size);
  } else {
    backup.SetupInnerSaveData();
    read = backup.GetInnerSaveData();
    for (std::size_t i = 1; i + 3 < size; i += 4) {
      const std::size_t at = (static_cast<std::size_t>(data[i]) << 16 | static_cast<std::size_t>(data[i + 1]) << 8 |
                              data[i + 2]) % read.size();
      read[at] = data[i + 3];
    }
    if (mode == 2) {
      auto* copy = reinterpret_cast<InnerSaveData*>(read.data());
      copy->SetMagicVersionSize(InnerSaveData::kVersion, InnerSaveData::kBufferSize);
      copy->StoreSums();
    }
  }
  const std::vector<unsigned char> before = image();
  const std::shared_ptr<InnerSaveData> copy = acceptCopy(true, read);
  if (copy == nullptr) {
    if (mode == 2) std::abort();  // a file whose header and sums are right checks
    if (applyDownload(backup, copy) || image() != before) std::abort();
    return 0;
  }
  (void)formatUploadTime(uploadTimeOf(*copy));
  if (!applyDownload(backup, copy)) std::abort();
  // Applied as it came.
  if (std::memcmp(SynGame_GetSaveData(), copy->GetSaveData(), sizeof(SAVEDATA)) != 0) std::abort();
  return 0;
}
