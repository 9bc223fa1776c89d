/*
 * Runs the same paging checks over the skill, action, trait and item detail pages. A table
 * describes each page by functions that create it, mark an entry found and give an entry's title,
 * so the tests need only the common Pager interface. A test marks entries, pushes a page with a
 * list of entry numbers, steps it, and reads the title from the window inside. Found records are
 * game state and have to be set before the page steps, since they decide where it may stop.
 */
#include <functional>

#include "Corvane/Field/Menu/Library/Action/Main.h"
#include "Corvane/Field/Menu/Library/Feature/Main.h"
#include "Corvane/Field/Menu/Library/Item/Main.h"
#include "Corvane/Field/Menu/Library/Skill/Main.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "LibraryPageFixture.h"

namespace {

namespace Library = Corvane::Field::Menu::Library;

// One detail page: how to make it, mark an entry found, and read the entry it shows.
struct PageKind {
  const char* name;
  std::function<tovix2d::RefPtr<Library::Pager>(int, std::vector<int>)> create;
  std::function<void(int)> find;
  // The label that holds the title differs: the skill page uses lab_category and the others
  // lab_index.
  const char* label;
  std::function<std::string(int)> title;
  int a, b, c;  // a and c are found, b is not
};

std::vector<PageKind> pageKinds() {
  using namespace Corvane::Ui::Utils;
  // Each create function returns its own page type, so the pointer is wrapped again as a RefPtr to
  // Pager. The temporary lives until that new reference is taken, so the page is not freed in
  // between.
  return {
      {"skill", [](int n, std::vector<int> v) { return tovix2d::RefPtr<Library::Pager>(Library::Skill::Main::create(n, v).get()); },
       [](int n) { SynGame_SetSkillFoundRecord(n); }, "lab_category", [](int n) { return getSkillName(n); }, 2, 3, 4},
      {"action", [](int n, std::vector<int> v) { return tovix2d::RefPtr<Library::Pager>(Library::Action::Main::create(n, v).get()); },
       [](int n) { SynGame_SetActionFoundRecord(n); }, "lab_index", [](int n) { return getActionName(n); }, 10, 11, 12},
      {"trait", [](int n, std::vector<int> v) { return tovix2d::RefPtr<Library::Pager>(Library::Feature::Main::create(n, v).get()); },
       [](int n) { SynGame_SetFeatFoundRecord(n); }, "lab_index", [](int n) { return getTokuseiName(n); }, 8, 9, 10},
      {"item", [](int n, std::vector<int> v) { return tovix2d::RefPtr<Library::Pager>(Library::Item::Main::create(n, v).get()); },
       [](int n) { SynGame_SetNewItemRecord(n); }, "lab_index", [](int n) { return getItemName(n); }, 2, 3, 4},
  };
}

class DetailPageTest : public LibraryPageTest {
protected:
  // Looks the window up on every call, because stepping replaces it and a stored pointer would
  // show the old entry.
  std::string shownTitle(Library::Pager& page, const PageKind& k) { return text(*pageWindow(page), k.label); }
};

TEST_F(DetailPageTest, SteppingWrapsBothWaysOverTheFoundEntriesOfEveryPage) {
  for (const PageKind& k : pageKinds()) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(k.title(k.a), k.title(k.c)) << "the sample names tell the entries apart";
    k.find(k.a);
    k.find(k.c);
    // For skills the list is -9, 2, 3, -1, 4 with 2 and 4 found. Next from 2 passes the unfound 3
    // and the -1 to reach 4, then wraps over -9 back to 2; the previous direction skips the same
    // entries.
    Library::Pager& page = push(k.create(k.a, {-9, k.a, k.b, -1, k.c}));
    EXPECT_EQ(shownTitle(page, k), k.title(k.a));
    struct Step {
      bool next;
      int shows;
    };
    for (const Step& s : {Step{true, k.c}, Step{true, k.a}, Step{false, k.c}, Step{false, k.a}}) {
      if (s.next) {
        page.scrollNextPage();
      } else {
        page.scrollPrevPage();
      }
      EXPECT_EQ(shownTitle(page, k), k.title(s.shows)) << (s.next ? "next" : "prev");
    }
    EXPECT_TRUE(page.hasBackButton());
    EXPECT_NE(page.getBackButton(), nullptr) << "the pager's scene has the back slot";
    // Takes the page off the stack so the next kind starts without it.
    manager->pop();
  }
}

TEST_F(DetailPageTest, WithNoOtherEntryPassingTheSameEntrysWindowIsBuiltAgain) {
  for (const PageKind& k : pageKinds()) {
    SCOPED_TRACE(k.name);
    k.find(k.a);
    // The first list has nowhere else to go, and the second has only an unfound and a negative
    // entry; both must come back to the same entry.
    for (const std::vector<int>& list : {std::vector<int>{k.a}, std::vector<int>{k.b, k.a, -3}}) {
      Library::Pager& page = push(k.create(k.a, list));
      for (bool next : {true, false}) {
        // Holding the old window keeps its memory in use. If it were freed, the new window could
        // get the same address and the comparison below would fail by chance.
        tovix2d::RefPtr<tovix2d::Node> before(pageWindow(page));
        if (next) {
          page.scrollNextPage();
        } else {
          page.scrollPrevPage();
        }
        EXPECT_NE(pageWindow(page), before.get()) << "a new window";
        // The old window must leave the node as the new one enters, or windows would pile up with
        // every step.
        EXPECT_EQ(Tovix2dEx::child(page, "node_win").getChildrenCount(), 1u);
        EXPECT_EQ(shownTitle(page, k), k.title(k.a));
      }
      manager->pop();
    }
  }
}

TEST_F(DetailPageTest, AnArrowTapStepsThePageAndATapOutsideItsWindowGoesBack) {
  // Copied and not bound by reference, because the vector it comes from is gone after this
  // statement.
  const PageKind k = pageKinds()[1];
  k.find(k.a);
  k.find(k.c);
  Library::Pager& page = push(k.create(k.a, {k.a, k.c}));
  tovix2d::Node& frameNode = Tovix2dEx::child(page, "node_win_skill");
  EXPECT_TRUE(frameNode.isVisible());
  tapNode(Tovix2dEx::child(frameNode, "spr_btn_pager_r"));
  EXPECT_EQ(shownTitle(page, k), k.title(k.c));
  const tovix2d::Size size = page.getChildNodeSize();
  EXPECT_EQ(size.width, 600);
  EXPECT_EQ(size.height, 1000) << "frame and sub-window";
  const tovix2d::Vec2 centre = Tovix2dEx::child(page, "node_root").convertToWorldSpace(tovix2d::Vec2(0, 0));
  // With 600 by 1000 around the centre, the edges lie at 300 and 500. These two points are 10
  // inside opposite corners, so the taps must leave the page running.
  for (const tovix2d::Vec2& at : {centre + tovix2d::Vec2(290, 490), centre + tovix2d::Vec2(-290, -490)}) {
    down(4, at);
    run(1);
    up(4, at);
    run(1);
    EXPECT_EQ(page.getProc(), Corvane::Menu::Base::Start);
  }
  // 520 is 20 beyond the upper edge at 500, while x stays in the middle, so only the height puts
  // this tap outside.
  down(4, centre + tovix2d::Vec2(0, 520));
  run(1);
  up(4, centre + tovix2d::Vec2(0, 520));
  run(10);
  EXPECT_EQ(manager->getMenuCount(), 0) << "the page went back";
}

}  // namespace
