/*
 * Pins down the conversions between the menu choices, a Cursor of six small indexes, and the
 * eight-number RuleTable that describes a battle. Choices go into a table, a table goes back into
 * a Delivery, and the queries and the party check read finished tables. The expected numbers are
 * written out, so a changed encoding fails here. The party tests use a fixture that loads a few
 * monster kinds with known families.
 */
#include "Corvane/Battle/Menu/Rule/Rule.h"

#include <gtest/gtest.h>

#include "AccessFixture.h"
#include "Corvane/Battle/Menu/Rule/Utils.h"
#include "GameData/OnlineRecords.h"

namespace {

using namespace Corvane::Battle::Menu::Rule;
using Profile = Corvane::OnlineForeignMaster::Data::Profile;

// The table is filled with -9 before the setter runs, so a place the setter skips shows up in the
// comparison instead of passing as 0.
RuleTable tableOf(void (*set)(int32_t*)) {
  RuleTable t{};
  t.fill(-9);
  set(t.data());
  return t;
}

TEST(BattleRule, FixedTablesAndCursors) {
  EXPECT_EQ(tableOf(setStandardRuleTable), (RuleTable{23, 0, 25, 1, 0, 28, 0, 1}));
  EXPECT_EQ(tableOf(setHarviRuleTable), (RuleTable{23, 24, 25, 1, 0, 27, 1, 1}));
  EXPECT_EQ(getAnybodyRuleTable(), (RuleTable{23, 0, 26, 1, 0, 28, 3, 1}));

  // Each fixed cursor builds its own table, apart from the rule set position.
  struct Case {
    Cursor cursor;
    RuleTable fixed;
  };
  for (const Case& c : {Case{getStandardCursor(), tableOf(setStandardRuleTable)},
                        Case{getHarviCursor(), tableOf(setHarviRuleTable)}}) {
    RuleTable t{};
    Cursor cursor = c.cursor;
    Cursor saved{};
    setCustomRuleTable(t.data(), cursor, saved, false);
    RuleTable expected = c.fixed;
    // Place 6 holds the rule set, and setCustomRuleTable writes Custom there whichever cursor it
    // gets.
    expected[6] = Custom;
    EXPECT_EQ(t, expected);
  }
}

TEST(BattleRule, CustomTableFromChoices) {
  struct Case {
    Cursor cursor;
    RuleTable expected;
  };
  // The first row traces the encoding: round 1 gives 23, strategy 0 gives 0, swap 2 gives 25,
  // family 1 stays 1, time 2 gives 28 and speed 1 stays 1. Place 4 is 0 in each row, so family,
  // time and speed land at places 3, 5 and 7.
  const Case cases[] = {
      {{1, 0, 2, 1, 2, 1}, {23, 0, 25, 1, 0, 28, 2, 1}},
      {{0, 0, 0, 0, 0, 0}, {0, 0, 36, 0, 0, 0, 2, 0}},
      {{2, 1, 1, 2, 1, 0}, {22, 24, 26, 2, 0, 27, 2, 0}},
      // Choices out of range give 0 at their place.
      {{3, 2, 3, 3, -1, 2}, {0, 0, 0, 0, 0, 0, 2, 0}},
      {{-1, -1, -1, -1, 3, -1}, {0, 0, 0, 0, 0, 0, 2, 0}},
  };
  for (const Case& c : cases) {
    RuleTable t;
    t.fill(77);
    Cursor cursor = c.cursor;
    // The saved cursor equals none of the cases, so a result taken from it would fail.
    Cursor saved{2, 1, 1, 2, 1, 1};
    setCustomRuleTable(t.data(), cursor, saved, false);
    EXPECT_EQ(t, c.expected);
    EXPECT_EQ(cursor, c.cursor) << "without copy the shown choices stay";
  }
}

TEST(BattleRule, ResetAndUpdateByRuleSet) {
  const Cursor saved{2, 1, 0, 2, 1, 0};
  const Cursor shown{0, 1, 1, 0, 1, 1};
  RuleTable customTable{};
  {
    Cursor c = saved, s = saved;
    setCustomRuleTable(customTable.data(), c, s, false);
  }
  struct Case {
    eRuleItem item;
    RuleTable table;
    Cursor resetCursor;
  };
  const Case cases[] = {
      {Standard, tableOf(setStandardRuleTable), getStandardCursor()},
      {Official, tableOf(setHarviRuleTable), getHarviCursor()},
      {Custom, customTable, saved},
  };
  for (const Case& c : cases) {
    RuleTable t{};
    Cursor cursor = shown, custom = saved;
    // resetCursor replaces both the table and the shown choices; updateNowRuleTable below replaces
    // the table and touches the choices just for Custom, where they become the saved ones.
    resetCursor(t.data(), c.item, cursor, custom);
    EXPECT_EQ(t, c.table) << c.item;
    EXPECT_EQ(cursor, c.resetCursor) << c.item;

    t = RuleTable{};
    cursor = shown;
    updateNowRuleTable(t.data(), c.item, cursor, custom);
    EXPECT_EQ(t, c.table) << c.item;
    EXPECT_EQ(cursor, c.item == Custom ? saved : shown) << "fixed sets leave the shown choices";
  }
  // Any other rule set changes nothing.
  for (int item : {3, -1, 9}) {
    RuleTable t;
    t.fill(5);
    Cursor cursor = shown, custom = saved;
    resetCursor(t.data(), static_cast<eRuleItem>(item), cursor, custom);
    updateNowRuleTable(t.data(), static_cast<eRuleItem>(item), cursor, custom);
    RuleTable five;
    five.fill(5);
    EXPECT_EQ(t, five);
    EXPECT_EQ(cursor, shown);
  }
}

TEST(BattleRule, CopyCursorAnswersWhetherAChoiceChanged) {
  Cursor to{1, 0, 2, 1, 2, 1};
  EXPECT_FALSE(copyCustomMenuCursor(to, Cursor{1, 0, 2, 1, 2, 1}));
  // Just the last choice differs, so the comparison has to reach the end of the cursor.
  EXPECT_TRUE(copyCustomMenuCursor(to, Cursor{1, 0, 2, 1, 2, 0}));
  EXPECT_EQ(to, (Cursor{1, 0, 2, 1, 2, 0}));
}

TEST(BattleRule, DeliveryFromTable) {
  Delivery d;
  setDeliveryFromRuleTable(d, getAnybodyRuleTable());
  EXPECT_EQ(d.ruleItem, 3);
  EXPECT_EQ(d.customCursor, (Cursor{1, 0, 1, 1, 2, 1}));
  EXPECT_EQ(d.nowCursor, d.customCursor);
  EXPECT_EQ(d.nowRuleTable, getAnybodyRuleTable());
  EXPECT_EQ(d.decideRuleTable, getAnybodyRuleTable());

  // Unknown values (from another player) keep the choice they would set; speed is taken as is.
  const RuleTable odd{99, 5, 37, 3, 4, -27, 2, 7};
  // The Delivery has to be the one filled above: the kept choices 1, 0, 1, 1, 2 come from that
  // table, and 7 is the new speed.
  setDeliveryFromRuleTable(d, odd);
  EXPECT_EQ(d.ruleItem, 2);
  EXPECT_EQ(d.customCursor, (Cursor{1, 0, 1, 1, 2, 7}));
  EXPECT_EQ(d.nowRuleTable, odd);

  // Round trip of every custom choice.
  for (int32_t r = 0; r < 3; ++r) {
    for (int32_t s = 0; s < 3; ++s) {
      // The mix keeps each choice in its range: r = 2, s = 1 gives {2, 0, 1, 0, 1, 1} and the
      // table {22, 0, 26, 0, 0, 27, 2, 1}.
      Cursor c{r, r % 2, s, (r + s) % 3, s, s % 2};
      Cursor saved = c;
      RuleTable t{};
      setCustomRuleTable(t.data(), c, saved, false);
      Delivery back;
      setDeliveryFromRuleTable(back, t);
      EXPECT_EQ(back.customCursor, c);
      EXPECT_EQ(back.ruleItem, Custom);
    }
  }
}

TEST(BattleRule, TableQueries) {
  using namespace Utils;
  // The official table has 24 and 25 at places 1 and 2, where the any-opponent table has 0 and 26.
  const RuleTable official = tableOf(setHarviRuleTable);
  EXPECT_TRUE(isAiOnlyFromRuleTable(official));
  EXPECT_FALSE(isAiOnlyFromRuleTable(getAnybodyRuleTable()));
  EXPECT_TRUE(isExchangeNeverFromRuleTable(official));
  EXPECT_FALSE(isExchangeNeverFromRuleTable(getAnybodyRuleTable()));
  EXPECT_TRUE(isQuickFromRuleTable(official));
  EXPECT_FALSE(isQuickFromRuleTable(RuleTable{23, 0, 25, 1, 0, 28, 2, 2}));
}

class BattleRuleCheckTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    // Kinds 5 and 6 share family 2; 7 is family 3, 8 family 4.
    loadKinds({{5, kind(2)}, {6, kind(2)}, {7, kind(3)}, {8, kind(4)}, {9, kind(5)}});
  }
  // A uid of 0 marks a record as free, whatever kind it still carries.
  static void put(MONSTER_INFO& m, int kindNo, uint32_t uid) {
    m.uid = uid;
    m.kind = static_cast<int16_t>(kindNo);
  }
  // Place 3 is the family rule: 1 refuses a repeated kind, 2 a repeated family, and 0 neither.
  static RuleTable withFamilyRule(int32_t rule) {
    RuleTable t = tableOf(setStandardRuleTable);
    t[3] = rule;
    return t;
  }
  Profile m_profile{};
};

