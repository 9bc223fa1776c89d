/*
 * Checks an archive once, when it is set, then answers lookups straight from its bytes without
 * copying them. SetData runs Sound over the buffer before it keeps the pointer, and the lookups
 * lean on that: after an index check they follow stored offsets with no further bounds test. A
 * name goes through the seeded hash to SearchHash and becomes an index, from which the address,
 * offset and size calls read the entry. A miss travels as kNotFound, which cannot pass Check and
 * so ends as null or 0.
 */
#include "Data/Xbb.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Vop {

namespace {

// Joined byte by byte, so the value is the same on hosts of either byte order and p needs no
// alignment.
std::uint32_t word(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t rotateLeft(std::uint32_t v, unsigned int bits) {
  // Shifting a 32-bit value by 32 is undefined, so a rotation by zero is answered apart.
  bits &= 31;
  return bits == 0 ? v : (v << bits) | (v >> (32 - bits));
}

// Right shift that copies the sign bit, spelled out so it does not lean on the compiler.
std::uint32_t shiftRightSigned(std::uint32_t v, unsigned int bits) {
  if (bits == 0) return v;
  const std::uint32_t shifted = v >> bits;
  // A negative value gets ones in the vacated top bits: 0x80000000 shifted by 4 is 0x08000000 |
  // 0xF0000000 = 0xF8000000.
  return (v & 0x80000000u) ? shifted | ~(0xFFFFFFFFu >> bits) : shifted;
}

}  // namespace

class Xbb::Impl {
public:
  static unsigned int Hash(const char* name, unsigned int seed);
  unsigned int SearchHash(unsigned int hash) const;
  static bool Sound(const unsigned char* data, std::size_t size);

  const unsigned char* entry(unsigned int index) const { return data + kHeaderSize + kEntrySize * index; }
  unsigned int count() const { return data ? word(data + offsetof(Header, count)) : 0; }
  // Reads the header, so data must be set; SearchHash gets here only after count() has answered
  // non-zero.
  bool hasHashTable() const { return word(data + offsetof(Header, mode)) < 2; }

