/*
 * Checks the three layers of field collision data. HitDataWriter builds hit data in memory,
 * FieldHitAC validates and reads those bytes, FieldHitInfo keeps primitives and counted vertices
 * in fixed pools, and FieldHitInfoRect adds a square grid of cells that list the primitives near
 * them. SetupPrimList joins the layers by copying a valid reader's primitives into a grid of the
 * same size, division and margin. The pools need Init, and the grid InitRect, before anything is
 * added.
 */
#include "Tarno/Field/FieldHitInfoRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Tarno/Field/FieldHitAC.h"
#include "romgen/HitDataWriter.h"

namespace {

using Vop::Mobile::Vector3;
using P = romgen::HitDataWriter::Point;

// The key names the group a primitive belongs to, and Remove takes out a whole group by it. It is
// stored in 16 bits, so test keys have to stay within that range.
FieldHitInfo::PrimParam param(int key) {
  FieldHitInfo::PrimParam p;
  p.key = static_cast<int16_t>(key);
  p.attr = 1;
  return p;
}

// Two ground triangles and a step, on the field grid (7500 wide, 5 cells, margin 200).
std::vector<unsigned char> smallFloor() {
  // The quad becomes primitives 0 and 1 and the step primitive 2. The step lies at height 15, so
  // it shares no corner with the ground: 4 + 3 = 7 vertices.
  romgen::HitDataWriter w(7500, 5, 200);
  w.addQuad({-1000, 0, -1000}, {-1000, 0, 1000}, {1000, 0, 1000}, {1000, 0, -1000}, 1);
  w.addTriangle({1000, 15, -500}, {1000, 15, 500}, {1500, 15, 500}, 3);
  return w.bytes();
}

// Copying the bytes allows offsets that are not aligned. Nothing checks the range, so at + 4 must
// not pass the end.
void put32(std::vector<unsigned char>* b, std::size_t at, int32_t v) { std::memcpy(b->data() + at, &v, 4); }
int32_t get32(const std::vector<unsigned char>& b, std::size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

TEST(FieldHitAC, ReadsWhatTheWriterWrote) {
  const auto bytes = smallFloor();
  FieldHitAC r(bytes.data(), bytes.size());
  ASSERT_TRUE(r.IsValid()) << r.Error();
  EXPECT_EQ(r.GetVertexNum(), 7);
  EXPECT_EQ(r.GetPrimNum(), 3);
  EXPECT_EQ(r.GetRectDivision(), 5);
  EXPECT_EQ(r.GetMapSize(), 7500);
  FieldHitAC::PrimData p;
  r.GetPrimData(&p, 2);
  EXPECT_EQ(p.attr, 3);
  EXPECT_FLOAT_EQ(p.normal[1], 1.0f);
  Vector3 v;
  r.GetVertex(&v, p.vertex[0]);
  EXPECT_EQ(v.y, 15.0f);
  // The centre cell lists the two ground triangles; the next cell east has the step too, and
  // the ground, which reaches it within the margin. The step's near list starts with itself.
  EXPECT_EQ(r.GetRectPrimNum(12), 2);
  EXPECT_EQ(r.GetRectPrimNum(13), 3);
  ASSERT_GE(r.GetNearPrimNum(2), 2);
  EXPECT_EQ(r.GetNearPrimId(2, 0), 2);
}

TEST(FieldHitAC, RefusesMembersThatDoNotFit) {
  const auto good = smallFloor();
  // The header holds the offset of each block, and the vertex, primitive and near blocks begin
  // with a count. Reading the offsets from the good data keeps the cases below aimed at the right
  // fields if the layout sizes change.
  const int32_t vertexAt = get32(good, 0x04), primAt = get32(good, 0x0C), rectAt = get32(good, 0x14),
                nearAt = get32(good, 0x1C);
  // Most values sit just past a limit: vertex 7 and primitive 3 are the first that do not exist,
  // and 70000 exceeds the 65535 of a 16-bit index. 0x7FC00000 and 0x7F800000 are the float bit
  // patterns of NaN and infinity.
  struct Case {
    const char* what;
    std::size_t at;  // 0: cut the member at `value`
    int32_t value;
  } cases[] = {
      {"cut inside the header", 0, 0x20},
      {"cut inside the near lists", 0, static_cast<int32_t>(good.size() - 2)},
      {"vertex block past the end", 0x04, static_cast<int32_t>(good.size() + 4)},
      {"negative offset", 0x0C, -8},
      {"vertex count past the block", static_cast<std::size_t>(vertexAt), 1000},
      {"vertex count past the 16-bit pools", static_cast<std::size_t>(vertexAt), 70000},
      {"vertex coordinate not a number", static_cast<std::size_t>(vertexAt) + 8, 0x7FC00000},
      {"vertex coordinate infinite", static_cast<std::size_t>(vertexAt) + 4, 0x7F800000},
      {"negative primitive count", static_cast<std::size_t>(primAt), -1},
      {"primitive names a missing vertex", static_cast<std::size_t>(primAt) + 4 + 4, 7},
      {"division too large for the bytes", static_cast<std::size_t>(rectAt), 60000},
      {"near list names a missing primitive", static_cast<std::size_t>(nearAt) + 4, 3},
      {"near list count past the end", static_cast<std::size_t>(nearAt), 1 << 28},
  };
  for (const auto& c : cases) {
    // Every case starts from the good bytes, so a refusal can come only from its own change.
    std::vector<unsigned char> b = good;
    if (c.at == 0) {
      b.resize(static_cast<std::size_t>(c.value));
    } else {
      put32(&b, c.at, c.value);
    }
    FieldHitAC r(b.data(), b.size());
    EXPECT_FALSE(r.IsValid()) << c.what;
    EXPECT_FALSE(r.Error().empty()) << c.what;
    // A refused reader reports no primitives, so a loop over its contents does nothing.
    EXPECT_EQ(r.GetPrimNum(), 0) << c.what;
  }
  FieldHitAC empty(nullptr, 0);
  EXPECT_FALSE(empty.IsValid());
}

TEST(FieldHitInfo, FreeKeysAndSharedVertices) {
  FieldHitInfo s;
  s.Init(10, 10);
  // The end of the key range is exclusive, so 5 to 5 holds no key.
  EXPECT_EQ(s.GetFreeKey(5, 5), -1);
  // Until EndSetup, a corner at a position already stored reuses that slot and raises its count.
  s.StartSetup();
  const int a = s.Add(param(1000), {0, 0, 0}, {0, 0, 10}, {10, 0, 0});
  const int b = s.Add(param(1001), {0, 0, 10}, {10, 0, 10}, {10, 0, 0});
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  // The shared edge uses the same two slots.
  EXPECT_EQ(s.Prim(a).vertex[1], s.Prim(b).vertex[0]);
  EXPECT_EQ(s.Prim(a).vertex[2], s.Prim(b).vertex[2]);
  s.EndSetup();
  // Keys 1000 and 1001 are taken, so the lowest free one is 1002.
  EXPECT_EQ(s.GetFreeKey(1000, 2000), 1002);
  const int c = s.Add(param(7), {0, 0, 10}, {10, 0, 10}, {10, 0, 0});
  EXPECT_NE(s.Prim(c).vertex[0], s.Prim(b).vertex[0]);  // after EndSetup: new slots
  EXPECT_FLOAT_EQ(s.Prim(a).normal.y, 1.0f);
  // Removing one group keeps the corners the other still uses.
  s.Remove(1000);
  EXPECT_FALSE(s.IsUsed(a));
  EXPECT_GT(s.Vertex(s.Prim(b).vertex[0]).count, 0);
  EXPECT_GT(s.Vertex(s.Prim(b).vertex[2]).count, 0);
  EXPECT_EQ(s.Vertex(s.Prim(a).vertex[0]).count, 0);
  // Three points on a line give a zero cross product, which has no direction; the normal then
  // points straight up.
  const int collinear = s.Add(param(8), {0, 0, 0}, {1, 0, 0}, {2, 0, 0});
  EXPECT_EQ(s.Prim(collinear).normal.y, 1.0f);
  Vop::Mobile::Rect r;
  s.GetRect(&r);
  EXPECT_EQ(r.left, 0.0f);
  // Top is the largest z in use, here 10, while left is the smallest x.
  EXPECT_EQ(r.top, 10.0f);

  FieldHitInfo all;
  // AddPrim takes a primitive slot without allocating corners, so 3 vertex slots are enough for
  // 1000 primitives.
  all.Init(1000, 3);
  for (int k = 0; k < 1000; ++k) {
    FieldHitInfo::PrimData d;
    d.param = param(1000 + k);
    ASSERT_EQ(all.AddPrim(d), k);
  }
  EXPECT_EQ(all.GetFreeKey(1000, 2000), -1);
  FieldHitInfo none;
  EXPECT_EQ(none.GetFreeKey(3, 9), 3);
  Vop::Mobile::Rect empty;
  none.GetRect(&empty);
  // Without vertices the rect is inverted, left far above right, so it cannot be mistaken for a
  // rect at the origin.
  EXPECT_GT(empty.left, 1e38f);
  EXPECT_LT(empty.right, -1e38f);
}

TEST(FieldHitInfo, SearchCursorMovesByOnePerAllocation) {
  FieldHitInfo s;
  s.Init(4, 4);
  for (int k = 0; k < 4; ++k) ASSERT_EQ(s.AddVertex({static_cast<float>(k), 0, 0}), k);
  s.EndSetup();
  s.RemoveVertex(1);
  s.RemoveVertex(2);
  // The cursor is back at 0: slot 1 is found and the cursor moves to 1, not past the slot found.
  EXPECT_EQ(s.AddVertex({10, 0, 0}), 1);
  s.RemoveVertex(1);
  // The search starts at 1, finds it free again and moves the cursor to 2. Had the cursor jumped
  // past the slot found before, this would return 2.
  EXPECT_EQ(s.AddVertex({11, 0, 0}), 1);
  EXPECT_EQ(s.FreeVertexIndex(), 2);
  // Primitive slots are searched the same way.
  const auto prim = [](int key) {
    FieldHitInfo::PrimData d;
    d.param = param(key);
    return d;
  };
  for (int k = 0; k < 4; ++k) ASSERT_EQ(s.AddPrim(prim(k)), k);
  s.RemovePrim(1);
  s.RemovePrim(2);
  EXPECT_EQ(s.AddPrim(prim(20)), 1);
  s.RemovePrim(1);
  EXPECT_EQ(s.AddPrim(prim(21)), 1);
}

TEST(FieldHitInfo, FullPoolLeavesNoHalfPrimitive) {
  FieldHitInfo s;
  s.Init(1, 4);
  EXPECT_GE(s.Add(param(1), {0, 0, 0}, {0, 0, 1}, {1, 0, 0}), 0);
  EXPECT_EQ(s.Add(param(2), {5, 0, 0}, {5, 0, 1}, {6, 0, 0}), -1);  // no vertex slots for all three
  int used = 0;
  // A refused Add must give back whatever it took, so only the first primitive's three corners
  // stay in use.
  for (int i = 0; i < s.GetVertexCapacity(); ++i) used += s.Vertex(i).count > 0;
  EXPECT_EQ(used, 3);
  EXPECT_EQ(s.Add(param(2), {0, 0, 0}, {0, 0, 1}, {1, 0, 0}), -1);  // no primitive slot
  // The refused Add repeated these corners; a count of 2 would mean it had kept its hold on them.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Vertex(i).count, 1);
}

TEST(FieldHitInfoRect, CellsAndNearCells) {
  FieldHitInfoRect g;
  g.Init(10, 10);
  g.InitRect(7500, 5, 200);
  // Positions are shifted by half the size, so 0 becomes 3750, and 3750 / 1500 is column 2 and row
  // 2: 2 * 5 + 2 = 12. The low edge belongs to the grid and the high edge does not.
  EXPECT_EQ(g.GetRectId(0, 0), 12);
  EXPECT_EQ(g.GetRectId(3750, 0), -1);
  EXPECT_EQ(g.GetRectId(-3750, -3750), 0);
  struct Case {
    float x, z;
    // Order matters: the point's own cell, its neighbour in x, the diagonal one, then the
    // neighbour in z. Neighbours outside the grid are left out, and a point outside it gets no
    // cells.
    std::vector<int> cells;
  } cases[] = {{-600, 0, {12, 11}}, {-600, -600, {12, 11, 6, 7}}, {0, 0, {12}}, {-3700, -3700, {0}},
               {5000, 0, {}}, {600, 700, {12, 13, 18, 17}},
               // Half a unit inside and outside the 200 margin of the column-2 border at u = 3000.
               {-550.5f, 0, {12, 11}}, {-549.5f, 0, {12}}};
  for (const auto& c : cases) {
    std::vector<int> out;
    g.GetNearRectId(c.x, c.z, &out);
    EXPECT_EQ(out, c.cells) << c.x << "," << c.z;
  }
  FieldHitInfoRect flat;
  // Without InitRect there is no division, and even a far point maps to cell 0 instead of -1.
  EXPECT_EQ(flat.GetRectId(1e6f, 0), 0);
}

TEST(FieldHitInfoRect, PrimitivesJoinAndLeaveTheirCells) {
  FieldHitInfoRect g;
  g.Init(10, 20);
  g.InitRect(7500, 5, 200);
  // All three corners near the corner of cells 6, 7, 11 and 12.
  const int i = g.Add(param(5), {-760, 0, -760}, {-740, 0, -740}, {-740, 0, -760});
  ASSERT_GE(i, 0);
  for (int cell : {6, 7, 11, 12}) {
    const auto& list = g.Cell(cell);
    // Several corners reach the same cell, yet the primitive may be listed there only once.
    EXPECT_EQ(std::count(list.begin(), list.end(), i), 1) << cell;
  }
  EXPECT_TRUE(g.IsExistModelIdx(5));
  g.Remove(5);
  EXPECT_FALSE(g.IsExistModelIdx(5));
  for (int cell : {6, 7, 11, 12}) EXPECT_TRUE(g.Cell(cell).empty());
  // Leaving a cell keeps the order of the primitives that stay.
  const int first = g.Add(param(6), {0, 0, 0}, {0, 0, 10}, {10, 0, 0});
  const int middle = g.Add(param(7), {20, 0, 0}, {20, 0, 10}, {30, 0, 0});
  const int last = g.Add(param(8), {40, 0, 0}, {40, 0, 10}, {50, 0, 0});
  const int fourth = g.Add(param(9), {60, 0, 0}, {60, 0, 10}, {70, 0, 0});
  g.Remove(7);
  // Filling the gap with the last entry would give first, fourth, last, so the later entries have
  // to move up instead.
  EXPECT_EQ(g.Cell(12), (std::vector<uint16_t>{static_cast<uint16_t>(first), static_cast<uint16_t>(last),
                                               static_cast<uint16_t>(fourth)}));
  (void)middle;
  g.Exit();
  EXPECT_EQ(g.GetDivision(), 0);
  EXPECT_EQ(g.GetRectId(5, 5), 0);
}

TEST(FieldHitInfoRect, SetupFromHitDataKeepsFileSlotsAndRefusesOtherGrids) {
  const auto bytes = smallFloor();
  FieldHitAC r(bytes.data(), bytes.size());
  FieldHitInfoRect g;
  g.Init(100, 100);
  g.InitRect(7500, 5, 200);
  ASSERT_TRUE(g.SetupPrimList(r, param(1000), false));
  // The attribute comes from the hit data, replacing the 1 in the parameter passed in, while the
  // key comes from that parameter.
  EXPECT_EQ(g.Prim(2).param.attr, 3);
  EXPECT_EQ(g.Prim(2).param.key, 1000);
  EXPECT_EQ(g.Cell(12).size(), 2u);
  EXPECT_EQ(g.Cell(13).size(), 3u);
  // A model vertex at a hit data corner shares it; removing the hit data keeps the model's.
  const int m = g.Add(param(3), {1000, 15, -500}, {0, 40, 0}, {1000, 15, 500});
  ASSERT_GE(m, 0);
  const int shared = g.Prim(m).vertex[0];
  EXPECT_EQ(shared, g.Prim(2).vertex[0]);
  g.Remove(1000);
  EXPECT_GT(g.Vertex(shared).count, 0);
  EXPECT_EQ(g.Vertex(shared).pos.y, 15.0f);

  FieldHitInfoRect other;
  other.Init(100, 100);
  other.InitRect(7500, 20, 70);
  // The cell lists in the data were built for division 5 and margin 200, so a grid of 20 and 70
  // cannot take them.
  EXPECT_FALSE(other.SetupPrimList(r, param(1000), false));
  FieldHitInfoRect small;
  // Two primitive slots cannot hold the three in the data. The refusal must leave slot 0 unused,
  // not a partly loaded floor.
  small.Init(2, 100);
  small.InitRect(7500, 5, 200);
  EXPECT_FALSE(small.SetupPrimList(r, param(1000), false));
  EXPECT_FALSE(small.IsUsed(0));
  // A member that repeats a vertex cannot keep the file's slots.
  std::vector<unsigned char> twice = bytes;
  const int32_t vertexAt = get32(twice, 0x04);
  // Skips the 4-byte count and copies the 12 bytes of vertex 0 over vertex 1. The reader accepts
  // this, but sharing equal positions would put both in one slot, and the file's indices would no
  // longer match.
  std::memcpy(twice.data() + vertexAt + 4 + 12, twice.data() + vertexAt + 4, 12);
  FieldHitAC rr(twice.data(), twice.size());
  ASSERT_TRUE(rr.IsValid());
  FieldHitInfoRect g2;
  g2.Init(100, 100);
  g2.InitRect(7500, 5, 200);
  EXPECT_FALSE(g2.SetupPrimList(rr, param(1000), false));
  EXPECT_TRUE(g2.Cell(12).empty());
}

TEST(FieldHitInfoRect, CameraFlagMarksAttributeTwo) {
  romgen::HitDataWriter w(7500, 20, 70);
  w.addTriangle({0, 0, 0}, {0, 0, 10}, {10, 0, 0}, 2);
  w.addTriangle({0, 0, 0}, {0, 0, -10}, {-10, 0, 0}, 1);
  w.addTriangle({20, 0, 0}, {20, 0, 20}, {30, 0, 0}, 3);
  const auto bytes = w.bytes();
  FieldHitAC r(bytes.data(), bytes.size());
  FieldHitInfoRect g;
  g.Init(10, 10);
  // Size, division and margin must equal the writer's, or SetupPrimList refuses the data.
  g.InitRect(7500, 20, 70);
  ASSERT_TRUE(g.SetupPrimList(r, param(1000), true));
  // The last argument of SetupPrimList asks for the flag, and only attribute 2 receives it.
  EXPECT_EQ(g.Prim(0).param.flagA, 1);
  EXPECT_EQ(g.Prim(1).param.flagA, 0);
  EXPECT_EQ(g.Prim(2).param.flagA, 0);  // attribute 3
  // The ground list is loaded without the camera's flag.
  FieldHitInfoRect ground;
  ground.Init(10, 10);
  ground.InitRect(7500, 20, 70);
  ASSERT_TRUE(ground.SetupPrimList(r, param(1000), false));
  EXPECT_EQ(ground.Prim(0).param.flagA, 0);
}

}  // namespace
