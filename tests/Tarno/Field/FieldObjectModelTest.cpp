// Field objects carry real models from the field's resource slots: NPCs and surfaces are made,
// attached, animated, faded and given their render priority on the sample models.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "Graphics/GfxRenderRoot.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Lib/Tovix2dEx/Utility.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "SampleData.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectSurface.h"
#include "Tarno/Field/FieldResManager.h"
#include "tovix2d/3d/Animation3D.h"

using Vop::Mobile::Vector3;

namespace {

// A field whose floor has a given step sound everywhere.
class FloorField : public FieldObjectManager {
public:
  uint32_t floorSe = 0;
  uint32_t GetHitPrimSE(const FieldMapHitDefs::HIT_PRIM_ID&) const override { return floorSe; }
};

// An NPC whose every step falls on a step frame.
class SteppingNpc : public FieldNpc {
public:
  using FieldNpc::FieldNpc;

protected:
  // With the answer fixed to true, a step needs no animation to run up to a given frame; moving
  // the NPC with setPos is enough for the dust test below.
  bool isUpdatedAnimProgress(float) const override { return true; }
};

// The sample files are built once for the suite and shared, while each test gets its own resource
// manager, render root and object manager. Tests reach the models through the objects added to
// that manager or placed in it as their scene.
class FieldObjectModelTest : public Tovix2dEx::test::EngineTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-fieldobjmodel-", {"files", "models"}, &s_out));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_out); }
  void SetUp() override {
    EngineTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    res = std::make_unique<FieldResManager>(&manager);
    root = Tovix2dEx::createNode<GfxRenderRoot>();
    objects = std::make_unique<FloorField>();
    // Both calls pass raw pointers, so res and root have to stay alive for as long as objects may
    // use them.
    objects->SetResManager(res.get());
    objects->SetRenderRoot(root.get());
  }
  void TearDown() override {
    // The objects go first because they work with the root and the resource manager by raw
    // pointer. The animation cache is emptied after the models' owners are gone and before the
    // engine itself is torn down.
    objects.reset();
    root = nullptr;
    res.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }

  // NPC 148 (a monster shown as a person, motions 0-12) added from its loaded slot.
  FieldNpc* addNpc(int npcNo = 148) {
    // EXPECT is used because GoogleTest's fatal assertions only compile in functions returning
    // void. After a failed load the caller still gets whatever GetNpc finds, hence the callers'
    // null checks.
    const int slot = res->StartLoadNpc(npcNo);
    EXPECT_GE(slot, 0);
    // Ownership moves into the manager here. The pointer handed back is borrowed and must not be
    // used after DeleteNpc or once objects is reset.
    const int id = objects->AddNpc(std::make_unique<FieldNpc>(npcNo), slot);
    return objects->GetNpc(id);
  }

  static std::filesystem::path s_out;
  Resource::Manager manager;
  std::unique_ptr<FieldResManager> res;
  tovix2d::RefPtr<GfxRenderRoot> root;
  std::unique_ptr<FloorField> objects;
};

std::filesystem::path FieldObjectModelTest::s_out;

