/*
 * Checks the reverse breeding flow from its pairing rule up to its screens. The first two tests
 * feed hand-built records to makePairs and compare uids, with no screen involved. The rest push
 * Main or Select onto a real menu manager, step the scene and tap nodes as a player would. These
 * screens share one breeding data object, m_flow, into which Select writes the decided parents.
 * Select works in two stages: a row must be selected before its decision button opens the child
 * details, and the button inside the details then runs the decide callback.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Coupling/Search/SearchScreenFixture.h"
#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List2tapCombi.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Candidates.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Select.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameLibrary.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace RC = Corvane::Coupling::Menu::ReverseCoupling;

// Records of the given sexes, uids from `first`.
std::vector<MONSTER_INFO> records(std::vector<int> sexes, unsigned first) {
  // Sized once and never grown here, so the addresses that pointers() takes from the returned
  // vector hold as long as the caller keeps it unchanged.
  std::vector<MONSTER_INFO> out(sexes.size());
  for (size_t i = 0; i < sexes.size(); ++i) {
    out[i].uid = first + static_cast<unsigned>(i);
    out[i].sex = static_cast<uint8_t>(sexes[i]);
  }
  return out;
}
// The result points into v and owns nothing: v must outlive it and must not be resized meanwhile.
std::vector<const MONSTER_INFO*> pointers(const std::vector<MONSTER_INFO>& v) {
  std::vector<const MONSTER_INFO*> out;
  for (const MONSTER_INFO& m : v) out.push_back(&m);
  return out;
}
std::vector<std::pair<unsigned, unsigned>> uids(const std::vector<RC::Main::Pair>& pairs) {
  std::vector<std::pair<unsigned, unsigned>> out;
  for (const auto& p : pairs) out.emplace_back(p.first->uid, p.second->uid);
  return out;
}

// Father-major order means that the mother runs fastest: father 1 is paired with 11 and 12 before
// father 2 comes up.
TEST(ReverseCouplingPairsTest, PairsAreFatherMajorWithoutSelfOrSameSex) {
  const std::vector<MONSTER_INFO> fathers = records({0, 0, 0}, 1);
  const std::vector<MONSTER_INFO> mothers = records({1, 1}, 11);
  RC::CHILD_TREE t;
  t.father_list = pointers(fathers);
  t.mother_list = pointers(mothers);
  EXPECT_EQ(uids(RC::Main::makePairs(t)),
            (std::vector<std::pair<unsigned, unsigned>>{{1, 11}, {1, 12}, {2, 11}, {2, 12}, {3, 11}, {3, 12}}));

  // x and y are of sex 2 and fit both sides; a is a male, b a female.
  const std::vector<MONSTER_INFO> m = records({2, 2, 0, 1}, 21);
  // The uids follow the order of the records: x is 21, y 22, a 23 and b 24.
  const MONSTER_INFO *x = &m[0], *y = &m[1], *a = &m[2], *b = &m[3];
  struct Case {
    std::vector<const MONSTER_INFO*> fathers;
    std::vector<const MONSTER_INFO*> mothers;
    std::vector<std::pair<unsigned, unsigned>> expected;
  };
  // With x and y on both sides nothing is left: x with x is a self pair, and x with y joins two of
  // sex 2. In the second case x with x falls out again, leaving x with b, a with x and a with b. A
  // side without records gives no pairs.
  for (const Case& c : {Case{{x, y}, {x, y}, {}}, Case{{x, a}, {x, b}, {{21, 24}, {23, 21}, {23, 24}}},
                        Case{{a}, {a}, {}}, Case{{}, {b}, {}}}) {
    RC::CHILD_TREE u;
    u.father_list = c.fathers;
    u.mother_list = c.mothers;
    EXPECT_EQ(uids(RC::Main::makePairs(u)), c.expected);
  }
}

// Of 400 possible pairs 350 are kept. Seventeen fathers with 20 mothers each fill indices 0 to
// 339, so index 340 starts father 18, who gets just ten mothers, 101 to 110, before the limit cuts
// in.
TEST(ReverseCouplingPairsTest, TwentyByTwentyStopAtTheLimit) {
  const std::vector<MONSTER_INFO> fathers = records(std::vector<int>(20, 0), 1);
  const std::vector<MONSTER_INFO> mothers = records(std::vector<int>(20, 1), 101);
  RC::CHILD_TREE t;
  t.father_list = pointers(fathers);
  t.mother_list = pointers(mothers);
  const std::vector<RC::Main::Pair> pairs = RC::Main::makePairs(t);
  ASSERT_EQ(pairs.size(), 350u);
  EXPECT_EQ(pairs[339].first->uid, 17u);
  EXPECT_EQ(pairs[339].second->uid, 120u);
  EXPECT_EQ(pairs[340].first->uid, 18u);
  EXPECT_EQ(pairs.back().first->uid, 18u);
  EXPECT_EQ(pairs.back().second->uid, 110u);
}

// The screens over the sample data, on a manager where the game keeps its menus.
class ReverseCouplingMainTest : public SearchScreenTest {
protected:
  void SetUp() override {
    SearchScreenTest::SetUp();
    // The manager is moved, not added a second time, so it leaves its old parent before it joins
    // the HUD layer.
    m_manager->removeFromParent();
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(m_manager.get());
    // The grandparent plates depend on these records: kinds 1 and 11 get their own icons, other
    // kinds a question mark.
    for (int kind : {1, 11}) SynGame_SetMonsterEncountRecord(kind);
    m_flow = std::make_unique<Corvane::Coupling::Menu::Coupling::CouplingData>();
  }
  void TearDown() override {
    // The screens are created with a reference to m_flow, so it is released after the base class
    // has taken its part down.
    SearchScreenTest::TearDown();
    m_flow.reset();
  }
  // Asks the breeding engine for the first candidate of the pair, so the tests need no fixed child
  // kind. The setters take pointers to mutable records, hence the copies. Parents set by record
  // need the explicit update before candidates are read.
  static short childKind(const MONSTER_INFO& papa, const MONSTER_INFO& mama) {
    Corvane::Coupling::Menu::Coupling::Search::List::CouplingParent engine;
    MONSTER_INFO a = papa;
    MONSTER_INFO b = mama;
    engine.SetFatherInfo(&a, 0);
    engine.SetMotherInfo(&b, 0);
    engine.UpdateShopCplChildCand();
    return static_cast<short>(engine.GetChildKind(0).kind);
  }
  void tapRow(RC::Select& s, size_t i) {
    // A row index out of range or an item of another type throws here, which fails the test at
    // once.
    auto& row = dynamic_cast<Corvane::Menu::List::Item::List2tapCombi&>(*s.getList()->getItems().at(i));
    // The father's rank, on the row but clear of the monster plates, which take their own taps.
    tapNode(Tovix2dEx::child(*row.sideNode(Corvane::Menu::List::Item::List2tapCombi::Papa), "node_rank"));
    step(5);
  }

  std::unique_ptr<Corvane::Coupling::Menu::Coupling::CouplingData> m_flow;
};

// Main is a menu that runs a manager of its own inside. Closing the last inner screen has to close
// Main as well, and the outer manager has to report Close as the result.
TEST_F(ReverseCouplingMainTest, ClosingTheCandidateScreenEndsReverseBreeding) {
  m_manager->push(RC::Main::create(*m_flow));
  step(40);
  RC::Main* main = top<RC::Main>();
  ASSERT_NE(main, nullptr);
  Corvane::Menu::Manager& inner = *main->getInnerManager();
  ASSERT_EQ(inner.getMenuCount(), 1);
  auto* candidates = dynamic_cast<RC::Candidates*>(inner.getMenu(0));
  ASSERT_NE(candidates, nullptr);
  // Only the inner screen is told to close; Main leaving the outer manager is the reaction under
  // test.
  candidates->setCloseProc();
  stepUntil([&] { return m_manager->getMenuCount() == 0; });
  EXPECT_EQ(m_manager->getMenuCount(), 0);
  EXPECT_EQ(m_lastResult, Corvane::Menu::Base::Close);
}

TEST_F(ReverseCouplingMainTest, APairWithAYoungParentCannotBeDecidedAndAGoodOneShowsItsChild) {
  MONSTER_INFO* father = SynGame_GetMonsterInfo(keep(1, 0));
  MONSTER_INFO* young = SynGame_GetMonsterInfo(keep(1, 0, 9));
  MONSTER_INFO* mother = SynGame_GetMonsterInfo(keep(11, 1));
  auto child = Corvane::Coupling::Menu::Coupling::MonsterInfo::makeMonsterInfo(childKind(*father, *mother));
  int proceeded = 0;
  // Row 0 holds the pair that cannot breed and row 1 the good one, so the row index tells which of
  // them was accepted.
  tovix2d::RefPtr<RC::Select> screen = RC::Select::create(*m_flow, child.get(), {{young, mother}, {father, mother}});
  screen->setDecideCallback([&] { ++proceeded; });
  m_manager->push(screen);
  step(40);
  RC::Select& s = *top<RC::Select>();
  EXPECT_FALSE(s.isDecisionEnabled());

  tapRow(s, 0);
  EXPECT_EQ(s.selectedRow(), -1);
  EXPECT_FALSE(s.isDecisionEnabled());
  // Calls the handler directly, past the greyed button: without a selected row it must not open
  // the details either.
  s.onButtonDecide();
  EXPECT_FALSE(s.getChildDetail().isVisible());

  tapRow(s, 1);
  ASSERT_EQ(s.selectedRow(), 1);
  for (int k = 0; k < RC::Select::kPlateNum; ++k) EXPECT_TRUE(s.getPlate(k).isVisible()) << k;
  ASSERT_TRUE(s.isDecisionEnabled());
  // The first decision stores the parents' uids and opens the details. The callback count stays 0
  // until the button inside the details is tapped.
  tapNode(Tovix2dEx::child(s, "node_combination_list_02", "node_btn_decision"));
  step(5);
  EXPECT_EQ(m_flow->GetFatherUID(), father->uid);
  EXPECT_EQ(m_flow->GetMotherUID(), mother->uid);
  ASSERT_TRUE(s.getChildDetail().isVisible());
  EXPECT_EQ(proceeded, 0);
  tapNode(Tovix2dEx::child(s.getChildDetail(), "node_button_set", "node_btn_decision"));
  step(30);
  EXPECT_EQ(proceeded, 1);
}

// The plates show the pair's four grandparents (father's papa and mama, then mother's), an
// unmet one as a question mark; the mix marks follow the selection; the details show the
// child with its kind's skill, and closing them takes the black layer away again.
TEST_F(ReverseCouplingMainTest, ThePlatesShowTheGrandparentsWhileAPairIsSelected) {
  MONSTER_INFO* father = SynGame_GetMonsterInfo(keep(1, 0));
  MONSTER_INFO* young = SynGame_GetMonsterInfo(keep(1, 0, 9));
  MONSTER_INFO* mother = SynGame_GetMonsterInfo(keep(11, 1));
  // Set before the screen is created, in the order the plates are checked: 1 and 11 from the
  // father's side, 12 and 2 from the mother's.
  father->family.kind_papa = 1;
  father->family.kind_mama = 11;
  mother->family.kind_papa = 12;
  mother->family.kind_mama = 2;
  auto child = Corvane::Coupling::Menu::Coupling::MonsterInfo::makeMonsterInfo(childKind(*father, *mother));
  tovix2d::RefPtr<RC::Select> screen = RC::Select::create(*m_flow, child.get(), {{young, mother}, {father, mother}});
  m_manager->push(screen);
  step(40);
  RC::Select& s = *top<RC::Select>();
  // Counts the sides whose mix mark is visible: 0 without a selection, 2 with one.
  const auto mixMarks = [&s] {
    int shown = 0;
    for (const char* side : {"node_statsus_father", "node_statsus_mother"}) {
      shown += Tovix2dEx::child(s, side, "spr_icon_mix01").isVisible() ? 1 : 0;
    }
    return shown;
  };
  EXPECT_EQ(mixMarks(), 0);

  tapRow(s, 1);
  ASSERT_EQ(s.selectedRow(), 1);
  EXPECT_EQ(mixMarks(), 2);
  struct Shown {
    int kind;
    bool question;  // kinds 1 and 11 are met, 12 and 2 are not
  };
  const Shown shown[RC::Select::kPlateNum] = {{1, false}, {11, false}, {12, true}, {2, true}};
  for (int k = 0; k < RC::Select::kPlateNum; ++k) {
    const auto& icon = Tovix2dEx::child<tovix2d::Sprite>(s.getPlate(k), "addtion_icon_sprite_node");
    // The expected icon is built from its file name. Texture and rectangle origin are both
    // compared, since icons packed into one sheet would share the texture.
    tovix2d::RefPtr<tovix2d::Sprite> expected = Corvane::Ui::Utils::createSprite(
        Corvane::Menu::CommonMonsterPlate::monsterIconFileName(shown[k].kind, 0, shown[k].question, false));
    // Without this check two missing textures would compare equal and the test would pass on
    // nothing.
    ASSERT_NE(expected->getTexture(), nullptr) << k;
    EXPECT_EQ(icon.getTexture(), expected->getTexture()) << "plate " << k;
    EXPECT_TRUE(icon.getTextureRect().origin.equals(expected->getTextureRect().origin)) << "plate " << k;
  }

  ASSERT_TRUE(s.isDecisionEnabled());
  tovix2d::Node& board = Tovix2dEx::child(s, "node_black_board");
  // Taken before the details open, so that the layer can be seen to come (one child more) and to
  // go (the same count again).
  const auto before = board.getChildrenCount();
  s.onButtonDecide();
  step(5);
  ASSERT_TRUE(s.getChildDetail().isVisible());
  EXPECT_EQ(board.getChildrenCount(), before + 1) << "the black layer lies under the details";
  // The child's first skill is the one its kind brings.
  const auto& skill = Tovix2dEx::child<tovix2d::Label>(s.getChildDetail(), "lab_skill_detail");
  const int skillId = m_flow->GetSpecificSkillID(child->kind, 0);
  // A kind without a skill would leave no name worth comparing with the label.
  ASSERT_NE(skillId, 0);
  EXPECT_TRUE(skill.isVisible());
  EXPECT_EQ(skill.getString(), Corvane::Ui::Utils::getSkillName(skillId));
  tapNode(Tovix2dEx::child(s.getChildDetail(), "node_btn_close"));
  step(30);
  EXPECT_FALSE(s.getChildDetail().isVisible());
  EXPECT_EQ(board.getChildrenCount(), before);

  // Touching the row that cannot breed leaves the pair: plates and marks go, the decision greys.
  tapRow(s, 0);
  EXPECT_EQ(s.selectedRow(), -1);
  EXPECT_EQ(mixMarks(), 0);
  for (int k = 0; k < RC::Select::kPlateNum; ++k) EXPECT_FALSE(s.getPlate(k).isVisible()) << k;
  EXPECT_FALSE(s.isDecisionEnabled());
}

}  // namespace
