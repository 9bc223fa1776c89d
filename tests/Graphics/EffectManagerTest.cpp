/*
 * Checks EffectManager from its handle table down to the transforms of single effects. A start
 * call such as setWorldEffect takes one of 64 slots, makes a particle or model effect and returns
 * its handle, counted from 1, or -1 when it fails. The manager's update runs the frame commands of
 * the effect's record and lets go of effects that deleteEffect has ended. Constraint callbacks
 * place and turn an effect by bone, node or camera; several tests call them directly with a camera
 * position. Records have to be set before the effect that reads them starts.
 */
#include "Graphics/EffectManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "App/StaticInstance.h"
#include "BattleView/BattleMain.h"
#include "BoxModel.h"
#include "Graphics/EffectConstraint.h"
#include "Graphics/EffectParam.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/MathMatrix.h"
#include "Mobile/RenderNodeMobile.h"
#include "Mobile/SpecConfig.h"
#include "romgen/EffectParamWriter.h"
#include "Tarno/Field/FieldMain.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/math/Quaternion.h"

namespace {

using Vop::Mobile::ModelBasic;

// The fixture writes effect files for these two ids alone: 20 gets a .pu script and plays as a
// particle system, 5 gets a box model and plays as a model effect.
constexpr int kParticle = 20;
constexpr int kModel = 5;

std::string folder(int id) {
  char b[32];
  std::snprintf(b, sizeof b, "3D/effect/efc_%03d", id);
  return b;
}

class EffectManagerTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    char pu[16];
    std::snprintf(pu, sizeof pu, "EFC_%03d.pu", kParticle);
    writeFile(folder(kParticle) + "/" + pu, "system s {}");
    writeFile(folder(kParticle) + "/EFC_m020.material", "");
    // The first box is the model of effect kModel; the second, in the default folder, is the
    // monster that the bone tests attach effects to.
    boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); }, folder(kModel), "efc_005");
    boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); });
    manager = std::make_unique<EffectManager>();
  }
  void TearDown() override {
    // The manager goes first, since its effects may still hang on the monster and use the
    // resources released below. The cached animations go too, so that none reaches the next test.
    manager.reset();
    EffectParam::Release();
    StaticInstance::mFieldMain.reset();
    StaticInstance::mBattleMain.reset();
    if (monster != nullptr) monster->cleanup();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  // Puts the given records in place of the ones before, which lets a test change a record between
  // two starts.
  void records(const romgen::EffectParamWriter& w) {
    const std::vector<unsigned char> bytes = w.bytes();
    ASSERT_TRUE(EffectParam::SetArchive(bytes.data(), bytes.size()));
  }
  int startParticle() { return manager->setWorldEffect(kParticle, scene, 0, 0, 0, nullptr); }

  std::unique_ptr<EffectManager> manager;
  ModelBasic* monster = nullptr;
};

TEST_F(EffectManagerTest, HandlesCountUpPastDeletedOnesAndWrap) {
  EXPECT_EQ(startParticle(), 1);
  EXPECT_EQ(startParticle(), 2);
  EXPECT_EQ(startParticle(), 3);
  // The search goes on from the slot after the last one handed out, so the freed slot 2 is passed
  // over until the search has come round past 64.
  manager->deleteEffect(2);
  EXPECT_TRUE(manager->isEffectEnd(2));
  EXPECT_EQ(startParticle(), 4);
  for (int expected = 5; expected <= 64; ++expected) ASSERT_EQ(startParticle(), expected);
  EXPECT_EQ(startParticle(), 2) << "the search wraps to the freed slot";
  // The slot just before the hint is searched too.
  manager->deleteEffect(2);
  // Slot 2 is the only free one and the search now begins at 3, so it has to go the whole way
  // round to find it.
  EXPECT_EQ(startParticle(), 2);
}

TEST_F(EffectManagerTest, FullTableAnswersNoneThenTheFreedSlot) {
  for (int i = 1; i <= 64; ++i) ASSERT_EQ(startParticle(), i);
  EXPECT_EQ(startParticle(), -1);
  manager->deleteEffect(10);
  EXPECT_EQ(startParticle(), 10);
  // The clean-up of the deleted effect happens in update, after its slot has been given away
  // again; it must not take the new effect in slot 10 with it.
  manager->update(0, nullptr, nullptr);
  EXPECT_EQ(manager->getEffectId(10), kParticle);
  // The hint stood past 10 when the table was full; the failed start sent it back to 1.
  EXPECT_EQ(startParticle(), -1);
  manager->deleteEffect(40);
  manager->deleteEffect(3);
  // Slots 3 and 40 are both free; from 1 the search meets 3 first.
  EXPECT_EQ(startParticle(), 3);
}

