#include "tovix2d/renderer/SoftwareRenderer.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TOVIX2D_WIDE_LANES 1
#endif

#include "tovix2d/3d/Bundle3DData.h"
#include "tovix2d/base/Data.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/GLView.h"
#include "tovix2d/renderer/Bands.h"
#include "tovix2d/renderer/ByteHalves.h"
#include "tovix2d/renderer/GlyphCache.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/SerialSteps.h"
#include "tovix2d/renderer/ThreadChoice.h"

namespace tovix2d {

namespace {

constexpr unsigned kNearest = 0x2600;

// GL blend factor numbers.
enum : unsigned {
  kZero = 0,
  kOne = 1,
  kSrcColor = 0x300,
  kOneMinusSrcColor = 0x301,
  kSrcAlpha = 0x302,
  kOneMinusSrcAlpha = 0x303,
  kDstAlpha = 0x304,
  kOneMinusDstAlpha = 0x305,
  kDstColor = 0x306,
  kOneMinusDstColor = 0x307,
};

inline unsigned mul255(unsigned a, unsigned b) { return (a * b + 127) / 255; }

inline unsigned factor(unsigned f, const unsigned s[4], const std::uint8_t d[4], int ch, bool isSource) {
  switch (f) {
    case kZero: return 0;
    case kOne: return 255;
    case kSrcColor: return s[ch];
    case kOneMinusSrcColor: return 255 - s[ch];
    case kSrcAlpha: return s[3];
    case kOneMinusSrcAlpha: return 255 - s[3];
    case kDstAlpha: return d[3];
    case kOneMinusDstAlpha: return 255u - d[3];
    case kDstColor: return d[ch];
    case kOneMinusDstColor: return 255u - d[ch];
    default: return isSource ? 255 : 0;
  }
}

// Pixels packed as loaded from memory (R in the low byte); two channels per multiply.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "packed pixels take R from the low byte");
inline std::uint32_t load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// (a * (256 - f) + b * f) / 256 per channel, f from 0 to 256.
inline std::uint32_t lerp32(std::uint32_t a, std::uint32_t b, unsigned f) {
  const unsigned g = 256 - f;
  const std::uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
  const std::uint32_t ag = (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}

// The two lerps of a bilinear fetch, the channels side by side in 16-bit lanes where the
// machine has them: per channel (a * (256 - f) + b * f) >> 8 stays below 65536, so the lanes
// give lerp32's bytes exactly.
inline std::uint32_t bilerp32(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, unsigned fx,
                              unsigned fy) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const auto pair = [&](std::uint32_t a, std::uint32_t b) {
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))),
                             zero);
  };
  const auto weights = [](unsigned f) {
    const short g = static_cast<short>(256 - f);
    const short h = static_cast<short>(f);
    return _mm_set_epi16(h, h, h, h, g, g, g, g);
  };
  const auto halves = [](__m128i v) { return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8); };
  const __m128i wx = weights(fx);
  const __m128i top = halves(_mm_mullo_epi16(pair(p00, p10), wx));
  const __m128i bottom = halves(_mm_mullo_epi16(pair(p01, p11), wx));
  const __m128i r = halves(_mm_mullo_epi16(_mm_unpacklo_epi64(top, bottom), weights(fy)));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(r, r)));
#else
  return lerp32(lerp32(p00, p10, fx), lerp32(p01, p11, fx), fy);
#endif
}

// The straight over blend of a texel: per channel min(255, (s * a + d * (255 - a) + 127) / 255),
// a the source's alpha. The sum stays below 65536 and its quotient within 255; (x * 0x8081) >> 23
// is x / 255 for every such x.
inline std::uint32_t straightOver32(std::uint32_t source, std::uint32_t dest) {
  const unsigned a = source >> 24;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i s16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(source)), zero);
  const __m128i d16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dest)), zero);
  const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, _mm_set1_epi16(static_cast<short>(a))),
                                                  _mm_mullo_epi16(d16, _mm_set1_epi16(static_cast<short>(255 - a)))),
                                    _mm_set1_epi16(127));
  const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(q, q)));
#else
  std::uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    const unsigned sk = (source >> (8 * k)) & 0xFFu;
    const unsigned dk = (dest >> (8 * k)) & 0xFFu;
    out |= std::min(255u, (sk * a + dk * (255 - a) + 127) / 255) << (8 * k);
  }
  return out;
#endif
}

// Every channel times k / 256, k from 0 to 256.
inline std::uint32_t scale32(std::uint32_t a, unsigned k) {
  return (((a & 0xFF00FFu) * k >> 8) & 0xFF00FFu) | ((((a >> 8) & 0xFF00FFu) * k) & 0xFF00FF00u);
}

#if defined(__SSE2__)
// Four pixels' weights (0 to 256, one per 32-bit lane) in 16-bit lanes beside their channels:
// the first two pixels' in low, the last two's in high.
inline void weightLanes(__m128i f, __m128i& low, __m128i& high) {
  const __m128i halves = _mm_packs_epi32(f, f);
  const __m128i pairs = _mm_unpacklo_epi16(halves, halves);
  low = _mm_unpacklo_epi32(pairs, pairs);
  high = _mm_unpackhi_epi32(pairs, pairs);
}

// Four lerp32s side by side: per channel (a * (256 - f) + b * f) >> 8, below 65536 in its lane.
inline __m128i lerpLanes(__m128i a, __m128i b, __m128i fLow, __m128i fHigh) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  const auto half = [&](__m128i a16, __m128i b16, __m128i f) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a16, _mm_sub_epi16(full, f)), _mm_mullo_epi16(b16, f)), 8);
  };
  return _mm_packus_epi16(half(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), fLow),
                          half(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), fHigh));
}

// Whether each of four pixels' four texels are one (all lanes set): their lerps give it back.
inline bool allEqualLanes(__m128i p00, __m128i p10, __m128i p01, __m128i p11) {
  const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(p00, p10), _mm_cmpeq_epi32(p01, p11)),
                                     _mm_cmpeq_epi32(p00, p01));
  return _mm_movemask_epi8(same) == 0xFFFF;
}

// Four texels times a colour per channel as mul255 does: (t * c + 127) / 255, below 65536, and
// (x * 0x8081) >> 23 is x / 255 for every such x. The colour is in 16-bit lanes, twice.
inline __m128i tintLanes(__m128i t, __m128i colour) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(127);
  const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  const auto times = [&](__m128i t16) {
    return _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(t16, colour), half), by255), 7);
  };
  return _mm_packus_epi16(times(_mm_unpacklo_epi8(t, zero)), times(_mm_unpackhi_epi8(t, zero)));
}
#endif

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
  __m128i fetch4(const int (&tx)[4], const int (&ty)[4]) const {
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
inline __m128i pickTexels(__m128i texels, int shape) {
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
  TexelRow(const Texels& t, int ty) : width(t.width), nearest(t.nearest) {
    if (nearest) {
      row0 = t.at(0, std::clamp((ty + 128) >> 8, 0, t.height - 1));
      return;
    }
    const int iy = ty >> 8;
    fy = static_cast<unsigned>(ty & 255);
    row0 = t.at(0, std::clamp(iy, 0, t.height - 1));
    row1 = t.at(0, std::clamp(iy + 1, 0, t.height - 1));
  }

  std::uint32_t fetch(int tx) const {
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
bool plainRow(const Sampler& tex, float u0, float step, int count, float v, std::uint32_t& texel, PlainSeen& seen) {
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

#if defined(TOVIX2D_WIDE_LANES)
// overConstant's lanes over eight pixels a step, the same sums in each 128-bit half (one colour
// in every pixel, so the halves keep their order): kWithin s + d * k / 256 (s in `a`, k in `b`),
// kPast s + (d * keep + 127) / 255, else (s * alpha + 127 + d * keep) / 255 (s * alpha + 127 in
// `a`). Returns the first pixel not drawn.
enum class OverSum { WITHIN, PAST, STRAIGHT };
template <OverSum kSum>
__attribute__((target("avx2"))) int overConstantEights(std::uint8_t* d, int count, __m256i a, __m256i b) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i by255 = _mm256_set1_epi16(static_cast<short>(0x8081));
  const __m256i half = _mm256_set1_epi16(127);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint8_t* p = d + static_cast<std::size_t>(i) * 4;
    const __m256i dest = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i out[2];
    for (int k = 0; k < 2; ++k) {
      const __m256i d16 = k == 0 ? _mm256_unpacklo_epi8(dest, zero) : _mm256_unpackhi_epi8(dest, zero);
      if constexpr (kSum == OverSum::WITHIN) {
        out[k] = _mm256_add_epi16(a, _mm256_srli_epi16(_mm256_mullo_epi16(d16, b), 8));
      } else if constexpr (kSum == OverSum::PAST) {
        const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(d16, b), half);
        out[k] = _mm256_add_epi16(a, _mm256_srli_epi16(_mm256_mulhi_epu16(sum, by255), 7));
      } else {
        out[k] = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(a, _mm256_mullo_epi16(d16, b)), by255), 7);
      }
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_packus_epi16(out[0], out[1]));
  }
  return i;
}

template <bool kPremultiplied>
__attribute__((target("avx2"))) int overConstantEights(std::uint8_t* d, int count, std::uint32_t packed, bool within) {
  const unsigned alpha = packed >> 24;
  const unsigned keep = 255 - alpha;
  const __m256i source = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(packed)), _mm256_setzero_si256());
  const __m256i keepLanes = _mm256_set1_epi16(static_cast<short>(keep));
  if constexpr (kPremultiplied) {
    if (within) return overConstantEights<OverSum::WITHIN>(d, count, source, _mm256_set1_epi16(static_cast<short>(keep + (keep >> 7))));
    return overConstantEights<OverSum::PAST>(d, count, source, keepLanes);
  } else {
    (void)within;
    const __m256i byAlpha =
        _mm256_add_epi16(_mm256_mullo_epi16(source, _mm256_set1_epi16(static_cast<short>(alpha))), _mm256_set1_epi16(127));
    return overConstantEights<OverSum::STRAIGHT>(d, count, byAlpha, keepLanes);
  }
}
#endif

// A span of one source colour laid over the frame by the two over blends, four pixels at a
// time in 16-bit lanes where the machine has them (eight where `wide`): each lane does the
// per-pixel loop's sums (see straightOver32, scale32 and mul255), so the bytes are the same.
template <bool kPremultiplied>
void overConstant(std::uint8_t* d, int count, std::uint32_t packed, [[maybe_unused]] bool wide) {
  const unsigned s[4] = {packed & 0xFFu, (packed >> 8) & 0xFFu, (packed >> 16) & 0xFFu, packed >> 24};
  const unsigned alpha = s[3];
  const unsigned keep = 255 - alpha;
  const bool within = s[0] <= alpha && s[1] <= alpha && s[2] <= alpha;
  if (alpha == 255 && (!kPremultiplied || within)) {
    for (int i = 0; i < count; ++i) std::memcpy(d + static_cast<std::size_t>(i) * 4, &packed, 4);
    return;
  }
  if (kPremultiplied ? within && packed == 0 : alpha == 0) return;
  const auto one = [&](std::uint8_t* p) {
    if constexpr (kPremultiplied) {
      if (within) {
        const std::uint32_t out = packed + scale32(load32(p), keep + (keep >> 7));
        std::memcpy(p, &out, 4);
      } else {
        for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::min(255u, s[k] + mul255(p[k], keep)));
      }
    } else {
      const std::uint32_t out = straightOver32(packed, load32(p));
      std::memcpy(p, &out, 4);
    }
  };
  int i = 0;
#if defined(TOVIX2D_WIDE_LANES)
  if (wide) i = overConstantEights<kPremultiplied>(d, count, packed, within);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(packed)), zero);
  const __m128i byAlpha = _mm_add_epi16(_mm_mullo_epi16(source, _mm_set1_epi16(static_cast<short>(alpha))), _mm_set1_epi16(127));
  const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i scaleLanes = _mm_set1_epi16(static_cast<short>(keep + (keep >> 7)));
  const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i half = _mm_set1_epi16(127);
  const auto lanes = [&](__m128i dest) {
    if constexpr (kPremultiplied) {
      // within: s + d * k / 256; else min(255, s + (d * keep + 127) / 255), the min in the pack.
      if (within) return _mm_add_epi16(source, _mm_srli_epi16(_mm_mullo_epi16(dest, scaleLanes), 8));
      const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(dest, keepLanes), half);
      return _mm_add_epi16(source, _mm_srli_epi16(_mm_mulhi_epu16(sum, by255), 7));
    } else {
      const __m128i sum = _mm_add_epi16(byAlpha, _mm_mullo_epi16(dest, keepLanes));
      return _mm_srli_epi16(_mm_mulhi_epu16(sum, by255), 7);
    }
  };
  for (; i + 4 <= count; i += 4) {
    std::uint8_t* p = d + static_cast<std::size_t>(i) * 4;
    const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i low = lanes(_mm_unpacklo_epi8(dest, zero));
    const __m128i high = lanes(_mm_unpackhi_epi8(dest, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) one(d + static_cast<std::size_t>(i) * 4);
}

#if defined(__SSE2__)
// Four sources of their own laid over four pixels by the over blends, each lane doing the
// per-pixel loop's sums as overConstant's lanes do them; the pixels set in `kept` stay.
template <bool kPremultiplied>
inline void overLanes(std::uint8_t* p, __m128i source, __m128i kept, bool keepsAny) {
  const __m128i ones = _mm_set1_epi8(-1);
  const __m128i zero = _mm_setzero_si128();
  const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi8(source, ones)) & 0x8888;
  // Opaque: the source as it is (colours are within an alpha of 255).
  if (alphas == 0x8888 && !keepsAny) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), source);
    return;
  }
  // Clear: the frame keeps its own.
  if constexpr (kPremultiplied) {
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(source, zero)) == 0xFFFF) return;
  } else {
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(source, zero)) & 0x8888) == 0x8888) return;
  }
  const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i half = _mm_set1_epi16(127);
  const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i full = _mm_set1_epi16(255);
  const auto alphaOf = [](__m128i s16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF); };
  const __m128i sLow = _mm_unpacklo_epi8(source, zero);
  const __m128i sHigh = _mm_unpackhi_epi8(source, zero);
  const __m128i dLow = _mm_unpacklo_epi8(dest, zero);
  const __m128i dHigh = _mm_unpackhi_epi8(dest, zero);
  __m128i out;
  if constexpr (kPremultiplied) {
    // Within their alpha: s + d * k / 256 (scale32); else min(255, s + (d * keep + 127) / 255),
    // the min in the pack.
    const auto within = [&](__m128i s16, __m128i d16) {
      const __m128i keep = _mm_sub_epi16(full, alphaOf(s16));
      return _mm_add_epi16(s16, _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_add_epi16(keep, _mm_srli_epi16(keep, 7))), 8));
    };
    const auto past = [&](__m128i s16, __m128i d16) {
      const __m128i keep = _mm_sub_epi16(full, alphaOf(s16));
      return _mm_add_epi16(s16, _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d16, keep), half), by255), 7));
    };
    out = _mm_packus_epi16(within(sLow, dLow), within(sHigh, dHigh));
    // A pixel's colours are within its alpha where the largest of them and the alpha is the alpha.
    __m128i alpha = _mm_srli_epi32(source, 24);
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i inside = _mm_cmpeq_epi32(_mm_cmpeq_epi8(_mm_max_epu8(source, alpha), alpha), ones);
    if (_mm_movemask_epi8(inside) != 0xFFFF) {
      const __m128i other = _mm_packus_epi16(past(sLow, dLow), past(sHigh, dHigh));
      out = _mm_or_si128(_mm_and_si128(inside, out), _mm_andnot_si128(inside, other));
    }
  } else {
    const auto over = [&](__m128i s16, __m128i d16) {
      const __m128i a = alphaOf(s16);
      const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a))), half);
      return _mm_srli_epi16(_mm_mulhi_epu16(sum, by255), 7);
    };
    out = _mm_packus_epi16(over(sLow, dLow), over(sHigh, dHigh));
  }
  if (keepsAny) out = _mm_or_si128(_mm_and_si128(kept, dest), _mm_andnot_si128(kept, out));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
}
#endif

#if defined(TOVIX2D_WIDE_LANES)
// lerpLanes over eight pixels: the same sums in each 128-bit half, whose unpacks and pack keep
// the pixels' order.
__attribute__((target("avx2"), always_inline)) inline __m256i lerpSixteens(__m256i a16, __m256i b16, __m256i f) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(a16, _mm256_sub_epi16(_mm256_set1_epi16(256), f)), _mm256_mullo_epi16(b16, f)), 8);
}

__attribute__((target("avx2"), always_inline)) inline __m256i lerpEights(__m256i a, __m256i b, __m256i fLow, __m256i fHigh) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_packus_epi16(lerpSixteens(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), fLow),
                             lerpSixteens(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), fHigh));
}

// Each of eight pixels' weights (0 to 256, one per 32-bit lane) beside its channels, as
// weightLanes puts them, in each half.
__attribute__((target("avx2"), always_inline)) inline void weightEights(__m256i f, __m256i& low, __m256i& high) {
  const __m256i halves = _mm256_packs_epi32(f, f);
  const __m256i pairs = _mm256_unpacklo_epi16(halves, halves);
  low = _mm256_unpacklo_epi32(pairs, pairs);
  high = _mm256_unpackhi_epi32(pairs, pairs);
}

// Straight over per channel in 16-bit lanes: (s * a + d * (255 - a) + 127) / 255.
__attribute__((target("avx2"), always_inline)) inline __m256i overSixteens(__m256i s16, __m256i d16) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  const __m256i sum = _mm256_add_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a))),
      _mm256_set1_epi16(127));
  return _mm256_srli_epi16(_mm256_mulhi_epu16(sum, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// The straight over blend of overLanes<false> over eight pixels, nothing kept.
__attribute__((target("avx2"), always_inline)) inline void overEights(std::uint8_t* p, __m256i source) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphas = _mm256_srli_epi32(source, 24);
  // Opaque: the source as it is; clear: the frame keeps its own.
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, _mm256_set1_epi32(255))) == -1) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), source);
    return;
  }
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) return;
  const __m256i dest = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i out = _mm256_packus_epi16(overSixteens(_mm256_unpacklo_epi8(source, zero), _mm256_unpacklo_epi8(dest, zero)),
                                          overSixteens(_mm256_unpackhi_epi8(source, zero), _mm256_unpackhi_epi8(dest, zero)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), out);
}

