#include "Corvane/Field/Menu/Library/Main.h"

#include <gtest/gtest.h>

#include "LibraryPageFixture.h"
#include "Corvane/Field/Menu/Library/Monster/Main.h"
#include "Corvane/Field/Menu/Library/Top/Main.h"
#include "Corvane/Field/Menu/Library/Top/Pages.h"
#include "Corvane/Menu/LibraryListBase.h"
#include "Corvane/Menu/SkillList.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "GameData/SynGameLibrary.h"
#include "romgen/SkillLibTblWriter.h"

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
  EXPECT_EQ(m.m_openEffect, 1);
  EXPECT_EQ(m.m_closeEffect, 1);
  EXPECT_TRUE(m.tabSelected(0));
  for (int t = 1; t < 4; ++t) EXPECT_FALSE(m.tabSelected(t)) << t;
  ASSERT_NE(m.topPage(), nullptr);
  EXPECT_EQ(m.cover(), nullptr);
  EXPECT_EQ(m.getHeaderText(), msg(18, 0, 0));
  const std::vector<std::string> texts = m.makeItemTexts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[1], msg(18, 0, 7));
  // The choice window's own frame gives way to the root's.
  tovix2d::Node& listView = Tovix2dEx::child(*root, "node_list_view");
  for (const char* name : {"spr_win_wood", "spr_win_flame", "spr_dent_l", "spr_dent_r", "spr_win_dent"}) {
    if (const tovix2d::Node* sprite = Tovix2dEx::findChild(listView, name)) {
      EXPECT_FALSE(sprite->isVisible()) << name;
    }
  }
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
  // The first disabling after the decision keeps the entry chosen; only a second one lets it go.
  EXPECT_EQ(m.choice()->getSelectIndices().size(), 1u);
  m.enable(false);
  EXPECT_EQ(m.choice()->getSelectIndices().size(), 1u);
  m.enable(false);
  EXPECT_TRUE(m.choice()->getSelectIndices().empty());
  run(10);
  EXPECT_FALSE(m.isEnable());
  ASSERT_EQ(manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<Corvane::Field::Menu::Library::Monster::Main*>(manager->getMenu(1)), nullptr);
}

// Going back from the root greys the player page's portrait button in that same frame, so that
// no 3D window opens over the closing root.
TEST_F(LibraryRootTest, GoingBackDisablesThePortraitButton) {
  for (const int32_t state : {Corvane::Menu::Base::Back, Corvane::Menu::Base::Close}) {
    SCOPED_TRACE(state);
    open();
    Corvane::Field::Menu::Library::Top::Player* player = nullptr;
    Tovix2dEx::foreachChild<Corvane::Field::Menu::Library::Top::Player>(
        *root, [&](Corvane::Field::Menu::Library::Top::Player& p) {
          player = &p;
          return true;
        });
    ASSERT_NE(player, nullptr);
    const tovix2d::Node& portrait = Tovix2dEx::child(*player, "spr_icon_monster_flame02");
    const tovix2d::Color3B white(255, 255, 255);
    EXPECT_EQ(portrait.getColor(), white);
    root->setProc(state);
    run(1);
    EXPECT_NE(portrait.getColor(), white);
    run(60);
  }
}

// A tab keeps its index until a pager button resets it, and the marks before that index are
// hidden each frame; the library tab's taps go to its first entry.
TEST_F(LibraryRootTest, TabTapsSetTheTabIndexAndAPagerButtonResetsIt) {
  Main& m = open();
  struct Case {
    const char* tap;
    int index;
    bool player, library, record;
  };
  const Case cases[] = {
      {"node_tab_record", 4, false, false, true},
      {"node_tab_library", 1, false, true, false},
      {"node_btn_pager_r", 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap);
    tovix2d::Node& node = Tovix2dEx::child(*root, c.tap);
    tapNode(node);
    run(40);
    EXPECT_EQ(m.currentTabIndex(), c.index);
    EXPECT_EQ(m.tabSelected(0), c.player);
    EXPECT_EQ(m.tabSelected(1), c.library);
    EXPECT_EQ(m.tabSelected(4), c.record);
  }
}

// A list opened from the root cannot sort found entries first; a row decided there covers the
// root under its detail page, and the list's return takes the cover away and enables the root.
TEST_F(LibraryRootTest, AListsDetailPageCoversTheRootUntilItCloses) {
  loadSkills({{1, romgen::SkillRow{}}, {2, romgen::SkillRow{}}}, 40);
  std::vector<romgen::SkillLibRow> lib(40);
  lib[1] = {1, 1, 1, 0, 0, 0};
  lib[2] = {2, 2, 1, 0, 0, 0};
  writeParam("SkillLibTbl.bin", romgen::SkillLibTblWriter::bytes(lib));
  libraryTables().ReleaseSkillParameter();
  ASSERT_TRUE(libraryTables().LoadSkillParameter());
  SynGame_SetSkillFoundRecord(2);
  Main& m = open();
  m.choice()->select(1, true);
  m.choice()->decide();
  run(30);
  ASSERT_EQ(manager->getMenuCount(), 2);
  Corvane::Menu::Base* listWindow = manager->getMenu(1);
  ASSERT_NE(dynamic_cast<Corvane::Menu::SkillList*>(listWindow), nullptr);
  Corvane::Menu::LibraryListBase* list = nullptr;
  Tovix2dEx::foreachChild<Corvane::Menu::LibraryListBase>(*listWindow, [&](Corvane::Menu::LibraryListBase& l) {
    list = &l;
    return true;
  });
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->order(), Corvane::Menu::LibraryListBase::Mixed);
  EXPECT_EQ(m.cover(), nullptr) << "no cover while only the list is open";
  ASSERT_EQ(list->ids(), (std::vector<int>{-1, 2}));
  list->listWidget()->select(1, true);
  const std::vector<uint32_t> before = soundkit::startedIds();
  list->decide();
  const std::vector<uint32_t> after = soundkit::startedIds();
  const uint32_t decideSe = Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide);
  EXPECT_EQ(std::count(after.begin(), after.end(), decideSe) - std::count(before.begin(), before.end(), decideSe), 1);
  run(30);
  ASSERT_EQ(manager->getMenuCount(), 3);
  Corvane::Menu::Base* page = manager->getMenu(2);
  ASSERT_NE(m.cover(), nullptr);
  const tovix2d::RefPtr<tovix2d::Node> cover(m.cover());
  EXPECT_EQ(cover->getParent(), static_cast<tovix2d::Node*>(root.get()));
  EXPECT_EQ(page->m_menuId, 1);
  EXPECT_EQ(page->m_closeTargetId, 1);
  EXPECT_TRUE(page->m_ownTouchBlock);
  EXPECT_TRUE(page->m_keepLowerVisible);
  EXPECT_FALSE(page->m_forceBackButton);
  EXPECT_FALSE(m.isEnable());
  page->setProc(Corvane::Menu::Base::Back);
  run(60);
  ASSERT_EQ(manager->getMenuCount(), 2);
  EXPECT_EQ(m.cover(), nullptr);
  EXPECT_EQ(cover->getParent(), nullptr);
  EXPECT_TRUE(m.isEnable());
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
