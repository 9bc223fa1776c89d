/*
 * Checks the reward record and the free functions that fill it: a Compensation collects
 * experience, gold and up to eight drop entries, while drops are first gathered in a plain vector,
 * trimmed by limitEquipment and handed over by handOverDrops. The party tests cover drawParty and
 * chooseJoiningMember. Chance enters through a RandInt argument or a ready-made roll, so scripted
 * values make each outcome exact. The tests share no state; each builds its own records and lists.
 */
#include "Corvane/FastAdventure/Compensation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

namespace FA = Corvane::FastAdventure;
using Item = FA::Compensation::DropItem;

// Reads just the first m_drop_item_num entries, so whatever lies in the unused slots cannot affect
// a comparison.
std::vector<int> ids(const FA::Compensation& c) {
  std::vector<int> out;
  for (int k = 0; k < c.m_drop_item_num; ++k) out.push_back(c.m_drop_item[k].m_item_id);
  return out;
}

// A random source that answers the given values in turn (then 0).
FA::RandInt sequence(std::vector<int> values) {
  // The position is shared between copies of the returned function, so a copy carries on where the
  // other stopped instead of starting again.
  auto at = std::make_shared<std::size_t>(0);
  return [values, at](int n) {
    const int v = *at < values.size() ? values[(*at)++] : 0;
    // Keeps a scripted value inside the asked range: 11 asked over 12 stays 11, but over 5 it
    // becomes 4.
    return v < n ? v : n - 1;
  };
}

TEST(FastAdventureCompensationTest, RecordStartsEmptyAndScalesByTheTargetRate) {
  struct Case {
    int world;
    int exp, gold;
    int outExp, outGold;
  };
  // The factors for worlds 0 to 5 are 6, 9, 11, 13, 14 and 15; -1 and 6 lie outside and leave the
  // sums alone. In the last case 200000000 * 15 = 3000000000 passes the int range, so both signs
  // must stop at its ends.
  const Case cases[] = {{3, 10, 7, 130, 91}, {0, 5, 3, 30, 18}, {5, 1, 1, 15, 15}, {-1, 9, 9, 9, 9}, {6, 4, 4, 4, 4},
                        {1, 3, 2, 27, 18}, {2, 1, 2, 11, 22}, {4, 2, 1, 28, 14},
                        {5, 200000000, -200000000, 2147483647, -2147483647 - 1}};
  for (const Case& c : cases) {
    FA::Compensation r;
    EXPECT_EQ(r.m_world, -1);
    EXPECT_EQ(r.m_drop_item_num, 0);
    r.m_world = c.world;
    r.addExp(c.exp);
    r.addGold(c.gold);
    r.subRewardByWorldRate();
    EXPECT_EQ(r.m_exp, c.outExp) << c.world;
    EXPECT_EQ(r.m_gold, c.outGold) << c.world;
  }
}

TEST(FastAdventureCompensationTest, SumsSaturateAtTheIntRange) {
  struct Case {
    int64_t first, second;
    int32_t sum;
  };
  // The inputs are 64 bits wide, so 0xFFFFFFFF is 4294967295 and not -1: the first add already
  // reaches the limit and the second must not wrap it.
  const Case cases[] = {{0x7FFFFFFF, 0x7FFFFFFF, INT32_MAX}, {0xFFFFFFFF, 1, INT32_MAX},
                        {-2147483647 - 1, -5, -2147483647 - 1}, {40, 2, 42}};
  for (const Case& c : cases) {
    FA::Compensation r;
    r.addGold(c.first);
    r.addGold(c.second);
    r.addExp(c.first);
    r.addExp(c.second);
    EXPECT_EQ(r.m_gold, c.sum) << c.first;
    EXPECT_EQ(r.m_exp, c.sum) << c.first;
  }
}

TEST(FastAdventureCompensationTest, DropEntriesMergeSortAndStopAtEight) {
  FA::Compensation r;
  // The second 30 raises the count of the existing entry, so four adds give three entries in order
  // of first arrival.
  for (int id : {30, 10, 30, 20}) r.addDropItem(id, 1);
  EXPECT_EQ(ids(r), (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(r.m_drop_item[0].m_num, 2);
  r.sortDropItem();
  EXPECT_EQ(ids(r), (std::vector<int>{10, 20, 30}));
  // Ten new ids meet three used slots: 40 to 44 fit, and the other five are dropped.
  for (int id = 40; id < 50; ++id) r.addDropItem(id, 1);
  EXPECT_EQ(r.m_drop_item_num, 8) << "no entry past the eighth";
  Item blank;
  // Id 0 means no item, so the count of 5 is not taken over either.
  blank.newItem(0, 5);
  EXPECT_EQ(blank.m_item_id, 0);
  EXPECT_EQ(blank.m_num, 0);
}

// Twelve items keep eight random ones; eight or fewer keep all in order; 511 is gold.
TEST(FastAdventureCompensationTest, HandOverKeepsEightOfMoreAndTurnsGoldItemsIntoGold) {
  std::vector<Item> twelve;
  for (int id = 1; id <= 12; ++id) FA::addToDropList(twelve, id, 1);
  FA::Compensation many;
  // Each pick leaves the list and the rest keep their order: index 11 of 1..12 is 12, index 0 is
  // then 1, and index 3 of 2..11 is 5.
  FA::handOverDrops(twelve, many, sequence({11, 0, 3}));
  ASSERT_EQ(many.m_drop_item_num, 8);
  EXPECT_EQ(many.m_drop_item[0].m_item_id, 12);
  EXPECT_EQ(many.m_drop_item[1].m_item_id, 1);
  EXPECT_EQ(many.m_drop_item[2].m_item_id, 5);

  std::vector<Item> few;
  FA::addToDropList(few, 9, 1);
  FA::addToDropList(few, FA::Compensation::kGoldItem, 40);
  FA::addToDropList(few, 3, 2);
  FA::addToDropList(few, 9, 1);
  FA::Compensation some;
  some.m_gold = 5;
  // The gold entry takes no slot: its count of 40 is added to the 5 already held.
  FA::handOverDrops(few, some, sequence({}));
  EXPECT_EQ(ids(some), (std::vector<int>{9, 3}));
  EXPECT_EQ(some.m_drop_item[0].m_num, 2) << "one entry per id";
  EXPECT_EQ(some.m_gold, 45);
}

// With 97 pieces owned two weapons of 2 keep 2 and 1; a third would be removed.
TEST(FastAdventureCompensationTest, EquipmentStaysAtAHundred) {
  std::vector<Item> list;
  FA::addToDropList(list, 100, 2);
  FA::addToDropList(list, 7, 5);
  FA::addToDropList(list, 101, 2);
  FA::addToDropList(list, 102, 1);
  // The callback gives an item's kind, and 7 is the one limited here. Three places are left: id
  // 100 takes two, id 101 is cut to one, and id 102 leaves the list.
  FA::limitEquipment(list, 97, [](int id) { return id >= 100 ? 7 : 1; });
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].m_num, 2);
  EXPECT_EQ(list[1].m_num, 5) << "not equipment";
  EXPECT_EQ(list[2].m_item_id, 101);
  EXPECT_EQ(list[2].m_num, 1);
}