// Texels of eight pixels at offsets `at` (0 to 15) from the sixteen in `low` and `high`.
__attribute__((target("avx2"), always_inline)) inline __m256i pickEights(__m256i low, __m256i high, __m256i at) {
  return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, at), _mm256_permutevar8x32_epi32(high, at),
                            _mm256_cmpgt_epi32(at, _mm256_set1_epi32(7)));
}

// The left texels and right neighbours of eight pixels at `lefts` and `rights` from `texels`:
// where every right one is the texel after its left and no offset is past 7, one read and one
// a texel on, else the sixteen from there.
__attribute__((target("avx2"), always_inline)) inline void pickEights(const std::uint8_t* texels, bool within8, __m256i lefts,
                                                                      __m256i rights, __m256i& left, __m256i& right) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels));
  if (within8) {
    left = _mm256_permutevar8x32_epi32(low, lefts);
    right = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + 4)), lefts);
    return;
  }
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + 32));
  left = pickEights(low, high, lefts);
  right = pickEights(low, high, rights);
}

// tintLanes over eight pixels, the colour's 16-bit lanes twice in each half.
__attribute__((target("avx2"), always_inline)) inline __m256i tintSixteens(__m256i t16, __m256i colour) {
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(t16, colour), _mm256_set1_epi16(127));
  return _mm256_srli_epi16(_mm256_mulhi_epu16(sum, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// A colour's four channels as tintSixteens takes them: 16-bit lanes, once for each pixel of a half.
__attribute__((target("avx2"), always_inline)) inline __m256i tintOf(const unsigned* colour) {
  return _mm256_set1_epi64x(static_cast<long long>(std::uint64_t{colour[0]} | std::uint64_t{colour[1]} << 16 |
                                                   std::uint64_t{colour[2]} << 32 | std::uint64_t{colour[3]} << 48));
}

// Eight texels tinted by `tint` (from tintOf).
__attribute__((target("avx2"), always_inline)) inline __m256i tintEights(__m256i texels, __m256i tint) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_packus_epi16(tintSixteens(_mm256_unpacklo_epi8(texels, zero), tint),
                             tintSixteens(_mm256_unpackhi_epi8(texels, zero), tint));
}

// The steps rowEights has loops of its own for, from a whole u so far inside the floats that
// every add of the step is exact and every u whole: two texels a pixel halfway between texel
// centres (a picture drawn at half its size on whole pixels, every weight across 128), and half
// a texel with weights of 64 and 192 by turns (at twice its size).
enum class RowScale { ANY, HALVED, DOUBLED };

inline RowScale rowScaleOf(float u, float step, int count) {
  if (step != 512.0f && step != 128.0f) return RowScale::ANY;
  if (!(u > -65536.0f && u + step * static_cast<float>(count) < 8388608.0f)) return RowScale::ANY;
  const int tx = static_cast<int>(u);
  if (static_cast<float>(tx) != u) return RowScale::ANY;
  if (step == 512.0f) return (tx & 255) == 128 ? RowScale::HALVED : RowScale::ANY;
  return (tx & 127) == 64 ? RowScale::DOUBLED : RowScale::ANY;
}

// Each of eight pixels' four texels the same: every lerp of them is that texel.
__attribute__((target("avx2"), always_inline)) inline bool sameTexels(__m256i p00, __m256i p10, __m256i p01, __m256i p11) {
  const __m256i same =
      _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi32(p00, p10), _mm256_cmpeq_epi32(p01, p11)), _mm256_cmpeq_epi32(p00, p01));
  return _mm256_movemask_epi8(same) == -1;
}

// The lerp down by the row's weight fy (1 to 255, `f` in 16-bit lanes): by halving where it is
// a multiple of 64.
__attribute__((target("avx2"), always_inline)) inline __m256i downEights(__m256i a, __m256i b, __m256i f, unsigned fy) {
  if (fy == 128) return halveEights(a, b);
  if ((fy & 127) == 64) return quarterEights(a, b, _mm256_set1_epi32(fy == 192 ? -1 : 0));
  return lerpEights(a, b, f, f);
}

// The evens and odds of the sixteen texels from `texels`, in the order each half of a shuffle
// takes them: those of pixels 0, 1, 4, 5, then 2, 3, 6, 7.
__attribute__((target("avx2"), always_inline)) inline void evensOdds(const std::uint8_t* texels, __m256i& evens,
                                                                     __m256i& odds) {
  const __m256 low = _mm256_loadu_ps(reinterpret_cast<const float*>(texels));
  const __m256 high = _mm256_loadu_ps(reinterpret_cast<const float*>(texels + 32));
  evens = _mm256_castps_si256(_mm256_shuffle_ps(low, high, 0x88));
  odds = _mm256_castps_si256(_mm256_shuffle_ps(low, high, 0xDD));
}

// The left texels and right neighbours of a group of eight at a dedicated step, from the texels
// of its first: at HALVED the sixteen from there, evens and odds, in the order each half of a
// shuffle takes them; at DOUBLED `lefts` and `rights` of eight.
template <RowScale kScale>
__attribute__((target("avx2"), always_inline)) inline void scaledPick(const std::uint8_t* texels, __m256i lefts,
                                                                      __m256i rights, __m256i& left, __m256i& right) {
  if constexpr (kScale == RowScale::HALVED) {
    evensOdds(texels, left, right);
  } else {
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels));
    left = _mm256_permutevar8x32_epi32(eight, lefts);
    right = _mm256_permutevar8x32_epi32(eight, rights);
  }
}

// The lerp across at a dedicated step: by 128, or by 64 and 192 (192 where `by192`).
template <RowScale kScale>
__attribute__((target("avx2"), always_inline)) inline __m256i scaledAcross(__m256i a, __m256i b, __m256i by192) {
  if constexpr (kScale == RowScale::HALVED) {
    return halveEights(a, b);
  } else {
    return quarterEights(a, b, by192);
  }
}

// rowEights' groups at a dedicated step (RowScale::HALVED or DOUBLED): no float work per group,
// the lerps across by halving. At twice the size each group starts four texels on from the one
// before, so its pixels' texels from the group's first and their weights are the same in every
// group. At half the size the lerps take each pixel alone, so the pixels stay in the shuffles'
// order until the blend. Returns at the first group whose texels are not all in the row, u and d
// moved there.
template <bool kTinted, RowScale kScale>
__attribute__((target("avx2"), noinline)) int scaledEights(const TexelRow& row, float& u, std::uint8_t*& d, int i,
                                                           int count, const unsigned* colour) {
  constexpr bool kHalved = kScale == RowScale::HALVED;
  // u a pixel (in 256ths of a texel), and the texels a group reads from its first.
  constexpr int kStep = kHalved ? 512 : 128;
  constexpr int kReach = kHalved ? 16 : 8;
  const __m256i tint = tintOf(colour);
  const __m256i f = _mm256_set1_epi16(static_cast<short>(row.fy));
  const std::uint8_t* const row0 = row.row0;
  const std::uint8_t* const row1 = row.row1;
  const unsigned fy = row.fy;
  const int width = row.width;
  int tx = static_cast<int>(u);
  const __m256i at = _mm256_add_epi32(_mm256_set1_epi32(tx & 255), _mm256_set_epi32(896, 768, 640, 512, 384, 256, 128, 0));
  const __m256i lefts = _mm256_srli_epi32(at, 8);
  const __m256i rights = _mm256_add_epi32(lefts, _mm256_set1_epi32(1));
  const __m256i by192 = _mm256_cmpeq_epi32(_mm256_and_si256(at, _mm256_set1_epi32(128)), _mm256_set1_epi32(128));
  std::uint8_t* out = d;
  for (; i + 8 <= count; i += 8, out += 32, tx += 8 * kStep) {
    const int first = tx >> 8;
    if (first < 0 || first + kReach > width) break;
    const std::size_t x0 = static_cast<std::size_t>(first) * 4;
    __m256i p00, p10;
    scaledPick<kScale>(row0 + x0, lefts, rights, p00, p10);
    __m256i fetched;
    if (fy == 0) {
      fetched = scaledAcross<kScale>(p00, p10, by192);
    } else {
      __m256i p01, p11;
      scaledPick<kScale>(row1 + x0, lefts, rights, p01, p11);
      fetched = sameTexels(p00, p10, p01, p11)
                    ? p00
                    : downEights(scaledAcross<kScale>(p00, p10, by192), scaledAcross<kScale>(p01, p11, by192), f, fy);
    }
    if constexpr (kHalved) fetched = _mm256_permute4x64_epi64(fetched, 0xD8);
    if constexpr (kTinted) fetched = tintEights(fetched, tint);
    overEights(out, fetched);
  }
  u = static_cast<float>(tx);
  d = out;
  return i;
}

// rowEights' groups at any step, eight pixels at a time from pixel i (u at `u` there) while each
// group's texels and right neighbours, clamped to the row as fetch clamps them, lie within
// sixteen texels: they are picked out of one or two eight-texel reads per row (a picture drawn
// larger, near its size, or halved). u takes the same floats as the adds give (`steps`, the
// span's own); the lerps, tint and blend are the four-pixel loop's sums. Returns at the first
// group it cannot take: the first pixel not drawn, u and d moved there. A loop of its own, kept
// apart from the dedicated ones so that u and d stay in registers.
template <bool kTinted>
__attribute__((target("avx2"), noinline)) int rowGroups(const TexelRow& row, float& u, SerialSteps& steps, std::uint8_t*& d,
                                                        int i, int count, const unsigned* colour) {
  const __m256i tint = tintOf(colour);
  const int width = row.width;
  const __m256i f = _mm256_set1_epi16(static_cast<short>(row.fy));
  const __m256i low255 = _mm256_set1_epi32(255);
  const __m256 bias = _mm256_set1_ps(65536.0f);
  const __m256i biasI = _mm256_set1_epi32(65536);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i seven = _mm256_set1_epi32(7);
  const __m256i fifteen = _mm256_set1_epi32(15);
  const __m256 lanes = _mm256_set_ps(7, 6, 5, 4, 3, 2, 1, 0);
  for (; i + 8 <= count; i += 8, d += 32) {
    float next;
    __m256 us;
    if (steps.exact<8>(u, next)) {
      us = _mm256_add_ps(_mm256_set1_ps(u), _mm256_mul_ps(lanes, _mm256_set1_ps(steps.rounded())));
    } else {
      float serial[8];
      next = steps.next<8>(u, serial);
      us = _mm256_loadu_ps(serial);
    }
    const __m256i tx = _mm256_sub_epi32(_mm256_cvttps_epi32(_mm256_add_ps(us, bias)), biasI);
    const __m256i ix = _mm256_srai_epi32(tx, 8);
    const int first = _mm256_cvtsi256_si32(tx) >> 8;
    // Offsets of 0 to 7 from a first texel with eight more after it in the row (a picture drawn
    // at or above its size): nothing clamped.
    __m256i lefts = _mm256_sub_epi32(ix, _mm256_set1_epi32(first));
    __m256i rights = lefts;
    const bool within8 = first >= 0 && first + 9 <= width &&
                         _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpgt_epi32(zero, lefts), _mm256_cmpgt_epi32(lefts, seven))) == 0;
    int from = first;
    if (!within8) {
      if (width < 16) break;
      const __m256i last = _mm256_set1_epi32(width - 1);
      from = std::clamp(first, 0, width - 16);
      const __m256i base = _mm256_set1_epi32(from);
      lefts = _mm256_sub_epi32(_mm256_min_epi32(_mm256_max_epi32(ix, zero), last), base);
      rights = _mm256_sub_epi32(_mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(ix, one), zero), last), base);
      const __m256i outside = _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(zero, lefts), _mm256_cmpgt_epi32(zero, rights)),
                                              _mm256_or_si256(_mm256_cmpgt_epi32(lefts, fifteen), _mm256_cmpgt_epi32(rights, fifteen)));
      if (_mm256_movemask_epi8(outside) != 0) break;
    }
    const std::size_t x0 = static_cast<std::size_t>(from) * 4;
    __m256i p00, p10;
    pickEights(row.row0 + x0, within8, lefts, rights, p00, p10);
    __m256i fetched;
    // Every pixel on a texel column (a picture drawn at its size): a lerp by 0 is the left texel.
    const bool onColumns = _mm256_testz_si256(tx, low255) != 0;
    if (row.fy == 0) {
      if (onColumns || _mm256_movemask_epi8(_mm256_cmpeq_epi32(p00, p10)) == -1) {
        fetched = p00;
      } else {
        __m256i fxLow, fxHigh;
        weightEights(_mm256_and_si256(tx, low255), fxLow, fxHigh);
        fetched = lerpEights(p00, p10, fxLow, fxHigh);
      }
    } else {
      __m256i p01, p11;
      pickEights(row.row1 + x0, within8, lefts, rights, p01, p11);
      if (sameTexels(p00, p10, p01, p11)) {
        fetched = p00;
      } else if (onColumns) {
        fetched = lerpEights(p00, p01, f, f);
      } else {
        __m256i fxLow, fxHigh;
        weightEights(_mm256_and_si256(tx, low255), fxLow, fxHigh);
        fetched = lerpEights(lerpEights(p00, p10, fxLow, fxHigh), lerpEights(p01, p11, fxLow, fxHigh), f, f);
      }
    }
    if constexpr (kTinted) fetched = tintEights(fetched, tint);
    overEights(d, fetched);
    u = next;
  }
  return i;
}

// drawSpan's ROW loop for texels laid straight over, white or tinted by `colour`, eight pixels
// at a time from pixel i (u at `u` there), by rowGroups or, at the steps they are for, by
// scaledEights with rowGroups taking the groups they stop at (a row's ends).
// Returns at the first group none can take: the first pixel not drawn, u and d moved there.
template <bool kTinted>
__attribute__((target("avx2"))) int rowEights(const TexelRow& row, float& u, SerialSteps& steps, std::uint8_t*& d, int i,
                                              int count, const unsigned* colour) {
  const RowScale scale = rowScaleOf(u, steps.step(), count - i);
  if (scale == RowScale::ANY) return rowGroups<kTinted>(row, u, steps, d, i, count, colour);
  while (i + 8 <= count) {
    i = scale == RowScale::HALVED ? scaledEights<kTinted, RowScale::HALVED>(row, u, d, i, count, colour)
                                  : scaledEights<kTinted, RowScale::DOUBLED>(row, u, d, i, count, colour);
    if (i + 8 > count) break;
    const int at = i;
    i = rowGroups<kTinted>(row, u, steps, d, i, i + 8, colour);
    if (i == at) break;
  }
  return i;
}

// drawSpan's UNSCALED loop for texels laid straight over, white or tinted by `colour`, eight
// pixels at a time from pixel i while all eight texels lie within the row (texels 0 to
// lastTexel of `source`); the tint and blend are the four-pixel loop's sums. Returns the first
// pixel not drawn, d and texelX moved there.
template <bool kTinted>
__attribute__((target("avx2"))) int unscaledEights(const std::uint8_t* source, int lastTexel, std::uintptr_t rowBytes,
                                                   int& texelX, std::uint8_t*& d, int i, int count, const unsigned* colour) {
  const __m256i tint = tintOf(colour);
  for (; i + 8 <= count && texelX >= 0 && texelX + 7 <= lastTexel; i += 8, d += 32, texelX += 8) {
    // The rows either side, as the four-pixel loop asks for them.
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(source) + static_cast<std::uintptr_t>(texelX) * 4;
    _mm_prefetch(reinterpret_cast<const char*>(at + rowBytes), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(at - rowBytes), _MM_HINT_T0);
    __m256i fetched = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + static_cast<std::size_t>(texelX) * 4));
    if constexpr (kTinted) fetched = tintEights(fetched, tint);
    overEights(d, fetched);
  }
  return i;
}
#endif

