/*
 * Tests the battle result screen, from a single monster plate with its experience gauge up to the
 * whole screen with numbers, growth window, bonus, items and touch input. Party records are
 * written to side 0 of the battle table first; then either makePlate() builds a lone plate or
 * openScreen() pushes the screen on a menu manager. Gauges move by explicit updates on a lone
 * plate and by step() on the screen. The level table written in SetUp gives the tests round
 * numbers to count with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/FighterFixture.h"
#include "Corvane/Battle/Menu/Result/Main.h"
#include "Corvane/Battle/Menu/Result/Monster.h"
#include "Corvane/Battle/Menu/Result/MonsterGrowth.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateFixture.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MnsPrm.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/LevelUpTblWriter.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/Texture2D.h"

namespace {

using Corvane::Battle::Menu::Result::BonusDisp;
using Corvane::Battle::Menu::Result::Main;
using Corvane::Battle::Menu::Result::Monster;

// Every level spans 100 experience: level L begins at (L - 1) x 100.
int levelExp(int level) { return (level - 1) * 100; }

// The result widgets over the sample scenes, pictures and messages, with kinds 1-5 (experience
// type 0) and a level table of 100 experience per level.
class ResultScreenTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-battle-result-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }

  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    clearSides();
    romgen::LevelUpTblWriter levels;
    romgen::LevelUpTblWriter::Row row{};
    // Index l holds the start of level l + 1, in line with levelExp(): row[1] is 100, the start of
    // level 2.
    for (int l = 0; l < 100; ++l) row[static_cast<size_t>(l)] = l * 100;
    levels.add(row);
    writeParam("LevelUpTbl.bin", levels.bytes());
    // Reads the file written just above, so the order matters; a failed read ends the set-up at
    // once.
    ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
    holder = tovix2d::Node::create();
    scene->addChild(holder.get());
  }
  void TearDown() override {
    plate = nullptr;
    holder->removeFromParent();
    // Only tests that called openScreen() have a manager. Its menus are popped before it leaves
    // the scene.
    if (manager) {
      manager->popAll();
      manager->removeFromParent();
      manager = nullptr;
    }
    MnsPrm_ReleaseLevelUpTbl();
    clearSides();
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }

  static void clearSides() {
    for (int slot = 0; slot < 4; ++slot) {
      *BtlMns_GetBtlMns(0, slot) = BTLMNS{};
      *BtlDlvr_GetPartyAllyInfo(slot) = BTLDLVR_PARTY{};
    }
  }
  // A party monster at the start of `level`, plus `into` experience.
  static BTLMNS& member(int slot, int kind, int level, int into = 0, int plus = 0) {
    BTLMNS& m = seatFighter(0, slot, kind);
    m.prm.level = static_cast<uint8_t>(level);
    // Experience is a running total, not a share of the level: level 3 with 50 into it is 200 + 50
    // = 250.
    m.prm.exp = levelExp(level) + into;
    m.prm.hp = 10;
    m.prm.hpmax = 10;
    // The plus value raises the level limit, which the limit test uses.
    m.info->couple_plus = static_cast<uint8_t>(plus);
    return m;
  }
  // A lone plate for the party monster of slot 0.
  Monster& makePlate(const BTLMNS& m) {
    plate = Monster::create();
    plate->setup(holder.get());
    plate->setMonster(&m);
    plate->setLevel(m.prm.level);
    return *plate;
  }
  // Looks in the plate made last, as emptyScale() does, so after a second makePlate() both read
  // the new plate.
  tovix2d::Node& node(const std::string& name) const { return Tovix2dEx::child(plate->nodeTree(), name); }
  // The bar is drawn by its empty part: 1 is an empty bar and 0 a full one.
  float emptyScale() const { return Tovix2dEx::child(plate->nodeTree(), "node_empty").getScaleX(); }
  int stepsToEnd(Monster& p) {
    int steps = 0;
    // The cap turns a gauge that does not end into a wrong count instead of an endless loop.
    while (!p.isExpGaugeEnd() && steps < 1000) {
      p.updateExpGauge();
      ++steps;
    }
    return steps;
  }
  // The result screen pushed on a menu manager of its own, as the flow pushes it.
  Main& openScreen() {
    // A test may open the screen twice, so the earlier manager is emptied and taken off before a
    // new one is made.
    if (manager) {
      manager->popAll();
      manager->removeFromParent();
    }
    manager = Corvane::Menu::Manager::create();
    scene->addChild(manager.get());
    screen = Main::create();
    manager->push(screen);
    step();
    return *screen;
  }
  // One frame of the game: the manager runs its top menu, then the screen draws.
  void step() {
    // The order counts for input: what a frame reads from touches is seen by the manager only at
    // the following update.
    manager->update();
    frame();
  }

  tovix2d::RefPtr<tovix2d::Node> holder;
  tovix2d::RefPtr<Monster> plate;
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<Main> screen;
};

// A gauge counts in thirtieths of a level, whatever the level's span. The last case starts at
// 50/100 x 30 = 15 and aims at 95/100 x 30 = 28.5, which is rounded up to 29, hence 14 updates.
TEST_F(ResultScreenTest, EveryLevelTakesThirtyGaugeFramesAndAGainEndsOnItsTarget) {
  struct Case {
    int level, into, gain;
    int steps;       // updates until the gauge ends
    int finalLevel;  // shown after them
    float scale;     // the bar's empty part at the end
  };
  const Case cases[] = {
      {2, 50, 0, 1, 2, 1.0f - 16.0f / 30.0f},  // a gain of 0 still moves one thirtieth
      {2, 0, 100, 30, 3, 1.0f},                // ends on the boundary: the new level, empty bar
      {2, 0, 250, 75, 4, 0.5f},                // 30 + 30 + 15
      {2, 50, 45, 14, 2, 1.0f - 29.0f / 30.0f},
  };
  for (const Case& c : cases) {
    BTLMNS& m = member(0, 1, c.level, c.into);
    Monster& p = makePlate(m);
    p.startExpGauge(m.prm.exp, levelExp(c.level), levelExp(c.level + 1), c.gain, c.level, 0);
    // Even a gain of 0 is not over at the start, which is why the first case takes one update.
    EXPECT_FALSE(p.isExpGaugeEnd());
    EXPECT_EQ(stepsToEnd(p), c.steps) << c.level << "+" << c.into << " gain " << c.gain;
    EXPECT_EQ(p.shownLevel(), c.finalLevel) << c.gain;
    EXPECT_EQ(p.isLevelUp(), c.finalLevel > c.level) << c.gain;
    EXPECT_EQ(node("lab_level_up").isVisible(), c.finalLevel > c.level) << c.gain;
    EXPECT_NEAR(emptyScale(), c.scale, 1e-4) << c.gain;
    // One update past the end must change nothing.
    p.updateExpGauge();
    EXPECT_EQ(p.shownLevel(), c.finalLevel) << "an ended gauge stays";
  }
}

TEST_F(ResultScreenTest, AtTheLevelLimitTheBarIsFullAndTheLevelYellowAtOnce) {
  // Limit 50 for plus 0; 100 (the star) for plus 10.
  BTLMNS& m = member(0, 1, 50);
  Monster& p = makePlate(m);
  // A gain of 500 would be five levels, but level 50 is already the limit, so none of it is
  // played.
  p.startExpGauge(m.prm.exp, levelExp(50), levelExp(51), 500, 50, 0);
  EXPECT_TRUE(p.isLevelMax());
  EXPECT_TRUE(p.isExpGaugeEnd()) << "ended before any step";
  // A full bar at the limit is made by hiding the empty part and showing another sprite, not by
  // scaling to 0.
  EXPECT_FALSE(node("node_empty").isVisible());
  EXPECT_TRUE(node("spr_exp02").isVisible());
  const tovix2d::Color3B yellow(255, 255, 0);
  EXPECT_EQ(node("lab_level02").getColor(), yellow);
  EXPECT_EQ(stepsToEnd(p), 0);

  // With plus 10 the monster can still rise from 99, so the gauge runs the usual 30 updates for
  // 100 experience.
  BTLMNS& old = member(0, 1, 99, 0, 10);
  Monster& q = makePlate(old);
  EXPECT_TRUE(node("lab_level02").isVisible());
  EXPECT_FALSE(node("icon_star").isVisible());
  q.startExpGauge(old.prm.exp, levelExp(99), levelExp(100), 100, 99, 0);
  EXPECT_EQ(stepsToEnd(q), 30);
  EXPECT_EQ(q.shownLevel(), 100);
  EXPECT_TRUE(node("icon_star").isVisible()) << "level 100 shows the star";
  EXPECT_FALSE(node("lab_level02").isVisible());
  EXPECT_TRUE(q.isLevelMax());
  // The number is hidden behind the star by now, but its colour is set all the same.
  EXPECT_EQ(node("lab_level02").getColor(), yellow);
}

TEST_F(ResultScreenTest, ALevelWithoutSpanShowsAFullBarAndStillEnds) {
  BTLMNS& m = member(0, 1, 2);
  Monster& p = makePlate(m);
  // The level begins and ends at 500, so its span is 0 and a share of it cannot be computed.
  p.startExpGauge(500, 500, 500, 0, 2, 0);
  EXPECT_NEAR(emptyScale(), 0.0f, 1e-6) << "full, no division by zero";
  EXPECT_EQ(stepsToEnd(p), 1);
  // With a gain it crosses the empty level in one step and goes on with the table's next span.
  Monster& q = makePlate(m);
  q.startExpGauge(200, 200, 200, 55, 3, 0);
  // One update leaves the empty level. The gain of 55 is then measured on a span of 100, where
  // 55/100 x 30 = 16.5 is rounded up to 17.
  EXPECT_EQ(stepsToEnd(q), 1 + 17);
  EXPECT_EQ(q.shownLevel(), 4);
}

// The position inside the level is held between empty and full, whatever the saved value.
TEST_F(ResultScreenTest, ExperienceOutsideTheLevelsSpanKeepsTheBarWithinItsEnds) {
  // Saved experience need not fit the level table; the largest values overflowed the frame
  // and the target when turned to int.
  struct Case {
    int exp, levelExp, nextExp, gain;
    float scale;  // the bar's empty part after start
    int steps;
  };
  const Case cases[] = {
      {2000000000, 0, 1, 0, 0.0f, 1},                // far past the next level: full
      {2147483647, 100, 200, 2147483647, 0.0f, 1},   // the sum passes the int range
      {0, 100, 200, 0, 1.0f, 1},                     // below the level's start: empty
  };
  BTLMNS& m = member(0, 1, 2);
  for (const Case& c : cases) {
    Monster& p = makePlate(m);
    p.startExpGauge(c.exp, c.levelExp, c.nextExp, c.gain, 2, 0);
    EXPECT_NEAR(emptyScale(), c.scale, 1e-6) << c.exp;
    EXPECT_EQ(stepsToEnd(p), c.steps) << c.exp;
    // Checked again after the updates, since the steps as well as the start could push the bar
    // past an end.
    EXPECT_GE(emptyScale(), 0.0f) << c.exp;
    EXPECT_LE(emptyScale(), 1.0f) << c.exp;
  }
}

TEST_F(ResultScreenTest, GainsAndSkillPointsShowOnlyWhatTheLevelUpsBrought) {
  BTLMNS& m = member(0, 1, 2);
  Monster& p = makePlate(m);
  tovix2d::Node& status = node("node_status");
  Corvane::Battle::Menu::Result::LevelUpParam gains;
  // The gains are 1 to 6 by index, so a label showing 6 proves that the last entry reached the
  // intelligence row.
  for (int i = 0; i < 6; ++i) gains.prm[i] = static_cast<int16_t>(i + 1);
  p.dispLevelUpParams(gains);
  EXPECT_FALSE(status.isVisible()) << "no level-up, no gains";

  // Sets by hand what a gauge does when it passes a level, so no gauge has to run here.
  p.setLevelUpFlag(true);
  p.dispLevelUpParams(gains);
  EXPECT_TRUE(status.isVisible());
  EXPECT_FALSE(node("node_skill").isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(node("node_intelligence"), "lab_number").getString(), "6");

  p.dispSkillPoint(0);
  // Turning to the skill page hides the gains even when there are no points to show.
  EXPECT_FALSE(node("node_hp").isVisible());
  EXPECT_FALSE(node("node_skill").isVisible()) << "0 points show no number";
  p.dispSkillPoint(1);
  EXPECT_TRUE(node("node_skill").isVisible()) << "one point is shown";
  p.dispSkillPoint(7);
  EXPECT_TRUE(node("node_skill").isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(node("node_skill"), "lab_number").getString(), "7");
}

// Opens the screen twice: first with no valid monster, where the calls must do nothing, then with
// a living one, a fallen one and one of an unknown kind.
TEST_F(ResultScreenTest, OnlyValidKindsGetPlatesAndADownMonsterGainsNothing) {
  {
    seatFighter(0, 0, 0);
    Main& s = openScreen();
    EXPECT_EQ(s.recordCount(), 0u);
    EXPECT_EQ(s.growth()->getMonster(0), nullptr);
    // With no plates there is no gauge to move, and skipping or showing gains must cope with that
    // too.
    s.startExpGauge(0);
    EXPECT_FALSE(s.isExpGaugeMoving());
    s.skipExpGauge();
    s.dispLevelUpParams();
    EXPECT_FALSE(s.isGetSkillPoint());
  }
  member(0, 1, 2);
  BTLMNS& down = member(1, 2, 2);
  // Both fields are set, as a down monster has the death mark and no HP.
  down.prm.death = 1;
  down.prm.hp = 0;
  member(2, 9, 2);  // kind 9 is not in the table
  Main& s = openScreen();
  ASSERT_EQ(s.recordCount(), 2u);
  Monster* alive = s.growth()->getMonster(0);
  Monster* fallen = s.growth()->getMonster(1);
  ASSERT_NE(alive, nullptr);
  ASSERT_NE(fallen, nullptr);
  EXPECT_EQ(s.growth()->getMonster(2), nullptr);
  // The plates show each monster's own down look, neither greyed nor draggable.
  for (Monster* m : {alive, fallen}) {
    tovix2d::Node& holder = Tovix2dEx::child(m->nodeTree(), "node_monster_plate");
    ASSERT_EQ(holder.getChildren().size(), 1u);
    auto* icon = dynamic_cast<Corvane::Menu::MonsterPlate*>(holder.getChildren().front());
    ASSERT_NE(icon, nullptr);
    tovix2d::Node* size = &icon->sizeNode();
    // Only the fallen monster has the death background; the next check makes sure that its picture
    // is not tinted as well.
    EXPECT_EQ(Tovix2dEx::child(*size, "spr_bg_death").isVisible(), m == fallen);
    EXPECT_EQ(Tovix2dEx::child(*size, "node_monster01").getColor(), tovix2d::Color3B(255, 255, 255));
    EXPECT_FALSE(icon->isEnableDrag());
  }
  // The screen needs some frames before it is enabled; the limit of 60 keeps a stuck opening from
  // hanging the test.
  for (int i = 0; i < 60 && !s.isEnable(); ++i) step();
  ASSERT_TRUE(s.isEnable()) << "the screen runs its frames";
  s.openGrowth(true);
  // Started while the growth window is still on its way in, so the gauges count as moving although
  // no bar has changed yet.
  s.startExpGauge(100);
  EXPECT_TRUE(s.isExpGaugeMoving());
  tovix2d::Node& aliveEmpty = Tovix2dEx::child(alive->nodeTree(), "node_empty");
  // Taken before the step, to show that the first frame leaves the bar alone.
  const float before = aliveEmpty.getScaleX();
  step();
  EXPECT_FLOAT_EQ(aliveEmpty.getScaleX(), before) << "no step while the window still slides in";
  // The plates wait for the window's slide, then step once a frame.
  int frames = 0;
  while (s.isExpGaugeMoving() && frames < 200) {
    step();
    ++frames;
  }
  EXPECT_LT(frames, 200);
  EXPECT_TRUE(fallen->isExpGaugeEnd());
  EXPECT_EQ(fallen->shownLevel(), 2) << "a down monster gains 0";
  // 100 experience is one full level here, so the living monster goes from the start of level 2 to
  // level 3.
  EXPECT_EQ(alive->shownLevel(), 3);
  EXPECT_TRUE(s.isLevelUp());
}

TEST_F(ResultScreenTest, PlatesAfterASlotWithoutAPlateReadTheirOwnMonster) {
  seatFighter(0, 0, 0);  // no valid kind: no plate, so plate 0 is slot 1
  member(1, 1, 2);
  BTLMNS& down = member(2, 2, 2);
  down.prm.death = 1;
  down.prm.hp = 0;
  // The points lie in slot 2 while the plate index is 1. Reading the table by plate index would
  // miss them and look at slot 1 instead.
  down.skill_point_add = 3;
  Main& s = openScreen();
  ASSERT_EQ(s.recordCount(), 2u);
  Monster* alive = s.growth()->getMonster(0);
  Monster* fallen = s.growth()->getMonster(1);
  ASSERT_NE(alive, nullptr);
  ASSERT_NE(fallen, nullptr);
  EXPECT_TRUE(s.isGetSkillPoint()) << "slot 2's points";
  s.startExpGauge(100);
  // Skipping works without the growth window having been opened.
  s.skipExpGauge();
  EXPECT_EQ(alive->shownLevel(), 3);
  EXPECT_EQ(fallen->shownLevel(), 2) << "the down monster of slot 2 gains 0";
}

// Slot 0 goes from 100 to 350 and lands inside level 4. Slot 1 goes from 250 to 500, exactly the
// start of level 6, so reaching a boundary counts as the new level.
TEST_F(ResultScreenTest, SkippingRunsEveryGaugeToItsEnd) {
  member(0, 1, 2);
  member(1, 2, 3, 50);
  Main& s = openScreen();
  s.startExpGauge(250);
  s.skipExpGauge();
  EXPECT_FALSE(s.isExpGaugeMoving());
  EXPECT_TRUE(s.isLevelUp());
  EXPECT_EQ(s.growth()->getMonster(0)->shownLevel(), 4);
  EXPECT_EQ(s.growth()->getMonster(1)->shownLevel(), 6);
  // The gains page takes the level-up label's place.
  tovix2d::Node& first = s.growth()->getMonster(0)->nodeTree();
  EXPECT_TRUE(Tovix2dEx::child(first, "lab_level_up").isVisible());
  s.dispLevelUpParams();
  EXPECT_FALSE(Tovix2dEx::child(first, "lab_level_up").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(first, "node_status").isVisible());
  EXPECT_FALSE(s.isGetSkillPoint()) << "no points gained, no allocation";
  // Written after the screen was opened: the answer comes from the battle record at the time of
  // the call, not from a copy made earlier.
  BtlMns_GetBtlMns(0, 1)->skill_point_add = 4;
  EXPECT_TRUE(s.isGetSkillPoint());
}

TEST_F(ResultScreenTest, NumbersWallAndGrowthWindowFollowTheFlowsCalls) {
  member(0, 1, 2);
  member(1, 2, 3, 50);
  Main& s = openScreen();
  tovix2d::Node& tree = s.nodeTree();
  // Both number nodes contain a label of the same name, so the search starts from the outer node.
  auto value = [&](const char* n) { return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(tree, n), "lab_value").getString(); };
  tovix2d::Node& exp = Tovix2dEx::child(tree, "node_exp");
  tovix2d::Node& gold = Tovix2dEx::child(tree, "node_gold");
  EXPECT_EQ(value("node_exp"), "0");
  EXPECT_EQ(value("node_gold"), "0");
  EXPECT_TRUE(exp.isVisible());
  EXPECT_TRUE(gold.isVisible());
  s.setExp(123);
  s.setGold(45);
  EXPECT_EQ(value("node_exp"), "123");
  EXPECT_EQ(value("node_gold"), "45");
  s.setVisibleExpGold(false);
  EXPECT_FALSE(exp.isVisible());
  EXPECT_FALSE(gold.isVisible());
  s.setVisibleExpGold(true);
  EXPECT_TRUE(exp.isVisible() && gold.isVisible());
  tovix2d::Node& wall = Tovix2dEx::child(tree, "node_wall");
  s.setVisibleWall(false);
  EXPECT_FALSE(wall.isVisible());
  s.setVisibleWall(true);
  EXPECT_TRUE(wall.isVisible());

  // The prompt's clip once the opening has ended.
  for (int i = 0; i < 30 && !s.isOpenAnimEnd(); ++i) step();
  tovix2d::Node& nextTap = Tovix2dEx::child(tree, "node_next_tap");
  EXPECT_TRUE(s.animationManager()->hasAnimationClip(&nextTap, "w_next_tap"));

  // Two plates take the middle two places of the four-place row; a bar starts at the
  // experience over the next level's.
  Monster* first = s.growth()->getMonster(0);
  Monster* second = s.growth()->getMonster(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->getParent()->getName(), "node_status_a02");
  EXPECT_EQ(second->getParent()->getName(), "node_status_a03");
  // Before a gauge starts, the bar shows total experience over the next level's total: 250/300.
  // The share within the level would be 50/100.
  EXPECT_NEAR(Tovix2dEx::child(second->nodeTree(), "node_empty").getScaleX(), 1.0f - 250.0f / 300.0f, 1e-5);

  // The growth window slides in to half a screen left and down of its place, with or without its frame.
  Corvane::Battle::Menu::Result::MonsterGrowth& growth = *s.growth();
  tovix2d::Node& frameNode = Tovix2dEx::child(growth.nodeTree(), "node_window");
  tovix2d::Node& standby = Tovix2dEx::child(growth.nodeTree(), "node_standby");
  tovix2d::Node& root = *growth.getRootNode();
  EXPECT_FALSE(growth.isVisible());
  EXPECT_FALSE(standby.isVisible());
  // Opened without the frame first; the later call with true shows the frame on a window that is
  // already open.
  s.openGrowth(false);
  EXPECT_TRUE(growth.isVisible());
  EXPECT_FALSE(frameNode.isVisible());
  EXPECT_FALSE(growth.isIdle()) << "sliding";
  // The position is checked only once the slide is over, because it changes with each frame until
  // then.
  for (int i = 0; i < 120 && !growth.isIdle(); ++i) step();
  ASSERT_TRUE(growth.isIdle());
  const tovix2d::Size visible = tovix2d::Director::getInstance()->getVisibleSize();
  // The target is worked out from the root's anchor position and the visible size, so the check
  // holds for other screen sizes.
  const tovix2d::Vec2 placed = Corvane::Menu::Base::getRootAnchorPosition(root) - tovix2d::Vec2(visible.width / 2, visible.height / 2);
  EXPECT_NEAR(root.getPositionX(), placed.x, 0.01f);
  EXPECT_NEAR(root.getPositionY(), placed.y, 0.01f);
  s.openGrowth(true);
  EXPECT_TRUE(frameNode.isVisible());
  for (int i = 0; i < 120 && !growth.isIdle(); ++i) step();
  s.dispStandbyLevelUp();
  EXPECT_TRUE(standby.isVisible());
  // With false the window stays visible while it slides out; with true it is hidden without
  // waiting, even in the middle of that slide.
  s.closeGrowth(false);
  EXPECT_FALSE(growth.isIdle()) << "slides out";
  EXPECT_TRUE(root.isVisible());
  s.closeGrowth(true);
  EXPECT_FALSE(root.isVisible()) << "hidden at once";
}

TEST_F(ResultScreenTest, TheLevelUpPagesShowEachSlotsOwnGainsAndPoints) {
  BTLMNS& a = member(0, 1, 2);
  BTLMNS& b = member(1, 2, 2);
  // The two ranges, 1 to 6 and 10 to 15, do not overlap, so a plate that read the other slot would
  // show a wrong number in each row.
  for (int i = 0; i < 6; ++i) {
    a.btlparam.prm[i] = static_cast<uint16_t>(i + 1);
    b.btlparam.prm[i] = static_cast<uint16_t>(10 + i);
  }
  a.skill_point_add = 3;
  Main& s = openScreen();
  s.startExpGauge(100);
  s.skipExpGauge();
  s.dispLevelUpParams();
  // The order must match the index of the gains array: on the second plate, node_agility at index
  // 4 shows 10 + 4 = 14.
  const char* const nodes[6] = {"node_hp", "node_mp", "node_offense", "node_defense", "node_agility", "node_intelligence"};
  for (unsigned j = 0; j < 2; ++j) {
    tovix2d::Node& plate = s.growth()->getMonster(j)->nodeTree();
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(plate, nodes[i]), "lab_number").getString(),
                std::to_string((j == 0 ? 1 : 10) + i))
          << j << " " << nodes[i];
    }
  }
  s.dispSkillPoint();
  tovix2d::Node& skillA = Tovix2dEx::child(s.growth()->getMonster(0)->nodeTree(), "node_skill");
  EXPECT_TRUE(skillA.isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(skillA, "lab_number").getString(), "3");
  // The second monster also rose a level, but its skill_point_add is 0, so no number appears.
  EXPECT_FALSE(Tovix2dEx::child(s.growth()->getMonster(1)->nodeTree(), "node_skill").isVisible()) << "no points";
}

TEST_F(ResultScreenTest, BonusPicturesAndTextsFollowTheKind) {
  member(0, 1, 2);
  Main& s = openScreen();
  tovix2d::Node& banner = Tovix2dEx::child(s.nodeTree(), "node_bonus_01");
  tovix2d::Node& in = Tovix2dEx::child(s.nodeTree(), "anm_i_bonus");
  tovix2d::Node& wait = Tovix2dEx::child(s.nodeTree(), "anm_w_bonus");
  auto& bonusText = Tovix2dEx::child<tovix2d::Label>(s.nodeTree(), "lab_genki_ball");
  EXPECT_FALSE(banner.isVisible());
  // The first field says whether to show the bonus at all; a valid kind next to false has no
  // effect.
  s.dispBonus(BonusDisp{false, 2});
  EXPECT_FALSE(banner.isVisible()) << "a bonus not to be shown changes nothing";

  struct Case {
    int kind;
    const char* picture;
    unsigned short text;
  };
  // Kinds 0 and 1 share a picture and differ only in the text, so both have to be checked.
  const Case cases[] = {{0, "icon_bt_bonus_2.png", 3}, {1, "icon_bt_bonus_2.png", 4}, {2, "icon_bt_bonus_4.png", 5}};
  for (const Case& c : cases) {
    s.dispBonus(BonusDisp{true, c.kind});
    EXPECT_TRUE(banner.isVisible());
    EXPECT_TRUE(in.isVisible());
    EXPECT_FALSE(wait.isVisible());
    // The opening and the waiting clip each have their own sprite. Both must get the picture, or
    // it would change when one takes over from the other.
    for (tovix2d::Node* n : {&in, &wait}) {
      const tovix2d::Texture2D* t = Tovix2dEx::child<tovix2d::Sprite>(*n, "spr_bonus_2").getTexture();
      ASSERT_NE(t, nullptr);
      EXPECT_NE(t->getPath().find(c.picture), std::string::npos) << c.kind << " " << t->getPath();
    }
    EXPECT_EQ(bonusText.getString(), Corvane::Ui::Utils::message(1, 3, c.text));
    // Guards the comparison above, which would also pass if both texts were empty.
    EXPECT_FALSE(bonusText.getString().empty());
  }
  // The in clip runs to its end, then the wait clip loops.
  for (int i = 0; i < 60 && !wait.isVisible(); ++i) step();
  EXPECT_TRUE(wait.isVisible());
  EXPECT_FALSE(in.isVisible());
  // Ending the bonus changes the text; the banner is taken away by closeBonus().
  s.dispBonusEnd();
  EXPECT_EQ(bonusText.getString(), Corvane::Ui::Utils::message(1, 3, 6));
  s.closeBonus();
  EXPECT_FALSE(banner.isVisible());
}

TEST_F(ResultScreenTest, ItemsAreListedByNameThenTheClosingText) {
  member(0, 1, 2);
  Main& s = openScreen();
  s.dispGetItemMessage({1, 2});
  auto& items = Tovix2dEx::child<tovix2d::Label>(s.nodeTree(), "lab_item");
  EXPECT_TRUE(items.isVisible());
  // Names are looked up for the ids in the order given and joined by line breaks, with the closing
  // text on the last line.
  EXPECT_EQ(items.getString(), Corvane::Ui::Utils::getItemName(1) + "\n" + Corvane::Ui::Utils::getItemName(2) + "\n" +
                                   Corvane::Ui::Utils::message(1, 3, 2));
  s.closeWindow();
  EXPECT_FALSE(items.isVisible());

  // A bonus banner still shown goes with the window.
  tovix2d::Node& banner = Tovix2dEx::child(s.nodeTree(), "node_bonus_01");
  s.dispBonus(BonusDisp{true, 0});
  // The item list is opened on top of a bonus that was not closed, and the banner stays until the
  // window closes.
  s.dispGetItemMessage({1});
  ASSERT_TRUE(banner.isVisible());
  s.closeWindow();
  EXPECT_FALSE(banner.isVisible());
  EXPECT_FALSE(Tovix2dEx::child<tovix2d::Label>(s.nodeTree(), "lab_genki_ball").isVisible());
}

// A proceed request is visible after the frame that read the input and is gone after the next
// manager update.
TEST_F(ResultScreenTest, ATouchAndTheBackKeyInOneFrameAreOneProceedForOneFrame) {
  member(0, 1, 2);
  Main& s = openScreen();
  EXPECT_FALSE(s.isOpenAnimEnd());
  EXPECT_FALSE(s.isNextTapAnimEnd()) << "no next-tap clip before the opening has ended";
  tovix2d::Node& nextTap = Tovix2dEx::child(s.nodeTree(), "node_next_tap");
  EXPECT_FALSE(nextTap.isVisible());
  for (int i = 0; i < 30 && !s.isOpenAnimEnd(); ++i) step();
  EXPECT_TRUE(s.isOpenAnimEnd());
  EXPECT_TRUE(nextTap.isVisible());
  // A looping clip has no end, so this stays false although the prompt is already showing.
  EXPECT_FALSE(s.isNextTapAnimEnd()) << "the prompt loops";

  // Touches count once the screen runs.
  const tovix2d::Vec2 p(375, 600);
  for (int i = 0; i < 60 && !s.isEnable(); ++i) {
    // A full tap is sent in each frame of the opening, so a screen that stored early touches would
    // be caught.
    down(1, p);
    up(1, p);
    step();
    EXPECT_FALSE(s.isTouch()) << "a touch during the opening counts for nothing";
  }
  ASSERT_TRUE(s.isEnable());
  // One frame without input makes sure that no tap from the loop is left over.
  step();
  EXPECT_FALSE(s.isTouch());
  // Input is handled in the frame, the engine reads it, then the manager runs the screen.
  down(1, p);
  up(1, p);
  pressBackKey();
  // Runs frame() without the manager's update, because step() begins with that update and the
  // request has to be checked before it.
  frame();
  EXPECT_TRUE(s.isTouch());
  manager->update();
  EXPECT_FALSE(s.isTouch()) << "valid for one frame only";
  // A second request from the back key would turn up here, one frame late.
  step();
  EXPECT_FALSE(s.isTouch()) << "the back key in the tap's frame made no second proceed";
  // The key is tried on its own as well, since the test above would also pass if it were ignored
  // altogether.
  pressBackKey();
  frame();
  EXPECT_TRUE(s.isTouch()) << "the back key alone proceeds";
  manager->update();
  EXPECT_FALSE(s.isTouch());
}

}  // namespace
