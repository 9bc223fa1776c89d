#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vop {

// A read-only view over an archive ".xbb" that lies whole in memory: a 32-byte header
// (magic "XBB\1", file count, index mode, hash seed), an entry table and, in index modes 0
// and 1, a table of (name hash, index) pairs sorted by hash. Files are found by index or by
// the seeded hash of their name; the stored name is never compared. The bytes stay the
// caller's and must outlive the reader.
class Xbb {
public:
  // The file layout; every word little-endian, offsets from the archive's first byte.
  struct Header {
    std::uint32_t magic;
    std::uint32_t count;
    std::uint32_t mode;  // 0 and 1: the sorted hash table follows the entries
    std::uint32_t seed;
    std::uint32_t reserved[4];
  };
  struct Entry {
    std::uint32_t offset;
    std::uint32_t size;
    std::uint32_t nameOffset;  // 0: no stored name
    std::uint32_t hash;
  };
  struct HashPair {
    std::uint32_t hash;
    std::uint32_t index;
  };

  static constexpr unsigned int kMagic = 0x01424258;
  static constexpr unsigned int kNotFound = 0xFFFFFFFF;
  static constexpr std::size_t kHeaderSize = sizeof(Header);
  static constexpr std::size_t kEntrySize = sizeof(Entry);
  static constexpr std::size_t kHashPairSize = sizeof(HashPair);

  Xbb();
  // Takes the archive when it is sound (see SetData); otherwise stays empty.
  Xbb(const void* data, std::size_t size);
  virtual ~Xbb();
  Xbb(const Xbb&) = delete;
  Xbb& operator=(const Xbb&) = delete;

  // Non-null bytes: they become the archive when they carry the magic and every count, offset
  // and size in them lies inside size bytes; otherwise false and the earlier archive stays.
  // Null: clears the reader, true when an archive had been set.
  bool SetData(const void* data, std::size_t size);
  const void* Data() const;
  std::size_t DataSize() const;

  unsigned int FileCount() const;
  unsigned int FileID(const char* name) const;
  const void* FileAddress(unsigned int index) const;
  const void* FileAddress(const char* name) const;
  unsigned int FileOffset(unsigned int index) const;
  unsigned int FileOffset(const char* name) const;
  unsigned int FileSize(unsigned int index) const;
  unsigned int FileSize(const char* name) const;
  const char* FileName(unsigned int index) const;
  bool Check(unsigned int index) const;
  bool Check(const char* name) const;

  // The name hash with seed K; archive writers need the same function.
  static unsigned int Hash(const char* name, unsigned int seed);
  // The index of the file with this hash, kNotFound when there is none.
  unsigned int SearchHash(unsigned int hash) const;

  class Impl;

private:
  std::unique_ptr<Impl> m_impl;
};

static_assert(sizeof(Xbb::Header) == 32, "archive header");
static_assert(offsetof(Xbb::Header, count) == 4 && offsetof(Xbb::Header, mode) == 8 &&
                  offsetof(Xbb::Header, seed) == 12 && offsetof(Xbb::Header, reserved) == 16,
              "archive header fields");
static_assert(sizeof(Xbb::Entry) == 16, "archive entry");
static_assert(offsetof(Xbb::Entry, size) == 4 && offsetof(Xbb::Entry, nameOffset) == 8 &&
                  offsetof(Xbb::Entry, hash) == 12,
              "archive entry fields");
static_assert(sizeof(Xbb::HashPair) == 8 && offsetof(Xbb::HashPair, index) == 4, "archive hash pair");

}  // namespace Vop
