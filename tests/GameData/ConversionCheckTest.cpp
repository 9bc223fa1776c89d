/*
 * Checks the life of a conversion record: marking it invalid, testing it and its entries for
 * validity, comparing two records and decoding one in place. Most tests start from the same
 * patterned record, so a byte that was wrongly cleared, kept or ignored shows up.
 */
#include "GameData/ConversionCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Repeatable, so two calls give equal records. The factor 7 is odd, so the pattern takes all 256
// byte values before it repeats: byte 0 is 1, byte 1 is 8, and byte 37 wraps from 260 to 4.
std::unique_ptr<VORLA_CNVDATA> filledRecord() {
  auto d = std::make_unique<VORLA_CNVDATA>();
  auto* bytes = reinterpret_cast<unsigned char*>(d.get());
  for (std::size_t i = 0; i < sizeof(VORLA_CNVDATA); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  return d;
}

TEST(ConversionCheck, InvalidRecordIsZeroWithMarkedFirstEntry) {
  auto d = filledRecord();
  SetInvalidConvertData(*d);
  EXPECT_EQ(d->monster[0].number, -1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(d.get());
  // Starts at 2 because the first entry's number fills bytes 0 and 1 with the -1 mark.
  for (std::size_t i = 2; i < sizeof(VORLA_CNVDATA); ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;

  // The record's validity and a monster's validity are separate tests.
  EXPECT_EQ(IsValidConvertData(d.get()), 0);
  // The -1 that makes the whole record invalid still passes as an entry; the zeroed entry after it
  // does not.
  EXPECT_EQ(IsValidConvertedMonster(&d->monster[0]), 1);
  EXPECT_EQ(IsValidConvertedMonster(&d->monster[1]), 0);
}

TEST(ConversionCheck, NullRecordsAreNotValid) {
  EXPECT_EQ(IsValidConvertData(nullptr), 0);
  EXPECT_EQ(IsValidConvertedMonster(nullptr), 0);
  EXPECT_EQ(DecryptVorlaCnvData(nullptr), 0);
  auto d = filledRecord();
  d->monster[0].number = 3;
  EXPECT_EQ(IsValidConvertData(d.get()), 1);
}

TEST(ConversionCheck, RecordsCompareByTheirEntriesOnly) {
  auto a = filledRecord();
  auto b = filledRecord();
  EXPECT_TRUE(*a == *b);
  // Flipping all bits is certain to change the byte, so equality here shows that the trailer is
  // left out.
  b->trailer[31] ^= 0xFF;
  EXPECT_TRUE(*a == *b);

  struct Case {
    const char* what;
    void (*change)(VORLA_MONSTER_INFO&);
  };
  // Changing the last name byte and the last value catches a comparison that stops short within an
  // entry; using entry 499 does the same for the record's loop.
  const Case cases[] = {
      {"number", [](VORLA_MONSTER_INFO& m) { m.number++; }},
      {"first byte", [](VORLA_MONSTER_INFO& m) { m.byte1++; }},
      {"second byte", [](VORLA_MONSTER_INFO& m) { m.byte2++; }},
      {"last name byte", [](VORLA_MONSTER_INFO& m) { m.name[27]++; }},
      {"last value", [](VORLA_MONSTER_INFO& m) { m.value[4]++; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto changed = filledRecord();
    c.change(changed->monster[499]);
    EXPECT_FALSE(changed->monster[499] == a->monster[499]);
    EXPECT_FALSE(*changed == *a);
  }
}

TEST(ConversionCheck, DecodingClearsTheTrailerAndKeepsTheEntries) {
  auto d = filledRecord();
  // Copied before decoding, which works in place and would leave nothing to compare with.
  std::vector<unsigned char> entries(reinterpret_cast<unsigned char*>(d->monster),
                                     reinterpret_cast<unsigned char*>(d->monster) + sizeof d->monster);
  EXPECT_EQ(DecryptVorlaCnvData(d.get()), 1);
  EXPECT_EQ(0, std::memcmp(d->monster, entries.data(), entries.size()));
  for (unsigned char b : d->trailer) EXPECT_EQ(b, 0);

  // A second decoding must change nothing, so a record that is already decoded can be passed
  // again.
  VORLA_CNVDATA once;
  std::memcpy(&once, d.get(), sizeof once);
  EXPECT_EQ(DecryptVorlaCnvData(d.get()), 1);
  EXPECT_EQ(0, std::memcmp(&once, d.get(), sizeof once));
}

}  // namespace
