/*
 * Drives the one shared shadow map through its life with receivers and casters, and reads back
 * what it wrote into the GL program states of a box model. SetUp puts the map into the scene
 * before a test takes a sprite from box(). Receivers get their uniforms when they are made, while
 * later changes of bias, colour or light reach them in update(), which a test calls directly or
 * through frame(). The map sits in a static pointer, so TearDown has to clear it or the next test
 * would be handed the old instance.
 */
#include "Tovix2dEx/ShadowMapping.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BoxModel.h"
#include "EngineFixture.h"
#include "TestPaths.h"
#include "tovix2d/renderer/Material.h"

namespace {

using Tovix2dEx::ShadowMapping;

// The flag 4 given here is the camera bit that the caster tests look for in techniques and sprite
// masks. The buffer is described as an ordinary black-cleared RGBA target, and
// rewriteForDepthTexture() turns that description into the one for a depth map.
Tovix2dEx::CameraWithFrameBuffer::CreationParameter lightCamera() {
  Tovix2dEx::FrameBuffer::CreationParameter fb(0, 2048, 2048, tovix2d::Texture2D::PixelFormat::RGBA8888, true,
                                               tovix2d::Color4F(0, 0, 0, 1));
  return {Tovix2dEx::Projection::Orthographic, 4, 2048.0f, 2048.0f, -4000.0f, 4000.0f, -40, fb.rewriteForDepthTexture()};
}

class ShadowMappingTest : public Tovix2dEx::test::EngineTest {
protected:
  // The base SetUp comes first because the file writing and the scene used here belong to the
  // fixture. The shader and the model are written before retainOrNew() and box() ask for them by
  // relative name.
  void SetUp() override {
    EngineTest::SetUp();
    std::ifstream in(std::filesystem::path(testpaths::sourceDir()) / "data/sample/files/Shaders/ShadowCaster.glsl");
    writeFile("Shaders/ShadowCaster.glsl", std::string(std::istreambuf_iterator<char>(in), {}));
    boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); });
    shadow = ShadowMapping::retainOrNew("Shaders/ShadowCaster.glsl", "shadow_technique",
                                        ShadowMapping::DepthAccuracy::High, 128, 16, lightCamera());
    // The order of the names matters: light matrix, map sampler, depth bias, colour. The tests
    // that rename a uniform pass the same four positions again.
    shadow->setUniformName({"u_light_vpmatrix", "u_shadow_map_sampler", "u_shadow_depth_bias", "u_shadow_color"});
    scene->addChild(shadow.get());
  }
  // Sprites are cleaned up and dropped while the shadow map still exists, then the map leaves the
  // scene, and the engine goes last. Both the member and the static pointer must be cleared, since
  // either one would keep the instance alive into the next test.
  void TearDown() override {
    for (auto& m : models) m->cleanup();
    models.clear();
    shadow->removeFromParent();
    shadow = nullptr;
    ShadowMapping::s_shadow_mapping = nullptr;
    EngineTest::TearDown();
  }
  // The vector holds a reference to the sprite until TearDown, so a test may keep the returned
  // reference without adding the sprite to the scene. The reference is to the sprite itself, so it
  // stays valid when a later call makes the vector grow.
  tovix2d::Sprite3D& box() {
    models.emplace_back(tovix2d::Sprite3D::create(std::string(boxmodel::kFolder) + "/m_box.c3b"));
    return *models.back();
  }
  // Each name comparison adds 0 or 1, so a technique added twice shows up as 2 instead of being
  // hidden by a lookup that stops at the first match.
  static std::size_t casterTechniques(const tovix2d::Mesh& mesh) {
    std::size_t n = 0;
    for (std::size_t t = 0; t < mesh.getMaterial()->getTechniqueCount(); ++t) {
      n += mesh.getMaterial()->getTechniqueByIndex(t)->getName() == "shadow_technique";
    }
    return n;
  }
  // Reads the first state alone, so the receiver must have at least one. The result points to the
  // stored value, and callers read it anew after each update.
  static const float* bias(const ShadowMapping::Receiver& r) {
    return r.states().front()->getUniform<float>("u_shadow_depth_bias");
  }

  tovix2d::RefPtr<ShadowMapping> shadow;
  std::vector<tovix2d::RefPtr<tovix2d::Sprite3D>> models;
};

