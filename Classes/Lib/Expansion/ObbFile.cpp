/*
 * Serves members of one archive by name, whether it is a plain file or an asset inside the
 * application. Loading checks every table entry against the archive's length and keeps the header
 * bytes in memory; a lookup hashes the name and searches those bytes, and opening a member seeks a
 * new handle to its data. The public operations take m_mutex and pass to the Locked methods, which
 * expect it held and call one another. The mutex is not recursive, so a Locked method must not
 * call a public one. A buffer can be read only after a successful open.
 */
#include "Expansion/ObbFile.h"

#include <cstdlib>
#include <cstring>

#include "Data/Xbb.h"
#include "android/asset_manager.h"

namespace obb {

namespace {

using Header = Vop::Xbb::Header;
using Entry = Vop::Xbb::Entry;
using HashPair = Vop::Xbb::HashPair;

// An entry and its hash pair: the member tables of the header.
constexpr std::uint64_t kTablesPerMember = Vop::Xbb::kEntrySize + Vop::Xbb::kHashPairSize;
// At 24 bytes a member and a 32-bit count, the table size stays below 2^37, so the 64-bit sum in
// loadHeader cannot wrap.
static_assert(kTablesPerMember == 24, "entry and hash pair");

// Builds a little-endian word byte by byte, so neither the alignment of p nor the processor's byte
// order matters: 01 02 00 00 gives 0x0201, or 513. Four bytes must be readable at p.
std::uint32_t word(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

const char kAssetsPrefix[] = "assets/";

// The asset manager takes names relative to the assets folder, so "assets/main.obb" becomes
// "main.obb". The length leaves out the array's closing zero: 8 - 1 = 7.
std::string assetName(const std::string& path) {
  const std::size_t n = sizeof kAssetsPrefix - 1;
  return path.compare(0, n, kAssetsPrefix) == 0 ? path.substr(n) : path;
}

// Reads exactly count bytes; a short read is a failure.
bool readExactly(std::FILE* f, unsigned char* out, std::size_t count) {
  return std::fread(out, 1, count, f) == count;
}

// AAsset_read may deliver less than was asked, so the loop goes on until count is used up. Zero
// means the end came early and a negative value an error; both fail.
bool readExactly(AAsset* a, unsigned char* out, std::size_t count) {
  while (count > 0) {
    const int got = AAsset_read(a, out, count);
    if (got <= 0) return false;
    out += got;
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

// Leaves the position at the start, where loadHeader expects its first read. A failed ftell passes
// through as -1.
std::int64_t fileLength(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(f);
  if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
  return length;
}

}  // namespace

// Where the header bytes come from: the file or an asset, read from its start.
struct ObbFile::Source {
  std::FILE* file = nullptr;
  AAsset* asset = nullptr;
  // One of the two pointers is set; with no file the asset is used without a further check.
  bool read(unsigned char* out, std::size_t count) const {
    return file != nullptr ? readExactly(file, out, count) : readExactly(asset, out, count);
  }
  // AAsset_seek returns the new position, so 0 is success here just as it is for fseek.
  bool rewind() const {
    return file != nullptr ? std::fseek(file, 0, SEEK_SET) == 0 : AAsset_seek(asset, 0, SEEK_SET) == 0;
  }
};

ObbFile::ObbFile() = default;

ObbFile::ObbFile(const std::string& path) : m_path(path) {}

ObbFile::~ObbFile() {
  std::lock_guard<std::mutex> lock(m_mutex);
  closeLocked();
}

// An open member stays open until close (or the next open).
void ObbFile::resetLocked() {
  m_header.reset();
  m_headerSize = 0;
  m_index = -1;
  m_offset = 0;
  m_size = 0;
  m_fromAssets = false;
  m_path.clear();
}

void ObbFile::reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  resetLocked();
}

void ObbFile::init(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  resetLocked();
  m_path = path;
}

// Only the path changes. A header already loaded stays in use until releaseHeader or a reset drops
// it.
void ObbFile::setObbFilePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_path = path;
}

bool ObbFile::setting(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Without this, a header held from an earlier path would satisfy readHeaderLocked and the new
  // file would not be read.
  resetLocked();
  m_path = path;
  return readHeaderLocked();
}

// Tells only that a path is set, not that its header was loaded.
bool ObbFile::isObbSetting() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return !m_path.empty();
}

void ObbFile::setAAssetManager(AAssetManager* manager) {
  if (manager == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_assetManager = manager;
}

bool ObbFile::readHeader() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return readHeaderLocked();
}

bool ObbFile::readHeaderAsset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return readHeaderAssetLocked();
}

// The path stays, so the next open or readHeader loads the header again; until then Check and
// isFileExist answer false.
void ObbFile::releaseHeader() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_header.reset();
  m_headerSize = 0;
}

