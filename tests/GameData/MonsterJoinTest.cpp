/*
 * Exercises the turning of enemy rows, kinds and hatched eggs into monsters kept in the save data,
 * using small tables built for each test. The fixture writes the level, skill point and enemy
 * tables to files, connects the field and battle hooks and loads the data. A test then calls a
 * join function and reads the kept record back through the uid it returned, where 0 stands for a
 * refused join. The hook table is global, so the fixture copies it before connecting and puts it
 * back at the end.
 */
#include <gtest/gtest.h>

#include <array>

#include "AccessFixture.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlGameDataHooks.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/GameDataHooks.h"
#include "GameData/KeyRecords.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterJoin.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldGameDataHooks.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "romgen/LevelUpTblWriter.h"
#include "romgen/SkillPointTblWriter.h"

namespace {

constexpr int kKind = 1;
constexpr int kInherent = 7;
// In the order HP, MP, attack, defence, agility, wisdom. Each value lies below its counterpart in
// the enemy rows (100, 20, 30 and so on), so a result shows which source it was taken from.
const std::array<int, 6> kDefault = {30, 10, 12, 11, 9, 8};

// Ids start at 1 and must follow the order of the rows.add calls in SetUp. kRowCount is 5, one
// past the last of the four rows, and so the first invalid id.
enum RowId { kNoSkills = 1, kFiveSkills, kLevelZero, kGap, kRowCount };

class MonsterJoinTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    // One test also returns to this copy to run without the hook that supplies enemy rows.
    m_keptHooks = g_gameDataHooks;
    ConnectFieldGameDataHooks();
    Btl_FillGameDataHooks();
    Vop::Random::SetSeed(99);
    romgen::EnmyKindRow k = kind(1, 0);
    k.skill = kInherent;
    k.defParam = kDefault;
    k.baseMax = {9999, 9999, 9999, 9999, 9999, 9999};
    k.expType = 0;
    loadKinds({{kKind, k}});

    romgen::LevelUpTblWriter levels;
    romgen::LevelUpTblWriter::Row exp{};
    // The index is the level minus 1: level 5 reads 4 * 4 * 10 = 160 and its next level 250, level
    // 3 reads 40.
    for (int l = 0; l < 100; ++l) exp[static_cast<std::size_t>(l)] = l * l * 10;
    levels.add(exp);
    m_files.write("LevelUpTbl.bin", levels.bytes());
    ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);

    // Starts 3, 6, 9, 12, 15 and wraps below 40. The hundred values add up to 1910, enough to run
    // past the cap of 999 skill points.
    for (std::size_t l = 0; l < 100; ++l) m_points[l] = static_cast<unsigned>((l + 1) * 3 % 40);
    m_files.write("SkillPointTbl.bin", romgen::SkillPointTblWriter::bytes(m_points));

    romgen::BtlEnmyPrmWriter rows;
    auto row = [](unsigned level, std::array<unsigned, 5> skills) {
      romgen::EnmyPrmRow r;
      r.kind = kKind;
      r.step = 0;
      r.tactics = 2;
      r.level = level;
      r.prm = {100, 20, 30, 40, 50, 60};
      // The joins add these to prm, giving 101, 22, 33, 44, 55, 66. The record made from an id
      // shows prm alone, so the two paths can be told apart.
      r.sctPrm = {1, 2, 3, 4, 5, 6};
      r.skillCand = skills;
      return r;
    };
    rows.add(row(5, {0, 0, 0, 0, 0}));
    rows.add(row(100, {11, 12, 13, 14, 15}));
    rows.add(row(1, {0, 0, 0, 0, 0}));
    rows.add(row(3, {11, 0, 13, 0, 0}));
    std::vector<unsigned char> bytes = rows.bytes();
    // Row 3 starts at 8 + 96 * 2 = 200 and its level is at 244. The row was added with level 1, so
    // clearing this one byte is enough to make it 0.
    bytes[8 + 96 * (kLevelZero - 1) + 44] = 0;  // a level the data builder does not write
    m_files.write("BtlEnmyPrm.bin", bytes);
    BtlEnmyPrm_Release();
    // The first call leaves the read pending (-1) and the second completes it (1), so both must
    // run before a test looks up a row.
    ASSERT_EQ(BtlEnmyPrm_ReadAync(), -1);
    ASSERT_EQ(BtlEnmyPrm_ReadAync(), 1);
  }
  void TearDown() override {
    BtlEnmyPrm_Release();
    MnsPrm_ReleaseLevelUpTbl();
    g_gameDataHooks = m_keptHooks;
    AccessTest::TearDown();
  }

  // Levels count from 1, the table from 0.
  int pointsOfLevel(int level) const { return static_cast<int>(m_points[static_cast<std::size_t>(level - 1)]); }

  std::array<unsigned, 100> m_points{};
  GameDataHooks m_keptHooks{};
};

