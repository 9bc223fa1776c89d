/*
 * Checks the network menu helpers: the grouping of a player ID, the loading of the swap maximum,
 * the daily clearing of the swap count and the revival of the party. The helpers work on
 * program-wide state, so the tests set or clear what they rely on before they use it. The swap
 * tests run on the engine fixture, one with a data file it rewrites and one with a pinned clock.
 */
#include "Corvane/Network/Menu/Utils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "EngineFixture.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "tovix2d/base/Clock.h"

namespace {

using Corvane::Network::Menu::Utils;

TEST(NetworkMenuUtils, OnlyANineCharacterIdIsGrouped) {
  struct Case {
    const char* id;
    const char* shown;
  };
  // Lengths 8 and 10 lie on either side of the one that is grouped and come back unchanged, as
  // does an empty ID. Leading zeros stay, since the ID is text and not a number.
  for (const Case& c : {Case{"123456789", "123,456,789"}, Case{"000000001", "000,000,001"},
                        Case{"12345678", "12345678"}, Case{"1234567890", "1234567890"}, Case{"", ""}}) {
    EXPECT_EQ(Utils::convertUserIDToMessage(c.id), c.shown) << c.id;
  }
}

class NetworkMenuUtilsFile : public Tovix2dEx::test::EngineTest {
protected:
  // The engine remembers where it found or missed a file: each write starts afresh.
  void write(const std::string& text) {
    writeFile("Param/swap_count.csv", text);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void TearDown() override {
    // Gives the clock back to real time, or later tests would run on the pinned day.
    tovix2d::Clock::setNowForTesting(std::nullopt);
    EngineTest::TearDown();
  }
};

// One test, since the maximum is program-wide: a value below 1 is read again, 1 or more is kept.
TEST_F(NetworkMenuUtilsFile, TheSwapMaximumIsReadAgainOnlyWhileBelowOne) {
  // The -1 holds only if nothing earlier in this program has loaded a maximum.
  Utils::loadStaticData();
  EXPECT_EQ(Utils::getBlueToothSwapCountMax(), -1) << "no file";
  write(std::string("0\n"));
  Utils::loadStaticData();
  EXPECT_EQ(Utils::getBlueToothSwapCountMax(), 0);
  // Only the first cell of the first row counts: the result is 1, not 9 or 2.
  write(std::string("1,9\n2\n"));
  Utils::loadStaticData();
  EXPECT_EQ(Utils::getBlueToothSwapCountMax(), 1) << "read again below 1";
  write(std::string("8\n"));
  Utils::loadStaticData();
  EXPECT_EQ(Utils::getBlueToothSwapCountMax(), 1) << "read once it gave 1 or more";
}

TEST_F(NetworkMenuUtilsFile, TheSwapCountClearsOnTheNextDayOnly) {
  std::memset(SynGame_GetBluetoothSwapUserData(), 0, sizeof(GAMEDATA::BLUETOOTH_SWAP_DATA));
  // Whole days from one pinned instant, so the test holds in any time zone.
  const auto noon = std::chrono::system_clock::from_time_t(1800000000);
  tovix2d::Clock::setNowForTesting(noon);
  EXPECT_TRUE(Utils::isClearBlueToothSwapCount()) << "a zero date is never today";
  Utils::updateBlueToothSwap(3);
  EXPECT_EQ(Utils::getBlueToothSwapCount(), 3u);
  EXPECT_FALSE(Utils::isClearBlueToothSwapCount());
  tovix2d::Clock::setNowForTesting(noon + std::chrono::hours(24));
  EXPECT_TRUE(Utils::isClearBlueToothSwapCount());
  Utils::clearBlueToothSwapCount();
  EXPECT_EQ(Utils::getBlueToothSwapCount(), 0u);
  // 31 days after a mid-January day is the same day of the next month, so comparing the day number
  // alone would miss it; 366 days reach into the next year.
  for (int days : {31, 366}) {
    tovix2d::Clock::setNowForTesting(noon);
    Utils::updateBlueToothSwap(1);
    tovix2d::Clock::setNowForTesting(noon + std::chrono::hours(24 * days));
    EXPECT_TRUE(Utils::isClearBlueToothSwapCount()) << days << " days later";
  }
}

TEST(NetworkMenuUtils, PartyRevivalRestoresOnlyThePartySlots) {
  SynGame_ClearPartyAndStandby();
  // Makes a fallen monster whose hp, mp and death flag all differ from the restored values, so
  // none of the checks can pass by itself.
  auto member = [](bool party) {
    const unsigned uid = SynGame_AddMonster(1, 0);
    MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
    m.prm.hpmax = 120;
    m.prm.mpmax = 40;
    m.prm.hp = 0;
    m.prm.mp = 3;
    m.prm.death = 1;
    if (party) {
      SynGame_AddParty(uid);
    } else {
      SynGame_AddStandby(uid);
    }
    return uid;
  };
  const unsigned a = member(true);
  const unsigned b = member(true);
  const unsigned s = member(false);
  Utils::checkPartyRevival();
  for (unsigned uid : {a, b}) {
    const MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
    EXPECT_EQ(m.prm.hp, 120);
    EXPECT_EQ(m.prm.mp, 40);
    EXPECT_EQ(m.prm.death, 0);
  }
  const MONSTER_INFO& standby = *SynGame_GetMonsterInfo(s);
  EXPECT_EQ(standby.prm.hp, 0);
  EXPECT_EQ(standby.prm.death, 1);
  SynGame_ClearPartyAndStandby();
  // Monsters outlive the party lists, so they are deleted too and do not stay for later tests.
  for (unsigned uid : {a, b, s}) SynGame_DelMonster(uid);
}

}  // namespace
