#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFixture.h"
#include "Battle/BtlEventLog.h"
#include "App/MainSlots.h"
#include "Battle/BattleHooks.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/CharacterID.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameCounter.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "Battle/BtlEnmyPrm.h"
#include "GameData/SynGameFlag.h"

namespace {

// The draws of the golden battle, in order: the trait offsets of the allies (party slot 2's
// maximum HP and agility, then the standby's maximum MP), the pre-emptive roll, and the turns
// of the second enemy's starting field status; after the victory, whether the last enemy
// that died gets up to join.
const char* const kGolden = "70:30 1600:1207 320:205 32:15 8:1 1000:526 ";

class BtlSceneTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Auto battle asks the application's estimate, as the product fills it.
    g_battleHooks.autoVictory = Corvane::Battle::Auto::IsVictory;
    m_view = std::make_unique<BattleMain>();
    Main::SetSoundPlayer(std::make_unique<SoundPlayer>());
  }
  void TearDown() override {
    Main::SetSoundPlayer(nullptr);
    m_view.reset();
    BattleTest::TearDown();
  }

  // An encounter: two allies against one table enemy (row 1 of the enemy table).
  void encounter() {
    put(0, 0, kSmall, 40, 60, {85});
    put(0, 1, kSmall, 30, 30);
    BtlDlvr_GetPartyEnmyInfo(0)->param_id = 1;
    BtlDlvr_SetMapId(3);
    BtlDlvr_SetBgm(0x1000001);
    BtlDlvr_SetGold(120);
    BtlDlvr_SetPreAtckUp(1);
    Btl_SetBtlType(0);
  }

  bool viewCalled(const std::string& call) const {
    const auto& c = m_view->Calls();
    return std::find(c.begin(), c.end(), call) != c.end();
  }

  std::unique_ptr<BattleMain> m_view;
};

TEST_F(BtlSceneTest, FirstFrameRunsTheSetUpStates) {
  encounter();
  // The background time restarts with the battle's first state, before its appearance.
  static int resets = 0;
  resets = 0;
  const auto keptReset = g_battleHooks.suspendTimeReset;
  g_battleHooks.suspendTimeReset = [] { ++resets; };
  Btl_Init();
  EXPECT_EQ(Btl_Main(), 1);
  EXPECT_EQ(Btl_GetState(), 7);
  EXPECT_EQ(resets, 1);
  g_battleHooks.suspendTimeReset = keptReset;
  EXPECT_TRUE(viewCalled("SetFadeInstant 0 255"));
  EXPECT_TRUE(viewCalled("ReadMap 3"));
  EXPECT_TRUE(viewCalled("SetDisp 1"));
  EXPECT_TRUE(Btl_IsMonsterReady());
  EXPECT_EQ(Btl_GetGold(), 120);
  EXPECT_EQ(BtlMns_GetPrtyNum(0), 2);
  EXPECT_EQ(BtlMns_GetPrtyNum(1), 1);
  EXPECT_EQ(BtlMns_GetBtlMns(1, 0)->info->kind, kSmall);
  ASSERT_NE(m_view->GetMonster(0, 1), nullptr);
  EXPECT_TRUE(m_view->GetMonster(0, 1)->IsDisp());
  // The view's characters are made by character id, cast shadows below data size 3 and hold
  // the combo's quick motions.
  const BattleCharacter* enemy = m_view->GetMonster(1, 0);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->GetModelId(), kSmall + CharacterID::kMonsterBase);
  EXPECT_EQ(enemy->Kind(), BattleCharacter::KIND_NORMAL);
  EXPECT_TRUE(enemy->IsShadowCasting());
}