TEST_F(EffectManagerTest, BadHandlesAnswerTheirDefaults) {
  // -1 and 0 lie below the table, 65 just past its end, and 7 is a valid slot with nothing in it.
  for (int h : {-1, 0, 7, 65}) {
    EXPECT_TRUE(manager->isEffectEnd(h));
    EXPECT_EQ(manager->getEffectStepFrame(h), 1.0f);
    EXPECT_EQ(manager->getEffectAlpha(h), 1.0f);
    EXPECT_EQ(manager->getEffectId(h), 0);
    EXPECT_EQ(manager->getEffectTotalFrame(h), std::make_pair(false, 0));
    manager->setEffectScale(h, 2);  // nothing, no crash
    manager->deleteEffect(h);
  }
  EXPECT_EQ(manager->setWorldEffect(kParticle, nullptr, 0, 0, 0, nullptr), -1) << "no parent";
}

TEST_F(EffectManagerTest, FailedStartsGiveTheirReferenceBack) {
  // Settings but no model: the resources take the id, yet no effect can be made of it.
  for (int id = 100; id < 140; ++id) writeFile(folder(id) + "/efc_" + std::to_string(id) + ".json", "{}");
  for (int id = 100; id < 140; ++id) EXPECT_EQ(manager->setWorldEffect(id, scene, 0, 0, 0, nullptr), -1);
  // -1 means the resources no longer know the id. A start that kept its reference would leave an
  // entry here, and forty of them could leave no room for the load below.
  for (int id = 100; id < 140; ++id) EXPECT_EQ(manager->resources().getResId(id), -1) << id;
  EXPECT_TRUE(manager->loadRes(kModel));
}

TEST_F(EffectManagerTest, ModelEffectHoldsItsReferenceUntilTheNextUpdateAfterDelete) {
  const int h = manager->setWorldEffect(kModel, scene, 1, 2, 3, nullptr);
  ASSERT_EQ(h, 1);
  EXPECT_EQ(manager->getEffectTranslate(h), Vop::Mobile::Vector3(1, 2, 3));
  EXPECT_EQ(manager->resources().refCount(kModel), 1);
  EXPECT_TRUE(manager->getEffectTotalFrame(h).first);
  // The delete ends the effect but leaves its reference; the next update gives it back, and with
  // the count at 0 the resource is dropped.
  manager->deleteEffect(h);
  EXPECT_EQ(manager->resources().refCount(kModel), 1);
  manager->update(0, nullptr, nullptr);
  EXPECT_EQ(manager->resources().getResId(kModel), -1);
}

TEST_F(EffectManagerTest, AttachOutsideTheTablePlaysOnTheModelsNode) {
  monster = ModelBasic::create(*StaticInstance::mResourceMgr, Resource::MONSTER, boxmodel::kFolder, "m_box");
  ASSERT_NE(monster, nullptr);
  monster->retain();
  // One value on each side of the attach table; both fall back to the model's own node rather than
  // fail.
  for (int attach : {0, 6}) {
    const int h = manager->setBoneEffectFromAttach(kParticle, monster, attach, nullptr);
    ASSERT_GT(h, 0);
    EXPECT_EQ(manager->handle(h)->getEffectNode()->getParent(), monster);
  }
  EXPECT_EQ(manager->setBoneEffectFromAttach(kParticle, nullptr, 1, nullptr), -1);
  // The manager lets go of its effects while the model they stand on is still there.
  manager.reset();
  monster->release();
}

TEST_F(EffectManagerTest, BoneEffectWithoutTurnFlagsIsAPureTranslation) {
  monster = ModelBasic::create(*StaticInstance::mResourceMgr, Resource::MONSTER, boxmodel::kFolder, "m_box");
  ASSERT_NE(monster, nullptr);
  monster->retain();
  const int h = manager->setBoneEffectFromName(kParticle, monster, "head", nullptr);
  ASSERT_GT(h, 0);
  auto* slot = dynamic_cast<BoneConstraintCallback*>(manager->handle(h)->getPtrUpdateSlot());
  ASSERT_NE(slot, nullptr) << "a named bone of the model gets a bone constraint";
  slot->apply({0, 0, 10});
  EXPECT_EQ(slot->mode, tovix2d::UpdateSlot::MODE_MATRIX);
  // Indices 0, 5 and 10 are the diagonal of the rotation part, so the two loops together ask for
  // the identity.
  for (int i : {0, 5, 10}) EXPECT_NEAR(slot->matrix.m[i], 1.0f, 1e-5f);
  for (int i : {1, 2, 4, 6, 8, 9}) EXPECT_NEAR(slot->matrix.m[i], 0.0f, 1e-5f);
  // A name the model lacks still starts the effect, but on the model's node and so with a node
  // constraint.
  const int none = manager->setBoneEffectFromName(kParticle, monster, "no_such_bone", nullptr);
  EXPECT_NE(dynamic_cast<NodeConstraintCallback*>(manager->handle(none)->getPtrUpdateSlot()), nullptr);
  manager.reset();
  monster->release();
}

