#include "Graphics/EffectResManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BoxModel.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

std::string folder(int id) {
  char b[32];
  std::snprintf(b, sizeof b, "3D/effect/efc_%03d", id);
  return b;
}
std::string name(int id) {
  char b[16];
  std::snprintf(b, sizeof b, "efc_%03d", id);
  return b;
}

class EffectResManagerTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    writeModelEffect(5);
    writeModelEffect(7);
  }
  void TearDown() override {
    res.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  void writeModelEffect(int id) {
    boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); }, folder(id), name(id));
  }
  // Only the settings file: the entry holds the effect although its model does not load.
  void writeSettingOnly(int id) { writeFile(folder(id) + "/" + name(id) + ".json", "{}"); }

  Resource::Manager manager;
  std::unique_ptr<EffectResManager> res = std::make_unique<EffectResManager>(&manager);
};

TEST_F(EffectResManagerTest, LoadTwiceReleaseTwiceFreesTheEntry) {
  ASSERT_TRUE(res->load(5));
  EXPECT_TRUE(res->load(5));
  EXPECT_EQ(res->refCount(5), 2);
  const int slot = res->getResId(5);
  ASSERT_GE(slot, 0);
  ASSERT_NE(res->getPreloadModel(slot), nullptr);
  res->release(5);
  EXPECT_EQ(res->refCount(5), 1);
  EXPECT_EQ(res->getResId(5), slot);
  res->release(5);
  EXPECT_EQ(res->getResId(5), -1);
  EXPECT_FALSE(res->getPath(slot).has_value());
  res->release(5);  // in no entry: nothing
  res->release(0);
}

TEST_F(EffectResManagerTest, ParticleAndMissingEffectsMakeNoEntry) {
  writeFile(folder(9) + "/EFC_009.pu", "system x {}");
  writeFile(folder(9) + "/EFC_m009.material", "");
  writeFile(folder(9) + "/efc_009.json", "{}");  // a particle's own settings
  EXPECT_FALSE(res->load(9));
  EXPECT_FALSE(res->loadAsync(9));
  EXPECT_EQ(res->getResId(9), -1);
  EXPECT_FALSE(res->load(-1));
  EXPECT_FALSE(res->load(999));
  // Without its settings file the entry is cleared again.
  EXPECT_FALSE(res->load(12));
  EXPECT_EQ(res->getResId(12), -1);
  EXPECT_TRUE(res->isLoadEnd(40));
}

TEST_F(EffectResManagerTest, AsyncLoadEndsWhenTheSettingsReadEnds) {
  ASSERT_TRUE(res->loadAsync(7));
  EXPECT_GE(res->getResId(7), 0);
  EXPECT_FALSE(res->isLoadEnd(7));
  settle();
  EXPECT_TRUE(res->isLoadEnd(7));
  EXPECT_GE(res->getResId(7), 0);
  // A second reference while the read runs waits for it all the same.
  writeModelEffect(8);
  ASSERT_TRUE(res->loadAsync(8));
  ASSERT_TRUE(res->loadAsync(8));
  EXPECT_FALSE(res->isLoadEnd(8));
  settle();
  EXPECT_TRUE(res->isLoadEnd(8));
  EXPECT_EQ(res->refCount(8), 2);
  // A failed read is cleared when its end is asked for.
  ASSERT_TRUE(res->loadAsync(13));
  settle();
  EXPECT_TRUE(res->isLoadEnd(13));
  EXPECT_EQ(res->getResId(13), -1);
  // Held twice, a failed read keeps its entry.
  ASSERT_TRUE(res->loadAsync(14));
  ASSERT_TRUE(res->loadAsync(14));
  settle();
  EXPECT_TRUE(res->isLoadEnd(14));
  EXPECT_GE(res->getResId(14), 0);
}

TEST_F(EffectResManagerTest, ReleaseAllFreesOnlyEntriesOfOneReference) {
  ASSERT_TRUE(res->load(5));
  ASSERT_TRUE(res->load(7));
  ASSERT_TRUE(res->load(7));
  res->releaseAll();
  EXPECT_EQ(res->getResId(5), -1);
  EXPECT_EQ(res->refCount(7), 1);
  res->forceRelease(7);
  EXPECT_EQ(res->getResId(7), -1);
}

TEST_F(EffectResManagerTest, ThirtyThreeEffectsDoNotFit) {
  for (int id = 100; id < 133; ++id) writeSettingOnly(id);
  for (int id = 100; id < 132; ++id) ASSERT_TRUE(res->load(id)) << id;
  EXPECT_FALSE(res->load(132));
  EXPECT_FALSE(res->loadAsync(132));
  EXPECT_TRUE(res->load(100));  // one more reference still fits
  res->forceReleaseAll();
  EXPECT_TRUE(res->load(132));
}

// An effect of settings only (as the battle's hit spark is) whose file is cut short still
// loads, but says so once, sync or async; a sound one says nothing.
TEST_F(EffectResManagerTest, ADamagedSettingsFileIsSaidOnceNamingIt) {
  writeFile(folder(21) + "/" + name(21) + ".json", "{\"effect\": [1,");
  writeFile(folder(22) + "/" + name(22) + ".json", "{\"eff");
  std::vector<std::string> lines;
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority == ANDROID_LOG_WARN) lines.push_back(text);
  });
  EXPECT_TRUE(res->load(5));
  EXPECT_TRUE(res->load(21));
  EXPECT_GE(res->getResId(21), 0);
  res->forceRelease(21);
  EXPECT_TRUE(res->load(21));
  ASSERT_TRUE(res->loadAsync(22));
  settle();
  EXPECT_TRUE(res->isLoadEnd(22));
  EXPECT_GE(res->getResId(22), 0);
  tovix2d::setAndroidLogHandler(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "3D/effect/efc_021/efc_021.json: is no effect setting (no JSON; cut short or damaged)",
                       "3D/effect/efc_022/efc_022.json: is no effect setting (no JSON; cut short or damaged)"}));
}

}  // namespace
