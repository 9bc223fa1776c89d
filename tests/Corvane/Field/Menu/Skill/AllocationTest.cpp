/*
 * Drives the skill point allocation menu as a player would: choosing a skill set, changing the
 * total in the numerical window, confirming and answering the boxes that follow. The fixture
 * writes a small skill table and one party monster, and open() puts the menu into the scene. Tests
 * may alter the monster before open(), then advance frames with run() so that taps and sliding
 * windows take effect. Results are read both from the widgets and from the monster's record, which
 * changes on confirmation.
 */
#include "Corvane/Field/Menu/Skill/Allocation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../../../Menu/MonsterPlateFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Field::Menu::Skill::Allocation;
using Corvane::Menu::Window::NoticeWindow;

constexpr uint32_t kUid = 11;

// Set 1: 5 action 40, 10 trait 31, 20 action 41 (replaces 40), 35 action 42. Set 2 is mastered
// at 25.
class AllocationTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-allocation-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    ConnectMessageHooks();
    romgen::SkillTblWriter skills(4);
    romgen::SkillRow one;
    one.level[0] = {5, 40, {}, 0};
    one.level[1] = {10, 0, {}, 31};
    one.level[2] = {20, 41, {40, 0, 0, 0}, 0};
    one.level[3] = {35, 42, {}, 0};
    skills.set(1, one);
    romgen::SkillRow two;
    two.level[0] = {5, 43, {}, 0};
    two.level[1] = {25, 44, {}, 0};
    skills.set(2, two);
    // The sample's own traits, whose help the sample messages give.
    romgen::SkillRow three;
    three.level[0] = {4, 0, {}, 201};
    three.level[1] = {20, 0, {}, 17};
    three.level[2] = {50, 0, {}, 701};
    skills.set(3, three);
    // Written as a file and read back by the game's own loader, which pairs with the release in
    // TearDown.
    writeParam("SkillTbl.bin", skills.bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
    MONSTER_INFO& m = keep(0, kUid, 1);
    // Slots 0 and 2 are filled and slot 1 stays empty, so list row 1 stands for slot 2. With 12
    // points set 1 has passed 5 and 10, and its next threshold is 20.
    m.skill[0] = {1, 12};
    m.skill[2] = {2, 25};
    m.prm.skill_point = 30;
    setParty({kUid});
    // Marks the explanation as already seen; with the flag off, start() opens its boxes.
    SynGame_SetCommonFlag(2, true);
  }
  // The window leaves the scene and loses its last reference here before the skill table and
  // messages it shows are released.
  void TearDown() override {
    if (m_window) m_window->removeFromParent();
    m_window = nullptr;
    Skill_ReleaseSkillTblData();
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  // Makes a fresh window on each call. A test that opens twice must first take the old one out of
  // the scene, because this replaces the reference but not the parent's child.
  Allocation& open() {
    m_window = Allocation::create(kUid, true);
    // On the HUD layer as the menus are, under the boxes of the front layer: the lists lie
    // under the boxes' buttons, and the boxes must take those taps.
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(m_window.get());
    m_window->setup();
    m_window->enable(true);
    run(2);
    return *m_window;
  }
  // The window's update is called by hand after each frame, so m_window has to be set.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_window->update();
    }
  }
  // Decides skill list row k and waits for the window to slide in.
  Corvane::Menu::NumericalSelectWindow& choose(uint32_t k) {
    // The numerical window must exist, so this is not for a monster without skill sets. For a
    // mastered set it returns the window still hidden.
    m_window->getSkillList()->select(k, true);
    m_window->getSkillList()->decide();
    run(30);
    return *m_window->getNumericalWindow();
  }
  // Touches the middle of a button in the numerical window, with two frames after the press and
  // two after the release so that each is handled before the value is read.
  void press(const std::string& button) {
    tovix2d::Node& node = Tovix2dEx::child(*m_window->getNumericalWindow(), button);
    const tovix2d::Vec2 p = middle(node);
    down(1, p);
    run(2);
    up(1, p);
    run(2);
  }
  int32_t value() const { return m_window->getNumericalWindow()->getData().value; }
  bool yellow() const {
    return Tovix2dEx::child(*m_window->getNumericalWindow(), "lab_skill_point").getColor() != tovix2d::Color3B::WHITE;
  }
  // Searches the whole scene, since the boxes lie on the front layer and not under the menu.
  // Hidden boxes are left out, so an empty result means none is showing.
  std::vector<NoticeWindow*> notices() {
    std::vector<NoticeWindow*> out;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      if (w.isVisible()) out.push_back(&w);
      return false;
    });
    return out;
  }
  // Looks up the live record, so tests see what the window has written to it.
  static MONSTER_INFO& monster() { return *SynGame_GetMonsterInfo(kUid); }

  // Keeps the window alive after removeFromParent, until TearDown or the next open().
  tovix2d::RefPtr<Allocation> m_window;
};

