#include <gtest/gtest.h>

#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "SearchFixture.h"

namespace {

using Corvane::Coupling::Menu::Coupling::Search::List::CouplingParent;
using Corvane::Coupling::Menu::Coupling::Search::List::stFamily;
using namespace kinds;

class CouplingParentTest : public SearchTest {
protected:
  struct Pair {
    int papaKind, mamaKind;
    bool papaOwned, mamaOwned;
    bool operator==(const Pair& o) const {
      return papaKind == o.papaKind && mamaKind == o.mamaKind && papaOwned == o.papaOwned && mamaOwned == o.mamaOwned;
    }
  };
  static std::vector<Pair> pairsOf(const std::vector<const stFamily*>& list) {
    std::vector<Pair> out;
    for (const stFamily* f : list) {
      out.push_back(Pair{f->monsterInfo_papa->kind, f->monsterInfo_mama->kind, CouplingParent::isNakama(*f->monsterInfo_papa),
                         CouplingParent::isNakama(*f->monsterInfo_mama)});
    }
    return out;
  }
};


TEST_F(CouplingParentTest, KeptPairsOnlyUnderParentConditionOne) {
  keep(A1, 0);
  keep(E1, 1);
  keep(A2, 0);
  // B2 is met but kept by nobody: A2 x B2 would give E2 with proxies.
  meet({A1, E1, A2, B2});
  Base::mRequire[0] = 1;
  CouplingParent search;
  const std::vector<const stFamily*> list = search.makeListParent(E2);
  ASSERT_EQ(list.size(), 2u);
  for (const stFamily* f : list) {
    // Kept pairs point into the save image itself.
    EXPECT_EQ(f->monsterInfo_papa, SynGame_GetMonsterInfo(f->monsterInfo_papa->uid));
    EXPECT_EQ(f->monsterInfo_mama, SynGame_GetMonsterInfo(f->monsterInfo_mama->uid));
  }
}

TEST_F(CouplingParentTest, MetKindsGetProxiesOnlyWhereNoKeptPairCoversThem) {
  const unsigned a1 = keep(A1, 0);
  meet({A1, E1, A2});
  CouplingParent search;
  // A1 x E1 gives E2: the kept A1 with a proxy E1 (no fixed proxies, the pair gave it).
  // A2 x E1 gives E2: two proxies.
  std::vector<const stFamily*> list = search.makeListParent(E2);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->monsterInfo_papa->kind, A1);
  EXPECT_EQ(list[0]->monsterInfo_papa->uid, a1);
  EXPECT_NE(list[0]->monsterInfo_papa, SynGame_GetMonsterInfo(a1));  // a copy
  EXPECT_TRUE(CouplingParent::isNakama(*list[0]->monsterInfo_papa));
  EXPECT_FALSE(CouplingParent::isNakama(*list[0]->monsterInfo_mama));
  EXPECT_EQ(list[0]->monsterInfo_mama->kind, E1);
  EXPECT_EQ(list[0]->monsterInfo_mama->sex, 1);
  EXPECT_EQ(list[1]->monsterInfo_papa->kind, A2);
  EXPECT_FALSE(CouplingParent::isNakama(*list[1]->monsterInfo_papa));
  EXPECT_FALSE(CouplingParent::isNakama(*list[1]->monsterInfo_mama));

  // Once a kept E1 of sex 1 covers A1 x E1, that kind pair gets no proxy pair.
  keep(E1, 1);
  list = search.makeListParent(E2);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(CouplingParent::isNakama(*list[0]->monsterInfo_papa));
  EXPECT_TRUE(CouplingParent::isNakama(*list[0]->monsterInfo_mama));
  EXPECT_EQ(list[1]->monsterInfo_papa->kind, A2);
}

TEST_F(CouplingParentTest, SortsOwnedPairsFirstThenOwnedPapaThenOwnedMamaThenLibraryNumbers) {
  // Library numbers: A1 10, A2 20, E1 12.
  keep(A2, 0);
  keep(E1, 2);
  keep(A1, 1);
  meet({A1, A2, E1});
  CouplingParent search;
  const std::vector<Pair> got = pairsOf(search.makeListParent(E2));
  ASSERT_FALSE(got.empty());
  // Both owned first; then the order of the keys never goes back.
  EXPECT_TRUE(got[0].papaOwned && got[0].mamaOwned);
  for (std::size_t n = 1; n < got.size(); ++n) {
    const Pair& a = got[n - 1];
    const Pair& b = got[n];
    const bool aBoth = a.papaOwned && a.mamaOwned;
    const bool bBoth = b.papaOwned && b.mamaOwned;
    EXPECT_GE(aBoth, bBoth) << n;
    if (aBoth == bBoth) {
      EXPECT_GE(a.papaOwned, b.papaOwned) << n;
      if (a.papaOwned == b.papaOwned) {
        EXPECT_GE(a.mamaOwned, b.mamaOwned) << n;
      }
    }
  }
}

