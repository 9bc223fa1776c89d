/*
 * Pins down a 64-bit hash of program state that is built from named areas. Each area registers a
 * function that feeds its values to a Writer; hashAreas runs these functions and returns one hash
 * per area in name order, and combine folds the list into one value. The registry outlives a
 * single test, so the fixture removes the names used here after each one. An area left behind
 * would upset the counts in the next test.
 */
#include "Base/StateHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vop::StateHash;

// The published values of XXH64 with seed 0: the hash must stay the same in every build.
TEST(StateHash, WriterGivesThePublishedXxh64) {
  // 3 * 256 + 3 = 771 bytes. XXH64 works in blocks of 32 bytes, so this gives 24 full blocks and a
  // tail of three.
  std::string bytes771;
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; i < 256; ++i) bytes771.push_back(static_cast<char>(i));
  }
  bytes771 += "xyz";
  struct Case {
    std::string input;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {"", 0xEF46DB3751D8E999ULL},
      {"a", 0xD24EC4F1A98C6E5BULL},
      {"abc", 0x44BC2CF5AD770999ULL},
      {"Nobody inspects the spammish repetition", 0xFBCEA83C8A378BF1ULL},
      {"0123456789abcdef0123456789abcdef", 0x642A94958E71E6C5ULL},
      {bytes771, 0xE921A1B45BD779F8ULL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StateHash::hashBytes(c.input.data(), c.input.size()), c.expected) << c.input.size();
    // Fed in every split of pieces, the stream gives the same value.
    for (std::size_t piece : {1u, 3u, 7u, 31u, 33u, 100u}) {
      // Pieces of 31 and 33 bytes do not line up with the 32-byte blocks, so the writer has to
      // carry leftover bytes from one call to the next. For the empty input the loop does not run,
      // and an unused writer must give the hash of no bytes.
      StateHash::Writer w;
      for (std::size_t at = 0; at < c.input.size(); at += piece) {
        // The last piece may be shorter: 39 bytes in pieces of 7 end with one of 4.
        w.bytes(c.input.data() + at, std::min(piece, c.input.size() - at));
      }
      EXPECT_EQ(w.digest(), c.expected) << c.input.size() << " in pieces of " << piece;
    }
  }
}

TEST(StateHash, ValuesAreLittleEndianAndTextIsLengthLed) {
  StateHash::Writer a;
  // The lowest byte goes first, so the two values give the bytes 1 to 12 in a row, and the hash
  // does not depend on the machine's byte order.
  a.u32(0x04030201u);
  a.u64(0x0C0B0A0908070605ULL);
  const unsigned char raw[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(a.digest(), StateHash::hashBytes(raw, sizeof raw));

  StateHash::Writer ab, a_b;
  // Without the length in front, both writers would take in "abc" and give the same hash.
  ab.text("ab");
  ab.text("c");
  a_b.text("a");
  a_b.text("bc");
  EXPECT_NE(ab.digest(), a_b.digest());
}

class StateHashAreas : public ::testing::Test {
protected:
  void TearDown() override {
    // A test adds only some of these names, so remove has to accept one that is not there.
    for (const char* n : {"zeta", "alpha", "mid-1", "gone"}) StateHash::remove(n);
  }
};

TEST_F(StateHashAreas, AreasAreHashedInNameOrderWhateverTheOrderAdded) {
  int value = 7;
  // The function holds a reference to value, so the later change to 8 reaches the next hashAreas
  // call without a new add.
  StateHash::add("zeta", [&](StateHash::Writer& w) { w.i32(value); });
  StateHash::add("alpha", [](StateHash::Writer& w) { w.text("a"); });
  StateHash::add("mid-1", [](StateHash::Writer& w) { w.u8(1); });
  const std::vector<StateHash::Area> first = StateHash::hashAreas();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].name, "alpha");
  EXPECT_EQ(first[1].name, "mid-1");
  EXPECT_EQ(first[2].name, "zeta");

  // The stated combination: name, a zero byte, the hash in eight little-endian bytes.
  StateHash::Writer expected;
  for (const auto& a : first) {
    expected.bytes(a.name.data(), a.name.size());
    expected.u8(0);
    expected.u64(a.hash);
  }
  EXPECT_EQ(StateHash::combine(first), expected.digest());

  // A change in one area changes that area's hash only.
  value = 8;
  const std::vector<StateHash::Area> second = StateHash::hashAreas();
  EXPECT_EQ(second[0].hash, first[0].hash);
  EXPECT_EQ(second[1].hash, first[1].hash);
  EXPECT_NE(second[2].hash, first[2].hash);
  EXPECT_NE(StateHash::combine(second), StateHash::combine(first));
}

TEST_F(StateHashAreas, AddReplacesAndRemoveDrops) {
  StateHash::add("gone", [](StateHash::Writer& w) { w.u8(1); });
  const std::uint64_t one = StateHash::hashAreas()[0].hash;
  StateHash::add("gone", [](StateHash::Writer& w) { w.u8(2); });
  // The size of 1 shows that the second add took the place of the first and made no second entry.
  ASSERT_EQ(StateHash::hashAreas().size(), 1u);
  EXPECT_NE(StateHash::hashAreas()[0].hash, one);
  EXPECT_TRUE(StateHash::has("gone"));
  StateHash::remove("gone");
  EXPECT_FALSE(StateHash::has("gone"));
  EXPECT_TRUE(StateHash::hashAreas().empty());
}

TEST_F(StateHashAreas, BadNamesAreRefused) {
  // These are refused for being empty or for a capital, a space, an underscore or an equals sign.
  // "mid-1" above shows that digits and hyphens pass.
  for (const char* bad : {"", "Save", "save image", "save_image", "a=b"}) {
    EXPECT_THROW(StateHash::add(bad, [](StateHash::Writer&) {}), std::runtime_error) << bad;
  }
  // A missing function is refused when it is added, not later when hashAreas would have to call
  // it.
  EXPECT_THROW(StateHash::add("fine", StateHash::WriteFunction()), std::runtime_error);
  EXPECT_TRUE(StateHash::hashAreas().empty());
}

}  // namespace