TEST_F(AllocationTest, RangeAndBigStepsFollowTheThresholds) {
  struct Case {
    int16_t free;
    int32_t highest;
    std::vector<int32_t> up;      // after each big-up press
    std::vector<int32_t> down;    // then after each big-down press
    std::vector<bool> upYellow;
    uint16_t points = 12;
  };
  // The highest total is the points plus the free ones, held at the last threshold: 12 + 30 = 42
  // becomes 35, 12 + 3 stays 15. Big steps go to the next threshold or stop at the limit, so down
  // from 20 ends at 12 and not 10. The number turns yellow when the total reaches a new level,
  // which 15 does not.
  const Case cases[] = {
      {30, 35, {20, 35}, {20, 12}, {true, true}},
      {3, 15, {15}, {12}, {false}},
      // From nothing: down from the second threshold to the first, then from the first to 0.
      {30, 30, {5, 10}, {5, 0}, {true, true}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.free << " free, " << c.points << " points");
    monster().prm.skill_point = c.free;
    monster().skill[0].value = c.points;
    open();
    Corvane::Menu::NumericalSelectWindow& w = choose(0);
    ASSERT_TRUE(w.isVisible());
    // Points already spent cannot be taken back, so the lower limit is the current value.
    EXPECT_EQ(w.getData().min, c.points);
    EXPECT_EQ(w.getData().max, c.highest);
    EXPECT_EQ(value(), c.points);
    EXPECT_FALSE(yellow());
    for (size_t i = 0; i < c.up.size(); ++i) {
      press("node_btn_up02");
      EXPECT_EQ(value(), c.up[i]) << "up " << i;
      EXPECT_EQ(yellow(), c.upYellow[i]) << "up " << i;
    }
    for (size_t i = 0; i < c.down.size(); ++i) {
      press("node_btn_down02");
      EXPECT_EQ(value(), c.down[i]) << "down " << i;
    }
    EXPECT_EQ(monster().skill[0].value, c.points) << "nothing is written before a decision";
    // Takes this case's window out before the next open() adds another to the same layer.
    m_window->removeFromParent();
  }
}

TEST_F(AllocationTest, ConfirmingWritesAtOnceAndMovesTheFavourite) {
  SynGame_SetMonsterFavoriteAct(kUid, 40, true);
  ASSERT_EQ(SynGame_GetGuideBitFlg(10), 0);
  open();
  choose(0);
  press("node_btn_up02");
  ASSERT_EQ(value(), 20);
  tapNode(Tovix2dEx::child(*m_window->getNumericalWindow(), "node_btn_right"));
  EXPECT_EQ(monster().skill[0].value, 20);
  // Going from 12 to 20 spends 8 of the 30 free points.
  EXPECT_EQ(monster().prm.skill_point, 22);
  // Flag 10 is set because action 41 was learned; it was checked to be 0 beforehand.
  EXPECT_NE(SynGame_GetGuideBitFlg(10), 0);
  EXPECT_NE(SynGame_IsMonsterFavoriteAct(kUid, 41), 0) << "the favourite moves to the new action";
  EXPECT_EQ(SynGame_IsMonsterFavoriteAct(kUid, 40), 0);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*m_window, "lab_skill_pint02").getString(), "22");
  ASSERT_EQ(notices().size(), 1u) << "the learned list";
  EXPECT_TRUE(m_window->getNumericalWindow()->isVisible()) << "open until the box is answered";
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
  // Gives the window time to slide out once the box is answered.
  run(40);
  EXPECT_FALSE(m_window->getNumericalWindow()->isVisible());
}