template <SpanTexture kTexture, SpanColour kColour, bool kPremultiplied, bool kMasked>
void drawSpan(Span& span) {
  std::uint8_t* d = span.dest;
  // One colour over the whole span, nothing masked: laid on in one go.
  if constexpr ((kTexture == SpanTexture::NONE || kTexture == SpanTexture::UNIFORM) && kColour != SpanColour::SHADED &&
                !kMasked) {
    const unsigned* c = span.flatColor;
    std::uint32_t packed = c[0] | c[1] << 8 | c[2] << 16 | c[3] << 24;
    if constexpr (kTexture == SpanTexture::UNIFORM) {
      packed = span.tex->uniformTexel;
      if constexpr (kColour != SpanColour::WHITE) {
        packed = mul255(packed & 0xFFu, c[0]) | mul255((packed >> 8) & 0xFFu, c[1]) << 8 |
                 mul255((packed >> 16) & 0xFFu, c[2]) << 16 | mul255(packed >> 24, c[3]) << 24;
      }
    }
    overConstant<kPremultiplied>(d, span.count, packed, span.wide);
    return;
  }
  const std::uint8_t* source = nullptr;
  int lastTexel = 0;
  std::uintptr_t rowBytes = 0;
  Texels texels;
  TexelRow row;
  if constexpr (kTexture == SpanTexture::UNSCALED) {
    source = texel(*span.tex->image, span.tex->flipped, 0, span.texelY);
    lastTexel = span.tex->image->width - 1;
    rowBytes = static_cast<std::uintptr_t>(span.tex->image->width) * 4;
  } else if constexpr (kTexture == SpanTexture::FILTERED) {
    texels = span.tex->texels();
  } else if constexpr (kTexture == SpanTexture::ROW) {
    row = TexelRow(span.tex->texels(), static_cast<int>(span.at[1] + 65536.0f) - 65536);
  }
  // Locals, as every store into the frame might otherwise change them.
  float at[6];
  float stepX[6];
  unsigned flatColor[4];
  std::copy(std::begin(span.at), std::end(span.at), std::begin(at));
  std::copy(span.stepX, span.stepX + 6, std::begin(stepX));
  std::copy(span.flatColor, span.flatColor + 4, std::begin(flatColor));
  const std::uint8_t* mask = span.mask;
  const int count = span.count;
  int texelX = span.texelX;
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time: their u (and v) stepped one by one as below, the texels fetched, then
  // tinted and laid over in lanes.
  // One colour under a mask too, kept where the mask is clear.
  constexpr bool kOneColour = (kTexture == SpanTexture::NONE || kTexture == SpanTexture::UNIFORM) && kMasked;
  if constexpr (kColour != SpanColour::SHADED && (kTexture == SpanTexture::UNSCALED || kTexture == SpanTexture::ROW ||
                                                  kTexture == SpanTexture::FILTERED || kOneColour)) {
    const __m128i colour = _mm_set_epi16(static_cast<short>(flatColor[3]), static_cast<short>(flatColor[2]),
                                         static_cast<short>(flatColor[1]), static_cast<short>(flatColor[0]),
                                         static_cast<short>(flatColor[3]), static_cast<short>(flatColor[2]),
                                         static_cast<short>(flatColor[1]), static_cast<short>(flatColor[0]));
    // Eight at a time where they can be; a group that cannot (its texels spread over more than
    // sixteen, a row narrower than that) is drawn by fours, as are the eight pixels after it
    // before eights are tried again.
    [[maybe_unused]] int eightsFrom = span.wide && !row.nearest ? 0 : count;
    [[maybe_unused]] SerialSteps steps(stepX[0]);
    for (; i + 4 <= count; i += 4, d += 16, texelX += 4) {
#if defined(TOVIX2D_WIDE_LANES)
      if constexpr (kTexture == SpanTexture::ROW && kColour != SpanColour::SHADED && !kPremultiplied && !kMasked) {
        if (i >= eightsFrom) {
          i = rowEights<kColour == SpanColour::FLAT>(row, at[0], steps, d, i, count, flatColor);
          if (i + 4 > count) break;
          eightsFrom = i + 8;
        }
      }
      if constexpr (kTexture == SpanTexture::UNSCALED && kColour != SpanColour::SHADED && !kPremultiplied && !kMasked) {
        if (i >= eightsFrom) {
          i = unscaledEights<kColour == SpanColour::FLAT>(source, lastTexel, rowBytes, texelX, d, i, count, flatColor);
          if (i + 4 > count) break;
          eightsFrom = i + 8;
        }
      }
#endif
      int tx[4];
      int ty[4];
      for (int k = 0; k < 4; ++k) {
        if constexpr (kTexture == SpanTexture::FILTERED) {
          tx[k] = static_cast<int>(at[0] + 65536.0f) - 65536;
          ty[k] = static_cast<int>(at[1] + 65536.0f) - 65536;
          at[0] += stepX[0];
          at[1] += stepX[1];
        } else if constexpr (kTexture == SpanTexture::ROW) {
          tx[k] = static_cast<int>(at[0] + 65536.0f) - 65536;
          at[0] += stepX[0];
        }
      }
      __m128i kept = _mm_setzero_si128();
      bool keepsAny = false;
      if constexpr (kMasked) {
        const std::uint32_t m = load32(mask + i);
        if (m == 0) continue;
        const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(m));
        const __m128i pairs = _mm_unpacklo_epi8(bytes, bytes);
        kept = _mm_cmpeq_epi8(_mm_unpacklo_epi16(pairs, pairs), _mm_setzero_si128());
        keepsAny = _mm_movemask_epi8(kept) != 0;
      }
      // The texels of the rows either side, which the next span most likely reads: on their way
      // while these are drawn (a picture the size of the frame is out of the caches).
      if constexpr (kTexture == SpanTexture::UNSCALED) {
        const std::uintptr_t at =
            reinterpret_cast<std::uintptr_t>(source) + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(texelX) * 4);
        _mm_prefetch(reinterpret_cast<const char*>(at + rowBytes), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(at - rowBytes), _MM_HINT_T0);
      }
      __m128i fetched;
      if constexpr (kTexture == SpanTexture::NONE) {
        fetched = _mm_set1_epi32(static_cast<int>(flatColor[0] | flatColor[1] << 8 | flatColor[2] << 16 | flatColor[3] << 24));
      } else if constexpr (kTexture == SpanTexture::UNIFORM) {
        fetched = _mm_set1_epi32(static_cast<int>(span.tex->uniformTexel));
      } else if constexpr (kTexture == SpanTexture::UNSCALED) {
        if (texelX >= 0 && texelX + 3 <= lastTexel) {
          fetched = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + static_cast<std::size_t>(texelX) * 4));
        } else {
          alignas(16) std::uint32_t t[4];
          for (int k = 0; k < 4; ++k) t[k] = load32(source + static_cast<std::size_t>(std::clamp(texelX + k, 0, lastTexel)) * 4);
          fetched = _mm_load_si128(reinterpret_cast<const __m128i*>(t));
        }
      } else if constexpr (kTexture == SpanTexture::ROW) {
        fetched = row.fetch4(tx);
      } else {
        fetched = texels.fetch4(tx, ty);
      }
      if constexpr (kColour == SpanColour::FLAT && kTexture != SpanTexture::NONE) fetched = tintLanes(fetched, colour);
      overLanes<kPremultiplied>(d, fetched, kept, keepsAny);
    }
  }
#endif
  for (; i < count; ++i, d += 4, ++texelX) {
    if (!kMasked || mask[i] != 0) {
      unsigned col[4];
      if constexpr (kColour == SpanColour::SHADED) {
        for (int k = 0; k < 4; ++k) col[k] = static_cast<unsigned>(std::clamp(at[2 + k], 0.0f, 255.0f) + 0.5f);
      } else {
        for (int k = 0; k < 4; ++k) col[k] = flatColor[k];
      }
      std::uint32_t packed;
      if constexpr (kTexture == SpanTexture::NONE) {
        packed = col[0] | col[1] << 8 | col[2] << 16 | col[3] << 24;
      } else {
        if constexpr (kTexture == SpanTexture::UNIFORM) {
          packed = span.tex->uniformTexel;
        } else if constexpr (kTexture == SpanTexture::UNSCALED) {
          packed = load32(source + static_cast<std::size_t>(std::clamp(texelX, 0, lastTexel)) * 4);
        } else if constexpr (kTexture == SpanTexture::ROW) {
          packed = row.fetch(static_cast<int>(at[0] + 65536.0f) - 65536);
        } else {
          packed = texels.fetch<true>(static_cast<int>(at[0] + 65536.0f) - 65536, static_cast<int>(at[1] + 65536.0f) - 65536);
        }
        if constexpr (kColour != SpanColour::WHITE) {
          packed = mul255(packed & 0xFFu, col[0]) | mul255((packed >> 8) & 0xFFu, col[1]) << 8 |
                   mul255((packed >> 16) & 0xFFu, col[2]) << 16 | mul255(packed >> 24, col[3]) << 24;
        }
      }
      const unsigned s[4] = {packed & 0xFFu, (packed >> 8) & 0xFFu, (packed >> 16) & 0xFFu, packed >> 24};
      const unsigned keep = 255 - s[3];
      if constexpr (kPremultiplied) {
        if (s[0] <= s[3] && s[1] <= s[3] && s[2] <= s[3]) {
          // Colours within their alpha cannot carry into the next channel.
          if (s[3] == 255) {
            std::memcpy(d, &packed, 4);
          } else if (packed != 0) {
            const std::uint32_t out = packed + scale32(load32(d), keep + (keep >> 7));
            std::memcpy(d, &out, 4);
          }
        } else {
          for (int k = 0; k < 4; ++k) d[k] = static_cast<std::uint8_t>(std::min(255u, s[k] + mul255(d[k], keep)));
        }
      } else if (s[3] == 255) {
        // (s * 255 + 127) / 255 is s; with no alpha the frame keeps its own.
        std::memcpy(d, &packed, 4);
      } else if (s[3] != 0) {
        const std::uint32_t out = straightOver32(packed, load32(d));
        std::memcpy(d, &out, 4);
      }
    }
    if constexpr (kTexture == SpanTexture::FILTERED) {
      at[0] += stepX[0];
      at[1] += stepX[1];
    } else if constexpr (kTexture == SpanTexture::ROW) {
      at[0] += stepX[0];
    }
    if constexpr (kColour == SpanColour::SHADED) {
      for (int k = 2; k < 6; ++k) at[k] += stepX[k];
    }
  }
}

using SpanLoop = void (*)(Span&);

template <SpanTexture kTexture, SpanColour kColour>
SpanLoop spanLoop(bool premultiplied, bool masked) {
  if (premultiplied) return masked ? drawSpan<kTexture, kColour, true, true> : drawSpan<kTexture, kColour, true, false>;
  return masked ? drawSpan<kTexture, kColour, false, true> : drawSpan<kTexture, kColour, false, false>;
}

template <SpanTexture kTexture>
SpanLoop spanLoop(SpanColour colour, bool premultiplied, bool masked) {
  switch (colour) {
    case SpanColour::SHADED: return spanLoop<kTexture, SpanColour::SHADED>(premultiplied, masked);
    case SpanColour::FLAT: return spanLoop<kTexture, SpanColour::FLAT>(premultiplied, masked);
    case SpanColour::WHITE: break;
  }
  return spanLoop<kTexture, SpanColour::WHITE>(premultiplied, masked);
}

SpanLoop spanLoop(SpanTexture texture, SpanColour colour, bool premultiplied, bool masked) {
  switch (texture) {
    case SpanTexture::NONE:
      // Without a texture white is one flat colour more.
      return spanLoop<SpanTexture::NONE>(colour == SpanColour::WHITE ? SpanColour::FLAT : colour, premultiplied, masked);
    case SpanTexture::UNSCALED: return spanLoop<SpanTexture::UNSCALED>(colour, premultiplied, masked);
    case SpanTexture::UNIFORM: return spanLoop<SpanTexture::UNIFORM>(colour, premultiplied, masked);
    case SpanTexture::ROW: return spanLoop<SpanTexture::ROW>(colour, premultiplied, masked);
    case SpanTexture::FILTERED: break;
  }
  return spanLoop<SpanTexture::FILTERED>(colour, premultiplied, masked);
}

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

constexpr unsigned kRepeat = 0x2901;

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
inline std::uint32_t sampleWrapped(const Texels& image, bool repeatS, bool repeatT, float u, float v) {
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
inline __m128i sampleLanes(const Texels& image, bool repeatS, bool repeatT, __m128 u, __m128 v, int passing) {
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

#if defined(TOVIX2D_WIDE_LANES)
// Whether this CPU has eight-float lanes (the build targets four).
inline bool cpuHasWideLanes() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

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

struct TextureEntry {
  Image image;
  bool ok = false;
  bool nearest = false;
  // Rows kept bottom first.
  bool flipped = false;
  // One colour over the whole picture (many plain model textures): the filter's weights of
  // equal texels give that texel again, so drawing need not fetch.
  bool uniform = false;
  std::uint32_t uniformTexel = 0;

  void noteUniform() {
    const std::vector<std::uint8_t>& px = image.pixels;
    uniform = px.size() >= 4 && px.size() % 4 == 0;
    for (std::size_t i = 4; uniform && i < px.size(); i += 4) uniform = std::memcmp(&px[i], px.data(), 4) == 0;
    uniformTexel = uniform ? load32(px.data()) : 0;
  }

  // Per texel, how many texels above and left of it (itself excluded) are not opaque; worked
  // out the first time a sprite of the picture may hide what lies under it.
  mutable std::vector<std::uint32_t> seeThrough;

  // Whether every texel of columns x0..x1 and rows y0..y1 (inclusive, clamped to the picture)
  // has an alpha of 255.
  bool opaqueWithin(int x0, int y0, int x1, int y1) const {
    const int w = image.width;
    const int h = image.height;
    if (w <= 0 || h <= 0 || image.pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return false;
    const std::size_t stride = static_cast<std::size_t>(w) + 1;
    if (seeThrough.empty()) {
      seeThrough.assign(stride * (static_cast<std::size_t>(h) + 1), 0);
      for (int y = 0; y < h; ++y) {
        std::uint32_t inRow = 0;
        for (int x = 0; x < w; ++x) {
          inRow += image.at(x, y)[3] != 255 ? 1u : 0u;
          seeThrough[(static_cast<std::size_t>(y) + 1) * stride + static_cast<std::size_t>(x) + 1] =
              seeThrough[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) + 1] + inRow;
        }
      }
    }
    x0 = std::clamp(x0, 0, w - 1);
    x1 = std::clamp(x1, 0, w - 1);
    y0 = std::clamp(y0, 0, h - 1);
    y1 = std::clamp(y1, 0, h - 1);
    if (x0 > x1 || y0 > y1) return false;
    const auto at = [&](int x, int y) { return seeThrough[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)]; };
    return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
  }
};

// A rectangle of pixels, x1 and y1 past its end; empty when x0 >= x1.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  void add(int ax0, int ay0, int ax1, int ay1) {
    if (empty()) {
      *this = {ax0, ay0, ax1, ay1};
      return;
    }
    x0 = std::min(x0, ax0);
    y0 = std::min(y0, ay0);
    x1 = std::max(x1, ax1);
    y1 = std::max(y1, ay1);
  }
};

// A box kept with each row's own stretch [x0, x1) of it: what was added, row by row, so that a
// clear of a long diagonal of small pieces leaves the box's empty corners alone.
struct RowBox {
  Box box;
  std::vector<std::array<int, 2>> rows;
  void add(int ax0, int ay0, int ax1, int ay1) {
    if (ax0 >= ax1 || ay0 >= ay1) return;
    box.add(ax0, ay0, ax1, ay1);
    if (rows.size() < static_cast<std::size_t>(ay1)) rows.resize(static_cast<std::size_t>(ay1), {0, 0});
    for (int y = ay0; y < ay1; ++y) {
      std::array<int, 2>& r = rows[static_cast<std::size_t>(y)];
      if (r[0] >= r[1]) {
        r = {ax0, ax1};
      } else {
        r[0] = std::min(r[0], ax0);
        r[1] = std::max(r[1], ax1);
      }
    }
  }
  // Each row's stretch copied from the same stretch of `line` (a row of the values it takes),
  // in the rows the band draws.
  template <class T>
  void fill(std::vector<T>& values, int width, int perPixel, const T* line, int band, int bandCount) const {
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(perPixel);
    for (int y = box.y0; y < box.y1; ++y) {
      if (!Bands::owns(y, band, bandCount)) continue;
      const std::array<int, 2>& r = rows[static_cast<std::size_t>(y)];
      if (r[0] >= r[1]) continue;
      const std::size_t from = static_cast<std::size_t>(r[0]) * static_cast<std::size_t>(perPixel);
      std::memcpy(values.data() + static_cast<std::size_t>(y) * stride + from, line + from,
                  static_cast<std::size_t>(r[1] - r[0]) * static_cast<std::size_t>(perPixel) * sizeof(T));
    }
  }
  std::int64_t pixels() const {
    std::int64_t n = 0;
    for (int y = box.y0; y < box.y1; ++y) {
      const std::array<int, 2>& r = rows[static_cast<std::size_t>(y)];
      n += std::max(0, r[1] - r[0]);
    }
    return n;
  }
  void reset() {
    for (int y = box.y0; y < box.y1; ++y) rows[static_cast<std::size_t>(y)] = {0, 0};
    box = Box();
  }
};

// A running 64-bit digest of what a target's pass reads: equal digests stand for the same
// drawing. Values go in by their bytes, so only types without padding go in whole.
struct Digest {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;

  void word(std::uint64_t w) {
    h ^= w * 0xFF51AFD7ED558CCDull;
    h = ((h << 27) | (h >> 37)) * 0xC4CEB9FE1A85EC53ull + 0x52DCE729u;
  }
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    if (n >= 64) {
      // A long run (a mesh's vertices) by four chains side by side, which overlap in time.
      Digest lanes[4];
      for (std::uint64_t k = 0; k < 4; ++k) lanes[k].h = h + k * 0x9E3779B97F4A7C15ull;
      for (; i + 32 <= n; i += 32) {
        for (std::size_t k = 0; k < 4; ++k) {
          std::uint64_t w;
          std::memcpy(&w, p + i + 8 * k, 8);
          lanes[k].word(w);
        }
      }
      for (const Digest& lane : lanes) word(lane.h);
    }
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      word(w);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p + i, n - i);
    word(tail ^ (static_cast<std::uint64_t>(n) << 56));
  }
  template <class T>
  void value(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>, "digested by its bytes");
    bytes(&v, sizeof v);
  }
  template <class T>
  void values(const std::vector<T>& v) {
    static_assert(std::is_trivially_copyable_v<T>, "digested by its bytes");
    word(v.size());
    if (!v.empty()) bytes(v.data(), v.size() * sizeof(T));
  }
  void text(const std::string& s) { bytes(s.data(), s.size()); }
};
static_assert(sizeof(RenderVertex) == 20 && sizeof(RenderGlyph) == 12 && sizeof(Mat4) == 64 && sizeof(Vec4) == 16 &&
                  sizeof(Vec3) == 12 && sizeof(MeshVertexAttrib) == 16 && sizeof(BlendFunc) == 8,
              "digested types carry no padding");

// The cores this process may run on (those of its affinity mask, where the system has one).
int usableCores() {
  int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = std::min(cores, std::max(1, CPU_COUNT(&set)));
#endif
  return cores;
}

// The rows of the box that are the band's (all of them with one band), the first of them by
// pixels and the others copied from it.
template <class T>
void fillBox(std::vector<T>& values, int width, const Box& box, const T* value, int perPixel, int band = 0,
             int bandCount = 1) {
  if (box.empty()) return;
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(perPixel);
  const std::size_t count = static_cast<std::size_t>(box.x1 - box.x0) * static_cast<std::size_t>(perPixel);
  T* const left = values.data() + static_cast<std::size_t>(box.x0) * static_cast<std::size_t>(perPixel);
  const T* first = nullptr;
  for (int y = box.y0; y < box.y1; ++y) {
    if (!Bands::owns(y, band, bandCount)) continue;
    T* const row = left + static_cast<std::size_t>(y) * stride;
    if (first == nullptr) {
      for (std::size_t i = 0; i < count; i += static_cast<std::size_t>(perPixel)) std::copy(value, value + perPixel, row + i);
      first = row;
    } else {
      std::memcpy(row, first, count * sizeof(T));
    }
  }
}

// Below this many pixels a triangle's (or a mesh's) box is drawn by one thread: waking the
// others would cost more than they save.
constexpr std::int64_t kBandedPixels = 16384;
// Below this many pixels a clear is done by one thread.
constexpr std::int64_t kBandedClear = 65536;

}  // namespace

