// The 3D pass: a mesh's vertex stage and near clip, its triangles' set-up, edge ownership, the
// rows of depth and colour by lanes of four and of eight (AVX2 functions chosen at run time), the
// proofs that let a flat triangle skip tests, and 3D lines. Relies on SoftwareRendererImpl.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "tovix2d/renderer/SoftwareRendererImpl.h"

namespace tovix2d {

namespace {

#if defined(TOVIX2D_WIDE_LANES)
// Eight pixels of one opaque colour with their depths, those set in `pass` (bits in `passing`,
// not none) taking the colour and z.
__attribute__((target("avx2"), always_inline)) inline void flatEight(std::uint8_t* pixels, float* depths, __m256 colour,
                                                                     __m256 z, __m256 held, __m256 pass, int passing,
                                                                     bool writeDepth) {
  float* const out = reinterpret_cast<float*>(pixels);
  if (passing == 0xFF) {
    _mm256_storeu_ps(out, colour);
    if (writeDepth) _mm256_storeu_ps(depths, z);
  } else {
    // The band's rows are this thread's alone: the pixels that fail are written back as they are.
    _mm256_storeu_ps(out, _mm256_blendv_ps(_mm256_loadu_ps(out), colour, pass));
    if (writeDepth) _mm256_storeu_ps(depths, _mm256_blendv_ps(held, z, pass));
  }
}

// MeshRun's four-pixel steps for a run of one opaque colour laid as it is, eight pixels at a
// time from `i`: the same products, sums and tests in each lane. The pixels that pass (with
// 1/w within flatColour's bounds) take the colour and their depth, the others keep theirs; at
// a group whose passing pixels are not all within the bounds, the pixels from there are left
// to the four-pixel steps (returns the first pixel not drawn). Fewer than eight left are drawn
// with the ones before them again, which gives those the same bytes: a pixel drawn holds its
// colour and depth (or the depth that let it pass), one that failed still fails. n is eight or
// more. `weights` holds the corners' z, then their 1/w.
__attribute__((target("avx2"), always_inline)) inline int flatEightsOf(const float* sa, const float* sb, const float* sc,
                                                                        int i, int n, std::size_t first, float* depths,
                                                                        std::uint8_t* pixels, float inv,
                                                                        const float (&weights)[6], std::uint32_t source,
                                                                        bool writeDepth) {
  const __m256 scale = _mm256_set1_ps(inv);
  const __m256 zero = _mm256_setzero_ps();
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256 tiny = _mm256_set1_ps(1e-30f);
  const __m256 huge = _mm256_set1_ps(1e30f);
  const __m256 za = _mm256_set1_ps(weights[0]), zb = _mm256_set1_ps(weights[1]), zc = _mm256_set1_ps(weights[2]);
  const __m256 iwa = _mm256_set1_ps(weights[3]), iwb = _mm256_set1_ps(weights[4]), iwc = _mm256_set1_ps(weights[5]);
  const __m256 colour = _mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int>(source)));
  while (i < n) {
    const int at = std::min(i, n - 8);
    const std::size_t index = first + static_cast<std::size_t>(at);
    const __m256 la = _mm256_mul_ps(_mm256_loadu_ps(sa + at), scale);
    const __m256 lb = _mm256_mul_ps(_mm256_loadu_ps(sb + at), scale);
    const __m256 lc = _mm256_mul_ps(_mm256_loadu_ps(sc + at), scale);
    // As MeshRun::weigh.
    const __m256 z = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(la, za), _mm256_mul_ps(lb, zb)), _mm256_mul_ps(lc, zc));
    const __m256 held = _mm256_loadu_ps(depths + index);
    const __m256 iw = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(la, iwa), _mm256_mul_ps(lb, iwb)), _mm256_mul_ps(lc, iwc));
    const __m256 pass = _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(z, zero, _CMP_GE_OQ), _mm256_cmp_ps(z, one, _CMP_LE_OQ)),
                                      _mm256_and_ps(_mm256_cmp_ps(z, held, _CMP_NGT_UQ), _mm256_cmp_ps(iw, zero, _CMP_GT_OQ)));
    const int passing = _mm256_movemask_ps(pass);
    if (passing != 0) {
      const int steady =
          _mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(iw, tiny, _CMP_GE_OQ), _mm256_cmp_ps(iw, huge, _CMP_LE_OQ)));
      if ((steady & passing) != passing) return i;
      flatEight(pixels + index * 4, depths + index, colour, z, held, pass, passing, writeDepth);
    }
    i = at + 8;
  }
  return i;
}

__attribute__((target("avx2"))) int flatEights(const float* const (&sums)[3], int i, int n, std::size_t first,
                                                float* depths, std::uint8_t* pixels, float inv,
                                                const float (&weights)[6], std::uint32_t source, bool writeDepth) {
  // Held in registers: a store into the frame might otherwise change them.
  const float* const sa = sums[0];
  const float* const sb = sums[1];
  const float* const sc = sums[2];
  return flatEightsOf(sa, sb, sc, i, n, first, depths, pixels, inv, weights, source, writeDepth);
}

// A row's run for flatRowsEights, and how far it drew it.
struct FlatRow {
  const float* sums[3];
  int n;
  std::size_t first;
  int done;
};

// flatEights for the runs of several rows from their first pixels, in one call.
__attribute__((target("avx2"))) void flatRowsEights(FlatRow* rows, int count, float* depths, std::uint8_t* pixels, float inv,
                                                    const float (&weights)[6], std::uint32_t source, bool writeDepth) {
  // Copies the frame's stores cannot change, so the lanes made of them are made once.
  const float held[6] = {weights[0], weights[1], weights[2], weights[3], weights[4], weights[5]};
  for (int r = 0; r < count; ++r) {
    FlatRow& row = rows[r];
    row.done = flatEightsOf(row.sums[0], row.sums[1], row.sums[2], 0, row.n, row.first, depths, pixels, inv, held, source,
                            writeDepth);
  }
}
#endif

#if defined(__SSE2__)
// A run of a mesh row's pixels inside its triangle, four side by side: each lane does the
// per-pixel loop's products and sums in its order (as shadeLanes does them per channel), so
// the bytes are the same. Four opaque pixels that all pass go down at once; any other is laid
// one by one.
struct MeshRun {
  static constexpr int kStretch = 128;

  const ScreenVertex& a;
  const ScreenVertex& b;
  const ScreenVertex& c;
  float inv;
  bool textured;
  // The texel of a texture of one colour, or all ones without one.
  std::uint32_t texel;
  bool sampled;
  const Texels& texels;
  bool repeatS, repeatT;
  // A triangle of one colour (flatColour): its channels, and the source they make with the
  // texel (of any pixel unless sampled).
  bool flat;
  __m128i flatRG, flatBA;
  std::uint32_t flatSource;
  // Eight pixels at a time where the CPU has the lanes (flatEights).
  bool wide;

