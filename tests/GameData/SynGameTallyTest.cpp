/*
 * Checks the counts drawn from the save record against the loaded tables: joined monsters, found
 * skills, traits and actions, items and trophies, as well as the checks on party make-up and
 * custom monsters. Most tests first load kind rows or write a small binary table, then have the
 * game code read it, and set found or joined records before asking for the counts. The order
 * matters, since a table has to be written before its loader runs. What the loaders keep is shared
 * between tests, so the fixture releases it after each one.
 */
#include "GameData/SynGameTally.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AccessFixture.h"
#include "GameData/KeyTable.h"
#include "GameData/LibParam.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace {

// An encyclopedia row table: magic, row count, rows; the listed ids get a second sort key.
std::vector<unsigned char> libTable(const char* magic, size_t rowSize, uint32_t rows, const std::vector<int>& listed) {
  // The zero fill leaves rows unlisted by default. Byte 2 of a row is the one that lists it, so id
  // 3 with 10-byte rows sets byte 8 + 30 + 2 = 40.
  std::vector<unsigned char> bytes(8 + rowSize * rows, 0);
  std::memcpy(bytes.data(), magic, 4);
  // The row count is stored low byte first, whatever the byte order of the machine running the
  // test.
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<unsigned char>(rows >> (8 * i));
  for (int id : listed) bytes[8 + static_cast<size_t>(id) * rowSize + 2] = 1;
  return bytes;
}

// Builds a flag table whose delivery bits fill the second 256 bytes of the body, eight kinds to a
// byte. Kind 40 is bit 0 of byte 256 + 5, and kind 2 is bit 2 of byte 256.
std::vector<unsigned char> deliveryFlags(const std::vector<int>& kinds) {
  std::vector<unsigned char> bytes(8 + 512, 0);
  std::memcpy(bytes.data(), "FLAG", 4);
  for (int k : kinds) bytes[8 + 256 + static_cast<size_t>(k) / 8] |= static_cast<unsigned char>(1u << (k % 8));
  return bytes;
}

class SynGameTallyTest : public AccessTest {
protected:
  // Drops the key tables, the library manager and the delivery flags, so that no test counts with
  // the tables of the one before. A test that loads none of them passes through here too.
  void TearDown() override {
    Key::ClearAllData();
    DestroyLibParamMgr();
    LibParam::ReleaseLibFlags();
    AccessTest::TearDown();
  }
  // A kind with library number 0 is left out of the counts, so tests pass 0 for a kind that must
  // not show.
  static romgen::EnmyKindRow listedKind(unsigned family, unsigned libraryNo, unsigned rank = 1, unsigned size = 0) {
    romgen::EnmyKindRow r = kind(family, size);
    r.libraryNo = libraryNo;
    r.rank = rank;
    return r;
  }
  // Party slots hold uids, so the monster has to be kept first and its uid then added. The caller
  // gets the uid back for later lookups.
  static unsigned keptInParty(int kindNo) {
    const unsigned uid = SynGame_AddMonster(kindNo, 0);
    SynGame_AddParty(uid);
    return uid;
  }
};

TEST_F(SynGameTallyTest, CompletionOfOneJoinedKindInThreeReadsThirtyThreePointThree) {
  // Kinds 1 to 3 are listed and kind 4 is not. Kinds 1 and 4 have joined, which gives 1 of 3.
  loadKinds({{1, listedKind(1, 1)}, {2, listedKind(1, 2)}, {3, listedKind(2, 3)}, {4, listedKind(2, 0)}});
  SynGame_SetMonsterNakamaRecord(1, 0);
  SynGame_SetMonsterNakamaRecord(4, 0);
  const int joined = SynGame_GetNakamaNum(false);
  const int total = SynGame_GetTotalNakamaNum(false);
  EXPECT_EQ(joined, 1) << "a kind without a library number never counts";
  EXPECT_EQ(total, 3);
  const float percent = static_cast<float>(joined) / static_cast<float>(total) * 100.0f;
  char text[16];
  // Rounding down to one decimal before printing keeps an unfinished library from reading as full:
  // 99.96 becomes 99.9, where "%.1f" alone would print 100.0.
  std::snprintf(text, sizeof(text), "%.1f%%", std::floor(percent * 10.0f) / 10.0f);
  EXPECT_FLOAT_EQ(percent, 33.333336f);
  EXPECT_STREQ(text, "33.3%");
}

