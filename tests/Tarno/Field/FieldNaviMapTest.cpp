/*
 * Tests the navigation map from its plain arithmetic up to a whole scene read from files written
 * on the spot. The arithmetic is checked through static helpers and maps without a scene. The
 * scene tests follow the order the map works in: LoadArea creates the scene, InitArea fills it
 * from flags, tables and the player's position, Update carries it on by a frame, and ExitArea
 * takes out what was added. Input comes from save flags and the callbacks in Links, and results
 * are read from node visibility and positions, the scroll and the cloud mask.
 */
#include "Tarno/Field/FieldNaviMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Corvane/Field/Menu/CloudShader.h"
#include "Corvane/Field/Menu/Object/MapScene.h"
#include "FloorFiles.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMap.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/renderer/GLProgramCache.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Texture2D.h"
#include "romgen/FloorTableWriter.h"
#include "romgen/NaviMapTableWriter.h"
#include "romgen/SceneFileWriter.h"
#include "romgen/PngWriter.h"
#include "romgen/SpriteSheetWriter.h"

namespace {

using Vop::Mobile::Vector2;
using Vop::Mobile::Vector3;

TEST(FieldNaviMap, WorldToMapAndArrow) {
  // At scale 0.5 a world unit is one map unit. The offsets lose their fractions before the origin
  // is added: 10.7 gives 100 + 10, and z, which runs against the map's y, turns -20.2 into 50 +
  // 20.
  const Vector2 p = FieldNaviMap::GetFieldPos(0.5f, 0, {Vector2(100, 50)}, Vector3(10.7f, 0, -20.2f));
  EXPECT_FLOAT_EQ(p.x, 110);
  EXPECT_FLOAT_EQ(p.y, 70);
  // Turned a quarter: east on the ground is up on the map; every origin adds.
  const Vector2 q = FieldNaviMap::GetFieldPos(0.5f, 90, {Vector2(1, 1), Vector2(2, 2)}, Vector3(10, 0, 0));
  EXPECT_NEAR(q.x, 3, 1e-4);
  EXPECT_NEAR(q.y, -7, 1e-4);
  // The heading is in radians and the map's turn in degrees. A heading that is not a number gives
  // 0, so that it never reaches the arrow's rotation.
  EXPECT_NEAR(FieldNaviMap::GetPlayerDirDeg(0, 90), -270, 1e-3);
  EXPECT_NEAR(FieldNaviMap::GetPlayerDirDeg(3.14159265f, 0), -180, 1e-3);
  EXPECT_EQ(FieldNaviMap::GetPlayerDirDeg(NAN, 0), 0.0f);
}

TEST(FieldNaviMap, HurtPartySlotsMarkTheirIconsToShake) {
  FieldNaviMap map;
  EXPECT_EQ(map.GetVibrationBits(), 0);
  map.MonsVibrationIcon(0);
  map.MonsVibrationIcon(3);
  // Marking slot 3 twice leaves its bit set, as the bits are combined and not toggled: 1 for slot
  // 0 plus 8 for slot 3 is 0x09.
  map.MonsVibrationIcon(3);
  EXPECT_EQ(map.GetVibrationBits(), 0x09);
  // Slots outside the byte mark nothing.
  map.MonsVibrationIcon(8);
  map.MonsVibrationIcon(-1);
  EXPECT_EQ(map.GetVibrationBits(), 0x09);
}

TEST(FieldNaviMap, DragAndScroll) {
  FieldNaviMap map;
  // The limit is half of what the picture exceeds the view's width of 630 by: (1000 - 630) / 2 =
  // 185.
  map.UpdateMovableRange(true, false, Vector2(0, 0), Vector2(1000, 500));  // x within +-185
  map.StartTouch(Vector2(10, 0));
  // Moving the finger from 10 to 4 pulls the picture left, so the view goes right by 6. During a
  // drag the position follows at once, without the step limit that applies otherwise.
  map.UpdateTouch(Vector2(4, 0));
  EXPECT_FLOAT_EQ(map.GetScrollTarget().x, 6);
  EXPECT_FLOAT_EQ(map.GetScrollPos().x, 6);
  // The move of 504 would take the target from 6 to 510, so the limit applies. The 30 upward is
  // lost because vertical scrolling was not allowed in UpdateMovableRange.
  map.UpdateTouch(Vector2(-500, 30));
  EXPECT_FLOAT_EQ(map.GetScrollTarget().x, 185) << "held inside the picture";
  EXPECT_FLOAT_EQ(map.GetScrollTarget().y, 0) << "no vertical scroll";
  map.SetScrollLock(true);
  map.UpdateTouch(Vector2(100, 0));
  EXPECT_FLOAT_EQ(map.GetScrollTarget().x, 185);
  // Vertically the picture keeps a margin of 24: (500 - 290) / 2 + 24.
  FieldNaviMap tall;
  tall.UpdateMovableRange(false, true, Vector2(0, 10), Vector2(1000, 500));
  tall.StartTouch(Vector2(0, 0));
  // A growing touch y raises the scroll, the reverse of x. The half range is 105 + 24 = 129 around
  // the picture's y of 10, which gives 139 at the top and 10 - 129 = -119 at the bottom.
  tall.UpdateTouch(Vector2(0, 1000));
  EXPECT_FLOAT_EQ(tall.GetScrollTarget().y, 139);
  EXPECT_FLOAT_EQ(tall.GetScrollTarget().x, 0) << "no sideways scroll";
  tall.UpdateTouch(Vector2(0, -1000));
  EXPECT_FLOAT_EQ(tall.GetScrollTarget().y, -119);
  // Letting go of a drag sounds once.
  std::vector<uint32_t> sounds;
  FieldNaviMap::Links l;
  l.sePlay = [&sounds](uint32_t id) { sounds.push_back(id); };
  // The links are moved into the map here, so the sound callback has to be set before this line.
  // The callback refers to the local list, which is declared earlier and therefore outlives the
  // map.
  FieldNaviMap heard(std::move(l));
  EXPECT_TRUE(heard.EndTouch());
  EXPECT_EQ(sounds, std::vector<uint32_t>{16777934});

  Vector2 pos(0, 0);
  const Vector2 target(25, 0);
  float steps[3];
  for (float& s : steps) {
    // A step covers at most 10 units and never overshoots: 25 is covered as 10, 10 and 5.
    const Vector2 next = FieldNaviMap::StepScroll(pos, target);
    s = next.x - pos.x;
    pos = next;
  }
  EXPECT_EQ(steps[0], 10);
  EXPECT_EQ(steps[1], 10);
  EXPECT_EQ(steps[2], 5);
  // Just past the step the view still stops short; a diagonal step is shortened as a whole.
  struct Case {
    Vector2 target;
    Vector2 next;
  };
  // For (-30, 40) the distance is 50, so both parts shrink by 10 / 50 to (-6, 8), which keeps the
  // direction. (7.9, -3.6) is nearer than 10 and is reached in one step, but cut toward zero to
  // whole units.
  const Case cases[] = {{Vector2(11, 0), Vector2(10, 0)}, {Vector2(10, 0), Vector2(10, 0)},
                        {Vector2(-30, 40), Vector2(-6, 8)}, {Vector2(7.9f, -3.6f), Vector2(7, -3)}};
  for (const Case& c : cases) {
    const Vector2 next = FieldNaviMap::StepScroll(Vector2(0, 0), c.target);
    EXPECT_FLOAT_EQ(next.x, c.next.x) << c.target.x << "," << c.target.y;
    EXPECT_FLOAT_EQ(next.y, c.next.y) << c.target.x << "," << c.target.y;
  }
}

TEST(FieldNaviMap, FootprintsRingOfTen) {
  FieldNaviMap map;
  map.InitFootPrints(Vector2(0, 0));
  // The first update lays a footprint even though the player has not moved from the starting
  // point, and fades it in the same call: 220 - 1.5 = 218.5.
  map.UpdateFootPrints(Vector2(0, 0), 0.5f, 1);
  const int first = map.GetFootPrintIndex();
  EXPECT_TRUE(map.GetFootPrint(first).shown);
  EXPECT_FLOAT_EQ(map.GetFootPrint(first).opacity, 218.5f);  // 3 x 0.5 off each frame at scale 0.5
  map.UpdateFootPrints(Vector2(15, 0), 0.5f, 1);
  EXPECT_EQ(map.GetFootPrintIndex(), first) << "within 20 units";
  // Steps of 21 are just over the spacing of 20, so each of the ten updates lays a new footprint.
  // With ten slots the last of them, at 210, comes back round to the slot used first.
  for (int i = 1; i <= 10; ++i) map.UpdateFootPrints(Vector2(21.0f * i, 0), 0.5f, 1);
  // The eleventh footprint took the slot of the first.
  EXPECT_EQ(map.GetFootPrintIndex(), first);
  EXPECT_FLOAT_EQ(map.GetFootPrint(first).pos.x, 210);
  // Fading hides a footprint at 0.
  for (int i = 0; i < 600; ++i) map.UpdateFootPrints(Vector2(210, 0), 0.5f, 1);
  int shown = 0;
  for (int i = 0; i < FieldNaviMap::FOOTPRINTS; ++i) shown += map.GetFootPrint(i).shown ? 1 : 0;
  EXPECT_LE(shown, 1);
  // Each frame takes half of max(1, whole part of 7 x scale) off.
  struct Fade {
    float scale, opacity;
  };
  // From a start of 220: scale 1 takes 7 / 2 = 3.5; scale 0.3 gives 2.1, cut to 2, and takes 1;
  // scale 0.1 gives 0.7, cut to 0, raised to 1, and takes 0.5. The lower bound keeps a small map's
  // footprints from staying for good.
  for (const Fade& c : {Fade{1.0f, 216.5f}, Fade{0.3f, 219.0f}, Fade{0.1f, 219.5f}}) {
    FieldNaviMap fading;
    fading.UpdateFootPrints(Vector2(0, 0), c.scale, 1);
    EXPECT_FLOAT_EQ(fading.GetFootPrint(fading.GetFootPrintIndex()).opacity, c.opacity) << c.scale;
  }
}

TEST(FieldNaviMap, IconsNamesAndSavedPoints) {
  EXPECT_STREQ(FieldNaviMap::GetGimmickIconName(423), "navi_ic_warp");
  EXPECT_EQ(FieldNaviMap::GetGimmickIconName(44), nullptr);
  EXPECT_STREQ(FieldNaviMap::GetGimmickIconName(425), "navi_ic_ex_ma");
  struct Gim {
    int kind;
    const char* icon;
  };
  const Gim gims[] = {{43, "navi_ic_ex_ma"},  {45, "navi_ic_ex_ma"},   {47, "navi_ic_ex_ma"},  {49, "navi_ic_ex_ma"},
                      {51, "navi_ic_ex_ma"},  {128, "navi_ic_ex_ma"},  {130, "navi_ic_ex_ma"}, {177, "navi_ic_ex_ma"},
                      {181, "navi_ic_ex_ma"}, {182, "navi_ic_ex_ma"},  {424, "navi_ic_ex_ma"}, {421, "navi_ic_healing"},
                      {422, "navi_ic_stone"}, {428, "navi_ic_dodoz"},  {46, nullptr},          {129, nullptr},
                      {420, nullptr},         {426, nullptr},          {427, nullptr}};
  // Kinds without an icon give a null pointer, which is turned into "none" on both sides so that
  // the texts are compared and not the pointers.
  for (const Gim& g : gims) {
    const char* icon = FieldNaviMap::GetGimmickIconName(g.kind);
    EXPECT_EQ(icon == nullptr ? std::string("none") : std::string(icon), g.icon == nullptr ? "none" : g.icon) << g.kind;
  }
  EXPECT_STREQ(FieldNaviMap::GetIconImage("navi_ic_goal"), "goal.png");
  EXPECT_EQ(FieldNaviMap::GetIconImage("navi_ic_none"), nullptr);
  for (int ladder : {9, 10, 12, 15, 16}) {
    // Both ends of the range count: ladders 10 and 15 are hidden, 9 and 16 are not, and the same
    // numbers on another map are left alone.
    EXPECT_EQ(FieldNaviMap::IsHideladder("CWA01", ladder), ladder >= 10 && ladder <= 15) << ladder;
    EXPECT_FALSE(FieldNaviMap::IsHideladder("CWA02", ladder)) << ladder;
  }

  // This test has no fixture to clear the save data, and the first name below needs flag 1555 to
  // be clear. The second clearing further down keeps the flag from reaching later tests.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  const int cwa = FieldMap::GetMapId("CWA01");
  EXPECT_EQ(FieldNaviMap::GetNaviName(cwa, 3), "C_03_01");
  // Map 3 of "CWA01" has two pictures, and this flag switches the name from the first to the
  // second.
  SynGame_SetEvtBitFlg(1555, 1);
  EXPECT_EQ(FieldNaviMap::GetNaviName(cwa, 3), "C_03_02");
  EXPECT_EQ(FieldNaviMap::GetNaviName(FieldMap::GetMapId("MAA08"), 12), "M_12");
  // An unknown map index gives an empty name, not a null or a name made from the number.
  EXPECT_EQ(FieldNaviMap::GetNaviName(999, 1), "");
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));

  EXPECT_TRUE(FieldNaviMap::IsBridgePointShown(5));
  // Point 5 is the last one accepted for the bridge and point 1 for the mammoth; the next higher
  // numbers are refused, as is a negative one.
  EXPECT_FALSE(FieldNaviMap::IsBridgePointShown(6));
  EXPECT_TRUE(FieldNaviMap::IsMammothPointShown(1));
  EXPECT_FALSE(FieldNaviMap::IsMammothPointShown(2));
  EXPECT_FALSE(FieldNaviMap::IsMammothPointShown(-1));
}

