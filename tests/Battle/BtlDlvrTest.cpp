/*
 * Exercises the one BTLDLVR record that BtlDlvr_GetBtlDlvr hands out, through the free functions
 * that read and write it. The tests store values by a setter or straight through the pointer, then
 * read them back by a getter or the raw field, so functions and layout are checked against each
 * other. All tests share that record, so the fixture zeroes it before each one; the zero
 * "previous" values and zero name tails expected below depend on this.
 */
#include "Battle/BtlDlvr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class BtlDlvrTest : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(BtlDlvr_GetBtlDlvr(), 0, sizeof(BTLDLVR)); }

  // Takes all 36 units of the buffer instead of stopping at a terminator, so a comparison also
  // sees the zero fill and leftovers behind the name.
  static std::u16string name(int side) { return std::u16string(BtlDlvr_GetTeamName(side), 36); }
};

TEST_F(BtlDlvrTest, SlotGettersRejectSlotsOutsideTheirSide) {
  BTLDLVR* d = BtlDlvr_GetBtlDlvr();
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(3), &d->ally_party[3]);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0), &d->enmy_party[0]);
  EXPECT_EQ(BtlDlvr_GetStnbyAllyInfo(2), &d->ally_standby[2]);
  EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(1), &d->enmy_standby[1]);
  for (int slot : {-1, 4, 5, 1000}) {
    EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(slot), nullptr) << slot;
    EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(slot), nullptr) << slot;
    EXPECT_EQ(BtlDlvr_GetStnbyAllyInfo(slot), nullptr) << slot;
    EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(slot), nullptr) << slot;
    EXPECT_EQ(BtlDlvr_GetPartyEnmyId(slot), 0);
    EXPECT_EQ(BtlDlvr_GetEnmyFieldStatus(slot), 0);
  }
  BTLDLVR_PARTY p = {};
  p.param_id = 9;
  BtlDlvr_CopyEnmyParty(&p, 4);
  BtlDlvr_CopyAllyParty(&p, -1);
  BtlDlvr_CopyEnmyParty(&p, 2);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyId(2), 9);
  EXPECT_EQ(d->enmy_standby[0].param_id, 0) << "nothing written past the enemy party";
}

// A 16-bit name is read up to its own end: nothing past it, not 18 units from a shorter text.
TEST_F(BtlDlvrTest, TeamNameCopiesUpToTheTerminatorAtMostEighteenUnits) {
  std::vector<char16_t> shortName = {u'K', u'e', u'y', u's', 0};  // exactly five units on the heap
  BtlDlvr_SetTeamName(shortName.data(), 0);
  EXPECT_EQ(name(0), std::u16string(u"Keys") + std::u16string(32, 0));
  EXPECT_EQ(BtlDlvr_GetTeamNameNum(0), 4);

  const std::u16string full(36, u'x');
  // 72 bytes are 36 units, so the buffer is full with no terminator and the count has to stop at
  // the buffer's end.
  std::memcpy(BtlDlvr_GetBtlDlvr()->team_name[1], full.data(), 72);
  EXPECT_EQ(BtlDlvr_GetTeamNameNum(1), 36);
  const std::u16string longName = u"ABCDEFGHIJKLMNOPQRSTUV";
  // Side 7 lands in index 1. Of the 22 letters A to V only A to R are stored, and no terminator
  // follows them: unit 18 is still x.
  BtlDlvr_SetTeamName(longName.c_str(), 7);
  EXPECT_EQ(name(1), std::u16string(u"ABCDEFGHIJKLMNOPQR") + std::u16string(18, u'x'))
      << "units 18-35 keep the old name";
  // Writes the same name as index 1. Zeros pad the two letters up to unit 17, which wipes the rest
  // of the longer name.
  BtlDlvr_SetCommunicationTeamName(u"Io");
  EXPECT_EQ(name(1), std::u16string(u"Io") + std::u16string(16, 0) + std::u16string(18, u'x'));
  BtlDlvr_SetTeamName(static_cast<const char16_t*>(nullptr), 0);
  EXPECT_EQ(BtlDlvr_GetTeamNameNum(0), 0);
}