TEST_F(FieldObjectModelTest, AnNpcGetsItsModelWithMotionsAndFlagsAndIsDrawnOnlyWhileActive) {
  FieldNpc* npc = addNpc();
  ASSERT_NE(npc, nullptr);
  Vop::Mobile::ModelBasic* model = npc->getModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(npc->getMotionCount(), 13u);
  EXPECT_EQ(npc->getModelKind(), 1) << "an NPC's model blends its motions";
  EXPECT_TRUE(npc->isShadowCaster());
  EXPECT_NE(model->getUserFlags() & 1u, 0u) << "shadow caster";
  EXPECT_NE(model->getUserFlags() & 4u, 0u);
  EXPECT_EQ(model->getParent(), nullptr) << "inactive: not drawn";

  npc->setActive(true);
  EXPECT_EQ(model->getParent(), root.get());
  EXPECT_TRUE(npc->isAttached());
  npc->setPos(Vector3(4.0f, 0.0f, 8.0f));
  npc->update();
  EXPECT_FLOAT_EQ(model->getPosition3D().x, 4.0f) << "the model follows the object";
  EXPECT_FLOAT_EQ(model->getPosition3D().z, 8.0f);
  // An offset turns with the heading: facing +x, one ahead is drawn along x.
  npc->setDir(1.5707963f);
  npc->setPosOffset(Vector3(0.0f, 0.0f, 2.0f));
  npc->update();
  // A quarter turn carries the offset (0, 0, 2) to (2, 0, 0), so x is 4 + 2 = 6 and z stays 8. The
  // tolerance absorbs the rounding of the angle.
  EXPECT_NEAR(model->getPosition3D().x, 6.0f, 1e-4f) << "offset turned by the heading";
  EXPECT_NEAR(model->getPosition3D().z, 8.0f, 1e-4f);
  npc->setPosOffset(Vector3());

  npc->setActive(false);
  EXPECT_EQ(model->getParent(), nullptr);
  // Activated again so that the deletion has a child to take out of the root; with an inactive NPC
  // the count would be 0 either way.
  npc->setActive(true);
  ASSERT_EQ(root->getChildrenCount(), 1u);
  objects->DeleteNpc(0);
  EXPECT_EQ(root->getChildrenCount(), 0u) << "a deleted NPC leaves the render root";
}

// An NPC kept over a battle gives up its model and resource for the battle and comes back
// drawn with a new model of the same motions; one not kept keeps its model.
TEST_F(FieldObjectModelTest, AnNpcKeptOverABattleReleasesItsModelAndGetsItBack) {
  // The links are static, so they would outlast this test's res if the call at the end did not
  // clear them.
  FieldNpc::SetLinks({nullptr, res.get()});
  for (const bool backup : {true, false}) {
    FieldNpc* npc = addNpc();
    ASSERT_NE(npc, nullptr);
    npc->SetBackupOverBattle(backup);
    npc->setActive(true);
    npc->ChangeMotion(3);
    npc->PreDeleteProc();
    npc->DeleteProc();
    EXPECT_EQ(npc->getModel() == nullptr, backup) << backup;
    EXPECT_EQ(res->WaitLoadNpc(148) < 0, backup) << "the resource is released: " << backup;
    EXPECT_EQ(root->getChildrenCount(), backup ? 0u : 1u) << backup;
    npc->RenewProc();
    ASSERT_NE(npc->getModel(), nullptr) << backup;
    EXPECT_EQ(npc->getModel()->getParent(), root.get()) << "drawn again: " << backup;
    EXPECT_TRUE(npc->isActive()) << backup;
    EXPECT_EQ(npc->getMotionCount(), 13u) << backup;
    EXPECT_EQ(npc->GetCurrentMotion(), 3) << "the motion it had: " << backup;
    objects->DeleteNpc(0);
  }
  FieldNpc::SetLinks({});
}

// A person greets once when talked to and then keeps its talking motion until the talk ends.
TEST_F(FieldObjectModelTest, ATalkedToPersonGreetsOnceThenTalks) {
  FieldNpc::Services s;
  bool script = true;
  // The lambda reads the local flag by reference, so setting script to false later ends the talk
  // without another SetServices. The services must be cleared before the flag goes out of scope.
  s.scriptRuns = [&] { return script; };
  FieldNpc::SetServices(s);
  FieldNpc* npc = objects->GetNpc(objects->AddNpc(std::make_unique<FieldNpc>(5), res->StartLoadNpc(148)));
  ASSERT_NE(npc, nullptr);
  ASSERT_NE(npc->getModel(), nullptr);
  npc->setActive(true);
  npc->SetTalkAction(nullptr, 2);
  // Each call moves the talk on by one stage, so the number of calls matters: turn, greet, then
  // wait until the greeting has ended.
  npc->ThinkUpdate();  // faces the talker
  npc->ThinkUpdate();  // greets
  EXPECT_EQ(npc->GetCurrentMotion(), 1);
  EXPECT_FALSE(npc->isLoop()) << "the greeting plays once";
  npc->ThinkUpdate();
  EXPECT_EQ(npc->GetCurrentMotion(), 1) << "still greeting";
  npc->setAnimFrame(static_cast<float>(npc->getAnimTotalFrame()));
  npc->getModel()->update(1.0f);
  ASSERT_TRUE(npc->isMotionEnd());
  npc->ThinkUpdate();
  EXPECT_EQ(npc->GetCurrentMotion(), 2) << "the greeting's end starts the talking motion";
  EXPECT_TRUE(npc->isLoop());
  script = false;
  npc->ThinkUpdate();
  EXPECT_EQ(npc->GetCurrentMotion(), 0) << "the talk's end stands it";
  FieldNpc::SetServices({});
}

