// Texel fetches: a picture's texels by the pixel, by rows and in lanes, clamped or wrapped, and
// the checks that a span reads one plain texel, over the sums of PixelLanes.h. The fetches the
// span and mesh loops call are forced inline, as those loops are in files of their own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "tovix2d/renderer/PixelLanes.h"
#include "tovix2d/renderer/PngImage.h"

namespace tovix2d::soft {

// GL texture parameters the drawing reads.
constexpr unsigned kNearest = 0x2600;
constexpr unsigned kRepeat = 0x2901;

// Row y of a picture kept bottom row first (a drawn target, read as GL reads it) is its row
// h - 1 - y.
inline const std::uint8_t* texel(const Image& image, bool flipped, int x, int y) {
  return image.at(x, flipped ? image.height - 1 - y : y);
}

// A picture's pixels as plain values, so a loop writing bytes elsewhere need not read them
// again after every store.
struct Texels {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  bool flipped = false;
  bool nearest = false;

  const std::uint8_t* at(int x, int y) const {
    const int row = flipped ? height - 1 - y : y;
    return pixels + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }

  // The nearest texel of (u, v) in 24.8 texels of the picture; the edges repeat outwards.
  std::uint32_t nearestTexel(int tx, int ty) const {
    return load32(at(std::clamp((tx + 128) >> 8, 0, width - 1), std::clamp((ty + 128) >> 8, 0, height - 1)));
  }

  // The four texels a bilinear fetch of (u, v) weighs: upper left, upper right, lower left, lower right.
  void corners(int tx, int ty, std::uint32_t& c00, std::uint32_t& c10, std::uint32_t& c01, std::uint32_t& c11) const {
    const int w = width;
    const int h = height;
    const int ix = tx >> 8;
    const int iy = ty >> 8;
    const std::uint8_t* p00;
    const std::uint8_t* p10;
    const std::uint8_t* p01;
    const std::uint8_t* p11;
    if (ix >= 0 && iy >= 0 && ix + 1 < w && iy + 1 < h) {
      p00 = at(ix, iy);
      p10 = p00 + 4;
      const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(w) * 4;
      p01 = flipped ? p00 - row : p00 + row;
      p11 = p01 + 4;
    } else {
      const int x0 = std::clamp(ix, 0, w - 1);
      const int x1 = std::clamp(ix + 1, 0, w - 1);
      const int y0 = std::clamp(iy, 0, h - 1);
      const int y1 = std::clamp(iy + 1, 0, h - 1);
      p00 = at(x0, y0);
      p10 = at(x1, y0);
      p01 = at(x0, y1);
      p11 = at(x1, y1);
    }
    c00 = load32(p00);
    c10 = load32(p10);
    c01 = load32(p01);
    c11 = load32(p11);
  }

  // (u, v) in 24.8 texels of the picture; the edges repeat outwards. The lanes' lerps or the
  // packed words' (the same bytes).
  template <bool kLanes = false>
  std::uint32_t fetch(int tx, int ty) const {
    if (nearest) return nearestTexel(tx, ty);
    const unsigned fx = static_cast<unsigned>(tx & 255);
    const unsigned fy = static_cast<unsigned>(ty & 255);
    std::uint32_t p00, p10, p01, p11;
    corners(tx, ty, p00, p10, p01, p11);
    if constexpr (kLanes) return bilerp32(p00, p10, p01, p11, fx, fy);
    return lerp32(lerp32(p00, p10, fx), lerp32(p01, p11, fx), fy);
  }

#if defined(__SSE2__)
  // Four fetch<true>s side by side: the texels gathered one by one, their lerps in lanes.
  __attribute__((always_inline)) __m128i fetch4(const int (&tx)[4], const int (&ty)[4]) const {
    alignas(16) std::uint32_t p[4][4];
    if (nearest) {
      for (int k = 0; k < 4; ++k) p[0][k] = nearestTexel(tx[k], ty[k]);
      return _mm_load_si128(reinterpret_cast<const __m128i*>(p[0]));
    }
    for (int k = 0; k < 4; ++k) corners(tx[k], ty[k], p[0][k], p[1][k], p[2][k], p[3][k]);
    const __m128i p00 = _mm_load_si128(reinterpret_cast<const __m128i*>(p[0]));
    const __m128i p10 = _mm_load_si128(reinterpret_cast<const __m128i*>(p[1]));
    const __m128i p01 = _mm_load_si128(reinterpret_cast<const __m128i*>(p[2]));
    const __m128i p11 = _mm_load_si128(reinterpret_cast<const __m128i*>(p[3]));
    if (allEqualLanes(p00, p10, p01, p11)) return p00;
    const __m128i low = _mm_set1_epi32(255);
    __m128i fxLow, fxHigh, fyLow, fyHigh;
    weightLanes(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tx)), low), fxLow, fxHigh);
    weightLanes(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ty)), low), fyLow, fyHigh);
    return lerpLanes(lerpLanes(p00, p10, fxLow, fxHigh), lerpLanes(p01, p11, fxLow, fxHigh), fyLow, fyHigh);
  }
