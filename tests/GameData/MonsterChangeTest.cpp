/*
 * Tests the rearranging of monsters between a party row and a standby row of four places each.
 * Monsters take one to four neighbouring places: the first, the head, holds the pointer, and the
 * others hold their distance from it. The tests set up rows with SetParty and SetStandby, run one
 * operation and compare the whole row as text, so a stray or lost place shows up. Operations that
 * do not fit are expected to leave both rows as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "AccessFixture.h"
#include "GameData/MonsterChange.h"

namespace {

// Kinds 1-4 take one to four places.
class MonsterChangeTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    // The size of a monster comes from its kind's row, so the kinds must be loaded before anything
    // is placed.
    loadKinds({{1, kind(1, 0)}, {2, kind(1, 3)}, {3, kind(1, 6)}, {4, kind(1, 9)}});
    for (int i = 0; i < 8; ++i) {
      m_small[i] = {};
      m_small[i].kind = 1;
    }
    m_two = {};
    m_two.kind = 2;
    m_three = {};
    m_three.kind = 3;
    m_four = {};
    m_four.kind = 4;
  }

  // A row as text: a head by its monster's letter and count ("a0", "b1"), a further place
  // by its count ("+1"), an empty place as "..".
  std::string row(MonsterChange::Monster* r) const {
    // The head's count is its size minus one, so a monster of three places reads "H2 +1 +2". A
    // place is empty only when it has neither a pointer nor a count.
    std::string out;
    for (int p = 0; p < 4; ++p) {
      if (p > 0) out += ' ';
      if (r[p].monster != nullptr) {
        out += letter(r[p].monster);
        out += std::to_string(r[p].count);
      } else if (r[p].count > 0) {
        out += "+" + std::to_string(r[p].count);
      } else {
        out += "..";
      }
    }
    return out;
  }
  // Compares addresses and not kinds, because the eight small monsters are alike apart from which
  // object they are.
  char letter(const MONSTER_INFO* m) const {
    for (int i = 0; i < 8; ++i) {
      if (m == &m_small[i]) return static_cast<char>('a' + i);
    }
    if (m == &m_two) return 'T';
    if (m == &m_three) return 'H';
    if (m == &m_four) return 'F';
    return '?';
  }

  // The rows point at these objects, so they are members and stay alive as long as m_change.
  MONSTER_INFO m_small[8];
  MONSTER_INFO m_two;
  MONSTER_INFO m_three;
  MONSTER_INFO m_four;
  MonsterChange m_change;
};

TEST_F(MonsterChangeTest, AMonsterIsPlacedOnlyWhereItsPlacesFitTheRow) {
  // Three places from place 2 would need places 2 to 4, and the row ends at 3.
  m_change.SetParty(&m_three, 2);
  EXPECT_EQ(row(m_change.GetPartyRow()), ".. .. .. ..");
  m_change.SetParty(&m_three, 1);
  EXPECT_EQ(row(m_change.GetPartyRow()), ".. H2 +1 +2");
  EXPECT_EQ(m_change.GetParty(1), &m_three);
  // Place 2 is covered by the monster at 1, but the pointer is returned for its head only. A place
  // outside the row gives nullptr too.
  EXPECT_EQ(m_change.GetParty(2), nullptr);
  EXPECT_EQ(m_change.GetParty(9), nullptr);
  // Without a place the first empty one is used, here 0.
  m_change.SetParty(&m_small[0]);
  EXPECT_EQ(row(m_change.GetPartyRow()), "a0 H2 +1 +2");
  m_change.SetParty(&m_small[1]);
  EXPECT_EQ(row(m_change.GetPartyRow()), "a0 H2 +1 +2") << "no empty place";
  m_change.SetStandby(&m_four);
  m_change.SetStandby(&m_small[2], -1);
  m_change.SetStandby(nullptr, 0);
  EXPECT_EQ(row(m_change.GetStandbyRow()), "F3 +1 +2 +3");
  // With a number alone SetStandby reads: the literal 0 is an int, so the form that returns the
  // monster at that place is chosen over the one taking a pointer.
  EXPECT_EQ(m_change.SetStandby(0), &m_four);
  m_change.Init();
  EXPECT_EQ(row(m_change.GetPartyRow()), ".. .. .. ..");
  m_change.SetStandby(&m_two, 1);
  m_change.SetStandby(&m_two);
  EXPECT_EQ(row(m_change.GetStandbyRow()), "T1 +1 +1 ..") << "placed over what the places held";
}

TEST_F(MonsterChangeTest, RunsOfFreePlacesAndTheLargestMonster) {
  MonsterChange::Monster* party = m_change.GetPartyRow();
  // A value the functions would not give shows whether the start was written. Further down it
  // stays -7 when no place is free.
  int start = -7;
  EXPECT_EQ(m_change.GetMaxFreeSize(party, &start), 4);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(m_change.GetMaxIconSize(party, &start), 0);
  m_change.SetParty(&m_small[0], 1);
  // The small monster at 1 splits the free places into a run of one at 0 and a run of two at 2.
  EXPECT_EQ(m_change.GetMaxFreeSize(party, &start), 2);
  EXPECT_EQ(start, 2);
  m_change.SetParty(&m_small[1], 2);
  EXPECT_EQ(m_change.GetMaxFreeSize(party, &start), 1);
  EXPECT_EQ(start, 0) << "the first of equal runs";
  m_change.SetParty(&m_small[2], 0);
  m_change.SetParty(&m_small[3], 3);
  start = -7;
  EXPECT_EQ(m_change.GetMaxFreeSize(party, &start), 0);
  EXPECT_EQ(start, -7);
  int head = -7;
  EXPECT_EQ(m_change.GetMaxIconSize(party, &head), 1);
  EXPECT_EQ(head, 0);
  // Setting with a place overwrites what was there: the two small monsters at 2 and 3 give way.
  m_change.SetParty(&m_two, 2);
  EXPECT_EQ(m_change.GetMaxIconSize(party, &head), 2);
  EXPECT_EQ(head, 2);
  // Place 3 holds distance 1, so its head is at 3 - 1 = 2. A head answers itself.
  EXPECT_EQ(m_change.GetTop(party, 3), 2);
  EXPECT_EQ(m_change.GetTop(party, 2), 2);
}

TEST_F(MonsterChangeTest, SpanCountsCoverWholeMonsters) {
  MonsterChange::Monster* party = m_change.GetPartyRow();
  m_change.SetParty(&m_small[0], 0);
  m_change.SetParty(&m_two, 1);
  EXPECT_EQ(m_change.GetTargetSize(party, 0, 1), 1);
  // The span of two places touches the small monster and the first half of the larger one, which
  // counts in full: 1 + 2 = 3.
  EXPECT_EQ(m_change.GetTargetSize(party, 0, 2), 3);
  EXPECT_EQ(m_change.GetTargetSize(party, 1, 1), 2);
  EXPECT_EQ(m_change.GetTargetSize(party, 2, 1), 2) << "a further place counts its whole monster";
  // An empty place counts as one, and the part of the span past the row adds nothing.
  EXPECT_EQ(m_change.GetTargetSize(party, 3, 4), 1);
  EXPECT_EQ(m_change.GetTargetSize(party, 0, 0), 0);
  EXPECT_EQ(m_change.GetTargetSize(party, 4, 1), 0);
}

TEST_F(MonsterChangeTest, MovingIntoAnotherRowTakesTheFirstOrTheLastRoom) {
  MonsterChange::Monster* party = m_change.GetPartyRow();
  MonsterChange::Monster* standby = m_change.GetStandbyRow();
  m_change.SetStandby(&m_small[0], 0);
  m_change.SetParty(&m_two, 0);
  // The first room for two places in "a0 .. .. .." starts at 1. MoveBottom below takes the last,
  // at 2.
  m_change.MoveTop(party, standby, 0);
  EXPECT_EQ(row(standby), "a0 T1 +1 ..");
  EXPECT_EQ(row(party), ".. .. .. ..");
  m_change.Delete(standby, 1);
  m_change.SetParty(&m_two, 0);
  m_change.MoveBottom(party, standby, 0);
  EXPECT_EQ(row(standby), "a0 .. T1 +1");
  m_change.SetParty(&m_three, 0);
  // One free place is left in the standby row, at 1, and the monster needs three.
  m_change.MoveTop(party, standby, 0);
  EXPECT_EQ(row(party), "H2 +1 +2 ..") << "no room: nothing moves";
  m_change.MoveTop(party, standby, 1);
  EXPECT_EQ(row(party), "H2 +1 +2 ..") << "not a head";
}

TEST_F(MonsterChangeTest, PlaceOperationsCopyAndMoveSpans) {
  MonsterChange::Monster* party = m_change.GetPartyRow();
  MonsterChange::Monster* standby = m_change.GetStandbyRow();
  m_change.SetParty(&m_small[0], 0);
  m_change.SetParty(&m_two, 2);
  // The arguments are source row, target row, source place and target place. Copy leaves the
  // source, which is why the Move after it still finds the monster at 2.
  m_change.Copy(party, standby, 2, 0);
  EXPECT_EQ(row(standby), "T1 +1 .. ..");
  m_change.Move(party, standby, 2, 2);
  EXPECT_EQ(row(standby), "T1 +1 T1 +1");
  EXPECT_EQ(row(party), "a0 .. .. ..");
  m_change.ArrayReset(standby);
  m_change.SetStandby(&m_small[1], 1);
  m_change.SetParty(&m_two, 2);
  // Copies two places, of which the second is empty. Empty places are skipped and not written, so
  // b0 survives.
  m_change.CopySize(party, standby, 0, 0, 2);
  EXPECT_EQ(row(standby), "a0 b0 .. ..") << "an empty source leaves the destination";
  m_change.MoveSize(party, standby, 1, 1, 3);
  EXPECT_EQ(row(standby), "a0 b0 T1 +1");
  EXPECT_EQ(row(party), "a0 .. .. ..");
  // Two places from place 3 would end at 4, so only the head is written.
  m_change.Copy(standby, party, 2, 3);
  EXPECT_EQ(row(party), "a0 .. .. T1") << "a span past the row is cut, not written outside";
  m_change.Delete(standby, 3);
  EXPECT_EQ(row(standby), "a0 b0 T1 +1") << "a further place is not deleted";
  m_change.Delete(standby, 2);
  EXPECT_EQ(row(standby), "a0 b0 .. ..");
}

TEST_F(MonsterChangeTest, AOnePlaceMonsterRelocatesOrSwapsInItsRow) {
  m_change.SetParty(&m_small[0], 0);
  m_change.SetParty(&m_small[1], 1);
  m_change.MoveParty(0, 3);
  EXPECT_EQ(row(m_change.GetPartyRow()), ".. b0 .. a0");
  // The target is taken by a monster of the same size, so the two trade places.
  m_change.MoveParty(3, 1);
  EXPECT_EQ(row(m_change.GetPartyRow()), ".. a0 .. b0");
  m_change.MoveParty(2, 0);
  EXPECT_EQ(row(m_change.GetPartyRow()), ".. a0 .. b0") << "no monster at the source";
}

TEST_F(MonsterChangeTest, AMoveOntoALargerMonsterRepacksTheRowLargestFirst) {
  m_change.SetParty(&m_small[0], 0);
  m_change.SetParty(&m_two, 1);
  m_change.SetParty(&m_small[1], 3);
  // Place 2 is the second half of the two-place monster. The row is packed anew with that monster
  // first and the small ones after it, in their old order.
  m_change.MoveParty(0, 2);
  EXPECT_EQ(row(m_change.GetPartyRow()), "T1 +1 a0 b0");
  // Now the large monster moves: it lands at 2 and the small ones take the two places on its left.
  m_change.MoveParty(0, 2);
  EXPECT_EQ(row(m_change.GetPartyRow()), "a0 b0 T1 +1");
}

TEST_F(MonsterChangeTest, AGapTooNarrowForTheLargestPushesTheOthersToTheFarSide) {
  m_change.SetParty(&m_small[0], 0);
  m_change.SetParty(&m_three, 1);
  m_change.MoveParty(0, 2);
  EXPECT_EQ(row(m_change.GetPartyRow()), "H2 +1 +2 a0");
  // The way back: the large monster can only start at 0 or 1, so it shifts right and the small one
  // ends at 0, not at the requested 1.
  m_change.MoveParty(3, 1);
  EXPECT_EQ(row(m_change.GetPartyRow()), "a0 H2 +1 +2");
}

TEST_F(MonsterChangeTest, AMoveThatCannotFitChangesNothing) {
  m_change.SetParty(&m_three, 0);
  m_change.SetParty(&m_small[0], 3);
  m_change.MoveParty(0, 2);
  EXPECT_EQ(row(m_change.GetPartyRow()), "H2 +1 +2 a0") << "it would reach past place 3";
  m_change.MoveParty(0, 1);
  EXPECT_EQ(row(m_change.GetPartyRow()), "a0 H2 +1 +2") << "the small one goes where room is left";
}

TEST_F(MonsterChangeTest, ExchangesBetweenTheRows) {
  m_change.SetParty(&m_small[0], 0);
  m_change.SetStandby(&m_small[1], 2);
  m_change.ChangePartyToStandby(0, 2);
  EXPECT_EQ(row(m_change.GetPartyRow()), "b0 .. .. ..");
  EXPECT_EQ(row(m_change.GetStandbyRow()), ".. .. a0 ..");
  // An empty target turns the exchange into a plain move, and the source place is left empty.
  m_change.ChangePartyToStandby(0, 3);
  EXPECT_EQ(row(m_change.GetPartyRow()), ".. .. .. ..");
  EXPECT_EQ(row(m_change.GetStandbyRow()), ".. .. a0 b0");
  m_change.ChangeStandbyToParty(3, 1);
  EXPECT_EQ(row(m_change.GetPartyRow()), ".. b0 .. ..");
  EXPECT_EQ(row(m_change.GetStandbyRow()), ".. .. a0 ..");
}

TEST_F(MonsterChangeTest, ALargerMonsterTradesPlacesWithTheSmallOnesItCovers) {
  m_change.SetParty(&m_two, 0);
  m_change.SetStandby(&m_small[0], 0);
  m_change.SetStandby(&m_small[1], 1);
  m_change.SetStandby(&m_small[2], 2);
  // The monster covers standby places 0 and 1, so both small ones there come back to the party,
  // while the one at 2 is not touched.
  m_change.ChangePartyToStandby(0, 0);
  EXPECT_EQ(row(m_change.GetPartyRow()), "a0 b0 .. ..");
  EXPECT_EQ(row(m_change.GetStandbyRow()), "T1 +1 c0 ..");
  // Two places from place 3 would reach past the party row.
  m_change.ChangeStandbyToParty(0, 3);
  EXPECT_EQ(row(m_change.GetPartyRow()), "a0 b0 .. ..") << "a target past the row";
  EXPECT_EQ(row(m_change.GetStandbyRow()), "T1 +1 c0 ..");
  m_change.ChangeStandbyToParty(1, 0);
  EXPECT_EQ(row(m_change.GetStandbyRow()), "T1 +1 c0 ..") << "not a head";
}

TEST_F(MonsterChangeTest, ASmallMonsterOntoALargerOneWidensTheWindow) {
  m_change.SetParty(&m_small[0], 0);
  m_change.SetParty(&m_small[1], 1);
  m_change.SetStandby(&m_two, 0);
  // The target needs two places, so the party gives up places 0 and 1, and b0 moves along although
  // it was not named.
  m_change.ChangePartyToStandby(0, 0);
  EXPECT_EQ(row(m_change.GetPartyRow()), "T1 +1 .. ..");
  EXPECT_EQ(row(m_change.GetStandbyRow()), "a0 b0 .. ..");

  // Onto the second place of a two-place monster: the window starts at that monster's head.
  MonsterChange other;
  other.SetParty(&m_small[2], 1);
  other.SetStandby(&m_two, 0);
  // Place 1 of the standby row belongs to a head at 0, so both rows trade places 0 and 1. The
  // small monster keeps its column and the large one arrives whole.
  other.ChangePartyToStandby(1, 1);
  EXPECT_EQ(row(other.GetPartyRow()), "T1 +1 .. ..");
  EXPECT_EQ(row(other.GetStandbyRow()), ".. c0 .. ..");

}

// A window that would cut a monster in two, one half in each row, is refused.
TEST_F(MonsterChangeTest, AnExchangeThatWouldSplitAMonsterChangesNothing) {
  m_change.SetParty(&m_small[0], 0);
  m_change.SetParty(&m_small[1], 1);
  m_change.SetStandby(&m_two, 1);
  m_change.ChangePartyToStandby(0, 1);
  // Both rows are compared, since an exchange stopped halfway could leave one of them changed.
  EXPECT_EQ(row(m_change.GetPartyRow()), "a0 b0 .. ..");
  EXPECT_EQ(row(m_change.GetStandbyRow()), ".. T1 +1 ..");
  // The same pair lined up with the larger monster's head still trades places.
  m_change.ChangePartyToStandby(1, 1);
  EXPECT_EQ(row(m_change.GetPartyRow()), "a0 T1 +1 ..");
  EXPECT_EQ(row(m_change.GetStandbyRow()), ".. b0 .. ..");
}

}  // namespace
