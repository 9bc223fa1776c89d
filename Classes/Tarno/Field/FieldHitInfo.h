#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "Mobile/MathRect.h"
#include "Mobile/MathType.h"

// The editable collision store: fixed pools of vertices and triangle primitives, each primitive
// tagged with a list key so that a whole group is enabled, disabled or removed at once. Free
// slots are found from rotating cursors; nothing grows while the map runs.
class FieldHitInfo {
public:
  struct PrimParam {
    int16_t key = -1;  // -1: a free slot
    uint8_t flagA = 0;
    uint8_t flagB = 0;
    int16_t attr = -1;  // collision mesh id
    uint8_t enable = 1;
  };
  struct PrimData {
    PrimParam param;
    uint16_t vertex[3] = {0, 0, 0};
    Vop::Mobile::Vector3 normal;
  };
  struct VertexData {
    Vop::Mobile::Vector3 pos;
    int32_t count = 0;  // corners that use it; 0 a free slot
  };

  FieldHitInfo();
  virtual ~FieldHitInfo();
  FieldHitInfo(const FieldHitInfo&) = delete;
  FieldHitInfo& operator=(const FieldHitInfo&) = delete;

  // Capacities above 65535 are cut to it: indices are 16-bit.
  virtual bool Init(int primitiveCapacity, int vertexCapacity);
  virtual void Exit();
  virtual int Add(const PrimParam& param, const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b,
                  const Vop::Mobile::Vector3& c);
  virtual void Remove(int key);
  virtual int AddVertex(const Vop::Mobile::Vector3& position);
  virtual void RemoveVertex(int index);
  virtual int AddPrim(const PrimData& data);
  virtual void RemovePrim(int index);

  bool StartSetup() { return true; }
  void EndSetup() { m_setup.clear(); }
  int FreeVertexIndex();
  int FreePrimIndex();
  void HitEnable(int key, bool enable);
  void SetAttr_Key(int key, int attribute);
  int GetFreeKey(int first, int end) const;
  void GetRect(Vop::Mobile::Rect* out) const;
  static void CalcNormalVector(Vop::Mobile::Vector3* out, const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b,
                               const Vop::Mobile::Vector3& c);

  int GetPrimCapacity() const { return static_cast<int>(m_prims.size()); }
  int GetVertexCapacity() const { return static_cast<int>(m_vertices.size()); }
  const PrimData& Prim(int i) const { return m_prims[i]; }
  const VertexData& Vertex(int i) const { return m_vertices[i]; }
  bool IsUsed(int i) const { return m_prims[i].param.key >= 0; }
  // The three corners of a primitive slot.
  void Corners(int i, const Vop::Mobile::Vector3** a, const Vop::Mobile::Vector3** b,
               const Vop::Mobile::Vector3** c) const {
    const PrimData& p = m_prims[i];
    *a = &m_vertices[p.vertex[0]].pos;
    *b = &m_vertices[p.vertex[1]].pos;
    *c = &m_vertices[p.vertex[2]].pos;
  }

protected:
  // Every slot free, cursors at 0, the setup map empty; the capacities stay.
  void ClearSlots();
  // The store holds its primitives without grid registration (hit data loading).
  int AddPrimBase(const PrimData& data) { return FieldHitInfo::AddPrim(data); }
  std::vector<PrimData> m_prims;
  std::vector<VertexData> m_vertices;
  int32_t m_vertexCursor = 0;
  int32_t m_primCursor = 0;

private:
  struct PosLess {
    bool operator()(const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b) const {
      return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
  };
  int searchVertex();
  int searchPrim();
  std::map<Vop::Mobile::Vector3, int, PosLess> m_setup;
};
