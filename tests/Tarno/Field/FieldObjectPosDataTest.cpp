/*
 * Turns placement members, lists of named points, into position lists and checks what each name
 * yields. Most cases write a member in memory and hand it to one Create call as a view, or to
 * InitMap through a FieldPlacementSource that finds members by file name. The results are then
 * asked for by route, cell, section or attribute, and the list queries give indexes into the
 * stored points. Views and sources only point at their bytes, so these must outlive the reading.
 * The last case runs the same path on a floor made by the data builder and read through Vop::Xbb.
 */
#include "Tarno/Field/FieldObjectPosData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Data/Xbb.h"
#include "SampleData.h"
#include "FloorFiles.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldPlacementSource.h"
#include "romgen/FloorTableWriter.h"
#include "romgen/PlacementWriter.h"

namespace {

using Data = FieldObjectPosData::OBJECT_POS_DATA;

// Members written by the data builder's writer; the floor data, when given, numbers the cells.
class Floor : public FieldPlacementSource {
public:
  std::map<std::string, std::vector<unsigned char>> members;
  bool keyMode = false;
  int section = 0;
  bool demo = false;
  const FieldFloorData* floorData = nullptr;

  // A member not in the map comes back as an empty view. A found one points into the map's vector,
  // which must not change while it is being read.
  FBXPosDataFormat::FILE_FORMAT FindFloorMember(const char* name) const override {
    auto it = members.find(name);
    if (it == members.end()) return {};
    return {it->second.data(), it->second.size()};
  }
  bool IsKeyMode() const override { return keyMode; }
  int GetUseMapSectionNo() const override { return section; }
  bool IsDemo() const override { return demo; }
  const FieldFloorData* GetFloorData() const override { return floorData; }
};

// Each point is written at (x, 5, -x) with x growing by 1000 and a heading of 10, so after sorting
// a position still tells which name it came from: x 2000 is the third.
std::vector<unsigned char> member(const std::vector<std::string>& names) {
  romgen::PlacementWriter w;
  float x = 0;
  for (const auto& n : names) {
    w.add(n, x, 5, -x, 10);
    x += 1000;
  }
  return w.bytes();
}

void CommonMapInfoWriterMap(romgen::CommonMapInfoWriter* w, const char* name, int cellSize, int cellCount) {
  romgen::CommonMapInfoWriter::Map m;
  m.name = name;
  m.cellSize = cellSize;
  m.cellCount = cellCount;
  w->add(m);
}

// Nothing is copied, so the bytes must live in a named variable at the caller; a view of a
// temporary would dangle.
FBXPosDataFormat::FILE_FORMAT view(const std::vector<unsigned char>& b) { return {b.data(), b.size()}; }

TEST(FieldObjectPosData, MonsterNamesGiveRouteIndexAndPosition) {
  struct Case {
    const char* name;
    int pointId, index, posId;
  } cases[] = {
      {"m_0012_03_07", 12, 3, 7},
      {"m_0012_03", 12, 3, -1},
      {"m_00x2_03_07", -1, 3, 7},
      {"m_0012_x3_0y", 12, -1, -1},
  };
  // A number field with a letter in it reads as -1 and leaves the other fields alone:
  // "m_0012_x3_0y" still gives route 12. A missing third field also gives -1.
  for (const Case& c : cases) {
    const auto bytes = member({c.name});
    const auto m = view(bytes);
    FieldObjectPosData d;
    d.CreateMonsterPosDataList(&m);
    ASSERT_EQ(d.monsterNulls.size(), 1u) << c.name;
    const Data& p = d.monsterNulls[0];
    EXPECT_EQ(p.pointId, c.pointId) << c.name;
    EXPECT_EQ(p.index, c.index) << c.name;
    EXPECT_EQ(p.posId, c.posId) << c.name;
    EXPECT_EQ(p.kind, 0) << c.name;
    EXPECT_FLOAT_EQ(p.rot.y, 10.0f) << c.name;
  }
}

TEST(FieldObjectPosData, LongMonsterNamesArePathPointsOnly) {
  const auto bytes = member({"m_0001_00_02_x05", "m_0001_00_02_x01", "m_0001_00_02_xyz", "m_0001_00"});
  const auto m = view(bytes);
  FieldObjectPosData d;
  d.CreateMonsterPosDataList(&m);
  d.CreatePathPosDataList(&m);
  ASSERT_EQ(d.monsterNulls.size(), 1u);
  ASSERT_EQ(d.pathNulls.size(), 3u);
  EXPECT_EQ(d.pathNulls[0].kind, 1);
  // A bad path number is still stored, as -1, and sorts first.
  EXPECT_EQ(d.pathNulls[0].pathIndex, -1);
  EXPECT_EQ(d.pathNulls[1].pathIndex, 1);
  EXPECT_EQ(d.pathNulls[2].pathIndex, 5);
  std::vector<int> out;
  d.GetPathList(&out, 1, 2, nullptr);
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2}));
}

