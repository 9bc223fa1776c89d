/*
 * Covers the helpers that turn MONSTER_INFO records into battle slots, build such records from a
 * kind's defaults or the enemy table, and rate the player's party. Slot tests pass a row of record
 * pointers in and read the result back through the BtlDlvr getters, where kind -1 marks an
 * unfilled slot. The power test instead goes through the SynGame party, which finds its members by
 * uid.
 */
#include "Battle/BtlDlvrUtil.h"

#include <gtest/gtest.h>

#include "Battle/BtlDlvr.h"
#include "DlvrFixture.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterPower.h"
#include "GameData/SynGameParty.h"

namespace {

class BtlDlvrUtilTest : public DlvrTest {
 protected:
  // Takes the slot getter as a parameter, so one helper reads any of the four rows; indexes stay
  // within 0 to 3, where the getters do not answer null.
  static std::vector<int> kinds(BTLDLVR_PARTY* (*slot)(int)) {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) out.push_back(slot(i)->info.kind);
    return out;
  }
};

TEST_F(BtlDlvrUtilTest, SmallGiantSmallFillsOnlySlotZero) {
  const MONSTER_INFO a = record(kSmall, 11);
  const MONSTER_INFO giant = record(kGiant, 12);
  const MONSTER_INFO b = record(kSmall, 13);
  const MONSTER_INFO* row[] = {&a, &giant, &b};
  BtlDlvrUtil::SetPlayerPartyMember(row, 3);
  // The giant coming second is not placed, and the small one behind it is not moved up into the
  // free slot 1.
  EXPECT_EQ(kinds(BtlDlvr_GetPartyAllyInfo), (std::vector<int>{kSmall, -1, -1, -1}));
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.uid, 11u);
}

