/*
 * Provides value types for sizes and axis-aligned rectangles. A rectangle stores a corner and a
 * size, and its far edges are computed on demand; containment, intersection and union all work on
 * those edges and so expect width and height not to be negative.
 */
#pragma once

#include <algorithm>

#include "tovix2d/math/Vec2.h"

namespace tovix2d {

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
  // For sizes that went through arithmetic, since the == above compares the floats exactly.
  bool equals(const Size& o, float tolerance = 1e-5f) const {
    return Vec2(width, height).equals(Vec2(o.width, o.height), tolerance);
  }

  static const Size ZERO;
};

// Defined after the struct because a constexpr object needs its type to be complete; inline lets
// many sources include the header.
inline constexpr Size Size::ZERO{0.0f, 0.0f};

// Origin at the lower left; edges belong to the rectangle.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  constexpr float getMaxY() const { return origin.y + size.height; }

  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Tests for a gap on either axis. The comparisons are strict, so rectangles spanning x 0 to 10
  // and 10 to 20 intersect if their y ranges meet.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // An empty rectangle still counts as a point: joining (5, 5, 2, 2) with ZERO gives (0, 0, 7, 7).
  Rect unionWithRect(const Rect& r) const {
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
  }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

  static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace tovix2d
