// The visit pass per camera, the makers' node additions, cameras, frame buffers, and what a
// 3D sprite's draw sends to its program state.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Fixture3D.h"

namespace tovix2d::test {
namespace {

using VisitTest = Engine3DTest;

// Records the flag of every camera that drew it.
class RecordingNode : public Node {
public:
  static RecordingNode* create(unsigned short mask) {
    RecordingNode* n = createAutoreleased<RecordingNode>();
    n->setCameraMask(mask, false);
    return n;
  }
  // Adds one entry per drawing camera, so the list gives the cameras in draw order and a second
  // draw by the same one shows as a repeat. It reads the visiting camera and therefore works only
  // inside a visit pass.
  void draw(Renderer*, const Mat4&, std::uint32_t) override {
    drawnBy.push_back(Camera::getVisitingCamera()->getCameraFlagBits());
  }
  std::vector<unsigned short> drawnBy;
};

// Only logs the camera; the test sets mode and matrix from outside, so what the node does with
// them does not depend on Invoke.
class RecordingSlot : public UpdateSlot {
public:
  void Invoke() override { invokedBy.push_back(visitingCamera->getCameraFlagBits()); }
  std::vector<unsigned short> invokedBy;
};

// Answers with the fixed translation (7, 8, 9) whatever world matrix it is given, so finding that
// value in a mesh's last draw shows that the billboard's answer was used. The seen camera is a
// borrowed pointer, to be read only while the scene holds the camera.
class RecordingBillboard : public BillboardUpdater {
public:
  void Invoke(Mat4* out, const Camera* camera, const Mat4& world, const Mat4&) override {
    seenCamera = camera;
    seenWorld = world;
    *out = Mat4::translation(Vec3(7, 8, 9));
  }
  bool useDummyMatrix() const override { return dummy; }
  const Camera* seenCamera = nullptr;
  bool dummy = false;
  Mat4 seenWorld;
};

// The flag decides which node masks the camera matches, and the depth decides its turn among the
// scene's cameras. The returned pointer is for further setup by the test; the camera has already
// been added to the scene.
Camera* addCamera(Scene* scene, unsigned short flag, std::int8_t depth) {
  Camera* c = Camera::createPerspective(60.0f, 1.0f, 0.1f, 100.0f);
  c->setCameraFlagBits(flag);
  c->setDepth(depth);
  scene->addChild(c);
  return c;
}

TEST_F(VisitTest, ANodeIsReachedOnlyByCamerasWhoseFlagSharesABitWithItsMask) {
  // Depth order: flag 4 (depth -1), the default camera (flag 1, depth 0), flag 2 (depth 5).
  addCamera(scene, 2, 5);
  // Added after the flag 2 camera but with a lower depth, so the expected order {4, 2} for mask 6
  // can come only from the depth and not from the order of adding.
  addCamera(scene, 4, -1);
  struct Case {
    unsigned short mask;
    std::vector<unsigned short> drawnBy;
  };
  // Mask 6 is 4 | 2 and misses the default camera's bit 1, while 7 takes in all three. Mask 8
  // shares no bit with any of the cameras, and 0 has no bit to share.
  const std::vector<Case> cases = {
      {1, {1}}, {2, {2}}, {4, {4}}, {6, {4, 2}}, {7, {4, 1, 2}}, {8, {}}, {0, {}},
  };
  std::vector<RecordingNode*> nodes;
  for (const Case& c : cases) {
    nodes.push_back(RecordingNode::create(c.mask));
    scene->addChild(nodes.back());
  }
  frame();
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(nodes[i]->drawnBy, cases[i].drawnBy) << "mask " << cases[i].mask;
  // A child is visited whatever its parent's mask.
  RecordingNode* parent = RecordingNode::create(2);
  RecordingNode* child = RecordingNode::create(4);
  parent->addChild(child);
  // Set again after attaching, so the child's mask is 4 whatever addChild did with it, and differs
  // from its parent's 2.
  child->setCameraMask(4, false);
  scene->addChild(parent);
  frame();
  EXPECT_EQ(parent->drawnBy, std::vector<unsigned short>{2});
  EXPECT_EQ(child->drawnBy, std::vector<unsigned short>{4});
}

TEST_F(VisitTest, UpdateSlotsRunForMatchingCamerasAndSetTheTransform) {
  addCamera(scene, 2, 1);
  Node* node = Node::create();
  // Mask 3 matches the default camera at depth 0 and the flag 2 camera at depth 1, so the slot
  // runs twice in a frame, in that order.
  node->setCameraMask(2 | 1, false);
  node->setPosition3D(Vec3(1, 0, 0));
  auto slot = std::make_unique<RecordingSlot>();
  // The node takes ownership of the slot below, so the plain pointer is taken before the move and
  // is good only while the node keeps the slot.
  RecordingSlot* s = slot.get();
  s->mode = UpdateSlot::MODE_MATRIX;
  s->matrix = Mat4::translation(Vec3(0, 5, 0));
  node->connectUpdateSlot(std::move(slot));
  scene->addChild(node);
  frame();
  EXPECT_EQ(s->invokedBy, (std::vector<unsigned short>{1, 2}));
  // The slot's matrix is combined with the node's own position and does not replace it: (1, 0, 0)
  // and (0, 5, 0) give (1, 5, 0).
  EXPECT_EQ(node->getModelViewTransform().getTranslation(), Vec3(1, 5, 0));

  node->setCameraMask(2, false);
  s->invokedBy.clear();
  s->mode = UpdateSlot::MODE_ROTATION;
  // In rotation mode the first three matrix elements are read as the angles x, y and z. The matrix
  // is still the translation from above, whose first column is (1, 0, 0), so writing 90 here gives
  // (1, 90, 0).
  s->matrix.m[1] = 90.0f;
  frame();
  EXPECT_EQ(s->invokedBy, std::vector<unsigned short>{2});
  EXPECT_EQ(node->getRotation3D(), Vec3(1, 90, 0)) << "m[0] is still 1 from the identity";
}

TEST_F(VisitTest, ForceInvisibleSelfOnlyAndTheOverriddenParentTransform) {
  RecordingNode* parent = RecordingNode::create(1);
  RecordingNode* child = RecordingNode::create(1);
  parent->addChild(child);
  scene->addChild(parent);

  // Forcing a node invisible cuts off its whole branch, as the child's empty list shows, unlike
  // the self-only switch further down.
  parent->setForceInvisible(true);
  frame();
  EXPECT_TRUE(parent->drawnBy.empty());
  EXPECT_TRUE(child->drawnBy.empty());
  // A plain setVisible(false) made during the force does not outlive it: ending the force turns
  // the node visible again.
  parent->setVisible(false);
  parent->setForceInvisible(false);
  EXPECT_TRUE(parent->isVisible()) << "ending the force shows the node";

  parent->setVisible_selfOnly(false);
  frame();
  EXPECT_TRUE(parent->drawnBy.empty());
  // This is the child's first draw in the test, since the forced frame before skipped it along
  // with its parent.
  EXPECT_EQ(child->drawnBy.size(), 1u);

  // The guarded setter keeps the wish while forced, and ending the force grants it.
  parent->setVisibleSelfGuard(true);
  parent->setForceInvisible(true);
  parent->setVisibleGuarded(false);
  // The guarded request is only remembered here; isVisible keeps its old answer until the force
  // ends.
  EXPECT_TRUE(parent->isVisible());
  parent->setForceInvisible(false);
  EXPECT_FALSE(parent->isVisible());

  Node* mover = Node::create();
  mover->setPosition3D(Vec3(0, 0, 0));
  Node* holder = Node::create();
  holder->setPosition3D(Vec3(10, 0, 0));
  Node* follower = Node::create();
  follower->setPosition3D(Vec3(0, 1, 0));
  mover->setPosition3D(Vec3(0, 0, 3));
  holder->addChild(follower);
  scene->addChild(mover);
  scene->addChild(holder);
  frame();
  // The holder's (10, 0, 0) and the follower's own (0, 1, 0) add up to (10, 1, 0).
  EXPECT_EQ(follower->getModelViewTransform().getTranslation(), Vec3(10, 1, 0));
  follower->setOverrideParentTransform(mover);
  frame();
  // The mover's (0, 0, 3) now stands in for the holder's transform, so the 10 in x disappears
  // while the follower's own offset of 1 in y stays.
  EXPECT_EQ(follower->getModelViewTransform().getTranslation(), Vec3(0, 1, 3));
}

TEST_F(VisitTest, CamerasProjectLookAtAndGiveTheirViewportInPixels) {
  Camera* c = Camera::createPerspective(60.0f, 750.0f / 1334.0f, 1.0f, 100.0f);
  c->setPosition3D(Vec3(0, 0, 10));
  c->lookAt(Vec3(0, 0, 0));
  // In view space the camera looks along negative z, so a target 10 units ahead lies at z = -10.
  EXPECT_TRUE(near(c->getViewMatrix().transformPoint(Vec3(0, 0, 0)), Vec3(0, 0, -10)));
  const Vec3 centre = c->project(Vec3(0, 0, 0));
  // The looked-at point falls in the middle of the view, and half of 750 by 1334 is 375 by 667.
  EXPECT_NEAR(centre.x, 375.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 667.0f, 1e-2f);
  c->setPosition3D(Vec3(0, 10, 0));
  // Looking straight down makes the usual y axis parallel to the line of sight and useless as an
  // up direction, so negative z is given instead. A point one unit along it then appears one unit
  // up, at (0, 1, -10).
  c->lookAt(Vec3(0, 0, 0), Vec3(0, 0, -1));
  EXPECT_TRUE(near(c->getViewMatrix().transformPoint(Vec3(0, 0, -1)), Vec3(0, 1, -10)));

  Camera* ortho = Camera::createOrthographic(200.0f, 100.0f, 0.0f, 10.0f);
  EXPECT_EQ(ortho->getType(), Camera::Type::ORTHOGRAPHIC);
  // The box starts at the origin and is not centred on it, so its corner (200, 100) maps to (1,
  // 1). A z of 0 lies on the near plane and maps to -1.
  EXPECT_TRUE(near(ortho->getProjectionMatrix().transformPoint(Vec3(200, 100, 0)), Vec3(1, 1, -1)));

  // The viewport is held as fractions of the target. On the 750 by 1334 view, half the width is
  // 375 and a quarter of the height 333.5; once the 256 by 128 frame buffer is set, the same
  // fractions give 128 and 32.
  c->setViewport(Vec4(0.5f, 0.0f, 0.5f, 0.25f));
  const Vec4 px = c->getViewportInPixels();
  EXPECT_EQ(px, Vec4(375.0f, 0.0f, 375.0f, 333.5f));
  FrameBuffer* fb = FrameBuffer::create(0, 256, 128);
  c->setFrameBufferObject(fb);
  EXPECT_EQ(c->getViewportInPixels(), Vec4(128.0f, 0.0f, 128.0f, 32.0f));
}

// The view a camera keeps between asks follows every move: its own, its rotation, its parent's.
TEST_F(VisitTest, ACameraViewFollowsEveryMoveAfterItWasAsked) {
  // Hanging the camera below another node makes its view depend on a transform that is not its
  // own, which the last three moves change.
  Node* rig = Node::create();
  scene->addChild(rig);
  Camera* c = Camera::createPerspective(60.0f, 1.0f, 1.0f, 100.0f);
  rig->addChild(c);
  c->setPosition3D(Vec3(0, 0, 10));
  c->lookAt(Vec3(0, 0, 0));
  // Compares the kept view with an inverse worked out anew from the current world transform, so a
  // view left over from before a move cannot pass.
  const auto viewIsFresh = [c] { return c->getViewMatrix() == c->getNodeToWorldTransform().getInversed(); };
  EXPECT_TRUE(near(c->getViewMatrix().transformPoint(Vec3(0, 0, 0)), Vec3(0, 0, -10)));
  const struct {
    const char* move;
    std::function<void()> apply;
  } moves[] = {
      {"the camera moves", [c] { c->setPosition3D(Vec3(0, 0, 20)); }},
      {"the camera turns", [c] { c->lookAt(Vec3(5, 0, 0)); }},
      {"its parent moves", [rig] { rig->setPosition3D(Vec3(3, 4, 5)); }},
      {"its parent turns", [rig] { rig->setRotation3D(Vec3(0, 30, 0)); }},
      {"its parent scales", [rig] { rig->setScale(2.0f); }},
  };
  for (const auto& m : moves) {
    // Asking for the view before the move makes the camera hold one, and the copy preserves it.
    // Without this call the matrix might simply be computed for the first time after the move, and
    // a missed update would go unseen.
    const Mat4 before = c->getViewMatrix();
    m.apply();
    EXPECT_NE(c->getViewMatrix(), before) << m.move;
    EXPECT_TRUE(viewIsFresh()) << m.move;
    EXPECT_EQ(c->getViewProjectionMatrix(), c->getProjectionMatrix() * c->getViewMatrix()) << m.move;
  }
  c->setPosition3D(Vec3(0, 0, 10));
  // The rig is still moved, turned and scaled at this point, yet the origin comes out straight
  // ahead once the rig is reset. So lookAt takes its target in the space of the camera's parent,
  // not in world space.
  c->lookAt(Vec3(0, 0, 0));
  rig->setScale(1.0f);
  rig->setRotation3D(Vec3(0, 0, 0));
  rig->setPosition3D(Vec3(0, 0, 0));
  EXPECT_TRUE(near(c->getViewMatrix().transformPoint(Vec3(0, 0, 0)), Vec3(0, 0, -10))) << "and back again";
}

// The lights of a draw: enabled, sharing a bit with the mask, and in the node's scene; a node
// in no scene takes the lights that are in none either.
TEST_F(VisitTest, LightsForANodeAreTheEnabledOnesOfItsSceneInTheMask) {
  Node* holder = Node::create();
  scene->addChild(holder);
  Node* node = Node::create();
  holder->addChild(node);
  DirectionLight* sun = DirectionLight::create(Vec3(0, -1, 0), Color3B(255, 0, 0));
  // Both this light and the disabled one below carry flag 2, so only the enabled state can tell
  // them apart under mask 2.
  sun->setLightFlagBits(2);
  AmbientLight* off = AmbientLight::create(Color3B(0, 255, 0));
  off->setLightFlagBits(2);
  off->setEnabled(false);
  AmbientLight* flag4 = AmbientLight::create(Color3B(0, 0, 255));
  flag4->setLightFlagBits(4);
  holder->addChild(sun);
  scene->addChild(off);
  scene->addChild(flag4);
  Scene* other = Scene::create();
  // The test enters this scene, and the loose node below, by hand instead of running them, and so
  // has to pair each with the onExit calls at the end.
  other->onEnter();
  AmbientLight* elsewhere = AmbientLight::create(Color3B(9, 9, 9));
  elsewhere->setLightFlagBits(2);
  other->addChild(elsewhere);
  Node* loose = Node::create();
  loose->onEnter();
  AmbientLight* looseLight = AmbientLight::create(Color3B(7, 7, 7));
  looseLight->setLightFlagBits(2);
  loose->addChild(looseLight);
  // Neither in a scene nor related to the loose node, yet it is expected to take that node's
  // light, because both belong to no scene. A null node is treated the same way.
  Node* alone = Node::create();

  const struct {
    const char* what;
    const Node* node;
    unsigned int mask;
    std::vector<BaseLight*> lights;
  } cases[] = {
      {"mask 2 in the scene", node, 2, {sun}},
      {"every flag in the scene", node, 0xFFFFFFFFu, {sun, flag4}},
      {"mask 4 in the scene", node, 4, {flag4}},
      {"no flag", node, 0, {}},
      {"the other scene", other, 2, {elsewhere}},
      {"a node in no scene", alone, 2, {looseLight}},
      {"no node", nullptr, 2, {looseLight}},
  };
  // Starts with stale entries so that the comparison shows the list being replaced and not
  // appended to, even when the result is empty, as for mask 0.
  std::vector<BaseLight*> into{flag4, flag4, flag4};
  for (const auto& c : cases) {
    EXPECT_EQ(BaseLight::lightsFor(c.node, c.mask), c.lights) << c.what;
    BaseLight::lightsFor(c.node, c.mask, &into);
    EXPECT_EQ(into, c.lights) << c.what << ", into a list held before";
  }
  loose->onExit();
  other->onExit();
}

TEST_F(VisitTest, FrameBuffersHoldTargetsAndSkipTheClearWhenMarked) {
  FrameBuffer* fb = FrameBuffer::create(0, 64, 32);
  ASSERT_NE(fb, nullptr);
  // A size of zero in one direction is enough for creation to give null.
  EXPECT_EQ(FrameBuffer::create(0, 0, 32), nullptr);
  RenderTarget* colour = RenderTarget::create(64, 32, Texture2D::PixelFormat::RGB888);
  ASSERT_TRUE(fb->attachRenderTarget(colour));
  EXPECT_FALSE(fb->attachRenderTarget(RenderTarget::create(32, 32))) << "a target of another size";
  // The refused 32 by 32 target has not displaced the earlier one: the width is still 64 and the
  // format still RGB888.
  EXPECT_EQ(fb->getRenderTarget()->getTexture()->getPixelsWide(), 64);
  EXPECT_EQ(fb->getRenderTarget()->getTexture()->getPixelFormat(), Texture2D::PixelFormat::RGB888);
  ASSERT_TRUE(fb->attachDepthStencilTarget(RenderTargetDepthStencil::create(64, 32)));

  Camera* c = addCamera(scene, 2, 1);
  c->setFrameBufferObject(fb);
  frame();
  // The buffer is cleared once in a frame through the camera that holds it. The count then stays
  // at 1 for the marked frame and reaches 2 when the mark is gone.
  EXPECT_EQ(fb->getClearCount(), 1u);
  fb->setNeverClear(true);
  frame();
  EXPECT_EQ(fb->getClearCount(), 1u);
  fb->setNeverClear(false);
  frame();
  EXPECT_EQ(fb->getClearCount(), 2u);
}

TEST_F(VisitTest, ProgramStatesKeepTheLastValuePerUniformAndTheDefinitionList) {
  GLProgram* program = GLProgram::create("p", {"u_a", "u_b"});
  GLProgramState* state = GLProgramState::create(program);
  state->setUniformFloat("u_a", 1.0f);
  state->setUniformFloat("u_a", 2.5f);
  state->setUniformVec3("u_b", Vec3(1, 2, 3));
  // A uniform the program does not declare is still stored and can be read back; hasUniform looks
  // at the program's declarations, which is why it says false for this name below.
  state->setUniformInt("u_undeclared", 4);
  ASSERT_NE(state->getUniform<float>("u_a"), nullptr);
  EXPECT_EQ(*state->getUniform<float>("u_a"), 2.5f);
  // The typed getter gives null when the held value has another type and does not convert it.
  EXPECT_EQ(state->getUniform<int>("u_a"), nullptr) << "the last value is a float";
  EXPECT_EQ(*state->getUniform<Vec3>("u_b"), Vec3(1, 2, 3));
  EXPECT_EQ(*state->getUniform<int>("u_undeclared"), 4);
  EXPECT_EQ(state->getUniformValue("u_never"), nullptr);
  EXPECT_TRUE(state->hasUniform("u_b"));
  EXPECT_FALSE(state->hasUniform("u_undeclared"));
  // Counts the sets and not the names: two for u_a, one for u_b and one for the undeclared
  // uniform.
  EXPECT_EQ(state->getSendCount(), 4u);

  GLProgram::addExtraDefine("FOG_OFF");
  // Adding an entry a second time changes nothing, so the list below holds it once; each entry
  // ends with a semicolon, the last one too.
  GLProgram::addExtraDefine("FOG_OFF");
  GLProgram::addExtraDefine("MIPMAP_BIAS_OFS 0.500000");
  EXPECT_EQ(GLProgram::getExtraDefines(), "FOG_OFF;MIPMAP_BIAS_OFS 0.500000;");
  EXPECT_EQ(GLProgram::create("q", {})->getDefines(), "FOG_OFF;MIPMAP_BIAS_OFS 0.500000;");
  // An entry with a value is removed by its name alone, the part before the space.
  GLProgram::deleteExtraDefine("MIPMAP_BIAS_OFS");
  EXPECT_EQ(GLProgram::getExtraDefines(), "FOG_OFF;");
  EXPECT_EQ(program->getDefines(), "") << "a program keeps the definitions it was built with";
  GLProgram::addExtraDefine("RIM_LIGHT_OFF");
  GLProgram::addExtraDefine("LIGHT_OFF");
  // The match has to cover the whole name. A plain text search would also find LIGHT_OFF at the
  // end of RIM_LIGHT_OFF and leave a broken entry behind.
  GLProgram::deleteExtraDefine("LIGHT_OFF");
  EXPECT_EQ(GLProgram::getExtraDefines(), "FOG_OFF;RIM_LIGHT_OFF;") << "a name inside another entry stays";

  Material* m = Material::createWithGLStateProgram(state);
  Technique* shadow = Technique::create("shadow");
  shadow->addPass(Pass::create(GLProgramState::create(program)));
  shadow->setCameraFlag(4);
  m->addTechnique(shadow);
  // The material's first technique is called "normal" and serves cameras for which no other
  // technique is flagged. One shared bit selects the flagged one, so 4 | 1 picks the shadow
  // technique.
  EXPECT_EQ(m->getTechniqueForCamera(1)->getName(), "normal");
  EXPECT_EQ(m->getTechniqueForCamera(4 | 1), shadow);
  EXPECT_EQ(m->getTechniqueByName("normal")->getPassByIndex(1), nullptr);
}

// A slot looked up once sets the same value a set by name does, and holds nothing until it is
// set; slots stay valid as more are made and in a clone, and one from nowhere sets nothing.
TEST_F(VisitTest, UniformSlotsSetWhatNamesSetAndStayValid) {
  GLProgramState* state = GLProgramState::create(GLProgram::create("p", {"u_a"}));
  const GLProgramState::Slot a = state->getUniformSlot("u_a");
  EXPECT_EQ(state->getUniformValue("u_a"), nullptr) << "a slot alone holds no value";
  EXPECT_EQ(state->getUniformCount(), 0u);
  state->setUniformFloat(a, 1.5f);
  // Keeps the address of the value while forty more uniforms are added, so storage that moved its
  // values as it grew would fail the comparison below.
  const GLProgramState::Value* held = state->getUniformValue("u_a");
  for (int i = 0; i < 40; ++i) state->setUniformInt("u_more" + std::to_string(i), i);
  EXPECT_EQ(state->getUniformSlot("u_a").index, a.index);
  EXPECT_EQ(state->getUniformValue("u_a"), held) << "a value read back stays where it is";
  state->setUniformFloat("u_a", 2.0f);
  EXPECT_EQ(*state->getUniform<float>("u_a"), 2.0f) << "by name reaches the slot's value";
  const float table[3] = {1, 2, 3};
  const GLProgramState::Slot t = state->getUniformSlot("u_table");
  state->setUniformFloatv(t, table, 3);
  // A shorter array replaces the longer one as a whole, so two floats remain and no third is left
  // from the first set.
  state->setUniformFloatv(t, table, 2);
  EXPECT_EQ(*state->getUniform<std::vector<float>>("u_table"), (std::vector<float>{1, 2}));
  // The names are u_a, the forty u_more ones and u_table, 42 in all. The sets are two for u_a,
  // forty for the integers and two for the table, 44 in all.
  EXPECT_EQ(state->getUniformCount(), 42u);
  EXPECT_EQ(state->getSendCount(), 44u);
  state->setUniformInt(GLProgramState::Slot{1000}, 1);
  EXPECT_EQ(state->getSendCount(), 44u) << "a slot the state never gave sets nothing";

  GLProgramState* copy = state->clone();
  // The slot came from the original state and is used on the clone: indexes carry over, while the
  // values are separate from then on.
  copy->setUniformFloat(a, 3.0f);
  EXPECT_EQ(*copy->getUniform<float>("u_a"), 3.0f);
  EXPECT_EQ(*state->getUniform<float>("u_a"), 2.0f);
  EXPECT_EQ(copy->getUniformCount(), 42u);
}

// A draw uniform's kept slot is the slot of its name, whether the name was asked first or not,
// and stays so in a clone.
TEST_F(VisitTest, DrawSlotsAreTheSlotsOfTheirNames) {
  using U = GLProgramState::DrawUniform;
  GLProgramState* state = GLProgramState::create(GLProgram::create("p", {"u_MVMatrix"}));
  // Asked by name before any draw slot, so that the later getDrawSlot has to find this slot and
  // not make a second one for the same name.
  const GLProgramState::Slot early = state->getUniformSlot("u_PMatrix");
  // The loop relies on the enumerators running from 0 without gaps and on COUNT coming last; a new
  // draw uniform placed before COUNT is covered without a change here.
  for (std::size_t i = 0; i < static_cast<std::size_t>(U::COUNT); ++i) {
    const U u = static_cast<U>(i);
    const std::string& name = GLProgramState::drawUniformName(u);
    const GLProgramState::Slot kept = state->getDrawSlot(u);
    EXPECT_EQ(kept.index, state->getUniformSlot(name).index) << name;
    EXPECT_EQ(state->getDrawSlot(u).index, kept.index) << name;
    state->setUniformFloat(kept, static_cast<float>(i));
    ASSERT_NE(state->getUniform<float>(name), nullptr) << name;
    EXPECT_EQ(*state->getUniform<float>(name), static_cast<float>(i)) << name;
  }
  EXPECT_EQ(state->getDrawSlot(U::P_MATRIX).index, early.index) << "a name asked first keeps its slot";
  EXPECT_EQ(GLProgramState::drawUniformName(U::DIR_LIGHT_DIRECTION), "u_DirLightSourceDirection");
  GLProgramState* copy = state->clone();
  copy->setUniformFloat(copy->getDrawSlot(U::COLOR), 42.0f);
  EXPECT_EQ(*copy->getUniform<float>("u_color"), 42.0f);
  // The loop stored each uniform's own number, and COLOR is number 3. Reading 3 here shows that
  // neither a later uniform nor the clone's 42 was written into its slot.
  EXPECT_EQ(*state->getUniform<float>("u_color"), 3.0f);
}

TEST_F(VisitTest, ASpriteDrawSendsItsMatricesLightsAndAsksItsBillboard) {
  writeFile("3D/two.c3b", skinnedModel().bytes());
  Sprite3D* sprite = Sprite3D::create("3D/two.c3b");
  ASSERT_NE(sprite, nullptr);
  // Without bit 1 the default camera passes the sprite by, so the draw counts below come from the
  // flag 2 camera alone.
  sprite->setCameraMask(2);
  sprite->setLightMask(2);
  Camera* c = addCamera(scene, 2, 1);
  c->setPosition3D(Vec3(0, 1, 10));
  c->lookAt(Vec3(0, 1, 0));
  scene->addChild(sprite);
  DirectionLight* sun = DirectionLight::create(Vec3(0, -1, 0), Color3B(255, 0, 0));
  sun->setLightFlagBits(2);
  AmbientLight* unlit = AmbientLight::create(Color3B(0, 255, 0));
  unlit->setLightFlagBits(1);
  scene->addChild(sun);
  scene->addChild(unlit);
  frame();
  Mesh* mesh = sprite->getMeshByIndex(0);
  EXPECT_EQ(mesh->getDrawCount(), 1u);
  EXPECT_EQ(mesh->getLastDrawCameraFlag(), 2);
  const GLProgramState* state = mesh->getGLProgramState();
  const Mat4* mvp = state->getUniform<Mat4>("u_MVPMatrix");
  ASSERT_NE(mvp, nullptr);
  // The comparison is exact, so the grouping matters: view times world first, then projection.
  // Float products grouped another way may differ in their last digits.
  EXPECT_EQ(*mvp, c->getProjectionMatrix() * (c->getViewMatrix() * sprite->getModelViewTransform()));
  ASSERT_NE(state->getUniform<Vec3>("u_DirLightSourceColor"), nullptr);
  // Colour bytes are sent scaled to the range 0 to 1, so 255 arrives as 1.
  EXPECT_EQ(*state->getUniform<Vec3>("u_DirLightSourceColor"), Vec3(1, 0, 0));
  EXPECT_EQ(state->getUniform<Vec3>("u_AmbientLightSourceColor"), nullptr) << "light flag 1 is not in mask 2";

  // Looking away, a culled sprite is not drawn; without culling it is.
  c->lookAt(Vec3(0, 1, 20));
  frame();
  EXPECT_EQ(mesh->getDrawCount(), 1u);
  // The count of draws stayed at 1 while this one rose, so the sprite was reached by the camera
  // and left out by culling, not by its mask.
  EXPECT_EQ(sprite->getCulledCount(), 1u);
  sprite->setCullingEnabled(false);
  auto billboard = std::make_unique<RecordingBillboard>();
  // The sprite owns the updater after the move, so this pointer is taken first; the test uses it
  // to read what was seen and to switch the dummy palette on.
  RecordingBillboard* b = billboard.get();
  sprite->connectBillboardUpater(std::move(billboard));
  frame();
  EXPECT_EQ(mesh->getDrawCount(), 2u);
  EXPECT_EQ(b->seenCamera, c);
  // The updater is handed the sprite's own transform, while the mesh is drawn with what the
  // updater wrote in its place.
  EXPECT_EQ(b->seenWorld, sprite->getModelViewTransform());
  EXPECT_EQ(mesh->getLastDrawTransform().getTranslation(), Vec3(7, 8, 9));

  // Move the tip bone off its bind pose: the real palette shows it, the dummy one does not.
  sprite->getSkeleton()->getBoneByName("tip")->setOriPose(Mat4::translation(Vec3(0, 4, 0)));
  // The new original pose is taken up by the bone through this reset, before the next frame builds
  // the palette.
  sprite->getSkeleton()->getBoneByName("tip")->resetPose();
  frame();
  // A bone takes 12 floats, three rows of four. Adding 12 skips the first bone, 4 skips the second
  // bone's x row, and 3 reaches the last column, its shift in y. The number is copied because the
  // next frame writes the palette anew.
  const float tipRowY = (*state->getUniform<std::vector<float>>("u_matrixPalette"))[12 + 4 + 3];
  EXPECT_FLOAT_EQ(tipRowY, 3.0f);
  b->dummy = true;
  frame();
  const std::vector<float>& dummy = *state->getUniform<std::vector<float>>("u_matrixPalette");
  // Two bones of 12 floats each. The second one is now an identity, although the tip bone is still
  // off its bind pose.
  ASSERT_EQ(dummy.size(), 24u);
  EXPECT_EQ(std::vector<float>(dummy.begin() + 12, dummy.end()),
            (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}));
}

TEST_F(VisitTest, ParticleSystemsKeepTheirState) {
  ParticleSystem3D* p = ParticleSystem3D::create();
  p->addEmitter("spark", 30.0f, 1.0f, 0.5f);
  scene->addChild(p);
  EXPECT_TRUE(p->isEnded()) << "not started";
  p->startParticleSystem();
  frames(15);
  EXPECT_EQ(p->getState(), ParticleSystem3D::State::RUNNING);
  // Fifteen frames make half a second, so a frame is a thirtieth of a second and a rate of 30
  // gives one particle a frame.
  EXPECT_NEAR(p->getTimeElapsedSinceStart(), 0.5f, 1e-4f);
  EXPECT_EQ(p->getAliveParticleCount(), 14u) << "one a frame, the oldest just gone";
  EXPECT_FALSE(p->isEnded());
  // Brings the total to 46 frames, about 1.53 seconds, which is past the 1 second of emission plus
  // the 0.5 seconds the last particle lives.
  frames(31);
  EXPECT_EQ(p->getAliveParticleCount(), 0u);
  EXPECT_TRUE(p->isEnded());
  p->startParticleSystem();
  frame();
  // Taking the emitters away ends a system that has just been restarted, without waiting for its
  // time to run out.
  p->removeAllEmitter();
  EXPECT_TRUE(p->isEnded());
  p->setRenderPriority("glow", 5);
  // Without a name the priority goes to all emitters: it replaces the 5 set for "glow" and also
  // answers for a name that was not set before.
  p->setRenderPriority(2147483647);
  EXPECT_EQ(p->getRenderPriority("glow"), 2147483647);
  EXPECT_EQ(p->getRenderPriority("other"), 2147483647);
  EXPECT_EQ(ParticleSystem3D::create("3D/effect/none.pu", "3D/effect/none.material"), nullptr);
}

}  // namespace
}  // namespace tovix2d::test
