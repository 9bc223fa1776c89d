#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "Battle/Communication.h"
#include "Battle/ItemTbl.h"
#include "BattleView/BattleMain.h"
#include "BattleFixture.h"
#include "GameData/Item.h"
#include "GameData/MnsPrm.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "romgen/ItemTblWriter.h"
#include "romgen/LevelUpTblWriter.h"

namespace {

// The battle end and its rewards over monsters copied into battle from the hand-over record.
class BtlFinTest : public BattleTest {
protected:
  void TearDown() override {
    Communication::Finalize();
    MnsPrm_ReleaseLevelUpTbl();
    BattleTest::TearDown();
  }

  static void enterBattle() { BtlMns_CopyDlvrToMns(); }

  // Experience type 0: level n from 100 x (n - 1).
  void loadLevels() {
    romgen::LevelUpTblWriter levels;
    romgen::LevelUpTblWriter::Row exp{};
    for (int l = 0; l < 100; ++l) exp[static_cast<std::size_t>(l)] = l * 100;
    levels.add(exp);
    m_files.write("LevelUpTbl.bin", levels.bytes());
    ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  }

  // Runs the ending of a finish mode; what BtlFin_Main answered last.
  static int runEnding(uint8_t mode, int* frames = nullptr) {
    BtlFin_InitStaticVariable();
    BtlFin_SetFinMode(mode);
    BtlFin_Init();
    for (int frame = 0; frame < 100; ++frame) {
      const int r = BtlFin_Main();
      if (frames != nullptr) *frames = frame + 1;
      if (r != 0) return r;
    }
    ADD_FAILURE() << "the ending of mode " << int(mode) << " never ended";
    return 0;
  }
};

TEST_F(BtlFinTest, EveryEndingLeavesItsFinalFinishMode) {
  put(0, 0, kOther, 30, 30);
  put(1, 0, kOther, 0, 30).prm.death = 1;
  enterBattle();
  struct Case {
    uint8_t mode;
    uint8_t final;
    int firstStep;
  };
  const Case cases[] = {{1, 1, 2},  {2, 2, 3},  {3, 3, 4},  {5, 5, 5},  {6, 1, 10}, {7, 7, 6},  {8, 7, 7},
                        {9, 1, 8},  {10, 2, 9}, {11, 3, 11}, {12, 1, 12}, {13, 6, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    EXPECT_EQ(BtlFin_FirstStep(c.mode), c.firstStep);
    EXPECT_EQ(runEnding(c.mode), 1);
    EXPECT_EQ(BtlFin_GetFinMode(), c.final);
    EXPECT_EQ(BtlFin_FinalFinMode(c.mode), c.final);
  }
  // A victory in a duel, a passing battle or a virtual battle goes to the duel's victory page.
  for (int type : {2, 3, 4, 6}) {
    Btl_SetBtlType(type);
    EXPECT_EQ(BtlFin_FirstStep(1), 14) << type;
  }
  Btl_SetBtlType(7);
  EXPECT_EQ(BtlFin_FirstStep(1), 15);
  Btl_SetBtlType(1);
  EXPECT_EQ(BtlFin_FirstStep(0), 0);
  EXPECT_EQ(BtlFin_FirstStep(14), 0);
  EXPECT_EQ(runEnding(14), 1) << "a mode without an ending still ends";
}

// Each ending shows its own text of the battle messages (group 1, file 0).
TEST_F(BtlFinTest, EachEndingShowsItsMessage) {
  put(0, 0, kOther, 30, 30);
  put(1, 0, kOther, 0, 30).prm.death = 1;
  enterBattle();
  struct Case {
    uint8_t mode;
    int type;
    int message;
  };
  // Defeat, escape, the three ways of giving up, a duel's victory and defeat, and the judge.
  const Case cases[] = {{2, 1, 3}, {3, 1, 2}, {11, 1, 15}, {12, 1, 14}, {13, 1, 16},
                        {1, 2, 11}, {2, 2, 12}, {9, 1, 11}, {10, 1, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " in type " + std::to_string(c.type));
    Btl_SetBtlType(c.type);
    D2BtlOpenWndMsgData(0, 0, 0, false, 0, 0);
    EXPECT_EQ(runEnding(c.mode), 1);
    int group = -1, file = -1, number = -1;
    D2BtlGetLastWndMsg(&group, &file, &number, nullptr);
    EXPECT_EQ(group, 1);
    EXPECT_EQ(file, 0);
    EXPECT_EQ(number, c.message);
  }
  Btl_SetBtlType(1);
}

// The music stops at once, but fades over 15 frames before a judged ending; a member change
// leaves it playing.
TEST_F(BtlFinTest, TheBattleMusicStopsByTheEnding) {
  put(0, 0, kOther, 30, 30);
  put(1, 0, kOther, 0, 30).prm.death = 1;
  enterBattle();
  static std::vector<int> fades;
  const auto kept = g_battleHooks.bgmSubStop;
  g_battleHooks.bgmSubStop = [](int fade) { fades.push_back(fade); };
  struct Case {
    uint8_t mode;
    std::vector<int> fades;
  };
  // The first stop of each ending (the judge's page stops the music once more when it shows).
  const Case cases[] = {{1, {0}}, {2, {0}}, {5, {0}}, {6, {15}}, {9, {15}}, {10, {15}}, {7, {}}, {8, {}}};
  for (const Case& c : cases) {
    fades.clear();
    runEnding(c.mode);
    if (fades.size() > 1) fades.resize(1);
    EXPECT_EQ(fades, c.fades) << int(c.mode);
  }
  g_battleHooks.bgmSubStop = kept;
}

// The wiped-out party's message stays 60 frames; a duel's banner runs 62 calls before its page.
TEST_F(BtlFinTest, TheWipedOutMessageAndTheDuelBannerTakeTheirFrames) {
  put(0, 0, kOther, 30, 30);
  put(1, 0, kOther, 0, 30).prm.death = 1;
  enterBattle();
  int change = 0, wipedOut = 0, duelDefeat = 0, defeat = 0;
  runEnding(7, &change);
  runEnding(8, &wipedOut);
  EXPECT_LT(change, 60);
  EXPECT_GE(wipedOut, 60);
  runEnding(2, &defeat);
  Btl_SetBtlType(2);
  runEnding(2, &duelDefeat);
  Btl_SetBtlType(1);
  EXPECT_LT(defeat, 62);
  EXPECT_GE(duelDefeat, 62);
}

TEST_F(BtlFinTest, GivingUpTogetherOnlineShowsOwnGivingUpAndEndsAsBothGaveUp) {
  put(0, 0, kOther, 30, 30);
  enterBattle();
  Btl_SetBtlType(2);
  Communication::Initialize();
  EXPECT_EQ(BtlFin_FirstStep(13), 11);
  EXPECT_EQ(runEnding(13), 1);
  EXPECT_EQ(BtlFin_GetFinMode(), 6);
  EXPECT_EQ(BtlFin_FirstStep(1), 14) << "a duel victory has no result page";
}

TEST_F(BtlFinTest, EndlessVictoryGoesOnToTheNextFight) {
  put(0, 0, kOther, 30, 30);
  enterBattle();
  Btl_SetBtlType(7);
  int frames = 0;
  EXPECT_EQ(runEnding(1, &frames), 2);
  EXPECT_EQ(BtlFin_GetFinMode(), 1);
  // The blur's 46 frames run between the victory and the next fight.
  EXPECT_GE(frames, 46);
  Btl_SetBtlType(1);
  int ordinary = 0;
  runEnding(1, &ordinary);
  EXPECT_LT(ordinary, 46);
}

// The victory poses of a duel and of an endless battle show a party whose forced camera is
// 151 at twice the camera's scale; another forced camera keeps the scale of its large monster.
TEST_F(BtlFinTest, AForcedCamera151PartyIsPosedTwiceAsLarge) {
  constexpr int kForced = 6;
  constexpr int kOtherForced = 7;
  romgen::EnmyKindRow forced = kind(1, 6);
  forced.camera.fill(151);
  forced.forceCamera = 1;
  romgen::EnmyKindRow otherForced = forced;
  otherForced.camera.fill(152);
  loadKinds({{kOther, kind(2, 0)}, {kForced, forced}, {kOtherForced, otherForced}});
  struct Case {
    int type;
    int kindNo;
    float scale;
  };
  const Case cases[] = {{2, kForced, 2.0f}, {7, kForced, 2.0f}, {2, kOtherForced, 1.0f}, {7, kOther, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " with kind " + std::to_string(c.kindNo));
    BtlDlvr_Init();
    put(0, 0, c.kindNo, 30, 30);
    enterBattle();
    Btl_SetBtlType(c.type);
    BtlCam_SetAnimScale(1.0f);
    BtlFin_InitStaticVariable();
    BtlFin_SetFinMode(1);
    BtlFin_Init();
    // The endless blur later shows its own still camera: the pose's scale is the largest seen.
    float posed = 0.0f;
    for (int frame = 0; frame < 100 && BtlFin_Main() == 0; ++frame) posed = std::max(posed, BtlCam_GetAnimScale());
    EXPECT_FLOAT_EQ(posed, c.scale);
  }
  Btl_SetBtlType(1);
}

// The ending loads the upper screen's message-window layout and lets it go when it ends.
TEST_F(BtlFinTest, TheEndingHoldsTheUpperMessageLayoutUntilItEnds) {
  put(0, 0, kOther, 30, 30);
  enterBattle();
  std::vector<std::u16string> loaded;
  std::vector<uint32_t> unloaded;
  BattleMain::Services s;
  s.loadLayout = [&loaded](const char16_t* path) {
    loaded.emplace_back(path);
    return static_cast<uint32_t>(loaded.size() + 40);
  };
  s.unloadLayout = [&unloaded](uint32_t handle) { unloaded.push_back(handle); };
  BattleMain view;
  view.SetServices(s);
  for (uint8_t mode : {2, 3}) {
    SCOPED_TRACE(int(mode));
    loaded.clear();
    unloaded.clear();
    BtlFin_InitStaticVariable();
    BtlFin_SetFinMode(mode);
    BtlFin_Init();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], u"rom:/data/Layout/field/up_message_windows.arc");
    EXPECT_TRUE(unloaded.empty()) << "held while the ending runs";
    int r = 0;
    for (int frame = 0; frame < 100 && r == 0; ++frame) r = BtlFin_Main();
    EXPECT_EQ(r, 1);
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0], 41u);
    BtlFin_Rele();
    EXPECT_EQ(unloaded.size(), 1u) << "a second release lets nothing go twice";
  }
}

