/*
 * Checks the monster status panel, the window around it and the tabbed pages inside. The panel
 * chooses its page by status type and passes the monster on to it, with the battle record if there
 * is one; the window adds opening, closing and touch handling and reports its state through
 * update. The touch tests put the nodes into the scene and run frames after the touch steps so
 * that these can take effect. The last tests check page arithmetic and template cloning without a
 * scene.
 */
#include "Corvane/Menu/TitleAndMonsterStatus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "../MenuWidgetFixture.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::TitleAndMonsterStatus;

class TitleAndMonsterStatusTest : public MenuWidgetTest {
protected:
  // A zeroed monster with an id and a kind: its skill slots and name are empty until a test fills
  // them.
  static MONSTER_INFO kept() {
    MONSTER_INFO m;
    std::memset(static_cast<void*>(&m), 0, sizeof(m));
    m.uid = 7;
    m.kind = 1;
    return m;
  }
};

// Which tab bar a status type shows, and whether the enemy's hidden tabs are dark.
TEST_F(TitleAndMonsterStatusTest, EachTypeShowsItsTabBar) {
  struct Case {
    TitleAndMonsterStatus::eStatusType type;
    bool field;
    bool enemy;
  };
  // The field has its own tab bar; the two battle types share the other one, and the dark tabs
  // tell the enemy's from the player's.
  for (const Case c : {Case{TitleAndMonsterStatus::Field, true, false}, Case{TitleAndMonsterStatus::Battle, false, false},
                       Case{TitleAndMonsterStatus::BattleEnemy, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    tovix2d::RefPtr<TitleAndMonsterStatus> panel = TitleAndMonsterStatus::create(c.type);
    tovix2d::Node& header = Tovix2dEx::child(*panel, "node_header");
    ASSERT_EQ(header.getChildrenCount(), 1u);
    EXPECT_NE(Tovix2dEx::findChild(*header.getChildren().front(), "lab_index02"), nullptr) << "the title bar";
    tovix2d::Node& status = Tovix2dEx::child(*panel, "node_window_status");
    ASSERT_EQ(status.getChildrenCount(), 1u);
    tovix2d::Node& page = *status.getChildren().front();
    EXPECT_EQ(Tovix2dEx::child(page, "node_tab").isVisible(), c.field);
    tovix2d::Node& battle = Tovix2dEx::child(page, "node_tab_battle");
    EXPECT_EQ(battle.isVisible(), !c.field);
    for (const char* hidden : {"node_tab_characteristic", "node_tab_resistance"}) {
      tovix2d::Node& tab = Tovix2dEx::child(battle, hidden);
      EXPECT_EQ(tab.getColor() != tovix2d::Color3B::WHITE, c.enemy) << hidden;
    }
    EXPECT_NE(Tovix2dEx::findChild(page, "node_page_view"), nullptr);
  }
}

TEST_F(TitleAndMonsterStatusTest, EnemyPanelTakesAKeptMonsterWithoutABattleRecord) {
  tovix2d::RefPtr<TitleAndMonsterStatus> panel = TitleAndMonsterStatus::create(TitleAndMonsterStatus::BattleEnemy);
  MONSTER_INFO m = kept();
  const unsigned char name[] = {0x0b, 0x0c, 0x0d};
  std::memcpy(m.name, name, sizeof(name));
  panel->setMonster(m, boost::none);
  auto& label = Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*panel, "node_header"), "lab_index02");
  EXPECT_TRUE(label.isVisible());
  EXPECT_FALSE(label.getString().empty());
}

TEST_F(TitleAndMonsterStatusTest, OnlyTheThreeTypesAreMade) {
  for (int type : {-1, 3, 100}) {
    EXPECT_THROW(TitleAndMonsterStatus::create(static_cast<TitleAndMonsterStatus::eStatusType>(type)),
                 std::runtime_error)
        << type;
  }
}

