/*
 * Runs short scripts through Vop::ConstRes and reads the resulting slots back by name, by array
 * index and by table key. The getters have no error result: a missing slot or a wrong type gives
 * 0, false or an empty string, and IsLoaded tells whether the last script went through. Later
 * tests cover failed and repeated loads, and a round trip in which the bytes from Serialize
 * rebuild the same values in a second table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Script/ConstRes.h"

namespace {

bool load(Vop::ConstRes& t, const std::string& text) { return t.Load(text.data(), text.size()); }

// One slot for each kind of value and edge case the getters meet. The round-trip test uses it too,
// so a changed slot affects both.
const char kTable[] =
    "i <- 42; neg <- -7; f <- 2.9; nf <- -2.9; three <- 3; yes <- true; one <- 1; s <- \"abc\";\n"
    "big <- 0x1234567890; list <- [10, 2.5, \"x\", true]; t <- {a = 1, b = 2.5, c = \"see\", d = true};\n"
    "empty <- []; blank <- \"\";\n";

}  // namespace

TEST(ConstResTest, GettersReadTheSlotsTheScriptMade) {
  Vop::ConstRes t;
  ASSERT_TRUE(load(t, kTable));
  EXPECT_TRUE(t.IsLoaded());
  EXPECT_EQ(t.Int("i"), 42);
  EXPECT_EQ(t.Int("neg"), -7);
  // The fraction is cut off towards zero and not rounded: 2.9 gives 2 and -2.9 gives -2.
  EXPECT_EQ(t.Int("f"), 2);
  EXPECT_EQ(t.Int("nf"), -2);
  // Only the low 32 bits are kept: 0x1234567890 loses its leading 0x12 and leaves 0x34567890.
  EXPECT_EQ(t.Int("big"), 0x34567890);
  EXPECT_FLOAT_EQ(t.Float("three"), 3.0f);
  EXPECT_FLOAT_EQ(t.Float("f"), 2.9f);
  EXPECT_TRUE(t.Bool("yes"));
  // An integer 1 is not taken as true; only a real boolean is.
  EXPECT_FALSE(t.Bool("one"));
  EXPECT_STREQ(t.Str("s"), "abc");
  EXPECT_STREQ(t.Str("i"), "");
  EXPECT_EQ(t.Int("s"), 0);
  EXPECT_FLOAT_EQ(t.Float("yes"), 0.0f);

  EXPECT_EQ(t.IntFromArray("list", 0), 10);
  EXPECT_EQ(t.IntFromArray("list", 1), 2);
  EXPECT_FLOAT_EQ(t.FloatFromArray("list", 1), 2.5f);
  EXPECT_STREQ(t.StrFromArray("list", 2), "x");
  EXPECT_TRUE(t.BoolFromArray("list", 3));
  // The list has four elements, so 4 is the first index past the end. It and -1 give the default.
  EXPECT_EQ(t.IntFromArray("list", 4), 0);
  EXPECT_EQ(t.IntFromArray("list", -1), 0);
  EXPECT_STREQ(t.StrFromArray("missing", 0), "");

  EXPECT_EQ(t.IntFromTable("t", "a"), 1);
  EXPECT_FLOAT_EQ(t.FloatFromTable("t", "b"), 2.5f);
  EXPECT_STREQ(t.StrFromTable("t", "c"), "see");
  EXPECT_TRUE(t.BoolFromTable("t", "d"));
  EXPECT_EQ(t.IntFromTable("t", "zz"), 0);
  // An array is not accepted where a table is expected.
  EXPECT_STREQ(t.StrFromTable("list", "a"), "");

  struct Size {
    const char* name;
    int size;
  };
  // Both size getters work alike on arrays, tables and strings, whose characters are counted. A
  // number has no size and gives -1, while a missing slot gives 0, the same as an empty one.
  const Size sizes[] = {{"list", 4}, {"t", 4}, {"s", 3}, {"empty", 0}, {"blank", 0}, {"i", -1}, {"f", -1}, {"missing", 0}};
  for (const Size& s : sizes) {
    EXPECT_EQ(t.SizeOfArray(s.name), s.size) << s.name;
    EXPECT_EQ(t.SizeOfTable(s.name), s.size) << s.name;
  }
}

// A script with only a comment is a valid load, so IsLoaded does not promise that any slot exists.
TEST(ConstResTest, EmptyScriptLoadsWithEveryGetterAtItsDefault) {
  Vop::ConstRes t;
  ASSERT_TRUE(load(t, "// nothing here\n"));
  EXPECT_TRUE(t.IsLoaded());
  EXPECT_EQ(t.Int("x"), 0);
  EXPECT_FALSE(t.Bool("x"));
  EXPECT_FLOAT_EQ(t.Float("x"), 0.0f);
  EXPECT_STREQ(t.Str("x"), "");
  EXPECT_EQ(t.SizeOfArray("x"), 0);
}

// A null pointer or a zero length is refused without touching the table: a fresh one stays not
// loaded, and a loaded one keeps both its state and its slots.
TEST(ConstResTest, NoTextChangesNothing) {
  Vop::ConstRes fresh;
  EXPECT_FALSE(fresh.Load(nullptr, 5));
  EXPECT_FALSE(fresh.Load("x <- 1", 0));
  EXPECT_FALSE(fresh.IsLoaded());
  Vop::ConstRes loaded;
  ASSERT_TRUE(load(loaded, "x <- 1"));
  EXPECT_FALSE(loaded.Load(nullptr, 5));
  EXPECT_FALSE(loaded.Load("y <- 2", 0));
  EXPECT_TRUE(loaded.IsLoaded());
  EXPECT_EQ(loaded.Int("x"), 1);
}

TEST(ConstResTest, SyntaxErrorLeavesTheTableNotLoadedWithNothingToSerialize) {
  Vop::ConstRes t;
  EXPECT_FALSE(load(t, "x <- [1, 2"));
  EXPECT_FALSE(t.IsLoaded());
  // A size of 0 means there is nothing to write, and Serialize then fails however large the buffer
  // is.
  EXPECT_EQ(t.CalcSerializedSize(), 0);
  std::vector<char> buf(64);
  EXPECT_FALSE(t.Serialize(buf.data(), buf.size()));
}

// The script compiles, and the error comes only when b[5] reads past the single element. The slots
// a and b were made before that and stay, while c and d are never made, so a failed load may leave
// a partly filled table.
TEST(ConstResTest, RunTimeErrorKeepsTheSlotsMadeBeforeIt) {
  Vop::ConstRes t;
  EXPECT_FALSE(load(t, "a <- 1; b <- [2]; c <- b[5]; d <- 4"));
  EXPECT_FALSE(t.IsLoaded());
  EXPECT_EQ(t.Int("a"), 1);
  EXPECT_EQ(t.SizeOfArray("b"), 1);
  EXPECT_EQ(t.SizeOfArray("c"), 0);
  EXPECT_EQ(t.Int("d"), 0);
}

TEST(ConstResTest, EndlessScriptEndsAsAFailedLoad) {
#ifndef CORVANE_OWN_SQUIRREL
  // The loop in the script below would never return without a step limit.
  GTEST_SKIP() << "a real build of the script library has no step limit";
#endif
  Vop::ConstRes t;
  EXPECT_FALSE(load(t, "a <- 1; while (true) {}"));
  EXPECT_EQ(t.Int("a"), 1);
}

TEST(ConstResTest, SecondLoadReplacesOnlyTheSlotsItSets) {
  Vop::ConstRes t;
  ASSERT_TRUE(load(t, "a <- 1; keep <- \"kept\"; b <- \"first\""));
  // Kept across the second load on purpose, to show that the pointer stays valid while its slot is
  // left alone.
  const char* kept = t.Str("keep");
  // The second script runs on the same slots: b is replaced, c is added, and a and keep survive.
  ASSERT_TRUE(load(t, "b <- \"second\"; c <- 3"));
  EXPECT_EQ(t.Int("a"), 1);
  EXPECT_STREQ(t.Str("b"), "second");
  EXPECT_EQ(t.Int("c"), 3);
  // A string of a slot the second script left alone is still the table's.
  EXPECT_STREQ(kept, "kept");
}

TEST(ConstResTest, SerializedBytesRestoreTheSameValues) {
  Vop::ConstRes source;
  ASSERT_TRUE(load(source, kTable));
  const int size = source.CalcSerializedSize();
  ASSERT_GT(size, 0);
  std::vector<char> bytes(static_cast<std::size_t>(size), 0);

  // A buffer one byte too small, a null buffer and a zero length all fail, so the size from
  // CalcSerializedSize is the least that works.
  EXPECT_FALSE(source.Serialize(bytes.data(), bytes.size() - 1));
  EXPECT_FALSE(source.Serialize(nullptr, bytes.size()));
  EXPECT_FALSE(source.Serialize(bytes.data(), 0));
  ASSERT_TRUE(source.Serialize(bytes.data(), bytes.size()));

  Vop::ConstRes copy;
  ASSERT_TRUE(copy.Deserialize(bytes.data(), bytes.size()));
  EXPECT_TRUE(copy.IsLoaded());
  for (const char* name : {"i", "neg", "f", "nf", "three", "big"}) {
    EXPECT_EQ(copy.Int(name), source.Int(name)) << name;
    EXPECT_FLOAT_EQ(copy.Float(name), source.Float(name)) << name;
  }
  EXPECT_EQ(copy.Bool("yes"), source.Bool("yes"));
  EXPECT_STREQ(copy.Str("s"), source.Str("s"));
  // The elements have mixed types, so each index also compares defaults: "x" reads as 0 for a
  // float and 10 as an empty string, in both tables.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(copy.FloatFromArray("list", i), source.FloatFromArray("list", i));
    EXPECT_STREQ(copy.StrFromArray("list", i), source.StrFromArray("list", i));
  }
  EXPECT_STREQ(copy.StrFromTable("t", "c"), "see");
  EXPECT_EQ(copy.SizeOfArray("t"), 4);
  // The restored table can be serialised again and needs the same number of bytes.
  EXPECT_EQ(copy.CalcSerializedSize(), size);
}

TEST(ConstResTest, DeserializeRefusesDamagedOrShortBytes) {
  Vop::ConstRes source;
  ASSERT_TRUE(load(source, "x <- 5"));
  std::vector<char> bytes(static_cast<std::size_t>(source.CalcSerializedSize()));
  ASSERT_TRUE(source.Serialize(bytes.data(), bytes.size()));

  Vop::ConstRes t;
  EXPECT_FALSE(t.Deserialize(bytes.data(), bytes.size() - 1));
#ifdef CORVANE_OWN_SQUIRREL
  // Our stream carries a checksum; a real build's stream need not.
  std::vector<char> damaged = bytes;
  // Flips a single bit in the middle, which leaves the length right, so only the content can give
  // the damage away.
  damaged[damaged.size() / 2] ^= 0x20;
  EXPECT_FALSE(t.Deserialize(damaged.data(), damaged.size()));
#endif
  const std::string text = "x <- 5";
  // Script source is not serialised data, even though Load would accept the same text.
  EXPECT_FALSE(t.Deserialize(text.data(), text.size()));
  EXPECT_FALSE(t.Deserialize(nullptr, 4));
  // After all the refusals the table is as it was when new.
  EXPECT_FALSE(t.IsLoaded());
  EXPECT_EQ(t.Int("x"), 0);
}
