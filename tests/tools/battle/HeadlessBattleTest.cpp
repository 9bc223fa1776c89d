// Whole battles from the hand-over record to the finish mode on the sample bestiary, with the
// battle AI choosing each monster's action.
#include "HeadlessBattle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../../SampleData.h"
#include "Battle/BtlDataTbl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlFin.h"
#include "GameData/SynRnd.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

constexpr int kCap = 20000;

class HeadlessBattleTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-headless-", {"param"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    std::string error;
    ASSERT_TRUE(headless::LoadBattleTables(&error)) << error;
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  struct Run {
    headless::BattleResult result;
    std::vector<SynRndDraw> draws;
    std::vector<headless::TurnReport> actions;
  };

  static void heard(const headless::TurnReport& r, void* user) { static_cast<Run*>(user)->actions.push_back(r); }

  static Run run() {
    Run r;
    SynRnd_StartLog();
    r.result = headless::RunBattle(kCap, heard, &r);
    r.draws = SynRnd_GetLog();
    SynRnd_StopLog();
    return r;
  }

  static std::filesystem::path s_out;
};
std::filesystem::path HeadlessBattleTest::s_out;

TEST_F(HeadlessBattleTest, WildBattlesRunToTheirFinishMode) {
  struct Case {
    int enemies[4];
    uint32_t seed;
  };
  const Case cases[] = {{{1, 2, 0, 0}, 1}, {{3, 0, 0, 0}, 2}, {{4, 5, 6, 0}, 3}, {{25, 0, 0, 0}, 4}};
  for (const Case& c : cases) {
    headless::BattleSetup s;
    std::copy(std::begin(c.enemies), std::end(c.enemies), s.enemyRows);
    s.seed = c.seed;
    headless::SetUpWildBattle(s);
    const Run r = run();
    ASSERT_TRUE(r.result.finished) << c.seed;
    EXPECT_TRUE(r.result.finMode == 1 || r.result.finMode == 2) << c.seed << " gave " << r.result.finMode;
    EXPECT_FALSE(r.actions.empty());
    EXPECT_EQ(BtlDlvr_GetTurnCnt(), r.result.turns);
    for (const headless::TurnReport& a : r.actions) {
      EXPECT_GE(a.damage, 0);
      EXPECT_LE(a.turn, r.result.turns);
    }
    // The side that lost has no monster left standing after the last action.
    const headless::TurnReport& last = r.actions.back();
    EXPECT_EQ(last.targetHp, 0) << c.seed;
    // The battle end kept its record, and a victory paid out its rewards.
    const BTLENDINFO* end = BtlFin_GetBtlEndInfo();
    EXPECT_EQ(end->turn, r.result.turns + 1) << c.seed;
    if (r.result.finMode == 1) {
      EXPECT_EQ(end->enemy_hp_rate, 0) << c.seed;
      EXPECT_GT(end->exp, 0) << c.seed;
      EXPECT_GT(end->gold, 0) << c.seed;
    } else {
      EXPECT_EQ(end->ally_hp_rate, 0) << c.seed;
    }
  }
}

TEST_F(HeadlessBattleTest, TheSameSeedGivesTheSameBattle) {
  headless::BattleSetup s;
  s.seed = 99;
  headless::SetUpWildBattle(s);
  const Run a = run();
  headless::SetUpWildBattle(s);
  const Run b = run();
  ASSERT_TRUE(a.result.finished);
  EXPECT_EQ(a.draws, b.draws);
  EXPECT_EQ(a.result.frames, b.result.frames);
  EXPECT_EQ(a.result.turns, b.result.turns);
  EXPECT_EQ(a.actions.size(), b.actions.size());
}

// Both devices of an online duel compute the same battle: the peer sees the parties swapped
// and processes its enemies first, and draws exactly the same numbers.
TEST_F(HeadlessBattleTest, NormalAndReversedPeerDrawTheSame) {
  headless::BattleSetup s;
  s.allyRows[0] = 10;
  s.allyRows[1] = 3;
  s.allyRows[2] = 0;
  s.enemyRows[0] = 11;
  s.enemyRows[1] = 4;
  s.seed = 20261227;
  headless::SetUpDuel(s, false);
  const Run mine = run();
  headless::SetUpDuel(s, true);
  const Run peer = run();
  ASSERT_TRUE(mine.result.finished);
  ASSERT_TRUE(peer.result.finished);
  EXPECT_GT(mine.draws.size(), 10u);
  EXPECT_EQ(mine.draws, peer.draws);
  EXPECT_EQ(mine.result.turns, peer.result.turns);
  // One side's victory is the other's defeat.
  EXPECT_EQ(mine.result.finMode + peer.result.finMode, 3);
}

}  // namespace
