/*
 * Checks the table of travel tips on its own, then the genre screen and the tip screen as a player
 * would meet them. The table tests call CheckFlg directly and need no menu. The screen tests push
 * a screen onto the fixture's menu stack, fetch it back with top(), work its list through select
 * and decide, and read the outcome from labels and node visibility. Guide flags are the state
 * shared between a test and the screens, so they are set before the screen is pushed. Tests that
 * go through several screens close each with leave(), so that top() finds the expected one next.
 */
#include "Corvane/Field/Menu/Travel/Main.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Corvane/Field/Menu/Travel/CheckFlg.h"
#include "GameData/SynGameFlag.h"
#include "../Window/RootMenuFixture.h"

namespace {

namespace Travel = Corvane::Field::Menu::Travel;
using Travel::CheckFlg;

// Builds the expected string from the same message source, group 17, so no test spells out a text.
// The tests use file 0 for tip titles, 1 for tip texts, 2 for the header and 3 for genre names.
// The casts narrow silently: a file above 255 or a number above 65535 would wrap to another
// message.
std::string travelText(int file, int n) {
  return Corvane::Ui::Utils::message(17, static_cast<unsigned char>(file), static_cast<unsigned short>(n));
}

TEST(TravelCheckFlgTest, GenresHoldTheirTipsAndEveryGuideFlagOnce) {
  const int counts[CheckFlg::GenreNum] = {10, 11, 9, 4, 4, 12, 3, 9};
  std::set<uint32_t> flags;
  int next = 0;
  for (int g = 0; g < CheckFlg::GenreNum; ++g) {
    const CheckFlg::Genre genre = CheckFlg::getGenre(g);
    // Must stop the test on a mismatch, because the inner loop trusts counts[g] as its bound and
    // getTravelId throws for a position outside the genre.
    ASSERT_EQ(CheckFlg::getGenreNum(genre), counts[g]) << "genre " << g;
    for (int i = 0; i < counts[g]; ++i) {
      // Ids run on across genres without a gap: the first genre holds 0 to 9, so the second starts
      // at 10, and the last of the eight covers 53 to 61.
      EXPECT_EQ(CheckFlg::getTravelId(genre, i), next++);
      const CheckFlg::TravelData& tip = CheckFlg::getTravelData(genre, i);
      // Title and text share one message number; the file chosen in travelText tells them apart.
      EXPECT_EQ(tip.title, tip.text);
      flags.insert(tip.flag);
    }
  }
  EXPECT_EQ(next, CheckFlg::kTravelNum);
  // 62 tips were inserted, so 62 distinct values mean no flag is used twice. With the smallest 0
  // and the largest 61, the set can only be every number from 0 to 61. The assertion also guards
  // the dereferences of begin() and rbegin() against an empty set.
  ASSERT_EQ(flags.size(), 62u);
  EXPECT_EQ(*flags.begin(), 0u);
  EXPECT_EQ(*flags.rbegin(), 61u);
  // Genre indexes end at 7. Index 8 doesn't throw but gives a genre without tips.
  EXPECT_EQ(CheckFlg::getGenreNum(CheckFlg::getGenre(8)), 0);
  EXPECT_EQ(CheckFlg::getSpriteText(CheckFlg::GenreKey), "2D/textures/btn_txt_matome_key.png");
  EXPECT_EQ(CheckFlg::getSpriteText(CheckFlg::getGenre(8)), "");
}

// Samples pairs that can't be derived from position or from each other. Battle tips 3 and 4 carry
// flags 23 and 22, in falling order, and the message is not simply the flag plus one: flag 41 goes
// with message 46, flag 14 with 56.
TEST(TravelCheckFlgTest, TipsKeepTheirFlagAndMessageNumbers) {
  struct Case {
    CheckFlg::Genre genre;
    int index;
    uint32_t flag;
    uint16_t message;
  };
  const Case cases[] = {
      {CheckFlg::GenreBasic, 0, 0, 1},          {CheckFlg::GenreBasic, 4, 41, 46},
      {CheckFlg::GenreMenu, 10, 46, 48},        {CheckFlg::GenreBattle, 3, 23, 24},
      {CheckFlg::GenreBattle, 4, 22, 23},       {CheckFlg::GenreKey, 3, 45, 60},
      {CheckFlg::GenreTraining, 11, 39, 40},    {CheckFlg::GenreFarm, 2, 14, 56},
      {CheckFlg::GenreCommunication, 3, 54, 49}, {CheckFlg::GenreCommunication, 8, 59, 50},
  };
  for (const Case& c : cases) {
    const CheckFlg::TravelData& tip = CheckFlg::getTravelData(c.genre, c.index);
    EXPECT_EQ(tip.flag, c.flag) << c.genre << "/" << c.index;
    EXPECT_EQ(tip.title, c.message) << c.genre << "/" << c.index;
  }
}

// Probes both edges of a genre, and the table's end: the farm has three tips, so 3 and -1 are just
// outside, and 62 is one past the last id. In the genre without tips even position 0 is refused.
TEST(TravelCheckFlgTest, PositionsOutsideAGenreAreRefused) {
  EXPECT_THROW(CheckFlg::getTravelId(CheckFlg::GenreFarm, 3), std::exception);
  EXPECT_THROW(CheckFlg::getTravelId(CheckFlg::GenreFarm, -1), std::exception);
  EXPECT_THROW(CheckFlg::getTravelData(62), std::exception);
  EXPECT_THROW(CheckFlg::getTravelId(CheckFlg::getGenre(8), 0), std::exception);
}

// The two tip screens on the field's menu stack, over the sample texts of group 17.
class TravelTipsTest : public FieldMenuStackTest {
protected:
  // Gives null both for an empty stack and for a topmost menu of another type, so a caller has to
  // assert the result before using it.
  template <class T>
  T* top() {
    return manager->hasMenu() ? dynamic_cast<T*>(manager->getMenu(manager->getMenuCount() - 1)) : nullptr;
  }
  // Judges by the children of node_new, not by that node's own visibility: one visible child is
  // enough. A row without the node counts as not new, while an index past the last row throws.
  static bool newShown(Corvane::Menu::List::Basic& list, uint32_t index) {
    tovix2d::Node* badges = Tovix2dEx::findChild(VOP_REF_OF_THROW(list.getItems().at(index)->getRootNode()), "node_new");
    if (badges == nullptr) return false;
    for (tovix2d::Node* b : badges->getChildren()) {
      if (b->isVisible()) return true;
    }
    return false;
  }
  // The manager sees the screen's answer on its next update; settle once it has.
  void leave(Corvane::Menu::Base& screen, bool back) {
    if (back) {
      screen.setBackProc();
    } else {
      screen.setCloseProc();
    }
    step(2);
    settle();
  }
  std::string tipTitle(Travel::Detail& detail) {
    return Tovix2dEx::child<tovix2d::Label>(detail, "node_win_text", "lab_index").getString();
  }
  // The characters the text window drew, in order.
  static std::string drawnText(Travel::Detail& detail) {
    std::string out;
    auto& text = Tovix2dEx::child<tovix2d::Label>(detail, "node_win_text", "lab_text");
    Tovix2dEx::foreachChild<tovix2d::Label>(text, [&out, &text](tovix2d::Label& cell) {
      // Comparing addresses leaves out the string of lab_text itself, so the result holds only
      // what the cells below it show.
      if (&cell != &text) out += cell.getString();
      return false;
    });
    return out;
  }
};

// Allows one unit of overhang on each side for rounding: against an outer box from 0 to 750, an
// inner one from -1 to 751 passes and one starting at -1.5 fails.
bool inside(const tovix2d::Rect& inner, const tovix2d::Rect& outer) {
  constexpr float kSlack = 1.0f;
  return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
         inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// Every row of both lists stands on the screen and inside its window's frame, whatever
// the rows' count made of the frame.
TEST_F(TravelTipsTest, EveryRowStandsOnTheScreenInsideItsWindow) {
  const tovix2d::Rect screen(0, 0, 750, 1334);
  struct Case {
    const char* what;
    // A function rather than a finished screen, so each screen is created only when its turn in
    // the loop comes.
    std::function<tovix2d::RefPtr<Corvane::Menu::Base>()> create;
    const char* frame;  // the window the rows stand in
  };
  const Case cases[] = {
      {"the genres", [] { return tovix2d::RefPtr<Corvane::Menu::Base>(Travel::Main::create()); }, "spr_win_flame"},
      {"the training tips", [] { return tovix2d::RefPtr<Corvane::Menu::Base>(Travel::Detail::create(CheckFlg::GenreTraining)); },
       "node_list_view"},
      {"the farm tips", [] { return tovix2d::RefPtr<Corvane::Menu::Base>(Travel::Detail::create(CheckFlg::GenreFarm)); },
       "node_list_view"},
  };
  for (const Case& c : cases) {
    push(c.create());
    auto* window = top<Corvane::Menu::WindowBase>();
    ASSERT_NE(window, nullptr) << c.what;
    Corvane::Menu::List::Basic* list = nullptr;
    // The two screen classes are told apart by cast, as each has its own getList(). A window of
    // neither type leaves the list null and fails the assertion below.
    if (auto* genres = dynamic_cast<Travel::Main*>(window)) list = genres->getList();
    if (auto* tips = dynamic_cast<Travel::Detail*>(window)) list = tips->getList();
    ASSERT_NE(list, nullptr) << c.what;
    const tovix2d::Node* frame = Tovix2dEx::findChild(*window, c.frame);
    ASSERT_NE(frame, nullptr) << c.what;
    const tovix2d::Rect around = worldBox(*frame);
    EXPECT_TRUE(inside(around, screen)) << c.what << ": the window leaves the screen";
    for (std::size_t i = 0; i < list->getItems().size(); ++i) {
      const tovix2d::Node& row = VOP_REF_OF_THROW(list->getItems()[i]->getRootNode());
      const tovix2d::Rect box = worldBox(row);
      EXPECT_TRUE(inside(box, screen)) << c.what << ": row " << i << " at " << box.getMinX() << "," << box.getMinY()
                                       << " to " << box.getMaxX() << "," << box.getMaxY() << " leaves the screen";
      EXPECT_TRUE(inside(box, around)) << c.what << ": row " << i << " leaves its window";
    }
    // Takes the screen off the stack before the next case is pushed; window, list and frame must
    // not be used after this.
    leave(*window, false);
  }
}

TEST_F(TravelTipsTest, AClosedGenreListsPlaceholdersAndShowsThePlaceholderText) {
  SynGame_SetGuideBitFlg(15, 1);  // tip 16, of the menu genre: not of the farm
  push(Travel::Detail::create(CheckFlg::GenreFarm));
  auto* detail = top<Travel::Detail>();
  ASSERT_NE(detail, nullptr);
  EXPECT_FALSE(Tovix2dEx::child(*detail, "node_win_text").isVisible());
  Corvane::Menu::List::Basic& list = VOP_REF_OF_THROW(detail->getList());
  ASSERT_EQ(list.getItems().size(), 3u);
  EXPECT_EQ(list.getRowNum(), 2u);
  // No farm flag is set, so all three titles fall back to message 0, the placeholder.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CheckFlg::getTitleMsg(CheckFlg::GenreFarm, i), travelText(0, 0));
  // The text window stays hidden until a tip is selected, and selecting a closed tip opens it too,
  // with message 0 for title and text.
  list.select(1, true);
  EXPECT_TRUE(Tovix2dEx::child(*detail, "node_win_text").isVisible());
  EXPECT_EQ(tipTitle(*detail), travelText(0, 0));
  EXPECT_EQ(drawnText(*detail), travelText(1, 0));
}

// Tips stand two to a row: 12 make 6 rows, 3 make 2 and 11 make 6, the odd ones leaving the last
// row half filled. The number of items stays that of the tips.
TEST_F(TravelTipsTest, RowsAreHalfTheTipsRoundedUp) {
  struct Case {
    CheckFlg::Genre genre;
    uint32_t rows;
  };
  for (const Case& c : {Case{CheckFlg::GenreTraining, 6}, Case{CheckFlg::GenreFarm, 2}, Case{CheckFlg::GenreMenu, 6}}) {
    push(Travel::Detail::create(c.genre));
    auto* detail = top<Travel::Detail>();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->getList(), nullptr);
    EXPECT_EQ(detail->getList()->getRowNum(), c.rows) << c.genre;
    EXPECT_EQ(detail->getList()->getItems().size(), static_cast<size_t>(CheckFlg::getGenreNum(c.genre)));
    leave(*detail, false);
  }
}

TEST_F(TravelTipsTest, ReadingTheLastNewTipOfAGenreClearsItsIconOnReturn) {
  // Farm tips 0 and 2 are open and new; tip 1 stays closed. Key tip 0 is new too.
  SynGame_SetGuideBitFlg(43, 1);
  SynGame_SetGuideBitFlg(14, 1);
  SynGame_SetGuideBitFlg(30, 1);
  EXPECT_TRUE(CheckFlg::isAnyGenreNewDisp());
  push(Travel::Main::create());
  auto* genres = top<Travel::Main>();
  ASSERT_NE(genres, nullptr);
  Corvane::Menu::List::Basic& genreList = VOP_REF_OF_THROW(genres->getList());
  ASSERT_EQ(genreList.getItems().size(), 8u);
  for (uint32_t g = 0; g < 8; ++g) {
    // Setting a guide flag also marks its tip as new, so exactly the two genres with a flag set
    // above show the icon.
    EXPECT_EQ(newShown(genreList, g), g == CheckFlg::GenreFarm || g == CheckFlg::GenreKey) << g;
    // Genre names start at number 1 of their file.
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(VOP_REF_OF_THROW(genreList.getItems().at(g)->getRootNode()),
                                               "lab_list_details")
                  .getString(),
              travelText(3, static_cast<int>(g) + 1))
        << g;
  }

