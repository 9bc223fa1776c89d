/*
 * Checks the keep of kKeyNum key records: adding, deleting, finding by uid, selecting and filling
 * in the data that belongs to a key's type. The tests rely on one layout: used records stand first
 * in ascending uid, uid 0 marks a free one, and a counter in the system data gives out the next
 * uid. A typical test adds a key, hands its uid to a setter and reads the record back through
 * SynGame_GetKeyInfo. Where the time matters, setNow must pin the clock before the call under
 * test, and TearDown frees it again.
 */
#include "GameData/SynGameKey.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "AccessFixture.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameCounter.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/base/Date.h"

namespace {

tovix2d::Date date(int year, int month, int day, int hour, int minute, int second) {
  tovix2d::Date d;
  d.year = year;
  d.month = month;
  d.day = day;
  d.hour = hour;
  d.minute = minute;
  d.second = second;
  return d;
}

// The parts are stored as given, with no carry from minutes to hours; carrying is the work of
// SynGame_SetKeyTime.
Corvane::ChangeCode::TimeSpan span(int hours, int minutes, int seconds) {
  Corvane::ChangeCode::TimeSpan s;
  s.hours = hours;
  s.minutes = minutes;
  s.seconds = seconds;
  return s;
}

class SynGameKeyTest : public AccessTest {
 protected:
  // Undoes the clock pin and the key selection, so neither reaches the next test.
  void TearDown() override {
    tovix2d::Clock::setNowForTesting(std::nullopt);
    SynGame_ResetSelectKey();
    AccessTest::TearDown();
  }

  // Pins the local clock to a moment.
  static void setNow(int year, int month, int day, int hour, int minute, int second) {
    std::tm t = {};
    // std::tm counts years from 1900 and months from 0, so May 2024 is stored as 124 and 4.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // With -1, mktime works out for itself whether daylight saving applies; a fixed 0 could shift
    // the pinned hour by one on summer dates.
    t.tm_isdst = -1;
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(std::mktime(&t)));
  }

  static std::vector<unsigned> uids() {
    std::vector<unsigned> out;
    for (int i = 0; i < kKeyNum; ++i) out.push_back(SynGame_GetAllKeyInfo()[i].uid);
    return out;
  }

  // Used slots first in ascending uid, free ones last.
  static bool inOrder() {
    const std::vector<unsigned> u = uids();
    for (int i = 1; i < kKeyNum; ++i) {
      // A used slot fails if the one before it is free or holds an equal or larger uid: 3, 0, 7
      // fails at the 7, while 3, 7, 0 passes.
      if (u[i] != 0 && (u[i - 1] == 0 || u[i - 1] >= u[i])) return false;
    }
    return true;
  }

  // The year is squeezed into one byte as its distance from 2000, so just 2000 to 2255 come
  // through unchanged. Keys without a stamp have year 0 and are compared through date.year
  // instead.
  static std::vector<unsigned char> stamp(const KEY_INFO* k) {
    return {static_cast<unsigned char>(k->date.year - 2000),
            k->date.month,
            k->date.day,
            k->time.hour,
            k->time.minute,
            k->time.second,
            k->time.padding};
  }
};

TEST_F(SynGameKeyTest, TwoHundredKeysAddDeleteAndStaySortedByUid) {
  for (int i = 1; i <= kKeyNum; ++i) ASSERT_EQ(SynGame_AddKey(Key::kCustom, 0), static_cast<unsigned>(i));
  EXPECT_EQ(SynGame_GetKeyNum(), kKeyNum);
  EXPECT_EQ(SynGame_AddKey(Key::kCustom, 0), 0u) << "full";
  EXPECT_EQ(game().system.key_uid_cnt, 200u) << "a failed add gives out no uid";
  // Counts the adds that worked, so the refused one is missing here too.
  EXPECT_EQ(SynGame_GetKeyGetCount(), 200);

  for (unsigned uid : {100u, 1u, 200u, 57u}) ASSERT_TRUE(SynGame_DelKey(uid));
  EXPECT_TRUE(inOrder());
  EXPECT_EQ(SynGame_GetKeyNum(), 196);
  EXPECT_EQ(SynGame_GetAllKeyInfo()[0].uid, 2u);
  // Uids 2 to 56 fill slots 0 to 54, so 58 follows at slot 55.
  EXPECT_EQ(SynGame_GetAllKeyInfo()[55].uid, 58u) << "no hole where 57 was";
  EXPECT_FALSE(SynGame_DelKey(57));

  // Deleted uids are not given out again: the counter still stands at 200, so the new key becomes
  // 201 and lands behind the 196 that are left.
  EXPECT_EQ(SynGame_AddKey(Key::kSpecial, 1), 201u);
  EXPECT_TRUE(inOrder());
  EXPECT_EQ(SynGame_GetAllKeyInfo()[196].uid, 201u);
  EXPECT_EQ(SynGame_GetKeyInfo(201)->type, Key::kSpecial);
  EXPECT_EQ(SynGame_GetKeyInfo(201)->material, 1);
}

