/*
 * Runs AreaModelManager with a real floor table and resource manager on a small generated map, and
 * checks which area models it holds and shows. In the field the manager steps through a switch,
 * one CheckChangeArea at a time: it notices a changed list, loads the new set into the other bank,
 * creates it, swaps it in and drops the old set. The resource manager's preload_update has to run
 * between those steps, because creation waits for the preload. A demo prepares its set in the same
 * way but holds the swap until it is asked for. The fixture's layer and resource manager are
 * shared by every manager a test makes, so Exit has to leave both empty for the next one.
 */
#include "Tarno/Field/AreaModelManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FloorFiles.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Resource/Manager.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldResManager.h"
#include "romgen/FloorTableWriter.h"
#include "romgen/ModelFileWriter.h"

namespace {

using Vop::Mobile::Vector3;

// Builds the smallest model that loads: a single node whose id carries the area number.
std::vector<unsigned char> areaModel(int area) {
  romgen::ModelFileWriter w;
  romgen::ModelFileWriter::Node n;
  n.id = "area" + std::to_string(area);
  w.nodes.push_back(n);
  return w.bytes();
}

// A 4 x 4 floor of "AWA01" whose level-1 table lists areas 0, 1, 5 and 6; model files exist
// for 0, 1 and 5 at level 1 and for the single-area start of area 5.
class AreaModelManagerTest : public ::testing::Test {
protected:
  AreaModelManagerTest() : files("area_model_manager_") {
    romgen::CommonMapInfoWriter w;
    romgen::CommonMapInfoWriter::Map m;
    m.name = "AWA01";
    m.cellSize = 1000;
    m.cellCount = 4;
    m.areaParts = true;
    w.add(m);
    files.write("Param/CommonMapInfo.bin", w.bytes());
    files.write("Param/MeshParam.bin", romgen::MeshParamWriter().bytes());
    // The entries run row by row, four to a row, so the ones stand for areas 0, 1, 5 and 6. Area 6
    // gets no model file below, which gives the tests a listed area that cannot be shown.
    files.write("Field/Table/map.nut", "AWA01_L1_Parts <- [1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0];\n");
    for (int area : {0, 1, 5}) putModel(FieldResManager::LevelPiecePath("AWA01", 1, area), area);
    // The ground's own model; its 99 lies outside the 16 areas of the grid.
    putModel("3D/map/field/MapData/AWA01/AWA01_ground/AWA01_G_E_0", 99);
    // Init reads the tables, so it must come after the writes above.
    EXPECT_TRUE(floor.Init("AWA01", false));
    layer = Vop::Mobile::RenderNodeMobile::Create();
    res.StartLoadMapData("AWA01");
  }

  // A model file and its settings.
  void putModel(const std::string& path, int area) {
    files.write(path + ".c3b", areaModel(area));
    // The ModelID has to match the node id that areaModel writes for the same number.
    files.write(path + ".json", "{\"ModelID\": \"area" + std::to_string(area) + "\"}");
  }
  AreaModelManager::Links links(bool demo = false) {
    AreaModelManager::Links l;
    l.resMan = &res;
    l.floor = &floor;
    l.layer = layer;
    l.mapKey = "AWA01";
    // With four cells of 1000 centred on zero, -500 lies in the second cell both ways, and 1 * 4 +
    // 1 gives area 5, the same as playerStartArea.
    l.startPos = kInside;
    l.playerStartArea = 5;
    l.demo = demo;
    // Reads the camera member at the time of the call, so a test moves the view by assigning to
    // camera after the manager is built.
    l.cameraView = [this](Vector3* pos, float* angle) {
      *pos = camera;
      *angle = 0.0f;
    };
    return l;
  }
  int children() const { return static_cast<int>(layer->getChildren().size()); }