TEST_F(MonsterJoinTest, ARowWithoutFurtherSkillsGivesTheInherentOneAndASixthOfThePoints) {
  const unsigned uid = MonsterJoin_BtlEnmyPrm(kNoSkills, 1);
  ASSERT_NE(uid, 0u);
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  EXPECT_EQ(SynGame_GetHaveNumMonsterSkill(uid), 1);
  EXPECT_EQ(m->skill[0].id, kInherent);
  int expected = 0;
  // One skill earns a sixth of the points, rounded up at each level: 1 + 1 + 2 + 2 + 3 = 9.
  // Rounding the total of 45 only once would give 8.
  for (int level = 1; level <= 5; ++level) expected += (pointsOfLevel(level) + 5) / 6;
  EXPECT_EQ(m->prm.skill_point, expected);
  EXPECT_EQ(m->prm.level, 5);
  EXPECT_EQ(m->prm.exp, 160);
  EXPECT_EQ(m->prm.next_exp, 250);
  EXPECT_EQ(m->sex, 1);
  const int16_t six[6] = {m->prm.hpmax, m->prm.mpmax, m->prm.attack, m->prm.defense, m->prm.quick, m->prm.wise};
  const int16_t baseAndBonus[6] = {101, 22, 33, 44, 55, 66};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(six[i], baseAndBonus[i]) << "parameter " << i;
  EXPECT_EQ(m->prm.hp, 101);
  EXPECT_EQ(m->prm.mp, 22);
}

TEST_F(MonsterJoinTest, SixSkillsGainTheWholePointsOfEachLevelUpToTheCap) {
  const unsigned uid = MonsterJoin_BtlEnmyPrm(kFiveSkills, 0);
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(SynGame_GetHaveNumMonsterSkill(uid), 6);
  int sum = 0;
  // With all six skills the fraction is 6/6, so the uncapped sum is the plain sum of the table.
  for (int level = 1; level <= 100; ++level) sum += pointsOfLevel(level);
  ASSERT_GT(sum, 999);
  EXPECT_EQ(m->prm.skill_point, 999);
  EXPECT_EQ(m->prm.level, 100);
}

TEST_F(MonsterJoinTest, FurtherSkillsEndAtTheFirstEmptyOne) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(MonsterJoin_BtlEnmyPrm(kGap, 0));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->skill[0].id, kInherent);
  EXPECT_EQ(m->skill[1].id, 11);
  EXPECT_EQ(m->skill[2].id, 0);
  int expected = 0;
  // Two skills count, the inherent one and 11, since 13 lies behind the gap. Levels 1 to 3 give 11
  // / 6, 17 / 6 and 23 / 6, so 1 + 2 + 3 = 6.
  for (int level = 1; level <= 3; ++level) expected += (pointsOfLevel(level) * 2 + 5) / 6;
  EXPECT_EQ(m->prm.skill_point, expected);
}

TEST_F(MonsterJoinTest, ALevelZeroRowLeavesTheMonsterWithoutLevelPointsOrExperience) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(MonsterJoin_BtlEnmyPrm(kLevelZero, 0));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->prm.level, 0);
  EXPECT_EQ(m->prm.skill_point, 0);
  EXPECT_EQ(m->prm.exp, 0);
}

TEST_F(MonsterJoinTest, AnInvalidIdKeepsNoMonster) {
  for (int id : {0, -3, static_cast<int>(kRowCount), 5000}) {
    EXPECT_EQ(MonsterJoin_BtlEnmyPrm(id, 0), 0u) << id;
    EXPECT_EQ(MonsterJoin_BtlEnmyPrmInField(id, 0), 0u) << id;
    EXPECT_EQ(MonsterJoin_BtlEnmyKind(id), 0) << id;
  }
  EXPECT_EQ(SynGame_GetMonsterNum(), 0);
  // Row 4 has kind 1, so an answer that merely echoed the id would fail here.
  EXPECT_EQ(MonsterJoin_BtlEnmyKind(kGap), kKind);
}

