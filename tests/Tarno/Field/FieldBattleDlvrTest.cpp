/*
 * Drives the hand-over from field to battle on small tables and reads the result back through the
 * battle engine's global getters. Many tests give the object links (callbacks for key, clock,
 * weather or map) and an encounter, call SetupBattleDlvr, then look at the slots, map id or flags.
 * Others build one key enemy from a fixed seed or call the static helpers for level, skill points
 * and decay. The decay level, event flags and magazine flag are global, so they are put back after
 * use.
 */
#include "Tarno/Field/FieldBattleDlvr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "../../Battle/DlvrFixture.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/KeyTable.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynRnd.h"
#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "romgen/KeyMonsterTblWriter.h"

namespace {

// The battle engine's small world, with a key monster row for the small kind (experience 40,
// gold 100 a level-unit) and an encounter table holding enemy row 1 only.
class FieldBattleDlvrTest : public DlvrTest {
protected:
  // The base set-up comes first, and the key data is read after its table file has been written,
  // so that the row for kSmall is among it. Enemy row 1 copies entry 0 of the engine's parameters.
  // It is the one row in m_tables, so id 2 serves other tests as an id without a row.
  void SetUp() override {
    DlvrTest::SetUp();
    romgen::KeyMonsterTblWriter keys;
    romgen::KeyMonsterRow row;
    row.exp = 40;
    row.gold = 100;
    keys.set(kSmall, row);
    m_files.write("KeyMonsterTbl.bin", keys.bytes());
    Key::ReadAllData();
    FieldEncountData::ENEMY_PARAM_DATA e{};
    e.id = 1;
    std::memcpy(&e.prm, BtlEnmyPrm_Info(0), sizeof e.prm);
    m_tables.AddEnemyParamData(e);
    m_dlvr.SetEncountData(&m_tables);
    SynGame_SetDizavDecayLevel(0);
  }
  // Key data and decay level are reset before the base takes its world down, so neither carries
  // over into the next test.
  void TearDown() override {
    Key::ClearAllData();
    SynGame_SetDizavDecayLevel(0);
    DlvrTest::TearDown();
  }

  // The key enemy built into a cleared slot with the random numbers from one seed.
  BTLDLVR_PARTY build(int level, int role, int plusIndex) {
    BTLDLVR_PARTY slot;
    std::memset(static_cast<void*>(&slot), 0, sizeof slot);
    FieldBattleDlvr::SkillList skills{};
    skills.fixed[0] = 1;
    skills.extra[0] = 2;
    // Seeding right before the build makes each call draw the same numbers. Two slots built this
    // way differ by level, role and plus index alone, which lets tests compare them by exact
    // factors.
    SynRnd_SetRandSeed(77);
    // The 1 is the position number, which comes back as the slot's uid. The 30 is the key level,
    // separate from the enemy's own level.
    m_dlvr.SetKeyEnemy(&slot, kSmall, 1, level, role, plusIndex, 30, skills);
    return slot;
  }

