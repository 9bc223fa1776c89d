/*
 * Checks how the player, the townspeople and the gimmicks of a built field reach each other
 * through the links that the field fills in. The fixture owns one field and builds it with a
 * single Update, so each test starts with a player and an object manager. Tests add probe
 * gimmicks, people or monster groups to the object manager, call a link as the player or a gimmick
 * would, and read back the player, the fade, the pending exit or the probe. Added objects belong
 * to the manager; the tests keep plain pointers to them.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "../../Script/EventFiles.h"
#include "App/StaticInstance.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/System/FadeManager.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldGimmickAirPlate.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlayer.h"

namespace {

// A gimmick of a chosen class that records the offers it gets and acts when told to.
class ProbeGimmick : public FieldGimmick {
public:
  ProbeGimmick(int classType, bool acts, bool near) : FieldGimmick(0, 0), m_class(classType), m_acts(acts), m_near(near) {}
  void init(int) override {}
  // The count and the last actor show who was asked and with whom. The answer is fixed by the
  // constructor, so a test decides where the round of offers stops.
  bool DoAction(FieldObject* actor) override {
    ++offers;
    lastActor = actor;
    return m_acts;
  }
  bool IsActionArea(const FieldObject*) const override { return m_near; }
  int GetClassType() const override { return m_class; }
  int offers = 0;
  FieldObject* lastActor = nullptr;

private:
  int m_class;
  bool m_acts;
  bool m_near;
};

// A group whose first member the test holds, on a schedule of appear type 9 everywhere.
class HidingGroup : public FieldMonsterGroup {
public:
  // All six schedule blocks get appear type 9, so the group counts as hiding whatever block the
  // field's clock selects.
  HidingGroup(unsigned serial, FieldMonster* first) : FieldMonsterGroup(0, serial), m_first(first) {
    FieldEncountData::SCHEDULE_DATA blocks[6] = {};
    for (FieldEncountData::SCHEDULE_DATA& b : blocks) b.appearType = 9;
    SetScheduleData(blocks);
  }
  // The monster is not owned. It has to outlive the group, or the group must be deleted first.
  FieldMonster* GetMember(std::size_t i) const override { return i == 0 ? m_first : nullptr; }

private:
  FieldMonster* m_first;
};

class FieldPlayerTargetTest : public ::testing::Test {
protected:
  void SetUp() override {
    StaticInstance::mScript.reset();
    field.Update();
    objects = field.GetObjMan();
    ASSERT_NE(objects, nullptr);
    player = field.GetPlayer();
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override {
    StaticInstance::mScript.reset();
  }
  ProbeGimmick* add(int classType, bool acts, bool near) {
    auto owned = std::make_unique<ProbeGimmick>(classType, acts, near);
    ProbeGimmick* g = owned.get();
    // Ownership goes to the object manager. The returned pointer stays good until the gimmicks are
    // deleted, as DeleteGimmickAll does.
    objects->AddGimmick(std::move(owned), 0);
    return g;
  }
  // Members are destroyed in reverse order, so the test's data files are still there while the
  // field is taken down.
  EventFiles files;
  FieldMain field;
  FieldObjectManager* objects = nullptr;
  FieldPlayer* player = nullptr;
};

TEST_F(FieldPlayerTargetTest, GimmicksAreOfferedThePlayerInOrderUntilOneActs) {
  FieldPlayer::Links& links = player->GetLinks();
  ASSERT_TRUE(links.offerGimmicks);
  EXPECT_EQ(links.offerGimmicks(), 0) << "no gimmick: none acts";
  ProbeGimmick* idle = add(FieldGimmick::CLASS_SIMPLE, false, false);
  ProbeGimmick* acting = add(FieldGimmick::CLASS_CRATE, true, true);
  ProbeGimmick* after = add(FieldGimmick::CLASS_SIMPLE, true, true);
  // Nothing is the action target yet: the acting gimmick does not stop the auto-run.
  EXPECT_EQ(links.offerGimmicks(), 2);
  // The three were added as idle, acting, after. The first is asked and declines, the second acts
  // and ends the round, so the third keeps a count of 0.
  EXPECT_EQ(idle->offers, 1);
  EXPECT_EQ(acting->offers, 1);
  EXPECT_EQ(acting->lastActor, player);
  EXPECT_EQ(after->offers, 0) << "the rest are not asked";
}

// A townsperson's talk takes the player: its partner, the talk pose (state 9) and the talk
// camera the camera follows, kept every frame of the talk; with no event script left to run the
// talk ends and hands the player back.
TEST_F(FieldPlayerTargetTest, ATalkingTownspersonPosesThePlayerAndHandsItsTalkCamera) {
  auto owned = std::make_unique<FieldNpc>(1);
  FieldNpc* npc = owned.get();
  npc->setActive(true);
  objects->AddNpc(std::move(owned), 0);
  npc->SetTalkAction(player, 2);
  EXPECT_EQ(player->mState, 9);
  EXPECT_EQ(player->mTalkPartner, npc);
  EXPECT_EQ(player->mTalkKind, 2);
  // The kind is spoiled on purpose: only if ThinkUpdate writes it again does it read 2 afterwards.
  player->mTalkKind = 0;
  npc->ThinkUpdate();
  EXPECT_EQ(player->mTalkKind, 2) << "the talk camera is handed again each frame";
  for (int i = 0; i < 60 && player->mTalkPartner != nullptr; ++i) npc->ThinkUpdate();
  EXPECT_EQ(player->mState, 0);
  EXPECT_EQ(player->mTalkPartner, nullptr);
  EXPECT_EQ(player->mTalkKind, -1);
  // A talk started from an event takes the event talk camera.
  npc->SetTalkAction(player, -1);
  EXPECT_EQ(player->mTalkKind, 1);
}

// A gesture of the field input reaches the townsperson in front of the player.
TEST_F(FieldPlayerTargetTest, AGestureOfTheFieldInputReachesTheTownspersonInFront) {
  FieldInput* input = field.GetInput();
  ASSERT_NE(input, nullptr);
  auto owned = std::make_unique<FieldNpc>(1);
  FieldNpc* npc = owned.get();
  npc->setActive(true);
  // The person is put 30 units along the player's facing. Sine goes to x and cosine to z, so
  // direction 0 looks along positive z.
  npc->setPos(player->getPos() + Vop::Mobile::Vector3(std::sin(player->GetDir()), 0.0f, std::cos(player->GetDir())) * 30.0f);
  objects->AddNpc(std::move(owned), 0);
  EXPECT_FALSE(npc->CheckGestureStart(player)) << "no gesture made";
  input->SetGesturePress(true);
  EXPECT_TRUE(npc->CheckGestureStart(player));
  input->SetGesturePress(false);
}

TEST_F(FieldPlayerTargetTest, GimmicksInReachAreSearchTargetsAndTheAirPlateIsKnown) {
  FieldPlayer::Links& links = player->GetLinks();
  ProbeGimmick* far = add(FieldGimmick::CLASS_SIMPLE, false, false);
  ProbeGimmick* plate = add(FieldGimmick::CLASS_AIR_PLATE, false, true);
  // The candidate list holds gimmicks out of reach as well; inActionArea does the filtering. That
  // is why the list has two entries while the search settles on the plate.
  const std::vector<const FieldObject*> list = links.candidates(FieldPlayer::LIST_GIMMICK);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], far);
  EXPECT_FALSE(links.inActionArea(FieldPlayer::LIST_GIMMICK, *far));
  EXPECT_TRUE(links.inActionArea(FieldPlayer::LIST_GIMMICK, *plate));
  EXPECT_TRUE(links.airPlate(*plate));
  EXPECT_FALSE(links.airPlate(*far));
  EXPECT_EQ(links.itemKind(*plate), -1) << "a gimmick has no item kind";
  const FieldObject* best = nullptr;
  EXPECT_TRUE(player->GimmickIsActionArea(best));
  EXPECT_EQ(best, plate);
  EXPECT_TRUE(links.candidates(FieldPlayer::LIST_ITEM).empty());
  EXPECT_TRUE(links.candidates(FieldPlayer::LIST_MASTER).empty());
}

TEST_F(FieldPlayerTargetTest, TheCrossingFindsTheFirstDragonBridgeAndFollowsItsFrame) {
  FieldPlayer::Links& links = player->GetLinks();
  EXPECT_FALSE(links.bridgeFind()) << "no bridge on the map";
  EXPECT_EQ(links.bridgeFrame(), -1);
  // A plain gimmick stands before the bridges and a second bridge after, so the search has to go
  // by class and stop at the first match.
  add(FieldGimmick::CLASS_SIMPLE, false, false);
  ProbeGimmick* bridge = add(FieldGimmick::CLASS_DRAGON_BRIDGE, false, false);
  add(FieldGimmick::CLASS_DRAGON_BRIDGE, false, false);
  ASSERT_TRUE(links.bridgeFind());
  EXPECT_EQ(links.bridgeFrame(), bridge->getAnimFrame());
  EXPECT_GE(links.bridgeFrame(), 0);
  Vop::Mobile::Vector3 p, eye, target;
  float dir = 0.0f;
  EXPECT_FALSE(links.bridgeRide(&p, &dir)) << "a class-11 gimmick that is no bridge has no bones";
  EXPECT_FALSE(links.bridgeCamera(&eye, &target));
  EXPECT_EQ(links.bridgeEffect(535), -1);
  // The bridge leaving with its floor ends the frames, not the field.
  objects->DeleteGimmickAll();
  EXPECT_EQ(links.bridgeFrame(), -1);
  EXPECT_FALSE(links.bridgeRide(&p, &dir));
}

TEST_F(FieldPlayerTargetTest, GimmicksReachTheFadeTheWhirlpoolFlagTheKingAndTheWhirlpoolExit) {
  FieldGimmickGenerator* gen = field.GetGimmickGen();
  ASSERT_NE(gen, nullptr);
  const FieldGimmickGenerator::Links& l = gen->links();
  ASSERT_TRUE(l.fade && l.fadeEnd && l.kingBattle && l.whirlpoolFlag && l.eddyExit);

  // The fade manager must exist before the fade is asked for. The state is copied into a local,
  // which is why it can be read and the manager then dropped. With no manager fadeEnd answers
  // true, so a gimmick waiting for it cannot wait for good.
  StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  l.fade(255, 60);
  const Corvane::Common::GameFade::State fade = StaticInstance::GetGameFadeMain3D()->getState();
  EXPECT_EQ(fade.end, 255u);
  EXPECT_EQ(fade.length, 60) << "the gimmicks' fade runs by their own frames";
  StaticInstance::m_fade_manager.reset();
  EXPECT_TRUE(l.fadeEnd()) << "no fade to wait for";

  l.whirlpoolFlag(true);
  EXPECT_EQ(player->mMenuLock, 1);
  l.whirlpoolFlag(false);
  EXPECT_EQ(player->mMenuLock, 0);

  BtlDlvr_Init();
  EXPECT_FALSE(l.kingBattle());
  BtlDlvr_GetPartyEnmyInfo(3)->info.kind = 861;
  EXPECT_TRUE(l.kingBattle()) << "the king stood in the last enemy slot";
  BtlDlvr_Init();

  ASSERT_EQ(field.GetNextExit(), -1);
  ASSERT_GE(FieldMap::GetMapId("BDA01"), 0);
  l.eddyExit(Vop::Mobile::Vector3(5.0f, 0.0f, 5.0f));
  EXPECT_NE(field.GetNextExit(), -1) << "an exit point changes the map";
  EXPECT_EQ(player->mAreaChangeMove, 1);
  EXPECT_EQ(player->mAreaChangeKind, 9) << "arriving blown in";
}

TEST_F(FieldPlayerTargetTest, TheGiantsPositionAndTheMonsterHooksAnswerNothingWithoutThem) {
  const FieldGimmickGenerator::Links& l = field.GetGimmickGen()->links();
  ASSERT_TRUE(l.teraPos && l.appearMonsters && l.cautionMonster && l.placeMonster);
  // The point holds known values, so x still being 1 shows that a failed teraPos leaves the
  // caller's position alone.
  Vop::Mobile::Vector3 at(1.0f, 2.0f, 3.0f);
  EXPECT_FALSE(l.teraPos(&at)) << "no giant monster stands in the area";
  EXPECT_FLOAT_EQ(at.x, 1.0f);
  EXPECT_TRUE(l.appearMonsters().empty()) << "no group of appear type 9";
  l.cautionMonster(12345);  // no such group: nothing happens

  // A placed monster asks the generator for its flag (one per placement), so the gimmick can
  // find it again.
  FieldMonsterGenerator* monsters = field.GetMonsterGen();
  ASSERT_NE(monsters, nullptr);
  monsters->CreatePlaceList();
  const int first = l.placeMonster(97, at, 0.5f, 9, 18);
  EXPECT_GE(first, 0);
  EXPECT_EQ(l.placeMonster(98, at, 0.5f, 9, 18), first + 1);
}

TEST_F(FieldPlayerTargetTest, HidingMonstersAreListedForTheGimmicksAndAlertedByGroup) {
  const FieldGimmickGenerator::Links& l = field.GetGimmickGen()->links();
  FieldMonster seen(0), away(0);
  for (FieldMonster* m : {&seen, &away}) {
    m->setActive(true);
    m->mIsAppearance = true;
  }
  seen.setPos(Vop::Mobile::Vector3(4.0f, 0.0f, -2.0f));
  // Both monsters are active and both groups have the same schedule. Only the appearance flag
  // differs, so it alone keeps group 42 off the list.
  away.mIsAppearance = false;  // not yet appeared: not reachable
  objects->AddMonsterGroup(std::make_unique<HidingGroup>(41, &seen));
  objects->AddMonsterGroup(std::make_unique<HidingGroup>(42, &away));
  const auto listed = l.appearMonsters();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].group, 41);
  EXPECT_FLOAT_EQ(listed[0].position.x, 4.0f);
  l.cautionMonster(41);
  EXPECT_NE(seen.mFlags & FieldMonster::FLAG_CAUTION, 0u) << "the tree's fall alerts its monster";
  EXPECT_EQ(away.mFlags & FieldMonster::FLAG_CAUTION, 0u);
  // The field is a fixture member and outlives the two monsters, which are locals of this test.
  // The groups that point to them must go before the locals do.
  objects->DeleteMonsterGroupAll();
}

}  // namespace