// "AWA01" with navigation map 2 at scale 0.5 (one map unit a world unit) and its scene "A_02":
// the map origin (100, 50), a picture 1000 x 200 (scrolls sideways only), the arrow, the
// footprint holder, two bridge marks and a 640 x 640 cloud sprite.
// Every map scene's cloud shares the one cached program; each has its own mask and rectangle.
TEST(FieldNaviMap, CloudShadersShareTheCachedProgramAndStartClear) {
  // Two shaders are made so that sharing can be told from copying: the program must be the same
  // object, while the states that carry the uniform values must differ, or one scene's mask would
  // show in another.
  std::unique_ptr<Corvane::Field::Menu::CloudShader> first = Corvane::Field::Menu::CloudShader::create();
  std::unique_ptr<Corvane::Field::Menu::CloudShader> second = Corvane::Field::Menu::CloudShader::create();
  tovix2d::GLProgram* program = first->getGLProgramState()->getGLProgram();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->getName(), "NavimapGrayoutShader");
  EXPECT_EQ(tovix2d::GLProgramCache::getInstance()->getGLProgram("NavimapGrayoutShader"), program);
  EXPECT_EQ(second->getGLProgramState()->getGLProgram(), program);
  EXPECT_NE(second->getGLProgramState(), first->getGLProgramState());
  for (const char* uniform : {"u_alphatexture", "u_uv_start", "u_uv_size"}) EXPECT_TRUE(program->hasUniform(uniform)) << uniform;
  // getUniform returns a pointer to the stored value, so there are two things to check: that the
  // uniform has been set at all and that it holds a texture.
  const auto* mask = first->getGLProgramState()->getUniform<tovix2d::RefPtr<tovix2d::Texture2D>>("u_alphatexture");
  ASSERT_NE(mask, nullptr);
  ASSERT_NE(mask->get(), nullptr);
  EXPECT_EQ((*mask)->getPixelsWide(), 32);
  EXPECT_EQ((*mask)->getPixelsHigh(), 32);
  EXPECT_EQ((*mask)->getPixelFormat(), tovix2d::Texture2D::PixelFormat::A8);
  EXPECT_EQ(first->getUploadCount(), 0);
  // The mask has one byte for each grid cell, 32 * 32 = 1024, and starts at 0 with nothing
  // uploaded yet.
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(first->getMask()[i], 0) << "no cloud until the first mask, texel " << i;

  // An atlas rectangle: start and size go to their own uniforms, x and y apart.
  first->setUvRect(tovix2d::Vec2(0.25f, 0.5f), tovix2d::Vec2(0.125f, 0.375f));
  // Four different numbers are used so that a swap of start and size, or of x and y, would be
  // noticed.
  const tovix2d::Vec2* start = first->getGLProgramState()->getUniform<tovix2d::Vec2>("u_uv_start");
  const tovix2d::Vec2* size = first->getGLProgramState()->getUniform<tovix2d::Vec2>("u_uv_size");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(*start, tovix2d::Vec2(0.25f, 0.5f));
  EXPECT_EQ(*size, tovix2d::Vec2(0.125f, 0.375f));
}