// The second call asks for another shader, technique and accuracy and still gets the first
// instance back, so the arguments of a later call have no effect while an instance exists.
TEST_F(ShadowMappingTest, RetainOrNewKeepsOneInstance) {
  tovix2d::RefPtr<ShadowMapping> again = ShadowMapping::retainOrNew("none.glsl", "other",
                                                                    ShadowMapping::DepthAccuracy::Low, 1, 1, lightCamera());
  EXPECT_EQ(again, shadow);
  EXPECT_EQ(shadow->lightCamera().getCameraFlagBits(), 4);
  EXPECT_EQ(shadow->lightCamera().frameBuffer().getWidth(), 2048);
}

TEST_F(ShadowMappingTest, TheStaticCasterIsTheSkinnedOneWithoutItsFirstLine) {
  ASSERT_TRUE(shadow->isLoaded());
  const tovix2d::GLProgram& skinned = *shadow->casterProgram(true);
  const tovix2d::GLProgram& plain = *shadow->casterProgram(false);
  // rfind with position 0 can match at the start alone, which makes this a prefix test.
  EXPECT_EQ(skinned.getVertexSource().rfind(
                "#define SKELETAL_ANIMATION\n#define SHADOW_MAP_VERTEX_SHADER\n#define DEPTH_ACCURACY_HIGH\n", 0),
            0u);
  // 27 is the length of the first line with its line break: 8 characters for the word define with
  // its sign and space, 18 for SKELETAL_ANIMATION and 1 for the break. The rest must be identical,
  // so the two caster programs differ in skinning alone.
  EXPECT_EQ(plain.getVertexSource(), skinned.getVertexSource().substr(27));
  EXPECT_EQ(plain.getFragmentSource(), skinned.getFragmentSource().substr(27));
}

// The technique is added twice on purpose: the second call must find the first one and leave the
// count at 1. Deleting then has to undo both effects, the technique on the meshes and bit 4 in the
// sprite's mask.
TEST_F(ShadowMappingTest, CastersGetOneTechniqueBoundToTheLightFlag) {
  tovix2d::Sprite3D& sprite = box();
  shadow->addCasterTechnique(sprite, {});
  shadow->addCasterTechnique(sprite, {});
  for (const auto& mesh : sprite.getMeshes()) {
    EXPECT_EQ(casterTechniques(*mesh), 1u) << mesh->getName();
    tovix2d::Technique* t = mesh->getMaterial()->getTechniqueForCamera(4);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getName(), "shadow_technique");
    // With front faces culled the map holds the depth of the back faces, which keeps lit front
    // faces from shadowing themselves.
    EXPECT_EQ(t->getPassByIndex(0)->getStateBlock().cullFaceSide, tovix2d::RenderState::CullFaceSide::FRONT);
    EXPECT_EQ(t->getPassByIndex(0)->getStateBlock().depthFunction, tovix2d::RenderState::DepthFunction::LESS);
    EXPECT_TRUE(t->getPassByIndex(0)->getStateBlock().depthWrite);
    // The program follows the mesh and not the sprite: a mesh with a skin gets the skinned caster,
    // one without gets the static caster.
    EXPECT_EQ(t->getPassByIndex(0)->getGLProgramState()->getGLProgram(), shadow->casterProgram(mesh->getSkin() != nullptr));
  }
  EXPECT_TRUE(sprite.getCameraMask() & 4);
  // A caster that also receives gets the uniforms on its own materials, not on its caster passes.
  tovix2d::RefPtr<ShadowMapping::Receiver> r = shadow->receive(sprite, {});
  ASSERT_FALSE(r->states().empty());
  for (const auto& state : r->states()) {
    EXPECT_NE(state->getGLProgram(), shadow->casterProgram(true));
    EXPECT_NE(state->getGLProgram(), shadow->casterProgram(false));
  }
  shadow->deleteCasterTechnique(sprite);
  for (const auto& mesh : sprite.getMeshes()) EXPECT_EQ(casterTechniques(*mesh), 0u);
  EXPECT_FALSE(sprite.getCameraMask() & 4);
}

// The mask belongs to the whole sprite while the filter judges meshes, so one refused mesh is
// enough to take bit 4 away: 5 becomes 1. The empty filter differs between the two calls, as it
// accepts the sprite in setCameraMask() and does nothing in clearCameraMask().
TEST_F(ShadowMappingTest, AFilterRejectingOneMeshTakesTheLightFlagAway) {
  tovix2d::Sprite3D& sprite = box();
  sprite.setCameraMask(1 | 4, false);
  const std::string first = sprite.getMeshes().front()->getName();
  shadow->setCameraMask(sprite, [&](const tovix2d::Mesh& m) { return m.getName() != first; }, true);
  EXPECT_EQ(sprite.getCameraMask(), 1);
  shadow->setCameraMask(sprite, {}, true);
  EXPECT_EQ(sprite.getCameraMask(), 1 | 4);
  shadow->clearCameraMask(sprite, {});
  EXPECT_EQ(sprite.getCameraMask(), 1 | 4) << "an empty filter changes nothing";
  shadow->clearCameraMask(sprite, [](const tovix2d::Mesh&) { return false; });
  EXPECT_EQ(sprite.getCameraMask(), 1);
}

