/*
 * Checks how DofManager builds, keeps and drops its DepthOfField effect, and how it hooks that
 * effect to the 3D layer. Initialize takes a history, a rectangle and a scale, rebuilds the effect
 * when the rectangle or the scale has changed, and sets the layer's attach and detach callbacks,
 * through which sprites on the layer gain or lose the effect's technique. Initialize_sub1 builds
 * the effect but leaves the layer alone. The forms without arguments take the history from
 * StaticInstance::mBlurManager, so that has to be initialized first.
 */
#include "Graphics/DofManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BoxModel.h"
#include "Corvane/System/RunningScreenFixture.h"
#include "Graphics/BlurManager.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "SampleData.h"
#include "Script/sScript.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/renderer/Material.h"

namespace {

using Corvane::System::SceneRenderTree;
using Tovix2dEx::RenderTextureHistory;

class DofManagerTest : public RunningScreenTest {
protected:
  void SetUp() override {
    RunningScreenTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-dof-", {"files"}, &root));
    tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
    camera = std::make_unique<Vop::Mobile::CameraStereo>();
    history = RenderTextureHistory::create(1280, 720, *camera->GetCamera()->GetEngineCamera(), 2,
                                           tovix2d::Texture2D::PixelFormat::RGB888, tovix2d::Color4F(0, 0, 0, 1));
  }
  void TearDown() override {
    // The effect goes first, while the layer, the history and the camera it works with still
    // exist. The statics are cleared so that the next test starts without a blur manager or a
    // script.
    dof.reset();
    StaticInstance::mBlurManager.reset();
    StaticInstance::mScript.reset();
    if (model) model->cleanup();
    model = nullptr;
    history = nullptr;
    camera.reset();
    RunningScreenTest::TearDown();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    tovix2d::FileUtils::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  Vop::Mobile::RenderNodeMobile& layer3D() const {
    return *StaticInstance::mSceneRenderTree->getLayer(SceneRenderTree::eLAYER_3D);
  }
  // Writes the box model's files under the root, forgets the entries FileUtils has cached so that
  // the new files are found, and loads the model. The member holds the reference, so the returned
  // sprite lives until tear-down or the next call.
  tovix2d::Sprite3D& box() {
    boxmodel::write([this](const std::string& n, const std::string& b) {
      const auto p = root / n;
      std::filesystem::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << b;
    });
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    model = tovix2d::Sprite3D::create(std::string(boxmodel::kFolder) + "/m_box.c3b");
    return *model;
  }
  // The effect adds one technique to a mesh's material, so a count of plain + 1 tells that a
  // sprite is masked and plain that it isn't.
  static std::size_t techniques(const tovix2d::Sprite3D& s) { return s.getMeshByIndex(0)->getMaterial()->getTechniqueCount(); }

  std::filesystem::path root;
  std::unique_ptr<Vop::Mobile::CameraStereo> camera;
  tovix2d::RefPtr<RenderTextureHistory> history;
  tovix2d::RefPtr<tovix2d::Sprite3D> model;
  std::unique_ptr<DofManager> dof = std::make_unique<DofManager>();
  const tovix2d::Rect rect{0, 0, 1280, 720};
};

TEST_F(DofManagerTest, TheSameHistoryRectAndScaleBuildOnce) {
  dof->Initialize(*history, rect, tovix2d::Vec2(0.5f, 0.5f));
  Tovix2dEx::DepthOfField* first = dof->GetDepthOfField();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getParent(), scene);
  EXPECT_TRUE(layer3D().HasAttachCallback());
  dof->Initialize(*history, rect, tovix2d::Vec2(0.5f, 0.5f));
  EXPECT_EQ(dof->GetDepthOfField(), first);

