/*
 * Checks a depth of field effect made of several camera passes. A blur camera draws the target's
 * image into a reduced buffer, mask cameras draw chosen 3D models into a mask buffer, and an
 * output camera lays the reduced image back over the target through that mask. A mask belongs to
 * whoever holds the pointer from addMask(); models are recorded separately with
 * addMaskTechnique(), and the effect joins the two by giving each mesh a technique per mask.
 * Changes to a mask, including its release, are picked up in update(), so the tests call it before
 * looking at the result.
 */
#include "Tovix2dEx/DepthOfField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "BoxModel.h"
#include "EngineFixture.h"
#include "TestPaths.h"
#include "Tovix2dEx/FrameBuffer.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/renderer/Material.h"

namespace {

using Tovix2dEx::DepthOfField;
using Mask = Tovix2dEx::DepthOfField::Mask;

// The name ends in a single character whose code is the camera flag, not in the digits 1 and 6.
// Camera and technique share it.
const std::string kMask16 = std::string("DofMask") + static_cast<char>(16);

class DepthOfFieldTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The game's own shader text, as the data builder copies it.
    std::ifstream in(std::filesystem::path(testpaths::sourceDir()) / "data/sample/files/Shaders/DepthOfField.glsl");
    // Reading through stream buffer iterators keeps the white space, so the sources checked below
    // begin exactly as the file does.
    writeFile("Shaders/DepthOfField.glsl", std::string(std::istreambuf_iterator<char>(in), {}));
    boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); });
    camera = tovix2d::Camera::createPerspective(60.0f, 16.0f / 9.0f, 1.0f, 1000.0f);
    scene->addChild(camera.get());
  }
  void TearDown() override {
    // The model and the camera are let go before the engine is taken down. Left to the destructor
    // of the fixture, they would be released after it.
    if (model) model->cleanup();
    model = nullptr;
    camera = nullptr;
    EngineTest::TearDown();
  }
  DepthOfField& make(tovix2d::FrameBuffer* target = nullptr) {
    // The rect is read at this call, so a test that needs another one sets it first. 32 is the
    // flag of the blur pass, 64 that of the output pass, and -20 is the depth at which the passes
    // begin.
    DepthOfField* d = DepthOfField::create(*camera, target, rect, tovix2d::Vec2(0.5f, 0.5f), 32, 64, -20,
                                           "Shaders/DepthOfField.glsl");
    scene->addChild(d);
    return *d;
  }
  tovix2d::Sprite3D& box() {
    model = tovix2d::Sprite3D::create(std::string(boxmodel::kFolder) + "/m_box.c3b");
    return *model;
  }
  tovix2d::Mesh& skinnedMesh() const {
    for (const auto& m : model->getMeshes()) {
      if (m->getSkin()) return *m;
    }
    // Throwing ends the test with a clear message if the box model has no skinned mesh, where a
    // reference to nothing would crash.
    throw std::runtime_error("no skinned mesh");
  }
  // The value the mask technique of the mesh sends as "u_alpha" at a draw.
  static float sentAlpha(const tovix2d::Mesh& mesh, const std::string& technique) {
    tovix2d::Technique* t = mesh.getMaterial()->getTechniqueByName(technique);
    if (t == nullptr) return -1.0f;
    tovix2d::GLProgramState* state = t->getPassByIndex(0)->getGLProgramState();
    // The value is supplied by a callback, so the callbacks have to run, as they do for a draw,
    // before the uniform is read. -1 stands for a missing technique or uniform; no mask here uses
    // it as an alpha.
    state->applyUniformCallbacks();
    const float* v = state->getUniform<float>("u_alpha");
    return v ? *v : -1.0f;
  }

  tovix2d::Rect rect{0, 0, 1280, 720};
  tovix2d::RefPtr<tovix2d::Camera> camera;
  tovix2d::RefPtr<tovix2d::Sprite3D> model;
};

