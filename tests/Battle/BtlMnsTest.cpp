#include <gtest/gtest.h>

#include <array>

#include "BattleFixture.h"
#include "Battle/BattleHooks.h"
#include "Battle/BtlEventLog.h"
#include "Battle/BtlMainState.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMap.h"
#include "romgen/ActTblWriter.h"
#include "romgen/FeatTblWriter.h"
#include "romgen/BtlPosGTblWriter.h"
#include "romgen/BtlStsTblWriter.h"
#include "romgen/BtlPosTblWriter.h"
#include "GameData/SynGameItem.h"

namespace {

class BtlMnsTest : public BattleTest {
protected:
  // A monster built through the copy-in, so that its info and counts are the engine's own.
  BTLMNS* enter(int side, int slot, int hp = 100, int hpmax = 100, std::initializer_list<int> feats = {}) {
    put(side, slot, kSmall, hp, hpmax, feats);
    BtlMns_CopyDlvrToMns();
    return BtlMns_GetBtlMns(side, slot);
  }
  // Action 30 costs 5 MP.
  void writeCostlyAction() {
    romgen::ActTblWriter acts;
    romgen::ActRow costly;
    costly.mp = 5;
    acts.set(30, costly);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }
};

TEST_F(BtlMnsTest, HandOverStartsWithPlainHpFactors) {
  for (int slot = 0; slot < 4; ++slot) EXPECT_FLOAT_EQ(BtlDlvr_GetEnmyOffsetHP(slot), 1.0f);
}

// Trait 85 adds half the maximum: 50 of 100 enters as 75 of 150 and is written back as
// ceil(75 x 100 / 150) = 50.
TEST_F(BtlMnsTest, RaisedMaximumScalesHpInAndBack) {
  BTLMNS* m = enter(0, 0, 50, 100, {85});
  EXPECT_EQ(m->revise[0], 50);
  EXPECT_EQ(BtlMns_GetPrmHpMax(m, true, true), 150);
  EXPECT_EQ(m->prm.hp, 75);
  EXPECT_EQ(BtlMns_ResetFeatReviseHp(m), 50);
  EXPECT_EQ(BtlMns_CopyMnsToDlvr(true), 1);
  const BTLMNSINFO& info = BtlDlvr_GetPartyAllyInfo(0)->info;
  EXPECT_EQ(info.prm.hp, 50);
  EXPECT_EQ(info.carried, 1);
  EXPECT_EQ(info.revise[0], 50);
  EXPECT_EQ(info.end_state, 0);
}

TEST_F(BtlMnsTest, DoublingTraitsOffsetTheParameters) {
  // 100 HP, 20 MP and 100 in each other parameter; offsets of max HP, max MP, attack, defence,
  // agility and wisdom.
  struct Case {
    std::initializer_list<int> feats;
    int hpmax;
    std::array<int, 6> revise;
    int hp, mp;  // scaled to the new maxima
  };
  const Case cases[] = {
      {{85}, 100, {50, 0, -50, 0, -50, 0}, 150, 20},
      {{86}, 100, {0, 20, 0, -50, 0, -50}, 100, 40},
      {{585}, 100, {100, 0, -66, 0, -66, 0}, 200, 20},
      {{586}, 100, {0, 60, 0, -66, 0, -66}, 100, 80},
      {{85, 585}, 100, {200, 0, -99, 0, -99, 0}, 300, 20},  // 585 doubles what 85 made; 1 - MAX at least
      {{85}, 9990, {9, 0, -50, 0, -50, 0}, 9999, 20},          // no maximum beyond 9999
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    BTLMNS* m = enter(0, 0, c.hpmax, c.hpmax, c.feats);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(m->revise[p], c.revise[p]) << *c.feats.begin() << " offset " << p;
    EXPECT_EQ(m->prm.hp, c.hp) << *c.feats.begin();
    EXPECT_EQ(m->prm.mp, c.mp) << *c.feats.begin();
  }
  // The random offsets: rand(MAX) - MAX / 2, or (rand(16 MAX) - 8 MAX) / 10 for the special form,
  // which replaces the plain one.
  struct Random {
    std::initializer_list<int> feats;
    std::vector<int> bounds;
  };
  for (const Random& c : {Random{{79}, {100}}, Random{{579}, {1600}}, Random{{79, 579}, {100, 1600}}}) {
    for (unsigned seed : {1000003u, 2000006u, 3000009u}) {
      BtlDlvr_Init();
      SynRnd_SetRandSeed(seed);
      DrawLog log;
      BTLMNS* m = enter(0, 0, 100, 100, c.feats);
      ASSERT_EQ(log.bounds(), c.bounds);
      const int r = log.draws().back().result;
      EXPECT_EQ(m->revise[0], c.bounds.back() == 100 ? r - 50 : (r - 800) / 10) << seed;
    }
  }
}

TEST_F(BtlMnsTest, EnemyHpFactorAppliesOnlyToTheFirstFightOfALocalBattle) {
  BtlDlvr_SetEnmyOffsetHP(0.5f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(enter(1, 0, 301, 400)->prm.hp, 150);
  // A duel linked with its peer takes the enemies' HP as it comes.
  Btl_SetBtlType(2);
  g_battleHooks.onlineConnected = [] { return true; };
  EXPECT_EQ(enter(1, 0, 301, 400)->prm.hp, 301);
  g_battleHooks.onlineConnected = nullptr;
  Btl_SetBtlType(0);
}

TEST_F(BtlMnsTest, MaxMpOfZeroGetsAnOffsetOfOne) {
  BTLMNSINFO& info = put(0, 1, kSmall, 10, 10);
  info.prm.mpmax = 0;
  info.prm.mp = 0;
  BtlMns_CopyDlvrToMns();
  EXPECT_EQ(BtlMns_GetBtlMns(0, 1)->revise[1], 1);
}

TEST_F(BtlMnsTest, SavedRecordCountsAreCutToTheRecordsRoom) {
  BTLMNSINFO& info = put(0, 0, kSmall, 10, 10);
  info.act_record_cnt = 200;
  BtlMns_CopyDlvrToMns();
  BTLMNS* m = BtlMns_GetBtlMns(0, 0);
  EXPECT_EQ(m->act_record_cnt, kBtlMnsActRecordNum);
  EXPECT_FALSE(BtlMns_AddActRecord(m, 12));
  EXPECT_EQ(m->act_record_cnt, kBtlMnsActRecordNum);
}

TEST_F(BtlMnsTest, MoreActionsThanTheCowardRecordKeepsItsFiveValues) {
  BTLMNS* m = enter(0, 0);
  m->act_cnt = 9;
  const BTLMNS before = *m;
  BtlMns_SetCowardAll(0);
  EXPECT_EQ(std::memcmp(&m->mane_list, &before.mane_list, sizeof(m->mane_list)), 0);
  EXPECT_EQ(m->mane_cnt, before.mane_cnt);
}

TEST_F(BtlMnsTest, StatusIdsOutsideTheTableReadAsAbsent) {
  BTLMNS* m = enter(0, 0);
  for (int id : {-1, 91, 255, 4000}) {
    EXPECT_FALSE(BtlSts_ClrStatus(m, id)) << id;
    EXPECT_FALSE(BtlMns_CheckStsTurnCancel(m, id)) << id;
    EXPECT_FALSE(BtlMns_CheckReflectSts(m, id)) << id;
    EXPECT_EQ(BtlMns_AddStatusLevel(m, id, 1, 2, false), 0) << id;
  }
  for (int code : {-1, 0, 13, 200}) {
    const BTLSTS sts = m->sts;
    BtlMns_SetFieldStatus(m, code);
    EXPECT_EQ(std::memcmp(&sts, &m->sts, sizeof(sts)), 0) << code;
  }
}

// Both peers of a duel must draw the offsets of the same monsters in the same order: the
// reversed side builds the enemies first.
TEST_F(BtlMnsTest, CopyInDrawsInTheOrderBothPeersShare) {
  put(0, 0, kSmall, 10, 70, {79});
  put(1, 0, kSmall, 10, 90, {79});
  put(2, 0, kSmall, 10, 40, {79});
  {
    DrawLog log;
    BtlMns_CopyDlvrToMns();
    EXPECT_EQ(log.bounds(), (std::vector<int>{70, 40, 90}));
  }
  Btl_SetRule(1ull << 34);
  {
    DrawLog log;
    BtlMns_CopyDlvrToMns();
    EXPECT_EQ(log.bounds(), (std::vector<int>{90, 70, 40}));
  }
  Btl_SetRule(0);
}

// The next fight of a battle takes the offsets the first one drew: nothing is drawn again.
TEST_F(BtlMnsTest, CarriedMonstersKeepTheirOffsetsAndChangeParameters) {
  BTLMNS* m = enter(0, 0, 60, 100, {79});
  const int16_t revise = m->revise[0];
  const int16_t hp = m->prm.hp;
  m->down_hpmax = 7;
  BtlMns_CopyMnsToDlvr(false);
  BtlMns_Init();
  DrawLog log;
  BtlMns_CopyDlvrToMns();
  m = BtlMns_GetBtlMns(0, 0);
  EXPECT_TRUE(log.draws().empty());
  EXPECT_EQ(m->revise[0], revise);
  EXPECT_EQ(m->prm.hp, hp);
  EXPECT_EQ(m->down_hpmax, 7);
  // The change parameters go to the monster of the same uid in its own group only.
  put(1, 0, kSmall, 10, 10).uid = BtlDlvr_GetPartyAllyInfo(0)->info.uid;
  BtlMns_Init();
  BtlMns_CopyDlvrToMns();
  EXPECT_EQ(BtlMns_GetBtlMns(1, 0)->down_hpmax, 0);
  EXPECT_EQ(BtlMns_GetBtlMns(0, 0)->down_hpmax, 7);
}

// What the copy-in takes from the slot: parameters cut to 9999 (MP too, but not the MP itself),
// how the monster chooses its actions, and an HP of at least 1 under a lowered maximum.
TEST_F(BtlMnsTest, CopyInCutsTheParametersAndSetsTheAiKind) {
  BTLMNSINFO& info = put(0, 0, kSmall, 10, 12000);
  info.prm.mpmax = 12000;
  info.prm.mp = 12000;
  info.prm.attack = 10001;
  BTLMNS* m = enter(0, 1);
  m = BtlMns_GetBtlMns(0, 0);
  EXPECT_EQ(m->prm.hpmax, 9999);
  EXPECT_EQ(m->prm.mpmax, 9999);
  EXPECT_EQ(m->prm.attack, 9999);
  struct Case {
    int type;
    int intel;
    int aiKind;
  };
  const Case cases[] = {{0, 0, 1}, {0, 99, 2}, {1, 0, 0}, {1, 99, 2}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    Btl_SetBtlType(c.type);
    put(1, 0, kSmall, 10, 10).intel_level = static_cast<uint8_t>(c.intel);
    EXPECT_EQ(enter(0, 0)->ai_kind, 0);
    EXPECT_EQ(BtlMns_GetBtlMns(1, 0)->ai_kind, c.aiKind) << c.type << " " << c.intel;
  }
  Btl_SetBtlType(0);
  // A random offset that lowers the maximum leaves a monster at 1 HP with 1.
  for (unsigned seed = 1;; ++seed) {
    SynRnd_SetRandSeed(seed);
    if (SynRnd_GetRand(100) >= 10) continue;
    BtlDlvr_Init();
    SynRnd_SetRandSeed(seed);
    m = enter(0, 0, 1, 100, {79});
    ASSERT_LT(BtlMns_GetPrmHpMax(m, true, true), 60);
    EXPECT_EQ(m->prm.hp, 1);
    break;
  }
}

// The write-back scales the HP back rounding up, and tells how each monster ended.
TEST_F(BtlMnsTest, WriteBackRoundsUpAndTellsTheEndState) {
  BTLMNS* m = enter(0, 0, 49, 100, {85});
  EXPECT_EQ(m->prm.hp, 73);
  put(0, 1, kSmall, 50, 50);
  put(0, 2, kSmall, 50, 50);
  put(0, 3, kSmall, 50, 50);
  BtlMns_CopyDlvrToMns();
  BtlMns_GetBtlMns(0, 1)->prm.death = 1;
  BtlDlvr_GetPartyAllyInfo(2)->info.absent = 1;
  BtlDlvr_GetPartyAllyInfo(3)->info.kind = 0;
  BtlMns_GetBtlMns(0, 3)->prm.hp = 9;
  BtlMns_CopyMnsToDlvr(true);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.prm.hp, 49) << "73 x 100 / 150, rounded up";
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.end_state, 0);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(1)->info.end_state, 1);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(2)->info.end_state, 2);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(3)->info.end_state, 3);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(3)->info.prm.hp, 50) << "nothing else written";
}

