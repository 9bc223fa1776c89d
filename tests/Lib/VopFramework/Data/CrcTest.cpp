/*
 * Tests two checksums that take a start value, so the result for one piece can be handed on to the
 * next. Calc32 is held to known CRC-32 values, Calc16 only to its behaviour.
 */
#include "Data/Crc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vop::Crc::Calc16;
using Vop::Crc::Calc32;

const std::string kMessage = "Monsters hatch from eggs laid at the farm.";

TEST(Crc, Calc32IsTheStandardCrc32) {
  EXPECT_EQ(Calc32(0, "123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Calc32(0, "abc", 3), 0x352441C2u);
  EXPECT_EQ(Calc32(0, "abc", 0), Calc32(0, "abc", 3));  // length 0: up to the terminator
}

TEST(Crc, NullOrEmptyInputGivesTheStartBack) {
  // A null pointer must win over the length of 5 given with it.
  EXPECT_EQ(Calc32(7, static_cast<const char*>(nullptr), 5), 7u);
  EXPECT_EQ(Calc32(7, "", 0), 7u);
  EXPECT_EQ(Calc16(7, static_cast<const char*>(nullptr), 5), 7);
  EXPECT_EQ(Calc16(7, "", 0), 7);
}

TEST(Crc, BothContinueOverPieces) {
  const auto n = static_cast<unsigned int>(kMessage.size());
  const unsigned int whole32 = Calc32(0, kMessage.c_str(), n);
  const unsigned short whole16 = Calc16(0, kMessage.c_str(), n);
  // The split runs from 1 to n - 1, because a length of 0 means up to the terminator: a split at 0
  // would make the first call take in the whole text.
  for (unsigned int split = 1; split < n; ++split) {
    const char* p = kMessage.c_str();
    EXPECT_EQ(Calc32(Calc32(0, p, split), p + split, n - split), whole32) << split;
    EXPECT_EQ(Calc16(Calc16(0, p, split), p + split, n - split), whole16) << split;
  }
}

TEST(Crc, Calc16NoticesAnyFlippedBit) {
  const auto n = static_cast<unsigned int>(kMessage.size());
  const unsigned short whole = Calc16(0, kMessage.c_str(), n);
  for (unsigned int bit = 0; bit < n * 8; ++bit) {
    std::string changed = kMessage;
    // Bit 13, for example, is bit 5 of byte 1. Flipping bit 5 of a space (0x20) gives a zero byte,
    // so the text is passed with its length and not left to end at a terminator.
    changed[bit / 8] = static_cast<char>(changed[bit / 8] ^ (1 << (bit % 8)));
    EXPECT_NE(Calc16(0, changed.c_str(), n), whole) << bit;
  }
}

}  // namespace
