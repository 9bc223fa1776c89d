/*
 * Tests the party and the standby, two lists of four monster uids in the player data, along with
 * healing, equipment removal and the saved party sets. The monsters themselves are kept elsewhere
 * and found by uid; a 0 in a list is an empty slot, and a uid may be listed without such a monster
 * being kept. A test therefore creates its monsters first, then writes the lists directly, then
 * calls the function.
 */
#include "GameData/SynGameParty.h"

#include <gtest/gtest.h>

#include <vector>

#include "AccessFixture.h"
#include "GameData/SynGameMonster.h"

namespace {

constexpr int kSmall = 1;
constexpr int kLarge = 2;  // data size 2

class SynGamePartyTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    romgen::EnmyKindRow small = kind(1, 0);
    // The first two values are the full HP and MP that the healing test expects back, 40 and 9.
    small.defParam = {40, 9, 1, 1, 1, 1};
    loadKinds({{kSmall, small}, {kLarge, kind(1, 6)}});
  }
  // Kept monsters with uids first, first + 1, ...
  static void keep(unsigned first, int count, int kindNo = kSmall) {
    // A new monster gets the counter plus one: keep(11, 4) sets it to 10 and yields 11 to 14.
    game().system.monster_uid_cnt = first - 1;
    for (int i = 0; i < count; ++i) ASSERT_EQ(SynGame_AddMonster(kindNo, 0), first + static_cast<unsigned>(i));
  }
  static void setList(uint32_t* list, std::vector<unsigned> uids) {
    // Writes all four slots, so the vector must hold four values, zeros included.
    for (int i = 0; i < 4; ++i) list[i] = uids[static_cast<size_t>(i)];
  }
  static std::vector<unsigned> list(const uint32_t* l) { return {l[0], l[1], l[2], l[3]}; }
  static uint32_t* party() { return game().player.party; }
  static uint32_t* standby() { return game().player.standby; }
};

TEST_F(SynGamePartyTest, AddFillsTheFirstEmptySlotAndDeleteMovesTheRestUp) {
  keep(11, 4);
  setList(party(), {11, 12, 13, 0});
  EXPECT_EQ(SynGame_AddParty(14), 1);
  EXPECT_EQ(list(party()), (std::vector<unsigned>{11, 12, 13, 14}));
  EXPECT_EQ(SynGame_AddParty(12), 0);
  // Takes a slot index and returns the uid removed. The later uids move up, so the empty slot is
  // at the end again; a bad index or an empty slot gives 0.
  EXPECT_EQ(SynGame_DelParty(1), 12u);
  EXPECT_EQ(list(party()), (std::vector<unsigned>{11, 13, 14, 0}));
  EXPECT_EQ(SynGame_DelParty(4), 0u);
  EXPECT_EQ(SynGame_DelParty(-1), 0u);
  EXPECT_EQ(SynGame_DelParty(3), 0u) << "an empty slot";
  EXPECT_EQ(list(party()), (std::vector<unsigned>{11, 13, 14, 0}));
  // Slot 3 is free at this point, so the refusal is due to the uid and not to a full list.
  EXPECT_EQ(SynGame_AddParty(99), 0) << "no kept monster has it";
  EXPECT_EQ(SynGame_AddParty(0), 0);
  EXPECT_EQ(SynGame_AddParty(12), 1);
  EXPECT_EQ(SynGame_AddParty(12), 0);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(4), 0u);
}

TEST_F(SynGamePartyTest, ReadersSkipEmptySlotsAndUidsNotKept) {
  keep(21, 2);
  setList(standby(), {0, 21, 77, 22});
  EXPECT_EQ(SynGame_GetStandbyMonsterNum(), 2);
  EXPECT_EQ(SynGame_GetStandbyMonsterUidArray(), (std::vector<unsigned>{21, 22}));
  // The index is a slot and not a position among the monsters found: slot 2 holds 77, which is not
  // kept, and slot 1 holds 21.
  EXPECT_EQ(SynGame_GetStandbyMonsterInfo(2), nullptr);
  EXPECT_EQ(SynGame_GetStandbyMonsterInfo(1)->uid, 21u);
  // Filling only closes gaps. It keeps 77, although the readers above pass over it.
  SynGame_FillStandby();
  EXPECT_EQ(list(standby()), (std::vector<unsigned>{21, 77, 22, 0}));

  setList(party(), {0, 21, 0, 22});
  SynGame_FillParty();
  EXPECT_EQ(list(party()), (std::vector<unsigned>{21, 22, 0, 0}));
  SynGame_ClearPartyAndStandby();
  EXPECT_EQ(list(party()), (std::vector<unsigned>{0, 0, 0, 0}));
  EXPECT_EQ(list(standby()), (std::vector<unsigned>{0, 0, 0, 0}));
}