// The header is taken only when every table, member offset and size lies inside the file of
// length bytes and the loaded bytes stay below kMaxHeaderSize.
bool ObbFile::loadHeader(Source& source, std::uint64_t length) {
  // The fixed part is read first because its count decides how many table bytes follow.
  unsigned char fixed[Vop::Xbb::kHeaderSize];
  if (length < sizeof fixed || !source.read(fixed, sizeof fixed)) return false;
  if (word(fixed + offsetof(Header, magic)) != Vop::Xbb::kMagic) return false;
  const std::uint64_t count = word(fixed + offsetof(Header, count));
  const std::uint64_t tables = Vop::Xbb::kHeaderSize + kTablesPerMember * count;
  if (tables > length || tables > kMaxHeaderSize) return false;

  std::uint64_t size = tables;
  // In mode 0 the loaded part runs up to member 0's data, which brings the names into memory. If
  // the tables end at 2432 and that data starts at 4096, 4096 bytes are loaded; if it starts no
  // later than the tables end, the tables alone are.
  if (word(fixed + offsetof(Header, mode)) == 0 && count > 0) {
    // Member 0's data offset, read from the tables once they are in.
    std::unique_ptr<unsigned char[]> probe(new unsigned char[tables]);
    if (!source.rewind() || !source.read(probe.get(), tables)) return false;
    const std::uint64_t first = word(probe.get() + Vop::Xbb::kHeaderSize + offsetof(Entry, offset));
    if (first > tables) {
      // The names lie between the tables and the first member's data.
      if (first > length || first > kMaxHeaderSize) return false;
      size = first;
    }
  }
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
  // Reading again from byte 0 makes file offsets valid as buffer offsets, which findLocked relies
  // on for the names.
  if (!source.rewind() || !source.read(bytes.get(), size)) return false;

  const bool table = word(fixed + offsetof(Header, mode)) < 2;
  const unsigned char* entries = bytes.get() + Vop::Xbb::kHeaderSize;
  const unsigned char* pairs = entries + Vop::Xbb::kEntrySize * count;
  for (std::uint64_t i = 0; i < count; ++i) {
    const unsigned char* e = entries + Vop::Xbb::kEntrySize * i;
    const std::uint64_t offset = word(e + offsetof(Entry, offset));
    const std::uint64_t bytesOf = word(e + offsetof(Entry, size));
    // Both values are 32-bit words widened to 64 bits, so the sum cannot wrap. A member ending
    // exactly at the file's end passes.
    if (offset + bytesOf > length) return false;
    if (!table) continue;
    // findLocked uses this index on the entries without checking it again.
    if (word(pairs + Vop::Xbb::kHashPairSize * i + offsetof(HashPair, index)) >= count) return false;
    // Equal neighbours pass, since different names may share a hash.
    if (i > 0 && word(pairs + Vop::Xbb::kHashPairSize * (i - 1)) > word(pairs + Vop::Xbb::kHashPairSize * i)) {
      return false;  // the halving search would miss members
    }
  }
  // The members change only here, so a failed load leaves any earlier header in place.
  m_header = std::move(bytes);
  m_headerSize = static_cast<std::size_t>(size);
  return true;
}

bool ObbFile::readHeaderLocked() {
  // openLocked comes through here each time; a held header makes that free.
  if (m_header) return true;
  std::FILE* f = m_path.empty() ? nullptr : std::fopen(m_path.c_str(), "rb");
  // Assets are tried only when the file does not open. A file that opens but fails the checks ends
  // the attempt.
  if (f == nullptr) return readHeaderAssetLocked();
  const std::int64_t length = fileLength(f);
  Source source{f, nullptr};
  const bool ok = length >= 0 && loadHeader(source, static_cast<std::uint64_t>(length));
  std::fclose(f);
  return ok;
}

// Loads even when a header is already held, and replaces it only on success.
bool ObbFile::readHeaderAssetLocked() {
  if (m_assetManager == nullptr) return false;
  AAsset* asset = AAssetManager_open(m_assetManager, assetName(m_path).c_str(), AASSET_MODE_RANDOM);
  if (asset == nullptr) return false;
  Source source{nullptr, asset};
  const off_t length = AAsset_getLength(asset);
  const bool ok = length >= 0 && loadHeader(source, static_cast<std::uint64_t>(length));
  // openLocked reads this mark to take the member from the same source as the header.
  if (ok) m_fromAssets = true;
  AAsset_close(asset);
  return ok;
}