  static __m128 weigh(__m128 la, __m128 lb, __m128 lc, __m128 fa, __m128 fb, __m128 fc) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(la, fa), _mm_mul_ps(lb, fb)), _mm_mul_ps(lc, fc));
  }
  static __m128 weigh(__m128 la, __m128 lb, __m128 lc, float fa, float fb, float fc) {
    return weigh(la, lb, lc, _mm_set1_ps(fa), _mm_set1_ps(fb), _mm_set1_ps(fc));
  }

  // `sums` holds the edge sums of n pixels from frame pixel `first`, and four more to read.
  // Blending off (`replace`) or an over blend of an opaque source writes the source as it is.
  // `straight`: the straight over blend, laid four pixels at a time as lay lays each.
  template <class Lay>
  void draw(const float* const (&sums)[3], int n, std::size_t first, const std::uint8_t* mask, float* depths,
            std::uint8_t* pixels, bool replace, bool over, bool straight, bool writeDepth, const Lay& lay) const {
    const __m128 scale = _mm_set1_ps(inv);
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    // Held in registers: a store into the frame might otherwise change them.
    const __m128 za = _mm_set1_ps(a.z), zb = _mm_set1_ps(b.z), zc = _mm_set1_ps(c.z);
    const __m128 iwa = _mm_set1_ps(a.iw), iwb = _mm_set1_ps(b.iw), iwc = _mm_set1_ps(c.iw);
    const bool isFlat = flat;
    const bool isSampled = sampled;
    const std::uint32_t flatOut = flatSource;
#if defined(TOVIX2D_WIDE_LANES)
    const bool eights = wide && isFlat && !isSampled && mask == nullptr && (replace || (over && flatOut >> 24 == 255));
    const float weights[6] = {a.z, b.z, c.z, a.iw, b.iw, c.iw};
#endif
    for (int i = 0; i < n; i += 4) {
#if defined(TOVIX2D_WIDE_LANES)
      if (eights && n >= 8) {
        const int to = flatEights(sums, i, n, first, depths, pixels, inv, weights, flatOut, writeDepth);
        // Back one step, which the loop takes again, to the first pixel left.
        if (to != i) {
          i = to - 4;
          continue;
        }
      }
#endif
      const int lanes = std::min(4, n - i);
      const std::size_t index = first + static_cast<std::size_t>(i);
      const __m128 la = _mm_mul_ps(_mm_loadu_ps(sums[0] + i), scale);
      const __m128 lb = _mm_mul_ps(_mm_loadu_ps(sums[1] + i), scale);
      const __m128 lc = _mm_mul_ps(_mm_loadu_ps(sums[2] + i), scale);
      const __m128 z = weigh(la, lb, lc, za, zb, zc);
      alignas(16) float held[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      if (lanes == 4) {
        _mm_store_ps(held, _mm_loadu_ps(depths + index));
      } else {
        for (int k = 0; k < lanes; ++k) held[k] = depths[index + static_cast<std::size_t>(k)];
      }
      const __m128 iw = weigh(la, lb, lc, iwa, iwb, iwc);
      const __m128 pass = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(z, zero), _mm_cmple_ps(z, one)),
                                     _mm_and_ps(_mm_cmpngt_ps(z, _mm_load_ps(held)), _mm_cmpgt_ps(iw, zero)));
      int passing = _mm_movemask_ps(pass) & ((1 << lanes) - 1);
      if (mask != nullptr) {
        for (int k = 0; k < lanes; ++k) {
          if (mask[index + static_cast<std::size_t>(k)] == 0) passing &= ~(1 << k);
        }
      }
      if (passing == 0) continue;
      // Pixels whose 1/w is within flatColour's bounds take the triangle's colour.
      const bool steady = isFlat && (_mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(iw, _mm_set1_ps(1e-30f)),
                                                              _mm_cmple_ps(iw, _mm_set1_ps(1e30f)))) &
                                   passing) == passing;
      if (steady && !isSampled) {
        const bool opaque = flatOut >> 24 == 255;
        if (passing == 0xF && (replace || (over && opaque))) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + index * 4), _mm_set1_epi32(static_cast<int>(flatOut)));
          if (writeDepth) _mm_storeu_ps(depths + index, z);
          continue;
        }
        alignas(16) float depth[4];
        _mm_store_ps(depth, z);
        for (int k = 0; k < lanes; ++k) {
          if ((passing >> k) & 1) lay(index + static_cast<std::size_t>(k), flatOut, depth[k]);
        }
        continue;
      }
      const __m128 wk = _mm_div_ps(one, iw);
      __m128i fetched;
      if (sampled) {
        fetched = sampleLanes(texels, repeatS, repeatT, _mm_mul_ps(weigh(la, lb, lc, a.a[0], b.a[0], c.a[0]), wk),
                              _mm_mul_ps(weigh(la, lb, lc, a.a[1], b.a[1], c.a[1]), wk), passing);
      } else {
        fetched = _mm_set1_epi32(static_cast<int>(texel));
      }
      __m128i rg = flatRG;
      __m128i ba = flatBA;
      if (!steady) {
        __m128i channel[4];
        const float* fa = a.a + 2;
        const float* fb = b.a + 2;
        const float* fc = c.a + 2;
        for (int q = 0; q < 4; ++q) {
          const __m128 value = _mm_mul_ps(weigh(la, lb, lc, fa[q], fb[q], fc[q]), wk);
          const __m128 clamped = _mm_min_ps(_mm_max_ps(value, _mm_setzero_ps()), _mm_set1_ps(255.0f));
          channel[q] = _mm_cvttps_epi32(_mm_add_ps(clamped, _mm_set1_ps(0.5f)));
        }
        rg = _mm_packs_epi32(channel[0], channel[1]);
        ba = _mm_packs_epi32(channel[2], channel[3]);
      }
      if (textured) {
        const __m128i bias = _mm_set1_epi16(127);
        const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
        const auto times = [&](__m128i col16, __m128i tex16) {
          const __m128i product = _mm_add_epi16(_mm_mullo_epi16(col16, tex16), bias);
          return _mm_srli_epi16(_mm_mulhi_epu16(product, by255), 7);
        };
        // The texels' channels side by side as the colour's: R and G, then B and A.
        const __m128i low = _mm_set1_epi32(0xFF);
        const __m128i tr = _mm_and_si128(fetched, low);
        const __m128i tg = _mm_and_si128(_mm_srli_epi32(fetched, 8), low);
        const __m128i tb = _mm_and_si128(_mm_srli_epi32(fetched, 16), low);
        const __m128i ta = _mm_srli_epi32(fetched, 24);
        rg = times(rg, _mm_packs_epi32(tr, tg));
        ba = times(ba, _mm_packs_epi32(tb, ta));
      }
      // Channel-major bytes (R0..R3 G0..G3 B0..B3 A0..A3) to pixels.
      const __m128i bytes = _mm_packus_epi16(rg, ba);
      const __m128i pairsRG = _mm_unpacklo_epi8(bytes, _mm_srli_si128(bytes, 4));
      const __m128i pairsBA = _mm_unpacklo_epi8(_mm_srli_si128(bytes, 8), _mm_srli_si128(bytes, 12));
      const __m128i packed = _mm_unpacklo_epi16(pairsRG, pairsBA);
      const bool opaque = (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1))) >> 12) == 0xF;
      if (passing == 0xF && (replace || (over && opaque))) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + index * 4), packed);
        if (writeDepth) _mm_storeu_ps(depths + index, z);
        continue;
      }
      if (straight && lanes == 4) {
        // The lanes that fail keep their pixels and depth.
        const __m128i bits = _mm_and_si128(_mm_set1_epi32(passing), _mm_set_epi32(8, 4, 2, 1));
        const __m128i keep = _mm_cmpeq_epi32(bits, _mm_setzero_si128());
        overLanes<false>(pixels + index * 4, packed, keep, passing != 0xF);
        if (writeDepth) {
          const __m128 held4 = _mm_loadu_ps(depths + index);
          const __m128 keepF = _mm_castsi128_ps(keep);
          _mm_storeu_ps(depths + index, _mm_or_ps(_mm_and_ps(keepF, held4), _mm_andnot_ps(keepF, z)));
        }
        continue;
      }
      alignas(16) std::uint32_t source[4];
      alignas(16) float depth[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(source), packed);
      _mm_store_ps(depth, z);
      for (int k = 0; k < lanes; ++k) {
        if ((passing >> k) & 1) lay(index + static_cast<std::size_t>(k), source[k], depth[k]);
      }
    }
  }
};
#endif

#if defined(TOVIX2D_WIDE_LANES)
// meshTriangle's column-major lanes (four rows' sums of each edge per column) to each row's
// sums, eight columns at a time: columns k..k+3 in the low halves and k+4..k+7 in the high
// ones, so each half's four-by-four turn lays eight of a row's sums side by side. Columns
// below `end`, a multiple of eight.
__attribute__((target("avx2"))) void columnsToRows(const float (*columns)[3][4], float (*sums)[3][MeshRun::kStretch + 8],
                                                   int end) {
  for (int k = 0; k < end; k += 8) {
    for (int i = 0; i < 3; ++i) {
      __m256 c[4];
      for (int j = 0; j < 4; ++j) {
        c[j] = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_load_ps(columns[k + j][i])), _mm_load_ps(columns[k + j + 4][i]), 1);
      }
      const __m256 c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3];
      const __m256 low01 = _mm256_unpacklo_ps(c0, c1), low23 = _mm256_unpacklo_ps(c2, c3);
      const __m256 high01 = _mm256_unpackhi_ps(c0, c1), high23 = _mm256_unpackhi_ps(c2, c3);
      _mm256_storeu_ps(&sums[0][i][k], _mm256_shuffle_ps(low01, low23, _MM_SHUFFLE(1, 0, 1, 0)));
      _mm256_storeu_ps(&sums[1][i][k], _mm256_shuffle_ps(low01, low23, _MM_SHUFFLE(3, 2, 3, 2)));
      _mm256_storeu_ps(&sums[2][i][k], _mm256_shuffle_ps(high01, high23, _MM_SHUFFLE(1, 0, 1, 0)));
      _mm256_storeu_ps(&sums[3][i][k], _mm256_shuffle_ps(high01, high23, _MM_SHUFFLE(3, 2, 3, 2)));
    }
  }
}

// meshTriangle's search along eight rows side by side, one lane a row stepping its sums as the
// four-row lanes step theirs: a block of eight rows lies in one band.
static_assert(Bands::kBandRows % 8 == 0, "eight rows of a mesh's block in one band");
struct EightRows {
  alignas(32) float e[3][8];
  int entered = 0;
  int left = 0;
  int from[8] = {};
  int to[8] = {};
  // The rows (bits) of the last flat stretch with a pixel whose 1/w is outside flatColour's bounds.
  int unsteady = 0;
};

// For stretchEights of a triangle of one colour: 1/area, the corners' z, then their 1/w.
struct FlatLanes {
  float inv;
  float weights[6];
};

// What stretchEights keeps of each column (see there).
enum Weigh { kSums, kFlat, kSteady, kNonNegative, kWithin };