TEST_F(DepthOfFieldTest, BuffersFollowTheRectAndTheOutputDrawsOnlyIntoATarget) {
  DepthOfField& d = make();
  // Only the blur buffer is reduced: 1280 and 720 times 0.5 give 640 by 360, while the mask keeps
  // the full size.
  EXPECT_EQ(d.blurCamera().getFrameBufferObject()->getWidth(), 640);
  EXPECT_EQ(d.blurCamera().getFrameBufferObject()->getHeight(), 360);
  EXPECT_EQ(d.maskFrameBuffer().getWidth(), 1280);
  EXPECT_EQ(d.maskFrameBuffer().getHeight(), 720);
  EXPECT_FALSE(d.outputCamera().isVisible()) << "no target";
  // One more than the -20 of the blur camera, so the output is drawn after it.
  EXPECT_EQ(d.outputCamera().getDepth(), -19);

  Tovix2dEx::FrameBuffer& target = Tovix2dEx::createNodeRef<Tovix2dEx::FrameBuffer>(
      0, 2048, 1024, tovix2d::Texture2D::PixelFormat::RGB888, true, tovix2d::Color4F(0, 0, 0, 1));
  d.setFrameBuffer(&target, &rect);
  EXPECT_TRUE(d.outputCamera().isVisible());
  EXPECT_EQ(d.outputCamera().getFrameBufferObject(), &target);
  // The rect covers part of the larger target: 1280 / 2048 = 0.625 and 720 / 1024 = 0.703125.
  const tovix2d::Vec4 vp = d.outputCamera().getViewport();
  EXPECT_FLOAT_EQ(vp.x, 0.0f);
  EXPECT_FLOAT_EQ(vp.y, 0.0f);
  EXPECT_FLOAT_EQ(vp.z, 0.625f);
  EXPECT_FLOAT_EQ(vp.w, 0.703125f);

  const tovix2d::Rect other(0, 0, 640, 360);
  // If this rect were taken, the width would become 640 / 2048 = 0.3125. The moved one below would
  // shift x to 128 / 2048 = 0.0625.
  d.setFrameBuffer(&target, &other);
  EXPECT_FLOAT_EQ(d.outputCamera().getViewport().z, 0.625f) << "another size is not taken";
  const tovix2d::Rect moved(128, 0, 1280, 720);
  d.setFrameBuffer(&target, &moved);
  EXPECT_FLOAT_EQ(d.outputCamera().getViewport().x, 0.0f) << "nor another place";
  d.setFrameBuffer(nullptr, &rect);
  EXPECT_FALSE(d.outputCamera().isVisible());
}

TEST_F(DepthOfFieldTest, TheShaderTextIsCompiledInThreeVariants) {
  DepthOfField& d = make();
  ASSERT_TRUE(d.isLoaded());
  const std::string& skinned = d.maskProgram(true)->getVertexSource();
  // rfind with position 0 can match only at the start, so this asks whether the source begins with
  // the defines. The // that ends the other two prefixes is the start of the shader text itself
  // and shows that no further define comes between.
  EXPECT_EQ(skinned.rfind("#define VERTEX_SHADER\n#define MASK\n#define SKELETAL_ANIMATION\n", 0), 0u);
  EXPECT_EQ(d.maskProgram(true)->getFragmentSource().rfind("#define FRAGMENT_SHADER\n#define MASK\n//", 0), 0u)
      << "the second define reaches only the vertex stage";
  EXPECT_EQ(d.maskProgram(false)->getVertexSource().rfind("#define VERTEX_SHADER\n#define MASK\n//", 0), 0u);
  EXPECT_TRUE(d.maskProgram(false)->hasUniform("u_alpha"));
}

TEST_F(DepthOfFieldTest, AFarMaskSetsTheClearLevelAndSendsNoAlpha) {
  DepthOfField& d = make();
  // The model is recorded before any mask exists; the mask added next must still reach it. Other
  // tests use the opposite order.
  d.addMaskTechnique(box(), {});
  std::shared_ptr<Mask> far = d.addMask(16, Mask::Far, 0.6f, 30.0f);
  d.update(0.0f);
  const tovix2d::Color4F clear = d.maskFrameBuffer().getClearColor();
  // A far mask puts its level into the background of the mask buffer, and the models are drawn
  // over it with an alpha of 0.
  EXPECT_FLOAT_EQ(clear.r, 0.6f);
  EXPECT_FLOAT_EQ(clear.b, 0.6f);
  EXPECT_FLOAT_EQ(clear.a, 1.0f);
  EXPECT_FLOAT_EQ(far->camera->getFarPlane(), 30.0f);
  EXPECT_EQ(far->camera->getName(), kMask16);
  EXPECT_TRUE(model->getCameraMask() & 16);
  tovix2d::Mesh& mesh = skinnedMesh();
  EXPECT_EQ(mesh.getMaterial()->getTechniqueForCamera(16)->getName(), kMask16);
  EXPECT_EQ(mesh.getMaterial()->getTechniqueByName(kMask16)->getPassByIndex(0)->getGLProgramState()->getGLProgram(),
            d.maskProgram(true));
  EXPECT_FLOAT_EQ(sentAlpha(mesh, kMask16), 0.0f);

  far->alpha = 0.25f;
  d.update(0.0f);
  EXPECT_FLOAT_EQ(d.maskFrameBuffer().getClearColor().r, 0.25f) << "the owner's writes are read at update";

  // Of two far masks the later one decides the level.
  std::shared_ptr<Mask> later = d.addMask(17, Mask::Far, 0.9f, 60.0f);
  d.update(0.0f);
  EXPECT_FLOAT_EQ(d.maskFrameBuffer().getClearColor().r, 0.9f);
}

