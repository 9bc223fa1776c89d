#pragma once

#include <cstdint>
#include <vector>

#include "Tarno/Field/FieldHitInfo.h"

class FieldHitAC;

// A collision store with a square cell grid over the x/z plane that lists, per cell, the
// primitives lying in it or within the margin of its border. With division 0 every position is
// in the one cell 0.
class FieldHitInfoRect : public FieldHitInfo {
public:
  FieldHitInfoRect();
  ~FieldHitInfoRect() override;

  void Exit() override;
  int AddPrim(const PrimData& data) override;
  void RemovePrim(int index) override;
  virtual bool InitRect(float width, int division, float margin);
  virtual void ExitRect();

  int GetRectId(float x, float z) const;
  void GetNearRectId(float x, float z, std::vector<int>* list) const;
  void AddRectList(int column, int row, std::vector<int>* list) const;
  // Fills the freshly initialised store from a hit data member: its vertices and primitives land
  // in the slots of their file index and the cell lists are the member's. A member that is
  // refused, holds more than the pools, repeats a vertex or has another division than the grid
  // leaves the store empty and answers false.
  bool SetupPrimList(const FieldHitAC& reader, const PrimParam& param, bool cameraFlag);
  bool IsExistModelIdx(int key) const;

  int GetDivision() const { return m_division; }
  float GetWidth() const { return m_width; }
  const std::vector<uint16_t>& Cell(int cell) const { return m_cells[cell]; }

private:
  void nearCellsOf(int prim, std::vector<int>* cells) const;

  std::vector<std::vector<uint16_t>> m_cells;
  float m_width = 0.0f;
  int32_t m_division = 0;
  float m_margin = 0.0f;
};
