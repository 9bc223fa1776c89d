/*
 * Exercises a four-slot graphics table: what may enter a slot, how a slot is emptied, and how it
 * hands out models, environments and model files. Models arrive at once through createModel, or in
 * steps through preloadModel followed by preload_update or waitLoad; two steps finish a preload of
 * the box model that the fixture writes. createModel and SetData leave a taken slot alone, and
 * resetData frees it. A bad index is answered in two ways: preloadModel, preloadBundle3D and
 * createEnv throw, while queries and resets quietly give an empty or finished result.
 */
#include "Graphics/ResGraphicsManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoxModel.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

using Vop::Mobile::ModelBasic;

// Has no extension: the model-file tests append ".c3b" themselves, while the model calls take the
// path as it is.
const std::string kPath = std::string(boxmodel::kFolder) + "/m_box";

class ResGraphicsManagerTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); });
  }
  void TearDown() override {
    // The slots go while the engine still runs. Left to the member's destructor, they would
    // outlive both the animation cache and the engine's tear-down.
    slots.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  // Declared before slots, whose initializer takes its address; members are destroyed in reverse,
  // so the table never outlives its resource manager.
  Resource::Manager manager;
  std::unique_ptr<ResGraphicsManager> slots = std::make_unique<ResGraphicsManager>(4, &manager);
};

TEST_F(ResGraphicsManagerTest, CreateModelFillsAnEmptySlotOnly) {
  slots->createModel(1, Resource::MONSTER, kPath.c_str(), 0);
  ASSERT_TRUE(slots->getPath(1).has_value());
  ModelBasic* first = slots->getPreloadModel(1);
  ASSERT_NE(first, nullptr);
  // Differs from the first call in both kind and path, so an overwrite would show in the path or
  // in the model pointer.
  slots->createModel(1, Resource::NPC, "3D/chara/other/other", 0);
  EXPECT_EQ(slots->getPath(1), kPath);
  EXPECT_EQ(slots->getPreloadModel(1), first);
  // A taken slot refuses a record too; an empty one takes it.
  ResGraphicsManager::Data d;
  EXPECT_FALSE(slots->SetData(1, d));
  EXPECT_TRUE(slots->SetData(2, d));
  // Index 9 is past the four slots; SetData reports that with false, the same answer as for a
  // taken slot, and does not throw.
  EXPECT_FALSE(slots->SetData(9, d));
}