// Five effects stand on their bone unturned; every other one turns its place with the turn
// toward the camera.
TEST_F(EffectManagerTest, UnrotatedBoneEffectsKeepTheBonesPlace) {
  monster = ModelBasic::create(*StaticInstance::mResourceMgr, Resource::MONSTER, boxmodel::kFolder, "m_box");
  ASSERT_NE(monster, nullptr);
  monster->retain();
  const int bone = monster->getBonesIndex("head");
  ASSERT_GE(bone, 0);
  const tovix2d::Vec3 at = monster->getBoneWorldMtrixFromIndex(bone).getTranslation();
  // A bone at the origin would stay put under any turn, and the two kinds of effect could not be
  // told apart.
  ASSERT_NE(at, tovix2d::Vec3(0, 0, 0));
  struct Case {
    int id;
    bool unrotated;
  };
  for (const Case& c : {Case{16, true}, Case{17, true}, Case{91, true}, Case{205, true}, Case{208, true},
                        Case{15, false}, Case{18, false}, Case{90, false}, Case{206, false}, Case{kParticle, false}}) {
    EXPECT_EQ(BoneConstraintCallback::isUnrotatedId(c.id), c.unrotated) << c.id;
    BoneConstraintCallback slot(monster, nullptr, bone, true, true, BoneConstraintCallback::isUnrotatedId(c.id),
                                nullptr);
    slot.apply({10, 10, 0});  // above and to the side: turned in pitch and yaw
    const tovix2d::Mat4& m = slot.matrix;
    // The matrix is stored by columns, so this multiplies its 3 x 3 part with the bone's place. A
    // turned effect has the result in its translation, elements 12 to 14; an unturned one has the
    // bone's place itself.
    const tovix2d::Vec3 turned(m.m[0] * at.x + m.m[4] * at.y + m.m[8] * at.z,
                               m.m[1] * at.x + m.m[5] * at.y + m.m[9] * at.z,
                               m.m[2] * at.x + m.m[6] * at.y + m.m[10] * at.z);
    ASSERT_GT((turned - at).length(), 1e-3f) << "the turn moves the place";
    const tovix2d::Vec3 expected = c.unrotated ? at : turned;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.m[12 + i], (&expected.x)[i], 1e-4f) << c.id << " " << i;
  }
  // The turn is toward the camera as seen from the model's own place.
  monster->setPosition3D({10, 0, 0});
  BoneConstraintCallback ahead(monster, nullptr, bone, false, true, false, nullptr);
  // Seen from the model at x 10 the camera lies along +Z, which needs no turn. Taken from the
  // origin, (10, 0, 10) would give a yaw of 45 degrees.
  ahead.apply({10, 0, 10});
  EXPECT_NEAR(ahead.matrix.m[0], 1.0f, 1e-5f) << "the camera straight ahead: no turn";
  EXPECT_NEAR(ahead.matrix.m[8], 0.0f, 1e-5f);
  monster->release();
}

// A node effect turns by the camera's direction less the direction its node already faces.
TEST_F(EffectManagerTest, NodeEffectsTurnTheRestOfTheWayToTheCamera) {
  const auto degrees = [](float y, float x) { return std::atan2(y, x) * 57.29578f; };
  struct Case {
    const char* what;
    tovix2d::Vec3 targetRotation, camera;
    bool pitch, yaw;
  };
  // A camera at (10, 0, 0) asks for a yaw of atan2(10, 0) = 90 degrees, one at (0, 10, 10) for a
  // pitch of atan2(-10, 10) = -45. What the target already has is taken off: a target facing 90
  // with the camera at yaw 0 leaves -90.
  const Case cases[] = {
      {"a camera to the side", {0, 0, 0}, {10, 0, 0}, false, true},
      {"a node turned aside", {0, 90, 0}, {0, 0, 10}, false, true},
      {"a camera above", {0, 0, 0}, {0, 10, 10}, true, false},
      {"a node tipped", {30, 0, 0}, {0, 0, 10}, true, false},
      {"no turn asked", {30, 90, 0}, {10, 10, 0}, false, false},
  };
  for (const Case& c : cases) {
    tovix2d::RefPtr<tovix2d::Node> target(tovix2d::Node::create());
    tovix2d::RefPtr<tovix2d::Node> effect(tovix2d::Node::create());
    target->setRotation3D(c.targetRotation);
    NodeConstraintCallback slot(target.get(), effect.get(), c.pitch, c.yaw, nullptr);
    slot.apply(c.camera);
    const tovix2d::Mat4& w = target->getNodeToParentTransform();
    const tovix2d::Vec3 z(w.m[8], w.m[9], w.m[10]);
    const float pitch = degrees(-c.camera.y, std::hypot(c.camera.x, c.camera.z)) - degrees(-z.y, std::hypot(z.x, z.z));
    const float yaw = degrees(c.camera.x, c.camera.z) - degrees(z.x, z.z);
    EXPECT_EQ(slot.mode, tovix2d::UpdateSlot::MODE_ROTATION) << c.what;
    // In rotation mode the first three elements hold the pitch, yaw and roll in degrees, not part
    // of a matrix.
    EXPECT_NEAR(slot.matrix.m[0], c.pitch ? pitch : 0.0f, 1e-2f) << c.what;
    EXPECT_NEAR(slot.matrix.m[1], c.yaw ? yaw : 0.0f, 1e-2f) << c.what;
    EXPECT_EQ(slot.matrix.m[2], 0.0f) << c.what;
  }
}

