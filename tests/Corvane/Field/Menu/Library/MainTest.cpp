#include "Corvane/Field/Menu/Library/Main.h"

#include <gtest/gtest.h>

#include "LibraryPageFixture.h"
#include "Corvane/Field/Menu/Library/Monster/Main.h"
#include "Corvane/Field/Menu/Library/Top/Main.h"
#include "Corvane/Menu/SkillList.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"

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

TEST_F(LibraryRootTest, PagesSharingATabKeepItSelected) {
  Main& m = open();
  const struct {
    int page;
    int tab;
  } cases[] = {{2, 1}, {3, 1}, {4, 4}, {6, 5}, {5, 5}, {0, 0}};
  for (const auto& c : cases) {
    m.topPage()->scrollToPage(c.page);
    run(40);
    EXPECT_TRUE(m.tabSelected(c.tab)) << "page " << c.page;
    for (int t : {0, 1, 4, 5}) {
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

// Each page of the top lies inside the window: no text of the page in view runs past its edges,
// and the entries below the window lie on the screen.
TEST_F(LibraryRootTest, TheTopPagesTextsLieInsideTheWindow) {
  ScreenPicture picture;
  Corvane::Menu::Texture::ResidentTexturePack pack;
  Main& m = open();
  tovix2d::Node& window = Tovix2dEx::child(*root, "node_window");
  const tovix2d::Rect inside = worldBox(window);
  for (int page : {0, 1, 2, 3, 4, 5, 6}) {
    m.topPage()->scrollToPage(page);
    run(40);
    picture.write("library_top_" + std::to_string(page));
    int shown = 0;
    Tovix2dEx::foreachChild<tovix2d::Label>(window, [&](tovix2d::Label& label) {
      if (label.getString().empty()) return false;
      for (const tovix2d::Node* n = &label; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
      }
      const tovix2d::Rect box = worldBox(label);
      // Only the page in view: its neighbours lie a page width away.
      if (box.getMidX() < inside.getMinX() || box.getMidX() > inside.getMaxX()) return false;
      ++shown;
      EXPECT_GE(box.getMinX(), inside.getMinX()) << "page " << page << ": " << label.getString();
      EXPECT_LE(box.getMaxX(), inside.getMaxX()) << "page " << page << ": " << label.getString();
      EXPECT_GE(box.getMinY(), inside.getMinY()) << "page " << page << ": " << label.getString();
      EXPECT_LE(box.getMaxY(), inside.getMaxY()) << "page " << page << ": " << label.getString();
      return false;
    });
    EXPECT_GT(shown, 2) << "page " << page << " shows its texts";
  }
  const tovix2d::Rect list = worldBox(Tovix2dEx::child(*root, "node_list_view"));
  EXPECT_GE(list.getMinX(), 0.0f);
  EXPECT_LE(list.getMaxX(), 750.0f);
  EXPECT_LE(list.getMaxY(), inside.getMinY()) << "the entries lie below the pages";
}

}  // namespace