  // Area 5 of the grid (row 1, column 1), and a point off the floor.
  const Vector3 kInside{-500.0f, 0.0f, -500.0f};
  // NaN fits no cell, so a lookup with this position ends in area -1.
  const Vector3 kOutside{std::nanf(""), 0.0f, std::nanf("")};
  FloorFiles files;
  FieldFloorData floor;
  // Declared before res, which keeps its address: it is built first and destroyed last.
  Resource::Manager settings;
  FieldResManager res{&settings};
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> layer;
  Vector3 camera{-500.0f, 0.0f, -500.0f};
};

TEST_F(AreaModelManagerTest, NamesCarryKeyLevelAreaAndBank) {
  EXPECT_EQ(AreaModelManager::AreaModelName("AWA01", 1, 5, true), "AWA01_L1_005_F");
  EXPECT_EQ(AreaModelManager::AreaModelName("KAA06", 3, 123, false), "KAA06_L3_123_B");
}

TEST_F(AreaModelManagerTest, LevelOfDetailStartShowsEveryLevelOneModelInBankF) {
  AreaModelManager m(0.8f, links());
  m.Init(true);
  EXPECT_TRUE(m.GetBank());
  EXPECT_EQ(m.GetModelNames(),
            (std::vector<std::string>{"AWA01_L1_000_F", "AWA01_L1_001_F", "AWA01_L1_005_F", "AWA01_L1_006_F"}));
  EXPECT_EQ(m.GetAreaModel("AWA01_L1_006_F"), nullptr) << "no file, no model";
  EXPECT_EQ(m.GetAttachedNum(), 3);
  EXPECT_EQ(children(), 4) << "three areas and the ground";
  // The count follows the listed names, not the models that exist, so area 6 is included although
  // it has no file.
  EXPECT_EQ(res.GetAreaLodHeldNum(), 4);
  // The previous list equals the current one, so the floor's list is not built again.
  for (int i = 0; i < 5; ++i) m.CheckChangeArea();
  EXPECT_EQ(m.GetSwitchState().state, AreaModelManager::LOD_CHECK);
  EXPECT_EQ(m.GetSwitchState().sameStateCount, 5u);
  // Exit takes the ground off the layer as well, which is why no child is left.
  m.Exit();
  EXPECT_EQ(children(), 0);
  EXPECT_EQ(res.GetAreaLodHeldNum(), 0);
  EXPECT_TRUE(m.GetModelNames().empty());
}

// The last letter of a model name is its bank. An empty list gives false, so a check cannot pass
// just because nothing is listed.
bool allInBank(const AreaModelManager& m, char bank) {
  for (const std::string& name : m.GetModelNames()) {
    if (name.back() != bank) return false;
  }
  return !m.GetModelNames().empty();
}

// A start off the floor still shows the floor's list in bank F; once the camera is on the floor
// the switch builds it again in bank B, swaps and drops the F set.
TEST_F(AreaModelManagerTest, SwitchRunsLoadCreateSwapDropOnceThePositionIsOnTheFloor) {
  AreaModelManager::Links l = links();
  l.startPos = kOutside;
  AreaModelManager m(0.8f, l);
  m.Init(true);
  EXPECT_EQ(m.GetCurrent()->GetAreaId(), -1);
  EXPECT_TRUE(allInBank(m, 'F'));
  camera = kOutside;
  m.CheckChangeArea();
  EXPECT_EQ(m.GetSwitchState().state, AreaModelManager::LOD_CHECK) << "still off the floor";
  camera = kInside;
  // One field frame: the resource manager advances its preloads, then the switch steps.
  std::vector<int> states;
  std::vector<int> held;
  for (int i = 0; i < 6; ++i) {
    res.preload_update(true);
    m.CheckChangeArea();
    states.push_back(m.GetSwitchState().state);
    held.push_back(res.GetAreaLodHeldNum());
    // In this state the B models exist but are not on the layer yet, so old and new models never
    // show together.
    if (m.GetSwitchState().state == AreaModelManager::LOD_SWAP) {
      EXPECT_NE(m.GetAreaModel("AWA01_L1_005_F")->getParent(), nullptr) << "the F set shows until the swap";
      EXPECT_EQ(m.GetAreaModel("AWA01_L1_005_B")->getParent(), nullptr);
    }
    if (m.GetSwitchState().state == AreaModelManager::LOD_DROP) {
      EXPECT_EQ(m.GetAreaModel("AWA01_L1_005_F")->getParent(), nullptr) << "the swap takes the old set off";
      EXPECT_NE(m.GetAreaModel("AWA01_L1_005_B")->getParent(), nullptr);
    }
  }
  EXPECT_EQ(states, (std::vector<int>{1, 2, 2, 3, 4, 0})) << "load, wait for the preload, create, swap, drop";
  // The load step adds the four B names to the four F names, so 8 are held from the second frame
  // on. The drop step lets the F set go in the sixth.
  EXPECT_EQ(held, (std::vector<int>{4, 8, 8, 8, 8, 4}));
  EXPECT_FALSE(m.GetBank()) << "the new set is in bank B";
  EXPECT_TRUE(allInBank(m, 'B'));
  EXPECT_EQ(m.GetAttachedNum(), 3);
  EXPECT_EQ(children(), 4);
  EXPECT_EQ(m.GetPrevious()->GetAreaId(), 5);
  // One check off the floor and six in the loop.
  EXPECT_EQ(m.GetSwitchState().frameCount, 7u);
}

// Wherever a battle stops the switch, the F set is what shows afterwards and bank B is gone.
TEST_F(AreaModelManagerTest, CancelDropsTheUnfinishedBankAndIdlesUntilRestart) {
  // The step counts skip 2, because the third frame of a switch only waits in LOD_CREATE for the
  // preload. Three steps are needed to reach LOD_SWAP.
  struct Case {
    int steps;  // steps after the one that built the list
    int stateBefore;
  } cases[] = {
      {0, AreaModelManager::LOD_LOAD},
      {1, AreaModelManager::LOD_CREATE},
      {3, AreaModelManager::LOD_SWAP},
      {4, AreaModelManager::LOD_DROP},
  };
  for (const Case& c : cases) {
    AreaModelManager::Links l = links();
    l.startPos = kOutside;
    AreaModelManager m(0.8f, l);
    m.Init(true);
    // The camera is on the floor from the start here, so the first check already builds the list
    // and moves on to LOD_LOAD.
    m.CheckChangeArea();
    for (int i = 0; i < c.steps; ++i) {
      res.preload_update(true);
      m.CheckChangeArea();
    }
    ASSERT_EQ(m.GetSwitchState().state, c.stateBefore);
    // Freezes the switch wherever it stands; the state must survive a further CheckChangeArea.
    m.StopLodUpdating();
    m.CheckChangeArea();
    EXPECT_EQ(m.GetSwitchState().state, c.stateBefore) << "frozen";
    m.PreCancelLodLoading();
    m.CancelLodLoading();
    EXPECT_EQ(m.GetSwitchState().state, AreaModelManager::LOD_IDLE) << c.stateBefore;
    // In the LOD_DROP case bank B was already on the layer and F was off it. The cancel has to
    // bring F back, so the same three models are attached as in the earlier states.
    EXPECT_TRUE(m.GetBank()) << c.stateBefore;
    EXPECT_EQ(res.GetAreaLodHeldNum(), 4) << c.stateBefore;
    EXPECT_TRUE(allInBank(m, 'F')) << c.stateBefore;
    EXPECT_EQ(m.GetAttachedNum(), 3) << c.stateBefore;
    EXPECT_FALSE(m.IsStopUpdating());
    // The cancel has lifted the stop, yet checks still do nothing: LOD_IDLE holds until
    // RestartCheckArea.
    m.CheckChangeArea();
    EXPECT_EQ(m.GetSwitchState().state, AreaModelManager::LOD_IDLE);
    m.RestartCheckArea();
    EXPECT_EQ(m.GetSwitchState().state, AreaModelManager::LOD_CHECK);
    // The next case builds its manager on the same layer and resource manager, and its counts only
    // hold if this one has let go of everything.
    m.Exit();
  }
}

TEST_F(AreaModelManagerTest, DemoPreparesTheForcedPositionAndSwapsOnlyWhenAsked) {
  AreaModelManager m(0.8f, links(true));
  m.Init(true);
  EXPECT_TRUE(m.GetModelNames().empty()) << "a demo start loads nothing";
  EXPECT_FALSE(m.IsSwitchStart());
  m.ForceChangeAreaLod(kInside, 0.0f);
  EXPECT_EQ(m.GetForcedState(), 1);
  m.ForceChangeAreaLod(kOutside, 0.0f);  // a second request waits until the first is done
  // Bounds the loop, so a set that never becomes ready fails the checks below instead of hanging.
  // No preload_update is called here; the two manager calls alone must get the forced set ready.
  int steps = 0;
  while (!m.ForceWaitChangeAreaLod() && steps < 10) {
    m.CheckChangeArea();
    ++steps;
  }
  EXPECT_EQ(m.GetForcedState(), 2);
  EXPECT_EQ(m.GetSwitchState().state, AreaModelManager::LOD_SWAP);
  m.CheckChangeArea();
  m.CheckChangeArea();
  EXPECT_EQ(m.GetSwitchState().state, AreaModelManager::LOD_SWAP) << "waits for the cut";
  // The demo start showed nothing, so no area is visible until the cut.
  EXPECT_EQ(m.GetAttachedNum(), 0);
  // Only raises the request. The swap itself happens in the next CheckChangeArea, which also
  // lowers the flag and returns the forced state to 0.
  m.ForceSwitchChangeAreaLod();
  EXPECT_TRUE(m.IsSwitchStart());
  m.CheckChangeArea();
  EXPECT_EQ(m.GetForcedState(), 0);
  EXPECT_EQ(m.GetAttachedNum(), 3);
  EXPECT_FALSE(m.IsSwitchStart());
}

TEST_F(AreaModelManagerTest, SingleAreaStartShowsTheStartAreaAndAFailedLoadEndsTheWait) {
  // Area 5 has a model file, 7 is in the grid but has none, and -1 is no area. Init has to return
  // in all three cases, and the ground shows in each.
  struct Case {
    int area;
    bool model;
  } cases[] = {{5, true}, {7, false}, {-1, false}};
  for (const Case& c : cases) {
    AreaModelManager::Links l = links();
    l.playerStartArea = c.area;
    AreaModelManager m(0.8f, l);
    m.Init(false);
    EXPECT_FALSE(m.IsLodMode());
    EXPECT_EQ(m.GetAttachedNum(), c.model ? 1 : 0) << c.area;
    EXPECT_EQ(m.GetModelNames().size(), c.model ? 1u : 0u) << c.area;
    EXPECT_NE(m.GetGroundModel(), nullptr);
    m.CheckChangeArea();
    EXPECT_EQ(m.GetSwitchState().frameCount, 0u) << "no switch without levels of detail";
    m.Exit();
    EXPECT_EQ(children(), 0);
    EXPECT_FALSE(res.IsLoaded(FieldResManager::kSlotAreaOne));
  }
}

TEST_F(AreaModelManagerTest, WithoutResourceManagerOrLayerNothingIsShown) {
  // The resource manager and the layer are left unset, and the whole life of a manager from Init
  // to Exit has to pass without them in both modes.
  AreaModelManager::Links l;
  l.floor = &floor;
  l.mapKey = "AWA01";
  l.startPos = kInside;
  for (bool lod : {true, false}) {
    AreaModelManager m(0.8f, l);
    m.Init(lod);
    EXPECT_EQ(m.GetAttachedNum(), 0);
    EXPECT_EQ(m.GetGroundModel(), nullptr);
    m.Update();
    m.CheckChangeArea();
    m.Exit();
  }
}

}  // namespace

