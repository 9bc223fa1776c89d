/*
 * Checks how a key of type 5 is worked out stage by stage from the dungeon record in the save
 * data. KeyStageUpdate() finds the stage and its kind, KeyDataUpdate() writes that stage's seed,
 * kind and keywords into the key, and UpdateKeyInfo() derives map, party, mission, monsters and
 * prizes. The first fixture works on the built-in table rows with known stage seeds; the second
 * adds a small key world and compares keyword stages with those of a custom key. Both write to the
 * global save data, so they zero the dungeon again in TearDown().
 */
#include "Corvane/Field/EndContentsKeyCalculator.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Corvane/EndContents/TableData.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "../../Tarno/Field/KeyWorldFixture.h"
#include "Battle/BtlEnmyPrm.h"
#include "GameData/EnemyParty.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "romgen/EndTblWriter.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "romgen/EnemyPartyTblWriter.h"
#include "romgen/LevelUpTblWriter.h"

namespace {

using Corvane::Field::EndContentsKeyCalculator;
using Corvane::EndContents::DungeonData;

class EndContentsKeyCalculatorTest : public ::testing::Test {
protected:
  // The play status, number flag 32 and bit flag 850 are global and steer the stage, its kind and
  // the prize. They start from zero here so that no test depends on the one before.
  void SetUp() override {
    Corvane::EndContents::readTableData();  // no files: the built-in rows
    FieldKeyPlayStatus::Current().Reset();
    SynGame_SetEvtNumFlg(32, 0);
    SynGame_SetEvtBitFlg(850, 0);
  }
  void TearDown() override {
    FieldKeyPlayStatus::Current().Reset();
    std::memset(&dungeon(), 0, sizeof(DungeonData));
  }
  // A reference into the save data itself: what a test writes here is what the calculator reads.
  static DungeonData& dungeon() { return SynGame_GetGameData()->end_contents_dungeon; }
  // A dungeon of a boss type whose stages are told apart by their seeds.
  static void drawn(int bossType) {
    Corvane::EndContents::initEndContents(dungeon(), bossType);
    // Done after initEndContents(), which sets up the record. A seed of 1003 in a key then proves
    // that stage 3 was read.
    for (int i = 0; i < 6; ++i) dungeon().stage_data[i].rand_seed = 1000u + static_cast<unsigned>(i);
  }
  static KEY_INFO key() {
    KEY_INFO k;
    std::memset(&k, 0, sizeof k);
    k.uid = 7;
    k.type = 5;
    return k;
  }
};

TEST_F(EndContentsKeyCalculatorTest, FlagThirtyTwoGivesTheStageHeldAtTheLastDrawn) {
  drawn(0);  // six stages
  struct Case {
    unsigned char flag;
    int stage;
  };
  // The stage is the flag minus 2, held between 0 and 5: flag 5 gives 3, flags 0 and 1 give 0
  // instead of a negative index, and 200 gives 5.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{5, 3}, Case{7, 5}, Case{200, 5}}) {
    SynGame_SetEvtNumFlg(32, c.flag);
    // Both results start at -1, which is no expected answer, so a value left unwritten shows up.
    int stage = -1;
    int kind = -1;
    EndContentsKeyCalculator::KeyStageUpdate(stage, kind);
    EXPECT_EQ(stage, c.stage) << int(c.flag);
    EXPECT_EQ(kind, 0);
  }
}

