#include "Tarno/Field/FieldFloorData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FloorFiles.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "romgen/FloorTableWriter.h"

namespace {

using Vop::Mobile::Vector3;

romgen::CommonMapInfoWriter::Map grid(const char* name, int s, int n, bool parts = false) {
  romgen::CommonMapInfoWriter::Map m;
  m.name = name;
  m.cellSize = s;
  m.cellCount = n;
  m.areaParts = parts;
  return m;
}

romgen::MeshParamWriter::Mesh mesh(const char* map, int id, int effect, unsigned hitType = 1) {
  romgen::MeshParamWriter::Mesh m;
  m.map = map;
  m.meshId = id;
  m.effectId = effect;
  m.mapHitType = hitType;
  return m;
}

// The three shared sources written into a data folder; Init reads them.
class FieldFloorDataTest : public ::testing::Test {
protected:
  FieldFloorDataTest() : files("floor_data_") {}
  void writeInfo(const std::vector<romgen::CommonMapInfoWriter::Map>& maps) {
    romgen::CommonMapInfoWriter w;
    for (const auto& m : maps) w.add(m);
    files.write("Param/CommonMapInfo.bin", w.bytes());
  }
  void writeMeshes(const std::vector<romgen::MeshParamWriter::Mesh>& meshes) {
    romgen::MeshParamWriter w;
    for (const auto& m : meshes) w.add(m);
    files.write("Param/MeshParam.bin", w.bytes());
  }
  void writeTable(const std::string& text) { files.write("Field/Table/map.nut", text); }
  FloorFiles files;
};

// First in the file: a data file is said once for the process, and later cases read these files
// missing.
TEST_F(FieldFloorDataTest, RecordTablesCutShortAreRefusedAndSaid) {
  romgen::CommonMapInfoWriter info;
  info.add(grid("AWA01", 1500, 5));
  std::vector<unsigned char> ragged = info.bytes();
  ragged.resize(ragged.size() + 10);
  files.write("Param/CommonMapInfo.bin", ragged);
  romgen::MeshParamWriter meshes;
  meshes.add(mesh("AWA01", 3, 2));
  std::vector<unsigned char> cut = meshes.bytes();
  cut.resize(10);
  files.write("Param/MeshParam.bin", cut);
  std::vector<std::string> warnings;
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority >= ANDROID_LOG_WARN) warnings.push_back(text);
  });
  FieldFloorData::ReadCommonMapInfo();
  FieldFloorData::ReadMeshParam();
  tovix2d::setAndroidLogHandler(nullptr);
  EXPECT_EQ(FieldFloorData::CommonMapInfoRefCount(), 0);
  EXPECT_EQ(FieldFloorData::MeshParamRefCount(), 0);
  const std::vector<std::string> said = {
      "Param/CommonMapInfo.bin: is cut short (" + std::to_string(ragged.size()) + " bytes, not whole records of 132)",
      "Param/MeshParam.bin: is cut short (10 bytes, not whole records of 100)",
  };
  EXPECT_EQ(warnings, said);
  FieldFloorData d;
  d.Init("AWA01", true);
  EXPECT_EQ(d.GetCommonInfo().shadowDistance, 1000.0f) << "no record of a refused table is used";
}

