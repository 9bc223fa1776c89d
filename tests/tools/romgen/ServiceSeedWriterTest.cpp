/*
 * Checks the seed data that ServiceSeedWriter builds, as CSV text and as packed binary records.
 * CSV rows are made from text and number cells, and content that would break a row is refused with
 * an exception. The binary tests feed records from MasterProfileWriter into the seed writer, then
 * compare lengths and leading bytes.
 */
#include "romgen/ServiceSeedWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "romgen/MasterProfileWriter.h"

namespace {

using W = romgen::ServiceSeedWriter;

TEST(ServiceSeedWriterTest, TextsAreQuotedNumbersBareRowsEndInANewline) {
  EXPECT_EQ(W::csv({}), "");
  EXPECT_EQ(W::csv({{W::text("pro"), W::number(1), W::number(-30)}, {W::text(""), W::number(0)}}),
            "\"pro\",1,-30\n\"\",0\n");
}

TEST(ServiceSeedWriterTest, RefusesWhatTheReaderCannotCarry) {
  // The quotes round a text do not protect a comma or line break inside it, so these are refused
  // rather than escaped.
  const char* texts[] = {"a\"b", "a,b", "a\nb", "a\tb"};
  for (const char* t : texts) EXPECT_THROW(W::csv({{W::text(t)}}), std::invalid_argument) << t;
  EXPECT_THROW(W::csv({{W::number(1)}, {}}), std::invalid_argument) << "an empty row";
  EXPECT_NO_THROW(W::csv({{W::text("caf\xc3\xa9 - ok!")}})) << "UTF-8 and punctuation pass";
}

TEST(ServiceSeedWriterTest, MasterRecordsCarryTheirRankAndCountsAndRefuseWhatDoesNotFit) {
  const std::vector<unsigned char> profile = romgen::MasterProfileWriter::bytes(romgen::MasterProfileWriter::Profile{});
  const std::string two = W::masters({{1, profile}, {8, profile}});
  // Each record is a four byte rank, low byte first, followed by the profile.
  ASSERT_EQ(two.size(), 2 * (4 + profile.size()));
  // The explicit length keeps the zero bytes, which would otherwise end the string early.
  EXPECT_EQ(two.substr(0, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(two.substr(4 + profile.size(), 4), std::string("\x08\0\0\0", 4));
  EXPECT_THROW(W::masters({{0, profile}}), std::invalid_argument);
  // Ranks 1 and 8 pass above while 0 and 9 are refused.
  EXPECT_THROW(W::masters({{9, profile}}), std::invalid_argument);
  EXPECT_THROW(W::masters({{1, std::vector<unsigned char>(10)}}), std::invalid_argument);

  romgen::MasterProfileWriter::Official official;
  official.uniqueId = 0x0102030405060708ull;
  official.avatarId = 10003;
  const std::vector<unsigned char> record = romgen::MasterProfileWriter::bytes(official);
  ASSERT_EQ(record.size(), romgen::MasterProfileWriter::kOfficialSize);
  // Both numbers are stored low byte first: 10003 is 0x2713, giving 0x13, 0x27.
  EXPECT_EQ(std::vector<int>(record.begin(), record.begin() + 10),
            (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0x13, 0x27}));
  const std::string listed = W::officialMasters(70000, {record});
  // 70000 is 0x11170, hence 70 11 01 and zeros up to eight bytes, then the record count in four.
  EXPECT_EQ(listed.substr(0, 12), std::string("\x70\x11\x01\0\0\0\0\0\x01\0\0\0", 12));
  EXPECT_EQ(listed.size(), 12 + record.size());
  // An empty list still writes its 12 byte header.
  EXPECT_EQ(W::officialMasters(0, {}).size(), 12u);
  EXPECT_THROW(W::officialMasters(1, {profile}), std::invalid_argument);
}

}  // namespace