TEST_F(ResGraphicsManagerTest, CloneModelGivesSeparateModels) {
  slots->createModel(0, Resource::MONSTER, kPath.c_str(), 0);
  // Two clones of one slot must differ from each other and from the slot's own model, so that
  // changing one leaves the rest as they are. An empty slot and a negative index both give null.
  ModelBasic* a = slots->cloneModel(0);
  ModelBasic* b = slots->cloneModel(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(a, slots->getPreloadModel(0));
  EXPECT_EQ(slots->cloneModel(3), nullptr);
  EXPECT_EQ(slots->cloneModel(-1), nullptr);
  a->cleanup();
  b->cleanup();
}

TEST_F(ResGraphicsManagerTest, InvalidSlotsAndResetChangeNothing) {
  // An empty slot, the index just below the range and the index just above it: a reset must accept
  // all three without effect.
  slots->resetData(0);
  slots->resetData(-1);
  slots->resetData(4);
  EXPECT_FALSE(slots->getPath(4).has_value());
  // A slot with nothing to load counts as ended, even where the index is invalid, so a caller that
  // waits for the end cannot wait forever on it.
  EXPECT_TRUE(slots->isEndPreload(-1));
  EXPECT_TRUE(slots->isEndPreload(0));
  EXPECT_EQ(slots->getPreloadModel(7), nullptr);
  EXPECT_THROW(slots->preloadModel(4, Resource::MONSTER, kPath.c_str(), 0, false), std::out_of_range);
  EXPECT_THROW(slots->preloadModel(-1, Resource::MONSTER, kPath.c_str(), 0, false), std::out_of_range);
  slots->createModel(0, Resource::MONSTER, kPath.c_str(), 0);
  slots->resetData(0);
  EXPECT_FALSE(slots->getPath(0).has_value());
  EXPECT_EQ(slots->getPreloadModel(0), nullptr);
}

TEST_F(ResGraphicsManagerTest, PathLongerThanTheSlotIsRefused) {
  // The limit is 63 characters, what a 64-byte array holds beside its terminator. One more is
  // refused outright, not cut short, since a shortened path would name another file.
  const std::string fits(63, 'a');
  const std::string tooLong(64, 'a');
  EXPECT_EQ(slots->createModel(Resource::MONSTER, tooLong.c_str(), 0), nullptr);
  slots->createModel(0, Resource::MONSTER, tooLong.c_str(), 0);
  EXPECT_FALSE(slots->getPath(0).has_value());
  slots->preloadModel(1, Resource::MONSTER, tooLong.c_str(), 0, false);
  EXPECT_FALSE(slots->getPath(1).has_value());
  // The test writes no file of this name, so the slot keeps its path whether or not a model can be
  // loaded from it.
  slots->createModel(2, Resource::MONSTER, fits.c_str(), 0);
  EXPECT_EQ(slots->getPath(2), fits);
}

TEST_F(ResGraphicsManagerTest, PreloadEndsOnItsSecondUpdate) {
  slots->preloadModel(0, Resource::MONSTER, kPath.c_str(), 0, false);
  EXPECT_FALSE(slots->isEndPreload(0));
  // The first step leaves the preload unfinished and the model null; the second produces the
  // model. Callers must therefore ask isEndPreload before they use getPreloadModel.
  slots->preload_update(false);
  EXPECT_FALSE(slots->isEndPreload(0));
  EXPECT_EQ(slots->getPreloadModel(0), nullptr);
  slots->preload_update(false);
  EXPECT_TRUE(slots->isEndPreload(0));
  ModelBasic* m = slots->getPreloadModel(0);
  ASSERT_NE(m, nullptr);
  // A bounding box shows that the model carries loaded mesh data and is not just an empty node.
  EXPECT_GT(m->getAABBNum(), 0);
  m->cleanup();
}

TEST_F(ResGraphicsManagerTest, OneUpdateAdvancesTheLowestPreloadAllAdvancesEvery) {
  // Requested out of order, so that slot 1 finishing first proves the choice goes by lowest index
  // and not by age of the request.
  for (int s : {3, 1, 2}) slots->preloadModel(s, Resource::MONSTER, kPath.c_str(), 0, false);
  slots->preload_update(false);
  slots->preload_update(false);
  EXPECT_TRUE(slots->isEndPreload(1));
  EXPECT_FALSE(slots->isEndPreload(2));
  EXPECT_FALSE(slots->isEndPreload(3));
  // Two steps of the other mode finish slots 2 and 3 together; single steps would have needed
  // four.
  slots->preload_update(true);
  slots->preload_update(true);
  EXPECT_TRUE(slots->isEndPreload(2));
  EXPECT_TRUE(slots->isEndPreload(3));
  for (int s : {1, 2, 3}) slots->getPreloadModel(s)->cleanup();
}

// The frame's update goes through the slots that hold a preload; every way a slot gains or
// loses one must reach that list, or a step is lost or lands on an emptied slot.
TEST_F(ResGraphicsManagerTest, UpdateFollowsEveryChangeOfTheSlotsPreloads) {
  const auto preload = [](ResGraphicsManager& s, int slot, const char* path = kPath.c_str()) {
    s.preloadModel(slot, Resource::MONSTER, path, 0, false);
  };
  // Two single steps are just enough to finish one preload, so the slots still pending tell where
  // the steps went.
  struct Case {
    const char* change;
    std::function<void(ResGraphicsManager&)> apply;
    std::vector<int> pending;  // after two single steps
  };
  const Case cases[] = {
      {"a reset slot drops out",
       [&](ResGraphicsManager& s) {
         preload(s, 1);
         preload(s, 2);
         // Slot 1 is gone, so both steps belong to slot 2 and nothing stays pending. A leftover
         // entry for slot 1 would use up steps and leave 2 behind.
         s.resetData(1);
       },
       {}},
      {"a record's preload joins",
       [&](ResGraphicsManager& s) {
         ResGraphicsManager::Data d;
         std::snprintf(d.path, sizeof d.path, "%s", kPath.c_str());
         d.preload = PreLoadModel::create(&manager, Resource::MONSTER, kPath.c_str(), 0);
         preload(s, 3);
         // The record enters after slot 3 was requested, yet at a lower index: slot 0 takes both
         // steps and 3 is left waiting.
         s.SetData(0, d);
       },
       {3}},
      // A preload of an empty path leaves the slot free for a model, which replaces it.
      {"a model over a free slot drops it",
       [&](ResGraphicsManager& s) {
         preload(s, 0, "");
         preload(s, 2);
         // The model ends the preload of slot 0, so slot 2 receives both steps and finishes.
         s.createModel(0, Resource::MONSTER, kPath.c_str(), 0);
       },
       {}},
      {"a slot preloaded twice is stepped as one",
       [&](ResGraphicsManager& s) {
         preload(s, 1);
         preload(s, 1);
         preload(s, 3);
       },
       {3}},
      {"a slot emptied and preloaded again joins again",
       [&](ResGraphicsManager& s) {
         preload(s, 0);
         s.resetData(0);
         preload(s, 3);
         // Slot 0 comes back after slot 3 was added, and must still be stepped first because its
         // index is lower.
         preload(s, 0);
       },
       {3}},
  };
  for (const Case& c : cases) {
    // A new table for each case keeps slots and pending steps of one case out of the next; only
    // the resource manager is shared.
    ResGraphicsManager table(4, &manager);
    c.apply(table);
    table.preload_update(false);
    table.preload_update(false);
    std::vector<int> pending;
    for (int slot = 0; slot < table.count(); ++slot) {
      if (!table.isEndPreload(slot)) pending.push_back(slot);
    }
    EXPECT_EQ(pending, c.pending) << c.change;
  }
}

TEST_F(ResGraphicsManagerTest, SharedPreloadIsOneObjectWhileHeld) {
  slots->preloadModel(0, Resource::MONSTER, kPath.c_str(), 0, true);
  // Kind and last number differ from slot 0's request, yet with the shared flag set the same path
  // still yields the same object.
  slots->preloadModel(1, Resource::NPC, kPath.c_str(), 1, true);
  // Each waitLoad makes one step, here through two different slots, and both steps count toward
  // the single shared preload.
  slots->waitLoad(0);
  slots->waitLoad(1);
  // Both slots hold the same preload, so the two steps finished it.
  EXPECT_TRUE(slots->isEndPreload(0));
  EXPECT_TRUE(slots->isEndPreload(1));
  EXPECT_EQ(slots->getPreloadModel(0), slots->getPreloadModel(1));
  // Cleaned up once, because both slots give out this one model.
  slots->getPreloadModel(0)->cleanup();
}

TEST_F(ResGraphicsManagerTest, EnvironmentGivesItsFogsAndLights) {
  // Two fogs and one light: fog indices 0 and 1 are valid, while 2 is the first one past the end.
  writeFile("3D/map/two.json", R"({"Light": [{"LightParameter": [{"Light1": [{"LightName": "l"}], "AmbientLight": [{}]}]}],
    "Fog": [{"FogParameter": [{"FogName": "f"}, {"FogName": "g"}]}]})");
  // Keeps the light but has an empty fog list, so a fog request must give null even though the
  // environment itself loaded.
  writeFile("3D/map/none.json", R"({"Light": [{"LightParameter": [{"Light1": [{"LightName": "l"}], "AmbientLight": [{}]}]}],
    "Fog": [{"FogParameter": []}]})");
  slots->createEnv(0, "3D/map/two.json");
  slots->createEnv(1, "3D/map/none.json");
  EXPECT_TRUE(slots->isValidFog(0, 1));
  EXPECT_FALSE(slots->isValidFog(0, 2));
  EXPECT_FALSE(slots->isValidFog(0, -1));
  EXPECT_TRUE(slots->isValidLight(0));
  EXPECT_EQ(slots->getFog(1, 0), nullptr) << "an environment without fogs";
  EXPECT_THROW(slots->createEnv(4, "3D/map/two.json"), std::out_of_range);
}

