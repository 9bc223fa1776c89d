#pragma once

#include "Tarno/Field/FBXPosDataFormat.h"

// What the placement data needs of the field core (its resource manager and demo flag), of the
// key in use and of the floor grid, until those areas are built: kept here until they exist.
class FieldPlacementSource {
public:
  virtual ~FieldPlacementSource() = default;
  // The named member of the map's loaded floor archive; an empty member when absent.
  virtual FBXPosDataFormat::FILE_FORMAT FindFloorMember(const char* name) const = 0;
  // The field's key is in use and is not a scenario key.
  virtual bool IsKeyMode() const = 0;
  // The key calculator's section of the map.
  virtual int GetUseMapSectionNo() const = 0;
  // The field runs its demo.
  virtual bool IsDemo() const = 0;
  // The floor cell number of a position, -1 outside the grid.
  virtual int PosToIndex(float x, float z) const = 0;
};
