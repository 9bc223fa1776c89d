/*
 * Checks which keys the door's lists admit, how they are ordered, and the name and icon a key is
 * given. EveryKeySave puts keys of the various types into the game record, and initListAndSort
 * picks uids from it by list type and sorts them by rank (mode 0) or by when they were got (mode
 * 1). Rest times count from the current time, so the fixture pins the clock before a save is made
 * and frees it afterwards.
 */
#include "Corvane/Field/Menu/Door/Door.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "Corvane/Field/Menu/Door/KeyName.h"
#include "EveryKeySave.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameFlag.h"
#include "MenuDataFixture.h"
#include "tovix2d/base/Clock.h"

namespace Door = Corvane::Field::Menu::Door;

namespace {

class DoorTest : public MenuDataTest {
protected:
  void SetUp() override {
    MenuDataTest::SetUp();
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1700000000));
  }
  void TearDown() override {
    tovix2d::Clock::setNowForTesting(std::nullopt);
    MenuDataTest::TearDown();
  }
  static std::vector<unsigned> list(int mode, int type) {
    std::vector<unsigned> ids;
    ids.push_back(77);  // emptied first
    Door::initListAndSort(ids, mode, type);
    return ids;
  }
};

TEST_F(DoorTest, RankOfEveryKeyType) {
  const EveryKeySave s = EveryKeySave::make();
  struct Case {
    unsigned uid;
    int rank;
  };
  // Custom ranks fit 20 + 100 * material + level: bronze level 5 gives 25, silver level 1 gives
  // 121, platinum level 99 gives 419, and material 4 at level 0 gives 420. A uid with no record
  // gets 0, the same as the home world.
  const Case cases[] = {
      {s.homeWorld, 0}, {s.desert, 3},        {s.special, 9},       {s.network, 429}, {s.trial, 422},
      {s.bronze, 25},   {s.silver, 121},      {s.platinum, 419},    {s.oddMaterial, 420},
      {s.postGame, 10000}, {9999u, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Door::rankOfKey(c.uid), c.rank) << "uid " << c.uid;
}

TEST_F(DoorTest, EachListTypeAdmitsItsKeysInRankOrGotOrder) {
  const EveryKeySave s = EveryKeySave::make();
  const std::vector<unsigned> all = {s.homeWorld, s.desert,      s.special, s.bronze,  s.silver,
                                     s.platinum,  s.oddMaterial, s.trial,   s.network, s.postGame};
  std::vector<unsigned> door = all;
  door.erase(door.begin());
  struct Case {
    int mode;
    int type;
    std::vector<unsigned> expected;
  };
  const Case cases[] = {
      {0, 0, all},
      {0, 6, all},
      {0, 1, door},
      // Resting now, scenario keys never.
      {0, 2, {s.special, s.platinum, s.network}},
      {0, 3, {s.bronze, s.silver, s.platinum, s.oddMaterial}},
      {0, 4, {s.bronze, s.silver, s.platinum, s.oddMaterial}},
      // Not scenario, special, post-game or trial keys.
      {0, 5, {s.bronze, s.silver, s.platinum, s.oddMaterial, s.network}},
      {1, 0, {s.homeWorld, s.desert, s.special, s.network, s.trial, s.bronze, s.silver, s.platinum, s.oddMaterial, s.postGame}},
      {1, 3, {s.bronze, s.silver, s.platinum, s.oddMaterial}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list(c.mode, c.type), c.expected) << "mode " << c.mode << " type " << c.type;
  }
  // A scenario key rests never, not even the closed gap key that the door refuses.
  const unsigned gap = EveryKeySave::scenarioKey(5);  // the gap world
  SynGame_SetEvtBitFlg(64, 1);  // the gap closed
  // The door has to refuse the gap key first, or its absence from the rest list would prove
  // nothing.
  ASSERT_FALSE(Key::IsActiveKey(gap, tovix2d::Date::getCurrentLocal()));
  EXPECT_EQ(list(0, 2), (std::vector<unsigned>{s.special, s.platinum, s.network}));
  SynGame_DelKey(gap);
  // A held record without a uid is no key to delete.
  KEY_INFO* blank = SynGame_GetKeyInfo(s.bronze);
  blank->uid = 0;
  EXPECT_EQ(list(0, 5), (std::vector<unsigned>{s.silver, s.platinum, s.oddMaterial, s.network}));
  // The record is still in the save, so its uid must come back before the door list below, which
  // expects the bronze key.
  blank->uid = s.bronze;
  // Only the home world stays off the door: the first world beyond it is listed.
  const unsigned firstWorld = EveryKeySave::scenarioKey(1);
  door.insert(door.begin(), firstWorld);
  EXPECT_EQ(list(0, 1), door);
}

TEST_F(DoorTest, NoKeysGiveAnEmptyList) {
  for (int type = 0; type <= 6; ++type) EXPECT_TRUE(list(0, type).empty()) << type;
}

TEST_F(DoorTest, RestoreListDropsAKeyOnceItsRestIsOver) {
  const EveryKeySave s = EveryKeySave::make();
  // Two hours and a second later, the special key's one hour and the network key's two are over,
  // while the platinum key still has most of its third hour left.
  tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1700000000 + 2 * 3600 + 1));
  EXPECT_EQ(list(0, 2), (std::vector<unsigned>{s.platinum}));
}