// Supplies the files, floor data and callbacks for a map of "AWA01". A test can overwrite single
// files before LoadArea, which is when the scene is read. The save data is cleared at both ends,
// since flags and cloud cells are kept there.
class FieldNaviMapSceneTest : public ::testing::Test {
protected:
  FieldNaviMapSceneTest() : files("field_navi_map_scene_") {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    romgen::CommonMapInfoWriter w;
    romgen::CommonMapInfoWriter::Map m;
    m.name = "AWA01";
    m.naviMapNo = 2;
    m.naviMapScale = 0.5f;
    w.add(m);
    files.write("Param/CommonMapInfo.bin", w.bytes());
    files.write("Param/MeshParam.bin", romgen::MeshParamWriter().bytes());
    // The two parameter files have to be written before this call. It uses EXPECT because the
    // ASSERT macros return from the function and cannot be used in a constructor.
    EXPECT_TRUE(floor.Init("AWA01", false));
    // Some nodes start in the state opposite to the one the map should give them: the bridge
    // holder and the cloud are hidden here and must be shown, and "pane_oasis" is visible here but
    // must hide on a cleared save.
    files.write("2D/scene/map/A_02.ccreator", romgen::SceneFileWriter::fromJson(R"({ version: "1.0", root: {
      object_type: "Node", object: { name: "navi" }, children: [
        { object_type: "Node", object: { name: "Null_Map" }, children: [
          { object_type: "Node", object: { name: "AWA01", position: { x: 100, y: 50 } }, children: [] } ] },
        { object_type: "Node", object: { name: "navi_BG", contentSize: { width: 1000, height: 200 } }, children: [] },
        { object_type: "Node", object: { name: "Null_Player" }, children: [
          { object_type: "Node", object: { name: "P_ARROW" }, children: [] } ] },
        { object_type: "Node", object: { name: "RootPane" }, children: [] },
        { object_type: "Node", object: { name: "Null_Icon" }, children: [] },
        { object_type: "Node", object: { name: "Nl_bridge", visible: false }, children: [
          { object_type: "Node", object: { name: "bridge_00" }, children: [] },
          { object_type: "Node", object: { name: "bridge_01" }, children: [] } ] },
        { object_type: "Node", object: { name: "Nl_key_obj" }, children: [] },
        { object_type: "Node", object: { name: "Nl_plc_name" }, children: [] },
        { object_type: "Node", object: { name: "Nl_mp_change" }, children: [] },
        { object_type: "Node", object: { name: "pane_oasis" }, children: [] },
        { object_type: "Node", object: { name: "Nl_mammoth" }, children: [
          { object_type: "Node", object: { name: "mammoth_00" }, children: [] },
          { object_type: "Node", object: { name: "mammoth_01" }, children: [] } ] },
        { object_type: "Node", object: { name: "pane_well", visible: false }, children: [] },
        { object_type: "Sprite", object: { node: { name: "cloud", visible: false,
          contentSize: { width: 640, height: 640 } }, spriteFrameName: "cloud_A_02.png" }, children: [] } ] } })"));
    // The giant's icon has two poses under one holder, and only the low pose has a clip to run.
    // The holder's size of 4 by 2 matters too: it is the offset later added to the icon's
    // position.
    files.write(FieldNaviMap::Orihalgon::kScene, romgen::SceneFileWriter::fromJson(R"({ version: "1.0", root: {
      object_type: "Node", object: { name: "icon" }, children: [
        { object_type: "Node", object: { name: "DEDAZADUZI", contentSize: { width: 4, height: 2 } }, children: [
          { object_type: "Node", object: { name: "O_ICON_dwn" }, children: [
            { object_type: "Node", object: { name: "DEDAZADUZI01_01", animations: { clips: [
              { name: "dedazaduzi_map_icon", duration: 1, sample: 30, speed: 1, wrapMode: 2,
                curves: [ { path: "", properties: { scaleX: [ { frame: 0, value: 1 }, { frame: 1, value: 2 } ] } } ] } ] } },
              children: [] } ] },
          { object_type: "Node", object: { name: "O_ICON_up" }, children: [
            { object_type: "Node", object: { name: "DEDAZADUZI01_00" }, children: [] } ] } ] } ] } })"));
    // The first category's packs; the first holds the arrow.
    for (const char* pack : {"map_A_0", "map_A_1"}) {
      romgen::SpriteSheetWriter sheet(std::string(pack) + ".png");
      sheet.setTextureSize(64.0f, 64.0f);
      romgen::SpriteSheetWriter::Frame arrow;
      arrow.name = std::string(pack) == "map_A_0" ? "icon_map_arrow.png" : "navi_bg_A_02.png";
      arrow.width = arrow.height = 32.0f;
      sheet.add(arrow);
      const bool second = std::string(pack) == "map_A_1";
      if (second) {
        // The cloud is a part of a taller atlas: its mask covers only that part.
        sheet.setTextureSize(64.0f, 128.0f);
        // At (16, 32) with size 32 by 64 in a sheet of 64 by 128, the cloud starts at (0.25, 0.25)
        // and covers (0.5, 0.5) of it. Such a part shows whether the mask is fitted to the frame
        // or to the whole texture.
        romgen::SpriteSheetWriter::Frame cloud;
        cloud.name = "cloud_A_02.png";
        cloud.x = 16.0f;
        cloud.y = 32.0f;
        cloud.width = 32.0f;
        cloud.height = 64.0f;
        sheet.add(cloud);
      }
      files.write("2D/texture_pack/map/" + std::string(pack) + ".plist", sheet.text());
      files.write("2D/texture_pack/map/" + std::string(pack) + ".png", romgen::writePng(64, second ? 128 : 64));
    }
  }
  // An entry is a name, three pairs of bit flag and "must be clear", then three pairs of number
  // flag and minimum, with -1 for an unused pair. Array B lists the well without conditions, so
  // reading the wrong world's array would show it at once.
  void writePanes() {
    // The oasis shows while flag 30 is clear and number 5 is at least 2; the well once flag 31
    // is set; the tower has no node in this scene.
    files.write("Field/Table/pane.nut", std::string(R"(A <- [
      "pane_oasis", 30, true, -1, false, -1, false, 5, 2, -1, 0, -1, 0,
      "pane_well", 31, false, -1, false, -1, false, -1, 0, -1, 0, -1, 0,
      "pane_tower", -1, false, -1, false, -1, false, -1, 0, -1, 0, -1, 0,
    ]
    B <- ["pane_well", -1, false, -1, false, -1, false, -1, 0, -1, 0, -1, 0])"));
  }
  ~FieldNaviMapSceneTest() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  // Gives the least a map needs; tests add further callbacks to the copy they get. The floor
  // pointer and the player callback refer to the fixture, so a map built from these links must not
  // outlive it, which holds for maps local to a test body.
  FieldNaviMap::Links links(int map) {
    FieldNaviMap::Links l;
    l.floor = &floor;
    l.mapIndex = [map] { return map; };
    // Reads the fixture's player at the time of the call, so a test moves the player by assigning
    // the member and then calling Update.
    l.player = [this](Vector3* pos, float* heading) {
      *pos = player;
      *heading = 0.0f;
      return true;
    };
    return l;
  }
  // Declared before the floor data, so the written files are destroyed after it.
  FloorFiles files;
  FieldFloorData floor;
  Vector3 player{10.7f, 0.0f, -20.2f};
};

