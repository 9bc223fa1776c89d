// The effects of the breeding demo and the monster viewer on the sample game's data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../SampleData.h"
#include "App/StaticInstance.h"
#include "Graphics/EffectHandle.h"
#include "Graphics/EffectManager.h"
#include "Graphics/EffectParam.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Resource/Effect.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

// Builds the sample data once for the whole suite, since each test only reads it, and creates the
// managers and the effect parameters anew for each test.
class SampleEffectsTest : public Tovix2dEx::test::EngineTest {
protected:
  static void SetUpTestSuite() {
    // The helper reports through fatal assertions, which end only the function they occur in; this
    // wrapper also stops the set-up here.
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-effects-", {"files", "models", "param", "textures"}, &s_out));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_out); }
  void SetUp() override {
    EngineTest::SetUp();
    // Relative names such as "3D/effect/Textures/" are resolved from the built folder after this.
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    std::ifstream f(s_out / "Param" / "EffectParam.xbb.gz_kiv", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(EffectParam::SetArchive(bytes.data(), bytes.size()));
    // The global resource manager is in place before the effect manager is built, and TearDown
    // releases the two in the opposite order.
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    manager = std::make_unique<EffectManager>();
  }
  void TearDown() override {
    manager.reset();
    EffectParam::Release();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }

  static std::filesystem::path s_out;
  std::unique_ptr<EffectManager> manager;
};

std::filesystem::path SampleEffectsTest::s_out;

TEST_F(SampleEffectsTest, EveryDemoEffectStartsAsItsKind) {
  struct Case {
    int id;
    int kind;        // 0 model, 1 particle
    bool loop;       // of the parameter record
    int endFrame;    // of a model's animation
  } cases[] = {{316, 0, false, 60}, {434, 1, true, 0}, {508, 0, false, 45}, {946, 0, false, 60},
               {947, 0, true, 60},  {948, 1, false, 0}, {949, 1, false, 0},  {950, 0, false, 30},
               // The egg ritual's.
               {961, 0, false, 30}, {962, 0, false, 30}, {970, 0, false, 30}, {983, 0, false, 60},
               {984, 0, false, 90}, {987, 0, true, 60},  {988, 0, false, 45}};
  // Kind and end frame are checked twice over: the static lookup must agree with the effect really
  // started. Particle effects have no model animation, so their end frame is 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Effect::getKind(c.id), c.kind);
    ASSERT_NE(EffectManager::GetEffectParam(c.id), nullptr);
    // Bit 0 of the attributes is the loop flag; the other bits are ignored here.
    EXPECT_EQ((EffectManager::getEffectParamAttr(c.id) & 1) != 0, c.loop);
    const int h = manager->setWorldEffect(c.id, scene, 0, 0, 0, nullptr);
    ASSERT_GT(h, 0);
    EffectHandle* e = manager->handle(h);
    EXPECT_EQ(e->getKind(), c.kind);
    EXPECT_EQ(e->getEndFrame(), c.endFrame);
    EXPECT_FALSE(e->isEnd());
    manager->deleteEffect(h);
  }
  // Runs one update after all the handles were deleted, so the manager has to step with none of
  // these effects left in use.
  manager->update(0, nullptr, nullptr);
}

TEST_F(SampleEffectsTest, ParticleEffectsTakeTheirPrioritiesAndTextureFolder) {
  const int h = manager->setWorldEffect(434, scene, 0, 0, 0, nullptr);
  ASSERT_GT(h, 0);
  // The cast is itself a check: an effect of kind 1 must have a particle system as its node.
  auto* ps = dynamic_cast<tovix2d::ParticleSystem3D*>(manager->handle(h)->getEffectNode());
  ASSERT_NE(ps, nullptr);
  // Priorities are looked up by the name of a part, so two parts of the same effect can differ,
  // here 20 against 5.
  EXPECT_EQ(ps->getRenderPriority("efc_434_spark"), 20);
  EXPECT_EQ(ps->getRenderPriority("efc_434_mist"), 5);
  EXPECT_EQ(ps->getTextureFolder(), "3D/effect/Textures/");
  // These textures belong to 434, 948 and 949, the particle effects among the demo cases.
  for (const char* t : {"efc_434_spark.png", "efc_434_mist.png", "efc_948_petal.png", "efc_949_flare.png",
                        "efc_949_dust.png"}) {
    EXPECT_TRUE(std::filesystem::exists(s_out / "3D/effect/Textures" / t)) << t;
  }
}

}  // namespace