// The monster in battle reaches the page as given, an empty one too; the page stays where its
// template put it.
TEST_F(TitleAndMonsterStatusTest, PanelPassesTheMonsterInBattleOnAndKeepsThePageInPlace) {
  // Lives outside the loop because the optional below holds a reference to it and not a copy.
  BTLMNS fighting{};
  fighting.side = 0;
  fighting.exist = 1;
  fighting.prm.hp = 12;
  fighting.prm.hpmax = 30;
  struct Case {
    bool inBattle;
    bool battleValues;
  };
  // The panel type is Battle both times; the page shows the field values in the second case
  // because no record came with the monster.
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    tovix2d::RefPtr<TitleAndMonsterStatus> panel = TitleAndMonsterStatus::create(TitleAndMonsterStatus::Battle);
    panel->setMonster(kept(), c.inBattle ? boost::optional<const BTLMNS&>(fighting) : boost::none);
    tovix2d::Node& status = Tovix2dEx::child(*panel, "node_window_status");
    ASSERT_EQ(status.getChildrenCount(), 1u);
    tovix2d::Node& page = *status.getChildren().front();
    EXPECT_EQ(Tovix2dEx::child(page, "node_battle_prm").isVisible(), c.battleValues) << c.inBattle;
    EXPECT_EQ(Tovix2dEx::child(page, "node_field_prm").isVisible(), !c.battleValues) << c.inBattle;

    // The adjusted place differs from where the page stands, so a page that had been moved there
    // would fail here.
    ASSERT_NE(Tovix2dEx::positionForAdjust(page), page.getPosition()) << "a place the page would move to";
  }
}

// A touch that no widget takes closes the window as Back, and it stays closing.
TEST_F(TitleAndMonsterStatusTest, WindowClosesAsBackOnAStrayTouch) {
  using Window = Corvane::Menu::Window::TitleAndMonsterStatus;
  tovix2d::RefPtr<Window> window = Window::create(TitleAndMonsterStatus::Field);
  // Opens over the screen, kept shown below, with a back button and a touch block of its own,
  // fading and sliding both ways; a close goes down to menu 1, a back removes only itself.
  EXPECT_TRUE(window->m_keepLowerVisible);
  EXPECT_TRUE(window->m_forceBackButton);
  EXPECT_TRUE(window->m_ownTouchBlock);
  EXPECT_EQ(window->m_openEffect, 3);
  EXPECT_EQ(window->m_closeEffect, 3);
  EXPECT_EQ(window->m_menuId, 0);
  EXPECT_EQ(window->m_closeTargetId, 1);
  EXPECT_EQ(window->m_backTargetId, 0);
  scene->addChild(window.get());
  window->setup();
  window->enable(true);
  int touches = 0;
  window->setCallbackTouch([&touches] { ++touches; });
  window->setMonster(kept(), boost::none);
  frame();
  // 0 is the answer while the window stays open. After the touch, update returns -200 and goes on
  // doing so, so a caller may ask more than once.
  EXPECT_EQ(window->update(), 0);
  // The node that takes stray touches is found by its z-order of -1, behind its siblings, so it
  // gets what the widgets in front of it leave.
  tovix2d::Node* catcher = nullptr;
  for (tovix2d::Node* n : window->getRootNode()->getChildren().back()->getChildren()) {
    if (n->getLocalZOrder() == -1) catcher = n;
  }
  ASSERT_NE(catcher, nullptr);
  // Four units into the catcher's corner, where no widget takes the touch, turned into world
  // coordinates for the touch calls.
  const tovix2d::Vec2 corner = catcher->convertToWorldSpace(tovix2d::Vec2(4, 4));
  // Press and release each get a frame of their own, so the window sees a whole tap.
  down(1, corner);
  frame();
  up(1, corner);
  frame();
  EXPECT_EQ(touches, 1);
  EXPECT_EQ(window->update(), -200);
  EXPECT_EQ(window->update(), -200);
  window->removeFromParent();
}

