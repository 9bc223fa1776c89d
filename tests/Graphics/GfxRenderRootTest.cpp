/*
 * Checks how GfxRenderRoot takes in cameras and custom monsters as child nodes. The fixture writes
 * box models to disk, builds a MultiModel from them and keeps it alive, while each test makes its
 * own root. Camera flags set on the root's cameras must show up in the camera mask of the root and
 * of attached models, and attaching and detaching must run the registered callbacks.
 */
#include "Graphics/GfxRenderRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "BoxModel.h"
#include "GameData/CharacterID.h"
#include "Graphics/MultiModel.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/Animation/Camera.h"
#include "Resource/Manager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

using Corvane::MultiModel;

class GfxRenderRootTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  }
  void TearDown() override {
    // Models are cleaned up and let go first, while the resource manager and the animation cache
    // still exist.
    for (const auto& m : m_models) m->cleanup();
    m_models.clear();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  // The box monster as a custom monster of five parts.
  MultiModel* multiModel() {
    // Writes files for ids 10 to 14, the same five that create is given below.
    for (int id = 10; id <= 14; ++id) {
      char folder[128];
      CharacterID::ModelPath<sizeof folder>(id, folder);
      boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); }, folder,
                      CharacterID::ModelName(id));
    }
    MultiModel* m = MultiModel::create(10, 11, 12, 13, 14);
    // This reference keeps the model alive after DetachMulti takes it off its parent. Callers get
    // a plain pointer that is valid until TearDown, or null if creation failed.
    if (m != nullptr) m_models.emplace_back(m);
    return m;
  }

  std::vector<tovix2d::RefPtr<MultiModel>> m_models;
};

TEST_F(GfxRenderRootTest, ANewRootHoldsNothingAndCamerasAddUp) {
  tovix2d::RefPtr<GfxRenderRoot> root = Tovix2dEx::createNode<GfxRenderRoot>();
  EXPECT_EQ(root->GetCameraBase(), nullptr);
  EXPECT_EQ(root->GetShadowMapManager(), nullptr);
  EXPECT_EQ(root->GetDofManager(), nullptr);
  EXPECT_EQ(root->GetColorToneManager(), nullptr);

  Vop::Mobile::CameraStereo first;
  Vop::Mobile::CameraStereo second;
  first.GetCamera()->GetEngineCamera()->setCameraFlagBits(2);
  second.GetCamera()->GetEngineCamera()->setCameraFlagBits(4);
  root->SetCamera(first.GetCamera());
  root->SetCamera(second.GetCamera());
  // The camera set last becomes the base, but the earlier one stays a child and its flag stays in
  // the mask: 2 | 4 is 6.
  EXPECT_EQ(root->GetCameraBase(), second.GetCamera());
  EXPECT_EQ(first.GetCamera()->GetEngineCamera()->getParent(), root.get());
  EXPECT_EQ(second.GetCamera()->GetEngineCamera()->getParent(), root.get());
  EXPECT_EQ(root->getCameraMask(), 2 | 4);
  // Takes the cameras off the root while the two local stereo objects that hold them still exist;
  // those are destroyed before the root.
  root->removeAllChildren();
}

TEST_F(GfxRenderRootTest, CustomMonstersAttachLikeModels) {
  tovix2d::RefPtr<GfxRenderRoot> root = Tovix2dEx::createNode<GfxRenderRoot>();
  std::vector<std::string> calls;
  root->SetAttachAndDetachCallback([&](Vop::RenderNode&, tovix2d::Sprite3D&) { calls.push_back("attach"); },
                                   [&](Vop::RenderNode&, tovix2d::Sprite3D&) { calls.push_back("detach"); }, false);
  // A null model is ignored and runs no callback.
  root->AttachMulti(nullptr);
  EXPECT_TRUE(calls.empty());

  MultiModel* m = multiModel();
  ASSERT_NE(m, nullptr);
  root->DetachMulti(m);
  EXPECT_EQ(calls, std::vector<std::string>{"detach"}) << "the callback runs for a model that is no child";

  tovix2d::Camera* camera = tovix2d::Camera::createPerspective(60.0f, 1.0f, 1.0f, 100.0f);
  // The flag is set before the camera joins the root, as AttachMulti passes on the flags of the
  // root's cameras.
  camera->setCameraFlagBits(8);
  root->SetCamera(*camera);
  root->AttachMulti(m);
  EXPECT_EQ(m->getParent(), root.get());
  EXPECT_TRUE(m->getCameraMask() & 8);
  EXPECT_TRUE(m->getPartsModel(1)->getCameraMask() & 8) << "the parts take the flag too";
  root->DetachMulti(m);
  EXPECT_EQ(m->getParent(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"detach", "attach", "detach"}));
  root->removeAllChildren();
}

}  // namespace