TEST_F(BtlDlvrUtilTest, RowsFillByPlacesAndSkipEmptyRecords) {
  const MONSTER_INFO medium = record(kMedium, 1);
  const MONSTER_INFO small = record(kSmall, 2);
  const MONSTER_INFO none = record(0, 3);
  const MONSTER_INFO* row[] = {&medium, nullptr, &none, &small, &small};
  // Records are not packed together: the first small one lands in slot 3, not in slot 1 right
  // after the medium.
  BtlDlvrUtil::SetEnemyStnbyPartyMember(row, 5);
  EXPECT_EQ(kinds(BtlDlvr_GetStnbyEnmyInfo), (std::vector<int>{kMedium, -1, -1, kSmall}))
      << "kind 0 takes its place but fills nothing; a fifth record has no slot";
  BtlDlvrUtil::ClearEnemyStnbyPartyMember();
  EXPECT_EQ(kinds(BtlDlvr_GetStnbyEnmyInfo), (std::vector<int>{-1, -1, -1, -1}));
  BtlDlvrUtil::SetEnemyPartyMember(nullptr, 4);
  EXPECT_EQ(kinds(BtlDlvr_GetPartyEnmyInfo), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(BtlDlvrUtilTest, SlotTakesTheMonsterWithItsTraitsActionsAndTolerances) {
  MONSTER_INFO m = record(kSmall, 21);
  m.skill[0] = {1, 10};
  // Leaves index 1 out, so the expected count of 2 shows that skills are counted across a gap and
  // that a value of 0 still counts.
  m.skill[2] = {2, 0};
  m.icon = 77;
  m.step = 1;
  m.sex = 1;
  m.couple_plus = 9;
  m.name[0] = 0x20;
  m.name[27] = 0x21;
  m.family.kind_papa = 3;
  const MONSTER_INFO* row[] = {&m};
  BtlDlvrUtil::SetPlayerStnbyPartyMember(row, 1);
  const BTLMNSINFO& info = BtlDlvr_GetStnbyAllyInfo(0)->info;
  EXPECT_EQ(info.uid, 21u);
  EXPECT_EQ(info.icon, 77);
  EXPECT_EQ(info.step, 1);
  EXPECT_EQ(info.sex, 1);
  EXPECT_EQ(info.couple_plus, 9);
  EXPECT_EQ(info.name[27], 0x21) << "all 28 bytes of the name";
  EXPECT_EQ(info.family.kind_papa, 3);
  EXPECT_EQ(info.skill_num, 2);
  EXPECT_NE(info.feat.id[0], 0) << "traits built";
  // Action flags are packed 32 to a word, so action 40 is bit 8 of word 1 and action 42 is bit 10.
  EXPECT_EQ((info.act_flg[1] >> (40 - 32)) & 1u, 1u) << "action 40 from skill 1";
  EXPECT_EQ((info.act_flg[1] >> (42 - 32)) & 1u, 1u) << "action 42 from skill 2";
}

TEST_F(BtlDlvrUtilTest, DefaultMonsterStopsAtTheLevelCap) {
  MONSTER_INFO m;
  BtlDlvrUtil::SetupDefaultMonsterInfo(kSmall, 0, 80, &m, false);
  EXPECT_EQ(m.prm.level, SynGame_GetLevelLimit(0));
  EXPECT_EQ(m.uid, 0u);
  EXPECT_EQ(m.skill[0].id, 1) << "the kind's inherent skill";
  EXPECT_EQ(m.skill[1].id, 0);
  EXPECT_EQ(m.prm.hp, m.prm.hpmax) << "healed";
  EXPECT_GE(m.prm.hpmax, 50);
  EXPECT_EQ(m.prm.equip_info.uid, 0u);
}

TEST_F(BtlDlvrUtilTest, LevelOneMonsterIsNotLevelledUp) {
  MONSTER_INFO m;
  BtlDlvrUtil::SetupDefaultMonsterInfo(kSmall, &m, true);
  EXPECT_EQ(m.prm.level, 1);
  EXPECT_EQ(m.prm.hpmax, 50);
  EXPECT_EQ(m.prm.mpmax, 20);
  EXPECT_EQ(m.prm.attack, 30);
  EXPECT_EQ(m.prm.defense, 25);
  EXPECT_EQ(m.prm.quick, 15);
  EXPECT_EQ(m.prm.wise, 10);
  // Whole-number division: 15 / 6 gives 2.
  EXPECT_EQ(m.prm.skill_point, (1 * 10 + 5) / 6);
}

TEST_F(BtlDlvrUtilTest, SkillPointsSumOverTheLevels) {
  MONSTER_INFO m;
  BtlDlvrUtil::SetupDefaultMonsterInfo(kSmall, &m, true);
  BtlDlvrUtil::SetupMonsterSkill(&m, 1, 2, 3, 0, 0, 0);
  EXPECT_EQ(m.prm.skill_point, 5) << "(3 x 10 + 5) / 6";
  EXPECT_EQ(m.skill[2].id, 3);
  EXPECT_EQ(m.skill[2].value, 0);
  // The points are worked out from the level held at the time of the call, so it has to be set
  // first; 100 levels x 10 would be 1000.
  m.prm.level = 100;
  BtlDlvrUtil::SetupMonsterSkill(&m, 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(m.prm.skill_point, 999) << "(6 x 10 + 5) / 6 = 10 a level, held at 999";
}

TEST_F(BtlDlvrUtilTest, MonsterFromTheEnemyTable) {
  MONSTER_INFO m;
  BtlDlvrUtil::SetupMonsterInfo(1, &m);
  EXPECT_EQ(m.kind, kSmall);
  EXPECT_EQ(m.step, 1);
  EXPECT_EQ(m.prm.tactics, 3);
  EXPECT_EQ(m.sex, 1);
  EXPECT_EQ(m.prm.level, 12);
  EXPECT_EQ(m.prm.hpmax, 120);
  EXPECT_EQ(m.prm.hp, 120);
  EXPECT_EQ(m.prm.wise, 20);
  EXPECT_EQ(m.skill[0].id, 1);
  EXPECT_EQ(m.skill[1].id, 2);
  EXPECT_EQ(m.skill[2].id, 3);
  // The division is rounded down before the level is applied: 35 / 6 = 5, then 12 x 5 = 60, where
  // multiplying first would give 70.
  EXPECT_EQ(m.prm.skill_point, 12 * ((3 * 10 + 5) / 6));

  // The third argument replaces the table's level 12, and max HP then drops from the table's 120
  // to 50.
  BtlDlvrUtil::SetupMonsterInfo(1, &m, 1);
  EXPECT_EQ(m.prm.level, 1);
  EXPECT_EQ(m.prm.hpmax, 50) << "the kind's values at the asked level";

  BtlDlvrUtil::SetupMonsterInfo(99, &m);
  EXPECT_EQ(m.kind, 0) << "a row past the table is empty";
}

TEST_F(BtlDlvrUtilTest, PartyPowerAndStars) {
  // The edits below go through the pointer from keep and must reach the monster the party later
  // looks up by uid.
  MONSTER_INFO* a = keep(kSmall);
  a->prm.hpmax = 2000;
  a->prm.attack = 500;
  SynGame_AddParty(a->uid);
  const int power = GetMonsterPower(a, nullptr, nullptr, nullptr);
  ASSERT_EQ(power, 5000) << "HP 2000 x 2 + attack 500 x 2";
  EXPECT_EQ(BtlDlvrUtil::GetPlayerPartyPowerValue(), power);
  EXPECT_EQ(BtlDlvrUtil::GetPlayerPartyPowerStar(), 1) << "5000";
  MONSTER_INFO* b = keep(kSmall);
  // Copying all the parameters gives both monsters the same power, so the sum is 10000 and earns
  // the second star.
  b->prm = a->prm;
  SynGame_AddParty(b->uid);
  EXPECT_EQ(BtlDlvrUtil::GetPlayerPartyPowerValue(), 2 * power);
  EXPECT_EQ(BtlDlvrUtil::GetPlayerPartyPowerStar(), 2);
}

}  // namespace