TEST_F(BtlMnsTest, RoundUpdateCountsDownRoundStatusesOfPresentMonsters) {
  BTLMNS* m = enter(0, 0);
  m->sts.level[52] = 1;
  m->sts.turn[52] = 1;
  m->sts.level[6] = 1;
  m->sts.turn[6] = 2;
  m->sts.level[35] = 1;  // counted per own action
  m->sts.turn[35] = 1;
  BtlEventLog::Reset();
  BtlMns_RoundUpdate();
  EXPECT_EQ(m->sts.level[52], 0);
  EXPECT_EQ(m->sts.turn[6], 1);
  EXPECT_EQ(m->sts.level[35], 1);
  EXPECT_EQ(BtlMain_GetSoulLinkMns(0), m);
  EXPECT_EQ(BtlMain_GetSoulLinkMns(1), nullptr);
}

// What the menus are told: status changes and revivals reach the registered object, and
// nothing happens without one.
TEST_F(BtlMnsTest, MenusHearOfStatusChangesAndRevivals) {
  struct Recorder : BattleCallbackFunc {
    std::vector<std::string> heard;
    void MnsActMagic(uint8_t, uint8_t) override { heard.emplace_back("magic"); }
    void MnsActAtack(uint8_t, uint8_t) override { heard.emplace_back("attack"); }
    void MnsActScout(uint8_t) override { heard.emplace_back("scout"); }
    void MnsChgStatus(uint8_t side, uint8_t slot) override {
      heard.push_back("status " + std::to_string(side) + " " + std::to_string(slot));
    }
    void ClearItemIcon() override { heard.emplace_back("item"); }
    void ClearLeaderIcon() override { heard.emplace_back("leader"); }
    void MnsActDamage(uint8_t, uint8_t, int32_t change) override { heard.push_back("damage " + std::to_string(change)); }
    void MnsActDead(uint8_t, uint8_t) override { heard.emplace_back("dead"); }
    void MnsActRebirth(uint8_t, uint8_t) override { heard.emplace_back("rebirth"); }
    void PreAttack() override { heard.emplace_back("pre"); }
  };
  put(0, 0, kSmall, 10, 10);
  put(0, 1, kSmall, 10, 10);
  BtlMns_CopyDlvrToMns();
  BTLMNS* m = BtlMns_GetBtlMns(0, 1);
  BtlMns_AddStatusLevel(m, 6, 1, 2, false);  // nobody registered: dropped
  Recorder r;
  BattleCallback::SetCallbackClass(&r);
  BtlMns_AddStatusLevel(m, 9, 1, 2, false);
  BtlMns_ClrStatus(m, 6, false);
  m->sts.level[75] = 1;
  BtlMns_ClrStatus(m, 75, false);
  m->prm.death = 1;
  BtlMns_Revive(m, true, 31);
  BattleCallback::ClearCallbackClass();
  BtlMns_ClrStatus(m, 9, false);
  EXPECT_EQ(r.heard, (std::vector<std::string>{"status 0 1", "status 0 1", "damage 0", "status 0 1", "status 0 1", "rebirth"}));
}

TEST_F(BtlMnsTest, SizesLargeOverNumbersAndForcedCameras) {
  constexpr int kForced = 6;
  romgen::EnmyKindRow small = kind(1, 1);
  romgen::EnmyKindRow forced = kind(1, 6);
  forced.forceCamera = 2;
  forced.camera = {9, 9, 9, 9};
  loadKinds({{kSmall, small}, {kLarge, kind(1, 6)}, {kMedium, kind(1, 3)}, {kForced, forced}});
  put(1, 0, kSmall, 10, 10);
  put(1, 2, kForced, 10, 10);
  put(0, 0, kLarge, 10, 10);
  put(0, 1, kMedium, 10, 10).optional_feat.newFeat = 29;
  put(0, 2, kMedium, 10, 10).optional_feat.newFeat = 263;
  BtlMns_CopyDlvrToMns();
  int ids[4] = {-1, -1, -1, -1};
  EXPECT_TRUE(BtlMns_GetPrtyForceCameraIDs(ids, 1));
  EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{0, 0, 9, 0}));
  EXPECT_EQ(BtlMns_GetPrtyForceCameraID(1), 9);
  const BTLMNS* large = BtlMns_GetBtlMns(0, 0);
  EXPECT_TRUE(BtlMns_CheckLargeMonster(large));
  EXPECT_EQ(BtlMns_GetLargeOverNo(large), 127);
  EXPECT_EQ(BtlMns_GetLargeOverNoOriginal(large), 0);
  EXPECT_TRUE(BtlMns_CheckLargeOverAtck(BtlMns_GetBtlMns(0, 1)));
  EXPECT_TRUE(BtlMns_IsArousalScaleUp(BtlMns_GetBtlMns(0, 1)));
  EXPECT_EQ(BtlMns_GetMonsterDataSize(BtlMns_GetBtlMns(0, 2)), 0);
  EXPECT_EQ(BtlMns_GetPrtyLargeKind(0), kLarge);
  EXPECT_EQ(BtlMns_GetSideLargeOverSize(3), 0);
  EXPECT_FALSE(BtlMns_GetPrtyForceCameraIDs(ids, 3));
}

