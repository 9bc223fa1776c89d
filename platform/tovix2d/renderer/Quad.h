#pragma once

#include "tovix2d/base/Color.h"
#include "tovix2d/math/Vec3.h"

namespace tovix2d {

// A texture coordinate (u to the right, v downwards in the image).
struct Tex2F {
  float u = 0.0f;
  float v = 0.0f;

  constexpr Tex2F() = default;
  constexpr Tex2F(float uu, float vv) : u(uu), v(vv) {}
  constexpr bool operator==(const Tex2F& o) const { return u == o.u && v == o.v; }
  constexpr bool operator!=(const Tex2F& o) const { return !(*this == o); }
};

// One vertex of a sprite: position, colour and texture coordinate.
struct V3F_C4B_T2F {
  Vec3 vertices;
  Color4B colors;
  Tex2F texCoords;
};

// The four corners of a sprite quad in the engine's order.
struct V3F_C4B_T2F_Quad {
  V3F_C4B_T2F tl;
  V3F_C4B_T2F bl;
  V3F_C4B_T2F tr;
  V3F_C4B_T2F br;
};

}  // namespace tovix2d