struct SoftwareRenderer::Impl {
  Image frame;
  bool fastSpans = true;
  bool wideLanes = true;
  bool reuseTargets = true;
  // Passes drawn into targets during the last frame.
  int passesPainted = 0;
  Bands bands;
  // Off once a caller set the count of threads.
  bool chooseThreads = true;
  ThreadChoice threadChoice;
  std::uint8_t clear[4] = {0, 0, 0, 255};
  Warning warning;
  std::unordered_map<std::string, TextureEntry> textures;
  // Greyed copies of decoded textures, by texture entry and rate in thousandths.
  std::map<std::pair<const TextureEntry*, int>, TextureEntry> greyed;
  GlyphCache glyphs;
  // The colour targets of the frame buffers the cameras drew into. The picture is drawn rows
  // from the top and read as a texture flipped, as GL keeps a target. Each keeps its depth
  // buffer; both are cleared only where the frame before drew.
  struct Target {
    RefPtr<Texture2D> texture;
    TextureEntry entry;
    Box drawn;
    // What meshes drew of it row by row; all that was drawn when `byRows`.
    RowBox drawnRows;
    bool byRows = false;
    std::uint8_t clear[4] = {0, 0, 0, 0};
    std::vector<float> depth;
    RowBox depthDrawn;
    bool seen = false;
    bool neverClear = false;
    // The digest of the drawing its picture holds (the clear, then each pass over it); known
    // only when every pass that made it could be digested.
    std::uint64_t content = 0;
    bool known = false;
    // The digest after each pass of the frame that made its picture, and of the frame being
    // drawn.
    std::vector<std::uint64_t> lastChain;
    std::vector<std::uint64_t> chain;
    // Its passes of the last frame that drew it that nothing read then, in their order, each
    // with that frame's recording: drawn once something needs the picture (a read, a pass over
    // it, the picture kept), dropped when its next pass clears it first. Until then the picture
    // holds what came before them, and content already tells what it will hold.
    struct Unread {
      std::shared_ptr<const Renderer> recording;
      RenderCameraPass pass;
      Size design;
      bool clears = false;
      std::uint8_t clear[4] = {};
    };
    std::vector<Unread> unread;
  };
  // Before a frame is drawn, what each target it draws into will hold after each of its passes:
  // a target whose passes are those that made its picture, and that nothing reads between
  // them, keeps its picture through all of them.
  struct Planned {
    std::uint64_t content = 0;
    bool known = false;
    int width = 0;
    int height = 0;
    bool fresh = false;
    std::vector<std::uint64_t> chain;
  };
  std::unordered_map<const Texture2D*, Planned> plan;
  bool planning = false;
  // A clip nested too deep to digest hides what it reads: then every pass is drawn.
  bool readsHidden = false;
  // Per camera pass of the frame (planned with target reuse on): whether it is drawn into its
  // target only once something needs it, as nothing reads it this frame.
  std::vector<bool> unreadPasses;
  // The frame's recording, copied once for the passes it leaves unread.
  std::shared_ptr<const Renderer> recordingCopy;
  // Targets read while planning, each with the passes drawn into it by then and the target
  // whose pass read it (none for the screen's).
  struct Read {
    const Texture2D* texture;
    std::size_t passes;
    const Texture2D* by;
  };
  std::vector<Read> reads;
  const Texture2D* reader = nullptr;
  std::unordered_map<const Texture2D*, Target> targets;
  // The pictures and depth of the targets the frame before did not draw, kept with where they
  // were drawn since their clear, for a frame: a new target of their size starts from one
  // instead of new pages to zero (a pair of targets drawn in turn gives up one and takes the
  // other each frame).
  std::vector<Target> spareTargets;

  void giveTarget(Target&& t) {
    if (t.entry.image.pixels.empty()) return;
    t.texture = nullptr;
    spareTargets.push_back(std::move(t));
  }
  // Into `t`, the buffers of a spare of that size: its picture holds its clear colour outside
  // its drawn box, its depth the far plane outside its own.
  bool takeTarget(Target& t, int w, int h) {
    for (std::size_t i = spareTargets.size(); i-- > 0;) {
      Target& spare = spareTargets[i];
      if (spare.entry.image.width != w || spare.entry.image.height != h) continue;
      t.entry.image = std::move(spare.entry.image);
      t.drawn = spare.drawn;
      t.drawnRows = std::move(spare.drawnRows);
      t.byRows = spare.byRows;
      std::memcpy(t.clear, spare.clear, 4);
      t.depth = std::move(spare.depth);
      t.depthDrawn = std::move(spare.depthDrawn);
      spareTargets.erase(spareTargets.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    return false;
  }

  // Per frame: the design resolution's mapping and the viewport's pixels.
  const Renderer* recorded = nullptr;
  float scaleX = 1, scaleY = 1, originX = 0, originY = 0, designHeight = 0;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  // The mapping and clip above, kept aside across a pass that maps by its own volume.
  struct Mapping {
    float scaleX, scaleY, originX, originY, designHeight;
    int clipX0, clipY0, clipX1, clipY1;
  };
  Mapping mapping() const { return {scaleX, scaleY, originX, originY, designHeight, clipX0, clipY0, clipX1, clipY1}; }
  void restore(const Mapping& m) {
    scaleX = m.scaleX;
    scaleY = m.scaleY;
    originX = m.originX;
    originY = m.originY;
    designHeight = m.designHeight;
    clipX0 = m.clipX0;
    clipY0 = m.clipY0;
    clipX1 = m.clipX1;
    clipY1 = m.clipY1;
  }
  Rect viewportRect;
  // Coverage of each open clip level (1 where drawing may land); the innermost is last.
  std::vector<std::vector<std::uint8_t>> masks;
  // Where a stencil is being drawn, if any, and its alpha threshold.
  std::vector<std::uint8_t>* stencil = nullptr;
  float stencilThreshold = 1.0f;
  // Where the stencil being drawn was written.
  Box stencilDrawn;
  // Coverage buffers not in use, all zero. The screen and the targets a frame draws into have
  // sizes of their own: the spares of every size are kept (the latest few), as a buffer made
  // afresh costs the zeroing of all its pages.
  static constexpr std::size_t kMaxSpareMasks = 12;
  std::vector<std::vector<std::uint8_t>> spareMasks;

  std::vector<std::uint8_t> takeMask(std::size_t n) {
    for (std::size_t i = spareMasks.size(); i-- > 0;) {
      if (spareMasks[i].size() != n) continue;
      std::vector<std::uint8_t> m = std::move(spareMasks[i]);
      spareMasks.erase(spareMasks.begin() + static_cast<std::ptrdiff_t>(i));
      return m;
    }
    return std::vector<std::uint8_t>(n, 0);
  }
  // Back to the spares, zeroed where it was written.
  void giveMask(std::vector<std::uint8_t>&& m, const Box& box) {
    for (int y = box.y0; !box.empty() && y < box.y1; ++y) {
      std::memset(m.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(box.x0),
                  0, static_cast<std::size_t>(box.x1 - box.x0));
    }
    if (spareMasks.size() >= kMaxSpareMasks) spareMasks.erase(spareMasks.begin());
    spareMasks.push_back(std::move(m));
  }

  // The camera pass in progress: its viewport in frame pixels (top-left origin) and a depth
  // buffer, cleared when the pass draws its first mesh.
  float viewLeft = 0, viewTop = 0, viewWidth = 0, viewHeight = 0;
  int viewX0 = 0, viewY0 = 0, viewX1 = 0, viewY1 = 0;
  std::vector<float> depth;
  bool depthCleared = false;
  // Where the frame (the screen or the target being drawn) and its depth were written since
  // their last clear.
  Box drawn;
  RowBox depthDrawn;
  // The meshes' part of `drawn` row by row, and whether nothing else was drawn since the clear.
  RowBox drawnRows;
  bool byRows = false;
  // Per mesh scratch: its vertices in clip space.
  std::vector<ClipVertex> clipVertices;

  void beginPass(const Vec4& fractions);
  // The frame's drawing, whatever its count of threads.
  void draw(const Renderer& recorded, const GLView& view);
  void beginCameraPass(const RenderCameraPass& pass);
  void drawMesh(const RenderCommand& command);
  static void meshVertices(const RenderMesh& m, const MeshLayout& layout, float texW, float texH,
                           std::vector<ClipVertex>& out);
  // A mesh part's vertices, their layout and its indices, digested once a frame (the shadow's
  // pass and the view's draw the same meshes); the frame's recording holds the data meanwhile.
  std::uint64_t meshDataDigest(const MeshData& data, std::size_t part);
  std::map<std::pair<const MeshData*, std::size_t>, std::uint64_t> meshDataDigests;
  // Each lit mesh's colours digested this frame, by its place in the recording.
  std::unordered_map<std::size_t, std::uint64_t> meshColourDigests;
  // The vertex stage of each mesh of the frame's recording digested or drawn this frame, by its
  // place in it, in texture coordinates as they are (drawing scales them by its texture's size).
  const Renderer* stagedFor = nullptr;
  std::unordered_map<std::size_t, std::vector<ClipVertex>> stagedVertices;
  const std::vector<ClipVertex>& stagedMesh(std::size_t number, const RenderMesh& m, const MeshLayout& layout);
  // The mesh's lit colours as its pixels show them (see digestGroup).
  void digestMeshColours(Digest& d, std::size_t number, const RenderMesh& m);
  void clearPassDepth();
  void drawLines(const RenderCommand& command);
  // Draws the rows of its band (all of them with one band); the first band notes where it drew.
  // `nearest` is the texture's filter when the mesh was drawn.
  void meshTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const TextureEntry* tex,
                    bool nearest, bool repeatS, bool repeatT, const BlendFunc& blend, bool writeDepth, int band,
                    int bandCount);
  // The triangles on screen of the meshes drawn one after another, kept to be drawn together by
  // bands of rows (nothing else is drawn between them): each mesh's settings and its share.
  struct MeshTriangle {
    ScreenVertex a, b, c;
  };
  struct PendingMesh {
    const TextureEntry* tex;
    bool nearest, repeatS, repeatT, writeDepth;
    BlendFunc blend;
    std::size_t first, count;
  };
  std::vector<MeshTriangle> meshTriangles;
  std::vector<PendingMesh> pendingMeshes;
  std::int64_t pendingPixels = 0;
  void flushMeshes();
  // The rows' stretches set to `value`, shared by the bands when big as clearBox.
  template <class T>
  void clearRows(std::vector<T>& values, int width, const RowBox& rows, const T* value, int perPixel) {
    // A row of the value, kept from clear to clear.
    thread_local std::vector<T> line;
    line.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(perPixel));
    for (std::size_t i = 0; i < line.size(); i += static_cast<std::size_t>(perPixel)) {
      std::copy(value, value + perPixel, &line[i]);
    }
    // This thread's row, for the bands' threads too.
    const T* const row = line.data();
    const std::int64_t pixels = rows.pixels();
    if (pixels >= kBandedClear) {
      shared(pixels, [&](int band, int bandCount) { rows.fill(values, width, perPixel, row, band, bandCount); });
    } else {
      rows.fill(values, width, perPixel, row, 0, 1);
    }
  }
  // fillBox, shared by the bands when the box is big: each clears the rows it draws.
  template <class T>
  void clearBox(std::vector<T>& values, int width, const Box& box, const T* value, int perPixel) {
    const std::int64_t pixels = static_cast<std::int64_t>(box.x1 - box.x0) * (box.y1 - box.y0);
    if (!box.empty() && pixels >= kBandedClear) {
      shared(pixels, [&](int band, int bandCount) { fillBox(values, width, box, value, perPixel, band, bandCount); });
    } else {
      fillBox(values, width, box, value, perPixel);
    }
  }

  // Work big enough for the bands: job(band, bandCount) by each of them (by one thread when one
  // is set), its pixels counted for the choice of the count.
  template <class Job>
  void shared(std::int64_t pixels, const Job& job) {
    if (bands.count() > 1) {
      const int bandCount = bands.count();
      bands.run([&](int band) { job(band, bandCount); });
    } else {
      job(0, 1);
    }
    sharedPixels += pixels;
  }
  // This frame's pixels in shared batches.
  std::int64_t sharedPixels = 0;

  void warn(const std::string& text) {
    if (warning) {
      warning(text);
    } else {
      std::fprintf(stderr, "%s\n", text.c_str());
    }
  }

  const TextureEntry* textureFor(const Texture2D* texture) {
    const auto target = targets.find(texture);
    if (target != targets.end()) {
      target->second.entry.nearest = texture->getTexParameters().magFilter == kNearest;
      return target->second.entry.ok ? &target->second.entry : nullptr;
    }
    const std::string key = texture->getPath() + (texture->hasPremultipliedAlpha() ? "\x01p" : "\x01s");
    auto it = textures.find(key);
    if (it == textures.end()) {
      TextureEntry entry;
      std::string why;
      if (texture->getPath().empty()) {
        why = "a texture without an image file";
      } else {
        const Data data = FileUtils::getInstance()->getDataFromFile(texture->getPath());
        if (data.isNull()) {
          why = "cannot be read";
        } else {
          entry.ok = PngImage::decode(data.getBytes(), data.getSize(), texture->hasPremultipliedAlpha(), entry.image, &why);
          if (entry.ok) entry.noteUniform();
        }
      }
      if (!entry.ok && !texture->getPath().empty()) {
        warn("texture \"" + texture->getPath() + "\" is drawn as nothing: " + why);
      }
      it = textures.emplace(key, std::move(entry)).first;
    }
    it->second.nearest = texture->getTexParameters().magFilter == kNearest;
    return it->second.ok ? &it->second : nullptr;
  }

  void toPixel(const Vec2& world, float& x, float& y) const {
    x = originX + world.x * scaleX;
    y = originY + (designHeight - world.y) * scaleY;
  }

  // Sets a 2D triangle up; its pixels are drawn by flushTriangles.
  void triangle(PixelVertex a, PixelVertex b, PixelVertex c, const Sampler* tex, const BlendFunc& blend);
  // What a set-up triangle's rows need, by value.
  struct SetUpTriangle {
    int minX, maxX, minY, maxY;
    std::int64_t A[3], B[3], bias[3], firstRow[3];
    float invArea;
    bool flat, white;
    unsigned flatColor[4];
    float attrA[6], d1[6], d2[6], stepX[6];
    int attrCount, width;
    const std::vector<std::uint8_t>* mask;
    unsigned srcF, dstF;
    bool premultipliedOver, straightOver, solidSpans, loopSpans;
    std::uint32_t solid;
    SpanColour spanColour;
    bool textured;
    Sampler sampler;
    std::vector<std::uint8_t>* stencil;
    float stencilThreshold;
    bool wholeStencil;
    // Worked out once for all its spans: a textured span can only be laid texel for texel when
    // it steps one whole texel a pixel along a row, and only then does its kind change from row
    // to row (plainRow aside); the loops of the kinds it may take.
    bool unscaledSteps;
    SpanTexture spanKind;
    SpanLoop spanLoop, unscaledLoop, uniformLoop;
  };
  // `seen` is the band's, kept over the triangles of one flush (the pictures they read stay).
  void triangleRows(const SetUpTriangle& t, int band, int bandCount, PlainSeen& seen);
  // The 2D triangles set up one after another, drawn together by bands of rows: one wake of the
  // workers for many small triangles. Each row is drawn by one band, its triangles in order, so
  // the bytes are those of drawing them one by one. Drawn before anything else touches the frame,
  // its masks or the pictures they read.
  std::vector<SetUpTriangle> pendingTriangles;
  std::int64_t pendingTrianglePixels = 0;
  void flushTriangles();
  // Drawn now, or (`unread`) set up as drawn and kept to be drawn once needed.
  void drawIntoTarget(const RenderCameraPass& pass, const Size& design, bool unread = false);
  // The clear (where it clears) and the pass over the target's picture.
  void paintTarget(Target& t, const RenderCameraPass& pass, const Size& design, bool clears, const std::uint8_t (&c)[4]);
  // Its unread passes drawn, in their order.
  void drawUnread(Target& t);
  void drawAllUnread() {
    for (auto& [texture, t] : targets) drawUnread(t);
  }
  // Before a frame is drawn: the unread passes of each target that the frame needs drawn,
  // the others dropped.
  void settleUnread(const Renderer& frameRecorded, const Size& design, const std::vector<const Texture2D*>& kept);
  bool digestPass(Digest& d, const RenderCameraPass& pass, const Size& design, const Texture2D* self);
  bool digestGroup(Digest& d, int group, const Texture2D* self, int depth);
  bool digestTexture(Digest& d, const Texture2D* texture, const Texture2D* self);
  void planTargets(const Renderer& recorded, const Size& design, std::vector<const Texture2D*>& kept);
  void drawGroup(int group);
  // Where, among the command's triangles (each two of them a sprite), the last two lie that lay
  // opaque pixels over the whole clip rectangle whatever lies under them: one rectangle past
  // every edge of it, opaque corners, an over blend and only opaque texels within its texture
  // coordinates (a file's picture, not a target's). Only on the frame itself, outside any clip
  // or stencil.
  // The first index of the command's last two such triangles, or the largest size_t.
  std::size_t coverInside(const RenderCommand& command);
  // Whether the two triangles from index `first` of a command that may cover (see coverInside)
  // make one rectangle of opaque pixels whatever lies under them; `painted`, the pixels they
  // paint. `entry` is the command's texture, if any.
  bool opaqueQuad(const TextureEntry* entry, std::size_t first, Box& painted);
  // Whether a group's commands, or those of the clips in it, draw 3D (and so read depth).
  bool drawsDepth(int group, int depth) const;
  // Of a group's commands in their drawing order, those that cannot show: everything under the
  // last two triangles that cover the clip rectangle. With 3D after them (which would read the
  // depth of what lies under), only 2D commands and texts before them are passed over.
  // `skipped` marks the commands passed over; coverAt is the place of the covering one, whose
  // first index drawn is returned (0 and no coverAt when nothing covers).
  std::size_t hiddenBefore(const std::vector<std::uint32_t>& order, std::vector<bool>& skipped);
  std::size_t coverAt = 0;
  // The commands of a group in drawing order.
  void drawingOrder(int group, std::vector<std::uint32_t>& order) const;
  // From index `from` on (its triangles before it hidden), when past the command's first.
  void drawTriangles(const RenderCommand& command, std::size_t from = 0);
  const TextureEntry* greyedFor(const TextureEntry& entry, float rate);
  void drawText(const RenderCommand& command);
  void drawClip(const RenderCommand& command);
  void drawClipWithin(const RenderCommand& command, std::size_t n);
};