// The battle view's two services of a join: the question, answered by the case, and the
// sequence after the join, which takes a few frames and records the monster it placed.
struct JoinServices {
  int answer = 1;
  int asked = 0;
  int question[3] = {};
  std::vector<uint32_t> placed;

  BattleMain::Services services() {
    BattleMain::Services s;
    s.askJoin = [this](int group, int file, int number, std::function<void(int)> reply) -> std::shared_ptr<void> {
      ++asked;
      question[0] = group;
      question[1] = file;
      question[2] = number;
      reply(answer);
      return std::make_shared<int>(0);
    };
    s.makeJoinSequence = [this](uint32_t uid, Corvane::Menu::Manager*) -> std::function<bool()> {
      auto frames = std::make_shared<int>(0);
      return [this, uid, frames] {
        if (++*frames < 3) return false;
        placed.push_back(uid);
        return true;
      };
    };
    return s;
  }
};

// A won battle whose last fallen enemy gets up: the question, and on yes the monster is kept
// and goes through the sequence after a join; on no nothing joins.
TEST_F(BtlFinTest, AMonsterThatGetsUpJoinsOnlyWhenThePlayerSaysYes) {
  for (int answer : {1, 2}) {
    SCOPED_TRACE(answer);
    put(0, 0, kOther, 30, 30);
    BTLMNSINFO& e = put(1, 0, kOther, 0, 30);
    e.prm.death = 1;
    e.always_getup = 1;
    e.sct_rate = 255;
    enterBattle();
    BtlDlvr_SetGetupFlag(1);
    BtlSct_InitStart();
    BtlMns_GetBtlMns(1, 0)->prm.death = 1;
    BtlMns_SetEnemyLastDead(BtlMns_GetBtlMns(1, 0));
    JoinServices join;
    join.answer = answer;
    BattleMain view;
    view.SetServices(join.services());
    const int kept = SynGame_GetMonsterNum();
    EXPECT_EQ(runEnding(1), 1);
    EXPECT_EQ(join.asked, 1);
    EXPECT_EQ(join.question[0], 1);
    EXPECT_EQ(join.question[1], 2);
    EXPECT_EQ(join.question[2], 12);
    if (answer == 1) {
      ASSERT_EQ(SynGame_GetMonsterNum(), kept + 1);
      ASSERT_EQ(join.placed.size(), 1u);
      EXPECT_EQ(join.placed[0], BtlSct_GetScoutMnsUID());
      EXPECT_NE(SynGame_GetMonsterInfo(join.placed[0]), nullptr);
    } else {
      EXPECT_EQ(SynGame_GetMonsterNum(), kept);
      EXPECT_TRUE(join.placed.empty());
    }
  }
}