namespace {

TEST_F(AreaModelManagerTest, ResourceManagerCountsAnAreaModelHeldTwice) {
  res.StartLoadAreaLod("AWA01", 5, 1, true, -1);
  // The same key again, so it raises the count of the first request to 2 and takes no new entry.
  // That is why two releases are needed below before the model is gone.
  res.StartLoadAreaLod("AWA01", 5, 1, true, -1);
  res.StartLoadAreaLod("AWA01", 5, 1, false, -1);
  EXPECT_EQ(res.GetAreaLodHeldNum(), 2) << "the bank keeps two copies apart";
  EXPECT_TRUE(res.IsLoadAreaLod());
  while (res.IsLoadAreaLod()) res.preload_update(true);
  EXPECT_NE(res.GetAreaModelLod("AWA01", 5, 1, true), nullptr);
  EXPECT_EQ(res.GetAreaModelLod("AWA01", 6, 1, true), nullptr) << "never loaded";
  res.ReleaseAreaLod("AWA01", 5, 1, true);
  EXPECT_NE(res.GetAreaModelLod("AWA01", 5, 1, true), nullptr) << "one holder left";
  res.ReleaseAreaLod("AWA01", 5, 1, true);
  EXPECT_EQ(res.GetAreaModelLod("AWA01", 5, 1, true), nullptr);
  // What remains is the bank B copy, which the releases for bank F must not touch.
  EXPECT_EQ(res.GetAreaLodHeldNum(), 1);
  res.StartLoadAreaLod("AWA01", 7, 1, true, -1);
  // Reports no pending load straight away, so code that waits on this call does not hang on a
  // missing file.
  EXPECT_FALSE(res.IsLoadAreaLod()) << "a missing file loads nothing";
  EXPECT_EQ(res.GetAreaModelLod("AWA01", 7, 1, true), nullptr);
  // Drops the remaining copy without a release for its key.
  res.ReleaseAreaLodAll();
  EXPECT_EQ(res.GetAreaLodHeldNum(), 0);
}

}  // namespace
