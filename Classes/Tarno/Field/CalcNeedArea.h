#pragma once

#include <string>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/AreaModelResMap.h"

class FieldFloorData;

// Which area models of a floor's n x n grid are needed, and which area-model resources are held.

// The 2 x 2 block of areas around a position: the area it lies in and the neighbours on the side
// of the quarter it lies in.
class CalcNeedAreaForSplit4 {
public:
  struct DataInfo {
    int area;
    int lod;
  };

  explicit CalcNeedAreaForSplit4(const FieldFloorData* floor) : m_floor(floor) {}

  void Init(const Vop::Mobile::Vector3& pos, float angle);
  // Turns the quarter so that the block stays inside the grid; the area is not changed.
  void AdjustAreaIdAndAplitNo(int* split, int* area) const;
  void SetupSplitIdTolAreaId(int split, int area);
  void InitList();
  int GetLodAreaId() const;
  int GetSplitNoToExistAreaModelId(int i) const;
  int GetExistLodAreaModelId(int area, int lod) const;

  bool IsInitialised() const { return m_initialised; }
  const int* GetBlockIds() const { return m_blockIds; }
  int GetSplitNo() const { return m_splitNo; }
  int GetAreaId() const { return m_areaId; }
  const std::vector<DataInfo>& GetList() const { return m_list; }

private:
  int GridSize() const;

  const FieldFloorData* m_floor;
  bool m_initialised = false;
  int m_blockIds[4] = {-1, -1, -1, -1};
  int m_splitNo = -1;
  int m_areaId = -1;
  std::vector<DataInfo> m_list;
};

// The areas around two areas: those that come into the 3 x 3 neighbourhood and those that leave.
class CalcNeedArea {
public:
  explicit CalcNeedArea(const FieldFloorData* floor) : m_floor(floor) {}

  void Init(int a, int b);
  void MakeAreaIdList(std::vector<int>* list, int area) const;
  void CheckPush(std::vector<int>* list, int id) const;
  static void MakePickupList(std::vector<int>* out, const std::vector<int>& from, const std::vector<int>& exclude);

  const std::vector<int>& GetAddedList() const { return m_added; }
  const std::vector<int>& GetRemovedList() const { return m_removed; }
  bool IsInitialised() const { return m_initialised; }

private:
  int GridSize() const;
  int AreaCount() const { return GridSize() * GridSize(); }

  std::vector<int> m_aroundA;
  std::vector<int> m_aroundB;
  std::vector<int> m_added;
  std::vector<int> m_removed;
  const FieldFloorData* m_floor;
  bool m_initialised = false;
};