#endif
};

#if defined(__SSE2__)
// Whether the texels of four u (1/256 texels) from texel `first` on rise by none or one from
// pixel to pixel, none of them or their right neighbours past the row's last texel: the three
// rises as bits (bit k set where pixel k + 1 is one texel on), or -1.
inline int risingTexels(const int (&tx)[4], int first, int width) {
  if (first < 0 || first + 4 >= width) return -1;
  int shape = 0;
  for (int k = 1; k < 4; ++k) {
    const int rise = (tx[k] >> 8) - (tx[k - 1] >> 8);
    if (rise < 0 || rise > 1) return -1;
    shape |= rise << (k - 1);
  }
  return shape;
}

// The four texels of a rising shape (risingTexels) out of the four read from the first one.
__attribute__((always_inline)) inline __m128i pickTexels(__m128i texels, int shape) {
  switch (shape) {
    case 0: return _mm_shuffle_epi32(texels, _MM_SHUFFLE(0, 0, 0, 0));
    case 1: return _mm_shuffle_epi32(texels, _MM_SHUFFLE(1, 1, 1, 0));
    case 2: return _mm_shuffle_epi32(texels, _MM_SHUFFLE(1, 1, 0, 0));
    case 3: return _mm_shuffle_epi32(texels, _MM_SHUFFLE(2, 2, 1, 0));
    case 4: return _mm_shuffle_epi32(texels, _MM_SHUFFLE(1, 0, 0, 0));
    case 5: return _mm_shuffle_epi32(texels, _MM_SHUFFLE(2, 1, 1, 0));
    case 6: return _mm_shuffle_epi32(texels, _MM_SHUFFLE(2, 1, 0, 0));
    default: return _mm_shuffle_epi32(texels, _MM_SHUFFLE(3, 2, 1, 0));
  }
}
#endif

// One texel row of a picture as a span that keeps its v reads it: fetch(tx) gives the bytes of
// Texels::fetch<true>(tx, ty) with the rows and their weight found once.
struct TexelRow {
  const std::uint8_t* row0 = nullptr;
  const std::uint8_t* row1 = nullptr;
  int width = 0;
  unsigned fy = 0;
  bool nearest = false;

  TexelRow() = default;
  __attribute__((always_inline)) TexelRow(const Texels& t, int ty) : width(t.width), nearest(t.nearest) {
    if (nearest) {
      row0 = t.at(0, std::clamp((ty + 128) >> 8, 0, t.height - 1));
      return;
    }
    const int iy = ty >> 8;
    fy = static_cast<unsigned>(ty & 255);
    row0 = t.at(0, std::clamp(iy, 0, t.height - 1));
    row1 = t.at(0, std::clamp(iy + 1, 0, t.height - 1));
  }

