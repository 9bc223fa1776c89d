#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingChild.h"
#include "SearchFixture.h"

namespace {

using Corvane::Coupling::Menu::Coupling::Search::List::CouplingChild;
using Corvane::Coupling::Menu::Coupling::Search::List::forEachKeptPair;
using namespace kinds;

class CouplingChildTest : public SearchTest {};

// A reset clears the four conditions only: the fixed parent and the rank option stay.
TEST_F(CouplingChildTest, ResetClearsTheFourConditionsAndKeepsTheParentAndTheRankOption) {
  const uint16_t set[4] = {2, 1, 5, 7};
  std::copy(std::begin(set), std::end(set), std::begin(Base::mRequire));
  Base::mParentUid = 42;
  Base::m_rank_option = 2;
  Base::resetRequire();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Base::mRequire[i], 0) << i;
  EXPECT_EQ(Base::mParentUid, 42u);
  EXPECT_EQ(Base::m_rank_option, 2);
}

// Which sexes make a pair: 0 with 1 or 2, then 2 with 1; never 1/1 or 2/2.
TEST_F(CouplingChildTest, PairsOnlyDifferentSexesWithTheFatherSideFirst) {
  struct Case {
    int fatherSex, motherSex;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {0, 1, {A2, E2}}, {0, 2, {A2, E2}}, {2, 1, {A2, E2}}, {1, 1, {}}, {2, 2, {}}, {0, 0, {}},
  };
  for (const Case& c : cases) {
    clearImage();
    Base::mRequire[0] = 1;
    keep(A1, c.fatherSex);
    keep(E1, c.motherSex);
    CouplingChild search;
    EXPECT_EQ(kindsOf(search.makeListChild()), c.expected) << c.fatherSex << "/" << c.motherSex;
  }
}

// The both-sexed father's pairs come after every male father's, wherever they are kept.
TEST_F(CouplingChildTest, BothSexedFathersComeAfterTheMaleOnes) {
  Base::mRequire[0] = 1;
  keep(A1, 2);
  keep(E1, 1);
  keep(A2, 0);
  CouplingChild search;
  // A2 x A1 and A2 x E1 (A3, E2) first; then A1 x E1 adds A2.
  const std::vector<int> kinds = kindsOf(search.makeListChild());
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.back(), A2);
  EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.end() - 1), (std::vector<int>{A3, E2}));
}

// The save's last slot is kept like any other.
TEST_F(CouplingChildTest, AMonsterInTheLastSlotTakesPart) {
  Base::mRequire[0] = 1;
  keep(A1, 0);
  keep(E1, 1);
  SAVEDATA& save = *SynGame_GetSaveData();
  save.monster[SAVEDATA::kMonsterCount - 1] = save.monster[1];
  std::memset(static_cast<void*>(&save.monster[1]), 0, sizeof(MONSTER_INFO));
  CouplingChild search;
  EXPECT_EQ(kindsOf(search.makeListChild()), (std::vector<int>{A2, E2}));
}

