/*
 * Keeps a table of named state areas and hashes what each one writes with a streaming XXH64.
 * Writer's typed methods all end in bytes(), which feeds 32-byte stripes to four lanes and buffers
 * the rest. hashAreas gives each area a fresh Writer, and combine folds the resulting names and
 * hashes into one value. The table is shared static state with no lock.
 */
#include "Base/StateHash.h"

#include <cstring>
#include <map>

#include "Base/Exception.h"

namespace Vop {

namespace {

// These primes and the rotations below belong to XXH64; changing any of them gives a different
// hash.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;
constexpr std::size_t kStripe = 32;

// r must be 1 to 63: a shift by 64 is undefined.
inline std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

inline std::uint64_t read64(const unsigned char* p) {
  std::uint64_t v;
  // The input may start at any address, and memcpy reads it without needing alignment.
  std::memcpy(&v, p, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  v = __builtin_bswap64(v);
#endif
  return v;
}

inline std::uint32_t read32(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  v = __builtin_bswap32(v);
#endif
  return v;
}

inline std::uint64_t round(std::uint64_t acc, std::uint64_t input) {
  acc += input * kPrime2;
  acc = rotl(acc, 31);
  return acc * kPrime1;
}

inline std::uint64_t mergeRound(std::uint64_t acc, std::uint64_t v) {
  acc ^= round(0, v);
  return acc * kPrime1 + kPrime4;
}

// Being a local static, the table is built on first use, so an area can be added even during
// static initialization. The map's sorted keys give hashAreas its name order.
std::map<std::string, StateHash::WriteFunction>& areas() {
  // Holds only functions: the areas remove theirs when they shut down, so nothing here reaches
  // another object when the process ends.
  static std::map<std::string, StateHash::WriteFunction> s_areas;
  return s_areas;
}

}  // namespace

class StateHash::Writer::Impl {
public:
  void update(const unsigned char* p, std::size_t size) {
    total += size;
    // Between calls buffered stays within 0 to 31. With 10 bytes held, 21 more are only stored; 30
    // more fill the buffer with 22, run one stripe and leave 8.
    if (buffered + size < kStripe) {
      std::memcpy(buffer + buffered, p, size);
      buffered += size;
      return;
    }
    if (buffered > 0) {
      const std::size_t fill = kStripe - buffered;
      std::memcpy(buffer + buffered, p, fill);
      stripe(buffer);
      p += fill;
      size -= fill;
      buffered = 0;
    }
    // The long inputs (the save image) go here: four independent lanes per stripe.
    std::uint64_t a = v[0], b = v[1], c = v[2], d = v[3];
    for (; size >= kStripe; p += kStripe, size -= kStripe) {
      a = round(a, read64(p));
      b = round(b, read64(p + 8));
      c = round(c, read64(p + 16));
      d = round(d, read64(p + 24));
    }
    // The lanes must be written back, since digest and the next update read them from v.
    v[0] = a, v[1] = b, v[2] = c, v[3] = d;
    std::memcpy(buffer, p, size);
    buffered = size;
  }

  // Works on copies and leaves the state alone, so more bytes can be fed afterwards.
  std::uint64_t digest() const {
    std::uint64_t h;
    // Below 32 bytes no stripe has run and the lanes still hold their start values, so they are
    // left out.
    if (total >= kStripe) {
      h = rotl(v[0], 1) + rotl(v[1], 7) + rotl(v[2], 12) + rotl(v[3], 18);
      for (std::uint64_t lane : v) h = mergeRound(h, lane);
    } else {
      h = v[2] + kPrime5;  // v[2] is the seed, 0
    }
    h += total;
    const unsigned char* p = buffer;
    std::size_t n = buffered;
    // At most 31 bytes remain, taken as eights, then one four, then single bytes: 31 = 3 * 8 + 4 +
    // 3.
    for (; n >= 8; p += 8, n -= 8) {
      h ^= round(0, read64(p));
      h = rotl(h, 27) * kPrime1 + kPrime4;
    }
    if (n >= 4) {
      h ^= static_cast<std::uint64_t>(read32(p)) * kPrime1;
      h = rotl(h, 23) * kPrime2 + kPrime3;
      p += 4;
      n -= 4;
    }
    for (; n > 0; ++p, --n) {
      h ^= *p * kPrime5;
      h = rotl(h, 11) * kPrime1;
    }
    // The closing shifts and multiplications spread each input bit over the whole result.
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
  }

  void stripe(const unsigned char* p) {
    v[0] = round(v[0], read64(p));
    v[1] = round(v[1], read64(p + 8));
    v[2] = round(v[2], read64(p + 16));
    v[3] = round(v[3], read64(p + 24));
  }

  // The lanes' start values for seed 0; the sum and the negation wrap modulo 2^64 on purpose.
  std::uint64_t v[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  std::uint64_t total = 0;
  unsigned char buffer[kStripe] = {};
  std::size_t buffered = 0;
};

StateHash::Writer::Writer() : m_impl(std::make_unique<Impl>()) {}

StateHash::Writer::~Writer() = default;

void StateHash::Writer::bytes(const void* data, std::size_t size) {
  // An empty input may come with a null pointer, which must not reach memcpy.
  if (size == 0) return;
  m_impl->update(static_cast<const unsigned char*>(data), size);
}

void StateHash::Writer::u32(std::uint32_t v) {
  // Shifts fix the byte order whatever the host's: 0x01020304 is fed as 04 03 02 01.
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  bytes(b, sizeof b);
}

void StateHash::Writer::u64(std::uint64_t v) {
  // The low half goes first, so the two calls together give eight little-endian bytes.
  u32(static_cast<std::uint32_t>(v));
  u32(static_cast<std::uint32_t>(v >> 32));
}

void StateHash::Writer::text(std::string_view s) {
  u32(static_cast<std::uint32_t>(s.size()));
  bytes(s.data(), s.size());
}

std::uint64_t StateHash::Writer::digest() const { return m_impl->digest(); }

bool StateHash::isAreaName(std::string_view name) {
  // Besides the character set, a name is limited to 64 characters: "save-2" passes, "Save" does
  // not.
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

void StateHash::add(const std::string& name, WriteFunction write) {
  VOP_THROW_IF(!isAreaName(name), "state area name \"%s\"", name.c_str());
  VOP_THROW_IF(!write);
  areas()[name] = std::move(write);
}

void StateHash::remove(const std::string& name) { areas().erase(name); }

bool StateHash::has(const std::string& name) { return areas().count(name) != 0; }

std::vector<StateHash::Area> StateHash::hashAreas() {
  std::vector<Area> out;
  out.reserve(areas().size());
  for (const auto& [name, write] : areas()) {
    Writer w;
    // A write function must not remove its own area, as that would erase the element this loop
    // stands on.
    write(w);
    out.push_back(Area{name, w.digest()});
  }
  return out;
}

std::uint64_t StateHash::combine(const std::vector<Area>& list) {
  Writer w;
  for (const Area& a : list) {
    w.bytes(a.name.data(), a.name.size());
    // A valid area name holds no zero byte, so this marks where the name ends. The list is taken
    // in the order given, not sorted.
    w.u8(0);
    w.u64(a.hash);
  }
  return w.digest();
}

std::uint64_t StateHash::hashBytes(const void* data, std::size_t size) {
  Writer w;
  w.bytes(data, size);
  return w.digest();
}

}  // namespace Vop