void SoftwareRenderer::Impl::triangle(PixelVertex a, PixelVertex b, PixelVertex c, const Sampler* tex,
                                      const BlendFunc& blend) {
  const auto fix = [](float f) { return static_cast<std::int64_t>(std::lround(f * 256.0f)); };
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(c.x) ||
      !std::isfinite(c.y)) {
    return;
  }
  // Far-off corners would overflow the fixed point; such triangles cannot be on screen whole.
  constexpr float kLimit = 1.0e6f;
  for (const PixelVertex* p : {&a, &b, &c}) {
    if (std::fabs(p->x) > kLimit || std::fabs(p->y) > kLimit) return;
  }
  std::int64_t X[3] = {fix(a.x), fix(b.x), fix(c.x)};
  std::int64_t Y[3] = {fix(a.y), fix(b.y), fix(c.y)};
  std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(b, c);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    area = -area;
  }
  const int minX = std::max(clipX0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int maxX = std::min(clipX1 - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int minY = std::max(clipY0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int maxY = std::min(clipY1 - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  if (minX > maxX || minY > maxY) return;
  (stencil == nullptr ? drawn : stencilDrawn).add(minX, minY, maxX + 1, maxY + 1);

  // Edge i is opposite corner i; its value at a pixel is corner i's barycentric weight times
  // the area. Pixels on an edge belong to the triangle only on its top and left edges, so
  // triangles sharing an edge cover each pixel once.
  std::int64_t A[3], B[3], bias[3], firstRow[3];
  const std::int64_t px0 = static_cast<std::int64_t>(minX) * 256 + 128;
  const std::int64_t py0 = static_cast<std::int64_t>(minY) * 256 + 128;
  for (int i = 0; i < 3; ++i) {
    const int s = (i + 1) % 3;
    const int e = (i + 2) % 3;
    A[i] = -(Y[e] - Y[s]);
    B[i] = X[e] - X[s];
    const bool top = Y[e] == Y[s] && X[e] > X[s];
    const bool left = Y[e] < Y[s];
    bias[i] = top || left ? 0 : -1;
    firstRow[i] = A[i] * (px0 - X[s]) + B[i] * (py0 - Y[s]);
  }
  const float invArea = 1.0f / static_cast<float>(area);
  const bool flat = a.c[0] == b.c[0] && a.c[0] == c.c[0] && a.c[1] == b.c[1] && a.c[1] == c.c[1] &&
                    a.c[2] == b.c[2] && a.c[2] == c.c[2] && a.c[3] == b.c[3] && a.c[3] == c.c[3];
  unsigned flatColor[4];
  for (int k = 0; k < 4; ++k) flatColor[k] = static_cast<unsigned>(std::clamp(a.c[k], 0.0f, 255.0f) + 0.5f);
  const bool white = flat && flatColor[0] == 255 && flatColor[1] == 255 && flatColor[2] == 255 && flatColor[3] == 255;
  // Attributes as planes over the pixel grid: value at the first pixel of a span plus a step
  // per pixel. Texture coordinates are kept in 1/256 texels, less half a texel for bilinear.
  const float texW = tex ? static_cast<float>(tex->image->width) * 256.0f : 0.0f;
  const float texH = tex ? static_cast<float>(tex->image->height) * 256.0f : 0.0f;
  float attrA[6] = {a.u * texW - 128.0f, a.v * texH - 128.0f, a.c[0], a.c[1], a.c[2], a.c[3]};
  float attrB[6] = {b.u * texW - 128.0f, b.v * texH - 128.0f, b.c[0], b.c[1], b.c[2], b.c[3]};
  float attrC[6] = {c.u * texW - 128.0f, c.v * texH - 128.0f, c.c[0], c.c[1], c.c[2], c.c[3]};
  float d1[6], d2[6], stepX[6];
  for (int k = 0; k < 6; ++k) {
    d1[k] = attrB[k] - attrA[k];
    d2[k] = attrC[k] - attrA[k];
    stepX[k] = (d1[k] * static_cast<float>(A[1]) + d2[k] * static_cast<float>(A[2])) * 256.0f * invArea;
  }
  const int attrCount = flat ? 2 : 6;
  const int width = frame.width;
  const std::vector<std::uint8_t>* mask = masks.empty() ? nullptr : &masks.back();
  const unsigned srcF = blend.src;
  const unsigned dstF = blend.dst;
  const bool premultipliedOver = srcF == kOne && dstF == kOneMinusSrcAlpha;
  const bool straightOver = srcF == kSrcAlpha && dstF == kOneMinusSrcAlpha;
  // Spans that need no interpolation, filter or blend factors: an opaque flat colour is
  // written as it is.
  const bool solidSpans = fastSpans && stencil == nullptr && !tex && flat && flatColor[3] == 255 &&
                          (premultipliedOver || straightOver);
  const std::uint32_t solid = flatColor[0] | flatColor[1] << 8 | flatColor[2] << 16 | 255u << 24;
  // Any other span under the two over blends goes through a loop made for its kind.
  const bool loopSpans = fastSpans && stencil == nullptr && (premultipliedOver || straightOver);
  const SpanColour spanColour = white ? SpanColour::WHITE : flat ? SpanColour::FLAT : SpanColour::SHADED;

  // Kept by value, to be drawn with the triangles after it (see flushTriangles).
  SetUpTriangle& t = pendingTriangles.emplace_back();
  t.minX = minX;
  t.maxX = maxX;
  t.minY = minY;
  t.maxY = maxY;
  std::copy(std::begin(A), std::end(A), std::begin(t.A));
  std::copy(std::begin(B), std::end(B), std::begin(t.B));
  std::copy(std::begin(bias), std::end(bias), std::begin(t.bias));
  std::copy(std::begin(firstRow), std::end(firstRow), std::begin(t.firstRow));
  t.invArea = invArea;
  t.flat = flat;
  t.white = white;
  std::copy(std::begin(flatColor), std::end(flatColor), std::begin(t.flatColor));
  std::copy(std::begin(attrA), std::end(attrA), std::begin(t.attrA));
  std::copy(std::begin(d1), std::end(d1), std::begin(t.d1));
  std::copy(std::begin(d2), std::end(d2), std::begin(t.d2));
  std::copy(std::begin(stepX), std::end(stepX), std::begin(t.stepX));
  t.attrCount = attrCount;
  t.width = width;
  t.mask = mask;
  t.srcF = srcF;
  t.dstF = dstF;
  t.premultipliedOver = premultipliedOver;
  t.straightOver = straightOver;
  t.solidSpans = solidSpans;
  t.solid = solid;
  t.loopSpans = loopSpans;
  t.spanColour = spanColour;
  t.textured = tex != nullptr;
  if (tex != nullptr) t.sampler = *tex;
  t.stencil = stencil;
  t.stencilThreshold = stencilThreshold;
  // With the full threshold a stencil takes every pixel of its shape, whatever its texels.
  t.wholeStencil = fastSpans && stencil != nullptr && stencilThreshold >= 1.0f;
  t.unscaledSteps = tex != nullptr && stepX[0] == 256.0f && stepX[1] == 0.0f;
  t.spanKind = !tex                ? SpanTexture::NONE
               : tex->uniform      ? SpanTexture::UNIFORM
               : stepX[1] == 0.0f  ? SpanTexture::ROW
                                   : SpanTexture::FILTERED;
  if (loopSpans) {
    t.spanLoop = spanLoop(t.spanKind, spanColour, premultipliedOver, mask != nullptr);
    // A picture of one texel stays one at its size.
    t.unscaledLoop = t.spanKind == SpanTexture::UNIFORM ? t.spanLoop
                                                        : spanLoop(SpanTexture::UNSCALED, spanColour, premultipliedOver, mask != nullptr);
    t.uniformLoop = spanLoop(SpanTexture::UNIFORM, spanColour, premultipliedOver, mask != nullptr);
  }
  pendingTrianglePixels += static_cast<std::int64_t>(maxX - minX + 1) * (maxY - minY + 1);
}

// Each row is worked out from the first one's exact sums: any band of rows draws alone.
void SoftwareRenderer::Impl::triangleRows(const SetUpTriangle& t, int band, int bandCount, PlainSeen& plainSeen) {
  const int minX = t.minX;
  const int maxX = t.maxX;
  const int minY = t.minY;
  const int maxY = t.maxY;
  const std::int64_t* const A = t.A;
  const std::int64_t* const B = t.B;
  const std::int64_t* const bias = t.bias;
  const std::int64_t* const firstRow = t.firstRow;
  const float invArea = t.invArea;
  const bool flat = t.flat;
  const bool white = t.white;
  const unsigned* const flatColor = t.flatColor;
  const float* const attrA = t.attrA;
  const float* const d1 = t.d1;
  const float* const d2 = t.d2;
  const float* const stepX = t.stepX;
  const int attrCount = t.attrCount;
  const int width = t.width;
  const std::vector<std::uint8_t>* const mask = t.mask;
  const unsigned srcF = t.srcF;
  const unsigned dstF = t.dstF;
  const bool premultipliedOver = t.premultipliedOver;
  const bool straightOver = t.straightOver;
  const bool solidSpans = t.solidSpans;
  const std::uint32_t solid = t.solid;
  const bool loopSpans = t.loopSpans;
  const Sampler* const tex = t.textured ? &t.sampler : nullptr;
  std::vector<std::uint8_t>* const stencil = t.stencil;
  const float stencilThreshold = t.stencilThreshold;
  bool wide = false;
#if defined(TOVIX2D_WIDE_LANES)
  wide = wideLanes && cpuHasWideLanes();
#endif
  // A span of a few pixels is drawn sooner by the row's loop than its texels are looked over
  // (a quarter of a menu's spans are the tips of its triangles and the sides of its frames).
  constexpr int kPlainRowLeast = 9;
  // Rows found not plain one after another (a drawn scene's picture) are looked over again only
  // now and then: the look reads texels the span may never need, out of the caches on a big one.
  constexpr int kPlainMisses = 4;
  constexpr int kPlainPause = 16;
  int plainMisses = 0;
  int plainFrom = minY;
  // What stays the same over the spans of the triangle set once; the span's loop only reads it.
  // A plain row's span reads its one texel from `plain`.
  Span span;
  float* const at = span.at;
  span.flatColor = flatColor;
  span.stepX = stepX;
  span.wide = wide;
  Sampler plain;
  plain.image = tex != nullptr ? tex->image : nullptr;
  plain.uniform = true;
  std::int64_t row[3] = {firstRow[0], firstRow[1], firstRow[2]};
  // Each edge's value at the row's first pixel over its step a pixel, floored, with what is
  // left over: followed from row to row by adds instead of divided out per row. The value is
  // below zero exactly when the floor is.
  std::int64_t whole[3] = {}, left[3] = {}, stepWhole[3] = {}, stepLeft[3] = {}, size[3] = {};
  const auto floorDivide = [](std::int64_t n, std::int64_t d, std::int64_t& q, std::int64_t& r) {
    q = n / d;
    r = n - q * d;
    if (r < 0) {
      --q;
      r += d;
    }
  };
  for (int i = 0; i < 3; ++i) {
    size[i] = A[i] < 0 ? -A[i] * 256 : A[i] * 256;
    if (size[i] == 0) continue;
    floorDivide(row[i] + bias[i], size[i], whole[i], left[i]);
    floorDivide(B[i] * 256, size[i], stepWhole[i], stepLeft[i]);
  }
  const auto nextRow = [&] {
    for (int i = 0; i < 3; ++i) {
      row[i] += B[i] * 256;
      if (size[i] == 0) continue;
      // The carry without a branch: its pattern along a slanted edge is hard to foresee.
      const std::int64_t carry = -static_cast<std::int64_t>(left[i] + stepLeft[i] >= size[i]);
      left[i] += stepLeft[i] - (size[i] & carry);
      whole[i] += stepWhole[i] - carry;
    }
  };
  // Bands::owns(y, band, bandCount), followed from band to band rather than divided out per row.
  int owner = bandCount <= 1 ? band : (minY / Bands::kBandRows) % bandCount;
  // Rows another band draws: the rest of their run passed at once, the sums worked out again.
  const auto passRows = [&](int n) {
    for (int i = 0; i < 3; ++i) {
      row[i] += B[i] * 256 * n;
      if (size[i] != 0) floorDivide(row[i] + bias[i], size[i], whole[i], left[i]);
    }
  };
  for (int y = minY; y <= maxY; ++y, nextRow()) {
    if (y != minY && y % Bands::kBandRows == 0 && bandCount > 1) owner = owner + 1 == bandCount ? 0 : owner + 1;
    if (owner != band) {
      const int last = std::min(maxY, (y / Bands::kBandRows + 1) * Bands::kBandRows - 1);
      if (last > y) {
        passRows(last - y);
        y = last;
      }
      continue;
    }
    // The span of the row inside all three edges, worked out rather than searched.
    int xs = minX;
    int xe = maxX;
    bool empty = false;
    for (int i = 0; i < 3 && !empty; ++i) {
      if (A[i] > 0) {
        // Rising along the row, it reaches zero ceil(-value / step) pixels on.
        if (whole[i] < 0) xs = std::max<std::int64_t>(xs, minX - whole[i]);
      } else if (A[i] < 0) {
        if (whole[i] < 0) {
          empty = true;
        } else {
          xe = static_cast<int>(std::min<std::int64_t>(xe, minX + whole[i]));
        }
      } else if (row[i] + bias[i] < 0) {
        empty = true;
      }
    }
    if (empty || xs > xe) continue;
    const std::size_t spanStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    if (t.wholeStencil && mask == nullptr) {
      std::memset(stencil->data() + spanStart + static_cast<std::size_t>(xs), 1, static_cast<std::size_t>(xe - xs + 1));
      continue;
    }
    if (t.wholeStencil) {
      for (int x = xs; x <= xe; ++x) {
        const std::size_t index = spanStart + static_cast<std::size_t>(x);
        if (mask == nullptr || (*mask)[index] != 0) (*stencil)[index] = 1;
      }
      continue;
    }
    if (solidSpans) {
      std::uint8_t* d = frame.pixels.data() + (spanStart + static_cast<std::size_t>(xs)) * 4;
      for (int x = xs; x <= xe; ++x, d += 4) {
        if (mask == nullptr || (*mask)[spanStart + static_cast<std::size_t>(x)] != 0) std::memcpy(d, &solid, 4);
      }
      continue;
    }
    const float l1 = static_cast<float>(row[1] + A[1] * 256 * (xs - minX)) * invArea;
    const float l2 = static_cast<float>(row[2] + A[2] * 256 * (xs - minX)) * invArea;
    // Worked out where the span keeps them, the first four in one store, so the span's loop
    // reads them back whole rather than waiting on single stores.
#if defined(__SSE2__)
    const __m128 first4 = _mm_add_ps(_mm_add_ps(_mm_loadu_ps(attrA), _mm_mul_ps(_mm_loadu_ps(d1), _mm_set1_ps(l1))),
                                     _mm_mul_ps(_mm_loadu_ps(d2), _mm_set1_ps(l2)));
    _mm_storeu_ps(at, attrCount == 2 ? _mm_movelh_ps(first4, _mm_setzero_ps()) : first4);
    for (int k = 4; k < attrCount; ++k) at[k] = attrA[k] + d1[k] * l1 + d2[k] * l2;
#else
    for (int k = 0; k < attrCount; ++k) at[k] = attrA[k] + d1[k] * l1 + d2[k] * l2;
#endif
    // A span that steps one whole texel a pixel along a texel row (a sprite drawn at its size)
    // samples each texel as it is: the filter's weights are all on one texel there.
    const bool onColumns = t.unscaledSteps && at[0] > -65536.0f && at[1] > -65536.0f && at[0] < 16777216.0f &&
                           at[1] < 16777216.0f && wholeTexel(at[0]);
    const bool unscaled = onColumns && wholeTexel(at[1]);
    int texelX = unscaled ? static_cast<int>(at[0]) >> 8 : 0;
    const int texelY = unscaled ? std::clamp(static_cast<int>(at[1]) >> 8, 0, tex->image->height - 1) : 0;
    const std::size_t rowStart = spanStart;
    if (loopSpans) {
      span.tex = tex;
      span.mask = mask != nullptr ? mask->data() + rowStart + static_cast<std::size_t>(xs) : nullptr;
      span.dest = frame.pixels.data() + (rowStart + static_cast<std::size_t>(xs)) * 4;
      span.count = xe - xs + 1;
      span.texelX = texelX;
      span.texelY = texelY;
      SpanLoop loop = t.spanLoop;
      // On texel columns with v a rounding off a texel row (the after-image, a sprite at its
      // size): the row loop floors v as it reads it, and where that lands on the row (or takes
      // the nearest texel's), each pixel is the texel across as it is.
      const int rowY = onColumns ? static_cast<int>(at[1] + 65536.0f) - 65536 : 0;
      if (unscaled) {
        loop = t.unscaledLoop;
      } else if (onColumns && t.spanKind == SpanTexture::ROW && (tex->nearest || (rowY & 255) == 0)) {
        span.texelX = static_cast<int>(at[0]) >> 8;
        span.texelY = std::clamp(tex->nearest ? (rowY + 128) >> 8 : rowY >> 8, 0, tex->image->height - 1);
        loop = t.unscaledLoop;
      } else if (t.spanKind == SpanTexture::ROW && span.count >= kPlainRowLeast && y >= plainFrom) {
        if (plainRow(*tex, at[0], stepX[0], span.count, at[1], plain.uniformTexel, plainSeen)) {
          span.tex = &plain;
          loop = t.uniformLoop;
          plainMisses = 0;
        } else if (++plainMisses >= kPlainMisses) {
          plainFrom = y + kPlainPause;
        }
      }
      loop(span);
      continue;
    }
    for (int x = xs; x <= xe; ++x, ++texelX) {
      const std::size_t index = rowStart + static_cast<std::size_t>(x);
      if (mask == nullptr || (*mask)[index] != 0) {
        unsigned col[4];
        if (flat) {
          for (int k = 0; k < 4; ++k) col[k] = flatColor[k];
        } else {
          for (int k = 0; k < 4; ++k) col[k] = static_cast<unsigned>(std::clamp(at[2 + k], 0.0f, 255.0f) + 0.5f);
        }
        std::uint32_t packed;
        if (tex) {
          if (unscaled) {
            packed = load32(texel(*tex->image, tex->flipped, std::clamp(texelX, 0, tex->image->width - 1), texelY));
          } else {
            // Floor of values that may dip a little below 0 at the edges.
            packed = tex->fetch(static_cast<int>(at[0] + 65536.0f) - 65536, static_cast<int>(at[1] + 65536.0f) - 65536);
          }
          if (!white) {
            packed = mul255(packed & 0xFFu, col[0]) | mul255((packed >> 8) & 0xFFu, col[1]) << 8 |
                     mul255((packed >> 16) & 0xFFu, col[2]) << 16 | mul255(packed >> 24, col[3]) << 24;
          }
        } else {
          packed = col[0] | col[1] << 8 | col[2] << 16 | col[3] << 24;
        }
        const unsigned s[4] = {packed & 0xFFu, (packed >> 8) & 0xFFu, (packed >> 16) & 0xFFu, packed >> 24};
        if (stencil) {
          // A stencil drawn with the full threshold counts its whole shape, as without an
          // alpha test; below it, only pixels more opaque than the threshold.
          if (stencilThreshold >= 1.0f || static_cast<float>(s[3]) > stencilThreshold * 255.0f) (*stencil)[index] = 1;
        } else {
          std::uint8_t* d = frame.pixels.data() + index * 4;
          if (premultipliedOver && s[0] <= s[3] && s[1] <= s[3] && s[2] <= s[3]) {
            // Colours within their alpha cannot carry into the next channel.
            if (s[3] == 255) {
              std::memcpy(d, &packed, 4);
            } else if (packed != 0) {
              const unsigned keep = 255 - s[3];
              const std::uint32_t out = packed + scale32(load32(d), keep + (keep >> 7));
              std::memcpy(d, &out, 4);
            }
          } else if (premultipliedOver) {
            const unsigned keep = 255 - s[3];
            for (int k = 0; k < 4; ++k) d[k] = static_cast<std::uint8_t>(std::min(255u, s[k] + mul255(d[k], keep)));
          } else if (straightOver) {
            const std::uint32_t out = straightOver32(packed, load32(d));
            std::memcpy(d, &out, 4);
          } else {
            const std::uint8_t old[4] = {d[0], d[1], d[2], d[3]};
            for (int k = 0; k < 4; ++k) {
              const unsigned sf = factor(srcF, s, old, k, true);
              const unsigned df = factor(dstF, s, old, k, false);
              d[k] = static_cast<std::uint8_t>(std::min(255u, (s[k] * sf + old[k] * df + 127) / 255));
            }
          }
        }
      }
      for (int k = 0; k < attrCount; ++k) at[k] += stepX[k];
    }
  }
}

void SoftwareRenderer::Impl::flushTriangles() {
  if (pendingTriangles.empty()) return;
  if (pendingTrianglePixels >= kBandedPixels) {
    shared(pendingTrianglePixels, [&](int band, int bandCount) {
      PlainSeen seen;
      for (const SetUpTriangle& t : pendingTriangles) triangleRows(t, band, bandCount, seen);
    });
  } else {
    PlainSeen seen;
    for (const SetUpTriangle& t : pendingTriangles) triangleRows(t, 0, 1, seen);
  }
  pendingTriangles.clear();
  pendingTrianglePixels = 0;
}

// The grey-scale sprite program: each texel goes towards (r + g + b) * 0.3 by the rate, its
// alpha kept; the vertex colour then applies as to any texel.
const TextureEntry* SoftwareRenderer::Impl::greyedFor(const TextureEntry& entry, float rate) {
  const int key = static_cast<int>(std::lround(std::clamp(rate, 0.0f, 1.0f) * 1000.0f));
  auto [it, fresh] = greyed.try_emplace({&entry, key});
  if (!fresh) return &it->second;
  TextureEntry& out = it->second;
  out = entry;
  const float r = static_cast<float>(key) / 1000.0f;
  std::vector<std::uint8_t>& px = out.image.pixels;
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    const float g = (static_cast<float>(px[i]) + static_cast<float>(px[i + 1]) + static_cast<float>(px[i + 2])) * 0.3f;
    for (std::size_t c = 0; c < 3; ++c) {
      const float v = g * r + static_cast<float>(px[i + c]) * (1.0f - r);
      px[i + c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
  }
  out.noteUniform();
  return &out;
}

void SoftwareRenderer::Impl::drawTriangles(const RenderCommand& command, std::size_t from) {
  Sampler sampler;
  const Sampler* tex = nullptr;
  if (command.texture) {
    const TextureEntry* entry = textureFor(command.texture.get());
    if (entry == nullptr) return;
    // A frame buffer's picture changes each frame: it is never greyed from a cache.
    if (command.grayRate > 0.0f && targets.count(command.texture.get()) == 0) entry = greyedFor(*entry, command.grayRate);
    sampler.image = &entry->image;
    sampler.nearest = entry->nearest;
    sampler.flipped = entry->flipped;
    sampler.uniform = entry->uniform;
    sampler.uniformTexel = entry->uniformTexel;
    tex = &sampler;
  }
  const auto& vertices = recorded->vertices();
  const auto& indices = recorded->indices();
  const std::size_t end = std::min<std::size_t>(indices.size(), std::size_t{command.firstIndex} + command.indexCount);
  for (std::size_t i = std::max<std::size_t>(command.firstIndex, from); i + 2 < end; i += 3) {
    PixelVertex p[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t n = indices[i + static_cast<std::size_t>(k)];
      if (n >= vertices.size()) {
        ok = false;
        break;
      }
      const RenderVertex& v = vertices[n];
      toPixel(v.position, p[k].x, p[k].y);
      p[k].c[0] = v.color.r;
      p[k].c[1] = v.color.g;
      p[k].c[2] = v.color.b;
      p[k].c[3] = v.color.a;
      p[k].u = v.texCoords.u;
      p[k].v = v.texCoords.v;
    }
    if (!ok) continue;
    // Under the over blends a triangle with no alpha (and, premultiplied, no colour) at its
    // corners leaves every pixel as it was.
    const bool over = command.blend.dst == kOneMinusSrcAlpha &&
                      (command.blend.src == kSrcAlpha || command.blend.src == kOne);
    bool invisible = over && stencil == nullptr;
    for (int k = 0; k < 3 && invisible; ++k) {
      invisible = p[k].c[3] == 0 && (command.blend.src == kSrcAlpha || (p[k].c[0] == 0 && p[k].c[1] == 0 && p[k].c[2] == 0));
    }
    if (!invisible) triangle(p[0], p[1], p[2], tex, command.blend);
  }
}

void SoftwareRenderer::Impl::drawText(const RenderCommand& command) {
  const Mat4& m = command.transform;
  // Letters are rendered at the size they land on screen, so they stay sharp when scaled.
  const float det = (m.m[0] * m.m[5] - m.m[1] * m.m[4]) * scaleX * scaleY;
  const float pixelScale = std::sqrt(std::fabs(det));
  if (!(pixelScale > 0.0f) || !std::isfinite(pixelScale)) return;
  const float pixelSize = command.fontSize * pixelScale;
  const auto& all = recorded->glyphs();
  const std::size_t end = std::min<std::size_t>(all.size(), std::size_t{command.firstGlyph} + command.glyphCount);
  auto pass = [&](const Color4B& color, int radius, const Vec2& offset) {
    if (color.a == 0) return;
    const float c[4] = {static_cast<float>(mul255(color.r, color.a)), static_cast<float>(mul255(color.g, color.a)),
                        static_cast<float>(mul255(color.b, color.a)), static_cast<float>(color.a)};
    float lastPenX = 0, lastPenY = 0, lastSnappedX = 0, lastSnappedY = 0;
    const GlyphCache::Bitmap* last = nullptr;
    for (std::size_t i = command.firstGlyph; i < end; ++i) {
      const RenderGlyph& g = all[i];
      // The letters waiting to be drawn point into the cache.
      if (glyphs.mayDrop()) {
        flushTriangles();
        last = nullptr;
      }
      const GlyphCache::Bitmap* bm = glyphs.glyph(command.fontFile, pixelSize, g.character, radius);
      // The pen lands on a whole pixel, so each letter's hinted picture is copied as FreeType
      // drew it; resampled between pixels, thin gaps (between "r" and "n") fill in and run
      // letters together. Along a line the pen moves by at least the hinted advance of the
      // letter before, as hinting may widen a letter past its outline's advance.
      float penX = 0, penY = 0;
      toPixel(m.transformPoint(Vec2(g.x + offset.x, g.baseline + offset.y)), penX, penY);
      float snappedX = std::round(penX);
      float snappedY = std::round(penY);
      if (last != nullptr && bm != nullptr && all[i - 1].baseline == g.baseline && all[i - 1].x < g.x &&
          penY == lastPenY && penX > lastPenX) {
        const float hinted = std::round(last->advance + last->rsbDelta - bm->lsbDelta);
        snappedX = lastSnappedX + std::max(std::round(penX - lastPenX), hinted);
        snappedY = lastSnappedY;
      }
      lastPenX = penX;
      lastPenY = penY;
      lastSnappedX = snappedX;
      lastSnappedY = snappedY;
      last = bm;
      if (bm == nullptr) continue;
      const float snapX = snappedX - penX;
      const float snapY = snappedY - penY;
      const float x0 = g.x + offset.x + static_cast<float>(bm->left) / pixelScale;
      const float y1 = g.baseline + offset.y + static_cast<float>(bm->top) / pixelScale;
      const float x1 = x0 + static_cast<float>(bm->image.width) / pixelScale;
      const float y0 = y1 - static_cast<float>(bm->image.height) / pixelScale;
      const Vec2 corners[4] = {m.transformPoint(Vec2(x0, y1)), m.transformPoint(Vec2(x1, y1)),
                               m.transformPoint(Vec2(x0, y0)), m.transformPoint(Vec2(x1, y0))};
      const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
      PixelVertex p[4];
      for (int k = 0; k < 4; ++k) {
        toPixel(corners[k], p[k].x, p[k].y);
        p[k].x += snapX;
        p[k].y += snapY;
        for (int ch = 0; ch < 4; ++ch) p[k].c[ch] = c[ch];
        p[k].u = uv[k][0];
        p[k].v = uv[k][1];
      }
      Sampler sampler;
      sampler.image = &bm->image;
      triangle(p[0], p[2], p[1], &sampler, BlendFunc::ALPHA_PREMULTIPLIED);
      triangle(p[3], p[1], p[2], &sampler, BlendFunc::ALPHA_PREMULTIPLIED);
    }
  };
  const int outline = command.outlineSize > 0.0f
                          ? std::max(1, static_cast<int>(std::lround(command.outlineSize * pixelScale)))
                          : 0;
  pass(command.shadowColor, outline, command.shadowOffset);
  if (outline > 0) pass(command.outlineColor, outline, Vec2::ZERO);
  pass(command.textColor, 0, Vec2::ZERO);
}

void SoftwareRenderer::Impl::drawClip(const RenderCommand& command) {
  const auto& groups = recorded->groups();
  if (command.stencilGroup < 0 || command.contentGroup < 0 || static_cast<std::size_t>(command.contentGroup) >= groups.size()) {
    return;
  }
  if (stencil != nullptr) {
    // A clip inside a stencil adds its content to that stencil.
    drawGroup(command.contentGroup);
    return;
  }
  const std::size_t n = frame.pixels.size() / 4;
  if (fastSpans && !command.inverted) {
    drawClipWithin(command, n);
    return;
  }
  std::vector<std::uint8_t> shape(n, 0);
  stencil = &shape;
  stencilThreshold = command.alphaThreshold;
  drawGroup(command.stencilGroup);
  stencil = nullptr;
  std::vector<std::uint8_t> level(n);
  const std::uint8_t flip = command.inverted ? 1 : 0;
  const std::vector<std::uint8_t>* outer = masks.empty() ? nullptr : &masks.back();
  for (std::size_t i = 0; i < n; ++i) {
    level[i] = static_cast<std::uint8_t>((shape[i] ^ flip) & (outer ? (*outer)[i] : 1));
  }
  masks.push_back(std::move(level));
  drawGroup(command.contentGroup);
  masks.pop_back();
}

// A clip that is not inverted lets nothing through outside its stencil's bounds: its levels
// are worked out there only, and rows outside them are not drawn at all. The columns are kept,
// as a span's attributes are stepped from its first pixel.
void SoftwareRenderer::Impl::drawClipWithin(const RenderCommand& command, std::size_t n) {
  std::vector<std::uint8_t> shape = takeMask(n);
  stencilDrawn = Box();
  stencil = &shape;
  stencilThreshold = command.alphaThreshold;
  drawGroup(command.stencilGroup);
  stencil = nullptr;
  const Box box = stencilDrawn;
  std::vector<std::uint8_t> level = takeMask(n);
  const std::vector<std::uint8_t>* outer = masks.empty() ? nullptr : &masks.back();
  for (int y = box.y0; y < box.y1; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(box.x0);
    const std::size_t count = static_cast<std::size_t>(box.x1 - box.x0);
    const std::uint8_t* in = shape.data() + first;
    std::uint8_t* out = level.data() + first;
    // Apart, so that each loop runs in lanes.
    if (outer != nullptr) {
      const std::uint8_t* above = outer->data() + first;
      for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(in[i] & above[i]);
    } else {
      for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(in[i] & 1);
    }
  }
  giveMask(std::move(shape), box);
  const int savedY0 = clipY0;
  const int savedY1 = clipY1;
  clipY0 = std::max(clipY0, box.y0);
  clipY1 = std::max(clipY0, std::min(clipY1, box.y1));
  masks.push_back(std::move(level));
  drawGroup(command.contentGroup);
  level = std::move(masks.back());
  masks.pop_back();
  clipY0 = savedY0;
  clipY1 = savedY1;
  giveMask(std::move(level), box);
}

void SoftwareRenderer::Impl::drawGroup(int group) {
  const auto& groups = recorded->groups();
  const auto& commands = recorded->commands();
  if (group < 0 || static_cast<std::size_t>(group) >= groups.size()) return;
  std::vector<std::uint32_t> order;
  drawingOrder(group, order);
  std::vector<bool> skipped;
  coverAt = order.size();
  const std::size_t coverFrom = hiddenBefore(order, skipped);
  const std::size_t coverPlace = coverAt;
  for (std::size_t at = 0; at < order.size(); ++at) {
    const std::uint32_t number = order[at];
    if (number >= commands.size()) continue;
    const RenderCommand& command = commands[number];
    if (skipped[at]) {
      // Hidden, though a texture that cannot be read still warns as when drawn.
      if (command.kind == RenderCommand::Kind::TRIANGLES && command.texture) textureFor(command.texture.get());
      continue;
    }
    // Meshes one after another are drawn together; anything else first sees them drawn.
    if (command.kind != RenderCommand::Kind::MESH) {
      flushMeshes();
      // Only meshes note what they draw row by row; a stencil's triangles draw into it alone.
      if (command.kind == RenderCommand::Kind::LINES ||
          (stencil == nullptr && command.kind != RenderCommand::Kind::CLIP)) {
        byRows = false;
      }
    }
    if (command.kind != RenderCommand::Kind::TRIANGLES && command.kind != RenderCommand::Kind::TEXT) flushTriangles();
    switch (command.kind) {
      case RenderCommand::Kind::TRIANGLES: drawTriangles(command, at == coverPlace ? coverFrom : 0); break;
      case RenderCommand::Kind::TEXT: drawText(command); break;
      case RenderCommand::Kind::CLIP: drawClip(command); break;
      case RenderCommand::Kind::MESH: drawMesh(command); break;
      case RenderCommand::Kind::LINES: drawLines(command); break;
    }
  }
  flushMeshes();
  flushTriangles();
}

void SoftwareRenderer::Impl::drawingOrder(int group, std::vector<std::uint32_t>& order) const {
  const auto& groups = recorded->groups();
  const auto& commands = recorded->commands();
  order = groups[static_cast<std::size_t>(group)];
  // As the engine's queues: 2D below global z 0, opaque 3D, transparent 3D (each by render
  // priority), then the rest of 2D.
  const auto& meshes = recorded->meshes();
  const auto queue = [&](const RenderCommand& c) {
    if (c.kind == RenderCommand::Kind::MESH) return c.mesh < meshes.size() && meshes[c.mesh].transparent ? 2 : 1;
    if (c.kind == RenderCommand::Kind::LINES) return 1;
    return c.globalZ < 0.0f ? 0 : 3;
  };
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t l, std::uint32_t r) {
    const int ql = queue(commands[l]);
    const int qr = queue(commands[r]);
    if (ql != qr) return ql < qr;
    if (commands[l].globalZ != commands[r].globalZ) return commands[l].globalZ < commands[r].globalZ;
    // Transparent meshes of one priority from the farthest (view z most negative) on, as
    // they write no depth.
    return ql == 2 && commands[l].kind == RenderCommand::Kind::MESH && commands[r].kind == RenderCommand::Kind::MESH &&
           meshes[commands[l].mesh].modelView.m[14] < meshes[commands[r].mesh].modelView.m[14];
  });
}

bool SoftwareRenderer::Impl::drawsDepth(int group, int depth) const {
  const auto& groups = recorded->groups();
  const auto& commands = recorded->commands();
  if (group < 0 || static_cast<std::size_t>(group) >= groups.size()) return false;
  if (depth > 64) return true;
  for (std::uint32_t number : groups[static_cast<std::size_t>(group)]) {
    if (number >= commands.size()) continue;
    const RenderCommand& c = commands[number];
    if (c.kind == RenderCommand::Kind::MESH || c.kind == RenderCommand::Kind::LINES) return true;
    if (c.kind == RenderCommand::Kind::CLIP && (drawsDepth(c.stencilGroup, depth + 1) || drawsDepth(c.contentGroup, depth + 1))) {
      return true;
    }
  }
  return false;
}

bool SoftwareRenderer::Impl::opaqueQuad(const TextureEntry* entry, std::size_t first, Box& painted) {
  const auto& vertices = recorded->vertices();
  const auto& indices = recorded->indices();
  float x[6], y[6];
  bool ok = true;
  for (int k = 0; k < 6 && ok; ++k) {
    const std::uint32_t n = indices[first + static_cast<std::size_t>(k)];
    if (n >= vertices.size()) return false;
    const RenderVertex& v = vertices[n];
    toPixel(v.position, x[k], y[k]);
    // Far corners are dropped by the triangle setup.
    ok = v.color.a == 255 && std::fabs(x[k]) <= 1.0e6f && std::fabs(y[k]) <= 1.0e6f && std::isfinite(v.texCoords.u) &&
         std::isfinite(v.texCoords.v);
  }
  if (!ok) return false;
  const float left = *std::min_element(x, x + 6);
  const float right = *std::max_element(x, x + 6);
  const float top = *std::min_element(y, y + 6);
  const float bottom = *std::max_element(y, y + 6);
  // The pixels whose centres lie inside the rectangle, within the clip, by more than the
  // corners' rounding to the triangle setup's fixed point may move its edges.
  constexpr float kInside = 1.0f / 64.0f;
  painted.x0 = std::max(clipX0, static_cast<int>(std::floor(left - 0.5f + kInside)) + 1);
  painted.y0 = std::max(clipY0, static_cast<int>(std::floor(top - 0.5f + kInside)) + 1);
  painted.x1 = std::min(clipX1, static_cast<int>(std::ceil(right - 0.5f - kInside)));
  painted.y1 = std::min(clipY1, static_cast<int>(std::ceil(bottom - 0.5f - kInside)));
  if (painted.empty()) return false;
  // Each triangle is three of the rectangle's corners (bit 0: right, bit 1: bottom); the two
  // leave out opposite corners, so they meet on a diagonal and cover it once between them.
  int missing[2] = {0, 0};
  for (int t = 0; t < 2 && ok; ++t) {
    unsigned seen = 0;
    for (int k = 3 * t; k < 3 * t + 3; ++k) {
      ok = ok && (x[k] == left || x[k] == right) && (y[k] == top || y[k] == bottom);
      seen |= 1u << ((x[k] == right ? 1 : 0) | (y[k] == bottom ? 2 : 0));
    }
    ok = ok && __builtin_popcount(seen) == 3;
    missing[t] = __builtin_ctz(~seen & 15u);
  }
  if (!ok || (missing[0] ^ missing[1]) != 3) return false;
  if (entry == nullptr) return true;
  // The texels a filtered fetch may weigh at those pixels' centres (a stretched part of a
  // sheet reads a little of its neighbours near its own edges): each triangle's plane of
  // texture coordinates at the corners of those centres, widened by what the drawing's
  // stepped float sums may drift.
  const double w = entry->image.width;
  const double h = entry->image.height;
  double lo[2] = {0, 0}, hi[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    const int a = 3 * t;
    const double ax = x[a], ay = y[a];
    const double bx = x[a + 1] - ax, by = y[a + 1] - ay, cx = x[a + 2] - ax, cy = y[a + 2] - ay;
    const double det = bx * cy - by * cx;
    if (det == 0.0) return false;
    for (int axis = 0; axis < 2; ++axis) {
      const auto coord = [&](int k) {
        const RenderVertex& v = vertices[indices[first + static_cast<std::size_t>(k)]];
        return axis == 0 ? static_cast<double>(v.texCoords.u) * w - 0.5 : static_cast<double>(v.texCoords.v) * h - 0.5;
      };
      const double base = coord(a), db = coord(a + 1) - base, dc = coord(a + 2) - base;
      const double gx = (db * cy - dc * by) / det;
      const double gy = (dc * bx - db * cx) / det;
      for (int corner = 0; corner < 4; ++corner) {
        const double px = (corner & 1 ? painted.x1 - 0.5 : painted.x0 + 0.5) - ax;
        const double py = (corner & 2 ? painted.y1 - 0.5 : painted.y0 + 0.5) - ay;
        const double value = base + gx * px + gy * py;
        const bool firstValue = t == 0 && corner == 0;
        lo[axis] = firstValue ? value : std::min(lo[axis], value);
        hi[axis] = firstValue ? value : std::max(hi[axis], value);
      }
    }
  }
  if (!(std::fabs(lo[0]) < 1.0e7 && std::fabs(lo[1]) < 1.0e7 && std::fabs(hi[0]) < 1.0e7 && std::fabs(hi[1]) < 1.0e7)) {
    return false;
  }
  constexpr double kDrift = 0.125;
  return entry->opaqueWithin(static_cast<int>(std::floor(lo[0] - kDrift)), static_cast<int>(std::floor(lo[1] - kDrift)),
                             static_cast<int>(std::floor(hi[0] + kDrift)) + 1, static_cast<int>(std::floor(hi[1] + kDrift)) + 1);
}

std::size_t SoftwareRenderer::Impl::coverInside(const RenderCommand& command) {
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  if (!fastSpans || stencil != nullptr || !masks.empty() || command.kind != RenderCommand::Kind::TRIANGLES ||
      command.blend.dst != kOneMinusSrcAlpha || (command.blend.src != kSrcAlpha && command.blend.src != kOne) ||
      clipX0 >= clipX1 || clipY0 >= clipY1) {
    return kNone;
  }
  // A target's picture changes from frame to frame (and has no file: one first drawn this
  // frame is not among the targets yet while the frame is planned).
  if (command.texture && (command.texture->getPath().empty() || targets.count(command.texture.get()) != 0)) return kNone;
  const auto& vertices = recorded->vertices();
  const auto& indices = recorded->indices();
  const std::size_t end = std::min<std::size_t>(indices.size(), std::size_t{command.firstIndex} + command.indexCount);
  const TextureEntry* entry = nullptr;
  // The last two triangles first: a cover hides everything drawn before it.
  for (std::size_t first = command.firstIndex + (end - command.firstIndex) / 6 * 6; first >= command.firstIndex + 6;) {
    first -= 6;
    // A corner of a cover lies beyond the clip's edge pixels' centres both ways: most sprites
    // are passed over on their first corner.
    const std::uint32_t n = indices[first];
    if (n >= vertices.size()) continue;
    float cornerX = 0, cornerY = 0;
    toPixel(vertices[n].position, cornerX, cornerY);
    if (!(cornerX <= static_cast<float>(clipX0) + 0.5f || cornerX >= static_cast<float>(clipX1) - 0.5f) ||
        !(cornerY <= static_cast<float>(clipY0) + 0.5f || cornerY >= static_cast<float>(clipY1) - 0.5f)) {
      continue;
    }
    if (command.texture && entry == nullptr) {
      entry = textureFor(command.texture.get());
      if (entry == nullptr) return kNone;
    }
    Box painted;
    if (opaqueQuad(entry, first, painted) && painted.x0 == clipX0 && painted.y0 == clipY0 &&
        painted.x1 == clipX1 && painted.y1 == clipY1) {
      return first;
    }
  }
  return kNone;
}

std::size_t SoftwareRenderer::Impl::hiddenBefore(const std::vector<std::uint32_t>& order, std::vector<bool>& skipped) {
  skipped.assign(order.size(), false);
  const auto& commands = recorded->commands();
  std::size_t cover = order.size();
  std::size_t from = 0;
  for (std::size_t at = order.size(); at-- > 0;) {
    if (order[at] >= commands.size()) continue;
    from = coverInside(commands[order[at]]);
    if (from != std::numeric_limits<std::size_t>::max()) {
      cover = at;
      break;
    }
  }
  if (cover == order.size()) return 0;
  bool depthAfter = false;
  for (std::size_t at = cover + 1; at < order.size() && !depthAfter; ++at) {
    if (order[at] >= commands.size()) continue;
    const RenderCommand& c = commands[order[at]];
    depthAfter = c.kind == RenderCommand::Kind::MESH || c.kind == RenderCommand::Kind::LINES ||
                 (c.kind == RenderCommand::Kind::CLIP && (drawsDepth(c.stencilGroup, 1) || drawsDepth(c.contentGroup, 1)));
  }
  for (std::size_t at = 0; at < cover; ++at) {
    if (order[at] >= commands.size()) continue;
    const RenderCommand::Kind kind = commands[order[at]].kind;
    skipped[at] = !depthAfter || kind == RenderCommand::Kind::TRIANGLES || kind == RenderCommand::Kind::TEXT;
  }
  coverAt = cover;
  return from;
}

void SoftwareRenderer::Impl::beginPass(const Vec4& fractions) {
  // Camera fractions count y from the bottom; frame rows run from the top.
  viewLeft = viewportRect.origin.x + fractions.x * viewportRect.size.width;
  viewTop = viewportRect.origin.y + (1.0f - fractions.y - fractions.w) * viewportRect.size.height;
  viewWidth = fractions.z * viewportRect.size.width;
  viewHeight = fractions.w * viewportRect.size.height;
  const auto bound = [](float f, int lo, int hi) {
    return std::isfinite(f) ? static_cast<int>(std::lround(std::clamp(f, static_cast<float>(lo), static_cast<float>(hi)))) : lo;
  };
  viewX0 = bound(viewLeft, clipX0, clipX1);
  viewY0 = bound(viewTop, clipY0, clipY1);
  viewX1 = bound(viewLeft + viewWidth, viewX0, clipX1);
  viewY1 = bound(viewTop + viewHeight, viewY0, clipY1);
  depthCleared = false;
}

void SoftwareRenderer::Impl::beginCameraPass(const RenderCameraPass& pass) {
  beginPass(pass.viewport);
  if (!pass.orthographic) return;
  // 2D drawing goes through the camera's volume onto its viewport, and nothing of it lands
  // outside that viewport. Only an unrotated volume maps this way; any other keeps the design's.
  const float* m = pass.viewProjection.m;
  if (m[1] != 0.0f || m[3] != 0.0f || m[4] != 0.0f || m[7] != 0.0f || !(m[15] != 0.0f) || !(m[0] != 0.0f) ||
      !(m[5] != 0.0f)) {
    return;
  }
  const float sx = m[0] / m[15] * 0.5f * viewWidth;
  const float sy = m[5] / m[15] * 0.5f * viewHeight;
  const float ox = viewLeft + (m[12] / m[15] + 1.0f) * 0.5f * viewWidth;
  const float oy = viewTop + (1.0f - m[13] / m[15]) * 0.5f * viewHeight;
  if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(ox) || !std::isfinite(oy)) return;
  scaleX = sx;
  scaleY = sy;
  originX = ox;
  originY = oy;
  designHeight = 0.0f;
  clipX0 = viewX0;
  clipY0 = viewY0;
  clipX1 = viewX1;
  clipY1 = viewY1;
}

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

// Up to as many draw threads as the phone has cores, where the process may use them.
SoftwareRenderer::SoftwareRenderer() : m_impl(std::make_unique<Impl>()) {
  const int most = std::min(8, usableCores());
  m_impl->bands.setCount(most);
  m_impl->threadChoice.setMost(most, usableCores());
}
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::setWarningHandler(Warning warning) { m_impl->warning = std::move(warning); }

void SoftwareRenderer::setClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  m_impl->clear[0] = r;
  m_impl->clear[1] = g;
  m_impl->clear[2] = b;
  m_impl->clear[3] = a;
}

