#include "Tarno/Field/FieldResManager.h"

#include <gtest/gtest.h>

#include <string>

#include "GameData/SynGamePlayer.h"

namespace {

std::string path(const FieldResManager& res, int slot) { return res.getPath(slot).value_or(""); }

TEST(FieldResManagerTest, TheNameTableIsCheckedAndFollowsItsRanges) {
  struct Case {
    int id;
    const char16_t* name;
  };
  const Case cases[] = {
      {0, u"eyo/eyo00"},  {41, u"vuse/vuse20"}, {42, u"field_eyo"}, {44, u"m524"},   {45, u"n000"},
      {504, u"eyo00"},    {545, u"vuse20"},     {698, u"o_000a"},   {1127, u"o_351a"}, {-1, nullptr},
      {1128, nullptr},
  };
  for (const Case& c : cases) {
    const char16_t* name = FieldResManager::GetResName(c.id);
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr) << c.id;
    } else {
      ASSERT_NE(name, nullptr) << c.id;
      EXPECT_EQ(std::u16string(name), c.name) << c.id;
    }
  }
  EXPECT_EQ(FieldResManager::GetNpcModelFileName(-1), nullptr);
  EXPECT_EQ(FieldResManager::GetNpcModelFileName(502), nullptr);
  std::string suffix;
  EXPECT_TRUE(FieldResManager::GetGimmickModelName(0, suffix));
  EXPECT_EQ(suffix, "000a");
  EXPECT_FALSE(FieldResManager::GetGimmickModelName(430, suffix));
}

TEST(FieldResManagerTest, OneMonsterKindTwiceTakesOneSlotAndLoadsOnce) {
  FieldResManager res;
  const int first = res.StartLoadMonster(7, -1, false);
  ASSERT_EQ(first, 0);
  const std::string loaded = path(res, FieldResManager::kSlotMonster);
  EXPECT_EQ(res.StartLoadMonster(7, 5, true), first);
  EXPECT_EQ(path(res, FieldResManager::kSlotMonster), loaded);
  EXPECT_EQ(path(res, FieldResManager::kSlotMonster + 5), "");
  EXPECT_EQ(res.StartLoadMonsterAsync(8, false), 1);
  EXPECT_EQ(res.StartLoadMonster(0, -1, false), -1);
  EXPECT_EQ(res.IsLoadMonster(1), 1);
  EXPECT_EQ(res.GetResMonsterKind(1), 8);
  res.ReleaseMonster(1);
  EXPECT_EQ(res.IsLoadMonster(1), -1);
  EXPECT_EQ(res.GetResMonsterKind(1), 0);
}

TEST(FieldResManagerTest, TwentyNpcSlotsAndAReleasedOneIsTakenAgain) {
  FieldResManager res;
  for (int npc = 1; npc <= FieldResManager::kNpcSlotNum; ++npc) {
    EXPECT_EQ(res.StartLoadNpc(npc), FieldResManager::kSlotNpc + npc - 1) << npc;
  }
  EXPECT_EQ(res.StartLoadNpc(3), FieldResManager::kSlotNpc + 2);  // already held
  EXPECT_EQ(res.StartLoadNpc(21), -1);
  EXPECT_EQ(res.WaitLoadNpc(21), -1);
  res.ReleaseNpc(5);
  EXPECT_EQ(res.StartLoadNpc(21), FieldResManager::kSlotNpc + 4);
  EXPECT_EQ(path(res, FieldResManager::kSlotNpc + 4), "3D/chara/npc/n020/n020");
  // Numbers from scripts outside the table get no slot.
  EXPECT_EQ(res.StartLoadNpc(-1), -1);
  EXPECT_EQ(res.StartLoadNpc(600), -1);
}

