/*
 * Tests the spoiler and delivery flags of the monster library, which are kept as two bit arrays
 * behind an 8-byte header in one file. MonsLibFlagsWriter builds the bytes from two lists of
 * kinds, and LibParam loads them in one call or through a polled read. The loaded flags belong to
 * LibParam and not to the fixture, so TearDown releases them between tests.
 */
#include "GameData/LibParam.h"

#include <gtest/gtest.h>

#include <vector>

#include "TableFiles.h"
#include "romgen/MonsLibFlagsWriter.h"

namespace {

class LibParamTest : public ::testing::Test {
protected:
  void TearDown() override { LibParam::ReleaseLibFlags(); }
  TableFiles m_files;
};

TEST_F(LibParamTest, KindThirtyTwoIsBitZeroOfTheSecondWordOfEachHalf) {
  // Each half is 64 words of 4 bytes, so the file has 8 + 256 + 256 = 520 bytes. Kind 32 is word
  // 1, bit 0: byte 8 + 4 = 12 for the spoiler half and 8 + 256 + 4 = 268 for the delivery half,
  // low byte first.
  const std::vector<unsigned char> bytes = romgen::MonsLibFlagsWriter::bytes({32}, {32});
  ASSERT_EQ(bytes.size(), 520u);
  EXPECT_EQ(bytes[12], 1);
  EXPECT_EQ(bytes[268], 1);
  m_files.write("MonsLibFlags.bin", bytes);
  ASSERT_TRUE(LibParam::ReadLibFlags());
  EXPECT_TRUE(LibParam::GetNetabareFlag(32));
  EXPECT_TRUE(LibParam::GetDeliveryFlag(32));
  EXPECT_FALSE(LibParam::GetNetabareFlag(31));
  EXPECT_FALSE(LibParam::GetDeliveryFlag(33));
  // 256 bytes hold 2048 bits, so valid kinds run from 0 to 2047 and larger ones answer false.
  EXPECT_FALSE(LibParam::GetNetabareFlag(2048));
  EXPECT_FALSE(LibParam::GetDeliveryFlag(2048 + 32));
  LibParam::ReleaseLibFlags();
  EXPECT_FALSE(LibParam::GetNetabareFlag(32));
}

TEST_F(LibParamTest, SpoilerAndDeliveryBitsAreApart) {
  m_files.write("MonsLibFlags.bin", romgen::MonsLibFlagsWriter::bytes({5, 2047}, {0, 6}));
  ASSERT_TRUE(LibParam::ReadLibFlags());
  // Kind 2048 would fall on the first delivery word, whose bit 0 is set here.
  EXPECT_FALSE(LibParam::GetNetabareFlag(2048));
  EXPECT_TRUE(LibParam::GetDeliveryFlag(0));
  EXPECT_TRUE(LibParam::GetNetabareFlag(5));
  EXPECT_FALSE(LibParam::GetDeliveryFlag(5));
  // The last bit of the spoiler half: word 63, bit 31.
  EXPECT_TRUE(LibParam::GetNetabareFlag(2047));
  EXPECT_TRUE(LibParam::GetDeliveryFlag(6));
  EXPECT_FALSE(LibParam::GetNetabareFlag(6));
}

TEST_F(LibParamTest, ThePolledReadAnswersMinusOneWhilePendingThenOne) {
  m_files.write("MonsLibFlags.bin", romgen::MonsLibFlagsWriter::bytes({7}, {}));
  EXPECT_EQ(LibParam::ReadLibFlagsAsync(), -1);
  EXPECT_EQ(LibParam::ReadLibFlagsAsync(), 1);
  EXPECT_TRUE(LibParam::GetNetabareFlag(7));
  // Once finished, further polls keep answering 1 and the flags stay loaded.
  EXPECT_EQ(LibParam::ReadLibFlagsAsync(), 1);
}

// Both reads refuse what is not a flag file, and a short one has no bits past its end.
TEST_F(LibParamTest, BadOrShortFilesReadFalse) {
  const std::vector<unsigned char> good = romgen::MonsLibFlagsWriter::bytes({3, 40}, {3, 40});
  std::vector<unsigned char> magic = good;
  magic[3] = 'X';
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool loaded;
    bool spoiler40;
    bool delivery3;
  };
  // Kind 40 is word 1, bit 8, so its spoiler bit is in byte 8 + 4 + 1 = 13. A file of 8 + 5 bytes
  // ends at byte 12 and loses it. A file of 8 + 256 + 4 bytes keeps delivery word 0 with kind 3
  // but not word 1 with kind 40. A file that ends after its header still counts as loaded.
  const Case cases[] = {
      {"another magic", magic, false, false, false},
      {"seven bytes", std::vector<unsigned char>(good.begin(), good.begin() + 7), false, false, false},
      {"the header only", std::vector<unsigned char>(good.begin(), good.begin() + 8), true, false, false},
      {"cut inside the spoiler words", std::vector<unsigned char>(good.begin(), good.begin() + 8 + 5), true, false, false},
      {"cut after the first delivery word", std::vector<unsigned char>(good.begin(), good.begin() + 8 + 256 + 4), true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A read replaces what an earlier one kept, even when it refuses its file.
    m_files.write("MonsLibFlags.bin", good);
    ASSERT_TRUE(LibParam::ReadLibFlags());
    m_files.write("MonsLibFlags.bin", c.bytes);
    EXPECT_EQ(LibParam::ReadLibFlags(), c.loaded);
    EXPECT_EQ(LibParam::GetNetabareFlag(40), c.spoiler40);
    EXPECT_EQ(LibParam::GetDeliveryFlag(3), c.delivery3);
    EXPECT_FALSE(LibParam::GetDeliveryFlag(40));
    LibParam::ReleaseLibFlags();

    int step = LibParam::ReadLibFlagsAsync();
    EXPECT_EQ(step, -1);
    while (step == -1) step = LibParam::ReadLibFlagsAsync();
    // The polled read answers 1 when it is finished, also for a refused file. Whether flags were
    // kept has to be asked from IsLoaded.
    EXPECT_EQ(step, 1);
    EXPECT_EQ(LibParam::IsLoaded(), c.loaded);
    EXPECT_EQ(LibParam::GetNetabareFlag(40), c.spoiler40);
    LibParam::ReleaseLibFlags();
  }
  m_files.remove("MonsLibFlags.bin");
  EXPECT_FALSE(LibParam::ReadLibFlags());
}

}  // namespace