// How a flat stretch may weigh a triangle (a Weigh): kSteady on, where 1/w, weighed from the
// edge sums as flatEightsOf weighs it, lies within flatColour's bounds at every pixel of a w
// by h box (from its first pixel's sums `start`) inside all three edges. There each sum is at
// least zero, so 1/w is at least the share of the corner with the largest share and at most
// the shares' total times the largest 1/w; the sums' total is the exact lines' in doubles give
// or take twice the worst rounding of the sequential adds.
inline int steadyInside(const float (&start)[3], const float (&stepX)[3], const float (&stepY)[3], int w, int h,
                        float inv, const float (&iw)[3], const float (&z)[3]) {
  const double dw = w;
  const double dh = h;
  const double slack = (dw + dh + 2.0) * 0x1p-23;
  double err = 0.0;
  double size = 0.0;
  double t0 = 0.0, tx = 0.0, ty = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double e = start[i];
    const double sx = stepX[i];
    const double sy = stepY[i];
    const double most = std::max(std::max(std::fabs(e), std::fabs(e + dw * sx)),
                                 std::max(std::fabs(e + dh * sy), std::fabs(e + dw * sx + dh * sy)));
    err += slack * most + (dw + dh + 2.0) * 0x1p-149;
    size += std::fabs(e) + dw * std::fabs(sx) + dh * std::fabs(sy);
    t0 += e;
    tx += sx;
    ty += sy;
  }
  // The total is a plane: its least and most lie at the box's corners.
  const double corners[4] = {t0, t0 + dw * tx, t0 + dh * ty, t0 + dw * tx + dh * ty};
  const double least = std::min(std::min(corners[0], corners[1]), std::min(corners[2], corners[3]));
  const double most = std::max(std::max(corners[0], corners[1]), std::max(corners[2], corners[3]));
  // The doubles' own roundings, and a share's rounding below the smallest normal float.
  const double margin = err + size * 0x1p-45;
  const double low = (least - margin) * inv * (1.0 - 0x1p-22) - 0x1p-140;
  const double high = (most + margin) * inv * (1.0 + 0x1p-22) + 0x1p-140;
  if (!(size < 1e37) || !(low > 0.0) || !(high < 1e37)) return kFlat;
  const double iwLow = std::min({iw[0], iw[1], iw[2]});
  const double iwHigh = std::max({iw[0], iw[1], iw[2]});
  if (!(iwLow > 0.0) || !(iwHigh < 1e37)) return kFlat;
  if (!(low / 3.0 * iwLow * (1.0 - 0x1p-22) >= static_cast<double>(1e-30f) &&
        high * iwHigh * (1.0 + 0x1p-21) <= static_cast<double>(1e30f))) {
    return kFlat;
  }
  // z, a sum of shares of the corners' z, as 1/w: at least zero of corners at least zero
  // (finite, so never NaN), at most the shares' total times the largest.
  const double zLow = std::min({z[0], z[1], z[2]});
  const double zHigh = std::max({z[0], z[1], z[2]});
  if (!(zLow >= 0.0) || !(zHigh < 1e30)) return kSteady;
  return high * zHigh * (1.0 + 0x1p-21) <= 1.0 ? kWithin : kNonNegative;
}

// From column x, past the columns where every row in `valid` is below an edge; returns the
// first column that is not (maxX + 1 past them all).
__attribute__((target("avx2"))) int skipEights(EightRows& rows, const float (&stepX)[3], int x, int maxX, int valid) {
  const __m256 zero = _mm256_setzero_ps();
  const __m256 step0 = _mm256_set1_ps(stepX[0]), step1 = _mm256_set1_ps(stepX[1]), step2 = _mm256_set1_ps(stepX[2]);
  __m256 e0 = _mm256_load_ps(rows.e[0]), e1 = _mm256_load_ps(rows.e[1]), e2 = _mm256_load_ps(rows.e[2]);
  for (; x <= maxX; ++x) {
    const __m256 below = _mm256_or_ps(_mm256_or_ps(_mm256_cmp_ps(e0, zero, _CMP_LT_OS), _mm256_cmp_ps(e1, zero, _CMP_LT_OS)),
                                      _mm256_cmp_ps(e2, zero, _CMP_LT_OS));
    if ((_mm256_movemask_ps(below) & valid) != valid) break;
    e0 = _mm256_add_ps(e0, step0);
    e1 = _mm256_add_ps(e1, step1);
    e2 = _mm256_add_ps(e2, step2);
  }
  _mm256_store_ps(rows.e[0], e0);
  _mm256_store_ps(rows.e[1], e1);
  _mm256_store_ps(rows.e[2], e2);
  return x;
}

// Up to kStretch columns from x (to maxX), each one's sums kept in `columns`, noting where each
// row's run enters and leaves (columns from x, 0 for a row already in); stops once every valid
// row has left. Returns the columns stepped. Outside an edge: below it, or on it where the edge
// is not the triangle's. `Flat` keeps each column's z instead (in `columns[n][0]`) as
// flatEightsOf weighs it, NaN where z is outside 0..1 or 1/w not above zero (no depth test
// passes), and notes the unsteady rows. From `Steady` on, the triangle's 1/w is known to lie
// within flatColour's bounds at every pixel inside it, so it is not weighed (the z of a pixel
// outside, never drawn, may then be kept where 1/w would have made it NaN); `NonNegative`, its
// z is known to be at least zero there too, and `Within`, within 0..1, so those tests go.
template <bool Own0, bool Own1, bool Own2, int Weighs>
__attribute__((target("avx2"))) int stretchEights(EightRows& rows, const float (&stepX)[3], int x, int maxX, int valid,
                                                  float (*columns)[3][8], const FlatLanes& lanes) {
  const __m256 zero = _mm256_setzero_ps();
  const __m256 scale = _mm256_set1_ps(lanes.inv);
  const __m256 za = _mm256_set1_ps(lanes.weights[0]), zb = _mm256_set1_ps(lanes.weights[1]),
               zc = _mm256_set1_ps(lanes.weights[2]);
  const __m256 iwa = _mm256_set1_ps(lanes.weights[3]), iwb = _mm256_set1_ps(lanes.weights[4]),
               iwc = _mm256_set1_ps(lanes.weights[5]);
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256 tiny = _mm256_set1_ps(1e-30f);
  const __m256 huge = _mm256_set1_ps(1e30f);
  const __m256 none = _mm256_set1_ps(std::numeric_limits<float>::quiet_NaN());
  __m256 unsteady = _mm256_setzero_ps();
  const __m256 step0 = _mm256_set1_ps(stepX[0]), step1 = _mm256_set1_ps(stepX[1]), step2 = _mm256_set1_ps(stepX[2]);
  __m256 e0 = _mm256_load_ps(rows.e[0]), e1 = _mm256_load_ps(rows.e[1]), e2 = _mm256_load_ps(rows.e[2]);
  // Lambdas do not take the function's lanes: the compares are spelled out.
  constexpr int kOut0 = Own0 ? _CMP_LT_OS : _CMP_LE_OS;
  constexpr int kOut1 = Own1 ? _CMP_LT_OS : _CMP_LE_OS;
  constexpr int kOut2 = Own2 ? _CMP_LT_OS : _CMP_LE_OS;
  int entered = rows.entered;
  int left = rows.left;
  for (int r = 0; r < 8; ++r) rows.from[r] = rows.to[r] = 0;
  constexpr bool Flat = Weighs != kSums;
  int n = 0;
  for (; n < MeshRun::kStretch && x + n <= maxX; ++n) {
    if constexpr (Weighs >= kSteady) {
      const __m256 la = _mm256_mul_ps(e0, scale);
      const __m256 lb = _mm256_mul_ps(e1, scale);
      const __m256 lc = _mm256_mul_ps(e2, scale);
      const __m256 z = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(la, za), _mm256_mul_ps(lb, zb)), _mm256_mul_ps(lc, zc));
      if constexpr (Weighs == kWithin) {
        _mm256_store_ps(columns[n][0], z);
      } else if constexpr (Weighs == kNonNegative) {
        _mm256_store_ps(columns[n][0], _mm256_blendv_ps(none, z, _mm256_cmp_ps(z, one, _CMP_LE_OQ)));
      } else {
        const __m256 ok = _mm256_and_ps(_mm256_cmp_ps(z, zero, _CMP_GE_OQ), _mm256_cmp_ps(z, one, _CMP_LE_OQ));
        _mm256_store_ps(columns[n][0], _mm256_blendv_ps(none, z, ok));
      }
    } else if constexpr (Flat) {
      const __m256 la = _mm256_mul_ps(e0, scale);
      const __m256 lb = _mm256_mul_ps(e1, scale);
      const __m256 lc = _mm256_mul_ps(e2, scale);
      const __m256 z = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(la, za), _mm256_mul_ps(lb, zb)), _mm256_mul_ps(lc, zc));
      const __m256 iw = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(la, iwa), _mm256_mul_ps(lb, iwb)), _mm256_mul_ps(lc, iwc));
      const __m256 ok = _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(z, zero, _CMP_GE_OQ), _mm256_cmp_ps(z, one, _CMP_LE_OQ)),
                                      _mm256_cmp_ps(iw, zero, _CMP_GT_OQ));
      const __m256 steady = _mm256_and_ps(_mm256_cmp_ps(iw, tiny, _CMP_GE_OQ), _mm256_cmp_ps(iw, huge, _CMP_LE_OQ));
      unsteady = _mm256_or_ps(unsteady, _mm256_andnot_ps(steady, ok));
      _mm256_store_ps(columns[n][0], _mm256_blendv_ps(none, z, ok));
    } else {
      _mm256_store_ps(columns[n][0], e0);
      _mm256_store_ps(columns[n][1], e1);
      _mm256_store_ps(columns[n][2], e2);
    }
    const __m256 outside = _mm256_or_ps(_mm256_or_ps(_mm256_cmp_ps(e0, zero, kOut0), _mm256_cmp_ps(e1, zero, kOut1)),
                                        _mm256_cmp_ps(e2, zero, kOut2));
    const int inside = ~_mm256_movemask_ps(outside) & valid;
    e0 = _mm256_add_ps(e0, step0);
    e1 = _mm256_add_ps(e1, step1);
    e2 = _mm256_add_ps(e2, step2);
    const int entering = inside & ~entered;
    const int leaving = entered & ~inside & ~left;
    if ((entering | leaving) == 0) continue;
    for (int r = 0; r < 8; ++r) {
      if ((entering >> r) & 1) rows.from[r] = n;
      if ((leaving >> r) & 1) rows.to[r] = n;
    }
    entered |= inside;
    left |= leaving;
    if (left == valid) {
      ++n;
      break;
    }
  }
  _mm256_store_ps(rows.e[0], e0);
  _mm256_store_ps(rows.e[1], e1);
  _mm256_store_ps(rows.e[2], e2);
  rows.entered = entered;
  rows.left = left;
  if constexpr (Flat) rows.unsteady = _mm256_movemask_ps(unsteady) & valid;
  return n;
}

