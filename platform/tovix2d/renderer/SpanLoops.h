// The kinds of a 2D triangle's spans and the loop drawn for each: the triangle's rows pick one
// per span (SpanLoops.cpp holds the loops, all in one unit with the sums they inline).
#pragma once

#include <cstdint>

#include "tovix2d/renderer/Texels.h"

namespace tovix2d::soft {

// What a span's pixels need, worked out once per span rather than per pixel: where the colour
// comes from (the texture at its size, filtered, or none), whether it is interpolated, flat or
// plain white, and which of the two over blends lays it on. Each kind gets a loop of its own;
// every kind does the same arithmetic as the general per-pixel path, so the bytes agree.
// ROW: filtered along one texel row (v the same over the span).
enum class SpanTexture { NONE, UNSCALED, FILTERED, UNIFORM, ROW };
enum class SpanColour { SHADED, FLAT, WHITE };

struct Span {
  const Sampler* tex = nullptr;
  const unsigned* flatColor = nullptr;
  float at[6] = {};
  const float* stepX = nullptr;
  // At the span's first pixel; the mask is null when nothing clips.
  const std::uint8_t* mask = nullptr;
  std::uint8_t* dest = nullptr;
  int count = 0;
  int texelX = 0;
  int texelY = 0;
  // Whether the span may take eight-pixel lanes (the renderer's setting and the CPU's).
  bool wide = false;
};

using SpanLoop = void (*)(Span&);
// The loop of a span kind, with the over blend for premultiplied or straight sources and with
// or without a coverage mask.
SpanLoop spanLoop(SpanTexture texture, SpanColour colour, bool premultiplied, bool masked);

}  // namespace tovix2d::soft
