/*
 * Serves the asset calls from plain files: a manager is a folder, and an asset is an open stdio
 * file with its length, taken at opening, and its position. Reading and seeking move the stdio
 * position and the recorded one together, and the remaining length is worked out from the recorded
 * one.
 */
#include <cstdio>
#include <string>

#include "android/AssetFolder.h"
#include "android/asset_manager.h"

struct AAssetManager {
  std::string folder;
};

struct AAsset {
  std::FILE* file = nullptr;
  off_t length = 0;
  off_t position = 0;
};

namespace tovix2d {

AAssetManager* createAssetManager(const std::string& folder) { return new AAssetManager{folder}; }

void destroyAssetManager(AAssetManager* manager) { delete manager; }

}  // namespace tovix2d

extern "C" {

AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int /*mode*/) {
  if (mgr == nullptr || filename == nullptr || filename[0] == '\0' || filename[0] == '/') return nullptr;
  // Asset names never climb out of the package.
  const std::string name(filename);
  // Refuses "..", "../x" and "a/../b", while a name that merely starts with two dots, such as
  // "..a", passes.
  if (name == ".." || name.compare(0, 3, "../") == 0 || name.find("/../") != std::string::npos) return nullptr;
  std::FILE* f = std::fopen((mgr->folder + "/" + name).c_str(), "rb");
  if (f == nullptr) return nullptr;
  // The length is found by seeking to the end, then the file is rewound for the first read. Until
  // the AAsset exists nothing else owns the file, so each failure closes it here.
  if (std::fseek(f, 0, SEEK_END) != 0) {
    std::fclose(f);
    return nullptr;
  }
  const long length = std::ftell(f);
  if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return nullptr;
  }
  return new AAsset{f, static_cast<off_t>(length), 0};
}

int AAsset_read(AAsset* asset, void* buf, std::size_t count) {
  if (asset == nullptr || buf == nullptr) return -1;
  const off_t left = asset->length - asset->position;
  if (left <= 0) return 0;
  // With length 10 and position 8, a count of 5 becomes 2.
  if (static_cast<off_t>(count) > left) count = static_cast<std::size_t>(left);
  // The result is an int, so one call delivers at most 0x7FFFFFFF bytes and a larger asset takes
  // several.
  if (count > 0x7FFFFFFF) count = 0x7FFFFFFF;
  const std::size_t got = std::fread(buf, 1, count, asset->file);
  asset->position += static_cast<off_t>(got);
  return static_cast<int>(got);
}

off_t AAsset_seek(AAsset* asset, off_t offset, int whence) {
  if (asset == nullptr) return -1;
  off_t base = 0;
  if (whence == SEEK_CUR) {
    base = asset->position;
  } else if (whence == SEEK_END) {
    base = asset->length;
  } else if (whence != SEEK_SET) {
    return -1;
  }
  const off_t target = base + offset;
  // The end itself is a valid target, and a read there gives 0. With length 10, SEEK_END and -3
  // lead to 7, while +1 gives 11 and is refused with the position unchanged.
  if (target < 0 || target > asset->length) return -1;
  if (std::fseek(asset->file, static_cast<long>(target), SEEK_SET) != 0) return -1;
  asset->position = target;
  return target;
}

off_t AAsset_getLength(AAsset* asset) { return asset == nullptr ? 0 : asset->length; }

off_t AAsset_getRemainingLength(AAsset* asset) { return asset == nullptr ? 0 : asset->length - asset->position; }

void AAsset_close(AAsset* asset) {
  if (asset == nullptr) return;
  std::fclose(asset->file);
  delete asset;
}
}