TEST_F(BtlMnsTest, LookupsOutsideTheSidesAnswerNothing) {
  enter(0, 0);
  EXPECT_EQ(BtlMns_GetBtlMns(4, 0), nullptr);
  EXPECT_EQ(BtlMns_GetBtlMns(0, -1), nullptr);
  EXPECT_EQ(BtlMns_GetPrtyNum(7), -1);
  EXPECT_EQ(BtlMns_GetBtlMnsSetUid(0, 0), nullptr);
  EXPECT_EQ(BtlMns_GetBtlMnsSetUid(0, 100), BtlMns_GetBtlMns(0, 0));
  EXPECT_EQ(BtlMns_CheckAnnihilate(1), 1);
  EXPECT_FALSE(BtlMns_IsActFeat(BtlMns_GetBtlMns(0, 0), 5000));
}

TEST_F(BtlMnsTest, DefenceAgilityAndWisdomFollowTheirStatuses) {
  struct Case {
    int status;
    int level;
    int base;
    int expected;
    int (*get)(const BTLMNS*, bool);
  };
  const Case cases[] = {
      {2, 1, 100, 158, BtlMns_GetPrmDefense}, {2, 2, 100, 216, BtlMns_GetPrmDefense},
      {2, -1, 100, 50, BtlMns_GetPrmDefense}, {3, -2, 3, 1, BtlMns_GetPrmQuick},
      {4, 1, 100, 150, BtlMns_GetPrmWise},    {85, 2, 100, 130, BtlMns_GetPrmDefense},
      {86, 2, 5000, 9999, BtlMns_GetPrmQuick},
      {85, 1, 100, 110, BtlMns_GetPrmDefense}, {86, 1, 100, 200, BtlMns_GetPrmWise},
      {86, 2, 100, 300, BtlMns_GetPrmDefense}, {3, 1, 100, 150, BtlMns_GetPrmQuick},
      {3, 2, 100, 200, BtlMns_GetPrmQuick},    {4, -2, 100, 25, BtlMns_GetPrmWise},
      {2, -2, 100, 25, BtlMns_GetPrmDefense},  {4, -1, 100, 50, BtlMns_GetPrmWise},
  };
  BTLMNS* m = enter(0, 0);
  for (const Case& c : cases) {
    m->sts = BTLSTS{};
    m->prm.defense = m->prm.quick = m->prm.wise = static_cast<int16_t>(c.base);
    m->sts.level[c.status] = static_cast<int8_t>(c.level);
    EXPECT_EQ(c.get(m, true), c.expected) << "status " << c.status << " level " << c.level;
  }
  m->sts = BTLSTS{};
  m->sts.level[12] = 1;
  EXPECT_EQ(BtlMns_GetPrmDefense(m, true), 1);
}

TEST_F(BtlMnsTest, AuraCountsOnlyPresentMembers) {
  BTLMNS* m = enter(0, 0);
  put(0, 1, kSmall, 10, 10);
  BtlMns_CopyDlvrToMns();
  BTLMNS* other = BtlMns_GetBtlMns(0, 1);
  other->sts.level[81] = 1;
  other->prm.death = 1;
  EXPECT_EQ(BtlMns_GetPrmAttack(m, true), 100);
  other->prm.death = 0;
  EXPECT_EQ(BtlMns_GetPrmAttack(m, true), 100 + 50 + 2 * 10);
  // Each aura raises its own parameter, by its own amount.
  struct Case {
    int status;
    int (*get)(const BTLMNS*, bool);
    int expected;
  };
  for (const Case& c : {Case{82, BtlMns_GetPrmDefense, 100 + 100 + 4 * 10}, Case{83, BtlMns_GetPrmQuick, 100 + 50 + 2 * 10},
                        Case{84, BtlMns_GetPrmWise, 100 + 100 + 4 * 10}, Case{82, BtlMns_GetPrmAttack, 100}}) {
    other->sts = BTLSTS{};
    other->sts.level[c.status] = 1;
    EXPECT_EQ(c.get(m, true), c.expected) << c.status;
  }
}

TEST_F(BtlMnsTest, MpCostsAndUnlimitedMp) {
  struct Case {
    int mp;
    int cost;
    int left;
    int change;
  };
  const Case cases[] = {{7, 10001, 4, -3}, {7, 10000, 0, -7}, {7, 10002, 0, -7}, {7, 3, 4, -3}, {7, 20, 0, -7},
                        {10000, 50, 10000, -50}, {12000, 10000, 12000, -10000}};
  BTLMNS* m = enter(0, 0);
  for (const Case& c : cases) {
    m->prm.mp = static_cast<int16_t>(c.mp);
    EXPECT_EQ(BtlMns_SubPrmMp(m, c.cost, false, -1), c.change) << c.mp << " pays " << c.cost;
    EXPECT_EQ(m->prm.mp, c.left) << c.mp << " pays " << c.cost;
  }
  m->prm.mp = 10000;
  EXPECT_EQ(BtlMns_AddPrmMp(m, -40), -40);
  EXPECT_EQ(m->prm.mp, 10000);
}

// An action of the whole party needs every member able to act, each with its own MP.
// Custom monsters take their camera type and large-over number from their group's custom record;
// the side rules count the sizes of the monsters that are there.
TEST_F(BtlMnsTest, CustomMonsterCamerasAndSideSizeRules) {
  romgen::EnmyKindRow forced = kind(1, 6);
  forced.forceCamera = 1;
  forced.camera = {200, 200, 200, 200};
  loadKinds({{kSmall, smallKind()},
             {kLarge, kind(1, 6)},
             {kMedium, kind(1, 3)},
             {kOther, forced},
             {kCustomMonsterKind0, kind(1, 6)},
             {kCustomMonsterKind1, kind(3, 9)}});
  BtlDlvr_GetAllyCustomMonster()->kind = 4;
  BtlDlvr_GetEnmyCustomMonster()->kind = 4;
  put(0, 0, kCustomMonsterKind0, 10, 10);
  put(0, 1, kMedium, 10, 10).optional_feat.newFeat = 238;
  put(1, 0, kCustomMonsterKind1, 10, 10);
  put(1, 1, kOther, 10, 10);
  put(2, 0, kLarge, 10, 10);
  put(2, 1, kSmall, 10, 10);
  put(3, 0, kLarge, 10, 10);
  put(3, 1, kMedium, 10, 10);
  BtlMns_CopyDlvrToMns();
  EXPECT_EQ(BtlMns_GetGCamType(0), 2) << "custom kind 4, large";
  EXPECT_EQ(BtlMns_GetGCamType(1), 1) << "custom kind 4, giant";
  const BTLMNS* custom = BtlMns_GetBtlMns(0, 0);
  EXPECT_EQ(BtlMns_GetLargeOverNo(custom), 4 + 115);
  EXPECT_EQ(BtlMns_GetLargeOverNoOriginal(custom), 4 + 115) << "a custom monster's own number is its record's";
  EXPECT_TRUE(BtlMns_IsArousalScaleUp(BtlMns_GetBtlMns(0, 1)));
  EXPECT_EQ(BtlMns_GetForceCameraID(BtlMns_GetBtlMns(1, 1)), 200);
  EXPECT_TRUE(BtlMns_CheckSmallLargePrty(2));
  EXPECT_FALSE(BtlMns_CheckSmallLargePrty(3)) << "a middle monster is not a small one";
  int list[4] = {};
  EXPECT_EQ(BtlMns_GetPrtyLargeOverNoList(1, list), 2);
  EXPECT_EQ(list[0], 4 + 121);
  EXPECT_EQ(list[1], 200);
  EXPECT_EQ(BtlMns_GetPrtyLargeOverNoList(3, list), 0) << "a large kind of number 0 and a middle one list nothing";
  EXPECT_TRUE(BtlMns_CheckPrtyAliveLargeMonster(BtlMns_GetBtlMns(1, 1)));
  BtlMns_GetBtlMns(1, 0)->prm.death = 1;
  BtlMns_GetBtlMns(1, 1)->prm.death = 1;
  EXPECT_FALSE(BtlMns_CheckPrtyAliveLargeMonster(BtlMns_GetBtlMns(1, 0))) << "the fallen count no more";
}

TEST_F(BtlMnsTest, CameraTypeAndModelScaleOfLargeKinds) {
  romgen::EnmyKindRow large = kind(1, 6);
  large.giantCamera = 5;
  large.battleScale = {100, 120, 250, 700, 1600};
  loadKinds({{kSmall, smallKind()}, {kLarge, large}});
  put(1, 0, kSmall, 10, 10);
  put(1, 1, kLarge, 10, 10);
  BtlMns_CopyDlvrToMns();
  EXPECT_EQ(BtlMns_GetGCamType(1), 5) << "the first large-over monster's";
  EXPECT_EQ(BtlMns_GetGCamType(0), 0);
  for (int n = 0; n < 5; ++n) {
    EXPECT_FLOAT_EQ(BtlMns_GetBtlScaleSize(kLarge, n, nullptr), static_cast<float>(large.battleScale[n]) / 100) << n;
  }
  // A custom monster's scale comes from the row of its custom kind.
  struct Case {
    int customKind, n;
    float scale;
  };
  const Case cases[] = {{0, 3, 6.5f}, {0, 4, 16.0f}, {1, 3, 8.0f}, {1, 4, 20.0f}, {2, 3, 7.0f}, {2, 4, 18.0f},
                        {3, 4, 14.0f}, {4, 3, 7.5f}, {5, 3, 6.0f}, {5, 4, 13.0f}, {4, 2, 2.2f}, {3, 1, 1.0f}};
  for (const Case& c : cases) {
    CUSTOMMONSTER_PARAM custom = {};
    custom.kind = static_cast<decltype(custom.kind)>(c.customKind);
    EXPECT_FLOAT_EQ(BtlMns_GetBtlScaleSize(kCustomMonsterKind0, c.n, &custom), c.scale) << c.customKind << " " << c.n;
  }
}

