#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "GameData/BackupOperator.h"
#include "MemoryDisk.h"
#include "tovix2d/platform/FileUtils.h"

// Input: a mode byte, then either the bytes of "savedata" (mode even) or bit flips to apply to
// a valid save made at start (mode odd), three bytes each: a 21-bit byte offset and a bit.
namespace {

const std::vector<unsigned char>& validSave() {
  static const std::vector<unsigned char> save = [] {
    SAVEDATA* image = SynGame_GetSaveData();
    auto* bytes = reinterpret_cast<unsigned char*>(image);
    for (std::size_t i = 0; i < sizeof(SAVEDATA); i += 997) bytes[i] = static_cast<unsigned char>(i * 7);
    MemoryDisk disk;
    BackupOperator op(disk);
    op.SetupInnerSaveData();
    return op.GetInnerSaveData();
  }();
  return save;
}

[[noreturn]] void fail() { __builtin_trap(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  tovix2d::FileUtils::getInstance()->setWritablePath("/fuzz-save");
  const std::string path = tovix2d::FileUtils::getInstance()->getSavedataPath() + "savedata";
  const bool flipped = (data[0] & 1) != 0;
  MemoryDisk disk;
  std::vector<unsigned char>& file = disk.files[path];
  int flips = 0;
  if (flipped) {
    file = validSave();
    for (std::size_t i = 1; i + 3 <= size; i += 3) {
      const uint32_t at = (static_cast<uint32_t>(data[i]) | static_cast<uint32_t>(data[i + 1]) << 8 |
                           static_cast<uint32_t>(data[i + 2] & 0x1F) << 16) % InnerSaveData::kBufferSize;
      file[at] ^= static_cast<unsigned char>(1u << (data[i + 2] >> 5));
      ++flips;
    }
  } else {
    file.assign(data + 1, data + size);
  }
  const std::vector<unsigned char> written = file;

  BackupOperator op(disk);
  PlayerData summary;
  op.GetSavedPlayerData(summary);
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0xA5, sizeof(SAVEDATA));
  const int result = op.LoadSaveData();
  if (result == 0) {
    // Applied means checked, and the image is the file's.
    if (!op.IsInnerDataValid()) fail();
    const std::vector<unsigned char> held = op.GetInnerSaveData();
    if (std::memcmp(SynGame_GetSaveData(), held.data() + InnerSaveData::kHeaderSize, sizeof(SAVEDATA)) != 0) fail();
    const std::size_t n = std::min(written.size(), held.size()) - InnerSaveData::kHeaderSize;
    if (std::memcmp(held.data() + InnerSaveData::kHeaderSize, written.data() + InnerSaveData::kHeaderSize, n) != 0) fail();
  } else if (result == 2) {
    // A refused file is kept aside, byte for byte.
    if (disk.files.count(path) != 0) fail();
    if (disk.files[path + "_bad"] != written) fail();
  } else {
    fail();
  }
  if (flipped && flips == 1 && result == 0) fail();

  if (written.size() == InnerSaveData::kBufferSize) {
    auto record = std::make_unique<InnerSaveData>();
    std::memcpy(static_cast<void*>(record.get()), written.data(), written.size());
    if (op.SetInnerSaveData(*record) != record->IsInnerDataValid()) fail();
  }
  return 0;
}