  genreList.select(CheckFlg::GenreFarm, true);
  genreList.decide();
  settle();
  auto* detail = top<Travel::Detail>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getGenre(), CheckFlg::GenreFarm);
  Corvane::Menu::List::Basic& tips = VOP_REF_OF_THROW(detail->getList());
  EXPECT_TRUE(newShown(tips, 0));
  EXPECT_FALSE(newShown(tips, 1));
  EXPECT_TRUE(newShown(tips, 2));

  tips.select(0, true);
  EXPECT_EQ(tipTitle(*detail), travelText(0, 44));
  EXPECT_EQ(drawnText(*detail), travelText(1, 44));
  // Open and new are kept apart: selecting the tip clears only the new mark.
  EXPECT_EQ(SynGame_GetGuideBitFlg_new(43), 0);
  EXPECT_EQ(SynGame_GetGuideBitFlg(43), 1) << "reading leaves the tip open";
  leave(*detail, true);
  // The same genre screen must come back, not a fresh one, since genres and genreList are used on
  // to the end of the test.
  ASSERT_EQ(top<Travel::Main>(), genres);
  EXPECT_TRUE(newShown(genreList, CheckFlg::GenreFarm)) << "tip 2 is still new";

  genreList.select(CheckFlg::GenreFarm, true);
  genreList.decide();
  settle();
  // Deciding again pushes another tip screen, so the pointer is fetched anew; the earlier detail
  // and tips belong to the screen already left.
  detail = top<Travel::Detail>();
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->getList(), nullptr);
  detail->getList()->select(2, true);
  EXPECT_EQ(tipTitle(*detail), travelText(0, 56));
  EXPECT_EQ(SynGame_GetGuideBitFlg_new(14), 0);
  leave(*detail, true);
  // Tip 1 is closed and doesn't count as new, so reading tips 0 and 2 is enough to clear the
  // farm's icon. The key genre keeps its own, as its tip was never read.
  EXPECT_FALSE(newShown(genreList, CheckFlg::GenreFarm));
  EXPECT_TRUE(newShown(genreList, CheckFlg::GenreKey));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*genres, "prefab_header", "lab_index01").getString(), travelText(2, 1));
}

}  // namespace