const Image& SoftwareRenderer::frame() const { return m_impl->frame; }

int SoftwareRenderer::targetPassesDrawn() const { return m_impl->passesPainted; }

// Unread passes are drawn the way they would have been when recorded.
void SoftwareRenderer::setFastSpans(bool on) {
  if (on != m_impl->fastSpans) m_impl->drawAllUnread();
  m_impl->fastSpans = on;
}

void SoftwareRenderer::setWideLanes(bool on) {
  if (on != m_impl->wideLanes) m_impl->drawAllUnread();
  m_impl->wideLanes = on;
}

void SoftwareRenderer::setReuseTargets(bool on) {
  if (!on) m_impl->drawAllUnread();
  m_impl->reuseTargets = on;
}

void SoftwareRenderer::setDrawThreads(int n) {
  m_impl->chooseThreads = false;
  m_impl->bands.setCount(n);
}

void SoftwareRenderer::clearCaches() {
  m_impl->drawAllUnread();
  m_impl->greyed.clear();
  m_impl->textures.clear();
  m_impl->glyphs.clear();
  // What the targets hold was drawn from the old decodes.
  for (auto& [texture, target] : m_impl->targets) target.known = false;
}

// Whether the texture can be told apart by what the drawing reads of it: a file's by its path
// and sampling (decoded once), a target's by the digest of its picture. A target drawing
// itself reads nothing of it.
bool SoftwareRenderer::Impl::digestTexture(Digest& d, const Texture2D* texture, const Texture2D* self) {
  if (texture == nullptr) {
    d.word(0);
    return true;
  }
  const Texture2D::TexParams& p = texture->getTexParameters();
  d.word(p.magFilter);
  d.word(static_cast<std::uint64_t>(p.wrapS) << 32 | p.wrapT);
  if (texture == self) {
    d.word(2);
    return true;
  }
  if (planning) {
    const auto planned = plan.find(texture);
    if (planned != plan.end()) {
      reads.push_back(Read{texture, planned->second.chain.size(), reader});
      d.word(1);
      d.word(planned->second.content);
      return planned->second.known;
    }
    reads.push_back(Read{texture, 0, reader});
  }
  const auto target = targets.find(texture);
  if (target != targets.end()) {
    d.word(1);
    d.word(target->second.content);
    return target->second.known && target->second.entry.ok;
  }
  d.word(3);
  d.text(texture->getPath());
  d.word(texture->hasPremultipliedAlpha() ? 1 : 0);
  return true;
}