// The flag is read before each father and before each mother: a cancel stops at the next pair.
TEST_F(CouplingChildTest, KeptPairsStopAtTheNextPairOnceCancelled) {
  keep(A1, 0);
  keep(A2, 0);
  keep(E1, 1);
  keep(E2, 1);
  std::vector<uint16_t> kept;
  Corvane::Coupling::Menu::Coupling::Search::List::makeKeptMonsterList(kept);
  ASSERT_EQ(kept.size(), 4u);
  struct Case {
    int cancelAfter;
    std::vector<std::pair<int, int>> visited;
    bool finished;
  };
  const Case cases[] = {
      {4, {{A1, E1}, {A1, E2}, {A2, E1}, {A2, E2}}, true},
      {1, {{A1, E1}}, false},
      {2, {{A1, E1}, {A1, E2}}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> visited;
    const bool finished = forEachKeptPair(
        kept, [&] { return static_cast<int>(visited.size()) >= c.cancelAfter && c.cancelAfter < 4; },
        [&](MONSTER_INFO& father, MONSTER_INFO& mother) { visited.emplace_back(father.kind, mother.kind); });
    EXPECT_EQ(visited, c.visited) << c.cancelAfter;
    EXPECT_EQ(finished, c.finished) << c.cancelAfter;
  }
}

// The met kinds' pairs: each kind with itself and every later one; the flag is read before each
// father and after each pair, so a cancel stops at once, not at the next father.
TEST(CouplingChildMetPairs, MetPairsStopRightAfterTheCancellingPair) {
  using Corvane::Coupling::Menu::Coupling::Search::List::forEachMetPair;
  const std::vector<int16_t> met = {3, 5, 9};
  struct Case {
    int cancelAfter;
    std::vector<std::pair<int, int>> visited;
    bool finished;
  };
  const Case cases[] = {
      {6, {{3, 3}, {3, 5}, {3, 9}, {5, 5}, {5, 9}, {9, 9}}, true},
      {0, {}, false},
      {1, {{3, 3}}, false},
      {4, {{3, 3}, {3, 5}, {3, 9}, {5, 5}}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> visited;
    const bool finished = forEachMetPair(
        met, [&] { return static_cast<int>(visited.size()) >= c.cancelAfter && c.cancelAfter < 6; },
        [&](int16_t father, int16_t mother) { visited.emplace_back(father, mother); });
    EXPECT_EQ(visited, c.visited) << c.cancelAfter;
    EXPECT_EQ(finished, c.finished) << c.cancelAfter;
  }
}

TEST_F(CouplingChildTest, ListsEachKindOnceWhereFirstFoundAndNeverAParentsKind) {
  Base::mRequire[0] = 1;
  keep(A1, 0);
  keep(A2, 0);
  keep(E1, 1);
  CouplingChild search;
  // A1 x E1 gives A2 and E2; A2 x E1 then adds only A3 (A2 is its father's kind, E2 listed).
  const std::vector<const MONSTER_INFO*> list = search.makeListChild();
  EXPECT_EQ(kindsOf(list), (std::vector<int>{A2, E2, A3}));
  for (const MONSTER_INFO* m : list) {
    EXPECT_EQ(m->uid, 0u);
    EXPECT_EQ(m->sex, 0);
    EXPECT_EQ(m->skill[0].id, 1);
  }
}

TEST_F(CouplingChildTest, RequirementFiltersTheChildren) {
  struct Case {
    const char* name;
    uint16_t child, family, rank;
    int option;
    std::vector<int> expected;
  };
  // The pairs give A2 (family 1, rank 3), E2 (family 5, rank 3) and A3 (family 1, rank 5).
  const Case cases[] = {
      {"none", 0, 0, 0, -1, {A2, E2, A3}},
      {"family 5", 0, 5, 0, -1, {E2}},
      {"rank without option", 0, 0, 3, -1, {}},
      {"rank 5 or above", 0, 0, 5, 0, {A3}},
      {"rank 3 exactly", 0, 0, 3, 1, {A2, E2}},
      {"rank 3 or below", 0, 0, 3, 2, {A2, E2}},
      {"rank option out of range", 0, 0, 3, 3, {}},
      {"never joined", 1, 0, 0, -1, {E2}},
  };
  keep(A1, 0);
  keep(A2, 0);
  keep(E1, 1);
  // A3 joined once and left: it still counts as joined.
  SynGame_SetMonsterNakamaRecord(A3, 0);
  SynGame_SetMonsterNakamaRecord(A2, 0);
  for (const Case& c : cases) {
    Base::mRequire[0] = 1;
    Base::mRequire[1] = c.child;
    Base::mRequire[2] = c.family;
    Base::mRequire[3] = c.rank;
    Base::m_rank_option = c.option;
    CouplingChild search;
    EXPECT_EQ(kindsOf(search.makeListChild()), c.expected) << c.name;
  }
}

TEST_F(CouplingChildTest, AKindThatFailedIsMarkedAndNeverListedLater) {
  Base::mRequire[0] = 1;
  Base::mRequire[2] = 5;
  keep(A1, 0);
  keep(E1, 1);
  keep(A2, 0);
  CouplingChild search;
  EXPECT_EQ(kindsOf(search.makeListChild()), (std::vector<int>{E2}));
  // A2 and A3 were examined (and failed): their flags are set.
  EXPECT_TRUE(search.CheckAddedList(A2));
  EXPECT_TRUE(search.CheckAddedList(A3));
  EXPECT_FALSE(search.CheckAddedList(B3));
}

TEST_F(CouplingChildTest, ParentConditionDecidesWhetherMetKindsTakePart) {
  meet({A1, E1});
  CouplingChild search;
  // Nothing kept: condition 0 pairs the met kinds, conditions 1 and 2 find nothing.
  EXPECT_EQ(kindsOf(search.makeListChild()), (std::vector<int>{A2, E2}));
  Base::mRequire[0] = 1;
  EXPECT_TRUE(search.makeListChild().empty());
  Base::mRequire[0] = 2;
  Base::mParentUid = 1;
  EXPECT_TRUE(search.makeListChild().empty());
}

// The bestiary with one more kind pair: A1 with A1 gives B3.
class CouplingChildSameKindTest : public SearchTest {
protected:
  void writeTables() override {
    SearchTest::writeTables();
    romgen::CombinationKindTblWriter pairs;
    pairs.add(B2, A1, B1);
    pairs.add(A3, A1, B1);
    pairs.add(B3, A1, A1);
    m_files.write("CombinationKindTbl.bin", pairs.bytes());
  }
};

TEST_F(CouplingChildSameKindTest, AMetKindIsAlsoPairedWithItself) {
  meet({A1});
  CouplingChild search;
  EXPECT_EQ(kindsOf(search.makeListChild()), (std::vector<int>{B3})) << "the one pair A1 x A1";
  // Cancelled before the met kinds' pass: not even its first pair is tried.
  search.setCancel(true);
  EXPECT_TRUE(search.makeListChild().empty());
}

// A bestiary where every kind has a skill of its own, and a kind without a library number whose
// word holds other bits: the pair A1 x B1 gives it, and it gives B3 with A1.
class CouplingChildLibraryTest : public SearchTest {
protected:
  static constexpr int Hidden = 18;
  void writeKinds() override {
    std::map<int, romgen::EnmyKindRow> rows = kindRows();
    rows[Hidden] = row(2, 2, 0);
    rows[Hidden].giantCamera = 1;
    for (auto& [kind, r] : rows) r.skill = 100 + static_cast<unsigned>(kind);
    writeKindRows(rows);
  }
  void writeTables() override {
    SearchTest::writeTables();
    romgen::CombinationKindTblWriter pairs;
    pairs.add(Hidden, A1, B1);
    pairs.add(B3, A1, Hidden);
    m_files.write("CombinationKindTbl.bin", pairs.bytes());
  }
};

TEST_F(CouplingChildLibraryTest, AKindWithoutALibraryNumberIsNeitherListedNorPaired) {
  ASSERT_NE(EnmyKind_GetEnmyKindInfo(Hidden)->library_no, 0) << "the word holds other bits";
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> kept;
    std::vector<int> met;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"a kept pair gives it", {{A1, 0}, {B1, 1}}, {}, {}},
      {"met, it is never paired", {}, {A1, Hidden}, {}},
  };
  for (const Case& c : cases) {
    clearImage();
    for (const auto& [kind, sex] : c.kept) keep(kind, sex);
    for (int k : c.met) SynGame_SetMonsterEncountRecord(k);
    Base::mRequire[0] = c.kept.empty() ? 0 : 1;
    CouplingChild search;
    EXPECT_EQ(kindsOf(search.makeListChild()), c.expected) << c.name;
  }
}