TEST_F(SynGameTallyTest, KindsCountByFamilyRankAndSizeAndShareTheirScoutKind) {
  // Kind 6 has no joined record of its own in this test; scoutKind points it to kind 5, and a
  // record for 5 counts for both.
  romgen::EnmyKindRow sharing = listedKind(2, 6, 3, 9);
  sharing.scoutKind = 5;
  loadKinds({{5, listedKind(2, 5, 3, 0)}, {6, sharing}, {7, listedKind(3, 7, 3, 9)}, {8, listedKind(2, 8, 4, 0)}});
  SynGame_SetMonsterNakamaRecord(5, 1);
  EXPECT_EQ(SynGame_GetNakamaNum(false), 2) << "kind 6 joins with its scout kind 5";
  EXPECT_EQ(SynGame_GetNakamaTypeNum(2, false), 2);
  EXPECT_EQ(SynGame_GetTotalNakamaTypeNum(2, false), 3);
  EXPECT_EQ(SynGame_GetNakamaTypeNum(3, false), 0);
  // Kinds 5, 6 and 7 have rank 3, but 7 has not joined, so the answer is 2.
  EXPECT_EQ(SynGame_GetNakamaRankNum(3), 2);
  EXPECT_EQ(SynGame_GetNakamaRankNum(4), 0);
  // The row's size value is not the number asked for: kind 6 has size 9 and is counted under 3,
  // while kind 5 with size 0 is counted under 0.
  EXPECT_EQ(SynGame_GetNakamaSizeNum(3), 1);
  EXPECT_EQ(SynGame_GetNakamaSizeNum(0), 1);
}

TEST_F(SynGameTallyTest, DeliveredKindsCountNeitherAsJoinedNorInTheTotalWhenLeftOut) {
  loadKinds({{1, listedKind(1, 1)}, {2, listedKind(1, 2)}, {40, listedKind(1, 3)}});
  m_files.write("MonsLibFlags.bin", deliveryFlags({2, 40}));
  ASSERT_TRUE(LibParam::ReadLibFlags());
  SynGame_SetMonsterNakamaRecord(1, 0);
  SynGame_SetMonsterNakamaRecord(2, 0);
  EXPECT_EQ(SynGame_GetNakamaNum(false), 2);
  // Kinds 1 and 2 have joined and kind 2 is delivered, so leaving delivered kinds out gives 1. The
  // total drops from 3 to 1 because 40 goes as well, joined or not.
  EXPECT_EQ(SynGame_GetNakamaNum(true), 1);
  EXPECT_EQ(SynGame_GetTotalNakamaNum(true), 1);
  EXPECT_EQ(SynGame_GetTotalNakamaTypeNum(1, true), 1);
  EXPECT_EQ(SynGame_GetNakamaRankNum(1), 2) << "the rank count has no delivered kinds to leave out";
  EXPECT_FALSE(LibParam::GetDeliveryFlag(1));
  // 256 bytes of flags cover kinds 0 to 2047, so 2048 is the first number outside.
  EXPECT_FALSE(LibParam::GetDeliveryFlag(2048));

  // The cut leaves four flag bytes, enough for kinds 0 to 31. The short file still loads, and kind
  // 40 reads as not delivered.
  m_files.write("MonsLibFlags.bin", cut(deliveryFlags({2, 40}), 8 + 256 + 4));
  ASSERT_TRUE(LibParam::ReadLibFlags());
  EXPECT_TRUE(LibParam::GetDeliveryFlag(2));
  EXPECT_FALSE(LibParam::GetDeliveryFlag(40)) << "no flag past the end of a short file";
  // A wrong magic makes the load fail and also drops the flags read before, so kind 2 is no longer
  // delivered afterwards.
  m_files.write("MonsLibFlags.bin", std::vector<unsigned char>{'F', 'L', 'A', 'X', 0, 0, 0, 0});
  EXPECT_FALSE(LibParam::ReadLibFlags());
  EXPECT_FALSE(LibParam::GetDeliveryFlag(2));
}