// The first tab is marked at first; the enemy's dark tabs take no button.
TEST_F(TitleAndMonsterStatusTest, FirstTabIsMarkedAndTapsMoveTheMark) {
  using namespace Corvane::Menu::MonsterStatus;
  std::unique_ptr<MainPageBase> page = BattleMainPage::create();
  scene->addChild(page->getRootNode());
  frame();
  tovix2d::Node& bar = Tovix2dEx::child(*page->getRootNode(), "node_tab_battle");
  auto marked = [&bar](const char* tab) {
    return Tovix2dEx::child(Tovix2dEx::child(bar, tab), "node_tab_select").isVisible();
  };
  EXPECT_TRUE(marked("node_tab_status"));
  EXPECT_FALSE(marked("node_tab_state_change"));
  tapNode(Tovix2dEx::child(bar, "node_tab_state_change"));
  frames(30);
  EXPECT_TRUE(marked("node_tab_state_change"));
  // The first page leaves the scene before the enemy's is added, so that its tabs cannot take the
  // next tap.
  page->getRootNode()->removeFromParent();

  std::unique_ptr<MainPageBase> enemy = BattleMainPageEnemy::create();
  scene->addChild(enemy->getRootNode());
  frame();
  tovix2d::Node& enemyBar = Tovix2dEx::child(*enemy->getRootNode(), "node_tab_battle");
  tapNode(Tovix2dEx::child(enemyBar, "node_tab_resistance"));
  frames(30);
  // The tap lands on a dark tab, and the mark must stay away even after the same wait that moved
  // it above.
  EXPECT_FALSE(Tovix2dEx::child(Tovix2dEx::child(enemyBar, "node_tab_resistance"), "node_tab_select").isVisible());
  enemy->getRootNode()->removeFromParent();
}

TEST_F(TitleAndMonsterStatusTest, SkillPagesAreHalfTheSkillsRoundedUpAndAtLeastOne) {
  std::unique_ptr<Corvane::Menu::MonsterStatus::MainPageBase> page = Corvane::Menu::MonsterStatus::MainPage::create();
  struct Case {
    int skills;
    int pages;
  };
  // Two skills share a page: 3 give 2 pages and 5 give 3, while no skill still gives one, so there
  // is a page to show.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{5, 3}, Case{6, 3}}) {
    MONSTER_INFO m = kept();
    // Filled from the last slot, so gaps before them count for nothing.
    for (int i = 0; i < c.skills; ++i) m.skill[5 - i].id = static_cast<uint16_t>(10 + i);
    EXPECT_EQ(page->getSkillPageMax(m), c.pages) << c.skills;
  }
  // Tag 4 is the last one accepted; 5 and -1 throw out_of_range and give no index.
  EXPECT_EQ(page->convTagToPageTopIndex(4), 0);
  EXPECT_THROW(page->convTagToPageTopIndex(5), std::out_of_range);
  EXPECT_THROW(page->convTagToPageTopIndex(-1), std::out_of_range);
}

TEST_F(TitleAndMonsterStatusTest, PagesCloneTheTemplateRootsAsDeepCopies) {
  using Corvane::Menu::MonsterStatus::Resource;
  std::shared_ptr<Resource> resource = Resource::create();
  // Two clones are made of each template: they must be different nodes, and the first must not be
  // the template's own root, so that a page can change its copy and leave the template as it was.
  for (Tovix2dEx::CreatorHelper* templ :
       {&resource->skillWindow(), &resource->characteristicWindow(), &resource->resistanceWindow(),
        &resource->skillLargeRow(), &resource->statusChangeRow()}) {
    tovix2d::RefPtr<tovix2d::Node> a = Resource::cloneRoot(*templ);
    tovix2d::RefPtr<tovix2d::Node> b = Resource::cloneRoot(*templ);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getName(), "node_root");
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a.get(), &Tovix2dEx::child(templ->nodeTree(), "node_root"));
  }
}

}  // namespace
