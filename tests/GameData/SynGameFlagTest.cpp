/*
 * Checks the flag families in the save data: event numbers and bits, guides, trophies, field
 * items, encounters, outfits, eggs and common flags. Flags are reached by number, and many setters
 * answer the previous state, which the checks use to follow each change. A number outside its
 * family must read as 0 and leave the save image as it was. Some families are tied together:
 * outfits are stored among the event bits, and guides and trophies have a second "new" flag that
 * follows the first.
 */
#include "GameData/SynGameFlag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AccessFixture.h"

namespace {

using SynGameFlagTest = AccessTest;

// Copies the whole save image, so that comparing two copies finds a stray write in any field and
// not just in the flags.
std::vector<unsigned char> imageBytes() {
  const auto* p = reinterpret_cast<const unsigned char*>(SynGame_GetSaveData());
  return std::vector<unsigned char>(p, p + sizeof(SAVEDATA));
}

// Flag 2655 is the last one: 82 x 32 + 31, the top bit of word 82, hence 0x80000000.
TEST_F(SynGameFlagTest, EventBitFlagReachesTheTopOfTheLastWordAndAnswersThePreviousState) {
  EXPECT_EQ(SynGame_SetEvtBitFlg(2655, 1), 0);
  EXPECT_EQ(game().event_flg.bit_flg[82], 0x80000000u);
  EXPECT_EQ(SynGame_SetEvtBitFlg(2655, 1), 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(2655), 1);
  EXPECT_EQ(SynGame_SetEvtBitFlg(2655, 0), 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(2655), 0);

  EXPECT_EQ(SynGame_SetEvtNumFlg(127, 200), 0);
  EXPECT_EQ(SynGame_SetEvtNumFlg(127, 7), 200);
  EXPECT_EQ(SynGame_GetEvtNumFlg(127), 7);
}

TEST_F(SynGameFlagTest, NumbersOutsideTheirFamilyReadNotSetAndWriteNothing) {
  // Set every neighbouring field, so that a stray write of either polarity would show.
  std::memset(static_cast<void*>(&game().event_flg), 0xA5, sizeof(EVENT_FLG));
  std::memset(static_cast<void*>(&game().fld_info), 0xA5, sizeof(FLD_INFO));
  std::memset(static_cast<void*>(&game().check_tropy_info), 0xA5, sizeof(CheckTrophyInfo));
  const std::vector<unsigned char> before = imageBytes();

  // The bad numbers are those just outside a family, such as -1 and 128 for 128 flags. Most
  // setters are called with 0 to catch a wrong clear, while those for clothes and eggs catch a
  // wrong set. Outfit 2456 would be event flag 200 + 2456 = 2656, one past the last.
  struct Case {
    const char* family;
    int (*get)(int);
    int (*set)(int);
    std::vector<int> bad;
  } cases[] = {
      {"num", SynGame_GetEvtNumFlg, [](int n) { return SynGame_SetEvtNumFlg(n, 0); }, {-1, 128, 1000}},
      {"bit", SynGame_GetEvtBitFlg, [](int n) { return SynGame_SetEvtBitFlg(n, 0); }, {-1, 2656, 1 << 20}},
      {"guide", SynGame_GetGuideBitFlg, [](int n) { return SynGame_SetGuideBitFlg(n, 0); }, {-1, 64}},
      {"guide new", SynGame_GetGuideBitFlg_new, [](int n) { return SynGame_SetGuideBitFlg_new(n, 0); }, {-1, 64}},
      {"trophy", SynGame_GetTrophyBitFlg, [](int n) { return SynGame_SetTrophyBitFlg(n, 0); }, {-1, 256}},
      {"trophy new", SynGame_GetTrophyBitFlg_new, [](int n) { return SynGame_SetTrophyBitFlg_new(n, 0); },
       {-1, 256}},
      {"field item", SynGame_GetFldItemFlg, [](int n) { return SynGame_SetFldItemFlg(n, false); }, {-1, 512}},
      {"encounter", SynGame_GetFldMnsEncountFlg, [](int n) { return SynGame_SetFldMnsEncountFlg(n, false); },
       {-1, 128}},
      {"clothes", SynGame_IsClothesFlg, [](int n) { return SynGame_SetClothesFlg(n); }, {-1, 22, 2456}},
      {"egg", [](int n) { return SynGame_IsHatchedEgg(n) ? 1 : 0; },
       [](int n) {
         SynGame_SetHatchedEgg(n);
         return 0;
       },
       {-1, 5}},
  };
  for (const Case& c : cases) {
    for (int n : c.bad) {
      EXPECT_EQ(c.get(n), 0) << c.family << " " << n;
      EXPECT_EQ(c.set(n), 0) << c.family << " " << n;
    }
  }
  EXPECT_TRUE(imageBytes() == before);
}

// The new mark is set only when the flag goes from 0 to 1. Setting it again leaves the mark alone,
// and so does clearing it, but earning it after a clear marks it once more.
TEST_F(SynGameFlagTest, TrophyAndGuideAreMarkedNewOnlyWhenEarnedForTheFirstTime) {
  struct Family {
    int (*set)(int, int);
    int (*getNew)(int);
    int (*setNew)(int, int);
  } families[] = {
      {SynGame_SetTrophyBitFlg, SynGame_GetTrophyBitFlg_new, SynGame_SetTrophyBitFlg_new},
      {SynGame_SetGuideBitFlg, SynGame_GetGuideBitFlg_new, SynGame_SetGuideBitFlg_new},
  };
  for (const Family& f : families) {
    EXPECT_EQ(f.set(5, 1), 0);
    EXPECT_EQ(f.getNew(5), 1);
    EXPECT_EQ(f.setNew(5, 0), 1);
    EXPECT_EQ(f.set(5, 1), 1);
    EXPECT_EQ(f.getNew(5), 0) << "setting an earned flag again keeps a cleared mark";
    EXPECT_EQ(f.set(5, 0), 1);
    EXPECT_EQ(f.getNew(5), 0);
    EXPECT_EQ(f.set(5, 1), 0);
    EXPECT_EQ(f.getNew(5), 1) << "earned again after clearing";
  }
  // Both families end with flag 5 set, and no other bit of the word may have changed.
  EXPECT_EQ(game().event_flg.trophy_flg[0], 1u << 5);
  EXPECT_EQ(game().event_flg.guide_flg[0], 1u << 5);
}

TEST_F(SynGameFlagTest, EncounterIndexCyclesFromOneToOneHundredTwentySeven) {
  SynGame_FldMnsEncountReset();
  EXPECT_EQ(SynGame_GetFldMnsEncountIdx(false), 1u);
  game().fld_info.fldMnsEncountIdx = 127;
  // With true the call answers the current index and then moves on; with false it only reads.
  // After 127 comes 1, so 0 is never handed out.
  EXPECT_EQ(SynGame_GetFldMnsEncountIdx(true), 127u);
  EXPECT_EQ(SynGame_GetFldMnsEncountIdx(true), 1u);
  EXPECT_EQ(SynGame_GetFldMnsEncountIdx(false), 2u);

  EXPECT_EQ(SynGame_SetFldMnsEncountFlg(127, true), 0);
  EXPECT_EQ(SynGame_GetFldMnsEncountFlg(127), 1);
  // Resetting clears the encounter flags as well as returning the index to 1.
  SynGame_FldMnsEncountReset();
  EXPECT_EQ(SynGame_GetFldMnsEncountFlg(127), 0);
  EXPECT_EQ(SynGame_GetFldMnsEncountIdx(false), 1u);
}

TEST_F(SynGameFlagTest, OutfitsAreEventFlagsFromTwoHundred) {
  // An outfit id is the item id less 1024, so items 1024 to 1045 give 0 to 21 and others give -1.
  struct Case {
    int item, clothes;
  } cases[] = {{1024, 0}, {1045, 21}, {1046, -1}, {1023, -1}, {-5, -1}};
  for (const Case& c : cases) EXPECT_EQ(SynGame_GetClothesIdFromItemId(c.item), c.clothes) << c.item;

  EXPECT_EQ(SynGame_SetClothesFlg(21), 0);
  // Outfit 21 is event flag 200 + 21 = 221.
  EXPECT_EQ(SynGame_GetEvtBitFlg(221), 1);
  EXPECT_EQ(SynGame_IsClothesFlg(21), 1);
  EXPECT_EQ(SynGame_IsClothesFlg(0), 0);
}

TEST_F(SynGameFlagTest, CommonFlagsAreAMaskAndSmallValuesStoreAsGiven) {
  SynGame_SetCommonFlag(0x5, true);
  EXPECT_TRUE(SynGame_GetCommonFlag(0x4));
  // The stored mask is 0x5, so only one of the two bits in 0x6 is set: any shared bit is enough
  // for true.
  EXPECT_TRUE(SynGame_GetCommonFlag(0x6));
  // Clears only the bits named in the mask, so 0x5 becomes 0x1.
  SynGame_SetCommonFlag(0x4, false);
  EXPECT_FALSE(SynGame_GetCommonFlag(0x4));
  EXPECT_EQ(game().common_flg.bit_flg, 0x1u);

  EXPECT_EQ(SynGame_SetMagazineFlg(3), 0);
  EXPECT_EQ(SynGame_SetMagazineFlg(4), 3);
  SynGame_SetBtlQuickLevel(-2);
  EXPECT_EQ(SynGame_GetBtlQuickLevel(), -2);
  SynGame_SetHatchedEgg(4);
  EXPECT_TRUE(SynGame_IsHatchedEgg(4));
  // The two directions of size change are recorded apart: setting one must not show up in the
  // other.
  EXPECT_FALSE(SynGame_IsChangeSizeOtherSizeToTSize());
  SynGame_SetChangeSizeOtherSizeToTSize();
  EXPECT_TRUE(SynGame_IsChangeSizeOtherSizeToTSize());
  EXPECT_FALSE(SynGame_IsChangeSizeTSizeToOtherSize());
}

}  // namespace