bool SoftwareRenderer::Impl::digestGroup(Digest& d, int group, const Texture2D* self, int depth) {
  const auto& groups = recorded->groups();
  const auto& commands = recorded->commands();
  // Clips nest a few levels at most; a deeper chain is not worth telling apart.
  if (depth > 64) {
    readsHidden = readsHidden || planning;
    return false;
  }
  if (group < 0 || static_cast<std::size_t>(group) >= groups.size()) {
    d.word(0xFFFFFFFFu);
    return true;
  }
  bool ok = true;
  const auto& vertices = recorded->vertices();
  const auto& indices = recorded->indices();
  const auto& glyphs = recorded->glyphs();
  const auto& meshes = recorded->meshes();
  const auto& lines = recorded->lines();
  d.word(groups[static_cast<std::size_t>(group)].size());
  // On the screen, what drawing will pass over reads no target: the passes into it can wait.
  std::vector<std::uint32_t> hidden;
  if (planning && reader == nullptr && depth == 0) {
    std::vector<std::uint32_t> order;
    drawingOrder(group, order);
    std::vector<bool> skipped;
    hiddenBefore(order, skipped);
    for (std::size_t at = 0; at < order.size(); ++at) {
      if (skipped[at]) hidden.push_back(order[at]);
    }
    std::sort(hidden.begin(), hidden.end());
  }
  for (std::uint32_t number : groups[static_cast<std::size_t>(group)]) {
    if (number >= commands.size()) {
      d.word(0xFFFFFFFEu);
      continue;
    }
    if (!hidden.empty() && std::binary_search(hidden.begin(), hidden.end(), number)) continue;
    const RenderCommand& c = commands[number];
    d.word(static_cast<std::uint64_t>(c.kind));
    d.value(c.globalZ);
    switch (c.kind) {
      case RenderCommand::Kind::TRIANGLES: {
        ok = digestTexture(d, c.texture.get(), self) && ok;
        d.value(c.blend);
        d.value(c.grayRate);
        const std::size_t end = std::min<std::size_t>(indices.size(), std::size_t{c.firstIndex} + c.indexCount);
        d.word(end > c.firstIndex ? end - c.firstIndex : 0);
        for (std::size_t i = c.firstIndex; i < end; ++i) {
          if (indices[i] < vertices.size()) {
            d.value(vertices[indices[i]]);
          } else {
            d.word(0xFFFFFFFDu);
          }
        }
        break;
      }
      case RenderCommand::Kind::TEXT: {
        d.value(c.transform);
        d.text(c.fontFile);
        d.value(c.fontSize);
        d.value(c.textColor);
        d.value(c.outlineColor);
        d.value(c.outlineSize);
        d.value(c.shadowColor);
        d.value(c.shadowOffset);
        const std::size_t end = std::min<std::size_t>(glyphs.size(), std::size_t{c.firstGlyph} + c.glyphCount);
        if (end > c.firstGlyph) d.bytes(glyphs.data() + c.firstGlyph, (end - c.firstGlyph) * sizeof(RenderGlyph));
        d.word(end);
        break;
      }
      case RenderCommand::Kind::CLIP:
        d.value(c.alphaThreshold);
        d.word(c.inverted ? 1 : 0);
        ok = digestGroup(d, c.stencilGroup, self, depth + 1) && ok;
        ok = digestGroup(d, c.contentGroup, self, depth + 1) && ok;
        break;
      case RenderCommand::Kind::MESH: {
        if (c.mesh >= meshes.size()) {
          d.word(0xFFFFFFFCu);
          break;
        }
        const RenderMesh& m = meshes[c.mesh];
        d.word(m.part);
        if (m.data) d.word(meshDataDigest(*m.data, m.part));
        d.value(m.world);
        d.value(m.modelView);
        d.value(m.projection);
        d.values(m.palette);
        d.value(m.color);
        // Lights count by what they make of the pixels; unlit, nothing.
        d.word(m.lighting.lit ? 1 : 0);
        if (m.lighting.lit) {
          const auto [at, fresh] = meshColourDigests.try_emplace(c.mesh, 0);
          if (fresh) {
            Digest colours;
            digestMeshColours(colours, c.mesh, m);
            at->second = colours.h;
          }
          d.word(at->second);
        }
        ok = digestTexture(d, m.texture.get(), self) && ok;
        d.value(m.blend);
        d.word(m.transparent ? 1 : 0);
        break;
      }
      case RenderCommand::Kind::LINES: {
        if (c.mesh >= lines.size()) {
          d.word(0xFFFFFFFBu);
          break;
        }
        const RenderLines& set = lines[c.mesh];
        d.values(set.points);
        d.values(set.colors);
        d.value(set.modelView);
        d.value(set.projection);
        d.value(set.blend);
        break;
      }
    }
  }
  return ok;
}

// With its vertices, matrices, bones and colour digested besides, a lit mesh's pixels differ
// only by the colours its vertices take from the lights. A triangle whose corners leave every
// channel one byte over it (flatColour) shows those bytes at each pixel, whatever the lights
// made of its corners (a sky turning its lights a little each frame); any other is taken by
// its corners' colours as drawing sees them. The corners' 1/w stay well inside flatColour's
// bounds, so every pixel's 1/w does.
void SoftwareRenderer::Impl::digestMeshColours(Digest& d, std::size_t number, const RenderMesh& m) {
  const MeshLayout layout(m);
  if (!layout.ok) {
    d.word(0xFFFFFFFAu);
    return;
  }
  const std::vector<ClipVertex>& digestVertices = stagedMesh(number, m, layout);
  const auto& indices = m.data->subMeshIndices[m.part];
  const std::size_t count = layout.count;
  const auto steady = [](const ScreenVertex& v) { return v.iw >= 1e-29f && v.iw <= 1e29f; };
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
    const ClipVertex in[3] = {digestVertices[indices[i]], digestVertices[indices[i + 1]], digestVertices[indices[i + 2]]};
    ClipVertex poly[4];
    const int n = nearClip(in, poly);
    ScreenVertex sv[4];
    bool ok = n >= 3;
    for (int k = 0; k < n && ok; ++k) {
      ok = poly[k].w > 1e-6f;
      if (ok) overW(poly[k], sv[k]);
    }
    if (!ok) {
      // Not drawn, whatever its colours.
      d.word(1);
      continue;
    }
    for (int k = 1; k + 1 < n; ++k) {
      const ScreenVertex* corners[3] = {&sv[0], &sv[k], &sv[k + 1]};
      unsigned channel[4];
      if (steady(*corners[0]) && steady(*corners[1]) && steady(*corners[2]) &&
          flatColour(*corners[0], *corners[1], *corners[2], channel)) {
        d.word(2);
        for (const unsigned byte : channel) d.word(byte);
      } else {
        d.word(3);
        for (const ScreenVertex* v : corners) d.bytes(v->a + 2, 4 * sizeof(float));
      }
    }
  }
}