// Without anyone to ask (no view) a monster that gets up does not join.
TEST_F(BtlFinTest, WithoutAViewTheGetUpQuestionIsDeclined) {
  put(0, 0, kOther, 30, 30);
  BTLMNSINFO& e = put(1, 0, kOther, 0, 30);
  e.prm.death = 1;
  e.always_getup = 1;
  enterBattle();
  BtlDlvr_SetGetupFlag(1);
  BtlMns_SetEnemyLastDead(BtlMns_GetBtlMns(1, 0));
  const int kept = SynGame_GetMonsterNum();
  EXPECT_EQ(runEnding(1), 1);
  EXPECT_EQ(SynGame_GetMonsterNum(), kept);
}

// A scouted monster is named and placed through the same sequence before the battle ends.
TEST_F(BtlFinTest, AScoutedMonsterGoesThroughTheSequenceAfterAJoin) {
  put(0, 0, kOther, 30, 30);
  put(1, 0, kOther, 30, 30);
  enterBattle();
  BtlSct_InitStart();
  BtlSct_SetSctMns(BtlMns_GetBtlMns(1, 0));
  JoinServices join;
  BattleMain view;
  view.SetServices(join.services());
  EXPECT_EQ(runEnding(4), 1);
  ASSERT_EQ(join.placed.size(), 1u);
  EXPECT_NE(join.placed[0], 0u);
  EXPECT_EQ(join.placed[0], BtlSct_GetScoutMnsUID());
  EXPECT_EQ(join.asked, 0) << "a scouted monster is not asked";
  EXPECT_EQ(BtlFin_GetFinMode(), 4);
}

