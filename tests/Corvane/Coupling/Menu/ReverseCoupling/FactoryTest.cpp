#include "Corvane/Coupling/Menu/ReverseCoupling/Factory.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "../../CouplingFixture.h"
#include "GameData/SynGameLibrary.h"

namespace {

using Corvane::Coupling::Menu::ReverseCoupling::CHILD_TREE;
using Corvane::Coupling::Menu::ReverseCoupling::COUPLING_INFO;
using Corvane::Coupling::Menu::ReverseCoupling::Factory;
using namespace kinds;

class ReverseFactoryTest : public CouplingTest {
protected:
  void writeTables() override {
    CouplingTest::writeTables();
    romgen::Combination4GTblWriter four;
    four.add(E2, {A1, A1, A1, A1});       // one known kind in all four slots
    four.add(B3, {A2, A2, D7, D6});       // one known kind twice, two unmet
    four.add(A3, {B1, B2, D7, D6});       // nothing known
    four.add(D7, {A1, Custom, A2, A2});   // a kind without an encyclopedia number
    four.add(E2, {A1, A2, B1, B2});       // a second recipe of E2
    m_files.write("Combination4GTbl.bin", four.bytes());
  }

  // A kept monster born of the two kinds.
  static const MONSTER_INFO* keep(int kind, int sex, int papa, int mama, int level = 10) {
    const unsigned uid = SynGame_AddMonster(kind, 0);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    m->sex = static_cast<uint8_t>(sex);
    m->prm.level = static_cast<uint8_t>(level);
    m->family.kind_papa = static_cast<int16_t>(papa);
    m->family.kind_mama = static_cast<int16_t>(mama);
    return m;
  }

  std::vector<CHILD_TREE> trees(int child, int g1, int g2, int g3, int g4) {
    const MONSTER_INFO* const g[4] = {m_factory->sample(g1), m_factory->sample(g2), m_factory->sample(g3),
                                      m_factory->sample(g4)};
    return m_factory->makeChildTrees(m_factory->sample(child), g);
  }

  static std::vector<int> kinds(const std::vector<const MONSTER_INFO*>& list) {
    std::vector<int> out;
    for (const MONSTER_INFO* m : list) out.push_back(m->kind);
    return out;
  }

  static std::multiset<int> bornOfKinds(const MONSTER_INFO& m) { return {m.family.kind_papa, m.family.kind_mama}; }

