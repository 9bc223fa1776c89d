/*
 * Checks the static side of the field map: looking up maps by key, id, category and world, the
 * shadow camera and shadow colours, and the choice of sky, environment and decay texture. Nothing
 * is built here, and just the last test reads a floor table. The lookups depend on process-wide
 * state, namely registered maps, the current map, event flags and the decay level, so the fixture
 * resets before and after each test.
 */
#include "Tarno/Field/FieldMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FloorFiles.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "romgen/FloorTableWriter.h"

namespace {

class FieldMapTest : public ::testing::Test {
protected:
  FieldMapTest() { reset(); }
  ~FieldMapTest() override { reset(); }
  // Zeroes the save, drops the registered maps and returns the shadow colours to those of an
  // ordinary map. It runs on both sides of a test, so one that stops early leaves nothing behind
  // and one that starts late inherits nothing.
  static void reset() {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    FieldMap::ClearMaps();
    FieldMap::SetupShadowStatics("AWA01", nullptr);
  }
};

// The 234 keys have ids 0 to 233. Numbers within a prefix may have gaps, so an id cannot be worked
// out from the key: "MAA40" has none although "MAA44" is 214. Lookup is case-sensitive, and an
// unknown, empty or null key gives -1.
TEST_F(FieldMapTest, KeysIdsAndRuns) {
  EXPECT_EQ(FieldMap::GetMapKeyNum(), 234);
  struct Case {
    const char* key;
    int id;
  } cases[] = {{"AWA01", 0}, {"MAA44", 214}, {"KAA07", 233}, {"MAA40", -1}, {"maa44", -1}, {"", -1}, {nullptr, -1}};
  for (const auto& c : cases) EXPECT_EQ(FieldMap::GetMapId(c.key), c.id) << (c.key ? c.key : "null");
  EXPECT_STREQ(FieldMap::GetMapKey(214), "MAA44");
  // Ids come from saves: outside the table there is no key.
  for (int id : {-1, 234, 100000}) EXPECT_EQ(FieldMap::GetMapKey(id), nullptr) << id;

  EXPECT_EQ(FieldMap::GetMapNum("MAA05"), 35);
  // Only the first run of a prefix counts: KAA01 to KAA05, not the later KAA06 and KAA07.
  EXPECT_EQ(FieldMap::GetMapNum("KAA06"), 5);
  EXPECT_EQ(FieldMap::GetMapStartIndex("KAA06"), FieldMap::GetMapId("KAA01"));
  // An unknown prefix has no maps and no start, and "MA" is too short to be a prefix at all.
  EXPECT_EQ(FieldMap::GetMapNum("XYZ01"), 0);
  EXPECT_EQ(FieldMap::GetMapStartIndex("XYZ01"), -1);
  EXPECT_EQ(FieldMap::GetMapNum("MA"), 0);
}

// For the eight worlds, 0 to 7, category and world are the same number; categories from 8 up
// belong to no world and give -1. An unknown letter such as H falls back to category 0, the same
// as "AWA01", so the world id is what tells them apart.
TEST_F(FieldMapTest, CategoriesAndWorlds) {
  EXPECT_EQ(FieldMap::GetMapCategoryNum(7), 35);
  EXPECT_EQ(FieldMap::GetMapCategoryNum(12), 10);
  EXPECT_EQ(FieldMap::GetMapCategoryStartIndex(7), FieldMap::GetMapId("MAA01"));
  EXPECT_EQ(FieldMap::GetMapCategoryStartIndex(4), FieldMap::GetMapId("EDA01"));
  struct Case {
    const char* key;
    int category, world;
  } cases[] = {{"AWA01", 0, 0}, {"GDA01", 6, 6}, {"MAA08", 7, 7}, {"KAA01", 8, -1},
               {"OAA01", 9, -1}, {"QAA01", 10, -1}, {"ZAA01", 11, -1}, {"TES01", 12, -1}, {"HZZ01", 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(FieldMap::GetMapCategoryId(c.key), c.category) << c.key;
    EXPECT_EQ(FieldMap::GetMapKeyToWorldId(c.key), c.world) << c.key;
  }
  EXPECT_EQ(FieldMap::GetMapCategoryId(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(FieldMap::GetMapKeyToWorldId(static_cast<const char*>(nullptr)), -1);
  EXPECT_EQ(FieldMap::GetMapIdToWorldId(FieldMap::GetMapId("CWA01")), 2);
  EXPECT_EQ(FieldMap::GetWorldKeyChar(7), 'M');
  EXPECT_EQ(FieldMap::GetMapCategoryIdByWorld(3), 3);
  // The fallback differs by direction: an unknown key gives category 0, but world -1 gives
  // category 7.
  EXPECT_EQ(FieldMap::GetMapCategoryIdByWorld(-1), 7);

  EXPECT_EQ(FieldMap::GetMapType("MAA09"), 1);
  EXPECT_EQ(FieldMap::GetMapType("MAA10"), 2);
  EXPECT_EQ(FieldMap::GetMapType("CDH03"), 3);
  EXPECT_EQ(FieldMap::GetMapType("MAA08"), 0);

  EXPECT_EQ(FieldMap::GetAreaEnteredFlg(214), 2564);
  // Ids outside 0 to 233 get -1, so the result has to be checked before it is used as a flag
  // number.
  EXPECT_EQ(FieldMap::GetAreaEnteredFlg(-1), -1);
  EXPECT_EQ(FieldMap::GetAreaEnteredFlg(234), -1);
}

// Compares world numbers, with -1 for a key that has no world. With no current map both sides are
// -1 and so agree; once the current map is in world 2, the same keys count as another world.
TEST_F(FieldMapTest, AnotherWorldFollowsTheCurrentMap) {
  // No current map: only a key without a world counts as this world.
  EXPECT_FALSE(FieldMap::IsAnotherWorld("HAA01"));
  EXPECT_FALSE(FieldMap::IsAnotherWorld("TES01"));
  EXPECT_FALSE(FieldMap::IsAnotherWorld(nullptr));
  EXPECT_TRUE(FieldMap::IsAnotherWorld("AWA01"));
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("CWA01"));
  EXPECT_EQ(FieldMap::GetWorldId(), 2);
  EXPECT_EQ(FieldMap::GetMapCategoryId(), 2);
  EXPECT_FALSE(FieldMap::IsAnotherWorld("CTA01"));
  EXPECT_TRUE(FieldMap::IsAnotherWorld("ATA01"));
  EXPECT_TRUE(FieldMap::IsAnotherWorld("HAA01"));
  EXPECT_TRUE(FieldMap::IsAnotherWorld("TES01"));
  EXPECT_TRUE(FieldMap::IsAnotherWorld(nullptr));
}

TEST_F(FieldMapTest, ScenarioClearedWorlds) {
  // Filled beforehand to show that the list is emptied first and not appended to.
  std::vector<int> worlds{9, 9, 9};
  FieldMap::GetWorldId_ScenarioClear(&worlds);
  EXPECT_TRUE(worlds.empty());
  // A world's flag is 471 plus its number, so worlds 1, 4 and 5 set 472, 475 and 476. The result
  // comes in ascending order.
  for (int w : {1, 4, 5}) SynGame_SetEvtBitFlg(471 + w, 1);
  SynGame_SetEvtBitFlg(477, 1);  // world 6 has no such flag
  FieldMap::GetWorldId_ScenarioClear(&worlds);
  EXPECT_EQ(worlds, (std::vector<int>{1, 4, 5}));
  EXPECT_FALSE(FieldMap::IsScenarioClearWorld(6));
}

// The size is held between 100 and the limit before the radius is worked out: 50 counts as 100,
// and 1000 with a limit of 600 counts as 600. The radius is not below half that distance, and
// grows with the view angle.
TEST_F(FieldMapTest, ShadowCameraAndGrey) {
  const float small = FieldMap::CalcShadowRadius(50, 2000, 45, 1.5f);
  EXPECT_FLOAT_EQ(small, FieldMap::CalcShadowRadius(100, 2000, 45, 1.5f));
  EXPECT_FLOAT_EQ(FieldMap::CalcShadowRadius(5000, 2000, 45, 1.5f), FieldMap::CalcShadowRadius(2000, 2000, 45, 1.5f));
  // Straight ahead with no angle, half the distance.
  EXPECT_NEAR(FieldMap::CalcShadowRadius(300, 2000, 0, 1), 150.0f, 1e-3);
  EXPECT_GT(small, 50.0f);
  // The far corner of the view: a quarter of the half angle down, then the side the aspect gives.
  struct Case {
    float size, limit, fov, aspect, radius;
  } views[] = {{300, 2000, 45, 1.5f, 184.0728f}, {1000, 600, 60, 1.0f, 349.3993f}, {50, 2000, 30, 0.5625f, 50.6469f}};
  for (const auto& v : views)
    EXPECT_NEAR(FieldMap::CalcShadowRadius(v.size, v.limit, v.fov, v.aspect), v.radius, 1e-2f) << v.size << " " << v.fov;

  EXPECT_FLOAT_EQ(FieldMap::CalcShadowGrey(0), 0.8f);
  // Not a straight mix of the two ends, which would be 0.85: the grey rises to full white halfway,
  // so one shadow fades out before the other comes in.
  EXPECT_FLOAT_EQ(FieldMap::CalcShadowGrey(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(FieldMap::CalcShadowGrey(1), 0.9f);
  // Starts at a value neither map gives, so the first check proves that the call wrote it.
  float extra = -1;
  FieldMap::SetupShadowStatics("MAA26", &extra);
  EXPECT_EQ(extra, 45.0f);
  EXPECT_FLOAT_EQ(FieldMap::CalcShadowGrey(1), 0.7f);
  EXPECT_FLOAT_EQ(FieldMap::SHADOW_COLOR_NIGHT_FINE, 0.7f);
  EXPECT_FLOAT_EQ(FieldMap::SHADOW_COLOR_NIGHT_BAD, 0.7f);
  // An ordinary map has to undo the extra shadow: the static colours would otherwise stay at 0.7
  // after leaving "MAA26".
  FieldMap::SetupShadowStatics("MAA27", &extra);
  EXPECT_EQ(extra, 0.0f);
  EXPECT_FLOAT_EQ(FieldMap::SHADOW_COLOR_DAY_BAD, 0.9f);
  EXPECT_FLOAT_EQ(FieldMap::SHADOW_COLOR_NIGHT_FINE, 0.8f);
  EXPECT_FLOAT_EQ(FieldMap::SHADOW_COLOR_NIGHT_BAD, 0.9f);
}

// Id 9 already belongs to "ATB04" in the table. The registered entry decides the category, 10
// instead of the 0 of the A maps, yet both keys still lead to id 9.
TEST_F(FieldMapTest, NamedMapsAnswerBeforeTheTable) {
  FieldMap::RegisterMap("ZZZ01", 9, 10);
  FieldMap::SetCurrentMapId(9);
  EXPECT_EQ(FieldMap::GetMapCategoryId(), 10);
  EXPECT_EQ(FieldMap::GetMapId("ZZZ01"), 9);
  EXPECT_EQ(FieldMap::GetMapId("ATB04"), 9);
}

// Name numbers are a separate series from map ids: "MAA40" has a habitat name, the one after
// "MAA39", although it has no map id.
TEST_F(FieldMapTest, DefsNamesAndDecay) {
  EXPECT_EQ(FieldMapDefs::GetAreaName("AWA01"), 0);
  EXPECT_EQ(FieldMapDefs::GetAreaName("FWA07"), 158);
  EXPECT_EQ(FieldMapDefs::GetAreaName("FTA01"), 159);
  EXPECT_EQ(FieldMapDefs::GetHabitatName("MAA40"), FieldMapDefs::GetAreaName("MAA39") + 1);
  EXPECT_EQ(FieldMapDefs::GetHabitatName("KAA07"), 220);
  EXPECT_EQ(FieldMapDefs::GetAreaName("FWA10"), -1);
  EXPECT_EQ(FieldMapDefs::GetAreaName(nullptr), -1);

  // A result of -1 means that the map has no decay texture, while 0 is a real answer. Levels too
  // low or too high also give 0, as "MAA24" does at 9 and "MAA01" at -3.
  struct Case {
    const char* key;
    int level, tex;
  } cases[] = {{"MAA01", 4, 2}, {"MAA01", 3, 0}, {"MAA24", 3, 1}, {"MAA44", 5, 0},
               {"MAA24", 9, 0}, {"MAA01", -3, 0}, {"AWA01", 4, -1}, {"MAA23", 4, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(FieldMapDefs::GetTexNo_DizavDecay(c.key, c.level), c.tex) << c.key << " " << c.level;
  // Without a level argument the current decay level is used, so "MAA24" at 4 gives 2.
  SynGame_SetDizavDecayLevel(4);
  EXPECT_EQ(FieldMapDefs::GetTexNo_DizavDecay("MAA24"), 2);

  EXPECT_TRUE(FieldMapDefs::IsExtraShadowSetting("MAA43"));
  EXPECT_FALSE(FieldMapDefs::IsExtraShadowSetting("MAA44"));
  EXPECT_TRUE(FieldMapDefs::IsDererizeInvasionMap_EndAndSky("FWA07"));
  EXPECT_FALSE(FieldMapDefs::IsDererizeInvasionMap_EndAndSky("FWA06"));
  EXPECT_TRUE(FieldMapDefs::IsWeatherStateFineArea(0, 1));
  EXPECT_FALSE(FieldMapDefs::IsWeatherStateFineArea(0, 2));
  EXPECT_FALSE(FieldMapDefs::IsWeatherStateFineArea(1, 0));
}

TEST_F(FieldMapTest, SkyModelAndEnvironmentChoices) {
  FloorFiles files("field_map_");
  romgen::CommonMapInfoWriter w;
  for (const char* name : {"MAA08", "FWA07", "AWA01"}) {
    romgen::CommonMapInfoWriter::Map m;
    // The four numbers are all different, so each result shows which field it came from.
    m.name = name;
    m.sky = 10;
    m.skyKey = 20;
    m.env = 40;
    m.envKey = 50;
    w.add(m);
  }
  files.write("Param/CommonMapInfo.bin", w.bytes());
  FieldFloorData maa, fwa;
  ASSERT_TRUE(maa.Init("MAA08", true));
  ASSERT_TRUE(fwa.Init("FWA07", true));
  struct Case {
    int decay;
    int sky, env;
  } decay[] = {{0, 10, 40}, {2, 11, 40}, {3, 12, 71}, {4, 13, 72}, {7, 13, 72}};
  for (const auto& c : decay) {
    SynGame_SetDizavDecayLevel(c.decay);
    EXPECT_EQ(FieldMapDefs::GetSkyModelNo("MAA08", &maa, false), c.sky) << c.decay;
    EXPECT_EQ(FieldMapDefs::GetEnvDataNo("MAA08", &maa, false), c.env) << c.decay;
  }
  // The decay level is still 7 here: the key variants are returned as the floor has them, without
  // regard to decay.
  EXPECT_EQ(FieldMapDefs::GetSkyModelNo("MAA08", &maa, true), 20);
  EXPECT_EQ(FieldMapDefs::GetEnvDataNo("MAA08", &maa, true), 50);
  // Decay does not touch this map either, so it keeps the floor's 10 until an invasion flag is
  // set.
  EXPECT_EQ(FieldMapDefs::GetSkyModelNo("FWA07", &fwa, false), 10);
  SynGame_SetEvtBitFlg(1587, 1);
  EXPECT_EQ(FieldMapDefs::GetSkyModelNo("FWA07", &fwa, false), 32);
  EXPECT_EQ(FieldMapDefs::GetEnvDataNo("FWA07", &fwa, false), 102);
  // Flag 1587 is still set, so 33 shows that the later flag wins when both are on.
  SynGame_SetEvtBitFlg(1588, 1);
  EXPECT_EQ(FieldMapDefs::GetSkyModelNo("FWA07", &fwa, false), 33);
  // Without floor data the answer is -1, even though both invasion flags are set.
  EXPECT_EQ(FieldMapDefs::GetSkyModelNo("FWA07", nullptr, false), -1);
}

}  // namespace
