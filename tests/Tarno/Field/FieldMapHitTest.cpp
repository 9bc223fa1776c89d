/*
 * Checks how FieldMapHit moves walkers over ground, rafts and keep-out zones, pulls the camera in
 * front of walls and decides whether the lens flare shows. A fixture first writes small floor
 * tables to files, initialises a floor from them and hands that floor to the object under test.
 * Tests then load hit data built in memory or add vertex arrays and models, and compare results
 * with heights worked out from the geometry. Failure flags, the camera raise and the flare cycle
 * carry over between calls, so tests clear them, reset them or build a new object before expecting
 * a particular value. The last test runs the same calls on a generated sample archive.
 */
#include "Tarno/Field/FieldMapHit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "Data/Xbb.h"
#include "FloorFiles.h"
#include "ModelFiles.h"
#include "Mobile/ResModel.h"
#include "SampleData.h"
#include "Tarno/Field/FieldFloorData.h"
#include "romgen/FloorTableWriter.h"
#include "romgen/HitDataWriter.h"

namespace {

using FieldMapHitDefs::HIT_PRIM_ID;
using P = romgen::HitDataWriter::Point;
using Vop::Mobile::Vector3;

// Mask matched against a mesh's hit type: meshes 1, 3 and 4 carry type 1, the pond's mesh 5
// carries type 2. A swimmer that may also walk passes 2 | kWalk.
constexpr uint32_t kWalk = 1;

// Ground at 0 (mesh 1), a step 15 up and another 16 higher (mesh 3), hollows 300 and 301 deep
// (mesh 4), a pond for swimmers only (mesh 5).
void addGround(romgen::HitDataWriter* w) {
  // The corners run in the order that turns the normal up. The ground spans x -1000 to 1000 and z
  // -1500 to 1000, and the positions in the tests depend on these edges.
  w->addQuad({-1000, 0, -1500}, {-1000, 0, 1000}, {1000, 0, 1000}, {1000, 0, -1500}, 1);
  w->addQuad({1000, 15, -500}, {1000, 15, 500}, {1500, 15, 500}, {1500, 15, -500}, 3);
  w->addQuad({1500, 31, -500}, {1500, 31, 500}, {2000, 31, 500}, {2000, 31, -500}, 3);
  // The hollows share the edge at x -1000 and split at z 0, so the sign of z picks the drop: 300
  // for positive z, 301 for negative.
  w->addQuad({-1500, -300, 0}, {-1500, -300, 500}, {-1000, -300, 500}, {-1000, -300, 0}, 4);
  w->addQuad({-1500, -301, -500}, {-1500, -301, 0}, {-1000, -301, 0}, {-1000, -301, -500}, 4);
  w->addQuad({-1000, -5, 1000}, {-1000, -5, 1500}, {0, -5, 1500}, {0, -5, 1000}, 5);
}

// A square in x/z at height y, as the vertex-array import takes it (corners b and c swapped).
std::vector<Vector3> square(float x0, float z0, float x1, float z1, float y) {
  // As written both triangles wind downwards; the import's swap of b and c turns them up. Code
  // that needs a face pointing down must therefore swap the two corners once more.
  return {{x0, y, z0}, {x1, y, z1}, {x0, y, z1}, {x0, y, z0}, {x1, y, z0}, {x1, y, z1}};
}

// Gives each test its own floor "AWA01" with an object that holds no hit data yet; a test picks
// what to load.
class FieldMapHitTest : public ::testing::Test {
protected:
  FieldMapHitTest() : files("map_hit_") {
    romgen::CommonMapInfoWriter info;
    romgen::CommonMapInfoWriter::Map m;
    m.name = "AWA01";
    // 5 cells of 1500 make the 7500 that the hit data writers are given as their first argument.
    m.cellSize = 1500;
    m.cellCount = 5;
    info.add(m);
    files.write("Param/CommonMapInfo.bin", info.bytes());
    romgen::MeshParamWriter meshes;
    // Mesh 3 has sound 40 and effect 20 on purpose, both beyond the lookup tables, while mesh 1
    // has values inside them. Mesh 5 alone has hit type 2, which shuts out a plain walker.
    const struct {
      int id;
      unsigned hit;
      int se, effect;
    } rows[] = {{1, 1, 1, 13}, {3, 1, 40, 20}, {4, 1, 0, 0}, {5, 2, 12, 3}};
    for (const auto& r : rows) {
      romgen::MeshParamWriter::Mesh e;
      e.map = "AWA01";
      e.meshId = r.id;
      e.mapHitType = r.hit;
      e.seId = r.se;
      e.effectId = r.effect;
      meshes.add(e);
    }
    files.write("Param/MeshParam.bin", meshes.bytes());
    // Both parameter files have to be written before this call, since the floor is set up from
    // them.
    floor.Init("AWA01", false);
    hit = std::make_unique<FieldMapHit>(&floor);
  }
  void loadField(const romgen::HitDataWriter& w) {
    // The bytes go into a member, not a local, so the buffer stays in place after the load for the
    // rest of the test.
    fieldBytes = w.bytes();
    // A failed ASSERT leaves this helper only; the calling test goes on and its later expectations
    // fail as well.
    ASSERT_TRUE(hit->CreateFieldHitList(fieldBytes.data(), fieldBytes.size(), FieldMapHit::kMapHitKey));
  }
  void loadCamera(const romgen::HitDataWriter& w) {
    cameraBytes = w.bytes();
    ASSERT_TRUE(hit->CreateCamHitList(cameraBytes.data(), cameraBytes.size(), FieldMapHit::kMapHitKey));
  }
  void loadGround() {
    // The division of 5 belongs to the field grid; camera data uses 20. The loader refuses field
    // data written with the camera's values.
    romgen::HitDataWriter w(7500, 5, 200);
    addGround(&w);
    loadField(w);
  }
  // The ground under a standing object, as it keeps it between frames.
  HIT_PRIM_ID standAt(const Vector3& pos) {
    // The position must lie over ground a walker may use, or the expectation fails here and the
    // returned id describes no ground.
    HIT_PRIM_ID id;
    EXPECT_TRUE(hit->CheckStandPos(pos, kWalk, &id, false));
    return id;
  }