TEST_F(EffectManagerTest, TheParticleScaleLeavesModelEffectsAlone) {
  const int model = manager->setWorldEffect(kModel, scene, 0, 0, 0, nullptr);
  const int particle = startParticle();
  ASSERT_GT(model, 0);
  ASSERT_GT(particle, 0);
  manager->setEffectScaleParticle(model, 3.0f);
  manager->setEffectScaleParticle(particle, 3.0f);
  EXPECT_FLOAT_EQ(manager->handle(model)->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(manager->handle(particle)->getScale(), 3.0f);
}

TEST_F(EffectManagerTest, ParticleScaleIsRelativeToItsOwnScale) {
  auto h = ParticleEffectHandle::create(kParticle, scene, 1);
  ASSERT_NE(h->system(), nullptr);
  h->setScale(2.0f);
  EXPECT_FLOAT_EQ(h->system()->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(h->system()->getScaleZ(), 2.0f);
  EXPECT_FLOAT_EQ(h->getScale(), 2.0f);
  h->ReleaseParticle();
  EXPECT_EQ(h->getScale(), 0.0f);
  EXPECT_TRUE(h->isEnd()) << "without a system the effect has ended";
  // No files were written for id 77, so the handle is made but has no system.
  auto missing = ParticleEffectHandle::create(77, scene, 1);
  EXPECT_EQ(missing->system(), nullptr);
  EXPECT_TRUE(missing->isEnd());
}

TEST_F(EffectManagerTest, ModelEffectResumesAtTheStepLastSetAndTruncatesItsFrame) {
  const int h = manager->setWorldEffect(kModel, scene, 0, 0, 0, nullptr);
  ASSERT_GT(h, 0);
  auto* e = dynamic_cast<ModelEffectHandle*>(manager->handle(h));
  ASSERT_NE(e, nullptr);
  e->setStepFrame(0.5f);
  // Pausing sets the model's step to 0 while the handle keeps 0.5, which is how the resume knows
  // the step to go back to.
  e->pause(true);
  EXPECT_EQ(e->model()->getCurrentSkeletalAnimStepFrame(), 0.0f);
  e->pause(false);
  EXPECT_EQ(e->getStepFrame(), 0.5f);
  EXPECT_EQ(e->model()->getCurrentSkeletalAnimStepFrame(), 0.5f) << "the model plays on at the step last set";
  e->setStepFrame(1.0f);
  e->setFrame(12.7f);
  EXPECT_EQ(e->getFrame(), 12);
  e->setLoop(true);
  EXPECT_FALSE(e->isEnd());
  e->setAlpha(0.4f);
  EXPECT_FLOAT_EQ(e->getAlpha(), 0.4f);
}

TEST_F(EffectManagerTest, ParameterQueriesReadTheRecord) {
  romgen::EffectParamWriter w;
  romgen::EffectParamWriter::Record r;
  r.type = 0;
  w.set(1, r);
  r.type = 2;
  r.attr = 0x0c;
  w.set(2, r);
  r.type = 3;  // the last attach point
  r.attr = 1;
  w.set(4, r);
  r.type = 4;  // past the attach points
  r.attr = 0;
  w.set(5, r);
  records(w);
  // The attach point is the type less 1, so type 2 gives 1 and type 3 gives 2. Types 0 and 4 lie
  // outside the attach points and give -1, and an id without a record, here 3, gives 255 for both
  // attach and type.
  struct Case {
    int id;
    int attach;
    int type;
    unsigned attr;
  } cases[] = {{1, -1, 0, 0}, {2, 1, 2, 0x0c}, {3, 255, 255, 0}, {4, 2, 3, 1}, {5, -1, 4, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(EffectManager::getEffectParamAttach(c.id), c.attach) << c.id;
    EXPECT_EQ(EffectManager::getEffectParamType(c.id), c.type) << c.id;
    EXPECT_EQ(EffectManager::getEffectParamAttr(c.id), c.attr) << c.id;
  }
}

TEST_F(EffectManagerTest, GotoCommandFiresOnItsFrame) {
  romgen::EffectParamWriter w;
  romgen::EffectParamWriter::Record r;
  r.attr = 1;  // loops
  // A command is a frame, a kind and a parameter: on frame 0, kind 4 jumps to frame 25.
  r.commands = {{0, 4, 25}};
  w.set(kModel, r);
  records(w);
  const int h = manager->setWorldEffect(kModel, scene, 0, 0, 0, nullptr);
  ASSERT_GT(h, 0);
  EXPECT_EQ(manager->getEffectFrame(h), 0);
  manager->update(0, nullptr, nullptr);
  EXPECT_EQ(manager->getEffectFrame(h), 25);
  EXPECT_FALSE(manager->isEffectEnd(h)) << "a looping effect never ends";
  manager->deleteEffect(h);

  // Only the first eight commands of a record are read: a ninth on the same frame never fires.
  r.commands.assign(8, {99, 0, 0});
  // The eight before it sit on frame 99, which this effect does not reach here, so a jump to 25
  // could come only from this ninth one.
  r.commands.push_back({0, 4, 25});
  w.set(kModel, r);
  records(w);
  const int late = manager->setWorldEffect(kModel, scene, 0, 0, 0, nullptr);
  ASSERT_GT(late, 0);
  manager->update(0, nullptr, nullptr);
  EXPECT_EQ(manager->getEffectFrame(late), 0);
}

TEST_F(EffectManagerTest, SoundCommandFiresOnlyOnItsFrame) {
  romgen::EffectParamWriter w;
  romgen::EffectParamWriter::Record r;
  r.attr = 1;
  r.commands = {{10, 3, 0x1000001}};
  w.set(kModel, r);
  records(w);
  struct Fired {
    int handle;
    uint32_t param;
  };
  std::vector<Fired> fired;
  // Beside the built-in sound command, which plays nothing without the game's sound player.
  manager->addFrameCommand(3, [&fired](EffectManager*, int h, const MOTPRM_FRMPRM* e) {
    fired.push_back({h, e->param});
  });
  const int h = manager->setWorldEffect(kModel, scene, 0, 0, 0, nullptr);
  ASSERT_GT(h, 0);
  manager->update(0, nullptr, nullptr);
  EXPECT_TRUE(fired.empty()) << "frame 0";
  manager->setEffectFrame(h, 10);
  manager->update(0, nullptr, nullptr);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].handle, h);
  EXPECT_EQ(fired[0].param, 0x1000001u);
  manager->resetFrameCommand();
  manager->update(0, nullptr, nullptr);
  EXPECT_EQ(fired.size(), 1u) << "reset drops the added command";
}

// Each registered kind fires on the first entry of its kind on the frame only, in registration order.
TEST_F(EffectManagerTest, FrameCommandsMatchFrameAndKindAndFireOnce) {
  romgen::EffectParamWriter w;
  romgen::EffectParamWriter::Record r;
  r.attr = 1;
  // On frame 0 kind 7 has two entries, of which only the first, 11, fires. The entry with 44
  // belongs to frame 1.
  r.commands = {{0, 7, 11}, {0, 7, 22}, {0, 8, 33}, {1, 8, 44}};
  w.set(kModel, r);
  records(w);
  std::vector<std::pair<int, uint32_t>> fired;
  // Kind 8 is registered first, so 33 is expected before 11 although the record lists kind 7
  // first.
  for (unsigned short kind : {8, 7})
    manager->addFrameCommand(kind, [&fired, kind](EffectManager*, int, const MOTPRM_FRMPRM* e) {
      fired.emplace_back(kind, e->param);
    });
  ASSERT_GT(manager->setWorldEffect(kModel, scene, 0, 0, 0, nullptr), 0);
  manager->update(0, nullptr, nullptr);
  const std::vector<std::pair<int, uint32_t>> expected = {{8, 33}, {7, 11}};
  EXPECT_EQ(fired, expected);
}

TEST_F(EffectManagerTest, LoopAndTurnFollowTheRecord) {
  romgen::EffectParamWriter w;
  romgen::EffectParamWriter::Record r;
  r.attr = 1;
  w.set(kModel, r);
  records(w);
  const int looped = manager->setWorldEffect(kModel, scene, 0, 0, 0, nullptr);
  ASSERT_GT(looped, 0);
  EXPECT_TRUE(static_cast<ModelEffectHandle*>(manager->handle(looped))->model()->isLoop());
  r.attr = 2;  // the battle's size bit, no loop
  w.set(kModel, r);
  records(w);
  const int once = manager->setWorldEffect(kModel, scene, 0, 0, 0, nullptr);
  ASSERT_GT(once, 0);
  EXPECT_FALSE(static_cast<ModelEffectHandle*>(manager->handle(once))->model()->isLoop());
  manager->setEffectRotateY(once, 0.5f);
  const tovix2d::Vec3 turn = static_cast<ModelEffectHandle*>(manager->handle(once))->model()->getRotation3D();
  EXPECT_EQ(turn.x, 0.0f);
  EXPECT_NE(turn.y, 0.0f);
  EXPECT_EQ(turn.z, 0.0f);
}

TEST_F(EffectManagerTest, MapChangeDeletesOnlyTheMarkedEffects) {
  for (int i = 1; i <= 3; ++i) ASSERT_EQ(startParticle(), i);
  manager->setDelEffectChangeMap(2, true);
  manager->setDelEffectChangeMap(3, true);
  // The mark can be taken back: the last call for handle 3 counts, so only handle 2 goes.
  manager->setDelEffectChangeMap(3, false);
  manager->releaseEffectMapChange();
  EXPECT_FALSE(manager->isEffectEnd(1));
  EXPECT_TRUE(manager->isEffectEnd(2));
  EXPECT_FALSE(manager->isEffectEnd(3));
}

TEST_F(EffectManagerTest, CameraEffectRestoresTheCullingSwitch) {
  // The start turns the global switch off while it makes the effect, so a switch that was on has
  // to be on again after it.
  ASSERT_TRUE(Vop::SpecConfig::IsEnableCullingSprite3D());
  EXPECT_GT(manager->setCameraEffect(kParticle, 5.0f, scene, nullptr), 0);
  EXPECT_TRUE(Vop::SpecConfig::IsEnableCullingSprite3D());
  // Models made during a camera start are never culled; others keep the switch.
  const int camera = manager->setCameraEffect(kModel, 5.0f, scene, nullptr);
  const int world = manager->setWorldEffect(kModel, scene, 0, 0, 0, nullptr);
  ASSERT_GT(camera, 0);
  ASSERT_GT(world, 0);
  EXPECT_FALSE(static_cast<ModelEffectHandle*>(manager->handle(camera))->model()->isCullingEnabled());
  EXPECT_TRUE(static_cast<ModelEffectHandle*>(manager->handle(world))->model()->isCullingEnabled());
}

TEST_F(EffectManagerTest, ParticleHandleStoresAlphaAndScalesFromItsOwnScale) {
  const int h = startParticle();
  auto* ps = dynamic_cast<ParticleEffectHandle*>(manager->handle(h));
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->system()->getRenderPriority("any"), 2147483647) << "no settings file";
  manager->setEffectAlpha(h, 0.3f);
  EXPECT_FLOAT_EQ(manager->getEffectAlpha(h), 0.3f);
  manager->setEffectScale(h, 2);
  EXPECT_FLOAT_EQ(ps->getScale(), 2.0f);
  manager->setEffectStepFrame(h, 0.5f);
  manager->pauseEffect(h, true);
  EXPECT_EQ(ps->system()->getState(), tovix2d::ParticleSystem3D::State::PAUSE);
  manager->pauseEffect(h, false);
  EXPECT_EQ(ps->system()->getState(), tovix2d::ParticleSystem3D::State::RUNNING);
}

