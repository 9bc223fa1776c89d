/*
 * Exercises the cache that hands out shared setting readers, looked up by kind and path.
 * loadSetting returns the cached reader or creates one, reads the file into it and keeps it only
 * if the reading succeeded, while the search calls only look. deleteUnusedCache drops readers held
 * by nobody but the cache. The fixture writes a model, its two animation files and an environment
 * file to a temporary folder, so loads run through the engine's real file access, at the end from
 * several threads at once.
 */
#include "Resource/Manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DataFolder.h"
#include "Resource/AnimSettingAnalysis.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/ModelSettingAnalysis.h"
#include "Tovix2dEx/File.h"

namespace {

using Resource::Manager;

// "AnimeFile" holds a bare name. The manager adds the model's folder and ".json", so "m001_glow"
// must match the file that SetUp writes next to the model.
const char kModel[] = R"({"ModelID": "m001",
  "MaterialAnime": [{"AnimeName": "glow", "AnimeFile": "m001_glow", "LoopMode": "true"}],
  "VisibilityAnime": [{"AnimeName": "hide", "AnimeFile": "m001_hide", "LoopMode": "false"}]})";
const char kMaterialAnim[] = R"({"MaterialAnimations": [{"Type": "UVRotate", "Name": "r"}]})";
const char kVisibilityAnim[] = R"({"VisibilityAnimations": [{"Name": "v"}]})";
// A small environment that still loads: one Light1, an ambient light and one fog entry, as both
// halves are needed.
const char kEnv[] = R"({"Light": [{"LightParameter": [{"Light1": [{"LightName": "l"}], "AmbientLight": [{}]}]}],
  "Fog": [{"FogParameter": [{"FogName": "f"}]}]})";

class ManagerTest : public Resource::test::DataFolderTest {
protected:
  // The base SetUp comes first because it creates the folder that writeFile writes to.
  void SetUp() override {
    DataFolderTest::SetUp();
    writeFile("3D/chara/monster/m001/m001.json", kModel);
    writeFile("3D/chara/monster/m001/m001_glow.json", kMaterialAnim);
    writeFile("3D/chara/monster/m001/m001_hide.json", kVisibilityAnim);
    writeFile("3D/map/env.json", kEnv);
  }

  // Each test gets its own manager, so no cached reader passes from one test to the next.
  Manager manager;
};

TEST_F(ManagerTest, SamePathAndKindShareOneReaderOtherKindsHaveTheirOwn) {
  const auto a = manager.loadSetting(Resource::MONSTER, "3D/chara/monster/m001/m001.json");
  const auto b = manager.loadSetting(Resource::MONSTER, "3D/chara/monster/m001/m001.json");
  // The kind is part of the key, so the same file asked for as another kind gives a second reader.
  const auto c = manager.loadSetting(Resource::ITEM, "3D/chara/monster/m001/m001.json");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  const auto* model = dynamic_cast<const Resource::ModelSettingAnalysis*>(a.get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->modelID, "m001");
  // The folder keeps its closing slash, so a file name can be appended directly.
  EXPECT_EQ(a->folderName, "3D/chara/monster/m001/");
  EXPECT_EQ(manager.searchSettingAnalysisPtr(Resource::MONSTER, "3D/chara/monster/m001/m001.json"), a);
  EXPECT_EQ(manager.searchSettingAnalysisConstPtr(Resource::ITEM, "3D/chara/monster/m001/m001.json"), c);
  // Searching doesn't load. The file exists, but nobody asked for it as NPC.
  EXPECT_EQ(manager.searchSettingAnalysisPtr(Resource::NPC, "3D/chara/monster/m001/m001.json"), nullptr);
}