TEST_F(SynGameTallyTest, LibraryCountsMeasureFoundIdsAgainstTheListedOnes) {
  m_files.write("SkillLibTbl.bin", libTable("SKLL", 10, 512, {3, 4}));
  m_files.write("TraitLibTbl.bin", libTable("TRTL", 12, 512, {7, 8, 505}));
  m_files.write("ActLibTbl.bin", libTable("ACTL", 4, 512, {0, 511}));
  CreateLibParamMgr();
  // The listed ids are collected here from the manager's tables, so the manager has to be created
  // first.
  SynGame_InitLibraryTable();
  EXPECT_EQ(SynGame_GetLibSkillTotalNum(), 2);
  EXPECT_EQ(SynGame_GetLibFeatTotalNum(), 3);
  EXPECT_EQ(SynGame_GetLibActionTotalNum(), 2);

  SynGame_SetSkillFoundRecord(3);
  // Skill 5 is found but not listed, so it adds nothing to the found count.
  SynGame_SetSkillFoundRecord(5);
  SynGame_SetFeatFoundRecord(7);
  // Sets the bit for trait 505 by hand, word 15 and bit 25. The total of 3 includes this trait,
  // while the found count passes over it, so the two can never meet in this setup.
  game().feat_record.found[505 / 32] |= 1u << (505 % 32);
  SynGame_SetActionFoundRecord(511);
  EXPECT_EQ(SynGame_GetLibSkillFoundNum(), 1);
  EXPECT_EQ(SynGame_GetLibFeatFoundNum(), 1) << "a found trait 505 is ignored though listed";
  EXPECT_EQ(SynGame_GetLibActionFoundNum(), 1);
}

TEST_F(SynGameTallyTest, LibraryTablesThatCannotBeUsedListNothing) {
  SynGame_InitLibraryTable();
  EXPECT_EQ(SynGame_GetLibSkillTotalNum(), 0) << "no manager";

  m_files.write("SkillLibTbl.bin", libTable("SKLX", 10, 512, {3}));
  // The header announces 512 rows but 100 are present. Listed id 7 lies within those 100, yet the
  // whole table is refused instead of being used in part.
  m_files.write("TraitLibTbl.bin", cut(libTable("TRTL", 12, 512, {7}), 8 + 12 * 100));
  m_files.write("ActLibTbl.bin", libTable("ACTL", 4, 20, {0, 19}));
  CreateLibParamMgr();
  EXPECT_FALSE(LibraryParameterManager::Get()->LoadSkillParameter()) << "wrong magic";
  EXPECT_FALSE(LibraryParameterManager::Get()->LoadFeatureParameter()) << "fewer rows than announced";
  EXPECT_TRUE(LibraryParameterManager::Get()->LoadActionParameter());
  SynGame_InitLibraryTable();
  EXPECT_EQ(SynGame_GetLibSkillTotalNum(), 0);
  EXPECT_EQ(SynGame_GetLibFeatTotalNum(), 0);
  EXPECT_EQ(SynGame_GetLibActionTotalNum(), 2) << "ids past a short table read its zero row";
}

