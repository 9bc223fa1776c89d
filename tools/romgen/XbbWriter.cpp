/*
 * Collects named members and lays them out as one archive: header, fixed-size entries, an optional
 * hash table, names, then data. The fixed front is allocated first, and its fields are patched in
 * as names and data are appended, since their offsets are known only then. The seed must be set at
 * construction because add hashes each name at once. Building the bytes leaves the member list
 * unchanged, so it can be repeated or followed by more adds.
 */
#include "romgen/XbbWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "Data/Xbb.h"

namespace romgen {

namespace {

// Overwrites four existing bytes, low byte first, so the buffer must already reach at + 4. The
// 64-bit parameter lets an oversized offset or length be caught before it is cut to 32 bits.
void put32(std::vector<unsigned char>& out, std::size_t at, std::uint64_t v) {
  if (v > 0xFFFFFFFFu) throw std::runtime_error("xbb: archive larger than 4 GiB");
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void align4(std::vector<unsigned char>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace

XbbWriter::XbbWriter(unsigned int mode, unsigned int seed) : m_mode(mode), m_seed(seed) {}

void XbbWriter::add(const std::string& name, const std::vector<unsigned char>& data, bool storeName) {
  addWithHash(name, Vop::Xbb::Hash(name.c_str(), m_seed), data, storeName);
}

// Takes the hash as given, without comparing it with the name or the seed.
void XbbWriter::addWithHash(const std::string& name, unsigned int hash, const std::vector<unsigned char>& data,
                            bool storeName) {
  m_files.push_back({name, hash, data, storeName});
}

std::vector<unsigned char> XbbWriter::bytes() const {
  const std::size_t n = m_files.size();
  const bool table = m_mode < 2;
  std::vector<unsigned char> out(Vop::Xbb::kHeaderSize + n * Vop::Xbb::kEntrySize +
                                 (table ? n * Vop::Xbb::kHashPairSize : 0));
  using Header = Vop::Xbb::Header;
  using Entry = Vop::Xbb::Entry;
  using HashPair = Vop::Xbb::HashPair;
  put32(out, offsetof(Header, magic), Vop::Xbb::kMagic);
  put32(out, offsetof(Header, count), n);
  put32(out, offsetof(Header, mode), m_mode);
  put32(out, offsetof(Header, seed), m_seed);

  auto entry = [](std::size_t i) { return Vop::Xbb::kHeaderSize + i * Vop::Xbb::kEntrySize; };
  for (std::size_t i = 0; i < n; ++i) {
    const File& f = m_files[i];
    put32(out, entry(i) + offsetof(Entry, hash), f.hash);
    // An unstored name leaves nameOffset at the zero the buffer was created with.
    if (!f.storeName) continue;
    put32(out, entry(i) + offsetof(Entry, nameOffset), out.size());
    out.insert(out.end(), f.name.begin(), f.name.end());
    out.push_back(0);
  }
  for (std::size_t i = 0; i < n; ++i) {
    // Padding has to come before the offset is recorded: at size 45 three zeros are added and the
    // data starts at 48.
    align4(out);
    put32(out, entry(i) + offsetof(Entry, offset), out.size());
    put32(out, entry(i) + offsetof(Entry, size), m_files[i].data.size());
    out.insert(out.end(), m_files[i].data.begin(), m_files[i].data.end());
  }

  if (table) {
    std::vector<std::pair<unsigned int, unsigned int>> pairs;
    for (std::size_t i = 0; i < n; ++i) pairs.emplace_back(m_files[i].hash, static_cast<unsigned int>(i));
    // Sorting by hash loses the entry order, so each pair carries its entry index: hashes 9, 4, 9
    // become (4,1), (9,0), (9,2). The stable sort keeps members with equal hashes in the order
    // they were added.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t base = Vop::Xbb::kHeaderSize + n * Vop::Xbb::kEntrySize;
    for (std::size_t i = 0; i < n; ++i) {
      put32(out, base + i * Vop::Xbb::kHashPairSize + offsetof(HashPair, hash), pairs[i].first);
      put32(out, base + i * Vop::Xbb::kHashPairSize + offsetof(HashPair, index), pairs[i].second);
    }
  }
  return out;
}

}  // namespace romgen
