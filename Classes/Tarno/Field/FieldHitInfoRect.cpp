/*
 * Keeps a square x/z grid, centred on the origin, in step with the primitive pool. Primitives
 * added one by one are listed in the cells near their corners, and RemovePrim works out those
 * cells again to take them off; SetupPrimList copies finished lists from a hit data reader
 * instead. The width, division and margin therefore have to stay unchanged while primitives are
 * listed.
 */
#include "Tarno/Field/FieldHitInfoRect.h"

#include <algorithm>
#include <cmath>

#include "Tarno/Field/FieldHitAC.h"

using Vop::Mobile::Vector3;

FieldHitInfoRect::FieldHitInfoRect() : m_cells(1) {}

FieldHitInfoRect::~FieldHitInfoRect() = default;

bool FieldHitInfoRect::InitRect(float width, int division, float margin) {
  m_width = width;
  m_division = std::max(division, 0);
  m_margin = margin;
  m_cells.resize(m_division > 0 ? static_cast<std::size_t>(m_division) * m_division : 1);
  return true;
}

void FieldHitInfoRect::ExitRect() {
  m_width = 0.0f;
  m_division = 0;
  m_margin = 0.0f;
  m_cells.assign(1, {});
}

void FieldHitInfoRect::Exit() {
  ExitRect();
  FieldHitInfo::Exit();
}

int FieldHitInfoRect::GetRectId(float x, float z) const {
  if (m_division == 0) return 0;
  const float u = m_width / 2.0f + x;
  const float v = m_width / 2.0f + z;
  if (!(u >= 0.0f && u < m_width && v >= 0.0f && v < m_width)) return -1;
  // With width 100 and division 4 a cell is 25 wide: x = 10, z = -30 gives u = 60, v = 20, column
  // 2, row 0 and cell 2.
  const float c = m_width / static_cast<float>(m_division);
  // Rounding just below the far edge must not step past the last cell.
  const int column = std::min(static_cast<int>(u / c), m_division - 1);
  const int row = std::min(static_cast<int>(v / c), m_division - 1);
  return column + m_division * row;
}

void FieldHitInfoRect::AddRectList(int column, int row, std::vector<int>* list) const {
  // Both axes need the check: at division 4, column -1 in row 1 would otherwise become 3, a cell
  // of row 0.
  if (column < 0 || column >= m_division || row < 0 || row >= m_division) return;
  list->push_back(column + row * m_division);
}

// Appends without clearing, so that nearCellsOf can gather three corners in one list. With width
// 100, division 4 and margin 5, x = z = -24 gives u = v = 26 and adds cells 5, 4, 0 and 1.
void FieldHitInfoRect::GetNearRectId(float x, float z, std::vector<int>* list) const {
  const int cell = GetRectId(x, z);
  if (cell < 0) return;
  if (m_division == 0) {
    list->push_back(0);
    return;
  }
  list->push_back(cell);
  const int column = cell % m_division;
  const int row = cell / m_division;
  const float c = m_width / static_cast<float>(m_division);
  const float m = m_margin;
  const float u = m_width / 2.0f + x;
  const float v = m_width / 2.0f + z;
  // -2 means no side neighbour; -1 cannot, since column 0 yields it and AddRectList then drops it.
  int side = -2;
  if (u < static_cast<float>(column) * c + m) {
    side = column - 1;
  } else if (u > static_cast<float>(column + 1) * c - m) {
    side = column + 1;
  }
  if (side != -2) {
    AddRectList(side, row, list);
    if (v < static_cast<float>(row) * c + m) {
      AddRectList(side, row - 1, list);
    } else if (v > static_cast<float>(row + 1) * c - m) {
      AddRectList(side, row + 1, list);
    }
  }
  if (v < static_cast<float>(row) * c + m) {
    AddRectList(column, row - 1, list);
  } else if (v > static_cast<float>(row + 1) * c - m) {
    AddRectList(column, row + 1, list);
  }
}