TEST_F(SynGameTallyTest, ItemAndTrophyCounts) {
  itemRow(1).name_sort_id = 4;
  itemRow(2).name_sort_id = 9;
  // A nonzero name_sort_id is what makes an item exist for the total, giving 3 for items 1, 2 and
  // 300. Item 5 gets a stack limit like item 2 but no sort id.
  itemRow(300).name_sort_id = 1;
  setStackLimit(2, 99);
  setStackLimit(5, 99);
  SynGame_AddItem(2, 1);
  SynGame_AddItem(5, 1);
  EXPECT_EQ(SynGame_GetItemTotalNum(), 3);
  EXPECT_EQ(SynGame_GetItemFoundNum(), 1) << "item 5 has no name and does not exist";

  // First, middle and last of the 256 trophy numbers. No trophy table is loaded here, so the found
  // count rests on the bits alone.
  SynGame_SetTrophyBitFlg(0, 1);
  SynGame_SetTrophyBitFlg(100, 1);
  SynGame_SetTrophyBitFlg(255, 1);
  EXPECT_EQ(SynGame_GetTrophyFoundNum(), 3);
}

TEST_F(SynGameTallyTest, TrophiesCountByGradeAndValidity) {
  // Rows 0, 1 and 4 are real trophies. Row 2 has a grade outside 0 to 2 and row 3 is switched off
  // by its use byte.
  struct Row {
    int id, grade, keyword, use;
  } rows[] = {{0, 2, 1, 1}, {1, 1, 2, 1}, {2, 3, 3, 1}, {3, 0, 4, 0}, {4, 0, 5, 1}};
  std::vector<unsigned char> table(256 * 8, 0);
  for (const Row& r : rows) {
    table[static_cast<size_t>(r.id) * 8 + 0] = static_cast<unsigned char>(r.grade);
    table[static_cast<size_t>(r.id) * 8 + 2] = static_cast<unsigned char>(r.keyword);
    table[static_cast<size_t>(r.id) * 8 + 3] = static_cast<unsigned char>(r.use);
  }
  m_files.write("TrophyDataTbl.bin", table);
  Key::ReadAllData();
  // Trophies 2 and 3 are found though neither is in the total. So the found count can reach 3 with
  // a single real trophy among them, and the grade 0 found count of 1 comes from trophy 3.
  for (int id : {0, 2, 3}) SynGame_SetTrophyBitFlg(id, 1);
  EXPECT_EQ(SynGame_GetTrophyTotalNum(), 3) << "a grade-3 row and an unused row are no trophies";
  EXPECT_EQ(SynGame_GetTrophyFoundNum(), 3);
  EXPECT_EQ(SynGame_GetTrophyRankTotalNum(2), 1);
  EXPECT_EQ(SynGame_GetTrophyRankTotalNum(0), 1);
  EXPECT_EQ(SynGame_GetTrophyRankFoundNum(2), 1);
  EXPECT_EQ(SynGame_GetTrophyRankFoundNum(0), 1) << "found counts look at every trophy number";
  EXPECT_EQ(SynGame_GetTrophyRankFoundNum(1), 0);
}