TEST_F(ResGraphicsManagerTest, ModelFileSlotHandsOutItsSharedFile) {
  const std::string file = kPath + ".c3b";
  // An empty slot still returns a ResGraphicsFile object, one whose file() is null; callers test
  // file(), not the call itself.
  EXPECT_TRUE(slots->getResGraphicsFile(0).file() == nullptr);
  slots->preloadBundle3D(0, file.c_str());
  const Vop::Mobile::ResGraphicsFile f = slots->getResGraphicsFile(0);
  ASSERT_NE(f.file(), nullptr);
  EXPECT_FALSE(f.file()->meshData().meshDatas.empty());
  EXPECT_EQ(slots->getPath(0), file);
  // The same path shares one file; a model file is no model, and waiting on it is done.
  slots->preloadBundle3D(1, file.c_str());
  EXPECT_EQ(slots->getResGraphicsFile(1).file(), f.file());
  EXPECT_EQ(slots->cloneModel(0), nullptr);
  EXPECT_TRUE(slots->isEndPreload(0));
  slots->waitLoad(0);
  EXPECT_TRUE(slots->getResGraphicsFile(-1).file() == nullptr);
  EXPECT_TRUE(slots->getResGraphicsFile(4).file() == nullptr);
  // f still exists here, but the slot must forget its file regardless of other holders.
  slots->resetData(0);
  EXPECT_TRUE(slots->getResGraphicsFile(0).file() == nullptr);
}

TEST_F(ResGraphicsManagerTest, ModelFileThatCannotBeReadLeavesTheSlotEmpty) {
  EXPECT_THROW(slots->preloadBundle3D(4, (kPath + ".c3b").c_str()), std::out_of_range);
  EXPECT_THROW(slots->preloadBundle3D(-1, (kPath + ".c3b").c_str()), std::out_of_range);
  // Two kinds of failure follow, a file that does not exist and one whose content is no model.
  // Both throw, and neither may leave a path behind, or the slot would count as taken.
  EXPECT_THROW(slots->preloadBundle3D(2, "3D/chara/none/none.c3b"), std::exception);
  EXPECT_FALSE(slots->getPath(2).has_value());
  writeFile("3D/chara/bad/bad.c3b", "not a model");
  EXPECT_THROW(slots->preloadBundle3D(3, "3D/chara/bad/bad.c3b"), std::exception);
  EXPECT_FALSE(slots->getPath(3).has_value());
  EXPECT_TRUE(slots->getResGraphicsFile(3).file() == nullptr);
}

}  // namespace