std::uint64_t SoftwareRenderer::Impl::meshDataDigest(const MeshData& data, std::size_t part) {
  const auto [at, fresh] = meshDataDigests.try_emplace({&data, part}, 0);
  if (fresh) {
    Digest d;
    d.values(data.vertex);
    d.values(data.attribs);
    if (part < data.subMeshIndices.size()) d.values(data.subMeshIndices[part]);
    at->second = d.h;
  }
  return at->second;
}

bool SoftwareRenderer::Impl::digestPass(Digest& d, const RenderCameraPass& pass, const Size& design,
                                        const Texture2D* self) {
  d.value(pass.viewport);
  d.word(static_cast<std::uint64_t>(static_cast<std::uint32_t>(pass.targetWidth)) << 32 |
         static_cast<std::uint32_t>(pass.targetHeight));
  d.word(pass.orthographic ? 1 : 0);
  d.value(pass.viewProjection);
  d.value(design.width);
  d.value(design.height);
  d.word(fastSpans ? 1 : 0);
  return digestGroup(d, pass.group, self, 0);
}

namespace {

// A pass's target size as drawn (0 when it is not drawn) and its clear colour in bytes.
struct TargetShape {
  int w = 0;
  int h = 0;
  std::uint8_t clear[4] = {};

  TargetShape(const RenderCameraPass& pass, const Size& design) {
    w = std::clamp(pass.targetWidth, 0, static_cast<int>(PngImage::kMaxSide));
    h = std::clamp(pass.targetHeight, 0, static_cast<int>(PngImage::kMaxSide));
    if (w == 0 || h == 0 || design.width <= 0.0f || design.height <= 0.0f) w = h = 0;
    const auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    clear[0] = byte(pass.targetClear.r);
    clear[1] = byte(pass.targetClear.g);
    clear[2] = byte(pass.targetClear.b);
    clear[3] = byte(pass.targetClear.a);
  }
  // The picture just cleared.
  std::uint64_t cleared() const {
    Digest d;
    d.bytes(clear, 4);
    d.word(static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h));
    return d.h;
  }
};

}  // namespace

void SoftwareRenderer::Impl::planTargets(const Renderer& frameRecorded, const Size& design,
                                         std::vector<const Texture2D*>& kept) {
  plan.clear();
  reads.clear();
  planning = true;
  readsHidden = false;
  recorded = &frameRecorded;
  Digest unused;
  reader = nullptr;
  digestGroup(unused, 0, nullptr, 0);
  const auto& passes = frameRecorded.cameraPasses();
  // Each drawn pass's place among its target's passes and the reads it makes.
  std::vector<std::size_t> passNumber(passes.size(), 0);
  std::vector<std::pair<std::size_t, std::size_t>> passReads(passes.size(), {0, 0});
  std::vector<bool> drawnPass(passes.size(), false);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    const RenderCameraPass& pass = passes[i];
    reader = nullptr;
    if (!pass.offscreen) {
      // Under the mapping and clip it is drawn with, which tell what it hides.
      const Mapping screen = mapping();
      beginCameraPass(pass);
      digestGroup(unused, pass.group, nullptr, 0);
      restore(screen);
      continue;
    }
    const TargetShape shape(pass, design);
    if (!pass.target || shape.w == 0) continue;
    const Texture2D* texture = pass.target.get();
    auto [at, added] = plan.try_emplace(texture);
    Planned& p = at->second;
    if (added) {
      const auto held = targets.find(texture);
      if (held != targets.end()) {
        p.content = held->second.content;
        p.known = held->second.known && held->second.entry.ok;
        p.width = held->second.entry.image.width;
        p.height = held->second.entry.image.height;
      }
    }
    const bool fresh = p.width != shape.w || p.height != shape.h;
    p.fresh = p.fresh || fresh;
    p.width = shape.w;
    p.height = shape.h;
    const bool clears = fresh || (p.chain.empty() && !pass.targetNeverClear);
    Digest after;
    reader = texture;
    drawnPass[i] = true;
    passNumber[i] = p.chain.size();
    passReads[i].first = reads.size();
    const bool known = digestPass(after, pass, design, texture) && (clears || p.known);
    passReads[i].second = reads.size();
    reader = nullptr;
    after.word(clears ? shape.cleared() : p.content);
    p.content = after.h;
    p.known = known;
    p.chain.push_back(after.h);
  }
  planning = false;
  for (const auto& [texture, p] : plan) {
    const auto held = targets.find(texture);
    if (!p.known || p.fresh || held == targets.end() || !held->second.known || !held->second.entry.ok ||
        held->second.lastChain != p.chain) {
      continue;
    }
    kept.push_back(texture);
  }
  // Read between its passes by a pass that is drawn (or by the screen), a target must go
  // through them; a kept pass reads nothing.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto it = kept.begin(); it != kept.end();) {
      const std::size_t passes = plan[*it].chain.size();
      bool between = false;
      for (const Read& r : reads) {
        between = between || (r.texture == *it && r.passes > 0 && r.passes < passes &&
                              (r.by == nullptr || std::find(kept.begin(), kept.end(), r.by) == kept.end()));
      }
      if (between) {
        it = kept.erase(it);
        dropped = true;
      } else {
        ++it;
      }
    }
  }
  // From the last pass back: a target's passes after its last read this frame, each reading
  // only pictures that no pass changes after it, are left unread. A pass before one that is
  // drawn is drawn too.
  unreadPasses.assign(passes.size(), false);
  if (readsHidden) return;
  std::unordered_map<const Texture2D*, bool> laterUnread;
  for (std::size_t i = passes.size(); i-- > 0;) {
    const Texture2D* texture = passes[i].target.get();
    if (!drawnPass[i] || std::find(kept.begin(), kept.end(), texture) != kept.end()) continue;
    bool& later = laterUnread.try_emplace(texture, true).first->second;
    bool unread = later;
    for (const Read& r : reads) unread = unread && !(r.texture == texture && r.passes > passNumber[i]);
    for (std::size_t k = passReads[i].first; unread && k < passReads[i].second; ++k) {
      const Read& r = reads[k];
      if (r.texture == texture) continue;
      const auto planned = plan.find(r.texture);
      if (planned != plan.end()) {
        unread = r.passes > 0 && r.passes == planned->second.chain.size();
      } else {
        unread = targets.find(r.texture) == targets.end();
      }
    }
    later = unread;
    unreadPasses[i] = unread;
  }
}

// The pass is drawn as on the screen, with the target's size in place of the frame's: the
// design resolution stretched over the whole target, no borders; an orthographic camera maps
// its own volume over its viewport.
void SoftwareRenderer::Impl::drawIntoTarget(const RenderCameraPass& pass, const Size& design, bool unread) {
  const int w = std::clamp(pass.targetWidth, 0, static_cast<int>(PngImage::kMaxSide));
  const int h = std::clamp(pass.targetHeight, 0, static_cast<int>(PngImage::kMaxSide));
  if (w == 0 || h == 0 || design.width <= 0.0f || design.height <= 0.0f) return;
  Target& t = targets[pass.target.get()];
  t.texture = pass.target;
  // Cleared once a frame, before the first camera that draws into it: later ones draw over.
  const bool first = !t.seen;
  t.seen = true;
  t.neverClear = pass.targetNeverClear;
  Image& image = t.entry.image;
  const bool fresh = image.width != w || image.height != h;
  const auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  const std::uint8_t c[4] = {byte(pass.targetClear.r), byte(pass.targetClear.g), byte(pass.targetClear.b),
                             byte(pass.targetClear.a)};
  if (fresh && !takeTarget(t, w, h)) {
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    t.drawn = Box{0, 0, w, h};
    t.byRows = false;
    t.depth.clear();
    t.depthDrawn = RowBox();
  }
  // The picture it would be: the clear (or what it holds), then this pass. The same as the
  // one it holds, it is kept.
  const bool clears = fresh || (first && !pass.targetNeverClear);
  const std::uint64_t cleared = TargetShape(pass, design).cleared();
  Digest after;
  bool known = false;
  if (reuseTargets) {
    known = digestPass(after, pass, design, pass.target.get()) && (clears || t.known);
    after.word(clears ? cleared : t.content);
    t.chain.push_back(after.h);
    if (known && !fresh && t.known && t.entry.ok && t.content == after.h) return;
  }
  if (unread) {
    if (!recordingCopy) recordingCopy = std::make_shared<const Renderer>(*recorded);
    Target::Unread& u = t.unread.emplace_back();
    u.recording = recordingCopy;
    u.pass = pass;
    u.design = design;
    u.clears = clears;
    std::memcpy(u.clear, c, 4);
  } else {
    paintTarget(t, pass, design, clears, c);
  }
  t.content = after.h;
  t.known = known;
}

void SoftwareRenderer::Impl::paintTarget(Target& t, const RenderCameraPass& pass, const Size& design, bool clears,
                                         const std::uint8_t (&c)[4]) {
  ++passesPainted;
  Image& image = t.entry.image;
  const int w = image.width;
  const int h = image.height;
  if (clears) {
    // What lies outside the drawn area still holds the clear colour, unless that changed.
    if (std::memcmp(t.clear, c, 4) != 0) {
      t.drawn = Box{0, 0, w, h};
      t.byRows = false;
    }
    if (t.byRows) {
      clearRows(image.pixels, w, t.drawnRows, c, 4);
    } else {
      clearBox(image.pixels, w, t.drawn, c, 4);
    }
    std::memcpy(t.clear, c, 4);
    t.drawn = Box();
    t.drawnRows.reset();
    t.byRows = true;
  }
  // What the screen's passes use, kept aside while the target is drawn.
  const Rect savedViewport = viewportRect;
  const Mapping saved = mapping();
  const auto swapIn = [&] {
    std::swap(frame, image);
    std::swap(depth, t.depth);
    std::swap(drawn, t.drawn);
    std::swap(drawnRows, t.drawnRows);
    std::swap(byRows, t.byRows);
    std::swap(depthDrawn, t.depthDrawn);
  };
  // Its picture is the frame while it is drawn: drawing it reads nothing of it.
  t.entry.ok = false;
  swapIn();
  viewportRect = Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
  scaleX = static_cast<float>(w) / design.width;
  scaleY = static_cast<float>(h) / design.height;
  originX = 0.0f;
  originY = 0.0f;
  designHeight = design.height;
  clipX0 = 0;
  clipY0 = 0;
  clipX1 = w;
  clipY1 = h;
  masks.clear();
  stencil = nullptr;
  beginCameraPass(pass);
  drawGroup(pass.group);
  swapIn();
  viewportRect = savedViewport;
  restore(saved);
  masks.clear();
  stencil = nullptr;
  t.entry.flipped = true;
  t.entry.ok = true;
}

void SoftwareRenderer::Impl::drawUnread(Target& t) {
  if (t.unread.empty()) return;
  const Renderer* saved = recorded;
  const std::vector<Target::Unread> passes = std::move(t.unread);
  t.unread.clear();
  for (const Target::Unread& u : passes) {
    recorded = u.recording.get();
    paintTarget(t, u.pass, u.design, u.clears, u.clear);
  }
  recorded = saved;
}

void SoftwareRenderer::Impl::settleUnread(const Renderer& frameRecorded, const Size& design,
                                          const std::vector<const Texture2D*>& kept) {
  for (auto& [texture, t] : targets) {
    if (t.unread.empty()) continue;
    // Kept, read before this frame draws into it, or drawn over: its picture is needed.
    bool needed = std::find(kept.begin(), kept.end(), texture) != kept.end();
    for (const Read& r : reads) needed = needed || (r.texture == texture && r.passes == 0);
    const RenderCameraPass* first = nullptr;
    for (const RenderCameraPass& pass : frameRecorded.cameraPasses()) {
      if (pass.offscreen && pass.target.get() == texture) {
        first = &pass;
        break;
      }
    }
    if (first == nullptr) {
      // Not drawn: it lasts into the next frame where it is never cleared.
      for (const Renderer::TargetFlag& flag : frameRecorded.targetFlags()) {
        needed = needed || (flag.target.get() == texture && flag.neverClear);
      }
    } else {
      const TargetShape shape(*first, design);
      const bool fresh = shape.w != t.entry.image.width || shape.h != t.entry.image.height;
      needed = needed || shape.w == 0 || (!fresh && first->targetNeverClear);
    }
    if (needed) {
      drawUnread(t);
    } else {
      // Cleared before anything sees it: the picture holds neither them nor what content says.
      t.unread.clear();
      t.known = false;
    }
  }
}

void SoftwareRenderer::render(const Renderer& recorded, const GLView& view) {
  Impl& s = *m_impl;
  if (!s.chooseThreads) {
    s.draw(recorded, view);
    s.bands.rest();
    return;
  }
  const std::size_t choice = s.threadChoice.pick();
  s.bands.setActive(s.threadChoice.count(choice));
  // Starting the workers says nothing of what they cost a frame: it is not timed.
  s.bands.start();
  s.sharedPixels = 0;
  const auto t0 = std::chrono::steady_clock::now();
  s.draw(recorded, view);
  s.bands.rest();
  s.threadChoice.spent(choice, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                       s.sharedPixels);
}

void SoftwareRenderer::Impl::draw(const Renderer& recorded, const GLView& view) {
  Impl& s = *this;
  s.passesPainted = 0;
  s.meshDataDigests.clear();
  s.meshColourDigests.clear();
  s.stagedVertices.clear();
  s.stagedFor = &recorded;
  const Size frameSize = view.getFrameSize();
  const int w = std::clamp(static_cast<int>(std::lround(frameSize.width)), 0, static_cast<int>(PngImage::kMaxSide));
  const int h = std::clamp(static_cast<int>(std::lround(frameSize.height)), 0, static_cast<int>(PngImage::kMaxSide));
  if (s.frame.width != w || s.frame.height != h) {
    s.frame.width = w;
    s.frame.height = h;
    s.frame.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    // Kept depth is cleared by where it was drawn: a new size starts it again.
    s.depth.clear();
    s.depthDrawn = RowBox();
  }
  // The screen is cleared whole below.
  s.drawn = Box();
  if (w == 0 || h == 0) return;
  s.clearBox(s.frame.pixels, w, Box{0, 0, w, h}, s.clear, 4);
  const Rect viewport = view.getViewPortRect();
  s.viewportRect = viewport;
  s.recorded = &recorded;
  s.scaleX = view.getScaleX();
  s.scaleY = view.getScaleY();
  s.originX = viewport.origin.x;
  s.originY = viewport.origin.y;
  s.designHeight = view.getDesignResolutionSize().height;
  // Nothing lands outside the viewport, as GL clips to it: the design's bars stay clear.
  s.clipX0 = std::clamp(static_cast<int>(std::floor(viewport.getMinX())), 0, w);
  s.clipY0 = std::clamp(static_cast<int>(std::floor(viewport.getMinY())), 0, h);
  s.clipX1 = std::clamp(static_cast<int>(std::ceil(viewport.getMaxX())), 0, w);
  s.clipY1 = std::clamp(static_cast<int>(std::ceil(viewport.getMaxY())), 0, h);
  s.masks.clear();
  s.stencil = nullptr;
  if (!recorded.groups().empty()) {
    std::vector<const Texture2D*> kept;
    s.recordingCopy.reset();
    s.unreadPasses.clear();
    if (s.reuseTargets) {
      s.planTargets(recorded, view.getDesignResolutionSize(), kept);
      s.settleUnread(recorded, view.getDesignResolutionSize(), kept);
      s.recorded = &recorded;
    }
    s.beginPass(Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    s.drawGroup(0);
    // Each camera over what the cameras before it drew, in the order they visited.
    for (auto& [texture, target] : s.targets) target.seen = false;
    const Impl::Mapping screen = s.mapping();
    const auto& passes = recorded.cameraPasses();
    for (std::size_t i = 0; i < passes.size(); ++i) {
      const RenderCameraPass& pass = passes[i];
      if (pass.offscreen) {
        if (pass.target && std::find(kept.begin(), kept.end(), pass.target.get()) != kept.end()) {
          Impl::Target& t = s.targets[pass.target.get()];
          t.seen = true;
          t.neverClear = pass.targetNeverClear;
          t.chain = t.lastChain;
        } else if (pass.target) {
          s.drawIntoTarget(pass, view.getDesignResolutionSize(), i < s.unreadPasses.size() && s.unreadPasses[i]);
        }
        continue;
      }
      // An orthographic pass before this one mapped by its own volume.
      s.restore(screen);
      s.beginCameraPass(pass);
      s.drawGroup(pass.group);
    }
    // A target no camera drew this frame reads as cleared, unless its frame buffer is never
    // cleared now, whatever it was when last drawn.
    for (const Renderer::TargetFlag& flag : recorded.targetFlags()) {
      const auto it = s.targets.find(flag.target.get());
      if (it != s.targets.end()) it->second.neverClear = flag.neverClear;
    }
    s.spareTargets.clear();
    for (auto it = s.targets.begin(); it != s.targets.end();) {
      // One no camera drew still holds the picture its last chain made (a ring of targets
      // drawn in turn skips each for a frame): that chain is kept for the frame that draws it.
      if (it->second.seen) it->second.lastChain = std::move(it->second.chain);
      it->second.chain.clear();
      if (!it->second.seen && !it->second.neverClear) {
        s.giveTarget(std::move(it->second));
        it = s.targets.erase(it);
      } else {
        it = std::next(it);
      }
    }
  }
  s.recorded = nullptr;
  s.stagedFor = nullptr;
}

}  // namespace tovix2d