TEST_F(BtlSceneTest, ABattleEndsAndWritesItsOutcomeBack) {
  encounter();
  // An auto battle fights nothing: its message shows for 60 frames and the comparison wins.
  Btl_SetBtlAuto(true);
  // Set-up frame, the appearance (allies, enemies, the frame that reports its end; the effects
  // load meanwhile), the auto battle's message, the enemies' death fade (the frame it starts
  // and 48 frames) and the frame that sees them down, 13-14 with the victory's results, the
  // ending's last step, and finally 15-19.
  EXPECT_EQ(runBattle(), 1 + 3 + (1 + 60 + (1 + 48) + 1) + 1 + 1 + 1);
  EXPECT_EQ(BtlDlvr_GetFinMode(), 1);
  EXPECT_EQ(BtlDlvr_GetTurnCnt(), 0);
  EXPECT_FALSE(Btl_IsBtlAuto());
  EXPECT_TRUE(viewCalled("SetDisp 0"));
  EXPECT_TRUE(viewCalled("ReleaseMap"));
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.prm.hp, 40);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.carried, 1);
  EXPECT_EQ(Btl_GetRule(0), 0u);
}

TEST_F(BtlSceneTest, SceneObjectDrivesTheEngineUntilItEnds) {
  encounter();
  Btl_SetBtlAuto(true);
  m_view->InitScene();
  int frames = 0;
  while (m_view->Update() != 0 && frames < kFrameCap) ++frames;
  EXPECT_LT(frames, kFrameCap);
  EXPECT_EQ(BtlDlvr_GetFinMode(), 1);
  EXPECT_EQ(m_view->Update(), 0);
  m_view->ExitScene();
}

TEST_F(BtlSceneTest, MemberChangeReplaysTheAppearanceWithoutRestartingTheMusic) {
  encounter();
  Btl_Init();
  // One whole turn is fought first, so the music has started for this battle.
  for (int i = 0; i < kFrameCap && Btl_GetTurnCnt() == 0; ++i) Btl_Main();
  ASSERT_EQ(Btl_GetTurnCnt(), 1);
  ASSERT_NE(BtlDlvr_GetBgm(), 0u);
  EXPECT_EQ(Main::SoundPlayer()->getBgmSubId(), BtlDlvr_GetBgm());
  // Forgotten here: a second start after the change would ask for it again.
  Main::SoundPlayer()->bgmSubStop(0);
  // A spell queued for the next turn stays with the change; the menus ask for the change.
  BtlMain_SetStartTurnSpell(BtlMns_GetBtlMns(0, 0), 40);
  BtlHeadlessInput::SetCommand(5);
  // The turn announcement and command input, the results, then the member change back to the
  // set-up of the next fight and its appearance.
  for (int i = 0; i < kFrameCap && Btl_GetStartMode() != 1; ++i) Btl_Main();
  EXPECT_EQ(Btl_GetStartMode(), 1);
  Btl_Main();
  EXPECT_EQ(Main::SoundPlayer()->getBgmSubId(), 0u);
  // The appearance starts again for the allies only (the first fight showed both sides).
  EXPECT_TRUE(BtlAppr_IsAllyShown()) << "the allies have new members";
  EXPECT_FALSE(BtlAppr_IsEnemyShown());
  EXPECT_EQ(BtlMain_GetStartTurnSpellCnt(), 1);
  EXPECT_EQ(BtlFin_GetFinMode(), 7);
}

// The enemies' HP factors apply to the first fight only: after a member change the enemies come
// back as they were written back.
TEST_F(BtlSceneTest, EnemyHpFactorIsNotAppliedAgainAfterAMemberChange) {
  encounter();
  BtlDlvr_SetEnmyOffsetHP(0.9f, 0.9f, 0.9f, 0.9f);
  Btl_Init();
  for (int i = 0; i < kFrameCap && Btl_GetTurnCnt() == 0; ++i) Btl_Main();
  ASSERT_EQ(Btl_GetTurnCnt(), 1);
  BtlHeadlessInput::SetCommand(5);
  for (int i = 0; i < kFrameCap && Btl_GetStartMode() != 1; ++i) Btl_Main();
  ASSERT_EQ(Btl_GetStartMode(), 1);
  const int written = BtlDlvr_GetPartyEnmyInfo(0)->info.prm.hp;
  ASSERT_GT(written, 10);
  for (int i = 0; i < kFrameCap && !BtlAppr_IsAllyShown(); ++i) Btl_Main();
  EXPECT_EQ(BtlMns_GetBtlMns(1, 0)->prm.hp, written);
}

