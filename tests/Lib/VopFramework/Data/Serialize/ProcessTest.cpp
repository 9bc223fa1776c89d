/*
 * Tests a serializer in which one process method per record serves both directions. A Processor
 * made over a Converter writes and one made over a Restorer reads, and the fields are visited in
 * the same order either way, so the order of calls in process is the byte format. The stream holds
 * no names and no padding, and a vector is led by its count. Input that is too short makes reading
 * throw std::out_of_range.
 */
#include "Data/Serialize/Process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<signed char>;

// Takes ints so that bytes above 127, such as 0xEF, can be listed without a cast at each place.
// The cast here keeps the low eight bits.
Bytes bytesOf(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) b.push_back(static_cast<signed char>(v));
  return b;
}

// The value cannot be const, because the process method it goes to is the one that also fills the
// record on reading.
template <class T>
Bytes write(T& value) {
  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  Serialize::process(processor, value);
  return converter.bytes();
}

// Fills value in place, so after a throw it may hold part of the input.
template <class T>
void read(const Bytes& bytes, T& value) {
  Serialize::Restorer restorer(bytes);
  Serialize::Processor processor(restorer);
  Serialize::process(processor, value);
}

// An enum class with no type given is an int underneath, so a Colour takes four bytes and Blue has
// to come back with its sign.
enum class Colour { Red = 1, Blue = -2 };

struct Inner {
  unsigned short a = 0;
  signed char b = 0;
  void process(Serialize::Processor& p) {
    Serialize::Log::ScopeIndent scope(p, "Inner");
    Serialize::process(p, a);
    Serialize::process(p, b);
  }
};

// The starting values differ from those the round trip writes, so a field that reading left out
// would show. A new field needs its own call in process, and its place there fixes its place in
// the bytes.
struct Record {
  int i = 0;
  short s = 0;
  float f = 0;
  double d = 0;
  bool flag = false;
  Colour colour = Colour::Red;
  unsigned char raw[3] = {};
  std::array<unsigned short, 2> pair = {};
  std::vector<short> list;
  Inner inner;
  std::vector<Inner> inners;
  long l = 0;
  unsigned long ul = 0;
  // Not passed to process, so it takes no bytes and keeps its default when a record is read.
  int notTransferred = 0;

  void process(Serialize::Processor& p) {
    Serialize::Log::ScopeIndent scope(p, "Record");
    Serialize::process(p, i);
    Serialize::process(p, s);
    Serialize::process(p, f);
    Serialize::process(p, d);
    Serialize::process(p, flag);
    Serialize::process(p, colour);
    Serialize::process(p, raw);
    Serialize::process(p, pair);
    Serialize::process(p, list);
    Serialize::process(p, inner);
    Serialize::process(p, inners);
    Serialize::process(p, l);
    Serialize::process(p, ul);
  }
};

TEST(SerializeProcess, RoundTripKeepsTransferredFieldsAndDefaultsTheRest) {
  Record in;
  in.i = -123456;
  in.s = -2;
  in.f = 1.5f;
  in.d = -0.25;
  in.flag = true;
  in.colour = Colour::Blue;
  in.raw[0] = 1;
  // The highest values, 255 here and 65535 below, would show a sign slip on the way through the
  // signed bytes.
  in.raw[2] = 255;
  in.pair = {7, 65535};
  in.list = {1, -1, 300};
  in.inner = {513, -5};
  in.inners = {{1, 2}, {3, 4}};
  // The low 32 bits of this number are zero, so a long sent as four bytes would come back as 0.
  // This needs a long of 64 bits.
  in.l = -(1L << 40);
  in.ul = ~0UL;
  in.notTransferred = 99;

  const Bytes bytes = write(in);
  // 4+2+4+8+1+4 + 3+4 + (4+6) + 3 + (4+6) + 8+8: fields back to back, nothing between.
  EXPECT_EQ(bytes.size(), 69u);

  Record out;
  read(bytes, out);
  EXPECT_EQ(out.i, in.i);
  EXPECT_EQ(out.s, in.s);
  EXPECT_EQ(out.f, in.f);
  EXPECT_EQ(out.d, in.d);
  EXPECT_EQ(out.flag, in.flag);
  EXPECT_EQ(out.colour, in.colour);
  EXPECT_EQ(0, std::memcmp(out.raw, in.raw, sizeof in.raw));
  EXPECT_EQ(out.pair, in.pair);
  EXPECT_EQ(out.list, in.list);
  EXPECT_EQ(out.inner.a, 513);
  EXPECT_EQ(out.inner.b, -5);
  ASSERT_EQ(out.inners.size(), 2u);
  EXPECT_EQ(out.inners[1].a, 3);
  EXPECT_EQ(out.l, in.l);
  EXPECT_EQ(out.ul, in.ul);
  EXPECT_EQ(out.notTransferred, 0);
}

