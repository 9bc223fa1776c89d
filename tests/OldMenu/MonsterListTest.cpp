#include "OldMenu/MonsterList.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "FormationFixture.h"

namespace {

class MonsterListTest : public FormationTest {
protected:
  // Uids of the listed monsters, front to back, holes skipped.
  std::vector<unsigned> uids() const {
    std::vector<unsigned> out;
    for (int i = 0; i < list.GetCapacity(); ++i) {
      if (const MONSTER_INFO* m = list.GetInfo(i)) out.push_back(m->uid);
    }
    return out;
  }
  MonsterList list;
};

TEST_F(MonsterListTest, CapacityIsWholePagesAboveTheKeep) {
  struct Case {
    int width;
    int capacity;
  };
  const Case cases[] = {{5, 1010}, {0, 1008}, {1, 1008}, {8, 1008}, {12, 1008}, {10, 1010}};
  for (const Case& c : cases) {
    list.Init(c.width, nullptr, nullptr);
    EXPECT_EQ(list.GetCapacity(), c.capacity) << "width " << c.width;
  }
}

TEST_F(MonsterListTest, APartyMonsterIsNeverListed) {
  std::vector<unsigned> all;
  for (int k = 1; k <= 6; ++k) all.push_back(keep(k)->uid);
  SynGame_AddParty(all[2]);
  MONSTER_INFO* party[4] = {SynGame_GetPartyMonsterInfo(0), nullptr, nullptr, nullptr};
  ASSERT_NE(party[0], nullptr);
  list.Init(12, party, nullptr);
  EXPECT_EQ(list.GetSize(), 5);
  for (int filter = 0; filter < MonsterList::kFilterNum; ++filter) {
    ASSERT_TRUE(list.SetFilter(filter));
    for (unsigned uid : uids()) EXPECT_NE(uid, all[2]) << "filter " << filter;
  }
  // Kind 3 is of family 4: with its filter nothing is left.
  list.SetFilter(4);
  EXPECT_EQ(list.GetSize(), 0);
}

TEST_F(MonsterListTest, TheCurrentFilterNeitherRebuildsNorSorts) {
  for (int k = 1; k <= 4; ++k) keep(k, 10 * k);
  list.Init(12, nullptr, nullptr);
  ASSERT_TRUE(list.Sort(MonsterList::SORT_LEVEL));
  MONSTER_INFO* first = list.GetInfo(0);
  // A hand-made order and a hole stay as they are.
  list.SetInfo(0, list.GetInfo(3));
  list.SetInfo(3, first);
  list.SetInfo(1, nullptr);
  const std::vector<unsigned> before = uids();
  EXPECT_TRUE(list.SetFilter(0));
  EXPECT_EQ(uids(), before);
  EXPECT_EQ(list.GetSize(), 3);
  EXPECT_FALSE(list.SetFilter(9));
  EXPECT_FALSE(list.SetFilter(-1));
  EXPECT_EQ(list.GetFilter(), 0);
  EXPECT_EQ(uids(), before);
}

TEST_F(MonsterListTest, BackToNoFilterRebuildsAndKeepsTheSortMode) {
  for (int k = 1; k <= 6; ++k) keep(k, k);
  keep(2, 40);
  list.Init(8, nullptr, nullptr);
  list.Sort(MonsterList::SORT_LEVEL);
  ASSERT_TRUE(list.SetFilter(3));  // kind 2's family
  EXPECT_EQ(list.GetSize(), 2);
  ASSERT_TRUE(list.SetFilter(0));
  EXPECT_EQ(list.GetSize(), 7);
  EXPECT_EQ(list.GetSortMode(), MonsterList::SORT_LEVEL);
  EXPECT_EQ(list.GetInfo(0)->prm.level, 40);
  EXPECT_EQ(list.GetInfo(6)->prm.level, 1);
}

TEST_F(MonsterListTest, UidFilterShowsOneKeptMonsterOrNothing) {
  const unsigned a = keep(1)->uid;
  keep(2);
  list.Init(8, nullptr, nullptr);
  list.Sort(MonsterList::SORT_RANK);
  struct Case {
    unsigned uid;
    int size;
  };
  const Case cases[] = {{0, 0}, {a + 100, 0}, {a, 1}};
  for (const Case& c : cases) {
    EXPECT_TRUE(list.SetUIDFilter(c.uid));
    EXPECT_EQ(list.GetSize(), c.size) << "uid " << c.uid;
    EXPECT_EQ(uids().size(), static_cast<std::size_t>(c.size));
    EXPECT_EQ(list.GetSortMode(), MonsterList::SORT_RANK);
  }
  EXPECT_EQ(list.GetInfo(0)->uid, a);
}

TEST_F(MonsterListTest, EqualLevelsSortByLibraryNumberDescending) {
  // Library numbers: kind k has 100 - k, so kind 1 comes before kind 5 at the same level.
  const unsigned low5 = keep(5, 7)->uid;
  const unsigned low1 = keep(1, 7)->uid;
  const unsigned high = keep(6, 9)->uid;
  list.Init(12, nullptr, nullptr);
  ASSERT_TRUE(list.Sort(MonsterList::SORT_LEVEL));
  EXPECT_EQ(uids(), (std::vector<unsigned>{byUid(high)->uid, byUid(low1)->uid, byUid(low5)->uid}));
  ASSERT_TRUE(list.Sort(MonsterList::SORT_UID));
  EXPECT_EQ(uids(), (std::vector<unsigned>{low5, low1, high}));
  EXPECT_FALSE(list.Sort(5));
  EXPECT_EQ(list.GetSortMode(), MonsterList::SORT_UID);
  // Sizes: kinds 1, 5 and 6 all fill one place; holes stay behind the records.
  list.SetInfo(0, nullptr);
  ASSERT_TRUE(list.Sort(MonsterList::SORT_SIZE));
  EXPECT_EQ(uids(), (std::vector<unsigned>{low1, high}));
  EXPECT_NE(list.GetInfo(1), nullptr);
  EXPECT_EQ(list.GetInfo(2), nullptr);
}

// Size and type go up, rank goes down; at equal rank one raised above its kind's plain rank
// comes first, and two raised ones go by library number.
TEST_F(MonsterListTest, SizeTypeAndRankOrders) {
  std::map<int, romgen::EnmyKindRow> rows;
  const struct {
    int kind;
    unsigned rank, family, sizeClass, libraryNo;
  } kinds_[] = {{1, 1, 5, 3, 99}, {2, 4, 3, 0, 98}, {3, 1, 7, 6, 97}, {4, 2, 2, 0, 96}};
  for (const auto& k : kinds_) {
    romgen::EnmyKindRow r = kindOfFamily(k.family);
    r.rank = k.rank;
    r.sizeClass = k.sizeClass;
    r.libraryNo = k.libraryNo;
    rows[k.kind] = r;
  }
  kinds(rows);
  const unsigned raised1 = keep(1)->uid;  // rank 1 raised to 4
  byUid(raised1)->couple_plus = 25;
  const unsigned plain2 = keep(2)->uid;   // rank 4 as it is
  const unsigned raised3 = keep(3)->uid;  // rank 1 raised to 4
  byUid(raised3)->couple_plus = 25;
  const unsigned plain3 = keep(3)->uid;   // rank 1
  const unsigned raised4 = keep(4)->uid;  // rank 2 raised to 4
  byUid(raised4)->couple_plus = 25;
  list.Init(12, nullptr, nullptr);
  // The two of kind 3 are equal in size and type, so those orders are read by kind.
  struct Case {
    int mode;
    std::vector<int> kinds;
  };
  const Case cases[] = {{MonsterList::SORT_SIZE, {2, 4, 1, 3, 3}}, {MonsterList::SORT_TYPE, {4, 2, 1, 3, 3}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(list.Sort(c.mode));
    std::vector<int> kinds;
    for (unsigned uid : uids()) kinds.push_back(byUid(uid)->kind);
    EXPECT_EQ(kinds, c.kinds) << "mode " << c.mode;
  }
  ASSERT_TRUE(list.Sort(MonsterList::SORT_RANK));
  EXPECT_EQ(uids(), (std::vector<unsigned>{raised1, raised3, raised4, plain2, plain3}));
}

TEST_F(MonsterListTest, EditingEntriesKeepsTheCount) {
  MONSTER_INFO* a = keep(1);
  keep(2);
  const unsigned aUid = a->uid;
  list.Init(12, nullptr, nullptr);
  MONSTER_INFO* listed = SynGame_GetMonsterInfo(aUid);
  list.RemoveInfo(listed);
  EXPECT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list.GetInfo(0), nullptr);
  list.RemoveInfo(nullptr);
  EXPECT_EQ(list.GetSize(), 1);
  EXPECT_TRUE(list.AddInfo(listed));
  EXPECT_EQ(list.GetInfo(0), listed);
  EXPECT_EQ(list.GetSize(), 2);
  EXPECT_FALSE(list.SetInfo(list.GetCapacity(), listed));
  EXPECT_FALSE(list.SetInfo(-1, listed));
  EXPECT_EQ(list.GetInfo(-1), nullptr);
  EXPECT_EQ(list.GetInfo(list.GetCapacity()), nullptr);
  MonsterList empty;
  EXPECT_FALSE(empty.AddInfo(listed));
  EXPECT_EQ(empty.GetInfo(0), nullptr);
}

}  // namespace