TEST_F(BtlSceneTest, EndlessBattleGoesOnToItsNextFight) {
  put(0, 0, kSmall, 40, 60);
  Btl_SetBtlType(7);
  SetEndlBtlWinsNum(0);
  SynGame_SetMaxWinsNum(0);
  SetEndlBtlMaxWinsNumFg(false);
  Btl_SetBtlAuto(true);
  Btl_Init();
  // The won fight ends with the endless victory and its next fight. Its musical effect has no
  // clock to run out on here: it is cut short, as its end is waited for.
  for (int i = 0; i < kFrameCap && Btl_GetStartMode() != 2; ++i) {
    Btl_Main();
    if (Main::SoundPlayer()->checkPlayMe()) Main::SoundPlayer()->meStop(0);
  }
  EXPECT_EQ(Btl_GetStartMode(), 2);
  EXPECT_TRUE(viewCalled("MnsChangeReset"));
  EXPECT_EQ(GetEndlBtlWinsNum(), 1);
  // The first win beats the stored best of none.
  EXPECT_EQ(SynGame_GetMaxWinsNum(), 1);
  EXPECT_TRUE(GetEndlBtlMaxWinsNumFg());
  // The next fight is lost: the one ally is down when it starts.
  BTLMNS* ally = BtlMns_GetBtlMns(0, 0);
  ally->prm.hp = 0;
  ally->prm.death = 1;
  for (int i = 0; i < kFrameCap && Btl_Main() != 0; ++i) {
    if (Main::SoundPlayer()->checkPlayMe()) Main::SoundPlayer()->meStop(0);
  }
  EXPECT_EQ(Btl_GetState(), 19);
  EXPECT_EQ(BtlDlvr_GetFinMode(), 2);
  EXPECT_EQ(GetEndlBtlWinsNum(), 1);
  // The next fight opened with the new enemies only.
  EXPECT_FALSE(BtlAppr_IsAllyShown());
  EXPECT_TRUE(BtlAppr_IsEnemyShown());
}

TEST_F(BtlSceneTest, PreEmptiveRoll) {
  struct Case {
    int type;
    int mode;
    bool trait;
    int chance;  // 1: two more allies with the pre-emptive traits, giving 72
    std::vector<int> bounds;
    int result;     // -1: either outcome of the roll
    unsigned seed;  // 0: the sequence as it stands; else one whose first draw sits at the bound
  };
  // Seeds whose first draw of 32 is 11 or 12, and whose first draw of 30 is 11 or 12.
  const unsigned k32is11 = 7000021, k32is12 = 5000015, k30is11 = 28000084, k30is12 = 26000078;
  const Case cases[] = {
      {2, 3, true, 0, {}, 0, 0},
      {6, 1, false, 0, {}, 0, 0},
      {0, 3, false, 0, {}, 2, 0},
      {0, 1, false, 1, {32}, 1, 0},
      {0, 1, false, 0, {32}, -1, 0},
      {0, 2, false, 0, {30}, -1, 0},
      {0, 0, false, 0, {}, 0, 0},
      {0, 0, true, 0, {32}, -1, 0},
      // The chances are 12 in 32 (trait and allies) and 12 in 30 (enemies): 11 wins, 12 loses.
      {0, 0, true, 0, {32}, 1, k32is11},
      {0, 0, true, 0, {32}, 0, k32is12},
      {0, 1, false, 0, {32}, 1, k32is11},
      {0, 1, false, 0, {32}, 0, k32is12},
      {0, 2, false, 0, {30}, 3, k30is11},
      {0, 2, false, 0, {30}, 0, k30is12},
      // Mode 2 tries the trait first and the enemies only after it failed.
      {0, 2, true, 0, {32}, 1, k32is11},
      {0, 2, true, 0, {32, 30}, -1, k32is12},
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    put(0, 0, kSmall, 10, 10, c.trait ? std::initializer_list<int>{524} : std::initializer_list<int>{});
    if (c.chance != 0) {
      put(0, 1, kSmall, 10, 10, {24});
      put(0, 2, kSmall, 10, 10, {524});
    }
    BtlDlvr_SetPreAtckUp(c.mode);
    Btl_SetBtlType(c.type);
    BtlEventLog::Reset();
    if (c.seed != 0) SynRnd_SetRandSeed(c.seed);
    std::vector<int> bounds;
    {
      DrawLog log;
      Btl_Init();
      Btl_Main();
      bounds = log.bounds();
    }
    // Only the roll draws in the first frame of a battle without table enemies.
    EXPECT_EQ(bounds, c.bounds) << "type " << c.type << " mode " << c.mode;
    if (c.result >= 0) {
      EXPECT_EQ(Btl_GetPreAtck(), c.result) << "type " << c.type << " mode " << c.mode << " seed " << c.seed;
    }
  }
}

