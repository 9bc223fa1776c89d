#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameData/BackupOperator.h"
#include "MemoryDisk.h"
#include "android/LogSink.h"
#include "tovix2d/platform/FileUtils.h"

// Input: a mode byte, then either the bytes of "savedata" (mode even) or bit flips to apply to
// a valid save made at start (mode odd), three bytes each: a 21-bit byte offset and a bit.
//
// The disk, the operator and the buffers live for the process, so that no input pays for
// allocating (and the sanitizer for mapping) save-sized blocks. That keeps no state between
// inputs: the disk holds only the input's file, and every read fills the operator's whole
// buffer from it (or clears it).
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

struct Rig {
  MemoryDisk disk;
  BackupOperator op{disk};
  std::vector<unsigned char> written;
  std::unique_ptr<InnerSaveData> record = std::make_unique<InnerSaveData>();
  std::string path;
};

Rig& rig() {
  static Rig* const r = [] {
    tovix2d::FileUtils::getInstance()->setWritablePath("/fuzz-save");
    auto* made = new Rig();  // kept for the process: the fuzzer never returns
    made->path = tovix2d::FileUtils::getInstance()->getSavedataPath() + "savedata";
    made->written.reserve(InnerSaveData::kBufferSize);
    return made;
  }();
  return *r;
}

// The one file of the input, in the block of the last input's file wherever that went.
std::vector<unsigned char>& onlyFile(Rig& r) {
  std::vector<unsigned char> block;
  for (auto& entry : r.disk.files) {
    if (entry.second.capacity() > block.capacity()) block.swap(entry.second);
  }
  r.disk.files.clear();
  std::vector<unsigned char>& file = r.disk.files[r.path];
  file.swap(block);
  return file;
}

[[noreturn]] void fail() { __builtin_trap(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Each refused file is one warning: not a line per input on the fuzzer's output.
  static const bool s_quiet = [] {
    tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
    return true;
  }();
  (void)s_quiet;
  const std::vector<unsigned char>& valid = validSave();
  Rig& r = rig();
  const std::string& path = r.path;
  const bool flipped = (data[0] & 1) != 0;
  std::vector<unsigned char>& file = onlyFile(r);
  int flips = 0;
  if (flipped) {
    file.assign(valid.begin(), valid.end());
    for (std::size_t i = 1; i + 3 <= size; i += 3) {
      const uint32_t at = (static_cast<uint32_t>(data[i]) | static_cast<uint32_t>(data[i + 1]) << 8 |
                           static_cast<uint32_t>(data[i + 2] & 0x1F) << 16) % InnerSaveData::kBufferSize;
      file[at] ^= static_cast<unsigned char>(1u << (data[i + 2] >> 5));
      ++flips;
    }
  } else {
    file.assign(data + 1, data + size);
  }
  const std::vector<unsigned char>& written = r.written;
  r.written.assign(file.begin(), file.end());

  BackupOperator& op = r.op;
  PlayerData summary;
  op.GetSavedPlayerData(summary);
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0xA5, sizeof(SAVEDATA));
  const int result = op.LoadSaveData();
  if (result == 0) {
    // Applied means checked, and the image is the file's.
    if (!op.IsInnerDataValid()) fail();
    if (written.size() < InnerSaveData::kHeaderSize) fail();
    const std::size_t n = std::min(written.size() - InnerSaveData::kHeaderSize, sizeof(SAVEDATA));
    const auto* image = reinterpret_cast<const unsigned char*>(SynGame_GetSaveData());
    if (std::memcmp(image, written.data() + InnerSaveData::kHeaderSize, n) != 0) fail();
    // What a short file did not have reads as zero.
    for (std::size_t i = n; i < sizeof(SAVEDATA); ++i) {
      if (image[i] != 0) fail();
    }
  } else if (result == 2) {
    // A refused file is kept aside, byte for byte.
    if (r.disk.files.count(path) != 0) fail();
    if (r.disk.files[path + "_bad"] != written) fail();
  } else {
    fail();
  }
  if (flipped && flips == 1 && result == 0) fail();

  if (written.size() == InnerSaveData::kBufferSize) {
    std::memcpy(static_cast<void*>(r.record.get()), written.data(), written.size());
    if (op.SetInnerSaveData(*r.record) != r.record->IsInnerDataValid()) fail();
  }
  return 0;
}
