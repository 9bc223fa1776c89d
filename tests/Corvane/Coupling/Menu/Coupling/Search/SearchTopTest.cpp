/*
 * Checks the way from the Top search screen through its Result list to the Combi pair list. Top
 * shows a wait window while it searches and pushes Result on completion; Result lists the children
 * and starts a second search from the chosen one, whose pairs go to Combi. The conditions are
 * statics in Require, which tests write directly in place of a condition screen, and Top refreshes
 * its rows and tabs when it is returned to. Searches end some frames after they start, so tests
 * step until a screen or flag changes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Combi.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Result.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Top.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameLibrary.h"
#include "SearchScreenFixture.h"
#include "tovix2d/2d/Label.h"

namespace {

using namespace Corvane::Coupling::Menu::Coupling::Search;

class SearchTopTest : public SearchScreenTest {
protected:
  Top& open() {
    m_manager->push(Top::create(pair({1}, {3})));
    step(40);
    return *top<Top>();
  }
  // Reaches a node of tab 0 to 2. A null pair means that the leaf hangs directly under the tab;
  // otherwise it lies one level deeper, under the named state node.
  tovix2d::Node& tabNode(Top& t, int tab, const char* pair, const char* leaf) {
    static const char* const names[] = {"node_tab_search_01", "node_tab_search_02", "node_tab_search_03"};
    tovix2d::Node& node = Tovix2dEx::child(t, names[tab]);
    return pair == nullptr ? Tovix2dEx::child(node, leaf) : Tovix2dEx::child(Tovix2dEx::child(node, pair), leaf);
  }
  std::string rowText(Top& t, int condition) {
    auto& row = dynamic_cast<Corvane::Menu::Choice::Item::Basic&>(*t.getConditionList(condition)->getItems().at(0));
    return row.getTitleLabel()->getString();
  }
  // Returns from a condition screen the way the manager does.
  void backToTop() {
    // A failed ASSERT leaves only this helper, not the test that called it, and needs a function
    // that returns void.
    ASSERT_EQ(m_manager->getMenuCount(), 2);
    top<Corvane::Menu::Base>()->setBackProc();
    // The manager slides the top screen in again before it takes input.
    stepUntil([&] { return top<Top>() != nullptr && top<Top>()->isEnable(); });
  }
};

TEST_F(SearchTopTest, RankTabsFollowTheRankCondition) {
  Top& t = open();
  EXPECT_TRUE(tabNode(t, 0, "node_tab_gray", "scr_gray_color").isVisible());
  EXPECT_FALSE(tabNode(t, 0, "node_tab_select", "scr_select_color").isVisible());
  // Here -1 stands for no option chosen; 1 and 2 go with the second and third tabs.
  EXPECT_EQ(Require::m_rank_option, -1);
  step(2);
  // A greyed tab takes no tap.
  tapNode(Tovix2dEx::child(t, "node_tab_search_03"));
  step(2);
  EXPECT_EQ(Require::m_rank_option, -1);

  // Setting a rank without an option chosen selects the equal-rank tab.
  t.openCondition(eSearch_Rank);
  step(30);
  // Writes the value the rank screen would store, so that screen's rows are not part of this test.
  // Top picks it up on the way back.
  Require::mRequire[eSearch_Rank] = 3;
  backToTop();
  EXPECT_EQ(Require::m_rank_option, 1);
  EXPECT_FALSE(tabNode(t, 0, "node_tab_gray", "scr_gray_color").isVisible());
  EXPECT_TRUE(tabNode(t, 1, "node_tab_select", "scr_select_color").isVisible());
  EXPECT_FALSE(tabNode(t, 1, nullptr, "scr_btn_tab_base").isVisible());
  EXPECT_TRUE(tabNode(t, 0, nullptr, "scr_btn_tab_base").isVisible());
  // The rank texts run on from message 154 for rank 1, so rank 3 reads 156.
  EXPECT_EQ(rowText(t, eSearch_Rank), Corvane::Ui::Utils::message(4, 13, 156));

  step(20);  // the slide back ends
  tapNode(Tovix2dEx::child(t, "node_tab_search_03"));
  step(2);
  EXPECT_EQ(Require::m_rank_option, 2);
  EXPECT_TRUE(tabNode(t, 2, "node_tab_select", "scr_select_color").isVisible());
  // Clearing the condition forgets the option.
  t.openCondition(eSearch_Rank);
  step(30);
  Require::mRequire[eSearch_Rank] = 0;
  backToTop();
  // The option chosen last was 2; without this reset a later rank would come back with it instead
  // of the equal-rank tab.
  EXPECT_EQ(Require::m_rank_option, -1);
  EXPECT_TRUE(tabNode(t, 2, "node_tab_gray", "scr_gray_color").isVisible());
}

TEST_F(SearchTopTest, ParentRowNamesTheFixedParentAndFallsBackWhenItIsGone) {
  Top& t = open();
  t.openCondition(eSearch_Parent);
  step(30);
  const unsigned uid = keep(1, 0);
  // The single-parent condition is two values: the 2 and the uid of the monster it means.
  Require::mRequire[eSearch_Parent] = 2;
  Require::mParentUid = uid;
  backToTop();
  EXPECT_NE(rowText(t, eSearch_Parent), Corvane::Ui::Utils::message(4, 13, 181));
  // Asking rfind for position 0 only makes it a test of the prefix.
  EXPECT_EQ(rowText(t, eSearch_Parent).rfind("With ", 0), 0u) << rowText(t, eSearch_Parent);

  // The fixed parent left the farm: no record is read, the row says "no condition".
  SynGame_DelMonster(uid);
  // mParentUid still holds the deleted uid. A trip through another condition screen is enough to
  // make Top write its rows again.
  t.openCondition(eSearch_Child);
  step(30);
  backToTop();
  EXPECT_EQ(rowText(t, eSearch_Parent), Corvane::Ui::Utils::message(4, 13, 181));
}

TEST_F(SearchTopTest, SearchWithoutMatchesWaitsThenOpensAnEmptyResult) {
  Require::mRequire[eSearch_Parent] = 1;  // nothing kept: nothing found
  Top& t = open();
  t.onDecideButton();
  EXPECT_TRUE(t.isWaitWindowShown());
  EXPECT_TRUE(t.isSearching());
  EXPECT_EQ(Tovix2dEx::findChild<tovix2d::Label>(t.getNodeWinModals(), "lab_text")->getString(),
            Corvane::Ui::Utils::message(4, 13, 192));
  t.onDecideButton();  // a second start before the completion does nothing
  const int frames = stepUntil([&] { return top<Result>() != nullptr; });
  // Even with nothing to find, the result has to take at least 60 frames to appear.
  EXPECT_GE(frames, 60);
  Result* r = top<Result>();
  ASSERT_NE(r, nullptr);
  step(40);
  EXPECT_TRUE(Tovix2dEx::child(*r, "lab_no_hit").isVisible());
  // The grid's own labels: the farm caption, and no text of its own for an empty list.
  tovix2d::Node& grid = Tovix2dEx::child(*r, "prefab_win_farm_list");
  EXPECT_EQ(Tovix2dEx::findChild<tovix2d::Label>(grid, "lab_farm")->getString(), Corvane::Ui::Utils::message(18, 0, 99));
  auto* empty = Tovix2dEx::findChild<tovix2d::Label>(grid, "lab_no_monster");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getString(), "");
  EXPECT_FALSE(VOP_REF_OF_THROW(Tovix2dEx::findChild(*r, "node_btn_sort01")).isVisible());
  EXPECT_FALSE(t.isEnable());
  using Corvane::Ui::Utils::message;
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*r, "prefab_header"), "lab_index01").getString(),
            message(4, 13, 190));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(t, "prefab_header"), "lab_index01").getString(),
            message(4, 13, 3));

  // Back from the result the wait window is gone.
  r->setBackProc();
  stepUntil([&] { return top<Top>() == &t && t.isEnable(); });
  EXPECT_FALSE(t.isWaitWindowShown());
}

TEST_F(SearchTopTest, ACoveredTopTakesNoTapsAndItsLayerGoesOnReturn) {
  Top& t = open();
  // Tries both ways Top can react: starting a search and opening a condition screen. The frames
  // afterwards let either take effect.
  const auto tapBoth = [&] {
    tapNode(Tovix2dEx::child(t, "node_btn_decision"));
    tapNode(*t.getConditionList(eSearch_Rank)->getItems().at(0)->getRootNode());
    step(2);
  };
  t.enable(false);
  tapBoth();
  EXPECT_FALSE(t.isSearching());
  EXPECT_EQ(m_manager->getMenuCount(), 1);
  t.enable(true);

  // The layer is a direct child of Top, so a count taken before opening shows both that it is
  // added and that it is removed again.
  const std::size_t children = t.getChildrenCount();
  t.openCondition(eSearch_Child);
  EXPECT_EQ(t.getChildrenCount(), children + 1);  // the black layer behind the condition screen
  step(30);
  tapBoth();
  EXPECT_FALSE(t.isSearching());
  EXPECT_EQ(m_manager->getMenuCount(), 2);
  backToTop();
  EXPECT_EQ(t.getChildrenCount(), children);
  step(20);
  tapNode(Tovix2dEx::child(t, "node_btn_decision"));
  step();
  EXPECT_TRUE(t.isSearching());
}

TEST_F(SearchTopTest, EachConditionRowIsLabelledByItsOwnMessage) {
  // The index is the condition. The numbers are listed one by one because the first, 222, does not
  // belong to the run 186 to 188.
  const unsigned short numbers[] = {222, 186, 187, 188};
  Top& t = open();
  // It opens as the screens it opens: sliding, blocking touches below, with the back button.
  EXPECT_EQ(t.m_openEffect, 1);
  EXPECT_EQ(t.m_closeEffect, 1);
  EXPECT_TRUE(t.m_ownTouchBlock);
  EXPECT_TRUE(t.m_forceBackButton);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(t.getNodeCondition(i), "lab_index_condition").getString(),
              Corvane::Ui::Utils::message(4, 13, numbers[i]))
        << i;
  }
}

TEST_F(SearchTopTest, CancelHidesTheWaitAtOnceAndOpensNothing) {
  keep(1, 0);
  keep(11, 1);
  Top& t = open();
  t.onDecideButton();
  step();
  t.onCancelButton();
  EXPECT_FALSE(t.isWaitWindowShown());
  // The window goes at once, but the search itself may need some frames to stop, and isSearching
  // tells when it has.
  EXPECT_LT(stepUntil([&] { return !t.isSearching(); }), 40);
  // 70 frames is longer than the 60 a search waits before its result, so a result that ignored the
  // cancel would have opened by now.
  step(70);
  EXPECT_EQ(top<Result>(), nullptr);
  EXPECT_EQ(m_manager->getMenuCount(), 1);
}

TEST_F(SearchTopTest, BackDuringTheSearchClosesOnlyAfterTheCompletion) {
  Top& t = open();
  t.onDecideButton();
  step();
  ASSERT_NE(t.getBackButton(), nullptr);
  t.getBackButton()->callCancel();
  step(3);
  // The screen must stay while the search still runs; the back request is remembered and carried
  // out once the search has completed.
  EXPECT_EQ(m_manager->getMenuCount(), 1);
  EXPECT_TRUE(t.isSearching());
  stepUntil([&] { return m_manager->getMenuCount() == 0; });
  EXPECT_EQ(m_manager->getMenuCount(), 0);
  EXPECT_EQ(top<Result>(), nullptr);
}

TEST_F(SearchTopTest, ResultListsTheChildrenHighestRankFirstAndIgnoresEarlyTaps) {
  keep(1, 0);
  keep(11, 1);
  Require::mRequire[eSearch_Parent] = 1;
  Top& t = open();
  t.onDecideButton();
  stepUntil([&] { return top<Result>() != nullptr; });
  Result& r = *top<Result>();
  step(40);
  ASSERT_FALSE(t.children().empty());
  EXPECT_FALSE(Tovix2dEx::child(r, "lab_no_hit").isVisible());
  std::vector<int> ranks;
  for (const MONSTER_INFO* m : r.getMonsterList()->getMonsterList()) {
    if (m != nullptr) ranks.push_back(EnmyKind_GetRank(m->kind, 0, 0));
  }
  ASSERT_EQ(ranks.size(), t.children().size());
  // Read backwards the ranks must not fall, so forwards they must not rise: 5, 5, 3 passes and 3,
  // 5 does not.
  EXPECT_TRUE(std::is_sorted(ranks.rbegin(), ranks.rend()));

  const MONSTER_INFO* first = t.children().front();
  r.onTapPlate(first, true);
  EXPECT_EQ(r.chosenChild(), first);
  r.onDetailClose();
  EXPECT_EQ(r.touchLock(), 10);
  r.onTapPlate(t.children().back(), true);
  EXPECT_EQ(r.chosenChild(), first);  // ignored
  // The lock runs down with the frames, so after ten of them the same tap is taken.
  step(10);
  r.onTapPlate(t.children().back(), true);
  EXPECT_EQ(r.chosenChild(), t.children().back());
}

TEST_F(SearchTopTest, TappingAChildPlateShowsItsDetail) {
  keep(1, 0);
  keep(11, 1);
  Require::mRequire[eSearch_Parent] = 1;
  Top& t = open();
  t.onDecideButton();
  stepUntil([&] { return top<Result>() != nullptr && top<Result>()->isEnable(); });
  Result& r = *top<Result>();
  // tapFirstPlate sets this whether or not the tap is accepted, so it names the plate that was
  // aimed at, while chosenChild names what the screen took.
  const MONSTER_INFO* tapped = nullptr;
  step(2);  // the manager lifts its transition block once the screen runs
  auto tapFirstPlate = [&] {
    r.getMonsterList()->forEachMonsterPlate([&](Corvane::Menu::MonsterPlate& plate, int, int) {
      tapped = plate.monsterPlateInfo().field;
      if (tapped == nullptr) return false;
      tapNode(plate.sizeNode());
      return true;
    });
  };
  // A disabled screen's grid takes no tap, nor does a hidden plate.
  r.enable(false);
  tapFirstPlate();
  EXPECT_EQ(r.chosenChild(), nullptr);
  r.enable(true);
  r.onTapPlate(t.children().front(), false);
  EXPECT_EQ(r.chosenChild(), nullptr);
  step(2);
  tapFirstPlate();
  ASSERT_NE(tapped, nullptr);
  EXPECT_EQ(r.chosenChild(), tapped);
  tovix2d::Node& board = Tovix2dEx::child(r, "node_black_board");
  EXPECT_NE(board.getChildrenCount(), 0u);

  // Disabled, the detail's buttons do nothing, even once it is filled again.
  tovix2d::Node& detail = *r.getChildDetail();
  r.enable(false);
  tapNode(Tovix2dEx::child(detail, "node_btn_close"));
  step(2);
  // A close that went through would have set the lock to 10, so 0 shows that the tap was ignored.
  EXPECT_EQ(r.touchLock(), 0);
  EXPECT_NE(board.getChildrenCount(), 0u);
  r.openMonsterStatus(tapped);
  tapNode(Tovix2dEx::child(detail, "node_btn_decision"));
  step();
  EXPECT_FALSE(r.isSearching());
  r.enable(true);

  // The cancel closes the detail and holds plate taps back for 10 frames.
  r.searchStart();
  step();
  r.onCancelButton();
  EXPECT_EQ(r.touchLock(), 10);
  EXPECT_EQ(board.getChildrenCount(), 0u);
  // The cancelled search is left to end before another is started, and the 12 frames outlast the
  // 10-frame lock on plate taps.
  stepUntil([&] { return !r.isSearching(); });
  step(12);
  EXPECT_EQ(top<Result>(), &r);
  tapFirstPlate();
  EXPECT_NE(board.getChildrenCount(), 0u);

  // The detail's decision: the pair search for that kind, then the combination list.
  r.searchStart();
  EXPECT_TRUE(r.isSearching());
  stepUntil([&] { return top<Combi>() != nullptr; });
  ASSERT_NE(top<Combi>(), nullptr);
  ASSERT_FALSE(r.pairs().empty());
  for (const List::stFamily* f : r.pairs()) {
    EXPECT_TRUE(List::CouplingParent::isNakama(*f->monsterInfo_papa));
    EXPECT_TRUE(List::CouplingParent::isNakama(*f->monsterInfo_mama));
  }

  // Back from the combination list: the detail is closed and taps wait again.
  top<Combi>()->setBackProc();
  stepUntil([&] { return top<Result>() == &r && r.isEnable(); });
  EXPECT_GT(r.touchLock(), 0);
  EXPECT_EQ(board.getChildrenCount(), 0u);
}

TEST_F(SearchTopTest, ResultSortsByRankThenLibraryNumberHighestFirst) {
  // Two kinds whose rank and library number disagree, and two of one rank.
  int high = 0, low = 0, same = 0, sameLow = 0;
  // Picks the kinds from the data instead of naming them. Kinds without a record or with library
  // number 0 are left out, and the zero checks keep the first match of each sort.
  for (int a = 1; a < 400; ++a) {
    if (EnmyKind_GetEnmyKindInfo(a) == nullptr || searchLibraryNo(a) == 0) continue;
    for (int b = 1; b < 400; ++b) {
      if (EnmyKind_GetEnmyKindInfo(b) == nullptr || searchLibraryNo(b) == 0) continue;
      const int ra = EnmyKind_GetRank(a, 0, 0), rb = EnmyKind_GetRank(b, 0, 0);
      // high outranks low but has the smaller library number, so sorting by number alone would put
      // low first.
      if (high == 0 && ra > rb && searchLibraryNo(a) < searchLibraryNo(b)) high = a, low = b;
      // same and sameLow tie on rank, which leaves the library number to decide, larger first.
      if (same == 0 && ra == rb && searchLibraryNo(a) > searchLibraryNo(b)) same = a, sameLow = b;
    }
  }
  ASSERT_NE(high, 0);
  ASSERT_NE(same, 0);
  std::vector<const MONSTER_INFO*> children;
  // The input order is wrong for both pairs, low before high and sameLow before same, so a list
  // left unsorted fails.
  for (int kind : {sameLow, low, same, high}) children.push_back(SynGame_GetMonsterInfo(keep(kind, 0)));
  m_manager->push(Result::create(children, pair({1}, {3})));
  step(40);
  std::vector<int> shown;
  for (const MONSTER_INFO* m : top<Result>()->getMonsterList()->getMonsterList()) {
    if (m != nullptr) shown.push_back(m->kind);
  }
  // Rank first; the two of one rank by library number.
  const auto at = [&](int kind) { return std::find(shown.begin(), shown.end(), kind) - shown.begin(); };
  EXPECT_LT(at(high), at(low));
  EXPECT_LT(at(same), at(sameLow));
}

}  // namespace