TEST_F(FieldNaviMapSceneTest, SceneFollowsThePlayerAndOpensTheClouds) {
  FieldNaviMap navi(links(FieldMap::GetMapId("AWA01")));
  navi.LoadArea();
  ASSERT_NE(navi.GetMapScene(), nullptr);
  EXPECT_EQ(navi.GetMapScene()->GetFileName(), "2D/scene/map/A_02.ccreator");
  ASSERT_TRUE(navi.InitArea());
  ASSERT_EQ(navi.GetMapOrigins().size(), 1u);
  EXPECT_FLOAT_EQ(navi.GetMapOrigins()[0].x, 100.0f);
  EXPECT_FLOAT_EQ(navi.GetPlayerPos().x, 110.0f);
  EXPECT_FLOAT_EQ(navi.GetPlayerPos().y, 70.0f);
  EXPECT_TRUE(navi.GetScrollX());
  // The picture is 1000 by 200. Its width exceeds the view's 630, but its height is below the
  // view's 290, so the scroll keeps y at 0 although the arrow stands at 70.
  EXPECT_FALSE(navi.GetScrollY()) << "the picture is not taller than the window";
  EXPECT_FLOAT_EQ(navi.GetScrollPos().y, 0.0f);
  tovix2d::Node* bridge = navi.GetMapScene()->findNode("Nl_bridge");
  ASSERT_NE(bridge, nullptr);
  EXPECT_TRUE(bridge->isVisible());
  for (tovix2d::Node* c : bridge->getChildren()) EXPECT_FALSE(c->isVisible()) << c->getName();
  EXPECT_FALSE(navi.GetMapScene()->findNode("Nl_key_obj")->isVisible()) << "only under a key world";
  ASSERT_NE(navi.GetFootPrintNode(9), nullptr);
  EXPECT_EQ(navi.GetFootPrintNode(9)->getParent(), navi.GetMapScene()->findNode("RootPane"));
  ASSERT_FALSE(navi.GetFootPrintNode(9)->getChildren().empty());
  EXPECT_EQ(navi.GetFootPrintNode(9)->getChildren().front()->getAnchorPoint(), tovix2d::Vec2(1.0f, 1.0f));
  Corvane::Field::Menu::CloudShader* shader = navi.GetCloudShader();
  ASSERT_NE(shader, nullptr);
  // The mask starts at 0, which would show the whole map, so InitArea has to upload the closed
  // grid before the first frame is drawn.
  EXPECT_EQ(shader->getUploadCount(), 1) << "all clouds, over a mask that starts clear";
  EXPECT_EQ(shader->getMask()[0], 255);
  auto* cloud = dynamic_cast<tovix2d::Sprite*>(navi.GetMapScene()->findNode("cloud"));
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->getGLProgramState(), shader->getGLProgramState()) << "the cloud draws through the mask";
  // These two values come from the sprite's frame in the atlas. Without them the 32 by 32 mask
  // would be stretched over the whole texture and not over the cloud's part.
  const tovix2d::Vec2* uvStart = shader->getGLProgramState()->getUniform<tovix2d::Vec2>("u_uv_start");
  const tovix2d::Vec2* uvSize = shader->getGLProgramState()->getUniform<tovix2d::Vec2>("u_uv_size");
  ASSERT_NE(uvStart, nullptr) << "the cloud's atlas rectangle is given";
  ASSERT_NE(uvSize, nullptr);
  EXPECT_EQ(*uvStart, tovix2d::Vec2(0.25f, 0.25f));
  EXPECT_EQ(*uvSize, tovix2d::Vec2(0.5f, 0.5f));
  EXPECT_TRUE(navi.GetMapScene()->findNode("cloud")->isVisible());

  navi.Update();
  // Grid position (21.5, 12.5): the player's cell opens and fades one step.
  Vector2 grid;
  // The arrow at (110, 70) on a sprite of 640, with cells of 20 units: (110 + 320) / 20 = 21.5 and
  // (320 - 70) / 20 = 12.5.
  ASSERT_TRUE(navi.GetCloudPos(&grid));
  EXPECT_FLOAT_EQ(grid.x, 21.5f);
  EXPECT_FLOAT_EQ(grid.y, 12.5f);
  EXPECT_TRUE(navi.GetCloud().GetCloudOpenFlag(21, 12));
  EXPECT_NE(SynGame_GetMaviMapData()->desert.cloud_flag[12] & (1u << 21), 0u) << "kept in the save record";
  EXPECT_EQ(shader->getUploadCount(), 2);
  // One step of 10 from 255. The cell (0, 0) lies far outside the window around the player and is
  // not touched.
  EXPECT_EQ(shader->getMask()[12 * 32 + 21], 245);
  EXPECT_EQ(shader->getMask()[0], 255);
  // The newest footprint shows at the arrow, a little faded already.
  tovix2d::Node* newest = navi.GetFootPrintNode(navi.GetFootPrintIndex());
  EXPECT_TRUE(newest->isVisible());
  EXPECT_FLOAT_EQ(newest->getPosition().x, 110.0f);
  // The footprint holds 218.5, and the node's opacity is a whole number, so the half is cut off.
  EXPECT_EQ(newest->getOpacity(), 218);
  EXPECT_FLOAT_EQ(navi.GetPlayerIcon()->getPosition().y, 70.0f);

  player = Vector3(40.0f, 0.0f, -20.2f);
  // Update moves the scroll before it takes the player's new position as the target. In this frame
  // the target is still 110, where the view already is, and 140 takes effect in the next one.
  navi.Update();
  EXPECT_FLOAT_EQ(navi.GetPlayerPos().x, 140.0f);
  EXPECT_FLOAT_EQ(navi.GetScrollPos().x, 110.0f) << "the view moves toward where the arrow was";
  navi.Update();
  EXPECT_FLOAT_EQ(navi.GetScrollPos().x, 120.0f) << "at most 10 a frame";

  navi.SetVisible(false);
  EXPECT_FALSE(navi.GetVisible());
  tovix2d::Node* root = navi.GetMapScene()->findNode("RootPane");
  // This reference keeps the node alive after ExitArea lets go of the scene; without it the check
  // on its children would read a destroyed node.
  tovix2d::RefPtr<tovix2d::Node> keep(root);
  navi.ExitArea();
  EXPECT_EQ(navi.GetMapScene(), nullptr);
  EXPECT_EQ(navi.GetCloudShader(), nullptr);
  EXPECT_TRUE(keep->getChildren().empty()) << "the footprints leave with the scene";
  // A frame may still come after ExitArea, so Update has to cope with having no scene, shader or
  // icons.
  navi.Update();
}

TEST_F(FieldNaviMapSceneTest, MapWithoutSceneShowsNothing) {
  FieldNaviMap navi(links(FieldMap::GetMapId("BWA01")));
  navi.LoadArea();
  EXPECT_EQ(navi.GetMapScene(), nullptr);
  // A map without a navigation scene is a normal case and not a failure: InitArea still returns
  // true, and the later calls find nothing to do. With no cloud sprite there is no grid position,
  // so no cell is opened in the water record either.
  EXPECT_TRUE(navi.InitArea());
  navi.Update();
  EXPECT_FALSE(navi.GetVisible());
  Vector2 grid;
  EXPECT_FALSE(navi.GetCloudPos(&grid));
  EXPECT_EQ(SynGame_GetMaviMapData()->water.cloud_flag[0], 0u);
}

