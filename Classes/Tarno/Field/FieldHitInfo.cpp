/*
 * Stores collision triangles in two fixed pools, where corners at the same position can share one
 * vertex slot through a use count. Add takes three corners, computes the normal and files the
 * primitive; Remove gives back the corners and then the slot of each primitive with the key.
 * Freeing only changes a key or a count, so the indices of other slots stay stable. The setup map
 * finds shared positions until EndSetup or a reset empties it.
 */
#include "Tarno/Field/FieldHitInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Vop::Mobile::Vector3;

namespace {
constexpr int kMaxEntries = 65535;
}

FieldHitInfo::FieldHitInfo() = default;
FieldHitInfo::~FieldHitInfo() = default;

bool FieldHitInfo::Init(int primitiveCapacity, int vertexCapacity) {
  m_prims.assign(static_cast<std::size_t>(std::clamp(primitiveCapacity, 0, kMaxEntries)), PrimData());
  m_vertices.assign(static_cast<std::size_t>(std::clamp(vertexCapacity, 0, kMaxEntries)), VertexData());
  m_vertexCursor = 0;
  m_primCursor = 0;
  m_setup.clear();
  return true;
}

void FieldHitInfo::Exit() {
  // Swapping with an empty vector releases the memory, which clear would not; with no slots left,
  // later adds answer -1.
  std::vector<PrimData>().swap(m_prims);
  std::vector<VertexData>().swap(m_vertices);
  m_vertexCursor = 0;
  m_primCursor = 0;
  m_setup.clear();
}

void FieldHitInfo::ClearSlots() {
  std::fill(m_prims.begin(), m_prims.end(), PrimData());
  std::fill(m_vertices.begin(), m_vertices.end(), VertexData());
  m_vertexCursor = 0;
  m_primCursor = 0;
  m_setup.clear();
}

// Scans one full turn from the cursor and answers -1 when no slot is free. The slot is not claimed
// here; the caller does that by setting the count. An empty pool skips the loop, so the modulo
// never sees 0.
int FieldHitInfo::searchVertex() {
  const int n = static_cast<int>(m_vertices.size());
  for (int k = 0; k < n; ++k) {
    const int i = (m_vertexCursor + k) % n;
    if (m_vertices[i].count == 0) {
      // The cursor moves by one per allocation, not to the slot found.
      m_vertexCursor = (m_vertexCursor + 1) % n;
      return i;
    }
  }
  return -1;
}

int FieldHitInfo::searchPrim() {
  const int n = static_cast<int>(m_prims.size());
  for (int k = 0; k < n; ++k) {
    const int i = (m_primCursor + k) % n;
    if (m_prims[i].param.key < 0) {
      m_primCursor = (m_primCursor + 1) % n;
      return i;
    }
  }
  return -1;
}

int FieldHitInfo::FreeVertexIndex() { return searchVertex(); }
int FieldHitInfo::FreePrimIndex() { return searchPrim(); }

int FieldHitInfo::AddVertex(const Vector3& position) {
  auto it = m_setup.find(position);
  if (it != m_setup.end()) {
    VertexData& v = m_vertices[it->second];
    // A shared vertex counts every user, so that removing one group keeps the other's corner;
    // an entry whose slot was freed and taken by another position is stale.
    if (v.count > 0 && v.pos.x == position.x && v.pos.y == position.y && v.pos.z == position.z) {
      ++v.count;
      return it->second;
    }
    // emplace leaves an existing key untouched, so the stale entry has to go before the position
    // is filed under its new slot.
    m_setup.erase(it);
  }
  const int i = searchVertex();
  if (i < 0) return -1;
  m_vertices[i].pos = position;
  m_vertices[i].count = 1;
  m_setup.emplace(position, i);
  return i;
}

void FieldHitInfo::RemoveVertex(int index) {
  if (m_vertices[index].count > 0) --m_vertices[index].count;
}

int FieldHitInfo::AddPrim(const PrimData& data) {
  const int i = searchPrim();
  if (i < 0) return -1;
  m_prims[i] = data;
  return i;
}

void FieldHitInfo::RemovePrim(int index) {
  if (m_prims[index].param.key >= 0) m_prims[index].param.key = -1;
}