TEST_F(FieldObjectModelTest, MotionsPlayOnTheModelAndPauseKeepsTheStepFrame) {
  FieldNpc* npc = addNpc();
  ASSERT_NE(npc, nullptr);
  Vop::Mobile::ModelBasic* model = npc->getModel();
  ASSERT_NE(model, nullptr);
  npc->setMotion(9);
  EXPECT_EQ(npc->getAnimMotionId(), 9);
  EXPECT_TRUE(model->isCurrentSkeletalAnim(0));
  EXPECT_FALSE(npc->isMotionEnd());
  npc->setAnimStepFrame(1.5f);
  EXPECT_FLOAT_EQ(model->getCurrentSkeletalAnimStepFrame(), 1.5f);
  // Pausing zeroes the step on the model only. The NPC keeps its own 1.5 and gives it back when
  // the pause ends.
  npc->pause(true);
  EXPECT_FLOAT_EQ(model->getCurrentSkeletalAnimStepFrame(), 0.0f);
  EXPECT_FLOAT_EQ(npc->getAnimStepFrame(), 1.5f);
  npc->pause(false);
  EXPECT_FLOAT_EQ(model->getCurrentSkeletalAnimStepFrame(), 1.5f);

  // Bit 16 of the model's user flags marks a frame whose animation is skipped. updateAnimationSkip
  // raises it from the NPC's own flag, and resetAnimationSkipCnt lowers it again.
  npc->setAnimationSkipFlag(0, true);
  npc->updateAnimationSkip();
  EXPECT_NE(model->getUserFlags() & 16u, 0u) << "skipped frames reach the model";
  npc->resetAnimationSkipCnt();
  EXPECT_EQ(model->getUserFlags() & 16u, 0u);
}

