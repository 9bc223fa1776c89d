#include <gtest/gtest.h>

#include <vector>

#include "../MonsterListFixture.h"
#include "Corvane/Menu/MonsterListLibrary/Sort.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/SynGameLibrary.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/MonsLibTblWriter.h"

using Corvane::Menu::MonsterListLibrary::Sort;

namespace {

using SortTest = MonsterListTest;

std::vector<uint32_t> uidsOf(const std::vector<const MONSTER_INFO*>& list) {
  std::vector<uint32_t> uids;
  for (const MONSTER_INFO* m : list) uids.push_back(m->uid);
  return uids;
}

TEST_F(SortTest, OrdersPutTheirKeysFirstAndDropNullEntries) {
  // uid, kind (rank 3 family 1 except kind 6: family 3, kind 7: rank 6 family 3), level.
  MONSTER_INFO& a = keep(0, 7, 1);
  MONSTER_INFO& b = keep(1, 12, 7);
  MONSTER_INFO& c = keep(2, 9, 6);
  a.prm.level = 40;
  b.prm.level = 40;
  c.prm.level = 41;
  // Only kind 6 is met: orders 3 and 6 put it first, the others do not look.
  SynGame_SetMonsterEncountRecord(6);
  struct Case {
    int order;
    std::vector<uint32_t> expected;
  };
  const Case cases[] = {
      {0, {12, 9, 7}},   // larger uid first
      {1, {9, 12, 7}},   // level, then uid
      {2, {12, 9, 7}},   // rank 6 first, then library number 6 before 1
      {3, {9, 12, 7}},   // the met kind first, then as order 2
      {4, {7, 9, 12}},   // the other way round
      {5, {7, 9, 12}},
      {6, {9, 7, 12}},   // the met kind first, then the kind's own rank, then library number
      {10, {7, 9, 12}},  // family 1 before 3, then library number
      {11, {7, 9, 12}},  // library number
      {12, {7, 12, 9}},  // unknown order: compacted only
  };
  const Sort sort;
  for (const Case& c0 : cases) {
    std::vector<const MONSTER_INFO*> list = {&a, nullptr, &b, nullptr, &c};
    sort.sortByOrder(c0.order, list);
    EXPECT_EQ(uidsOf(list), c0.expected) << "order " << c0.order;
  }
  std::vector<const MONSTER_INFO*> nulls = {nullptr, nullptr};
  sort.sortByOrder(2, nulls);
  EXPECT_TRUE(nulls.empty());
}

// Orders 7 and 8 read the encyclopedia's library sort key; met kinds go first in order 8.
TEST_F(SortTest, LibraryOrdersReadTheSortKeyOfTheEncyclopediaTable) {
  std::vector<romgen::MonsLibRow> rows(8);
  rows[1].sortKey = 30;
  rows[6].sortKey = 5;
  rows[6].moreRecipes = true;  // bit 0 is not part of the key
  rows[7].sortKey = 17;
  writeParam("MonsLibTbl.bin", romgen::MonsLibTblWriter::bytes(rows));
  ASSERT_TRUE(CreateLibParamMgr()->LoadMonsterParameter());
  const MONSTER_INFO& a = keep(0, 7, 1);
  const MONSTER_INFO& b = keep(1, 12, 7);
  const MONSTER_INFO& c = keep(2, 9, 6);
  const Sort sort;
  std::vector<const MONSTER_INFO*> list = {&a, &b, nullptr, &c};
  sort.sortByOrder(7, list);
  EXPECT_EQ(uidsOf(list), (std::vector<uint32_t>{9, 12, 7}));
  SynGame_SetMonsterEncountRecord(1);
  list = {&a, &b, &c};
  sort.sortByOrder(8, list);
  EXPECT_EQ(uidsOf(list), (std::vector<uint32_t>{7, 9, 12}));
  DestroyLibParamMgr();
  // Without the table every key is 0 and the order keeps none apart.
  list = {&c, &a, &b};
  sort.sortByOrder(7, list);
  EXPECT_EQ(list.size(), 3u);
}

// A met kind counts 2048 less in order 9: it goes before any unmet number below its own, but
// not before one below its number less 2048.
TEST_F(SortTest, MetKindsGoFirstInOrderNineByTheirNumberLess2048) {
  romgen::EnmyKindTblWriter kinds;
  const unsigned numbers[] = {0, 300, 5, 30, 2100};
  for (int kind = 1; kind <= 4; ++kind) {
    romgen::EnmyKindRow row;
    row.rank = 3;
    row.family = 1;
    row.libraryNo = numbers[kind];
    row.modelName = "m001";
    kinds.set(kind, row);
  }
  writeParam("EnmyKindTbl.bin", kinds.bytes());
  EnmyKind_ReleaseEnmyKindTbl();
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  SynGame_SetMonsterEncountRecord(1);
  SynGame_SetMonsterEncountRecord(4);
  const Sort sort;
  std::vector<const MONSTER_INFO*> first = {&keep(0, 5, 2), &keep(1, 300, 1)};
  sort.sortByOrder(9, first);
  EXPECT_EQ(uidsOf(first), (std::vector<uint32_t>{300, 5}));
  std::vector<const MONSTER_INFO*> second = {&keep(2, 2100, 4), &keep(3, 30, 3)};
  sort.sortByOrder(9, second);
  EXPECT_EQ(uidsOf(second), (std::vector<uint32_t>{30, 2100}));
}

// Orders 2 to 5 part equal ranks by library number, then by plus value; order 6 reads the kind's
// own rank, order 10 the family and order 11 the number without the camera bits beside it.
TEST_F(SortTest, SecondKeysAndTheKindKeysOfTheRankFamilyAndNumberOrders) {
  struct Kind {
    unsigned rank, family, number, camera;
  };
  const Kind table[] = {{3, 2, 10, 0}, {3, 1, 20, 0}, {1, 4, 5, 7}};
  romgen::EnmyKindTblWriter kinds;
  for (int kind = 1; kind <= 3; ++kind) {
    const Kind& k = table[kind - 1];
    romgen::EnmyKindRow row;
    row.rank = k.rank;
    row.family = k.family;
    row.libraryNo = k.number;
    row.giantCamera = k.camera;
    row.modelName = "m001";
    kinds.set(kind, row);
    SynGame_SetMonsterEncountRecord(kind);  // all met: order 3 sorts as order 2
  }
  writeParam("EnmyKindTbl.bin", kinds.bytes());
  EnmyKind_ReleaseEnmyKindTbl();
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  MONSTER_INFO& a = keep(0, 1, 1);
  a.couple_plus = 20;
  MONSTER_INFO& b = keep(1, 2, 2);
  b.couple_plus = 3;
  MONSTER_INFO& c = keep(2, 3, 2);
  c.couple_plus = 10;
  MONSTER_INFO& d = keep(3, 4, 3);
  d.step = 1;  // a monster of rank 9 of a kind of rank 1
  struct Case {
    int order;
    std::vector<uint32_t> uids;  // empty: the order keeps b and c equal, so kinds are compared
    std::vector<int> kinds;
  };
  const Case cases[] = {
      {2, {4, 3, 2, 1}, {}},  // rank 9, then number 20 by plus 10 and 3, then number 10
      {3, {4, 3, 2, 1}, {}},
      {4, {1, 2, 3, 4}, {}},
      {5, {1, 2, 3, 4}, {}},
      {6, {}, {3, 1, 2, 2}},   // the kind's rank 1 first, then number 10 before 20
      {10, {}, {2, 2, 1, 3}},  // family 1, 2, 4
      {11, {}, {3, 1, 2, 2}},  // numbers 5, 10, 20
  };
  const Sort sort;
  for (const Case& c0 : cases) {
    std::vector<const MONSTER_INFO*> list = {&b, &c, &a, &d};
    sort.sortByOrder(c0.order, list);
    if (!c0.uids.empty()) {
      EXPECT_EQ(uidsOf(list), c0.uids) << "order " << c0.order;
      continue;
    }
    std::vector<int> kindsOut;
    for (const MONSTER_INFO* m : list) kindsOut.push_back(m->kind);
    EXPECT_EQ(kindsOut, c0.kinds) << "order " << c0.order;
  }
}

TEST_F(SortTest, LabelsFollowTheOrderTableAndFallBackToTheFirst) {
  const Sort sort;
  const struct {
    int order;
    unsigned short n;
  } cases[] = {{0, 20}, {1, 21}, {3, 22}, {4, 27}, {5, 27}, {6, 27}, {8, 23},
               {9, 24}, {10, 25}, {11, 26}, {12, 20}, {-1, 20}};
  for (const auto& c : cases) EXPECT_EQ(sort.getLabelText(c.order), Corvane::Ui::Utils::message(4, 17, c.n)) << c.order;
  EXPECT_FALSE(sort.getLabelText(1).empty());
}

}  // namespace