// stretchEights of each ownership of the three edges (bit i: edge i's) for each Weigh in turn.
using StretchEights = int (*)(EightRows&, const float (&)[3], int, int, int, float (*)[3][8], const FlatLanes&);
template <std::size_t... I>
constexpr std::array<StretchEights, sizeof...(I)> stretchEightsOf(std::index_sequence<I...>) {
  return {{&stretchEights<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, static_cast<int>(I / 8)>...}};
}
constexpr std::array<StretchEights, 8 * 5> kStretchEights = stretchEightsOf(std::make_index_sequence<8 * 5>());

// A flat stretch's columns of z (columns[k][0]) to each row's, eight by eight, below `end` (a
// multiple of eight).
__attribute__((target("avx2"))) void depthColumnsToRows(const float (*columns)[3][8], float (*depths)[MeshRun::kStretch + 8],
                                                        int end) {
  for (int k = 0; k < end; k += 8) {
    __m256 c[8];
    for (int j = 0; j < 8; ++j) c[j] = _mm256_load_ps(columns[k + j][0]);
    const __m256 t0 = _mm256_unpacklo_ps(c[0], c[1]), t1 = _mm256_unpackhi_ps(c[0], c[1]);
    const __m256 t2 = _mm256_unpacklo_ps(c[2], c[3]), t3 = _mm256_unpackhi_ps(c[2], c[3]);
    const __m256 t4 = _mm256_unpacklo_ps(c[4], c[5]), t5 = _mm256_unpackhi_ps(c[4], c[5]);
    const __m256 t6 = _mm256_unpacklo_ps(c[6], c[7]), t7 = _mm256_unpackhi_ps(c[6], c[7]);
    const __m256 u0 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 u1 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 u2 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 u3 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 u4 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 u5 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 u6 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 u7 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(3, 2, 3, 2));
    _mm256_storeu_ps(&depths[0][k], _mm256_permute2f128_ps(u0, u4, 0x20));
    _mm256_storeu_ps(&depths[1][k], _mm256_permute2f128_ps(u1, u5, 0x20));
    _mm256_storeu_ps(&depths[2][k], _mm256_permute2f128_ps(u2, u6, 0x20));
    _mm256_storeu_ps(&depths[3][k], _mm256_permute2f128_ps(u3, u7, 0x20));
    _mm256_storeu_ps(&depths[4][k], _mm256_permute2f128_ps(u0, u4, 0x31));
    _mm256_storeu_ps(&depths[5][k], _mm256_permute2f128_ps(u1, u5, 0x31));
    _mm256_storeu_ps(&depths[6][k], _mm256_permute2f128_ps(u2, u6, 0x31));
    _mm256_storeu_ps(&depths[7][k], _mm256_permute2f128_ps(u3, u7, 0x31));
  }
}

// A row's run of one opaque colour from its z (NaN: no test passes), as flatEightsOf draws it
// from its sums: eight at a time, the last eight again, fewer than eight one by one.
__attribute__((target("avx2"))) void flatDepthRow(const float* zs, int n, std::size_t first, float* depths,
                                                  std::uint8_t* pixels, std::uint32_t source, bool writeDepth) {
  if (n < 8) {
    for (int k = 0; k < n; ++k) {
      const float z = zs[k];
      const std::size_t index = first + static_cast<std::size_t>(k);
      if (z != z || z > depths[index]) continue;
      std::memcpy(pixels + index * 4, &source, 4);
      if (writeDepth) depths[index] = z;
    }
    return;
  }
  const __m256 colour = _mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int>(source)));
  for (int i = 0; i < n; i += 8) {
    const int at = std::min(i, n - 8);
    const std::size_t index = first + static_cast<std::size_t>(at);
    const __m256 z = _mm256_loadu_ps(zs + at);
    const __m256 held = _mm256_loadu_ps(depths + index);
    const __m256 pass = _mm256_and_ps(_mm256_cmp_ps(z, z, _CMP_ORD_Q), _mm256_cmp_ps(z, held, _CMP_NGT_UQ));
    const int passing = _mm256_movemask_ps(pass);
    if (passing == 0) continue;
    flatEight(pixels + index * 4, depths + index, colour, z, held, pass, passing, writeDepth);
  }
}

// stretchEights' columns (eight rows' sums of each edge per column) to each row's sums, as
// columnsToRows turns four: rows 0-3 from the columns' low halves, rows 4-7 from the high ones.
__attribute__((target("avx2"))) void eightColumnsToRows(const float (*columns)[3][8],
                                                        float (*sums)[3][MeshRun::kStretch + 8], int end) {
  for (int k = 0; k < end; k += 8) {
    for (int i = 0; i < 3; ++i) {
      for (int half = 0; half < 8; half += 4) {
        __m256 c[4];
        for (int j = 0; j < 4; ++j) {
          c[j] = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_load_ps(columns[k + j][i] + half)),
                                      _mm_load_ps(columns[k + j + 4][i] + half), 1);
        }
        const __m256 low01 = _mm256_unpacklo_ps(c[0], c[1]), low23 = _mm256_unpacklo_ps(c[2], c[3]);
        const __m256 high01 = _mm256_unpackhi_ps(c[0], c[1]), high23 = _mm256_unpackhi_ps(c[2], c[3]);
        _mm256_storeu_ps(&sums[half][i][k], _mm256_shuffle_ps(low01, low23, _MM_SHUFFLE(1, 0, 1, 0)));
        _mm256_storeu_ps(&sums[half + 1][i][k], _mm256_shuffle_ps(low01, low23, _MM_SHUFFLE(3, 2, 3, 2)));
        _mm256_storeu_ps(&sums[half + 2][i][k], _mm256_shuffle_ps(high01, high23, _MM_SHUFFLE(1, 0, 1, 0)));
        _mm256_storeu_ps(&sums[half + 3][i][k], _mm256_shuffle_ps(high01, high23, _MM_SHUFFLE(3, 2, 3, 2)));
      }
    }
  }
}
#endif

}  // namespace

// Where each attribute of a mesh's vertices sits and how many floats it has; `ok` when the
// part has vertices with positions to draw.
MeshLayout::MeshLayout(const RenderMesh& m) {
  std::fill(std::begin(at), std::end(at), -1);
  if (!m.data || m.part >= m.data->subMeshIndices.size()) return;
  const MeshData& data = *m.data;
  int offset = 0;
  for (const auto& a : data.attribs) {
    const auto k = static_cast<std::size_t>(a.vertexAttrib);
    if (k < static_cast<std::size_t>(VertexAttrib::MAX) && at[k] < 0) {
      at[k] = offset;
      size[k] = a.size;
    }
    offset += static_cast<int>(a.size);
  }
  stride = data.getPerVertexSize();
  count = data.getVertexCount();
  ok = stride != 0 && count != 0 && has(VertexAttrib::POSITION, 3);
}