  __attribute__((always_inline)) std::uint32_t fetch(int tx) const {
    if (nearest) return load32(row0 + static_cast<std::size_t>(std::clamp((tx + 128) >> 8, 0, width - 1)) * 4);
    const int ix = tx >> 8;
    const std::size_t x0 = static_cast<std::size_t>(std::clamp(ix, 0, width - 1)) * 4;
    const std::size_t x1 = static_cast<std::size_t>(std::clamp(ix + 1, 0, width - 1)) * 4;
    const std::uint32_t p00 = load32(row0 + x0);
    const std::uint32_t p10 = load32(row0 + x1);
    // On a texel row's centre the lower row weighs nothing: the upper one's lerp is the answer.
    if (fy == 0) return p00 == p10 ? p00 : lerp32(p00, p10, static_cast<unsigned>(tx & 255));
    const std::uint32_t p01 = load32(row1 + x0);
    const std::uint32_t p11 = load32(row1 + x1);
    // Weights over equal texels give that texel (a * (256 - f) + a * f is a * 256): plain areas
    // (a window's middle, a blurred sky) need no lerps.
    if (p00 == p10 && p01 == p11 && p00 == p01) return p00;
    return bilerp32(p00, p10, p01, p11, static_cast<unsigned>(tx & 255), fy);
  }

#if defined(__SSE2__)
  // Four fetches side by side, with the same shortcuts: the texels gathered, their lerps in
  // lanes (lerp32's bytes, and bilerp32's). Inlined into the span loops, whose stores it would
  // otherwise wait on through a call every four pixels.
  __attribute__((always_inline)) __m128i fetch4(const int (&tx)[4]) const {
    alignas(16) std::uint32_t p[4][4];
    if (nearest) {
      for (int k = 0; k < 4; ++k) {
        p[0][k] = load32(row0 + static_cast<std::size_t>(std::clamp((tx[k] + 128) >> 8, 0, width - 1)) * 4);
      }
      return _mm_load_si128(reinterpret_cast<const __m128i*>(p[0]));
    }
    // Four texels that rise by none or one a pixel inside the row (a picture drawn larger) are
    // picked out of the four from the first one, read in one go with their right neighbours;
    // one after another (a picture drawn near its size), they are the four read.
    const int first = tx[0] >> 8;
    const int rising = risingTexels(tx, first, width);
    const bool along = rising == 7;
    std::size_t x0[4], x1[4];
    // All four on their texels' centres across (a picture drawn at its width): the right
    // neighbours weigh nothing, and each lerp across gives its left texel back.
    const __m128i fractions = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tx)), _mm_set1_epi32(255));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(fractions, _mm_setzero_si128())) == 0xFFFF) {
      const auto gather = [&](const std::uint8_t* texels) {
        if (along) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + static_cast<std::size_t>(first) * 4));
        for (int k = 0; k < 4; ++k) p[0][k] = load32(texels + static_cast<std::size_t>(std::clamp(tx[k] >> 8, 0, width - 1)) * 4);
        return _mm_load_si128(reinterpret_cast<const __m128i*>(p[0]));
      };
      const __m128i upper = gather(row0);
      if (fy == 0) return upper;
      const __m128i lower = gather(row1);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(upper, lower)) == 0xFFFF) return upper;
      const __m128i f = _mm_set1_epi16(static_cast<short>(fy));
      return lerpLanes(upper, lower, f, f);
    }
    // Every other texel inside the row (a picture drawn at half its size): the eight from the
    // first one read in one go, the even ones weighed against the odd ones.
    const bool halved = rising < 0 && first >= 0 && first + 8 <= width && (tx[1] >> 8) == first + 2 &&
                        (tx[2] >> 8) == first + 4 && (tx[3] >> 8) == first + 6;
    const auto evens = [](const std::uint8_t* texels, __m128i& even, __m128i& odd) {
      const __m128 low = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels)));
      const __m128 high = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + 16)));
      even = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
      odd = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
    };
    __m128i p00, p10;
    if (along) {
      x0[0] = static_cast<std::size_t>(first) * 4;
      p00 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + x0[0]));
      p10 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + x0[0] + 4));
    } else if (halved) {
      x0[0] = static_cast<std::size_t>(first) * 4;
      evens(row0 + x0[0], p00, p10);
    } else if (rising >= 0) {
      x0[0] = static_cast<std::size_t>(first) * 4;
      p00 = pickTexels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + x0[0])), rising);
      p10 = pickTexels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + x0[0] + 4)), rising);
    } else {
      for (int k = 0; k < 4; ++k) {
        const int ix = tx[k] >> 8;
        x0[k] = static_cast<std::size_t>(std::clamp(ix, 0, width - 1)) * 4;
        x1[k] = static_cast<std::size_t>(std::clamp(ix + 1, 0, width - 1)) * 4;
        p[0][k] = load32(row0 + x0[k]);
        p[1][k] = load32(row0 + x1[k]);
      }
      p00 = _mm_load_si128(reinterpret_cast<const __m128i*>(p[0]));
      p10 = _mm_load_si128(reinterpret_cast<const __m128i*>(p[1]));
    }
    __m128i fxLow, fxHigh;
    const auto weights = [&] {
      weightLanes(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tx)), _mm_set1_epi32(255)), fxLow, fxHigh);
    };
    if (fy == 0) {
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(p00, p10)) == 0xFFFF) return p00;
      weights();
      return lerpLanes(p00, p10, fxLow, fxHigh);
    }
    __m128i p01, p11;
    if (along) {
      p01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + x0[0]));
      p11 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + x0[0] + 4));
    } else if (halved) {
      evens(row1 + x0[0], p01, p11);
    } else if (rising >= 0) {
      p01 = pickTexels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + x0[0])), rising);
      p11 = pickTexels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + x0[0] + 4)), rising);
    } else {
      for (int k = 0; k < 4; ++k) {
        p[2][k] = load32(row1 + x0[k]);
        p[3][k] = load32(row1 + x1[k]);
      }
      p01 = _mm_load_si128(reinterpret_cast<const __m128i*>(p[2]));
      p11 = _mm_load_si128(reinterpret_cast<const __m128i*>(p[3]));
    }
    if (allEqualLanes(p00, p10, p01, p11)) return p00;
    weights();
    const __m128i f = _mm_set1_epi16(static_cast<short>(fy));
    return lerpLanes(lerpLanes(p00, p10, fxLow, fxHigh), lerpLanes(p01, p11, fxLow, fxHigh), f, f);
  }