TEST_F(MonsterJoinTest, AMonsterFromTheFieldTakesTheScoutingRules) {
  // The field rules roll for skills and parameters, so several rounds are checked against ranges.
  // The seed set in SetUp keeps the rolls the same from run to run.
  for (int round = 0; round < 20; ++round) {
    const unsigned uid = MonsterJoin_BtlEnmyPrmInField(kFiveSkills, 0);
    const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    ASSERT_NE(m, nullptr);
    const int n = SynGame_GetHaveNumMonsterSkill(uid);
    EXPECT_GE(n, 2) << "the first candidate always comes";
    // The inherent skill and at most four of the five candidates, where the ordinary join of this
    // row gives all six.
    EXPECT_LE(n, 5);
    EXPECT_EQ(m->skill[0].id, kInherent);
    const int16_t six[6] = {m->prm.hpmax, m->prm.mpmax, m->prm.attack, m->prm.defense, m->prm.quick, m->prm.wise};
    const int sums[6] = {101, 22, 33, 44, 55, 66};
    for (int i = 0; i < 6; ++i) {
      EXPECT_LE(six[i], sums[i]);
      // Ninety percent of the sums gives 90, 19, 29, 39, 49 and 59, all above the kind's defaults,
      // so for this row the percentage sets the floor.
      EXPECT_GE(six[i], std::max(sums[i] * 90 / 100, kDefault[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(m->prm.level, 100);
    // Removed again so that the rounds do not fill the keep.
    SynGame_DelMonster(uid);
  }
}

TEST_F(MonsterJoinTest, TheRecordFromAnIdTakesTheRowsBaseValuesWithoutKeepingIt) {
  MONSTER_INFO info;
  // A visible fill pattern: a field the call leaves unwritten would not read as 0 by luck.
  std::memset(&info, 0x5A, sizeof(info));
  MonsterJoin_GetMonsterInfoFromID(kGap, &info, 1, -1);
  EXPECT_EQ(info.uid, 0u);
  EXPECT_EQ(info.kind, kKind);
  EXPECT_EQ(info.sex, 1);
  EXPECT_EQ(info.prm.tactics, 2);
  EXPECT_EQ(info.prm.level, 3);
  EXPECT_EQ(info.prm.hpmax, 100);
  EXPECT_EQ(info.prm.hp, 100);
  EXPECT_EQ(info.prm.mp, 20);
  EXPECT_EQ(info.prm.wise, 60);
  EXPECT_EQ(info.prm.exp, 40);
  EXPECT_EQ(info.skill[0].id, kInherent);
  EXPECT_EQ(info.skill[1].id, 11);
  // The candidates keep their slots here, gap included, while the join stops at the gap.
  EXPECT_EQ(info.skill[3].id, 13);
  EXPECT_EQ(info.couple_plus, 0);
  EXPECT_EQ(info.prm.equip_info.uid, 0u);
  EXPECT_EQ(SynGame_GetMonsterNum(), 0);

  // A level of 1 replaces the row's 3; the -1 above kept it.
  MonsterJoin_GetMonsterInfoFromID(kGap, &info, 0, 1);
  EXPECT_EQ(info.prm.level, 1);
  EXPECT_EQ(info.prm.hpmax, kDefault[0]) << "a given level computes the parameters from the kind";
}

TEST_F(MonsterJoinTest, WithoutTheBattlesRulesNoEnemyRowJoins) {
  g_gameDataHooks = m_keptHooks;
  g_gameDataHooks.enemyParamRow = nullptr;
  EXPECT_EQ(MonsterJoin_BtlEnmyPrm(kNoSkills, 0), 0u);
  EXPECT_EQ(MonsterJoin_BtlEnmyPrmInField(kNoSkills, 0), 0u);
  EXPECT_EQ(MonsterJoin_BtlEnmyKind(kGap), 0);
  MONSTER_INFO info{};
  MonsterJoin_GetMonsterInfoFromID(kGap, &info, 0, -1);
  EXPECT_EQ(info.kind, 0) << "an empty row";
  EXPECT_EQ(SynGame_GetMonsterNum(), 0);
}

TEST_F(MonsterJoinTest, AKindMonsterStartsAtLevelOneWithItsDefaults) {
  const unsigned uid = MonsterJoin_EnmyKindDefPrm(kKind);
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->prm.level, 1);
  EXPECT_EQ(m->prm.hpmax, kDefault[0]);
  EXPECT_EQ(m->prm.hp, kDefault[0]);
  EXPECT_EQ(m->prm.mp, kDefault[1]);
  EXPECT_EQ(m->prm.wise, kDefault[5]);
  EXPECT_EQ(m->skill[0].id, kInherent);
  EXPECT_EQ(SynGame_GetHaveNumMonsterSkill(uid), 1);
}

TEST_F(MonsterJoinTest, AHatchedEggJoinsOnceAndEmptiesItsPlace) {
  EggHatchingUtil::ClearHatchedMenuIndex();
  EXPECT_EQ(MonsterJoin_EggHatching(), 0u) << "no egg chosen";
  EggHatchingUtil::SetHatchedMenuIndex(1);
  // 255 marks an empty place, so the index alone does not make an egg.
  SynGame_GetEggInfo(1)->egg_kind = 255;
  EXPECT_EQ(MonsterJoin_EggHatching(), 0u) << "an empty place";
  EXPECT_EQ(SynGame_GetMonsterNum(), 0);

  EGG_INFO& egg = *SynGame_GetEggInfo(1);
  egg = {};
  // The egg kind (2) differs from the place (1) on purpose: the hatched flag checked below goes by
  // egg kind.
  egg.egg_kind = 2;
  egg.mons_kind = kKind;
  egg.level = 1;
  egg.couple_plus = 7;
  const unsigned uid = MonsterJoin_EggHatching();
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->kind, kKind);
  EXPECT_EQ(m->couple_plus, 7);
  EXPECT_EQ(m->prm.level, 1);
  EXPECT_EQ(egg.egg_kind, 255);
  EXPECT_TRUE(SynGame_IsHatchedEgg(2));
  EXPECT_FALSE(SynGame_IsHatchedEgg(1));
  EXPECT_EQ(MonsterJoin_EggHatching(), 0u) << "the place is empty now";
  EXPECT_EQ(SynGame_GetMonsterNum(), 1);
}

TEST_F(MonsterJoinTest, AFullKeepLeavesTheEggToHatchLater) {
  for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) ASSERT_NE(SynGame_AddMonster(kKind, 0), 0u);
  EGG_INFO& egg = *SynGame_GetEggInfo(0);
  egg = {};
  // 0 is a real egg kind, unlike the empty mark 255. Finding it unchanged after the refused join
  // proves that the egg is still there.
  egg.egg_kind = 0;
  egg.mons_kind = kKind;
  egg.level = 1;
  EggHatchingUtil::SetHatchedMenuIndex(0);
  EXPECT_EQ(MonsterJoin_EggHatching(), 0u);
  EXPECT_EQ(egg.egg_kind, 0);
  EXPECT_EQ(MonsterJoin_BtlEnmyPrm(kNoSkills, 0), 0u);
  EggHatchingUtil::ClearHatchedMenuIndex();
}

}  // namespace

// The key names read the prize row through the game data's hook, as the calculator does.
TEST_F(MonsterJoinTest, ANetworkKeyIsNamedByTheKindOfItsRarePrizeRow) {
  KEY_INFO key{};
  key.type = 3;
  // This is an enemy row id, not a kind: row 2 resolves to kind 1, so a returned id would be
  // noticed.
  key.network.rare_prize_param_id = kFiveSkills;
  FieldNetworkKeyCalculator calculator;
  calculator.Init(&key);
  ASSERT_EQ(calculator.GetRarePrizeMonsterKindId(), kKind);
  EXPECT_EQ(GameData_NetworkKeyPrizeKind(&key), kKind);
  key.network.rare_prize_param_id = 0;
  EXPECT_EQ(GameData_NetworkKeyPrizeKind(&key), 0) << "no row";
}