// A child record is zero but for its kind and its kind's own skill.
TEST_F(CouplingChildLibraryTest, AChildRecordHoldsItsKindAndItsKindsSkill) {
  Base::mRequire[0] = 1;
  keep(A1, 0);
  keep(E1, 1);
  CouplingChild search;
  const std::vector<const MONSTER_INFO*> list = search.makeListChild();
  ASSERT_EQ(kindsOf(list), (std::vector<int>{A2, E2}));
  for (const MONSTER_INFO* m : list) {
    MONSTER_INFO want{};
    want.kind = m->kind;
    want.skill[0].id = static_cast<decltype(want.skill[0].id)>(100 + m->kind);
    EXPECT_EQ(std::memcmp(m, &want, sizeof(MONSTER_INFO)), 0) << m->kind;
  }
}

TEST_F(CouplingChildTest, AKindFoundByKeptAndMetPairsIsListedOnceAtItsFirstPlace) {
  keep(A2, 0);
  keep(E1, 1);
  meet({A1, E1});
  CouplingChild search;
  // Kept A2 x E1: A3, E2; met A1 x E1: A2 (E2 again is not listed twice).
  EXPECT_EQ(kindsOf(search.makeListChild()), (std::vector<int>{A3, E2, A2}));
}

TEST_F(CouplingChildTest, FixedParentLimitsThePairsToThoseWithIt) {
  const unsigned a1 = keep(A1, 0);
  const unsigned a2 = keep(A2, 0);
  const unsigned e1 = keep(E1, 1);
  Base::mRequire[0] = 2;
  CouplingChild search;
  Base::mParentUid = a2;
  EXPECT_EQ(kindsOf(search.makeListChild()), (std::vector<int>{A3, E2}));
  Base::mParentUid = a1;
  EXPECT_EQ(kindsOf(search.makeListChild()), (std::vector<int>{A2, E2}));
  // Fixed on the mother side: every pair with her counts.
  Base::mParentUid = e1;
  EXPECT_EQ(kindsOf(search.makeListChild()), (std::vector<int>{A2, E2, A3}));
  Base::mParentUid = 999;
  EXPECT_TRUE(search.makeListChild().empty());
}

TEST_F(CouplingChildTest, CancelledSearchStopsAndTheNextOneStartsEmpty) {
  keep(A1, 0);
  keep(E1, 1);
  meet({A1, E1, A2});
  CouplingChild search;
  const std::vector<int> full = kindsOf(search.makeListChild());
  ASSERT_GE(full.size(), 3u);
  EXPECT_EQ(full[0], A2);
  EXPECT_EQ(full[1], E2);
  search.setCancel(true);
  EXPECT_TRUE(search.makeListChild().empty());
  // The search clears nothing itself; once the owner clears the flag nothing is left over.
  search.setCancel(false);
  EXPECT_EQ(kindsOf(search.makeListChild()), full);
}

}  // namespace
