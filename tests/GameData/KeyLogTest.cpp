/*
 * Checks the author log that a custom key carries: name, hometown, pass-on count and date. A fixed
 * clock makes the date predictable, and a profile built by the fixture supplies the author. The
 * first tests write the log directly into key data; the later ones go through the SynGame calls,
 * which take the hometown from the global profile and pick the keys to rewrite. A count of zero
 * marks a key as the player's own.
 */
#include "GameData/KeyLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

#include "AccessFixture.h"
#include "GameData/KeyRule.h"
#include "GameData/ProfileData.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameProfile.h"
#include "tovix2d/base/Clock.h"

namespace {

class KeyLogTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    std::tm t = {};
    // std::tm counts years from 1900 and months from 0, so this is 21 July 2024. Noon keeps the
    // date clear of midnight, and tm_isdst = -1 lets mktime work out daylight saving.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 6;
    t.tm_mday = 21;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(std::mktime(&t)));
    std::memset(&m_profile, 0, sizeof(m_profile));
    std::strcpy(reinterpret_cast<char*>(m_profile.pname_c8), "Mirabel of the Long Road");
    m_profile.personalData.hometown = 31;
  }
  void TearDown() override {
    // Unpins the time, so that later tests don't run in July 2024.
    tovix2d::Clock::setNowForTesting(std::nullopt);
    AccessTest::TearDown();
  }

  // Reads a fixed twelve units, since a name that fills the field has no nul to stop at.
  static std::u16string logName(const CUSTOM_KEY_DATA& d) {
    return std::u16string(reinterpret_cast<const char16_t*>(d.log_name), 12);
  }

  PROFILE_ENTRY m_profile;
  Corvane::ChangeCode::DummyFigStoreData m_figure = {};
};

TEST_F(KeyLogTest, LogTakesNameHometownAndOptionallyToday) {
  CUSTOM_KEY_DATA d = {};
  // Stale values show what a call overwrites: the count must go back to 0, while the date may
  // change only when the last argument asks for it.
  d.log_count = 5;
  d.log_date = DATE_INFO{2001, 2, 3};
  Key::SetCustomKeyLog(&d, m_profile, m_figure, false, false);
  EXPECT_EQ(logName(d), u"Mirabel of t") << "twelve units, the field's width";
  EXPECT_EQ(d.log_hometown, 31);
  EXPECT_EQ(d.log_count, 0);
  EXPECT_EQ(d.log_date.year, 2001) << "no date asked";
  Key::SetCustomKeyLog(&d, m_profile, m_figure, false, true);
  EXPECT_EQ(d.log_date.year, 2024);
  EXPECT_EQ(d.log_date.month, 7);
  EXPECT_EQ(d.log_date.day, 21);
}

TEST_F(KeyLogTest, UpdateWritesOnlyKeysNotPassedOn) {
  KEY_INFO key;
  SynGame_SetupKeyInfo(&key, Key::kCustom, 0);
  key.custom.log_count = 2;
  // A count of 2 means the key has been passed on: the call returns false and the hometown stays
  // 0.
  EXPECT_FALSE(Key::UpdateCustomKeyLog(&key, m_profile, m_figure, false, false));
  EXPECT_EQ(key.custom.log_hometown, 0);
  key.custom.log_count = 0;
  EXPECT_TRUE(Key::UpdateCustomKeyLog(&key, m_profile, m_figure, false, false));
  EXPECT_EQ(key.custom.log_hometown, 31);

  KEY_INFO network;
  SynGame_SetupKeyInfo(&network, Key::kNetwork, 0);
  EXPECT_FALSE(Key::UpdateCustomKeyLog(&network, m_profile, m_figure, false, false));
  Key::SetCustomKeyLog(&network, m_profile, m_figure, false, true);
  EXPECT_EQ(network.custom.log_hometown, 0) << "only custom keys keep a log";
}

TEST_F(KeyLogTest, OwnKeysAndTheSharedKeyGetThePlayersHometown) {
  SynGame_GetProfileData()->playersPersonalData.hometown = 12;
  const unsigned own = SynGame_AddKey(Key::kCustom, 0);
  const unsigned given = SynGame_AddKey(Key::kCustom, 0);
  // A count above zero makes this key someone else's, so its 99 has to survive the update.
  SynGame_GetKeyInfo(given)->custom.log_count = 3;
  SynGame_GetKeyInfo(given)->custom.log_hometown = 99;
  KEY_INFO* shared = SynGame_GetPlayerSendKey();
  SynGame_SetupKeyInfo(shared, Key::kCustom, 1);
  SynGame_UpdateOwnKeyLog();
  EXPECT_EQ(SynGame_GetKeyInfo(own)->custom.log_hometown, 12);
  EXPECT_EQ(SynGame_GetKeyInfo(given)->custom.log_hometown, 99) << "made by someone else";
  EXPECT_EQ(shared->custom.log_hometown, 12);
  EXPECT_EQ(shared->material, 1);
}

// A new home town chosen in the profile reaches the keys the player made at once.
TEST_F(KeyLogTest, NewPersonalDataRewritesTheOwnKeysLog) {
  const unsigned own = SynGame_AddKey(Key::kCustom, 0);
  // Starts from the current data so that the hometown alone differs.
  PROFILE_PERSONAL_DATA personal = SynGame_GetProfileData()->playersPersonalData;
  personal.hometown = 44;
  SynGame_SetPersonalData(&personal);
  EXPECT_EQ(SynGame_GetProfileData()->playersPersonalData.hometown, 44);
  EXPECT_EQ(SynGame_GetKeyInfo(own)->custom.log_hometown, 44);
}

TEST_F(KeyLogTest, SetCustomKeyWithTheOwnLog) {
  SynGame_GetProfileData()->playersPersonalData.hometown = 7;
  const unsigned uid = SynGame_AddKey(Key::kCustom, 2);
  CUSTOM_KEY_DATA data = {};
  data.first_keyword_id = 3;
  data.log_count = 8;
  // With true, the keyword is taken over but the log is replaced: count 8 becomes 0, the hometown
  // 7. With false the data's own log is kept, count 8 included.
  SynGame_SetCustomKey(uid, &data, true);
  const CUSTOM_KEY_DATA& k = SynGame_GetKeyInfo(uid)->custom;
  EXPECT_EQ(k.first_keyword_id, 3);
  EXPECT_EQ(k.log_hometown, 7);
  EXPECT_EQ(k.log_count, 0);
  EXPECT_EQ(k.log_date.year, 2024);
  SynGame_SetCustomKey(uid, &data, false);
  EXPECT_EQ(SynGame_GetKeyInfo(uid)->custom.log_count, 8);
}

}  // namespace