TEST_F(SynGameKeyTest, AddTakesTheFirstFreeSlotAndSortsItIn) {
  KEY_INFO* keys = SynGame_GetAllKeyInfo();
  keys[0].uid = 3;
  keys[3].uid = 7;  // a hole at 1 and 2, as a loaded save may hold
  // Has to match the highest uid placed by hand; left at 0, the counter would give the new key uid
  // 1 instead of 8.
  game().system.key_uid_cnt = 7;
  EXPECT_EQ(SynGame_AddKey(Key::kNetwork, 2), 8u);
  const std::vector<unsigned> after = uids();
  // The add closed the hole: 7 moved from slot 3 to slot 1 and the new key stands behind it. A
  // pointer to a slot kept across an add may therefore name another key afterwards.
  EXPECT_EQ(std::vector<unsigned>(after.begin(), after.begin() + 4), (std::vector<unsigned>{3, 7, 8, 0}));
  EXPECT_EQ(keys[2].type, Key::kNetwork);

  const std::vector<unsigned> before = uids();
  EXPECT_FALSE(SynGame_DelKey(99));
  EXPECT_EQ(uids(), before);
}

TEST_F(SynGameKeyTest, AddKeyInfoChecksTheRecord) {
  KEY_INFO key = {};
  // Types 6 and 0 are refused, and so is a null record. A refusal must leave both the counter and
  // the caller's uid alone, which is why the 99 is still there at the end.
  key.type = 6;
  unsigned uid = 99;
  EXPECT_EQ(SynGame_AddKeyInfo(&key, &uid), 0);
  key.type = 0;
  EXPECT_EQ(SynGame_AddKeyInfo(&key, &uid), 0);
  EXPECT_EQ(SynGame_AddKeyInfo(nullptr, &uid), 0);
  EXPECT_EQ(game().system.key_uid_cnt, 0u);
  EXPECT_EQ(uid, 99u);

  setNow(2024, 5, 6, 7, 8, 9);
  key.type = Key::kScenario;
  // The uid in the passed record is not taken over: the counter decides, and the key becomes 1.
  key.uid = 555;
  key.scenario.world_id = 3;
  key.date.year = 2001;
  EXPECT_EQ(SynGame_AddKeyInfo(&key, &uid), 1);
  EXPECT_EQ(uid, 1u);
  EXPECT_EQ(SynGame_GetKeyInfo(1)->scenario.world_id, 3);
  EXPECT_EQ(SynGame_GetKeyInfo(1)->date.year, 2001) << "scenario keys keep their stamp";
  key.type = Key::kCustom;
  // The uid pointer may be null when the caller has no use for the number.
  EXPECT_EQ(SynGame_AddKeyInfo(&key, nullptr), 1);
  EXPECT_EQ(stamp(SynGame_GetKeyInfo(2)), (std::vector<unsigned char>{24, 5, 6, 7, 8, 9, 0})) << "stamped now";
}

