/*
 * Checks which outfits the player and the sub player can wear, and that healing and the damage
 * check cover the whole party. Each test works on the game record behind the AccessTest fixture:
 * it puts event flags or monsters into it, calls PlayerUtil, then reads the answer or the changed
 * record.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AccessFixture.h"
#include "GameData/PlayerUtil.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Math/Random.h"

namespace {

class PlayerUtilTest : public AccessTest {};

TEST_F(PlayerUtilTest, WithoutOutfitFlagsOnlyTheFirstOutfitIsWorn) {
  std::vector<int> list;
  PlayerUtil::GetClothesList(list);
  EXPECT_EQ(list, (std::vector<int>{0}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PlayerUtil::GetClothes(), 0);
  // The 7 is a stale outfit that the random pick has to overwrite; with outfit 0 alone in the list
  // the result can only be 0.
  game().fld_info.subPlayerClothes = 7;
  PlayerUtil::SubPlayerClothesRandom();
  EXPECT_EQ(game().fld_info.subPlayerClothes, 0);
  EXPECT_EQ(PlayerUtil::GetTrophyClothesCount(), 0);
}

TEST_F(PlayerUtilTest, OwnedOutfitsFollowTheirEventFlags) {
  // Outfits 0, 6, 9, 12 and 19 by their flags 200, 211, 210, 206 and 219.
  for (int flag : {200, 211, 210, 206, 219}) SynGame_SetEvtBitFlg(flag, 1);
  // The 42 shows that GetClothesList appends and doesn't clear the list. Outfit 0 then stands in
  // it twice: once as the entry that is there without flags, once through flag 200.
  std::vector<int> list = {42};
  PlayerUtil::GetClothesList(list);
  EXPECT_EQ(list, (std::vector<int>{42, 0, 0, 6, 9, 12, 19}));
  EXPECT_EQ(PlayerUtil::GetTrophyClothesCount(), 2) << "outfits 0, 9 and 19 are no trophies";
  Vop::Random::SetSeed(7);
  std::set<int> worn;
  for (int i = 0; i < 200; ++i) worn.insert(PlayerUtil::GetClothes());
  EXPECT_EQ(worn, (std::set<int>{0, 6, 9, 12, 19}));
}

TEST_F(PlayerUtilTest, TheWholePartyIsHealedAndCheckedForDamage) {
  romgen::EnmyKindRow r = kind(1, 0);
  r.defParam = {50, 20, 1, 1, 1, 1};
  r.baseMax = {999, 999, 999, 999, 999, 999};
  loadKinds({{1, r}});
  const unsigned a = SynGame_AddMonster(1, 0);
  const unsigned b = SynGame_AddMonster(1, 0);
  SynGame_SetMonsterParam(a, nullptr);
  SynGame_SetMonsterParam(b, nullptr);
  SynGame_AddParty(a);
  SynGame_AddStandby(b);
  SynGame_RecoverMonster(a);
  SynGame_RecoverMonster(b);
  EXPECT_EQ(PlayerUtil::IsDamagePartyAll(), 0);
  // One lost point of MP on the standby monster is enough, while the party monster is still full.
  SynGame_GetMonsterInfo(b)->prm.mp -= 1;
  EXPECT_EQ(PlayerUtil::IsDamagePartyAll(), 1) << "the standby row counts too";
  SynGame_GetMonsterInfo(a)->prm.hp = 1;
  SynGame_GetMonsterInfo(a)->prm.field_status = 3;
  SynGame_GetMonsterInfo(b)->prm.field_status = 2;
  PlayerUtil::RecoverAll();
  EXPECT_EQ(PlayerUtil::IsDamagePartyAll(), 0);
  EXPECT_EQ(SynGame_GetMonsterInfo(a)->prm.field_status, 0);
  EXPECT_EQ(SynGame_GetMonsterInfo(b)->prm.field_status, 0) << "the standby row is cured too";
  SynGame_GetMonsterInfo(a)->prm.hp -= 1;
  EXPECT_EQ(PlayerUtil::IsDamagePartyAll(), 1) << "lost HP alone counts";
}

}  // namespace