TEST_F(AllocationTest, ATotalReachingNoLevelClosesQuietly) {
  open();
  choose(0);
  // The small step adds one point: 13 lies between the thresholds 10 and 20, so the point is spent
  // but nothing is learned and no box appears.
  press("node_btn_up01");
  ASSERT_EQ(value(), 13);
  tapNode(Tovix2dEx::child(*m_window->getNumericalWindow(), "node_btn_right"));
  EXPECT_EQ(monster().skill[0].value, 13);
  EXPECT_EQ(monster().prm.skill_point, 29);
  EXPECT_EQ(SynGame_GetGuideBitFlg(10), 0);
  run(40);
  EXPECT_TRUE(notices().empty());
  EXPECT_FALSE(m_window->getNumericalWindow()->isVisible());
}

TEST_F(AllocationTest, AMasteredSetCannotBeChosen) {
  open();
  ASSERT_EQ(m_window->getSkillList()->getItems().size(), 2u);
  using Corvane::Menu::Choice::Item::TwoTap;
  // Gives null for an item of another type, hence the two assertions before the rows are used.
  const auto row = [this](size_t i) { return dynamic_cast<TwoTap*>(m_window->getSkillList()->getItems().at(i).get()); };
  ASSERT_NE(row(0), nullptr);
  ASSERT_NE(row(1), nullptr);
  EXPECT_TRUE(row(0)->getNode(TwoTap::BtnAllocate)->isVisible());
  EXPECT_FALSE(row(0)->isVisible(TwoTap::Star));
  EXPECT_FALSE(row(1)->getNode(TwoTap::BtnAllocate)->isVisible()) << "no allocation button on a mastered set";
  EXPECT_TRUE(row(1)->isVisible(TwoTap::Star));
  choose(1);
  EXPECT_FALSE(m_window->getNumericalWindow()->isVisible());
  EXPECT_TRUE(Tovix2dEx::child(*m_window, "spr_icon_star").isVisible());
}

// Levels the set's points reach are drawn normally, those only the chosen total reaches in
// yellow, the others grey; a threshold met exactly counts as reached.
TEST_F(AllocationTest, LevelRowsShowWhatIsLearnedAndWhatTheTotalWouldLearn) {
  monster().skill[0].value = 10;
  open();
  choose(0);
  press("node_btn_up02");
  ASSERT_EQ(value(), 20);
  // An item of another type counts as black, which fails the comparisons with white.
  const auto colour = [this](size_t i) {
    auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(m_window->getActionList()->getItems().at(i).get());
    return row != nullptr ? row->getSkillDetailsLabel().getColor() : tovix2d::Color3B::BLACK;
  };
  ASSERT_EQ(m_window->getActionList()->getItems().size(), 4u);
  // The thresholds are 5, 10, 20 and 35, with 10 points held and a total of 20 chosen.
  EXPECT_EQ(colour(0), tovix2d::Color3B::WHITE);
  EXPECT_EQ(colour(1), tovix2d::Color3B::WHITE) << "10 points reach the threshold 10";
  EXPECT_NE(colour(2), tovix2d::Color3B::WHITE) << "20 would be learned";
  EXPECT_NE(colour(3), tovix2d::Color3B::WHITE);
  EXPECT_NE(colour(2), colour(3)) << "yellow for the total's level, grey past it";
}