TEST_F(BtlDlvrTest, EightBitTeamNamesAreConvertedFirst) {
  BtlDlvr_SetTeamName("Zo\xC3\xAB", 0);
  EXPECT_EQ(std::u16string(BtlDlvr_GetTeamName(0)), u"Zo\u00EB");
  BtlDlvr_SetCommunicationTeamName("abcdefghijklmnopqrstuvwxyz");
  // The 18 stored units bring no terminator of their own, so this read ends after r only because
  // unit 18 is still zero from SetUp.
  EXPECT_EQ(std::u16string(BtlDlvr_GetTeamName(1)), u"abcdefghijklmnopqr");
  BtlDlvr_SetTeamName("\xFF\xFE", 0);
  EXPECT_EQ(BtlDlvr_GetTeamNameNum(0), 0) << "malformed text stores an empty name";
}

TEST_F(BtlDlvrTest, SwapExchangesWithinTheGroup) {
  BTLDLVR* d = BtlDlvr_GetBtlDlvr();
  d->ally_party[1].info.uid = 5;
  d->ally_party[1].info.kind = 50;
  d->ally_standby[2].info.uid = 8;
  d->ally_standby[2].info.kind = 80;
  d->enmy_party[0].info.uid = 8;
  // The arguments are side, slot and uid. Uid 8 is found in ally standby slot 2, so that slot and
  // party slot 1 trade contents: kind 80 moves to the party and 50 to the standby.
  EXPECT_EQ(BtlDlvr_SwapBtlDlvrParty(0, 1, 8), 1);
  EXPECT_EQ(d->ally_party[1].info.kind, 80);
  EXPECT_EQ(d->ally_standby[2].info.kind, 50);
  EXPECT_EQ(d->enmy_party[0].info.uid, 8u) << "the other group is not searched";

  const BTLDLVR before = *d;
  // Uid 77 is in no slot and slot 4 is out of range; both calls answer 0 and must leave the record
  // as it was.
  EXPECT_EQ(BtlDlvr_SwapBtlDlvrParty(2, 0, 77), 0);
  EXPECT_EQ(BtlDlvr_SwapBtlDlvrParty(0, 4, 8), 0);
  EXPECT_EQ(std::memcmp(&before, d, sizeof(before)), 0);
  EXPECT_EQ(BtlDlvr_SwapBtlDlvrParty(0, 1, 8), 1) << "a slot may be exchanged with itself";

  EXPECT_EQ(BtlDlvr_CheckUid(2, 5), 1);
  EXPECT_EQ(BtlDlvr_CheckUid(1, 5), 0);
  EXPECT_EQ(BtlDlvr_CheckUid(3, 8), 1);
  EXPECT_EQ(BtlDlvr_CheckUid(3, 5), 0) << "side 3 is of the enemy group";

  // The enemy standby searches its own group; the party slots come before the standby ones.
  d->enmy_standby[1].info.uid = 30;
  d->enmy_party[2].info.uid = 31;
  d->enmy_party[2].info.kind = 310;
  // Uid 31 is in two enemy slots, told apart by kinds 310 and 311, so the result shows which one
  // the search met first.
  d->enmy_standby[3].info.uid = 31;
  d->enmy_standby[3].info.kind = 311;
  EXPECT_EQ(BtlDlvr_SwapBtlDlvrParty(3, 1, 31), 1);
  EXPECT_EQ(d->enmy_standby[1].info.kind, 310);
  EXPECT_EQ(d->enmy_party[2].info.uid, 30u);
  EXPECT_EQ(d->enmy_standby[3].info.kind, 311);
}