TEST_F(SynGamePartyTest, SizeTotalAddsThePlacesEachMonsterFills) {
  keep(1, 1, kSmall);
  keep(2, 1, kLarge);
  setList(party(), {1, 2, 0, 0});
  // The large monster fills three places and the small one fills one, which makes 4. The standby
  // total of 3 is the large one alone, as uid 9 is not kept.
  EXPECT_EQ(SynGame_GetPartySizeTotal(), 4);
  setList(standby(), {2, 9, 0, 0});
  EXPECT_EQ(SynGame_GetStandbySizeTotal(), 3);
}

TEST_F(SynGamePartyTest, StandbyMovesIntoTheFreePartySlots) {
  keep(31, 3);
  setList(standby(), {31, 32, 33, 0});
  SynGame_MoveStandbyToParty();
  EXPECT_EQ(list(party()), (std::vector<unsigned>{31, 32, 33, 0}));
  EXPECT_EQ(list(standby()), (std::vector<unsigned>{0, 0, 0, 0}));

  clearImage();
  keep(11, 1);
  keep(32, 1);
  setList(party(), {11, 0, 0, 0});
  // Monster 11 is in both lists. It is not entered a second time but still leaves the standby, and
  // 32 takes the next free party slot.
  setList(standby(), {11, 32, 0, 0});
  SynGame_MoveStandbyToParty();
  EXPECT_EQ(list(party()), (std::vector<unsigned>{11, 32, 0, 0}));
  EXPECT_EQ(list(standby()), (std::vector<unsigned>{0, 0, 0, 0}));
}

TEST_F(SynGamePartyTest, AssignAnswersByTheEarlierSlotOfBothLists) {
  keep(1, 3);
  // The answers are 0 for party, 1 for standby and 2 for neither. Slots are compared pairwise from
  // the front, and within the same slot number the party wins, as the last check shows.
  setList(party(), {0, 2, 0, 0});
  setList(standby(), {2, 3, 0, 0});
  EXPECT_EQ(SynGame_GetMonsterAssign(2), 1) << "standby 0 comes before party 1";
  EXPECT_EQ(SynGame_GetMonsterAssign(3), 1);
  EXPECT_EQ(SynGame_GetMonsterAssign(1), 2);
  setList(party(), {2, 0, 0, 0});
  EXPECT_EQ(SynGame_GetMonsterAssign(2), 0);
}