  // Declared before m_dlvr, which is given its address, so the tables are destroyed after the
  // object that was pointed at them.
  FieldEncountData m_tables;
  FieldBattleDlvr m_dlvr;
};

TEST_F(FieldBattleDlvrTest, EndlessStartsComeDownToTensBelowAHundred) {
  struct Case {
    uint16_t in;
    uint16_t out;
  };
  // From 50 to 99 the units are dropped, so 57 gives 50 and 69 gives 60. Below 50 the result is 0,
  // not a lower ten: 49 does not become 40. From 100 on the number is kept as it is.
  for (const Case& c : {Case{0, 0}, Case{49, 0}, Case{50, 50}, Case{57, 50}, Case{69, 60}, Case{99, 90},
                        Case{100, 100}, Case{137, 137}}) {
    m_dlvr.SetBtlEndlessNum(c.in);
    EXPECT_EQ(m_dlvr.mEndlessNum, c.out) << c.in;
  }
}

TEST_F(FieldBattleDlvrTest, BattleMapsDecayByTheDecayLevel) {
  struct Case {
    int id;
    int level;
    int out;
  };
  // Map 99 is unchanged up to level 1, then gives 149 at level 2 and 150 at level 3. Level 9 gives
  // just 151, so the stages stop rising at a last one. Map 7 has no decayed form and stays 7 at
  // level 4.
  for (const Case& c : {Case{99, 0, 99}, Case{99, 1, 99}, Case{99, 2, 149}, Case{99, 3, 150}, Case{99, 9, 151},
                        Case{101, 1, 101}, Case{101, 4, 154}, Case{7, 4, 7}}) {
    SynGame_SetDizavDecayLevel(c.level);
    EXPECT_EQ(FieldBattleDlvr::GetDecayMap(c.id), c.out) << c.id << " at " << c.level;
  }
}

TEST_F(FieldBattleDlvrTest, AScriptMapIsUsedAsIsAndAWorkedOutMapIsKept) {
  int asked = 0;
  FieldBattleDlvr::Links links;
  links.battleBack = [&asked](int) {
    ++asked;
    return 99;
  };
  m_dlvr.SetLinks(links);
  SynGame_SetDizavDecayLevel(3);
  // Map 7 would come through decay unchanged anyway, so it is the count of link calls that shows
  // the background was not asked for.
  m_dlvr.mMapId = 7;
  m_dlvr.SetupBattleDlvr(false);
  EXPECT_EQ(BtlDlvr_GetMapId(), 7);
  EXPECT_EQ(asked, 0) << "no background type or decay for a set map";

  // A map id of -1 asks for a worked-out map: the link gives 99 and decay level 3 makes it 150.
  // Since 150 is stored in mMapId, a second set-up takes it as a set map and does not work it out
  // again.
  m_dlvr.mMapId = -1;
  m_dlvr.SetupBattleDlvr(false);
  EXPECT_EQ(BtlDlvr_GetMapId(), 150);
  EXPECT_EQ(m_dlvr.mMapId, 150) << "stored back for a second set-up";
  EXPECT_TRUE(m_dlvr.IsSetupBattle());
}

// Outside custom keys the background type is bit 1 for weather and bit 0 from clock 15120 on;
// the ground's background is taken as a byte before its decay.
TEST_F(FieldBattleDlvrTest, TheBackgroundTypeFollowsWeatherAndClockAndItsMapIsAByte) {
  struct Case {
    int weather;
    float clock;
    int back;
    int type;
    int map;
  };
  // Weather 1, 2 and 3 all set bit 1, and the clock pair 15119 and 15120 tests the edge of bit 0,
  // so weather 3 at 20000 gives 2 + 1 = 3. Background 256 + 99 = 355 is cut to the byte 99, which
  // decays to 150 at level 3; -1 becomes 255.
  for (const Case& c : {Case{0, 0.0f, 99, 0, 150}, Case{1, 0.0f, 99, 2, 150}, Case{2, 15119.0f, 7, 2, 7},
                        Case{0, 15120.0f, 7, 1, 7}, Case{3, 20000.0f, 7, 3, 7}, Case{0, 0.0f, 256 + 99, 0, 150},
                        Case{0, 0.0f, -1, 0, 255}}) {
    int asked = -1;
    FieldBattleDlvr::Links links;
    links.weatherState = [&c] { return c.weather; };
    links.clock = [&c] { return c.clock; };
    links.battleBack = [&c, &asked](int type) {
      asked = type;
      return c.back;
    };
    m_dlvr.SetLinks(links);
    SynGame_SetDizavDecayLevel(3);
    EXPECT_EQ(m_dlvr.GetBattleBackType(), c.type) << "weather " << c.weather << " clock " << c.clock;
    // Each set-up leaves its worked-out map in mMapId. Without going back to -1, the next case
    // would reuse that map and the link would not be asked.
    m_dlvr.mMapId = -1;
    m_dlvr.SetupBattleDlvr(false);
    EXPECT_EQ(asked, c.type);
    EXPECT_EQ(BtlDlvr_GetMapId(), c.map) << "background " << c.back;
  }
  // The links refer to variables of the loop, which are gone by now, so they are replaced with
  // empty ones.
  m_dlvr.SetLinks(FieldBattleDlvr::Links{});
}

// A magazine flag of 1 to 3 names the sex (flag - 1); any other leaves it to the kind's odds.
TEST_F(FieldBattleDlvrTest, TheMagazineFlagPicksTheSexOfAKeyEnemy) {
  for (const int flag : {1, 2, 3}) {
    BtlDlvr_SetMagazineFlg(flag);
    // Eight seeds show that the flag decides the sex whatever the random numbers are: flag 1 gives
    // 0, flag 2 gives 1 and flag 3 gives 2.
    for (int seed = 1; seed <= 8; ++seed) {
      SynRnd_SetRandSeed(static_cast<uint32_t>(seed));
      EXPECT_EQ(m_dlvr.GetCalcMonsterSex(kSmall), flag - 1) << "flag " << flag;
    }
  }
  BtlDlvr_SetMagazineFlg(4);
  for (int seed = 1; seed <= 8; ++seed) {
    SynRnd_SetRandSeed(static_cast<uint32_t>(seed));
    // With flag 4 the sex is drawn, so the exact value depends on the seed and the kind. The check
    // is therefore just that the draw stays at 0 or 1 and does not reach the 2 that flag 3 gives.
    EXPECT_LE(m_dlvr.GetCalcMonsterSex(kSmall), 1);
  }
  BtlDlvr_SetMagazineFlg(0);
}

TEST_F(FieldBattleDlvrTest, AutoBattleOrFlag1810ClearTheGetUpFlag) {
  struct Case {
    bool autoBattle;
    bool flag;
    bool getup;
  };
  // No key link is set for these four cases, so the wait for a world's flag does not come into
  // them.
  for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                        Case{true, true, false}}) {
    SynGame_SetEvtBitFlg(1810, c.flag ? 1 : 0);
    m_dlvr.SetupBattleDlvr(c.autoBattle);
    EXPECT_EQ(BtlDlvr_IsGetupFlag(), c.getup) << c.autoBattle << c.flag;
  }
  SynGame_SetEvtBitFlg(1810, 0);
  // In a scenario world the get-up waits for that world's flag (471 for world 0 up to 477).
  KEY_INFO info{};
  info.uid = 1;
  info.type = 1;
  const FieldKey scenario(info);
  // The world cases below mean nothing without a scenario key, so the test stops here if type 1
  // does not make one.
  ASSERT_TRUE(scenario.IsScenarioKey());
  struct World {
    int world;
    int flag;  // set, 0 for none
    bool getup;
  };
  // The flag looked for is 471 + world. World 2 needs 473, so 472, which belongs to world 1, does
  // not help it. World -1 has no flag to wait for and keeps the get-up.
  for (const World& w : {World{2, 0, false}, World{2, 473, true}, World{2, 472, false}, World{0, 471, true},
                         World{6, 477, true}, World{6, 0, false}, World{-1, 0, true}}) {
    FieldBattleDlvr::Links links;
    links.key = [&scenario] { return &scenario; };
    links.worldId = [&w] { return w.world; };
    m_dlvr.SetLinks(links);
    if (w.flag != 0) SynGame_SetEvtBitFlg(w.flag, 1);
    m_dlvr.SetupBattleDlvr(false);
    EXPECT_EQ(BtlDlvr_IsGetupFlag(), w.getup) << "world " << w.world << " flag " << w.flag;
    // Cleared after each case, or the 473 set for world 2 would still be on when the next case
    // expects 472 to be of no use.
    if (w.flag != 0) SynGame_SetEvtBitFlg(w.flag, 0);
  }
  m_dlvr.SetLinks(FieldBattleDlvr::Links{});
}

