#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Mobile/MathType.h"

// Reader over one hit data member (field or camera collision): header, vertex block, primitive
// block, the cell lists of its grid and a near list per primitive. It keeps pointers into the
// member, which must outlive it. A member whose blocks, counts or indices do not fit is refused
// whole: the reader then holds nothing and Error() says why.
class FieldHitAC {
public:
  struct PrimData {
    int32_t word0;
    int32_t vertex[3];
    int32_t word4;
    int32_t attr;
    float normal[3];
  };

  static constexpr std::size_t kHeaderSize = 0x24;
  static constexpr std::size_t kVertexSize = 12;
  static constexpr std::size_t kPrimSize = 36;
  // Vertex and primitive indices of the stores are 16-bit.
  static constexpr int kMaxEntries = 65535;

  FieldHitAC(const void* member, std::size_t size);
  virtual ~FieldHitAC();

  bool Init();
  bool IsValid() const { return m_valid; }
  const std::string& Error() const { return m_error; }

  int GetVertexNum() const { return m_vertexNum; }
  void GetVertex(Vop::Mobile::Vector3* out, int i) const;
  int GetPrimNum() const { return m_primNum; }
  void GetPrimData(PrimData* out, int i) const;
  int GetMapSize() const { return m_mapSize; }
  int GetRectDivision() const { return m_division; }
  int GetRectPrimNum(int cell) const { return m_rects[cell].first; }
  int GetRectPrimData(int cell, int j) const;
  int GetNearPrimNum(int prim) const { return m_nears[prim].first; }
  int GetNearPrimId(int prim, int j) const;

private:
  bool refuse(const char* why);

  const unsigned char* m_data;
  std::size_t m_size;
  bool m_valid = false;
  std::string m_error;
  int32_t m_vertexNum = 0;
  int32_t m_primNum = 0;
  int32_t m_division = 0;
  int32_t m_mapSize = 0;
  int32_t m_header[4] = {};
  const unsigned char* m_vertices = nullptr;
  const unsigned char* m_prims = nullptr;
  const unsigned char* m_rectBlock = nullptr;
  const unsigned char* m_nearBlock = nullptr;
  std::vector<std::pair<int32_t, const unsigned char*>> m_rects;
  std::vector<std::pair<int32_t, const unsigned char*>> m_nears;
};

static_assert(sizeof(FieldHitAC::PrimData) == FieldHitAC::kPrimSize, "primitive record");
static_assert(offsetof(FieldHitAC::PrimData, vertex) == 0x04 && offsetof(FieldHitAC::PrimData, word4) == 0x10 &&
                  offsetof(FieldHitAC::PrimData, attr) == 0x14 && offsetof(FieldHitAC::PrimData, normal) == 0x18,
              "primitive record fields");
