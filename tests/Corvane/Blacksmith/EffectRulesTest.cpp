/*
 * Checks the forge's rules without any screen: which effects a stage offers, which of them are
 * new, and what a forge changes. The fixture zeroes the save data and hands over small item and
 * effect tables; tests then set flags, stock and weapons through the SynGame calls and read the
 * result back from the same save data.
 */
#include "Corvane/Blacksmith/Menu/Internal/Forge/EffectRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "romgen/EquipEffectDataTblWriter.h"

namespace {

namespace Fx = Corvane::Blacksmith::Menu::Internal::Forge::Effect;

constexpr int kSword = 700;
constexpr int kOre = 600;
constexpr int kGem = 601;

// Effects 3 (stages 0-2), 5 (stage 1 on), 7 (stage 0, no first material), 9 (stage 2 only)
// and 11 (stage 0, kind key equal to 3's).
class EffectRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // Both tables are members because the game is given bare pointers to them, so they have to
    // outlive SetUp.
    m_items.assign(kItemIdNum, ITEMTBL_STRC{});
    m_items[kSword].category = 7;
    for (int m : {kOre, kGem}) m_items[m].stack_limit = 999;
    Item_SetItemTbl(m_items.data(), static_cast<int>(m_items.size()));
    romgen::EquipEffectDataTblWriter w;
    w.set(3, row(kOre, 2, 0x07, 20));
    w.set(5, row(kGem, 1, 0x06, 10));
    w.set(7, row(0, 0, 0x01, 1));
    w.set(9, row(kOre, 1, 0x04, 5));
    w.set(11, row(kGem, 3, 0x01, 20));
    m_effects = w.bytes();
    EquipEffect_SetData(m_effects.data());
  }
  // Runs while m_items still exists: the fixture's members are destroyed after TearDown.
  void TearDown() override { Item_ReleaseItemTbl(); }
  static romgen::EquipEffectRow row(unsigned material, unsigned count, unsigned mask, unsigned kindSort) {
    romgen::EquipEffectRow r;
    r.material[0] = material;
    r.materialNum[0] = count;
    r.stageMask = mask;
    r.kindSort = kindSort;
    return r;
  }

  std::vector<ITEMTBL_STRC> m_items;
  std::vector<unsigned char> m_effects;
};

TEST_F(EffectRulesTest, StageListsMaskedEffectsWithAFirstMaterialInKindOrder) {
  struct Case {
    int stage;
    std::vector<int> offered;
  };
  // Stage n tests bit n of the mask, and the hits are sorted by rising key. Stage 2 matches 0x07,
  // 0x06 and 0x04, with keys 20, 10 and 5, which gives 9, 5, 3.
  const std::vector<Case> cases = {
      {0, {3, 11}},  // 7 has no first material; equal keys stay as the sort leaves them
      {1, {5, 3}},
      {2, {9, 5, 3}},
      {8, {}},  // beyond the mask's bits
  };
  for (const Case& c : cases) {
    SynGame_SetEvtNumFlg(Fx::kStageFlag, static_cast<unsigned char>(c.stage));
    EXPECT_EQ(Fx::getOfferedEffects(), c.offered) << "stage " << c.stage;
  }
}

TEST_F(EffectRulesTest, BadgeMarksEffectsFirstOfferedAtANewStageUntilSeen) {
  // With stage 1 seen and stage 2 reached, 9 is new because its mask starts at bit 2. Effect 5 has
  // bit 1 as well, so it was already on offer. Marking as seen raises the seen stage to the
  // current one.
  SynGame_SetEvtNumFlg(Fx::kStageFlag, 2);
  SynGame_SetEvtNumFlg(Fx::kSeenStageFlag, 1);
  EXPECT_TRUE(Fx::isNewEffect(9));
  EXPECT_FALSE(Fx::isNewEffect(5)) << "offered since stage 1";
  EXPECT_FALSE(Fx::isNewEffect(3));
  Fx::markNewEffectsSeen();
  EXPECT_EQ(SynGame_GetEvtNumFlg(Fx::kSeenStageFlag), 2);
  EXPECT_FALSE(Fx::isNewEffect(9));
}

TEST_F(EffectRulesTest, ForgeFillsTheFirstSlotTakesMaterialsAndUpdatesTheWearer) {
  SynGame_AddItem(kOre, 3);
  SynGame_AddItem(kGem, 1);
  const unsigned monster = SynGame_AddMonster(1, 0);
  const unsigned uid = SynGame_AddEquip(kSword, 2, true);
  SynGame_SetEquip(monster, uid);
  EXPECT_FALSE(Fx::isMaterialShort(3));
  // Effect 11 needs 3 gems and 1 is held; effect 3 needs 2 of the 3 ore, which leaves 1 after the
  // forge.
  EXPECT_TRUE(Fx::isMaterialShort(11));
  const int uses = SynGame_GetUseSmithCount();

  ASSERT_TRUE(Fx::forge(uid, 3));
  EXPECT_EQ(SynGame_GetEquipInfo(uid)->effect[0], 3);
  EXPECT_EQ(SynGame_GetItemNum(kOre), 1);
  EXPECT_EQ(SynGame_GetMonsterInfo(monster)->prm.equip_info.effect[0], 3) << "the worn copy";
  EXPECT_EQ(SynGame_GetUseSmithCount(), uses + 1);
  EXPECT_TRUE(Fx::isOnWeapon(uid, 3));
  EXPECT_EQ(Fx::getNameBeforeForge(uid).find('+'), std::string::npos) << "a first forge names the bare weapon";
  EXPECT_TRUE(Fx::canForgeAgain(uid));

  ASSERT_TRUE(Fx::forge(uid, 5));
  EXPECT_EQ(SynGame_GetEquipInfo(uid)->effect[1], 5);
  // The name is asked for after the forge and counts one effect fewer than the weapon now carries:
  // two on it give "+1", one gives no suffix.
  EXPECT_EQ(Fx::getNameBeforeForge(uid).substr(Fx::getNameBeforeForge(uid).size() - 2), "+1");
  EXPECT_FALSE(Fx::canForgeAgain(uid)) << "full to its grade";
}

TEST_F(EffectRulesTest, FullWeaponKeepsItsMaterials) {
  // There is ore enough for effect 3 and it is not on the weapon, so the three filled slots of
  // grade 3 are what refuses the forge. Stock and use count must stay as they were.
  SynGame_AddItem(kOre, 9);
  const unsigned uid = SynGame_AddEquip(kSword, 3, true);
  EQUIP_INFO* e = SynGame_GetEquipInfo(uid);
  e->effect[0] = 5;
  e->effect[1] = 9;
  e->effect[2] = 11;
  const int uses = SynGame_GetUseSmithCount();
  EXPECT_FALSE(Fx::forge(uid, 3));
  EXPECT_EQ(SynGame_GetItemNum(kOre), 9);
  EXPECT_EQ(SynGame_GetUseSmithCount(), uses);
  EXPECT_FALSE(Fx::forge(12345, 3)) << "no such weapon";
}

}  // namespace
