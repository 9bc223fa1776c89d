/*
 * Writes values straight into the game's saved records and checks which achievement conditions
 * turn true, then checks the identifier lookup and the rotation counter. The condition tests share
 * one record image, so a value set for one case stays in force until clearImage() empties it. The
 * identifier and counter tests call static functions and need no fixture.
 */
#include "Corvane/System/Achievement.h"

#include <gtest/gtest.h>

#include "AccessFixture.h"
#include "App/MainSlots.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTally.h"
#include "Scene/SceneManager.h"

namespace {

using Corvane::Achievement;

class AchievementTest : public AccessTest {};

TEST_F(AchievementTest, StoryProgressUnlocksPastSixSix) {
  struct Case {
    unsigned char first, second;
    bool unlocked;
  };
  // The two numbers compare as an ordered pair that must be greater than (6, 6). In {5, 200} a
  // large second number does not make up for a small first one, and in {7, 0} the first number
  // alone decides. {255, 0} would fail if the first number were read as a signed byte.
  for (const Case& c : {Case{6, 6, false}, Case{6, 7, true}, Case{7, 0, true}, Case{5, 200, false}, Case{255, 0, true}}) {
    SynGame_SetEvtNumFlg(0, c.first);
    SynGame_SetEvtNumFlg(1, c.second);
    EXPECT_EQ(Achievement::isConditionMet(1), c.unlocked) << int(c.first) << "," << int(c.second);
  }
}

TEST_F(AchievementTest, CountersUnlockAtTheirThresholds) {
  PLAYER_INFO* player = SynGame_GetPlayerInfo();
  player->battleWinCount = 4999;
  player->keyCreateCount = 49;
  player->crestUseCount = 49;
  // Each counter stands one below its threshold here, so raising it by one, for example 4999 to
  // 5000, is what turns the condition true.
  EXPECT_FALSE(Achievement::isConditionMet(6));
  EXPECT_FALSE(Achievement::isConditionMet(5));
  EXPECT_FALSE(Achievement::isConditionMet(9));
  player->battleWinCount = 5000;
  player->keyCreateCount = 50;
  player->crestUseCount = 50;
  EXPECT_TRUE(Achievement::isConditionMet(6));
  EXPECT_TRUE(Achievement::isConditionMet(5));
  EXPECT_TRUE(Achievement::isConditionMet(9));
  EXPECT_FALSE(Achievement::isConditionMet(0)) << "no play time yet";
}

// Each condition is met by its own record and by no other achievement's.
TEST_F(AchievementTest, EachAchievementIsUnlockedByItsOwnRecordOnly) {
  struct Case {
    int achievement;
    const char* record;
    void (*meet)();
  };
  // A null meet marks the negative case: the first custom monster is added and achievement 2 must
  // still be unmet.
  const Case cases[] = {
      {2, "the second custom monster", [] { SynGame_AddMonster(SynGame_GetCustomMonsterNoToKind(1), 0); }},
      {2, "not the first custom monster", nullptr},
      {3, "a breeding", [] { SynGame_GetPlayerInfo()->couplingCount = 1; }},
      {4, "event flag 1804", [] { SynGame_SetEvtBitFlg(1804, 1); }},
      {7, "50 battles against masters",
       [] { SynGame_GetOnlineForeignMaster()->player.record.number_of_battle = 50; }},
      {8, "kind 1100 joined", [] { SynGame_SetMonsterNakamaRecord(1100, 0); }},
  };
  for (const Case& c : cases) {
    // Without this reset the record of the previous case would still be met and the sweep below
    // would report two achievements.
    clearImage();
    EXPECT_FALSE(Achievement::isConditionMet(c.achievement)) << c.record << ": an empty record";
    if (c.meet == nullptr) {
      SynGame_AddMonster(SynGame_GetCustomMonsterNoToKind(0), 0);
      EXPECT_FALSE(Achievement::isConditionMet(c.achievement)) << c.record;
      continue;
    }
    c.meet();
    // The sweep asks for every achievement but number 10, so a condition that reads a wrong record
    // shows up as a second true result.
    for (int i = 0; i < 11; ++i) {
      if (i == 10) continue;  // every valid trophy: none are valid without the key tables
      EXPECT_EQ(Achievement::isConditionMet(i), i == c.achievement) << c.record << ", achievement " << i;
    }
  }
  // Starting again from empty records makes the near misses below the only data present: one
  // battle short, one flag off and one kind off.
  clearImage();
  SynGame_GetOnlineForeignMaster()->player.record.number_of_battle = 49;
  EXPECT_FALSE(Achievement::isConditionMet(7)) << "49 battles against masters";
  SynGame_SetEvtBitFlg(1805, 1);
  SynGame_SetMonsterNakamaRecord(1101, 0);
  EXPECT_FALSE(Achievement::isConditionMet(4)) << "the neighbouring flag";
  EXPECT_FALSE(Achievement::isConditionMet(8)) << "the neighbouring kind";
}

TEST(AchievementIdTest, IdentifiersFollowThePackageAndUnknownPackagesHaveNone) {
  const std::string first = Achievement::identifierFor("org.game.harlo_vinte.app", 0);
  // An identifier is a 16-character part followed by two characters that vary with the achievement
  // number, which is why substr(16) is compared: "AQ" for 0 and "Cw" for 10.
  ASSERT_EQ(first.size(), 18u);
  EXPECT_EQ(first.substr(16), "AQ");
  EXPECT_EQ(Achievement::identifierFor("org.game.harlo_vinte.app", 10).substr(16), "Cw");
  EXPECT_NE(Achievement::identifierFor("x.murn", 3), Achievement::identifierFor("x.sabro", 3));
  // Each package word picks its own set; the first word found in the table's order wins.
  const std::string sets[] = {first, Achievement::identifierFor("jp.murn.game", 0),
                              Achievement::identifierFor("com.sabro.game", 0)};
  for (const std::string& id : sets) {
    ASSERT_EQ(id.size(), 18u);
    EXPECT_EQ(id.substr(16), "AQ");
  }
  EXPECT_NE(sets[0], sets[1]);
  EXPECT_NE(sets[1], sets[2]);
  EXPECT_NE(sets[0], sets[2]);
  // Both words occur in this name. sets[1] belongs to "murn", so the table's order decides
  // although "sabro" stands first in the text.
  EXPECT_EQ(Achievement::identifierFor("x.sabro.murn", 0), sets[1]);
  EXPECT_EQ(Achievement::identifierFor("x.murn.harlo_vinte", 0), sets[0]);
  // A shortened word does not match, an unknown package gives an empty string, and so does number
  // 11, one past the last achievement.
  EXPECT_TRUE(Achievement::identifierFor("x.mur", 0).empty());
  EXPECT_TRUE(Achievement::identifierFor("org.other.app", 3).empty());
  EXPECT_TRUE(Achievement::identifierFor("x.murn", 11).empty());
}

TEST(AchievementIdTest, CounterStaysOutsideTheFieldScene) {
  // The counter is static and may hold a count from earlier calls, so it must be zeroed before the
  // final comparison means anything.
  Achievement::resetRotationCounter();
  Achievement::checkUnlock();
  Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  Achievement::checkUnlock();
  // The manager is global, so it is taken away again before the next test runs.
  Main::SetSceneManager(nullptr);
  EXPECT_EQ(Achievement::rotationCounter(), 0u);
}

}  // namespace