TEST_F(ShadowMappingTest, AReleasedReceiverLeavesTheShadowAtTheNextUpdate) {
  tovix2d::Sprite3D& sprite = box();
  shadow->receiveAndSetUserObject(sprite, {});
  ASSERT_EQ(shadow->receiverCount(), 1u);
  // The sprite's user object holds the receiver, and this second reference lets the test release
  // the two holders one after the other.
  tovix2d::RefPtr<ShadowMapping::Receiver> receiver(static_cast<ShadowMapping::Receiver*>(sprite.getUserObject()));
  ASSERT_FALSE(receiver->states().empty());
  EXPECT_FLOAT_EQ(*bias(*receiver), 0.001f) << "sent at once";
  EXPECT_NE(receiver->states().front()->getUniform<tovix2d::RefPtr<tovix2d::Texture2D>>("u_shadow_map_sampler"),
            nullptr);
  sprite.setUserObject(nullptr);
  shadow->update(0.0f);
  EXPECT_EQ(shadow->receiverCount(), 1u) << "the test still holds it";
  tovix2d::GLProgramState* state = receiver->states().front().get();
  // The state is read after its receiver has gone, so it needs a reference of its own.
  tovix2d::RefPtr<tovix2d::GLProgramState> keep(state);
  receiver = nullptr;
  shadow->update(0.0f);
  EXPECT_EQ(shadow->receiverCount(), 0u);
  // Releasing the receiver writes nothing by itself; the next update notices it. It then sends a
  // bias of 10000, far beyond any depth difference in the map, so the comparison finds no shadow
  // on the model.
  EXPECT_FLOAT_EQ(*state->getUniform<float>("u_shadow_depth_bias"), 10000.0f);
}

TEST_F(ShadowMappingTest, AnUnchangedBiasIsNotSentAgain) {
  tovix2d::RefPtr<ShadowMapping::Receiver> r = shadow->receive(box(), {});
  tovix2d::GLProgramState& state = *r->states().front();
  shadow->setDepthBias(0.002f);
  shadow->update(0.0f);
  EXPECT_FLOAT_EQ(*bias(*r), 0.002f);
  // Writing -1 straight into the state plants a marker that the map knows nothing of. If it is
  // still there after an update, the bias was not sent again.
  state.setUniformFloat("u_shadow_depth_bias", -1.0f);
  shadow->setDepthBias(0.002f);
  shadow->update(0.0f);
  EXPECT_FLOAT_EQ(*bias(*r), -1.0f) << "nothing changed, nothing sent";
  shadow->lightCamera().setPosition3D(tovix2d::Vec3(10, 900, 5));
  shadow->update(0.0f);
  EXPECT_FLOAT_EQ(*bias(*r), -1.0f) << "a moving light sends only its matrix";
  const tovix2d::Mat4* sent = state.getUniform<tovix2d::Mat4>("u_light_vpmatrix");
  ASSERT_NE(sent, nullptr);
  const tovix2d::Mat4 vp = shadow->lightCamera().getViewProjectionMatrix();
  // Mapped to texture space: every row of x, y and z halved and moved by half of w.
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 3; ++row) {
      // Matrices are stored by column, so row 3 of a column is its w part. Halving and adding half
      // of w takes clip space to texture space: x = -w becomes 0 and x = w becomes w, which is 0
      // to 1 after the division.
      const int i = column * 4 + row;
      EXPECT_FLOAT_EQ(sent->m[i], 0.5f * vp.m[i] + 0.5f * vp.m[column * 4 + 3]) << "element " << i;
    }
    EXPECT_FLOAT_EQ(sent->m[column * 4 + 3], vp.m[column * 4 + 3]);
  }
}

TEST_F(ShadowMappingTest, ANewResolutionGivesReceiversTheNewMap) {
  tovix2d::RefPtr<ShadowMapping::Receiver> r = shadow->receive(box(), {});
  // No update follows, so the receivers must be given the new texture within this call. The frame
  // buffer is fetched after it for the same reason, to look at the new one.
  shadow->changeResolution(0, 1024, 512);
  const tovix2d::FrameBuffer& map = shadow->lightCamera().frameBuffer();
  EXPECT_EQ(map.getWidth(), 1024);
  EXPECT_EQ(map.getHeight(), 512);
  // The clear colour is 1 although lightCamera() describes a black buffer, because with 0 every
  // texel without a caster would count as nearest to the light.
  EXPECT_EQ(map.getClearColor().r, 1.0f) << "a depth map starts at the far end";
  for (const auto& state : r->states()) {
    const auto* sampler = state->getUniform<tovix2d::RefPtr<tovix2d::Texture2D>>("u_shadow_map_sampler");
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(sampler->get(), &shadow->lightCamera().texture());
  }
}