// The vertex stage: each vertex of the part in clip space, its texture coordinates in texels of
// a texW by texH texture, and its lit colour (255 a channel at full), into `out`.
void SoftwareRenderer::Impl::meshVertices(const RenderMesh& m, const MeshLayout& layout, float texW, float texH,
                                          std::vector<ClipVertex>& out) {
  const MeshData& data = *m.data;
  const auto has = [&](VertexAttrib k, unsigned n) { return layout.has(k, n); };
  const auto off = [&](VertexAttrib k) { return static_cast<std::size_t>(layout.at[static_cast<int>(k)]); };
  const std::size_t stride = layout.stride;
  const std::size_t count = layout.count;
  const unsigned* size = layout.size;
  // Normals go through the cofactors of the model's 3x3 (its inverse transpose, scaled).
  const float* w = m.world.m;
  float nm[9] = {w[5] * w[10] - w[6] * w[9], w[6] * w[8] - w[4] * w[10], w[4] * w[9] - w[5] * w[8],
                 w[9] * w[2] - w[10] * w[1], w[10] * w[0] - w[8] * w[2], w[8] * w[1] - w[9] * w[0],
                 w[1] * w[6] - w[2] * w[5], w[2] * w[4] - w[0] * w[6], w[0] * w[5] - w[1] * w[4]};
  // Cofactors are the inverse transpose times the determinant: a mirroring model would
  // turn its normals inwards.
  if (w[0] * nm[0] + w[1] * nm[1] + w[2] * nm[2] < 0.0f) {
    for (float& f : nm) f = -f;
  }
  const RenderLighting& lighting = m.lighting;
  const std::size_t directionals = std::min(lighting.directionalCount, RenderLighting::kMaxDirectional);
  std::array<Vec3, RenderLighting::kMaxDirectional> toLight;
  for (std::size_t l = 0; l < directionals; ++l) {
    const Vec3& d = lighting.directional[l].direction;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    toLight[l] = length > 0.0f ? Vec3(-d.x / length, -d.y / length, -d.z / length) : Vec3(0.0f, 0.0f, 0.0f);
  }
  const Mat4 toClip = m.projection * m.modelView;
  const float* c = toClip.m;
  const bool skinned = !m.palette.empty() && has(VertexAttrib::BLEND_WEIGHT, 1) && has(VertexAttrib::BLEND_INDEX, 1);
  const unsigned influences = skinned ? std::min({4u, size[static_cast<int>(VertexAttrib::BLEND_WEIGHT)],
                                                  size[static_cast<int>(VertexAttrib::BLEND_INDEX)]})
                                      : 0u;
  const std::size_t bones = m.palette.size() / 3;
  const bool hasNormal = has(VertexAttrib::NORMAL, 3);
  const bool hasTex = has(VertexAttrib::TEX_COORD, 2);

  out.resize(count);
  // Only the vertices the part's triangles take: the others (of the model's other parts) are
  // never read.
  thread_local std::vector<std::uint8_t> used;
  used.assign(count, m.part < data.subMeshIndices.size() ? 0 : 1);
  if (m.part < data.subMeshIndices.size()) {
    for (const auto index : data.subMeshIndices[m.part]) {
      if (index < count) used[index] = 1;
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (used[i] == 0) continue;
    const float* v = data.vertex.data() + i * stride;
    const float* pv = v + off(VertexAttrib::POSITION);
    float p[3] = {pv[0], pv[1], pv[2]};
    float n[3] = {0.0f, 0.0f, 0.0f};
    if (hasNormal) {
      const float* nv = v + off(VertexAttrib::NORMAL);
      n[0] = nv[0];
      n[1] = nv[1];
      n[2] = nv[2];
    }
    if (skinned) {
      // Linear blend of the bones' rows by the vertex weights.
      float sp[3] = {0, 0, 0};
      float sn[3] = {0, 0, 0};
      float total = 0.0f;
      const float* weights = v + off(VertexAttrib::BLEND_WEIGHT);
      const float* index = v + off(VertexAttrib::BLEND_INDEX);
      for (unsigned k = 0; k < influences; ++k) {
        const float weight = weights[k];
        if (weight == 0.0f || !(index[k] >= 0.0f) || index[k] >= static_cast<float>(bones)) continue;
        const Vec4* rows = &m.palette[static_cast<std::size_t>(index[k]) * 3];
        for (int r = 0; r < 3; ++r) {
          sp[r] += weight * (rows[r].x * p[0] + rows[r].y * p[1] + rows[r].z * p[2] + rows[r].w);
          sn[r] += weight * (rows[r].x * n[0] + rows[r].y * n[1] + rows[r].z * n[2]);
        }
        total += weight;
      }
      if (total > 0.0f) {
        for (int r = 0; r < 3; ++r) {
          p[r] = sp[r];
          n[r] = sn[r];
        }
      }
    }
    ClipVertex& o = out[i];
    o.x = c[0] * p[0] + c[4] * p[1] + c[8] * p[2] + c[12];
    o.y = c[1] * p[0] + c[5] * p[1] + c[9] * p[2] + c[13];
    o.z = c[2] * p[0] + c[6] * p[1] + c[10] * p[2] + c[14];
    o.w = c[3] * p[0] + c[7] * p[1] + c[11] * p[2] + c[15];
    if (hasTex) {
      const float* t = v + off(VertexAttrib::TEX_COORD);
      o.a[0] = t[0] * texW;
      o.a[1] = t[1] * texH;
    } else {
      o.a[0] = o.a[1] = 0.0f;
    }
    // Lambert: the ambient light plus each directional one by the angle it meets the surface.
    float light[3] = {1.0f, 1.0f, 1.0f};
    if (lighting.lit) {
      light[0] = lighting.ambientColor.x;
      light[1] = lighting.ambientColor.y;
      light[2] = lighting.ambientColor.z;
      if (hasNormal && directionals > 0) {
        const float nx = nm[0] * n[0] + nm[3] * n[1] + nm[6] * n[2];
        const float ny = nm[1] * n[0] + nm[4] * n[1] + nm[7] * n[2];
        const float nz = nm[2] * n[0] + nm[5] * n[1] + nm[8] * n[2];
        const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
        for (std::size_t l = 0; len > 0.0f && l < directionals; ++l) {
          const float lambert = std::max(0.0f, (nx * toLight[l].x + ny * toLight[l].y + nz * toLight[l].z) / len);
          const Vec3& color = lighting.directional[l].color;
          light[0] += lambert * color.x;
          light[1] += lambert * color.y;
          light[2] += lambert * color.z;
        }
      }
    }
    o.a[2] = m.color.x * light[0] * 255.0f;
    o.a[3] = m.color.y * light[1] * 255.0f;
    o.a[4] = m.color.z * light[2] * 255.0f;
    o.a[5] = m.color.w * 255.0f;
  }
}

const std::vector<ClipVertex>& SoftwareRenderer::Impl::stagedMesh(std::size_t number, const RenderMesh& m,
                                                                  const MeshLayout& layout) {
  const auto [at, fresh] = stagedVertices.try_emplace(number);
  if (fresh) meshVertices(m, layout, 1.0f, 1.0f, at->second);
  return at->second;
}

void SoftwareRenderer::Impl::drawMesh(const RenderCommand& command) {
  const auto& meshes = recorded->meshes();
  if (command.mesh >= meshes.size()) return;
  const RenderMesh& m = meshes[command.mesh];
  if (!m.data || m.part >= m.data->subMeshIndices.size() || viewX0 >= viewX1 || viewY0 >= viewY1) return;
  const MeshData& data = *m.data;
  const MeshLayout layout(m);
  if (!layout.ok) return;
  const std::size_t count = layout.count;

  const TextureEntry* tex = nullptr;
  if (m.texture) {
    tex = textureFor(m.texture.get());
    if (tex == nullptr) return;
  }
  const bool repeatS = m.texture && m.texture->getTexParameters().wrapS == kRepeat;
  const bool repeatT = m.texture && m.texture->getTexParameters().wrapT == kRepeat;
  const float texW = tex ? static_cast<float>(tex->image.width) : 0.0f;
  const float texH = tex ? static_cast<float>(tex->image.height) : 0.0f;

  if (recorded == stagedFor) {
    // Staged once for the frame (its digest may have): the same floats, t * 1 being t.
    clipVertices = stagedMesh(command.mesh, m, layout);
    if (layout.has(VertexAttrib::TEX_COORD, 2)) {
      for (ClipVertex& v : clipVertices) {
        v.a[0] *= texW;
        v.a[1] *= texH;
      }
    }
  } else {
    meshVertices(m, layout, texW, texH, clipVertices);
  }

  clearPassDepth();
  const auto& indices = data.subMeshIndices[m.part];
  const bool writeDepth = !m.transparent;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
    const ClipVertex in[3] = {clipVertices[indices[i]], clipVertices[indices[i + 1]], clipVertices[indices[i + 2]]};
    ClipVertex poly[4];
    const int n = nearClip(in, poly);
    if (n < 3) continue;
    ScreenVertex sv[4];
    bool ok = true;
    for (int k = 0; k < n && ok; ++k) {
      const ClipVertex& v = poly[k];
      if (!(v.w > 1e-6f)) {
        ok = false;
        break;
      }
      overW(v, sv[k]);
      const float iw = sv[k].iw;
      sv[k].x = viewLeft + (v.x * iw + 1.0f) * 0.5f * viewWidth;
      sv[k].y = viewTop + (1.0f - v.y * iw) * 0.5f * viewHeight;
      ok = std::isfinite(sv[k].x) && std::isfinite(sv[k].y);
    }
    if (!ok) continue;
    for (int k = 1; k + 1 < n; ++k) {
      const MeshTriangle& t = meshTriangles.emplace_back(MeshTriangle{sv[0], sv[k], sv[k + 1]});
      // Every triangle's box counts: the count of threads is chosen by the pixels shared.
      const float spanX = std::max({t.a.x, t.b.x, t.c.x}) - std::min({t.a.x, t.b.x, t.c.x});
      const float spanY = std::max({t.a.y, t.b.y, t.c.y}) - std::min({t.a.y, t.b.y, t.c.y});
      const float viewPixels = static_cast<float>(viewX1 - viewX0) * static_cast<float>(viewY1 - viewY0);
      pendingPixels += static_cast<std::int64_t>(std::min((spanX + 1.0f) * (spanY + 1.0f), viewPixels));
    }
  }
  const std::size_t first = pendingMeshes.empty() ? 0 : pendingMeshes.back().first + pendingMeshes.back().count;
  if (meshTriangles.size() > first) {
    pendingMeshes.push_back(PendingMesh{tex, tex != nullptr && tex->nearest, repeatS, repeatT, writeDepth, m.blend, first,
                                        meshTriangles.size() - first});
  }
}

// The meshes kept, in their order: big enough, by bands of rows, each band taking every
// triangle in turn.
void SoftwareRenderer::Impl::flushMeshes() {
  if (pendingMeshes.empty()) return;
  const auto rows = [&](int band, int bandCount) {
    for (const PendingMesh& p : pendingMeshes) {
      for (std::size_t i = p.first; i < p.first + p.count; ++i) {
        const MeshTriangle& t = meshTriangles[i];
        meshTriangle(t.a, t.b, t.c, p.tex, p.nearest, p.repeatS, p.repeatT, p.blend, p.writeDepth, band, bandCount);
      }
    }
  };
  if (pendingPixels >= kBandedPixels) {
    shared(pendingPixels, rows);
  } else {
    rows(0, 1);
  }
  meshTriangles.clear();
  pendingMeshes.clear();
  pendingPixels = 0;
}

void SoftwareRenderer::Impl::clearPassDepth() {
  if (depthCleared) return;
  const float far = 1.0f;
  if (depth.size() != frame.pixels.size() / 4) {
    depth.assign(frame.pixels.size() / 4, far);
  } else {
    clearRows(depth, frame.width, depthDrawn, &far, 1);
  }
  depthDrawn.reset();
  depthCleared = true;
}

