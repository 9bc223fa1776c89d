#include <gtest/gtest.h>

#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Combi.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Result.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Top.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Ui/Utils.h"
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
  EXPECT_EQ(Require::m_rank_option, -1);

  // Setting a rank without an option chosen selects the equal-rank tab.
  t.openCondition(eSearch_Rank);
  step(30);
  Require::mRequire[eSearch_Rank] = 3;
  backToTop();
  EXPECT_EQ(Require::m_rank_option, 1);
  EXPECT_FALSE(tabNode(t, 0, "node_tab_gray", "scr_gray_color").isVisible());
  EXPECT_TRUE(tabNode(t, 1, "node_tab_select", "scr_select_color").isVisible());
  EXPECT_FALSE(tabNode(t, 1, nullptr, "scr_btn_tab_base").isVisible());
  EXPECT_TRUE(tabNode(t, 0, nullptr, "scr_btn_tab_base").isVisible());
  EXPECT_EQ(rowText(t, eSearch_Rank), Corvane::Ui::Utils::message(4, 13, 156));

  t.selectRankOption(2);
  EXPECT_EQ(Require::m_rank_option, 2);
  // Clearing the condition forgets the option.
  t.openCondition(eSearch_Rank);
  step(30);
  Require::mRequire[eSearch_Rank] = 0;
  backToTop();
  EXPECT_EQ(Require::m_rank_option, -1);
  EXPECT_TRUE(tabNode(t, 2, "node_tab_gray", "scr_gray_color").isVisible());
}

TEST_F(SearchTopTest, ParentRowNamesTheFixedParentAndFallsBackWhenItIsGone) {
  Top& t = open();
  t.openCondition(eSearch_Parent);
  step(30);
  const unsigned uid = keep(1, 0);
  Require::mRequire[eSearch_Parent] = 2;
  Require::mParentUid = uid;
  backToTop();
  EXPECT_NE(rowText(t, eSearch_Parent), Corvane::Ui::Utils::message(4, 13, 181));
  EXPECT_EQ(rowText(t, eSearch_Parent).rfind("With ", 0), 0u) << rowText(t, eSearch_Parent);

  // The fixed parent left the farm: no record is read, the row says "no condition".
  SynGame_DelMonster(uid);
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
  t.onDecideButton();  // a second start before the completion does nothing
  const int frames = stepUntil([&] { return top<Result>() != nullptr; });
  EXPECT_GE(frames, 60);
  Result* r = top<Result>();
  ASSERT_NE(r, nullptr);
  step(40);
  EXPECT_TRUE(Tovix2dEx::child(*r, "lab_no_hit").isVisible());
  EXPECT_FALSE(t.isEnable());
  using Corvane::Ui::Utils::message;
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*r, "prefab_header"), "lab_index01").getString(),
            message(4, 13, 190));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(t, "prefab_header"), "lab_index01").getString(),
            message(4, 13, 3));
}

TEST_F(SearchTopTest, EachConditionRowIsLabelledByItsOwnMessage) {
  const unsigned short numbers[] = {222, 186, 187, 188};
  Top& t = open();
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
  EXPECT_LT(stepUntil([&] { return !t.isSearching(); }), 40);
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
  EXPECT_TRUE(std::is_sorted(ranks.rbegin(), ranks.rend()));

  const MONSTER_INFO* first = t.children().front();
  r.onTapPlate(first, true);
  EXPECT_EQ(r.chosenChild(), first);
  r.onDetailClose();
  EXPECT_EQ(r.touchLock(), 10);
  r.onTapPlate(t.children().back(), true);
  EXPECT_EQ(r.chosenChild(), first);  // ignored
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
  const MONSTER_INFO* tapped = nullptr;
  step(2);  // the manager lifts its transition block once the screen runs
  r.getMonsterList()->forEachMonsterPlate([&](Corvane::Menu::MonsterPlate& plate, int, int) {
    tapped = plate.monsterPlateInfo().field;
    if (tapped == nullptr) return false;
    tapNode(plate.sizeNode());
    return true;
  });
  ASSERT_NE(tapped, nullptr);
  EXPECT_EQ(r.chosenChild(), tapped);
  EXPECT_NE(Tovix2dEx::child(r, "node_black_board").getChildrenCount(), 0u);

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
}

}  // namespace