TEST_F(SynGameTallyTest, PartyCompositionChecks) {
  loadKinds({{5, kind(1)}, {9, kind(2)}, {10, kind(3)}, {11, kind(9)}, {12, kind(0)}});
  // The party becomes kinds 5, 9, 9, 5. Kind 9 repeats sooner, but the search starts from slot 0
  // and finds its partner in slot 3, so family 1 and kind 5 are answered.
  const unsigned a = keptInParty(5);
  keptInParty(9);
  keptInParty(9);
  keptInParty(5);
  unsigned char family = 0xFF;
  EXPECT_TRUE(SynGame_CheckMonsterType(false, &family));
  EXPECT_EQ(family, 1);
  unsigned kindNo = 0;
  EXPECT_TRUE(SynGame_CheckMonsterSpec(false, &kindNo));
  EXPECT_EQ(kindNo, 5u) << "slot 0 comes first";
  EXPECT_FALSE(SynGame_CheckPartyMonster(0));
  EXPECT_TRUE(SynGame_CheckPartyMonster(a));
  EXPECT_FALSE(SynGame_CheckMonsterEquip(true));

  SynGame_ClearParty();
  keptInParty(5);
  keptInParty(10);
  // The second monster of kind 10 stands in the standby row. The pair is seen when the first
  // argument is true, and missed when it is false.
  SynGame_AddStandby(SynGame_AddMonster(10, 0));
  EXPECT_FALSE(SynGame_CheckMonsterType(false, &family));
  EXPECT_TRUE(SynGame_CheckMonsterType(true, &family));
  EXPECT_EQ(family, 3);
  EXPECT_FALSE(SynGame_CheckMonsterSpec(false, &kindNo));
  // The output pointer may be null when the caller wants just the yes or no.
  EXPECT_TRUE(SynGame_CheckMonsterSpec(true, nullptr));
  // A nonzero equipment uid counts as equipped. It is set on a standby monster, so the party-only
  // check must still answer no.
  SynGame_GetStandbyMonsterInfo(0)->prm.equip_info.uid = 7;
  EXPECT_FALSE(SynGame_CheckMonsterEquip(false));
  EXPECT_TRUE(SynGame_CheckMonsterEquip(true));
  EXPECT_FALSE(SynGame_CheckPartyMonster(0)) << "uid 0 is no member, though slots 2 and 3 are empty";

  // The kind answered is the first slot's that comes again; family 0 is no shared family here.
  SynGame_ClearPartyAndStandby();
  for (int k : {5, 9, 5, 9}) keptInParty(k);
  EXPECT_TRUE(SynGame_CheckMonsterSpec(false, &kindNo));
  EXPECT_EQ(kindNo, 5u);
  SynGame_ClearParty();
  keptInParty(12);
  keptInParty(12);
  EXPECT_FALSE(SynGame_CheckMonsterType(false, &family));
}

TEST_F(SynGameTallyTest, ListChecksCountFamilyZeroAndSkipFreeRecords) {
  loadKinds({{5, kind(1)}, {11, kind(9)}, {12, kind(0)}});
  // The list versions take records instead of party slots, and here family 0 does count, unlike in
  // the party check above.
  MONSTER_INFO list[4] = {};
  const int kinds[4] = {11, 11, 12, 12};
  for (int i = 0; i < 4; ++i) {
    list[i].uid = static_cast<uint32_t>(i + 1);
    list[i].kind = static_cast<int16_t>(kinds[i]);
  }
  unsigned char family = 0xFF;
  EXPECT_TRUE(SynGame_CheckMonsterType(list, 4, &family));
  EXPECT_EQ(family, 0);
  // A uid of 0 makes a record free. That leaves one monster of family 0 and two of family 9, so no
  // shared family is left, while kind 11 still appears twice.
  list[3].uid = 0;
  EXPECT_FALSE(SynGame_CheckMonsterType(list, 4, &family)) << "family 9 is not counted";
  unsigned kindNo = 0;
  EXPECT_TRUE(SynGame_CheckMonsterSpec(list, 4, &kindNo));
  EXPECT_EQ(kindNo, 11u);
  list[0].uid = 0;
  EXPECT_FALSE(SynGame_CheckMonsterSpec(list, 4, &kindNo));
  EXPECT_FALSE(SynGame_CheckMonsterSpec(nullptr, 4, &kindNo));

  // Only the first eight records of a longer list are compared.
  MONSTER_INFO nine[9] = {};
  for (int i = 0; i < 9; ++i) {
    nine[i].uid = static_cast<uint32_t>(i + 1);
    nine[i].kind = static_cast<int16_t>(100 + i);
  }
  struct Case {
    int repeatAt;
    bool shared;
  };
  for (const Case& c : {Case{7, true}, Case{8, false}}) {
    // Undoes the repeat of the previous round, so each case has one duplicate of the first record.
    // Index 7 is the eighth record and is compared; index 8 is the ninth and is not.
    nine[7].kind = 107;
    nine[8].kind = 108;
    nine[c.repeatAt].kind = 100;
    EXPECT_EQ(SynGame_CheckMonsterSpec(nine, 9, &kindNo), c.shared) << "kind 100 again at " << c.repeatAt;
  }
}

