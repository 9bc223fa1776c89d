/*
 * Drives the battle overlay through its public calls and reads the result back from the nodes of
 * the command menu scene. Each test first sets global battle state such as rule bits, battle type,
 * seated monsters or speed level, then builds the overlay with make and steps it with updates.
 * Expected waits are therefore counted in updates, not in seconds. The scene lasts for the whole
 * test while several overlays may be built into it one after another. The global state outlives a
 * test, so the fixture and some tests put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMainState.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/FighterFixture.h"
#include "Corvane/Battle/Menu/Object/HpMpBar.h"
#include "Corvane/Battle/Menu/Object/On3D.h"
#include "Corvane/Menu/MonsterPlateFixture.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/SteadyClock.h"
#include "tovix2d/renderer/TextureCache.h"

namespace {

using Corvane::Battle::Menu::Object::On3D;

// Judged battle whose final round belongs to turn count 4, the fifth round, since the count starts
// at zero.
constexpr uint64_t kRuleFinalAtFive = 1ull << 22;
// This rule brings up the team HP gauges.
constexpr uint64_t kRuleTimeUp = 1ull << 28;
// Judged battles without a final round this turn.
constexpr uint64_t kRuleFinalAtTen() { return 1ull << 23; }

// Loads the command menu scene, whose node_root the overlay works on.
class CommandScene final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/battle_menu/kz_menu_command.ccreator"; }
};

// Fixture holding one scene and at most one current overlay. Building the overlay is left to the
// tests, because the battle state has to be set before it.
class BattleOverlayTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    // A fatal assertion in a helper only returns from that helper, so the wrapper is needed to
    // stop here as well.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battle-overlay-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    clearMonsters();
    // Rule 0 and type 0 are the plain battle that the tests start from.
    Btl_SetRule(0);
    Btl_SetBtlType(0);
    SynGame_SetEvtBitFlg(1812, 1);  // three speeds
    layout = Tovix2dEx::createNode<CommandScene>();
    scene->addChild(layout.get());
  }
  void TearDown() override {
    // Tests that loop over cases drop the overlay themselves, so it may be gone already. Otherwise
    // its points are cleared while it still exists, and it goes before the layout it works on.
    if (hud) hud->resetJudgePoints();
    hud.reset();
    layout->removeFromParent();
    clearMonsters();
    Btl_SetRule(0);
    Btl_SetBtlType(0);
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  // Empties the four sides with four slots each, and the party records of both teams, so that no
  // monster of an earlier test or case is counted or named.
  static void clearMonsters() {
    for (int side = 0; side < 4; ++side) {
      for (int slot = 0; slot < 4; ++slot) *BtlMns_GetBtlMns(side, slot) = BTLMNS{};
    }
    for (int slot = 0; slot < 4; ++slot) {
      *BtlDlvr_GetPartyAllyInfo(slot) = BTLDLVR_PARTY{};
      *BtlDlvr_GetPartyEnmyInfo(slot) = BTLDLVR_PARTY{};
    }
  }
  // With a maximum of 100, the HP given is also the percentage the gauge shows. Sides 0 and 1
  // fight; side 3 holds the enemy's standby monsters.
  static BTLMNS& fighter(int side, int slot, int hp) {
    BTLMNS& m = seatFighter(side, slot);
    m.prm.hpmax = 100;
    m.prm.hp = static_cast<int16_t>(hp);
    return m;
  }
  // Replaces the current overlay, but the scene stays the same, so nodes added by an earlier
  // overlay can still be in it.
  void make() {
    hud = On3D::create();
    hud->setup(&Tovix2dEx::child(layout->nodeTree(), "node_root"), layout.get());
  }
  tovix2d::Node& node(const std::string& name) { return Tovix2dEx::child(layout->nodeTree(), "node_root", name); }
  tovix2d::Label& label(const std::string& parent, const std::string& name) {
    // An empty parent name searches from node_root directly.
    tovix2d::Node& root = parent.empty() ? Tovix2dEx::child(layout->nodeTree(), "node_root") : node(parent);
    return Tovix2dEx::child<tovix2d::Label>(root, name);
  }
  // The six digits the first display of the side shows, "?" for a question mark.
  std::string digits(int side) {
    const char* colour = side == 0 ? "blue" : "red";
    tovix2d::Node& display = node(side == 0 ? "node_judge_point_blue_01" : "node_judge_point_red_01");
    std::string out;
    // A digit is recognised by its texture: the cache returns the same object for the same path,
    // so comparing pointers is enough. Index 10 stands for the question mark, and a sprite that
    // matches no picture stays "-", which makes a comparison fail visibly.
    for (int i = 1; i <= 6; ++i) {
      auto& sprite = Tovix2dEx::child<tovix2d::Sprite>(display, "spr_judge_num_0" + std::to_string(i));
      char shown = '-';
      for (int d = 0; d <= 10; ++d) {
        const std::string file = std::string("2D/textures/num_judge_") + colour + "_" +
                                 (d == 10 ? std::string("question") : std::to_string(d)) + ".png";
        if (sprite.getTexture() != nullptr && sprite.getTexture() == tovix2d::TextureCache::getInstance()->addImage(file)) {
          shown = d == 10 ? '?' : static_cast<char>('0' + d);
        }
      }
      out += shown;
    }
    return out;
  }
  // One step is an overlay update followed by a scene frame. The waits in the tests are counted in
  // these steps.
  void updates(int n) {
    for (int i = 0; i < n; ++i) {
      hud->update();
      frame();
    }
  }
  // The turn count is global and has no way back here, so a test that needs turn count 3 must run
  // before anything has gone past it. Callers wrap this in ASSERT_NO_FATAL_FAILURE, as the
  // assertion only leaves this function.
  static void toTurn(int n) {
    ASSERT_LE(Btl_GetTurnCnt(), n) << "turns only count up";
    while (Btl_GetTurnCnt() < n) Btl_IncTurnCnt();
  }

  tovix2d::RefPtr<CommandScene> layout;
  std::shared_ptr<On3D> hud;
};

TEST_F(BattleOverlayTest, FourEnemiesAreNamedOnLabelsOneFiveThreeSeven) {
  for (int slot = 0; slot < 4; ++slot) fighter(1, slot, 50);
  make();
  std::string shown;
  // Collects the numbers of the visible labels in rising order, so this checks which labels are
  // used but not which enemy has which.
  for (int i = 1; i <= 7; ++i) {
    if (label("node_ms_name", "lab_list_ms_name0" + std::to_string(i)).isVisible()) shown += std::to_string(i);
  }
  EXPECT_EQ(shown, "1357");
}

// Fewer enemies take the labels of their own layout, slot 0 first.
TEST_F(BattleOverlayTest, OneToThreeEnemiesAreNamedOnTheirLayoutsLabels) {
  struct Case {
    int enemies;
    std::vector<int> labels;  // in slot order
    int large;                // the slot of a monster of body size 2, or -1
  };
  // Two enemies normally take labels 1 and 4. A large one in slot 0 changes that to 2 and 7, a
  // large one in slot 1 to 1 and 6.
  const Case cases[] = {{1, {2}, -1}, {2, {1, 4}, -1}, {2, {2, 7}, 0}, {2, {1, 6}, 1}, {3, {1, 6, 4}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemies);
    SCOPED_TRACE(c.large);
    clearMonsters();
    // Every slot gets its own kind, 1 for slot 0 and so on, so that the name on a label tells
    // which slot it belongs to.
    for (int slot = 0; slot < c.enemies; ++slot) fighter(1, slot, 50).info->kind = static_cast<int16_t>(1 + slot);
    // The size feature makes the body size 2 without the kinds' data.
    if (c.large >= 0) BtlMns_GetBtlMns(1, c.large)->info->optional_feat.newFeat = 29;
    make();
    std::vector<int> shown;
    for (int i = 1; i <= 7; ++i) {
      if (label("node_ms_name", "lab_list_ms_name0" + std::to_string(i)).isVisible()) shown.push_back(i);
    }
    // The visible labels were gathered in rising order while the table is in slot order, such as
    // 1, 6, 4 for three enemies, hence the sorted copy. The loop below then checks the order by
    // name.
    std::vector<int> sorted = c.labels;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shown, sorted);
    for (size_t slot = 0; slot < c.labels.size(); ++slot) {
      EXPECT_EQ(label("node_ms_name", "lab_list_ms_name0" + std::to_string(c.labels[slot])).getString(),
                Corvane::Ui::Utils::getMonsterName(static_cast<int>(1 + slot)))
          << "slot " << slot;
    }
    hud.reset();
  }
}

// The command time of a timed duel: two places, red in its last third, "∞" without the rule.
TEST_F(BattleOverlayTest, TheCommandTimeTurnsRedInItsLastThird) {
  struct Case {
    uint64_t rule;
    int elapsedMs;  // the half second keeps the whole seconds shown clear of the test's own time
    std::string text;
    bool red;
  };
  // With a limit of 30 seconds, 4.5 elapsed leave 25.5, shown as 25 in white. 24.5 elapsed leave
  // 5.5, which is below 10 and so red, padded to two places. 40 elapsed are past the limit and
  // stop at 0.
  const Case cases[] = {{1ull << 27, 4500, "25", false},
                        {1ull << 27, 24500, " 5", true},
                        {1ull << 27, 40000, " 0", true},
                        {0, 24500, "\xE2\x88\x9E", false}};
  Btl_SetBtlType(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsedMs);
    Btl_SetRule(c.rule);
    BtlMainDetail::state().cmdLimit = BtlMainDetail::CmdLimit{};
    BtlMainDetail::state().cmdLimit.limit = 30.0f;
    // Moving the start into the past stands in for waiting.
    BtlMainDetail::state().cmdLimit.start = tovix2d::SteadyClock::now() - std::chrono::milliseconds(c.elapsedMs);
    make();
    updates(1);
    tovix2d::Label& time = label("node_farm_time", "lab_value");
    EXPECT_EQ(time.getString(), c.text);
    // The colour is only checked where a limit runs.
    if (c.rule != 0) {
      EXPECT_EQ(time.getTextColor(), c.red ? tovix2d::Color4B(255, 56, 56, 255) : tovix2d::Color4B(255, 255, 255, 255));
    }
    hud.reset();
  }
  // The limit is global state, which TearDown does not reset.
  BtlMainDetail::state().cmdLimit = BtlMainDetail::CmdLimit{};
}

TEST_F(BattleOverlayTest, JudgePointsCountUpInAboutFifteenFramesAndStopAtTheCap) {
  Btl_SetRule(kRuleFinalAtTen());
  make();
  hud->addJudgePoint(0, 10);
  updates(1);
  EXPECT_EQ(digits(0), "000010");
  // 300 points rise by 20 an update: one update shows 20, and fourteen more reach 300. The 10
  // points above were complete after a single update.
  hud->addJudgePoint(1, 300);
  updates(1);
  EXPECT_EQ(digits(1), "000020");
  updates(14);
  EXPECT_EQ(digits(1), "000300");
  hud->addJudgePoint(0, 999999);
  // getJudgePoint gives the full total at once, while the digits still count towards it.
  EXPECT_EQ(hud->getJudgePoint(0), 999999);
  hud->addJudgePoint(0, 5);
  EXPECT_EQ(hud->getJudgePoint(0), 999999);
  hud->resetJudgePoints();
  EXPECT_EQ(hud->getJudgePoint(0), 0);
  EXPECT_EQ(digits(0), "000000");
}

TEST_F(BattleOverlayTest, TheJudgeResultCountsBothSidesWithOneStep) {
  Btl_SetRule(kRuleFinalAtTen());
  make();
  hud->addJudgePoint(0, 30);
  hud->addJudgePoint(1, 500);
  // Twenty updates are more than a count-up takes, so the displays rest at 30 and 500 before the
  // result starts over from zero.
  updates(20);
  hud->startJudgeResult();
  EXPECT_FALSE(hud->isJudgeResultDone());
  // The result clip (at least 62 frames), then the count-up by steps of 9 (500 / 60 + 0.9);
  // the frame's own point counting takes a step as well.
  int frames = 0;
  while (digits(1) == "000500" && frames++ < 200) updates(1);
  // The first value seen may be one step or two, so the test asks for a multiple of 9 and not for
  // 9 itself. Both sides must show the same value as long as neither has reached its total.
  const int first = std::stoi(digits(1));
  EXPECT_GT(first, 0);
  EXPECT_EQ(first % 9, 0);
  EXPECT_EQ(std::stoi(digits(0)), first);
  while (digits(0) != "000030" && frames++ < 200) updates(1);
  // Blue goes 9, 18, 27 and then stops at 30 on its fourth step, when red is at 36. Had each side
  // a step of its own size, red would not be on a multiple of 9 here.
  EXPECT_LT(std::stoi(digits(1)), 500) << "the smaller side finishes first";
  EXPECT_EQ(std::stoi(digits(1)) % 9, 0);
  // The bound ends the loop if the result never finishes, so the check below fails instead of the
  // test hanging.
  for (int i = 0; i < 400 && !hud->isJudgeResultDone(); ++i) updates(1);
  EXPECT_TRUE(hud->isJudgeResultDone());
  EXPECT_EQ(digits(1), "000500");
}

TEST_F(BattleOverlayTest, InAGaugeBattleTheOpeningWaitsForBothGauges) {
  Btl_SetRule(kRuleTimeUp);
  fighter(0, 0, 100);
  fighter(1, 0, 100);
  make();
  EXPECT_TRUE(node("node_hp_bar_blue").isVisible());
  // The overlay was built with the gauge at 100 HP, so the opening finds a difference and has to
  // move the gauge before it may call back.
  BtlMns_GetBtlMns(1, 0)->prm.hp = 40;  // the enemy lost HP since
  int opened = 0;
  hud->screenIn([&opened] { ++opened; });
  int frames = 0;
  for (; frames < 200 && opened == 0; ++frames) updates(1);
  EXPECT_EQ(opened, 1);
  // The 0.3 s clip, then five frames of wait and 0.06 a frame from 1.0 down to 0.4.
  EXPECT_GE(frames, 9 + 5 + 10);
  // Further updates must not call back a second time.
  updates(5);
  EXPECT_EQ(opened, 1);
}

// A gauge moves by 0.06 a frame to its target, one step each frame, falling or rising.
TEST_F(BattleOverlayTest, AGaugeMovesBySixHundredthsAFrame) {
  // An unchanged opening calls back one update after its clip ends; a changing gauge waits
  // five frames from there before rising and one more before falling.
  Btl_SetRule(kRuleTimeUp);
  // This first part measures the opening without any HP change. Its length in updates, base, is
  // what the waits of the two cases are added to.
  fighter(0, 0, 100);
  fighter(1, 0, 100);
  make();
  int opened = 0;
  hud->screenIn([&opened] { ++opened; });
  int base = 0;
  while (opened == 0 && base < 200) {
    updates(1);
    ++base;
  }
  hud.reset();
  struct Case {
    int before, after;
    float emptyAtEnd;
    int wait;
  };
  // The scale of node_empty is the missing share of HP: falling from 100 to 40 takes it from 0.0
  // to 0.6, and rising from 40 to 100 takes it from 0.6 back to 0.0.
  for (const Case& c : {Case{100, 40, 0.6f, 6}, Case{40, 100, 0.0f, 5}}) {
    SCOPED_TRACE(c.before);
    Btl_SetRule(kRuleTimeUp);
    fighter(0, 0, 100);
    fighter(1, 0, c.before);
    make();
    // The HP changes between make and screenIn, so the bar still starts at the old value.
    BtlMns_GetBtlMns(1, 0)->prm.hp = static_cast<int16_t>(c.after);
    hud->screenIn([] {});
    // The newest bar: a bar of an earlier overlay stays in the scene it was built into.
    tovix2d::Node& place = Tovix2dEx::child(node("node_hp_bar_red"), "node_hp_bar");
    ASSERT_FALSE(place.getChildren().empty());
    tovix2d::Node& empty = Tovix2dEx::child(*place.getChildren().back(), "node_empty");
    // Keeps the start value and every later change, so a gauge resting in one place adds nothing.
    // Updates are counted from 1 for firstChange, which leaves 0 free to mean no change yet.
    std::vector<float> shown{empty.getScaleX()};
    int firstChange = 0;
    for (int i = 0; i < 200; ++i) {
      updates(1);
      if (empty.getScaleX() != shown.back()) {
        shown.push_back(empty.getScaleX());
        if (firstChange == 0) firstChange = i + 1;
      }
    }
    EXPECT_EQ(firstChange, base + c.wait);
    // A way of 0.6 in steps of 0.06 is ten changes, plus the start value makes eleven entries.
    ASSERT_EQ(shown.size(), 11u) << "ten steps between 1.0 and 0.4";
    const float step = c.after < c.before ? 0.06f : -0.06f;
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i] - shown[i - 1], step, 1e-4) << i;
    EXPECT_NEAR(shown.back(), c.emptyAtEnd, 1e-4);
    hud.reset();
  }
}

TEST_F(BattleOverlayTest, AWipedOutSideShowsAnEmptyGauge) {
  Btl_SetRule(kRuleTimeUp);
  fighter(0, 0, 100);
  make();
  auto* bar = dynamic_cast<Corvane::Battle::Menu::Object::HpMpBar*>(
      Tovix2dEx::child(node("node_hp_bar_red"), "node_hp_bar").getChildren().front());
  ASSERT_NE(bar, nullptr);
  // Nobody is seated on side 1, so the bar itself is hidden and only its place remains.
  EXPECT_FALSE(bar->isVisible()) << "no enemy: no maximum HP to divide by";
  auto* blue = dynamic_cast<Corvane::Battle::Menu::Object::HpMpBar*>(
      Tovix2dEx::child(node("node_hp_bar_blue"), "node_hp_bar").getChildren().front());
  ASSERT_NE(blue, nullptr);
  EXPECT_TRUE(blue->isVisible());
}

TEST_F(BattleOverlayTest, TheFinalRoundRunsAfterTheGaugesOfTurnCountFourAndHidesThePoints) {
  ASSERT_NO_FATAL_FAILURE(toTurn(3));
  // Both rule bits are set, so the same opening has gauges and, when the turn comes, the final
  // round.
  Btl_SetRule(kRuleFinalAtFive | kRuleTimeUp);
  fighter(0, 0, 100);
  fighter(1, 0, 100);
  make();
  EXPECT_EQ(digits(0), "000000");
  int opened = 0;
  hud->screenIn([&opened] { ++opened; });
  updates(40);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(digits(0), "000000") << "no final round in turn count 3";

  ASSERT_NO_FATAL_FAILURE(toTurn(4));
  // The overlay is closed and opened again instead of rebuilt, since the final round belongs to an
  // opening. The twenty updates let the closing run out first.
  hud->screenOut(nullptr);
  updates(20);
  hud->screenIn([&opened] { ++opened; });
  int frames = 0;
  for (; frames < 300 && opened == 1; ++frames) updates(1);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(digits(0), "??????");
  // The callback comes only after the sequence, so the opening takes at least 49 updates.
  EXPECT_GE(frames, 17 + 32) << "the sequence's two waits";

  // Once hidden, a later opening does not run it again.
  hud->screenOut(nullptr);
  updates(20);
  hud->screenIn([&opened] { ++opened; });
  for (frames = 0; frames < 300 && opened == 2; ++frames) updates(1);
  // Less than the first wait of the sequence alone, so it cannot have run.
  EXPECT_LT(frames, 17);

  // Points earned while hidden count on but stay question marks.
  hud->addJudgePoint(0, 10);
  updates(2);
  EXPECT_EQ(hud->getJudgePoint(0), 10);
  EXPECT_EQ(digits(0), "??????");
}

TEST_F(BattleOverlayTest, TheFieldStatusLineShowsWhileTurnsRemainAndWidensItsFrame) {
  make();
  tovix2d::Node& line = node("node_field_status");
  EXPECT_FALSE(line.isVisible());
  // The width before any text is set serves as the measure for the widened frame.
  const float before = Tovix2dEx::child(line, "spr_deco").getContentSize().width;
  hud->setFieldStatus(219, 3);
  EXPECT_TRUE(line.isVisible());
  const std::string text = Tovix2dEx::child<tovix2d::Label>(line, "lab_txt").getString();
  EXPECT_NE(text.find("3 more rounds"), std::string::npos) << text;
  EXPECT_GT(Tovix2dEx::child(line, "spr_deco").getContentSize().width, before);
  // No turns left hides the line.
  hud->setFieldStatus(219, 0);
  EXPECT_FALSE(line.isVisible());
}

TEST_F(BattleOverlayTest, ASpeedTapAtLevelTwoGoesBackToZero) {
  Btl_SetQuickLevel(2, false);
  make();
  // Levels 0, 1 and 2 show the default, double and triple node. The tap goes to the node of the
  // current level, and the level after 2 is 0.
  EXPECT_TRUE(node("node_battle_speed").getChildByName("node_triple")->isVisible());
  tapNode(*node("node_battle_speed").getChildByName("node_triple"));
  EXPECT_EQ(Btl_GetQuickLevel(), 0);
  EXPECT_TRUE(node("node_battle_speed").getChildByName("node_default")->isVisible());
  tapNode(*node("node_battle_speed").getChildByName("node_default"));
  EXPECT_EQ(Btl_GetQuickLevel(), 1);
  // The speed level is global and TearDown leaves it alone, so normal speed is put back here.
  Btl_SetQuickLevel(0, false);
}

TEST_F(BattleOverlayTest, TheRoundTextByBattleType) {
  struct Case {
    int type;
    uint64_t rule;
    std::string farm;
  };
  for (const Case& c : {Case{6, 0, "\xE2\x88\x9E"}, Case{2, 1ull << 22, ""}}) {
    Btl_SetBtlType(c.type);
    Btl_SetRule(c.rule);
    make();
    EXPECT_FALSE(label("", "lab_round_default").isVisible());
    EXPECT_TRUE(node("node_farm_round").isVisible());
    if (!c.farm.empty()) {
      EXPECT_EQ(label("node_farm_round", "lab_value").getString(), c.farm);
    } else {
      char want[16];
      // The limit is asked from the game instead of being fixed in the table. It is capped at 99,
      // and a single digit gets a leading space.
      std::snprintf(want, sizeof(want), "%2d", std::min(BtlMain_GetLimitTurn(), 99));
      EXPECT_EQ(label("node_farm_round", "lab_value").getString(), want);
    }
    hud.reset();
  }
  Btl_SetBtlType(0);
  Btl_SetRule(0);
  // The plain battle counts rounds from 1 while the turn count starts at 0, so count 4 reads as
  // round 5. Capping the count at 98 before adding 1 keeps the number at 99 or below.
  make();
  // The word is the sample battle prompts' (group 1, file 1, number 40).
  EXPECT_EQ(label("", "lab_round_default").getString(), "Round " + std::to_string(std::min(Btl_GetTurnCnt(), 98) + 1));
  EXPECT_TRUE(label("", "lab_round_default").isVisible());
  // The turns left and their caption stay away from the round.
  EXPECT_FALSE(node("node_farm_round").isVisible());
}

// With the online speed display, only the level's online node shows and the speed button stays
// hidden; a stored level the rule does not allow starts at normal speed.
TEST_F(BattleOverlayTest, TheOnlineSpeedDisplayShowsOnlyItsLevel) {
  struct Case {
    uint64_t rule;
    int stored;
    int level;
  };
  // Bit 38 allows level 1 but not 2, and bit 37 does not allow level 1 either. A level that is not
  // allowed is also written back as 0, as the check on Btl_GetQuickLevel shows.
  for (const Case& c : {Case{1ull << 38, 1, 1}, Case{1ull << 38, 2, 0}, Case{1ull << 37, 1, 0}}) {
    SCOPED_TRACE(c.stored);
    SCOPED_TRACE(c.rule);
    Btl_SetRule(c.rule);
    Btl_SetQuickLevel(c.stored, false);
    make();
    const char* const online[3] = {"node_default_network", "node_double_network", "node_triple_network"};
    for (int l = 0; l < 3; ++l) EXPECT_EQ(node("node_battle_speed").getChildByName(online[l])->isVisible(), l == c.level) << l;
    const char* const buttons[3] = {"node_default", "node_double", "node_triple"};
    EXPECT_FALSE(node("node_battle_speed").getChildByName(buttons[c.level])->isVisible());
    EXPECT_EQ(Btl_GetQuickLevel(), c.level);
    hud.reset();
  }
  Btl_SetQuickLevel(0, false);
}

// The team gauge counts the standby monsters unless rule bit 25 leaves them out.
TEST_F(BattleOverlayTest, TheTeamGaugeCountsTheStandbyUnlessTheRuleLeavesThemOut) {
  struct Case {
    uint64_t rule;
    float empty;
  };
  // Together the fighter and the standby monster have 120 of 200 HP, so 0.4 is empty. Without the
  // standby it is 100 of 100 and nothing is empty.
  for (const Case& c : {Case{kRuleTimeUp, 0.4f}, Case{kRuleTimeUp | (1ull << 25), 0.0f}}) {
    SCOPED_TRACE(c.rule);
    clearMonsters();
    Btl_SetRule(c.rule);
    fighter(0, 0, 100);
    fighter(1, 0, 100);
    fighter(3, 0, 20);
    make();
    tovix2d::Node& place = Tovix2dEx::child(node("node_hp_bar_red"), "node_hp_bar");
    ASSERT_FALSE(place.getChildren().empty());
    // The last child is the bar of the overlay just built, as the bar of the first case may still
    // be there.
    EXPECT_NEAR(Tovix2dEx::child(*place.getChildren().back(), "node_empty").getScaleX(), c.empty, 1e-4);
    hud.reset();
  }
}

// The judge point displays and the HP gauges show only in the battles that use them; the second
// displays come with the closing frame.
TEST_F(BattleOverlayTest, JudgeDisplaysAndGaugesShowOnlyInTheirBattles) {
  struct Case {
    uint64_t rule;
    bool judged;
    bool gauges;
  };
  for (const Case& c : {Case{0, false, false}, Case{kRuleFinalAtTen(), true, false}, Case{kRuleTimeUp, false, true}}) {
    SCOPED_TRACE(c.rule);
    Btl_SetRule(c.rule);
    make();
    EXPECT_EQ(node("node_judge_point_blue_01").isVisible(), c.judged);
    EXPECT_EQ(node("node_judge_point_red_01").isVisible(), c.judged);
    EXPECT_FALSE(node("node_judge_point_blue_02").isVisible());
    EXPECT_EQ(node("node_hp_bar_blue").isVisible(), c.gauges);
    EXPECT_EQ(node("node_hp_bar_red").isVisible(), c.gauges);
    // Closing is what brings up the second displays, and only in a judged battle. The updates
    // afterwards let the closing run before the overlay is dropped.
    hud->screenOut(nullptr);
    EXPECT_EQ(node("node_judge_point_blue_02").isVisible(), c.judged);
    EXPECT_EQ(node("node_judge_point_red_02").isVisible(), c.judged);
    updates(20);
    hud.reset();
  }
}

// Hiding the info leaves the name of an enemy that is gone as it was.
TEST_F(BattleOverlayTest, HidingTheInfoTouchesOnlyTheNamesOfEnemiesStillThere) {
  fighter(1, 0, 50);
  fighter(1, 1, 50);
  make();
  // Two enemies of normal size are named on labels 1 and 4, so the second label belongs to slot 1.
  tovix2d::Label& first = label("node_ms_name", "lab_list_ms_name01");
  tovix2d::Label& second = label("node_ms_name", "lab_list_ms_name04");
  ASSERT_TRUE(first.isVisible());
  ASSERT_TRUE(second.isVisible());
  // The enemy goes after its name was shown, so its label is still visible when the info is
  // hidden.
  BtlMns_GetBtlMns(1, 1)->exist = 0;
  hud->setInfoVisible(false);
  EXPECT_FALSE(first.isVisible());
  EXPECT_TRUE(second.isVisible());
  EXPECT_FALSE(label("", "lab_round_default").isVisible());
}

// Free and online battles open with their own screen frame.
TEST_F(BattleOverlayTest, TheScreenFrameClipByBattleType) {
  struct Case {
    int type;
    const char* clip;
  };
  for (const Case& c : {Case{0, "i_screen_area01"}, Case{2, "i_screen_area02"}, Case{6, "i_screen_area02"}}) {
    SCOPED_TRACE(c.type);
    Btl_SetBtlType(c.type);
    make();
    hud->screenIn([] {});
    // The clip has to be on node_screen as soon as screenIn returns, before any update.
    EXPECT_TRUE(layout->animationManager()->hasAnimationClip(&node("node_screen"), c.clip));
    EXPECT_TRUE(node("node_screen").isVisible());
    updates(20);
    hud.reset();
  }
  Btl_SetBtlType(0);
}

}  // namespace