// param.key has to be 0 or more, or the filled slot would still count as free. When a pool is full
// the corners already taken are given back, so a failed call leaves no vertex counted.
int FieldHitInfo::Add(const PrimParam& param, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3* corners[3] = {&a, &b, &c};
  int idx[3] = {-1, -1, -1};
  for (int k = 0; k < 3; ++k) {
    idx[k] = AddVertex(*corners[k]);
    if (idx[k] < 0) {
      for (int j = 0; j < k; ++j) RemoveVertex(idx[j]);
      return -1;
    }
  }
  PrimData d;
  d.param = param;
  for (int k = 0; k < 3; ++k) d.vertex[k] = static_cast<uint16_t>(idx[k]);
  CalcNormalVector(&d.normal, a, b, c);
  const int prim = AddPrim(d);
  if (prim < 0) {
    for (int k = 0; k < 3; ++k) RemoveVertex(idx[k]);
    return -1;
  }
  return prim;
}

void FieldHitInfo::Remove(int key) {
  for (int i = 0; i < static_cast<int>(m_prims.size()); ++i) {
    const PrimData& p = m_prims[i];
    if (p.param.key < 0 || p.param.key != key) continue;
    // RemoveVertex lowers the count but leaves the position, so an override of RemovePrim can
    // still read the corners afterwards.
    for (int k = 0; k < 3; ++k) RemoveVertex(p.vertex[k]);
    RemovePrim(i);
  }
}

void FieldHitInfo::HitEnable(int key, bool enable) {
  for (auto& p : m_prims) {
    if (p.param.key >= 0 && p.param.key == key) p.param.enable = enable ? 1 : 0;
  }
}

void FieldHitInfo::SetAttr_Key(int key, int attribute) {
  for (auto& p : m_prims) {
    if (p.param.key >= 0 && p.param.key == key) p.param.attr = static_cast<int16_t>(attribute);
  }
}

// Answers the lowest unused key from first up to but not including end: with first 10, end 14 and
// keys 10, 11 and 13 taken, it is 12. Nothing is reserved, so asking twice without an Add between
// gives the same key.
int FieldHitInfo::GetFreeKey(int first, int end) const {
  if (first >= end) return -1;
  if (m_prims.empty()) return first;
  std::vector<char> taken(static_cast<std::size_t>(end - first), 0);
  for (const auto& p : m_prims) {
    const int k = p.param.key;
    if (k >= 0 && k >= first && k < end) taken[static_cast<std::size_t>(k - first)] = 1;
  }
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (!taken[i]) return first + static_cast<int>(i);
  }
  return -1;
}

void FieldHitInfo::GetRect(Vop::Mobile::Rect* out) const {
  const float big = std::numeric_limits<float>::max();
  float minX = big, minZ = big, maxX = -big, maxZ = -big;
  const std::size_t nv = m_vertices.size();
  for (const auto& p : m_prims) {
    for (int k = 0; k < 3; ++k) {
      if (p.vertex[k] >= nv) continue;
      const Vector3& v = m_vertices[p.vertex[k]].pos;
      minX = std::min(minX, v.x);
      minZ = std::min(minZ, v.z);
      maxX = std::max(maxX, v.x);
      maxZ = std::max(maxZ, v.z);
    }
  }
  out->left = minX;
  out->bottom = minZ;
  out->right = maxX;
  out->top = maxZ;
}

void FieldHitInfo::CalcNormalVector(Vector3* out, const Vector3& a, const Vector3& b, const Vector3& c) {
  if (a.x == 0 && a.y == 0 && a.z == 0 && b.x == 0 && b.y == 0 && b.z == 0 && c.x == 0 && c.y == 0 && c.z == 0) {
    *out = Vector3();
    return;
  }
  // The corner order sets the side: (0,0,0), (0,0,1), (1,0,0) gives (0,1,0), and swapping the last
  // two gives (0,-1,0).
  const Vector3 n = (b - a).cross(c - a);
  const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // Corners on one line span no area; the upward normal avoids a division by zero.
  if (len == 0.0f) {
    *out = Vector3(0.0f, 1.0f, 0.0f);
    return;
  }
  *out = Vector3(n.x / len, n.y / len, n.z / len);
}