TEST_F(FieldBattleDlvrTest, FirstMeetingMarksLeaveEnemyIdsWithoutARowUnmarked) {
  BTLDAT_PARTY party{{1, 2, -1, 0}};
  BTLDAT_PARTY standby{{-1, -1, -1, -1}};
  m_dlvr.SetNormalEncount(party, standby);
  m_dlvr.SetupBattleDlvr(false);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.first_meet, 1) << "kind not met yet";
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(1)->info.first_meet, 0) << "id 2 has no row in the tables";
  // The record goes by kind, not by enemy id. Noting kSmall as met is enough to take the mark off
  // id 1, whose row is of that kind.
  SynGame_SetMonsterEncountRecord(kSmall);
  m_dlvr.SetupBattleDlvr(false);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.first_meet, 0) << "met before";
}

TEST_F(FieldBattleDlvrTest, WithoutSetTablesTheMarksFollowTheTablesOfTheLink) {
  FieldBattleDlvr dlvr;
  const FieldEncountData* current = nullptr;
  FieldBattleDlvr::Links links;
  // The link returns the pointer as it stands at the time of the call. Changing current between
  // the two set-ups is therefore enough, with no new SetLinks; a null pointer counts as tables
  // without rows.
  links.encountData = [&current] { return current; };
  dlvr.SetLinks(links);
  BTLDAT_PARTY party{{1, -1, -1, -1}};
  BTLDAT_PARTY standby{{-1, -1, -1, -1}};
  dlvr.SetNormalEncount(party, standby);
  dlvr.SetupBattleDlvr(false);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.first_meet, 0) << "no map loaded: no rows";
  current = &m_tables;
  dlvr.SetupBattleDlvr(false);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.first_meet, 1) << "the map's tables hold row 1";
}