TEST_F(BtlSceneTest, QuickLevelFollowsTheRuleBits) {
  struct Case {
    uint64_t rule;
    int saved;
    int level;
    int max;
    float step;       // frame divisor at that level
    float comboStep;  // the same while a combo runs
    int evtFlag = 0;  // the story flag that opens more levels, 0 none
  };
  const Case cases[] = {{0, 2, 2, 1, 3.0f, 2.0f},
                        {1ull << 32, 2, 0, 1, 1.0f, 1.0f},
                        {1ull << 38, 0, 1, 2, 2.0f, 2.0f},
                        {(1ull << 37) | (1ull << 38), 2, 0, 1, 1.0f, 1.0f},
                        {(1ull << 32) | (1ull << 38), 2, 1, 2, 2.0f, 2.0f},
                        {0, 0, 0, 2, 1.0f, 1.0f, 1811},
                        {0, 0, 0, 3, 1.0f, 1.0f, 1812},
                        {1ull << 38, 0, 1, 2, 2.0f, 2.0f, 1812},
                        {1ull << 37, 0, 0, 1, 1.0f, 1.0f, 1812}};
  for (const Case& c : cases) {
    SynGame_SetEvtBitFlg(1811, 0);
    SynGame_SetEvtBitFlg(1812, 0);
    if (c.evtFlag != 0) SynGame_SetEvtBitFlg(c.evtFlag, 1);
    SynGame_SetBtlQuickLevel(static_cast<signed char>(c.saved));
    Btl_SetRule(c.rule);
    Btl_Init();
    Btl_Main();
    EXPECT_EQ(Btl_GetQuickLevel(), c.level) << c.rule;
    EXPECT_EQ(Btl_GetQuickMaxLevel(), c.max) << c.rule;
    EXPECT_FLOAT_EQ(Btl_GetQuickLevelToFrame(), c.step) << c.rule;
    BtlMain_SetCombo(true);
    EXPECT_FLOAT_EQ(Btl_GetQuickLevelToFrame(), c.comboStep) << c.rule;
    BtlMain_SetCombo(false);
  }
  SynGame_SetEvtBitFlg(1811, 0);
  SynGame_SetEvtBitFlg(1812, 0);
  Btl_SetRule(0);
}

TEST_F(BtlSceneTest, GoldStaysWithinItsRange) {
  Btl_Init();
  EXPECT_EQ(Btl_AddGold(3), 0);
  EXPECT_EQ(Btl_AddGold(-5), 3);
  EXPECT_EQ(Btl_GetGold(), 0);
  Btl_AddGold(999999);
  Btl_AddGold(2000000000);
  EXPECT_EQ(Btl_GetGold(), 999999);
}

