/*
 * Checks the kit's file formats from both sides: what the romgen writers produce must read back
 * through the crikit readers, damaged bytes must be refused with the exact reason, and the writers
 * must throw on bad input. The damaged files are mostly made by changing copies of a well-formed
 * one, so they depend on its byte offsets. A change of layout or of a reason's wording has to be
 * followed here.
 */
#include "sound/KitFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "romgen/AcbWriter.h"
#include "romgen/AcfWriter.h"
#include "romgen/AwbWriter.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Two cues added in descending id order, so a reader's result shows whether they were sorted. The
// file is a 16-byte header and two 8-byte cues, 32 bytes in all.
Bytes sheet() {
  romgen::AcbWriter w;
  w.add({9, 0, 1, 300});
  w.add({3, crikit::kCueLoops, 0, 2000});
  w.setBankId(77);
  return w.bytes();
}

TEST(KitFormatsTest, WrittenFilesReadBack) {
  const Bytes acb = sheet();
  crikit::AcbData a;
  ASSERT_TRUE(crikit::readAcb(acb.data(), acb.size(), a));
  EXPECT_EQ(a.bank_id, 77u);
  // Asserted, not expected, because the next line indexes the list.
  ASSERT_EQ(a.cues.size(), 2u);
  EXPECT_EQ(a.cues[0].cue_id, 3) << "sorted by id";
  EXPECT_EQ(a.find(9)->length_ms, 300u);
  EXPECT_EQ(a.find(4), nullptr);

  romgen::AwbWriter bank(77);
  bank.add(9);
  bank.add(3);
  const Bytes awb = bank.bytes();
  crikit::AwbData w;
  ASSERT_TRUE(crikit::readAwb(awb.data(), awb.size(), w));
  // Added as 9 then 3, read back ascending.
  EXPECT_EQ(w.cue_ids, (std::vector<std::uint16_t>{3, 9}));

  romgen::AcfWriter config;
  config.addCategory(1, "SE");
  config.addCategory(0, "BGM");
  const Bytes acf = config.bytes();
  crikit::AcfData c;
  ASSERT_TRUE(crikit::readAcf(acf.data(), acf.size(), c));
  ASSERT_EQ(c.categories.size(), 2u);
  EXPECT_EQ(c.categories[0].name, "BGM");
  EXPECT_TRUE(c.hasCategory(1));
  EXPECT_FALSE(c.hasCategory(2));
}

TEST(KitFormatsTest, DamagedFilesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    int kind;  // 0 acb, 1 awb, 2 acf
    Bytes bytes;
    const char* why;
  };
  Bytes acb = sheet();
  // Each damaged copy starts from the good bytes and breaks one thing, so the reason reported can
  // only come from that.
  Bytes longer = acb;
  longer.push_back(0);
  Bytes magic = acb;
  magic[0] = 'X';
  Bytes version = acb;
  version[4] = 2;
  Bytes count = acb;
  // Three cues would need 16 + 3 * 8 = 40 bytes, but the file still has 32.
  count[6] = 3;
  Bytes order = acb;
  // Swapping the low bytes turns the ids 3, 9 into 9, 3; the high bytes are both 0.
  std::swap(order[16], order[24]);  // the two cue ids change places
  Bytes flags = acb;
  flags[18] = 0x80;
  Bytes reserved = acb;
  reserved[12] = 1;
  romgen::AwbWriter bank(5);
  bank.add(1);
  Bytes awb = bank.bytes();
  Bytes awbZero = awb;
  // The id 5 fits in its low byte, so clearing that byte makes the whole id 0.
  awbZero[8] = 0;
  Bytes awbShort(awb.begin(), awb.end() - 1);
  romgen::AcfWriter config;
  config.addCategory(0, "BGM");
  Bytes acf = config.bytes();
  Bytes unterminated = acf;
  // Fills the name and everything after it, leaving no zero byte to end it.
  for (std::size_t i = 12; i < acf.size(); ++i) unterminated[i] = 'A';
  Bytes unnamed = acf;
  // A zero as the name's first byte makes it an empty string.
  unnamed[12] = 0;
  const Case cases[] = {
      {"empty", 0, {}, "shorter than its header"},
      {"header only part", 0, Bytes(acb.begin(), acb.begin() + 10), "shorter than its header"},
      {"trailing byte", 0, longer, "size does not match the cue count"},
      {"magic", 0, magic, "bad magic"},
      {"version", 0, version, "unknown version"},
      {"count past the end", 0, count, "size does not match the cue count"},
      {"ids out of order", 0, order, "cue ids not ascending"},
      {"flags", 0, flags, "unknown cue flags"},
      {"reserved", 0, reserved, "reserved word not 0"},
      {"bank id 0", 1, awbZero, "wave bank id 0"},
      {"short bank", 1, awbShort, "size does not match the wave count"},
      {"sheet as bank", 1, acb, "bad magic"},
      {"name without end", 2, unterminated, "category name not terminated"},
      {"no name", 2, unnamed, "category without a name"},
  };
  // Failures here do not stop the loop, so one run reports every bad case, named by its label.
  for (const Case& c : cases) {
    std::string why;
    bool ok = true;
    if (c.kind == 0) {
      crikit::AcbData out;
      ok = crikit::readAcb(c.bytes.data(), c.bytes.size(), out, &why);
    } else if (c.kind == 1) {
      crikit::AwbData out;
      ok = crikit::readAwb(c.bytes.data(), c.bytes.size(), out, &why);
    } else {
      crikit::AcfData out;
      ok = crikit::readAcf(c.bytes.data(), c.bytes.size(), out, &why);
    }
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

TEST(KitFormatsTest, WritersRefuseWhatTheReadersWouldNotTake) {
  romgen::AcbWriter acb;
  acb.add({1, 0, 0, 10});
  // The id alone makes it a duplicate; the different length does not help.
  EXPECT_THROW(acb.add({1, 0, 0, 20}), std::runtime_error);
  romgen::AcfWriter acf;
  EXPECT_THROW(acf.addCategory(0, ""), std::runtime_error);
  // The name is 16 characters long, with no terminator counted.
  EXPECT_THROW(acf.addCategory(0, "SIXTEEN_LETTERS_"), std::runtime_error);
  EXPECT_THROW(acf.addCategory(255, "X"), std::runtime_error);
  EXPECT_THROW(romgen::AwbWriter(0).bytes(), std::runtime_error);
}

}  // namespace