TEST_F(FieldBattleDlvrTest, ANetworkKeyEnemyWithoutARowLeavesItsSlotEmpty) {
  BTLDAT_PARTY party{{2, -1, -1, -1}};
  m_dlvr.SetNetworkKeyEncount(party);
  m_dlvr.SetupBattleDlvr(false);
  // An empty slot has -1 both as kind and as param_id, so an id without a row ends up looking just
  // like an unused position.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(i)->info.kind, -1) << i;
    EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(i)->param_id, -1) << i;
  }
}

// A network key's boss (its first enemy) comes 20 levels above the key as a subdue target, the
// others 10 above.
TEST_F(FieldBattleDlvrTest, ANetworkKeyBossComesTwentyLevelsAboveTheKeyAndTheRestTen) {
  struct Case {
    int bossId;
    int level;
    int aiZero;  // the subdue role's AI byte
  };
  // The party holds enemy 1 both times. With boss id 1 it is the boss, at level 20 + 20 = 40; with
  // boss id 5 it is one of the others, at 20 + 10 = 30, and its AI byte is left unchecked.
  for (const Case& c : {Case{1, 40, 1}, Case{5, 30, 0}}) {
    KEY_INFO info{};
    info.uid = 1;
    info.type = 3;
    info.network.level = 20;
    info.network.enemy_param_id[0] = static_cast<uint16_t>(c.bossId);
    const FieldKey key(info);
    ASSERT_NE(key.GetNetworkKeyCalculator(), nullptr);
    FieldBattleDlvr::Links links;
    links.key = [&key] { return &key; };
    m_dlvr.SetLinks(links);
    BTLDAT_PARTY party{{1, -1, -1, -1}};
    m_dlvr.SetNetworkKeyEncount(party);
    m_dlvr.SetupBattleDlvr(false);
    const BTLDLVR_PARTY& slot = *BtlDlvr_GetPartyEnmyInfo(0);
    EXPECT_EQ(slot.info.prm.level, c.level) << "boss " << c.bossId;
    EXPECT_EQ(slot.param_id, 1);
    EXPECT_EQ(slot.info.uid, 1u) << "position 1";
    // Plus index 3 gives 100, where the subdue target built with index 2 gets 50.
    EXPECT_EQ(slot.info.couple_plus, 100) << "plus index 3";
    if (c.aiZero != 0) {
      EXPECT_EQ(slot.info.ai_type, 0);
    }
  }
  m_dlvr.SetLinks(FieldBattleDlvr::Links{});
}

// Custom-key enemies stand at the odd positions in the party and the even ones in standby; on
// the map "KAA06" every key enemy's AI byte is 1.
TEST_F(FieldBattleDlvrTest, CustomKeyEnemiesTakeTheirPositionsAndKAA06SetsTheAiByte) {
  // These lists hold monster kinds, as those for meet-again enemies do. Normal and network
  // encounters list ids of enemy rows instead.
  BTLDAT_PARTY party{{kSmall, kSmall, -1, -1}};
  BTLDAT_PARTY standby{{kSmall, -1, -1, -1}};
  m_dlvr.SetCustomKeyEncount(party, standby);
  m_dlvr.SetupBattleDlvr(false);
  // Party slot i gets number 2i + 1 and standby slot i gets 2i + 2, so party and standby do not
  // share a number: slots 0 and 1 are 1 and 3, and the first standby slot is 2.
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.uid, 1u);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(1)->info.uid, 3u);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(2)->info.kind, -1);
  EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(0)->info.uid, 2u);
  EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(1)->info.kind, -1);

  FieldBattleDlvr::Links links;
  links.mapKey = [] { return std::string("KAA06"); };
  m_dlvr.SetLinks(links);
  // The map overrides the roles too: off this map the same build gives 0 for role 1 and 36 for
  // role 3.
  for (const int role : {0, 1, 2, 3}) EXPECT_EQ(build(60, role, 0).info.ai_type, 1) << "role " << role;
  m_dlvr.SetLinks(FieldBattleDlvr::Links{});
}