TEST_F(EffectManagerTest, CameraEffectStandsInFrontOfTheCameraUntilSkipped) {
  std::unique_ptr<Vop::Mobile::Base::CameraBase> camera(Vop::Mobile::Base::CameraBase::Create(45, 1, 1, 100));
  camera->SetPosition({0, 0, 10});
  camera->SetTarget({0, 0, 0});
  camera->Update(0);
  const int h = manager->setCameraEffect(kModel, 5.0f, scene, camera.get());
  ASSERT_GT(h, 0);
  tovix2d::UpdateSlot* slot = manager->handle(h)->getPtrUpdateSlot();
  ASSERT_NE(slot, nullptr);
  slot->Invoke();
  EXPECT_EQ(slot->mode, tovix2d::UpdateSlot::MODE_MATRIX);
  // The camera looks down -Z from z 10, so 5 in front of it is 10 - 5 = 5.
  EXPECT_NEAR(slot->matrix.m[12], 0.0f, 1e-4f);
  EXPECT_NEAR(slot->matrix.m[13], 0.0f, 1e-4f);
  EXPECT_NEAR(slot->matrix.m[14], 5.0f, 1e-4f) << "5 in front of the eye at z 10";

  manager->setUpdateSkipFlag(h, true);
  // With the flag set the slot leaves its matrix alone, so the move to z 20 shows only after the
  // flag is cleared, as 20 - 5 = 15.
  camera->SetPosition({0, 0, 20});
  camera->Update(0);
  slot->Invoke();
  EXPECT_NEAR(slot->matrix.m[14], 5.0f, 1e-4f) << "a skipped effect keeps its place";
  manager->setUpdateSkipFlag(h, false);
  slot->Invoke();
  EXPECT_NEAR(slot->matrix.m[14], 15.0f, 1e-4f);
}