// Uid 0 marks a free slot: it names no key for the finder nor for the changers.
TEST_F(SynGameKeyTest, UidZeroNamesNoKey) {
  ASSERT_EQ(SynGame_AddKey(Key::kCustom, 0), 1u);
  EXPECT_EQ(SynGame_GetKeyInfo(0), nullptr);
  const unsigned short clears = SynGame_GetKeyClearCount();
  SynGame_SetKeyClearFlag(0);
  EXPECT_EQ(SynGame_GetKeyClearCount(), clears);
  for (int i = 1; i < kKeyNum; ++i) EXPECT_EQ(SynGame_GetAllKeyInfo()[i].clear, 0) << "free slot " << i;
  SynGame_SetCustomKeyLevel(0, 50);
  SynGame_SetKeyTime(0, date(2024, 1, 1, 0, 0, 0), span(1, 0, 0));
  SCENARIO_KEY_DATA data = {4, 0, {0, 0}};
  SynGame_SetScenarioKey(0, &data);
  // A plain search for uid 0 would stop at the first free slot, so the free slots are read to show
  // that none was written. Slot 0 is left out because it holds the one real key.
  for (int i = 1; i < kKeyNum; ++i) {
    const KEY_INFO& k = SynGame_GetAllKeyInfo()[i];
    EXPECT_EQ(k.date.year, 0);
    EXPECT_EQ(k.scenario.world_id, 0);
  }
  SynGame_SetSelectKey(0);
  EXPECT_EQ(SynGame_GetWorldIdSelectKey(), 0);
}

TEST_F(SynGameKeyTest, SetKeyTimeCarriesOnceEach) {
  struct Case {
    tovix2d::Date base;
    Corvane::ChangeCode::TimeSpan add;
    std::vector<unsigned char> expected;  // year - 2000, month, day, hour, minute, second, padding
  };
  // The first row traced: 30 + 45 minutes is 75, so 15 stay and an hour carries; 23 + 1 is 24, so
  // 0 stays and a day carries; February 2024 has a 29th. The same span in 2023 runs on into March.
  // The year 2100 divides by 100 but not by 400 and has no leap day, while 2000 has one.
  const Case cases[] = {
      {date(2024, 2, 28, 23, 30, 0), span(0, 45, 0), {24, 2, 29, 0, 15, 0, 0}},  // leap day
      {date(2023, 2, 28, 23, 30, 0), span(0, 45, 0), {23, 3, 1, 0, 15, 0, 0}},
      {date(2024, 2, 29, 23, 0, 0), span(1, 0, 0), {24, 3, 1, 0, 0, 0, 0}},
      {date(2100, 2, 28, 22, 0, 0), span(2, 0, 0), {100, 3, 1, 0, 0, 0, 0}},  // no leap year
      {date(2000, 2, 28, 22, 0, 0), span(2, 0, 0), {0, 2, 29, 0, 0, 0, 0}},
      {date(2024, 12, 31, 23, 0, 0), span(1, 0, 0), {25, 1, 1, 0, 0, 0, 0}},  // year end
      {date(2024, 4, 30, 23, 59, 59), span(0, 0, 1), {24, 5, 1, 0, 0, 0, 0}},
      {date(2024, 6, 10, 3, 20, 10), span(22, 0, 0), {24, 6, 11, 1, 20, 10, 0}},
      {date(2024, 6, 10, 3, 20, 10), span(0, 0, 0), {24, 6, 10, 3, 20, 10, 0}},  // zero span
  };
  ASSERT_EQ(SynGame_AddKey(Key::kCustom, 0), 1u);
  // One key takes all the rows in turn, so a field that a call failed to overwrite would show up
  // in the next row.
  for (const Case& c : cases) {
    SynGame_SetKeyTime(1, c.base, c.add);
    EXPECT_EQ(stamp(SynGame_GetKeyInfo(1)), c.expected) << c.base.year << "-" << c.base.month << "-" << c.base.day;
  }

  ASSERT_EQ(SynGame_AddKey(Key::kScenario, 0), 2u);
  SynGame_SetKeyTime(2, date(2024, 1, 1, 0, 0, 0), span(1, 0, 0));
  EXPECT_EQ(SynGame_GetKeyInfo(2)->date.year, 0) << "scenario keys get no stamp";
}