TEST(SerializeProcess, ValuesTravelLittleEndianAtFixedWidth) {
  int i = 0x01020304;
  EXPECT_EQ(write(i), bytesOf({4, 3, 2, 1}));
  unsigned short us = 0xBEEF;
  EXPECT_EQ(write(us), bytesOf({0xEF, 0xBE}));
  long l = 0x0102030405060708L;
  EXPECT_EQ(write(l), bytesOf({8, 7, 6, 5, 4, 3, 2, 1}));
  // The bits of 1.0f are 0x3F800000, and those of 2.0 as a double are 0x4000000000000000; both go
  // out lowest byte first.
  float f = 1.0f;
  EXPECT_EQ(write(f), bytesOf({0, 0, 0x80, 0x3F}));
  double d = 2.0;
  EXPECT_EQ(write(d), bytesOf({0, 0, 0, 0, 0, 0, 0, 0x40}));
  // -2 as a 32-bit int is 0xFFFFFFFE.
  Colour c = Colour::Blue;
  EXPECT_EQ(write(c), bytesOf({0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(SerializeProcess, BoolTravelsAsOneByteZeroOrOne) {
  bool odd;
  const unsigned char two = 2;
  std::memcpy(&odd, &two, 1);
  EXPECT_EQ(write(odd), bytesOf({1}));

  bool out = false;
  // A byte other than 1 can also stand for true: 7 does.
  read(bytesOf({7}), out);
  EXPECT_TRUE(out);
  read(bytesOf({0}), out);
  EXPECT_FALSE(out);
}

TEST(SerializeProcess, VectorCarriesCountAndReplacesContentsOnRead) {
  std::vector<short> in = {1, 2, 3};
  const Bytes bytes = write(in);
  // The count takes four bytes, then each short takes two.
  EXPECT_EQ(bytes, bytesOf({3, 0, 0, 0, 1, 0, 2, 0, 3, 0}));

  // Starts longer than the input, so the two elements left over must go and the three read must
  // not be added behind the old ones.
  std::vector<short> out = {9, 9, 9, 9, 9};
  read(bytes, out);
  EXPECT_EQ(out, in);
}

TEST(SerializeProcess, FixedArraysCarryNoCount) {
  unsigned char fixed[4] = {1, 2, 3, 4};
  EXPECT_EQ(write(fixed).size(), 4u);

  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  short values[3] = {5, 6, 7};
  // The count given here limits what is written: 7 stays out, and the 2 itself does not appear in
  // the bytes.
  Serialize::process(processor, values, 2);
  EXPECT_EQ(converter.bytes(), bytesOf({5, 0, 6, 0}));
}

TEST(SerializeProcess, ReadingPastTheEndThrowsAfterCopyingWhatIsThere) {
  int value = 0x7F7F7F7F;
  EXPECT_THROW(read(bytesOf({0x11, 0x22}), value), std::out_of_range);
  // The two bytes at hand went into the low half of the int before the throw, and the upper half
  // kept its old 0x7F7F.
  EXPECT_EQ(value, 0x7F7F2211);
}

TEST(SerializeProcess, RestorerRefusesVectorCountsTheInputCannotHold) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The count has to be weighed against the bytes that follow it: three shorts need six bytes, and
  // the last case has five.
  const Case cases[] = {
      {"negative count", bytesOf({0xFF, 0xFF, 0xFF, 0xFF})},
      {"huge count, no elements", bytesOf({0xFF, 0xFF, 0xFF, 0x7F})},
      {"three shorts in five bytes", bytesOf({3, 0, 0, 0, 1, 0, 2, 0, 3})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<short> out = {4, 5};
    EXPECT_THROW(read(c.bytes, out), std::out_of_range);
    EXPECT_EQ(out, (std::vector<short>{4, 5}));  // untouched: refused before the resize
  }

  std::vector<Inner> records;
  // Vectors of records are refused as well. The count is 0x40000000, over a thousand million
  // records with three bytes behind it, so resizing first would ask for a huge block of memory.
  EXPECT_THROW(read(bytesOf({0x00, 0x00, 0x00, 0x40, 1, 2, 3}), records), std::out_of_range);
  EXPECT_TRUE(records.empty());
}

TEST(SerializeProcess, RestorerKeepsItsOwnCopyOfTheInput) {
  unsigned char source[2] = {0x34, 0x12};
  Serialize::Restorer restorer(source, sizeof source);
  // If the Restorer had only kept the pointer, the value would now read as 0x1200.
  source[0] = 0;
  Serialize::Processor processor(restorer);
  unsigned short value = 0;
  processor.execute(value);
  EXPECT_EQ(value, 0x1234);
  EXPECT_EQ(restorer.remaining(), 0u);
  EXPECT_EQ(processor.log(), nullptr);
}

}  // namespace