// Scenes and packs of the map floors: a floor without its scene or one of its packs, and a map
// outside the category table, show the A_01 scene over the A_01 pack; the arrow holder sits under
// "RootPane" or, without one, beside "Null_Player".
TEST_F(FieldNaviMapSceneTest, MissingScenesAndPacksFallBackToA01WithTheArrow) {
  using Corvane::Field::Menu::Object::MapScene;
  {
    // The fallback scene is not among the fixture's files and is written here, together with a
    // sheet that has the arrow's frame. The fixture's own A_02 scene remains the one that can be
    // found directly.
    files.write("2D/scene/map/A_01.ccreator", romgen::SceneFileWriter::fromJson(R"({ version: "1.0", root: {
      object_type: "Node", object: { name: "A_01" }, children: [
        { object_type: "Node", object: { name: "navi_BG", contentSize: { width: 400, height: 300 } }, children: [] },
        { object_type: "Node", object: { name: "RootPane" }, children: [] } ] } })"));
    romgen::SpriteSheetWriter sheet("A_01.png");
    sheet.setTextureSize(64.0f, 64.0f);
    romgen::SpriteSheetWriter::Frame arrow;
    arrow.name = "icon_map_arrow.png";
    arrow.width = arrow.height = 32.0f;
    sheet.add(arrow);
    files.write("2D/texture_pack/map/A_01.plist", sheet.text());
  }
  struct Case {
    const char* map;
    int floor;
    std::string scene;
  };
  // The scene name is made of the map's category letter and the floor number in two digits.
  // "AWA01" appears with floors 2 and 5 to show that the fallback is decided by floor and not by
  // map.
  const Case cases[] = {
      {"BWA01", 2, "2D/scene/map/A_01.ccreator"},  // no B_02 scene
      {"AWA01", 2, "2D/scene/map/A_02.ccreator"},  // scene and both packs
      {"AWA01", 5, "2D/scene/map/A_01.ccreator"},  // no A_05 scene
  };
  for (const Case& c : cases) {
    tovix2d::RefPtr<MapScene> scene = MapScene::create(FieldMap::GetMapId(c.map), c.floor);
    ASSERT_TRUE(scene) << c.map << " " << c.floor;
    EXPECT_EQ(scene->GetFileName(), c.scene);
    tovix2d::Node* arrow = scene->getPlayerArrowNode();
    ASSERT_NE(arrow, nullptr);
    // The arrow's holder is made by the scene class, since this A_01 file contains none. It goes
    // under "RootPane" with local order 1, and its sprite hangs 20 units lower, so moving or
    // turning the holder carries the sprite along.
    EXPECT_EQ(arrow->getParent(), scene->findNode("RootPane"));
    EXPECT_EQ(arrow->getLocalZOrder(), 1);
    auto* sprite = Tovix2dEx::findChild<tovix2d::Sprite>(*arrow, "spr_addsprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), tovix2d::Vec2(0.0f, -20.0f));
    scene->setPlayerArrowPosition(tovix2d::Vec2(12.0f, 34.0f));
    scene->setPlayerArrowRotation(90.0f);
    EXPECT_EQ(arrow->getPosition(), tovix2d::Vec2(12.0f, 34.0f));
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90.0f);
  }
  tovix2d::RefPtr<MapScene> a02 = MapScene::create(FieldMap::GetMapId("AWA01"), 2);
  EXPECT_EQ(a02->GetPlists(), (std::vector<std::string>{"2D/texture_pack/map/map_A_0.plist", "2D/texture_pack/map/map_A_1.plist"}));
  EXPECT_NE(tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("navi_bg_A_02.png"), nullptr)
      << "the packs reach the frame cache";
}

TEST_F(FieldNaviMapSceneTest, WithoutARootPaneTheArrowStandsBesideThePlayerNull) {
  using Corvane::Field::Menu::Object::MapScene;
  // "Null_Player" sits one level down here, so its parent differs from the root and the check at
  // the end can tell the two apart.
  files.write("2D/scene/map/A_01.ccreator", romgen::SceneFileWriter::fromJson(R"({ version: "1.0", root: {
    object_type: "Node", object: { name: "A_01" }, children: [
      { object_type: "Node", object: { name: "navi_BG", contentSize: { width: 400, height: 300 } }, children: [] },
      { object_type: "Node", object: { name: "holder" }, children: [
        { object_type: "Node", object: { name: "Null_Player" }, children: [] } ] } ] } })"));
  files.write("2D/texture_pack/map/A_01.plist", romgen::SpriteSheetWriter("A_01.png").text());
  tovix2d::RefPtr<MapScene> bare = MapScene::create(FieldMap::GetMapId("BWA01"), 2);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->GetPlists(), std::vector<std::string>{"2D/texture_pack/map/A_01.plist"});
  EXPECT_EQ(bare->getPlayerArrowNode()->getParent(), bare->findNode("holder"));
}

TEST_F(FieldNaviMapSceneTest, PanesShowByTheirFlagsEveryFrame) {
  writePanes();
  FieldNaviMap navi(links(FieldMap::GetMapId("AWA01")));
  navi.LoadArea();
  ASSERT_TRUE(navi.InitArea());
  // The table's array A has three entries, but "pane_tower" has no node here and is dropped when
  // the area starts, so the update each frame has no missing nodes to deal with.
  EXPECT_EQ(navi.GetPaneEntryNum(), 2) << "only panes the scene has, of the world's own array";
  tovix2d::Node* oasis = navi.GetMapScene()->findNode("pane_oasis");
  tovix2d::Node* well = navi.GetMapScene()->findNode("pane_well");
  // Flag 30 is clear as required, but number 5 is 0 on the cleared save. All conditions of an
  // entry must hold together, and InitArea applies them before the first Update.
  EXPECT_FALSE(oasis->isVisible()) << "number 5 is below 2";
  EXPECT_FALSE(well->isVisible());
  struct Case {
    int number5;
    bool flag30, flag31;
    bool oasis, well;
  } cases[] = {{2, false, false, true, false}, {2, true, false, false, false}, {1, false, true, false, true},
               {255, false, true, true, true}};
  for (const Case& c : cases) {
    // The value 255 in the last case fills the byte: read as a signed number it would be -1 and
    // fall below the minimum of 2.
    SynGame_SetEvtNumFlg(5, static_cast<unsigned char>(c.number5));
    SynGame_SetEvtBitFlg(30, c.flag30 ? 1 : 0);
    SynGame_SetEvtBitFlg(31, c.flag31 ? 1 : 0);
    navi.Update();
    EXPECT_EQ(oasis->isVisible(), c.oasis) << c.number5 << c.flag30;
    EXPECT_EQ(well->isVisible(), c.well) << c.flag31;
  }
  navi.ExitArea();
  EXPECT_EQ(navi.GetPaneEntryNum(), 0);
}

TEST_F(FieldNaviMapSceneTest, TheMammothMarkFollowsItsPointWhileItIsAbout) {
  // No Update is used here: SetYukiyaMammoth reads both saved values itself and sets the marks at
  // once.
  FieldNaviMap navi(links(FieldMap::GetMapId("AWA01")));
  navi.LoadArea();
  ASSERT_TRUE(navi.InitArea());
  tovix2d::Node* marks = navi.GetMapScene()->findNode("Nl_mammoth");
  ASSERT_NE(marks, nullptr);
  struct Case {
    int appear, point;
    bool first, second;
  } cases[] = {{1, 0, true, false}, {1, 1, false, true}, {3, 1, false, false}, {4, 0, false, false},
               {1, 2, false, false}};  // a saved point without a mark shows none
  // The cases run on one map in sequence, so the step from point 0 to point 1 also shows that the
  // old mark is hidden when the new one appears.
  for (const Case& c : cases) {
    SynGame_SetYukiyaMammothAppear(static_cast<unsigned char>(c.appear));
    SynGame_SetYukiyaMammothPoint(static_cast<unsigned char>(c.point));
    navi.SetYukiyaMammoth();
    EXPECT_EQ(marks->getChildren().at(0)->isVisible(), c.first) << c.appear << " " << c.point;
    EXPECT_EQ(marks->getChildren().at(1)->isVisible(), c.second) << c.appear << " " << c.point;
  }
}