TEST_F(ManagerTest, EveryKindMakesItsReader) {
  struct Case {
    Resource::eResourceSetting kind;
    const char* path;
  } cases[] = {{Resource::ENV, "3D/map/env.json"},
               {Resource::MATERIAL_ANIM, "3D/chara/monster/m001/m001_glow.json"},
               {Resource::VISIBILITY_ANIM, "3D/chara/monster/m001/m001_hide.json"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto reader = manager.loadSetting(c.kind, c.path);
    EXPECT_EQ(manager.searchSettingAnalysisPtr(c.kind, c.path), reader);
    switch (c.kind) {
      case Resource::ENV: EXPECT_NE(dynamic_cast<Resource::EnvSettingAnalysis*>(reader.get()), nullptr); break;
      case Resource::MATERIAL_ANIM:
        EXPECT_NE(dynamic_cast<Resource::MaterialAnimSettingAnalysis*>(reader.get()), nullptr);
        break;
      // VISIBILITY_ANIM is the only kind in the table that reaches this branch.
      default: EXPECT_NE(dynamic_cast<Resource::VisibilityAnimSettingAnalysis*>(reader.get()), nullptr);
    }
  }
  // The kinds from MONSTER to ITEM all share the model reader. env.json is no model file, so these
  // loads fail, but a failed load still returns a reader of the right type, which is what is
  // checked.
  for (int kind = Resource::MONSTER; kind <= Resource::ITEM; ++kind) {
    const auto reader = manager.loadSetting(static_cast<Resource::eResourceSetting>(kind), "3D/map/env.json");
    EXPECT_NE(dynamic_cast<Resource::ModelSettingAnalysis*>(reader.get()), nullptr) << kind;
  }
  // The argument order of the comparison doesn't matter, because the loop above has already cached
  // this file as ENV.
  EXPECT_EQ(manager.searchEnvSettingAnalysis("3D/map/env.json"), manager.loadEnvSetting("3D/map/env.json"));
}

TEST_F(ManagerTest, FailedLoadsAreNotCachedAndReadAgain) {
  writeFile("bad.json", "{\"ModelID\": ");
  // Three ways to fail: no such file, JSON that breaks off, and sound JSON of the wrong kind.
  for (const char* path : {"missing.json", "bad.json", "3D/map/env.json"}) {
    SCOPED_TRACE(path);
    const auto reader = manager.loadSetting(Resource::OBJECT, path);  // env.json has no "ModelID"
    // A failed load returns a reader, not null, so a null check can't detect the failure. The
    // search call can, since the reader was not cached.
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(manager.searchSettingAnalysisPtr(Resource::OBJECT, path), nullptr);
    // The first reader is still held here, so the second can't be created at the same address and
    // the comparison is reliable.
    EXPECT_NE(manager.loadSetting(Resource::OBJECT, path), reader);
  }
  EXPECT_EQ(manager.loadSetting(Resource::OBJECT, "missing.json")->folderName, "");
  // The failure was not remembered: once the file exists, the same path loads and is cached.
  // writeFile also clears the engine's path cache, so the new file is found.
  writeFile("missing.json", R"({"ModelID": "late"})");
  const auto late = manager.loadSetting(Resource::OBJECT, "missing.json");
  EXPECT_EQ(manager.searchSettingAnalysisPtr(Resource::OBJECT, "missing.json"), late);
}

TEST_F(ManagerTest, PurgeDropsOnlyReadersNobodyElseHolds) {
  auto held = manager.loadSetting(Resource::MONSTER, "3D/chara/monster/m001/m001.json");
  manager.loadSetting(Resource::MONSTER, "3D/chara/monster/m001/m001_glow.json");  // no ModelID: not cached
  // The returned pointer is discarded, which leaves the cache as the only holder, and the purge
  // below removes the entry. The model stays because "held" shares it.
  manager.loadSetting(Resource::MATERIAL_ANIM, "3D/chara/monster/m001/m001_glow.json");
  manager.deleteUnusedCache();
  EXPECT_EQ(manager.searchSettingAnalysisPtr(Resource::MONSTER, "3D/chara/monster/m001/m001.json"), held);
  EXPECT_EQ(manager.searchSettingAnalysisPtr(Resource::MATERIAL_ANIM, "3D/chara/monster/m001/m001_glow.json"),
            nullptr);
  // A weak_ptr doesn't count as a holder, so it can watch the reader without keeping it alive.
  std::weak_ptr<Vop::Mobile::Base::SettingAnalysis> watch = held;
  held.reset();
  manager.deleteUnusedCache();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(manager.searchSettingAnalysisPtr(Resource::MONSTER, "3D/chara/monster/m001/m001.json"), nullptr);
  manager.deleteUnusedCache();  // every map gone: nothing to walk
}

TEST_F(ManagerTest, KindAbove11ThrowsAndLeavesTheManagerUsable) {
  // Values without a kind of their own, made by a cast. Loading by path, loading by parts and
  // searching must each refuse them by throwing.
  const auto kind12 = static_cast<Resource::eResourceSetting>(12);
  const auto kind15 = static_cast<Resource::eResourceSetting>(15);
  for (auto kind : {kind12, kind15}) {
    try {
      manager.loadSetting(kind, "3D/map/env.json");
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
      // The text is compared as well, so an out_of_range with another message doesn't pass.
      EXPECT_STREQ(e.what(), "array::at");
    }
    EXPECT_THROW(manager.searchSettingAnalysisPtr(kind, "3D/map/env.json"), std::out_of_range);
    EXPECT_THROW(manager.loadSetting(kind, "3D", "map", ".json"), std::out_of_range);
  }
  // After the throws, an ordinary load and search must still work on the same manager.
  EXPECT_NE(manager.loadEnvSetting("3D/map/env.json"), nullptr);
  EXPECT_NE(manager.searchEnvSettingAnalysis("3D/map/env.json"), nullptr);
}

TEST_F(ManagerTest, PathFromPartsAndPathsTooLongForTheBufferAreRefused) {
  const auto byParts = manager.loadSetting(Resource::MONSTER, "3D/chara/monster/m001", "m001", ".json");
  // The parts are joined with a slash to the same path, so both ways of asking reach one cache
  // entry.
  EXPECT_EQ(byParts, manager.searchSettingAnalysisPtr(Resource::MONSTER, "3D/chara/monster/m001/m001.json"));
  EXPECT_EQ(byParts, manager.searchSettingAnalysisConstPtr(Resource::MONSTER, "3D/chara/monster/m001", "m001", ".json"));

  // "dir/" + name + ".json": a 246-character name just fits 255 characters, one more does not.
  const std::string fits(246, 'a');
  const std::string over(247, 'a');
  writeFile("dir/" + fits + ".json", R"({"ModelID": "fits"})");
  const auto ok = manager.loadSetting(Resource::MAP, "dir", fits.c_str(), ".json");
  EXPECT_EQ(dynamic_cast<Resource::ModelSettingAnalysis&>(*ok).modelID, "fits");
  // Cut to 255 characters this path would name the file above; it must not load it.
  const auto refused = manager.loadSetting(Resource::MAP, "dir", fits.c_str(), ".jsonx");
  // A refused load behaves like a failed one and returns a separate, unfilled reader, whereas the
  // search with a path that is too long gives null.
  ASSERT_NE(refused, nullptr);
  EXPECT_NE(refused, ok);
  EXPECT_EQ(dynamic_cast<Resource::ModelSettingAnalysis&>(*refused).modelID, "");
  EXPECT_EQ(manager.searchSettingAnalysisPtr(Resource::MAP, "dir", over.c_str(), ".json"), nullptr);
}

TEST_F(ManagerTest, AnimationsOfAModelLoadIntoTheirKinds) {
  const auto model = manager.loadSetting(Resource::MONSTER, "3D/chara/monster/m001/m001.json");
  // This reference is valid only while "model" holds the reader, so the pointer must stay in
  // scope.
  const auto& settings = dynamic_cast<const Resource::ModelSettingAnalysis&>(*model);
  EXPECT_TRUE(manager.loadAnimationsFromModelSetting(settings));
  // The call returns only a success flag. The loaded animations are found in the cache afterwards,
  // each under its own kind.
  EXPECT_NE(manager.searchSettingAnalysisPtr(Resource::MATERIAL_ANIM, "3D/chara/monster/m001/m001_glow.json"),
            nullptr);
  EXPECT_NE(manager.searchSettingAnalysisPtr(Resource::VISIBILITY_ANIM, "3D/chara/monster/m001/m001_hide.json"),
            nullptr);
}

TEST_F(ManagerTest, AFailedAnimationLoadReportsFailure) {
  removeFile("3D/chara/monster/m001/m001_glow.json");
  const auto model = manager.loadSetting(Resource::MONSTER, "3D/chara/monster/m001/m001.json");
  const auto& settings = dynamic_cast<const Resource::ModelSettingAnalysis&>(*model);
  EXPECT_FALSE(manager.loadAnimationsFromModelSetting(settings));
  // It stops at the failure: the visibility file is not read.
  EXPECT_EQ(manager.searchSettingAnalysisPtr(Resource::VISIBILITY_ANIM, "3D/chara/monster/m001/m001_hide.json"),
            nullptr);
  // The file exists again but holds an unknown curve type, so a file that can't be read counts as
  // a failure just like a missing one.
  writeFile("3D/chara/monster/m001/m001_glow.json", R"({"MaterialAnimations": [{"Type": "Bad"}]})");
  EXPECT_FALSE(manager.loadAnimationsFromModelSetting(settings));
}

// A background loader and the main thread's look-ups and purges on one manager.
TEST_F(ManagerTest, LoadsSearchesAndPurgesFromSeveralThreads) {
  std::vector<std::string> paths;
  for (int i = 0; i < 16; ++i) {
    paths.push_back("m/" + std::to_string(i) + ".json");
    // The raw string stops after the m, so for 3 the pieces join to {"ModelID": "m3"}.
    writeFile(paths.back(), R"({"ModelID": "m)" + std::to_string(i) + "\"}");
  }
  // The loader sets this after its last round, and that ends both other loops.
  std::atomic<bool> stop{false};
  std::atomic<int> found{0};
  // Both threads capture locals by reference, so they must be joined before the function returns.
  // Purges run in between, so a path may be loaded afresh in any of the 30 rounds.
  std::thread loader([&] {
    for (int round = 0; round < 30; ++round) {
      for (const auto& p : paths) manager.loadSetting(Resource::NPC, p);
    }
    stop = true;
  });
  std::thread purger([&] {
    while (!stop) manager.deleteUnusedCache();
  });
  while (!stop) {
    for (const auto& p : paths) {
      if (manager.searchSettingAnalysisPtr(Resource::NPC, p)) ++found;
      // The main thread's own file look-ups share the engine's path cache with the loader.
      if (!Tovix2dEx::isFileExist(p.c_str())) ADD_FAILURE() << p;
    }
    // Clears the engine's path cache while the loader may be resolving a path through it.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  loader.join();
  purger.join();
  for (const auto& p : paths) {
    const auto reader = manager.loadSetting(Resource::NPC, p);
    // Cuts off "m/" in front and ".json" behind, 7 characters together: "m/12.json" has 9, so 2
    // remain from position 2 and the expected id is "m12".
    EXPECT_EQ(dynamic_cast<Resource::ModelSettingAnalysis&>(*reader).modelID, "m" + p.substr(2, p.size() - 7));
  }
}

}  // namespace
