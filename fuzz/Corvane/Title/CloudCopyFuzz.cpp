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
  // A file's block goes to the spare when the file goes, and the next file made takes it: a
  // save written again maps no new block.
  std::unique_ptr<Writer> Create(const std::string& path) override {
    std::vector<unsigned char>& file = m_files[path];
    if (file.capacity() == 0) file.swap(m_spare);
    file.clear();
    return std::make_unique<MemoryWriter>(file);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    auto it = m_files.find(from);
    if (it == m_files.end()) return false;
    std::vector<unsigned char> moved;
    moved.swap(it->second);
    m_files.erase(it);
    spare(m_files[to]);
    m_files[to].swap(moved);
    return true;
  }
  bool SyncDirectory(const std::string&) override { return true; }
  bool Remove(const std::string& path) override {
    auto it = m_files.find(path);
    if (it != m_files.end()) {
      spare(it->second);
      m_files.erase(it);
    }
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
  void spare(std::vector<unsigned char>& gone) {
    if (gone.capacity() > m_spare.capacity()) m_spare.swap(gone);
  }
  std::map<std::string, std::vector<unsigned char>> m_files;
  std::vector<unsigned char> m_spare;
};

const unsigned char* image() { return reinterpret_cast<const unsigned char*>(SynGame_GetSaveData()); }

}  // namespace

// The first byte picks the read: 0 the bytes as they came; 1 a whole save file with the input's
// (offset, byte) pairs written over it; 2 the same with the sums made right again, so that the
// copy checks and is applied.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryDisk disk;
  static BackupOperator backup(disk);
  // The save every write-over starts from, made once from the new game (made per input, it
  // followed what the input before applied). Save-sized copies were most of an input's time:
  // `flipped` holds it for the process and each input puts back only the bytes it changed,
  // and the game's save is what the last applied copy held (the new game's before any).
  static const std::vector<unsigned char> valid = [] {
    backup.SetupInnerSaveData();
    return backup.GetInnerSaveData();
  }();
  static std::vector<unsigned char> flipped = valid;
  static const std::vector<unsigned char> newGame(image(), image() + sizeof(SAVEDATA));
  // Two blocks take turns as the copy: the one last applied stays what the game's save must
  // equal while the other takes the next read, so no input maps a fresh save-sized block.
  static const std::shared_ptr<InnerSaveData> blocks[2] = {std::make_shared<InnerSaveData>(),
                                                           std::make_shared<InnerSaveData>()};
  static std::shared_ptr<InnerSaveData> applied;
  static std::vector<unsigned char> raw;
  static std::vector<std::size_t> changed;
  if (size == 0) return 0;
  const int mode = data[0] % 3;
  changed.clear();
  if (mode != 0) {
    // The image sum follows each byte written over (words are little-endian), so that the sums
    // are made right without summing the whole image again.
    uint32_t imageSum = reinterpret_cast<const InnerSaveData*>(valid.data())->StoredImageSum();
    for (std::size_t i = 1; i + 3 < size; i += 4) {
      const std::size_t at = (static_cast<std::size_t>(data[i]) << 16 | static_cast<std::size_t>(data[i + 1]) << 8 |
                              data[i + 2]) % flipped.size();
      if (at >= InnerSaveData::kHeaderSize) {
        const unsigned shift = 8 * ((at - InnerSaveData::kHeaderSize) % 4);
        imageSum += (static_cast<uint32_t>(data[i + 3]) << shift) - (static_cast<uint32_t>(flipped[at]) << shift);
      }
      flipped[at] = data[i + 3];
      changed.push_back(at);
    }
    if (mode == 2) {
      auto* copy = reinterpret_cast<InnerSaveData*>(flipped.data());
      copy->SetMagicVersionSize(InnerSaveData::kVersion, InnerSaveData::kBufferSize);
      copy->header_sum = copy->CalcHeaderSum();
      copy->image_sum = imageSum;
    }
  } else {
    raw.assign(data + 1, data + size);
  }
  struct PutBack {
    int mode;
    ~PutBack() {
      for (std::size_t at : changed) flipped[at] = valid[at];
      // The header with the size and sums is the first block.
      if (mode == 2) std::memcpy(flipped.data(), valid.data(), InnerSaveData::kHeaderSize);
    }
  } putBack{mode};
  // Raw bytes take the copy with a block of its own, write-overs the copy into the spare block.
  const std::shared_ptr<InnerSaveData>& spare = blocks[applied == blocks[0] ? 1 : 0];
  const std::shared_ptr<InnerSaveData> copy =
      mode == 0 ? acceptCopy(true, raw) : (acceptCopy(true, flipped, *spare) ? spare : nullptr);
  if (copy == nullptr) {
    if (mode == 2) std::abort();  // a file whose header and sums are right checks
    const void* shown = applied ? static_cast<const void*>(applied->GetSaveData()) : newGame.data();
    if (applyDownload(backup, copy) || std::memcmp(image(), shown, sizeof(SAVEDATA)) != 0) std::abort();
    return 0;
  }
  (void)formatUploadTime(uploadTimeOf(*copy));
  if (!applyDownload(backup, copy)) std::abort();
  // Applied as it came.
  if (std::memcmp(image(), copy->GetSaveData(), sizeof(SAVEDATA)) != 0) std::abort();
  applied = copy;
  return 0;
}