#endif
};

struct Sampler {
  const Image* image = nullptr;
  bool nearest = false;
  bool flipped = false;
  // Every texel the same: any fetch, filtered or not, gives this one.
  bool uniform = false;
  std::uint32_t uniformTexel = 0;

  Texels texels() const { return Texels{image->pixels.data(), image->width, image->height, flipped, nearest}; }
  std::uint32_t fetch(int tx, int ty) const { return texels().fetch(tx, ty); }
};

// Whether x (within an int) is a whole number of texels in 1/256 texels: a multiple of 256.
inline bool wholeTexel(float x) {
  const int whole = static_cast<int>(x);
  return static_cast<float>(whole) == x && (whole & 255) == 0;
}

// Whether all n texels from p are t, in lanes where the machine has them.
inline bool allTexels(const std::uint8_t* p, int n, std::uint32_t t) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi32(static_cast<int>(t));
  // Sixteen a step, one test for the four compares: a plain row is read through without waiting
  // on each.
  for (; x + 16 <= n; x += 16) {
    const auto same = [&](int k) {
      const __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + static_cast<std::size_t>(x + k) * 4));
      return _mm_cmpeq_epi32(got, want);
    };
    const __m128i all = _mm_and_si128(_mm_and_si128(same(0), same(4)), _mm_and_si128(same(8), same(12)));
    if (_mm_movemask_epi8(all) != 0xFFFF) return false;
  }
  for (; x + 4 <= n; x += 4) {
    const __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + static_cast<std::size_t>(x) * 4));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(got, want)) != 0xFFFF) return false;
  }
#endif
  for (; x < n; ++x) {
    if (load32(p + static_cast<std::size_t>(x) * 4) != t) return false;
  }
  return true;
}

