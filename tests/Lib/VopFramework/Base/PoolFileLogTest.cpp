/*
 * Exercises a text pool that empties itself in two ways: at once when it is full, or by age
 * counted in Update calls. The age runs from the first text put into an empty pool, so the tests
 * count updates up to the limit and one past it.
 */
#include "Base/PoolFileLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PoolFileLog, StartsEmptyWithNameAndSwitchStored) {
  PoolFileLog log;
  EXPECT_EQ(log.Length(), 0);
  EXPECT_STREQ(log.Text(), "");
  EXPECT_FALSE(log.IsFileWrite());
  log.SetFileName(u"log.txt");
  log.SetFileWrite(true);
  EXPECT_EQ(log.FileName(), u"log.txt");
  EXPECT_TRUE(log.IsFileWrite());
}

TEST(PoolFileLog, EmptiesAtOnceWhenTextReaches2048Bytes) {
  PoolFileLog log;
  log.Print(std::string(2000, 'a').c_str());
  EXPECT_EQ(log.Length(), 2000);
  log.Print(std::string(47, 'b').c_str());
  EXPECT_EQ(log.Length(), 2047);
  // 2047 + 1 = 2048 reaches the limit. The new character goes with the rest and is not kept as the
  // start of the next text.
  log.Print("c");
  EXPECT_EQ(log.Length(), 0);
  EXPECT_STREQ(log.Text(), "");

  log.Print(std::string(2000, 'a').c_str());
  log.Print(std::string(100, 'b').c_str());
  EXPECT_EQ(log.Length(), 0);
}

TEST(PoolFileLog, KeepsTextFor120UpdatesAndDropsItAtThe121st) {
  PoolFileLog log;
  log.Print("hello");
  for (int i = 0; i < 120; ++i) log.Update();
  EXPECT_STREQ(log.Text(), "hello");
  log.Update();
  EXPECT_EQ(log.Length(), 0);
}

TEST(PoolFileLog, EmptyPoolDoesNotAge) {
  PoolFileLog log;
  // If these updates counted, "x" would be dropped before its own 120 are over.
  for (int i = 0; i < 500; ++i) log.Update();
  log.Print("x");
  for (int i = 0; i < 120; ++i) log.Update();
  EXPECT_STREQ(log.Text(), "x");
}

TEST(PoolFileLog, LaterTextIsDroppedWithTheFirst) {
  PoolFileLog log;
  log.Print("first ");
  for (int i = 0; i < 100; ++i) log.Update();
  log.Print("second");
  // 100 + 20 = 120 updates since the first text. The second did not restart the count, so one more
  // update drops both.
  for (int i = 0; i < 20; ++i) log.Update();
  EXPECT_STREQ(log.Text(), "first second");
  log.Update();
  EXPECT_EQ(log.Length(), 0);
}

TEST(PoolFileLog, NullTextChangesNothing) {
  PoolFileLog log;
  log.Print("a");
  log.Print(nullptr);
  EXPECT_STREQ(log.Text(), "a");
}

}  // namespace