  std::shared_ptr<Factory> m_factory;
};

TEST_F(ReverseFactoryTest, KindSamplesStandForKindsAlone) {
  m_factory = Factory::create();
  const MONSTER_INFO* a1 = m_factory->sample(A1);
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ(a1->kind, A1);
  EXPECT_EQ(a1->uid, static_cast<uint32_t>(-2));
  EXPECT_EQ(a1->sex, 2);
  EXPECT_EQ(a1->skill[0].id, 1);
  EXPECT_EQ(m_factory->sample(A1), a1);
  EXPECT_EQ(m_factory->sample(Custom), nullptr);  // no encyclopedia number
  EXPECT_EQ(m_factory->sample(-1), nullptr);
  EXPECT_EQ(m_factory->sample(2048), nullptr);
}

TEST_F(ReverseFactoryTest, RecipesCountKnownGrandparentSlots) {
  SynGame_SetMonsterEncountRecord(A1);
  SynGame_SetMonsterEncountRecord(A2);
  m_factory = Factory::create();
  const std::vector<COUPLING_INFO> list = m_factory->makeCouplingInfos();
  // The A3 row knows nothing and the D7 row names Custom: both left out.
  ASSERT_EQ(list.size(), 3u);
  std::vector<std::pair<int, bool>> seen;
  for (const COUPLING_INFO& c : list) seen.emplace_back(c.child->kind, c.all_known);
  const std::vector<std::pair<int, bool>> byChild = {{B3, false}, {E2, true}, {E2, false}};
  EXPECT_EQ(seen, byChild);
  // Grandparents are the kind samples in row order.
  const COUPLING_INFO& second = list[2];
  EXPECT_EQ(second.child, m_factory->sample(E2));
  const int order[4] = {A1, A2, B1, B2};
  for (int g = 0; g < 4; ++g) EXPECT_EQ(second.grand_sires[g], m_factory->sample(order[g])) << g;
  // Three of the four known is not all known; the fourth makes it so.
  const auto mixedRecipeKnown = [] {
    const std::shared_ptr<Factory> f = Factory::create();
    for (const COUPLING_INFO& c : f->makeCouplingInfos()) {
      if (c.child == f->sample(E2) && c.grand_sires[3] == f->sample(B2)) return c.all_known;
    }
    ADD_FAILURE() << "the A1 A2 B1 B2 recipe is missing";
    return false;
  };
  SynGame_SetMonsterEncountRecord(B1);
  EXPECT_FALSE(mixedRecipeKnown());
  SynGame_SetMonsterEncountRecord(B2);
  EXPECT_TRUE(mixedRecipeKnown());

  // Nothing met: no recipe.
  clearImage();
  EXPECT_TRUE(Factory::create()->makeCouplingInfos().empty());
}

TEST_F(ReverseFactoryTest, RepeatedGrandparentsMergeTheirSplits) {
  // One father of sex 0 born of each father pair that a split of A1 A1 B1 E1 can ask for.
  keep(A2, 0, A1, A1);
  keep(A2, 0, A1, B1);
  keep(A2, 0, E1, A1);  // either order
  keep(A2, 0, B1, E1);
  m_factory = Factory::create();
  const std::vector<CHILD_TREE> list = trees(E2, A1, A1, B1, E1);
  std::set<std::pair<std::multiset<int>, std::multiset<int>>> splits;
  for (const CHILD_TREE& t : list) {
    EXPECT_EQ(t.child, m_factory->sample(E2));
    ASSERT_NE(t.father, nullptr);
    EXPECT_EQ(t.mother, nullptr);
    EXPECT_TRUE(t.mother_list.empty());
    EXPECT_EQ(bornOfKinds(*t.father), std::multiset<int>({t.father_grand_sires[0]->kind, t.father_grand_sires[1]->kind}));
    splits.insert({{t.father_grand_sires[0]->kind, t.father_grand_sires[1]->kind},
                   {t.mother_grand_sires[0]->kind, t.mother_grand_sires[1]->kind}});
  }
  EXPECT_EQ(list.size(), 4u);
  const std::set<std::pair<std::multiset<int>, std::multiset<int>>> want = {
      {{A1, A1}, {B1, E1}}, {{A1, B1}, {A1, E1}}, {{A1, E1}, {A1, B1}}, {{B1, E1}, {A1, A1}}};
  EXPECT_EQ(splits, want);
  // Four equal kinds: one split.
  EXPECT_EQ(trees(E2, A1, A1, A1, A1).size(), 1u);
}

TEST_F(ReverseFactoryTest, SidesFollowSexesAndKindsAndLevels) {
  keep(B1, 1, A1, A2);               // sex 1: never a father
  const MONSTER_INFO* low = keep(B2, 0, A1, A2, 12);
  const MONSTER_INFO* high = keep(B2, 0, A2, A1, 30);
  const MONSTER_INFO* other = keep(B1, 2, A1, A2, 15);
  keep(E1, 0, B1, B2);               // sex 0: never a mother
  const MONSTER_INFO* mother = keep(E1, 1, B2, B1);
  m_factory = Factory::create();
  std::vector<CHILD_TREE> list = trees(E2, A1, A2, B1, B2);
  // (A1 A2 | B1 B2): two father kinds times one mother kind; then (B1 B2 | A1 A2) once.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].father, other);  // B1 before B2
  EXPECT_EQ(kinds(list[0].father_list), std::vector<int>({B1}));
  EXPECT_EQ(list[1].father, high);   // the highest level of its kind
  EXPECT_EQ(list[1].father_list, std::vector<const MONSTER_INFO*>({high, low}));
  for (size_t i = 0; i < 2; ++i) {
    const CHILD_TREE& t = list[i];
    EXPECT_EQ(t.mother, mother);
    EXPECT_EQ(t.mother_list, std::vector<const MONSTER_INFO*>({mother}));
    EXPECT_EQ(t.father_grand_sires[0], m_factory->sample(A1));
    EXPECT_EQ(t.mother_grand_sires[1], m_factory->sample(B2));
  }
  // The sex-0 E1 fathers the exchanged split; the sex-2 B1 is its mother (higher level), beside
  // the sex-1 one.
  EXPECT_EQ(kinds({list[2].father}), std::vector<int>({E1}));
  EXPECT_EQ(list[2].mother, other);
  EXPECT_EQ(list[2].mother_list.size(), 2u);
  // No kept monster fits: no tree.
  EXPECT_TRUE(trees(E2, D7, D7, D6, D6).empty());
}

TEST_F(ReverseFactoryTest, SidesOfBothSexesOnlySplitIntoTwoTrees) {
  const MONSTER_INFO* both = keep(B1, 2, A1, A2);
  const MONSTER_INFO* bothToo = keep(E1, 2, B1, B2);
  m_factory = Factory::create();
  std::vector<CHILD_TREE> list = trees(E2, A1, A2, B1, B2);
  // (A1 A2 | B1 B2) finds sex 2 on both sides: the father-only copy first, then the mother only.
  // (B1 B2 | A1 A2) does the same with the sides exchanged.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].father, both);
  EXPECT_EQ(list[0].mother, nullptr);
  EXPECT_TRUE(list[0].mother_list.empty());
  EXPECT_EQ(list[1].father, nullptr);
  EXPECT_TRUE(list[1].father_list.empty());
  EXPECT_EQ(list[1].mother, bothToo);
  EXPECT_EQ(list[2].father, bothToo);
  EXPECT_EQ(list[3].mother, both);

  // A mother side of sex 2 only takes the sex-2 fathers away.
  const MONSTER_INFO* male = keep(B1, 0, A1, A2, 5);
  list = trees(E2, A1, A2, B1, B2);
  ASSERT_GE(list.size(), 1u);
  EXPECT_EQ(list[0].father, male);
  EXPECT_EQ(list[0].father_list, std::vector<const MONSTER_INFO*>({male}));
  EXPECT_EQ(list[0].mother, bothToo);

  // A father side of sex 2 only takes the sex-2 mothers away, so the lower female shows.
  const MONSTER_INFO* female = keep(B1, 1, A1, A2, 5);
  list = trees(E2, A1, A2, B1, B2);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].father, bothToo);
  EXPECT_EQ(list[1].mother, female);
  EXPECT_EQ(list[1].mother_list, std::vector<const MONSTER_INFO*>({female}));
}

TEST_F(ReverseFactoryTest, TreesStopAtTheLimitBeforeTheSexCopies) {
  // 20 father kinds x 20 mother kinds on one split, all of sex 2: 400 combinations.
  std::map<int, romgen::EnmyKindRow> rows = kindRows();
  for (int k = 100; k < 140; ++k) rows[k] = row(3, 2, static_cast<unsigned>(k));
  writeKindRows(rows);
  for (int k = 100; k < 120; ++k) keep(k, 2, A1, A2);
  for (int k = 120; k < 140; ++k) keep(k, 2, B1, B2);
  m_factory = Factory::create();
  const std::vector<CHILD_TREE> list = trees(E2, A1, A2, B1, B2);
  // 350 trees, each doubled by the sex adjustment.
  EXPECT_EQ(list.size(), 2 * Factory::kTreeLimit);
}

}  // namespace