// Whether every texel a span along one texel row reads is the same one (a stretched plain
// middle): its fetches, filtered or not, all give that texel. u runs from u0 by step over
// count pixels (1/256 texels, as the span keeps them); the reach is widened by what the float
// sums of the stepped u and their rounding to whole units may drift.
// The texels a span's check read last, plain or not: the rows of a stretched sprite read the
// same texel rows again and again, so a reach within a plain one, or around one that is not,
// needs no new look.
struct PlainSeen {
  const std::uint8_t* rows[2] = {nullptr, nullptr};
  int lo = 0;
  int hi = -1;
  bool plain = false;
  std::uint32_t texel = 0;
};
__attribute__((always_inline)) inline bool plainRow(const Sampler& tex, float u0, float step, int count, float v, std::uint32_t& texel, PlainSeen& seen) {
  const double first = u0;
  const double last = first + static_cast<double>(step) * (count - 1);
  const double reach = std::max({std::fabs(first), std::fabs(last), static_cast<double>(std::fabs(v))});
  if (!(reach < 16777216.0)) return false;
  const int w = tex.image->width;
  const double slack = (reach + 65536.0 + std::fabs(step)) * 0x1p-23 * (count + 1) + 2.0;
  // floor, by the int: the values are well within one (the reach is), and the build's lanes have
  // no rounding instruction to do it inline.
  const auto floorOf = [](double x) {
    const int whole = static_cast<int>(x);
    return whole - (static_cast<double>(whole) > x ? 1 : 0);
  };
  const int lo = std::clamp(floorOf((std::min(first, last) - slack) / 256.0), 0, w - 1);
  const int hi = std::clamp(floorOf((std::max(first, last) + slack) / 256.0) + 1, 0, w - 1);
  // A span drawn smaller than its texels would read more here than it draws: not worth it.
  if (hi - lo > count + 2) return false;
  const TexelRow row(tex.texels(), static_cast<int>(v + 65536.0f) - 65536);
  const std::uint8_t* rows[2] = {row.row0, tex.nearest || row.fy == 0 ? row.row0 : row.row1};
  if (seen.rows[0] == rows[0] && seen.rows[1] == rows[1]) {
    if (seen.plain && lo >= seen.lo && hi <= seen.hi) {
      texel = seen.texel;
      return true;
    }
    if (!seen.plain && lo <= seen.lo && hi >= seen.hi) return false;
  }
  // A row the check before found plain (one of its two) is known to be so over where the two
  // reaches meet: only what lies past that is read. The upper row within it (the lower one of
  // the span before, as a picture drawn near its size steps down one texel row a pixel row)
  // needs no look at all.
  const int seenLo = seen.lo;
  const int seenHi = seen.hi;
  const bool meets = seen.plain && lo <= seenHi && hi >= seenLo;
  const auto known = [&](const std::uint8_t* r) { return meets && (r == seen.rows[0] || r == seen.rows[1]); };
  const bool upperKnown = known(rows[0]);
  if (!(upperKnown && lo >= seenLo && hi <= seenHi)) {
    // The texels under the first and last pixels lie within the reach: most rows that are not
    // plain differ there already.
    const auto under = [&](double u) {
      const int whole = static_cast<int>(u);
      return std::clamp((whole - (static_cast<double>(whole) > u ? 1 : 0)) >> 8, 0, w - 1);
    };
    if (load32(row.row0 + static_cast<std::size_t>(under(first)) * 4) !=
        load32(row.row0 + static_cast<std::size_t>(under(last)) * 4)) {
      return false;
    }
  }
  const auto note = [&](bool plain, std::uint32_t t) {
    seen.rows[0] = rows[0];
    seen.rows[1] = rows[1];
    seen.lo = lo;
    seen.hi = hi;
    seen.plain = plain;
    seen.texel = t;
    return plain;
  };
  const std::uint32_t t = upperKnown ? seen.texel : load32(rows[0] + static_cast<std::size_t>(lo) * 4);
  const int to = rows[1] == rows[0] ? 1 : 2;
  // The far ends first: most rows that are not plain differ there.
  for (int k = 0; k < to; ++k) {
    const std::uint8_t* r = rows[k];
    if (known(r)) {
      // Plain in another texel where the reaches meet.
      if (seen.texel != t) return note(false, 0);
    } else if (load32(r + static_cast<std::size_t>(lo) * 4) != t || load32(r + static_cast<std::size_t>(hi) * 4) != t) {
      return note(false, 0);
    }
  }
  for (int k = 0; k < to; ++k) {
    const std::uint8_t* r = rows[k];
    if (!known(r)) {
      if (!allTexels(r + static_cast<std::size_t>(lo) * 4, hi - lo + 1, t)) return note(false, 0);
      continue;
    }
    if (lo < seenLo && !allTexels(r + static_cast<std::size_t>(lo) * 4, seenLo - lo, t)) return note(false, 0);
    if (hi > seenHi && !allTexels(r + static_cast<std::size_t>(seenHi + 1) * 4, hi - seenHi, t)) return note(false, 0);
  }
  texel = t;
  return note(true, t);
}