TEST_F(BtlSceneTest, ShowAllSetsEachSidesTamerAndPartyAndKeepsStillWhileLocked) {
  encounter();
  BtlDlvr_SetAllyHuman(3, 2);
  BtlDlvr_SetEnmyHuman(4, 1);
  Btl_Init();
  Btl_Main();
  const BTLHUMAN* tamer[2] = {BtlHuman_GetHuman(0), BtlHuman_GetHuman(1)};
  ASSERT_NE(tamer[0]->chr, nullptr);
  ASSERT_NE(tamer[1]->chr, nullptr);
  Btl_SetDispAll(false, true);
  EXPECT_FALSE(tamer[0]->chr->IsDisp());
  EXPECT_TRUE(tamer[1]->chr->IsDisp());
  EXPECT_FALSE(BtlMns_GetDisp(BtlMns_GetBtlMns(0, 0)));
  EXPECT_FALSE(BtlMns_GetDisp(BtlMns_GetBtlMns(0, 1)));
  EXPECT_TRUE(BtlMns_GetDisp(BtlMns_GetBtlMns(1, 0)));
  // Locked, nothing changes.
  Btl_SetDispAllLock(true);
  Btl_SetDispAll(true, false);
  EXPECT_FALSE(tamer[0]->chr->IsDisp());
  EXPECT_TRUE(tamer[1]->chr->IsDisp());
  EXPECT_TRUE(BtlMns_GetDisp(BtlMns_GetBtlMns(1, 0)));
  Btl_SetDispAllLock(false);
  Btl_SetDispAll(true, false);
  EXPECT_TRUE(tamer[0]->chr->IsDisp());
  EXPECT_FALSE(tamer[1]->chr->IsDisp());
  EXPECT_TRUE(BtlMns_GetDisp(BtlMns_GetBtlMns(0, 1)));
  EXPECT_FALSE(BtlMns_GetDisp(BtlMns_GetBtlMns(1, 0)));
}

TEST_F(BtlSceneTest, EnemySetUpByBattleType) {
  // Against a master the enemies come as they are, to be scouted on half their maximum HP.
  Btl_SetBtlType(3);
  BTLMNSINFO& master = put(1, 0, kSmall, 30, 70);
  BtlDlvr_GetPartyEnmyInfo(1)->info.kind = -1;
  Btl_SetBtlEnmyMember();
  EXPECT_EQ(master.sct_value, MnsPrm_GetHpMax(&master.prm, &master.feat));
  EXPECT_NE(master.sct_value, 0);
  EXPECT_EQ(master.sct_rate, 50);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(1)->info.sct_rate, 0) << "an empty slot";

  // Table enemies whose row leaves the sex open take it from the magazine flag.
  romgen::BtlEnmyPrmWriter enemies;
  romgen::EnmyPrmRow row;
  row.kind = kSmall;
  row.step = 1;
  row.sex = 0;
  row.level = 12;
  row.prm = {120, 40, 60, 50, 30, 20};
  enemies.add(row);
  m_files.write("BtlEnmyPrm.bin", enemies.bytes());
  BtlEnmyPrm_Release();
  int read = -1;
  for (int i = 0; i < 100 && read == -1; ++i) read = BtlEnmyPrm_ReadAync();
  ASSERT_EQ(read, 1);
  struct Case {
    int magazine;
    int sex;
  };
  const Case cases[] = {{1, 0}, {2, 1}, {3, 2}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    Btl_SetBtlType(0);
    BtlDlvr_GetPartyEnmyInfo(0)->param_id = 1;
    BtlDlvr_GetStnbyEnmyInfo(2)->param_id = 1;
    BtlDlvr_SetMagazineFlg(c.magazine);
    Btl_SetBtlEnmyMember();
    const BTLMNSINFO& party = BtlDlvr_GetPartyEnmyInfo(0)->info;
    const BTLMNSINFO& standby = BtlDlvr_GetStnbyEnmyInfo(2)->info;
    EXPECT_EQ(party.kind, kSmall) << c.magazine;
    EXPECT_EQ(party.sex, c.sex) << c.magazine;
    EXPECT_EQ(standby.sex, c.sex) << c.magazine;
    // The uid names the place: four times the side plus the slot.
    EXPECT_EQ(party.uid, 4u) << c.magazine;
    EXPECT_EQ(standby.uid, 14u) << c.magazine;
    EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(1)->info.kind, -1) << "no parameter row";
  }
}