TEST_F(EndContentsKeyCalculatorTest, WithTheKeyInUseThePlayStatusGivesTheKind) {
  struct Case {
    int bossType;
    int count;
    int kind;
    bool hold = false;  // the play status's middle-boss flag
  };
  // Boss type, stage count, expected kind. Type 2 has middle bosses (kind 2) at counts 2 and 4 and
  // the boss (kind 3) at 6; type 1 has them at 2 and 4, type 0 at 2 and 5. The held flag turns an
  // ordinary stage from kind 0 into 1 but leaves kinds 2 and 3 as they are.
  const Case cases[] = {
      {2, 0, 0}, {2, 1, 0}, {2, 2, 2}, {2, 3, 0}, {2, 4, 2}, {2, 5, 0}, {2, 6, 3},
      {1, 1, 0}, {1, 2, 2}, {1, 3, 0}, {1, 4, 3},
      {0, 2, 2}, {0, 4, 0}, {0, 5, 3},  // six stages: one middle boss only
      {2, 3, 1, true}, {2, 2, 2, true}, {2, 6, 3, true},
  };
  for (const Case& c : cases) {
    drawn(c.bossType);
    FieldKeyPlayStatus& status = FieldKeyPlayStatus::Current();
    status.Reset();
    status.SetUse(true);
    // The boss comes at count 4, 5 or 6 depending on the dungeon, so the status learns this
    // dungeon's stage number before the count is raised.
    status.EndContentsParamUpdate(dungeon().stage_num);
    while (status.GetStageCount() < c.count) status.AddStageCount();
    status.SetMiddleBoss(c.hold);
    int stage = -1;
    int kind = -1;
    EndContentsKeyCalculator::KeyStageUpdate(stage, kind);
    EXPECT_EQ(kind, c.kind) << c.bossType << " at " << c.count << (c.hold ? " held" : "");
    // Type 2 at count 6 has run past the six stage entries: the kind is already the boss's, but
    // the index stays at 5.
    EXPECT_EQ(stage, std::min(c.count, 5)) << "held at the last drawn stage";
  }
}

TEST_F(EndContentsKeyCalculatorTest, TheBossStageGetsANewSeedEveryUpdate) {
  drawn(0);
  dungeon().stage_data[3].first_keyword_id = 11;
  dungeon().stage_data[3].second_keyword_id = 23;
  KEY_INFO k = key();
  struct Case {
    int kind;
    bool keywords;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    // The same key goes through all three kinds, so kinds 1 and 2 have to clear the keywords 11
    // and 23 that kind 0 wrote.
    EndContentsKeyCalculator::KeyDataUpdate(&k, 3, c.kind);
    EXPECT_EQ(k.endcontents.kind, c.kind);
    EXPECT_EQ(k.endcontents.rand_seed, 1003u) << c.kind;
    if (c.keywords) {
      EXPECT_EQ(k.endcontents.first_keyword_id, 11);
      EXPECT_EQ(k.endcontents.second_keyword_id, 23);
    } else {
      EXPECT_EQ(k.endcontents.first_keyword_id, 0);
      EXPECT_EQ(k.endcontents.second_keyword_id, 0);
    }
  }
  // For kind 3 the stage's stored seed is not simply copied: two updates of the same stage must
  // differ. Seeding the generator beforehand makes this part run the same way each time.
  Vop::Random::SetSeed(77);
  EndContentsKeyCalculator::KeyDataUpdate(&k, 3, 3);
  const uint32_t first = k.endcontents.rand_seed;
  EndContentsKeyCalculator::KeyDataUpdate(&k, 3, 3);
  EXPECT_NE(k.endcontents.rand_seed, first);
  EndContentsKeyCalculator::KeyDataUpdate(&k, 40, 0);
  EXPECT_EQ(k.endcontents.rand_seed, 1005u) << "a stage past the drawn ones reads the last";
}

TEST_F(EndContentsKeyCalculatorTest, StagesOfEachKind) {
  drawn(2);
  dungeon().stage_data[1].middle_boss = 4;
  KEY_INFO k = key();
  EndContentsKeyCalculator calc;
  calc.Init(&k, false, nullptr);
  EXPECT_EQ(calc.GetKeyLevel(), 100);
  EXPECT_FALSE(calc.CheckMapPostFlag(1));
  struct Case {
    int kind;
    int map;
    int party;
    int mission;
  };
  // Kind 3 takes its party from the boss type, 2, and kind 2 from stage 1's middle boss, 4. Kind 1
  // has a map but no party. Kind 5 stands for an unknown kind: no map, hence an empty area list,
  // and the mission of kind 1.
  const Case cases[] = {{3, 172, 2, 11}, {2, 178, 4, 10}, {1, 233, 0, 9}, {5, -1, 0, 9}};
  for (const Case& c : cases) {
    EndContentsKeyCalculator::KeyDataUpdate(&k, 1, c.kind);
    calc.UpdateKeyInfo(1, c.kind);
    EXPECT_EQ(calc.GetUseMapId(), c.map) << c.kind;
    EXPECT_EQ(calc.GetPartyId(), c.party) << c.kind;
    EXPECT_EQ(calc.GetMissionType(), c.mission) << c.kind;
    EXPECT_EQ(calc.GetAreaList().empty(), c.map < 0) << c.kind;
  }
  // Out-of-range save values index nothing past their tables.
  dungeon().boss_type = 12;
  dungeon().stage_data[1].middle_boss = 40;
  // Kind 3 looks at boss type 12 and kind 2 at middle boss 40; both must come out as party 0
  // instead of being passed on.
  calc.UpdateKeyInfo(1, 3);
  EXPECT_EQ(calc.GetPartyId(), 0);
  calc.UpdateKeyInfo(1, 2);
  EXPECT_EQ(calc.GetPartyId(), 0);
}