// The edges of the parameter changes: a lowering that reaches the whole maximum, the damage
// record under status 63, the living dead, the lowered maximum's own status, MP spent.
TEST_F(BtlMnsTest, ParameterChangesAtTheirEdges) {
  ASSERT_NO_FATAL_FAILURE(writeCostlyAction());
  BTLMNS* m = enter(0, 0, 50, 100);
  m->down_hpmax = 100;
  EXPECT_EQ(BtlMns_GetPrmHpMax(m, true, true), 1);
  EXPECT_EQ(m->down_hpmax, 99);
  m->down_hpmax = 0;

  m->sts.level[63] = 1;
  m->dmg_turn = 5;
  BtlMns_AddPrmHp(m, 10);
  EXPECT_EQ(m->dmg_turn, 0) << "never below 0";
  BtlMns_AddPrmHp(m, -20);
  EXPECT_EQ(m->dmg_turn, 20);
  m->sts.level[63] = 0;

  BtlMns_SubPrmHpMax(m, 10);
  EXPECT_EQ(m->sts.level[75], 1);
  EXPECT_EQ(m->sts.level[76], 0);

  m->prm.mp = 20;
  EXPECT_EQ(BtlMns_SubPrmMp(m, 5, false, 30), -5);
  EXPECT_EQ(BtlMns_SubPrmMp(m, 5, true, 30), -5);
  EXPECT_EQ(BtlMns_SubPrmMp(m, 5, false, -1), -5);
  EXPECT_EQ(m->mp_used, 5) << "only an action's own paid cost counts";

  BtlMain_SetLivingDeadMns(0, 0);
  const int hp = m->prm.hp;
  EXPECT_EQ(BtlMns_AddPrmHp(m, -7), -7);
  EXPECT_EQ(BtlMns_AddPrmHp(m, 7), 0);
  EXPECT_EQ(m->prm.hp, hp);
  BtlMain_ResetLivingDeadMns(m);
}

// The wisdom rules at their edges, the tolerance of kind 0 and the side's average agility.
TEST_F(BtlMnsTest, IntelligenceToleranceAndAverageAgilityEdges) {
  struct Case {
    int wise;   // before status 4 at level -1 halves it
    std::vector<int> bounds;
    int level;  // -1: by the draw
  };
  const Case cases[] = {{802, {}, 1}, {800, {350}, -1}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 10, 10).prm.wise = static_cast<int16_t>(c.wise);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    m->sts.level[4] = -1;
    DrawLog log;
    const int level = BtlMns_GetIntelLevel(m);
    EXPECT_EQ(log.bounds(), c.bounds) << c.wise;
    if (c.level >= 0) {
      EXPECT_EQ(level, c.level) << c.wise;
    }
  }
  BtlDlvr_Init();
  put(0, 1, kSmall, 10, 10);
  BTLMNS* m = enter(0, 0);
  reinterpret_cast<uint8_t*>(&m->info->toler)[0] = 3;
  reinterpret_cast<uint8_t*>(&m->info->toler)[1] = 3;
  m->sts.level[22] = 2;
  EXPECT_EQ(BtlMns_GetToler(m, 0), 3);
  EXPECT_EQ(BtlMns_GetToler(m, 1), 5);
  BtlMns_GetBtlMns(0, 1)->prm.quick = 200;
  EXPECT_EQ(BtlMns_GetPrmQuickAverage(0), 150);
}

TEST_F(BtlMnsTest, GroupMpCheckNeedsTheWholeParty) {
  ASSERT_NO_FATAL_FAILURE(writeCostlyAction());
  struct Case {
    int secondMp;
    int secondStatus;  // -1: none
    bool enough;
  };
  const Case cases[] = {{20, -1, true}, {4, -1, false}, {20, 9, false}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 10, 10);
    put(0, 1, kSmall, 10, 10).prm.mp = static_cast<int16_t>(c.secondMp);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    if (c.secondStatus >= 0) BtlMns_GetBtlMns(0, 1)->sts.level[c.secondStatus] = 1;
    EXPECT_EQ(BtlMns_CheckMpEnough(m, 30, true), c.enough) << c.secondMp << " " << c.secondStatus;
    EXPECT_TRUE(BtlMns_CheckMpEnough(m, 30, false)) << "alone it has the MP";
  }
}

TEST_F(BtlMnsTest, HpStaysWithinZeroAndTheLoweredMaximum) {
  BTLMNS* m = enter(0, 0, 50, 100);
  BtlMns_SetPrmHp(m, -5);
  EXPECT_EQ(m->prm.hp, 0);
  BtlMns_SetPrmHp(m, 20000);
  EXPECT_EQ(m->prm.hp, 100);
  EXPECT_EQ(BtlMns_AddPrmHp(m, -130), -100);
  // The part below 0 is kept as the damage taken, the same amount as the HP reference.
  EXPECT_EQ(m->dmg_turn, 30);
  EXPECT_EQ(m->hp_ref, 30);
  m->down_hpmax = 150;
  EXPECT_EQ(BtlMns_GetPrmHpMax(m, true, true), 1);
  EXPECT_EQ(m->down_hpmax, 99);
  m->down_mpmax = 50;
  EXPECT_EQ(BtlMns_GetPrmMpMax(m, true, true), 0);
  EXPECT_EQ(m->down_mpmax, 50);
}

TEST_F(BtlMnsTest, IntelligenceRollsOnlyWhereItsRulesSay) {
  BTLMNS* m = enter(0, 0);
  m->prm.wise = 30;
  m->sts.level[4] = -2;
  {
    DrawLog log;
    BtlMns_GetIntelLevel(m);
    EXPECT_EQ(log.bounds(), std::vector<int>{50});
  }
  m->prm.wise = 400;  // a quarter of it is still 100
  {
    DrawLog log;
    EXPECT_EQ(BtlMns_GetIntelLevel(m), 0);
    EXPECT_TRUE(log.draws().empty());
  }
  // Each band of wisdom rolls its own draw: the higher level when the draw plus the band's
  // offset reaches the wisdom.
  struct Band {
    int wise;
    int bound, offset, high;  // bound 0: no draw, the level is high
  };
  const Band bands[] = {{30, 50, 0, 1},    {50, 50, 0, 1},    {51, 350, 51, 2},  {400, 350, 51, 2}, {401, 400, 401, 3},
                        {800, 400, 401, 3}, {801, 400, 801, 4}, {1200, 400, 801, 4}, {1201, 0, 0, 4}};
  m->sts = BTLSTS{};
  for (const Band& b : bands) {
    // The draws just on and just past the edge, where they exist.
    std::vector<unsigned> seeds = {1000003u};
    const int edge = b.bound == 50 ? b.wise - 1 : b.wise - b.offset;
    for (int draw : {edge, edge + 1}) {
      if (b.bound == 0 || draw < 0 || draw >= b.bound) continue;
      for (unsigned seed = 1;; ++seed) {
        SynRnd_SetRandSeed(seed);
        if (SynRnd_GetRand(b.bound) == draw) {
          seeds.push_back(seed);
          break;
        }
      }
    }
    for (unsigned seed : seeds) {
      m->prm.wise = static_cast<int16_t>(b.wise);
      SynRnd_SetRandSeed(seed);
      DrawLog log;
      const int level = BtlMns_GetIntelLevel(m);
      if (b.bound == 0) {
        EXPECT_TRUE(log.draws().empty()) << b.wise;
        EXPECT_EQ(level, b.high) << b.wise;
        continue;
      }
      ASSERT_EQ(log.bounds(), std::vector<int>{b.bound}) << b.wise;
      const int r = log.draws()[0].result;
      const bool high = b.bound == 50 ? r < b.wise : r + b.offset <= b.wise;
      EXPECT_EQ(level, high ? b.high : b.high - 1) << b.wise << " draw " << r;
    }
  }
}

TEST_F(BtlMnsTest, ToleranceShiftsAndStaysInItsRange) {
  BTLMNS* m = enter(0, 0);
  m->info->toler.grade[3] = 5;
  m->info->toler.grade[4] = 6;
  m->sts.level[22] = 2;
  EXPECT_EQ(BtlMns_GetToler(m, 3), 6);
  EXPECT_EQ(BtlMns_GetToler(m, 4), 6);
  m->sts.level[22] = -2;
  m->info->toler.grade[3] = 1;
  EXPECT_EQ(BtlMns_GetToler(m, 3), 0);
  EXPECT_EQ(BtlMns_GetToler(m, 4), 6) << "a grade above 5 is not shifted";
  EXPECT_EQ(BtlMns_GetToler(m, 999), 0);
}