// On the map of the walking giant the map follows the giant monster: its mark under
// "Null_Player" stands in for the arrow, and only the giant's calls move it.
TEST_F(FieldNaviMapSceneTest, TheGiantMonsterMarkReplacesTheArrowOnItsMap) {
  const struct {
    bool teraMap;
    bool icon;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& k : cases) {
    FieldNaviMap::Links l = links(FieldMap::GetMapId("AWA01"));
    // The callback gets the map's key and decides whether the giant's mark is made. It refers to
    // the loop's case, which lives longer than the map built in the same round.
    l.teraMap = [&k](const char* key) { return k.teraMap && std::string(key) == "AWA01"; };
    l.teraNaviPos = [] { return Vector3(30.0f, 0.0f, -40.0f); };
    FieldNaviMap navi(std::move(l));
    navi.LoadArea();
    ASSERT_TRUE(navi.InitArea());
    ASSERT_EQ(navi.GetTeraIcon() != nullptr, k.icon) << k.teraMap;
    // Kept for comparison after the player's setters have been called: they must leave it as it is
    // while the giant is being followed.
    const Vector2 playerBefore = navi.GetPlayerPos();
    navi.SetTeraPos(FieldMap::GetMapId("AWA01"), Vector3(50.7f, 0.0f, -60.2f));
    if (!k.icon) {
      // Ignored without the mark; the arrow follows the player as ever.
      EXPECT_FLOAT_EQ(navi.GetTeraPos().x, 0.0f);
      EXPECT_FLOAT_EQ(navi.GetTeraPos().y, 0.0f);
      ASSERT_NE(navi.GetPlayerIcon(), nullptr);
      EXPECT_FLOAT_EQ(navi.GetPlayerPos().x, 110.0f);
      continue;
    }
    tovix2d::Node* holder = navi.GetMapScene()->findNode("Null_Player");
    EXPECT_EQ(navi.GetTeraIcon()->getParent(), holder);
    EXPECT_EQ(navi.GetPlayerIcon(), nullptr);
    ASSERT_NE(navi.GetMapScene()->getPlayerArrowNode(), nullptr);
    // The scene still owns its arrow node, but the map gives up its own pointer to it and hides
    // it, so the two never show together.
    EXPECT_FALSE(navi.GetMapScene()->getPlayerArrowNode()->isVisible()) << "the arrow is hidden";
    EXPECT_EQ(navi.GetFootPrintNode(0), nullptr) << "no footprints for the giant";
    // Asleep at point 0: the low pose, its clip running.
    ASSERT_NE(navi.GetTeraIcon()->iconNode(), nullptr);
    EXPECT_EQ(navi.GetTeraIcon()->iconNode()->getName(), "DEDAZADUZI01_01");
    EXPECT_TRUE(navi.GetTeraIcon()->iconNode()->isVisible());
    EXPECT_TRUE(navi.GetTeraIcon()->isAnimating());
    // The giant's position, stored and placed; the player's calls are ignored.
    EXPECT_FLOAT_EQ(navi.GetTeraPos().x, 150.0f);
    EXPECT_FLOAT_EQ(navi.GetTeraPos().y, 110.0f);
    // The target is compared with the clamped point because this picture does not scroll
    // vertically; the raw y of 110 would be out of range.
    EXPECT_FLOAT_EQ(navi.GetScrollTarget().x, navi.Clamp(navi.GetTeraPos()).x);
    navi.SetPlayerPos(FieldMap::GetMapId("AWA01"), Vector3(1.0f, 0.0f, -1.0f));
    navi.SetTargetPos(FieldMap::GetMapId("AWA01"), Vector3(1.0f, 0.0f, -1.0f));
    EXPECT_FLOAT_EQ(navi.GetPlayerPos().x, playerBefore.x);
    navi.Update();
    // The clouds open around the giant's mark, (150, 110) on the 640 x 640 sprite.
    Vector2 grid;
    ASSERT_TRUE(navi.GetCloudPos(&grid));
    // Here (150 + 320) / 20 = 23.5 and (320 - 110) / 20 = 10.5, so the cell is column 23, row 10.
    EXPECT_FLOAT_EQ(grid.x, 23.5f);
    EXPECT_FLOAT_EQ(grid.y, 10.5f);
    EXPECT_TRUE(navi.GetCloud().GetCloudOpenFlag(23, 10));
    EXPECT_FALSE(navi.GetCloud().GetCloudOpenFlag(16, 16)) << "not around the unused arrow's place";
    // Placed at its point plus the icon's offset (the holder's size, 4 x 2).
    EXPECT_FLOAT_EQ(navi.GetTeraIcon()->getPosition().x, 154.0f);
    EXPECT_FLOAT_EQ(navi.GetTeraIcon()->getPosition().y, 112.0f);
    EXPECT_TRUE(navi.GetTeraIcon()->isAnimating());
    // A drag or a scroll lock holds the clip; letting go runs it again.
    navi.StartTouch(Vector2(0, 0));
    navi.Update();
    EXPECT_FALSE(navi.GetTeraIcon()->isAnimating()) << "held while dragged";
    // No EndTouch is called here: a new position for the giant ends the hold by itself, and the
    // next Update starts the clip again.
    navi.SetTeraPos(FieldMap::GetMapId("AWA01"), Vector3(50.7f, 0.0f, -60.2f));
    navi.Update();
    EXPECT_TRUE(navi.GetTeraIcon()->isAnimating());
    navi.SetScrollLock(true);
    navi.Update();
    EXPECT_FALSE(navi.GetTeraIcon()->isAnimating()) << "held while the scroll is locked";
    navi.SetScrollLock(false);
    // Holding "Null_Player" lets its children be counted after the scene is gone. The one left is
    // the "P_ARROW" node from the file.
    tovix2d::RefPtr<tovix2d::Node> keep(holder);
    navi.ExitArea();
    EXPECT_EQ(navi.GetTeraIcon(), nullptr);
    EXPECT_EQ(keep->getChildren().size(), 1u) << "the mark leaves with the scene";
  }
}