TEST(FieldObjectPosData, MonsterPointsOrderWithinTheirRouteAndMapToCells) {
  const auto bytes = member({"m_0002_05", "m_0001_09", "m_0002_01"});
  const auto m = view(bytes);
  // Cells of 1000 on a grid of 8: the points at (0, 0), (1000, -1000), (2000, -2000) lie in
  // cells 36, 29 and 22.
  FloorFiles files("placement_floor_");
  romgen::CommonMapInfoWriter info;
  CommonMapInfoWriterMap(&info, "AWA01", 1000, 8);
  // The file must exist before grid.Init reads it, and the grid must be set on the floor before
  // the points are listed, as the cell of each point depends on it.
  files.write("Param/CommonMapInfo.bin", info.bytes());
  FieldFloorData grid;
  grid.Init("AWA01", true);
  Floor floor;
  floor.floorData = &grid;
  FieldObjectPosData d(&floor);
  d.CreateMonsterPosDataList(&m);
  ASSERT_EQ(d.monsterNulls.size(), 3u);
  // Sorting trades places within a route only. The routes were written 2, 1, 2: the two points of
  // route 2 swap positions 0 and 2, and route 1 keeps position 1 although its index is the
  // highest.
  const int want[3][2] = {{2, 1}, {1, 9}, {2, 5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.monsterNulls[i].pointId, want[i][0]);
    EXPECT_EQ(d.monsterNulls[i].index, want[i][1]);
  }
  // The point of index 1 came from x 2000 and now sits at position 0.
  std::vector<int> out;
  // The point (2000, -2000) lies two columns after and two rows before cell 36, which holds (0,
  // 0), so its cell is 36 + 2 - 2 * 8 = 22.
  d.GetNullListArea(&out, 22, nullptr);
  EXPECT_EQ(out, (std::vector<int>{0}));
  out.clear();
  d.GetNullListArea(&out, 36, nullptr);
  EXPECT_EQ(out, (std::vector<int>{2}));
  Data extra;
  extra.pointId = 2;
  EXPECT_EQ(d.AddNullData(extra), 3);
  out.clear();
  d.GetNullListRoute(&out, 2, nullptr);
  EXPECT_EQ(out, (std::vector<int>{0, 2, 3}));
  out.clear();
  // The list names positions to leave out, not routes or indexes of points.
  const std::vector<int> skip{2};
  d.GetNullListRoute(&out, 2, &skip);
  EXPECT_EQ(out, (std::vector<int>{0, 3}));
  EXPECT_EQ(d.monsterAreaMap.size(), 3u);
  EXPECT_EQ(d.GetNullData(-1), nullptr);
  EXPECT_EQ(d.GetNullData(4), nullptr);
}

TEST(FieldObjectPosData, JumpPointsKeepTheLastOfEachAndTurn) {
  const auto bytes = member({"mj_a1", "mj_b1", "mj"});
  const auto m = view(bytes);
  FieldObjectPosData d;
  d.CreateMonsterJumpPosDataList(&m);
  ASSERT_NE(d.GetMonsterJumpStartNullData(), nullptr);
  EXPECT_FLOAT_EQ(d.GetMonsterJumpStartNullData()->pos.x, 1000.0f);
  ASSERT_NE(d.GetMonsterJumpEndNullData(), nullptr);
  // The end point is turned by a half circle: 10 + 180 = 190.
  EXPECT_FLOAT_EQ(d.GetMonsterJumpEndNullData()->rot.y, 190.0f);
}