TEST_F(BtlMnsTest, BossesStayAtOneHp) {
  BTLMNS* boss = enter(1, 0, 0, 100);
  boss->boss_class = 1;
  boss->prm.hp = 0;
  EXPECT_FALSE(BtlMns_CheckDeathTarget(boss, 3, 1));
  EXPECT_EQ(boss->prm.hp, 1);
  EXPECT_EQ(boss->death_state, 0);
  boss->boss_class = 0;
  Btl_SetRule(1ull << 30);
  boss->prm.hp = 0;
  EXPECT_FALSE(BtlMns_CheckDeathTarget(nullptr, 3, 1));
  EXPECT_EQ(boss->prm.hp, 1);
  Btl_SetRule(0);
  boss->prm.hp = 0;
  EXPECT_TRUE(BtlMns_CheckDeathTarget(nullptr, 3, 1));
  EXPECT_EQ(boss->death_state, 1);
  EXPECT_EQ(BtlMns_CheckEndDeathTarget(nullptr, 1), 0);
}

TEST_F(BtlMnsTest, LivingDeadMarkIsTakenOnTheFall) {
  BTLMNS* m = enter(0, 0, 0, 100);
  BtlMns_SetActFeat(m, 753);
  EXPECT_TRUE(BtlMns_CheckDeathTarget(m, 1, 0));
  EXPECT_EQ(m->death_state, 5);
  EXPECT_FALSE(BtlMns_IsActFeat(m, 753));
}

TEST_F(BtlMnsTest, RevivalKeepsOnlyStatusesThatSurviveAFall) {
  BTLMNS* m = enter(0, 0, 0, 100);
  m->prm.death = 1;
  m->sts.level[37] = 1;
  m->sts.level[6] = 1;
  m->sts.level[70] = 1;
  EXPECT_EQ(BtlMns_Revive(m, true, 31), 0);
  m->sts.level[70] = 0;
  EXPECT_EQ(BtlMns_Revive(m, true, 31), 1);
  EXPECT_EQ(m->prm.death, 0);
  EXPECT_EQ(m->sts.level[37], 1);
  EXPECT_EQ(m->sts.level[6], 0);
}

TEST_F(BtlMnsTest, RandomTargetsEndOnAnEmptySide) {
  BTLMNS* m = enter(0, 0);
  {
    DrawLog log;
    EXPECT_EQ(BtlMns_GetExsitTarget(1), nullptr);
    EXPECT_TRUE(log.draws().empty());
  }
  {
    DrawLog log;
    EXPECT_EQ(BtlMns_GetExsitTarget(9), nullptr);
    EXPECT_EQ(log.bounds(), std::vector<int>{-1});
  }
  // Whatever the size roll chooses, a side without a present monster ends the search.
  for (int i = 0; i < 20; ++i) {
    BTLMNS* t = BtlMns_GetExsitTarget(m);
    EXPECT_TRUE(t == nullptr || t == m);
  }
}

// The roll that sends a random target to the opponents' party: 5 in 8 for a normal-size monster,
// 1 in 2 for a middle one, 3 in 8 for a large one, 2 in 8 for a giant; a miss picks its own party.
TEST_F(BtlMnsTest, RandomTargetNearAMonsterRollsBySize) {
  struct Case {
    int kind;
    int n, k;
  };
  for (const Case& c : {Case{kSmall, 8, 5}, Case{kMedium, 2, 1}, Case{kLarge, 8, 3}, Case{kGiant, 8, 2}}) {
    // The draws just below and on the chance.
    std::vector<unsigned> seeds;
    for (int draw : {c.k - 1, c.k}) {
      for (unsigned seed = 1;; ++seed) {
        SynRnd_SetRandSeed(seed);
        if (SynRnd_GetRand(c.n) == draw) {
          seeds.push_back(seed);
          break;
        }
      }
    }
    for (unsigned seed : seeds) {
      BtlDlvr_Init();
      put(0, 0, c.kind, 10, 10);
      put(1, 0, kSmall, 10, 10);
      BtlMns_CopyDlvrToMns();
      BTLMNS* m = BtlMns_GetBtlMns(0, 0);
      SynRnd_SetRandSeed(seed);
      DrawLog log;
      const BTLMNS* t = BtlMns_GetExsitTarget(m);
      ASSERT_FALSE(log.draws().empty());
      ASSERT_EQ(log.draws()[0].bound, c.n) << c.kind;
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->side, log.draws()[0].result < c.k ? 1 : 0) << c.kind << " draw " << log.draws()[0].result;
    }
  }
}

TEST_F(BtlMnsTest, WipedOutPartyTakesItsStandby) {
  put(0, 0, kSmall, 0, 10).uid = 1;
  put(0, 1, kSmall, 0, 10).uid = 2;
  put(2, 0, kSmall, 10, 10).uid = 7;
  put(2, 1, kSmall, 10, 10).uid = 8;
  BtlMns_CopyDlvrToMns();
  BtlEventLog::Reset();
  EXPECT_EQ(BtlMns_SetZenmetsuChange(0), 1);
  const BTLCHG_TBL& chg = BtlChg_GetTbl();
  EXPECT_EQ(chg.flags, 1u);
  EXPECT_EQ(std::vector<uint32_t>(chg.player.party, chg.player.party + 4), (std::vector<uint32_t>{7, 8, 0, 0}));
  EXPECT_EQ(std::vector<uint32_t>(chg.player.standby, chg.player.standby + 4), (std::vector<uint32_t>{1, 2, 0, 0}));
}

TEST_F(BtlMnsTest, HitDamageTotalSaturates) {
  EXPECT_EQ(BtlMns_GetHitDmgTotal(30000, 5000), 32767);
  BTLMNS* m = enter(0, 0);
  m->hit_dmg[0] = 30000;
  m->hit_dmg[2] = 5000;
  EXPECT_EQ(BtlMns_GetHitDmgTotal(m), 32767);
}

TEST_F(BtlMnsTest, FieldStatusesAndBossImmunity) {
  BTLMNS* m = enter(1, 0);
  BtlMns_SetFieldStatus(m, 6);
  EXPECT_EQ(m->sts.level[2], 2);
  BtlMns_SetFieldStatus(m, 13);
  // Each code's status and level.
  const int fields[13][2] = {{0, 0},  {6, 1}, {9, 1},  {11, 1}, {10, 1}, {2, -2}, {2, 2},
                             {3, -2}, {3, 2}, {1, 2}, {1, -2}, {4, -2}, {4, 2}};
  for (int code = 1; code <= 12; ++code) {
    m->sts = BTLSTS{};
    BtlMns_SetFieldStatus(m, code);
    EXPECT_EQ(m->sts.level[fields[code][0]], fields[code][1]) << code;
  }
  m->sts = BTLSTS{};
  m->boss_class = 2;
  EXPECT_EQ(BtlMns_AddStatusLevel(m, 44, 1, 2, false), 0);
  EXPECT_EQ(m->sts.level[44], 0);
}

// A chosen action fails against its sealing statuses and the sealing field attributes.
TEST_F(BtlMnsTest, ChosenActionCheckFollowsSealsAndFieldAttributes) {
  romgen::ActTblWriter acts;
  const uint32_t attrs[] = {0x2, 0x400000, 0x8, 0x800000, 0x4, 0x10000};
  for (int i = 0; i < 6; ++i) {
    romgen::ActRow r;
    r.attr = attrs[i];
    acts.set(30 + i, r);
  }
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  struct Case {
    int action;
    int status;          // -1: none
    unsigned short fld;  // field attribute in force
    bool coward;
    bool success;
  };
  const Case cases[] = {
      {30, 16, 0, false, false},   {31, 39, 0, false, false},   {31, -1, 0x40, false, false},
      {31, -1, 0x80, false, true}, {32, 18, 0, false, false},   {33, 38, 0, false, false},
      {33, -1, 0x80, false, false}, {33, -1, 0x40, false, true}, {34, 17, 0, false, false},
      {35, -1, 0x1, false, false}, {35, -1, 0x2, false, true},  {35, -1, 0, false, true},
      {35, -1, 0, true, false},    {30, 17, 0, false, true},
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    BTLMNS* m = enter(0, 0);
    BtlAI_SetBtlAiAllyTbl(0, c.action, 1, 0);
    if (c.status >= 0) m->sts.level[c.status] = 1;
    if (c.coward) m->coward[0] = 1;
    BtlMain_InitFldAttr();
    if (c.fld != 0) BtlMain_AddFldAttr(c.fld, 0, 0);
    EXPECT_EQ(BtlMns_CheckActSuccess(m), c.success) << c.action << " " << c.status << " " << c.fld;
  }
  BtlMain_InitFldAttr();
}