// A trait alone sets no guide flag; the box lists the monster and each learned level.
TEST_F(AllocationTest, TheResultListsEveryLearnedLevelAndATraitSetsNoGuideFlag) {
  monster().skill[0].value = 5;
  open();
  choose(0);
  press("node_btn_up02");
  ASSERT_EQ(value(), 10);
  tapNode(Tovix2dEx::child(*m_window->getNumericalWindow(), "node_btn_right"));
  EXPECT_EQ(SynGame_GetGuideBitFlg(10), 0) << "a trait is no action";
  ASSERT_EQ(notices().size(), 1u);
  // Copied as text now, because the box is closed before the comparison below.
  const std::string one = Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_text").getString();
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
  run(40);

  // The first round spent 5 of 30 points, so the remaining 25 reach exactly from 10 to 35. This
  // learns actions 41 and 42 in one go.
  choose(0);
  press("node_btn_up02");
  press("node_btn_up02");
  ASSERT_EQ(value(), 35);
  tapNode(Tovix2dEx::child(*m_window->getNumericalWindow(), "node_btn_right"));
  ASSERT_EQ(notices().size(), 1u);
  const std::string two = Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_text").getString();
  EXPECT_GT(std::count(two.begin(), two.end(), '\n'), std::count(one.begin(), one.end(), '\n'))
      << "two levels, two lines: [" << one << "] [" << two << "]";
  EXPECT_NE(SynGame_GetGuideBitFlg(10), 0);
}

// No skill list and no numerical window are made; enabling and disabling must not need them.
TEST_F(AllocationTest, AMonsterWithoutSkillSetsOpensWithoutTheWindow) {
  // Skill number 0 marks an empty slot; with both cleared the monster has no set left.
  monster().skill[0] = {0, 0};
  monster().skill[2] = {0, 0};
  Allocation& w = open();
  EXPECT_EQ(w.getSkillList(), nullptr);
  EXPECT_EQ(w.getNumericalWindow(), nullptr);
  EXPECT_EQ(w.getActionList(), nullptr);
  w.enable(false);
  w.enable(true);
  run(5);
  EXPECT_FALSE(Tovix2dEx::child(w, "lab_skill").isVisible());
  EXPECT_THROW(w.getSelectSkill(), std::exception);
}

// Deciding a trait's level row opens its help: the trait's name over its help text, a close
// button alone; each row its own trait.
TEST_F(AllocationTest, ALevelRowOpensItsTraitsHelp) {
  // Set 3 has 0 points, so none of its levels is reached, and the help must open all the same.
  monster().skill[2] = {3, 0};
  open();
  // Selecting without deciding is enough to fill the action list with this set's levels.
  m_window->getSkillList()->select(1, true);
  run(2);
  // Rows are visited as 0, 2, 1, so help that merely followed the order of opening would be
  // caught.
  const struct {
    uint32_t row;
    const char* name;
    const char* help;
  } cases[] = {
      {0, "Ember Guard", "Takes less damage from ember attacks."},
      {2, "Ember Shell", "Ember attacks barely\nscratch it."},
      {1, "Ember Thrift", "Ember skills cost less MP."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(m_window->getActionList()->getItems().size(), 3u);
    m_window->getActionList()->select(c.row, true);
    m_window->getActionList()->decide();
    run(20);
    ASSERT_EQ(notices().size(), 1u);
    NoticeWindow& box = *notices().back();
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(box, "lab_index").getString(), c.name);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(box, "lab_text").getString(), c.help);
    EXPECT_FALSE(Tovix2dEx::child(box, "node_btn_decision").isVisible());
    tapNode(Tovix2dEx::child(box, "btn_modal_close_01"));
    run(40);
    EXPECT_TRUE(notices().empty());
  }
}

TEST_F(AllocationTest, FirstOpeningExplainsOnce) {
  // open() does not call start(), so this test turns the flag off and calls it itself. The menu
  // stays disabled until the second box is answered.
  SynGame_SetCommonFlag(2, false);
  Allocation& w = open();
  w.start();
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_FALSE(w.isEnable());
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_next"));
  run(20);
  ASSERT_EQ(notices().size(), 1u) << "the second box";
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
  run(20);
  EXPECT_TRUE(notices().empty());
  EXPECT_TRUE(w.isEnable());
  m_window->removeFromParent();
  Allocation& again = open();
  // A new window must stay quiet, so the mark of having explained outlives the first one.
  again.start();
  EXPECT_TRUE(notices().empty());
}

}  // namespace