TEST_F(BtlSceneTest, ReversedBattleAppliesTheStartingFieldStatusesEnemiesFirst) {
  // Both sides draw the turns of the same field status; the reversed side draws first.
  auto turns = [this](bool reversed, int enemyStatus = 6) {
    BtlDlvr_Init();
    encounter();
    BtlDlvr_GetPartyAllyInfo(0)->info.prm.field_status = 6;
    BtlDlvr_SetEnmyFieldStatus(enemyStatus, 0, 0, 0);
    Btl_SetRule(reversed ? 1ull << 34 : 0);
    SynRnd_SetRandSeed(20270102);
    Btl_Init();
    for (int i = 0; i < kFrameCap && Btl_GetState() != 11; ++i) Btl_Main();
    EXPECT_EQ(Btl_GetState(), 11);
    const std::pair<int, int> got{BtlMns_GetBtlMns(0, 0)->sts.turn[2], BtlMns_GetBtlMns(1, 0)->sts.turn[2]};
    Btl_SetRule(0);
    return got;
  };
  const auto normal = turns(false);
  const auto reversed = turns(true);
  const auto allyAlone = turns(false, 0);
  ASSERT_NE(normal.first, normal.second) << "a seed whose two draws differ";
  EXPECT_EQ(normal.first, allyAlone.first) << "the allies draw first when not reversed";
  EXPECT_EQ(reversed.first, normal.second);
  EXPECT_EQ(reversed.second, normal.first);
}

TEST_F(BtlSceneTest, ReversedBattleBuildsTheEnemiesFirst) {
  EXPECT_TRUE(Btl_IsNotReverse());
  Btl_SetRule(1ull << 34);
  EXPECT_FALSE(Btl_IsNotReverse());
  Btl_SetRule(0);
}

TEST_F(BtlSceneTest, RuleWordTests) {
  struct Case {
    uint64_t rule;
    bool appeal;   // the appeal points are drawn (a judged battle)
    bool hpGauge;  // in an encounter, only the time-up rule draws the HP gauges
  };
  const Case cases[] = {{0, false, false},          {1ull << 22, true, false},  {1ull << 23, true, false},
                        {1ull << 27, false, true},  {1ull << 28, false, true},  {1ull << 21, false, false},
                        {1ull << 24, false, false}, {1ull << 29, false, false}};
  Btl_SetBtlType(0);
  for (const Case& c : cases) {
    EXPECT_EQ(Btl_SetRule(c.rule), 0u);
    EXPECT_EQ(Btl_GetRule(0), c.rule);
    EXPECT_EQ(Btl_IsAppealDrawBtl(), c.appeal) << c.rule;
    EXPECT_EQ(Btl_IsHpGaugeDrawBtl(), c.hpGauge) << c.rule;
    EXPECT_EQ(Btl_SetRule(0), c.rule);
  }
}