TEST_F(FieldBattleDlvrTest, MeetAgainDrawsStopWhenTooFewValidSkillsAreLeft) {
  BTLDAT_PARTY party{{kSmall, -1, -1, -1}};
  m_dlvr.SetMeetAgainEncount(party);
  m_dlvr.SetupBattleDlvr(false);  // the skill table holds fewer than six valid skills
  const BTLMNSINFO& info = BtlDlvr_GetPartyEnmyInfo(0)->info;
  EXPECT_EQ(info.kind, kSmall);
  EXPECT_GT(info.skill_num, 0);
  // Each pair is compared because a skill may be drawn once only. With too few skills to go round,
  // the drawing has to end with a shorter list and not go on looking for another one.
  for (int i = 0; i < info.skill_num; ++i)
    for (int j = i + 1; j < info.skill_num; ++j) EXPECT_NE(info.skill[i].id, info.skill[j].id);
  // The kind's key row has experience 40 and gold 100, so the zeros show that meet-again enemies
  // are built without rewards.
  EXPECT_EQ(info.exp, 0);
  EXPECT_EQ(info.gold, 0);
  EXPECT_EQ(info.prm.level, 20) << "meet-again enemies come at level 20";
  EXPECT_EQ(info.uid, 1u);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(1)->info.kind, -1);
}

// Points: the level's skill points times the slots, three fifths of it, shared by the slots at
// most 100 each, the remainder one more to the first slots.
TEST_F(FieldBattleDlvrTest, KeyEnemySkillPointsAreSharedByTheSlotsOfTheSize) {
  // Size 0 gives three slots and size 3 gives six; a size outside that range is clamped first.
  const int n = 3 + std::clamp(SynGame_GetMonsterDataSize(kSmall, nullptr), 0, 3);
  for (const int level : {1, 10, 37, 100}) {
    FieldBattleDlvr::SkillList skills{};
    skills.fixed[0] = 1;
    skills.extra[0] = 2;
    MONSTER_INFO m{};
    m.kind = kSmall;
    const int held = FieldBattleDlvr::SetKeyEnemySkill(&m, level, skills);
    int sum = 0;
    for (int l = 1; l <= level; ++l) sum += BtlDat_GetSkillPoint(l);
    // The product is narrowed to 16 bits first, then divided as a floating-point number and
    // rounded up at the end. With 7 points and 3 slots, 21 / 5.0 * 3.0 is 12.6 and becomes 13,
    // where whole-number division would give 12.
    const int total = static_cast<int>(std::ceil(static_cast<int16_t>(sum * n) / 5.0 * 3.0));
    EXPECT_EQ(m.prm.skill_point, total) << "level " << level;
    ASSERT_GT(held, 0);
    // The share is worked out over n even if fewer skills are held, and the cap of 100 applies
    // before the remainder is added. A total of 13 over 3 slots gives 5, 4 and 4.
    for (int i = 0; i < held; ++i)
      EXPECT_EQ(m.skill[i].value, std::min(total / n, 100) + (i < total % n ? 1 : 0)) << "level " << level << " slot " << i;
  }
}

