/*
 * Puts recipes on the candidate screen, taps its plates, pager, sort and detail buttons, and
 * checks the grey marks and what reaches the decide callback. A test builds its recipes with
 * recipe() and passes them to open(), which pushes the screen and steps it before handing it back.
 * The static helpers then find recipes through the live plates, so they follow whatever page and
 * order the list is on. Each tap is followed by step() before its effect is read.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Candidates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Coupling/Search/SearchScreenFixture.h"
#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Menu/Details.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace RC = Corvane::Coupling::Menu::ReverseCoupling;
using Corvane::Menu::MonsterPlate;

// Fourteen kinds against 12 filled plates on a page: the first page is full and the second holds
// the remaining 2.
constexpr int kChildKinds[] = {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 21, 22, 23, 24};

// The candidate screen on a menu manager with recipes of sample kinds; every third is short
// of a known grandparent.
class CandidatesTest : public SearchScreenTest {
protected:
  // Every call makes a new monster, so two samples of one kind still differ by address. The
  // returned pointer survives growth of m_samples because each monster sits in its own allocation.
  const MONSTER_INFO* sample(int kind) {
    m_samples.push_back(Corvane::Coupling::Menu::Coupling::MonsterInfo::makeMonsterInfo(static_cast<short>(kind)));
    return m_samples.back().get();
  }
  // allKnown is set by hand and not worked out from any record of met monsters. The four slots get
  // four separate samples of one kind, so grand_sires[0] alone identifies a recipe by pointer.
  RC::COUPLING_INFO recipe(int child, bool allKnown, int grand) {
    RC::COUPLING_INFO c;
    c.child = sample(child);
    c.all_known = allKnown;
    for (int k = 0; k < 4; ++k) c.grand_sires[k] = sample(grand);
    return c;
  }
  // The local RefPtr ends with this function; the returned reference relies on the manager keeping
  // the pushed screen.
  RC::Candidates& open(std::vector<RC::COUPLING_INFO> recipes) {
    tovix2d::RefPtr<RC::Candidates> screen = RC::Candidates::create(std::move(recipes));
    screen->setDecideCallback([this](RC::COUPLING_INFO c) { m_decided.push_back(c); });
    m_manager->push(screen);
    step(40);
    return *top<RC::Candidates>();
  }
  // Every visible plate with a recipe is grey exactly when the recipe is short of a known one.
  static int checkGrey(RC::Candidates& s) {
    int seen = 0;
    s.getMonsterList()->forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      const RC::COUPLING_INFO* c = s.recipeOf(p.monsterPlateInfo().field);
      // Plates that are hidden or carry no recipe are not counted. Callers compare the count with
      // 12, 2 or 0, so a walk that met no filled plate cannot pass unnoticed.
      if (c == nullptr || !p.isVisible()) return false;
      ++seen;
      const bool grey = Tovix2dEx::child(p.sizeNode(), "node_icon_monster").getColor() == Corvane::Menu::Utils::kColorGray;
      EXPECT_EQ(grey, !c->all_known) << c->child->kind;
      return false;
    });
    return seen;
  }
  // Kinds come in the order the plates are walked, so a changed sort order shows as a different
  // vector.
  static std::vector<int> shownKinds(RC::Candidates& s) {
    std::vector<int> kinds;
    s.getMonsterList()->forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      if (const RC::COUPLING_INFO* c = s.recipeOf(p.monsterPlateInfo().field)) kinds.push_back(c->child->kind);
      return false;
    });
    return kinds;
  }
  // Returning true from the visitor ends the walk at the first match; null means that no plate
  // carries the recipe.
  static MonsterPlate* plateOf(RC::Candidates& s, const MONSTER_INFO* grand) {
    MonsterPlate* found = nullptr;
    s.getMonsterList()->forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      const RC::COUPLING_INFO* c = s.recipeOf(p.monsterPlateInfo().field);
      if (c != nullptr && c->grand_sires[0] == grand) found = &p;
      return found != nullptr;
    });
    return found;
  }
  static tovix2d::Node& decision(RC::Menu::Details& d) {
    return Tovix2dEx::child(VOP_REF_OF_THROW(Tovix2dEx::child(d, "node_root").getChildByName("node_button_set")),
                            "node_btn_decision");
  }

  // Owns the monsters that the recipes point to, so it must not be emptied while the screen or
  // m_decided is in use.
  std::vector<std::unique_ptr<MONSTER_INFO>> m_samples;
  std::vector<RC::COUPLING_INFO> m_decided;
};

TEST_F(CandidatesTest, ARecipeShortOfAKnownGrandparentStaysGreyOverPagesAndSorts) {
  std::vector<RC::COUPLING_INFO> recipes;
  // Indexes 0, 3, 6, 9 and 12 are short, which are kinds 1, 4, 12, 15 and 23; the other nine are
  // fully known.
  for (size_t i = 0; i < std::size(kChildKinds); ++i) recipes.push_back(recipe(kChildKinds[i], i % 3 != 0, 1));
  RC::Candidates& s = open(std::move(recipes));
  Corvane::Menu::MonsterList& list = *s.getMonsterList();
  ASSERT_EQ(list.pageCount(), 2);
  EXPECT_EQ(list.sortOrder(), 2);
  EXPECT_EQ(checkGrey(s), 12);
  tapNode(Tovix2dEx::child(list, "node_pager_r01"));
  step(5);
  ASSERT_EQ(list.page(), 1);
  EXPECT_EQ(checkGrey(s), 2);
  tapNode(Tovix2dEx::child(list, "node_pager_l01"));
  step(5);
  ASSERT_EQ(list.page(), 0);
  EXPECT_EQ(checkGrey(s), 12);
  // The list's own sort button steps to the next order, which puts other recipes on the page.
  const std::vector<int> before = shownKinds(s);
  tapNode(Tovix2dEx::child(list, "node_btn_sort02"));
  step(5);
  tapNode(Tovix2dEx::child(list, "node_btn_sort02"));
  step(5);
  // Order values are not consecutive: two taps lead from 2 to 10.
  ASSERT_EQ(list.sortOrder(), 10);
  // Without a changed page the grey check below would only repeat the earlier one.
  ASSERT_NE(shownKinds(s), before);
  EXPECT_EQ(checkGrey(s), 12);
  EXPECT_FALSE(Tovix2dEx::child(list, "node_btn_sort01").isVisible());
}

TEST_F(CandidatesTest, DecidingHandsOverExactlyTheShownRecipe) {
  // Both children are of kind 12, so only the grandparents tell the recipes apart. A screen that
  // looked a recipe up by child kind could hand over the wrong one.
  const RC::COUPLING_INFO first = recipe(12, true, 1);
  const RC::COUPLING_INFO second = recipe(12, true, 2);
  RC::Candidates& s = open({first, second});
  RC::Menu::Details& details = *s.getDetails();
  EXPECT_FALSE(details.isVisible());
  MonsterPlate* plate = plateOf(s, second.grand_sires[0]);
  ASSERT_NE(plate, nullptr);
  tapNode(plate->touchNode());
  step(5);
  ASSERT_TRUE(details.isVisible());
  EXPECT_EQ(details.getInfo().grand_sires[0], second.grand_sires[0]);
  EXPECT_NE(Tovix2dEx::findChild(s, "node_black_board")->getChildrenCount(), 0u);
  tapNode(decision(details));
  step(5);
  ASSERT_EQ(m_decided.size(), 1u);
  // These compare pointers, so another sample of the same kind would not pass.
  EXPECT_EQ(m_decided[0].child, second.child);
  EXPECT_EQ(m_decided[0].grand_sires[0], second.grand_sires[0]);
  EXPECT_FALSE(details.isVisible());
  EXPECT_EQ(Tovix2dEx::findChild(s, "node_black_board")->getChildrenCount(), 0u);
}

TEST_F(CandidatesTest, AGreyRecipeShowsItsDetailButCannotBeDecided) {
  const RC::COUPLING_INFO shortOne = recipe(3, false, 1);
  RC::Candidates& s = open({shortOne});
  tapNode(VOP_REF_OF_THROW(plateOf(s, shortOne.grand_sires[0])).touchNode());
  step(5);
  ASSERT_TRUE(s.getDetails()->isVisible());
  tapNode(decision(*s.getDetails()));
  step(5);
  EXPECT_TRUE(m_decided.empty());
  // Its close button puts the detail and the dark layer away.
  tapNode(Tovix2dEx::child(VOP_REF_OF_THROW(Tovix2dEx::child(*s.getDetails(), "node_root").getChildByName("node_button_set")),
                           "node_btn_close"));
  step(5);
  EXPECT_FALSE(s.getDetails()->isVisible());
  EXPECT_EQ(Tovix2dEx::findChild(s, "node_black_board")->getChildrenCount(), 0u);
  EXPECT_TRUE(m_decided.empty());
}

TEST_F(CandidatesTest, NoRecipesGiveAnEmptyList) {
  RC::Candidates& s = open({});
  EXPECT_TRUE(s.getMonsterList()->fullMonsterList().empty());
  // The screen's title and the list's caption.
  bool titled = false;
  Tovix2dEx::foreachChild<tovix2d::Label>(VOP_REF_OF_THROW(Tovix2dEx::findChild(s, "prefab_header")), [&](tovix2d::Label& l) {
    // The flag is overwritten for each label, so the walk has to stop at the match or a later
    // label would reset it to false.
    titled = l.isVisible() && l.getString() == Corvane::Ui::Utils::message(4, 13, 195);
    return titled;
  });
  EXPECT_TRUE(titled);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*s.getMonsterList(), "lab_farm").getString(), Corvane::Ui::Utils::message(4, 13, 196));
  EXPECT_EQ(checkGrey(s), 0);
}

}  // namespace