TEST_F(EndContentsKeyCalculatorTest, TheKeywordStageRestoresTheGamesSeed) {
  drawn(0);
  KEY_INFO k = key();
  EndContentsKeyCalculator::KeyDataUpdate(&k, 0, 0);
  EndContentsKeyCalculator calc;
  calc.Init(&k, false, nullptr);
  // Set after Init(), so a changed seed at the comparison can come from UpdateKeyInfo() alone. The
  // game shares this generator, and a key's seed left in it would make later draws follow from the
  // key.
  SynRnd_SetRandSeed(4242);
  const unsigned before = Vop::Random::Seed();
  calc.UpdateKeyInfo(0, 0);
  EXPECT_EQ(Vop::Random::Seed(), before);
  EXPECT_EQ(calc.GetUseMapId(), -1) << "no key tables: no area for the keywords";
}

TEST_F(EndContentsKeyCalculatorTest, TheWeeksFirstClearAlwaysGivesTheMonster) {
  drawn(1);  // monster prize rate 3 %
  for (int flag = 0; flag < 2; ++flag) {
    // With the flag at 0 the week's first clear is still to come and the monster is certain; with
    // 1 the table's rate applies.
    SynGame_SetEvtBitFlg(850, flag);
    int monster = 0;
    for (int i = 0; i < 2000; ++i) {
      Key::PrizeSetting out{};
      EndContentsKeyCalculator::GetPrizeSetting(&out, Key::RESULTRANK_S, 1);
      monster += out.won;
      // The monster's entry is filled in on each draw, won or not. Whoever hands out the prize has
      // to look at won.
      EXPECT_EQ(out.prize[1].kind, 4);
      EXPECT_EQ(out.prize[1].value, 885);
      EXPECT_EQ(out.prize[0].kind, 2) << "equipment";
    }
    if (flag == 0) {
      EXPECT_EQ(monster, 2000);
    } else {
      // The count varies by about 7.6 around 60 (the root of 2000 * 0.03 * 0.97), so the limits
      // lie some four deviations below and five above, wide enough for an unseeded draw.
      EXPECT_GT(monster, 30) << "3 % of 2000 is 60";
      EXPECT_LT(monster, 100);
    }
  }
}

// Keyword stages over a small key world: the world is the custom key's decision, without the
// large and giant monsters and with the dungeon's prizes.
class PostGameWorldTest : public KeyWorldTest {
protected:
  // Ids of second keywords, which SetUp() ties to 0, 1 and 8; the last keeps BWA areas out.
  static constexpr int kSubdue = 1;
  static constexpr int kMopUp = 2;
  static constexpr int kNoBwa = 3;

  void SetUp() override {
    KeyWorldTest::SetUp();
    Corvane::EndContents::readTableData();
    setSecond(kSubdue, 0);
    setSecond(kMopUp, 1);
    setSecond(kNoBwa, 8);
  }
  void TearDown() override {
    std::memset(&SynGame_GetGameData()->end_contents_dungeon, 0, sizeof(DungeonData));
    KeyWorldTest::TearDown();
  }
  // Seed and keyword are those of customKey(), so a keyword stage and a custom key can be compared
  // draw for draw. Kind 0 is what makes it a keyword stage.
  static KEY_INFO postKey(uint32_t seed, int second) {
    KEY_INFO k = customKey(seed, second);
    k.type = 5;
    k.endcontents.kind = 0;
    return k;
  }
  // The world without its prize part, which the dungeon decides apart.
  static std::string place(const FieldCustomKeyCalculator& c) {
    // The cut relies on the wording of world(): if " prize " were not found, substr() would return
    // the whole text and the prizes would be compared too.
    const std::string w = world(c);
    return w.substr(0, w.find(" prize "));
  }
};