// One-pixel segments through the camera's matrices, cut at the near plane, depth-tested
// against the pass's meshes and writing depth, the colour blended over the frame.
void SoftwareRenderer::Impl::drawLines(const RenderCommand& command) {
  const auto& sets = recorded->lines();
  if (command.mesh >= sets.size() || viewX0 >= viewX1 || viewY0 >= viewY1) return;
  const RenderLines& set = sets[command.mesh];
  if (set.colors.size() != set.points.size()) return;
  clearPassDepth();
  const Mat4 toClip = set.projection * set.modelView;
  const float* c = toClip.m;
  struct End {
    float x, y, z, w;
    float col[4];
  };
  const auto clip = [&](std::size_t i) {
    const Vec3& p = set.points[i];
    const Color4B& k = set.colors[i];
    return End{c[0] * p.x + c[4] * p.y + c[8] * p.z + c[12], c[1] * p.x + c[5] * p.y + c[9] * p.z + c[13],
               c[2] * p.x + c[6] * p.y + c[10] * p.z + c[14], c[3] * p.x + c[7] * p.y + c[11] * p.z + c[15],
               {static_cast<float>(k.r), static_cast<float>(k.g), static_cast<float>(k.b), static_cast<float>(k.a)}};
  };
  const int width = frame.width;
  const BlendFunc& blend = set.blend;
  for (std::size_t i = 0; i + 1 < set.points.size(); i += 2) {
    End e[2] = {clip(i), clip(i + 1)};
    const float d0 = e[0].z + e[0].w;
    const float d1 = e[1].z + e[1].w;
    if (d0 < 0.0f && d1 < 0.0f) continue;
    if ((d0 < 0.0f) != (d1 < 0.0f)) {
      const float t = d0 / (d0 - d1);
      End& cut = d0 < 0.0f ? e[0] : e[1];
      const End& a = e[0];
      const End& b = e[1];
      End o{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t, {}};
      for (int q = 0; q < 4; ++q) o.col[q] = a.col[q] + (b.col[q] - a.col[q]) * t;
      cut = o;
    }
    float sx[2], sy[2], sz[2];
    bool ok = true;
    for (int k = 0; k < 2 && ok; ++k) {
      if (!(e[k].w > 1e-6f)) ok = false;
      if (!ok) break;
      const float iw = 1.0f / e[k].w;
      sx[k] = viewLeft + (e[k].x * iw + 1.0f) * 0.5f * viewWidth;
      sy[k] = viewTop + (1.0f - e[k].y * iw) * 0.5f * viewHeight;
      sz[k] = (e[k].z * iw + 1.0f) * 0.5f;
      ok = std::isfinite(sx[k]) && std::isfinite(sy[k]) && std::isfinite(sz[k]);
    }
    if (!ok) continue;
    const float span = std::max(std::fabs(sx[1] - sx[0]), std::fabs(sy[1] - sy[0]));
    // A segment far outside the view would take forever to walk: it is cut to the view first.
    if (span > 16384.0f) continue;
    const int steps = std::max(1, static_cast<int>(std::ceil(span)));
    for (int n = 0; n <= steps; ++n) {
      const float t = static_cast<float>(n) / static_cast<float>(steps);
      const int x = static_cast<int>(std::floor(sx[0] + (sx[1] - sx[0]) * t));
      const int y = static_cast<int>(std::floor(sy[0] + (sy[1] - sy[0]) * t));
      if (x < viewX0 || x >= viewX1 || y < viewY0 || y >= viewY1) continue;
      const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      const float z = sz[0] + (sz[1] - sz[0]) * t;
      if (!(z >= 0.0f && z <= 1.0f) || z > depth[index]) continue;
      unsigned src[4];
      for (int q = 0; q < 4; ++q) {
        src[q] = static_cast<unsigned>(std::clamp(e[0].col[q] + (e[1].col[q] - e[0].col[q]) * t, 0.0f, 255.0f) + 0.5f);
      }
      std::uint8_t* d = frame.pixels.data() + index * 4;
      const std::uint8_t old[4] = {d[0], d[1], d[2], d[3]};
      for (int q = 0; q < 4; ++q) {
        const unsigned sf = factor(blend.src, src, old, q, true);
        const unsigned df = factor(blend.dst, src, old, q, false);
        d[q] = static_cast<std::uint8_t>(std::min(255u, (src[q] * sf + old[q] * df + 127) / 255));
      }
      depth[index] = z;
      depthDrawn.add(x, y, x + 1, y + 1);
      // A target is cleared next only where it was drawn: the line's pixels count.
      drawn.add(x, y, x + 1, y + 1);
    }
  }
}

