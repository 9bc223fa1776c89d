/*
 * Builds archives in memory with XbbWriter and checks what Xbb finds in them and which ones it
 * refuses. An Xbb keeps the caller's pointer instead of copying the bytes, so each buffer here
 * outlives the object that reads it. A lookup by name hashes the name with the archive's seed,
 * searches for that hash and gets a file index, from which address, size, offset and stored name
 * follow. SetData checks the directory against the given size before accepting it, and a refused
 * buffer leaves the earlier archive in place.
 */
#include "Data/Xbb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "romgen/XbbWriter.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Vop::Xbb;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Overwrites four bytes with v, low byte first. There is no bounds check, so at + 3 must lie
// inside b.
void put32(Bytes& b, std::size_t at, unsigned int v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A missing file and a file without data both come out as an empty string.
std::string contents(const Xbb& xbb, unsigned int index) {
  const auto* p = static_cast<const char*>(xbb.FileAddress(index));
  return p ? std::string(p, xbb.FileSize(index)) : std::string();
}

TEST(Xbb, NameHashFollowsTheSeededRule) {
  struct Case {
    const char* name;
    unsigned int seed;
    unsigned int hash;
  };
  // The empty name gives 0 even with seed 5; a later test finds an unnamed file through that
  // value.
  const Case cases[] = {
      {"abc", 0, 7314},
      {"abc", 1, 7328},
      {"\xE9", 0, 0xFFFFFFFF},  // bytes of 0x80 and more count as negative
      {"", 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Xbb::Hash(c.name, c.seed), c.hash) << c.name << " seed " << c.seed;
}

TEST(Xbb, FindsEveryFileByNameInEveryIndexMode) {
  // Files keep the order in which they were added, so the position in this list is the expected
  // index. The last name has bytes above 0x7F, which the hash treats as negative.
  const std::vector<std::string> names = {"field/param.bin", "map01.bin", "a", "collision/mesh_02.bin", "\xE9t\xE9"};
  for (unsigned int mode : {0u, 1u, 2u, 7u}) {
    SCOPED_TRACE(mode);
    romgen::XbbWriter writer(mode, 0x9E3779B9u);
    for (const auto& n : names) writer.add(n, text("data of " + n));
    const Bytes bytes = writer.bytes();
    Xbb xbb(bytes.data(), bytes.size());
    ASSERT_EQ(xbb.Data(), bytes.data());
    ASSERT_EQ(xbb.FileCount(), names.size());
    for (unsigned int i = 0; i < names.size(); ++i) {
      const char* n = names[i].c_str();
      EXPECT_EQ(xbb.FileID(n), i);
      EXPECT_TRUE(xbb.Check(n));
      EXPECT_STREQ(xbb.FileName(i), n);
      EXPECT_EQ(contents(xbb, i), "data of " + names[i]);
      EXPECT_EQ(xbb.FileAddress(n), xbb.FileAddress(i));
      // The stored text is the name behind "data of ", which is 8 characters long.
      EXPECT_EQ(xbb.FileSize(n), names[i].size() + 8);
      EXPECT_EQ(xbb.FileOffset(n), xbb.FileOffset(i));
      EXPECT_EQ(static_cast<const unsigned char*>(xbb.FileAddress(i)), bytes.data() + xbb.FileOffset(i));
    }
    // Each lookup has its own answer for a missing name. An offset of 0 cannot be mistaken for a
    // file, because the header lies there.
    EXPECT_EQ(xbb.FileID("missing"), Xbb::kNotFound);
    EXPECT_FALSE(xbb.Check("missing"));
    EXPECT_EQ(xbb.FileAddress("missing"), nullptr);
    EXPECT_EQ(xbb.FileSize("missing"), 0u);
    EXPECT_EQ(xbb.FileOffset("missing"), 0u);
    EXPECT_EQ(xbb.FileName(static_cast<unsigned int>(names.size())), nullptr);
  }
}

TEST(Xbb, HalvingSearchFindsStoredHashesAndNothingBetween) {
  romgen::XbbWriter writer(0, 0);
  // The files are added out of hash order, so the results must be file indexes and not places in
  // the sorted table: hash 30 sorts last but belongs to file 1.
  writer.addWithHash("twenty", 20, text("20"));
  writer.addWithHash("thirty", 30, text("30"));
  writer.addWithHash("ten", 10, text("10"));
  const Bytes bytes = writer.bytes();
  Xbb xbb(bytes.data(), bytes.size());
  EXPECT_EQ(xbb.SearchHash(30), 1u);
  EXPECT_EQ(xbb.SearchHash(10), 2u);
  EXPECT_EQ(xbb.SearchHash(20), 0u);
  EXPECT_EQ(xbb.SearchHash(5), Xbb::kNotFound);
  EXPECT_EQ(xbb.SearchHash(25), Xbb::kNotFound);
  EXPECT_EQ(xbb.SearchHash(31), Xbb::kNotFound);

  // Every table size: each stored hash is found, each gap and both ends are not.
  for (unsigned int n = 1; n <= 17; ++n) {
    romgen::XbbWriter w(1, 0);
    // Hashes fall as i rises, so the file order is the reverse of the sorted order. With n = 3
    // they are 30, 20 and 10 above the base; probing 5 higher hits the gaps and, for i = 0, the
    // space above the largest.
    for (unsigned int i = 0; i < n; ++i) w.addWithHash("f", 0x80000000u + 10 * (n - i), text("x"));
    const Bytes b = w.bytes();
    Xbb x(b.data(), b.size());
    for (unsigned int i = 0; i < n; ++i) {
      EXPECT_EQ(x.SearchHash(0x80000000u + 10 * (n - i)), i) << n;
      EXPECT_EQ(x.SearchHash(0x80000000u + 10 * (n - i) + 5), Xbb::kNotFound) << n;
    }
    // The base lies 10 below the smallest stored hash, so this probes the lower end.
    EXPECT_EQ(x.SearchHash(0x80000000u), Xbb::kNotFound) << n;
  }
}

TEST(Xbb, EmptyArchiveFindsNothing) {
  const Bytes bytes = romgen::XbbWriter(0, 0).bytes();
  Xbb xbb(bytes.data(), bytes.size());
  // An archive without files is valid: its data is kept, and only the lookups fail.
  EXPECT_NE(xbb.Data(), nullptr);
  EXPECT_EQ(xbb.FileCount(), 0u);
  EXPECT_EQ(xbb.FileID("any"), Xbb::kNotFound);
  EXPECT_EQ(xbb.FileID(""), Xbb::kNotFound);
  // The unsigned literal selects the overload that takes an index; a plain 0 would fit the name
  // overload equally well and be ambiguous.
  EXPECT_FALSE(xbb.Check(0u));
  EXPECT_EQ(xbb.FileAddress(0u), nullptr);
}

TEST(Xbb, LookupTreatsSameHashAsSameFile) {
  romgen::XbbWriter writer(2, 0);
  writer.addWithHash("first", 77, text("1"));
  writer.addWithHash("second", 77, text("2"));
  writer.addWithHash("unnamed", 0, text("3"), false);
  const Bytes bytes = writer.bytes();
  Xbb xbb(bytes.data(), bytes.size());
  // Of two files with the same hash the one added first is returned; the names are not compared.
  EXPECT_EQ(xbb.SearchHash(77), 0u);
  EXPECT_EQ(xbb.FileID(""), 2u);  // the empty name hashes to 0
  EXPECT_EQ(xbb.FileName(2), nullptr);
  EXPECT_EQ(contents(xbb, 2), "3");
}

TEST(Xbb, SetDataSwitchesClearsAndRefusesForeignBytes) {
  romgen::XbbWriter one(0, 0);
  one.add("one", text("1"));
  const Bytes first = one.bytes();
  Bytes wrongMagic = first;
  wrongMagic[3] = 2;  // "XBB" with the byte 2

  Xbb empty(wrongMagic.data(), wrongMagic.size());
  EXPECT_EQ(empty.Data(), nullptr);
  EXPECT_EQ(empty.FileCount(), 0u);
  EXPECT_EQ(empty.FileID("one"), Xbb::kNotFound);
  // With nothing held, clearing reports false. Further down the same call reports true, because an
  // archive was there to let go.
  EXPECT_FALSE(empty.SetData(nullptr, 0));

  Xbb xbb;
  EXPECT_TRUE(xbb.SetData(first.data(), first.size()));
  EXPECT_FALSE(xbb.SetData(wrongMagic.data(), wrongMagic.size()));
  EXPECT_EQ(xbb.Data(), first.data());
  EXPECT_TRUE(xbb.SetData(nullptr, 0));
  EXPECT_EQ(xbb.Data(), nullptr);
  EXPECT_FALSE(xbb.Check(0u));
}

TEST(Xbb, RefusesArchivesWhoseDirectoryLeavesTheBuffer) {
  romgen::XbbWriter writer(0, 3);
  writer.add("alpha", text("first file"));
  writer.add("beta", text("second"));
  const Bytes good = writer.bytes();
  // The cases below rely on this layout: entry1 is the second file's entry, with its data offset
  // at 0, size at 4 and name offset at 8. The hash table follows both entries, each pair holding a
  // hash and then a file index.
  const std::size_t entry1 = Xbb::kHeaderSize + Xbb::kEntrySize;
  const std::size_t pairs = Xbb::kHeaderSize + 2 * Xbb::kEntrySize;

  struct Case {
    const char* what;
    std::size_t at;  // word to change; SIZE_MAX cuts the buffer instead
    unsigned int value;
    std::size_t size;
  };
  const std::size_t n = good.size();
  const Case cases[] = {
      {"shorter than the header", SIZE_MAX, 0, 31},
      {"directory cut off", SIZE_MAX, 0, pairs + 8},
      {"count beyond the buffer", 4, 1000, n},
      {"count that wraps", 4, 0xFFFFFFFF, n},
      {"data past the end", entry1 + 4, static_cast<unsigned int>(n), n},
      {"offset and size that wrap", entry1, 0xFFFFFFF0u, n},
      {"name offset past the end", entry1 + 8, static_cast<unsigned int>(n), n},
      {"name without its terminator", entry1 + 8, static_cast<unsigned int>(n - 1), n},  // the last data byte
      {"hash pair naming a missing file", pairs + 4, 2, n},
      {"hash table out of order", pairs, 0xFFFFFFFF, n},
      {"last byte of data cut off", SIZE_MAX, 0, n - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The copy keeps its full length; a cut buffer is imitated by passing a smaller size.
    Bytes bad = good;
    if (c.at != SIZE_MAX) put32(bad, c.at, c.value);
    Xbb xbb(good.data(), good.size());
    EXPECT_FALSE(xbb.SetData(bad.data(), c.size));
    EXPECT_EQ(xbb.Data(), good.data());
    // The constructor applies the same checks, but has no earlier archive to keep and so ends up
    // empty.
    EXPECT_EQ(Xbb(bad.data(), c.size).Data(), nullptr);
  }
  // Without the table, a wrapping count is still refused before any entry is read.
  romgen::XbbWriter scan(2, 0);
  Bytes noTable = scan.bytes();
  // In 32-bit arithmetic this count times an entry size divisible by 4 wraps to 0, so a check on
  // the product alone would let it through.
  put32(noTable, 4, 0x40000000);
  EXPECT_EQ(Xbb(noTable.data(), noTable.size()).Data(), nullptr);
}

}  // namespace