TEST_F(SynGameKeyTest, EndContentsExpiryIsTheComingSundayAtDayEnd) {
  struct Case {
    int year, month, day;
    std::vector<unsigned char> expiry;  // year - 2000, month, day, 23, 59, 59, 0
  };
  // The distance to the expiry runs from 1 to 7 days: Saturday adds 1, Wednesday 4 and Sunday 7,
  // not 0. Tuesday 27 February adds 5, which passes the 29th and ends on 3 March.
  const Case cases[] = {
      {2024, 1, 10, {24, 1, 14, 23, 59, 59, 0}},  // Wednesday
      {2024, 1, 14, {24, 1, 21, 23, 59, 59, 0}},  // Sunday: a week later
      {2024, 1, 13, {24, 1, 14, 23, 59, 59, 0}},  // Saturday
      {2024, 2, 27, {24, 3, 3, 23, 59, 59, 0}},   // Tuesday, over the leap day
      {2024, 12, 30, {25, 1, 5, 23, 59, 59, 0}},  // Monday, over the year end
  };
  ASSERT_EQ(SynGame_AddKey(Key::kEndContents, 0), 1u);
  // The log date and time stay zero here because the call works them out from the clock, while
  // first_keyword_id has to come through unchanged.
  END_CONTENTS_KEY_DATA data = {};
  data.first_keyword_id = 4;
  for (const Case& c : cases) {
    setNow(c.year, c.month, c.day, 10, 11, 12);
    SynGame_SetEndContentsKey(1, &data);
    const END_CONTENTS_KEY_DATA& e = SynGame_GetKeyInfo(1)->endcontents;
    const std::vector<unsigned char> got = {static_cast<unsigned char>(e.log_date.year - 2000),
                                            e.log_date.month,
                                            e.log_date.day,
                                            e.log_time.hour,
                                            e.log_time.minute,
                                            e.log_time.second,
                                            e.log_time.padding};
    EXPECT_EQ(got, c.expiry) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(e.first_keyword_id, 4);
  }
}

TEST_F(SynGameKeyTest, ClearFlagRaisesTheCountersOnEveryCall) {
  ASSERT_EQ(SynGame_AddKey(Key::kEndContents, 0), 1u);
  ASSERT_EQ(SynGame_AddKey(Key::kCustom, 0), 2u);
  // Clearing key 1 twice leaves its flag at 1 but raises the counters both times, giving 3 in all
  // and 2 for its type. A caller that wants a clear counted once must look at the flag first.
  SynGame_SetKeyClearFlag(1);
  SynGame_SetKeyClearFlag(1);
  SynGame_SetKeyClearFlag(2);
  EXPECT_EQ(SynGame_GetKeyClearCount(), 3);
  EXPECT_EQ(SynGame_GetEndContentsKeyClearCount(), 2);
  EXPECT_EQ(SynGame_GetKeyInfo(1)->clear, 1);
  EXPECT_EQ(SynGame_GetKeyInfo(2)->clear, 1);
  SynGame_SetKeyClearFlag(77);
  EXPECT_EQ(SynGame_GetKeyClearCount(), 3);
}

TEST_F(SynGameKeyTest, QuestKeysAreTheDeletableOnes) {
  for (int type : {Key::kScenario, Key::kSpecial, Key::kEndContents}) SynGame_AddKey(type, 0);
  const unsigned viv = SynGame_AddKey(Key::kNetwork, 0);
  // With this data the network key is not counted as a quest key, unlike the plain network keys
  // added below.
  SynGame_SetNetworkKey(viv, Key::GetVivedudizKey(2));
  for (int i = 0; i < 99; ++i) SynGame_AddKey(i % 2 ? Key::kCustom : Key::kNetwork, 0);
  EXPECT_EQ(SynGame_GetQuestKeyNum(), 99);
  // True while another quest key fits. The limit is 100 quest keys, reached well before the keep
  // of 200 is full: the test ends with 104 keys.
  EXPECT_TRUE(SynGame_GetQuestKeyEmpty());
  SynGame_AddKey(Key::kCustom, 0);
  EXPECT_EQ(SynGame_GetQuestKeyNum(), 100);
  EXPECT_FALSE(SynGame_GetQuestKeyEmpty());
}