TEST_F(PostGameWorldTest, AKeywordStageGetsTheCustomKeysWorld) {
  // The flags 0x0 matter: an area that let the custom key keep large or giant monsters would give
  // it a world that the keyword stage does not share.
  setArea(0, "AWC", 0, 0x0, 3);
  setArea(1, "BWD", 1, 0x0, 4);
  load();
  for (int second : {kSubdue, kMopUp}) {
    for (uint32_t seed : {1u, 77u, 40503u}) {
      KEY_INFO custom = customKey(seed, second);
      FieldCustomKeyCalculator expected(3);
      expected.Init(&custom, false);
      KEY_INFO k = postKey(seed, second);
      EndContentsKeyCalculator calc;
      calc.Init(&k, false, nullptr);
      calc.UpdateKeyInfo(0, 0);
      EXPECT_EQ(place(calc), place(expected)) << second << "/" << seed;
      // Two empty worlds would also be equal, so these checks make sure that an area, monsters, a
      // target and skills were really decided.
      EXPECT_NE(calc.GetUseMapId(), -1);
      EXPECT_EQ(calc.GetAreaList(), expected.GetAreaList());
      EXPECT_GT(calc.GetUseMonsterNum(), 0);
      EXPECT_NE(calc.GetTargetMonsterKind(), -1) << "subdue and mop-up both have a target";
      EXPECT_NE(calc.GetUseMonsterSkill(0, 0), 0);
      EXPECT_EQ(calc.GetPrize().prize[1].kind, 4);
      EXPECT_EQ(calc.GetPrize().prize[1].value, 436) << "the dungeon's prize monster";
      EXPECT_FLOAT_EQ(calc.GetPrize().base_odds, FieldCustomKeyCalculator::GetBasePrizeOdds(0));
    }
  }
}

TEST_F(PostGameWorldTest, AKeywordStageHoldsNoLargeOrGiantMonsters) {
  setArea(0, "AWC", 0, 0x7, 3);  // a custom key here keeps one giant and the large ones
  load();
  // Guards against a test that proves nothing: if no custom key in twenty seeds had drawn a large
  // monster, their absence from the keyword stages would say little.
  bool customHadThem = false;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    KEY_INFO custom = customKey(seed, kMopUp);
    FieldCustomKeyCalculator expected(3);
    expected.Init(&custom, false);
    for (int k = 0; k < expected.GetUseMonsterNum(); ++k) {
      customHadThem = customHadThem || FieldCustomKeyCalculator::GetSizeClass(expected.GetUseMonsterKind(k)) != 0;
    }
    KEY_INFO key = postKey(seed, kMopUp);
    EndContentsKeyCalculator calc;
    calc.Init(&key, false, nullptr);
    calc.UpdateKeyInfo(0, 0);
    // An empty monster list would skip the loop below and pass unnoticed.
    ASSERT_GT(calc.GetUseMonsterNum(), 0);
    for (int k = 0; k < calc.GetUseMonsterNum(); ++k) {
      EXPECT_EQ(FieldCustomKeyCalculator::GetSizeClass(calc.GetUseMonsterKind(k)), 0) << seed;
    }
  }
  EXPECT_TRUE(customHadThem) << "the area's flags let a custom key keep them";
}

TEST_F(PostGameWorldTest, MissionEightLeavesOutTheBwaAreas) {
  setArea(0, "AWC", 0, 0x0, 3, 2);  // not of the keyword's type
  setArea(1, "BWA", 1, 0x0, 4);
  load();
  struct Case {
    int second;
    std::vector<int> areas;
  };
  // For kSubdue the matching type picks area 1. For kNoBwa that area is ruled out by its name, and
  // area 0 is taken although its type does not match.
  for (const Case& c : {Case{kSubdue, {1}}, Case{kNoBwa, {0}}}) {
    KEY_INFO k = postKey(5, c.second);
    EndContentsKeyCalculator calc;
    calc.Init(&k, false, nullptr);
    calc.UpdateKeyInfo(0, 0);
    EXPECT_EQ(calc.GetAreaList(), c.areas) << c.second;
    // Data ids count from 1 while the areas count from 0: area 1 has id 2.
    EXPECT_EQ(calc.GetUseAreaDataId(), c.areas[0] + 1) << c.second;
  }
}