// A texel index on a side of n texels, clamped or repeated. A side that is a power of two (most
// textures) repeats by a mask, the same as the modulo.
inline int wrapTexel(int i, int n, bool repeat) {
  if (!repeat) return std::clamp(i, 0, n - 1);
  if ((n & (n - 1)) == 0) return i & (n - 1);
  // Inside the picture (most fetches) no division is needed.
  if (i >= 0) return i < n ? i : i % n;
  return ((i % n) + n) % n;
}

// Bilinear (or nearest) with the texture's wrap, (u, v) in texels, centres at .5.
template <bool kLanes = false>
__attribute__((always_inline)) inline std::uint32_t sampleWrapped(const Texels& image, bool repeatS, bool repeatT, float u, float v) {
  const int w = image.width;
  const int h = image.height;
  if (image.nearest) {
    const int x = wrapTexel(static_cast<int>(std::floor(u)), w, repeatS);
    const int y = wrapTexel(static_cast<int>(std::floor(v)), h, repeatT);
    return load32(image.at(x, y));
  }
  const float fu = u - 0.5f;
  const float fv = v - 0.5f;
  const float flu = std::floor(fu);
  const float flv = std::floor(fv);
  const int ix = static_cast<int>(flu);
  const int iy = static_cast<int>(flv);
  const unsigned fx = static_cast<unsigned>((fu - flu) * 256.0f);
  const unsigned fy = static_cast<unsigned>((fv - flv) * 256.0f);
  const int x0 = wrapTexel(ix, w, repeatS);
  // Repeated, the next texel is the one after x0, or the first.
  const int x1 = repeatS ? (x0 + 1 == w ? 0 : x0 + 1) : wrapTexel(ix + 1, w, false);
  const int y0 = wrapTexel(iy, h, repeatT);
  const int y1 = repeatT ? (y0 + 1 == h ? 0 : y0 + 1) : wrapTexel(iy + 1, h, false);
  if constexpr (kLanes) {
    return bilerp32(load32(image.at(x0, y0)), load32(image.at(x1, y0)),
                    load32(image.at(x0, y1)), load32(image.at(x1, y1)), fx, fy);
  }
  return lerp32(lerp32(load32(image.at(x0, y0)), load32(image.at(x1, y0)), fx),
                lerp32(load32(image.at(x0, y1)), load32(image.at(x1, y1)), fx), fy);
}

#if defined(__SSE2__)
// floor(x) of four floats and its int as static_cast<int> gives it. Below 2^23 the truncation,
// one less where it rounded up; from there on (and NaN) a float is its own floor.
inline __m128 floorLanes(__m128 x, __m128i& whole) {
  const __m128i cut = _mm_cvttps_epi32(x);
  const __m128 cutF = _mm_cvtepi32_ps(cut);
  const __m128 small = _mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), x), _mm_set1_ps(8388608.0f));
  const __m128 down = _mm_and_ps(_mm_cmpgt_ps(cutF, x), small);
  whole = _mm_add_epi32(cut, _mm_castps_si128(down));
  const __m128 floored = _mm_sub_ps(cutF, _mm_and_ps(down, _mm_set1_ps(1.0f)));
  return _mm_or_ps(_mm_and_ps(small, floored), _mm_andnot_ps(small, x));
}