// The party fills four units, and ends when nothing fits or nothing is there.
TEST(FastAdventureCompensationTest, PartyDrawFillsFourUnitsOrEnds) {
  const FA::Candidate small{1, 1, 0};
  const FA::Candidate medium{2, 2, 1};
  const FA::Candidate large{3, 3, 2};
  const FA::Candidate giant{4, 4, 3};
  // A monster takes its size class plus one units, so classes 0 to 3 take 1 to 4.
  auto units = [](const std::vector<FA::Candidate>& p) {
    int u = 0;
    for (const FA::Candidate& c : p) u += c.sizeClass + 1;
    return u;
  };
  EXPECT_EQ(FA::drawParty({small}, sequence({})).size(), 4u);
  // Index 1 is medium with 2 units, then small twice: 2 + 1 + 1 = 4.
  EXPECT_EQ(units(FA::drawParty({small, medium, large, giant}, sequence({1, 0, 0}))), 4);
  const std::vector<FA::Candidate> stuck = FA::drawParty({large, medium}, sequence({0, 0}));
  EXPECT_EQ(units(stuck), 3) << "a size-2 monster leaves one unit that no candidate fits";
  EXPECT_TRUE(FA::drawParty({}, sequence({})).empty());
}

// Each pick is drawn over every candidate; one too big for the room left is passed over, so
// the generator is drawn as often, and over as many, as the candidates say.
TEST(FastAdventureCompensationTest, PartyDrawPicksOverAllCandidatesAndPassesOverTooBigOnes) {
  const FA::Candidate small{1, 1, 0};
  const FA::Candidate medium{2, 2, 1};
  const FA::Candidate giant{4, 4, 3};
  std::vector<int> ranges;
  const FA::RandInt inner = sequence({0, 1, 2, 2});
  // The wrapper records the range of each draw. Index 0 takes medium, index 1 is giant and needs 4
  // units where 2 are left, and index 2 takes small twice. Filtering the candidates first would
  // show up as a range below 3.
  const std::vector<FA::Candidate> party = FA::drawParty({medium, giant, small}, [&](int n) {
    ranges.push_back(n);
    return inner(n);
  });
  std::vector<int> params;
  for (const FA::Candidate& c : party) params.push_back(c.param);
  EXPECT_EQ(params, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(ranges, (std::vector<int>{3, 3, 3, 3}));
}

TEST(FastAdventureCompensationTest, JoiningMemberFollowsTheWeights) {
  const FA::Candidate small{1, 1, 0};
  const FA::Candidate large{3, 3, 2};
  const FA::Candidate medium{2, 2, 1};
  struct Case {
    std::vector<FA::Candidate> party;
    int r;
    int joins;
  };
  // The roll r walks through the members' weights in party order. For two small and one medium
  // these are 30, 30 and 40, so 0 to 29 picks member 0, 30 to 59 member 1 and 60 upwards member 2.
  // Each pair of rolls sits on both sides of such a border.
  const Case cases[] = {
      {{small, large}, 39, 0}, {{small, large}, 40, 1}, {{large, small}, 59, 0}, {{large, small}, 60, 1},
      {{small, small, medium}, 29, 0}, {{small, small, medium}, 30, 1}, {{small, small, medium}, 59, 1},
      {{small, small, medium}, 60, 2}, {{large}, 99, 0},
      // Two small members give a size-1 member 40 before them.
      {{medium, small, small}, 39, 0}, {{medium, small, small}, 40, 1},
      // No small member gives each size-1 member 50; four small ones give each 25.
      {{medium, medium}, 49, 0}, {{medium, medium}, 50, 1},
      {{small, small, small, small}, 24, 0}, {{small, small, small, small}, 25, 1},
      {{small, small, small, small}, 50, 2}, {{small, small, small, small}, 74, 2},
      {{small, small, small, small}, 75, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(FA::chooseJoiningMember(c.party, c.r), c.joins) << c.r;
  // An empty party has no index to give, so the answer is -1.
  EXPECT_EQ(FA::chooseJoiningMember({}, 0), -1);
}

}  // namespace