TEST_F(FieldObjectModelTest, TheCameraDistanceAlphaReachesTheModel) {
  FieldNpc* npc = addNpc();
  ASSERT_NE(npc, nullptr);
  Vop::Mobile::ModelBasic* model = npc->getModel();
  ASSERT_NE(model, nullptr);
  ASSERT_FALSE(model->meshInfos().empty());
  struct Case {
    float distance;
    float alpha;
    bool visible;
  };
  // An NPC is measured 5.0 above its position.
  const Case cases[] = {{20.0f, 5.0f / 12.0f, true}, {460.0f, 0.0f, false}, {40.0f, 1.0f, true}};
  // The order of the cases matters: 460 hides the NPC, so the step to 40 brings it from alpha 0 to
  // 1 and leaves the forced update count of 2 that is checked after the loop.
  for (const Case& c : cases) {
    // The y of -5 cancels the 5.0 added for the measurement, which leaves the measured point at
    // height 0, so only z sets the distance.
    npc->setPos(Vector3(0.0f, -5.0f, c.distance));
    npc->updateAlpha();
    EXPECT_NEAR(npc->getAlpha(), c.alpha, 1e-4f) << c.distance;
    EXPECT_NEAR(model->meshInfos().front().diffuseAlpha, c.alpha, 1e-4f) << c.distance;
    EXPECT_EQ(model->isVisible(), c.visible) << c.distance;
  }
  EXPECT_EQ(npc->getForcedUpdateCount(), 2) << "faded in from nothing";
  npc->update();
  EXPECT_EQ(npc->getForcedUpdateCount(), 1);

  npc->setAlpha(0.0f, true, false);
  EXPECT_FALSE(model->isVisible());
  EXPECT_FLOAT_EQ(model->meshInfos().front().diffuseAlpha, 0.0f) << "updated at once";
  npc->setAlphaRate(0.5f);
  npc->setAlpha(0.8f, false, false);
  EXPECT_FLOAT_EQ(model->meshInfos().front().diffuseAlpha, 0.0f) << "not yet";
  npc->updateMaterial(false);
  EXPECT_FLOAT_EQ(model->meshInfos().front().diffuseAlpha, 0.4f) << "alpha x alphaRate";

  // A model whose animation is skipped this frame keeps its material under a forced update.
  model->enableUserFlags(16, true);
  // With the rate still 0.5 this alpha would give 0.3, so the 0.4 read next shows that the forced
  // update left the material alone.
  npc->setAlpha(0.6f, false, false);
  npc->updateMaterial(true);
  EXPECT_FLOAT_EQ(model->meshInfos().front().diffuseAlpha, 0.4f) << "skipped frame";
  npc->setAlpha(0.6f, false, false);
  npc->updateMaterial(false);
  EXPECT_FLOAT_EQ(model->meshInfos().front().diffuseAlpha, 0.3f) << "an unforced update still reaches it";
  model->enableUserFlags(16, false);
}

TEST_F(FieldObjectModelTest, NearNpcsAreDrawnAboveTheirNeighbours) {
  FieldNpc* npc = addNpc();
  ASSERT_NE(npc, nullptr);
  Vop::Mobile::ModelBasic* model = npc->getModel();
  ASSERT_NE(model, nullptr);
  // The priority is moved into 128-169 before SetupPriorityOffset, so that 140 is the default the
  // offsets are added to.
  model->setRenderPriority(140);
  npc->SetupPriorityOffset();
  struct Case {
    float distance;
    int priority;
  };
  // 37.5 from the eye: x = 0.25, offset 10; 60: x = 0.64, offset 6; 75 and beyond: the default.
  const Case cases[] = {{37.5f, 150}, {0.5f, 152}, {80.0f, 140}, {60.0f, 146}, {75.0f, 140}};
  for (const Case& c : cases) {
    npc->setPos(Vector3(0.0f, 0.0f, c.distance));
    npc->SetOfsRenderPriority();
    EXPECT_EQ(model->getRenderPriority(), c.priority) << c.distance;
  }
  npc->SetDefRenderPriority();
  EXPECT_EQ(model->getRenderPriority(), 140);

  // The sample's own priority lies outside 128-169: it is never moved.
  FieldNpc* other = addNpc();
  ASSERT_NE(other, nullptr);
  const int own = other->getModel()->getRenderPriority();
  ASSERT_TRUE(own < 128 || own > 169);
  other->setPos(Vector3(0.0f, 0.0f, 37.5f));
  other->SetOfsRenderPriority();
  EXPECT_EQ(other->getModel()->getRenderPriority(), own);
  EXPECT_EQ(other->GetRenderPriorityOffset(), 10);
}

// An object of no kind of its own: the base's model operations alone.
class PlainObject : public FieldObject {
public:
  PlainObject() : FieldObject(OBJECT_TYPE_PLAYER) {}
  void init(int) override {}
  void exit() override {}
};