TEST_F(DepthOfFieldTest, EachPassDrawsWhatTheNextOneReads) {
  Tovix2dEx::FrameBuffer& target = Tovix2dEx::createNodeRef<Tovix2dEx::FrameBuffer>(
      0, 2048, 1024, tovix2d::Texture2D::PixelFormat::RGB888, true, tovix2d::Color4F(0, 0, 0, 1));
  rect = tovix2d::Rect(0, 0, 1279, 719);  // halves of whole pixels: the reduced buffer is cut to 639 by 359
  DepthOfField& d = make(&target);
  tovix2d::Texture2D* reduced = d.blurCamera().getFrameBufferObject()->getRenderTarget()->getTexture();
  tovix2d::Sprite* input = nullptr;
  tovix2d::Sprite* result = nullptr;
  for (tovix2d::Node* c : d.getChildren()) {
    // The node has two sprites and no accessor for them, so they are told apart by texture: the
    // one that shows the reduced buffer is the result, the other is the input of the blur pass.
    if (auto* sprite = dynamic_cast<tovix2d::Sprite*>(c)) (sprite->getTexture() == reduced ? result : input) = sprite;
  }
  ASSERT_NE(input, nullptr);
  ASSERT_NE(result, nullptr);
  // The target's image, shrunk into the reduced buffer by the blur camera.
  EXPECT_EQ(input->getTexture(), target.getRenderTarget()->getTexture());
  EXPECT_EQ(input->getCameraMask(), 32);
  EXPECT_FLOAT_EQ(input->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(input->getScaleY(), 0.5f);
  EXPECT_TRUE(input->isFlippedY());
  // The viewport keeps the uncut size: 1279 * 0.5 = 639.5 over a buffer of 639 is slightly more
  // than 1, so the image still fills the buffer to its edge.
  EXPECT_FLOAT_EQ(d.blurCamera().getViewport().z, 639.5f / 639.0f);
  EXPECT_FLOAT_EQ(d.blurCamera().getViewport().w, 359.5f / 359.0f);
  // The reduced image laid back by the output camera through the bokeh program and the mask.
  EXPECT_EQ(result->getCameraMask(), 64);
  EXPECT_TRUE(result->isFlippedY());
  ASSERT_NE(result->getGLProgramState(), nullptr);
  const auto* mask = result->getGLProgramState()->getUniform<tovix2d::RefPtr<tovix2d::Texture2D>>("u_mask_texture");
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->get(), d.maskFrameBuffer().getRenderTarget()->getTexture());

  // A mask camera draws into the mask buffer with the blur camera, before the output, from
  // where the scene camera looks.
  std::shared_ptr<Mask> far = d.addMask(16, Mask::Far, 0.6f, 30.0f);
  EXPECT_EQ(far->camera->getFrameBufferObject(), &d.maskFrameBuffer());
  // The same depth as the blur camera and one below the output camera, which reads the mask and so
  // has to come later.
  EXPECT_EQ(far->camera->getDepth(), -20);
  camera->setPosition3D(tovix2d::Vec3(1, 2, 3));
  // A unit quaternion, since 0.36 + 0.64 = 1, so it can be compared part by part without being
  // rescaled.
  camera->setRotationQuat(tovix2d::Quaternion(0.0f, 0.6f, 0.0f, 0.8f));
  d.update(0.0f);
  EXPECT_EQ(far->camera->getPosition3D(), camera->getPosition3D());
  EXPECT_FLOAT_EQ(far->camera->getRotationQuat().y, camera->getRotationQuat().y);
  EXPECT_FLOAT_EQ(far->camera->getRotationQuat().w, camera->getRotationQuat().w);
}

TEST_F(DepthOfFieldTest, AMaskBufferOfANearlyWholeRectangleTakesTheWholePixel) {
  // Plain truncation would make the buffer 99 by 49, one pixel short on each side.
  rect = tovix2d::Rect(0, 0, 99.99995f, 49.99995f);
  DepthOfField& d = make();
  EXPECT_EQ(d.maskFrameBuffer().getWidth(), 100);
  EXPECT_EQ(d.maskFrameBuffer().getHeight(), 50);
}

