#pragma once

#include "Tarno/Field/FBXPosDataFormat.h"

class FieldFloorData;

// What the placement data needs of the field core (its resource manager, demo flag and floor
// data) and of the key in use; the field fills it, so the placement data includes neither.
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
  // The floor data of the current map (its cell grid numbers the placement points); may be none.
  virtual const FieldFloorData* GetFloorData() const = 0;
};