TEST_F(FieldFloorDataTest, GridNumbersCellsAndQuarters) {
  writeInfo({grid("KAA06", 1500, 5)});
  FieldFloorData d;
  ASSERT_TRUE(d.Init("KAA06", true));
  struct Case {
    float x, z;
    int cell;
  } cases[] = {{0, 0, 12}, {-3750, -3750, 0}, {3750, 0, -1}, {-5000, 0, 10}, {0, 3749, 22}, {3749.5f, -3750, 4},
               {0, 1e30f, -1}, {NAN, 0, -1}};
  for (const auto& c : cases) EXPECT_EQ(d.PosToIndex(c.x, c.z), c.cell) << c.x << "," << c.z;
  const Vector3 centre = d.GetAreaCenterPos(12);
  EXPECT_EQ(centre.x, 0.0f);
  EXPECT_EQ(centre.z, 0.0f);
  const Vector3 first = d.GetAreaCenterPos(0);
  EXPECT_EQ(first.x, -3000.0f);
  EXPECT_EQ(first.z, -3000.0f);
  EXPECT_EQ(d.GetMapPosOffsetX(), 3750);
  EXPECT_EQ(FieldFloorData::GetSplitAreaNo(0, 0), 3);
  EXPECT_EQ(FieldFloorData::GetSplitAreaNo(1, -1), 2);
  EXPECT_EQ(FieldFloorData::GetSplitAreaNo(1, 1), 0);
  EXPECT_EQ(FieldFloorData::GetSplitAreaNo(-1, 1), 1);
  // The nearer of the two probe rays decides: leaving through a side border its offset gives x and
  // the view gives z; leaving through the near or far border the view gives x and the offset z.
  struct View {
    float dx, dz, angle;
    int quarter;
  } views[] = {
      {-1500.0f / 4, 0, 0.0f, 1},               // the ray turned west leaves first, through the west border
      {1500.0f / 4, 0, 0.0f, 0},                // the ray turned east leaves first, through the east border
      {0, 1500.0f / 4, 1.5707964f, 0},          // looking east, the ray turned north leaves through the north border
      {0, -1500.0f / 4, -1.5707964f, 3},        // looking west, the ray turned south leaves through the south border
  };
  for (const auto& v : views) {
    EXPECT_EQ(d.GetSplitAreaNo(centre + Vector3(v.dx, 0, v.dz), centre, v.angle), v.quarter)
        << v.dx << "," << v.dz << " looking " << v.angle;
  }
}

TEST_F(FieldFloorDataTest, MapWithoutGridAnswersNoCellAndTheOrigin) {
  writeInfo({grid("KAA06", 0, 0)});
  FieldFloorData d;
  d.Init("KAA06", false);
  EXPECT_EQ(d.PosToIndex(0, 0), -1);
  const Vector3 c = d.GetAreaCenterPos(3);
  EXPECT_EQ(c.x, 0.0f);
  EXPECT_EQ(c.z, 0.0f);
  EXPECT_EQ(d.GetTableSize(), 0);
  EXPECT_TRUE(d.GetLevel1Cells().empty());
  // A grid too wide for area tables still numbers its cells.
  writeInfo({grid("KAA07", 10, 30000)});
  FieldFloorData wide;
  wide.Init("KAA07", false);
  EXPECT_EQ(wide.GetTableSize(), 0);
  EXPECT_EQ(wide.PosToIndex(0, 0), 15000 + 15000 * 30000);
}

TEST_F(FieldFloorDataTest, CommonMapInfoReadsEveryField) {
  romgen::CommonMapInfoWriter::Map m = grid("AWA01", 1500, 5);
  m.sky = 3;
  m.env = -1;
  m.skyRotDeg = 90;
  m.skyPos[1] = -50;
  m.naviMapRotDeg = 45;
  m.lensFlare = true;
  m.ladderSe = 2;
  m.switchD = 9;
  m.shadowDistance = 2400;
  romgen::CommonMapInfoWriter::Map other = grid("AWA01", 99, 9);
  romgen::CommonMapInfoWriter w;
  w.add(grid("AWA0X", 1, 1));
  w.add(m);
  w.add(other);
  files.write("Param/CommonMapInfo.bin", w.bytes());
  FieldFloorData d;
  d.Init("AWA01", true);
  const auto& c = d.GetCommonInfo();
  EXPECT_EQ(c.cellSize, 1500);  // the first matching record
  EXPECT_TRUE(d.GetSkyModelEnabled());
  EXPECT_FALSE(d.GetEnvDataEnabled());
  EXPECT_NEAR(c.skyRot, 1.5707964f, 1e-6f);
  EXPECT_EQ(c.skyPos.y, -50.0f);
  EXPECT_EQ(c.naviMapRot, 45.0f);
  EXPECT_TRUE(d.GetLensFlareEnabled());
  EXPECT_FALSE(d.GetDofEnabled());
  EXPECT_EQ(d.GetLadderSeType(), 2);
  EXPECT_EQ(c.switchD, 9);
  EXPECT_EQ(c.shadowDistance, 2400.0f);
  EXPECT_EQ(c.valueB, 1);
  EXPECT_EQ(FieldFloorData::CommonMapInfoRefCount(), 0);

  FieldFloorData none;
  none.Init("ZZZ99", true);
  EXPECT_EQ(none.GetCommonInfo().skyModel, -1);
  EXPECT_EQ(none.GetCommonInfo().shadowDistance, 1000.0f);
}