TEST_F(SynGamePartyTest, HealingRestoresHpMpAndLifeButNotFieldStatus) {
  keep(1, 3);
  for (unsigned uid = 1; uid <= 3; ++uid) {
    ASSERT_EQ(SynGame_SetMonsterParam(uid, nullptr), 1);
    MONSTER_PARAM& p = SynGame_GetMonsterInfo(uid)->prm;
    p.hp = 0;
    p.mp = 1;
    p.death = 1;
    p.field_status = 3;
  }
  setList(party(), {1, 0, 0, 0});
  setList(standby(), {2, 0, 0, 0});
  EXPECT_EQ(SynGame_ExistStandbyLiving(), 0);
  EXPECT_EQ(SynGame_RecoverAllParty(), 1);
  // Takes a standby slot and not a uid: slot 0 holds monster 2, and slot 1 is empty and gives 0.
  EXPECT_EQ(SynGame_RecoverStandby(0), 1);
  EXPECT_EQ(SynGame_RecoverStandby(1), 0);
  EXPECT_EQ(SynGame_ExistStandbyLiving(), 1);
  const MONSTER_PARAM& healed = SynGame_GetMonsterInfo(1)->prm;
  EXPECT_EQ(healed.hp, 40);
  EXPECT_EQ(healed.mp, 9);
  EXPECT_EQ(healed.death, 0);
  EXPECT_EQ(healed.field_status, 3);

  // Reaches only monsters in neither list, here 3. Monster 2 is on standby and keeps its field
  // status until the standby call below clears it.
  SynGame_RecoverMonsterKeep();
  const MONSTER_PARAM& keptOnly = SynGame_GetMonsterInfo(3)->prm;
  EXPECT_EQ(keptOnly.hp, 40);
  EXPECT_EQ(keptOnly.field_status, 0) << "the keep also loses its field status";
  EXPECT_EQ(SynGame_GetMonsterInfo(2)->prm.field_status, 3);
  EXPECT_EQ(SynGame_ClearFldStatusAllStandby(), 1);
  EXPECT_EQ(SynGame_GetMonsterInfo(2)->prm.field_status, 0);
  // The unsigned literal and the cast select the uid and the pointer overload; both refuse an
  // empty argument with 0.
  EXPECT_EQ(SynGame_RecoverMonster(0u), 0);
  EXPECT_EQ(SynGame_RecoverMonster(static_cast<MONSTER_INFO*>(nullptr)), 0);
}

TEST_F(SynGamePartyTest, LivingStandbySearchEndsAtTheFirstEmptySlot) {
  keep(1, 2);
  SynGame_GetMonsterInfo(1)->prm.hp = 5;
  SynGame_GetMonsterInfo(2)->prm.hp = 5;
  SynGame_GetMonsterInfo(1)->prm.death = 1;
  // Monster 1 is dead and slot 1 is empty, so the search stops before it reaches the living
  // monster 2. With the gap closed below, it is found.
  setList(standby(), {1, 0, 2, 0});
  EXPECT_EQ(SynGame_ExistStandbyLiving(), 0);
  setList(standby(), {1, 2, 0, 0});
  EXPECT_EQ(SynGame_ExistStandbyLiving(), 1);
  SynGame_GetMonsterInfo(2)->prm.hp = 0;
  EXPECT_EQ(SynGame_ExistStandbyLiving(), 0) << "alive but without HP cannot fight";
}

TEST_F(SynGamePartyTest, StrippingTheKeepLeavesListedMonstersDressed) {
  keep(1, 3);
  // Distinct values written straight into the monsters, so each check shows whose equipment was
  // removed.
  for (unsigned uid = 1; uid <= 3; ++uid) SynGame_GetMonsterInfo(uid)->prm.equip_info.uid = uid + 100;
  setList(party(), {1, 0, 0, 0});
  setList(standby(), {2, 0, 0, 0});
  SynGame_RemoveEquipAllKeep();
  EXPECT_EQ(SynGame_GetMonsterInfo(3)->prm.equip_info.uid, 0u);
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.equip_info.uid, 101u);
  EXPECT_EQ(SynGame_GetMonsterInfo(2)->prm.equip_info.uid, 102u) << "a standby monster is no keep monster";
  SynGame_RemoveEquipAllStandby();
  EXPECT_EQ(SynGame_GetMonsterInfo(2)->prm.equip_info.uid, 0u);
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.equip_info.uid, 101u);
}

TEST_F(SynGamePartyTest, PartySetsAreTenWholeRecords) {
  PARTYSET_RECORD r = {};
  r.name[0] = 0x31;
  r.party[2] = 42;
  SynGame_SetPartySetRecord(9, &r);
  EXPECT_EQ(SynGame_GetPartySetRecord(9)->party[2], 42u);
  EXPECT_EQ(SynGame_GetPartySetRecord(10), nullptr);
  // Index 10 is one past the last record and the next call passes a null record; both are ignored,
  // and record 0 stays zero.
  SynGame_SetPartySetRecord(10, &r);
  SynGame_SetPartySetRecord(0, nullptr);
  EXPECT_EQ(game().partyset_record[0].party[2], 0u);
}

}  // namespace