// A camera looking down by 45 degrees tips a pitch-turning camera effect by that angle about X;
// a turned effect still stands at the eye.
TEST_F(EffectManagerTest, CameraEffectTurnsAfterItIsPlacedAtTheEye) {
  std::unique_ptr<Vop::Mobile::Base::CameraBase> camera(Vop::Mobile::Base::CameraBase::Create(45, 1, 1, 100));
  camera->SetPosition({0, 10, 10});
  camera->SetTarget({0, 0, 0});
  camera->Update(0);
  tovix2d::RefPtr<tovix2d::Node> effect(tovix2d::Node::create());
  // The offset of zero puts the effect at the eye itself, which leaves the rotation part to be
  // compared on its own.
  CameraConstraintCallback slot(camera.get(), effect.get(), Vop::Mobile::Vector3(0, 0, 0), nullptr, true, false, nullptr);
  slot.Invoke();
  Vop::Mobile::Matrix44 r;
  const Vop::Mobile::Vector3 axis(1, 0, 0);
  // The eye is 10 up and 10 back, so it looks down by atan2(10, 10) = 45 degrees.
  Vop::Mobile::Math::MTX44RotAxisDeg(&r, &axis, 45.0f);
  for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(slot.matrix.m[i], r.m[i], 1e-4f) << i;
  EXPECT_NEAR(slot.matrix.m[13], 10.0f, 1e-4f) << "at the eye";

  // Turned in yaw, it still stands at the eye: the turn comes after the place.
  camera->SetPosition({10, 0, 0});
  camera->Update(0);
  CameraConstraintCallback turning(camera.get(), effect.get(), Vop::Mobile::Vector3(0, 0, 0), nullptr, false, true,
                                   nullptr);
  turning.Invoke();
  EXPECT_NEAR(turning.matrix.m[12], 10.0f, 1e-4f);
  EXPECT_NEAR(turning.matrix.m[14], 0.0f, 1e-4f);
  // Element 8 is the sine of the yaw, near 1 or -1 for a quarter turn; either direction passes.
  EXPECT_GT(std::abs(turning.matrix.m[8]), 0.5f) << "turned a quarter";
}