TEST_F(DoorTest, ExchangeSortLeavesEqualKeysWhereItsSwapsPutThem) {
  const unsigned a = EveryKeySave::customKey(0, 5, 1, 2);
  const unsigned b = EveryKeySave::customKey(0, 5, 2, 3);
  const unsigned c = EveryKeySave::scenarioKey(1);
  // a and b share rank 25. Starting from a, b, c, the sort leaves a and b alone, then swaps a with
  // the lower-ranked c and ends at c, b, a. A stable sort would give c, a, b.
  EXPECT_EQ(list(0, 0), (std::vector<unsigned>{c, b, a}));
  std::vector<unsigned> ids = {b, c, a};
  Door::sortKind(ids, 1);
  EXPECT_EQ(ids, (std::vector<unsigned>{a, b, c}));
  // Acquisition order compares uids as signed numbers.
  ids = {5u, 0x80000000u, 3u};
  // Read as signed, 0x80000000 is -2147483648 and so comes before 3.
  Door::sortKind(ids, 1);
  EXPECT_EQ(ids, (std::vector<unsigned>{0x80000000u, 3u, 5u}));
  // Equal keys alone are never swapped.
  ids = {a, b};
  Door::sortKind(ids, 0);
  EXPECT_EQ(ids, (std::vector<unsigned>{a, b}));
}

TEST_F(DoorTest, KeyNameAndIconFollowTheKeysType) {
  std::vector<std::string> names(27, "-");
  names[3] = "Sunken Dunes";
  names[26] = "The Last Door";
  // Names come from the third group by index: entry 3 for the scenario key of world 3, entry 26
  // for the post-game key.
  messages(21, {{"a"}, {"b"}, names});
  const EveryKeySave s = EveryKeySave::make();
  EXPECT_EQ(Door::makeKeyName(SynGame_GetKeyInfo(s.desert)), "Sunken Dunes");
  EXPECT_EQ(Door::makeKeyName(SynGame_GetKeyInfo(s.postGame)), "The Last Door");
  EXPECT_EQ(Door::makeKeyName(nullptr), "");
  struct Case {
    unsigned uid;
    const char* icon;
  };
  // Trial keys are network keys with a trial type set, yet have their own icon. Post-game keys
  // share the special one, and a custom key of material 4 falls back to bronze.
  const Case cases[] = {
      {s.desert, "icon_item_key_story.png"},     {s.special, "icon_item_key_special.png"},
      {s.postGame, "icon_item_key_special.png"}, {s.network, "icon_item_key_delivery.png"},
      {s.trial, "icon_item_key_trial.png"},      {s.bronze, "icon_item_key_bronze.png"},
      {s.silver, "icon_item_key_silver.png"},    {s.platinum, "icon_item_key_platinum.png"},
      {s.oddMaterial, "icon_item_key_bronze.png"},
  };
  for (const Case& c : cases) EXPECT_STREQ(Door::getKeyIconPath(SynGame_GetKeyInfo(c.uid)), c.icon) << c.uid;
}

}  // namespace
