#include "Corvane/Menu/MonsterStatus/MainPageBase.h"

#include <memory>

#include "Corvane/Menu/MonsterStatus/Characteristic.h"
#include "StatusPagesFixture.h"
#include "tovix2d/ui/PageView.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;

// The whole window on screen: tabs, pagers and the page view of real pages.
class MainPageTest : public StatusPagesTest {
protected:
  void TearDown() override {
    if (page) page->getRootNode()->removeFromParent();
    page.reset();
    StatusPagesTest::TearDown();
  }
  void show(std::unique_ptr<MainPageBase> made, const char* bar) {
    page = std::move(made);
    scene->addChild(page->getRootNode());
    m_bar = &Tovix2dEx::child(*page->getRootNode(), bar);
    m_view = nullptr;
    Tovix2dEx::foreachChild<tovix2d::ui::PageView>(*page->getRootNode(), [this](tovix2d::ui::PageView& v) {
      m_view = &v;
      return true;
    });
    ASSERT_NE(m_view, nullptr);
  }
  // The view loops: a copy of the last page stands before the first, one of the first after the last.
  int current() const { return static_cast<int>(m_view->getCurrentPageIndex()) - 1; }
  int count() const { return static_cast<int>(m_view->getItems().size()) - 2; }
  bool marked(const char* tab) { return Tovix2dEx::child(Tovix2dEx::child(*m_bar, tab), "node_tab_select").isVisible(); }
  void tapTab(const char* tab) {
    tapNode(Tovix2dEx::child(*m_bar, tab));
    frames(60);
  }
  void pageRight() {
    tapNode(Tovix2dEx::child(*page->getRootNode(), "node_pager_right"));
    frames(60);
  }
  // A finger drawn leftwards across the middle of the page view.
  void swipeLeft() {
    const tovix2d::Vec2 start = middle(*m_view);
    down(2, start);
    frame();
    for (int i = 1; i <= 6; ++i) {
      move(2, start - tovix2d::Vec2(50.0f * static_cast<float>(i), 0));
      frame();
    }
    up(2, start - tovix2d::Vec2(300, 0));
    frames(60);
  }
  // One trait, no tolerance entry; `skills` skills of the seven-entry set.
  static MONSTER_INFO plain(int skills) {
    MONSTER_INFO m = monster(kPlain);
    for (int i = 0; i < skills; ++i) m.skill[i] = MONSTER_SKILL{kSevenEntries, 5};
    return m;
  }

  std::unique_ptr<MainPageBase> page;
  tovix2d::Node* m_bar = nullptr;
  tovix2d::ui::PageView* m_view = nullptr;
};

// No resistance page: the resistance tab leads to the first skill page, and there the
// indicator marks the resistance tab, the first whose section starts on that page.
TEST_F(MainPageTest, EmptyResistanceSectionSharesItsTopWithTheSkills) {
  ASSERT_NO_FATAL_FAILURE(show(MainPage::create(), "node_tab"));
  page->setup(plain(0), boost::none);
  frames(2);
  ASSERT_EQ(count(), 4) << "basic, one trait page, one skill page, family tree";
  EXPECT_EQ(current(), 0);
  EXPECT_EQ(page->convTagToPageTopIndex(2), 2);
  EXPECT_EQ(page->convTagToPageTopIndex(3), 2);
  EXPECT_EQ(page->convTagToPageTopIndex(4), 3);
  tapTab("node_tab_resistance");
  EXPECT_EQ(current(), 2);
  EXPECT_TRUE(marked("node_tab_resistance"));
  EXPECT_FALSE(marked("node_tab_skill"));
  // The pagers move the mark through the indicator alone.
  pageRight();
  EXPECT_EQ(current(), 3);
  EXPECT_TRUE(marked("node_tab_family_tree"));
  EXPECT_FALSE(marked("node_tab_resistance"));
  pageRight();  // round to the first page
  EXPECT_TRUE(marked("node_tab_status"));
  EXPECT_FALSE(marked("node_tab_family_tree"));
}

// Another monster is shown at the top of the section the last one was in.
TEST_F(MainPageTest, FieldPageKeepsTheSectionAcrossSetup) {
  ASSERT_NO_FATAL_FAILURE(show(MainPage::create(), "node_tab"));
  page->setup(plain(3), boost::none);
  frames(2);
  ASSERT_EQ(count(), 5);
  tapTab("node_tab_skill");
  pageRight();
  ASSERT_EQ(current(), 3) << "the second skill page";
  EXPECT_TRUE(marked("node_tab_skill"));
  page->setup(monster(kMixed), boost::none);  // one trait, one resistance, one skill page
  frames(2);
  ASSERT_EQ(count(), 5);
  EXPECT_EQ(current(), 3);
  tapTab("node_tab_status");
  page->setup(plain(3), boost::none);
  frames(2);
  EXPECT_EQ(current(), 0);
  // On the very first page of a section, that section is kept too.
  tapTab("node_tab_characteristic");
  ASSERT_EQ(current(), 1);
  page->setup(monster(kMixed), boost::none);
  frames(2);
  EXPECT_EQ(current(), 1);
  EXPECT_TRUE(marked("node_tab_characteristic"));
}