TEST_F(EffectManagerTest, WorldEffectWithoutTurnFlagsCarriesNoRotation) {
  const int h = startParticle();
  tovix2d::UpdateSlot* slot = manager->handle(h)->getPtrUpdateSlot();
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->mode, tovix2d::UpdateSlot::MODE_NONE) << "applied only with a start camera";
  // No camera was given at the start, so nothing has applied the slot yet. The direct call shows
  // that the mode becomes a rotation with both angles 0.
  static_cast<NodeConstraintCallback*>(slot)->apply({3, 4, 5});
  EXPECT_EQ(slot->mode, tovix2d::UpdateSlot::MODE_ROTATION);
  EXPECT_EQ(slot->matrix.m[0], 0.0f);
  EXPECT_EQ(slot->matrix.m[1], 0.0f);
}

TEST_F(EffectManagerTest, NodeParticleInFieldDemoKeepsItsRotation) {
  romgen::EffectParamWriter w;
  // With 0x0c in its record the particle turns in pitch and in yaw, as the checks after the demo
  // show.
  w.set(kParticle, {0x0c, 0, {}});
  records(w);
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  const int h = startParticle();
  auto* ps = dynamic_cast<tovix2d::ParticleSystem3D*>(manager->handle(h)->getEffectNode());
  ASSERT_NE(ps, nullptr);
  auto* slot = static_cast<NodeConstraintCallback*>(manager->handle(h)->getPtrUpdateSlot());
  ASSERT_NE(slot, nullptr);

  ps->setRotation3D({7, 8, 9});
  StaticInstance::mFieldMain->ChangeDemo_Title();
  slot->apply({0, 10, 10});
  EXPECT_EQ(ps->getRotation3D(), tovix2d::Vec3(7, 8, 9)) << "a demo frames its own shots";
  EXPECT_EQ(slot->mode, tovix2d::UpdateSlot::MODE_ROTATION);
  EXPECT_EQ(slot->matrix.m[0], 0.0f);
  EXPECT_EQ(slot->matrix.m[1], 0.0f);

  StaticInstance::mFieldMain->ForceExit();
  slot->apply({0, 10, 10});
  // The camera is as far above as in front: atan2(-10, 10) = -45 degrees of pitch and no yaw. The
  // particle's own rotation and the slot's angles must agree.
  EXPECT_NEAR(ps->getRotation3D().x, -45.0f, 1e-3f) << "turned up toward a camera above and in front";
  EXPECT_NEAR(slot->matrix.m[0], -45.0f, 1e-3f);
  EXPECT_NEAR(ps->getRotation3D().y, 0.0f, 1e-3f);
  // A camera off to the side turns it about Y toward the camera.
  slot->apply({10, 0, 0});
  EXPECT_NEAR(ps->getRotation3D().y, 90.0f, 1e-3f);
  EXPECT_NEAR(slot->matrix.m[1], 90.0f, 1e-3f);
}