// Four texel indices on a side of n texels as wrapTexel gives them, and the next ones (as
// sampleWrapped takes them). A repeat of another size than a power of two goes lane by lane.
inline void wrapLanes(__m128i i, int n, bool repeat, int passing, __m128i& first, __m128i& next) {
  const __m128i one = _mm_set1_epi32(1);
  if (repeat && (n & (n - 1)) == 0) {
    const __m128i mask = _mm_set1_epi32(n - 1);
    first = _mm_and_si128(i, mask);
    next = _mm_and_si128(_mm_add_epi32(first, one), mask);
    return;
  }
  if (repeat) {
    alignas(16) int in[4];
    alignas(16) int out[4] = {0, 0, 0, 0};
    alignas(16) int after[4] = {0, 0, 0, 0};
    _mm_store_si128(reinterpret_cast<__m128i*>(in), i);
    for (int k = 0; k < 4; ++k) {
      if (((passing >> k) & 1) == 0) continue;
      out[k] = wrapTexel(in[k], n, true);
      after[k] = out[k] + 1 == n ? 0 : out[k] + 1;
    }
    first = _mm_load_si128(reinterpret_cast<const __m128i*>(out));
    next = _mm_load_si128(reinterpret_cast<const __m128i*>(after));
    return;
  }
  const __m128i last = _mm_set1_epi32(n - 1);
  const auto clamp = [&](__m128i v) {
    const __m128i low = _mm_andnot_si128(_mm_srai_epi32(v, 31), v);
    const __m128i high = _mm_cmpgt_epi32(low, last);
    return _mm_or_si128(_mm_andnot_si128(high, low), _mm_and_si128(high, last));
  };
  first = clamp(i);
  next = clamp(_mm_add_epi32(i, one));
}

// Four lanes' row * width + column.
inline __m128i texelIndexLanes(__m128i row, __m128i column, int width) {
  const __m128i w = _mm_set1_epi32(width);
  const __m128i even = _mm_mul_epu32(row, w);
  const __m128i odd = _mm_mul_epu32(_mm_srli_si128(row, 4), w);
  const __m128i product = _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                                             _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
  return _mm_add_epi32(product, column);
}

