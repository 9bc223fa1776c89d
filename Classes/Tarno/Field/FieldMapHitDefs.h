#pragma once

#include <cstdint>

// What map collision hands to the objects that walk on it.
namespace FieldMapHitDefs {

// The ground an object stands on, kept by the object between frames.
struct HIT_PRIM_ID {
  int32_t field = -1;       // primitive of the field list
  int32_t additional = -1;  // primitive of the additional list
  bool onAdditional = false;
};

}  // namespace FieldMapHitDefs