TEST_F(BtlFinTest, PartyShareFollowsTheLivingPartySize) {
  struct Case {
    int monsters;
    int total;
    int share;
  };
  // 10 / 1 + 0.9 and 10 / 3 + 0.9, truncated.
  const Case cases[] = {{1, 10, 10}, {3, 10, 4}, {2, 7, 4}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monsters);
    BtlDlvr_Init();
    for (int i = 0; i < c.monsters; ++i) put(0, i, kOther, 30, 30);
    enterBattle();
    ASSERT_EQ(BtlMns_GetAlivePrtySize(0), c.monsters);
    EXPECT_EQ(BtlFin_CalcPartyExp(c.total), c.share);
  }
  EXPECT_EQ(BtlFin_CalcStandbyExp(10, BTL_EXP_MODE_NORMAL), 2);
  EXPECT_EQ(BtlFin_CalcStandbyExp(13, BTL_EXP_MODE_REDUCED), 2);
}

TEST_F(BtlFinTest, VictoryRewardsCountDefeatedEnemiesAndMultiplyByFineAndCombo) {
  put(0, 0, kOther, 30, 30);
  for (int slot = 0; slot < 3; ++slot) {
    BTLMNSINFO& e = put(1, slot, kOther, 0, 30);
    e.exp = 4;
    e.gold = 10;
    e.gold_extra = slot == 0 ? 5 : -50;
    e.prm.death = slot < 2 ? 1 : 0;  // the third still stands
  }
  enterBattle();
  struct Case {
    int fine;
    bool combo;
    uint64_t rule;
    BtlFinRewards expected;
  };
  const Case cases[] = {
      {0, false, 0, {8, 25, 8}},
      {1, false, 0, {16, 50, 16}},
      {0, true, 0, {16, 50, 16}},
      {2, true, 0, {32, 100, 32}},
      {0, false, 0x8000 | 0x2000, {40, 250, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fine * 10 + c.combo);
    BtlDlvr_SetFineCount(c.fine);
    Btl_SetRule(c.rule);
    const BtlFinRewards r = BtlFin_CalcVictoryRewards(c.combo);
    EXPECT_EQ(r.partyExp, c.expected.partyExp);
    EXPECT_EQ(r.gold, c.expected.gold);
    EXPECT_EQ(r.total, c.expected.total);
  }
}

// The gold trait's bonus counts on the whole sum and the cap of 999,999 comes after it.
TEST_F(BtlFinTest, GoldIsCappedAfterTheTraitBonus) {
  put(0, 0, kOther, 30, 30, {53});
  for (int slot = 0; slot < 3; ++slot) {
    BTLMNSINFO& e = put(1, slot, kOther, 0, 30);
    e.gold = 30000;
    e.prm.death = 1;
  }
  enterBattle();
  struct Case {
    uint64_t rule;
    int gold;
  };
  // 90,000 and a fifth of it; ten times that, 1,080,000, is cut back to the cap.
  const Case cases[] = {{0, 108000}, {0x8000, 999999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Btl_SetRule(c.rule);
    EXPECT_EQ(BtlFin_CalcVictoryRewards(false).gold, c.gold);
  }
  Btl_SetRule(0);
}

TEST_F(BtlFinTest, VictoryStoresItsRewardsAndAddsTheGold) {
  put(0, 0, kOther, 30, 30);
  BTLMNSINFO& e = put(1, 0, kOther, 0, 30);
  e.exp = 6;
  e.gold = 33;
  e.prm.death = 1;
  enterBattle();
  const int before = Btl_GetGold();
  EXPECT_EQ(runEnding(1), 1);
  EXPECT_EQ(BtlFin_GetBtlEndInfo()->gold, 33);
  EXPECT_EQ(BtlFin_GetBtlEndInfo()->exp, 6);
  EXPECT_EQ(Btl_GetGold(), before + 33);
  EXPECT_EQ(BtlFin_GetBtlEndInfo()->dead_enemy_kind[0], kOther);
  EXPECT_EQ(BtlFin_GetBtlEndInfo()->turn, Btl_GetTurnCnt() + 1);
}

// The end record names the kind of every enemy slot at 0 HP, fallen or not; a member change
// fills no record; the guide bits name the enemies' data sizes.
TEST_F(BtlFinTest, EndRecordKindsAtZeroHpGuideBitsAndNoRecordForAMemberChange) {
  put(0, 0, kOther, 30, 30);
  put(1, 0, kOther, 0, 30);  // at 0 HP, its fall not yet played
  put(1, 1, kMedium, 10, 30);
  put(1, 2, kLarge, 10, 30);
  enterBattle();
  for (int bit : {27, 28, 29}) SynGame_SetGuideBitFlg(bit, 0);
  EXPECT_EQ(runEnding(5), 1);
  EXPECT_EQ(BtlFin_GetBtlEndInfo()->dead_enemy_kind[0], kOther);
  EXPECT_EQ(BtlFin_GetBtlEndInfo()->dead_enemy_kind[1], 0);
  EXPECT_TRUE(SynGame_GetGuideBitFlg(27)) << "a middle enemy";
  EXPECT_TRUE(SynGame_GetGuideBitFlg(28)) << "a large enemy";
  EXPECT_FALSE(SynGame_GetGuideBitFlg(29)) << "no giant";
  for (uint8_t mode : {7, 8}) {
    BtlFin_InitStaticVariable();
    BtlFin_GetBtlEndInfo()->turn = 77;
    BtlFin_SetFinMode(mode);
    BtlFin_Init();
    EXPECT_EQ(BtlFin_GetBtlEndInfo()->turn, 77) << int(mode);
    BtlFin_Rele();
  }
}

TEST_F(BtlFinTest, EndInfoRatesSumThePartyWithItsStandby) {
  BTLMNSINFO& a = put(0, 0, kOther, 10, 30);
  a.prm.mp = 20;
  BTLMNSINFO& b = put(2, 0, kOther, 5, 30);
  b.prm.mp = 9;
  BTLMNSINFO& e = put(1, 0, kOther, 0, 30);
  e.prm.mp = 5;
  e.prm.death = 1;
  enterBattle();
  EXPECT_EQ(runEnding(5), 1);
  const BTLENDINFO* end = BtlFin_GetBtlEndInfo();
  EXPECT_EQ(end->ally_hp_rate, 25);  // 15 of 60
  EXPECT_EQ(end->ally_mp_rate, 72);  // 29 of 40, truncated
  EXPECT_EQ(end->enemy_hp_rate, 0);
  EXPECT_EQ(end->enemy_mp_rate, 25);
  EXPECT_EQ(end->ally_size_num[0] + end->ally_size_num[1], 2);
}

TEST_F(BtlFinTest, DropRollsByRarity) {
  struct Case {
    int rarity;
    bool steal;
    bool rare;
    uint64_t rule;
    std::vector<int> bounds;  // the draws it takes
    int alwaysOrNever;        // 1 always, 0 never, -1 decided by the draw
  };
  const Case cases[] = {
      {0, false, false, 0, {}, 1},       {0, false, true, 0, {}, 1},      {7, false, false, 0, {}, 0},
      {7, false, true, 0, {}, 0},        {7, false, false, 0x10000, {}, 1}, {7, false, true, 0x10000, {}, 0},
      {1, false, false, 0, {8}, -1},     {6, false, true, 0, {256}, -1},  {0, true, false, 0, {}, 0},
      {7, true, false, 0, {}, 0},        {8, true, false, 0, {}, 1},      {2, true, false, 0, {16}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rarity * 100 + c.steal * 10 + c.rare);
    Btl_SetRule(c.rule);
    // A roll decided by its draw runs many times, so the draws next to the threshold come up.
    const int rolls = c.alwaysOrNever >= 0 ? 1 : 400;
    for (int roll = 0; roll < rolls; ++roll) {
      DrawLog log;
      const bool got = BtlFin_DropRoll(c.rarity, c.steal, c.rare);
      EXPECT_EQ(log.bounds(), c.bounds);
      if (c.alwaysOrNever >= 0) {
        EXPECT_EQ(got, c.alwaysOrNever == 1);
      } else {
        ASSERT_EQ(log.draws().size(), 1u);
        const int v = log.draws()[0].result;
        ASSERT_EQ(got, c.steal ? v < 4 : v == 0) << "draw " << v;
      }
    }
  }
}

TEST_F(BtlFinTest, CarriedItemDropsSurelyAndTheDropFlagGatesEverything) {
  put(0, 0, kOther, 30, 30);
  BTLMNSINFO& e = put(1, 0, kOther, 0, 30);
  e.prm.death = 1;
  e.item = 12;
  BTLMNSINFO& f = put(1, 1, kOther, 0, 30);
  f.prm.death = 1;
  f.drop[0] = {13, 0};
  BTLMNSINFO& g = put(1, 2, kOther, 0, 30);
  g.drop[0] = {14, 0};  // standing: pays nothing after a victory
  enterBattle();
  uint16_t list[5];
  BtlDlvr_SetDropItemFlag(true);
  EXPECT_EQ(BtlFin_DecideDrops(list), 2);
  EXPECT_EQ(list[0], 12);
  EXPECT_EQ(list[1], 13);
  EXPECT_EQ(list[2], 0);
  EXPECT_EQ(BtlFin_CalcDropItem(list, false), 3);
  BtlDlvr_SetDropItemFlag(false);
  EXPECT_EQ(BtlFin_DecideDrops(list), 0);
  EXPECT_EQ(BtlFin_CheckItem(BtlMns_GetBtlMns(1, 0), false), 0);
}

// With one room left in the equipment bag the first equipment drop takes it and the next is
// skipped; other items still drop.
TEST_F(BtlFinTest, EquipmentDropsStopWhenTheBagIsFull) {
  romgen::ItemTblWriter items(32);
  romgen::ItemRow equipment;
  equipment.category = 7;
  items.set(20, equipment);
  items.set(21, romgen::ItemRow{});
  m_files.write("ItemTbl.bin", items.bytes());
  ASSERT_TRUE(Item_ReadItemTbl(0));
  ASSERT_TRUE(SynGame_IsEquip(20));
  put(0, 0, kOther, 30, 30);
  for (int slot = 0; slot < 3; ++slot) {
    BTLMNSINFO& e = put(1, slot, kOther, 0, 30);
    e.prm.death = 1;
    e.item = static_cast<uint16_t>(slot < 2 ? 20 : 21);
  }
  enterBattle();
  BtlDlvr_SetDropItemFlag(true);
  struct Row {
    int pieces;
    std::vector<uint16_t> drops;
  };
  for (const Row& r : {Row{98, {20, 20, 21}}, Row{99, {20, 21}}, Row{100, {21}}}) {
    SCOPED_TRACE(r.pieces);
    EQUIP_INFO* bag = SynGame_GetGameData()->equip;
    for (int i = 0; i < 100; ++i) bag[i].uid = i < r.pieces ? static_cast<uint32_t>(i + 1) : 0;
    uint16_t list[5];
    const int n = BtlFin_DecideDrops(list);
    EXPECT_EQ(std::vector<uint16_t>(list, list + n), r.drops);
  }
  Item_ReleaseItemTbl();
}

// A settled battle pays its gold twice while fine days are left, and uses one of them up.
TEST_F(BtlFinTest, CompensationDoublesTheGoldOnAFineDay) {
  put(0, 0, kOther, 30, 30);
  BTLMNSINFO& e = put(1, 0, kOther, 0, 30);
  e.gold = 40;
  enterBattle();
  for (const int fine : {0, 2}) {
    SCOPED_TRACE(fine);
    SynGame_SetGold(500);
    BtlDlvr_SetFineCount(fine);
    BtlFin_AddCompensationWithBonus();
    EXPECT_EQ(BtlDlvr_GetGold(), fine > 0 ? 580 : 540);
    EXPECT_EQ(BtlDlvr_GetFineCount(), fine > 0 ? fine - 1 : 0);
  }
  BtlDlvr_SetFineCount(0);
}

TEST_F(BtlFinTest, SkillPointsStopAt999AndTheShownGainIsWhatWasKept) {
  BTLMNSINFO& a = put(0, 0, kOther, 30, 30);
  a.skill_num = 10;  // (10 x 10 + 4) / 5 = 20 points a level
  a.prm.skill_point = 990;
  enterBattle();
  BTLMNS* m = BtlMns_GetBtlMns(0, 0);
  BtlDlvr_ClearLevelUpFg();
  LevelUpAbilityPoint(m, 10, 11, true);
  EXPECT_EQ(m->prm.skill_point, 999);
  EXPECT_EQ(m->skill_point_add, 9);
  EXPECT_EQ(m->prm.level, 11);
  EXPECT_EQ(m->lvup_cnt, 1);

  m->prm.skill_point = 100;
  LevelUpAbilityPoint(m, 11, 13, false);
  EXPECT_EQ(m->prm.skill_point, 140);
  EXPECT_EQ(m->skill_point_add, 40);
  EXPECT_EQ(m->prm.level, 13);
}

TEST_F(BtlFinTest, KeptMonstersShareTheVictoryExceptTheAsleepAndTheLineUp) {
  loadLevels();
  const unsigned awake = SynGame_AddMonster(kOther, 0);
  const unsigned asleep = SynGame_AddMonster(kOther, 0);
  const unsigned inParty = SynGame_AddMonster(kOther, 0);
  SynGame_GetMonsterInfo(asleep)->sleep_flg = 1;
  ASSERT_GE(SynGame_AddParty(inParty), 0);
  for (unsigned uid : {awake, asleep, inParty}) SynGame_GetMonsterInfo(uid)->prm.exp = 0;
  BtlFin_AddKeptMonsterExp(1600, BTL_EXP_MODE_NORMAL);  // (1600 + 15) / 16 = 100 each
  const MONSTER_INFO* a = SynGame_GetMonsterInfo(awake);
  EXPECT_EQ(a->prm.exp, 100);
  EXPECT_EQ(a->prm.level, 2);
  EXPECT_EQ(a->prm.next_exp, 200);
  EXPECT_EQ(SynGame_GetMonsterInfo(asleep)->prm.exp, 0);
  EXPECT_EQ(SynGame_GetMonsterInfo(inParty)->prm.exp, 0);
  BtlFin_AddKeptMonsterExp(2400, BTL_EXP_MODE_REDUCED);  // (2400 + 23) / 24 = 100
  EXPECT_EQ(a->prm.exp, 200);
  EXPECT_EQ(a->prm.level, 3);
}

TEST_F(BtlFinTest, DeadStandbyGainsOnlyWithoutTheResultScreen) {
  loadLevels();
  put(0, 0, kOther, 30, 30);
  put(2, 0, kOther, 30, 30);
  put(2, 1, kOther, 0, 30).prm.death = 1;
  enterBattle();
  BtlFin_ApplyVictoryExp(0, 80);
  EXPECT_EQ(BtlMns_GetBtlMns(2, 0)->prm.exp, 10) << "(80 + 7) / 8";
  EXPECT_EQ(BtlMns_GetBtlMns(2, 1)->prm.exp, 0);
  BtlFin_AddMonsterExp(nullptr, nullptr, 80, false, BTL_EXP_MODE_NORMAL);
  EXPECT_EQ(BtlMns_GetBtlMns(2, 0)->prm.exp, 20);
  EXPECT_EQ(BtlMns_GetBtlMns(2, 1)->prm.exp, 10);
  EXPECT_EQ(BtlMns_GetBtlMns(0, 0)->prm.exp, 80) << "one party monster of size 1";
  EXPECT_EQ(BtlFin_CalcStandbyExp(80, BTL_EXP_MODE_NORMAL), 10);
  EXPECT_EQ(BtlFin_CalcStandbyExp(80, BTL_EXP_MODE_REDUCED), 7) << "(80 + 11) / 12";
}

}  // namespace
