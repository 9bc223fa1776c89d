/*
 * Checks how monster kinds are bound to model slots. The manager keeps a list of records over the
 * slots of a FieldResManager, and a record's type decides whether a later list load may release
 * it. Slots are compared on both sides, since a record and its model must come and go together.
 * Before a battle everything is released into a backup, from which the kinds are loaded again.
 */
#include "Tarno/Field/FieldMonsterResManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tarno/Field/FieldResManager.h"

namespace {

TEST(FieldMonsterResManagerTest, AListLoadTakesEachKindOnceAndReleasesOnlyItsOwn) {
  FieldResManager res;
  FieldMonsterResManager mgr(&res);
  ASSERT_TRUE(mgr.LoadMonster(40));
  mgr.LoadMonster(std::vector<int>{7, 0, 7, 8});
  // Three records: 40 from before, then 7 and 8. The 0 is skipped and the second 7 adds nothing.
  EXPECT_EQ(mgr.GetResInfo().size(), 3u);
  const int slot7 = mgr.IsLoadResMonster(7);
  EXPECT_NE(slot7, -1);
  EXPECT_EQ(res.GetResMonsterKind(slot7), 7);
  // A list without 7 and 40 releases 7 (the generator's) but keeps 40 (asked for alone).
  mgr.LoadMonster(std::vector<int>{8});
  EXPECT_EQ(mgr.GetResourceID(7), -1);
  EXPECT_EQ(res.GetResMonsterKind(slot7), 0);
  EXPECT_NE(mgr.IsLoadResMonster(40), -1);
  EXPECT_NE(mgr.IsLoadResMonster(8), -1);
  mgr.DeleteResource(40);
  EXPECT_EQ(mgr.GetResourceID(40), -1);
  // Deleting a kind that is already gone has to pass without effect.
  mgr.DeleteResource(40);
}

TEST(FieldMonsterResManagerTest, BackgroundLoadIsReadyAfterUpdate) {
  FieldResManager res;
  FieldMonsterResManager mgr(&res);
  mgr.LoadMonsterAsync(std::vector<int>{9});
  EXPECT_EQ(mgr.IsLoadResMonster(9), -1) << "loading";
  // The slot is reserved as soon as the load is asked for, so GetResourceID() answers before
  // IsLoadResMonster() does.
  EXPECT_NE(mgr.GetResourceID(9), -1);
  mgr.Update();
  EXPECT_EQ(mgr.IsLoadResMonster(9), mgr.GetResourceID(9));
}

TEST(FieldMonsterResManagerTest, FiftyRecordsRefuseFreeOnesCounted) {
  FieldResManager res;
  FieldMonsterResManager mgr(&res);
  // Thirty model slots hold thirty kinds; further kinds share nothing, so fill the records
  // with one kind loaded again through free records instead.
  for (int kind = 1; kind <= FieldResManager::kMonsterNum; ++kind) ASSERT_TRUE(mgr.LoadMonster(kind));
  for (int kind = 1; kind <= 20; ++kind) ASSERT_TRUE(mgr.LoadResInfo(kind, FieldMonsterResManager::TYPE_REQUEST, false, -1));
  ASSERT_EQ(mgr.GetResInfo().size(), 50u);
  EXPECT_FALSE(mgr.LoadResInfo(5, FieldMonsterResManager::TYPE_REQUEST, false, -1)) << "all 50 in use";
  // Freeing sets the record's kind to 0 but keeps its place, so the list still counts 50 and the
  // next load is refused.
  mgr.DeleteResInfo(3);
  EXPECT_FALSE(mgr.LoadResInfo(5, FieldMonsterResManager::TYPE_REQUEST, false, -1)) << "a free record counts";
  EXPECT_EQ(mgr.GetResInfo().size(), 50u);
  EXPECT_EQ(mgr.GetResInfo()[3].kind, 0) << "the refusal left the free record as it was";
}

TEST(FieldMonsterResManagerTest, BelowFiftyRecordsAFreeRecordIsTakenAgain) {
  FieldResManager res;
  FieldMonsterResManager mgr(&res);
  for (int kind = 1; kind <= 3; ++kind) ASSERT_TRUE(mgr.LoadMonster(kind));
  mgr.DeleteResInfo(1);
  ASSERT_TRUE(mgr.LoadMonster(9));
  // The new kind went into the freed record 1, so the list did not grow to 4.
  ASSERT_EQ(mgr.GetResInfo().size(), 3u);
  EXPECT_EQ(mgr.GetResInfo()[1].kind, 9);
}

TEST(FieldMonsterResManagerTest, BattleBackUpReloadsEveryKindIntoItsSlot) {
  FieldResManager res;
  FieldMonsterResManager mgr(&res);
  mgr.LoadMonster(std::vector<int>{10, 11, 12});
  ASSERT_TRUE(mgr.LoadMonster(13));
  mgr.DeleteResource(10);  // a free slot before the kept ones: each must go back into its own
  const int s12 = mgr.GetResourceID(12), s13 = mgr.GetResourceID(13);
  mgr.AllDeleteResource();
  EXPECT_TRUE(mgr.GetResInfo().empty());
  ASSERT_EQ(mgr.GetBackUp().size(), static_cast<std::size_t>(FieldResManager::kMonsterNum));
  // The backup is indexed by model slot, not by record, which is how each kind finds its own slot
  // again although the slot of 10 is free.
  EXPECT_EQ(mgr.GetBackUp()[static_cast<std::size_t>(s12)].kind, 12);
  EXPECT_EQ(mgr.GetBackUp()[static_cast<std::size_t>(s13)].type, FieldMonsterResManager::TYPE_REQUEST);
  EXPECT_EQ(res.GetResMonsterKind(s12), 0);
  mgr.LoadBackUpMonster();
  EXPECT_EQ(mgr.IsLoadResMonster(12), s12);
  EXPECT_EQ(mgr.IsLoadResMonster(13), s13);
  // The kept model is still kept: a list load without it leaves it.
  mgr.LoadMonster(std::vector<int>{11});
  EXPECT_EQ(mgr.GetResourceID(12), -1);
  // The record type survived the backup: 13 was asked for alone and stays, while 12 came from a
  // list and was released.
  EXPECT_EQ(mgr.GetResourceID(13), s13);
}

}  // namespace