TEST_F(BtlMnsTest, OwnActionStatusesRunOutAndRetry) {
  BTLMNS* m = enter(0, 0);
  m->sts.level[35] = 1;
  m->sts.turn[35] = 1;
  BtlMns_TurnUpdate(m, false);  // not its own action: only rows with flag 0x200 count down
  EXPECT_EQ(m->sts.level[35], 1);
  BtlMns_TurnUpdate(m, true);
  EXPECT_EQ(m->sts.level[35], 0);
  m->sts.level[33] = 1;
  m->sts.turn[33] = 1;
  BtlEventLog::Reset();
  BtlMns_TurnUpdate(m, false);
  EXPECT_EQ(m->sts.level[33], 0);
  EXPECT_TRUE(BtlMain_IsRetryReserved());
  EXPECT_EQ(BtlAI_GetActorAction(0, 0)->act_no, 215);
  EXPECT_EQ(BtlMns_PopStsTurnCancel(m), 33);
  EXPECT_EQ(BtlMns_PopStsTurnCancel(m), -1);
}

TEST_F(BtlMnsTest, ItemRulesReadTheMonsterInBattle) {
  BTLMNS* m = enter(0, 0);
  ITEMTBL_STRC& cure = itemRow(5);
  cure.effect_kind = 4;  // cures status 6 in battle
  EXPECT_FALSE(BtlItem_CheckUseEfficacy(m, 5));
  m->sts.level[6] = 1;
  EXPECT_TRUE(BtlItem_CheckUseEfficacy(m, 5));
  EXPECT_EQ(Item_SetUseEfficacy(&m->prm, kSmall, 0, 0, nullptr, nullptr, nullptr, 5, m, 1, nullptr), -2);
  EXPECT_FALSE(BtlItem_CheckUseEfficacy(nullptr, 5));
  for (int id : {-1, kItemIdNum, 70000}) EXPECT_FALSE(BtlItem_CheckUseEfficacy(m, id)) << id;

  setStackLimit(5, 99);
  SynGame_AddItem(5, 3);
  EXPECT_FALSE(canThrowItemReduce(5, 5));
  EXPECT_EQ(throwItemReduce(5, 5), 3);
  EXPECT_EQ(SynGame_GetItemNum(5), 3);
  EXPECT_TRUE(canThrowItemReduce(5, 2));
  throwItemReduce(5, 2);
  EXPECT_EQ(SynGame_GetItemNum(5), 1);
}

TEST_F(BtlMnsTest, MenusMayNotChooseTheLastStandActionForTheLastMonster) {
  enter(0, 0);
  EXPECT_FALSE(BattleCommond::CheckActionEnable(0, 304));
  EXPECT_TRUE(BattleCommond::CheckActionEnable(0, 5));
  EXPECT_FALSE(BattleCommond::IsEndInputTime());
  // With a second ally alive the action may be chosen.
  put(0, 1, kSmall, 100, 100);
  enter(0, 0);
  EXPECT_TRUE(BattleCommond::CheckActionEnable(0, 304));
}

// The command time is up only under a time-up rule, and only once the rest is below 0.
TEST_F(BtlMnsTest, CommandTimeIsUpOnlyUnderItsRule) {
  struct Case {
    uint64_t rule;
    float elapsed;  // of the 30 seconds (15 under bit 27)
    bool up;
  };
  const Case cases[] = {{0, 31.0f, false},         {1ull << 28, 29.5f, false}, {1ull << 28, 30.5f, true},
                        {1ull << 28, 31.5f, true}, {1ull << 27, 16.5f, true},  {1ull << 27, 14.0f, false}};
  for (const Case& c : cases) {
    Btl_SetRule(c.rule);
    BtlMain_ResetBtlCmdLimit();
    BtlMainDetail::state().cmdLimit.elapsed = c.elapsed;
    EXPECT_EQ(BattleCommond::IsEndInputTime(), c.up) << c.rule << " " << c.elapsed;
  }
  Btl_SetRule(0);
}

// An action the whole party pays for (second attribute 0x200) asks every ally for the MP.
TEST_F(BtlMnsTest, MenusAskTheWholePartyForAGroupAction) {
  romgen::ActTblWriter acts;
  romgen::ActRow costly;
  costly.mp = 5;
  acts.set(30, costly);
  costly.attr2 = 0x200;
  acts.set(31, costly);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  put(0, 1, kSmall, 10, 10).prm.mp = 4;
  put(0, 0, kSmall, 10, 10);
  BtlMns_CopyDlvrToMns();
  EXPECT_TRUE(BattleCommond::CheckActionEnable(0, 30));
  EXPECT_FALSE(BattleCommond::CheckActionEnable(0, 31));
}

TEST_F(BtlMnsTest, MenusMayNotChooseSealedOrUsedActions) {
  romgen::ActTblWriter acts;
  const uint32_t seals[] = {0x2, 0x8, 0x800000, 0x4, 0x400000};
  for (int i = 0; i < 5; ++i) {
    romgen::ActRow r;
    r.attr = seals[i];
    acts.set(30 + i, r);
  }
  romgen::ActRow sts;
  sts.effectKind = 4;
  sts.status = 41;
  acts.set(37, sts);
  sts.status = 42;
  acts.set(38, sts);
  romgen::ActRow once;
  once.oneAct = 1;
  acts.set(39, once);
  acts.set(40, romgen::ActRow{});
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  struct Case {
    int status;  // on the monster, or -1
    int action;
    bool allowed;
  };
  const Case cases[] = {
      {16, 30, false}, {16, 31, true},  {18, 31, false}, {38, 32, false}, {17, 33, false},
      {39, 34, false}, {39, 30, true},  {56, 37, false}, {56, 38, true},  {56, 40, true},
      {55, 39, false}, {55, 40, true},  {-1, 39, true},  {-1, 30, true},
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    BTLMNS* m = enter(0, 0);
    if (c.status >= 0) m->sts.level[c.status] = 1;
    EXPECT_EQ(BattleCommond::CheckActionEnable(0, c.action), c.allowed) << c.status << " " << c.action;
  }
  // An action of the record of those already used is refused.
  BtlDlvr_Init();
  BTLMNS* m = enter(0, 0);
  m->act_record[0] = 40;
  m->act_record_cnt = 1;
  EXPECT_FALSE(BattleCommond::CheckActionEnable(0, 40));
  EXPECT_TRUE(BattleCommond::CheckActionEnable(0, 39));
}

}  // namespace

namespace {

// Every retry status counted per own action, so that each runs out after its monster acts.
class BtlMnsRetryTest : public BtlMnsTest {
protected:
  void writeStatusTables() override {
    BtlMnsTest::writeStatusTables();
    romgen::BtlStsTblWriter rows;
    for (int id = 0; id <= 90; ++id) {
      romgen::StatusRow r;
      r.turnBase = 2;
      if (id == 33 || id == 34 || id == 59 || id == 67 || id == 77 || id == 89 || id == 90) {
        r.turnKind = 5;
        r.flags = 0x200;  // a retry status on counts down only rows with this flag
      }
      rows.set(id, r);
    }
    m_files.write("BtlStsTbl.bin", rows.bytes());
  }
};

// The end of each status that repeats an action gives its action and the slot it aims at.
TEST_F(BtlMnsRetryTest, EachRetryStatusGivesItsAction) {
  struct Case {
    int status, action, slot;  // slot -1: the kept retry slot (3 here)
  };
  const Case cases[] = {{33, 215, 0}, {34, 214, 0}, {59, 264, -1}, {67, 274, 1},
                        {77, 329, -1}, {89, 376, -1}, {90, 381, -1}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 100, 100);
    BTLMNS* r = enter(0, 1);
    r->retry_slot = 3;
    BtlMain_InitStaticVariable();
    r->sts.level[c.status] = 1;
    r->sts.turn[c.status] = 1;
    BtlMns_TurnUpdate(r, true);
    EXPECT_EQ(r->sts.level[c.status], 0) << c.status;
    EXPECT_TRUE(BtlMain_IsRetryReserved()) << c.status;
    EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, c.action) << c.status;
    EXPECT_EQ(BtlAI_GetActorAction(0, 1)->tgt_pno, c.slot < 0 ? 3 : c.slot) << c.status;
  }
}

// Statuses with the rows the turn rules read: 40 refused by allies under rule bit 18 (flag 0x80),
// 41 refused by bosses (byte 10 is 1); tension up to 5.
class BtlMnsTurnRulesTest : public BtlMnsTest {
protected:
  void writeStatusTables() override {
    BtlMnsTest::writeStatusTables();
    romgen::BtlStsTblWriter rows;
    for (int id = 0; id <= 90; ++id) {
      romgen::StatusRow r;
      r.turnBase = 2;
      if (id == 8) {
        r.lvMin = -4;
        r.lvMax = 5;
      }
      if (id == 27) r.lvMax = 3;
      if (id == 40) r.flags = 0x80;
      if (id == 41) r.condGroup = 1;
      rows.set(id, r);
    }
    m_files.write("BtlStsTbl.bin", rows.bytes());
  }
};