TEST(FieldObjectPosData, PlayerAndSectionedPoints) {
  Floor floor;
  floor.members["MAA08_P.bin"] =
      member({"p_07", "p_7", "p_start", "pk_03_00", "pk_03_01", "pk_03_02", "pk_12_00", "pk_3_1", "gk_03_07",
              "gk_03_02", "l_04", "a_01"});
  FieldObjectPosData d(&floor);
  EXPECT_EQ(d.InitMap("MAA08"), 1);
  ASSERT_EQ(d.playerNulls.size(), 3u);
  // Sorted by index, with 7 last: the number must have two digits, so "p_7" and "p_start" read as
  // 0 and come first.
  EXPECT_EQ(d.playerNulls[2].index, 7);
  EXPECT_FLOAT_EQ(d.playerNulls[2].rot.y, 190.0f);
  EXPECT_EQ(d.playerNulls[0].index, 0);
  EXPECT_EQ(d.playerNulls[1].index, 0);
  // Section 12 and the short name are refused.
  ASSERT_EQ(d.adjustPlayerNulls[3].size(), 3u);
  // A number past the end wraps round: 7 modulo the section's three points is 1.
  EXPECT_EQ(d.GetAdjustPlayerNull_Key(3, 7), &d.adjustPlayerNulls[3][1]);
  EXPECT_EQ(d.GetAdjustPlayerNull_Key(4, 7), nullptr);
  EXPECT_EQ(d.GetAdjustPlayerNull_Key(10, 0), nullptr);
  EXPECT_EQ(d.GetAdjustPlayerNull_Key(-1, 0), nullptr);
  EXPECT_EQ(d.GetAdjustPlayerNum(3), 3) << "the key start hands over the section's points";
  EXPECT_EQ(d.GetAdjustPlayerNum(4), 0);
  EXPECT_EQ(d.GetAdjustPlayerNum(10), 0);
  EXPECT_EQ(d.GetAdjustPlayerNum(-1), 0);
  ASSERT_NE(d.GetQuestGoalNull(3, 7, 5), nullptr);
  EXPECT_EQ(d.GetQuestGoalNull(3, 7, 5)->index, 2);
  EXPECT_EQ(d.GetQuestGoalNull(3, 7, 0)->index, 7);
  EXPECT_EQ(d.GetQuestGoalNull(11, 7, 0), nullptr);
  EXPECT_EQ(d.GetDodozPointIdx_Point(4), 0);
  EXPECT_EQ(d.GetDodozPointIdx_Point(5), -1);
  EXPECT_EQ(d.normalMasterNulls.size(), 1u);
  d.ExitMap();
  EXPECT_TRUE(d.playerNulls.empty());
  EXPECT_EQ(d.GetAdjustPlayerNull_Key(3, 0), nullptr);
}

TEST(FieldObjectPosData, KeyModeReadsOneSection) {
  Floor floor;
  floor.keyMode = true;
  floor.section = 2;
  // This member is there to be ignored: in key mode the monster points come from the "_KEY"
  // member, so its point must not show up in the list.
  floor.members["MAA08_M.bin"] = member({"m_0000_00_00"});
  floor.members["MAA08_M_KEY.bin"] = member({"m_02_005_smg_b", "m_03_001", "r_02_04", "r_03_05", "r_02_4x_"});
  FieldObjectPosData d(&floor);
  d.InitMap("MAA08");
  ASSERT_EQ(d.monsterNulls.size(), 1u);
  // In key names the first number is the section, kept as pointId, and the second is posId; index
  // stays 0. "m_03_001" belongs to section 3 and is dropped.
  EXPECT_EQ(d.monsterNulls[0].pointId, 2);
  EXPECT_EQ(d.monsterNulls[0].index, 0);
  EXPECT_EQ(d.monsterNulls[0].posId, 5);
  EXPECT_EQ(d.monsterNulls[0].attr, 1u | 2u | 4u | 16u);
  ASSERT_EQ(d.masterNulls.size(), 1u);
  EXPECT_EQ(d.masterNulls[0].index, 4);
  std::vector<int> out;
  d.GetNullListRouteAttr(&out, 2, 0, nullptr);
  EXPECT_TRUE(out.empty());
  // All bits of the mask must be set in the point: 16 + 1 is contained in its 23, 16 + 8 is not. A
  // mask of 0 finds nothing.
  d.GetNullListRouteAttr(&out, 2, 16 + 1, nullptr);
  EXPECT_EQ(out, (std::vector<int>{0}));
  out.clear();
  d.GetNullListRouteAttr(&out, 2, 16 + 8, nullptr);
  EXPECT_TRUE(out.empty());

  floor.demo = true;
  FieldObjectPosData demo(&floor);
  demo.InitMap("MAA08");
  EXPECT_TRUE(demo.monsterNulls.empty());
}