TEST_F(SynGameKeyTest, KeyDataGoesToOffsetSixteenByType) {
  unsigned char data[40];
  // The values start at 1, so a copied byte cannot be mistaken for a cleared one.
  for (int i = 0; i < 40; ++i) data[i] = static_cast<unsigned char>(i + 1);
  struct Case {
    int type;
    int copied;
  };
  for (const Case& c : {Case{1, 4}, Case{2, 4}, Case{3, 20}, Case{4, 40}, Case{5, 0}, Case{9, 0}}) {
    KEY_INFO key;
    // Filling the record with 0xEE shows that the setup call really clears the data area: bytes
    // that are not copied later must read 0.
    std::memset(&key, 0xEE, sizeof(key));
    SynGame_SetupKeyInfo(&key, c.type, 2);
    EXPECT_EQ(key.uid, 0u);
    EXPECT_EQ(key.material, 2);
    SynGame_SetKeyInfo(&key, data);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&key) + 16;
    for (int i = 0; i < 40; ++i) EXPECT_EQ(bytes[i], i < c.copied ? i + 1 : 0) << "type " << c.type << " byte " << i;
  }
  SynGame_SetupKeyInfo(nullptr, 1, 0);
  SynGame_SetKeyInfo(nullptr, data);
}

TEST_F(SynGameKeyTest, LevelsOnlyForTheirType) {
  const unsigned custom = SynGame_AddKey(Key::kCustom, 0);
  const unsigned network = SynGame_AddKey(Key::kNetwork, 0);
  // The level keeps its low byte, so 0x150, or 336, is stored as 0x50, or 80.
  SynGame_SetCustomKeyLevel(custom, 0x150);
  SynGame_SetCustomKeyLevel(network, 30);
  SynGame_SetNetworkKeyLevel(network, 45);
  // Ignored, because the uid names a custom key; its level from above must still be there.
  SynGame_SetNetworkKeyLevel(custom, 12);
  EXPECT_EQ(SynGame_GetKeyInfo(custom)->custom.level, 0x50);
  EXPECT_EQ(SynGame_GetKeyInfo(network)->network.level, 45);
}

TEST_F(SynGameKeyTest, UsingAKeyStampsItsRestoreTime) {
  setNow(2024, 3, 9, 22, 40, 5);
  const unsigned scenario = SynGame_AddKey(Key::kScenario, 0);
  const unsigned custom = SynGame_AddKey(Key::kCustom, 0);
  SynGame_SetCustomKeyLevel(custom, 21);                      // three hours
  const unsigned special = SynGame_AddKey(Key::kSpecial, 0);  // six hours
  SynGame_UseCustomKey(scenario);
  EXPECT_EQ(SynGame_GetKeyInfo(scenario)->date.year, 0);
  SynGame_UseKeyAll();
  // Three hours after 22:40:05 is past midnight, so the stamp moves on to 01:40:05 on the 10th;
  // six hours give 04:40:05.
  EXPECT_EQ(stamp(SynGame_GetKeyInfo(custom)), (std::vector<unsigned char>{24, 3, 10, 1, 40, 5, 0}));
  EXPECT_EQ(stamp(SynGame_GetKeyInfo(special)), (std::vector<unsigned char>{24, 3, 10, 4, 40, 5, 0}));
  EXPECT_EQ(SynGame_GetKeyInfo(scenario)->date.year, 0);
}

TEST_F(SynGameKeyTest, SelectionAndFreeMode) {
  const unsigned uid = SynGame_AddKey(Key::kScenario, 0);
  SCENARIO_KEY_DATA data = {6, 0, {0, 0}};
  SynGame_SetScenarioKey(uid, &data);
  SynGame_SetSelectKey(uid);
  EXPECT_EQ(SynGame_GetSelectKey(), uid);
  EXPECT_EQ(SynGame_GetWorldIdSelectKey(), 6);
  SynGame_ResetSelectKey();
  // The world is found through the selected uid, so it reads 0 after the reset although the key
  // still holds 6.
  EXPECT_EQ(SynGame_GetWorldIdSelectKey(), 0);
  EXPECT_FALSE(SynGame_IsCustomKeyFreeMode());
  SynGame_SetCustomKeyFreeMode(true);
  EXPECT_TRUE(SynGame_IsCustomKeyFreeMode());
  SynGame_SetCustomKeyFreeMode(false);
}

}  // namespace