TEST_F(BtlMnsTurnRulesTest, StatusWrappersRefuseAndReleaseAsTheirRulesSay) {
  BTLMNS* ally = enter(0, 0);
  BTLMNS* enemy = enter(1, 0);
  Btl_SetRule(1ull << 18);
  EXPECT_EQ(BtlMns_AddStatusLevel(ally, 40, 1, 0, false), 0);
  EXPECT_EQ(BtlMns_AddStatusLevel(enemy, 40, 1, 0, false), 1);
  Btl_SetRule(1ull << 30);
  EXPECT_EQ(BtlMns_AddStatusLevel(enemy, 41, 1, 0, false), 0) << "every enemy is a boss";
  EXPECT_EQ(BtlMns_AddStatusLevel(ally, 41, 1, 0, false), 1);
  Btl_SetRule(0);
  // Status 11 taken with a level unfixes the chosen action.
  BtlAI_GetActorAction(0, 0)->fixed = 1;
  BtlMns_AddStatusLevel(ally, 11, 1, 0, false);
  EXPECT_EQ(BtlAI_GetActorAction(0, 0)->fixed, 0);
  // Orders and scouting attacks.
  ally->sts.level[11] = 0;
  EXPECT_TRUE(BtlMns_CheckSelectOrder(ally));
  EXPECT_TRUE(BtlMns_CheckScoutAttack(ally));
  ally->sts.level[42] = 1;
  EXPECT_FALSE(BtlMns_CheckSelectOrder(ally));
  EXPECT_FALSE(BtlMns_CheckSelectTactics(ally));
  ally->sts.level[42] = 0;
  ally->sts.level[11] = 1;
  EXPECT_FALSE(BtlMns_CheckScoutAttack(ally));
  ally->sts.level[11] = 0;
  // Kept tension, unless bit 5 of the battle flags says otherwise.
  for (bool noKeep : {false, true}) {
    BtlDlvr_Init();
    BTLMNS* m = enter(0, 0, 100, 100, {364});
    m->sts.level[8] = 3;
    if (noKeep) m->btl_flg = static_cast<uint16_t>(m->btl_flg | 0x20);
    BtlMns_ClrStatus(m, 8, true);
    EXPECT_EQ(m->sts.level[8], 0);
    EXPECT_EQ(BtlMns_IsActFeat(m, 364), !noKeep) << noKeep;
    EXPECT_EQ(m->tension_saved, noKeep ? 0 : 3) << noKeep;
  }
}

// Raised tension sets the Ganbariya marks: 361 and 861/963 only below the maximum HP; 861 rolls
// its own trait below level 3 and 963's from it; 865 rolls 365's below level 3 and its own from it.
TEST_F(BtlMnsTurnRulesTest, RaisedTensionSetsTheGanbariyaMarks) {
  romgen::FeatTblWriter feats(1000);
  for (int id : {361, 861, 365, 865, 963}) {
    romgen::FeatRow row;
    const bool rolls = id == 861 || id == 865 || id == 361;  // 365 and 963 never succeed
    row.rateEnmy = row.rateAlly = row.rateVs = rolls ? 100 : 0;
    feats.set(id, row);
  }
  m_files.write("FeatTbl.bin", feats.bytes());
  ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  struct Case {
    int feat;
    int hp;     // of 100
    int level;  // tension after the raise
    int mark;   // set, or 0 for none
  };
  const Case cases[] = {{361, 99, 1, 361}, {361, 100, 1, 0},  {861, 99, 2, 861}, {861, 99, 3, 0},
                        {861, 100, 2, 0},  {865, 100, 2, 0},  {865, 100, 3, 865}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    BTLMNS* m = enter(0, 0, c.hp, 100, {c.feat});
    m->sts.level[8] = static_cast<int8_t>(c.level - 1);
    BtlMns_AddStatusLevel(m, 8, 1, 0, false);
    ASSERT_EQ(m->sts.level[8], c.level);
    for (int mark : {361, 861, 963, 365, 865}) {
      EXPECT_EQ(BtlMns_IsActFeat(m, mark), mark == c.mark) << c.feat << " hp " << c.hp << " level " << c.level << " mark " << mark;
    }
  }
  Feat_ReleaseFeatTbl();
}

TEST_F(BtlMnsTurnRulesTest, TurnRecordsDefenceEffectsAndImitation) {
  romgen::ActTblWriter acts;
  romgen::ActRow once;
  once.attr2 = 0x400;
  once.scope = 1;  // a whole-side action (kind 0x1000): recorded for the whole group
  acts.set(30, once);
  romgen::ActRow oneAct;
  oneAct.oneAct = 1;
  acts.set(31, oneAct);
  romgen::ActRow copied;
  copied.attr = 0x20000000;
  acts.set(32, copied);
  romgen::ActRow aimedPierce;
  aimedPierce.attr = 0x80000000u;
  aimedPierce.range = 4;
  acts.set(33, aimedPierce);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  put(0, 1, kSmall, 10, 10);
  put(2, 0, kSmall, 10, 10);
  put(1, 0, kSmall, 10, 10);
  BTLMNS* m = enter(0, 0);
  BtlAI_GetActorAction(0, 0)->act_no = 30;
  BtlMns_TurnUpdate(m, true);
  for (int side : {0, 2}) EXPECT_TRUE(BtlMain_UsedOneAct(side, 0, 30)) << side;
  EXPECT_TRUE(BtlMain_UsedOneAct(0, 1, 30));
  EXPECT_FALSE(BtlMain_UsedOneAct(1, 0, 30));
  // Two actions of which the chosen one may be used once a turn: one action.
  m->act_cnt = 2;
  BtlAI_GetActorAction(0, 0)->act_no = 31;
  BtlMns_CheckActCntReservedAct(0);
  EXPECT_EQ(m->act_cnt, 1);
  // Coward values count only while statuses 64 and 66 are off.
  m->coward[0] = 7;
  BtlMainDetail::state().actCnt = 0;  // the first action of the turn
  EXPECT_EQ(BtlMns_GetCoward(m), 7);
  m->sts.level[64] = 1;
  EXPECT_EQ(BtlMns_GetCoward(m), 0);
  m->sts.level[64] = 0;
  // The defence effect names mark 59 before 548; only a defending monster's effect lowers it.
  BtlMns_SetActFeat(m, 548);
  BtlMns_SetActFeat(m, 59);
  m->def_efc = 0;
  EXPECT_EQ(BtlMns_SetDefEfc(m), 1);
  EXPECT_EQ(m->def_msg, 59);
  EXPECT_EQ(m->def_efc, 180);
  m->sts.level[27] = 2;
  EXPECT_EQ(BtlMns_ResetDefSts(m), 0);
  m->def_efc = 311;
  EXPECT_EQ(BtlMns_ResetDefSts(m), 1);
  EXPECT_EQ(m->sts.level[27], 1);
  // The imitation list takes a nineteenth action.
  BTLMNS* imitator = BtlMns_GetBtlMns(1, 0);
  imitator->sts.level[36] = 1;
  imitator->mane_cnt = 18;
  BtlMns_SetManeAct(m, imitator, 32);
  EXPECT_EQ(imitator->mane_cnt, 19);
  EXPECT_EQ(imitator->mane_list[18], 32);
  // Status 26 is pierced by an aimed action of range 4 too.
  m->sts.level[26] = 1;
  EXPECT_TRUE(BtlMns_IsTensionAtckPenetrationSts(m, 33, false));
  // The present monsters before a slot.
  EXPECT_EQ(BtlMns_GetPatyExsitOrder(BtlMns_GetBtlMns(0, 1)), 1);
  EXPECT_EQ(BtlMns_GetPatyExsitOrder(m), 0);
}

class BtlMnsArrangeTest : public BtlMnsTest {
protected:
  // The ally party of exactly these kinds, copied in.
  void party(const std::vector<int>& kinds) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNSINFO& info = BtlDlvr_GetPartyAllyInfo(slot)->info;
      std::memset(static_cast<void*>(&info), 0, sizeof(info));
    }
    for (std::size_t slot = 0; slot < kinds.size(); ++slot) put(0, static_cast<int>(slot), kinds[slot], 10, 10);
    BtlMns_CopyDlvrToMns();
  }
};

TEST_F(BtlMnsArrangeTest, FormationFollowsCountAndDataSizes) {
  struct Case {
    std::vector<int> kinds;
    std::vector<int> numbers;  // stand points, or the large-over number of a pair
    int part0;                 // -1 stand points, else pair parts 0 and 1
  };
  const Case cases[] = {
      {{kSmall, kSmall}, {4, 5}, -1},
      {{kSmall, kMedium}, {7, 8}, -1},
      {{kLarge}, {9}, -1},
      {{kSmall}, {6}, -1},
      {{kMedium}, {6}, -1},
      {{kSmall, kMedium, kSmall}, {0, 6, 3}, -1},
      {{kMedium, kMedium, kSmall}, {7, 2, 3}, -1},
      {{kSmall, kSmall, kMedium}, {0, 1, 8}, -1},
      {{kSmall, kSmall, kSmall}, {4, 6, 5}, -1},
      {{kSmall, kSmall, kSmall, kSmall}, {0, 1, 2, 3}, -1},
      {{kLarge, kLarge}, {0, 3}, -1},
      {{kSmall, kLarge}, {127, 127}, 0},
      {{kLarge, kSmall}, {127, 127}, 0},
  };
  for (const Case& c : cases) {
    party(c.kinds);
    BtlMnsPlace places[4] = {};
    ASSERT_EQ(BtlMns_GetArrangePlaces(0, places), static_cast<int>(c.numbers.size())) << c.kinds.size();
    for (std::size_t i = 0; i < c.numbers.size(); ++i) {
      EXPECT_EQ(places[i].number, c.numbers[i]) << c.kinds[0] << " " << c.kinds.size() << " slot " << i;
      EXPECT_EQ(places[i].part, c.part0 < 0 ? -1 : static_cast<int>(i)) << c.kinds.size() << " slot " << i;
    }
  }
  party({});
  BtlMnsPlace none[4] = {};
  EXPECT_EQ(BtlMns_GetArrangePlaces(0, none), 0);
}