TEST_F(FieldFloorDataTest, SharedSourcesCountTheirHolders) {
  writeInfo({grid("AWA01", 1500, 5)});
  FieldFloorData::ReadCommonMapInfo();
  FieldFloorData::ReadCommonMapInfo();
  EXPECT_EQ(FieldFloorData::CommonMapInfoRefCount(), 2);
  FieldFloorData::ReleaseCommonMapInfo();
  FieldFloorData::ReleaseCommonMapInfo();
  FieldFloorData::ReleaseCommonMapInfo();
  EXPECT_EQ(FieldFloorData::CommonMapInfoRefCount(), 0);
  // Missing files leave their sources empty and every query at its default.
  FieldFloorData::ReadMeshParam();
  FieldFloorData::ReadData();
  EXPECT_EQ(FieldFloorData::MeshParamRefCount(), 0);
  EXPECT_EQ(FieldFloorData::DataRefCount(), 0);
  FieldFloorData d;
  d.Init("AWA01", false);
  EXPECT_STREQ(d.GetStartPointName(0), FieldFloorData::kDefaultStartPoint);
  EXPECT_EQ(d.GetStartPointCount(), 1);
  float rate[2];
  d.GetWeatherRate(rate);
  EXPECT_EQ(rate[0], 1.0f);
  EXPECT_EQ(rate[1], 0.0f);
  EXPECT_EQ(d.GetWeatherProbability(), 1.0f);
  EXPECT_FALSE(d.GetAreaInitPosEnabled());
  EXPECT_EQ(d.GetLevel1Cells(), (std::vector<int>{12}));
  EXPECT_EQ(d.GetMapHitType(1), 0u);
}

TEST_F(FieldFloorDataTest, MeshParametersByMeshId) {
  writeInfo({grid("AWA01", 1500, 5)});
  romgen::MeshParamWriter::Mesh first = mesh("AWA01", 3, 2, 0x5);
  first.seId = 4;
  first.toneRate[1][2] = 0.25f;
  first.battleBack[0] = "bf_AWA011a";
  first.badStatus = 2;
  romgen::MeshParamWriter::Mesh later = first;
  later.seId = 6;
  writeMeshes({first, mesh("AWA01", 1, 5), mesh("MAA08", 4, 9), later, mesh("AWA01", 7, 2)});
  FieldFloorData d;
  d.Init("AWA01", false);
  EXPECT_EQ(d.GetHitPrimSeId(3), 6);  // the later record of an id wins
  EXPECT_EQ(d.GetMapHitType(3), 0x5u);
  EXPECT_EQ(d.GetBadStatus(3), 2);
  EXPECT_EQ(d.FindMeshParam(4), nullptr);  // another map's mesh
  EXPECT_EQ(d.GetBattleBack(0, 3), 0);     // the first battle background has index 0
  EXPECT_EQ(d.GetBattleBack(1, 3), -1);    // "bf_none"
  EXPECT_EQ(d.GetBattleBack(5, 3), 0);
  EXPECT_EQ(d.GetBattleBack(-1, 3), 0);
  d.SetBattleBack(1, 3, 12);
  EXPECT_EQ(d.GetBattleBack(1, 3), 12);
  d.SetMapHitType(3, 0x2);
  d.SetMapHitType(99, 0x2);
  EXPECT_EQ(d.GetMapHitType(3), 0x2u);
  EXPECT_EQ(d.GetMapHitType(99), 0u);
  float r = -1, g = -1, b = -1;
  d.GetColorToneRate(&r, &g, &b, 3, 1);
  EXPECT_EQ(b, 0.25f);
  d.GetColorToneRate(&r, nullptr, &b, 99, 0);
  EXPECT_EQ(r, 0.0f);
  d.GetColorToneRate(&r, &g, &b, 3, 2);
  EXPECT_EQ(b, 0.0f);
  std::vector<uint16_t> effects{77};
  d.GetGroundEffectList(&effects);
  EXPECT_EQ(effects, (std::vector<uint16_t>{5, 2}));
  d.Exit();
  EXPECT_EQ(d.FindMeshParam(3), nullptr);
}