// Which representatives a met kind pair is tried with: a kept sex-0 papa or sex-1 mama first,
// else kept sex-2 monsters on either side, the lower kind always the papa. A1 x E1 gives E2.
TEST_F(CouplingParentTest, MetKindsAreTriedWithTheKeptMonstersOfTheRightSex) {
  struct Kept {
    int kind, sex;
  };
  // uid -1: a proxy.
  struct Parent {
    int kind, sex;
    int uid;
    bool operator==(const Parent& o) const { return kind == o.kind && sex == o.sex && uid == o.uid; }
  };
  struct Case {
    const char* name;
    std::vector<Kept> kept;
    std::vector<std::pair<Parent, Parent>> expected;
  };
  const Case cases[] = {
      {"a kept sex-0 papa goes before a kept sex-2 one", {{A1, 0}, {A1, 2}}, {{{A1, 0, 1}, {E1, 1, -1}}}},
      {"the first kept one stands for its kind and sex", {{A1, 0}, {A1, 0}}, {{{A1, 0, 1}, {E1, 1, -1}}}},
      {"a kept sex-2 papa", {{A1, 2}}, {{{A1, 2, 1}, {E1, 1, -1}}}},
      {"kept sex-2 monsters on both sides: both tried",
       {{A1, 2}, {E1, 2}},
       {{{A1, 2, 1}, {E1, 1, -1}}, {{A1, 0, -1}, {E1, 2, 2}}}},
      {"a kept sex-2 mama stays the mama", {{E1, 2}}, {{{A1, 0, -1}, {E1, 2, 1}}}},
  };
  for (const Case& c : cases) {
    clearImage();
    for (const Kept& k : c.kept) keep(k.kind, k.sex);
    meet({A1, E1});
    CouplingParent search;
    std::vector<std::pair<Parent, Parent>> got;
    for (const stFamily* f : search.makeListParent(E2)) {
      const MONSTER_INFO& p = *f->monsterInfo_papa;
      const MONSTER_INFO& m = *f->monsterInfo_mama;
      got.push_back({{p.kind, p.sex, static_cast<int>(p.uid)}, {m.kind, m.sex, static_cast<int>(m.uid)}});
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// A kept A1 at plus 50 with a proxy E1 gives no A2, where two plain proxies do: the pair
// falls back to the fixed proxies.
TEST_F(CouplingParentTest, AKindPairTheKeptMonsterCannotGiveFallsBackToTheFixedProxies) {
  MONSTER_INFO* kept = SynGame_GetMonsterInfo(keep(A1, 0, 50));
  kept->couple_plus = 50;
  meet({A1, E1});
  CouplingParent search;
  const std::vector<const stFamily*> list = search.makeListParent(A2);
  EXPECT_EQ(pairsOf(list), (std::vector<Pair>{{A1, E1, false, false}}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->monsterInfo_papa->sex, 0);
  EXPECT_EQ(list[0]->monsterInfo_mama->sex, 1);
}

// A kind that breeds with itself: A2 x A2 gives B3 by its own pair rule.
class CouplingParentSameKindTest : public CouplingParentTest {
protected:
  void writeTables() override {
    CouplingParentTest::writeTables();
    romgen::CombinationKindTblWriter pairs;
    pairs.add(B2, A1, B1);
    pairs.add(A3, A1, B1);
    pairs.add(B3, A2, A2);
    m_files.write("CombinationKindTbl.bin", pairs.bytes());
  }
};

TEST_F(CouplingParentSameKindTest, AMetKindIsPairedWithItself) {
  meet({A2});
  CouplingParent search;
  EXPECT_EQ(pairsOf(search.makeListParent(B3)), (std::vector<Pair>{{A2, A2, false, false}}));
}

// The whole order on pairs whose kinds all give E2. Library numbers: A1 10, A2 20, B2 21, E1 12.
TEST_F(CouplingParentTest, OrderIsOwnedPairThenOwnedPapaThenOwnedMamaThenPapaThenMamaNumber) {
  struct Kept {
    int kind, sex;
  };
  struct Case {
    const char* name;
    std::vector<Kept> kept;
    std::vector<Pair> expected;
  };
  const Case cases[] = {
      {"proxies only: papa number, then mama number",
       {},
       {{A1, E1, false, false}, {A2, E1, false, false}, {A2, B2, false, false}, {B2, E1, false, false}}},
      {"an owned papa before an owned mama",
       {{A2, 0}, {E1, 1}},
       {{A2, E1, true, true}, {A2, B2, true, false}, {A1, E1, false, true}, {B2, E1, false, true}}},
  };
  for (const Case& c : cases) {
    clearImage();
    for (const Kept& k : c.kept) keep(k.kind, k.sex);
    meet({A1, A2, B2, E1});
    CouplingParent search;
    EXPECT_EQ(pairsOf(search.makeListParent(E2)), c.expected) << c.name;
  }
}

TEST_F(CouplingParentTest, StopsAtOneHundredFiftyPairs) {
  Base::mRequire[0] = 1;
  for (int n = 0; n < 13; ++n) keep(A1, 0);
  for (int n = 0; n < 12; ++n) keep(E1, 1);
  CouplingParent search;
  // 156 kept pairs give E2 once each.
  const std::vector<const stFamily*> list = search.makeListParent(E2);
  EXPECT_EQ(list.size(), CouplingParent::kPairMax);
  // The last kept A1 (uid 13) comes only after 144 pairs: six of its twelve made the list.
  int last = 0;
  for (const stFamily* f : list) last += f->monsterInfo_papa->uid == 13 ? 1 : 0;
  EXPECT_EQ(last, 6);
}

TEST_F(CouplingParentTest, FixedParentListsOnlyItsKeptPairs) {
  const unsigned a1 = keep(A1, 0);
  keep(A2, 0);
  const unsigned e1 = keep(E1, 1);
  meet({A1, E1, A2});
  Base::mRequire[0] = 2;
  Base::mParentUid = a1;
  CouplingParent search;
  const std::vector<const stFamily*> list = search.makeListParent(E2);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->monsterInfo_papa->uid, a1);
  EXPECT_EQ(list[0]->monsterInfo_mama->uid, e1);
}

TEST_F(CouplingParentTest, ChildOfAKindHonoursThePairAndTheParentCondition) {
  keep(A1, 0);
  keep(A2, 0);
  const unsigned e1 = keep(E1, 1);
  MONSTER_INFO papa = *SynGame_GetMonsterInfo(1);
  MONSTER_INFO mama = *SynGame_GetMonsterInfo(e1);
  CouplingParent search;
  const MONSTER_INFO* child = search.makeChild_kind(E2, papa, mama);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->kind, E2);
  EXPECT_EQ(child->skill[0].id, search.GetSpecificSkillID(E2, 0));
  EXPECT_EQ(search.makeChild_kind(A3, papa, mama), nullptr);  // A1 x E1 does not give A3

  // Under condition 2 a pair without the fixed parent gives nothing, whoever asks.
  Base::mRequire[0] = 2;
  Base::mParentUid = 2;
  EXPECT_EQ(search.makeChild_kind(E2, papa, mama), nullptr);
  EXPECT_EQ(search.makeChildOne(papa, mama, 0), nullptr);
  Base::mParentUid = e1;
  EXPECT_NE(search.makeChild_kind(E2, papa, mama), nullptr);
  EXPECT_NE(search.makeChildOne(papa, mama, 0), nullptr);
  EXPECT_EQ(search.makeChildOne(papa, mama, 9), nullptr);  // an empty position
  EXPECT_EQ(search.makeChildOne(papa, mama, 10), nullptr);

  EXPECT_FALSE(CouplingParent::isNakama(CouplingParent::makeProxy(A1, 0)));

  // Condition 1 asks for one parent with a uid: a uid of 0 on one side is enough, on both it is not.
  Base::mRequire[0] = 1;
  papa.uid = 0;
  EXPECT_NE(search.makeChild_kind(E2, papa, mama), nullptr);
  mama.uid = 0;
  EXPECT_EQ(search.makeChild_kind(E2, papa, mama), nullptr);
}

}  // namespace