TEST_F(DepthOfFieldTest, ANearMaskSendsItsAlphaAndLeavesTheClearLevel) {
  DepthOfField& d = make();
  std::shared_ptr<Mask> near = d.addMask(16, Mask::Near, 0.3f, 50.0f);
  d.addMaskTechnique(box(), {});
  d.update(0.0f);
  // The opposite of a far mask: the background stays at 0 and the level goes to the models as
  // their alpha.
  EXPECT_FLOAT_EQ(d.maskFrameBuffer().getClearColor().r, 0.0f);
  EXPECT_FLOAT_EQ(sentAlpha(skinnedMesh(), kMask16), 0.3f);
}

TEST_F(DepthOfFieldTest, ADroppedMaskGoesAtTheNextUpdate) {
  DepthOfField& d = make();
  d.addMaskTechnique(box(), {});
  std::shared_ptr<Mask> far = d.addMask(16, Mask::Far, 0.6f, 30.0f);
  // This extra reference keeps the camera alive, so that its parent can still be read once the
  // mask has been removed.
  tovix2d::RefPtr<tovix2d::Camera> maskCamera = far->camera;
  far.reset();
  EXPECT_EQ(maskCamera->getParent(), &d) << "not at once";
  EXPECT_NE(skinnedMesh().getMaterial()->getTechniqueByName(kMask16), nullptr);
  // Here the effect notices that the mask has no owner left and takes away its camera, the
  // technique on the meshes and the flag on the model.
  d.update(0.0f);
  EXPECT_EQ(maskCamera->getParent(), nullptr);
  EXPECT_EQ(skinnedMesh().getMaterial()->getTechniqueByName(kMask16), nullptr);
  EXPECT_FALSE(model->getCameraMask() & 16);
}

TEST_F(DepthOfFieldTest, SpritesAreRecordedOnceAndForgottenOnDelete) {
  DepthOfField& d = make();
  std::shared_ptr<Mask> far = d.addMask(16, Mask::Far, 1.0f, 0.0f);
  tovix2d::Sprite3D& sprite = box();
  tovix2d::Material& material = *skinnedMesh().getMaterial();
  // The count is taken with the mask in place but the sprite not yet recorded. Recording it twice
  // must add one technique, not two.
  const std::size_t before = material.getTechniqueCount();
  d.addMaskTechnique(sprite, {});
  d.addMaskTechnique(sprite, {});
  EXPECT_EQ(material.getTechniqueCount(), before + 1);

  tovix2d::RefPtr<tovix2d::Sprite3D> unrecorded = tovix2d::Sprite3D::create();
  // Deleting a sprite that was never recorded does nothing, and in particular leaves the recorded
  // one alone.
  d.deleteMaskTechnique(*unrecorded);
  EXPECT_EQ(material.getTechniqueCount(), before + 1);
  d.deleteMaskTechnique(sprite);
  EXPECT_EQ(material.getTechniqueCount(), before);
  EXPECT_FALSE(sprite.getCameraMask() & 16);
}

TEST_F(DepthOfFieldTest, AFilterKeepsMeshesWithoutTheTechnique) {
  DepthOfField& d = make();
  std::shared_ptr<Mask> far = d.addMask(16, Mask::Far, 1.0f, 0.0f);
  d.addMaskTechnique(box(), [](const tovix2d::Mesh& m) { return m.getSkin() != nullptr; });
  for (const auto& m : model->getMeshes()) {
    // Checked in both directions: meshes that pass the filter have the technique, and the others
    // do not.
    EXPECT_EQ(m->getMaterial()->getTechniqueByName(kMask16) != nullptr, m->getSkin() != nullptr) << m->getName();
  }
}

TEST_F(DepthOfFieldTest, DisablingRemovesAndEnablingReinstallsTheTechniques) {
  DepthOfField& d = make();
  std::shared_ptr<Mask> far = d.addMask(16, Mask::Far, 1.0f, 0.0f);
  d.addMaskTechnique(box(), {});
  tovix2d::Material& material = *skinnedMesh().getMaterial();
  const std::size_t with = material.getTechniqueCount();
  d.setEnabled(false);
  // The second call must change nothing; the count below is lower by exactly one.
  d.setEnabled(false);
  EXPECT_FALSE(d.isEnabled());
  EXPECT_EQ(material.getTechniqueCount(), with - 1);
  // A sprite recorded while the effect is off gets its techniques only when it is on again.
  d.deleteMaskTechnique(*model);
  // Deleting and recording again while disabled must leave the material as it is; only the record
  // changes.
  d.addMaskTechnique(*model, {});
  EXPECT_EQ(material.getTechniqueCount(), with - 1);
  d.setEnabled(true);
  // Enabling twice must not install twice, which would show as one technique more than at the
  // start.
  d.setEnabled(true);
  EXPECT_EQ(material.getTechniqueCount(), with);
}

}  // namespace
