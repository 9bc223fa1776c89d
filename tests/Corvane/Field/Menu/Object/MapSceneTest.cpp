/*
 * Checks how MapScene::resolve turns a map name, category, floor and flag into a scene file and
 * its texture packs. Whether a file exists is answered by a Files object, so no real assets are
 * needed. One test covers the successful choices, the other the inputs that lead to the A_01 pair.
 */
#include "Corvane/Field/Menu/Object/MapScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Corvane::Field::Menu::Object::MapScene;

// The fallback pair is not in allFiles, so resolve must return it without asking whether it
// exists.
const std::string kA01Scene = "2D/scene/map/A_01.ccreator";
const std::vector<std::string> kA01Packs = {"2D/texture_pack/map/A_01.plist"};

// Serves as the file check given to resolve; paths must match in full, folder and extension
// included.
struct Files {
  std::set<std::string> present;
  bool operator()(const std::string& p) const { return present.count(p) != 0; }
};

// Scene C02 and a first floor pack for category 0 are absent, which two fallback cases depend on.
// X05 is present, so its fallback comes from the category alone.
Files allFiles() {
  Files f;
  for (const char* s : {"B02", "C01", "T01", "Z01", "X05", "A02", "B01", "D03", "E01"})
    f.present.insert("2D/scene/map/" + std::string(s) + ".ccreator");
  for (const char* p : {"map_A_0.plist", "map_A_1.plist", "map_B_0.plist", "map_B_1.plist", "map_B_2.plist",
                        "map_B_3.plist", "C_01-0.plist", "C_01-1.plist", "B_01.plist", "map_D_0.plist",
                        "map_D_1.plist", "map_D_2.plist", "map_E_0.plist"})
    f.present.insert("2D/texture_pack/map/" + std::string(p));
  return f;
}

TEST(MapSceneTest, RowsByCategoryAndFloor) {
  struct Case {
    const char* navi;
    int category, floor;
    bool alt;
    std::vector<std::string> packs;
  };
  const std::string d = "2D/texture_pack/map/";
  // Category 1 on floor 2 takes the four shared B packs, on floor 1 the map's own B_01. The lists
  // are compared as vectors, so the order of packs counts too.
  const Case cases[] = {
      {"B02", 1, 2, false, {d + "map_B_0.plist", d + "map_B_1.plist", d + "map_B_2.plist", d + "map_B_3.plist"}},
      {"A02", 0, 2, false, {d + "map_A_0.plist", d + "map_A_1.plist"}},
      {"B01", 1, 1, false, {d + "B_01.plist"}},
      {"C01", 2, 1, false, {d + "C_01-0.plist"}},
      {"C01", 2, 1, true, {d + "C_01-1.plist"}},
      {"B01", 1, 1, true, {d + "B_01.plist"}},  // the flag only changes the C map's first floor
      {"D03", 3, 2, false, {d + "map_D_0.plist", d + "map_D_1.plist", d + "map_D_2.plist"}},
      {"E01", 4, 1, false, {d + "map_E_0.plist"}},  // first floors of their own up to D only
  };
  const Files files = allFiles();
  for (const Case& c : cases) {
    const MapScene::Resources r = MapScene::resolve(c.navi, c.category, c.floor, c.alt, files);
    EXPECT_EQ(r.scenePath, "2D/scene/map/" + std::string(c.navi) + ".ccreator");
    EXPECT_EQ(r.plists, c.packs) << c.navi << (c.alt ? " alt" : "");
  }
}

TEST(MapSceneTest, FallsBackToA01) {
  struct Case {
    const char* navi;
    int category, floor;
  };
  const Case cases[] = {
      {"T01", 12, 1},   // empty row
      {"Z01", 11, 3},   // empty row
      {"X05", -1, 5},   // unknown map: must not index the table
      {"X05", 13, 5},   // beyond the category rows
      {"X05", 99, 5},
      {"C02", 2, 2},    // no scene file
      {"A02", 0, 1},    // first floor pack missing
  };
  const Files files = allFiles();
  // Scene and packs have to fall back together, even where the map's own scene file exists, as for
  // X05.
  for (const Case& c : cases) {
    const MapScene::Resources r = MapScene::resolve(c.navi, c.category, c.floor, false, files);
    EXPECT_EQ(r.scenePath, kA01Scene) << c.navi << " " << c.category;
    EXPECT_EQ(r.plists, kA01Packs);
  }
}

}  // namespace