TEST_F(FieldBattleDlvrTest, ASubdueTargetIsBuiltStrongerWithFiveTimesTheRewards) {
  struct Case {
    uint8_t material;
    bool subdue, suite, apply;
    int level;
  };
  // A subdue target gains 10 * (material + 1) levels and a suite 5 * (material + 1): from 30,
  // material 2 gives 60 or 45. Without apply, without either role, or with material 4, the level
  // stays at 30.
  const Case cases[] = {
      {0, true, false, true, 40},  {1, true, false, true, 50},  {2, true, false, true, 60},
      {3, true, false, true, 70},  {0, false, true, true, 35},  {1, false, true, true, 40},
      {2, false, true, true, 45},  {3, false, true, true, 50},  {2, true, false, false, 30},
      {2, false, false, true, 30}, {4, true, false, true, 30},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldBattleDlvr::GetKeyMonsterLevel(30, c.material, c.subdue, c.suite, c.apply), c.level)
        << "material " << int(c.material) << " subdue " << c.subdue << " suite " << c.suite << " apply " << c.apply;
  // Role 1 is the subdue target and role 2 an ordinary enemy. Both come from the same seed, so the
  // ratios below hold exactly.
  const BTLDLVR_PARTY boss = build(60, 1, 2);
  const BTLDLVR_PARTY other = build(60, 2, 2);
  EXPECT_EQ(boss.info.couple_plus, 50);
  // The fraction is dropped before the factor of five: 40 * 60 * 0.25 is 600, and the target gives
  // 3000.
  EXPECT_EQ(boss.info.exp, static_cast<int>(40 * 60 * 0.25) * 5);
  EXPECT_EQ(boss.info.gold, static_cast<int>(100 * 60 * 0.1) * 5);
  EXPECT_EQ(other.info.exp * 5, boss.info.exp);
  EXPECT_EQ(other.info.gold * 5, boss.info.gold);
  // HP and MP are four times the ordinary enemy's while attack is the same, and the slot starts
  // with full HP.
  EXPECT_EQ(boss.info.prm.hpmax, other.info.prm.hpmax * 4);
  EXPECT_EQ(boss.info.prm.mpmax, other.info.prm.mpmax * 4);
  EXPECT_EQ(boss.info.prm.attack, other.info.prm.attack);
  EXPECT_EQ(boss.info.prm.hp, boss.info.prm.hpmax);
  EXPECT_EQ(boss.info.ai_type, 0);
  // The 7th, 10th, 13th, 14th and 16th to 19th tolerances of a subdue target; the rest as the kind's.
  const bool raised[19] = {false, false, false, false, false, false, true, false, false, true,
                           false, false, true, true, false, true, true, true, true};
  for (int t = 0; t < 19; ++t)
    EXPECT_EQ(boss.info.toler.grade[t], raised[t] ? 5 : other.info.toler.grade[t]) << "tolerance " << t;
  // The stop affects the stored level, not the sums: the rewards above were worked out with the
  // full 60.
  EXPECT_EQ(boss.info.prm.level, 50) << "the level byte stops at 50";
  EXPECT_EQ(boss.info.uid, 1u) << "position number";
}

// The battle AI's byte of a key enemy: by the key level for a scout target, else by the kind's
// rank and size.
TEST_F(FieldBattleDlvrTest, TheAiByteFollowsTheScoutRoleOrTheRankAndSizeOfTheKind) {
  EXPECT_EQ(build(60, 3, 2).info.ai_type, (102 - 30) / 2) << "scout target at key level 30";
  // Rows are ranks 0 to 9 and columns sizes 0 to 3. Sizes 1 and 2 hold a half and a third of size
  // 0, rounded up, so 100 goes with 50 and 34. Size 3 and rank 0 give 0.
  const uint8_t byRank[10][4] = {{0, 0, 0, 0},   {100, 50, 34, 0}, {90, 45, 30, 0}, {80, 40, 27, 0},
                                 {60, 30, 20, 0}, {50, 25, 17, 0},  {40, 20, 14, 0}, {10, 5, 4, 0},
                                 {5, 3, 2, 0},    {5, 3, 2, 0}};
  auto* row = const_cast<ENMYKINDTBL_STRC*>(EnmyKind_GetEnmyKindInfo(kSmall));
  ASSERT_NE(row, nullptr);
  const uint8_t kept = row->rank_family;
  const int size = std::clamp(SynGame_GetMonsterDataSize(kSmall, nullptr), 0, 3);
  for (int rank = 0; rank <= 9; ++rank) {
    // The rank is the low four bits of the byte. The high four are kept, so a stored 0x21 becomes
    // 0x25 for rank 5.
    row->rank_family = static_cast<uint8_t>((kept & 0xF0) | rank);
    EXPECT_EQ(build(60, 2, 2).info.ai_type, byRank[rank][size]) << "rank " << rank << " size " << size;
  }
  // The row belongs to the engine's shared table, so the changed byte has to be put back for later
  // tests.
  row->rank_family = kept;
}