  dof->SetAlpha(0.3f);
  dof->SetStartDistance(40.0f);
  // Holding the first effect keeps its address from being used again and lets its parent be read
  // after the manager has dropped it.
  const tovix2d::RefPtr<Tovix2dEx::DepthOfField> old(first);
  dof->Initialize(*history, rect, tovix2d::Vec2(0.25f, 0.25f));
  ASSERT_NE(dof->GetDepthOfField(), first) << "a new scale rebuilds";
  EXPECT_EQ(old->getParent(), nullptr);
  // The rebuilt mask starts from its defaults: the alpha of 0.3 and the start distance of 40 set
  // above are gone.
  EXPECT_FLOAT_EQ(dof->GetMask()->alpha, 1.0f);
  EXPECT_FLOAT_EQ(dof->GetMask()->start_distance, 0.0f);
  EXPECT_EQ(dof->GetMask()->range, Tovix2dEx::DepthOfField::Mask::Far);
  // Another height rebuilds too, and the new effect keeps the switch the view set.
  dof->SetEnable(false);
  Tovix2dEx::DepthOfField* scaled = dof->GetDepthOfField();
  dof->Initialize(*history, tovix2d::Rect(0, 0, 1280, 640), tovix2d::Vec2(0.25f, 0.25f));
  ASSERT_NE(dof->GetDepthOfField(), scaled) << "a new height rebuilds";
  EXPECT_FALSE(dof->GetDepthOfField()->isEnabled());
}

// Each value of the rectangle and each axis of the scale rebuilds on its own.
TEST_F(DofManagerTest, AnyChangedValueRebuildsTheEffect) {
  struct Case {
    const char* what;
    tovix2d::Rect rect;
    tovix2d::Vec2 scale;
    bool rebuilds;
  };
  const Case cases[] = {
      {"the same", {0, 0, 1280, 720}, {0.5f, 0.5f}, false},
      {"the scale's y", {0, 0, 1280, 720}, {0.5f, 0.25f}, true},
      {"the scale's x", {0, 0, 1280, 720}, {0.25f, 0.5f}, true},
      {"the x", {4, 0, 1280, 720}, {0.5f, 0.5f}, true},
      {"the y", {0, 4, 1280, 720}, {0.5f, 0.5f}, true},
      {"the width", {0, 0, 1200, 720}, {0.5f, 0.5f}, true},
  };
  for (const Case& c : cases) {
    // Puts the effect back to the common rectangle and scale, so that a case is measured against
    // this state and not against the case before.
    dof->Initialize_sub1(*history, rect, tovix2d::Vec2(0.5f, 0.5f));
    const tovix2d::RefPtr<Tovix2dEx::DepthOfField> before(dof->GetDepthOfField());
    dof->Initialize_sub1(*history, c.rect, c.scale);
    EXPECT_EQ(dof->GetDepthOfField() != before.get(), c.rebuilds) << c.what;
  }
}

// A layer left with only one of its callbacks gets both of the manager's again, though the
// effect stays as it was.
TEST_F(DofManagerTest, ALayerWithOneCallbackTakesBoth) {
  tovix2d::Sprite3D& sprite = box();
  dof->Initialize(*history, rect, tovix2d::Vec2(0.5f, 0.5f));
  // Replaces the manager's pair with an attach callback that does nothing and no detach callback,
  // so the sprite added next gets no technique.
  layer3D().SetAttachAndDetachCallback([](Vop::RenderNode&, tovix2d::Sprite3D&) {}, {}, false);
  layer3D().addChild(&sprite);
  const std::size_t plain = techniques(sprite);
  // The same arguments leave the effect as it is, but the missing callback makes the manager set
  // its pair again, which also reaches the sprite already on the layer.
  dof->Initialize(*history, rect, tovix2d::Vec2(0.5f, 0.5f));
  EXPECT_TRUE(layer3D().HasDetachCallback());
  EXPECT_EQ(techniques(sprite), plain + 1);
  dof->Finalize();
  layer3D().removeChild(&sprite, true);
}

TEST_F(DofManagerTest, AlphaLevelsStepByFourPercent) {
  dof->SetAlpha(0.5f);  // no mask yet: nothing happens
  dof->Initialize_sub1(*history, rect, tovix2d::Vec2(0.5f, 0.5f));
  // The alpha is 1 - level * 0.04: level 5 gives 1 - 0.2 = 0.8, and level 25 reaches 0.
  const struct {
    int level;
    float alpha;
  } cases[] = {{0, 1.0f}, {5, 0.8f}, {10, 0.6f}, {25, 0.0f}};
  for (const auto& c : cases) {
    dof->SetAlphaLevel(c.level);
    EXPECT_FLOAT_EQ(dof->GetMask()->alpha, c.alpha) << c.level;
  }
  EXPECT_FALSE(layer3D().HasAttachCallback()) << "sub1 leaves the layer alone";
}

TEST_F(DofManagerTest, AScriptWithDepthOfFieldOffDisablesIt) {
  dof->Initialize(*history, rect, tovix2d::Vec2(0.5f, 0.5f));
  EXPECT_TRUE(dof->IsEnable());
  StaticInstance::mScript = std::make_unique<sScript>();
  StaticInstance::mScript->m_dof_off = 1;
  EXPECT_TRUE(dof->IsEnable()) << "the flag counts only while a script runs";
  // What it points to does not matter here; a pointer that isn't null is what marks a script as
  // running.
  const int record = 0;
  StaticInstance::mScript->mpCurrentScript = &record;  // a block runs
  EXPECT_FALSE(dof->IsEnable());
  StaticInstance::mScript->m_dof_off = 0;
  EXPECT_TRUE(dof->IsEnable());
  StaticInstance::mScript->mpCurrentScript = nullptr;
  dof->SetEnable(false);
  EXPECT_FALSE(dof->GetDepthOfField()->isEnabled());
}

TEST_F(DofManagerTest, ModelsOnThe3DLayerAreMaskedUntilFinalize) {
  tovix2d::Sprite3D& sprite = box();
  layer3D().addChild(&sprite);
  const std::size_t plain = techniques(sprite);
  dof->Initialize(*history, rect, tovix2d::Vec2(0.5f, 0.5f));
  EXPECT_EQ(techniques(sprite), plain + 1) << "a sprite already on the layer is added at once";
  EXPECT_TRUE(sprite.getCameraMask() & 16);

  history->update(1.0f / 30.0f);
  EXPECT_TRUE(dof->GetDepthOfField()->outputCamera().isVisible()) << "the history hands over its frame buffer";

  // Finalize takes the technique off the sprite while it is still on the layer, and clears the
  // callbacks. After that SetAlpha finds no mask and does nothing.
  dof->Finalize();
  EXPECT_EQ(techniques(sprite), plain);
  EXPECT_EQ(dof->GetDepthOfField(), nullptr);
  EXPECT_FALSE(layer3D().HasAttachCallback());
  dof->SetAlpha(0.2f);
  EXPECT_EQ(dof->GetMask(), nullptr);
  layer3D().removeChild(&sprite, true);
}

TEST_F(DofManagerTest, TheDefaultFormsNeedTheBlurHistory) {
  dof->Initialize();
  EXPECT_EQ(dof->GetDepthOfField(), nullptr) << "no blur manager: nothing is built";
  StaticInstance::mBlurManager = std::make_unique<BlurManager>();
  dof->Initialize_sub1();
  EXPECT_EQ(dof->GetDepthOfField(), nullptr) << "a blur manager without history";
  StaticInstance::mBlurManager->Initialize(*camera->GetCamera());
  dof->Initialize();
  ASSERT_NE(dof->GetDepthOfField(), nullptr);
  // Returns false while the layer has both callbacks and true once Finalize has cleared them.
  EXPECT_FALSE(dof->Initialize_sub2()) << "both callbacks are set";
  dof->Finalize();
  EXPECT_TRUE(dof->Initialize_sub2());
}

}  // namespace