TEST(FieldObjectPosData, ItemPointsAndTheirMapIds) {
  const auto bytes = member({"i_mgb_________01_02_03", "i_r____05", "i_k___01_02", "i_________________", "ix"});
  const auto m = view(bytes);
  FieldObjectPosData d;
  d.SetItemPosInfo(&m, 6);
  ASSERT_EQ(d.itemNulls.size(), 3u);
  EXPECT_EQ(d.itemNulls[0].attr, 1u << 1 | 1u << 0 | 1u << 2);
  // How many numbers end the name decides their meaning: three are group, index and area
  // ("01_02_03"), two are area and index ("01_02"), and one is the index alone, with area -1
  // ("05").
  EXPECT_EQ(d.itemNulls[0].groupId, 1);
  EXPECT_EQ(d.itemNulls[0].index, 2);
  EXPECT_EQ(d.itemNulls[0].area, 3);
  EXPECT_EQ(d.itemNulls[1].attr, 0u);
  ASSERT_EQ(d.rareItemNulls.size(), 1u);
  EXPECT_EQ(d.rareItemNulls[0].attr, 64u);
  EXPECT_EQ(d.rareItemNulls[0].area, -1);
  EXPECT_EQ(d.rareItemNulls[0].index, 5);
  ASSERT_EQ(d.misItemNulls.size(), 1u);
  EXPECT_EQ(d.misItemNulls[0].area, 1);
  EXPECT_EQ(d.misItemNulls[0].index, 2);
  EXPECT_EQ(d.GetItemNullMapID(0), 6);
  EXPECT_EQ(d.GetItemNullMapID(-1), 0);
  std::vector<int> out;
  d.GetItemNullListArea(&out, 6, 3, nullptr);
  EXPECT_EQ(out, (std::vector<int>{0}));
  out.clear();
  // Unlike the monster query, one shared bit is enough: the point has 7, the mask is 9, and they
  // meet in bit 0.
  d.GetItemNullListGroupAttr(&out, 1, 1 | 8, nullptr);
  EXPECT_EQ(out, (std::vector<int>{0})) << "any bit of the mask";
  // Leaving the map keeps the item points, unlike the player points. ResetItemPosData empties the
  // item list but leaves misItemNulls filled.
  d.ExitMap();
  EXPECT_NE(d.GetItemNullData(0), nullptr);
  d.ResetItemPosData();
  EXPECT_EQ(d.GetItemNullData(0), nullptr);
  EXPECT_NE(d.GetMisItemNullData(0), nullptr);
}

TEST(FieldObjectPosData, NameLettersAndNumbersGiveTheirFields) {
  const struct {
    const char* name;
    int key, item, player;
  } cases[] = {
      {"m_02_005_smggbcs_1111", 2047, 0, 0},  // every key-world letter; 16 is not one
      {"m_02_005_xxxgxxx", 8, 0, 0},          // the second 'g' alone is the group bit
      {"x_02_005_smg", 0, 0, 0},              // not a monster name
      {"i_mgbscptukrw", 0, 2047, 0},
      {"i_xg", 0, 1, 0},                      // 'g' at 3 is bit 0, 'm' at 2 bit 1
      {"i_m", 0, 2, 0},
      {"i_m_b", 0, 2, 0},                     // reading stops at the '_': the 'b' does not count
      {"p_07", 0, 0, 7},
      {"p_071", 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The key converter is run on every name, so the "i_" and "p_" rows also show that it returns
    // 0 for them; the other two are run only on names of their own kind.
    EXPECT_EQ(FieldObjectPosData::ConvMnsNullName2Attr_Key(c.name), c.key) << c.name;
    if (c.name[0] == 'i') {
      EXPECT_EQ(FieldObjectPosData::ConvItemNullName2Attr(c.name), c.item) << c.name;
    }
    if (c.name[0] == 'p') {
      EXPECT_EQ(FieldObjectPosData::ConvPlayerNullName2id(c.name), c.player) << c.name;
    }
  }

  // Fourteen characters are a monster point, fifteen a path point.
  const auto bytes = member({"m_0001_00_02_x", "m_0001_00_02_x0"});
  const auto m = view(bytes);
  FieldObjectPosData d;
  d.CreateMonsterPosDataList(&m);
  d.CreatePathPosDataList(&m);
  EXPECT_EQ(d.monsterNulls.size(), 1u);
  EXPECT_EQ(d.pathNulls.size(), 1u);
}

TEST(FieldObjectPosData, EqualIndexesAreNeverSwappedWithEachOther) {
  // Written at x 0, 1000 and 2000.
  const auto bytes = member({"m_0001_02", "m_0001_01", "m_0001_02"});
  const auto m = view(bytes);
  FieldObjectPosData d;
  d.CreateMonsterPosDataList(&m);
  ASSERT_EQ(d.monsterNulls.size(), 3u);
  // The first point of index 2 (x 0) trades places with index 1 (x 1000) and stays ahead of the
  // second one at x 2000.
  const float want[] = {1000.0f, 0.0f, 2000.0f};
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(d.monsterNulls[i].pos.x, want[i]) << i;
}

TEST(FieldObjectPosData, BrokenMembersReadNothing) {
  // Two whole records less one byte are refused as a whole, so not even the intact "p_01" is
  // listed.
  auto good = member({"p_01", "p_02"});
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"count 0", member({})},
      {"shorter than its count", std::vector<unsigned char>(good.begin(), good.end() - 1)},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}},
      {"under a header", {2, 0}},
  };
  for (const Case& c : cases) {
    Floor floor;
    floor.members["MAA08_P.bin"] = c.bytes;
    floor.members["MAA08_M.bin"] = c.bytes;
    FieldObjectPosData d(&floor);
    EXPECT_EQ(d.InitMap("MAA08"), 1) << c.what;
    EXPECT_TRUE(d.playerNulls.empty()) << c.what;
    EXPECT_TRUE(d.monsterNulls.empty()) << c.what;
  }
  // A name filling all 32 bytes is cut at 31 characters, not read past its field.
  std::vector<unsigned char> full = member({"p_01"});
  // The name starts at byte 4, after the count, and here fills its field with no terminating zero.
  for (int i = 0; i < 32; ++i) full[4 + i] = 'p';
  const auto m = view(full);
  FieldObjectPosData d;
  d.CreatePlayerPosDataList(&m, "pp");
  ASSERT_EQ(d.playerNulls.size(), 1u);
}