  FloorFiles files;
  // Declared before the object that keeps a pointer to it, so it is built first and destroyed
  // after it.
  FieldFloorData floor;
  std::unique_ptr<FieldMapHit> hit;
  std::vector<unsigned char> fieldBytes, cameraBytes;
};

// Pins the limits of a move: MoveHitNear takes a rise of 15 but not 16, and a drop of 300 but not
// 301. MoveHit also takes the rise of 16, yet still refuses the drop of 301 and the pond.
TEST_F(FieldMapHitTest, StepsAndDropsWithinTheWindow) {
  loadGround();
  struct Case {
    const char* what;
    Vector3 pos, move;
    // The expected results of MoveHitNear and of MoveHit for the same move; y is the height
    // reached by whichever succeeds.
    bool near, all;
    float y;
  } cases[] = {
      {"step up 15", {990, 0, 0}, {20, 0, 0}, true, true, 15},
      {"step up 16", {1490, 15, 0}, {20, 0, 0}, false, true, 31},
      {"drop 300", {-990, 0, 250}, {-20, 0, 0}, true, true, -300},
      {"drop 301", {-990, 0, -250}, {-20, 0, 0}, false, false, 0},
      {"pond, walking", {-500, 0, 990}, {0, 0, 20}, false, false, 0},
  };
  for (const auto& c : cases) {
    const HIT_PRIM_ID start = standAt(c.pos);
    HIT_PRIM_ID id = start;
    // 7 is no height in the test floor, so a refused move that still wrote to the ground would
    // show.
    Vector3 ground(7, 7, 7);
    hit->ClearFailureParam();
    EXPECT_EQ(hit->MoveHitNear(c.pos, c.move, kWalk, &ground, &id, 0), c.near) << c.what;
    if (c.near) {
      EXPECT_EQ(ground.y, c.y) << c.what;
    } else {
      EXPECT_EQ(ground.y, 7.0f) << c.what;
      EXPECT_EQ(id.field, start.field) << c.what;
      EXPECT_EQ(hit->GetFailureFlags(), 1) << c.what;
    }
    // The first call may have moved the id on to new ground. Starting again from the standing id
    // keeps the second check independent of the first.
    id = start;
    ground = Vector3(7, 7, 7);
    hit->ClearFailureParam();
    EXPECT_EQ(hit->MoveHit(c.pos, c.move, kWalk, &ground, &id, 0, false), c.all) << c.what;
    if (c.all) {
      EXPECT_EQ(ground.y, c.y) << c.what;
    } else {
      EXPECT_EQ(ground.y, 7.0f) << c.what;
      EXPECT_EQ(id.field, start.field) << c.what;
      EXPECT_EQ(hit->GetFailureFlags(), 1) << c.what << ": no ground around";
    }
  }
  // With a probe radius the highest ground reached wins.
  HIT_PRIM_ID id = standAt({990, 0, 0});
  Vector3 ground;
  // The centre ends at x 995, still over the ground at 0, but a radius of 20 reaches 1015, past
  // the step's edge at 1000. The step at 15 is higher and wins.
  EXPECT_TRUE(hit->MoveHitNear({990, 0, 0}, {5, 0, 0}, kWalk, &ground, &id, 20));
  EXPECT_EQ(ground.y, 15.0f);
  // Swimmers enter the pond.
  id = standAt({-500, 0, 990});
  EXPECT_TRUE(hit->MoveHit({-500, 0, 990}, {0, 0, 20}, 2 | kWalk, &ground, &id, 0, false));
  EXPECT_EQ(ground.y, -5.0f);
}

// A move of zero length counts as no move: it returns false and leaves both the ground and the id
// as they were.
TEST_F(FieldMapHitTest, ZeroMoveAndUnknownGround) {
  loadGround();
  HIT_PRIM_ID id = standAt({0, 0, 0});
  const HIT_PRIM_ID before = id;
  Vector3 ground(1, 2, 3);
  EXPECT_FALSE(hit->MoveHitNear({0, 0, 0}, {0, 0, 0}, kWalk, &ground, &id, 0));
  EXPECT_FALSE(hit->MoveHitAll({0, 0, 0}, {0, 0, 0}, kWalk, &ground, &id, 0));
  EXPECT_EQ(ground.y, 2.0f);
  EXPECT_EQ(id.field, before.field);
  // A default id names no primitive. Lookups answer with -1 for the attribute and 0 for sound and
  // effect, so callers may ask before an object has stood anywhere.
  const HIT_PRIM_ID none;
  EXPECT_EQ(hit->GetAttr(none), -1);
  EXPECT_EQ(hit->GetHitPrimSE(none), 0u);
  EXPECT_EQ(hit->GetPlayerHitPrimEffectId(none), 0);
  HIT_PRIM_ID onNoAdditional;
  // Says the object is on an additional floor without naming a primitive there; the lookup has to
  // notice the unset index.
  onNoAdditional.onAdditional = true;
  EXPECT_EQ(hit->GetAttr(onNoAdditional), -1);
  HIT_PRIM_ID past;
  // An index far past the loaded primitives must be caught by a range check and give -1 as well.
  past.field = 70000;
  EXPECT_EQ(hit->GetAttr(past), -1);
}

// The attribute is the mesh id, which leads to the mesh table row, whose sound and effect numbers
// then index further tables. For mesh 1, effect 13 becomes 531 for a player and 0 for a monster.
TEST_F(FieldMapHitTest, GroundAttributesComeFromTheMeshTables) {
  loadGround();
  const HIT_PRIM_ID ground = standAt({0, 0, 0});
  EXPECT_EQ(hit->GetAttr(ground), 1);
  EXPECT_EQ(hit->GetHitPrimSE(ground), (1u << 24) + 743);
  EXPECT_EQ(hit->GetPlayerHitPrimEffectId(ground), 531);
  EXPECT_EQ(hit->GetMonsterHitPrimEffectId(ground), 0);
  // Sound and effect ids outside their tables give 0.
  const HIT_PRIM_ID step = standAt({1200, 15, 0});
  EXPECT_EQ(hit->GetAttr(step), 3);
  EXPECT_EQ(hit->GetHitPrimSE(step), 0u);
  // The plain effect id is the table row's own value, 20. The player's lookup has entries for 0 to
  // 13, so the same 20 gives 0 there.
  EXPECT_EQ(hit->GetHitPrimEffectId(step), 20);
  EXPECT_EQ(hit->GetPlayerHitPrimEffectId(step), 0);
  EXPECT_EQ(FieldMapHit::GetSwimHitPrimEffectId(2), 593);
  EXPECT_EQ(FieldMapHit::GetMonsterHitPrimEffectId(-1), 0);
  // The digits after the m are read as a decimal number, so leading zeros drop out: m012 gives 12
  // and m0003 gives 3. The two-digit m12 and the stray letter in mx12 give 0.
  struct Case {
    const char* name;
    int attr;
  } names[] = {{"m012", 12}, {"m12", 0}, {"mx12", 0}, {"m0003", 3}, {"", 0}, {"m99999", 0}};
  for (const auto& c : names) EXPECT_EQ(FieldMapHit::GetAttrNo(c.name), c.attr) << c.name;
}

TEST(FieldMapHitEffects, GroundEffectByKindOfWalker) {
  // The index is the effect number of the mesh row, and 0 stands for no effect. The three tables
  // differ in which kinds they fill, so a new kind needs a value in each.
  const int player[14] = {0, 513, 525, 535, 522, 523, 524, 0, 526, 527, 528, 529, 530, 531};
  const int monster[14] = {0, 514, 583, 583, 580, 581, 582, 0, 584, 585, 0, 0, 0, 0};
  const int swim[14] = {0, 515, 593, 593, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int kind = 0; kind < 14; ++kind) {
    EXPECT_EQ(FieldMapHit::GetPlayerHitPrimEffectId(kind), player[kind]) << kind;
    EXPECT_EQ(FieldMapHit::GetMonsterHitPrimEffectId(kind), monster[kind]) << kind;
    EXPECT_EQ(FieldMapHit::GetSwimHitPrimEffectId(kind), swim[kind]) << kind;
  }
  // One below and one past the table, where the lookup must return 0 rather than read outside it.
  for (int kind : {-1, 14}) {
    EXPECT_EQ(FieldMapHit::GetPlayerHitPrimEffectId(kind), 0) << kind;
    EXPECT_EQ(FieldMapHit::GetSwimHitPrimEffectId(kind), 0) << kind;
  }
}

TEST_F(FieldMapHitTest, KeepOutZoneBlocksWithItsFlagsAndKey) {
  loadGround();
  const auto zone = square(-300, -1300, -100, -1100, 0);
  // The zone spans z -1300 to -1100. The move starts outside at -1050 and ends inside at -1250,
  // over ground that would otherwise take it.
  const Vector3 pos(-200, 0, -1050);
  // Each flag of the blocking zone adds its own bit to the failure.
  struct Flags {
    bool a, b;
    // A blocked move reports 2; the first flag adds 4 and the second 8, giving 6 and 10 here and
    // 14 with both.
    int failure;
  } flags[] = {{false, false, 2}, {true, false, 6}, {false, true, 10}};
  for (const auto& f : flags) {
    const int k = hit->AddKeepOutList(zone.data(), static_cast<int>(zone.size()), f.a, f.b);
    HIT_PRIM_ID id = standAt({-200, 0, -1000});
    Vector3 ground;
    hit->ClearFailureParam();
    EXPECT_FALSE(hit->MoveHitNear(pos, {0, 0, -200}, kWalk, &ground, &id, 0)) << f.failure;
    EXPECT_EQ(hit->GetFailureFlags(), f.failure);
    EXPECT_EQ(hit->GetFailureKey(), k);
    // Removing the zone frees its key. Without this the zones would pile up, and the one added
    // after the loop would not get key 1000.
    hit->RemoveKeepOutList(k);
  }
  const int key = hit->AddKeepOutList(zone.data(), static_cast<int>(zone.size()), true, true);
  EXPECT_EQ(key, 1000);
  EXPECT_EQ(hit->KeepOutList()->GetFreeKey(1000, 2000), 1001);
  HIT_PRIM_ID id = standAt(pos);
  Vector3 ground;
  hit->ClearFailureParam();
  EXPECT_FALSE(hit->MoveHitNear(pos, {0, 0, -200}, kWalk, &ground, &id, 0));
  EXPECT_EQ(hit->GetFailureFlags(), 14);
  EXPECT_EQ(hit->GetFailureKey(), key);
  // Standing inside the zone is no ground either; a disabled zone lets the move through.
  EXPECT_FALSE(hit->CheckStandPos({-200, 0, -1200}, kWalk, nullptr, false));
  // Disabling keeps the zone and its key in the list, so it can still be removed below.
  hit->KeepOutListEnable(key, false);
  hit->ClearFailureParam();
  EXPECT_TRUE(hit->MoveHitNear(pos, {0, 0, -200}, kWalk, &ground, &id, 0));
  // The false result does not mean that the zone stayed: the next line finds key 1000 free again.
  EXPECT_FALSE(hit->RemoveKeepOutList(key));
  EXPECT_EQ(hit->GetBlankKeepOutIndex(1000), 1000);
}

TEST_F(FieldMapHitTest, AdditionalFloorAgainstTheGround) {
  loadGround();
  const Vector3 pos(250, 0, -900);
  const Vector3 move(0, 0, -300);
  struct Case {
    float raftY;
    bool onAdditional;
    float y;
  } cases[] = {{10, true, 10}, {-20, false, 0}, {20, false, 0}, {0, false, 0}};  // the ground on equal height
  for (const auto& c : cases) {
    const auto raft = square(100, -1300, 400, -1100, c.raftY);
    const int key = hit->AddVertexList(hit->AdditionalList(), raft.data(), static_cast<int>(raft.size()), false, false);
    // Vertex arrays bring no attribute of their own. Attribute 1 gives the raft the hit type of
    // mesh 1, which the walker's mask matches.
    hit->SetAdditionalAttr(key, 1);
    HIT_PRIM_ID id = standAt(pos);
    Vector3 ground;
    EXPECT_TRUE(hit->MoveHit(pos, move, kWalk, &ground, &id, 0, false)) << c.raftY;
    EXPECT_EQ(id.onAdditional, c.onAdditional) << c.raftY;
    EXPECT_EQ(ground.y, c.y) << c.raftY;
    hit->RemoveAdditionalFieldHitList(key);
  }
  // A raft the mask does not match refuses the move, unless the move is unrestricted.
  {
    const auto raft = square(100, -1300, 400, -1100, 10);
    const int key = hit->AddVertexList(hit->AdditionalList(), raft.data(), static_cast<int>(raft.size()), false, false);
    HIT_PRIM_ID id = standAt(pos);
    Vector3 ground;
    // The raft at 10 has no attribute here. The walker does not fall back to the ground at 0 below
    // it; the whole move is refused. With true as the last argument the mask is ignored and the
    // raft carries him.
    EXPECT_FALSE(hit->MoveHit(pos, move, kWalk, &ground, &id, 0, false));
    EXPECT_TRUE(hit->MoveHit(pos, move, kWalk, &ground, &id, 0, true));
    EXPECT_EQ(ground.y, 10.0f);
    hit->RemoveAdditionalFieldHitList(key);
  }
  // A raft just on the ground: standing, the ground wins the tie.
  {
    const auto raft = square(100, -1300, 400, -1100, 0);
    const int key = hit->AddVertexList(hit->AdditionalList(), raft.data(), static_cast<int>(raft.size()), false, false);
    hit->SetAdditionalAttr(key, 1);
    HIT_PRIM_ID id;
    ASSERT_TRUE(hit->CheckStandPos({250, 0, -1200}, kWalk, &id, false));
    // The id records both floors found at the spot; onAdditional tells which of the two counts.
    EXPECT_NE(id.field, -1);
    EXPECT_NE(id.additional, -1);
    EXPECT_FALSE(id.onAdditional);
    hit->RemoveAdditionalFieldHitList(key);
  }
  // A raft under the swimmers' pond: a walker's near move is on the raft, whatever the pond's height.
  {
    // The raft is 15 below the pond's surface at -5. The pond does not match a walker's mask, so
    // it must not hide the lower raft or win by being higher.
    const auto raft = square(-700, 1000, -300, 1400, -20);
    const int key = hit->AddVertexList(hit->AdditionalList(), raft.data(), static_cast<int>(raft.size()), false, false);
    hit->SetAdditionalAttr(key, 1);
    HIT_PRIM_ID id = standAt({-500, 0, 990});
    Vector3 ground;
    ASSERT_TRUE(hit->MoveHitNear({-500, 0, 990}, {0, 0, 20}, kWalk, &ground, &id, 0));
    EXPECT_TRUE(id.onAdditional);
    EXPECT_EQ(ground.y, -20.0f);
    EXPECT_EQ(hit->GetAttr(id), 1);
    hit->RemoveAdditionalFieldHitList(key);
  }
  // One away from the ground is still stood on.
  const auto raft = square(1100, -1300, 1300, -1100, 10);
  const int key = hit->AddVertexList(hit->AdditionalList(), raft.data(), static_cast<int>(raft.size()), false, false);
  EXPECT_FALSE(hit->CheckStandPos({1200, 10, -1200}, kWalk, nullptr, false));  // attribute -1: no hit type
  hit->SetAdditionalAttr(key, 1);
  EXPECT_TRUE(hit->CheckStandPos({1200, 10, -1200}, kWalk, nullptr, false));
  HIT_PRIM_ID id;
  EXPECT_TRUE(hit->CheckStandPos({1200, 10, -1200}, kWalk, &id, false));
  EXPECT_TRUE(id.onAdditional);
  EXPECT_EQ(id.field, -1);
  EXPECT_EQ(hit->GetAttr(id), 1);
}

// A square of two triangles at y 10.
modelfiles::W raftModel(const char* material) {
  modelfiles::W w;
  modelfiles::W::Mesh mesh;
  mesh.attribs = {{3, modelfiles::W::POSITION}};
  // Listed in the order that already winds both triangles up, unlike square(), which relies on the
  // import's swap.
  mesh.vertices = {100, 10, -1300, 100, 10, -1100, 400, 10, -1100, 400, 10, -1300};
  mesh.parts.push_back({"raft", {0, 1, 2, 0, 2, 3}});
  w.meshes.push_back(mesh);
  // The node ties the mesh part to its material by name, so "raft" has to match the part id above.
  w.nodes.push_back(modelfiles::node("raft", {}, {{"raft", material, {}}}));
  w.materials = {{material, {}}};
  return w;
}

TEST_F(FieldMapHitTest, ModelsAddTheirTrianglesWithMaterialAttributes) {
  loadGround();
  modelfiles::Folder models("map_hit");
  const Vop::Mobile::ResModel raft(models.load("raft.c3b", raftModel("m004")));
  // A key of -1 asks the list to choose one; the first free key is 0. The attribute comes from the
  // material name, so m004 gives 4, a mesh of hit type 1 that a walker may stand on.
  const int key = hit->AddAdditionalFieldHitList(raft, -1);
  EXPECT_EQ(key, 0);
  int prims = 0;
  // Goes through the whole capacity and counts by key, so the check does not depend on which slots
  // the two triangles took.
  for (int i = 0; i < hit->AdditionalList()->GetPrimCapacity(); ++i) prims += hit->AdditionalList()->Prim(i).param.key == key;
  EXPECT_EQ(prims, 2);
  HIT_PRIM_ID id;
  ASSERT_TRUE(hit->CheckStandPos({250, 10, -1200}, kWalk, &id, false));
  EXPECT_TRUE(id.onAdditional);
  EXPECT_EQ(hit->GetAttr(id), 4);
  hit->AdditionalFieldHitListEnable(key, false);
  // With the raft off, the position at 10 still stands, now on the ground 10 below.
  EXPECT_TRUE(hit->CheckStandPos({250, 10, -1200}, kWalk, &id, false));
  EXPECT_FALSE(id.onAdditional);
  hit->RemoveAdditionalFieldHitList(key);
  EXPECT_FALSE(hit->AdditionalList()->IsExistModelIdx(key));

  // A material name with a '2' makes camera primitives stop the eye's vertical moves.
  const Vop::Mobile::ResModel wall(models.load("wall.c3b", raftModel("w2")));
  const int camKey = hit->AddCamHitList(wall, 7);
  EXPECT_EQ(camKey, 7);
  bool flagged = false;
  for (int i = 0; i < hit->CameraList()->GetPrimCapacity(); ++i) {
    const auto& p = hit->CameraList()->Prim(i).param;
    // The name "w2" is no m-number, so the attribute stays -1 while the flag is set. The last
    // primitive with this key decides the result.
    if (p.key == camKey) flagged = p.flagA == 1 && p.attr == -1;
  }
  EXPECT_TRUE(flagged);
}

TEST_F(FieldMapHitTest, RefusedHitDataLeavesTheListEmpty) {
  romgen::HitDataWriter camGrid(7500, 20, 70);  // a camera division on the field grid
  addGround(&camGrid);
  const auto bytes = camGrid.bytes();
  EXPECT_FALSE(hit->CreateFieldHitList(bytes.data(), bytes.size(), 1000));
  // Shows that nothing of the refused data was kept: the spot is ground in every test that loads
  // it properly.
  EXPECT_FALSE(hit->CheckStandPos({0, 0, 0}, kWalk, nullptr, false));
  const std::vector<unsigned char> shortMember(20, 0);
  EXPECT_FALSE(hit->CreateCamHitList(shortMember.data(), shortMember.size(), 1000));
  EXPECT_FALSE(hit->CreateFieldHitList(nullptr, 0, 1000));
}

// The eye is set at nine tenths of the way from the target to the wall: 100 gives 90, 30 gives 27,
// 20 gives 18. When that leaves less than 30 between them, the target moves back to keep 30: 27 -
// 30 = -3 and 18 - 30 = -12.
TEST_F(FieldMapHitTest, CameraIsPulledInFrontOfWalls) {
  struct Case {
    float wallZ;
    float eyeZ, targetZ;
  } cases[] = {{100, 90, 0}, {30, 27, -3}, {20, 18, -12}};
  for (const auto& c : cases) {
    // A new object for each wall, so no earlier wall or camera state affects the result.
    hit = std::make_unique<FieldMapHit>(&floor);
    romgen::HitDataWriter w(7500, 20, 70);
    // Wound so that the wall faces the target, from where the line to the eye meets it.
    w.addQuad({-500, -100, c.wallZ}, {-500, 300, c.wallZ}, {500, 300, c.wallZ}, {500, -100, c.wallZ}, 1);
    loadCamera(w);
    Vector3 eye(0, 50, 300), target(0, 50, 0);
    EXPECT_TRUE(hit->MoveCameraHit(&eye, &target)) << c.wallZ;
    EXPECT_NEAR(eye.z, c.eyeZ, 1e-3f) << c.wallZ;
    EXPECT_NEAR(target.z, c.targetZ, 1e-3f) << c.wallZ;
    EXPECT_EQ(eye.x, 0.0f);
    EXPECT_EQ(eye.y, 50.0f);
  }
}

TEST_F(FieldMapHitTest, PulledEyeStopsOnlyOnCameraStopsAndKeepsThatHeight) {
  // Quads over the pulled eye's x/z (0, 90), each a camera stop (attribute 2) or a plain ledge,
  // facing up (met by the search down from 15 over the pulled point) or down (met rising to the eye).
  struct Quad {
    float y;
    bool up;
    int attr;
  };
  struct Case {
    float eyeY, targetY;
    std::vector<Quad> quads;
    float shownY;
    bool switchedOff = false;  // every camera primitive off: walls still pull, stops no longer hold
  } cases[] = {
      {0, 50, {{40, true, 1}, {25, true, 2}}, 25},
      {0, 50, {{40, true, 1}, {48, true, 2}, {25, true, 2}}, 48},
      {100, 50, {{70, false, 1}, {80, false, 2}}, 80},
      {100, 50, {{80, false, 2}}, 100, true},
  };
  for (const Case& c : cases) {
    hit = std::make_unique<FieldMapHit>(&floor);
    romgen::HitDataWriter ground(7500, 5, 200);
    // Ground at 22 leaves a stop at 25 just 3 above it. The usual clearance of 5 would lift the
    // eye to 27, so this shows that the lift is skipped on a stop.
    ground.addQuad({-1000, 22, -1500}, {-1000, 22, 1000}, {1000, 22, 1000}, {1000, 22, -1500}, 1);
    loadField(ground);
    romgen::HitDataWriter w(7500, 20, 70);
    w.addQuad({-500, -100, 100}, {-500, 300, 100}, {500, 300, 100}, {500, -100, 100}, 1);
    for (const Quad& q : c.quads) {
      if (q.up)
        w.addQuad({-20, q.y, 80}, {-20, q.y, 100}, {20, q.y, 100}, {20, q.y, 80}, q.attr);
      else
        w.addQuad({-20, q.y, 80}, {20, q.y, 80}, {20, q.y, 100}, {-20, q.y, 100}, q.attr);
    }
    loadCamera(w);
    // The loaded camera data shares this one key, so a single call turns off both the wall and the
    // stops.
    if (c.switchedOff) hit->CameraList()->HitEnable(FieldMapHit::kMapHitKey, false);
    Vector3 eye(0, c.eyeY, 300), target(0, c.targetY, 0);
    EXPECT_TRUE(hit->MoveCameraHit(&eye, &target)) << c.shownY;
    EXPECT_NEAR(eye.z, 90.0f, 1e-3f) << c.shownY;
    // Set on a stop, it is not lifted above the ground at 22.
    EXPECT_NEAR(eye.y, c.shownY, 1e-3f) << c.shownY;
    EXPECT_EQ(hit->GetCameraRaise(), 0.0f) << c.shownY;
  }
}

TEST_F(FieldMapHitTest, CameraKeepsFiveAboveTheGround) {
  loadGround();
  Vector3 eye(0, 2, 300), target(0, 2, 0);
  // False means that no wall pulled the eye; the height may be changed all the same, here by 3
  // from 2 to 5.
  EXPECT_FALSE(hit->MoveCameraHit(&eye, &target));
  EXPECT_FLOAT_EQ(eye.y, 5.0f);
  EXPECT_FLOAT_EQ(hit->GetCameraRaise(), 3.0f);
  // Set 5 above the ground again, the raise of 3 sinks by one a frame.
  const float want[] = {7, 6, 5, 5};
  for (float y : want) {
    eye = Vector3(0, 5, 300);
    target = Vector3(0, 5, 0);
    EXPECT_FALSE(hit->MoveCameraHit(&eye, &target));
    EXPECT_FLOAT_EQ(eye.y, y);
  }
  EXPECT_EQ(hit->GetCameraDistance(), 300.0f);
  // Below 4.6 it rises to 5 at once; above 5.4 the raise sinks by one.
  struct Step {
    float given, shown;
  };
  // The order matters because the raise carries over. 4.0 is lifted to 5 with a raise of 1; 4.5 +
  // 1 is above 5.4, so the raise drops to 0 and shows 4.5; the next 4.5 is below 4.6 and is lifted
  // to 5.
  for (const Step& s : {Step{4.0f, 5.0f}, Step{4.5f, 4.5f}, Step{4.5f, 5.0f}}) {
    eye = Vector3(0, s.given, 300);
    target = Vector3(0, s.given, 0);
    hit->MoveCameraHit(&eye, &target);
    EXPECT_FLOAT_EQ(eye.y, s.shown) << s.given;
  }
  // Under a low camera ceiling the eye is not raised into it.
  hit = std::make_unique<FieldMapHit>(&floor);
  loadGround();
  romgen::HitDataWriter ceiling(7500, 20, 70);
  // Faces down at 4, between the eye at 2 and the 5 it would be raised to, so the eye keeps its
  // height and the raise stays 0.
  ceiling.addQuad({-100, 4, 250}, {100, 4, 250}, {100, 4, 350}, {-100, 4, 350}, 1);
  loadCamera(ceiling);
  eye = Vector3(0, 2, 300);
  target = Vector3(0, 2, 0);
  EXPECT_FALSE(hit->MoveCameraHit(&eye, &target));
  EXPECT_FLOAT_EQ(eye.y, 2.0f);
  EXPECT_EQ(hit->GetCameraRaise(), 0.0f);
}

// The test against the camera primitives is spread over 40 calls, and its outcome first shows on
// the call after them. Until then the flare stays hidden, even with nothing in the way.
TEST_F(FieldMapHitTest, LensFlareCyclesOverFortyCalls) {
  const Vector3 eye(0, 10, 0), sun(0, 1000, 10);
  for (int call = 1; call <= 40; ++call) {
    hit->UpdateLensFlareOcclusion(eye, sun);
    EXPECT_FALSE(hit->IsLensFlareVisible()) << call;
  }
  for (int call = 41; call <= 90; ++call) {
    hit->UpdateLensFlareOcclusion(eye, sun);
    EXPECT_TRUE(hit->IsLensFlareVisible()) << call;
  }
  // A ceiling facing down over the eye hides the flare at the end of the next cycle.
  const auto ceiling = square(-50, -50, 50, 50, 100);
  std::vector<Vector3> down;
  // Swaps the last two corners of each triangle; together with the import's own swap the ceiling
  // ends up facing down towards the eye.
  for (std::size_t i = 0; i < ceiling.size(); i += 3) down.insert(down.end(), {ceiling[i], ceiling[i + 2], ceiling[i + 1]});
  hit->AddVertexList(hit->CameraList(), down.data(), static_cast<int>(down.size()), false, false);
  hit->ResetLensFlareOcclusion();
  for (int call = 1; call <= 41; ++call) hit->UpdateLensFlareOcclusion(eye, sun);
  EXPECT_FALSE(hit->IsLensFlareVisible());
  // One more full cycle, to show that the flare does not come back while the ceiling stays.
  for (int call = 0; call < 40; ++call) hit->UpdateLensFlareOcclusion(eye, sun);
  EXPECT_FALSE(hit->IsLensFlareVisible());
}

TEST_F(FieldMapHitTest, LensFlareTestsTheLastSlotsAndSwitchedOffPrimitivesToo) {
  const Vector3 eye(0, 10, 0), sun(0, 1000, 10);
  FieldHitInfoRect* camera = hit->CameraList();
  ASSERT_NE(camera, nullptr);
  // A ceiling facing down over the eye in the last slots, past forty even batches.
  const int capacity = camera->GetPrimCapacity();
  // Uses up slots until five are left, so the two triangles added next land at the very end of the
  // list.
  for (int i = 0; i < capacity - 5; ++i) camera->FreePrimIndex();
  FieldHitInfo::PrimParam p;
  p.key = 77;
  p.attr = 1;
  // Add takes the corners as they are, without the import's swap, so they are given in the order
  // that faces down.
  const int first = camera->Add(p, {-50, 100, -50}, {50, 100, 50}, {-50, 100, 50});
  const int second = camera->Add(p, {-50, 100, -50}, {50, 100, -50}, {50, 100, 50});
  // Integer division gives the first slot after forty equal batches: 1003 slots would make batches
  // of 25 and leave 1000 to 1002 over. A scan that stopped at 40 even batches would miss this
  // ceiling.
  ASSERT_GE(first, capacity / 40 * 40);
  ASSERT_GE(second, first);
  hit->ResetLensFlareOcclusion();
  for (int call = 1; call <= 41; ++call) hit->UpdateLensFlareOcclusion(eye, sun);
  EXPECT_FALSE(hit->IsLensFlareVisible());
  // Switched off for the eye's vertical moves, it still hides the flare.
  camera->HitEnable(77, false);
  // Starts a fresh cycle, so the answer on call 41 rests on the primitives as they are now.
  hit->ResetLensFlareOcclusion();
  for (int call = 1; call <= 41; ++call) hit->UpdateLensFlareOcclusion(eye, sun);
  EXPECT_FALSE(hit->IsLensFlareVisible());
  // Gone, the flare shows.
  camera->Remove(77);
  hit->ResetLensFlareOcclusion();
  for (int call = 1; call <= 41; ++call) hit->UpdateLensFlareOcclusion(eye, sun);
  EXPECT_TRUE(hit->IsLensFlareVisible());
}

TEST_F(FieldMapHitTest, SampleFloorHasItsStepWallKeepOutAndRaft) {
  std::filesystem::path out;
  // The wrapper ends the test if the build fails fatally in the helper, which alone would only
  // return early.
  ASSERT_NO_FATAL_FAILURE(buildSampleData("floor_hit", {"floor", "files"}, &out));
  FloorFiles built("floor_hit_root_");
  // The files have to be in the test root before the floor is initialised from them below.
  std::filesystem::copy(out, built.root(), std::filesystem::copy_options::recursive);
  std::ifstream f(out / "Field" / "HitData" / "AWA01_HIT.xbb", std::ios::binary);
  // The archive is read completely into memory first, because the output folder is deleted on the
  // next line.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(out);
  Vop::Xbb xbb(bytes.data(), bytes.size());
  ASSERT_EQ(xbb.FileCount(), 4u);
  FieldFloorData sample;
  sample.Init("AWA01", false);
  EXPECT_EQ(sample.GetCommonInfo().cellSize, 1500);
  EXPECT_STREQ(sample.GetStartPointName(0), "入口");
  FieldMapHit map(&sample);
  // The archive's members go by position: 0 is the field data, 1 the camera data, 2 the keep-out
  // zone and 3 the raft.
  ASSERT_TRUE(map.CreateFieldHitList(xbb.FileAddress(0u), xbb.FileSize(0u), 1000));
  ASSERT_TRUE(map.CreateCamHitList(xbb.FileAddress(1u), xbb.FileSize(1u), 1000));
  HIT_PRIM_ID id;
  ASSERT_TRUE(map.CheckStandPos({990, 0, 0}, kWalk, &id, false));
  Vector3 ground;
  EXPECT_TRUE(map.MoveHitNear({990, 0, 0}, {20, 0, 0}, kWalk, &ground, &id, 0));
  EXPECT_EQ(ground.y, 15.0f);
  Vector3 eye(0, 50, 800), target(0, 50, 0);
  EXPECT_TRUE(map.MoveCameraHit(&eye, &target));
  EXPECT_NEAR(eye.z, 450.0f, 1e-3f);
  // The keep-out zone and the raft are vertex arrays for the import.
  const auto vertices = [&](unsigned member, int* attr) {
    const auto* b = static_cast<const unsigned char*>(xbb.FileAddress(member));
    int32_t count = 0;
    std::memcpy(attr, b, 4);
    std::memcpy(&count, b + 4, 4);
    EXPECT_EQ(xbb.FileSize(member), 8u + 12u * static_cast<unsigned>(count));
    std::vector<Vector3> v(static_cast<std::size_t>(count));
    std::memcpy(v.data(), b + 8, v.size() * sizeof(Vector3));
    return v;
  };
  int attr = 0;
  const auto zone = vertices(2u, &attr);
  const int key = map.AddKeepOutList(zone.data(), static_cast<int>(zone.size()), true, false);
  EXPECT_FALSE(map.CheckStandPos({-200, 0, -1200}, kWalk, nullptr, false));
  // Gives false for a removed zone, as with the hand-built one.
  EXPECT_FALSE(map.RemoveKeepOutList(key));
  const auto raft = vertices(3u, &attr);
  const int raftKey = map.AddVertexList(map.AdditionalList(), raft.data(), static_cast<int>(raft.size()), false, false);
  // The raft needs the attribute from its own member before a walker can stand on it; the call
  // above has replaced the zone's value in attr.
  map.SetAdditionalAttr(raftKey, attr);
  // Drops the step's ground left from the move, so what is found next comes from this position
  // alone.
  id = HIT_PRIM_ID();
  ASSERT_TRUE(map.CheckStandPos({250, 10, -1200}, kWalk, &id, false));
  EXPECT_TRUE(id.onAdditional);
}

}  // namespace
