// The corners of what is drawn: 2D corners in frame pixels, 3D ones in clip space and on screen,
// a mesh part's vertex layout, the clip at the near plane and the test for one flat colour.
#pragma once

#include <cmath>
#include <cstdint>

#include "tovix2d/3d/Bundle3DData.h"
#include "tovix2d/renderer/Renderer.h"

namespace tovix2d::soft {

// A corner in frame pixels (y down), with its colour and texture coordinate.
struct PixelVertex {
  float x, y;
  float c[4];
  float u, v;
};

// A corner of a 3D triangle in clip space, its attributes: u, v, then the lit colour.
struct ClipVertex {
  float x, y, z, w;
  float a[6];
};

// The same on screen: pixels, depth from 0 to 1, 1/w, and attributes divided by w.
struct ScreenVertex {
  float x, y, z, iw;
  float a[6];
};

// Where a mesh part's vertex attributes sit (see its constructor).
struct MeshLayout {
  int at[static_cast<int>(VertexAttrib::MAX)] = {};
  unsigned size[static_cast<int>(VertexAttrib::MAX)] = {};
  std::size_t stride = 0;
  std::size_t count = 0;
  bool ok = false;

  explicit MeshLayout(const RenderMesh& m);
  bool has(VertexAttrib k, unsigned n) const { return at[static_cast<int>(k)] >= 0 && size[static_cast<int>(k)] >= n; }
};

// A clip-space corner divided by its w: depth from 0 to 1, 1/w and the attributes over w
// (where it lands on screen is the pass's view's). Drawing and the digest of a mesh's colours
// both go through it, so both see the same floats.
inline void overW(const ClipVertex& v, ScreenVertex& s) {
  const float iw = 1.0f / v.w;
  s.z = (v.z * iw + 1.0f) * 0.5f;
  s.iw = iw;
  for (int q = 0; q < 6; ++q) s.a[q] = v.a[q] * iw;
}

// A triangle cut at the near plane (z = -w): up to four corners into `poly`, their count.
inline int nearClip(const ClipVertex (&in)[3], ClipVertex (&poly)[4]) {
  int n = 0;
  for (int k = 0; k < 3; ++k) {
    const ClipVertex& a = in[k];
    const ClipVertex& b = in[(k + 1) % 3];
    const float da = a.z + a.w;
    const float db = b.z + b.w;
    if (da >= 0.0f) poly[n++] = a;
    if ((da >= 0.0f) != (db >= 0.0f) && n < 4) {
      const float t = da / (da - db);
      ClipVertex& o = poly[n++];
      o.x = a.x + (b.x - a.x) * t;
      o.y = a.y + (b.y - a.y) * t;
      o.z = a.z + (b.z - a.z) * t;
      o.w = a.w + (b.w - a.w) * t;
      for (int q = 0; q < 6; ++q) o.a[q] = a.a[q] + (b.a[q] - a.a[q]) * t;
    }
  }
  return n;
}

// The colour channels a mesh triangle gives every pixel inside, where its corners leave no
// doubt. A pixel's channel is (sum of l_i * a_i) / (sum of l_i * iw_i) with a_i = c_i * iw_i,
// weights l_i >= 0 and iw_i > 0: a mean of the corners' c_i. Its float sums and quotient stay
// within 1e-6 of it (all c_i of one sign, and 1/w at the pixel from 1e-30 to 1e30, far from
// overflow and underflow), and the slack is wider: if both ends of the range round to one
// byte, every pixel's value does.
inline bool flatColour(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, unsigned (&channel)[4]) {
  const ScreenVertex* corners[3] = {&a, &b, &c};
  for (const ScreenVertex* v : corners) {
    if (!(v->iw > 0.0f) || !std::isfinite(v->iw)) return false;
  }
  const auto byte = [](double x) {
    const float f = static_cast<float>(x);
    return static_cast<unsigned>(std::clamp(f, 0.0f, 255.0f) + 0.5f);
  };
  for (int q = 0; q < 4; ++q) {
    double lo = 0.0;
    double hi = 0.0;
    for (int k = 0; k < 3; ++k) {
      const float f = corners[k]->a[2 + q];
      if (!std::isfinite(f)) return false;
      const double r = static_cast<double>(f) / static_cast<double>(corners[k]->iw);
      lo = k == 0 ? r : std::min(lo, r);
      hi = k == 0 ? r : std::max(hi, r);
    }
    if (hi <= 0.0) {
      // Terms of one sign: the sum is never above 0, clamped to 0.
      channel[q] = 0;
      continue;
    }
    if (lo < 0.0 || hi > 1e4) return false;
    const double slack = 1e-5 * std::max(1.0, hi);
    const unsigned low = byte(lo - slack);
    if (low != byte(hi + slack)) return false;
    channel[q] = low;
  }
  return true;
}

}  // namespace tovix2d::soft