TEST_F(SynGameTallyTest, CustomMonsterPartsRefreshTheIconOfItsKeptMonster) {
  // Kinds 705 and 706 belong to custom monsters 0 and 1, so this one is refreshed when parts are
  // set for number 1.
  const unsigned uid = SynGame_AddMonster(706, 0);
  CUSTOMMONSTER_PARAM parts = {};
  parts.kind = 2;
  parts.parts_id[0] = 3;
  parts.parts_id[1] = 4;
  parts.parts_color[0] = 5;
  SynGame_SetCustomMonsterData(&parts, 1);
  EXPECT_EQ(game().custommonster_param[1].parts_id[1], 4);
  EXPECT_EQ(SynGame_GetMonsterInfo(uid)->icon, 3529);
  // Number 2 is past the two custom monsters, and the next call passes null parts. Both must
  // return without harm to the checks that follow.
  SynGame_SetCustomMonsterData(&parts, 2);
  SynGame_SetCustomMonsterData(nullptr, 0);

  EXPECT_EQ(SynGame_GetCustomMonsterNoToKind(0), 705);
  EXPECT_EQ(SynGame_GetCustomMonsterNoToKind(2), -1);
  EXPECT_EQ(SynGame_GetCustomMonsterUid(1), uid);
  EXPECT_EQ(SynGame_GetCustomMonsterUid(0), 0u);

  EXPECT_EQ(SynGame_GetUseCustomMonsterNo(), -1);
  SynGame_AddStandby(uid);
  EXPECT_EQ(SynGame_GetUseCustomMonsterNo(), 1);
  const unsigned own = SynGame_AddMonster(705, 0);
  SynGame_AddParty(SynGame_AddMonster(1, 0));
  SynGame_AddParty(own);
  EXPECT_EQ(SynGame_GetUseCustomMonsterNo(), 0) << "the party comes before the standby row";

  // Only as many party slots are looked at as name kept monsters: a custom monster behind an
  // empty slot is not seen there.
  SynGame_ClearPartyAndStandby();
  // Written straight into the record to leave slot 0 empty. With one kept monster named, one slot
  // is looked at; filling slot 0 raises that to two and brings slot 1 into view.
  game().player.party[1] = own;
  EXPECT_EQ(SynGame_GetUseCustomMonsterNo(), -1);
  game().player.party[0] = SynGame_AddMonster(1, 0);
  EXPECT_EQ(SynGame_GetUseCustomMonsterNo(), 0);
}

TEST_F(SynGameTallyTest, RecordsAreRefreshedFromEveryKeptMonster) {
  romgen::EnmyKindRow row = kind();
  row.feat = {42, 0, 0, 0, 0, 0, 0, 0};
  loadKinds({{1, row}});
  const unsigned uid = SynGame_AddMonster(1, 0);
  // Cleared after the monster was added, so trait 42 can only return through the update below.
  std::memset(&game().feat_record, 0, sizeof(game().feat_record));
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  m->skill[0] = {17, 0};
  m->skill[1] = {23, 0};
  SynGame_UpdateMnsSkillRecord();
  SynGame_UpdateMnsFeatRecord();
  EXPECT_EQ(SynGame_GetSkillFoundRecord(17), 1);
  EXPECT_EQ(SynGame_GetSkillFoundRecord(23), 1);
  EXPECT_EQ(SynGame_GetFeatFoundRecord(42), 1);
}

}  // namespace