// The icons come from the field's markers when the area starts and again when flag 630 asks;
// the boss marker follows the boss position handed over by the key quest.
TEST_F(FieldNaviMapSceneTest, IconsOfTheMarkersAndTheBoss) {
  FieldNaviMap::Links l = links(FieldMap::GetMapId("AWA01"));
  // The callback fills the list anew each time the icons are made and reads the boss position from
  // the map it is given, so a changed boss shows only at the next rebuild.
  l.markers = [](const FieldNaviMap& map, std::vector<FieldNaviMap::Marker>* out) {
    FieldNaviMap::CollectItemMarker(8, Vector3(20.0f, 0.0f, -10.0f), out);
    FieldNaviMap::CollectItemMarker(3, Vector3(0.0f, 0.0f, 0.0f), out);
    if (map.GetBossPos()) out->push_back({"navi_ic_goal", *map.GetBossPos()});
  };
  FieldNaviMap navi(std::move(l));
  navi.LoadArea();
  ASSERT_TRUE(navi.InitArea());
  // Of the two item kinds offered, 8 adds a marker and 3 adds none; there is no boss position yet.
  ASSERT_EQ(navi.GetIcons().size(), 1u) << "only the item of the mark kind";
  tovix2d::Node* mark = navi.GetIcons()[0].get();
  EXPECT_EQ(mark->getName(), "navi_ic_ex_ma");
  EXPECT_EQ(mark->getParent(), navi.GetMapScene()->findNode("Null_Icon"));
  // Icons are placed with the player's conversion: 100 + 20 and 50 + 10.
  EXPECT_FLOAT_EQ(mark->getPosition().x, 120.0f);
  EXPECT_FLOAT_EQ(mark->getPosition().y, 60.0f);
  ASSERT_FALSE(mark->getChildren().empty());
  EXPECT_FLOAT_EQ(mark->getChildren().front()->getAnchorPoint().x, -0.85f);
  EXPECT_FLOAT_EQ(mark->getChildren().front()->getAnchorPoint().y, -0.5f);

  const Vector3 boss(-30.0f, 0.0f, 40.0f);
  // Takes a pointer, so that having no boss can be told apart from a boss at the origin.
  navi.SetBossPos(&boss);
  navi.Update();
  EXPECT_EQ(navi.GetIcons().size(), 1u) << "made again only when asked";
  SynGame_SetEvtBitFlg(630, 1);
  navi.Update();
  // Update clears the flag once it has acted on it; left set, it would have the icons rebuilt
  // every frame.
  EXPECT_EQ(SynGame_GetEvtBitFlg(630), 0);
  ASSERT_EQ(navi.GetIcons().size(), 2u);
  EXPECT_EQ(navi.GetIcons()[1]->getName(), "navi_ic_goal");
  // A world position west and south of the origin: 100 - 30 = 70 and 50 - 40 = 10.
  EXPECT_FLOAT_EQ(navi.GetIcons()[1]->getPosition().x, 70.0f);
  EXPECT_FLOAT_EQ(navi.GetIcons()[1]->getPosition().y, 10.0f);
  // The item's marker is made a second time, so icons left over from before would bring the count
  // to 3.
  EXPECT_EQ(navi.GetMapScene()->findNode("Null_Icon")->getChildren().size(), 2u) << "the old icons went";
  navi.ExitArea();
  EXPECT_TRUE(navi.GetIcons().empty());
  EXPECT_TRUE(navi.GetBossPos().has_value()) << "the boss outlives the scene";

  EXPECT_TRUE(FieldNaviMap::IsHideladder("CWA01", 12));
  EXPECT_FALSE(FieldNaviMap::IsHideladder("CWA01", 9));
  EXPECT_FALSE(FieldNaviMap::IsHideladder("AWA01", 12));
}

// The first two fixed panes hide while flag 401 is set, every one follows the scroll at its
// offset; the monument's part hides for good once flag 0 is set.
TEST_F(FieldNaviMapSceneTest, FixedPanesAndTheMonumentFollowTheirFlags) {
  FieldNaviMap navi(links(FieldMap::GetMapId("AWA01")));
  navi.LoadArea();
  ASSERT_TRUE(navi.InitArea());
  // The test holds its own references because the nodes are in no scene and are handed over as
  // plain pointers.
  tovix2d::RefPtr<tovix2d::Node> panes[3] = {tovix2d::Node::create(), tovix2d::Node::create(), tovix2d::Node::create()};
  for (int i = 0; i < 3; ++i) navi.SetFixPane(i, panes[i].get(), Vector2(static_cast<float>(i), 5.0f));
  tovix2d::RefPtr<tovix2d::Node> monument = tovix2d::Node::create();
  navi.SetMonumentNode(monument.get());
  struct Case {
    bool menuHidden, raised;
    bool pane0, pane1, pane2, monument;
  };
  // The order of the cases matters: the last one repeats the flags of the first, but the monument
  // was hidden in between and must not return, while the panes do.
  const Case cases[] = {{false, false, true, true, true, true},
                        {true, false, false, false, true, true},
                        {false, true, true, true, true, false},
                        {false, false, true, true, true, false}};  // once hidden, it stays hidden
  for (const Case& c : cases) {
    SynGame_SetEvtBitFlg(401, c.menuHidden ? 1 : 0);
    SynGame_SetEvtBitFlg(0, c.raised ? 1 : 0);
    navi.Update();
    EXPECT_EQ(panes[0]->isVisible(), c.pane0) << c.menuHidden << c.raised;
    EXPECT_EQ(panes[1]->isVisible(), c.pane1) << c.menuHidden << c.raised;
    EXPECT_EQ(panes[2]->isVisible(), c.pane2) << c.menuHidden << c.raised;
    EXPECT_EQ(monument->isVisible(), c.monument) << c.menuHidden << c.raised;
  }
  // The scroll rests at (110, 0) here, so the pane with offset (2, 5) ends at (112, 5). Adding the
  // scroll is what keeps a pane in the same place on the screen while the map moves beneath it.
  EXPECT_FLOAT_EQ(panes[2]->getPosition().x, 2.0f + navi.GetScrollPos().x);
  EXPECT_FLOAT_EQ(panes[2]->getPosition().y, 5.0f + navi.GetScrollPos().y);
}

// Under a key world the picture is the key's area table, every cell at its target at once, and
// walking opens nothing.
TEST_F(FieldNaviMapSceneTest, AKeyWorldTakesItsCloudsFromItsAreaTable) {
  // The 4 in the file name is the id returned by areaDataId below; the file has to exist before
  // InitArea asks for it.
  files.write("Field/Table/NaviMap/custom_area_004.nut",
              romgen::NaviMapTableWriter::text("cloud", romgen::NaviMapTableWriter::cells({33})));
  FieldNaviMap::Links l = links(FieldMap::GetMapId("AWA01"));
  l.keyWorld = [] { return true; };
  l.areaDataId = [] { return 4; };
  FieldNaviMap navi(std::move(l));
  navi.LoadArea();
  ASSERT_TRUE(navi.InitArea());
  ASSERT_NE(navi.GetCloudShader(), nullptr);
  const uint8_t* mask = navi.GetCloudShader()->getMask();
  EXPECT_EQ(mask[33], 0) << "the table's open cell shows clear at once";
  // Cell 34 is (2, 1), to the right of the open cell (1, 1). One open cell among the four counted
  // gives 227, between 255 for none and 199 for two.
  EXPECT_EQ(mask[34], 227) << "its neighbour takes its target at once";
  EXPECT_EQ(mask[0], 255);
  EXPECT_FALSE(navi.GetCloud().HasSearchRate());
  navi.Update();
  // In an ordinary world this same position opens the cell (21, 12) in the first Update, so it is
  // the right cell to look at here.
  EXPECT_FALSE(navi.GetCloud().GetCloudOpenFlag(21, 12)) << "the player's cell stays closed";
  EXPECT_EQ(SynGame_GetMaviMapData()->desert.cloud_flag[1], 0u) << "the world's record is not touched";
}

// The key parts: the key's own part only under a key world, the place name only outside one, the
// floor change outside one or while the key holds its stage count back.
TEST_F(FieldNaviMapSceneTest, KeyPartsShowByTheKeyInUse) {
  // The floor change is visible when there is no key world or the stage is held, so it is hidden
  // in one of the four cases only. The last case shows that a held stage means nothing outside a
  // key world.
  const struct {
    bool keyWorld, stageHeld;
    bool keyObj, placeName, mapChange;
  } cases[] = {{false, false, false, true, true}, {true, false, true, false, false}, {true, true, true, false, true},
               {false, true, false, true, true}};
  for (const auto& k : cases) {
    FieldNaviMap::Links l = links(FieldMap::GetMapId("AWA01"));
    // Both callbacks refer to the loop's case, which stays valid for the map's whole life in that
    // round.
    l.keyWorld = [&k] { return k.keyWorld; };
    l.stageHeld = [&k] { return k.stageHeld; };
    FieldNaviMap navi(std::move(l));
    navi.LoadArea();
    ASSERT_TRUE(navi.InitArea());
    const auto shown = [&navi](const char* name) { return navi.GetMapScene()->findNode(name)->isVisible(); };
    EXPECT_EQ(shown("Nl_key_obj"), k.keyObj) << k.keyWorld << k.stageHeld;
    EXPECT_EQ(shown("Nl_plc_name"), k.placeName) << k.keyWorld << k.stageHeld;
    EXPECT_EQ(shown("Nl_mp_change"), k.mapChange) << k.keyWorld << k.stageHeld;
  }
}

