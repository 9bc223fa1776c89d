/*
 * Checks the window that lists the candidates of a parent pair, both filled as a whole from a
 * CouplingData and one icon at a time. The fixture loads the breeding scene, builds the window on
 * the prefab inside it and collects the index of every tapped icon in m_selected. Tests of the
 * whole window get their record from pair() and pass it to setChild(), while those for rank and
 * badge call setMonsterInfo() on icon 0 directly. The window works on nodes of the scene, so it is
 * released first.
 */
#include "Corvane/Coupling/Menu/Coupling/ChildListWindow.h"

#include <string>
#include <vector>

#include "BreedingScreenFixture.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameLibrary.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventListenerTouchOneByOne.h"

namespace {

using Corvane::Coupling::Menu::Coupling::ChildListIcon;
using Corvane::Coupling::Menu::Coupling::ChildListWindow;
using Corvane::Coupling::Menu::Coupling::CouplingData;

class BreedScene final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_menu_breed.ccreator"; }
  // Hands over a node already loaded with the scene, together with the scene's animation manager,
  // so the window is not loaded a second time.
  InitializationParameter window() { return {Tovix2dEx::child(*this, "prefab_win_child_list"), *animationManager()}; }
};

class ChildListWindowTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    m_scene = Tovix2dEx::createNode<BreedScene, BreedScene>();
    // Where a menu stands its scene: at the middle of the screen.
    m_scene->setPosition(375, 667);
    scene->addChild(m_scene.get());
    m_window = ChildListWindow::create(m_scene->window());
    m_window->setSelectCallback([this](int i) { m_selected.push_back(i); });
  }
  void TearDown() override {
    // Dropped before the scene whose nodes it was built on.
    m_window = nullptr;
    m_scene->removeFromParent();
    m_scene = nullptr;
    BreedingScreenTest::TearDown();
  }

  std::vector<bool> shown() {
    std::vector<bool> out;
    for (int i = 0; i < ChildListWindow::kIconNum; ++i) out.push_back(m_window->icon(i).isVisible());
    return out;
  }
  // Touch listeners bound to that node.
  static size_t listenersOn(tovix2d::Node& node) {
    size_t n = 0;
    for (tovix2d::EventListener* l : tovix2d::Director::getInstance()->getEventDispatcher()->getListenersInOrder(
             tovix2d::EventListenerTouchOneByOne::LISTENER_ID)) {
      // The comparison adds 1 for a match and 0 otherwise.
      n += l->getAssociatedNode() == &node;
    }
    return n;
  }
  bool marked(int i) { return Tovix2dEx::child(m_window->icon(i).plate(), "node_effect02").isVisible(); }
  // The uid of 1 is what the rank test later reads back from the icon's plate.
  MONSTER_INFO child(int kind, int step = 0) {
    MONSTER_INFO m{};
    m.uid = 1;
    m.kind = static_cast<decltype(m.kind)>(kind);
    m.step = static_cast<uint8_t>(step);
    return m;
  }

  tovix2d::RefPtr<BreedScene> m_scene;
  tovix2d::RefPtr<ChildListWindow> m_window;
  std::vector<int> m_selected;
};

TEST_F(ChildListWindowTest, OneIconPerCandidateTheRestHidden) {
  CouplingData& data = pair({1}, {3});
  std::vector<bool> expected;
  // A kind of 0 marks an unused place, so only kinds from 1 up expect an icon.
  for (int i = 0; i < ChildListWindow::kIconNum; ++i) expected.push_back(data.CreateChildParam(i)->kind >= 1);
  // Together with the next check this makes sure that the sample pair yields both visible and
  // hidden icons. Otherwise a window that treats all icons alike could pass.
  ASSERT_TRUE(expected.front()) << "the sample pair has candidates";
  ASSERT_FALSE(expected.back()) << "and fewer than ten";
  m_window->setChild(data);
  EXPECT_EQ(shown(), expected);
  EXPECT_FALSE(Tovix2dEx::child(*m_window, "node_decision").isVisible());
}

TEST_F(ChildListWindowTest, AnIncompletePairHidesEveryIcon) {
  CouplingData& data = pair({1}, {3});
  // Fills the window first, so that the icons must be hidden again by the second call and are not
  // merely hidden from the start.
  m_window->setChild(data);
  data.ResetMotherMonster();
  ASSERT_FALSE(data.isSetParents());
  m_window->setChild(data);
  EXPECT_EQ(shown(), std::vector<bool>(ChildListWindow::kIconNum, false));
}

