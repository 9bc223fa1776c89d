/*
 * Checks the trophy page, which shows each trophy in a notice box instead of in a window of its
 * own. One test pushes the page on a menu stack and watches it leave while its box stays; the
 * other calls the step methods directly and compares the current trophy and the newest box after
 * each step.
 */
#include "Corvane/Field/Menu/Library/Trophy/Main.h"

#include "../LibraryPageFixture.h"
#include "Corvane/Menu/Blank.h"
#include "GameData/SynGameFlag.h"

namespace {

namespace Library = Corvane::Field::Menu::Library;

class TrophyPageTest : public LibraryPageTest {};

TEST_F(TrophyPageTest, DecidingATrophyShowsOneBoxAndThePageLeavesTheStackAfterOneFrame) {
  SynGame_SetTrophyBitFlg(3, 1);
  // The temporary from create() lives until the end of the statement, so the page is still alive
  // when the second pointer takes its share.
  hudManager().push(tovix2d::RefPtr<Corvane::Menu::Base>(Library::Trophy::Main::create(3, {1, 3, 4}).get()));
  run(1);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_TRUE(shown(*notices().front(), "node_modal_index")) << "the box has a title line";
  EXPECT_EQ(boxTitle(*notices().front()), msg(21, 3, 3));
  EXPECT_EQ(boxText(*notices().front()), msg(21, 4, 3));
  EXPECT_FALSE(msg(21, 4, 3).empty());
  run(30);
  EXPECT_EQ(manager->getMenuCount(), 0);
  EXPECT_EQ(notices().size(), 1u) << "the box stays until it is closed";
  // The page goes back to its opener, not closing what lies under it.
  push(Corvane::Menu::Blank::create());
  manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(Library::Trophy::Main::create(3, {1, 3, 4}).get()));
  run(30);
  // The first box was never closed, so the second visit makes two, and the one menu left is the
  // blank page underneath.
  EXPECT_EQ(notices().size(), 2u);
  EXPECT_EQ(manager->getMenuCount(), 1);
}

// Trophies 1 and 4 are obtained, each under a different flag, and 2 under neither. In the first
// case a step from 1 passes 2 and lands on 4, the next one wraps past -5 and -2 back to 1, and the
// steps back go the same way in reverse. With a single valid entry a step lands on the same trophy
// and still opens a new box.
TEST_F(TrophyPageTest, SteppingSkipsEntriesBelowZeroAndTrophiesObtainedUnderNeitherFlag) {
  SynGame_SetTrophyBitFlg(1, 1);
  SynGame_SetTrophyBitFlg_new(4, 1);
  struct Case {
    std::vector<int> list;
    int start;
    std::vector<bool> next;  // the steps
    std::vector<int> shown;  // after each step
  };
  const Case cases[] = {
      {{-2, 1, 2, 4, -5}, 1, {true, true, false, false}, {4, 1, 4, 1}},
      {{1}, 1, {true, false}, {1, 1}},
      {{2, 1, -1}, 1, {true, false}, {1, 1}},
      {{1, 4, 2}, 4, {true, true}, {1, 4}},
  };
  for (const Case& c : cases) {
    tovix2d::RefPtr<Library::Trophy::Main> page = Library::Trophy::Main::create(c.start, c.list);
    for (std::size_t i = 0; i < c.next.size(); ++i) {
      const std::size_t before = notices().size();
      if (c.next[i]) {
        page->showNextTrophy();
      } else {
        page->showPrevTrophy();
      }
      EXPECT_EQ(page->currentTrophy(), c.shown[i]) << i;
      ASSERT_EQ(notices().size(), before + 1) << "a new box at every step";
      EXPECT_EQ(boxTitle(*notices().back()), msg(21, 3, static_cast<unsigned short>(c.shown[i])));
    }
    // Boxes pile up with each step, so they are closed before the next case.
    for (auto* box : notices()) box->close();
    run(30);
  }
}

}  // namespace
