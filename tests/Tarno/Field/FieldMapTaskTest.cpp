/*
 * Runs a field map through its life on a small made-up floor and checks what it shows, moves and
 * lets go. The fixture writes the model, table and parameter files, then hands the map its
 * resource manager, floor data, render layer and callbacks in one set of links. Most tests follow
 * the same path: write the floor, construct the map, build its levels in order, act, then release
 * the levels in reverse. The current map id, save data and shadow colours are shared by the whole
 * process, so they are put back for the next test. A few tests skip the build to check calls that
 * work on a map that is only constructed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FloorFiles.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Graphics/ShadowCamera.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/RenderNodeMobile.h"
#include "Resource/Manager.h"
#include "Tarno/Field/AreaModelManager.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldSky.h"
#include "Tarno/Field/MapModel.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "romgen/FloorTableWriter.h"
#include "romgen/ModelFileWriter.h"
#include "romgen/PlacementWriter.h"
#include "romgen/XbbWriter.h"

namespace {

// Gives the bytes of a model file holding a single node. The id must agree with the "ModelID" in
// the JSON written beside it, which is why the constructor uses "part" for both.
std::vector<unsigned char> model(const std::string& node) {
  romgen::ModelFileWriter w;
  romgen::ModelFileWriter::Node n;
  n.id = node;
  w.nodes.push_back(n);
  return w.bytes();
}

// "MAA01" (extra shadow) on a 4 x 4 grid with the clock on; the floor uses levels of detail when
// asked, and model files exist for area 5.
class FieldMapTaskTest : public ::testing::Test {
protected:
  FieldMapTaskTest() : files("field_map_task_") {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA01"));
    // Two models are enough for a build: level 1 piece 5, which is the area the player starts in,
    // and the ground. Another start position or parts table would need its own piece written here.
    for (const std::string& path :
         {FieldResManager::LevelPiecePath("MAA01", 1, 5), std::string("3D/map/field/MapData/MAA01/MAA01_ground/MAA01_G_E_0")}) {
      files.write(path + ".c3b", model("part"));
      files.write(path + ".json", std::string("{\"ModelID\": \"part\"}"));
    }
    layer = Vop::Mobile::RenderNodeMobile::Create();
  }
  ~FieldMapTaskTest() override {
    // The current map id is static and outlives the fixture, so -1 is set to keep "MAA01" from
    // being the current map in later tests.
    FieldMap::SetCurrentMapId(-1);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  // Writes the three tables and loads the floor from them, so it has to come before a test builds
  // a map. It may be called again in a loop: the files are overwritten and the same floor object
  // is initialised anew. The floor is "MAA01" whatever the current map id says.
  void writeFloor(bool lod, bool lensFlare = false, int sky = -1) {
    romgen::CommonMapInfoWriter w;
    romgen::CommonMapInfoWriter::Map m;
    m.name = "MAA01";
    m.cellSize = 1000;
    m.cellCount = 4;
    m.areaParts = lod;
    m.time = true;
    // Below the general shadow limit of 2000, so a shadow size capped by the floor can be told
    // from one capped by the general limit.
    m.shadowDistance = 700;
    m.lensFlare = lensFlare;
    m.sky = sky;
    w.add(m);
    files.write("Param/CommonMapInfo.bin", w.bytes());
    files.write("Param/MeshParam.bin", romgen::MeshParamWriter().bytes());
    // One entry for each of the 16 cells. Index 5 is the one that is set, matching the level 1
    // piece 5 written by the constructor.
    files.write("Field/Table/map.nut", "MAA01_L1_Parts <- [0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0];\n");
    ASSERT_TRUE(floor.Init("MAA01", false));
  }
  // Makes a fresh set of links for each map; tests add their own callbacks before handing it over.
  // The links point into the fixture, so a map must not outlive the test body.
  FieldMap::Links links() {
    FieldMap::Links l;
    l.resMan = &res;
    l.floor = &floor;
    l.layer = layer;
    // With 1000-unit cells and a 4 x 4 grid centred on the origin, -500 lies in the second column
    // and the second row: 1 * 4 + 1 = 5, the area whose model exists.
    l.playerStartPos = Vop::Mobile::Vector3(-500.0f, 0.0f, -500.0f);
    l.stored.time = 1000.0f;
    // Captures the fixture and not the value, so a test can change the flag after the map has been
    // made.
    l.running = [this] { return running; };
    return l;
  }
  // Brings the levels up from the map to the display; each Init has its Exit in release(). It
  // returns void because the ASSERT macros leave the function with a plain return.
  void build(FieldMap& map) {
    map.LoadMap();
    ASSERT_TRUE(map.InitMap());
    ASSERT_TRUE(map.InitFloor());
    ASSERT_TRUE(map.InitArea());
    ASSERT_TRUE(map.InitDisp());
  }
  // Takes the levels down in the opposite order to build(), display first and map last, so that a
  // level goes before the one it was built on.
  void release(FieldMap& map) {
    map.ExitDisp();
    map.ExitArea();
    map.ExitFloor();
    map.ExitMap();
  }

  FloorFiles files;
  FieldFloorData floor;
  Resource::Manager settings;
  // Takes the address of the settings, which are declared before it: members are constructed in
  // order of declaration and destroyed in reverse, so the settings outlast the manager.
  FieldResManager res{&settings};
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> layer;
  bool running = true;
};

// Runs the whole build and release for both kinds of floor. Since the fixture's layer and resource
// manager serve both rounds, anything left behind by the first would show in the second.
TEST_F(FieldMapTaskTest, LevelsBuildThePartsOfTheMapAndReleaseThem) {
  for (bool lod : {false, true}) {
    writeFloor(lod);
    FieldMap map(links());
    EXPECT_NE(map.GetPosData(), nullptr) << "made with the task";
    EXPECT_EQ(map.GetEnvironment(), nullptr);
    build(map);
    ASSERT_NE(map.GetEnvironment(), nullptr);
    ASSERT_NE(map.GetAreaModelManager(), nullptr);
    EXPECT_NE(map.GetMapHit(), nullptr);
    EXPECT_NE(map.GetColorToneManager(), nullptr);
    EXPECT_EQ(map.GetPlayerStartArea(), 5);
    EXPECT_EQ(map.GetAreaModelManager()->IsLodMode(), lod);
    EXPECT_EQ(map.GetAreaModelManager()->GetAttachedNum(), 1) << lod;
    EXPECT_EQ(layer->getChildren().size(), 2u) << "the area and the ground";
    EXPECT_EQ(map.GetExtraShadowValue(), 45.0f);
    EXPECT_EQ(FieldMap::SHADOW_COLOR_DAY_FINE, 0.7f);
    EXPECT_EQ(map.GetEnvironment()->GetTime(), 1000.0f);
    release(map);
    EXPECT_EQ(map.GetEnvironment(), nullptr);
    EXPECT_EQ(map.GetAreaModelManager(), nullptr);
    EXPECT_EQ(map.GetMapHit(), nullptr);
    EXPECT_EQ(map.GetColorToneManager(), nullptr);
    EXPECT_EQ(layer->getChildren().size(), 0u);
    EXPECT_FALSE(res.IsLoaded(FieldResManager::kSlotMapGround));
    EXPECT_EQ(res.GetAreaLodHeldNum(), 0);
  }
  // Building "MAA01" darkened the static shadow colours to 0.7. Setting them up for "AWA01", a map
  // without extra shadow, restores the usual ones; the null pointer says the extra shadow value is
  // not wanted.
  FieldMap::SetupShadowStatics("AWA01", nullptr);
}

// In the last world's decayed state (level 3 and up) the area's colour tone is forced dark.
TEST_F(FieldMapTaskTest, TheDecayedLastWorldForcesItsColourTone) {
  struct Case {
    const char* key;
    int decay;
    bool forced;
  };
  for (const Case& c : {Case{"MAA01", 2, false}, Case{"MAA01", 3, true}, Case{"AWA01", 4, false}}) {
    writeFloor(false);
    // Changes the current map but not the floor, which is still that of "MAA01". The third case
    // thus shows that the decision follows the current map's key: "AWA01" is not forced even at
    // decay 4.
    FieldMap::SetCurrentMapId(FieldMap::GetMapId(c.key));
    SynGame_SetDizavDecayLevel(c.decay);
    FieldMap map(links());
    build(map);
    ASSERT_NE(map.GetColorToneManager(), nullptr);
    EXPECT_EQ(map.GetColorToneManager()->IsForced(), c.forced) << c.key << " decay " << c.decay;
    release(map);
  }
  SynGame_SetDizavDecayLevel(0);
  FieldMap::SetupShadowStatics("AWA01", nullptr);
}

// The map's placement points come from the floor archive the resource manager read: the
// monster points of its "_M.bin" member, the player points of "_P.bin".
TEST_F(FieldMapTaskTest, PlacementPointsComeFromTheMapsFloorArchive) {
  writeFloor(false);
  romgen::PlacementWriter monsters;
  // The two "m_0001" points differ in their middle number alone, so asking for route number 1
  // below must give both of them and leave out "m_0003": 2 of 3.
  monsters.add("m_0001_00_01", 100.0f, 0.0f, 200.0f);
  monsters.add("m_0001_01_01", 150.0f, 0.0f, 200.0f);
  monsters.add("m_0003_00_02", -300.0f, 0.0f, 50.0f);
  romgen::PlacementWriter players;
  players.add("p_00", 0.0f, 0.0f, 10.0f);
  romgen::XbbWriter archive;
  archive.add("MAA01_M.bin", monsters.bytes());
  archive.add("MAA01_P.bin", players.bytes());
  files.write("Field/FloorData/MAA01.xbb", archive.bytes());
  FieldMap map(links());
  build(map);
  const FieldObjectPosData* pd = map.GetPosData();
  ASSERT_EQ(pd->monsterNulls.size(), 3u);
  std::vector<int> route;
  pd->GetNullListRoute(&route, 1, nullptr);
  EXPECT_EQ(route.size(), 2u);
  EXPECT_EQ(pd->playerNulls.size(), 1u);
  release(map);
  // The position data object stays after the release and is merely emptied, so the pointer can
  // still be followed here.
  EXPECT_TRUE(map.GetPosData()->monsterNulls.empty());

  // A map without a floor archive has no points (and the field places nobody).
  std::filesystem::remove(files.root() / "Field/FloorData/MAA01.xbb");
  // File lookups are cached, so the removed archive could still seem to be there for the second
  // map without this.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  FieldMap bare(links());
  build(bare);
  EXPECT_TRUE(bare.GetPosData()->monsterNulls.empty());
  release(bare);
}

// The frame update runs only while the field runs and the map is not stopped.
TEST_F(FieldMapTaskTest, UpdateStandsStillWhenStoppedOrNotRunning) {
  writeFloor(false);
  struct Case {
    bool stopped, running;
    // The clock starts at the stored 1000 and one update adds 1, so 1001 means the update ran and
    // 1000 means it was held back. Either condition is enough to hold it.
    float time;
  } cases[] = {{false, true, 1001.0f}, {true, true, 1000.0f}, {false, false, 1000.0f}, {true, false, 1000.0f}};
  for (const Case& c : cases) {
    FieldMap map(links());
    build(map);
    map.SetStopped(c.stopped);
    running = c.running;
    map.Update();
    EXPECT_EQ(map.GetEnvironment()->GetTime(), c.time) << c.stopped << c.running;
    // Set back before the next round, so that each map is built with the field running.
    running = true;
    release(map);
  }
  FieldMap::SetupShadowStatics("AWA01", nullptr);
}

// The tone of the ground under the player reaches the field camera, whose tone the models send.
TEST_F(FieldMapTaskTest, GroundColourToneReachesTheFieldCamera) {
  writeFloor(false);
  Vop::Mobile::Base::CameraBase camera;
  FieldMap::Links l = links();
  // The map keeps this pointer for its updates, so the camera is declared before the map and
  // destroyed after it.
  l.camera = &camera;
  l.toneFrame = [] {
    FieldColorToneManager::Frame frame;
    // All six values differ, so the result shows which triple was taken: 0.4, 0.5, 0.6 are v[3] to
    // v[5], not the first three.
    frame.ground.v[0] = 0.1f, frame.ground.v[1] = 0.2f, frame.ground.v[2] = 0.3f;
    frame.ground.v[3] = 0.4f, frame.ground.v[4] = 0.5f, frame.ground.v[5] = 0.6f;
    return frame;
  };
  FieldMap map(std::move(l));
  build(map);
  EXPECT_EQ(camera.colorTone, Vop::Mobile::Vector3(0.0f, 0.0f, 0.0f));
  // The first update takes the ground's second triple as it stands.
  map.Update();
  EXPECT_EQ(camera.colorTone, Vop::Mobile::Vector3(0.4f, 0.5f, 0.6f));
  release(map);
  FieldMap::SetupShadowStatics("AWA01", nullptr);
}

// No level is built here: the shadow size needs just the links and the floor data. Each case names
// the size that should give the same radius, so 5000 with the floor's limit must equal 700 under a
// limit of 700.
TEST_F(FieldMapTaskTest, ShadowCameraSizeIsRaisedTo100AndCappedByTheLimit) {
  writeFloor(false);
  FieldMap map(links());
  const float fov = map.GetLinks().cameraFov, aspect = map.GetLinks().cameraAspect;
  struct Case {
    float size;
    bool floorLimit;
    float sameAs, limit;
  } cases[] = {{50, false, 100, 2000}, {5000, false, 2000, 2000}, {5000, true, 700, 700}, {300, true, 300, 700}};
  for (const Case& c : cases) {
    map.SetupShadowCamera(c.size, c.floorLimit);
    EXPECT_FLOAT_EQ(map.GetShadowRadius(), FieldMap::CalcShadowRadius(c.sameAs, c.limit, fov, aspect)) << c.size;
  }
  // Compares two radii of the map itself, so the lower bound of 100 is checked without going
  // through CalcShadowRadius.
  map.SetupShadowCamera(50, false);
  const float at100 = map.GetShadowRadius();
  map.SetupShadowCamera(100, false);
  EXPECT_FLOAT_EQ(map.GetShadowRadius(), at100);
  EXPECT_GT(at100, 0.0f);
}

// Follows the shadow camera from its size to its place. The camera and both recording vectors are
// declared before the map, because the links refer to them for as long as it lives.
TEST_F(FieldMapTaskTest, ShadowLooksAheadOfTheCameraAtThePlayersHeight) {
  writeFloor(false);
  ShadowCamera shadow(Vop::Mobile::Vector3(0, 50, 0), Vop::Mobile::Vector3(0, 0, 0), Vop::Mobile::Vector3(0, 0, 1), 1, 10, 5);
  std::vector<bool> dofSwitch;
  std::vector<std::pair<float, float>> dof;
  FieldMap::Links l = links();
  l.shadowCamera = &shadow;
  l.dofEnable = [&dofSwitch](bool on) { dofSwitch.push_back(on); };
  l.depthOfField = [&dof](float start, float alpha) { dof.emplace_back(start, alpha); };
  FieldMap map(std::move(l));
  build(map);
  EXPECT_EQ(dofSwitch, std::vector<bool>{false}) << "the floor has no depth of field";
  map.SetupShadowCamera(300, true);
  const float r = map.GetShadowRadius();
  // The radius reaches from the centre to the edge, so the camera's full width is twice that.
  EXPECT_FLOAT_EQ(shadow.m_size, 2.0f * r);
  EXPECT_FLOAT_EQ(shadow.m_near, -1000.0f);
  EXPECT_FLOAT_EQ(shadow.m_far, 1000.0f);
  // The view goes from z 1000 to z 0 with no change in x, so its flat heading is (0, 0, -1). The
  // centre is moved one radius along it, to z 1000 - r, and its height comes from the last
  // argument, 20, not from either point.
  map.UpdateShadow(Vop::Mobile::Vector3(100, 500, 1000), Vop::Mobile::Vector3(100, 0, 0), 20.0f);
  EXPECT_NEAR(shadow.m_target.x, 100.0f, 1e-3f);
  EXPECT_NEAR(shadow.m_target.y, 20.0f, 1e-3f);
  EXPECT_NEAR(shadow.m_target.z, 1000.0f - r, 1e-2f);
  // A light looking straight down cannot use the vertical as its up vector, so the flat heading
  // takes that place.
  EXPECT_NEAR(shadow.m_up.z, -1.0f, 1e-6f);
  EXPECT_NEAR(shadow.m_position.z, shadow.m_target.z, 1e-3f) << "the light looks straight down";
  EXPECT_GT(shadow.m_position.y, shadow.m_target.y);
  EXPECT_FLOAT_EQ(map.GetShadowGrey(), FieldMap::CalcShadowGrey(map.GetEnvironment()->GetWeather()->GetBlend()));
  EXPECT_FLOAT_EQ(map.GetShadowGrey(), FieldMap::SHADOW_COLOR_DAY_FINE);
  // Straight down there is no heading: the shadow centres under the camera.
  map.UpdateShadow(Vop::Mobile::Vector3(7, 500, 8), Vop::Mobile::Vector3(7, 0, 8), 0.0f);
  EXPECT_NEAR(shadow.m_target.x, 7.0f, 1e-4f);
  EXPECT_NEAR(shadow.m_target.z, 8.0f, 1e-4f);
  map.UpdateDepthOfField();
  // One entry in all: neither the build nor the shadow updates sent a depth of field.
  ASSERT_EQ(dof.size(), 1u);
  EXPECT_FLOAT_EQ(dof[0].first, 300.0f);
  EXPECT_FLOAT_EQ(dof[0].second, 0.76f);
  release(map);
  FieldMap::SetupShadowStatics("AWA01", nullptr);
}

// Runs the same three calls on both kinds of floor. Without levels of detail, updating is not
// stopped and the state stays 0. With them, releasing moves the state to LOD_IDLE and restarting
// brings it back to 0.
TEST_F(FieldMapTaskTest, LevelOfDetailControlsActOnlyOnLevelOfDetailFloors) {
  for (bool lod : {false, true}) {
    writeFloor(lod);
    FieldMap map(links());
    build(map);
    map.StopLodMapUpdating();
    EXPECT_EQ(map.GetAreaModelManager()->IsStopUpdating(), lod);
    map.ReleaseUnsetupedLodMap();
    EXPECT_EQ(map.GetAreaModelManager()->GetSwitchState().state, lod ? AreaModelManager::LOD_IDLE : 0);
    map.RestartCheckLodMap();
    EXPECT_EQ(map.GetAreaModelManager()->GetSwitchState().state, 0);
    release(map);
  }
  FieldMap::SetupShadowStatics("AWA01", nullptr);
}

// Uses a map model without a FieldMap, so the ground has to be loaded into its slot first.
TEST_F(FieldMapTaskTest, MapModelShakesWithItsEarthQuakeAndLeavesTheLayer) {
  res.StartLoadMapData("MAA01");
  MapModel m;
  EXPECT_TRUE(m.CreateModel(&res, layer, FieldResManager::kSlotMapGround, 0.0f));
  ASSERT_NE(m.GetModel(), nullptr);
  Vop::Mobile::ModelBasic* first = m.GetModel();
  EXPECT_TRUE(m.CreateModel(&res, layer, FieldResManager::kSlotMapGround, 0.0f));
  EXPECT_EQ(m.GetModel(), first) << "one model";
  EXPECT_EQ(layer->getChildren().size(), 1u);
  m.m_pos = Vop::Mobile::Vector3(1.0f, 2.0f, 3.0f);
  m.StartEarthQuake(8, 4, 1.0f, false);
  float y = m.m_pos.y;
  for (int i = 0; i < 8; ++i) {
    m.Update(nullptr, nullptr);
    // The offset is added to the current height, not to a fixed resting height, so the expected
    // value has to be carried from one step to the next.
    EXPECT_FLOAT_EQ(m.m_pos.y, y + m.GetEarthQuake().mOffset);
    y = m.m_pos.y;
  }
  EXPECT_FLOAT_EQ(m.GetModel()->getPosition3D().y, m.m_pos.y);
  m.DestroyModel();
  EXPECT_EQ(m.GetModel(), nullptr);
  EXPECT_EQ(layer->getChildren().size(), 0u);
  // The return value does not tell whether there is a model; callers have to look at GetModel().
  EXPECT_TRUE(m.CreateModel(nullptr, layer, 0, 0.0f)) << "always reports success";
  EXPECT_EQ(m.GetModel(), nullptr);
}

// The floor's switch and a sky turn the flare on; the decaying world and the invaded "FWA07"
// take it away.
TEST_F(FieldMapTaskTest, LensFlareFollowsTheFloorTheDecayAndTheInvasion) {
  // Each row after the first changes something that could put the flare out. The scale does not
  // depend on the flare being on: "MAA01" keeps 2 at decay 3, where the flare is off, and the
  // other maps have 1.
  struct Case {
    const char* key;
    bool lensFlare;
    int sky;
    int decay;
    int flag;  // event flag set, 0 none
    bool on;
    float scale;
  } cases[] = {
      {"AWA01", true, 2, 0, 0, true, 1.0f},  {"AWA01", false, 2, 0, 0, false, 1.0f},
      {"AWA01", true, -1, 0, 0, false, 1.0f}, {"MAA01", true, 2, 2, 0, true, 2.0f},
      {"MAA01", true, 2, 3, 0, false, 2.0f}, {"FWA07", true, 2, 0, 0, true, 1.0f},
      {"FWA07", true, 2, 0, 1587, false, 1.0f}, {"FWA06", true, 2, 0, 1588, true, 1.0f},
  };
  for (const Case& c : cases) {
    writeFloor(false, c.lensFlare, c.sky);
    // The decay and invasion rules go by this key, while the lens flare switch and the sky number
    // come from the floor just written.
    FieldMap::SetCurrentMapId(FieldMap::GetMapId(c.key));
    SynGame_SetDizavDecayLevel(c.decay);
    if (c.flag != 0) SynGame_SetEvtBitFlg(c.flag, 1);
    FieldMap map(links());
    map.SetupLensFlare();
    EXPECT_EQ(map.IsLensFlareOn(), c.on) << c.key << " decay " << c.decay << " flag " << c.flag;
    EXPECT_EQ(map.GetLensFlareScale(), c.scale) << c.key;
    // The map was never built, so there is no environment to supply a sky, and the update has to
    // cope with that.
    map.UpdateLensFlare(Vop::Mobile::Vector3());
    EXPECT_FALSE(map.IsLensFlareVisible()) << "no sky yet, no flare";
    // Clears the flag so that it does not reach the next row.
    if (c.flag != 0) SynGame_SetEvtBitFlg(c.flag, 0);
  }
  SynGame_SetDizavDecayLevel(0);
}

// Over a clear sky the flare shows once the map's occlusion has looked; the giant monster,
// asked with the eye and the sun, takes it away while it stands in front of the sun.
TEST_F(FieldMapTaskTest, GiantMonsterInFrontOfTheSunHidesTheLensFlare) {
  writeFloor(false, true, 2);
  bool monsterHides = false;
  std::vector<std::pair<Vop::Mobile::Vector3, Vop::Mobile::Vector3>> asked;
  FieldMap::Links l = links();
  // Answers true when the flare may show. It captures by reference, so changing monsterHides
  // alters the answer at the next update.
  l.teraLensFlare = [&](const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& sun) {
    asked.emplace_back(eye, sun);
    return !monsterHides;
  };
  FieldMap map(l);
  build(map);
  map.SetupLensFlare();
  ASSERT_TRUE(map.IsLensFlareOn());
  const Vop::Mobile::Vector3 eye(-500.0f, 10.0f, -500.0f);
  // The occlusion check needs several updates before the flare may show. The result is read after
  // the last one, so the exact update at which it appears is not fixed by this test.
  for (int call = 0; call < 41; ++call) map.UpdateLensFlare(eye);
  ASSERT_TRUE(map.IsLensFlareVisible()) << "nothing of the map hides the sun";
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().first.x, eye.x);
  EXPECT_EQ(asked.back().first.z, eye.z);
  ASSERT_NE(map.GetEnvironment()->GetSky(), nullptr);
  const Vop::Mobile::Vector3 sun = map.GetEnvironment()->GetSky()->GetSunWorld();
  EXPECT_EQ(asked.back().second.x, sun.x);
  EXPECT_EQ(asked.back().second.y, sun.y) << "towards the sky's sun";
  EXPECT_EQ(asked.back().second.z, sun.z);
  monsterHides = true;
  map.UpdateLensFlare(eye);
  EXPECT_FALSE(map.IsLensFlareVisible());
  monsterHides = false;
  // One update is enough in both directions: the monster's answer is applied at once, with no new
  // wait for the occlusion check.
  map.UpdateLensFlare(eye);
  EXPECT_TRUE(map.IsLensFlareVisible()) << "back as soon as it moves away";
  release(map);
}

}  // namespace