TEST_F(ChildListWindowTest, RankLetterColourAndTheArrowOverBothParents) {
  // The letters and arrows below rest on these ranks, so a changed table fails here rather than in
  // the cases.
  ASSERT_EQ(EnmyKind_GetRank(14, 0, 0), 6);
  ASSERT_EQ(EnmyKind_GetRank(5, 0, 0), 7);
  struct Case {
    MONSTER_INFO child;
    int parentRank;
    const char* letter;
    bool red, arrow;
  };
  // The arrow needs a child's rank strictly above the parent rank passed in: 6 over 6 shows none,
  // 7 over 6 does. The letter is red for S and SS and yellow for A and F, whatever the arrow does.
  const Case cases[] = {
      {child(14), 6, "A", false, false},  // parents of ranks 4 and 6, a child of rank 6
      {child(5), 6, "S", true, true},     // the same parents, a child of rank 7
      {child(11), 0, "F", false, true},   {child(1, 1), 8, "SS", true, true},
  };
  // One icon serves all cases, so each fill must also undo what the one before had set.
  ChildListIcon& icon = m_window->icon(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letter) + " over " + std::to_string(c.parentRank));
    icon.setMonsterInfo(c.child, c.parentRank, 0);
    auto& letter = Tovix2dEx::child<tovix2d::Label>(icon, "lab_rank");
    EXPECT_EQ(letter.getString(), c.letter);
    EXPECT_EQ(letter.getTextColor(), c.red ? tovix2d::Color4B(255, 0, 0, 255) : tovix2d::Color4B(255, 245, 0, 255));
    EXPECT_EQ(Tovix2dEx::child(icon, "node_arrow").isVisible(), c.arrow);
    EXPECT_EQ(icon.plate().uid(), 1u);
  }
}

TEST_F(ChildListWindowTest, TheNewBadgeShowsForKindsThatNeverJoined) {
  ChildListIcon& icon = m_window->icon(0);
  icon.setMonsterInfo(child(12), 0, 0);
  EXPECT_TRUE(Tovix2dEx::child(icon, "node_icon_new").isVisible());
  // Records kind 12 at step 0 only. Filling the same icon again must then hide a badge that was
  // showing.
  SynGame_SetMonsterNakamaRecord(12, 0);
  icon.setMonsterInfo(child(12), 0, 0);
  EXPECT_FALSE(Tovix2dEx::child(icon, "node_icon_new").isVisible());
  // The record is kept per step: the kind at step 1 has still never joined.
  icon.setMonsterInfo(child(12, 1), 0, 0);
  EXPECT_TRUE(Tovix2dEx::child(icon, "node_icon_new").isVisible());
}

// Filling twice must not leave the first candidate's listener on the plate.
TEST_F(ChildListWindowTest, ATapMarksOnlyThatIconAndReportsItOnceAfterTwoFills) {
  CouplingData& data = pair({1}, {3});
  m_window->setChild(data);
  m_window->setChild(data);
  ASSERT_TRUE(m_window->icon(1).isVisible()) << "the sample pair has two candidates at least";
  // The baseline is taken after two fills and compared after a third, so a listener left behind by
  // each fill would show up as a growing count.
  const size_t before = listenersOn(m_window->icon(1).plate().touchNode());
  m_window->setChild(data);
  EXPECT_EQ(listenersOn(m_window->icon(1).plate().touchNode()), before) << "the earlier tap listener is gone";
  frames(2);
  tapNode(m_window->icon(1).plate().touchNode());
  // One entry after three fills: leftover listeners would have reported the same tap several
  // times.
  EXPECT_EQ(m_selected, std::vector<int>{1});
  EXPECT_TRUE(marked(1));
  EXPECT_FALSE(marked(0));
  // Tapping another icon adds its index to the list and moves the mark, so that one icon at a time
  // carries it.
  tapNode(m_window->icon(0).plate().touchNode());
  EXPECT_EQ(m_selected, (std::vector<int>{1, 0}));
  EXPECT_TRUE(marked(0));
  EXPECT_FALSE(marked(1));
}

}  // namespace
