/*
 * Checks the Combi screen, which lists father and mother pairs for one child kind, from the row
 * labels to the decision that passes a pair on. A typical test keeps two monsters, asks childKind
 * what they breed, fills m_families and m_pointers through pairs, and opens the screen on those
 * pointers. It then calls the screen's callbacks or taps nodes, steps frames, and reads labels,
 * visibility, the menu count and m_data. The pairs must be stored before the screen opens and left
 * alone while it is up. One test builds a single List2tapCombi row without the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/SexSelect.h"
#include "Corvane/Coupling/Menu/Coupling/Search/ChildMonsterParameter.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Combi.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List2tapCombi.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/MonsterPlateEasy.h"
#include "Corvane/Menu/Se.h"
#include "GameData/EnmyKindMax.h"
#include "SearchScreenFixture.h"
#include "sound/KitLog.h"
#include "tovix2d/2d/Label.h"

namespace {

using namespace Corvane::Coupling::Menu::Coupling::Search;
using Corvane::Menu::List::Item::List2tapCombi;

class SearchCombiTest : public SearchScreenTest {
protected:
  // Pairs of the sample kinds 1 (father) and 11 (mother) that give `kind`.
  Combi& open(std::vector<const List::stFamily*>& pairs, short kind) {
    m_manager->push(Combi::create(pairs, pair({1}, {3}), kind));
    step(40);
    return *top<Combi>();
  }
  // Answers the kind of the pair's first child candidate. Copies go in, so the engine cannot alter
  // the records passed; the candidates are built after both parents are set and read last.
  short childKind(const MONSTER_INFO& papa, const MONSTER_INFO& mama) {
    List::CouplingParent engine;
    MONSTER_INFO a = papa;
    MONSTER_INFO b = mama;
    engine.SetFatherInfo(&a, 0);
    engine.SetMotherInfo(&b, 0);
    engine.UpdateShopCplChildCand();
    return static_cast<short>(engine.GetChildKind(0).kind);
  }
  // An index past the end or a row of another type throws here, which fails the test at the lookup
  // instead of further on.
  List2tapCombi& row(Combi& c, std::size_t i) { return dynamic_cast<List2tapCombi&>(*c.getList()->getItems().at(i)); }
  static std::string label(tovix2d::Node& side, const char* holder) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(side, holder), "lab_monster_number").getString();
  }
  std::vector<List::stFamily> m_families;
  std::vector<const List::stFamily*> m_pointers;
  void pairs(std::initializer_list<std::pair<const MONSTER_INFO*, const MONSTER_INFO*>> list) {
    m_families.clear();
    m_pointers.clear();
    for (const auto& p : list) m_families.push_back(List::stFamily{p.first, p.second});
    // Addresses are taken in a second loop because push_back may move the records while the vector
    // grows, which would leave earlier pointers dangling.
    for (const auto& f : m_families) m_pointers.push_back(&f);
  }
};

TEST_F(SearchCombiTest, RowsShowRankPlusAndLevelOrTheUnknownLevel) {
  const unsigned papaUid = keep(1, 0, 30);
  const unsigned mamaUid = keep(11, 1, 9);
  MONSTER_INFO* papa = SynGame_GetMonsterInfo(papaUid);
  MONSTER_INFO* mama = SynGame_GetMonsterInfo(mamaUid);
  // The two values sit on either side of a change in format: 99 appears as the digits +99, while
  // 100 appears as a plus sign followed by message 4, 5, 9.
  papa->couple_plus = 99;
  mama->couple_plus = 100;
  const MONSTER_INFO proxy = List::CouplingParent::makeProxy(11, 1);
  const short kind = childKind(*papa, *mama);
  pairs({{papa, mama}, {papa, &proxy}});
  Combi& c = open(m_pointers, kind);
  List2tapCombi& kept = row(c, 0);
  // The expected text repeats the lookup in steps: kind 1 at plus 99 gives a rank, the rank a
  // display index, and the index a text of message group 4, 5.
  const std::string rank = Corvane::Ui::Utils::message(4, 5, static_cast<unsigned short>(EnmyKind_GetDispStringRank(
                                                                   EnmyKind_GetRank(1, 0, 99))));
  EXPECT_EQ(label(*kept.sideNode(List2tapCombi::Papa), "node_rank"), rank + "+99");
  EXPECT_NE(label(*kept.sideNode(List2tapCombi::Mama), "node_rank").find("+" + Corvane::Ui::Utils::message(4, 5, 9)),
            std::string::npos);
  EXPECT_EQ(label(*kept.sideNode(List2tapCombi::Papa), "node_level"), "30");
  EXPECT_EQ(label(*row(c, 1).sideNode(List2tapCombi::Mama), "node_level"), Corvane::Ui::Utils::message(18, 0, 18));
  // A plus value of 0 shows the rank alone.
  EXPECT_EQ(label(*row(c, 1).sideNode(List2tapCombi::Mama), "node_rank"),
            Corvane::Ui::Utils::message(4, 5, static_cast<unsigned short>(EnmyKind_GetDispStringRank(EnmyKind_GetRank(11, 0, 0)))));
  // Four rows or fewer keep the small frame and use its list node.
  EXPECT_TRUE(Tovix2dEx::child(c, "node_win_under4").isVisible());
  // Each plate shows its size and sex icons.
  for (const char* icon : {"spr_icon_size", "spr_icon_gender"}) {
    EXPECT_TRUE(Tovix2dEx::findChild(*kept.plate(List2tapCombi::Papa), icon)->isVisible()) << icon;
  }
  // The view names the wanted kind and asks for a pair.
  tovix2d::Node& view = *c.getParameterView();
  EXPECT_EQ(Tovix2dEx::findChild<tovix2d::Label>(view, "lab_name")->getString(), Corvane::Ui::Utils::getMonsterName(kind));
  EXPECT_TRUE(Tovix2dEx::findChild(view, "lab_select_parent")->isVisible());
  EXPECT_EQ(Tovix2dEx::findChild<tovix2d::Label>(view, "lab_select_parent")->getString(),
            Corvane::Ui::Utils::message(4, 13, 191));
}

TEST_F(SearchCombiTest, APlateTakesTapsOnlyOnceItsSideIsEnabled) {
  const MONSTER_INFO* papa = SynGame_GetMonsterInfo(keep(1, 0, 30));
  const MONSTER_INFO* mama = SynGame_GetMonsterInfo(keep(11, 1, 30));
  std::shared_ptr<List2tapCombi> r = List2tapCombi::create();
  ASSERT_NE(r, nullptr);
  r->onSetupSub();
  // Climbs to the outermost ancestor, because the node put under the scene must not have a parent
  // already. If the root node is the outermost one, the loop ends at once.
  tovix2d::Node* holder = r->getRootNode();
  while (holder->getParent() != nullptr) holder = holder->getParent();
  scene->addChild(holder);
  r->monsterSet(*papa, *mama);
  int taps = 0;
  // One counter serves both plates, so a count that stays put proves that the tapped side sent
  // nothing.
  r->setDecideCallback([&](Corvane::Menu::MonsterPlateEasy&) { ++taps; });
  const auto tap = [&](List2tapCombi::PARENT side) {
    tapNode(r->plate(side)->sizeNode());
    step();
  };
  step(2);
  tap(List2tapCombi::Papa);
  EXPECT_EQ(taps, 0) << "a new row's plates wait for their sides";
  // The arguments are the father's side and then the mother's, so on this row the father's plate
  // alone may answer.
  r->enableButtonMonsterPlate(true, false);
  tap(List2tapCombi::Papa);
  EXPECT_EQ(taps, 1);
  // Enabling the row does not enable a side that is off.
  r->onEnableSub(true);
  tap(List2tapCombi::Mama);
  EXPECT_EQ(taps, 1);
  // Switching the row off silences the father's plate too, and switching it on again brings the
  // sides back as they were, so the count goes 1, 1, 2.
  r->onEnableSub(false);
  tap(List2tapCombi::Papa);
  EXPECT_EQ(taps, 1);
  r->onEnableSub(true);
  tap(List2tapCombi::Papa);
  EXPECT_EQ(taps, 2);
  // The callback captures taps by reference, so the row leaves the scene before that variable goes
  // out of scope.
  holder->removeFromParent();
}

// Two different reasons bar a pair: row 0 has a kept mother one level short of 10, row 1 a proxy.
// Both keep the decision off, yet the proxy row still gives a child to look at.
TEST_F(SearchCombiTest, ALevelNineOrProxySideCannotBeDecided) {
  const unsigned papaUid = keep(1, 0, 30);
  const unsigned youngUid = keep(11, 1, 9);
  MONSTER_INFO* papa = SynGame_GetMonsterInfo(papaUid);
  MONSTER_INFO* young = SynGame_GetMonsterInfo(youngUid);
  const MONSTER_INFO proxy = List::CouplingParent::makeProxy(11, 1);
  const short kind = childKind(*papa, *young);
  pairs({{papa, young}, {papa, &proxy}});
  Combi& c = open(m_pointers, kind);
  EXPECT_FALSE(row(c, 0).isSelectable());
  EXPECT_NE(Tovix2dEx::child(*row(c, 0).sideNode(List2tapCombi::Mama), "node_monster_plate").getColor(),
            tovix2d::Color3B::WHITE);

  // The callback is called directly, past the row's isSelectable, so the screen has to turn the
  // pair down by itself.
  c.onSelect(0);
  EXPECT_FALSE(c.isDecisionEnabled());
  // A proxy pair shows the child at plus 0 without values.
  c.onSelect(1);
  ASSERT_NE(c.child(), nullptr);
  EXPECT_EQ(c.child()->couple_plus, 0);
  EXPECT_FALSE(c.isDecisionEnabled());
  tovix2d::Node& hp = Tovix2dEx::child(Tovix2dEx::child(*c.getParameterView(), "node_lab_hp"), "lab_status03");
  EXPECT_EQ(dynamic_cast<tovix2d::Label&>(hp).getString(), Corvane::Ui::Utils::message(4, 13, 54));
  // The proxy's plate opens no status window.
  c.openParentStatus(*row(c, 1).plate(List2tapCombi::Mama));
  // Frames pass first, so a status window opened with a delay would be counted; the one menu left
  // is Combi itself.
  step(20);
  EXPECT_EQ(m_manager->getMenuCount(), 1);
}

TEST_F(SearchCombiTest, FivePairsHideTheSmallFrame) {
  const unsigned papaUid = keep(1, 0, 30);
  const unsigned mamaUid = keep(11, 1, 30);
  const MONSTER_INFO* papa = SynGame_GetMonsterInfo(papaUid);
  const MONSTER_INFO* mama = SynGame_GetMonsterInfo(mamaUid);
  // The same pair repeated still makes five rows, one more than the small frame holds, so row 4
  // exists.
  pairs({{papa, mama}, {papa, mama}, {papa, mama}, {papa, mama}, {papa, mama}});
  Combi& c = open(m_pointers, childKind(*papa, *mama));
  EXPECT_FALSE(Tovix2dEx::child(c, "node_win_under4").isVisible());
  // The rows sit in the list node outside the hidden frame, so all five are shown.
  for (const tovix2d::Node* n = row(c, 4).getRootNode(); n != nullptr; n = n->getParent()) {
    EXPECT_TRUE(n->isVisible()) << n->getName();
  }
}

// Follows one pair through the whole decision: select, open the detail, close it, deselect,
// decide, go on to the sex choice and come back. The steps share one screen, so their order
// matters.
TEST_F(SearchCombiTest, ADecidedPairReachesTheSexChoiceWithBothParentsSet) {
  const unsigned papaUid = keep(1, 0, 30);
  const unsigned mamaUid = keep(11, 1, 30);
  const MONSTER_INFO* papa = SynGame_GetMonsterInfo(papaUid);
  const MONSTER_INFO* mama = SynGame_GetMonsterInfo(mamaUid);
  const short kind = childKind(*papa, *mama);
  pairs({{papa, mama}});
  Combi& c = open(m_pointers, kind);
  tovix2d::Node& button = Tovix2dEx::child(c, "node_btn_decision");
  // The child detail is hung under this node, so its child count tells whether the detail is open.
  tovix2d::Node& board = Tovix2dEx::child(c, "node_black_board");
  EXPECT_NE(button.getColor(), tovix2d::Color3B::WHITE);  // greyed until a pair is chosen
  c.onSelect(0);
  EXPECT_TRUE(c.isDecisionEnabled());
  EXPECT_EQ(c.selectedRow(), 0);
  EXPECT_EQ(button.getColor(), tovix2d::Color3B::WHITE);
  // A disabled screen's button keeps its look but takes no tap.
  c.enable(false);
  EXPECT_EQ(button.getColor(), tovix2d::Color3B::WHITE);
  tapNode(button);
  step(2);
  EXPECT_EQ(board.getChildrenCount(), 0u);
  c.enable(true);
  // Drops the sounds logged so far, so the decide sound found below must come from this tap.
  crikit::clearCalls();
  tapNode(button);
  step(2);
  EXPECT_NE(board.getChildrenCount(), 0u);
  const std::vector<uint32_t> started = soundkit::startedIds();
  EXPECT_NE(std::find(started.begin(), started.end(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide)),
            started.end());
  c.onDetailClose();
  EXPECT_EQ(board.getChildrenCount(), 0u);
  // Each label holds its own maximum of the child.
  using MaxOf = uint32_t (*)(int, int, int, const OPTIONAL_FEAT*, const INDIVIDUAL_PARAM*, const MONSTER_FAMILY*, bool);
  const std::pair<const char*, MaxOf> values[] = {
      {"node_lab_hp", EnmyKind_GetHpMax},           {"node_lab_mp", EnmyKind_GetMpMax},
      {"node_lab_offense", EnmyKind_GetKougekiMax}, {"node_lab_defense", EnmyKind_GetSyubiMax},
      {"node_lab_agility", EnmyKind_GetSubayasaMax}, {"node_lab_intelligence", EnmyKind_GetKashikosaMax}};
  ASSERT_NE(c.child(), nullptr);
  const MONSTER_INFO& shown = *c.child();
  for (const auto& v : values) {
    tovix2d::Node& label = Tovix2dEx::child(Tovix2dEx::child(*c.getParameterView(), v.first), "lab_status03");
    // The expected maximum is worked out from the shown child's own step, plus value and
    // parameters, so the check holds for whatever kind the pair gives.
    const uint32_t max = v.second(shown.kind, shown.step, shown.couple_plus, &shown.optional_feat,
                                  &shown.individual_param, &shown.family, false);
    EXPECT_EQ(dynamic_cast<tovix2d::Label&>(label).getString(), std::to_string(max)) << v.first;
  }
  // Selecting it again through the select callback clears the view.
  c.onSelect(0);
  // Row -1 means that no pair is selected; with it the decision and the status values go away.
  EXPECT_EQ(c.selectedRow(), -1);
  EXPECT_FALSE(c.isDecisionEnabled());
  EXPECT_FALSE(Tovix2dEx::child(*c.getParameterView(), "node_status_max").isVisible());

  // Nothing is selected at this point, so the row arrives as the argument. Afterwards m_data must
  // hold both parents and a child of the wanted kind.
  c.onDecide(0);
  EXPECT_EQ(m_data->GetFatherUID(), papaUid);
  EXPECT_EQ(m_data->GetMotherUID(), mamaUid);
  ASSERT_NE(m_data->GetChildInfo(), nullptr);
  EXPECT_EQ(m_data->GetChildInfo()->kind, kind);
  // The candidate's first skill is its kind's own one, with no points.
  const MONSTER_INFO& child = *m_data->GetChildInfo();
  EXPECT_EQ(child.skill[0].id, m_data->GetSpecificSkillID(kind, child.step));
  EXPECT_EQ(child.skill[0].value, 0);
  // Disabled, the detail's decision goes nowhere.
  c.enable(false);
  c.onDetailDecide();
  step(2);
  EXPECT_EQ(m_manager->getMenuCount(), 1);
  c.enable(true);
  c.onDetailDecide();
  stepUntil([&] { return top<Corvane::Coupling::Menu::Coupling::SexSelect>() != nullptr; });
  auto* sex = top<Corvane::Coupling::Menu::Coupling::SexSelect>();
  ASSERT_NE(sex, nullptr);
  EXPECT_EQ(sex->m_openEffect, 1);
  EXPECT_EQ(sex->m_closeEffect, 1);
  EXPECT_FALSE(c.isEnable());

  // Back from the sex choice: the list again, the detail closed.
  sex->setBackProc();
  stepUntil([&] { return top<Combi>() == &c && c.isEnable(); });
  EXPECT_FALSE(c.getChildDetail()->isVisible());
  EXPECT_EQ(board.getChildrenCount(), 0u);
}

TEST_F(SearchCombiTest, AnOpenParentStatusHoldsBackTheDetailUntilItCloses) {
  const unsigned papaUid = keep(1, 0, 30);
  const unsigned mamaUid = keep(11, 1, 30);
  const MONSTER_INFO* papa = SynGame_GetMonsterInfo(papaUid);
  const MONSTER_INFO* mama = SynGame_GetMonsterInfo(mamaUid);
  pairs({{papa, mama}});
  Combi& c = open(m_pointers, childKind(*papa, *mama));
  tovix2d::Node& board = Tovix2dEx::child(c, "node_black_board");
  c.openParentStatus(*row(c, 0).plate(List2tapCombi::Papa));
  EXPECT_EQ(m_manager->getMenuCount(), 2);
  // The status slides and darkens in and out, with its own back button.
  Corvane::Menu::Base* status = top<Corvane::Menu::Base>();
  EXPECT_EQ(status->m_openEffect, 3);
  EXPECT_EQ(status->m_closeEffect, 3);
  EXPECT_TRUE(status->m_forceBackButton);
  // A second plate tap opens no second status, a decided row no detail.
  c.openParentStatus(*row(c, 0).plate(List2tapCombi::Mama));
  // Enabling the covered screen by hand rules out its disabled state as the reason; what still
  // holds the detail back must be the open status.
  c.enable(true);
  c.getList()->select(0, true);
  c.getList()->decide();
  EXPECT_EQ(board.getChildrenCount(), 0u);
  step(40);
  EXPECT_EQ(m_manager->getMenuCount(), 2);

  status->setBackProc();
  stepUntil([&] { return top<Combi>() == &c && c.isEnable(); });
  c.getList()->select(0, true);
  c.getList()->decide();
  EXPECT_NE(board.getChildrenCount(), 0u);
  // The reverse order is allowed: with the detail open, a parent's status can still be opened.
  c.openParentStatus(*row(c, 0).plate(List2tapCombi::Mama));
  stepUntil([&] { return m_manager->getMenuCount() == 2; }, 60);
  EXPECT_EQ(m_manager->getMenuCount(), 2);
}

TEST_F(SearchCombiTest, FirstTapSelectsARowAndTheSecondOpensTheChildDetail) {
  const unsigned papaUid = keep(1, 0, 30);
  const unsigned mamaUid = keep(11, 1, 30);
  const MONSTER_INFO* papa = SynGame_GetMonsterInfo(papaUid);
  const MONSTER_INFO* mama = SynGame_GetMonsterInfo(mamaUid);
  pairs({{papa, mama}, {papa, mama}});
  Combi& c = open(m_pointers, childKind(*papa, *mama));
  // The father's rank, on the row but clear of the monster plates, which take their own taps.
  const tovix2d::Node& rowNode = Tovix2dEx::child(*row(c, 1).sideNode(List2tapCombi::Papa), "node_rank");
  tapNode(rowNode);
  step(2);
  EXPECT_EQ(c.selectedRow(), 1);
  EXPECT_TRUE(c.isDecisionEnabled());
  // The first tap leaves the board empty. The second finds the row already selected and counts as
  // the decision, which sets the father in m_data and opens the detail.
  EXPECT_EQ(Tovix2dEx::child(c, "node_black_board").getChildrenCount(), 0u);
  tapNode(rowNode);
  step(2);
  EXPECT_EQ(m_data->GetFatherUID(), papaUid);
  EXPECT_NE(Tovix2dEx::child(c, "node_black_board").getChildrenCount(), 0u);
}

}  // namespace
