#include "Corvane/Field/Menu/Library/Main.h"

#include <gtest/gtest.h>

#include "LibraryPageFixture.h"
#include "Corvane/Field/Menu/Library/Monster/Main.h"
#include "Corvane/Field/Menu/Library/Top/Main.h"
#include "Corvane/Menu/SkillList.h"

namespace {

using Corvane::Field::Menu::Library::Main;

class LibraryRootTest : public LibraryPageTest {
protected:
  Main& open() {
    root = Main::create();
    root->m_menuId = 0;
    root->m_forceBackButton = false;
    root->m_keepLowerVisible = true;
    push(root);
    // The root slides in with its own settings.
    run(60);
    return *root;
  }
  tovix2d::RefPtr<Main> root;
};

TEST_F(LibraryRootTest, ItsOwnSettingsReplaceTheOpenersAndTheFirstTabIsSelected) {
  Main& m = open();
  EXPECT_EQ(m.m_menuId, 3);
  EXPECT_EQ(m.m_closeTargetId, 1);
  EXPECT_TRUE(m.m_forceBackButton);
  EXPECT_FALSE(m.m_keepLowerVisible);
  EXPECT_TRUE(m.m_ownTouchBlock);
  EXPECT_TRUE(m.tabSelected(0));
  for (int t = 1; t < 4; ++t) EXPECT_FALSE(m.tabSelected(t)) << t;
  ASSERT_NE(m.topPage(), nullptr);
  EXPECT_EQ(m.cover(), nullptr);
  EXPECT_EQ(m.getHeaderText(), msg(18, 0, 0));
  const std::vector<std::string> texts = m.makeItemTexts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[1], msg(18, 0, 7));
}

TEST_F(LibraryRootTest, PagesOneToThreeKeepTheLibraryTab) {
  Main& m = open();
  const struct {
    int page;
    int tab;
  } cases[] = {{2, 1}, {3, 1}, {4, 4}, {0, 0}};
  for (const auto& c : cases) {
    m.topPage()->scrollToPage(c.page);
    run(40);
    EXPECT_TRUE(m.tabSelected(c.tab)) << "page " << c.page;
    for (int t : {0, 1, 4}) {
      if (t != c.tab) {
        EXPECT_FALSE(m.tabSelected(t)) << "page " << c.page << " tab " << t;
      }
    }
  }
}

TEST_F(LibraryRootTest, ADecidedEntryOpensItsPageAndDisablesTheRoot) {
  Main& m = open();
  ASSERT_TRUE(m.isEnable());
  ASSERT_EQ(m.choice()->getItems().size(), 6u);
  m.choice()->select(0, true);
  ASSERT_EQ(m.choice()->getSelectIndices().size(), 1u);
  m.choice()->decide();
  run(10);
  EXPECT_FALSE(m.isEnable());
  ASSERT_EQ(manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<Corvane::Field::Menu::Library::Monster::Main*>(manager->getMenu(1)), nullptr);
}

}  // namespace