// Trait 29 grows a middle kind to data size 2: with no depth offset it stands at the kind's
// value b (bytes 20-21) on side 0 and at -b on the other side; others keep the map's depth.
// The depth of an awakened custom monster by its record's kind and data size, and of a kind
// grown to giant size (its kind value counts only for a large one).
TEST_F(BtlMnsArrangeTest, AwakenedDepthsOfCustomAndGiantMonsters) {
  romgen::EnmyKindRow grown = kind(1, 3);
  grown.sizeChangeOffset = 215;
  loadKinds({{kSmall, kind(1, 1)}, {kMedium, grown}, {kCustomMonsterKind0, grown}});
  struct Case {
    int kind;
    int newFeat;
    int customKind;
    float depth;  // on side 0, with the map's 90
  };
  const Case cases[] = {
      {kCustomMonsterKind0, 29, 0, 180.0f}, {kCustomMonsterKind0, 29, 5, 240.0f}, {kCustomMonsterKind0, 29, 6, 215.0f},
      {kCustomMonsterKind0, 238, 0, 450.0f}, {kCustomMonsterKind0, 238, 5, 550.0f}, {kMedium, 238, 0, 90.0f},
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    BtlDlvr_GetAllyCustomMonster()->kind = static_cast<decltype(BtlDlvr_GetAllyCustomMonster()->kind)>(c.customKind);
    put(0, 0, c.kind, 10, 10).optional_feat.newFeat = static_cast<decltype(OPTIONAL_FEAT::newFeat)>(c.newFeat);
    BtlMns_CopyDlvrToMns();
    EXPECT_FLOAT_EQ(BtlMns_GetArrangeDepth(BtlMns_GetBtlMns(0, 0), 90.0f), c.depth)
        << c.kind << " " << c.newFeat << " " << c.customKind;
  }
}

// A turn of mode 1 sets the pending direction at once and then keeps easing towards it.
TEST_F(BtlMnsArrangeTest, AOneFrameTurnKeepsFacingThePendingDirection) {
  loadKinds({{kSmall, kind(1, 1)}});
  put(0, 0, kSmall, 10, 10);
  BtlMns_CopyDlvrToMns();
  BTLMNS* m = BtlMns_GetBtlMns(0, 0);
  m->dir_pending = 1.0f;
  m->dir_mode = 1;
  BtlMns_UpdateTurn(m);
  EXPECT_EQ(m->dir_mode, 255);
  BtlMns_UpdateTurn(m);
  EXPECT_EQ(m->dir_mode, 254);
}

TEST_F(BtlMnsArrangeTest, GrownMonsterStandsAtTheKindsDepthMirrored) {
  romgen::EnmyKindRow grown = kind(1, 3);
  grown.sizeChangeOffset = 215;
  loadKinds({{kSmall, kind(1, 1)}, {kMedium, grown}});
  put(0, 0, kMedium, 10, 10).optional_feat.newFeat = 29;
  put(1, 0, kMedium, 10, 10).optional_feat.newFeat = 29;
  put(0, 1, kMedium, 10, 10);
  put(0, 2, kSmall, 10, 10).optional_feat.newFeat = 29;
  BtlMns_CopyDlvrToMns();
  ASSERT_EQ(BtlMns_GetMonsterDataSize(BtlMns_GetBtlMns(0, 0)), 2);
  EXPECT_FLOAT_EQ(BtlMns_GetArrangeDepth(BtlMns_GetBtlMns(0, 0), 90.0f), 215.0f);
  EXPECT_FLOAT_EQ(BtlMns_GetArrangeDepth(BtlMns_GetBtlMns(1, 0), -90.0f), -215.0f);
  EXPECT_FLOAT_EQ(BtlMns_GetArrangeDepth(BtlMns_GetBtlMns(0, 1), 90.0f), 90.0f);
  EXPECT_FLOAT_EQ(BtlMns_GetArrangeDepth(nullptr, 90.0f), 90.0f);
}

// Back to the formation over 8 frames: the last frame lands on dir exactly and it stays.
TEST_F(BtlMnsArrangeTest, FixedPosTurnsBackOverEightFramesUnlessLarge) {
  party({kSmall, kLarge});
  BattleCharacter small(0, 0, 0);
  BattleCharacter big(0, 1, 0);
  BTLMNS* m = BtlMns_GetBtlMns(0, 0);
  BTLMNS* l = BtlMns_GetBtlMns(0, 1);
  m->chr = &small;
  l->chr = &big;
  m->dir = l->dir = 1.0f;
  m->pos[0] = 12.0f;
  EXPECT_EQ(BtlMns_SetMnsFixedPos(m, false), 1);
  EXPECT_EQ(BtlMns_SetMnsFixedPos(l, false), 1);
  EXPECT_FLOAT_EQ(small.position.x, 12.0f);
  EXPECT_FLOAT_EQ(big.rotation.y, 1.0f);
  EXPECT_EQ(l->dir_mode, 0);
  for (int frame = 0; frame < 7; ++frame) BtlMns_UpdateTurn(m);
  EXPECT_GT(small.rotation.y, 0.5f);
  EXPECT_LT(small.rotation.y, 1.0f);
  BtlMns_UpdateTurn(m);
  EXPECT_FLOAT_EQ(small.rotation.y, 1.0f);
  for (int frame = 0; frame < 20; ++frame) BtlMns_UpdateTurn(m);
  EXPECT_NEAR(small.rotation.y, 1.0f, 1e-6f);
  BtlMns_SetDir(m, 0.25f);
  BtlMns_UpdateTurn(m);
  EXPECT_FLOAT_EQ(small.rotation.y, 0.25f);
  m->chr = nullptr;
  l->chr = nullptr;
  m->exist = 0;
  EXPECT_EQ(BtlMns_SetMnsFixedPos(m, true), 0);
}

// Stand point n of the map is at x = 10n - 30, depth 100 + n, facing 5n degrees (half a turn
// more on side 0, the far side mirrored in depth).
TEST_F(BtlMnsArrangeTest, ArrangeMovesModelsOntoTheMapsStandPoints) {
  romgen::BtlPosTblWriter points;
  for (int n = 0; n < 10; ++n) {
    points.set(n, {static_cast<int16_t>(10 * n - 30), static_cast<int16_t>(100 + n), static_cast<int16_t>(5 * n)});
  }
  m_files.write("BtlPosTbl.bin", points.bytes());
  romgen::BtlPosGTblWriter arrangements;
  arrangements.add({"bc_a", 40, 90, 20, 60, 180});
  m_files.write("BtlPosGTbl.bin", arrangements.bytes());
  BattleMain view;
  ASSERT_EQ(view.InitScene(), 1);
  ASSERT_EQ(view.GetMap()->Read(3), 1);
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNSINFO& info = BtlDlvr_GetPartyEnmyInfo(slot)->info;
    std::memset(static_cast<void*>(&info), 0, sizeof(info));
  }
  put(1, 0, kLarge, 10, 10);
  party({kSmall, kSmall});
  BattleCharacter chr[3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  BTLMNS* m[3] = {BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(0, 1), BtlMns_GetBtlMns(1, 0)};
  for (int i = 0; i < 3; ++i) {
    m[i]->chr = &chr[i];
    m[i]->dir_mode = 3;
  }
  EXPECT_EQ(BtlMns_Arrange(), 3);
  constexpr float kDeg = 3.14159265f / 180.0f;
  const struct {
    float x, z, dir;
  } want[3] = {{10.0f, 104.0f, 200.0f * kDeg}, {20.0f, 105.0f, 205.0f * kDeg}, {60.0f, -109.0f, 45.0f * kDeg}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(m[i]->pos[0], want[i].x) << i;
    EXPECT_FLOAT_EQ(m[i]->pos[2], want[i].z) << i;
    EXPECT_NEAR(m[i]->dir, want[i].dir, 1e-5f) << i;
    EXPECT_FLOAT_EQ(chr[i].position.z, want[i].z) << i;
    EXPECT_NEAR(chr[i].rotation.y, want[i].dir, 1e-5f) << i;
    EXPECT_EQ(m[i]->dir_mode, 0) << i;
    m[i]->chr = nullptr;
  }
  view.ExitScene();
}

}  // namespace
