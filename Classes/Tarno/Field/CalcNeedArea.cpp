/*
 * Works out which cells of a floor's square grid matter to a position or to a move between two
 * cells. Cells are numbered row by row, so id = row * n + column, and -1 stands for no cell. The
 * first class turns a position into an area and a quarter, adjusts the quarter and derives four
 * block ids from the pair. The second compares the neighbourhoods of two areas and keeps the
 * differences.
 */
#include "Tarno/Field/CalcNeedArea.h"

#include <algorithm>
#include <climits>

#include "Tarno/Field/FieldFloorData.h"

namespace {

int GridOf(const FieldFloorData* floor) { return floor != nullptr ? std::max(floor->GetCommonInfo().cellCount, 0) : 0; }

}  // namespace

int CalcNeedAreaForSplit4::GridSize() const { return GridOf(m_floor); }

void CalcNeedAreaForSplit4::Init(const Vop::Mobile::Vector3& pos, float angle) {
  if (m_floor == nullptr) return;
  // The quarter is adjusted before the block is built, because the block ids follow from it. A
  // negative index gives quarter -1, and SetupSplitIdTolAreaId then leaves the ids as they were.
  int area = m_floor->PosToIndex(pos.x, pos.z);
  int split = area >= 0 ? m_floor->GetSplitAreaNo(pos, m_floor->GetAreaCenterPos(area), angle) : -1;
  AdjustAreaIdAndAplitNo(&split, &area);
  m_areaId = area;
  m_splitNo = split;
  SetupSplitIdTolAreaId(split, area);
  m_initialised = true;
}

void CalcNeedAreaForSplit4::AdjustAreaIdAndAplitNo(int* split, int* area) const {
  const int n = GridSize();
  if (split == nullptr || area == nullptr || n <= 0 || *area < 0) return;
  const int a = *area;
  int& s = *split;
  if (a == 0) {
    if (s == 3) s = 0;
    return;
  }
  if (a == n - 1) {
    if (s == 2) s = 1;
    return;
  }
  if (a == n * (n - 1)) {
    if (s == 1) s = 2;
    return;
  }
  if (a == n * n - 1) {
    if (s == 0) s = 3;
    return;
  }
  // Bit 0 of the quarter takes the block one column back and bit 1 one row back; along an edge the
  // bit that would leave the grid is flipped. With n = 4, area 2 lies in row 0, so quarter 3
  // becomes 1 and the block is 1, 2, 5, 6.
  const int r = a / n;
  const int c = a % n;
  if (r == 0) {
    if (s == 2 || s == 3) s -= 2;
  } else if (r == n - 1) {
    if (s == 0 || s == 1) s += 2;
  } else if (c == 0) {
    if (s == 1 || s == 3) s -= 1;
  } else if (c == n - 1) {
    if (s == 0 || s == 2) s += 1;
  }
}

void CalcNeedAreaForSplit4::SetupSplitIdTolAreaId(int split, int area) {
  static const int kOffsets[4][4][2] = {
      {{0, 1}, {0, 0}, {1, 1}, {1, 0}},
      {{0, -1}, {0, 0}, {1, -1}, {1, 0}},
      {{-1, 0}, {-1, 1}, {0, 0}, {0, 1}},
      {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}},
  };
  const int n = GridSize();
  if (split < 0 || split > 3 || n <= 0) return;
  const int r = std::clamp(area / n, 0, n - 1);
  const int c = std::clamp(area % n, 0, n - 1);
  for (int i = 0; i < 4; ++i) {
    const int rr = r + kOffsets[split][i][0];
    const int cc = c + kOffsets[split][i][1];
    // Row and column are tested separately, since a column of n would otherwise yield the id of
    // the next row's first cell.
    m_blockIds[i] = rr >= 0 && rr < n && cc >= 0 && cc < n ? rr * n + cc : -1;
  }
}

void CalcNeedAreaForSplit4::InitList() {
  m_list.clear();
  // Without a floor the count is 0, so the loop never touches the null pointer.
  const int count = GridSize() * GridSize();
  for (int area = 0; area < count; ++area) {
    if (m_floor->IsAreaParts(1, area)) m_list.push_back(DataInfo{area, 1});
  }
}

// The smallest id in the block, or INT_MAX when all four are -1; a caller must rule that value out
// before using it as an index.
int CalcNeedAreaForSplit4::GetLodAreaId() const {
  int best = m_blockIds[0] >= 0 ? m_blockIds[0] : INT_MAX;
  for (int i = 1; i < 4; ++i) {
    if (m_blockIds[i] >= 0) best = std::min(best, m_blockIds[i]);
  }
  return best;
}

int CalcNeedAreaForSplit4::GetSplitNoToExistAreaModelId(int i) const {
  if (i < 0 || i > 3 || m_blockIds[i] < 0 || m_floor == nullptr) return -1;
  return m_floor->IsAreaParts(1, m_blockIds[i]) ? m_blockIds[i] : -1;
}

int CalcNeedAreaForSplit4::GetExistLodAreaModelId(int area, int lod) const {
  return m_floor != nullptr && m_floor->IsAreaParts(lod, area) ? area : -1;
}

int CalcNeedArea::GridSize() const { return GridOf(m_floor); }

// Going from area 5 to 6 on a 4 x 4 grid adds 3, 7 and 11 and removes 0, 4 and 8.
void CalcNeedArea::Init(int a, int b) {
  m_aroundA.clear();
  m_aroundB.clear();
  m_added.clear();
  m_removed.clear();
  MakeAreaIdList(&m_aroundA, a);
  MakeAreaIdList(&m_aroundB, b);
  MakePickupList(&m_added, m_aroundB, m_aroundA);
  MakePickupList(&m_removed, m_aroundA, m_aroundB);
  m_initialised = true;
}

void CalcNeedArea::MakeAreaIdList(std::vector<int>* list, int area) const {
  const int n = GridSize();
  // An empty grid also returns here, before n is used as a divisor.
  if (list == nullptr || area < 0 || area >= AreaCount()) return;
  const int row = std::clamp(area / n, 0, n - 1);
  const int col = std::clamp(area % n, 0, n - 1);
  for (int r = row - 1; r <= row + 1; ++r) {
    for (int c = col - 1; c <= col + 1; ++c) {
      if (r >= 0 && r < n && c >= 0 && c < n) CheckPush(list, r * n + c);
    }
  }
}

void CalcNeedArea::CheckPush(std::vector<int>* list, int id) const {
  if (id >= 0 && id < AreaCount()) list->push_back(id);
}

void CalcNeedArea::MakePickupList(std::vector<int>* out, const std::vector<int>& from,
                                  const std::vector<int>& exclude) {
  for (int id : from) {
    if (std::find(exclude.begin(), exclude.end(), id) == exclude.end()) out->push_back(id);
  }
}