// The boss's item prize by the table's item prize kind: decided with a keyword stage, and asked
// of a calculator that decided nothing (as the result screen asks it).
TEST_F(PostGameWorldTest, TheItemPrizeFollowsTheTablesItemPrizeKind) {
  setArea(0, "AWC", 0, 0x0, 3);
  load();
  struct Case {
    int itemKind;
    Key::PrizeData decided;  // kind and count; the drawn item is the prizes' fallback
    Key::PrizeData asked;
  };
  // Item prize kind, then the prize after a decided stage, then the prize without one. The two
  // agree for 6 and 1; for 0 and 3 the decided stage falls back to kind 1, while the bare question
  // gives 4 or leaves the entry alone.
  const Case cases[] = {
      {6, {6, 332, 3}, {6, 332, 3}},  // stones: the table's count of them
      {1, {2, 147, 0}, {2, 147, 0}},  // equipment
      {0, {1, 0, 0}, {4, 0, 0}},
      {3, {1, 0, 0}, {0, 0, 0}},  // another kind keeps what was set before
  };
  for (const Case& c : cases) {
    romgen::EndTblWriter bosses;
    // The third value, the item prize kind, is the one that varies. The 436 comes back as the
    // prize monster and the 3 as the number of stones.
    bosses.add({6, 436, c.itemKind, 2, 3, 436, 50, 40, 0});
    // The order counts: the file is written, the table is read from it, and then the dungeon is
    // set up from the new rows.
    m_files.write("EndTbl.bin", bosses.bytes());
    Corvane::EndContents::readTableData();
    Corvane::EndContents::initEndContents(SynGame_GetGameData()->end_contents_dungeon, 0);
    KEY_INFO k = postKey(77, kSubdue);
    EndContentsKeyCalculator calc;
    calc.Init(&k, false, nullptr);
    calc.UpdateKeyInfo(0, 0);
    const Key::PrizeData& decided = calc.GetPrize().prize[0];
    EXPECT_EQ(decided.kind, c.decided.kind) << c.itemKind;
    EXPECT_EQ(decided.value, c.decided.value) << c.itemKind;
    EXPECT_EQ(decided.count, c.decided.count) << c.itemKind;
    EndContentsKeyCalculator fresh;
    fresh.Init(&k, false, nullptr);
    // The zeros are part of the test: for item prize kind 3 the call leaves prize[0] as it found
    // it, so the expected kind 0 comes from here.
    Key::PrizeSetting out{};
    fresh.GetPrizeSetting(&out, Key::RESULTRANK_A);
    EXPECT_EQ(out.prize[0].kind, c.asked.kind) << c.itemKind;
    EXPECT_EQ(out.prize[0].value, c.asked.value) << c.itemKind;
    EXPECT_EQ(out.prize[0].count, c.asked.count) << c.itemKind;
    EXPECT_EQ(out.prize[1].kind, 4);
    EXPECT_EQ(out.prize[1].value, 436);
  }
}

// The fixed stages fight the boss of their enemy party: the week's boss type + 210, the stage's
// middle boss + 180.
TEST_F(PostGameWorldTest, FixedStagesTakeTheBossOfTheirEnemyParty) {
  romgen::EnemyPartyTblWriter parties;
  // The enemy's value is twice its party number, so the boss found names the party it came from:
  // 424 means 212. The neighbours are filled in as well, so a party one off would give 422 or 426
  // and not an empty result.
  for (int party : {181, 184, 185, 211, 212, 213}) {
    romgen::EnemyPartyRow row;
    row.enemy = {1, -1, -1, -1};
    row.value = {party * 2, -1, -1, -1};
    parties.set(party, row);
  }
  m_files.write("EnemyPartyTbl.bin", parties.bytes());
  ASSERT_TRUE(EnemyParty::ReadAllData());
  DungeonData& d = SynGame_GetGameData()->end_contents_dungeon;
  // Boss type 2 leads to party 2 + 210 = 212, and the middle boss set below to 4 + 180 = 184.
  Corvane::EndContents::initEndContents(d, 2);
  d.stage_data[2].middle_boss = 4;
  KEY_INFO k = postKey(5, kSubdue);
  EndContentsKeyCalculator calc;
  calc.Init(&k, false, nullptr);
  struct Case {
    int kind;
    int boss;
  };
  for (const Case& c : {Case{3, 212 * 2}, Case{2, 184 * 2}}) {
    calc.UpdateKeyInfo(2, c.kind);
    EXPECT_EQ(calc.GetTargetMonsterKind(), c.boss) << c.kind;
  }
  EnemyParty::ReleaseAllData();
}

