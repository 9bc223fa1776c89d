/*
 * Decodes a binary collision member into counts, block pointers and index lists per cell and per
 * primitive. The constructor runs Init, which checks offsets, counts and indices before it stores
 * the vertex and primitive pointers and sets the valid flag; the first mismatch goes through
 * refuse, which empties the reader. The getters decode values straight from the member's bytes and
 * check no index themselves, so IsValid has to be asked first.
 */
#include "Tarno/Field/FieldHitAC.h"

#include <cmath>
#include <cstring>

namespace {

// Builds the value from bytes, lowest first, so neither the host's byte order nor the pointer's
// alignment matters. The bytes are widened to unsigned first because shifting a byte of 0x80 or
// more by 24 would overflow a signed int.
int32_t S32(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
float F32(const unsigned char* p) {
  const int32_t u = S32(p);
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

}  // namespace

// A null pointer forces the size to 0, so Init refuses it before reading a byte.
FieldHitAC::FieldHitAC(const void* member, std::size_t size)
    : m_data(static_cast<const unsigned char*>(member)), m_size(member != nullptr ? size : 0) {
  Init();
}

FieldHitAC::~FieldHitAC() = default;

bool FieldHitAC::refuse(const char* why) {
  m_valid = false;
  m_error = why;
  m_vertexNum = m_primNum = m_division = m_mapSize = 0;
  m_vertices = m_prims = m_rectBlock = m_nearBlock = nullptr;
  m_rects.clear();
  m_nears.clear();
  return false;
}

bool FieldHitAC::Init() {
  m_rects.clear();
  m_nears.clear();
  m_error.clear();
  if (m_size == 0) return refuse("the member is empty");
  if (m_size < kHeaderSize) return refuse("the member is shorter than its header");
  // The offset is compared with the size before the subtraction, which would otherwise wrap. With
  // 100 bytes, offset 98 and least 4, only 2 bytes remain and the answer is null.
  const auto block = [&](int word, std::size_t least) -> const unsigned char* {
    const int32_t at = S32(m_data + 4 * word);
    if (at < 0 || static_cast<std::size_t>(at) > m_size || m_size - static_cast<std::size_t>(at) < least) return nullptr;
    return m_data + at;
  };
  for (int i = 0; i < 4; ++i) m_header[i] = S32(m_data + 8 * i);
  m_mapSize = S32(m_data + 0x20);
  const unsigned char* vb = block(1, 4);
  const unsigned char* pb = block(3, 4);
  const unsigned char* rb = block(5, 4);
  // Zero bytes are enough here: with no primitives there are no near lists, and the block may
  // start right at the end.
  const unsigned char* nb = block(7, 0);
  if (!vb || !pb || !rb || !nb) return refuse("a block offset lies outside the member");
  const std::size_t end = m_size;
  const auto left = [&](const unsigned char* p) { return end - static_cast<std::size_t>(p - m_data); };

  const int32_t v = S32(vb);
  if (v < 0 || v > kMaxEntries) return refuse("the vertex count is outside 0 to 65535");
  // Dividing the room left avoids a multiplied size: 28 bytes hold 28 / 12 = 2 whole vertices, so
  // a count of 3 is refused.
  if (left(vb + 4) / kVertexSize < static_cast<std::size_t>(v)) return refuse("the vertex block is cut short");
  // A coordinate that is not a number would break the ordering the collision lists keep.
  for (std::size_t k = 0; k < 3 * static_cast<std::size_t>(v); ++k) {
    if (!std::isfinite(F32(vb + 4 + 4 * k))) return refuse("a vertex coordinate is not a finite number");
  }
  const int32_t p = S32(pb);
  if (p < 0 || p > kMaxEntries) return refuse("the primitive count is outside 0 to 65535");
  if (left(pb + 4) / kPrimSize < static_cast<std::size_t>(p)) return refuse("the primitive block is cut short");
  for (int32_t i = 0; i < p; ++i) {
    const unsigned char* r = pb + 4 + kPrimSize * static_cast<std::size_t>(i);
    for (int k = 0; k < 3; ++k) {
      const int32_t idx = S32(r + 4 + 4 * k);
      if (idx < 0 || idx >= v) return refuse("a primitive names a vertex the member does not hold");
    }
  }

  // A list is a count and that many primitive indices.
  const auto readLists = [&](const unsigned char* at, int64_t lists,
                             std::vector<std::pair<int32_t, const unsigned char*>>* out) -> bool {
    out->reserve(static_cast<std::size_t>(lists));
    for (int64_t l = 0; l < lists; ++l) {
      if (left(at) < 4) return false;
      const int32_t n = S32(at);
      at += 4;
      if (n < 0 || left(at) / 4 < static_cast<std::size_t>(n)) return false;
      for (int32_t j = 0; j < n; ++j) {
        const int32_t idx = S32(at + 4 * j);
        if (idx < 0 || idx >= p) return false;
      }
      out->emplace_back(n, at);
      at += 4 * static_cast<std::size_t>(n);
    }
    return true;
  };
  const int32_t d = S32(rb);
  if (d < 0 || d > kMaxEntries) return refuse("the division is outside 0 to 65535");
  // Squared in 64 bits, as 65535 * 65535 exceeds an int32_t. Even an empty list takes 4 bytes for
  // its count, so the next check bounds the number of cells before readLists reserves memory for
  // it.
  const int64_t cells = static_cast<int64_t>(d) * d;
  if (static_cast<uint64_t>(cells) > left(rb + 4) / 4) return refuse("the cell lists are cut short");
  if (!readLists(rb + 4, cells, &m_rects)) return refuse("a cell list is cut short or names a missing primitive");
  if (!readLists(nb, p, &m_nears)) return refuse("a near list is cut short or names a missing primitive");

  m_vertexNum = v;
  m_primNum = p;
  m_division = d;
  m_vertices = vb + 4;
  m_prims = pb + 4;
  m_rectBlock = rb;
  m_nearBlock = nb;
  m_valid = true;
  return true;
}

void FieldHitAC::GetVertex(Vop::Mobile::Vector3* out, int i) const {
  const unsigned char* v = m_vertices + kVertexSize * static_cast<std::size_t>(i);
  *out = Vop::Mobile::Vector3(F32(v), F32(v + 4), F32(v + 8));
}

void FieldHitAC::GetPrimData(PrimData* out, int i) const {
  const unsigned char* r = m_prims + kPrimSize * static_cast<std::size_t>(i);
  out->word0 = S32(r);
  for (int k = 0; k < 3; ++k) out->vertex[k] = S32(r + 4 + 4 * k);
  out->word4 = S32(r + 0x10);
  out->attr = S32(r + 0x14);
  for (int k = 0; k < 3; ++k) out->normal[k] = F32(r + 0x18 + 4 * k);
}

// The stored pointer is already past the list's count, so j = 0 is the first primitive index.
int FieldHitAC::GetRectPrimData(int cell, int j) const { return S32(m_rects[cell].second + 4 * j); }

int FieldHitAC::GetNearPrimId(int prim, int j) const { return S32(m_nears[prim].second + 4 * j); }