// The four large worlds fill their monster lists without regrowth; other maps reserve nothing.
TEST(FieldObjectPosData, TheLargeWorldsReserveTheirMonsterLists) {
  const struct {
    const char* key;
    std::size_t room;
  } cases[] = {{"AWA01", 2800}, {"BWA01", 1900}, {"CWA01", 2300}, {"DWA01", 1900}, {"MAA08", 0}};
  for (const auto& c : cases) {
    FieldObjectPosData d;
    EXPECT_EQ(d.InitMap(c.key), 1) << c.key;
    // No source is given, so no point is read and the capacity shows the reservation alone.
    EXPECT_EQ(d.monsterNulls.capacity(), c.room) << c.key;
  }
}

// The sample floor as the data builder makes it, read through the archive reader.
class SampleFloor : public FieldPlacementSource {
public:
  explicit SampleFloor(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)), m_xbb(m_bytes.data(), m_bytes.size()) {}
  FBXPosDataFormat::FILE_FORMAT FindFloorMember(const char* name) const override {
    if (!m_xbb.Check(name)) return {};
    return {static_cast<const unsigned char*>(m_xbb.FileAddress(name)), m_xbb.FileSize(name)};
  }
  bool IsKeyMode() const override { return false; }
  int GetUseMapSectionNo() const override { return 0; }
  bool IsDemo() const override { return false; }
  const FieldFloorData* GetFloorData() const override { return nullptr; }

private:
  // Must stay declared before m_xbb: members are initialised in this order, and the reader takes
  // the address of the bytes already moved in here.
  std::vector<unsigned char> m_bytes;
  Vop::Xbb m_xbb;
};

TEST(FieldObjectPosData, SampleFloorFillsItsLists) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("placement", {"placement"}, &out));
  std::ifstream f(out / "Field" / "FloorData" / "AWA01.xbb", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. The bytes are
  // read before the folder is removed.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(out);
  ASSERT_FALSE(bytes.empty());
  SampleFloor floor(std::move(bytes));
  FieldObjectPosData d(&floor);
  EXPECT_EQ(d.InitMap("AWA01"), 1);
  EXPECT_EQ(d.monsterNulls.size(), 3u);
  EXPECT_EQ(d.pathNulls.size(), 2u);
  ASSERT_EQ(d.teraNulls.size(), 6u);
  // The giant points in index order, with the radius the optional column gives.
  EXPECT_FLOAT_EQ(d.GetTeraNullData(1)->pos.z, 3000.0f);
  EXPECT_FLOAT_EQ(d.GetTeraNullData(0)->scale.x, 12.0f);
  EXPECT_FLOAT_EQ(d.GetTeraNullData(0)->rot.y, 90.0f);
  EXPECT_EQ(d.playerNulls.size(), 2u);
  EXPECT_EQ(d.adjustPlayerNulls[1].size(), 1u);
  EXPECT_EQ(d.questGoalNulls[1].size(), 1u);
  EXPECT_NE(d.GetMonsterJumpStartNullData(), nullptr);
  EXPECT_NE(d.GetMonsterJumpEndNullData(), nullptr);
}

}  // namespace
