/*
 * Checks small process-wide helpers: a language setting, a flag kept in a self-checking word, read
 * functions that load nothing, and plain stored values. There is no fixture, so what one test
 * stores remains for the next. The checks that expect a fresh state must therefore run before
 * anything else in the process has changed it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "GameData/SynCom.h"
#include "GameData/SynRnd.h"

namespace {

// SynCom_SetLanguage answers the language stored before the call, and asking it for 2 still leaves
// 5. SetSynLanguage(3) is taken, but once 9 is stored SetSynLanguage(1) no longer replaces it.
TEST(SynComTest, TheLanguageStaysFixed) {
  EXPECT_EQ(SynCom_SetLanguage(2), 0) << "a fresh process";
  EXPECT_EQ(GetSynLanguage(), 5);
  SetSynLanguage(3);
  EXPECT_EQ(SynCom_SetLanguage(0), 3);
  SetSynLanguage(9);
  EXPECT_EQ(SynCom_SetLanguage(0), 9);
  SetSynLanguage(1);
  EXPECT_EQ(SynCom_SetLanguage(0), 9) << "a stored language above 5 stays";
  for (signed char language : {0, 3, 5, -1}) EXPECT_EQ(SynCom_GetLanguageChar(language), 'J');
}

TEST(SynComTest, TheProtectedFlagReadsAsSetOnlyWhileItsWordChecks) {
  SynRnd_SetRandSeed(77);
  EXPECT_EQ(SynCom_GetMagiConFlg(), 0) << "a zero word does not check";
  // Many rounds are needed because the word is built anew from random bytes on each set, and the
  // check must hold for all of them.
  for (int i = 0; i < 50; ++i) {
    SynCom_SetMagiConFlg(1);
    ASSERT_EQ(SynCom_GetMagiConFlg(), 1);
    SynCom_SetMagiConFlg(0);
    ASSERT_EQ(SynCom_GetMagiConFlg(), 0);
  }
  // The upper half is a x (65535 - b) plus one fixed addend, over the two random bytes below it.
  std::vector<uint32_t> addends;
  for (int i = 0; i < 20; ++i) {
    const uint32_t word = SynCom_SetMagiConFlg(1);
    const uint32_t a = word & 0xFF;
    const uint32_t b = (word >> 8) & 0xFF;
    // Solves the formula for the addend. The mask keeps the result modulo 65536, so a subtraction
    // that wraps still gives the right value: for a = 2 and b = 1 the product 131068 counts as
    // 65532.
    addends.push_back(((word >> 16) - a * (65535 - b)) & 0xFFFF);
  }
  EXPECT_EQ(std::count(addends.begin(), addends.end(), addends[0]), 20);
  const uint32_t first = SynCom_SetMagiConFlg(0);
  const uint32_t second = SynCom_SetMagiConFlg(0);
  EXPECT_NE(first, second);
}

TEST(SynComTest, TheReadFunctionsReadNothing) {
  EXPECT_EQ(SynCom_ReadAlloc("Param/ItemTbl.bin", 0), nullptr);
  EXPECT_EQ(SynCom_ReadAllocBack("Param/ItemTbl.bin", 0), 0);
  EXPECT_EQ(SynCom_ReadDecompAlloc("Param/ItemTbl.bin", 0), 0);
  // The pointer holds its own address, a value that shows any write by the call below.
  void* untouched = &untouched;
  char path[] = "Param/ItemTbl.bin";
  EXPECT_EQ(SynCom_ReadAllocAsync(path, 0, &untouched), 0);
  EXPECT_EQ(untouched, &untouched);
  EXPECT_EQ(SynCom_CheckReadAsyncEnd(), 0);
  EXPECT_EQ(SynCom_CheckGSizeOpen(), 1);
  SynCom_ReadFree(std::malloc(16));
  SynCom_ReadFree(nullptr);
}

TEST(SynComTest, PlainValuesAreKeptAsStored) {
  // The value needs 37 bits, so storing it in 32 would lose its top digits.
  SynCom_SetPerformCnt(0x1234567890ul);
  EXPECT_EQ(SynCom_GetPerformCnt(), 0x1234567890ul);
  SynCom_SetMagiConMode(4);
  SynCom_SetMagiConReturnPid(-8);
  EXPECT_EQ(SynCom_GetMagiConMode(), 4);
  EXPECT_EQ(SynCom_GetMagiConReturnPid(), -8);
  // The setter answers the previous value, so this line relies on the flag still being 0.
  EXPECT_EQ(SynCom_SetFirstRunFlg(1), 0);
  EXPECT_EQ(SynCom_SetFirstRunFlg(0), 1);
  EXPECT_EQ(SynCom_GetFirstRunFlg(), 0);
}

}  // namespace