TEST(FieldResManagerTest, NpcPathsByNameKind) {
  FieldResManager res;
  EXPECT_EQ(path(res, res.StartLoadNpc(0)), "3D/chara/monster/m524/m524");
  EXPECT_EQ(path(res, res.StartLoadNpc(460)), "3D/chara/player/eyo00");
  EXPECT_EQ(path(res, res.StartLoadNpc(501)), "3D/chara/player/vuse20");
}

TEST(FieldResManagerTest, AddedMotionsAndSubPlayer) {
  FieldResManager res;
  EXPECT_EQ(res.LoadAddMotion(12), FieldResManager::kSlotAddMotion);
  EXPECT_EQ(res.LoadAddMotion(12), FieldResManager::kSlotAddMotion);
  EXPECT_EQ(res.LoadAddMotion(30), FieldResManager::kSlotAddMotion);  // overwrites entry 0
  res.ReleaseAddMotion();

  const signed char type = SynGame_GetPlayerType();
  if (type == 0) {
    EXPECT_EQ(res.LoadSubPlayerByClothesID(21), -1);  // id 42 is no outfit
    EXPECT_EQ(res.LoadSubPlayerByClothesID(3), 24);
  } else {
    EXPECT_EQ(res.LoadSubPlayerByClothesID(42), -1);
    EXPECT_EQ(res.LoadSubPlayerByClothesID(3), 3);
  }
  EXPECT_EQ(res.LoadSubPlayerByClothesID(4), -1);  // one sub-player at a time
  EXPECT_FALSE(res.LoadSubPlayer(5));
  res.ReleaseSubPlayer();
  EXPECT_TRUE(res.LoadSubPlayer(5));
  EXPECT_EQ(path(res, 5), "3D/chara/player/eyo/eyo05");
  EXPECT_FALSE(FieldResManager::IsEyo(21));
  EXPECT_TRUE(FieldResManager::IsVuse(21));
}

TEST(FieldResManagerTest, GimmickEntries) {
  FieldResManager res;
  EXPECT_GE(res.GetGimId("020b"), 0);
  const int bundleOnly = res.LoadGimmickObjectModel("020b");
  ASSERT_EQ(bundleOnly, FieldResManager::kSlotGimmick);
  // No model in the entry's first slot: only the bundle, and its file does not exist here.
  EXPECT_EQ(path(res, bundleOnly), "");
  EXPECT_EQ(res.GetGimmickInfo(0).state, 1);
  EXPECT_EQ(res.LoadGimmickObjectModel("020b"), bundleOnly);
  const int model = res.LoadGimmickObjectModel("001a");
  EXPECT_EQ(model, FieldResManager::kSlotGimmick + 4);
  EXPECT_EQ(path(res, model), "3D/object/o_001a/o_001a");
  const int byName = res.LoadGimmickObjectModel("door");
  EXPECT_EQ(byName, FieldResManager::kSlotGimmick + 8);
  EXPECT_EQ(res.GetGimmickInfo(2).index, -1);
  EXPECT_EQ(res.GetResIdGimInfo("door"), byName);
  res.WaitLoadGimmickObjectModel(model);
  EXPECT_EQ(res.GetGimmickInfo(1).state, 2);
  res.ReleaseGimmickModel(model);
  EXPECT_EQ(res.GetEmptyIdxGimInfo(), 1);
  EXPECT_EQ(path(res, model), "");
  EXPECT_EQ(res.GetGimId("toolong"), -1);
  EXPECT_EQ(res.LoadGimmickResID(-1, false), -1);
}

TEST(FieldResManagerTest, AFailedArchiveReadEndsTheWait) {
  FieldResManager res;
  res.StartLoadFloorData("nowhere");
  EXPECT_FALSE(res.WaitLoadFloorData());
  res.StartLoadHitData("nowhere");
  EXPECT_FALSE(res.WaitLoadHitData());
  res.ReleaseFloorData();
  res.ReleaseHitData();
  EXPECT_FALSE(res.WaitLoadFloorData());
}

}  // namespace