void SoftwareRenderer::Impl::meshTriangle(const ScreenVertex& a, const ScreenVertex& b0, const ScreenVertex& c0,
                                          const TextureEntry* tex, bool nearest, bool repeatS, bool repeatT,
                                          const BlendFunc& blend, bool writeDepth, int band, int bandCount) {
  // Counter-clockwise in the camera's view is the front; rows run down, so the front has
  // a negative area here. Back faces are not drawn, as the engine culls them.
  const float area0 = (b0.x - a.x) * (c0.y - a.y) - (b0.y - a.y) * (c0.x - a.x);
  if (!(area0 < 0.0f)) return;
  const ScreenVertex& b = c0;
  const ScreenVertex& c = b0;
  const float area = -area0;
  const float minXf = std::min({a.x, b.x, c.x});
  const float maxXf = std::max({a.x, b.x, c.x});
  const float minYf = std::min({a.y, b.y, c.y});
  const float maxYf = std::max({a.y, b.y, c.y});
  if (maxXf < static_cast<float>(viewX0) || minXf > static_cast<float>(viewX1) || maxYf < static_cast<float>(viewY0) ||
      minYf > static_cast<float>(viewY1)) {
    return;
  }
  // Clamped as floats first: a corner far off screen does not fit an int.
  const auto lo = [](float f, int low, int high) {
    return static_cast<int>(std::floor(std::clamp(f, static_cast<float>(low), static_cast<float>(high))));
  };
  const int minX = lo(minXf, viewX0, viewX1 - 1);
  const int maxX = static_cast<int>(std::ceil(std::clamp(maxXf, static_cast<float>(viewX0), static_cast<float>(viewX1 - 1))));
  const int minY = lo(minYf, viewY0, viewY1 - 1);
  const int maxY = static_cast<int>(std::ceil(std::clamp(maxYf, static_cast<float>(viewY0), static_cast<float>(viewY1 - 1))));
  if (minX > maxX || minY > maxY) return;
  if (band == 0) {
    if (stencil == nullptr) {
      drawn.add(minX, minY, maxX + 1, maxY + 1);
      if (byRows) drawnRows.add(minX, minY, maxX + 1, maxY + 1);
    } else {
      stencilDrawn.add(minX, minY, maxX + 1, maxY + 1);
    }
    depthDrawn.add(minX, minY, maxX + 1, maxY + 1);
  }
  // Edge functions: e0 weighs a, e1 weighs b, e2 weighs c. A pixel centre on an edge goes
  // to one of the two triangles sharing it.
  const ScreenVertex* from[3] = {&b, &c, &a};
  const ScreenVertex* to[3] = {&c, &a, &b};
  float stepX[3], stepY[3], rowE[3];
  bool owns[3];
  const float px = static_cast<float>(minX) + 0.5f;
  const float py = static_cast<float>(minY) + 0.5f;
  for (int i = 0; i < 3; ++i) {
    const float dx = to[i]->x - from[i]->x;
    const float dy = to[i]->y - from[i]->y;
    stepX[i] = -dy;
    stepY[i] = dx;
    rowE[i] = dx * (py - from[i]->y) - dy * (px - from[i]->x);
    owns[i] = dy < 0.0f || (dy == 0.0f && dx > 0.0f);
  }
  const float inv = 1.0f / area;
  const int width = frame.width;
  const std::uint8_t* const mask = masks.empty() ? nullptr : masks.back().data();
  // Locals, as every store into the frame might otherwise change what they hold.
  const ScreenVertex va = a;
  const ScreenVertex vb = b;
  const ScreenVertex vc = c;
  std::uint8_t* const pixels = frame.pixels.data();
  float* const depths = depth.data();
  std::uint8_t* const shape = stencil != nullptr ? stencil->data() : nullptr;
  const float threshold = stencilThreshold;
  const bool lanes = fastSpans;
  const unsigned srcF = blend.src;
  const unsigned dstF = blend.dst;
  Texels texels;
  if (tex != nullptr) texels = Texels{tex->image.pixels.data(), tex->image.width, tex->image.height, tex->flipped, nearest};
  const bool over = blend.dst == kOneMinusSrcAlpha && (blend.src == kSrcAlpha || blend.src == kOne);
  // Blending off (one, zero) writes the source as it is.
  const bool replace = fastSpans && blend.src == kOne && blend.dst == kZero;
  const bool clearLeavesFrame = fastSpans && over;
  const bool straight = fastSpans && blend.src == kSrcAlpha && blend.dst == kOneMinusSrcAlpha;
  // Without a texture, or with one of one colour, its coordinates are not needed.
  const bool oneColour = fastSpans && tex != nullptr && tex->uniform;
  const int firstAttr = fastSpans && (tex == nullptr || oneColour) ? 2 : 0;
  // The source laid on the frame by the blend, and its depth kept.
  const auto lay = [&](std::size_t index, std::uint32_t source, float z) {
    const unsigned alpha = source >> 24;
    std::uint8_t* d = pixels + index * 4;
    if ((over && alpha == 255) || replace) {
      std::memcpy(d, &source, 4);
    } else if (clearLeavesFrame && alpha == 0 && (srcF == kSrcAlpha || (source & 0xFFFFFFu) == 0)) {
      // A clear source under an over blend leaves the pixel as it was.
    } else {
      unsigned s[4];
      for (int q = 0; q < 4; ++q) s[q] = (source >> (8 * q)) & 0xFFu;
      const std::uint8_t old[4] = {d[0], d[1], d[2], d[3]};
      for (int q = 0; q < 4; ++q) {
        const unsigned sf = factor(srcF, s, old, q, true);
        const unsigned df = factor(dstF, s, old, q, false);
        d[q] = static_cast<std::uint8_t>(std::min(255u, (s[q] * sf + old[q] * df + 127) / 255));
      }
    }
    if (writeDepth) depths[index] = z;
  };
#if defined(__SSE2__)
  const __m128 colourA = _mm_loadu_ps(va.a + 2);
  const __m128 colourB = _mm_loadu_ps(vb.a + 2);
  const __m128 colourC = _mm_loadu_ps(vc.a + 2);
  // The direct paths draw a row's run four pixels at a time (MeshRun); a stencil keeps the
  // loop below.
  const bool runs = lanes && shape == nullptr;
  unsigned channel[4] = {0, 0, 0, 0};
  const bool flat = flatColour(va, vb, vc, channel);
  const std::uint32_t texel = oneColour ? tex->uniformTexel : 0xFFFFFFFFu;
  std::uint32_t flatSource = 0;
  for (int q = 0; q < 4; ++q) {
    const unsigned t = (texel >> (8 * q)) & 0xFFu;
    flatSource |= (tex != nullptr ? mul255(t, channel[q]) : channel[q]) << (8 * q);
  }
  const auto pairOf = [](unsigned low, unsigned high) {
    const auto l = static_cast<short>(low);
    const auto h = static_cast<short>(high);
    return _mm_set_epi16(h, h, h, h, l, l, l, l);
  };
#if defined(TOVIX2D_WIDE_LANES)
  const bool wide = wideLanes && cpuHasWideLanes();
#else
  const bool wide = false;
#endif
  const MeshRun run{va, vb, vc, inv, tex != nullptr, texel, tex != nullptr && !oneColour, texels, repeatS, repeatT,
                    flat, pairOf(channel[0], channel[1]), pairOf(channel[2], channel[3]), flatSource, wide};
  if (runs) {
    // Four rows side by side: each lane steps its row's sums along the columns as the loop
    // below steps them, and the sums of a stretch of columns turn into each row's run.
    constexpr int kStretch = MeshRun::kStretch;
    const __m128 step[3] = {_mm_set1_ps(stepX[0]), _mm_set1_ps(stepX[1]), _mm_set1_ps(stepX[2])};
    const __m128 zero = _mm_setzero_ps();
    // Outside an edge: below it, or on it where the edge is not this triangle's (one compare
    // each, the edges' ownership fixed in the instance).
    const auto outside = [&](auto own0, auto own1, auto own2, const __m128 (&at)[3]) {
      const auto one = [&](auto owned, __m128 v) {
        if constexpr (decltype(owned)::value) return _mm_cmplt_ps(v, zero);
        else return _mm_cmple_ps(v, zero);
      };
      return _mm_or_ps(_mm_or_ps(one(own0, at[0]), one(own1, at[1])), one(own2, at[2]));
    };
    using Owned = std::true_type;
    using NotOwned = std::false_type;
    const int ownership = (owns[0] ? 1 : 0) | (owns[1] ? 2 : 0) | (owns[2] ? 4 : 0);
    // A row whose sums of one edge are all below zero has no pixel inside, and is not walked.
    // Each edge's sums are its first row's plus the steps taken, each add off by at most half
    // a unit in the last place: the exact line (in doubles) at the row's far end, plus twice
    // that bound over every step, below zero proves it. A sum that is not finite proves nothing.
    double reach[3];
    double rowStep[3];
    {
      const double w = static_cast<double>(maxX - minX);
      const double h = static_cast<double>(maxY - minY);
      const double slack = (w + h + 2.0) * 0x1p-23;
      for (int i = 0; i < 3; ++i) {
        const double start = rowE[i];
        const double sx = stepX[i];
        const double sy = stepY[i];
        const double most = std::max(std::max(std::fabs(start), std::fabs(start + w * sx)),
                                     std::max(std::fabs(start + h * sy), std::fabs(start + w * sx + h * sy)));
        reach[i] = start + (sx > 0.0 ? w * sx : 0.0) + slack * most + (w + h + 2.0) * 0x1p-149;
        rowStep[i] = sy;
      }
    }
    // The rows from rowTop (bits) that the bound above leaves in.
    const auto rowsLeftIn = [&](int rowTop, int rows) {
      int valid = 0;
      for (int r = 0; r < rows; ++r) {
        const double j = static_cast<double>(rowTop + r - minY);
        if (!(reach[0] + j * rowStep[0] < 0.0 || reach[1] + j * rowStep[1] < 0.0 || reach[2] + j * rowStep[2] < 0.0)) {
          valid |= 1 << r;
        }
      }
      return valid;
    };
#if defined(TOVIX2D_WIDE_LANES)
    if (wide) {
      // Eight rows side by side where the CPU has the lanes: the same sums, each row's run
      // found in half the steps.
      alignas(32) float columns8[kStretch + 8][3][8];
      alignas(32) float sums8[8][3][kStretch + 8];
      const StretchEights stretchOf = kStretchEights[ownership];
      // MeshRun's runs drawn by flatEights, here for all the rows of a stretch at once.
      const bool flatRuns = flat && (tex == nullptr || oneColour) && mask == nullptr &&
                            (replace || (over && flatSource >> 24 == 255));
      // Such a stretch keeps only each pixel's z, unless a row's 1/w leaves flatColour's bounds.
      const FlatLanes flatLanes{inv, {va.z, vb.z, vc.z, va.iw, vb.iw, vc.iw}};
      const int weighs = flatRuns ? steadyInside(rowE, stepX, stepY, maxX - minX, maxY - minY, inv, {va.iw, vb.iw, vc.iw},
                                                 {va.z, vb.z, vc.z})
                                  : kFlat;
      const StretchEights flatStretchOf = kStretchEights[static_cast<std::size_t>(8 * weighs + ownership)];
      alignas(32) float depths8[8][kStretch + 8];
      for (int top = minY; top <= maxY;) {
        const int rows = std::min(maxY, top | 7) - top + 1;
        EightRows at;
        for (int r = 0; r < 8; ++r) {
          for (int i = 0; i < 3; ++i) {
            at.e[i][r] = r < rows ? rowE[i] : 0.0f;
            if (r < rows) rowE[i] += stepY[i];
          }
        }
        const int rowTop = top;
        top += rows;
        if (!Bands::owns(rowTop, band, bandCount)) continue;
        const int valid = rowsLeftIn(rowTop, rows);
        if (valid == 0) continue;
        for (int x = minX; x <= maxX && at.left != valid;) {
          if (at.entered == 0) {
            x = skipEights(at, stepX, x, maxX, valid);
            if (x > maxX) break;
          }
          const int leftBefore = at.left;
          if (flatRuns) {
            const EightRows before = at;
            const int n = flatStretchOf(at, stepX, x, maxX, valid, columns8, flatLanes);
            const int inFlat = at.entered & ~leftBefore;
            if ((at.unsteady & inFlat) == 0) {
              if (inFlat != 0) {
                const int end = (n + 7) & ~7;
                for (int k = n; k < end; ++k) std::fill_n(columns8[k][0], 8, 0.0f);
                depthColumnsToRows(columns8, depths8, end);
              }
              for (int r = 0; r < rows; ++r) {
                if (((inFlat >> r) & 1) == 0) continue;
                const int stop = (at.left >> r) & 1 ? at.to[r] : n;
                const int start = at.from[r];
                const std::size_t index = static_cast<std::size_t>(rowTop + r) * static_cast<std::size_t>(width) +
                                          static_cast<std::size_t>(x + start);
                flatDepthRow(&depths8[r][start], stop - start, index, depths, pixels, flatSource, writeDepth);
              }
              x += n;
              continue;
            }
            // The stretch again with its edge sums, for MeshRun's steps.
            at = before;
          }
          const int n = stretchOf(at, stepX, x, maxX, valid, columns8, flatLanes);
          const int inStretch = at.entered & ~leftBefore;
          if (inStretch == 0) {
            x += n;
            continue;
          }
          // The four past the stretch that the last pixels' lanes read (the columns past it zero).
          const int end = (n + 4 + 7) & ~7;
          for (int k = n; k < end; ++k) {
            for (int i = 0; i < 3; ++i) std::fill_n(columns8[k][i], 8, 0.0f);
          }
          eightColumnsToRows(columns8, sums8, end);
          // The runs of one opaque colour first, all in one call, then what they left.
          FlatRow flatRows[8];
          int slot[8];
          int flats = 0;
          for (int r = 0; r < rows; ++r) {
            slot[r] = -1;
            if (((inStretch >> r) & 1) == 0) continue;
            const int stop = (at.left >> r) & 1 ? at.to[r] : n;
            const int start = at.from[r];
            if (!flatRuns || stop - start < 8) continue;
            const std::size_t index = static_cast<std::size_t>(rowTop + r) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x + start);
            slot[r] = flats;
            flatRows[flats++] =
                FlatRow{{&sums8[r][0][start], &sums8[r][1][start], &sums8[r][2][start]}, stop - start, index, 0};
          }
          if (flats > 0) flatRowsEights(flatRows, flats, depths, pixels, inv, flatLanes.weights, flatSource, writeDepth);
          for (int r = 0; r < rows; ++r) {
            if (((inStretch >> r) & 1) == 0) continue;
            const int stop = (at.left >> r) & 1 ? at.to[r] : n;
            const int from = at.from[r] + (slot[r] >= 0 ? flatRows[slot[r]].done : 0);
            if (from >= stop) continue;
            const float* rowSums[3] = {&sums8[r][0][from], &sums8[r][1][from], &sums8[r][2][from]};
            const std::size_t index = static_cast<std::size_t>(rowTop + r) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x + from);
            run.draw(rowSums, stop - from, index, mask, depths, pixels, replace, over, straight, writeDepth, lay);
          }
          x += n;
        }
      }
      return;
    }
