#include "Graphics/MultiModel.h"

#include <gtest/gtest.h>

#include "App/StaticInstance.h"
#include "BoxModel.h"
#include "GameData/CharacterID.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/SpecConfig.h"
#include "SampleData.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

using Corvane::MultiModel;

// The box monster under the folder and name of each character id, read by the game-wide
// settings manager.
class MultiModelTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  }
  void TearDown() override {
    // Models run actions on themselves until cleaned up.
    for (const auto& m : m_models) m->cleanup();
    m_models.clear();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  MultiModel* keep(MultiModel* m) {
    if (m != nullptr) m_models.emplace_back(m);
    return m;
  }
  void writeCharacter(int id) {
    char folder[128];
    CharacterID::ModelPath<sizeof folder>(id, folder);
    boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); }, folder,
                    CharacterID::ModelName(id));
  }

private:
  std::vector<tovix2d::RefPtr<MultiModel>> m_models;
};

TEST_F(MultiModelTest, FieldModelsAreTheIdsMovedOn) {
  for (int id = 1439; id <= 1443; ++id) writeCharacter(id);
  MultiModel* m = keep(MultiModel::createField(10, 11, 12, 13, 14));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getPartsModel(0), m);
  EXPECT_EQ(m->getPartsModel(5), nullptr);
  EXPECT_EQ(m->getPartsModel(-1), nullptr);
  for (int p = 1; p <= 4; ++p) {
    ASSERT_NE(m->getPartsModel(p), nullptr) << p;
    EXPECT_EQ(m->getPartsModel(p)->getParent(), m);
  }
  EXPECT_EQ(keep(MultiModel::createField(20, 11, 12, 13, 14)), nullptr);  // no base
}

TEST_F(MultiModelTest, ColoursSkipTheEffectPartAndCallsReachEveryPart) {
  for (int id = 10; id <= 14; ++id) writeCharacter(id);
  MultiModel* m = keep(MultiModel::create(10, 11, 12, 13, 14));
  ASSERT_NE(m, nullptr);
  // Each part its own colour, so a part coloured with another's shows.
  const Vop::Mobile::FloatColor colours[4] = {
      {1, 0, 0, 0.5f}, {0.25f, 1, 0, 0.5f}, {0.5f, 0, 1, 0.5f}, {0.75f, 0.5f, 0.5f, 0.5f}};
  m->setPartsColor(colours[0], colours[1], colours[2], colours[3]);
  for (int p = 0; p <= 3; ++p) {
    EXPECT_TRUE(m->getPartsModel(p)->constantColor1Enabled) << p;
    EXPECT_FLOAT_EQ(m->getPartsModel(p)->constantColor1.x, colours[p].r) << p;
    EXPECT_FLOAT_EQ(m->getPartsModel(p)->constantColor1.y, colours[p].g) << p;
    EXPECT_FLOAT_EQ(m->getPartsModel(p)->constantColor1.z, colours[p].b) << p;
    EXPECT_FLOAT_EQ(m->getPartsModel(p)->constantColor1.w, 1.0f);  // the fourth stays
  }
  EXPECT_FALSE(m->getPartsModel(4)->constantColor1Enabled);
  EXPECT_TRUE(m->attachAnim(0, 0));
  for (int p = 0; p <= 4; ++p) EXPECT_TRUE(m->getPartsModel(p)->isCurrentSkeletalAnim(0)) << p;
  EXPECT_EQ(m->setDiffuseAlpha(0.5f, nullptr), m->getAABBNum());
  m->enableUserFlags(4, true);
  m->setCameraMask(8, true);
  for (int p = 0; p <= 4; ++p) {
    EXPECT_EQ(m->getPartsModel(p)->getUserFlags(), 4u) << p;
    EXPECT_EQ(m->getPartsModel(p)->getCameraMask(), 8) << p;
  }
}

TEST_F(MultiModelTest, ChangingParts) {
  for (int id = 10; id <= 15; ++id) writeCharacter(id);
  MultiModel* m = keep(MultiModel::create(10, 11, 12, 13, 14));
  ASSERT_NE(m, nullptr);
  // With the default camera's bit, which a new base's own loading clears: the change keeps it.
  m->setCameraMask(5, true);
  Vop::Mobile::ModelBasic* old = m->getPartsModel(2);
  EXPECT_TRUE(m->changeParts(2, 15));
  EXPECT_NE(m->getPartsModel(2), old);
  EXPECT_EQ(m->getPartsModel(2)->getCameraMask(), 5);
  EXPECT_FALSE(m->changeParts(3, 40));  // no such model: the slot is empty
  EXPECT_EQ(m->getPartsModel(3), nullptr);
  EXPECT_FALSE(m->changeParts(6, 15));
  EXPECT_TRUE(m->changeParts(0, 15));
  EXPECT_EQ(m->getPartsModel(1)->getParent(), m);
  EXPECT_EQ(m->getCameraMask(), 5);
  // The new base's own nodes, which its loading gave the mask without bit 0, get it back too.
  for (tovix2d::Node* child : m->getChildren()) EXPECT_EQ(child->getCameraMask(), 5) << child->getName();
  // A base whose model file is missing: parts 1 to 3 stay off, the effect part stays on.
  EXPECT_FALSE(m->changeParts(0, 40));
  EXPECT_EQ(m->getPartsModel(1)->getParent(), nullptr);
  EXPECT_EQ(m->getPartsModel(2)->getParent(), nullptr);
  EXPECT_EQ(m->getPartsModel(4)->getParent(), m);
}

// A part's own update is stopped: only the multi-model's runs, so a part's bounding-box
// countdown stays where a blend put it while the base's runs out.
TEST_F(MultiModelTest, PartsRunNoUpdateOfTheirOwn) {
  for (int id = 10; id <= 14; ++id) writeCharacter(id);
  MultiModel* m = keep(MultiModel::create(10, 11, 12, 13, 14));
  ASSERT_NE(m, nullptr);
  const bool culling = Vop::SpecConfig::IsEnableCullingSprite3D();
  Vop::SpecConfig::EnableCullingSprite3D(true);
  m->setSkeletalAnimBlend(0, 10, 0);
  m->getPartsModel(1)->setSkeletalAnimBlend(0, 10, 0);
  Vop::SpecConfig::EnableCullingSprite3D(culling);
  scene->addChild(m);
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(m->getAabbCountdown(), 0u);
  EXPECT_EQ(m->getPartsModel(1)->getAabbCountdown(), 14u);
  m->removeFromParentAndCleanup(true);
}

// The sample custom monster: body a with parts 0 of every slot and its effect, as the data
// builder makes them.
TEST_F(MultiModelTest, SampleCustomMonsterLoadsItsParts) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-custom-", {"files", "models"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  const int base = CharacterID::kCustomPartBase;
  MultiModel* m = keep(MultiModel::create(base, base + 1, base + 2, base + 3, CharacterID::kCustomEffectBase));
  ASSERT_NE(m, nullptr);
  for (int p = 1; p <= 4; ++p) EXPECT_NE(m->getPartsModel(p), nullptr) << p;
  EXPECT_NE(m->getPartsModel(4)->getChildren().front()->getBillboardUpdater(), nullptr);
  EXPECT_FALSE(m->getPartsModel(4)->meshes().front()->isShadowCaster());
  std::filesystem::remove_all(out);
}

}  // namespace
