/*
 * Checks the rules that decide when a key can be used again, what that or a new key costs, and
 * which level, icon and rights it has. Most tests build a key by hand and pass a fixed current
 * time, so nothing depends on the clock. Others add keys to the global key list and ask by uid.
 * The price test also writes its own tables and loads them, and the fixture clears that data
 * afterwards.
 */
#include "GameData/KeyRule.h"

#include <gtest/gtest.h>

#include <cstring>

#include "AccessFixture.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "romgen/TrophyDataTblWriter.h"
#include "tovix2d/base/Date.h"

namespace {

tovix2d::Date at(int year, int month, int day, int hour, int minute, int second) {
  tovix2d::Date d;
  d.year = year;
  d.month = month;
  d.day = day;
  d.hour = hour;
  d.minute = minute;
  d.second = second;
  return d;
}

// Sets uid 1 because a key with uid 0 counts as invalid.
KEY_INFO makeKey(int type, int material = 0) {
  KEY_INFO k;
  SynGame_SetupKeyInfo(&k, type, material);
  k.uid = 1;
  return k;
}

// Level and material are not checked here, so tests can pass values outside the range, such as
// level 0 or material 4. The keyword ids 1 and 2 are the ones the price test gives trophies to.
KEY_INFO customKey(int level, int material = 0) {
  KEY_INFO k = makeKey(Key::kCustom, material);
  k.custom.level = static_cast<uint8_t>(level);
  k.custom.first_keyword_id = 1;
  k.custom.second_keyword_id = 2;
  return k;
}

// A key stores the moment it opens again, not the moment it was closed, split into a date and a
// time.
void restoreAt(KEY_INFO& k, const tovix2d::Date& d) {
  k.date = DATE_INFO{static_cast<uint16_t>(d.year), static_cast<uint8_t>(d.month), static_cast<uint8_t>(d.day)};
  k.time = TIME_INFO{static_cast<uint8_t>(d.hour), static_cast<uint8_t>(d.minute), static_cast<uint8_t>(d.second), 0};
}

// The temporary lives to the end of the full expression that uses the pointer.
const KEY_INFO* p(const KEY_INFO& k) { return &k; }

// A span comes split into parts, so 180 minutes arrive as 3 hours and 0 minutes; both are needed,
// and seconds are dropped.
long minutesOf(const Corvane::ChangeCode::TimeSpan& s) { return static_cast<long>(s.hours * 60 + s.minutes); }

class KeyRuleTest : public AccessTest {
 protected:
  void TearDown() override {
    // Drops loaded tables, so the prices of one test can't reach the next.
    Key::ClearAllData();
    AccessTest::TearDown();
  }
};

TEST_F(KeyRuleTest, RestoreTimesByTypeAndLevel) {
  struct Case {
    KEY_INFO key;
    long minutes;
  };
  KEY_INFO special0 = makeKey(Key::kSpecial);
  KEY_INFO special1 = makeKey(Key::kSpecial);
  special1.special.special_key_id = 1;
  KEY_INFO special11 = makeKey(Key::kSpecial);
  special11.special.special_key_id = 11;
  KEY_INFO viv = makeKey(Key::kNetwork);
  viv.network.vivedudiz_type = 3;
  // Custom levels stand at both ends of each band: up to 5, 20, 40, 60, 80 and 100. A network key
  // waits 1320 minutes, but one with a vivedudiz type only 360. Scenario keys and unknown types do
  // not wait.
  const Case cases[] = {
      {customKey(0), 30},
      {customKey(5), 30},
      {customKey(6), 60},
      {customKey(20), 60},
      {customKey(21), 180},
      {customKey(40), 180},
      {customKey(41), 360},
      {customKey(60), 360},
      {customKey(61), 720},
      {customKey(80), 720},
      {customKey(81), 1320},
      {customKey(100), 1320},
      {special0, 360},
      {special1, 720},
      {special11, 1320},
      {makeKey(Key::kNetwork), 1320},
      {viv, 360},
      {makeKey(Key::kEndContents), 1080},
      {makeKey(Key::kScenario), 0},
      {makeKey(7), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(minutesOf(Key::GetKeyRestoreTime(&c.key)), c.minutes)
        << "type " << int(c.key.type) << " level " << int(c.key.custom.level);
  }
  EXPECT_EQ(minutesOf(Key::GetKeyRestoreTime(static_cast<const KEY_INFO*>(nullptr))), 0);
  // Entry 4 is the level 21 key, whose 180 minutes must come out as 3 hours.
  EXPECT_EQ(Key::GetKeyRestoreTime(&cases[4].key).hours, 3);
}

TEST_F(KeyRuleTest, RestorePriceFollowsTheTimeLeft) {
  // Ten minutes before midnight on 28 February of a leap year, so the first case only gives 30
  // minutes if 29 February is counted.
  const tovix2d::Date now = at(2024, 2, 28, 23, 50, 0);
  struct Case {
    tovix2d::Date until;
    int price;
  };
  // Each whole minute left costs 100 and seconds are cut off: 2 min 59 s costs 200. While any time
  // is left the price is at least 100, so 50 seconds cost 100 rather than 0.
  const Case cases[] = {
      {at(2024, 2, 29, 0, 20, 0), 3000},   // 30 minutes, over the leap day
      {at(2024, 2, 28, 23, 50, 50), 100},  // 50 seconds
      {at(2024, 2, 28, 23, 51, 30), 100},  // a minute counts 100 and is the least price
      {at(2024, 2, 28, 23, 52, 59), 200}, {at(2024, 2, 29, 2, 20, 0), 15000},  // 2 h 30 min
      {at(2024, 2, 28, 23, 50, 0), 0},                                         // the moment itself: active
      {at(2023, 12, 31, 23, 0, 0), 0},                                         // passed
  };
  for (const Case& c : cases) {
    KEY_INFO k = customKey(10);
    restoreAt(k, c.until);
    EXPECT_EQ(Key::GetKeyRestorePrice(&k, now), c.price) << c.until.hour << ":" << c.until.minute;
    // Price and state must agree: a key is usable exactly when restoring it costs nothing.
    EXPECT_EQ(Key::IsActiveKey(&k, now), c.price == 0);
  }
  // Scenario keys ignore the restore moment, even one years ahead.
  KEY_INFO scenario = makeKey(Key::kScenario);
  restoreAt(scenario, at(2030, 1, 1, 0, 0, 0));
  EXPECT_EQ(Key::GetKeyRestorePrice(&scenario, now), 0);
  EXPECT_EQ(Key::GetKeyRestorePrice(static_cast<const KEY_INFO*>(nullptr), now), 0);
}

TEST_F(KeyRuleTest, RemainingTimeOverAYearEnd) {
  KEY_INFO k = customKey(90);
  restoreAt(k, at(2025, 1, 1, 1, 2, 3));
  // One hour to midnight plus 1:02:03 after it gives 2:02:03, across a change of day, month and
  // year.
  const Corvane::ChangeCode::TimeSpan left = Key::GetKeyRestoreRemainTime(&k, at(2024, 12, 31, 23, 0, 0));
  EXPECT_EQ(left.hours, 2);
  EXPECT_EQ(left.minutes, 2);
  EXPECT_EQ(left.seconds, 3);
  long h = -1, m = -1, s = -1;
  Time::Utility::GetTimeSpanHourMinSec(left, &h, &m, &s);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(s, 3);
  // Each output pointer may be null.
  Time::Utility::GetTimeSpanHourMinSec(left, nullptr, nullptr, nullptr);
}

TEST_F(KeyRuleTest, AKeyWhoseRestoreMomentPrecedesTheYear2000IsOpen) {
  const tovix2d::Date now = at(2024, 6, 1, 12, 0, 0);
  struct Case {
    const char* what;
    DATE_INFO date;
  };
  const Case cases[] = {
      {"never closed: a zero date", {0, 0, 0}},
      {"February 2000", {2000, 2, 28}},
      {"1999", {1999, 12, 31}},
  };
  for (const Case& c : cases) {
    KEY_INFO k = customKey(21);
    k.date = c.date;
    // The last second of the day, so a zero date counts as open even when the time beside it is
    // not zero.
    k.time = TIME_INFO{23, 59, 59, 0};
    EXPECT_TRUE(Key::IsActiveKey(&k, now)) << c.what;
    EXPECT_EQ(Key::GetKeyRestorePrice(&k, now), 0) << c.what;
  }
}

TEST_F(KeyRuleTest, GapKeyIsClosedWhileItsFlagIsSet) {
  const unsigned gap = SynGame_AddKey(Key::kScenario, 0);
  // The 5 in the scenario data is what ties this key to event flag 64; the second scenario key
  // lacks it and stays open when the flag is set.
  SCENARIO_KEY_DATA world5 = {5, 0, {0, 0}};
  SynGame_SetScenarioKey(gap, &world5);
  const unsigned other = SynGame_AddKey(Key::kScenario, 0);
  const tovix2d::Date now = at(2024, 1, 1, 0, 0, 0);
  EXPECT_TRUE(Key::IsActiveKey(gap, now));
  SynGame_SetEvtBitFlg(64, 1);
  EXPECT_TRUE(Key::IsGapKeyClose(gap));
  EXPECT_FALSE(Key::IsActiveKey(gap, now));
  EXPECT_TRUE(Key::IsActiveKey(other, now));
  EXPECT_TRUE(Key::IsActiveKey(999u, now)) << "no key: nothing to wait for";
}

TEST_F(KeyRuleTest, PricesFromItemsAndKeywords) {
  // These four rows price materials 0 to 3 in this order.
  itemRow(323).buy_price = 800;
  itemRow(324).buy_price = 1000;
  itemRow(325).buy_price = 1200;
  itemRow(406).buy_price = 5000;
  romgen::TrophyDataTblWriter trophies;
  // The second number tells whether the row is for a first (0) or second (1) keyword, the third is
  // the keyword id and the last the price. Keyword 1 therefore costs 500 in first place but 70 in
  // second.
  trophies.set(0, {0, 0, 1, true, 500});
  trophies.set(1, {0, 1, 2, true, 300});
  trophies.set(2, {0, 1, 1, true, 70});
  m_files.write("TrophyDataTbl.bin", trophies.bytes());
  // Loads the table, so the file has to be written before this call.
  Key::ReadAllData();

  // A finished key is worth a tenth of its creation price: 2000 / 10 = 200.
  EXPECT_EQ(Key::GetKeyPrice(p(customKey(30, 2))), 200) << "(1200 + 500 + 300) / 10";
  EXPECT_EQ(Key::GetKeyCreatePrice(2, 1, 2), 2000);
  EXPECT_EQ(Key::GetKeyCreatePrice(0, 1, 1), 800 + 500 + 70);
  EXPECT_EQ(Key::GetKeyCreatePrice(3, -1, -1), 5000);
  EXPECT_EQ(Key::GetKeyCreatePrice(9, -1, -1), 800) << "an unknown material costs the first one";
  // Material -1 adds nothing, unlike the unknown material 9 above, which falls back to the first
  // one's 800.
  EXPECT_EQ(Key::GetKeyCreatePrice(-1, 1, -1), 500);
  EXPECT_EQ(Key::GetKeyCreatePrice(-1, 42, 42), 0) << "keywords without a trophy have no price";
  EXPECT_EQ(Key::GetKeyPrice(p(makeKey(Key::kNetwork, 2))), 0);
  EXPECT_EQ(Key::GetKeyPrice(static_cast<const KEY_INFO*>(nullptr)), 0);
}

TEST_F(KeyRuleTest, LevelsAndStages) {
  struct Case {
    int level;
    int stage;
  };
  // Within 1 to 100 the stage is (level - 1) / 5 without remainder: level 5 gives 0, level 6 gives
  // 1 and level 100 gives 19. Levels 0 and 101 fall back to 0.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{5, 0}, Case{6, 1}, Case{99, 19}, Case{100, 19}, Case{101, 0}}) {
    const KEY_INFO k = customKey(c.level);
    EXPECT_EQ(Key::GetKeyLevelStage(&k), c.stage) << c.level;
    EXPECT_EQ(Key::GetKeyLevel(&k), c.level);
  }
  KEY_INFO net = makeKey(Key::kNetwork);
  net.network.level = 70;
  EXPECT_EQ(Key::GetKeyLevel(&net), 70);
  // Only the level is taken from a network key; its stage stays 0, although a custom key of level
  // 70 would have 13.
  EXPECT_EQ(Key::GetKeyLevelStage(&net), 0);
  EXPECT_EQ(Key::GetKeyLevel(p(makeKey(Key::kEndContents))), 100);
  EXPECT_EQ(Key::GetKeyLevel(p(makeKey(Key::kSpecial))), 0);
  const int mins[] = {11, 21, 31, 41};
  const int maxs[] = {40, 60, 80, 100};
  // Each material has its own level range, from 11-40 for material 0 to 41-100 for material 3.
  // Outside the four materials both limits are 0.
  for (int m = 0; m < 4; ++m) {
    EXPECT_EQ(Key::GetLevelMinOf(m), mins[m]);
    EXPECT_EQ(Key::GetLevelMaxOf(m), maxs[m]);
  }
  EXPECT_EQ(Key::GetLevelMinOf(4), 0);
  EXPECT_EQ(Key::GetLevelMaxOf(-1), 0);
}

TEST_F(KeyRuleTest, ValidityAndDeletability) {
  KEY_INFO scenario = makeKey(Key::kScenario);
  // 7 is the highest world id that passes.
  scenario.scenario.world_id = 7;
  EXPECT_TRUE(Key::IsValidKeyInfo(&scenario));
  scenario.scenario.world_id = 8;
  EXPECT_FALSE(Key::IsValidKeyInfo(&scenario));
  EXPECT_TRUE(Key::IsValidKeyInfo(p(customKey(100))));
  EXPECT_FALSE(Key::IsValidKeyInfo(p(customKey(0))));
  // Material 4 is one past the last, so the key fails despite its good level.
  EXPECT_FALSE(Key::IsValidKeyInfo(p(customKey(50, 4))));
  KEY_INFO noUid = customKey(50);
  noUid.uid = 0;
  EXPECT_FALSE(Key::IsValidKeyInfo(&noUid));
  EXPECT_TRUE(Key::IsValidKeyInfo(p(makeKey(Key::kEndContents))));
  EXPECT_FALSE(Key::IsValidKeyInfo(p(makeKey(6))));

  const unsigned custom = SynGame_AddKey(Key::kCustom, 0);
  const unsigned viv = SynGame_AddKey(Key::kNetwork, 0);
  SynGame_SetNetworkKey(viv, Key::GetVivedudizKey(1));
  const unsigned special = SynGame_AddKey(Key::kSpecial, 0);
  EXPECT_TRUE(Key::IsDeletable(custom));
  EXPECT_FALSE(Key::IsDeletable(viv));
  EXPECT_FALSE(Key::IsDeletable(special));
  // A uid that belongs to no key counts as deletable.
  EXPECT_TRUE(Key::IsDeletable(12345u));
  EXPECT_TRUE(Key::IsVivedudizKey(viv));
  EXPECT_EQ(minutesOf(Key::GetKeyRestoreTime(viv)), 360);
}

TEST_F(KeyRuleTest, BuiltInVivedudizKeys) {
  // Numbers 1 to 4 have a built-in key; 0 and 5 on either side give null, so callers must test the
  // result.
  const NETWORK_KEY_DATA* k4 = Key::GetVivedudizKey(4);
  ASSERT_NE(k4, nullptr);
  EXPECT_EQ(k4->network_key_id, 1);
  EXPECT_EQ(k4->level, 90);
  EXPECT_EQ(k4->symbol_enemy_kind, 775);
  EXPECT_EQ(k4->enemy_param_id[2], 2983);
  EXPECT_EQ(k4->rare_prize_param_id, 2928);
  EXPECT_EQ(k4->rare_get_probability, 8);
  EXPECT_EQ(k4->vivedudiz_type, 4);
  EXPECT_EQ(Key::GetVivedudizKey(0), nullptr);
  EXPECT_EQ(Key::GetVivedudizKey(5), nullptr);
}

TEST_F(KeyRuleTest, IconsByTypeMaterialAndVariant) {
  KEY_INFO viv = makeKey(Key::kNetwork);
  viv.network.vivedudiz_type = 1;
  EXPECT_EQ(Key::GetKeyIcon(p(makeKey(Key::kScenario))), 83);
  EXPECT_EQ(Key::GetKeyIcon(p(makeKey(Key::kSpecial))), 85);
  EXPECT_EQ(Key::GetKeyIcon(p(makeKey(Key::kNetwork))), 84);
  // A vivedudiz type changes the icon of a network key from 84 to 95.
  EXPECT_EQ(Key::GetKeyIcon(&viv), 95);
  // The fifth entry is for material 4, which is out of range and gets the icon of material 0.
  const int byMaterial[] = {67, 66, 65, 72, 67};
  for (int m = 0; m < 5; ++m) EXPECT_EQ(Key::GetKeyIcon(p(customKey(1, m))), byMaterial[m]);
  EXPECT_EQ(Key::GetKeyIcon(p(makeKey(Key::kEndContents))), 72);
  EXPECT_EQ(Key::GetKeyIcon(p(makeKey(9))), 67);
}

TEST_F(KeyRuleTest, AuthorLogOfCustomKeys) {
  KEY_INFO k = customKey(10);
  k.custom.log_count = 990;
  Key::AddLogCount(&k, 20);
  // The count is held between 0 and 999: 990 + 20 stops at 999, and 999 - 2000 stops at 0.
  EXPECT_EQ(k.custom.log_count, 999);
  Key::AddLogCount(&k, -2000);
  EXPECT_EQ(k.custom.log_count, 0);
  KEY_INFO network = makeKey(Key::kNetwork);
  Key::AddLogCount(&network, 3);
  EXPECT_EQ(network.custom.log_count, 0) << "only custom keys keep a log";

  // Set before the long name is written, so a name running over its twelve units could show up as
  // a changed year.
  k.custom.log_date.year = 2024;
  Key::SetAuthorName(&k, u"ABCDEFGHIJKLMNOP");
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(k.custom.log_name), 12), u"ABCDEFGHIJKL");
  EXPECT_EQ(k.custom.log_date.year, 2024) << "a full name stays inside its field";
  Key::SetAuthorName(&k, u"Ann");
  EXPECT_EQ(k.custom.log_name[3], 0);
  // Unit 11 held 'L' from the longer name, so a shorter one has to clear the rest of the field,
  // not just end with one nul.
  EXPECT_EQ(k.custom.log_name[11], 0);
  EXPECT_TRUE(Key::CustomKeyWhichMadeByOneself(&k));
  // One pass-on is enough to make the key no longer the player's own.
  k.custom.log_count = 1;
  EXPECT_FALSE(Key::CustomKeyWhichMadeByOneself(&k));
  EXPECT_FALSE(Key::CustomKeyWhichMadeByOneself(&network));
}

TEST_F(KeyRuleTest, MeetAgainKeys) {
  for (int id = 0; id < 12; ++id) {
    KEY_INFO k = makeKey(Key::kSpecial);
    k.special.special_key_id = static_cast<uint8_t>(id);
    // Ids 2 to 9 and 11 qualify; 10 in between does not, so the rule is not a single range.
    EXPECT_EQ(Key::IsKeyMeetAgain(&k), (id >= 2 && id <= 9) || id == 11) << id;
  }
}

}  // namespace