TEST_F(FieldFloorDataTest, ConstantTableEntriesOfTheMap) {
  writeInfo({grid("AWA01", 1500, 3, true), grid("MAA08", 1000, 5)});
  writeTable(
      "AreaInitPos <- [true, 1.0, 2.0, 3.0, 4.5];\n"
      "Weather_Setting <- [\"MAA08\", 0.4, 1.0, 0.0, \"AWA01\", 0.75, 0.5, 0.25, \"AWA01\", 0.1, 0.1, 0.1];\n"
      "StartPointMap <- [\"KAA06\", \"AWA01\"];\n"
      "AWA01_StartPoint <- [\"east\", \"west\"];\n"
      "AWA01_L1_Parts <- [0, 1, 0, 1, 1, 1, 0, 1, 0];\n"
      "AWA01_L2_Parts <- [0, 0, 0, 0, 1, 0, 0, 2, 0];\n");
  FieldFloorData d;
  d.Init("AWA01", false);
  EXPECT_EQ(FieldFloorData::DataRefCount(), 0);
  EXPECT_TRUE(d.GetAreaInitPosEnabled());
  EXPECT_EQ(d.GetAreaInitPos().y, 2.0f);
  EXPECT_EQ(d.GetAreaInitValue(), 4.5f);
  EXPECT_EQ(d.GetWeatherProbability(), 0.75f);  // the first group of the map
  float rate[2];
  d.GetWeatherRate(rate);
  EXPECT_EQ(rate[0], 0.5f);
  EXPECT_EQ(rate[1], 0.25f);
  ASSERT_EQ(d.GetStartPointCount(), 3);
  EXPECT_STREQ(d.GetStartPointName(1), "west");
  EXPECT_STREQ(d.GetStartPointName(2), FieldFloorData::kDefaultStartPoint);
  EXPECT_STREQ(d.GetStartPointName(3), "");
  EXPECT_EQ(d.GetTableSize(), 9);
  EXPECT_EQ(d.GetLevel1Cells(), (std::vector<int>{1, 3, 4, 5, 7}));
  EXPECT_TRUE(d.IsAreaParts(2, 4));
  EXPECT_FALSE(d.IsAreaParts(2, 7));  // only 1 marks a piece
  EXPECT_FALSE(d.IsAreaParts(3, 4));  // no table for level 3
  EXPECT_FALSE(d.IsAreaParts(4, 4));
  EXPECT_STREQ(d.GetMapName(), "AWA01");

  FieldFloorData other;
  other.Init("MAA08", false);
  EXPECT_STREQ(other.GetStartPointName(0), FieldFloorData::kDefaultStartPoint);
  // Without area pieces only the centre cell is present, at every level.
  EXPECT_EQ(other.GetLevel1Cells(), (std::vector<int>{12}));
  EXPECT_TRUE(other.IsAreaParts(3, 12));
}

// The widest grid a record may give, with arrays of a few cells: the cells past an array's end
// are no pieces (and cost no look-up each, which took seconds for a damaged record).
TEST_F(FieldFloorDataTest, WideGridTakesItsPiecesFromTheArraysEntriesOnly) {
  writeInfo({grid("AWA01", 10, FieldFloorData::kMaxTableSide, true)});
  writeTable("AWA01_L1_Parts <- [0, 1, 1];\nAWA01_L3_Parts <- [1];\n");
  FieldFloorData d;
  d.Init("AWA01", false);
  EXPECT_EQ(d.GetTableSize(), FieldFloorData::kMaxTableSide * FieldFloorData::kMaxTableSide);
  EXPECT_EQ(d.GetLevel1Cells(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(d.IsAreaParts(3, 0));
  EXPECT_FALSE(d.IsAreaParts(3, 1));
  EXPECT_FALSE(d.IsAreaParts(2, 0));
  EXPECT_FALSE(d.IsAreaParts(1, d.GetTableSize() - 1));
}

}  // namespace