TEST_F(FieldBattleDlvrTest, AboveLevelHundredStatsRiseAQuarterAndSkillPointsAHalfAtLevel150) {
  MONSTER_INFO probe{};
  probe.kind = kSmall;
  const int hpBase = static_cast<int>(EnmyKind_GetHpMaxByMonsterInfo(&probe));
  const int atkBase = static_cast<int>(EnmyKind_GetKougekiMaxByMonsterInfo(&probe));
  // Replays the draws of build, which uses the same seed. The first draw goes to the sex and has
  // to be used up here, or the factor f would come from the wrong number. The second draw plus 90
  // is a percentage.
  SynRnd_SetRandSeed(77);
  SynRnd_GetRand(100);  // the sex is drawn first
  const double f = (SynRnd_GetRand(21) + 90) / 100.0;
  const BTLDLVR_PARTY at150 = build(150, 2, 0);
  // Rounding up happens twice, and the order shows. A base of 33 with f = 1 gives 49.5, then 50,
  // then 62.5 and so 63; rounding once at the end would give 62.
  const int hp = static_cast<int>(std::ceil(std::ceil(hpBase * 150 / 100.0 * f) * 1.25));
  const int atk = static_cast<int>(std::ceil(std::ceil(atkBase * 150 / 100.0 * f) * 1.25));
  EXPECT_EQ(at150.info.prm.hpmax, hp);
  EXPECT_EQ(at150.info.prm.attack, atk);

  FieldBattleDlvr::SkillList skills{};
  skills.fixed[0] = 1;
  MONSTER_INFO a{};
  a.kind = kSmall;
  MONSTER_INFO b{};
  b.kind = kSmall;
  FieldBattleDlvr::SetKeyEnemySkill(&a, 100, skills);
  FieldBattleDlvr::SetKeyEnemySkill(&b, 150, skills);
  EXPECT_EQ(b.prm.skill_point, static_cast<int>(a.prm.skill_point * 1.5));
  // Keeps the comparison above from passing with zero on both sides.
  EXPECT_GT(a.prm.skill_point, 0);
}

TEST_F(FieldBattleDlvrTest, AGroupAddedTwiceIsErasedOnce) {
  int erased = 0;
  FieldBattleDlvr::Links links;
  links.eraseGroup = [&erased](FieldMonsterGroup*) { ++erased; };
  m_dlvr.SetLinks(links);
  FieldMonsterGroup group;
  m_dlvr.AddEraseMnsGroup(&group);
  m_dlvr.AddEraseMnsGroup(&group);
  EXPECT_EQ(m_dlvr.mEraseGroups.size(), 1u);
  // Calls the link for the listed group and then empties the list, so a later call would not erase
  // that group again.
  m_dlvr.EraseMonsterGroup();
  EXPECT_EQ(erased, 1);
  EXPECT_TRUE(m_dlvr.mEraseGroups.empty());
}

TEST_F(FieldBattleDlvrTest, ResetKeepsTheTouchedGroupAndSetsTheMastersAndRules) {
  m_dlvr.SetScriptEncountGroupID(12, 0);
  m_dlvr.AddBtlRule(65);
  EXPECT_EQ(m_dlvr.mRule, uint64_t{2}) << "rule 65 sets the bit of rule 1";
  m_dlvr.SetEnmyMaster(5, 9);
  EXPECT_EQ(m_dlvr.GetEnmyMaster(5), 0) << "indexes above 3 are ignored";
  m_dlvr.SetEnmyMaster(1, 9);
  m_dlvr.mSpareGold = 1;
  // Masters and rules are given other values beforehand, so the zeros come from Reset itself. The
  // first ally master is not cleared but gets the id that belongs to the player's type.
  m_dlvr.Reset();
  EXPECT_EQ(m_dlvr.mTouchGroup, 12);
  EXPECT_EQ(m_dlvr.GetEnmyMaster(1), 0);
  EXPECT_EQ(m_dlvr.mSpareGold, 0);
  EXPECT_EQ(m_dlvr.mRule, 0u);
  EXPECT_EQ(m_dlvr.GetAllyMaster(0), FieldBattleDlvr::GetPlayerTypeToMasterID());
}

}  // namespace