void FieldHitInfoRect::nearCellsOf(int prim, std::vector<int>* cells) const {
  cells->clear();
  for (int k = 0; k < 3; ++k) {
    const Vector3& p = m_vertices[m_prims[prim].vertex[k]].pos;
    GetNearRectId(p.x, p.z, cells);
  }
  // Corners can share cells, and unique removes only adjacent repeats, so the list is sorted
  // first. One entry per cell is what lets RemovePrim erase a single match.
  std::sort(cells->begin(), cells->end());
  cells->erase(std::unique(cells->begin(), cells->end()), cells->end());
}

int FieldHitInfoRect::AddPrim(const PrimData& data) {
  const int i = FieldHitInfo::AddPrim(data);
  if (i < 0) return i;
  std::vector<int> cells;
  nearCellsOf(i, &cells);
  for (int c : cells) m_cells[c].push_back(static_cast<uint16_t>(i));
  return i;
}

void FieldHitInfoRect::RemovePrim(int index) {
  // This has to come before the base call, which makes the key negative; a slot that is already
  // free skips the grid.
  if (m_prims[index].param.key >= 0) {
    std::vector<int> cells;
    nearCellsOf(index, &cells);
    for (int c : cells) {
      auto& list = m_cells[c];
      auto it = std::find(list.begin(), list.end(), static_cast<uint16_t>(index));
      if (it != list.end()) list.erase(it);
    }
  }
  FieldHitInfo::RemovePrim(index);
}

bool FieldHitInfoRect::SetupPrimList(const FieldHitAC& reader, const PrimParam& param, bool cameraFlag) {
  const auto refuse = [&] {
    ClearSlots();
    for (auto& c : m_cells) c.clear();
    return false;
  };
  if (!reader.IsValid() || reader.GetVertexNum() > GetVertexCapacity() || reader.GetPrimNum() > GetPrimCapacity() ||
      reader.GetRectDivision() != m_division) {
    return refuse();
  }
  ClearSlots();
  for (auto& c : m_cells) c.clear();
  for (int i = 0; i < reader.GetVertexNum(); ++i) {
    Vector3 v;
    reader.GetVertex(&v, i);
    // After ClearSlots the cursor starts at 0 and slots are taken in order, so vertex i lands in
    // slot i. A repeated position answers its earlier slot instead and the member is refused.
    if (AddVertex(v) != i) return refuse();
  }
  for (int i = 0; i < reader.GetPrimNum(); ++i) {
    FieldHitAC::PrimData f;
    reader.GetPrimData(&f, i);
    PrimData d;
    d.param = param;
    d.param.attr = static_cast<int16_t>(f.attr);
    d.param.flagA = cameraFlag && f.attr == 2 ? 1 : 0;
    for (int k = 0; k < 3; ++k) {
      d.vertex[k] = static_cast<uint16_t>(f.vertex[k]);
      // A vertex used by four corners goes from 1 to 5 here and back to 4 below; one used by none
      // ends at 0, a free slot.
      ++m_vertices[f.vertex[k]].count;
    }
    d.normal = Vector3(f.normal[0], f.normal[1], f.normal[2]);
    if (AddPrimBase(d) != i) return refuse();
  }
  // Each vertex now counts the corners that use it; the hold taken while adding it goes.
  for (int i = 0; i < reader.GetVertexNum(); ++i) RemoveVertex(i);
  const int cells = m_division > 0 ? m_division * m_division : 0;
  for (int c = 0; c < cells; ++c) {
    auto& list = m_cells[c];
    list.reserve(static_cast<std::size_t>(reader.GetRectPrimNum(c)));
    for (int j = 0; j < reader.GetRectPrimNum(c); ++j) list.push_back(static_cast<uint16_t>(reader.GetRectPrimData(c, j)));
  }
  return true;
}

// Looks only through the cells, so a primitive listed in none of them is not found.
bool FieldHitInfoRect::IsExistModelIdx(int key) const {
  for (const auto& list : m_cells) {
    for (uint16_t i : list) {
      if (i < m_prims.size() && m_prims[i].param.key >= 0 && m_prims[i].param.key == key) return true;
    }
  }
  return false;
}