// A disabled window takes no tab tap, pager tap or swipe; enabled again, it takes all three.
TEST_F(MainPageTest, DisabledPageStaysWhereItIs) {
  ASSERT_NO_FATAL_FAILURE(show(MainPage::create(), "node_tab"));
  page->setup(plain(3), boost::none);
  frames(2);
  ASSERT_EQ(count(), 5);
  page->enable(false);
  tapTab("node_tab_skill");
  EXPECT_EQ(current(), 0);
  pageRight();
  EXPECT_EQ(current(), 0);
  swipeLeft();
  EXPECT_EQ(current(), 0);
  page->enable(true);
  swipeLeft();
  EXPECT_EQ(current(), 1);
  pageRight();
  EXPECT_EQ(current(), 2);
  tapTab("node_tab_family_tree");
  EXPECT_EQ(current(), 4);
}

// Six skills of ten repeatable traits each: more traits than the section's three pages hold.
TEST_F(MainPageTest, LongTraitListShowsItsFirstThreePages) {
  romgen::SkillTblWriter skills(4);
  romgen::SkillRow many;
  for (auto& level : many.level) level = {1, 0, {}, 130};
  skills.set(2, many);
  const std::vector<unsigned char> image = skills.bytes();
  Skill_SetSkillTbl(image.data());
  MONSTER_INFO m = monster(kMixed);
  for (auto& slot : m.skill) slot = MONSTER_SKILL{2, 10};
  ASSERT_GT(Characteristic::makeList(m, false).size(), 60u);
  ASSERT_NO_FATAL_FAILURE(show(MainPage::create(), "node_tab"));
  page->setup(m, boost::none);
  frames(2);
  EXPECT_EQ(page->convTagToPageTopIndex(2) - page->convTagToPageTopIndex(1), 3);
  tapTab("node_tab_resistance");
  EXPECT_EQ(current(), 4);
  Skill_SetSkillTbl(nullptr);
}

TEST_F(MainPageTest, BattlePageKeepsTheIndexWhileItExists) {
  ASSERT_NO_FATAL_FAILURE(show(BattleMainPage::create(), "node_tab_battle"));
  BTLMNS btl{};
  std::memset(static_cast<void*>(&btl.sts), 0, sizeof(btl.sts));
  page->setup(monster(kMixed), btl);
  frames(2);
  ASSERT_EQ(count(), 4) << "basic, state changes, traits, resistances";
  tapTab("node_tab_state_change");
  EXPECT_EQ(current(), 1);
  EXPECT_TRUE(marked("node_tab_state_change"));
  tapTab("node_tab_resistance");
  ASSERT_EQ(current(), 3);
  page->setup(monster(kMixed), btl);
  frames(2);
  EXPECT_EQ(current(), 3);
  page->setup(monster(kPlain), btl);  // no resistance page
  frames(2);
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(current(), 0);
}

TEST_F(MainPageTest, EnemyPageStartsAtTheFirstPage) {
  ASSERT_NO_FATAL_FAILURE(show(BattleMainPageEnemy::create(), "node_tab_battle"));
  BTLMNS btl{};
  std::memset(static_cast<void*>(&btl.sts), 0, sizeof(btl.sts));
  btl.side = 1;
  for (int s = 30; s <= 32; ++s) btl.sts.level[s] = 1;
  page->setup(monster(kMixed), btl);
  frames(2);
  ASSERT_EQ(count(), 2);
  tapTab("node_tab_state_change");
  ASSERT_EQ(current(), 1);
  EXPECT_TRUE(marked("node_tab_state_change"));
  page->setup(monster(kMixed), btl);
  frames(2);
  EXPECT_EQ(current(), 0);
  // Eleven good conditions take two state-change pages; past the last section top the
  // last tab stays marked.
  for (int s = 10; s <= 20; ++s) btl.sts.level[s] = 1;
  page->setup(monster(kMixed), btl);
  frames(2);
  ASSERT_EQ(count(), 3);
  tapTab("node_tab_state_change");
  pageRight();
  ASSERT_EQ(current(), 2);
  EXPECT_TRUE(marked("node_tab_state_change"));
  EXPECT_FALSE(marked("node_tab_status"));
}

}  // namespace
