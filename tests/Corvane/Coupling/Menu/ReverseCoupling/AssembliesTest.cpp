/*
 * Tests the screen that lists combinations of parents for a wanted child and leads on to breeding.
 * Kept monsters are put into trees, the screen is opened over them, and selecting a row fills the
 * grandparent plates and parent views and may enable the decision. With one monster on each side
 * the decision goes straight through and fills the shared breeding data; with several on a side a
 * question comes first and a different callback is called. The parents and the child have to be
 * set in the fixture before a tree is made from them.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Assemblies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../Coupling/Search/SearchScreenFixture.h"
#include "Corvane/Coupling/Coupling.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Coupling/Menu/Coupling/Search/ChildMonsterParameter.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/CombinationTwoTap.h"
#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/MonsterPlateEasy.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Sprite.h"
#include "GameData/SynGameLibrary.h"
#include "tovix2d/2d/Label.h"
#include "Corvane/Menu/DrawnMessage.h"

namespace {

namespace RC = Corvane::Coupling::Menu::ReverseCoupling;
using Corvane::Menu::Choice::Item::CombinationTwoTap;

// The combination screen over kept monsters of the sample pair (kinds 1 and 11) and the kind
// they give; grandparents are kind samples.
class AssembliesTest : public SearchScreenTest {
protected:
  void SetUp() override {
    SearchScreenTest::SetUp();
    // Kind 13 is left out on purpose, so that a grandparent of that kind is shown as not met.
    for (int kind : {1, 2, 11, 12}) SynGame_SetMonsterEncountRecord(kind);
    m_flow = std::make_unique<Corvane::Coupling::Menu::Coupling::CouplingData>();
    // Where the game keeps its menus, so that message boxes take the touches first.
    m_manager->removeFromParent();
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(m_manager.get());
  }
  void TearDown() override {
    // The screen was created with a reference to m_flow, so the breeding data stays until the base
    // fixture has been taken down.
    SearchScreenTest::TearDown();
    m_flow.reset();
  }
  const MONSTER_INFO* sample(int kind) {
    // The fixture owns the samples, while trees and m_child only point to them. The pointers stay
    // good as the list grows, because it moves the owners and not the monsters.
    m_samples.push_back(Corvane::Coupling::Menu::Coupling::MonsterInfo::makeMonsterInfo(static_cast<short>(kind)));
    return m_samples.back().get();
  }
  static short childKind(const MONSTER_INFO& papa, const MONSTER_INFO& mama) {
    Corvane::Coupling::Menu::Coupling::Search::List::CouplingParent engine;
    // Works on copies because the engine takes pointers it could write through; the kept monsters
    // stay as they are. Both parents must be set before the candidates are updated, and the first
    // candidate gives the kind.
    MONSTER_INFO a = papa;
    MONSTER_INFO b = mama;
    engine.SetFatherInfo(&a, 0);
    engine.SetMotherInfo(&b, 0);
    engine.UpdateShopCplChildCand();
    return static_cast<short>(engine.GetChildKind(0).kind);
  }
  RC::CHILD_TREE tree(std::vector<const MONSTER_INFO*> fathers, std::vector<const MONSTER_INFO*> mothers) {
    RC::CHILD_TREE t;
    t.child = m_child;
    // The first monster of each list stands for its side, and an empty list gives null. This is
    // read before the lists are moved into the tree further down, as they are empty after that.
    t.father = fathers.empty() ? nullptr : fathers.front();
    t.mother = mothers.empty() ? nullptr : mothers.front();
    t.father_grand_sires[0] = sample(1);
    t.father_grand_sires[1] = sample(2);
    t.mother_grand_sires[0] = sample(11);
    t.mother_grand_sires[1] = sample(13);  // not met
    t.father_list = std::move(fathers);
    t.mother_list = std::move(mothers);
    return t;
  }
  RC::Assemblies& open(std::vector<RC::CHILD_TREE> trees) {
    tovix2d::RefPtr<RC::Assemblies> screen = RC::Assemblies::create(*m_flow, m_child, std::move(trees));
    // Both callbacks note the number of fathers in the tree they receive. Which of the two lists
    // grew tells whether the screen asked for a further choice or decided at once.
    screen->setSelectCallback([this](RC::CHILD_TREE t) { m_asked.push_back(t.father_list.size()); });
    screen->setDecideCallback([this](RC::CHILD_TREE t) { m_decided.push_back(t.father_list.size()); });
    m_manager->push(screen);
    step(40);
    return *top<RC::Assemblies>();
  }
  // The kept pair and the kind they give, which the trees are about.
  void keepPair() {
    // In these tests the second argument of keep is 0 for the father and 1 for the mother. The
    // child's kind is worked out from the pair and not fixed, so this has to run before tree(),
    // which copies m_child.
    m_father = SynGame_GetMonsterInfo(keep(1, 0));
    m_mother = SynGame_GetMonsterInfo(keep(11, 1));
    m_child = sample(childKind(*m_father, *m_mother));
  }
  void tapRow(RC::Assemblies& a, size_t i) {
    // A missing row throws here through at(), and so does a row of another type through the cast,
    // instead of the tap going nowhere.
    auto& row = dynamic_cast<CombinationTwoTap&>(*a.getList()->getItems().at(i));
    tapNode(Tovix2dEx::child(*row.getRootNode(), "node_win_plate01"));
    step(5);
  }
  static tovix2d::Node& status(RC::Assemblies& a, int side) {
    return Tovix2dEx::child(a, side == 0 ? "node_statsus_father" : "node_statsus_mother");
  }
  // Whether the grandparent plate shows the icon of that kind, with the question mark or not.
  static bool plateShows(RC::Assemblies& a, int k, int kind, bool question) {
    // The icon may be absent, as when a plate is empty; the cast then gives null and the answer is
    // false. The expected sprite is made from the same naming function, so kind and question mark
    // are compared together.
    tovix2d::Node* icon = Tovix2dEx::child(a.getPlate(k), "node_monster02").getChildByName("addtion_icon_sprite_node");
    auto* sprite = dynamic_cast<tovix2d::Sprite*>(icon);
    tovix2d::RefPtr<tovix2d::Sprite> expected =
        Corvane::Ui::Utils::createSprite(Corvane::Menu::CommonMonsterPlate::monsterIconFileName(kind, 0, question, false));
    return sprite != nullptr && expected != nullptr && sprite->getSpriteFrame() == expected->getSpriteFrame();
  }
  static tovix2d::Node& decision(RC::Assemblies& a) {
    return Tovix2dEx::child(a, "node_combination_list_01", "node_btn_decision");
  }

  // A notice's text as the game message draws it, piece by piece, without the spaces.
  static std::string drawnText(tovix2d::Node& notice) {
    return corvane_test::drawnLetters(Tovix2dEx::child<tovix2d::Label>(notice, "lab_text"));
  }
  static std::string letters(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
    return s;
  }

  std::unique_ptr<Corvane::Coupling::Menu::Coupling::CouplingData> m_flow;
  std::vector<std::unique_ptr<MONSTER_INFO>> m_samples;
  const MONSTER_INFO* m_child = nullptr;
  MONSTER_INFO* m_father = nullptr;
  MONSTER_INFO* m_mother = nullptr;
  std::vector<size_t> m_asked;
  std::vector<size_t> m_decided;
};

TEST_F(AssembliesTest, OneMonsterPerSideGoesStraightToBreeding) {
  keepPair();
  RC::Assemblies& a = open({tree({m_father}, {m_mother})});
  EXPECT_FALSE(a.isDecisionEnabled());
  // Before a row is selected there is nothing to show, so the plates start hidden.
  for (int k = 0; k < RC::Assemblies::kPlateNum; ++k) EXPECT_FALSE(a.getPlate(k).isVisible()) << k;
  tapRow(a, 0);
  ASSERT_EQ(a.selectedRow(), 0);
  for (int k = 0; k < RC::Assemblies::kPlateNum; ++k) EXPECT_TRUE(a.getPlate(k).isVisible()) << k;
  // Father's pair, then mother's pair; the unmet kind 13 behind the question mark.
  const int kinds[RC::Assemblies::kPlateNum] = {1, 2, 11, 13};
  for (int k = 0; k < RC::Assemblies::kPlateNum; ++k) EXPECT_TRUE(plateShows(a, k, kinds[k], k == 3)) << k;
  for (int s = 0; s < 2; ++s) {
    EXPECT_TRUE(Tovix2dEx::child(status(a, s), "spr_icon_mix01").isVisible());
    EXPECT_TRUE(Tovix2dEx::child(status(a, s), "spr_icon_mix_finish").isVisible());
    EXPECT_FALSE(Tovix2dEx::child<tovix2d::Label>(status(a, s), "lab_no_monster").isVisible()) << "a tree is listed";
  }
  EXPECT_FALSE(Tovix2dEx::child(a, "node_combination_list_01", "lab_no_monster").isVisible());
  // Letting go of the row forgets what it showed.
  a.getList()->select(0, false);
  step(5);
  EXPECT_EQ(a.selectedRow(), -1);
  EXPECT_FALSE(a.isDecisionEnabled());
  for (int k = 0; k < RC::Assemblies::kPlateNum; ++k) EXPECT_FALSE(a.getPlate(k).isVisible()) << k;
  for (int s = 0; s < 2; ++s) {
    EXPECT_FALSE(Tovix2dEx::child(status(a, s), "spr_icon_mix01").isVisible());
    EXPECT_FALSE(Tovix2dEx::child(status(a, s), "spr_icon_mix_finish").isVisible());
  }
  // The row is selected again to show that the screen still works after being cleared, and to
  // enable the decision.
  tapRow(a, 0);
  ASSERT_EQ(a.selectedRow(), 0);
  ASSERT_TRUE(a.isDecisionEnabled());
  tapNode(decision(a));
  step(5);
  // One father on the chosen tree gives the entry 1, and the empty m_asked shows that no question
  // came between.
  EXPECT_EQ(m_decided, std::vector<size_t>{1});
  EXPECT_TRUE(m_asked.empty());
  EXPECT_EQ(m_flow->GetFatherUID(), m_father->uid);
  EXPECT_EQ(m_flow->GetMotherUID(), m_mother->uid);
  // The child of the wanted kind learns its kind's own skill first.
  const MONSTER_INFO* child = m_flow->GetChildInfo();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->kind, m_child->kind);
  EXPECT_EQ(child->skill[0].id, Coupling::GetSpecificSkillID(child->kind, child->step));
  EXPECT_EQ(child->skill[0].value, 0);
}

TEST_F(AssembliesTest, AChildOfAParentsOwnKindCounts) {
  m_father = SynGame_GetMonsterInfo(keep(1, 0));
  m_mother = SynGame_GetMonsterInfo(keep(1, 1));
  // The pair is set by hand and the child is of the parents' own kind, 1, in place of the kind
  // that keepPair() would work out.
  m_child = sample(1);
  RC::Assemblies& a = open({tree({m_father}, {m_mother})});
  tapRow(a, 0);
  ASSERT_EQ(a.selectedRow(), 0);
  EXPECT_TRUE(a.isDecisionEnabled());
}

TEST_F(AssembliesTest, AnEmptySideNeverEnablesTheDecision) {
  keepPair();
  // The father's list is empty, so the tree's father is null; the row can be selected all the
  // same, and only the mother's side gets its mark.
  RC::Assemblies& a = open({tree({}, {m_mother})});
  tapRow(a, 0);
  ASSERT_EQ(a.selectedRow(), 0);
  EXPECT_FALSE(Tovix2dEx::child(status(a, 0), "spr_icon_mix_finish").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(status(a, 1), "spr_icon_mix_finish").isVisible());
  EXPECT_FALSE(a.isDecisionEnabled());
  // Called directly, since a tap could be stopped by the disabled button alone. The handler itself
  // must also refuse: no callback and no question.
  a.onButtonDecide();
  step(5);
  EXPECT_TRUE(m_decided.empty());
  EXPECT_TRUE(m_asked.empty());
  EXPECT_TRUE(notices().empty());
}

TEST_F(AssembliesTest, SeveralMonstersOnASideAskBeforeChoosing) {
  keepPair();
  // A second monster of the father's kind makes two to choose from on that side.
  MONSTER_INFO* second = SynGame_GetMonsterInfo(keep(1, 0));
  RC::Assemblies& a = open({tree({m_father, second}, {m_mother})});
  tapRow(a, 0);
  ASSERT_TRUE(a.isDecisionEnabled());
  struct Answer {
    const char* button;
    std::vector<size_t> asked;
  };
  // Both answers are given on the same screen, and m_asked is not cleared in between. The no has
  // to come first: it leaves the list empty, and the yes then adds the 2 for two fathers.
  for (const Answer& c : {Answer{"node_btn_no", {}}, Answer{"node_btn_yes", {2}}}) {
    SCOPED_TRACE(c.button);
    tapNode(decision(a));
    step(5);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_index").getString(),
              Corvane::Ui::Utils::message(4, 13, 195));
    EXPECT_EQ(drawnText(*notices().back()), letters(Corvane::Ui::Utils::message(4, 13, 202)));
    tapNode(Tovix2dEx::child(*notices().back(), c.button));
    step(30);
    EXPECT_EQ(m_asked, c.asked);
    // Even a yes decides nothing yet; it only leads to choosing among the monsters.
    EXPECT_TRUE(m_decided.empty());
  }
}

TEST_F(AssembliesTest, SeveralMothersAskBeforeChoosingToo) {
  keepPair();
  MONSTER_INFO* second = SynGame_GetMonsterInfo(keep(11, 1));
  RC::Assemblies& a = open({tree({m_father}, {m_mother, second})});
  tapRow(a, 0);
  ASSERT_TRUE(a.isDecisionEnabled());
  tapNode(decision(a));
  step(5);
  EXPECT_TRUE(m_decided.empty());
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
  step(30);
  // The 1 is the number of fathers, which is what the callback notes, although it was the two
  // mothers that led to the question.
  EXPECT_EQ(m_asked, std::vector<size_t>{1});
}

TEST_F(AssembliesTest, AYoungMotherLeavesTheChildWithoutValuesAndUndecidable) {
  keepPair();
  MONSTER_INFO* young = SynGame_GetMonsterInfo(keep(11, 1, 9));
  // Parents with plus values, which the undecidable child does not take.
  m_father->couple_plus = 20;
  young->couple_plus = 20;
  RC::Assemblies& a = open({tree({m_father}, {young})});
  tapRow(a, 0);
  ASSERT_EQ(a.selectedRow(), 0);
  EXPECT_FALSE(a.isDecisionEnabled());
  // A second tap on the row decides nothing either.
  tapRow(a, 0);
  EXPECT_TRUE(m_decided.empty());
  // The parameter view shows the child, but none of its values.
  tovix2d::Node* hp = Tovix2dEx::findChild(a, "node_lab_hp");
  ASSERT_NE(hp, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*hp, "lab_status03").getString(), Corvane::Ui::Utils::message(4, 13, 54));
  // Nor a plus value on its rank.
  using Corvane::Coupling::Menu::Coupling::Search::ChildMonsterParameter;
  tovix2d::Node* tree = nullptr;
  Tovix2dEx::foreachChild<ChildMonsterParameter>(a, [&](ChildMonsterParameter& v) {
    tree = &v;
    return true;
  });
  // Without the view the search for plus signs below would have no labels to look through.
  ASSERT_NE(tree, nullptr);
  Tovix2dEx::foreachChild<tovix2d::Label>(*tree, [](tovix2d::Label& l) {
    // A plus value would be written with this sign, so it must not appear in any label of the
    // view, whichever one would carry it.
    EXPECT_EQ(l.getString().find('+'), std::string::npos) << l.getName() << " " << l.getString();
    return false;
  });
}

TEST_F(AssembliesTest, ARowPlateOpensTheMonsterStatusOnlyFromTheTopScreen) {
  keepPair();
  RC::Assemblies& a = open({tree({m_father}, {m_mother})});
  // The row is kept by reference because its plate is tapped a second time below, after the menus
  // above the screen have changed.
  auto& row = dynamic_cast<CombinationTwoTap&>(*a.getList()->getItems().at(0));
  tapNode(row.plate(0)->sizeNode());
  step(40);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  auto* shown = top<Corvane::Menu::Window::TitleAndMonsterStatus>();
  ASSERT_NE(shown, nullptr);
  // It slides in and out over a dark fade.
  EXPECT_EQ(shown->m_openEffect, 3);
  EXPECT_EQ(shown->m_closeEffect, 3);
  m_manager->pop();
  // With another menu on top the plate opens nothing.
  m_manager->push(Corvane::Menu::Blank::create());
  step(40);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  tapNode(row.plate(0)->sizeNode());
  step(40);
  EXPECT_EQ(m_manager->getMenuCount(), 2);
  EXPECT_EQ(top<Corvane::Menu::Window::TitleAndMonsterStatus>(), nullptr);
}

TEST_F(AssembliesTest, NoTreesShowTheEmptyTexts) {
  keepPair();
  // An empty list of trees is allowed: the screen opens without rows and shows its texts in place
  // of the list and of both parents.
  RC::Assemblies& a = open({});
  auto& list = Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(a, "node_combination_list_01"), "lab_no_monster");
  EXPECT_TRUE(list.isVisible());
  EXPECT_EQ(list.getString(), Corvane::Ui::Utils::message(4, 13, 225));
  for (int s = 0; s < 2; ++s) {
    auto& label = Tovix2dEx::child<tovix2d::Label>(status(a, s), "lab_no_monster");
    EXPECT_TRUE(label.isVisible());
    EXPECT_EQ(label.getString(), Corvane::Ui::Utils::message(4, 12, 37));
  }
  // The second list node stays hidden, and with no row to select the decision cannot be enabled.
  EXPECT_FALSE(Tovix2dEx::child(a, "node_combination_list_02").isVisible());
  EXPECT_FALSE(a.isDecisionEnabled());
}

}  // namespace
