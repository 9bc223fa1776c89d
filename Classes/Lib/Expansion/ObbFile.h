#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct AAssetManager;
struct AAsset;

namespace obb {

// The reader of the expansion file, an archive whose header (tables and member names) is
// loaded once and whose members are then read one at a time. Every operation takes the
// reader's lock, so the one open-member slot is never shared by two threads at once; a
// reader that may race others reads whole members with readFile.
class ObbFile {
public:
  // Headers larger than this are refused as damage rather than allocated.
  static constexpr std::uint64_t kMaxHeaderSize = 64u << 20;

  ObbFile();
  explicit ObbFile(const std::string& path);
  ~ObbFile();
  ObbFile(const ObbFile&) = delete;
  ObbFile& operator=(const ObbFile&) = delete;

  // Forgets the header, the member and the from-assets mark and empties the path; the asset
  // manager stays.
  void reset();
  void init(const std::string& path);
  void setObbFilePath(const std::string& path);
  // init(path), then readHeader().
  bool setting(const std::string& path);
  bool isObbSetting() const;
  // Null is ignored.
  void setAAssetManager(AAssetManager* manager);

  // Loads the header from the file at the path, else from the application's assets (the path
  // without a leading "assets/"). False for a missing file, a wrong magic, or tables, offsets
  // or sizes that do not fit the file.
  bool readHeader();
  bool readHeaderAsset();
  void releaseHeader();

  // A member stored under exactly this name (the stored name is compared, not just its hash).
  bool Check(const char* name) const;
  bool isFileExist(const char* name) const;

  bool open(const char* name);
  std::uint32_t getSize() const;
  // The open member's bytes in a block the caller frees with free(); null without an open
  // member or when the file ends early.
  void* readBuffer();
  bool close();

  // open, readBuffer and close as one step under the lock.
  bool readFile(const char* name, std::vector<unsigned char>& out);

private:
  struct Source;
  bool readHeaderLocked();
  bool readHeaderAssetLocked();
  bool loadHeader(Source& source, std::uint64_t length);
  int findLocked(const char* name) const;
  bool openLocked(const char* name);
  void* readBufferLocked();
  bool closeLocked();
  void resetLocked();

  std::string m_path;
  std::unique_ptr<unsigned char[]> m_header;
  std::size_t m_headerSize = 0;
  std::FILE* m_file = nullptr;
  std::int32_t m_index = -1;
  std::uint32_t m_offset = 0;
  std::uint32_t m_size = 0;
  std::int32_t m_open = 0;
  AAssetManager* m_assetManager = nullptr;
  AAsset* m_asset = nullptr;
  bool m_fromAssets = false;
  mutable std::mutex m_mutex;
};

}  // namespace obb