TEST_F(FieldObjectModelTest, APlayerModelStartsWithOneMotionAndItsMotionMap) {
  PlainObject player;
  player.setScene(objects.get());
  ASSERT_TRUE(player.createPlayerModel(res->StartLoadNpc(148)));
  EXPECT_EQ(player.getModelKind(), 1);
  EXPECT_EQ(player.getMotionCount(), 1u);
  EXPECT_EQ(player.getPlayerMotionMap().size(), 64u);
  EXPECT_EQ(player.getCustomModel(), nullptr);
  struct Case {
    int index;
    bool any;
    int skeletal;
  };
  // Indexes run over the model's thirteen motions, not over the motion count of 1: 12 is the last
  // one found, while 13 and -1 are refused and leave skeletal at 0 and material at -1.
  const Case cases[] = {{0, true, 0}, {12, true, 12}, {13, false, 0}, {-1, false, 0}};
  for (const Case& c : cases) {
    FieldObject::Motion m;
    EXPECT_EQ(player.getMotionData(c.index, &m), c.any) << c.index;
    EXPECT_EQ(m.skeletal, c.skeletal) << c.index;
    EXPECT_EQ(m.material, -1) << c.index;
  }
  player.setSkeletalAnim(3);
  EXPECT_TRUE(player.getModel()->isCurrentSkeletalAnim(3)) << "a raw animation id plays";
  PlainObject none;
  none.setScene(objects.get());
  EXPECT_FALSE(none.createPlayerModel(FieldResManager::kSlotNpc + 19)) << "an empty slot";
}

TEST_F(FieldObjectModelTest, ASurfaceBuildsItsMotionsFromItsModelAndAnEmptySlotMakesNone) {
  const int slot = res->LoadObjectSurface(0);
  ASSERT_GE(slot, 0);
  const int id = objects->AddObjectSurface(std::make_unique<FieldObjectSurface>(), slot);
  FieldObject* surface = objects->GetObjectSurface(id);
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(surface->getModel(), nullptr);
  EXPECT_EQ(surface->getMotionCount(), 1u);

  // An NPC is made even from an empty slot. It simply has no model, so activating it attaches
  // nothing to the root.
  FieldNpc* none = objects->GetNpc(objects->AddNpc(std::make_unique<FieldNpc>(3), FieldResManager::kSlotNpc + 19));
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->hasModel()) << "an empty slot";
  none->setActive(true);
  EXPECT_FALSE(none->isAttached());
}

TEST_F(FieldObjectModelTest, AStepOnADustyFloorRaisesDustAtTheFirstBone) {
  struct Case {
    uint32_t floorSe;
    float distance;
    bool dust;
  };
  // The second case fails by distance alone, the third by floor alone: 77 still sounds but raises
  // no dust.
  const Case cases[] = {{FieldNpc::kDustFloorSE, 10.0f, true}, {FieldNpc::kDustFloorSE, 300.0f, false}, {77, 10.0f, false}};
  for (const Case& c : cases) {
    objects->floorSe = c.floorSe;
    std::vector<std::pair<int, int>> started;
    objects->SetBoneEffectHook([&](int effect, Vop::Mobile::ModelBasic&, int bone) { started.emplace_back(effect, bone); });
    // The sound store is shared by all NPCs, so it is cleared before each case and once more at
    // the end; otherwise the silent case could read the sound left by the one before.
    FieldNpc::ClearNpcSE();
    const int id = objects->AddNpc(std::make_unique<SteppingNpc>(148), res->StartLoadNpc(148));
    FieldNpc* npc = objects->GetNpc(id);
    ASSERT_NE(npc, nullptr);
    // Effects raised while the NPC was being added do not count; only the step made by setPos is
    // measured.
    started.clear();
    npc->setPos(Vector3(0.0f, 0.0f, c.distance));
    ASSERT_EQ(started.size(), c.dust ? 1u : 0u) << c.floorSe << " at " << c.distance;
    if (c.dust) {
      EXPECT_EQ(started[0], std::make_pair(FieldNpc::kDustEffect, 0));
    }
    EXPECT_EQ(FieldNpc::GetNpcSE(0).id, c.distance < FieldNpc::MOTION_WALK_SE_DIST ? c.floorSe : 0u)
        << "the step sound is heard within range";
    objects->DeleteNpc(id);
  }
  FieldNpc::ClearNpcSE();
}

}  // namespace
