/*
 * Answers where a moving character or the camera meets triangles held in four grids: main field,
 * added floors, keep-out areas and camera walls. A move query looks for an added floor first, then
 * searches the field through the neighbours of the last triangle, the grid cell, or both, and a
 * keep-out triangle at the destination can veto the hit. The caller keeps the indices found in a
 * HIT_PRIM_ID, which seeds the next search and is later turned into sounds, effects and statuses
 * through the floor data. Failure flags and camera state stay in the object between calls.
 */
#include "Tarno/Field/FieldMapHit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Graphics/ResGraphicsManager.h"
#include "Mobile/MathIntersect.h"
#include "Mobile/MathMatrix.h"
#include "Mobile/ResModel.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldHitAC.h"

using FieldMapHitDefs::HIT_PRIM_ID;
using Vop::Mobile::Vector3;
namespace M = Vop::Mobile::Math;

namespace {

// Ground sound ids by the mesh's sound index: 2^24 plus the cue.
constexpr uint32_t kSe = 1u << 24;
constexpr uint32_t kGroundSe[18] = {0,         kSe + 743, kSe + 744, kSe + 748, kSe + 745, kSe + 746,
                                    kSe + 750, kSe + 320, kSe + 749, kSe + 747, kSe + 752, kSe + 776,
                                    kSe + 353, kSe + 351, kSe + 807, kSe + 808, kSe + 809, kSe + 382};
// These three tables share one index, the effect number of the ground. Number 2, for example,
// becomes 525 for the player, 583 for a monster and 593 for swimming; 0 is also what an index
// outside the table gives.
constexpr int kPlayerEffect[14] = {0, 513, 525, 535, 522, 523, 524, 0, 526, 527, 528, 529, 530, 531};
constexpr int kMonsterEffect[14] = {0, 514, 583, 583, 580, 581, 582, 0, 584, 585, 0, 0, 0, 0};
constexpr int kSwimEffect[14] = {0, 515, 593, 593, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Objects may step up this far and drop this far.
constexpr float kStepUp = 15.0f;
// Measured down from the position tested: standing at height 100, ground below -200 is rejected.
constexpr float kDrop = 300.0f;

const Vector3 kDown(0.0f, -1.0f, 0.0f);

// Stays squared, since it is only compared with other squared distances and needs no root.
float dist2XZ(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// A cheap x/z screen before the exact test.
bool nearPrimXZ(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  // Passes when p is closer to some corner than the length of the edge leaving that corner. This
  // holds for points inside the triangle but also for some outside: with corners (0,0), (10,0),
  // (0,10), the point (20,0) passes on b, 100 against 200. A pass therefore still needs the exact
  // test.
  return dist2XZ(p, a) < dist2XZ(a, b) || dist2XZ(p, b) < dist2XZ(b, c) || dist2XZ(p, c) < dist2XZ(c, a);
}

Vector3 normalized(const Vector3& v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector comes back unchanged instead of being divided by zero, as when the camera eye
  // and target coincide.
  return len > 0.0f ? Vector3(v.x / len, v.y / len, v.z / len) : v;
}

float length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

template <std::size_t N, typename T>
T lookup(const T (&table)[N], int index) {
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // one. Outside the table the answer is a zero value.
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : T();
}

}  // namespace

FieldMapHit::FieldMapHit(const FieldFloorData* floor)
    : m_floor(floor),
      m_field(std::make_unique<FieldHitInfoRect>()),
      m_additional(std::make_unique<FieldHitInfoRect>()),
      m_keepOut(std::make_unique<FieldHitInfoRect>()),
      m_camera(std::make_unique<FieldHitInfoRect>()) {
  // Stands in for the map info when there is no floor, and must outlive the reference bound to it
  // on the next line.
  const FieldFloorData::CommonMapInfo none;
  const FieldFloorData::CommonMapInfo& info = floor ? floor->GetCommonInfo() : none;
  const float mapWidth = static_cast<float>(info.cellSize) * static_cast<float>(info.cellCount);
  // Field and camera grids use a fixed width, while the two grids for added pieces are sized by
  // the map. The division given to the field and camera grids must equal the one in their hit
  // data, or createList refuses the data.
  m_field->Init(kFieldPrims, kFieldVertices);
  m_field->InitRect(kGridWidth, 5, 200.0f);
  m_additional->Init(kAdditionalPrims, kAdditionalVertices);
  m_additional->InitRect(mapWidth, 6, 300.0f);
  m_keepOut->Init(kKeepOutPrims, kKeepOutVertices);
  m_keepOut->InitRect(mapWidth, 20, 100.0f);
  m_camera->Init(kCameraPrims, kCameraVertices);
  m_camera->InitRect(kGridWidth, 20, 70.0f);
}

FieldMapHit::~FieldMapHit() {
  m_camera->Exit();
  m_keepOut->Exit();
  m_additional->Exit();
  m_field->Exit();
}

// Loads prebuilt hit data into a grid and reports whether it was accepted. The checks run in
// order, validity, division, then fit, and the first to fail prints its reason. A refusal leaves
// the grid set up from an empty reader rather than holding the previous map's triangles.
bool FieldMapHit::createList(FieldHitInfoRect* list, const void* member, std::size_t size, int key, bool camera,
                             const char* what) {
  FieldHitAC reader(member, size);
  FieldHitInfo::PrimParam param;
  param.key = static_cast<int16_t>(key);
  param.attr = -1;
  param.enable = 1;
  if (!reader.IsValid()) {
    std::fprintf(stderr, "%s hit data refused: %s\n", what, reader.Error().c_str());
  } else if (reader.GetRectDivision() != list->GetDivision()) {
    std::fprintf(stderr, "%s hit data refused: division %d, the grid has %d\n", what, reader.GetRectDivision(),
                 list->GetDivision());
  } else if (!list->SetupPrimList(reader, param, camera)) {
    std::fprintf(stderr, "%s hit data refused: %d vertices and %d primitives do not fit the lists or repeat\n", what,
                 reader.GetVertexNum(), reader.GetPrimNum());
  } else {
    if (!camera) {
      // Neighbour lists belong to the field grid, so a camera load leaves them alone. Entry i
      // lists the triangles near field triangle i, which is how nearSearch uses it with the last
      // index found.
      m_nearLists.assign(static_cast<std::size_t>(reader.GetPrimNum()), {});
      for (int i = 0; i < reader.GetPrimNum(); ++i) {
        auto& near = m_nearLists[i];
        near.reserve(static_cast<std::size_t>(reader.GetNearPrimNum(i)));
        for (int j = 0; j < reader.GetNearPrimNum(i); ++j) near.push_back(static_cast<uint16_t>(reader.GetNearPrimId(i, j)));
      }
    }
    return true;
  }
  // An empty reader replaces the grid's content, and the neighbour lists go with it, so that old
  // indices do not point into data that was refused.
  list->SetupPrimList(FieldHitAC(nullptr, 0), param, camera);
  if (!camera) m_nearLists.clear();
  return false;
}

bool FieldMapHit::CreateFieldHitList(const void* member, std::size_t size, int key) {
  return createList(m_field.get(), member, size, key, false, "field");
}

bool FieldMapHit::CreateCamHitList(const void* member, std::size_t size, int key) {
  return createList(m_camera.get(), member, size, key, true, "camera");
}

// Reads the attribute number from a material name by skipping the first character and requiring
// digits for the rest. For example "a012" gives 12, while "a01b" and the too short "a12" give 0.
int FieldMapHit::GetAttrNo(const char* name) {
  if (name == nullptr || std::strlen(name) < 4) return 0;
  int value = 0;
  for (const char* c = name + 1; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return 0;
    value = value * 10 + (*c - '0');
    // The limit is that of the int16_t the result is stored in. Testing after each digit also
    // keeps value from overflowing on a long name.
    if (value > 32767) return 0;
  }
  return value;
}

// Adds a model's triangles to a grid, three vertices at a time, under one key shared by its
// meshes. The key is returned so the caller can address the whole group later, which matters when
// -1 was passed and the list picked a free one.
int FieldMapHit::AddVertexList(const Vop::Mobile::ResModel& model, FieldHitInfoRect* list, bool parseAttribute,
                               const Vop::Mobile::Matrix34& matrix, int key) {
  if (key == -1) key = list->GetFreeKey(0, 1000);
  list->StartSetup();
  for (int m = 0; m < model.GetMeshesCount(); ++m) {
    FieldHitInfo::PrimParam param;
    param.key = static_cast<int16_t>(key);
    param.attr = -1;
    param.enable = 1;
    const Vop::Mobile::ResMesh mesh = model.GetMeshes(m);
    const int material = mesh.GetMaterialIndex();
    // A mesh whose material index is out of range gets an empty name, which parses to attribute 0.
    const char* name = material >= 0 && material < model.GetMaterialsCount() ? model.GetMaterials(material).GetName() : "";
    if (parseAttribute) param.attr = static_cast<int16_t>(GetAttrNo(name));
    // For the camera grid, a '2' anywhere in the material name sets flagA, the flag
    // CheckCamHitList filters on when onlyFlagA is passed.
    if (list == m_camera.get() && std::strchr(name, '2') != nullptr) param.flagA = 1;
    const VertexStreamInfo shape(model, m);
    Vector3 offset;
    shape.GetShapePositionOffset(&offset);
    // An index past the vertex stream drops its triangle only.
    for (int i = 0; i + 2 < shape.GetVertexNum(); i += 3) {
      Vector3 corner[3];
      bool ok = true;
      for (int k = 0; k < 3 && ok; ++k) {
        ok = shape.GetVertex(&corner[k], i + k);
        // The shape's own offset is added before the matrix, so it is rotated and scaled along
        // with the vertex.
        if (ok) M::VEC3Transform(corner[k], matrix, corner[k] + offset);
      }
      if (ok) list->Add(param, corner[0], corner[1], corner[2]);
    }
  }
  list->EndSetup();
  return key;
}

int FieldMapHit::AddVertexList(const Vop::Mobile::ResModel& model, FieldHitInfoRect* list, bool parseAttribute,
                               int key) {
  return AddVertexList(model, list, parseAttribute, Vop::Mobile::Matrix34::IDENTITY, key);
}

// Adds triangles from a plain vertex array, asking for its key in a different range from the model
// version. Leftover vertices are ignored, so a count of 7 makes two triangles, and a null array
// adds none but still returns a key.
int FieldMapHit::AddVertexList(FieldHitInfoRect* list, const Vector3* vertices, int count, bool flagA, bool flagB) {
  list->StartSetup();
  const int key = list->GetFreeKey(1000, 2000);
  FieldHitInfo::PrimParam param;
  param.key = static_cast<int16_t>(key);
  param.flagA = flagA ? 1 : 0;
  param.flagB = flagB ? 1 : 0;
  param.attr = -1;
  param.enable = 1;
  for (int i = 0; vertices != nullptr && i + 2 < count; i += 3) {
    // The second and third corners are swapped, which reverses the winding of the incoming
    // triangle.
    list->Add(param, vertices[i], vertices[i + 2], vertices[i + 1]);
  }
  list->EndSetup();
  return key;
}

int FieldMapHit::AddKeepOutList(const Vector3* vertices, int count, bool flagA, bool flagB) {
  return AddVertexList(m_keepOut.get(), vertices, count, flagA, flagB);
}

// Added floors need the attribute parsed from the material name, because moves are tested against
// it. Camera and keep-out geometry below is added without one, as their checks do not read it.
int FieldMapHit::AddAdditionalFieldHitList(const Vop::Mobile::ResModel& model, int key) {
  return AddVertexList(model, m_additional.get(), true, key);
}
int FieldMapHit::AddAdditionalFieldHitList(const Vop::Mobile::ResModel& model, const Vop::Mobile::Matrix34& matrix,
                                           int key) {
  return AddVertexList(model, m_additional.get(), true, matrix, key);
}
int FieldMapHit::AddCamHitList(const Vop::Mobile::ResModel& model, int key) {
  return AddVertexList(model, m_camera.get(), false, key);
}
int FieldMapHit::AddCamHitList(const Vop::Mobile::ResModel& model, const Vop::Mobile::Matrix34& matrix, int key) {
  return AddVertexList(model, m_camera.get(), false, matrix, key);
}
int FieldMapHit::AddKeepOutList(const Vop::Mobile::ResModel& model, const Vop::Mobile::Matrix34& matrix, int key) {
  return AddVertexList(model, m_keepOut.get(), false, matrix, key);
}

// The result is what IsExistModelIdx says after the removal, so do not read it as a success flag.
bool FieldMapHit::RemoveKeepOutList(int key) {
  m_keepOut->Remove(key);
  return m_keepOut->IsExistModelIdx(key);
}

bool FieldMapHit::ResID2ResModel(const ResGraphicsManager& manager, int resourceId, Vop::Mobile::ResModel* model) {
  const Vop::Mobile::ResGraphicsFile file = manager.getResGraphicsFile(resourceId);
  // On a missing file the caller's model is left untouched.
  if (!file.file()) return false;
  *model = file;
  return true;
}

// One shared bit between the mask and the attribute's hit type is enough: mask 6 against type 4 is
// allowed, mask 3 against type 4 is not. Without floor data nothing is allowed.
bool FieldMapHit::CheckMoveType(uint32_t mask, int attribute) const {
  return m_floor != nullptr && (mask & m_floor->GetMapHitType(attribute)) != 0;
}

// Tests one triangle under the destination and tells gridSearch how to go on: 0 means ground
// accepted, 1 means keep looking, 2 means a keep-out area blocks the move. With radius 0 the first
// hit is final; with a larger radius hits return 1 while best collects the highest.
int FieldMapHit::checkHitPrim(const FieldHitInfoRect& list, int i, const Vector3& pos, const Vector3& move,
                              uint32_t mask, float radius, float startY, Vector3* best, int* bestIndex, int moveType,
                              bool skipKeepOut) {
  const FieldHitInfo::PrimData& prim = list.Prim(i);
  if (prim.param.key < 0 || !prim.param.enable) return 1;
  if (moveType == CHECKHIT_MOVETYPE_MATCH && !CheckMoveType(mask, prim.param.attr)) return 1;
  const Vector3 p(pos.x + move.x, startY, pos.z + move.z);
  const Vector3 *a, *b, *c;
  list.Corners(i, &a, &b, &c);
  if (!nearPrimXZ(p, *a, *b, *c)) return 1;
  Vector3 hit;
  if (radius == 0.0f) {
    if (!M::IntersectY(&hit, p, *a, *b, *c, prim.normal) || hit.y < pos.y - kDrop) return 1;
    // Keep-out is tested only once ground has been hit, so a triangle that misses does not touch
    // the failure flags.
    if (CheckKeepOutList(pos, move, skipKeepOut)) return 2;
    *best = hit;
    *bestIndex = i;
    return 0;
  }
  if (!M::IntersectDist(&hit, p, kDown, radius, *a, *b, *c, prim.normal) || hit.y < pos.y - kDrop) return 1;
  if (CheckKeepOutList(pos, move, skipKeepOut)) return 2;
  // The caller starts best at height -1000, so ground at or below that is not chosen. On equal
  // heights the earlier triangle stays.
  if (hit.y > best->y) {
    *best = hit;
    *bestIndex = i;
  }
  return 1;
}

bool FieldMapHit::gridSearch(const FieldHitInfoRect& list, const Vector3& pos, const Vector3& move, uint32_t mask,
                             float radius, Vector3* ground, int* index, bool useStartHeight, int moveType,
                             bool raised) {
  Vector3 best(pos.x, -1000.0f, pos.z);
  int bestIndex = -1;
  // The cell is taken from the start of the move, while checkHitPrim tests the triangles at its
  // end. A position without a cell finds nothing.
  const int cell = list.GetRectId(pos.x, pos.z);
  if (cell < 0) return false;
  // The start height is cut to a whole number: at 10.7 the search starts from 25, or from 40 when
  // raised. Without useStartHeight it starts from 3000, so floors high above the position can be
  // hit too.
  const float startY = useStartHeight ? static_cast<float>(static_cast<int>(pos.y + (raised ? 30.0f : kStepUp)))
                                      : 3000.0f;
  for (uint16_t i : list.Cell(cell)) {
    if (i >= list.GetPrimCapacity()) continue;
    const int r = checkHitPrim(list, i, pos, move, mask, radius, startY, &best, &bestIndex, moveType, raised);
    if (r == 0) {
      *ground = best;
      *index = bestIndex;
      return true;
    }
    if (r == 2) return false;
  }
  // Reached with a radius once the whole cell has been scanned, since the highest hit is known
  // only then. On failure ground and index keep the caller's values.
  if (radius > 0.0f && bestIndex != -1) {
    *ground = best;
    *index = bestIndex;
    return true;
  }
  return false;
}

// Searches the neighbours of the last field triangle instead of a whole grid cell. The index is
// both input and output: it selects the neighbour list and receives the new triangle on success,
// so the next step continues from there.
bool FieldMapHit::nearSearch(const Vector3& pos, const Vector3& move, uint32_t mask, float radius, Vector3* ground,
                             int* index, int moveType, bool skipKeepOut) {
  // This return comes before ClearFailureParam, so the failure state is not reset when there is no
  // usable neighbour list.
  if (m_nearLists.empty() || *index < 0 || static_cast<std::size_t>(*index) >= m_nearLists.size()) return false;
  ClearFailureParam();
  float bestY = -1000.0f;
  Vector3 best;
  int bestIndex = -1;
  bool keepOutTested = false;
  const Vector3 p(pos.x + move.x, pos.y + kStepUp, pos.z + move.z);
  for (uint16_t n : m_nearLists[*index]) {
    if (n >= m_field->GetPrimCapacity()) continue;
    const FieldHitInfo::PrimData& prim = m_field->Prim(n);
    if (!prim.param.enable) continue;
    if (moveType == CHECKHIT_MOVETYPE_MATCH && !CheckMoveType(mask, prim.param.attr)) continue;
    const Vector3 *a, *b, *c;
    m_field->Corners(n, &a, &b, &c);
    Vector3 hit;
    if (radius == 0.0f) {
      if (!M::IntersectY(&hit, p, *a, *b, *c, prim.normal) || hit.y < pos.y - kDrop) continue;
      if (CheckKeepOutList(pos, move, skipKeepOut)) return false;
      if (ground) {
        *ground = hit;
        *index = n;
      }
      return true;
    }
    if (!M::IntersectDist(&hit, p, kDown, radius, *a, *b, *c, prim.normal) || hit.y < pos.y - kDrop) continue;
    // Keep-out depends on pos and move alone, not on the triangle, so one test serves the whole
    // loop.
    if (!keepOutTested) {
      keepOutTested = true;
      if (CheckKeepOutList(pos, move, skipKeepOut)) return false;
    }
    if (hit.y > bestY) {
      bestY = hit.y;
      best = hit;
      bestIndex = n;
    }
  }
  if (radius > 0.0f && bestIndex != -1) {
    if (ground) *ground = best;
    *index = bestIndex;
    return true;
  }
  return false;
}

// Searches the added floors from just above the position. A miss writes -1 to id->additional,
// whereas CheckAdditionalFloorAllList leaves the id as it was.
bool FieldMapHit::CheckAdditionalFloorList(const Vector3& pos, const Vector3& move, uint32_t mask, float radius,
                                           Vector3* ground, HIT_PRIM_ID* id, bool raised) {
  int index = -1;
  if (gridSearch(*m_additional, pos, move, mask, radius, ground, &index, true, 0, raised)) {
    id->additional = index;
    return true;
  }
  id->additional = -1;
  return false;
}

bool FieldMapHit::CheckAdditionalFloorAllList(const Vector3& pos, const Vector3& move, uint32_t mask, float radius,
                                              Vector3* ground, HIT_PRIM_ID* id, bool useStartHeight, bool raised) {
  int index = -1;
  if (!gridSearch(*m_additional, pos, move, mask, radius, ground, &index, useStartHeight, 0, raised)) return false;
  id->additional = index;
  return true;
}

bool FieldMapHit::CheckNearList(const Vector3& pos, const Vector3& move, uint32_t mask, float radius, Vector3* ground,
                                HIT_PRIM_ID* id, int moveType, bool skipKeepOut) {
  if (id->field == -1) return false;
  if (nearSearch(pos, move, mask, radius, ground, &id->field, moveType, skipKeepOut)) return true;
  // The value 1 stands for plain lack of ground. It is written only over 0, so flags from a
  // keep-out refusal survive.
  if (m_failFlags == 0) m_failFlags = 1;
  return false;
}

bool FieldMapHit::CheckAllList(const Vector3& pos, const Vector3& move, uint32_t mask, float radius, Vector3* ground,
                               HIT_PRIM_ID* id, bool useStartHeight, int moveType, bool raised) {
  // Works on a copy, so a failed search leaves id->field usable for the next neighbour search.
  int index = id->field;
  if (!gridSearch(*m_field, pos, move, mask, radius, ground, &index, useStartHeight, moveType, raised)) return false;
  id->field = index;
  return true;
}

// Looks for an added floor under the move; false when that floor refuses this kind of move.
bool FieldMapHit::additionalMoveHit(const Vector3& pos, const Vector3& move, uint32_t mask, float radius,
                                    bool unrestricted, HIT_PRIM_ID* id, Vector3* addPt, bool* onAdd) {
  int addIndex = -1;
  *onAdd = gridSearch(*m_additional, pos, move, mask, radius, addPt, &addIndex, true, 0, unrestricted);
  if (!*onAdd) {
    id->additional = -1;
    return true;
  }
  id->additional = addIndex;
  // Finding an added floor is not enough: its attribute must allow the mask unless the move is
  // unrestricted. A false here makes the callers refuse the whole move without looking at the
  // field.
  return unrestricted || CheckMoveType(mask, m_additional->Prim(addIndex).param.attr);
}

// Finds the ground at the end of a move, trying added floors, then field neighbours, then the
// field grid. Unrestricted moves ignore attributes and keep-out areas. On success id tells through
// onAdditional which of its two indices the ground belongs to.
bool FieldMapHit::MoveHit(const Vector3& pos, const Vector3& move, uint32_t mask, Vector3* ground, HIT_PRIM_ID* id,
                          float radius, bool unrestricted) {
  id->onAdditional = false;
  Vector3 fieldPt = *ground;
  Vector3 addPt = *ground;
  bool onAdd = false;
  if (!additionalMoveHit(pos, move, mask, radius, unrestricted, id, &addPt, &onAdd)) return false;
  // The added floor must be looked up first, because its presence lifts the attribute check on the
  // field beneath it, as on a bridge over ground that could not be walked.
  const int moveType = !onAdd && !unrestricted ? CHECKHIT_MOVETYPE_MATCH : CHECKHIT_MOVETYPE_NONE;
  int fieldIndex = id->field;
  bool found = fieldIndex != -1 && nearSearch(pos, move, mask, radius, &fieldPt, &fieldIndex, moveType, unrestricted);
  if (!found) {
    if (m_failFlags == 0) m_failFlags = 1;
    found = gridSearch(*m_field, pos, move, mask, radius, &fieldPt, &fieldIndex, false, moveType, unrestricted);
    if (!found) {
      if (!onAdd) return false;
      // Only the added floor was hit. id->field keeps its earlier index, so a later neighbour
      // search still has a starting point.
      id->onAdditional = true;
      *ground = addPt;
      return true;
    }
  }
  id->field = fieldIndex;
  if (onAdd) {
    // The higher surface wins: field at 10 and added floor at 12 gives the added floor. Equal
    // heights give the field.
    id->onAdditional = fieldPt.y < addPt.y;
    *ground = id->onAdditional ? addPt : fieldPt;
  } else {
    *ground = fieldPt;
  }
  return true;
}

// Variant of MoveHit that stops at the neighbour list and does not fall back to the grid, so with
// id->field at -1 only an added floor can be found. A zero move returns false before id is
// touched.
bool FieldMapHit::MoveHitNear(const Vector3& pos, const Vector3& move, uint32_t mask, Vector3* ground,
                              HIT_PRIM_ID* id, float radius) {
  if (move.x == 0.0f && move.y == 0.0f && move.z == 0.0f) return false;
  id->onAdditional = false;
  Vector3 fieldPt = *ground;
  Vector3 addPt = *ground;
  bool onAdd = false;
  if (!additionalMoveHit(pos, move, mask, radius, false, id, &addPt, &onAdd)) return false;
  const int moveType = onAdd ? CHECKHIT_MOVETYPE_NONE : CHECKHIT_MOVETYPE_MATCH;
  int fieldIndex = id->field;
  if (fieldIndex != -1 && nearSearch(pos, move, mask, radius, &fieldPt, &fieldIndex, moveType, false)) {
    id->field = fieldIndex;
    if (onAdd) {
      // With an added floor present the field was searched without the attribute check, so it is
      // made here: a field triangle that forbids the mask loses to the added floor even when it is
      // higher.
      id->onAdditional = !CheckMoveType(mask, m_field->Prim(fieldIndex).param.attr) || fieldPt.y < addPt.y;
      *ground = id->onAdditional ? addPt : fieldPt;
    } else {
      *ground = fieldPt;
    }
    return true;
  }
  if (m_failFlags == 0) m_failFlags = 1;
  if (!onAdd) return false;
  id->onAdditional = true;
  *ground = addPt;
  return true;
}

// Variant of MoveHit that goes straight to the field grid. It needs no valid id->field to start
// from, which also lets it set one after the index was lost.
bool FieldMapHit::MoveHitAll(const Vector3& pos, const Vector3& move, uint32_t mask, Vector3* ground, HIT_PRIM_ID* id,
                             float radius) {
  if (move.x == 0.0f && move.y == 0.0f && move.z == 0.0f) return false;
  id->onAdditional = false;
  Vector3 fieldPt = *ground;
  Vector3 addPt = *ground;
  bool onAdd = false;
  if (!additionalMoveHit(pos, move, mask, radius, false, id, &addPt, &onAdd)) return false;
  const int moveType = onAdd ? CHECKHIT_MOVETYPE_NONE : CHECKHIT_MOVETYPE_MATCH;
  int fieldIndex = id->field;
  if (gridSearch(*m_field, pos, move, mask, radius, &fieldPt, &fieldIndex, false, moveType, false)) {
    id->field = fieldIndex;
    if (onAdd) {
      id->onAdditional = fieldPt.y < addPt.y;
      *ground = id->onAdditional ? addPt : fieldPt;
    } else {
      *ground = fieldPt;
    }
    return true;
  }
  if (!onAdd) return false;
  id->onAdditional = true;
  *ground = addPt;
  return true;
}

// Returns true when a keep-out triangle covers the destination, and records why in the failure
// flags and key. As with gridSearch, the cell comes from pos and the test point from pos plus
// offset.
bool FieldMapHit::CheckKeepOutList(const Vector3& pos, const Vector3& offset, bool skip) {
  if (skip) return false;
  const int cell = m_keepOut->GetRectId(pos.x, pos.z);
  if (cell < 0) return false;
  const Vector3 p(pos.x + offset.x, pos.y + 100.0f, pos.z + offset.z);
  for (uint16_t i : m_keepOut->Cell(cell)) {
    if (i >= m_keepOut->GetPrimCapacity()) continue;
    const FieldHitInfo::PrimData& prim = m_keepOut->Prim(i);
    if (prim.param.key < 0 || !prim.param.enable) continue;
    const Vector3 *a, *b, *c;
    m_keepOut->Corners(i, &a, &b, &c);
    Vector3 hit;
    if (!M::IntersectY(&hit, p, *a, *b, *c, prim.normal) || hit.y < pos.y - kDrop) continue;
    // Starting from 0, the flags become 2 for a plain area, 6 with flagA, 10 with flagB and 14
    // with both.
    m_failFlags += 2 + (prim.param.flagA ? 4 : 0) + (prim.param.flagB ? 8 : 0);
    m_failKey = prim.param.key;
    return true;
  }
  return false;
}

// Checks whether one triangle can be stood on at pos. The height returned is the drop from pos to
// the surface, so a smaller value means higher ground, and it is negative when the surface lies
// above pos.
bool FieldMapHit::standPrim(const FieldHitInfoRect& list, int i, const Vector3& pos, uint32_t mask,
                            float* height) const {
  if (i < 0 || i >= list.GetPrimCapacity()) return false;
  const FieldHitInfo::PrimData& prim = list.Prim(i);
  if (prim.param.key < 0 || !prim.param.enable || !CheckMoveType(mask, prim.param.attr)) return false;
  const Vector3 p(pos.x, pos.y + 100.0f, pos.z);
  const Vector3 *a, *b, *c;
  list.Corners(i, &a, &b, &c);
  if (!nearPrimXZ(p, *a, *b, *c)) return false;
  Vector3 hit;
  if (!M::IntersectY(&hit, p, *a, *b, *c, prim.normal) || hit.y < pos.y - kDrop) return false;
  *height = pos.y - hit.y;
  return true;
}

// Decides what ground lies under a fixed position. Field neighbours of id->field are tried first,
// then the grid cell unless skipFieldSearch is set, and the added floors are searched in either
// case. With a null id it only answers yes or no; otherwise id is overwritten, even on failure.
bool FieldMapHit::CheckStandPos(const Vector3& pos, uint32_t mask, HIT_PRIM_ID* id, bool skipFieldSearch) {
  int field = -1, additional = -1;
  float fieldH = 0.0f, addH = 0.0f;
  if (id != nullptr && id->field >= 0 && static_cast<std::size_t>(id->field) < m_nearLists.size()) {
    for (uint16_t n : m_nearLists[id->field]) {
      if (standPrim(*m_field, n, pos, mask, &fieldH)) {
        field = n;
        break;
      }
    }
  }
  if (field == -1 && !skipFieldSearch) {
    const int cell = m_field->GetRectId(pos.x, pos.z);
    if (cell >= 0) {
      for (uint16_t i : m_field->Cell(cell)) {
        if (standPrim(*m_field, i, pos, mask, &fieldH)) {
          field = i;
          break;
        }
      }
    }
  }
  // The zero offset tests the position itself. A keep-out area there discards the field hit, and
  // the added floor gets the same test below.
  if (field != -1 && CheckKeepOutList(pos, Vector3(), false)) field = -1;
  const int cell = m_additional->GetRectId(pos.x, pos.z);
  if (cell >= 0) {
    for (uint16_t i : m_additional->Cell(cell)) {
      if (standPrim(*m_additional, i, pos, mask, &addH)) {
        additional = i;
        break;
      }
    }
  }
  if (additional != -1 && CheckKeepOutList(pos, Vector3(), false)) additional = -1;
  if (id == nullptr) return field != -1 || additional != -1;
  *id = HIT_PRIM_ID{field, additional, false};
  if (field != -1 && additional != -1) {
    // These are drops, so the smaller one is the higher surface: 4 down to the added floor beats
    // 10 down to the field.
    id->onAdditional = addH < fieldH;
  } else if (additional != -1) {
    id->onAdditional = true;
  } else if (field == -1) {
    return false;
  }
  return true;
}

// Common first step of the ground queries below: onAdditional picks the list and the matching
// index. Callers take -1 as no ground and return their neutral value.
int FieldMapHit::attrOf(const HIT_PRIM_ID& id) const {
  const FieldHitInfoRect& list = id.onAdditional ? *m_additional : *m_field;
  const int i = id.onAdditional ? id.additional : id.field;
  // An index the list does not hold (-1 too, on either list) has no ground.
  if (i < 0 || i >= list.GetPrimCapacity()) return -1;
  return list.Prim(i).param.attr;
}

int FieldMapHit::GetAttr(const HIT_PRIM_ID& id) const { return attrOf(id); }

uint32_t FieldMapHit::GetHitPrimSE(const HIT_PRIM_ID& id) const {
  const int attr = attrOf(id);
  if (attr == -1 || m_floor == nullptr) return 0;
  return lookup(kGroundSe, m_floor->GetHitPrimSeId(attr));
}

int FieldMapHit::GetHitPrimEffectId(const HIT_PRIM_ID& id) const {
  const int attr = attrOf(id);
  if (attr == -1 || m_floor == nullptr) return 0;
  return m_floor->GetHitPrimEffectId(attr);
}

int FieldMapHit::GetPlayerHitPrimEffectId(int effect) { return lookup(kPlayerEffect, effect); }
int FieldMapHit::GetMonsterHitPrimEffectId(int effect) { return lookup(kMonsterEffect, effect); }
int FieldMapHit::GetSwimHitPrimEffectId(int effect) { return lookup(kSwimEffect, effect); }
// Takes two steps: the ground's attribute gives an effect number through the floor data, and the
// table turns that into the player's effect. The monster and swim versions differ only in the
// table.
int FieldMapHit::GetPlayerHitPrimEffectId(const HIT_PRIM_ID& id) const {
  return GetPlayerHitPrimEffectId(GetHitPrimEffectId(id));
}
int FieldMapHit::GetMonsterHitPrimEffectId(const HIT_PRIM_ID& id) const {
  return GetMonsterHitPrimEffectId(GetHitPrimEffectId(id));
}
int FieldMapHit::GetSwimHitPrimEffectId(const HIT_PRIM_ID& id) const {
  return GetSwimHitPrimEffectId(GetHitPrimEffectId(id));
}

int FieldMapHit::GetBadStatus(const HIT_PRIM_ID& id) const {
  const int attr = attrOf(id);
  return attr == -1 || m_floor == nullptr ? 0 : m_floor->GetBadStatus(attr);
}

bool FieldMapHit::GetWeatherChangable(const HIT_PRIM_ID& id) const {
  const int attr = attrOf(id);
  return attr != -1 && m_floor != nullptr && m_floor->GetWeatherChangable(attr);
}

int FieldMapHit::GetBattleBack(int index, const HIT_PRIM_ID& id) const {
  const int attr = attrOf(id);
  return attr == -1 || m_floor == nullptr ? 0 : m_floor->GetBattleBack(index, attr);
}

void FieldMapHit::GetColorToneRate(float* r, float* g, float* b, const HIT_PRIM_ID& id, int set) const {
  const int attr = attrOf(id);
  // The colour outputs are not written here, so the caller must set them beforehand.
  if (attr == -1 || m_floor == nullptr) return;
  m_floor->GetColorToneRate(r, g, b, attr, set);
}

// Finds the nearest camera triangle on the segment from one point along vector. Just one cell is
// searched, the one under the segment's middle. The hit pointer may be null when only the yes or
// no matters.
bool FieldMapHit::CheckCamHitList(Vector3* hit, const Vector3& from, const Vector3& vector, bool onlyFlagA) const {
  const Vector3 mid = from + vector * 0.5f;
  const int cell = m_camera->GetRectId(mid.x, mid.z);
  if (cell < 0) return false;
  // Starting from the segment's length means a hit at its far end or beyond does not count.
  float best = length(vector);
  bool found = false;
  Vector3 bestPt;
  for (uint16_t i : m_camera->Cell(cell)) {
    if (i >= m_camera->GetPrimCapacity()) continue;
    const FieldHitInfo::PrimData& prim = m_camera->Prim(i);
    if (prim.param.key < 0 || !prim.param.enable || (onlyFlagA && !prim.param.flagA)) continue;
    const Vector3 *a, *b, *c;
    m_camera->Corners(i, &a, &b, &c);
    Vector3 pt;
    if (!M::Intersect(&pt, from, vector, *a, *b, *c, prim.normal)) continue;
    const float d = length(pt - from);
    if (d < best) {
      best = d;
      bestPt = pt;
      found = true;
    }
  }
  if (found && hit != nullptr) *hit = bestPt;
  return found;
}

// Pulls the camera in when a wall stands between target and eye, then keeps the eye above the
// ground. Both points may be changed, and the result is true when a wall was found. Distance,
// raise and ground index carry over between calls.
bool FieldMapHit::MoveCameraHit(Vector3* eye, Vector3* target) {
  Vector3& e = *eye;
  Vector3& t = *target;
  const Vector3 c = e - t;
  const float len = length(c);
  // A distance of -1 marks a camera that has not been placed yet, so the raise is cleared and the
  // ground under the eye is looked up afresh.
  if (m_camDistance == -1.0f) {
    m_camDistance = len;
    m_camRaise = 0.0f;
    CheckStandPos(e, 255, &m_camGround, false);
  }
  const Vector3 dir = normalized(c);
  const Vector3 mid = (e + t) * 0.5f;
  const int cell = m_camera->GetRectId(mid.x, mid.z);
  float nearest = len;
  bool found = false;
  if (cell >= 0) {
    for (uint16_t i : m_camera->Cell(cell)) {
      if (i >= m_camera->GetPrimCapacity() || !m_camera->IsUsed(i)) continue;
      const Vector3 *a, *b, *cc;
      m_camera->Corners(i, &a, &b, &cc);
      Vector3 pt;
      // The ray runs from target to eye, so the nearest hit is the wall closest to the target.
      if (!M::Intersect(&pt, t, c, *a, *b, *cc, m_camera->Prim(i).normal)) continue;
      const float d = length(pt - t);
      if (d < nearest) {
        nearest = d;
        found = true;
      }
    }
  }
  bool pulled = false;
  if (found) {
    // Stops short of the wall: a hit at distance 50 puts the camera at 45. Below 0.01 the distance
    // snaps to 0.
    m_camDistance = 0.9f * nearest;
    if (m_camDistance < 0.01f) m_camDistance = 0.0f;
    const Vector3 d = t + dir * m_camDistance;
    e.x = d.x;
    e.z = d.z;
    // So far the eye has moved in x and z but kept its height. dy is how far that height lies
    // above the new point on the sight line, and it decides which way to probe for a flagA
    // surface.
    const float dy = e.y - d.y;
    Vector3 q;
    bool vertical = false;
    if (dy > 0.0f) {
      vertical = CheckCamHitList(&q, d, Vector3(0.0f, dy, 0.0f), true);
    } else if (dy < 0.0f) {
      // With the eye below the sight line, the probe runs from 15 above the point to 15 below it.
      vertical = CheckCamHitList(&q, d + Vector3(0.0f, 15.0f, 0.0f), Vector3(0.0f, -30.0f, 0.0f), true);
    }
    if (vertical) e.y = q.y;
    // Keeps the horizontal gap from collapsing near a wall: at distance 20 the target is shifted
    // in x and z by the horizontal part of 10 units, away from the eye.
    if (m_camDistance < 30.0f) {
      const Vector3 back = dir * (30.0f - m_camDistance);
      t.x -= back.x;
      t.z -= back.z;
    }
    pulled = true;
    // The eye already sits on a camera surface, so the ground correction below is skipped.
    if (vertical) return true;
  } else {
    m_camDistance = len;
    e = t + dir * len;
  }
  Vector3 g = e;
  // A zero move, unrestricted, so neither attributes nor keep-out areas can hide the ground from
  // the camera.
  if (MoveHit(e, Vector3(), 1, &g, &m_camGround, 0.0f, true)) {
    const float h = e.y - g.y;
    // Holds the eye about 5 above the ground. At height 3 with no raise, the raise becomes 2
    // unless a camera triangle is in the way. Between 4.6 and 5.4 nothing changes, which stops
    // jitter, and above that the raise shrinks by 1 per call.
    if (h + m_camRaise < 4.6f) {
      if (!CheckCamHitList(nullptr, e, Vector3(0.0f, 5.0f - h, 0.0f), false)) m_camRaise = 5.0f - h;
    } else if (h + m_camRaise > 5.4f) {
      m_camRaise = std::max(0.0f, m_camRaise - 1.0f);
    }
  } else {
    m_camRaise = 0.0f;
  }
  e.y += m_camRaise;
  return pulled;
}

// Spreads the test of the camera triangles between eye and light over kFlareCycle calls, one slice
// per call. The visible flag changes only when a cycle has ended, so it lags behind the view.
void FieldMapHit::UpdateLensFlareOcclusion(const Vector3& eye, const Vector3& light) {
  // Publishes the finished cycle, then goes on to test the first slice of the next one in the same
  // call.
  if (m_flareCounter >= kFlareCycle) {
    m_flareVisible = !m_flareOccluded;
    m_flareOccluded = false;
    m_flareCounter = 0;
  } else if (m_flareOccluded) {
    ++m_flareCounter;
    return;
  }
  const int slots = m_camera->GetPrimCapacity();
  const int k = slots / kFlareCycle;
  const int first = k * m_flareCounter;
  // The last slice takes the remainder of the division. With fewer slots than calls k is 0, so the
  // earlier slices are empty and the last one covers the whole list.
  const int last = m_flareCounter == kFlareCycle - 1 ? slots - 1 : k * (m_flareCounter + 1) - 1;
  const Vector3 ray = light - eye;
  for (int i = first; i <= last; ++i) {
    if (!m_camera->IsUsed(i)) continue;
    const Vector3 *a, *b, *c;
    m_camera->Corners(i, &a, &b, &c);
    Vector3 pt;
    if (M::Intersect(&pt, eye, ray, *a, *b, *c, m_camera->Prim(i).normal)) {
      m_flareOccluded = true;
      break;
    }
  }
  ++m_flareCounter;
}

// The flare stays hidden after a reset until a full cycle has been counted and the next call
// publishes it.
void FieldMapHit::ResetLensFlareOcclusion() {
  m_flareCounter = 0;
  m_flareOccluded = false;
  m_flareVisible = false;
}