TEST_F(BattleRuleCheckTest, FamilyRulesOverPartyAndStandby) {
  MONSTER_INFO* party = m_profile.party.party_monster_infos;
  MONSTER_INFO* standby = m_profile.party.standby_monster_infos;
  put(party[0], 7, 1);
  put(party[1], 5, 2);
  put(party[2], 8, 3);
  // Empty standby records pass every rule.
  for (int32_t rule : {0, 1, 2, 3, -1}) {
    // The answer is the kind that breaks the rule, or 0 when the party passes.
    EXPECT_EQ(Utils::checkSettings(withFamilyRule(rule), m_profile, nullptr), 0u) << rule;
  }

  // One kind in the party and again in the standby row.
  put(standby[2], 8, 4);
  EXPECT_EQ(Utils::checkSettings(withFamilyRule(1), m_profile, nullptr), 8u);
  EXPECT_EQ(Utils::checkSettings(withFamilyRule(0), m_profile, nullptr), 0u);
  // The same kind twice is also the same family.
  EXPECT_EQ(Utils::checkSettings(withFamilyRule(2), m_profile, nullptr), 8u);

  // Two kinds of one family: only rule 2 refuses, naming the first of the family, party first.
  put(standby[2], 6, 4);
  EXPECT_EQ(Utils::checkSettings(withFamilyRule(1), m_profile, nullptr), 0u);
  EXPECT_EQ(Utils::checkSettings(withFamilyRule(2), m_profile, nullptr), 5u);

  // A free record with the same kind is not in use.
  put(standby[2], 7, 0);
  EXPECT_EQ(Utils::checkSettings(withFamilyRule(1), m_profile, nullptr), 0u);

  // Nor is it named: a free record of the family ahead of the used ones.
  put(standby[2], 6, 4);
  put(party[0], 6, 0);
  // An answer of 6 would mean that the free record at the front of the party had been named.
  EXPECT_EQ(Utils::checkSettings(withFamilyRule(2), m_profile, nullptr), 5u);
}

TEST_F(BattleRuleCheckTest, ARepeatOfKindZeroIsStillARefusal) {
  put(m_profile.party.party_monster_infos[0], 0, 1);
  put(m_profile.party.standby_monster_infos[3], 0, 2);
  // Kind 0 returned as it is would read as a pass, so the refusal must come back as some other
  // number.
  EXPECT_NE(Utils::checkSettings(withFamilyRule(1), m_profile, nullptr), 0u);
  EXPECT_NE(Utils::checkSettings(withFamilyRule(2), m_profile, nullptr), 0u);
}

}  // namespace