// A scene without its map picture has nothing to size the scroll limits by: they stay as the
// last picture left them, and a position is not pushed off the picture.
TEST_F(FieldNaviMapSceneTest, WithoutAMapPictureTheScrollLimitsStay) {
  // Replaces the fixture's A_02 scene and must come before LoadArea. The new one keeps the
  // player's node but has no "navi_BG".
  files.write("2D/scene/map/A_02.ccreator", romgen::SceneFileWriter::fromJson(R"({ version: "1.0", root: {
    object_type: "Node", object: { name: "navi" }, children: [
      { object_type: "Node", object: { name: "Null_Player" }, children: [
        { object_type: "Node", object: { name: "P_ARROW" }, children: [] } ] } ] } })"));
  FieldNaviMap navi(links(FieldMap::GetMapId("AWA01")));
  // Sets limits by hand first, since a map that has never had a picture would leave nothing to
  // compare with.
  navi.UpdateMovableRange(true, true, Vector2(0, 0), Vector2(1000, 500));  // x within +-185, y within +-129
  navi.LoadArea();
  ASSERT_TRUE(navi.InitArea());
  EXPECT_TRUE(navi.GetScrollX());
  EXPECT_TRUE(navi.GetScrollY());
  const Vector2 inside = navi.Clamp(Vector2(20, -30));
  EXPECT_FLOAT_EQ(inside.x, 20.0f);
  EXPECT_FLOAT_EQ(inside.y, -30.0f);
  // Clamping to the corner of the old limits shows that they are still in force; limits reset to
  // zero would give (0, 0), and the point inside them above would have moved as well.
  const Vector2 outside = navi.Clamp(Vector2(500, 500));
  EXPECT_FLOAT_EQ(outside.x, 185.0f);
  EXPECT_FLOAT_EQ(outside.y, 129.0f);
}

// The serpent's bridge mark shows at its point only once it has appeared (state 7); the
// giant's icon stands upright away from its first point.
TEST_F(FieldNaviMapSceneTest, BridgeMarksAndTheUprightGiant) {
  // The point is the index of the mark under the bridge holder. State 6 hides both marks even with
  // a valid point, and point 9 has no mark, so nothing is shown for it.
  const struct {
    int appear, point;
    const char* shown;
  } cases[] = {{7, 1, "bridge_01"}, {7, 0, "bridge_00"}, {6, 1, nullptr}, {7, 9, nullptr}};
  for (const auto& k : cases) {
    SynGame_SetGigaSerpentAppear(static_cast<unsigned char>(k.appear));
    SynGame_SetGigaSerpentPoint(static_cast<unsigned char>(k.point));
    FieldNaviMap::Links l = links(FieldMap::GetMapId("AWA01"));
    // Every map counts as the giant's here, so each round also builds the giant's icon. Point 2
    // selects the upright pose, while the first point, 0, gives the low one.
    l.teraMap = [](const char*) { return true; };
    l.teraAppearPoint = [] { return 2; };
    FieldNaviMap navi(std::move(l));
    navi.LoadArea();
    ASSERT_TRUE(navi.InitArea());
    tovix2d::Node* bridge = navi.GetMapScene()->findNode("Nl_bridge");
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(bridge->isVisible());
    // The holder itself stays visible in all cases and only its children are switched. The null
    // test comes first because a string must not be compared with a null pointer.
    for (tovix2d::Node* c : bridge->getChildren())
      EXPECT_EQ(c->isVisible(), k.shown != nullptr && c->getName() == k.shown) << k.appear << " " << k.point << " " << c->getName();
    ASSERT_NE(navi.GetTeraIcon(), nullptr);
    ASSERT_NE(navi.GetTeraIcon()->iconNode(), nullptr);
    EXPECT_EQ(navi.GetTeraIcon()->iconNode()->getName(), "DEDAZADUZI01_00");
  }
}

// Each of the three bit conditions and the three number conditions holds on its own; -1 is no
// condition, flag 0 is a flag like any other.
TEST(FieldNaviMapPaneTest, EachPaneConditionHoldsOnItsOwn) {
  // There is no fixture here, so the flags have to be cleared by hand before the cases set their
  // own.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  struct Case {
    int slot;    // 0-2 bit conditions 1-3, 3-5 number conditions 1-3
    int flag;
    bool clear;  // bit: must be clear; number: unused
    int min;
    int value;   // what the flag holds
    bool shown;
  };
  // The minimum is inclusive: 3 passes against 3, and 2 does not. The last case uses number flag 0
  // with a value below its minimum; if 0 were taken as no condition, the pane would be shown.
  const Case cases[] = {
      {0, 0, false, 0, 1, true},  {0, 0, false, 0, 0, false}, {0, 40, true, 0, 0, true},  {0, 40, true, 0, 1, false},
      {1, 41, false, 0, 1, true}, {1, 41, false, 0, 0, false}, {1, 41, true, 0, 1, false},
      {2, 42, false, 0, 1, true}, {2, 42, false, 0, 0, false}, {2, 42, true, 0, 0, true},  {2, 42, true, 0, 1, false},
      {3, 7, false, 3, 3, true},  {3, 7, false, 3, 2, false}, {4, 8, false, 4, 4, true},  {4, 8, false, 4, 3, false},
      {5, 9, false, 5, 5, true},  {5, 9, false, 5, 4, false}, {5, 0, false, 1, 0, false},
  };
  for (const Case& c : cases) {
    FieldPane::FlgInfo info;
    // The arrays of pointers let a slot number pick the field, so one loop covers all six
    // conditions without a branch for each.
    int32_t* bits[3] = {&info.bitFlg1, &info.bitFlg2, &info.bitFlg3};
    bool* clears[3] = {&info.bitFlg1Clear, &info.bitFlg2Clear, &info.bitFlg3Clear};
    int32_t* numbers[3] = {&info.numFlg1, &info.numFlg2, &info.numFlg3};
    int32_t* mins[3] = {&info.numFlg1Min, &info.numFlg2Min, &info.numFlg3Min};
    // The other slots hold a condition of the opposite sense that holds, so a mixed-up slot fails.
    for (int k = 0; k < 3; ++k) {
      *clears[k] = !c.clear;
      *mins[k] = c.min + 1;
    }
    // Only this slot gets a flag number. The others keep -1, so the values written to them above
    // must have no effect.
    if (c.slot < 3) {
      *bits[c.slot] = c.flag;
      *clears[c.slot] = c.clear;
      SynGame_SetEvtBitFlg(c.flag, c.value);
    } else {
      *numbers[c.slot - 3] = c.flag;
      *mins[c.slot - 3] = c.min;
      SynGame_SetEvtNumFlg(c.flag, static_cast<unsigned char>(c.value));
    }
    EXPECT_EQ(FieldNaviMap::CheckBitFlg(info), c.shown) << "slot " << c.slot << " flag " << c.flag << " holds " << c.value;
    // Takes the flag back after the case, so the next one starts with nothing but its own flag
    // set.
    if (c.slot < 3) SynGame_SetEvtBitFlg(c.flag, 0);
    else SynGame_SetEvtNumFlg(c.flag, 0);
  }
  EXPECT_TRUE(FieldNaviMap::CheckBitFlg(FieldPane::FlgInfo{})) << "no conditions: shown";
}

}  // namespace