  const unsigned char* data = nullptr;
  std::size_t size = 0;
};

unsigned int Xbb::Impl::Hash(const char* name, unsigned int seed) {
  // A null name gives 0, as an empty one does, and FileID then searches for 0 like any other hash.
  if (name == nullptr) return 0;
  std::uint32_t h = 0;
  std::uint32_t sum = 0;
  for (const char* p = name; *p; ++p) {
    const unsigned char byte = static_cast<unsigned char>(*p);
    // The byte as a signed number, widened: bytes 0x80 and above count as negative.
    const std::uint32_t c = byte < 0x80 ? byte : 0xFFFFFF00u | byte;
    sum += c;
    // The shift comes from the sum so far, so the order of letters counts: 'a' (97) is shifted by
    // 97 & 31 = 1 in "ab" but by 195 & 31 = 3 in "ba".
    const unsigned int r = sum & 31;
    const std::uint32_t t1 = rotateLeft(seed, byte & 31);
    // With r at 0 the right shift is masked to 0 as well, so t2 is simply c.
    const std::uint32_t t2 = (c << r) | shiftRightSigned(c, (32 - r) & 31);
    h += t1 + t2;
  }
  return h;
}

unsigned int Xbb::Impl::SearchHash(unsigned int hash) const {
  const unsigned int n = count();
  if (n == 0) return kNotFound;
  if (!hasHashTable()) {
    for (unsigned int i = 0; i < n; ++i) {
      if (word(entry(i) + offsetof(Entry, hash)) == hash) return i;
    }
    return kNotFound;
  }
  const unsigned char* pairs = data + kHeaderSize + kEntrySize * n;
  unsigned int lo = 0;
  unsigned int hi = n - 1;
  unsigned int mid = (lo + hi) / 2;
  for (;;) {
    const std::uint32_t h = word(pairs + kHashPairSize * mid);
    if (h == hash) return word(pairs + kHashPairSize * mid + offsetof(HashPair, index));
    if (lo == hi) return kNotFound;
    if (h > hash) {
      hi = mid;
    } else if (lo == mid) {
      // With two pairs left mid equals lo and would stay there for good, so lo steps up to hi: lo
      // 4 and hi 5 give mid 4, then lo becomes 5 and the last pair is tried.
      lo = hi;
    } else {
      lo = mid;
    }
    mid = (lo + hi) / 2;
  }
}

// Every count, offset and size against the buffer, so that no lookup can leave it; a hash
// table out of order is damage as well, since the halving search would miss files.
bool Xbb::Impl::Sound(const unsigned char* data, std::size_t size) {
  if (size < kHeaderSize || word(data + offsetof(Header, magic)) != kMagic) return false;
  // Held in 64 bits so that the sums below cannot wrap past their tests: 0xFFFFFFF0 + 0x20 would
  // be 0x10 in 32 bits.
  const std::uint64_t n = word(data + offsetof(Header, count));
  const bool table = word(data + offsetof(Header, mode)) < 2;
  const std::uint64_t directory = kHeaderSize + n * (kEntrySize + (table ? kHashPairSize : 0));
  if (directory > size) return false;
  for (std::uint64_t i = 0; i < n; ++i) {
    const unsigned char* e = data + kHeaderSize + kEntrySize * i;
    const std::uint64_t offset = word(e + offsetof(Entry, offset));
    const std::uint64_t length = word(e + offsetof(Entry, size));
    const std::uint64_t nameOffset = word(e + offsetof(Entry, nameOffset));
    if (offset + length > size) return false;
    if (nameOffset != 0) {
      if (nameOffset >= size) return false;
      // A zero must follow somewhere inside the buffer, because FileName hands the bytes out as a
      // C string.
      if (std::memchr(data + nameOffset, 0, size - nameOffset) == nullptr) return false;
    }
  }
  if (table) {
    const unsigned char* pairs = data + kHeaderSize + kEntrySize * n;
    for (std::uint64_t i = 0; i < n; ++i) {
      if (word(pairs + kHashPairSize * i + offsetof(HashPair, index)) >= n) return false;
      // Equal neighbours pass; for a repeated hash the search returns whichever pair it meets
      // first.
      if (i > 0 && word(pairs + kHashPairSize * (i - 1)) > word(pairs + kHashPairSize * i)) return false;
    }
  }
  return true;
}

Xbb::Xbb() : m_impl(std::make_unique<Impl>()) {}

Xbb::Xbb(const void* data, std::size_t size) : Xbb() { SetData(data, size); }

Xbb::~Xbb() = default;

bool Xbb::SetData(const void* data, std::size_t size) {
  if (data == nullptr) {
    const bool had = m_impl->data != nullptr;
    m_impl->data = nullptr;
    m_impl->size = 0;
    return had;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (!Impl::Sound(bytes, size)) return false;
  m_impl->data = bytes;
  m_impl->size = size;
  return true;
}

const void* Xbb::Data() const { return m_impl->data; }

std::size_t Xbb::DataSize() const { return m_impl->size; }

unsigned int Xbb::FileCount() const { return m_impl->count(); }

unsigned int Xbb::FileID(const char* name) const {
  if (m_impl->data == nullptr) return kNotFound;
  return m_impl->SearchHash(Impl::Hash(name, word(m_impl->data + offsetof(Header, seed))));
}

bool Xbb::Check(unsigned int index) const { return index < m_impl->count(); }

bool Xbb::Check(const char* name) const { return Check(FileID(name)); }

const void* Xbb::FileAddress(unsigned int index) const {
  if (!Check(index)) return nullptr;
  return m_impl->data + word(m_impl->entry(index) + offsetof(Entry, offset));
}

const void* Xbb::FileAddress(const char* name) const { return FileAddress(FileID(name)); }

unsigned int Xbb::FileOffset(unsigned int index) const {
  return Check(index) ? word(m_impl->entry(index) + offsetof(Entry, offset)) : 0;
}

unsigned int Xbb::FileOffset(const char* name) const { return FileOffset(FileID(name)); }

// An empty file gives 0 as well, so use Check to tell it from a missing one.
unsigned int Xbb::FileSize(unsigned int index) const {
  return Check(index) ? word(m_impl->entry(index) + offsetof(Entry, size)) : 0;
}

unsigned int Xbb::FileSize(const char* name) const { return FileSize(FileID(name)); }

const char* Xbb::FileName(unsigned int index) const {
  if (!Check(index)) return nullptr;
  const std::uint32_t offset = word(m_impl->entry(index) + offsetof(Entry, nameOffset));
  return offset == 0 ? nullptr : reinterpret_cast<const char*>(m_impl->data + offset);
}

unsigned int Xbb::Hash(const char* name, unsigned int seed) { return Impl::Hash(name, seed); }

unsigned int Xbb::SearchHash(unsigned int hash) const {
  return m_impl->data ? m_impl->SearchHash(hash) : kNotFound;
}

}  // namespace Vop