// sampleWrapped<true> of four (u, v) side by side: the same floors, weights and wraps in 32-bit
// lanes, the same lerps as bilerp32's in 16-bit ones, so the same bytes. The lanes outside
// `passing` give a texel of no use (but one inside the picture).
__attribute__((always_inline)) inline __m128i sampleLanes(const Texels& image, bool repeatS, bool repeatT, __m128 u, __m128 v, int passing) {
  const int w = image.width;
  const int h = image.height;
  const auto rows = [&](__m128i y) {
    return image.flipped ? _mm_sub_epi32(_mm_set1_epi32(h - 1), y) : y;
  };
  alignas(16) int at[4][4];
  const auto store = [&](int k, __m128i index) { _mm_store_si128(reinterpret_cast<__m128i*>(at[k]), index); };
  const auto texelAt = [&](int index) {
    return _mm_cvtsi32_si128(static_cast<int>(load32(image.pixels + static_cast<std::size_t>(index) * 4)));
  };
  if (image.nearest) {
    __m128i ix, iy, x, y, unused;
    floorLanes(u, ix);
    floorLanes(v, iy);
    wrapLanes(ix, w, repeatS, passing, x, unused);
    wrapLanes(iy, h, repeatT, passing, y, unused);
    store(0, texelIndexLanes(rows(y), x, w));
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(texelAt(at[0][0]), texelAt(at[0][1])),
                              _mm_unpacklo_epi32(texelAt(at[0][2]), texelAt(at[0][3])));
  }
  const __m128 half = _mm_set1_ps(0.5f);
  const __m128 fu = _mm_sub_ps(u, half);
  const __m128 fv = _mm_sub_ps(v, half);
  __m128i ix, iy;
  const __m128 flu = floorLanes(fu, ix);
  const __m128 flv = floorLanes(fv, iy);
  // The weights from 0 to 256; a NaN's (of an infinite coordinate) converts to 0 in the scalar.
  const auto weight = [](__m128 f, __m128 fl) {
    const __m128 scaled = _mm_mul_ps(_mm_sub_ps(f, fl), _mm_set1_ps(256.0f));
    return _mm_and_si128(_mm_cvttps_epi32(scaled), _mm_castps_si128(_mm_cmpord_ps(scaled, scaled)));
  };
  const __m128i fx = weight(fu, flu);
  const __m128i fy = weight(fv, flv);
  __m128i x0, x1, y0, y1;
  wrapLanes(ix, w, repeatS, passing, x0, x1);
  wrapLanes(iy, h, repeatT, passing, y0, y1);
  const __m128i row0 = rows(y0);
  const __m128i row1 = rows(y1);
  store(0, texelIndexLanes(row0, x0, w));
  store(1, texelIndexLanes(row0, x1, w));
  store(2, texelIndexLanes(row1, x0, w));
  store(3, texelIndexLanes(row1, x1, w));
  // A lane's two texels of a row, side by side (one load where they are neighbours).
  const auto pair = [&](int left, int right) {
    if (right == left + 1) {
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(image.pixels + static_cast<std::size_t>(left) * 4));
    }
    return _mm_unpacklo_epi32(texelAt(left), texelAt(right));
  };
  // The four lanes' pairs of a row as their left texels and their right ones.
  const auto split = [&](int k0, int k1, __m128i& lefts, __m128i& rights) {
    const auto both = [&](int lane) {
      return _mm_shuffle_epi32(_mm_unpacklo_epi64(pair(at[k0][lane], at[k1][lane]), pair(at[k0][lane + 1], at[k1][lane + 1])),
                               _MM_SHUFFLE(3, 1, 2, 0));
    };
    const __m128i low = both(0);
    const __m128i high = both(2);
    lefts = _mm_unpacklo_epi64(low, high);
    rights = _mm_unpackhi_epi64(low, high);
  };
  __m128i p00, p10, p01, p11;
  split(0, 1, p00, p10);
  split(2, 3, p01, p11);
  __m128i fxLow, fxHigh, fyLow, fyHigh;
  weightLanes(fx, fxLow, fxHigh);
  weightLanes(fy, fyLow, fyHigh);
  return lerpLanes(lerpLanes(p00, p10, fxLow, fxHigh), lerpLanes(p01, p11, fxLow, fxHigh), fyLow, fyHigh);
}

// A mesh pixel's colour from its corners' four colour attributes (weights la, lb, lc, then
// times wk), clamped to 0-255 and rounded, times the texel t per channel as mul255 does
// (t all ones without a texture: the colour as it is). (x * 0x8081) >> 23 is x / 255 for
// every x below 65536, and a * b + 127 stays below it.
inline std::uint32_t shadeLanes(__m128 a, __m128 b, __m128 c, float la, float lb, float lc, float wk, std::uint32_t t,
                                bool textured) {
  const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(la), a), _mm_mul_ps(_mm_set1_ps(lb), b)),
                                _mm_mul_ps(_mm_set1_ps(lc), c));
  const __m128 v = _mm_mul_ps(sum, _mm_set1_ps(wk));
  const __m128 clamped = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  const __m128i col = _mm_cvttps_epi32(_mm_add_ps(clamped, _mm_set1_ps(0.5f)));
  const __m128i col16 = _mm_packs_epi32(col, col);
  if (!textured) return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(col16, col16)));
  const __m128i tex16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t)), _mm_setzero_si128());
  const __m128i product = _mm_add_epi16(_mm_mullo_epi16(col16, tex16), _mm_set1_epi16(127));
  const __m128i quotient = _mm_srli_epi16(_mm_mulhi_epu16(product, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(quotient, quotient)));
}

#endif

}  // namespace tovix2d::soft