// The index of the member stored under exactly name, -1 when none is. Names are compared only
// where they lie whole inside the loaded header.
int ObbFile::findLocked(const char* name) const {
  if (!m_header || name == nullptr) return -1;
  const unsigned char* h = m_header.get();
  const std::uint32_t count = word(h + offsetof(Header, count));
  // The seed comes from the archive, so a name's hash holds for this header only.
  const std::uint32_t hash = Vop::Xbb::Hash(name, word(h + offsetof(Header, seed)));
  const unsigned char* entries = h + Vop::Xbb::kHeaderSize;
  const unsigned char* pairs = entries + Vop::Xbb::kEntrySize * static_cast<std::size_t>(count);
  const std::size_t length = std::strlen(name);
  auto storedUnder = [&](std::uint32_t index) {
    const std::uint32_t at = word(entries + Vop::Xbb::kEntrySize * index + offsetof(Entry, nameOffset));
    // The order matters: once at is known to be below m_headerSize, the subtraction cannot wrap.
    // The closing zero needs room too: a 5-letter name at 1000 needs a header of at least 1006
    // bytes.
    if (at == 0 || at >= m_headerSize || m_headerSize - at <= length) return false;
    // The closing zero must match as well, or "bg" would be found under a stored "bgm".
    return std::memcmp(h + at, name, length) == 0 && h[at + length] == '\0';
  };
  if (word(h + offsetof(Header, mode)) >= 2) {
    // No hash table: the entries' own hashes, in order.
    for (std::uint32_t i = 0; i < count; ++i) {
      if (word(entries + Vop::Xbb::kEntrySize * i + offsetof(Entry, hash)) == hash && storedUnder(i)) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  // First pair with this hash, then every pair sharing it.
  std::uint32_t lo = 0;
  std::uint32_t hi = count;
  // For hash 7 in 3, 7, 7, 9 the range shrinks from 0-4 to 0-2, 0-1 and 1-1, so the scan below
  // starts at pair 1 and tries pairs 1 and 2. A hash above them all ends at count and the scan
  // does not run.
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    if (word(pairs + Vop::Xbb::kHashPairSize * mid) < hash) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  for (std::uint32_t i = lo; i < count && word(pairs + Vop::Xbb::kHashPairSize * i) == hash; ++i) {
    const std::uint32_t index = word(pairs + Vop::Xbb::kHashPairSize * i + offsetof(HashPair, index));
    if (storedUnder(index)) return static_cast<int>(index);
  }
  return -1;
}

bool ObbFile::Check(const char* name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return findLocked(name) >= 0;
}

// Unlike Check, this also needs a path. Neither loads the header.
bool ObbFile::isFileExist(const char* name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_header || m_path.empty()) return false;
  return findLocked(name) >= 0;
}

bool ObbFile::openLocked(const char* name) {
  if (!readHeaderLocked()) return false;
  const int index = findLocked(name);
  if (index < 0) return false;
  // Closing waits until the name is found, so an unknown name leaves the previous member open. A
  // failure after this point leaves none open.
  closeLocked();
  const unsigned char* e = m_header.get() + Vop::Xbb::kHeaderSize + Vop::Xbb::kEntrySize * index;
  const std::uint32_t offset = word(e + offsetof(Entry, offset));
  const std::uint32_t size = word(e + offsetof(Entry, size));
  if (m_fromAssets) {
    AAsset* asset = AAssetManager_open(m_assetManager, assetName(m_path).c_str(), AASSET_MODE_RANDOM);
    if (asset == nullptr) return false;
    // Success is the returned position being equal to the offset, not zero as with fseek.
    if (AAsset_seek(asset, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(offset)) {
      AAsset_close(asset);
      return false;
    }
    m_asset = asset;
  } else {
    std::FILE* f = std::fopen(m_path.c_str(), "rb");
    if (f == nullptr) return false;
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) {
      std::fclose(f);
      return false;
    }
    m_file = f;
  }
  m_index = index;
  m_offset = offset;
  m_size = size;
  // Set last, so m_open is 1 only while a handle stands ready at the member's start or beyond.
  m_open = 1;
  return true;
}

bool ObbFile::open(const char* name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return openLocked(name);
}

// The size outlives close and changes with the next successful open or a reset.
std::uint32_t ObbFile::getSize() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_size;
}

void* ObbFile::readBufferLocked() {
  if (m_open == 0) return nullptr;
  // The size was checked against the file when the header was taken; one byte more keeps
  // an empty member's block distinct from a failure.
  auto* buf = static_cast<unsigned char*>(std::malloc(m_size > 0 ? m_size : 1));
  if (buf == nullptr) return nullptr;
  // Reading starts at the handle's position and moves it, so a member must be opened again to be
  // read again.
  const bool ok = m_file != nullptr ? readExactly(m_file, buf, m_size) : readExactly(m_asset, buf, m_size);
  if (!ok) {
    std::free(buf);
    return nullptr;
  }
  return buf;
}

void* ObbFile::readBuffer() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return readBufferLocked();
}

// False means that nothing was open. The index, offset and size are kept.
bool ObbFile::closeLocked() {
  if (m_open == 0) return false;
  if (m_file != nullptr) std::fclose(m_file);
  if (m_asset != nullptr) AAsset_close(m_asset);
  m_file = nullptr;
  m_asset = nullptr;
  m_open = 0;
  return true;
}

bool ObbFile::close() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return closeLocked();
}

// Closes any member that open had left open. On failure out keeps its old content; an empty member
// empties it and succeeds.
bool ObbFile::readFile(const char* name, std::vector<unsigned char>& out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!openLocked(name)) return false;
  void* buf = readBufferLocked();
  const std::uint32_t size = m_size;
  // Closing comes before the check of buf, so a failed read leaves no member open either.
  closeLocked();
  if (buf == nullptr) return false;
  const auto* bytes = static_cast<const unsigned char*>(buf);
  out.assign(bytes, bytes + size);
  std::free(buf);
  return true;
}

}  // namespace obb
