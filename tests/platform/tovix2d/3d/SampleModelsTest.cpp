// The sample models that the data builder makes from data/sample/model: each loads as a
// sprite with its skeleton, meshes, textures and animations.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../../SampleData.h"
#include "tovix2d/renderer/TextureCache.h"
#include "tovix2d/tovix2d.h"

namespace tovix2d::test {
namespace {

// Each test builds the models into a folder of its own and makes that folder the engine's root, so
// the paths in the tests are relative to the freshly built output.
class SampleModelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure inside the build leaves SetUp here, before the root folder is pointed at it,
    // and gtest then skips the test body but still runs TearDown.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-models-", {"models"}, &out));
    FileUtils::getInstance()->setRootFolder(out.string());
  }
  // Drops the shared caches and singletons before the folder goes, so a later test does not meet
  // models or textures cached from this one.
  void TearDown() override {
    Animation3D::clearCache();
    TextureCache::destroyInstance();
    Director::destroyInstance();
    FileUtils::destroyInstance();
    std::filesystem::remove_all(out);
  }
  std::filesystem::path out;
};

TEST_F(SampleModelsTest, TheBoxMonsterHasItsSkeletonSkinnedMeshesAndTwoAnimations) {
  Sprite3D* monster = Sprite3D::create("3D/chara/m_box/m_box.c3b");
  ASSERT_NE(monster, nullptr);
  ASSERT_NE(monster->getSkeleton(), nullptr);
  EXPECT_EQ(monster->getSkeleton()->getBoneCount(), 5u);
  EXPECT_EQ(monster->getSkeleton()->getRootCount(), 1u);
  ASSERT_EQ(monster->getMeshCount(), 4u);
  for (const auto& mesh : monster->getMeshes()) {
    ASSERT_NE(mesh->getSkin(), nullptr) << mesh->getPartId();
    EXPECT_EQ(mesh->getSkin()->getBoneCount(), 5u);
    ASSERT_NE(mesh->getTexture(), nullptr) << mesh->getPartId();
    EXPECT_EQ(mesh->getTexture()->getPixelsWide(), 8);
  }
  EXPECT_EQ(monster->getMeshArrayByName("m_box").size(), 4u);
  struct Case {
    const char* name;
    float duration;
  };
  // The two named clips differ in length, 2 and 1, so a lookup that ignored the name would fail
  // for one of them.
  for (const Case& c : {Case{"wait", 2.0f}, Case{"attack", 1.0f}, Case{"", 2.0f}}) {
    Animation3D* a = Animation3D::create("3D/chara/m_box/m_box.c3b", c.name);
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_FLOAT_EQ(a->getDuration(), c.duration) << c.name;
  }
  EXPECT_EQ(Animation3D::create("3D/chara/m_box/m_box.c3b", "dance"), nullptr);
}

TEST_F(SampleModelsTest, TheCrateIsAPropOfTwoNodesWithoutSkeleton) {
  Sprite3D* crate = Sprite3D::create("3D/map/obj/p_crate.c3b");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->getSkeleton(), nullptr);
  // The loaded root carries no mesh itself; the geometry hangs on the nodes below it, with the lid
  // under the body.
  EXPECT_EQ(crate->getMeshCount(), 0u);
  auto* body = crate->getChildByName<Sprite3D>("crate");
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->getMeshCount(), 1u);
  EXPECT_EQ(body->getMeshByIndex(0)->getMaterialId(), "crate_wood");
  auto* lid = body->getChildByName<Sprite3D>("lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(lid->getMeshByIndex(0)->getPartId(), "lid_part");
  EXPECT_EQ(Animation3D::create("3D/map/obj/p_crate.c3b"), nullptr) << "a prop has no animation";
}

}  // namespace
}  // namespace tovix2d::test