// The light is moved by ordinary updates; the map sends where it ended the frame.
TEST_F(ShadowMappingTest, TheLightMatrixIsTakenAfterOrdinaryUpdates) {
  tovix2d::RefPtr<ShadowMapping::Receiver> r = shadow->receive(box(), {});
  struct Mover : tovix2d::Node {
    tovix2d::Node* light = nullptr;
    void update(float /*dt*/) override { light->setPosition3D(tovix2d::Vec3(300, 900, -40)); }
  };
  auto* mover = tovix2d::createAutoreleased<Mover>();
  mover->light = &shadow->lightCamera();
  scene->addChild(mover);
  mover->scheduleUpdate();
  // A whole frame is run here, not a bare shadow->update(), because the order of the two updates
  // is what is tested. If the map took the matrix before Mover ran, the sent element 12, which
  // carries the x translation, would belong to the old position.
  frame();
  const tovix2d::Mat4* sent = r->states().front()->getUniform<tovix2d::Mat4>("u_light_vpmatrix");
  ASSERT_NE(sent, nullptr);
  const tovix2d::Mat4 vp = shadow->lightCamera().getViewProjectionMatrix();
  EXPECT_FLOAT_EQ(sent->m[12], 0.5f * vp.m[12] + 0.5f * vp.m[15]);
}

TEST_F(ShadowMappingTest, TheShadowColourIsSentAtOnceAndWhenItChanges) {
  tovix2d::RefPtr<ShadowMapping::Receiver> r = shadow->receive(box(), {});
  // The uniform is looked up at each call, so a value stored anew by a later send is seen.
  const auto colour = [&] { return r->states().front()->getUniform<tovix2d::Vec4>("u_shadow_color"); };
  ASSERT_NE(colour(), nullptr);
  EXPECT_EQ(*colour(), tovix2d::Vec4(0.8f, 0.8f, 0.8f, 1.0f));
  // This update settles the first colour, so that the one after setColor() has just the change to
  // send.
  shadow->update(0.0f);
  shadow->setColor(tovix2d::Color4F(0.2f, 0.3f, 0.4f, 0.5f));
  shadow->update(0.0f);
  EXPECT_EQ(*colour(), tovix2d::Vec4(0.2f, 0.3f, 0.4f, 0.5f));
}

TEST_F(ShadowMappingTest, NamesSetLaterReachReceiversMadeBefore) {
  tovix2d::RefPtr<ShadowMapping::Receiver> r = shadow->receive(box(), {});
  shadow->update(0.0f);
  // The receiver already exists, so the new name reaches it only if names are looked up when a
  // value is sent. The bias is changed as well, to make sure that there is something to send.
  shadow->setUniformName({"u_light_vpmatrix", "u_shadow_map_sampler", "u_bias_renamed", "u_shadow_color"});
  shadow->setDepthBias(0.004f);
  shadow->update(0.0f);
  const float* renamed = r->states().front()->getUniform<float>("u_bias_renamed");
  ASSERT_NE(renamed, nullptr);
  EXPECT_FLOAT_EQ(*renamed, 0.004f);
  // Its release lifts the shadow under the new name too.
  tovix2d::RefPtr<tovix2d::GLProgramState> state(r->states().front().get());
  r = nullptr;
  shadow->update(0.0f);
  EXPECT_FLOAT_EQ(*state->getUniform<float>("u_bias_renamed"), 10000.0f);
}

TEST_F(ShadowMappingTest, AnEmptyColourNameIsNeverSent) {
  // The names are set before receive(), which sends the colour at once. Set afterwards, the states
  // would already hold it under the fixture's name.
  shadow->setUniformName({"u_light_vpmatrix", "u_shadow_map_sampler", "u_shadow_depth_bias", ""});
  tovix2d::RefPtr<ShadowMapping::Receiver> r = shadow->receive(box(), {});
  shadow->setColor(tovix2d::Color4F(0.5f, 0.5f, 0.5f, 1.0f));
  shadow->update(0.0f);
  for (const auto& s : r->states()) EXPECT_EQ(s->getUniformValue("u_shadow_color"), nullptr);
}

}  // namespace
