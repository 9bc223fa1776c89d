/*
 * Runs a FieldMain without a screen and checks the hand-offs between the field and its parts: the
 * item a monster leaves after a battle, the equipment flow, a master's battle and talk, and a
 * gimmick's drop. Most tests run one Update to build the stage, call the callbacks held in the
 * services and links, and read the result from the field or the battle hand-over. A battle is
 * played by leaving with an exit, setting the finish mode, and running the return and the rebuild.
 * Maps, sleeper and finish mode are global, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include "../../Script/EventFiles.h"
#include "Battle/BtlDlvr.h"
#include "BattleView/BattleMain.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameInit.h"
#include "Tarno/Field/FieldBattleDlvr.h"
#include "Tarno/Field/FieldForeignMaster.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlayer.h"

namespace {

using Vop::Mobile::Vector3;

class FieldMainItemTest : public ::testing::Test {
protected:
  void SetUp() override {
    SynGame_Init();
    FieldMap::ClearMaps();
    // Update asks this function to wait while the background loader exists; an empty one lets the
    // frames run without real pauses. It is static, so TearDown has to take it back for the next
    // test.
    FieldMain::SetSleeper([](int) {});
  }
  void TearDown() override {
    FieldMain::SetSleeper(nullptr);
    FieldMap::ClearMaps();
    // The finish mode is global and battle() leaves it set. Without this reset a later test's
    // return could take the result of this one.
    BtlDlvr_SetFinMode(0);
  }
  // The battle's exit and the return with the finish mode.
  static void battle(FieldMain& field, int finishMode) {
    field.GetBattleDlvr().mSetup = true;
    field.GetBattleDlvr().mNoAutoSave = true;
    field.SetNextScene(0);
    field.SetNextExit(FieldMain::MakeExit(3, 0));
    field.SetSeqExit();
    // This frame leaves with scene 0. The finish mode must be set before the next Update, because
    // that one is the return and applies the result; the Update after it builds the released
    // display again. A failed ASSERT here ends only this helper, not the test that called it.
    ASSERT_EQ(field.Update(), 0);
    BtlDlvr_SetFinMode(finishMode);
    field.Update();
    field.Update();
  }
  // Collects the objects of type 9 from the item list. The pointers belong to the object manager,
  // so they are good only while the field keeps its stage.
  static std::vector<FieldItem*> boxes(FieldMain& field) {
    std::vector<FieldItem*> out;
    FieldObjectManager* objects = field.GetObjMan();
    const std::size_t n = objects->GetObjectCount(FieldObjectScene::LIST_ITEM);
    for (std::size_t i = 0; i < n; ++i) {
      auto* item = dynamic_cast<FieldItem*>(objects->GetObject(FieldObjectScene::LIST_ITEM, i));
      if (item != nullptr && item->GetType() == 9) out.push_back(item);
    }
    return out;
  }
  EventFiles files;
};

TEST_F(FieldMainItemTest, AMonstersItemLeavesABoxOnlyAfterAWonBattle) {
  struct Case {
    int finishMode;
    bool box;
  };
  // Each finish mode gets its own field, so a box left by the first case cannot be counted in the
  // next. Mode 1 is the win and the only one of the three that leaves a box.
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
    FieldMain field;
    field.Update();
    ASSERT_NE(field.GetItemGen(), nullptr);
    ASSERT_TRUE(FieldMonster::services().setAfterBattleItem) << "the monsters record their item in the hand-over";
    const Vector3 spot(4.0f, 0.0f, 20.0f);
    FieldMonster::services().setAfterBattleItem(511, 30, spot, 1.5f);
    EXPECT_TRUE(field.GetBattleDlvr().mItemSet);
    battle(field, c.finishMode);
    const std::vector<FieldItem*> placed = boxes(field);
    ASSERT_EQ(placed.size(), c.box ? 1u : 0u) << c.finishMode;
    if (!c.box) continue;
    EXPECT_EQ(placed[0]->GetItemId(), 511);
    EXPECT_EQ(placed[0]->GetItemVal(), 30);
    EXPECT_FLOAT_EQ(placed[0]->getPos().z, 20.0f);
    EXPECT_FLOAT_EQ(placed[0]->getRot().y, 1.5f);
  }
}

TEST_F(FieldMainItemTest, AWonBattleWithoutACarriedItemLeavesNoBox) {
  FieldMain field;
  field.Update();
  battle(field, 1);
  EXPECT_TRUE(boxes(field).empty());
}

TEST_F(FieldMainItemTest, AGlitterBeingPickedUpIsClosedWhenABattleStarts) {
  FieldMain field;
  field.Update();
  FieldItem* glitter = field.GetItemGen()->CreateEventItemData(0, 1, 1, 0, Vector3(), 0.0f);
  ASSERT_NE(glitter, nullptr);
  glitter->Open();
  // The opening state is set directly, so the test does not depend on how many frames Open needs.
  // ChangeBattle must then move the item on to opened rather than leave it half open behind the
  // battle.
  glitter->SetState(FieldItem::STATE_OPENING);
  ASSERT_TRUE(glitter->IsOpening());
  field.ChangeBattle(false, false);
  EXPECT_FALSE(glitter->IsOpening());
  EXPECT_EQ(glitter->GetState(), FieldItem::STATE_OPENED);
}

TEST_F(FieldMainItemTest, TheGetEquipmentFlowStoresThePieceOrHoldsWhileTheBagIsFull) {
  constexpr int kSword = 700;
  FieldMain field;
  field.Update();
  const FieldItem::Services& boxes = FieldItem::GetServices();
  const FieldForeignMaster::Services& masters = FieldForeignMaster::GetServices();
  ASSERT_TRUE(boxes.startEquipFlow && boxes.updateEquipFlow);
  ASSERT_TRUE(masters.startEquipFlow && masters.updateEquipFlow);
  // The flow's answer is 0 when none is running, -1 while it still works and 1 once the piece is
  // taken. The loop below therefore goes on while the result is negative.
  EXPECT_EQ(boxes.updateEquipFlow(), 0) << "no flow: ended";

  boxes.startEquipFlow(kSword, 2);
  int r = -1;
  for (int f = 0; f < 10 && r < 0; ++f) r = boxes.updateEquipFlow();
  EXPECT_EQ(r, 1) << "room in the bag: the piece is taken";
  EXPECT_EQ(SynGame_GetEquipNum(), 1);

  while (SynGame_GetEquipNum() < 100) SynGame_AddEquip(kSword, 1, false);
  // The first flow already stored one piece, so the loop above adds 99 to reach 100. With the bag
  // full the flow must keep answering -1 instead of ending by itself.
  masters.startEquipFlow(kSword, 2);
  for (int f = 0; f < 10; ++f) EXPECT_EQ(masters.updateEquipFlow(), -1) << "the flow asks what to throw away";
  EXPECT_EQ(SynGame_GetEquipNum(), 100) << "nothing stored without the player's answer";
}

}  // namespace

namespace {

// A master's battle is no random battle; its trap asks the encounter rows, none here.
TEST_F(FieldMainItemTest, AMastersBattleIsNoRandomBattleAndItsTrapReadsTheEncounterRows) {
  // startBattle gets no BattleMain, yet it clears the flag on this local object. The object must
  // therefore exist before the call and outlive it.
  BattleMain battle;
  battle.setCurrentRandomBattle(true);
  ASSERT_TRUE(battle.isCurrentRandomBattle());
  FieldMain field;
  field.Update();
  const FieldForeignMaster::Services& s = FieldForeignMaster::GetServices();
  ASSERT_TRUE(s.startBattle);
  ASSERT_TRUE(s.tolerance);
  EXPECT_EQ(s.tolerance(12345, 13), 0) << "no such enemy row";
  FieldForeignMaster::BattleStart start;
  start.enemyMaster = 7;
  s.startBattle(start);
  EXPECT_FALSE(battle.isCurrentRandomBattle());
  EXPECT_TRUE(field.GetBattleDlvr().mSpareGold);
  EXPECT_EQ(field.GetNextExit(), FieldMain::MakeExit(3, 0)) << "the battle is under way";
}

// A master's parties, trapped statuses and rules reach the battle hand-over.
TEST_F(FieldMainItemTest, AMastersBattleHandsOverItsPartiesStatusesAndRules) {
  struct Case {
    const char* what;
    bool duel;
    int32_t type;
    int32_t standby0;
    uint64_t rules;
  };
  // The rules are bits: a roaming master gives 1 << 3 = 8, a duel adds 1 << 0 and gives 9. Both
  // cases pass a second party, but only the duel puts it into the standby places; otherwise the
  // first place stays -1.
  const Case cases[] = {
      {"a roaming master", false, 0, -1, uint64_t{1} << 3},
      {"a key duel's rivals", true, 9, 31, (uint64_t{1} << 0) | (uint64_t{1} << 3)},
  };
  for (const Case& c : cases) {
    BattleMain battle;
    FieldMain field;
    field.Update();
    FieldBattleDlvr& d = field.GetBattleDlvr();
    // The hand-over starts with values that differ from the expected ones, such as an HP offset of
    // 0.5 against 1.0 and a boss flag of 1 against 0. Matching results then show that startBattle
    // wrote them.
    d.mRule = 0;
    d.SetOffsetHPAll(0.5f);
    d.mPreAtckUp = 2;
    d.mBossFlg = 1;
    const BTLDAT_PARTY party{{21, 22, -1, 23}};
    const BTLDAT_PARTY second{{31, 32, -1, -1}};
    FieldForeignMaster::BattleStart start;
    start.party = &party;
    start.second = &second;
    start.duel = c.duel;
    start.enemyMaster = 24;
    const uint8_t trap[4] = {0, 3, 0, 7};
    for (int i = 0; i < 4; ++i) start.status[i] = trap[i];
    FieldForeignMaster::GetServices().startBattle(start);
    EXPECT_EQ(d.mBtlType, c.type) << c.what;
    EXPECT_EQ(d.mEnmyParty[0], 21) << c.what;
    EXPECT_EQ(d.mEnmyParty[3], 23) << c.what;
    EXPECT_EQ(d.mEnmyStandby[0], c.standby0) << c.what;
    EXPECT_EQ(d.mRule, c.rules) << c.what;
    EXPECT_EQ(d.mPreAtckUp, 4) << c.what;
    EXPECT_EQ(d.mBossFlg, 0) << c.what;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(d.mOffsetHP[i], 1.0f) << c.what << " " << i;
      EXPECT_EQ(d.mFieldStatus[i], trap[i]) << c.what << " " << i;
    }
    EXPECT_EQ(d.mBgm, 16777240u) << c.what;
    EXPECT_EQ(d.GetEnmyMaster(0), 24) << c.what;
    EXPECT_EQ(d.mStayAfterDefeat, 1) << c.what;
  }
}

}  // namespace

namespace {

// The end of a master's talk takes the player out of its talk pose: a master that then
// leaves is deleted and must not stay the camera's talk partner.
TEST_F(FieldMainItemTest, TheEndOfAMastersTalkReleasesThePlayer) {
  FieldMain field;
  field.Update();
  FieldPlayer* player = field.GetPlayer();
  ASSERT_NE(player, nullptr);
  FieldForeignMaster master(74);
  player->mState = FieldNpc::kPlayerTalkState;
  // The master is declared after the field and so is destroyed first. A partner pointer left in
  // the player would then point to a dead object, which is why the end of the talk must clear it.
  player->mTalkPartner = &master;
  player->mTalkKind = 0;
  ASSERT_TRUE(FieldForeignMaster::GetServices().endPlayerTalk);
  master.SetTalkEndParam();
  EXPECT_EQ(player->mState, 0);
  EXPECT_EQ(player->mTalkPartner, nullptr);
  EXPECT_EQ(player->mTalkKind, -1);
}

}  // namespace

namespace {

// What a shaken tree drops flies from the canopy over the tree's frames and gravity.
TEST_F(FieldMainItemTest, AGimmicksDropFliesOverItsFramesAndGravity) {
  FieldMain field;
  field.Update();
  FieldGimmickGenerator* gimmicks = field.GetGimmickGen();
  ASSERT_NE(gimmicks, nullptr);
  const FieldGimmickGenerator::Links& l = gimmicks->links();
  ASSERT_TRUE(l.createItem && l.flyItem);
  FieldGimmickGenerator::Links::ItemData d;
  d.symbol = 0;
  d.id = 1;
  d.value = 1;
  FieldObject* made = l.createItem(d, Vector3(0, 150, 0));
  ASSERT_NE(made, nullptr);
  l.flyItem(made, Vector3(0, 150, 0), Vector3(40, 0, 0), 27, 3.5f);
  auto* item = static_cast<FieldItem*>(made);
  EXPECT_EQ(item->GetState(), FieldItem::STATE_FLYING);
  EXPECT_EQ(item->GetFlightFrames(), 27);
  EXPECT_FLOAT_EQ(item->GetGravity(), 3.5f);
}

}  // namespace