TEST_F(BtlSceneTest, TypeTestsFollowTheBattleType) {
  struct Case {
    int type;
    bool enmyUser, encnt, passing, virt, endless, meetAgain, hpGauge;
    bool guide = false;  // the battle sets a guide bit in the game record
  };
  // Type 2 counts as an encounter while its enemies do not come from the peer.
  const Case cases[] = {
      {0, false, true, false, false, false, false, false, true}, {1, false, false, false, false, false, false, false},
      {2, true, true, false, false, false, false, true},   {3, true, false, true, false, false, false, false},
      {4, true, true, true, false, false, false, false},   {5, true, false, false, false, false, false, false},
      {6, true, false, false, true, false, false, true, true},   {7, false, false, false, false, true, false, false, true},
      {8, true, false, false, false, false, false, false}, {9, false, false, false, false, false, false, false},
      {10, false, false, false, false, false, false, false}, {11, false, false, false, false, false, true, false, true},
  };
  Btl_SetRule(0);
  for (const Case& c : cases) {
    Btl_SetBtlType(c.type);
    EXPECT_EQ(Btl_IsEnmyUser(), c.enmyUser) << c.type;
    EXPECT_EQ(Btl_IsEncntBtl(), c.encnt) << c.type;
    EXPECT_EQ(Btl_IsPassing(), c.passing) << c.type;
    EXPECT_EQ(Btl_IsVirtual(), c.virt) << c.type;
    EXPECT_EQ(Btl_IsEndless(), c.endless) << c.type;
    EXPECT_EQ(Btl_IsMeetAgain(), c.meetAgain) << c.type;
    EXPECT_EQ(Btl_IsHpGaugeDrawBtl(), c.hpGauge) << c.type;
    SynGame_SetGuideBitFlg(25, 0);
    Btl_SetGuideBitFlg(25);
    EXPECT_EQ(SynGame_GetGuideBitFlg(25) != 0, c.guide) << c.type;
  }
  SynGame_SetGuideBitFlg(25, 0);
  Btl_SetBtlType(0);
}

// The table loader ends even when no table file is there: the tables stay unloaded.
TEST_F(BtlSceneTest, TableLoaderEndsWithoutItsFiles) {
  BtlDat_ResetStatusTables();
  for (const char* f : {"BtlStsTbl.bin", "BtlStsCancelTbl.bin", "BtlStsOccurTbl.bin", "TaiseiDef.bin"}) m_files.remove(f);
  int r = -1;
  int calls = 0;
  while (r == -1 && calls < kFrameCap) {
    r = Btl_ReadDataTblSync();
    ++calls;
  }
  EXPECT_EQ(r, 1);
  EXPECT_LT(calls, 60);
  EXPECT_EQ(BtlDat_GetStatusInfo(0), nullptr);
}

// Lockstep: the same seed and the same hand-over record give the same draws and the same
// outcome on every run, and the draws are exactly those listed here in every build.
TEST_F(BtlSceneTest, GoldenDrawLog) {
  auto once = [this](std::vector<SynRndDraw>* draws, BTLDLVR* out) {
    BtlDlvr_Init();
    encounter();
    put(0, 2, kSmall, 25, 70, {79, 583});
    put(2, 0, kSmall, 10, 40, {580});
    BtlDlvr_GetPartyEnmyInfo(1)->param_id = 1;
    BtlDlvr_SetEnmyFieldStatus(0, 6, 0, 0);
    BtlEventLog::Reset();
    // The auto battle draws nothing of its own: the draws are the scene's.
    Btl_SetBtlAuto(true);
    SynRnd_SetRandSeed(20261227);
    DrawLog log;
    runBattle();
    *draws = log.draws();
    *out = *BtlDlvr_GetBtlDlvr();
  };
  std::vector<SynRndDraw> first, second;
  BTLDLVR a{}, b{};
  once(&first, &a);
  once(&second, &b);
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof(BTLDLVR)), 0);
  std::string got;
  for (const SynRndDraw& d : first) got += std::to_string(d.bound) + ":" + std::to_string(d.result) + " ";
  EXPECT_EQ(got, kGolden);
}

}  // namespace