TEST_F(EffectManagerTest, CameraParticleTurnsWithTheCamera) {
  std::unique_ptr<Vop::Mobile::Base::CameraBase> camera(Vop::Mobile::Base::CameraBase::Create(45, 1, 1, 100));
  camera->SetPosition({10, 0, 0});
  camera->SetTarget({0, 0, 0});
  camera->Update(0);
  const int h = manager->setCameraEffect(kParticle, 5.0f, scene, camera.get());
  ASSERT_GT(h, 0);
  auto* ps = dynamic_cast<tovix2d::ParticleSystem3D*>(manager->handle(h)->getEffectNode());
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(ps->isFitCamera());
  EXPECT_FALSE(manager->handle(h)->isKeepLocal());
  EXPECT_EQ(ps->getTextureFolder(), "3D/effect/Textures/");
  tovix2d::UpdateSlot* slot = manager->handle(h)->getPtrUpdateSlot();
  ASSERT_NE(slot, nullptr);
  // The slot moves and turns the particle node directly and leaves its mode alone, so the results
  // are read from the node.
  const auto modeBefore = slot->mode;
  slot->Invoke();
  EXPECT_EQ(slot->mode, modeBefore) << "a particle system places itself";
  const tovix2d::Vec3 at = ps->getPosition3D();
  // The eye is at x 10 and looks toward the origin, so 5 in front of it is x 5.
  EXPECT_NEAR(at.x, 5.0f, 1e-4f);
  EXPECT_NEAR(at.z, 0.0f, 1e-4f);
  ASSERT_TRUE(ps->isRotationQuat());
  // The system's forward axis is the camera's: from the eye toward its target.
  const tovix2d::Vec3 forward = ps->getRotationQuat().rotate({0, 0, -1});
  EXPECT_NEAR(forward.x, -1.0f, 1e-4f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
  // One unit ahead of x 5 along -X is x 4, which holds only if the quaternion goes into the node's
  // transform.
  const tovix2d::Vec3 moved = ps->getNodeToParentTransform().transformPoint(tovix2d::Vec3(0, 0, -1));
  EXPECT_NEAR(moved.x, 4.0f, 1e-4f) << "the transform turns with the quaternion";
  // Setting Euler angles drops the quaternion; the system's forward axis is -Z again.
  ps->setRotation3D({0, 0, 0});
  EXPECT_FALSE(ps->isRotationQuat());
  EXPECT_NEAR(ps->getNodeToParentTransform().transformPoint(tovix2d::Vec3(0, 0, -1)).z, -1.0f, 1e-4f);
}

// The roots re-scan the parent's 3D sprites: they see it with the effect, then without.
TEST_F(EffectManagerTest, ReleasedModelEffectIsShownToTheRenderRoots) {
  enum Owner { FIELD, BATTLE };
  for (Owner owner : {FIELD, BATTLE}) {
    SCOPED_TRACE(owner == FIELD ? "field" : "battle");
    tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> root = Vop::Mobile::RenderNodeMobile::Create();
    scene->addChild(root);
    ModelBasic* model =
        ModelBasic::create(*StaticInstance::mResourceMgr, Resource::MONSTER, boxmodel::kFolder, "m_box");
    ASSERT_NE(model, nullptr);
    // Attached before the callbacks are set, so this step leaves no entry in seen.
    root->Attach(model);
    std::vector<std::string> seen;
    // An entry holds the child count at the moment of the call, which tells whether the effect was
    // still on the model.
    auto record = [&seen](const char* what) {
      return [&seen, what](Vop::RenderNode&, tovix2d::Sprite3D& s) {
        seen.push_back(std::string(what) + " " + std::to_string(s.getChildrenCount()));
      };
    };
    root->SetAttachAndDetachCallback(record("attach"), record("detach"), false);
    // One round goes through the field's root and the other through the battle's; only one of the
    // two statics exists at a time.
    if (owner == FIELD) {
      StaticInstance::mFieldMain = std::make_unique<FieldMain>();
      StaticInstance::mFieldMain->SetGfxRoot(root);
    } else {
      StaticInstance::mBattleMain = std::make_unique<BattleMain>();
      StaticInstance::mBattleMain->SetGfxRoot(root);
    }
    const std::size_t before = model->getChildrenCount();
    // Attach point 0 lies outside the table, so the effect becomes a child of the model itself and
    // the count goes up by 1.
    const int h = manager->setBoneEffectFromAttach(kModel, model, 0, nullptr);
    ASSERT_GT(h, 0);
    ASSERT_EQ(model->getChildrenCount(), before + 1);
    // The removal happens in update, which shows the model to the root as detached with the effect
    // still on it, then as attached without it.
    manager->deleteEffect(h);
    manager->update(0, nullptr, nullptr);
    const std::vector<std::string> expected = {"detach " + std::to_string(before + 1),
                                               "attach " + std::to_string(before)};
    EXPECT_EQ(seen, expected);
    StaticInstance::mFieldMain.reset();
    StaticInstance::mBattleMain.reset();
    // The callbacks refer to seen, which ends with this round, so they are cleared before the
    // clean-up can call them.
    root->SetAttachAndDetachCallback(nullptr, nullptr, false);
    model->cleanup();
    root->removeFromParent();
  }
}

}  // namespace