// The prize monster is the enemy parameter row the table names (1-based), with the level's
// experience of its kind's level-up row.
TEST_F(PostGameWorldTest, ThePrizeMonsterTakesItsEnemyRowAndLevel) {
  load();
  romgen::EndTblWriter bosses;
  bosses.add({6, 436, 1, 3, 2, 436, 6, 40, 0});
  // The second row belongs to boss type 1. Its sixth value, 3, means the third enemy added below,
  // since those rows count from 1.
  bosses.add({5, 105, 1, 3, 2, 3, 6, 40, 0});  // boss type 1: parameter row 3
  m_files.write("EndTbl.bin", bosses.bytes());
  Corvane::EndContents::readTableData();
  romgen::BtlEnmyPrmWriter enemies;
  romgen::EnmyPrmRow e;
  e.kind = 101;
  e.level = 9;
  // Rows 1 and 2 are fillers of kind 101, and a fourth of kind 107 follows the wanted one. Reading
  // row number 3 as an index from 0 would give 107 instead of 105.
  enemies.add(e);
  enemies.add(e);
  e.kind = 105;
  e.level = 4;
  e.prm = {90, 30, 40, 50, 60, 70};
  e.couplePlus = 2;
  e.skillCand = {5, 12, 19, 26, 33};
  enemies.add(e);
  e.kind = 107;
  enemies.add(e);
  m_files.write("BtlEnmyPrm.bin", enemies.bytes());
  // Released first, so the read below takes the file just written and not rows loaded earlier.
  BtlEnmyPrm_Release();
  int state = -1;
  // The read is polled: -1 means still under way and 1 done. The limit of a hundred tries keeps a
  // read that never ends from hanging the test.
  for (int i = 0; i < 100 && state == -1; ++i) state = BtlEnmyPrm_ReadAync();
  ASSERT_EQ(state, 1);
  romgen::LevelUpTblWriter levels;
  romgen::LevelUpTblWriter::Row row{};
  // The entry for a level is at level - 1: level 4 reads index 3, 10 * 3 + 1 = 31, and the next
  // level's entry is 41.
  for (int i = 0; i < 100; ++i) row[static_cast<std::size_t>(i)] = 10 * i + 1;
  levels.add(row);
  m_files.write("LevelUpTbl.bin", levels.bytes());
  MnsPrm_ReleaseLevelUpTbl();
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);

  SynGame_GetGameData()->end_contents_dungeon.boss_type = 1;
  MONSTER_INFO m;
  std::memset(&m, 0, sizeof m);
  // Values that must not survive: the call has to replace the kind and the uid.
  m.kind = 999;
  m.uid = 5;
  EndContentsKeyCalculator::SetUpSkillPrizeMonster(&m);
  EXPECT_EQ(m.kind, 105);
  EXPECT_EQ(m.couple_plus, 2);
  EXPECT_EQ(m.uid, 0xFFFFFFFFu) << "not yet kept";
  EXPECT_EQ(m.prm.level, 4);
  // The six parameters go in order to hit points, magic points, attack, defense, quick and wise.
  // Current and maximum points both take the row's value, so the monster starts out full.
  EXPECT_EQ(m.prm.hpmax, 90);
  EXPECT_EQ(m.prm.hp, 90);
  EXPECT_EQ(m.prm.mpmax, 30);
  EXPECT_EQ(m.prm.mp, 30);
  EXPECT_EQ(m.prm.attack, 40);
  EXPECT_EQ(m.prm.defense, 50);
  EXPECT_EQ(m.prm.quick, 60);
  EXPECT_EQ(m.prm.wise, 70);
  EXPECT_EQ(m.prm.exp, 31) << "level 4's experience";
  EXPECT_EQ(m.prm.next_exp, 41);
  // The enemy row names five skills, so the sixth slot has to stay 0.
  const int skills[6] = {5, 12, 19, 26, 33, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m.skill[i].id, skills[i]) << i;
  // Both tables are global and would otherwise carry these rows into later tests.
  MnsPrm_ReleaseLevelUpTbl();
  BtlEnmyPrm_Release();
}

}  // namespace