#endif
    alignas(16) float columns[kStretch + 8][3][4];
    alignas(16) float sums[4][3][kStretch + 8];
    for (int top = minY; top <= maxY;) {
      // Rows from top to the next multiple of four, all in one band's block of rows.
      const int rows = std::min(maxY, top | 3) - top + 1;
      alignas(16) float first[3][4] = {};
      for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < 3; ++i) {
          first[i][r] = rowE[i];
          rowE[i] += stepY[i];
        }
      }
      const int rowTop = top;
      top += rows;
      if (!Bands::owns(rowTop, band, bandCount)) continue;
      const int valid = rowsLeftIn(rowTop, rows);
      if (valid == 0) continue;
      __m128 e[3] = {_mm_load_ps(first[0]), _mm_load_ps(first[1]), _mm_load_ps(first[2])};
      int entered = 0;
      int left = 0;
      for (int x = minX; x <= maxX && left != valid;) {
        // Before any row enters, the columns where each row is below an edge are stepped over
        // by the same sums: none of their pixels is inside.
        if (entered == 0) {
          for (; x <= maxX; ++x) {
            const __m128 below =
                _mm_or_ps(_mm_or_ps(_mm_cmplt_ps(e[0], zero), _mm_cmplt_ps(e[1], zero)), _mm_cmplt_ps(e[2], zero));
            if ((_mm_movemask_ps(below) & valid) != valid) break;
            for (int i = 0; i < 3; ++i) e[i] = _mm_add_ps(e[i], step[i]);
          }
          if (x > maxX) break;
        }
        // Where each row's run starts and ends in this stretch of columns.
        const int leftBefore = left;
        int from[4] = {0, 0, 0, 0};
        int to[4] = {0, 0, 0, 0};
        int n = 0;
        const auto stretch = [&](auto own0, auto own1, auto own2) {
          for (; n < kStretch && x + n <= maxX; ++n) {
            for (int i = 0; i < 3; ++i) _mm_store_ps(columns[n][i], e[i]);
            const int inside = ~_mm_movemask_ps(outside(own0, own1, own2, e)) & valid;
            for (int i = 0; i < 3; ++i) e[i] = _mm_add_ps(e[i], step[i]);
            const int entering = inside & ~entered;
            const int leaving = entered & ~inside & ~left;
            if ((entering | leaving) == 0) continue;
            for (int r = 0; r < 4; ++r) {
              if ((entering >> r) & 1) from[r] = n;
              if ((leaving >> r) & 1) to[r] = n;
            }
            entered |= inside;
            left |= leaving;
            if (left == valid) {
              ++n;
              break;
            }
          }
        };
        switch (ownership) {
          case 0: stretch(NotOwned(), NotOwned(), NotOwned()); break;
          case 1: stretch(Owned(), NotOwned(), NotOwned()); break;
          case 2: stretch(NotOwned(), Owned(), NotOwned()); break;
          case 3: stretch(Owned(), Owned(), NotOwned()); break;
          case 4: stretch(NotOwned(), NotOwned(), Owned()); break;
          case 5: stretch(Owned(), NotOwned(), Owned()); break;
          case 6: stretch(NotOwned(), Owned(), Owned()); break;
          default: stretch(Owned(), Owned(), Owned()); break;
        }
        const int inStretch = entered & ~leftBefore;
        if (inStretch == 0) {
          x += n;
          continue;
        }
        // Column-major lanes to each row's sums, and the four past the stretch that the last
        // pixels' lanes read (the columns past it zero).
        bool turned = false;
#if defined(TOVIX2D_WIDE_LANES)
        if (wide) {
          const int end = (n + 4 + 7) & ~7;
          for (int k = n; k < end; ++k) {
            for (int i = 0; i < 3; ++i) _mm_store_ps(columns[k][i], zero);
          }
          columnsToRows(columns, sums, end);
          turned = true;
        }
#endif
        if (!turned) {
          for (int k = n; k < n + 8 - (n & 3); ++k) {
            for (int i = 0; i < 3; ++i) _mm_store_ps(columns[k][i], zero);
          }
          // Four columns at a time.
          for (int k = 0; k < n + 4; k += 4) {
            for (int i = 0; i < 3; ++i) {
              __m128 c0 = _mm_load_ps(columns[k][i]);
              __m128 c1 = _mm_load_ps(columns[k + 1][i]);
              __m128 c2 = _mm_load_ps(columns[k + 2][i]);
              __m128 c3 = _mm_load_ps(columns[k + 3][i]);
              _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
              _mm_storeu_ps(&sums[0][i][k], c0);
              _mm_storeu_ps(&sums[1][i][k], c1);
              _mm_storeu_ps(&sums[2][i][k], c2);
              _mm_storeu_ps(&sums[3][i][k], c3);
            }
          }
        }
        // Inside is one run of columns in each row (each edge's sums only grow or only shrink).
        for (int r = 0; r < rows; ++r) {
          if (((inStretch >> r) & 1) == 0) continue;
          const int end = (left >> r) & 1 ? to[r] : n;
          const float* rowSums[3] = {&sums[r][0][from[r]], &sums[r][1][from[r]], &sums[r][2][from[r]]};
          const std::size_t index = static_cast<std::size_t>(rowTop + r) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x + from[r]);
          run.draw(rowSums, end - from[r], index, mask, depths, pixels, replace, over, straight, writeDepth, lay);
        }
        x += n;
      }
    }
    return;
  }
#endif
  for (int y = minY; y <= maxY; ++y) {
    // Another band's row: its sums are stepped over all the same, as they are made row by row.
    if (!Bands::owns(y, band, bandCount)) {
      for (int i = 0; i < 3; ++i) rowE[i] += stepY[i];
      continue;
    }
    float e[3] = {rowE[0], rowE[1], rowE[2]};
    const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    // Each edge's sums only grow or only shrink along the row (adding a step of one sign never
    // turns back), so the pixels inside all three are one run: past its end the row is done.
    bool entered = false;
    for (int x = minX; x <= maxX; ++x, e[0] += stepX[0], e[1] += stepX[1], e[2] += stepX[2]) {
      if (e[0] < 0.0f || e[1] < 0.0f || e[2] < 0.0f ||
          (e[0] == 0.0f && !owns[0]) || (e[1] == 0.0f && !owns[1]) || (e[2] == 0.0f && !owns[2])) {
        if (entered) break;
        continue;
      }
      entered = true;
      const std::size_t index = rowStart + static_cast<std::size_t>(x);
      if (mask != nullptr && mask[index] == 0) continue;
      const float la = e[0] * inv;
      const float lb = e[1] * inv;
      const float lc = e[2] * inv;
      const float z = la * va.z + lb * vb.z + lc * vc.z;
      if (!(z >= 0.0f && z <= 1.0f) || z > depths[index]) continue;
      // Perspective-correct: the attributes went over 1/w, and come back by it.
      const float iw = la * va.iw + lb * vb.iw + lc * vc.iw;
      if (!(iw > 0.0f)) continue;
      const float wk = 1.0f / iw;
      unsigned s[4];
      // The source packed as loaded (R in the low byte).
      std::uint32_t source;
#if defined(__SSE2__)
      if (lanes) {
        // The colour's four attributes side by side: the same products and sums, in the same
        // order, as one at a time, so the same bytes.
        const std::uint32_t t = tex == nullptr ? 0xFFFFFFFFu
                                : oneColour    ? tex->uniformTexel
                                               : sampleWrapped<true>(texels, repeatS, repeatT,
                                                                     (la * va.a[0] + lb * vb.a[0] + lc * vc.a[0]) * wk,
                                                                     (la * va.a[1] + lb * vb.a[1] + lc * vc.a[1]) * wk);
        source = shadeLanes(colourA, colourB, colourC, la, lb, lc, wk, t, tex != nullptr);
      } else
#endif
      {
        float attr[6] = {};
        for (int q = firstAttr; q < 6; ++q) attr[q] = (la * va.a[q] + lb * vb.a[q] + lc * vc.a[q]) * wk;
        unsigned col[4];
        for (int q = 0; q < 4; ++q) col[q] = static_cast<unsigned>(std::clamp(attr[2 + q], 0.0f, 255.0f) + 0.5f);
        if (tex != nullptr) {
          const std::uint32_t t = oneColour ? tex->uniformTexel
                                  : lanes   ? sampleWrapped<true>(texels, repeatS, repeatT, attr[0], attr[1])
                                            : sampleWrapped(texels, repeatS, repeatT, attr[0], attr[1]);
          s[0] = mul255(t & 0xFFu, col[0]);
          s[1] = mul255((t >> 8) & 0xFFu, col[1]);
          s[2] = mul255((t >> 16) & 0xFFu, col[2]);
          s[3] = mul255(t >> 24, col[3]);
        } else {
          for (int q = 0; q < 4; ++q) s[q] = col[q];
        }
        source = s[0] | s[1] << 8 | s[2] << 16 | s[3] << 24;
      }
      const unsigned alpha = source >> 24;
      if (shape != nullptr) {
        if (threshold >= 1.0f || static_cast<float>(alpha) > threshold * 255.0f) shape[index] = 1;
        continue;
      }
      lay(index, source, z);
    }
    for (int i = 0; i < 3; ++i) rowE[i] += stepY[i];
  }
}

}  // namespace tovix2d