TEST_F(BtlDlvrTest, HeaderSettersAnswerThePreviousValue) {
  EXPECT_EQ(BtlDlvr_SetGold(500), 0);
  EXPECT_EQ(BtlDlvr_SetGold(7), 500);
  EXPECT_EQ(BtlDlvr_SetMapId(0x1FE), 0);
  EXPECT_EQ(BtlDlvr_GetMapId(), 0xFE);
  EXPECT_EQ(BtlDlvr_SetRndSeed(99), 0u);
  EXPECT_EQ(BtlDlvr_SetRndSeed(1), 99u);
  EXPECT_EQ(BtlDlvr_SetBgm(3), 0u);
  EXPECT_EQ(BtlDlvr_SetEnemyThink(1), 0);
  EXPECT_EQ(BtlDlvr_GetEnemyThink(), 1);
  BtlDlvr_SetTurnCnt(0x12345);
  EXPECT_EQ(BtlDlvr_GetTurnCnt(), 0x2345);
  BtlDlvr_SetLevelUpFg(0);
  BtlDlvr_SetLevelUpFg(3);
  // Values 0 and 3 set bits 0 and 3, giving 1 + 8 = 9; the value 9 adds nothing, as bit 9 would
  // make it 0x209.
  BtlDlvr_SetLevelUpFg(9);
  EXPECT_EQ(BtlDlvr_GetLevelUpFg(), 0x9);
  BtlDlvr_ClearLevelUpFg();
  EXPECT_EQ(BtlDlvr_GetLevelUpFg(), 0);
  BtlDlvr_SetDispPrm(5);
  EXPECT_EQ(BtlDlvr_GetDispPrm(), 1);
  BtlDlvr_SetSctResult(2, 1234);
  EXPECT_EQ(BtlDlvr_GetSctResultPartyNo(), 2);
  EXPECT_EQ(BtlDlvr_GetSctResultUid(), 1234u);
  BtlDlvr_SetEnmyOffsetHP(0.5f, 1.5f, 2.0f, 3.0f);
  EXPECT_EQ(BtlDlvr_GetEnmyOffsetHP(3), 3.0f);
  // Index 4 is past the four values, and the answer is then 1.0 rather than 0.
  EXPECT_EQ(BtlDlvr_GetEnmyOffsetHP(4), 1.0f);
  BtlDlvr_SetEnmyFieldStatus(-1, 2, 3, 4);
  EXPECT_EQ(BtlDlvr_GetEnmyFieldStatus(0), -1);
  BtlDlvr_SetFineCount(-3);
  EXPECT_EQ(BtlDlvr_GetFineCount(), -3);
  BtlDlvr_SetEnmyCustomMonster(1, 2, 3, 4, 9);
  EXPECT_EQ(BtlDlvr_GetEnmyCustomMonster()->parts_id[3], 4);
  EXPECT_EQ(BtlDlvr_GetEnmyCustomMonster()->character, 9);
}

TEST_F(BtlDlvrTest, TamersAndFigures) {
  BtlDlvr_SetAllyHuman(3, 1);
  BtlDlvr_SetEnmyHuman(54, 2);
  EXPECT_EQ(BtlDlvr_GetAllyHuman(0)->model, 3);
  EXPECT_EQ(BtlDlvr_GetAllyHuman(1)->model, 54) << "one place after the ally's is the enemy's";
  EXPECT_EQ(BtlDlvr_GetAllyHuman(2), nullptr);
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->outfit, 2);
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(1), nullptr);

  WIFI_MASTER_PARTY party = {};
  party.header.avatar_id = 3;
  party.header.cloth = 6;
  BtlDlvr_SettingWifiMasterEnmyHuman(&party);
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->model, 53);
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->outfit, 6);
  party.header.is_figure_data = 1;
  party.header.avatar_id = 9;
  BtlDlvr_SettingWifiMasterEnmyHuman(&party);
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->model, 0) << "the figure model";

  Corvane::ChangeCode::DummyFigStoreData figure = {};
  figure.data[5] = 42;
  // Side 3 is stored under index 1, and index 0 stays zero.
  BtlDlvr_SetFigureInfo(3, &figure);
  EXPECT_EQ(BtlDlvr_GetFigureInfo(1)->data[5], 42);
  EXPECT_EQ(BtlDlvr_GetFigureInfo(0)->data[5], 0);
}

}  // namespace
